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
    RVLSqlTableModel* model = m_table->RVLModel();
    if (model && !model->submitAll(true))
        RVLShared::checkSqlError(model->lastError(), "RVLSubmitBeforeSort", "submit", __LINE__);
}
