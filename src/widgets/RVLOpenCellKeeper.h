#ifndef RVLOPENCELLKEEPER_H
#define RVLOPENCELLKEEPER_H

// While a cell of an item view is open, resizing a column or scrolling the
// view is no leaving of the cell. Qt gives the keys at a click to the
// nearest widget that takes them from there: the column header and the
// scroll bars take none, so the view would get them, and the cell would
// close as if the user had gone elsewhere. Qt stops looking at a widget
// whose focus proxy has the keys already, so the open cell is made the
// proxy of the header and the scroll bars as soon as it has the keys, and
// stays it until it goes. A click into another cell, on a row number or
// Tab leaves the cell as before.
//
// A child of the view, made after its header: a header set later is not
// kept. It never reaches the view again once it is made, as the editors
// may go while the view itself is being destroyed.

#include <QList>
#include <QObject>
#include <QPointer>

class QAbstractItemView;
class QWidget;

class RVLOpenCellKeeper : public QObject
{
    Q_OBJECT

public:
    explicit RVLOpenCellKeeper(QAbstractItemView* view);

private:
    void focusChanged(QWidget* now);
    void release(QObject* editor);

    QPointer<QWidget> m_viewport;
    // The header and the scroll bars.
    QList<QPointer<QWidget>> m_pressables;
};

#endif // RVLOPENCELLKEEPER_H
