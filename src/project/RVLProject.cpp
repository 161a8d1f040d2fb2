#include "project/RVLProject.h"

#include "project/RVLSqlTableModel.h"
#include "project/RVLShared.h"

#include <QColor>
#include <QDebug>
#include <QSettings>
#include <QSqlError>
#include <QSqlQuery>

QSqlDatabase RVLProject::_database;

RVLProject::RVLProject(QObject* parent)
    : QObject(parent)
{
    QSettings settings;
    standardMarkerType = settings.value("Marker/StandardMarkerType", 1).toInt();
    standardMarkerColor = settings.value("Marker/StandardMarkerColor", QColor(Qt::yellow).name()).toString();
}

RVLProject::~RVLProject() = default;

QSqlDatabase& RVLProject::database()
{
    return _database;
}

void RVLProject::beginTransaction()
{
    if (m_transactionDepth == 0) {
        QSqlQuery query(_database);
        query.exec("BEGIN EXCLUSIVE TRANSACTION");
    }
    ++m_transactionDepth;
}

bool RVLProject::endTransaction()
{
    --m_transactionDepth;
    if (m_transactionDepth != 0)
        return !m_transactionDoomed;
    const bool doomed = m_transactionDoomed;
    m_transactionDoomed = false;
    QSqlQuery query(_database);
    query.exec(doomed ? "ROLLBACK TRANSACTION" : "COMMIT TRANSACTION");
    if (query.lastError().isValid()) {
        qCDebug(rvlTrace) << query.lastError();
        m_transactionError = query.lastError().text();
        return false;
    }
    return !doomed;
}

void RVLProject::rollbackTransaction()
{
    m_transactionDoomed = true;
    endTransaction();
}

bool RVLProject::endTransaction(bool ok, QSqlError* error)
{
    if (!ok) {
        rollbackTransaction();
        return false;
    }
    if (endTransaction())
        return true;
    *error = lastTransactionError();
    return false;
}

QSqlError RVLProject::lastTransactionError() const
{
    return QSqlError(m_transactionError, QString(), QSqlError::TransactionError);
}
