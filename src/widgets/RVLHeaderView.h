#ifndef RVLHEADERVIEW_H
#define RVLHEADERVIEW_H

// A table header that knows whether a mouse button is held down on it, so
// that a list window can tell a column resized by the user from one resized
// by code, and which border the user took hold of: only the section he
// holds is his choice, whatever else changes while he drags (the last
// column taking what the others leave).
//
// A press on a section of a table that sorts is a sort at its release,
// which reads the model again and would drop a cell still open: the
// table takes the cell first (RVLTableView::takeOpenCell), or refuses a
// date cell whose text is no date, and then the press does nothing. A
// press on a border is a resize, which leaves the cell alone.

#include <QHeaderView>

class RVLHeaderView : public QHeaderView
{
    Q_OBJECT

public:
    RVLHeaderView(Qt::Orientation orientation, QWidget* parent = nullptr);

    // True from a mouse press on the header until the next release.
    bool mousePressed = false;

    // The section whose trailing border lies under position (viewport
    // coordinates along the header), as the header itself picks the
    // section to resize; -1 when the position is on no border.
    int borderSectionAt(int position) const;

signals:
    // The left button was pressed on the trailing border of section,
    // before the header changed anything.
    void borderPressed(int section);
    // The mouse button pressed on the header was let go.
    void released();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

#endif // RVLHEADERVIEW_H
