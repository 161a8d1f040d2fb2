#include "widgets/RVLChosenRows.h"

#include "project/RVLSqlTableModel.h"
#include "widgets/RVLTableView.h"

#include <QAbstractProxyModel>
#include <QItemSelectionModel>

#include <algorithm>

RVLChosenRows::RVLChosenRows(RVLTableView* view)
    : QObject(view)
    , m_view(view)
{
}

void RVLChosenRows::watch(QAbstractItemModel* model)
{
    disconnect(m_beforeReset);
    disconnect(m_afterReset);
    disconnect(m_beforeLayout);
    disconnect(m_afterLayout);
    clear();
    if (!model)
        return;
    m_beforeReset = connect(model, &QAbstractItemModel::modelAboutToBeReset, this, &RVLChosenRows::store);
    m_afterReset = connect(model, &QAbstractItemModel::modelReset, this, &RVLChosenRows::restore);
    m_beforeLayout = connect(model, &QAbstractItemModel::layoutAboutToBeChanged, this,
                             [this] { m_place = m_view->place(); });
    m_afterLayout = connect(model, &QAbstractItemModel::layoutChanged, this, [this] { m_view->showPlace(m_place); });
}

void RVLChosenRows::clear()
{
    m_rows.clear();
    m_ids.clear();
    m_currentRow = -1;
    m_currentColumn = -1;
    m_currentId = -1;
}

int RVLChosenRows::idOfRow(int row) const
{
    RVLSqlTableModel* table = m_view->RVLModel();
    const int idColumn = table ? table->fieldIndex("id") : -1;
    if (idColumn < 0 || row < 0)
        return -1;
    int tableRow = row;
    QAbstractItemModel* shown = m_view->model();
    if (shown != table)
        tableRow = static_cast<QAbstractProxyModel*>(shown)->mapToSource(shown->index(row, 0)).row();
    const QVariant id = table->data(table->index(tableRow, idColumn), Qt::EditRole);
    return tableRow >= 0 && id.isValid() ? id.toInt() : -1;
}

int RVLChosenRows::rowOfId(int id) const
{
    RVLSqlTableModel* table = m_view->RVLModel();
    if (!table || id < 0)
        return -1;
    const int tableRow = table->rowById(id);
    if (tableRow < 0 || m_view->model() == table)
        return tableRow;
    return static_cast<QAbstractProxyModel*>(m_view->model())->mapFromSource(table->index(tableRow, 0)).row();
}

void RVLChosenRows::store()
{
    clear();
    m_place = m_view->place();
    QItemSelectionModel* selection = m_view->selectionModel();
    if (!selection)
        return;
    for (const QModelIndex& index : selection->selectedRows(0))
        m_rows.append(index.row());
    std::sort(m_rows.begin(), m_rows.end());
    for (int row : qAsConst(m_rows))
        m_ids.append(idOfRow(row));
    const QModelIndex current = selection->currentIndex();
    if (current.isValid()) {
        m_currentRow = current.row();
        m_currentColumn = current.column();
        m_currentId = idOfRow(current.row());
    }
}

void RVLChosenRows::restore()
{
    QAbstractItemModel* model = m_view->model();
    QItemSelectionModel* selection = m_view->selectionModel();
    if (!model || !selection)
        return;
    // The rows the user chose, wherever the re-read put them. Looking up an
    // id reads the model to its end, so the row count is taken afterwards.
    QList<int> chosenRows;
    for (int i = 0; i < m_rows.size(); ++i) {
        const int id = m_ids.value(i, -1);
        chosenRows << (id >= 0 ? rowOfId(id) : m_rows.at(i));
    }
    // The current row likewise. One that is gone (deleted) leaves its
    // place to the row now there, which becomes the chosen one; with
    // nothing current before, nothing is current after.
    int current = m_currentId >= 0 ? rowOfId(m_currentId) : m_currentRow;
    const bool gone = m_currentId >= 0 && current < 0;
    if (gone)
        current = m_currentRow;
    const int rows = model->rowCount();
    // A run of rows is one range.
    std::sort(chosenRows.begin(), chosenRows.end());
    QItemSelection chosen;
    for (int i = 0; i < chosenRows.size(); ++i) {
        const int first = chosenRows.at(i);
        if (first < 0 || first >= rows)
            continue;
        int last = first;
        while (i + 1 < chosenRows.size() && chosenRows.at(i + 1) <= last + 1 && chosenRows.at(i + 1) < rows)
            last = qMax(last, chosenRows.at(++i));
        chosen.select(model->index(first, 0), model->index(last, 0));
    }
    selection->select(chosen, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    if (current >= 0 && current < rows) {
        // Quietly, as setCurrentRow: no cell editor opens for it, and the
        // table does not scroll to it. The window hears of it (the
        // selection model tells).
        const QModelIndex index = model->index(current, qMax(0, m_currentColumn));
        m_view->setCurrentQuietly(index, gone ? QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows
                                              : QItemSelectionModel::NoUpdate);
    }
    m_view->showPlace(m_place);
}
