/*
 * Keeps the records of a preview table and cuts each cell's text out of its record only when a
 * view asks for it through data().
 */
#include "masterdata/RVLCompanyImportPreviewModel.h"

QString RVLCompanyImportPreviewModel::Record::field(int index) const
{
    // A field starts where the one before it ended: with the texts "AB", "" and "CDE" the ends are
    // 2, 2 and 5, so field 2 starts at 2 and is 5 - 2 = 3 long, and field 1 has length 0.
    const int start = index == 0 ? 0 : m_ends.at(index - 1);
    // The data of even a null string is a valid address: the text is never
    // null.
    return QString(m_texts.constData() + start, m_ends.at(index) - start);
}

QStringList RVLCompanyImportPreviewModel::Record::fields() const
{
    QStringList fields;
    fields.reserve(size());
    for (int index = 0; index < size(); ++index)
        fields.append(field(index));
    return fields;
}

RVLCompanyImportPreviewModel::RVLCompanyImportPreviewModel(QObject* parent)
    : QAbstractTableModel(parent)
{
}

void RVLCompanyImportPreviewModel::setRecords(const QVector<Record>& records, int columns)
{
    beginResetModel();
    m_records = records;
    m_columns = columns;
    endResetModel();
}

int RVLCompanyImportPreviewModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_records.size();
}

int RVLCompanyImportPreviewModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_columns;
}

QVariant RVLCompanyImportPreviewModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return QVariant();
    const Record& record = m_records.at(index.row());
    // The column count is that of the whole table, and field() does not check its index: without
    // this test a short record would be read past its last end.
    if (index.column() >= record.size())
        return QVariant();
    return record.field(index.column());
}

Qt::ItemFlags RVLCompanyImportPreviewModel::flags(const QModelIndex& index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}
