#ifndef RVLOPENCELLGUARD_H
#define RVLOPENCELLGUARD_H

// The buttons of a window that shows an editable list. A button clicked
// while a cell of the list is open would act on what the list holds, and
// a re-read of the list would drop the typed text; many buttons do not
// even take the focus from the cell at a click. So at the release that
// clicks a button, before the button acts, the list's open cell is taken
// (RVLTableView::takeOpenCell), or, a date cell whose text is no date,
// refused: the button is then let up unclicked.
//
// It watches the buttons the window has when it is made; the table's own
// corner button (select all) is left out. Made by the table
// (takeOpenCellAtButtons), owned by the window.

#include <QObject>
#include <QPointer>

class RVLTableView;
class QWidget;

class RVLOpenCellGuard : public QObject
{
    Q_OBJECT

public:
    RVLOpenCellGuard(RVLTableView* table, QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<RVLTableView> m_table;
};

#endif // RVLOPENCELLGUARD_H
