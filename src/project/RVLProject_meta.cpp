/*
 * Reads and writes the key/value rows of the meta model and reads the database schema. Lookups go
 * through metaRows, which can find a key more than once: metaValue and storeMetaValue use the
 * first match, the file version methods go through them all. Writes are submitted at once and
 * reverted when refused. The schema readers query _database directly and need no model.
 */
#include "project/RVLProject.h"

#include "project/RVLSqlTableModel.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace {

// Rows of the meta model whose key is exactly the given one, in model order.
QList<int> metaRows(RVLSqlTableModel* meta, const QString& key)
{
    QList<int> rows;
    // Qt's SQL models load a SQLite result in blocks and rowCount counts just the loaded rows, so
    // a key further down would be missed without this.
    meta->fetch_all();
    const int count = meta->rowCount();
    for (int row = 0; row < count; ++row) {
        if (meta->data(row, "key", Qt::DisplayRole).toString() == key)
            rows.append(row);
    }
    return rows;
}

} // namespace

// A null string means there is no model or no such key; an empty one means the key exists without
// a value. getAutomaticImportFlag depends on that difference.
QString RVLProject::metaValue(const QString& key)
{
    if (!m_modelMeta)
        return QString();
    const QList<int> rows = metaRows(m_modelMeta, key);
    if (rows.isEmpty())
        return QString();
    // A stored NULL still names the key.
    const QString value = m_modelMeta->data(rows.first(), "value", Qt::EditRole).toString();
    return value.isNull() ? QString("") : value;
}

bool RVLProject::storeMetaValue(const QString& key, const QString& value)
{
    if (!m_modelMeta)
        return false;
    const QList<int> rows = metaRows(m_modelMeta, key);
    bool ok;
    if (rows.isEmpty())
        ok = m_modelMeta->appendRow({{"key", key}, {"value", value}}) >= 0;
    else
        ok = m_modelMeta->setData(rows.first(), "value", value, Qt::EditRole);
    // submitAll sends whatever is pending in the meta model, not just this key, and the revert
    // below drops the same set.
    if (ok && m_modelMeta->submitAll(true))
        return true;
    m_modelMeta->revertAll();
    return false;
}

int RVLProject::getAutomaticImportFlag()
{
    const QString value = metaValue("automaticImportMode");
    // A missing key gives -1, "2" gives 2, and an empty or non-numeric text gives 0.
    return value.isNull() ? -1 : value.toInt();
}

bool RVLProject::setAutomaticImportFlag(int mode)
{
    return storeMetaValue("automaticImportMode", QString::number(mode));
}

void RVLProject::getFileVersion()
{
    if (!m_modelMeta)
        return;
    // With duplicate rows the last one wins; with none, m_fileVersion keeps its value.
    for (int row : metaRows(m_modelMeta, "fileversion"))
        m_fileVersion = m_modelMeta->data(row, "value", Qt::DisplayRole).toString();
}

bool RVLProject::setFileVersion(const QString& version, QSqlError* error)
{
    if (!m_modelMeta)
        return true;
    for (int row : metaRows(m_modelMeta, "fileversion"))
        m_modelMeta->setData(row, "value", version, Qt::EditRole);
    if (m_modelMeta->submitAll(true))
        return true;
    *error = m_modelMeta->lastError();
    m_modelMeta->revertAll();
    return false;
}

QHash<QString, QHash<QString, QString>> RVLProject::readTablesInfo() const
{
    QHash<QString, QHash<QString, QString>> tables;
    QSqlQuery query(_database);
    query.prepare("SELECT name,sql FROM sqlite_master WHERE type=:type");
    query.bindValue(":type", "table");
    if (!query.exec())
        return tables;
    while (query.next())
        tables.insert(query.value(0).toString(), readFieldsInfo(query.value(1).toString()));
    return tables;
}

// For "CREATE TABLE t (id INTEGER, name TEXT)" the result maps id to INTEGER and name to TEXT. A
// text without a pair of parentheses gives an empty map.
QHash<QString, QString> RVLProject::readFieldsInfo(const QString& sql)
{
    QHash<QString, QString> fields;
    const int open = sql.indexOf('(');
    const int close = sql.lastIndexOf(')');
    if (open < 0 || close <= open)
        return fields;
    const QString body = sql.mid(open + 1, close - open - 1).simplified();
    for (const QString& piece : body.split(',', Qt::SkipEmptyParts)) {
        const QString column = piece.trimmed();
        const int blank = column.indexOf(' ');
        if (blank < 0)
            continue;
        fields.insert(column.left(blank).trimmed(), column.mid(blank + 1).trimmed());
    }
    return fields;
}
