#ifndef RVLCHOSENROWS_H
#define RVLCHOSENROWS_H

// The rows the user chose in a table view, kept across every re-read of
// its model. A submit, a sort and a read after plain statements each reset
// the model; before the reset the ids of the selected rows and of the
// current row are taken, and after it the same rows are selected wherever
// they now stand, and the same row is made current (its window's preview
// and buttons follow the current row), also through a proxy. A current row
// that is gone leaves its place to the row now there, which is then
// selected alone, as after a deletion. A table without ids keeps its row
// numbers.
//
// Looking up an id reads the model to its end (a model reads its rows in
// pieces, as they are asked for), so after a reset with a chosen row the
// whole table is read at once.
//
// A change of layout (a proxy's own sort, or any other reordering that a
// model announces so) keeps the chosen rows by itself (Qt's persistent
// indexes).
//
// After a re-read and after a change of layout the table stands where the
// user held it (RVLTableView::place): as far sideways as before, never
// thrown to the column of the current cell, and the current row at the
// height where it stood, in view.
//
// A child of its view, which hands it the model whenever a new one is set.

#include "widgets/RVLTableView.h"

#include <QList>
#include <QMetaObject>
#include <QObject>

class QAbstractItemModel;

class RVLChosenRows : public QObject
{
    Q_OBJECT

public:
    explicit RVLChosenRows(RVLTableView* view);

    // Follows the resets of this model (the view's, or a proxy over it);
    // forgets what was taken from the model before.
    void watch(QAbstractItemModel* model);
    // Takes the chosen rows and the table's place; brings them back.
    void store();
    void restore();

private:
    // The id of a row as the view shows it, -1 for none; the row of an id.
    int idOfRow(int row) const;
    int rowOfId(int id) const;
    void clear();

    RVLTableView* m_view;
    QMetaObject::Connection m_beforeReset;
    QMetaObject::Connection m_afterReset;
    QMetaObject::Connection m_beforeLayout;
    QMetaObject::Connection m_afterLayout;
    // The selected rows before a re-read, ascending, with their ids (-1 for
    // a table without ids).
    QList<int> m_rows;
    QList<int> m_ids;
    // Row, column and id of the current index before a re-read; -1 for none.
    int m_currentRow = -1;
    int m_currentColumn = -1;
    int m_currentId = -1;
    // Where the table stood before a re-read or a change of layout.
    RVLTableView::Place m_place;
};

#endif // RVLCHOSENROWS_H
