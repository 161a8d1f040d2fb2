#include "project/RVLTableInserter.h"

#include "project/RVLProject.h"
#include "project/RVLSqlTableModel.h"

#include <QDateTime>
#include <QSqlDriver>

#include <algorithm>
#include <cstring>

namespace {

// A row the table has no place for is the caller's mistake; the step that
// failed tells the user.
QSqlError misuse()
{
    Q_ASSERT_X(false, "RVLTableInserter", "a column the table lacks, or other columns than the first row's");
    return QSqlError(QString(), QString(), QSqlError::StatementError);
}

// Whether a value stays bound for the next row: only when the row would
// store exactly what the row before stored. QVariant's == is looser than
// that for two types: date-times are equal as instants (12:00 at +02:00
// is 10:00 UTC), though each is stored with its own zone or offset, and
// reals are equal within a tolerance. Besides, of one type and both null
// or not (an empty text is no NULL).
bool storesTheSame(const QVariant& before, const QVariant& given)
{
    if (!before.isValid() || before.userType() != given.userType() || before.isNull() != given.isNull())
        return false;
    switch (given.userType()) {
    case QMetaType::QDateTime: {
        const QDateTime a = before.toDateTime();
        const QDateTime b = given.toDateTime();
        return a == b && a.timeSpec() == b.timeSpec() && a.offsetFromUtc() == b.offsetFromUtc();
    }
    case QMetaType::Double: {
        // Bit for bit, as the value is bound.
        const double a = before.toDouble();
        const double b = given.toDouble();
        return std::memcmp(&a, &b, sizeof a) == 0;
    }
    default:
        return before == given;
    }
}

} // namespace

RVLTableInserter::RVLTableInserter(RVLSqlTableModel* model)
    : m_model(model)
    , m_query(RVLProject::database())
{
}

bool RVLTableInserter::prepare(const QHash<QString, QVariant>& values)
{
    // Kept only once every column is found and the statement prepared: a
    // first row that fails leaves the inserter as it was, and the next row
    // prepares anew instead of binding fields that were never found.
    QStringList columns = values.keys();
    std::sort(columns.begin(), columns.end());
    QVector<int> fields;
    QStringList names;
    for (const QString& column : qAsConst(columns)) {
        const int field = m_model->fieldIndex(column);
        if (field < 0) {
            m_error = misuse();
            return false;
        }
        fields.append(field);
        names.append(RVLProject::database().driver()->escapeIdentifier(column, QSqlDriver::FieldName));
    }
    const QString table =
        RVLProject::database().driver()->escapeIdentifier(m_model->tableName(), QSqlDriver::TableName);
    QStringList placeholders;
    for (int i = 0; i < names.size(); ++i)
        placeholders.append("?");
    m_query.setForwardOnly(true);
    if (!m_query.prepare(QString("INSERT INTO %1 (%2) VALUES (%3)")
                             .arg(table, names.join(", "), placeholders.join(", ")))) {
        m_error = m_query.lastError();
        return false;
    }
    m_columns = columns;
    m_fields = fields;
    m_given.clear();
    return true;
}

bool RVLTableInserter::insert(const QHash<QString, QVariant>& values)
{
    if (!m_model) {
        m_error = misuse();
        return false;
    }
    if (m_columns.isEmpty() && !prepare(values))
        return false;
    if (values.size() != m_columns.size()) {
        m_error = misuse();
        return false;
    }
    m_given.resize(m_columns.size());
    for (int i = 0; i < m_columns.size(); ++i) {
        const auto value = values.constFind(m_columns.at(i));
        if (value == values.constEnd()) {
            m_error = misuse();
            return false;
        }
        // A value stays bound from one row to the next; converting and
        // binding it again costs more than the row's write where most
        // columns hold what the row before held.
        const QVariant& given = value.value();
        QVariant& before = m_given[i];
        if (storesTheSame(before, given))
            continue;
        before = given;
        m_query.bindValue(i, m_model->storageValue(m_fields.at(i), given));
    }
    if (m_query.exec())
        return true;
    m_error = m_query.lastError();
    if (RVLProject* project = m_model->getProject())
        project->noteRefusedWrite(m_error);
    return false;
}
