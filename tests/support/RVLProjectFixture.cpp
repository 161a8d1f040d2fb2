/*
 * Makes, reads and disturbs project databases for tests. Stored files are read and changed through
 * withDatabase(), which opens a short-lived connection of its own. The functions without a path or
 * database argument that run SQL use RVLProject::database() and so need an open project. The
 * refusals (a full file, triggers, an authorizer) act on that connection, so that the program's
 * own writes meet them. The last functions prepare running the test binary as a child with fewer
 * rights.
 */
#include "RVLProjectFixture.h"

#include "RVLTestPictures.h"
#include "RVLTestSupport.h"

#include "project/RVLProject.h"
#include "project/RVLSqlTableModel.h"

#include <QCryptographicHash>
#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStandardPaths>
#include <QVariant>

#include <sqlite3.h>
#include <unistd.h>

namespace RVLTest {

namespace {

// Runs work on the file at path and returns its result, or false without running it when the file
// cannot be opened. Queries made in work must end with it, before the connection is closed.
template <typename Work>
bool withDatabase(const QString& path, Work work)
{
    static int counter = 0;
    // Numbered names (FIXTURE1, FIXTURE2) keep a new connection from replacing one that is still
    // registered.
    const QString name = QString("FIXTURE%1").arg(++counter);
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", name);
        db.setDatabaseName(path);
        if (db.open()) {
            ok = work(db);
            db.close();
        }
    }
    // Must follow the inner block: the QSqlDatabase handle has to be gone, or Qt warns that the
    // connection is still in use.
    QSqlDatabase::removeDatabase(name);
    return ok;
}

} // namespace

bool makeProjectFile(const QString& path, const QString& label)
{
    RVLProject project;
    if (!project.createProject())
        return false;
    // The label is written before saving, so that it is part of the saved file. A result of 0 from
    // saveProject() counts as success.
    const bool ok = setLabel(project, label) && project.saveProject(path) == 0;
    project.closeProject();
    return ok && QFileInfo::exists(path);
}

QStringList queryRows(const QString& sql)
{
    QSqlQuery query(RVLProject::database());
    // The error text comes back as a single row, so a failed statement shows up in the test's
    // comparison.
    if (!query.exec(sql))
        return {query.lastError().text()};
    QStringList rows;
    while (query.next()) {
        QStringList values;
        for (int column = 0; column < query.record().count(); ++column)
            values.append(query.value(column).isNull() ? QString("NULL") : query.value(column).toString());
        rows.append(values.join('|'));
    }
    return rows;
}

QStringList databaseDump(const QSqlDatabase& db)
{
    QStringList dump;
    QSqlQuery schema(db);
    // Sorting by type and name makes the dump independent of the order in which tables and indexes
    // were created.
    schema.exec("SELECT type, name, sql FROM sqlite_master ORDER BY type, name");
    QStringList tables;
    while (schema.next()) {
        dump.append(schema.value(2).toString());
        if (schema.value(0).toString() == "table")
            tables.append(schema.value(1).toString());
    }
    for (const QString& table : tables) {
        QSqlQuery rows(db);
        rows.exec(QString("SELECT * FROM \"%1\" ORDER BY rowid").arg(table));
        while (rows.next()) {
            QStringList values;
            for (int column = 0; column < rows.record().count(); ++column) {
                const QVariant value = rows.value(column);
                // Binary data is given by its digest: converted to text, different bytes could
                // look the same, and pictures would make huge lines.
                if (value.type() == QVariant::ByteArray)
                    values.append(QCryptographicHash::hash(value.toByteArray(), QCryptographicHash::Sha1).toHex());
                else
                    values.append(value.isNull() ? QString("NULL") : value.toString());
            }
            dump.append(table + ": " + values.join('|'));
        }
    }
    return dump;
}

RVLSqlTableModel* modelOf(RVLProject& project, const QString& table)
{
    const QList<RVLSqlTableModel*> models{project.modelDefect(), project.modelStatus(), project.modelCompany(),
                                          project.modelPlanInfo(), project.modelImageInfo(), project.modelMarker(),
                                          project.modelMarkerText(), project.modelMeta(),
                                          project.modelDeletedDefect(), project.modelDeletedCompany()};
    for (RVLSqlTableModel* model : models) {
        // A model pointer may be null and is then passed over.
        if (model && model->tableName() == table)
            return model;
    }
    return nullptr;
}

QStringList storedColumn(const QString& table, const QString& column, const QString& orderBy)
{
    QStringList values;
    QSqlQuery query(RVLProject::database());
    // Names of tables and columns cannot be bound as values, so they are put into the text. A
    // failed statement gives an empty list.
    if (query.exec(QString("SELECT %1 FROM %2 ORDER BY %3").arg(column, table, orderBy))) {
        while (query.next())
            values.append(query.isNull(0) ? QString("<NULL>") : query.value(0).toString());
    }
    return values;
}

bool setLabel(RVLProject& project, const QString& label)
{
    QSqlQuery query(RVLProject::database());
    query.prepare("INSERT OR REPLACE INTO meta (key, value) VALUES ('label', :label)");
    query.bindValue(":label", label);
    return query.exec();
}

