/*
 * Runs RVLProject against real SQLite files in the temporary folder and checks the results from
 * outside, mostly by SQL over the connection that RVLProject::database() returns. A typical test
 * creates a project, acts on it, compares rows, signals or files, and closes it again, since the
 * working copy and the named connection outlive a single check. The schema path and the settings
 * are shared by the whole process, so cleanup() resets both between tests. The transaction tests
 * write marker rows into the meta table and count them to see what was really committed.
 */
#include "RVLProjectFixture.h"
#include "RVLTestSupport.h"

#include "project/RVLGlobals.h"
#include "project/RVLMainWindowInterface.h"
#include "project/RVLProject.h"
#include "project/RVLSqlTableModel.h"

#include <QDir>
#include <QDirIterator>
#include <QRegularExpression>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <sys/stat.h>

// The project object's own state, its nested transactions, and creating
// and closing a project.
class TestProject : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // Qt Test calls this after each test function and after each data row, even when a check
    // failed and the function returned early.
    void cleanup();

    void freshObject();
    void markerDefaults_data();
    void markerDefaults();
    void nestedTransactionsCommitOnce();
    void rollbackAtAnyLevelUndoesTheWhole_data();
    void rollbackAtAnyLevelUndoesTheWhole();
    void lostTransactionStoresNothing_data();
    void lostTransactionStoresNothing();

    void createGivesWorkingProject();
    void createWhileOpenDoesNothing();
    void createdFileHoldsExactlyTheNewRows();
    void tempFileIsPrivate();
    void signalsComeInOrder();
    void closeDeletesWorkingCopy();
    void closeAfterWorkingCopyVanished();
    void failedCreationLeavesNothing_data();
    void failedCreationLeavesNothing();

private:
    // One entry per model getter, in a fixed order.
    static QStringList getterResults(RVLProject& project);
    // Returns the path of a changed copy of the schema, or an empty string when the copy could not
    // be made.
    static QString breakSchema(const QString& from, const QString& to);
};

void TestProject::initTestCase()
{
    // The store runs without a main window: what it asks of one meets the
    // quiet default.
    QVERIFY(!mainWindowWidget());
    // The interface is dereferenced without a null check, so it has to hand out an object even
    // when there is no window; only the project behind it is null.
    QVERIFY(!mainWindowInterface()->project());
}

void TestProject::cleanup()
{
    // schemaPath() returns a reference to a shared value. If failedCreationLeavesNothing() stops
    // at a failed check, its broken schema would otherwise stay in force for the tests that
    // follow.
    RVLProject::schemaPath() = ":/RVLDatabase/Resources/database_create.sql";
    // Removes the marker values that markerDefaults() stores, so that a later project starts from
    // the built-in defaults again.
    QSettings().clear();
}

// Reduces the model getters to their table names, with "null" for a getter that has no model. One
// list comparison then covers all of them, and a failure shows which position differs.
QStringList TestProject::getterResults(RVLProject& project)
{
    const QList<RVLSqlTableModel*> models{
        project.modelMeta(),          project.modelRVL(),           project.modelDefect(),
        project.modelStatus(),        project.modelPlanInfo(),      project.modelImageInfo(),
        project.modelCompany(),       project.modelMarker(),        project.modelMarkerText(),
        project.modelAddresslist(),   project.modelImportedReport(), project.modelImportedClosedReportCompany(),
        project.modelDeletedDefect(), project.modelDeletedImageInfo(), project.modelDeletedCompany()};
    QStringList result;
    for (RVLSqlTableModel* model : models)
        result.append(model ? model->tableName() : QString("null"));
    return result;
}

// An object that has not created or opened anything counts as new, but not as valid and not as
// saved.
void TestProject::freshObject()
{
    RVLProject project;
    QVERIFY(!project.validProject());
    QVERIFY(project.newProject());
    QVERIFY(!project.savedProject());
    QVERIFY(project.getFilepath().isEmpty());
    QVERIFY(project.getFilepathWorkingCopy().isEmpty());
    QVERIFY(project.fileVersion().isEmpty());
    // The 15 is the number of getters listed in getterResults(). A getter added there needs a new
    // number here and in signalsComeInOrder().
    QCOMPARE(getterResults(project), QStringList(QVector<QString>(15, "null").toList()));
    QVERIFY(!RVLProject::database().isValid());
    // These two go through the meta-object by name, so the property names are resolved at run time
    // and not by the compiler.
    QCOMPARE(project.property("valid").toBool(), false);
    QCOMPARE(project.property("newProject").toBool(), true);
}

