/*
 * Packs each company's texts into one string with end offsets and a bit mask for NULL, and serves
 * them to the dialog's table view. setRecords() replaces records, check flags and captions
 * together, so m_checked has one flag for each row of m_records. The view reads cells through
 * data() and toggles single rows through setData(), while the import reads whole texts through
 * Record::text().
 */
#include "masterdata/RVLCompanyImportDBModel.h"

#include "project/RVLShared.h"

namespace {

const int Columns = 12;

} // namespace

void RVLCompanyImportDBModel::Record::append(const QString& text)
{
    // Further texts are dropped, which keeps m_ends within its array.
    if (m_count >= Fields)
        return;
    if (text.isNull())
        m_nulls |= quint16(1u << m_count);
    m_texts += text;
    // Appending "Ab", null and "Xyz" gives the ends 2, 2 and 5, with bit 1 of m_nulls set.
    m_ends[m_count++] = m_texts.size();
}

QStringRef RVLCompanyImportDBModel::Record::textRef(int field) const
{
    if (field < 0 || field >= m_count)
        return QStringRef();
    const int start = field == 0 ? 0 : m_ends[field - 1];
    // The reference points into m_texts, so it must not outlive the record or a change to it.
    return m_texts.midRef(start, m_ends[field] - start);
}

QString RVLCompanyImportDBModel::Record::text(int field) const
{
    // NULL and empty text both have length 0; returning a non-null empty string here keeps them
    // apart for the import.
    static const QString empty("");
    if (field < 0 || field >= m_count || isNull(field))
        return QString();
    const QStringRef ref = textRef(field);
    return ref.isEmpty() ? empty : ref.toString();
}

QStringList RVLCompanyImportDBModel::Record::texts() const
{
    QStringList all;
    for (int field = 0; field < m_count; ++field)
        all.append(text(field));
    return all;
}

RVLCompanyImportDBModel::RVLCompanyImportDBModel(QObject* parent)
    : QAbstractTableModel(parent)
{
}

void RVLCompanyImportDBModel::setRecords(QVector<Record> records, const QStringList& captions)
{
    // Made first: should memory run out, the model stays as it was.
    QVector<bool> checked(records.size(), true);
    // The view drops its indexes and asks for rows and columns again once the reset ends.
    beginResetModel();
    m_records = std::move(records);
    m_checked = std::move(checked);
    m_captions = captions;
    endResetModel();
}

bool RVLCompanyImportDBModel::isChecked(int row) const
{
    return m_checked.value(row, false);
}

void RVLCompanyImportDBModel::setAllChecked(bool checked)
{
    // Without rows the last index below would be for row -1, which is invalid.
    if (m_checked.isEmpty())
        return;
    m_checked.fill(checked);
    emit dataChanged(index(0, 0), index(m_checked.size() - 1, 0), {Qt::CheckStateRole});
}

int RVLCompanyImportDBModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_records.size();
}

int RVLCompanyImportDBModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : Columns;
}

QVariant RVLCompanyImportDBModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_records.size())
        return QVariant();
    if (index.column() == 0)
        return role == Qt::CheckStateRole ? QVariant(m_checked.at(index.row()) ? Qt::Checked : Qt::Unchecked)
                                          : QVariant();
    // The check box takes column 0, so column 1 shows field 0 and column 11 field 10.
    if (role == Qt::DisplayRole)
        return RVLShared::shortened(m_records.at(index.row()).textRef(index.column() - 1));
    return QVariant();
}

bool RVLCompanyImportDBModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || index.column() != 0 || role != Qt::CheckStateRole || index.row() >= m_checked.size())
        return false;
    m_checked[index.row()] = value.toInt() == Qt::Checked;
    emit dataChanged(index, index, {Qt::CheckStateRole});
    return true;
}

Qt::ItemFlags RVLCompanyImportDBModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    const Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    return index.column() == 0 ? flags | Qt::ItemIsUserCheckable : flags;
}

QVariant RVLCompanyImportDBModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // A section beyond the captions yields an empty string.
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return m_captions.value(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}
