/*
 * Turns the model's own dataChanged signal into a lasting flag; the strings given at construction
 * do not set it.
 */
#include "textaids/RVLCompleterStringListModel.h"

RVLCompleterStringListModel::RVLCompleterStringListModel(const QStringList& strings, QObject* parent)
    : QStringListModel(strings, parent)
{
    connect(this, &QAbstractItemModel::dataChanged, this, &RVLCompleterStringListModel::slotDataChanged);
}

void RVLCompleterStringListModel::slotDataChanged()
{
    changed = true;
}