// An invalid QVariant means that the key is not written at all, which is different from storing an
// empty value. In that case type 1 and #ffff00 are expected.
void TestProject::markerDefaults_data()
{
    QTest::addColumn<QVariant>("storedType");
    QTest::addColumn<QVariant>("storedColor");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("color");
    QTest::newRow("nothing stored") << QVariant() << QVariant() << 1 << "#ffff00";
    QTest::newRow("stored") << QVariant(3) << QVariant("#ff0000") << 3 << "#ff0000";
}

void TestProject::markerDefaults()
{
    QFETCH(QVariant, storedType);
    QFETCH(QVariant, storedColor);
    QFETCH(int, type);
    QFETCH(QString, color);
    {
        // The values have to be stored before the project is constructed: its marker fields are
        // compared right after construction, with no call in between that could load them.
        QSettings settings;
        if (storedType.isValid())
            settings.setValue("Marker/StandardMarkerType", storedType);
        if (storedColor.isValid())
            settings.setValue("Marker/StandardMarkerColor", storedColor);
    }
    RVLProject project;
    QCOMPARE(project.standardMarkerType, type);
    QCOMPARE(project.standardMarkerColor, color);
}

// The flag chooses which of the two levels calls rollbackTransaction(); the other one ends
// normally.
void TestProject::rollbackAtAnyLevelUndoesTheWhole_data()
{
    QTest::addColumn<bool>("inner");
    QTest::newRow("inner level gives up") << true;
    QTest::newRow("outer level gives up") << false;
}

void TestProject::rollbackAtAnyLevelUndoesTheWhole()
{
    QFETCH(bool, inner);
    RVLProject project;
    QVERIFY(project.createProject());
    // Counts over the project's own connection, so it also sees rows that are not committed yet.
    // The result is -1 if the query fails, which cannot be mistaken for an empty table.
    const auto markers = [] {
        QSqlQuery query(RVLProject::database());
        query.exec("SELECT COUNT(*) FROM meta WHERE key LIKE 'marker%'");
        return query.next() ? query.value(0).toInt() : -1;
    };

    project.beginTransaction();
    QSqlQuery insert(RVLProject::database());
    QVERIFY(insert.exec("INSERT INTO meta (key, value) VALUES ('marker1', 'x')"));
    project.beginTransaction();
    QVERIFY(insert.exec("INSERT INTO meta (key, value) VALUES ('marker2', 'x')"));
    // Both branches close two levels, so the depth goes from 2 to 1 to 0. When the inner level
    // gives up, the outer endTransaction() has to return false, because it cannot commit. When the
    // outer level gives up, the inner end has already returned true, yet its row must vanish as
    // well: a nested end commits nothing by itself.
    if (inner) {
        project.rollbackTransaction();
        QCOMPARE(markers(), 2); // nothing is sent before the outermost end
        QVERIFY(!project.endTransaction());
    } else {
        QVERIFY(project.endTransaction());
        project.rollbackTransaction();
    }
    QCOMPARE(project.transactionDepth(), 0);
    QCOMPARE(markers(), 0);

    // The next transaction commits again.
    project.beginTransaction();
    QVERIFY(insert.exec("INSERT INTO meta (key, value) VALUES ('marker3', 'x')"));
    QVERIFY(project.endTransaction());
    // One row, not two or three: marker1 and marker2 stayed undone, and the earlier failure did
    // not stick to the project and spoil this commit.
    QCOMPARE(markers(), 1);
    QVERIFY(project.closeProject());
}

