#include "widgets/RVLSubmitBeforeSort.h"

#include "project/RVLShared.h"
#include "project/RVLSqlTableModel.h"
#include "widgets/RVLTableView.h"

#include <QHeaderView>

RVLSubmitBeforeSort::RVLSubmitBeforeSort(RVLTableView* table)
    : QObject(table)
    , m_table(table)
{
    connect(table->horizontalHeader(), &QHeaderView::sortIndicatorChanged, this, &RVLSubmitBeforeSort::submit);
}

void RVLSubmitBeforeSort::submit()
{
    // A successful write reads the whole model again, as the sort does
    // after it: with nothing pending the sort's own read is enough.
    RVLSqlTableModel* model = m_table->RVLModel();
    if (model && model->isDirty() && !model->submitAll(true))
        RVLShared::checkSqlError(model->lastError(), "RVLSubmitBeforeSort", "submit", __LINE__);
}
