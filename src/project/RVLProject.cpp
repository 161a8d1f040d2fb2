#include "project/RVLProject.h"

#include "project/RVLSqlTableModel.h"
#include "project/RVLShared.h"

#include <QColor>
#include <QDebug>
#include <QSettings>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>

#include <sqlite3.h>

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
        if (!begun) {
            // Nothing of the change may be stored on its own: its model
            // submits are refused, and its end rolls back.
            noteTransactionError(query.lastError());
            m_transactionLost = m_transactionError;
            m_transactionDoomed = true;
        }
    } else {
        noticeLostTransaction();
    }
    ++m_transactionDepth;
    return begun;
}

bool RVLProject::endTransaction()
{
    noticeLostTransaction();
    --m_transactionDepth;
    if (m_transactionDepth != 0)
        return !m_transactionDoomed;
    const bool doomed = m_transactionDoomed;
    const bool lost = m_transactionLost.isValid();
    m_transactionDoomed = false;
    m_transactionLost = QSqlError();
    QSqlQuery query(_database);
    query.exec(doomed ? "ROLLBACK TRANSACTION" : "COMMIT TRANSACTION");
    if (query.lastError().isValid()) {
        m_markerMoves.clear();
        qCDebug(rvlTrace) << query.lastError();
        // A lost transaction's refusal is what the caller tells, not the
        // ROLLBACK of the empty one that stood in for it.
        if (!lost)
            noteTransactionError(query.lastError());
        // A COMMIT the database refused may leave the transaction open
        // (a deferred constraint, a busy file), and every later write
        // would join it and never be stored; one it already undid (a full
        // disk) makes this ROLLBACK fail, which is as good.
        if (!doomed)
            QSqlQuery(_database).exec("ROLLBACK TRANSACTION");
        return false;
    }
    if (doomed) {
        m_markerMoves.clear();
        return false;
    }
    m_committedMarkerMoves += m_markerMoves;
    m_markerMoves.clear();
    if (m_markerMovesHeld == 0)
        takeMarkerMovesIntoModels();
    return true;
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

bool RVLProject::databaseInTransaction() const
{
    QSqlDriver* driver = _database.driver();
    const QVariant handle = driver ? driver->handle() : QVariant();
    // Another driver cannot be asked; its transaction is taken as open.
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return true;
    sqlite3* connection = *static_cast<sqlite3* const*>(handle.constData());
    return !connection || sqlite3_get_autocommit(connection) == 0;
}

void RVLProject::noteRefusedWrite(const QSqlError& error)
{
    if (m_transactionDepth == 0 || m_transactionLost.isValid() || databaseInTransaction())
        return;
    // SQLite undid the whole transaction with the refused write, as a full
    // disk makes it. Every later write of the change would now be stored
    // on its own, so an empty transaction takes the undone one's place
    // until the outermost end rolls it back; model submits are refused
    // meanwhile.
    m_transactionLost = error.isValid() ? error
                                        : QSqlError(QString(), QStringLiteral("the transaction was rolled back"),
                                                    QSqlError::TransactionError);
    m_transactionDoomed = true;
    noteTransactionError(m_transactionLost);
    m_markerMoves.clear();
    QSqlQuery query(_database);
    if (!query.exec("BEGIN EXCLUSIVE TRANSACTION"))
        qCDebug(rvlTrace) << query.lastError();
}

void RVLProject::noticeLostTransaction()
{
    if (m_transactionDepth > 0 && !m_transactionLost.isValid() && !databaseInTransaction())
        noteRefusedWrite(QSqlError());
}

bool RVLProject::transactionLost(QSqlError* error)
{
    noticeLostTransaction();
    if (!m_transactionLost.isValid())
        return false;
    if (error)
        *error = m_transactionLost;
    return true;
}