bool putDefectsOnPlan(RVLProject& project)
{
    const QString picture = newTempDir() + "/plan.png";
    if (!writeFile(picture, quadrantPng(QSize(400, 300))))
        return false;
    const int planId = project.createPlanFromImage(picture, -1, false, -1);
    RVLSqlTableModel* entries = project.modelPlanInfo();
    // Without a plan the row becomes -1, so the one check below covers both failures.
    const int entryRow = planId > 0 ? project.appendPlanInfo(planId, "EG", "a", QDate(2024, 1, 2)) : -1;
    if (entryRow < 0)
        return false;
    // The id is read before submitting, because Qt's table models reload on a submit and the row
    // number may then mean another entry.
    const int entry = entries->data(entryRow, "id", Qt::EditRole).toInt();
    RVLSqlTableModel* defects = project.modelDefect();
    if (!entries->submitAll(true))
        return false;
    // Qt's SQL models load long tables in portions and rowCount() counts the loaded rows, so all
    // must be loaded before the loop. With five defects, rows 0, 2 and 4 are placed.
    defects->fetch_all();
    for (int row = 0; row < defects->rowCount(); row += 2) {
        defects->setData(row, "plan_id", planId);
        defects->setData(row, "plan_info_id", entry);
    }
    return defects->submitAll(true);
}

bool fillDatabase()
{
    QSqlQuery query(RVLProject::database());
    // The filler table is created before the pages are counted, so that its own first page is
    // within the limit.
    if (!query.exec("CREATE TABLE test_filler (data BLOB)") || !query.exec("PRAGMA page_count") || !query.next())
        return false;
    const int pages = query.value(0).toInt();
    query.finish();
    // The limit equals the present size, so the file cannot grow. SQLite keeps this limit for the
    // connection, not in the file.
    if (!query.exec(QString("PRAGMA max_page_count = %1").arg(pages)))
        return false;
    query.finish();
    // The free pages go first, then the room left in the filler's own.
    for (int size : {2048, 256, 16}) {
        int rows = 0;
        // The loop is meant to end with a failing insert. The smaller sizes then use up remains
        // too short for the larger ones.
        while (query.exec(QString("INSERT INTO test_filler VALUES (zeroblob(%1))").arg(size))) {
            // Far more than a test project has free pages.
            if (++rows > 100000)
                return false;
        }
        // Another error than a full database means the filling went wrong, and must not pass as
        // success.
        if (!query.lastError().databaseText().contains("database or disk is full"))
            return false;
    }
    return true;
}

const char* const RefusedText = "refused by the test";

namespace {

bool refuse(const QString& table, const QString& what, const char* undoing)
{
    // A TEMP trigger belongs to the connection and never reaches the project file. For table
    // defect and UPDATE it is named refuse_defect_UPDATE whichever way it undoes, so allowWrites()
    // can lift both kinds, but the two cannot stand together. SQLite fires triggers per row: a
    // statement that touches no row is not refused.
    QSqlQuery query(RVLProject::database());
    return query.exec(QString("CREATE TEMP TRIGGER refuse_%1_%2 BEFORE %2 ON %1 BEGIN SELECT RAISE(%3, '%4'); END")
                          .arg(table, what, QLatin1String(undoing), RefusedText));
}

} // namespace

bool refuseWrites(const QString& table, const QString& what)
{
    // ABORT undoes the refused statement alone; the transaction stays open with its earlier
    // writes.
    return refuse(table, what, "ABORT");
}

bool refuseWritesUndoingAll(const QString& table, const QString& what)
{
    // ROLLBACK ends the transaction, so a COMMIT sent afterwards fails because none is active.
    return refuse(table, what, "ROLLBACK");
}

bool allowWrites(const QString& table, const QString& what)
{
    return QSqlQuery(RVLProject::database()).exec(QString("DROP TRIGGER temp.refuse_%1_%2").arg(table, what));
}

namespace {

// SQLite asks this callback while it compiles a statement, and SQLITE_DENY makes the compiling
// fail. BEGIN, COMMIT and ROLLBACK share one action code, so the operation's name has to be
// compared as well.
int refuseBegin(void*, int action, const char* operation, const char*, const char*, const char*)
{
    return action == SQLITE_TRANSACTION && operation && sqlite3_stricmp(operation, "BEGIN") == 0 ? SQLITE_DENY
                                                                                                   : SQLITE_OK;
}

} // namespace

BeginRefusal::BeginRefusal()
{
    QSqlDriver* driver = RVLProject::database().driver();
    const QVariant handle = driver ? driver->handle() : QVariant();
    // The type name is checked before the cast, as the variant's data is read as a raw sqlite3
    // pointer below.
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return;
    sqlite3* connection = *static_cast<sqlite3* const*>(handle.constData());
    if (connection && sqlite3_set_authorizer(connection, refuseBegin, nullptr) == SQLITE_OK)
        m_connection = connection;
}

