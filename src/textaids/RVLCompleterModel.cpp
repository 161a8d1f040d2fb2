/*
 * Presents the completer infos as a table with a name column and a check box column. The model
 * copies only the list of pointers, so a changed check box is written straight into the shared
 * info and marks it as modified, from where the owner of the infos can read it.
 */
#include "textaids/RVLCompleterModel.h"

#include "textaids/RVLCompleterInfo.h"

RVLCompleterModel::RVLCompleterModel(const QList<RVLCompleterInfo*>& infos, QObject* parent)
    : QAbstractTableModel(parent)
    , m_infos(infos)
{
}

int RVLCompleterModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_infos.size();
}

int RVLCompleterModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 2;
}

QVariant RVLCompleterModel::data(const QModelIndex& index, int role) const
{
    // An invalid index has row -1, for which completerInfo returns null, so the lookup may come
    // before the validity test.
    const RVLCompleterInfo* info = completerInfo(index.row());
    if (!index.isValid() || !info)
        return QVariant();
    if (role == TableRole)
        return info->table;
    // Table "A" with column "B" shows as "A - B"; a simple field shows its table alone.
    if (index.column() == 0 && role == Qt::DisplayRole)
        return info->simple ? info->table : QString("%1 - %2").arg(info->table, info->column);
    if (index.column() == 1 && role == Qt::CheckStateRole)
        return info->enabled ? Qt::Checked : Qt::Unchecked;
    return QVariant();
}

QVariant RVLCompleterModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QVariant();
    if (section == 0)
        return tr("Feld");
    if (section == 1)
        return tr("Aktiv");
    return QVariant();
}

Qt::ItemFlags RVLCompleterModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    if (index.column() == 1)
        return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsUserCheckable;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled;
}

bool RVLCompleterModel::setData(const QModelIndex& index, const QVariant& value, int)
{
    RVLCompleterInfo* info = completerInfo(index.row());
    if (!index.isValid() || index.column() != 1 || !info)
        return false;
    // The view passes a check state: Qt::Unchecked is 0 and becomes false, Qt::Checked is 2 and
    // becomes true. The field counts as modified even if the value stays the same.
    info->enabled = value.toBool();
    info->modified = true;
    emit dataChanged(index, index);
    return true;
}

void RVLCompleterModel::toggleAllCompleters(bool on)
{
    for (int row = 0; row < m_infos.size(); ++row) {
        RVLCompleterInfo* info = m_infos.at(row);
        // Fields already in the wanted state are skipped, so they are not marked as modified.
        if (info->enabled == on)
            continue;
        info->enabled = on;
        info->modified = true;
        emit dataChanged(index(row, 1), index(row, 1));
    }
}

RVLCompleterInfo* RVLCompleterModel::completerInfo(int row) const
{
    // QList::value returns the null default for a row outside the list instead of asserting as
    // at() would.
    return m_infos.value(row, nullptr);
}
