#ifndef RVLHEADERVIEW_H
#define RVLHEADERVIEW_H

// A table header that knows whether a mouse button is held down on it, so
// that a list window can tell a column resized by the user from one resized
// by code.

#include <QHeaderView>

class RVLHeaderView : public QHeaderView
{
    Q_OBJECT

public:
    RVLHeaderView(Qt::Orientation orientation, QWidget* parent = nullptr);

    // True from a mouse press on the header until the next release.
    bool mousePressed = false;

signals:
    // The mouse button pressed on the header was let go.
    void released();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

#endif // RVLHEADERVIEW_H