void TestProject::lostTransactionStoresNothing_data()
{
    // Steps: begin and end a level; "refused": a plain write refused as a
    // full disk refuses it, which undoes the whole transaction and is not
    // reported to the project; "insert": a plain write; "submit": a row
    // appended to the meta model and submitted; "begin refused": the
    // outermost BEGIN refused.
    QTest::addColumn<QStringList>("steps");
    // A part of the error text that the project, and in the submit step the model, must report.
    QTest::addColumn<QString>("told");
    // The refusal's own text went to no one, so the store tells its own.
    const QString lost = "the transaction was rolled back";
    // In this row and the next two, a call into the project or a model stands between "refused"
    // and "insert". SQLite has already left the transaction at that point, and a write outside a
    // transaction is committed at once, so that call in between has to notice the loss before the
    // insert runs.
    QTest::newRow("noticed at a nested end") << QStringList{"begin", "begin", "refused", "end", "insert", "end"} << lost;
    QTest::newRow("noticed at a nested begin")
        << QStringList{"begin", "refused", "begin", "insert", "end", "end"} << lost;
    QTest::newRow("noticed at a model's submit") << QStringList{"begin", "refused", "submit", "insert", "end"} << lost;
    // Here the first failure is the BEGIN itself, so the text expected is the database's own and
    // not the one about a rollback.
    QTest::newRow("BEGIN refused") << QStringList{"begin refused", "submit", "end"} << "not authorized";
}

// Once the database has undone the transaction, nothing of the change is
// stored: no later write goes in on its own, a model's submit is refused
// with its row left pending, and the outermost end rolls back and tells
// the refusal.
void TestProject::lostTransactionStoresNothing()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, told);
    RVLProject project;
    QVERIFY(project.createProject());
    QSqlQuery query(RVLProject::database());
    // RAISE(ROLLBACK) undoes the whole transaction, not just the failing statement, which is how
    // this trigger imitates a full disk. It fires for the key 'refused' alone, and being a TEMP
    // trigger it belongs to this connection and is not written into the project file.
    QVERIFY(query.exec(QString("CREATE TEMP TRIGGER refuse BEFORE INSERT ON meta WHEN NEW.key = 'refused' "
                               "BEGIN SELECT RAISE(ROLLBACK, '%1'); END")
                           .arg(RVLTest::RefusedText)));
    const auto stored = [] {
        return RVLTest::queryRows("SELECT key FROM meta WHERE key IN ('inserted', 'submitted') ORDER BY key");
    };
    RVLSqlTableModel* meta = project.modelMeta();
    // Each "end" overwrites this, so after the loop it holds the result of the outermost one.
    // Starting with true makes a step list without any "end" fail.
    bool ended = true;
    for (const QString& step : steps) {
        if (step == "begin") {
            project.beginTransaction();
        } else if (step == "begin refused") {
            // Lives only in this branch, so that it is gone before the later steps and before the
            // transaction after the loop, whose BEGIN has to work.
            RVLTest::BeginRefusal refusal;
            QVERIFY(refusal.works());
            QVERIFY(!project.beginTransaction());
        } else if (step == "end") {
            ended = project.endTransaction();
        } else if (step == "refused") {
            QVERIFY(!query.exec("INSERT INTO meta (key, value) VALUES ('refused', 'x')"));
        } else if (step == "insert") {
            // The result is left unchecked on purpose: whether the statement itself succeeds is
            // open, and what counts is that its row is not stored in the end.
            query.exec("INSERT INTO meta (key, value) VALUES ('inserted', 'x')");
        } else {
            // Appending only changes the model and succeeds. The submit is what must be refused,
            // and the model has to give the same reason as the project does later.
            QVERIFY(meta->appendRow({{"key", "submitted"}, {"value", "x"}}) >= 0);
            QVERIFY(!meta->submitAll(true));
            QVERIFY(meta->lastError().text().contains(told));
        }
    }
    QVERIFY(!ended);
    QCOMPARE(project.transactionDepth(), 0);
    // The error has to be readable after the outermost end has returned, when the depth is already
    // back to 0.
    QVERIFY2(project.lastTransactionError().text().contains(told), qPrintable(project.lastTransactionError().text()));
    QCOMPARE(stored(), QStringList());

    // The submitted row is still pending, and the next transaction stores it.
    project.beginTransaction();
    // Rows with a "submit" step still hold the appended row, so this transaction stores two keys,
    // "inserted" and "submitted". In the other rows nothing is pending, submitAll() succeeds with
    // no work to do, and only "inserted" is stored.
    const bool submitting = steps.contains("submit");
    QCOMPARE(meta->isDirty(), submitting);
    QVERIFY(meta->submitAll(true));
    QVERIFY(query.exec("INSERT INTO meta (key, value) VALUES ('inserted', 'x')"));
    QVERIFY(project.endTransaction());
    QCOMPARE(stored(), submitting ? QStringList({"inserted", "submitted"}) : QStringList{"inserted"});
    QVERIFY(project.closeProject());
}

