#include "masterdata/RVLCompanyImportDBModel.h"

namespace {

const int Columns = 12;

} // namespace

RVLCompanyImportDBModel::RVLCompanyImportDBModel(QObject* parent)
    : QAbstractTableModel(parent)
{
}

void RVLCompanyImportDBModel::setRecords(const QList<QStringList>& records, const QStringList& captions)
{
    beginResetModel();
    m_records = records;
    m_checked = QVector<bool>(records.size(), true);
    m_captions = captions;
    endResetModel();
}

bool RVLCompanyImportDBModel::isChecked(int row) const
{
    return m_checked.value(row, false);
}

void RVLCompanyImportDBModel::setAllChecked(bool checked)
{
    if (m_checked.isEmpty())
        return;
    m_checked.fill(checked);
    emit dataChanged(index(0, 0), index(m_checked.size() - 1, 0), {Qt::CheckStateRole});
}

QString RVLCompanyImportDBModel::shortened(const QString& text)
{
    const int scan = qMin(text.size(), DisplayLength + 1);
    int end = scan;
    for (int i = 0; i < scan; ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QChar::LineSeparator
            || c == QChar::ParagraphSeparator) {
            end = i;
            break;
        }
    }
    if (end == text.size())
        return text;
    end = qMin(end, int(DisplayLength));
    // Never half of a surrogate pair.
    if (end > 0 && text.at(end - 1).isHighSurrogate())
        --end;
    return text.left(end) + QChar(0x2026);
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
    if (role == Qt::DisplayRole)
        return shortened(m_records.at(index.row()).value(index.column() - 1));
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
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return m_captions.value(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}
