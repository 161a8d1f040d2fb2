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

bool RVLProject::beginTransaction()
{
    bool begun = true;
    if (m_transactionDepth == 0) {
        QSqlQuery query(_database);
        begun = query.exec("BEGIN EXCLUSIVE TRANSACTION");
        if (!begun)
            noteTransactionError(query.lastError());
    }
    ++m_transactionDepth;
    return begun;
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
        noteTransactionError(query.lastError());
        // A COMMIT the database refused may leave the transaction open
        // (a deferred constraint, a busy file), and every later write
        // would join it and never be stored; one it already undid (a full
        // disk) makes this ROLLBACK fail, which is as good.
        if (!doomed)
            QSqlQuery(_database).exec("ROLLBACK TRANSACTION");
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
    return m_transactionError;
}

void RVLProject::noteTransactionError(const QSqlError& error)
{
    // The database's and the driver's texts are kept apart, so that a box
    // can set each on a line of its own.
    m_transactionError = QSqlError(error.driverText(), error.databaseText(), QSqlError::TransactionError,
                                   error.nativeErrorCode());
}