// A second connection to the same file shows when the data becomes visible outside: locked out at
// depth 2, still locked out at depth 1, and able to read the row at depth 0.
void TestProject::nestedTransactionsCommitOnce()
{
    RVLProject project;
    QVERIFY(project.createProject());
    // Let go of the exclusive lock the working copy keeps, so that a second
    // connection can see when the brackets really hold it.
    QSqlQuery release(RVLProject::database());
    QVERIFY(release.exec("PRAGMA locking_mode = NORMAL"));
    // SQLite gives up an exclusive lock only at the next access to the file after the mode was
    // changed, so this read is needed. Finishing the query then ends the read and its shared lock.
    QVERIFY(release.exec("SELECT COUNT(*) FROM meta"));
    release.finish();

    QSqlDatabase other = QSqlDatabase::addDatabase("QSQLITE", "OTHER");
    // Without a timeout of 0 each locked read would wait for the lock before it fails.
    other.setConnectOptions("QSQLITE_BUSY_TIMEOUT=0");
    other.setDatabaseName(project.getFilepathWorkingCopy());
    QVERIFY(other.open());
    const auto otherSees = [&other]() -> int {
        QSqlQuery query(other);
        if (!query.exec("SELECT COUNT(*) FROM meta WHERE key = 'marker'") || !query.next())
            return -1; // locked out
        return query.value(0).toInt();
    };
    // Shows that the second connection can read at all; otherwise the -1 expected below would
    // prove nothing about the transaction.
    QCOMPARE(otherSees(), 0);

    project.beginTransaction();
    project.beginTransaction();
    QCOMPARE(project.transactionDepth(), 2);
    QSqlQuery insert(RVLProject::database());
    QVERIFY(insert.exec("INSERT INTO meta (key, value) VALUES ('marker', 'x')"));
    QCOMPARE(otherSees(), -1);
    QVERIFY(project.endTransaction());
    QCOMPARE(otherSees(), -1);
    QVERIFY(project.endTransaction());
    QCOMPARE(project.transactionDepth(), 0);
    QCOMPARE(otherSees(), 1);

    // Qt wants no QSqlDatabase copy left when a connection is removed, so the handle is closed and
    // replaced by an empty one first.
    other.close();
    other = QSqlDatabase();
    QSqlDatabase::removeDatabase("OTHER");
    QVERIFY(project.closeProject());
}

void TestProject::createGivesWorkingProject()
{
    RVLProject project;
    // Set to true beforehand, so that the check below shows that creating a project clears it.
    modifiedProject = true;
    QVERIFY(project.createProject());
    QVERIFY(project.validProject());
    QVERIFY(project.newProject());
    QVERIFY(!project.savedProject());
    // A created project exists only as a working copy; it has no file path of its own yet.
    QVERIFY(project.getFilepath().isEmpty());
    QCOMPARE(project.fileVersion(), QString("0.1"));
    QVERIFY(!modifiedProject);
    QVERIFY(QFile::exists(project.getFilepathWorkingCopy()));
    QVERIFY(QFileInfo(project.getFilepathWorkingCopy()).fileName().startsWith("rvl_temp."));
    QVERIFY(!getterResults(project).contains("null"));
    QCOMPARE(project.modelRVL()->tableName(), QString("RVL"));
    QCOMPARE(project.modelRVL()->data(0, "projectname", Qt::EditRole).toString(), QString("Neues Projekt"));
    QVERIFY(project.closeProject());
}

