#ifndef RVLSUBMITBEFORESORT_H
#define RVLSUBMITBEFORESORT_H

// A list that shows its project model directly sorts by reading the model
// again (the model takes the new order and selects anew), which drops what
// is pending in it: the text just typed, which the header handed to the
// model at its press, or a change that a refused write left behind. So the
// model is written first. A write that fails is told at once with the
// program's SQL error box, and the sort then shows the list as the file
// holds it: nothing pending goes without a word.
//
// It must hear the header's sortIndicatorChanged before the table, which
// connects its sort when sorting is switched on: so it is made before that,
// as a child of the table.

#include <QObject>

class RVLTableView;

class RVLSubmitBeforeSort : public QObject
{
    Q_OBJECT

public:
    explicit RVLSubmitBeforeSort(RVLTableView* table);

private:
    void submit();

    RVLTableView* m_table;
};

#endif // RVLSUBMITBEFORESORT_H