BeginRefusal::~BeginRefusal()
{
    // The project must stay open until this object is destroyed, since the raw connection pointer
    // is used again here. A null callback removes the refusal.
    if (m_connection)
        sqlite3_set_authorizer(static_cast<sqlite3*>(m_connection), nullptr, nullptr);
}

QString readLabel(const QString& path)
{
    // Opening a missing file with SQLite would create an empty one, so existence is checked first.
    if (!QFileInfo::exists(path))
        return "-";
    // Stays "?" when opening, the statement or the search for the row fails.
    QString label = "?";
    withDatabase(path, [&label](QSqlDatabase& db) {
        QSqlQuery query(db);
        if (query.exec("SELECT value FROM meta WHERE key = 'label'") && query.next())
            label = query.value(0).toString();
        return true;
    });
    return label;
}

bool setFileVersion(const QString& path, const QString& version)
{
    return withDatabase(path, [&version](QSqlDatabase& db) {
        QSqlQuery query(db);
        if (version.isEmpty())
            return query.exec("DELETE FROM meta WHERE key = 'fileversion'");
        // UPDATE changes an existing row and adds none; with no such row it still counts as
        // success.
        query.prepare("UPDATE meta SET value = :v WHERE key = 'fileversion'");
        query.bindValue(":v", version);
        return query.exec();
    });
}

bool damageDatabase(const QString& path)
{
    // Fill the project with enough rows to span many pages, then scribble
    // over the middle of the file.
    const bool filled = withDatabase(path, [](QSqlDatabase& db) {
        QSqlQuery query(db);
        if (!query.exec("CREATE TABLE filler (id INTEGER PRIMARY KEY, text TEXT)"))
            return false;
        // One transaction for all rows spares a commit for each insert. 2000 texts of 200 letters
        // make about 400 KB, close to 100 pages of 4096 bytes.
        db.transaction();
        for (int i = 0; i < 2000; ++i) {
            query.prepare("INSERT INTO filler (text) VALUES (:t)");
            query.bindValue(":t", QString(200, QChar('a' + i % 26)));
            if (!query.exec())
                return false;
        }
        return db.commit();
    });
    if (!filled)
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        return false;
    // Page headers in the middle third get an impossible page type.
    const qint64 pageSize = 4096;
    const qint64 pages = file.size() / pageSize;
    // With 120 pages, those at index 40 to 79 are hit. The first page with the SQLite file header
    // stays whole, so the file is still recognised as a database.
    for (qint64 page = pages / 3; page < 2 * pages / 3; ++page) {
        file.seek(page * pageSize);
        file.write(QByteArray(16, '\x5a'));
    }
    return true;
}

// Drops the table rvl and leaves the other tables as they are; false when there is no such table.
bool dropHeaderTable(const QString& path)
{
    return withDatabase(path, [](QSqlDatabase& db) {
        QSqlQuery query(db);
        return query.exec("DROP TABLE rvl");
    });
}

// The caller starts program with prefix followed by its own arguments. Run directly, program is
// the test binary and prefix is empty; otherwise program is the tool that drops the rights and
// prefix ends with the copied binary.
bool childCommand(bool unprivileged, QString* program, QStringList* prefix, QString* reason)
{
    *program = selfPath();
    prefix->clear();
    // A process that is not root has no rights to drop, so it can start the binary directly.
    if (!unprivileged || geteuid() != 0)
        return true;
    // The checkout may lie in a folder the other user cannot enter; a copy
    // of this binary in the run's temporary folder can always be run.
    const QString copy = tempRoot() + "/unprivileged-child";
    // The copy is made once and used again by later calls.
    if (!QFile::exists(copy) && !QFile::copy(*program, copy)) {
        *reason = "cannot copy the test binary";
        return false;
    }
    // The bits are added to those the copy has, so 0700 becomes 0755.
    QFile::setPermissions(copy, QFile::permissions(copy) | QFile::ExeOther | QFile::ReadOther | QFile::ExeGroup
                                    | QFile::ReadGroup);
    const QString runuser = QStandardPaths::findExecutable("runuser");
    const QString setpriv = QStandardPaths::findExecutable("setpriv");
    // runuser is preferred; its "--" ends its own options, so that what follows is taken as the
    // command.
    if (!runuser.isEmpty()) {
        *program = runuser;
        *prefix = QStringList{"-u", "nobody", "--", copy};
    } else if (!setpriv.isEmpty()) {
        *program = setpriv;
        *prefix = QStringList{"--reuid=65534", "--regid=65534", "--clear-groups", copy};
    } else {
        *reason = "running as root without runuser or setpriv to drop the rights";
        return false;
    }
    return true;
}

void openTempRootToEveryone()
{
    // setPermissions() replaces the whole set, so the owner's bits are listed too. The root gets
    // 0755, to enter and read; its tmp folder gets 0777, to write as well.
    const auto all = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup
                     | QFile::ReadOther | QFile::ExeOther;
    QFile::setPermissions(tempRoot(), all);
    QFile::setPermissions(tempRoot() + "/tmp", all | QFile::WriteGroup | QFile::WriteOther);
}

} // namespace RVLTest