void TestProject::createWhileOpenDoesNothing()
{
    RVLProject project;
    QVERIFY(project.createProject());
    const QString first = project.getFilepathWorkingCopy();
    // The folder listing is compared again after the refused call, which would reveal a second
    // working copy even if the stored path had not changed.
    const QStringList before = QDir(QFileInfo(first).path()).entryList(QDir::Files);
    QSignalSpy opened(&project, &RVLProject::projectOpened);
    QSignalSpy closed(&project, &RVLProject::projectClosed);
    QVERIFY(!project.createProject());
    QCOMPARE(opened.count(), 0);
    QCOMPARE(closed.count(), 0);
    QCOMPARE(project.getFilepathWorkingCopy(), first);
    QCOMPARE(QDir(QFileInfo(first).path()).entryList(QDir::Files), before);
    QVERIFY(project.closeProject());
}

// Checks the full starting content of the database. A new default row or a changed default value
// in the creation code has to be repeated here.
void TestProject::createdFileHoldsExactlyTheNewRows()
{
    RVLProject project;
    QVERIFY(project.createProject());
    QSqlQuery query(RVLProject::database());

    QVERIFY(query.exec("SELECT key, value FROM meta"));
    QStringList meta;
    while (query.next())
        meta.append(query.value(0).toString() + "=" + query.value(1).toString());
    QCOMPARE(meta, QStringList{"fileversion=0.1"});

    QVERIFY(query.exec("SELECT id, projectname, projectnumber, logo_image_id, logo_align, logo2_image_id, "
                       "logo2_align, headline_left, headline_center, headline_right, footer_left, footer_center, "
                       "footer_right, email_subject, email_body, project_data_modified FROM rvl"));
    // The values are read by their position in the SELECT: 1 is projectname, 7 headline_left, 10
    // footer_left and 15 project_data_modified. A column inserted in the middle shifts every
    // number after it.
    QVERIFY(query.next());
    QCOMPARE(query.value(0).toInt(), 1);
    QCOMPARE(query.value(1).toString(), QString("Neues Projekt"));
    // The project number has to be an empty text and not NULL, while the first logo's image id
    // right after it has to be NULL.
    QVERIFY(!query.value(2).isNull());
    QVERIFY(query.value(2).toString().isEmpty());
    QVERIFY(query.value(3).isNull());
    QCOMPARE(query.value(4).toInt(), 2);
    QCOMPARE(query.value(5).toInt(), 0);
    QCOMPARE(query.value(6).toInt(), 0);
    QCOMPARE(query.value(7).toString(), QString("Neues Projekt"));
    QCOMPARE(query.value(10).toString(), QString("Tessarin"));
    QCOMPARE(query.value(11).toString(), QString("Ravelund"));
    QVERIFY(!query.value(12).toString().isEmpty());
    QVERIFY(!query.value(13).isNull());
    QCOMPARE(query.value(15).toInt(), 0);
    // There must be exactly one header row.
    QVERIFY(!query.next());

    QVERIFY(query.exec("SELECT id, status, color, type, reduction_option, pos FROM status ORDER BY id"));
    // Each entry is id, status, color, type, reduction_option and pos, joined by a bar. The
    // position equals the id, and only 6 to 8 have the reduction option set.
    const QStringList expected{
        "1|Offen, zu beseitigen|#f3752c|1|0|1",          "2|Offen, in Arbeit|#cb2821|1|0|2",
        "3|Offen, unzureichend beseitigt|#ac323b|1|0|3", "4|Offen, streitig|#75151e|1|0|4",
        "5|Erledigt, komplett beseitigt|#88ff00|1|0|5",  "6|Erledigt, teilweise beseitigt|#70b69e|1|1|6",
        "7|Erledigt, bleibt|#0f8558|1|1|7",              "8|Erledigt, streitig abgelehnt|#005d52|1|1|8"};
    QStringList statuses;
    while (query.next()) {
        QStringList fields;
        for (int i = 0; i < 6; ++i)
            fields.append(query.value(i).toString());
        statuses.append(fields.join('|'));
    }
    QCOMPARE(statuses, expected);

    // The header row takes its id through the generator like every row of its model.
    QVERIFY(query.exec("SELECT id_table, id_counter FROM id_generator ORDER BY id_table"));
    QStringList counters;
    while (query.next())
        counters.append(query.value(0).toString() + "=" + query.value(1).toString());
    // The counter holds the last id given out: 1 for the single header row and 8 for the eight
    // statuses. Tables without rows have no entry yet. "RVL" sorts first because SQLite compares
    // bytes by default and capitals come before small letters.
    QCOMPARE(counters, (QStringList{"RVL=1", "status=8"}));

    for (const char* table : {"defect", "company", "plan_info", "plan", "marker", "marker_text", "photo_info",
                              "image", "addresslist", "addresslist_item", "filter_state", "imported_report"}) {
        // A table name cannot be bound as a parameter, so it is put into the statement text.
        QVERIFY(query.exec(QString("SELECT COUNT(*) FROM %1").arg(table)));
        QVERIFY(query.next());
        QCOMPARE(query.value(0).toInt(), 0);
    }
    QVERIFY(project.closeProject());
}

void TestProject::tempFileIsPrivate()
{
    RVLProject project;
    QVERIFY(project.createProject());
    const QFileInfo file(project.getFilepathWorkingCopy());
    const QFileInfo folder(file.path());
    // The working copy lies in a folder of its own directly below the temporary folder. Canonical
    // paths are compared because the temporary path may contain a symbolic link.
    QCOMPARE(QDir(folder.path()).canonicalPath(), QDir(QDir::tempPath()).canonicalPath());
    struct stat st;
    QCOMPARE(stat(QFile::encodeName(folder.filePath()).constData(), &st), 0);
    // The folder must have exactly the owner's rights. For the file below, the mask 077 looks at
    // the bits of group and others only, so 0600 passes and 0644 does not.
    QCOMPARE(int(st.st_mode & 0777), 0700);
    QCOMPARE(stat(QFile::encodeName(file.filePath()).constData(), &st), 0);
    QCOMPARE(int(st.st_mode & 077), 0);

    const QString name = RVLProject::findFreeTempFile(QString());
    QVERIFY(QFileInfo(name).fileName().contains(QRegularExpression("^rvl_temp\\.\\d+\\.\\d+$")));
    QVERIFY(RVLProject::findFreeTempFile("").endsWith('.'));
    QVERIFY(RVLProject::findFreeTempFile("pdf").endsWith(".pdf"));
    // The method only finds a free name; it does not create the file.
    QVERIFY(!QFile::exists(name));
    QVERIFY(project.closeProject());
}

// Each handler records the project's state at the moment of the signal. The opened signal must
// come when the models are loaded and the header row is there, the closed signal while the models
// still exist and the project is still valid, so receivers can use the models in both.
void TestProject::signalsComeInOrder()
{
    RVLProject project;
    QStringList events;
    connect(&project, &RVLProject::projectOpened, this, [&] {
        events.append(QString("opened models=%1 header=%2")
                          .arg(project.modelDefect() != nullptr)
                          .arg(project.modelRVL() ? project.modelRVL()->rowCount() : -1));
    });
    connect(&project, &RVLProject::projectClosed, this, [&] {
        events.append(QString("closed models=%1 valid=%2").arg(project.modelDefect() != nullptr).arg(project.validProject()));
    });
    QVERIFY(project.createProject());
    QVERIFY(project.closeProject());
    QCOMPARE(events, (QStringList{"opened models=1 header=1", "closed models=1 valid=1"}));
    QCOMPARE(getterResults(project), QStringList(QVector<QString>(15, "null").toList()));
    // Closing a second time returns false and sends no further signal, so the list stays at two
    // events.
    QVERIFY(!project.closeProject());
    QCOMPARE(events.size(), 2);
}

void TestProject::closeDeletesWorkingCopy()
{
    RVLProject project;
    QVERIFY(project.createProject());
    const QString workingCopy = project.getFilepathWorkingCopy();
    QVERIFY(project.closeProject());
    QVERIFY(!QFile::exists(workingCopy));
    QVERIFY(!project.validProject());
    // The path and the file version stay readable after closing, although the file and the
    // connection are gone.
    QCOMPARE(project.getFilepathWorkingCopy(), workingCopy);
    QCOMPARE(project.fileVersion(), QString("0.1"));
    QVERIFY(!QSqlDatabase::contains("RVLPROJECT"));
}

void TestProject::closeAfterWorkingCopyVanished()
{
    RVLProject project;
    QVERIFY(project.createProject());
    // Works while the database is open, because on POSIX systems an open file can be unlinked.
    QVERIFY(QFile::remove(project.getFilepathWorkingCopy()));
    RVLModalAnswerer::instance()->clearShown();
    // The answer has to be queued before the call, since the message box opens inside
    // closeProject().
    RVLModalAnswerer::instance()->answer(QMessageBox::Ok);
    QVERIFY(!project.closeProject());
    QCOMPARE(RVLModalAnswerer::instance()->shown().size(), 1);
    QCOMPARE(RVLModalAnswerer::instance()->shown().first().title, QString("Dateifehler"));
    QVERIFY(RVLModalAnswerer::instance()->shownTexts().first().startsWith("Löschen der Datei\n"));
    // Although closing reported a failure, the project is torn down all the same and does not stay
    // half open.
    QVERIFY(!project.validProject());
    QVERIFY(!project.modelDefect());
}

QString TestProject::breakSchema(const QString& from, const QString& to)
{
    QFile original(":/RVLDatabase/Resources/database_create.sql");
    if (!original.open(QIODevice::ReadOnly))
        return QString();
    QString text = QString::fromUtf8(original.readAll());
    // If the schema no longer contains the piece to be changed, the test has to fail here and not
    // run on with an intact schema.
    if (!text.contains(from))
        return QString();
    // Replaces every occurrence, so the piece should be long enough to match only the intended
    // place.
    text.replace(from, to);
    const QString path = RVLTest::newTempDir() + "/broken.sql";
    QFile broken(path);
    if (!broken.open(QIODevice::WriteOnly))
        return QString();
    // The file is flushed and closed when the function returns, before the caller hands the path
    // to the project.
    broken.write(text.toUtf8());
    return path;
}

// Each row breaks a different stage: a syntax error stops the schema itself, a missing color
// column lets the table be created but not filled, and a CHECK that accepts only 'x' refuses the
// header row with "Neues Projekt". The number is how many message boxes appear on the way.
void TestProject::failedCreationLeavesNothing_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<int>("boxes");
    QTest::newRow("bad statement") << "CREATE TABLE plan (" << "CREATE TABLE plan ((" << 1;
    QTest::newRow("status insert fails")
        << "\tcolor TEXT NOT NULL,\n\ttype INTEGER NOT NULL," << "\ttype INTEGER NOT NULL," << 2;
    QTest::newRow("header row refused") << "\tprojectname TEXT NOT NULL,"
                                        << "\tprojectname TEXT NOT NULL CHECK (projectname = 'x'),"
                                        << 1;
}

void TestProject::failedCreationLeavesNothing()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(int, boxes);
    const QString schema = breakSchema(from, to);
    QVERIFY(!schema.isEmpty());
    RVLProject::schemaPath() = schema;

    RVLProject project;
    QSignalSpy opened(&project, &RVLProject::projectOpened);
    RVLModalAnswerer* answerer = RVLModalAnswerer::instance();
    answerer->clearShown();
    // Exactly as many answers are queued as boxes are expected; the check that none is left shows
    // that all of them appeared.
    for (int i = 0; i < boxes; ++i)
        answerer->answer(QMessageBox::Ok);
    QVERIFY(!project.createProject());
    QCOMPARE(answerer->pendingAnswers(), 0);
    QCOMPARE(answerer->shownTexts().last(), QString("Datenbank-Initialisierung fehlgeschlagen."));
    QCOMPARE(opened.count(), 0);
    QVERIFY(!project.validProject());
    QVERIFY(!project.modelDefect());
    QVERIFY(!QSqlDatabase::contains("RVLPROJECT"));
    QCOMPARE(project.transactionDepth(), 0);

    // Nothing of the half-made project is left in the temporary folder.
    QDirIterator it(QDir::tempPath(), QStringList{"rvl_temp.*"}, QDir::Files, QDirIterator::Subdirectories);
    QStringList left;
    while (it.hasNext())
        left.append(it.next());
    QCOMPARE(left, QStringList());

    // And the next creation works normally.
    RVLProject::schemaPath() = ":/RVLDatabase/Resources/database_create.sql";
    QVERIFY(project.createProject());
    QVERIFY(project.closeProject());
}

RVL_TEST_MAIN(TestProject)
#include "tst_project.moc"
