#include "RVLImportTestSupport.h"

#include "RVLJournalFixture.h"
#include "RVLModalAnswerer.h"
#include "RVLTestSupport.h"

#include "import/RVLSiteJournalDataImport.h"
#include "project/RVLGlobals.h"
#include "project/RVLMainWindowInterface.h"
#include "project/RVLProject.h"
#include "project/RVLSqlTableModel.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QMessageBox>
#include <QSettings>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <QWidget>

namespace RVLTest {

namespace {

class StandInWindow : public QWidget, public RVLMainWindowInterface
{
public:
    StandInWindow() { registerMainWindow(this); }
    QWidget* windowWidget() override { return this; }
};

// Set by beginImportTest(), deleted and set back to null by endImportTest(); null outside such a
// pair.
StandInWindow* window = nullptr;

} // namespace

namespace {

// Name of the second connection to the project file. Whether it is registered tells
// freeTransactions() if there is a lock to give back.
const char* const LockHolder = "LOCK_HOLDER";

// Stops at the first statement that fails. The ones before it stay in effect, as nothing is rolled
// back here.
bool execAll(QSqlDatabase db, const QStringList& statements)
{
    QSqlQuery query(db);
    for (const QString& statement : statements) {
        if (!query.exec(statement)) {
            qWarning("%s: %s", qPrintable(statement), qPrintable(query.lastError().text()));
            return false;
        }
    }
    return true;
}

} // namespace

// Makes transactions on the open project fail at their start ("begin") or at their commit ("end");
// any other word gives false. Call it outside a transaction, where SQLite ignores a change of
// foreign_keys.
bool obstructTransactions(const QString& how)
{
    QSqlDatabase db = RVLProject::database();
    // SQLite checks a deferred foreign key only at the commit. Each row inserted into defect makes
    // the trigger add a child pointing to parent 99, and parent is empty: the insert goes through
    // and the commit is refused. A transaction that inserts no defect is not affected.
    if (how == "end")
        return execAll(db, {"PRAGMA foreign_keys = ON", "CREATE TEMP TABLE parent (id INTEGER PRIMARY KEY)",
                            "CREATE TEMP TABLE child (parent_id INTEGER REFERENCES parent(id) DEFERRABLE "
                            "INITIALLY DEFERRED)",
                            "CREATE TEMP TRIGGER orphan AFTER INSERT ON main.defect BEGIN INSERT INTO child "
                            "VALUES (99); END"});
    // The project keeps its file locked for good; it lets go at its next
    // read once it locks as other connections do.
    if (how != "begin"
        || !execAll(db, {"PRAGMA locking_mode = NORMAL", "PRAGMA busy_timeout = 100", "SELECT COUNT(*) FROM meta"}))
        return false;
    // The holder gets its lock only after the SELECT above has made the project's connection let
    // go of the file. Its transaction stays open on purpose, and whoever else wants to write is
    // refused after the busy timeout, cut to 100 ms to keep the test short.
    QSqlDatabase holder = openDatabase(db.databaseName(), LockHolder);
    return holder.isOpen() && execAll(holder, {"BEGIN IMMEDIATE TRANSACTION"});
}

// Undoes both kinds of obstruction and does no harm when there was none, so a cleanup can call it
// every time.
void freeTransactions()
{
    if (QSqlDatabase::contains(LockHolder)) {
        // The handle is a temporary that is gone before the next line; Qt warns when a connection
        // is removed while a handle to it is alive.
        execAll(QSqlDatabase::database(LockHolder, false), {"ROLLBACK TRANSACTION"});
        removeDatabase(LockHolder);
    }
    // The trigger goes first because it writes to child, and child goes before the parent it
    // refers to.
    execAll(RVLProject::database(), {"DROP TRIGGER IF EXISTS temp.orphan", "DROP TABLE IF EXISTS temp.child",
                                     "DROP TABLE IF EXISTS temp.parent", "PRAGMA foreign_keys = OFF",
                                     "PRAGMA busy_timeout = 5000", "PRAGMA locking_mode = EXCLUSIVE"});
}

// Columns for a _data() slot: how goes to obstructTransactions(), step and problem to
// problemOnItsOwnLine().
void addTransactionRefusals()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("step");
    QTest::addColumn<QString>("problem");
    QTest::newRow("cannot begin") << "begin" << "Die Projektdatei kann nicht gesperrt werden."
                                  << "database is locked";
    QTest::newRow("cannot end") << "end" << "Die Änderungen konnten nicht in die Projektdatei geschrieben werden."
                                << "FOREIGN KEY constraint failed";
}

bool problemOnItsOwnLine(const QString& text, const QString& step, const QString& problem)
{
    const QStringList lines = text.split('\n');
    const int at = lines.indexOf(step);
    // Lines "A", step, problem, "B" pass: step is at 1 and 3 < 4. Without "A" step is at 0 and
    // fails, as does a missing step with -1. The line after the problem must not be empty or
    // repeat it.
    return at > 0 && at + 2 < lines.size() && lines.at(at + 1) == problem && !lines.at(at + 2).isEmpty()
           && !lines.at(at + 2).contains(problem);
}

// The caller owns the project and hands it to endImportTest(). On failure the result is null and
// no window is made.
RVLProject* beginImportTest()
{
    auto* project = new RVLProject;
    if (!project->createProject()) {
        delete project;
        return nullptr;
    }
    window = new StandInWindow;
    modifiedProject = false;
    RVLModalAnswerer::instance()->clearShown();
    return project;
}

// Returns how many queued answers no dialog has used, so that a test can require 0. The project
// may be null.
int endImportTest(RVLProject* project)
{
    RVLModalAnswerer* answerer = RVLModalAnswerer::instance();
    const int unused = answerer->pendingAnswers();
    answerer->clearAnswers();
    // Override cursors form a stack and one restore takes off only the top one.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    delete window;
    window = nullptr;
    if (project) {
        project->closeProject();
        delete project;
    }
    // Settings outlive the process; clearing them keeps one test's choices from reaching the next.
    QSettings().clear();
    modifiedProject = false;
    return unused;
}

QWidget* standInMainWindow()
{
    return window;
}

// True means that the journal was written and the import was run; it does not tell what the import
// stored.
bool importJournalFile(RVLProject* project, const QString& path, const JournalDescription& journal)
{
    QString error;
    if (!writeJournal(path, journal, &error)) {
        qWarning("Journal not written: %s", qPrintable(error));
        return false;
    }
    RVLModalAnswerer* answerer = RVLModalAnswerer::instance();
    // Queued in the order in which the import's dialogs are to use them.
    answerer->answer("OK");
    answerer->answer("Später speichern");
    {
        RVLSiteJournalDataImport engine(project);
        engine.initialImport(false, path);
    }
    // Forgets the import's dialogs and changes, so that the test sees only what it causes itself.
    answerer->clearShown();
    modifiedProject = false;
    return true;
}

bool openJournalFile(RVLSiteJournalDataImport& engine, const QString& path)
{
    QString opened = path;
    QString nextPath;
    int minReportId = -1;
    // The models are set up only after opening has given 0, its value for success.
    return engine.openSiteJournalDatabase(opened, false, false, nextPath, minReportId) == 0
           && engine.initSiteJournalModels();
}

// Takes "yes" or "no", each also with " all" to tick the box for further records, or "escape".
// "yes all" ticks the box and then clicks the button with the accept role.
void answerUpdateQuestion(const QString& how)
{
    // how is captured by value because the answer runs later, when the dialog is up and this
    // function has returned.
    RVLModalAnswerer::instance()->answer([how](QWidget* widget) {
        auto* box = qobject_cast<QMessageBox*>(widget);
        if (!box || !box->checkBox()) {
            // QFAIL only leaves the lambda. The dialog has to be closed first, or it would stay
            // open and block the test.
            widget->close();
            QFAIL("not a question with a box for all further records");
        }
        if (how.endsWith(" all"))
            box->checkBox()->setChecked(true);
        if (how == "escape") {
            QTest::keyClick(box, Qt::Key_Escape);
            return;
        }
        const QMessageBox::ButtonRole role = how.startsWith("yes") ? QMessageBox::AcceptRole : QMessageBox::RejectRole;
        for (QAbstractButton* button : box->buttons()) {
            if (box->buttonRole(button) == role) {
                button->click();
                return;
            }
        }
        box->reject();
        QFAIL("the question lacks a button");
    });
}

// Counts writes to id_generator with temporary triggers, which live on this connection and leave
// the project file as it is. Call it once per open project: a second CREATE of the same table
// fails.
bool countIdRequests(QString* error)
{
    QSqlQuery query(RVLProject::database());
    QStringList statements{"CREATE TEMP TABLE id_requests (id_table TEXT PRIMARY KEY, n INTEGER)"};
    // The triggers only update rows that exist. These zeros make a table without requests show up
    // as 0, and writes for other tables are not counted.
    for (const char* table : {"imported_report", "defect", "photo_info"})
        statements << QString("INSERT INTO id_requests VALUES ('%1', 0)").arg(table);
    for (const char* event : {"INSERT", "UPDATE"})
        statements << QString("CREATE TEMP TRIGGER count_%1 AFTER %1 ON main.id_generator BEGIN UPDATE "
                              "id_requests SET n = n + 1 WHERE id_table = NEW.id_table; END")
                          .arg(event);
    for (const QString& statement : qAsConst(statements)) {
        if (!query.exec(statement)) {
            *error = query.lastError().text();
            return false;
        }
    }
    return true;
}

// Gives lines such as "defect|3", sorted by table name. A failed query gives its error text as the
// only line, so that a comparison shows the reason.
QStringList idRequests()
{
    QStringList rows;
    QSqlQuery query(RVLProject::database());
    if (!query.exec("SELECT id_table, n FROM id_requests ORDER BY id_table"))
        return {query.lastError().text()};
    while (query.next())
        rows.append(query.value(0).toString() + "|" + query.value(1).toString());
    return rows;
}

namespace {

// The first value a statement on the open project gives, bound to id;
// fallback when it gives none.
int projectValue(const QString& sql, int id, int fallback)
{
    QSqlQuery query(RVLProject::database());
    query.prepare(sql);
    query.bindValue(":id", id);
    // MAX() over no rows still gives one row, holding NULL; the isNull() test turns that into the
    // fallback.
    if (!query.exec() || !query.next() || query.value(0).isNull())
        return fallback;
    return query.value(0).toInt();
}

} // namespace

// Stops at the first step that fails and names it in error; what was appended until then stays.
bool appendThroughModels(RVLProject* project, RVLSiteJournalDataImport& engine, const JournalDescription& journal,
                         const QList<ModelAppend>& appends, const QSet<int>& refused, QString* error)
{
    RVLSqlTableModel* reports = project->modelImportedReport();
    RVLSqlTableModel* defects = project->modelDefect();
    RVLSqlTableModel* photos = project->modelImageInfo();
    const auto failed = [error](const QString& step) {
        *error = step;
        return false;
    };
    JournalDescription copy = journal;
    for (const ModelAppend& append : appends) {
        const JournalReport* report = copy.report(append.reportId);
        if (!report)
            return failed(QString("no report %1").arg(append.reportId));
        QList<JournalDefect> chosen;
        for (const JournalDefect& defect : report->defects) {
            // Only defects of type 4 are taken; an empty defectIds means all of them.
            if (defect.type == 4 && (append.defectIds.isEmpty() || append.defectIds.contains(defect.id)))
                chosen.append(defect);
        }
        // A report with nothing chosen gets no row of its own.
        if (chosen.isEmpty())
            continue;
        int importedReportId = append.importedReportId;
        // A negative id asks for a new report row. It is submitted at once, before the defects
        // that carry its id.
        if (importedReportId < 0) {
            const int row = project->appendImportedReport(report->id.toInt(), report->number, report->locked,
                                                          report->userId, report->creationDate,
                                                          report->exportedByApp, report->importVersion);
            if (row < 0)
                return failed("report appended");
            importedReportId = reports->data(row, "id", Qt::EditRole).toInt();
            if (!reports->submitAll(true))
                return failed("reports submitted");
        }
        for (const JournalDefect& defect : chosen) {
            // Turns the journal's company id into the project's own. With duplicates the lowest
            // rowid wins; without a match it is 0.
            const int companyId =
                defect.companyId <= 0
                    ? 0
                    : projectValue("SELECT id FROM company WHERE site_journal_id = :id ORDER BY rowid LIMIT 1",
                                   defect.companyId, 0);
            const int row = project->appendDefect(defect.description, companyId, report->userId,
                                                  report->inspectionDate, defect.roomname, defect.roombookNumber,
                                                  defect.date, importedReportId, defect.id);
            if (row < 0)
                return failed(QString("defect %1 appended").arg(defect.id));
            const int defectId = defects->data(row, "id", Qt::EditRole).toInt();
            // Photos continue after the highest stored position: 3 gives 4 next, and a defect
            // without photos starts at 1.
            int pos = qMax(projectValue("SELECT MAX(pos) FROM photo_info WHERE defect_id = :id", defectId, 0), 0);
            int stored = 0;
            // A negative imageCnt falls back to the number of photos listed. The result only
            // decides between none and some: 0 skips every photo, while 1 does not limit the
            // defect to one.
            const int photoCount = defect.imageCnt < 0 ? defect.photos.size() : defect.imageCnt;
            for (const JournalPhoto& photo : defect.photos) {
                if (photoCount <= 0 || photo.type != 2 || refused.contains(photo.id))
                    continue;
                QByteArray image;
                QByteArray thumbnail;
                QString imageCt;
                QString thumbnailCt;
                int sizes[4] = {0, 0, 0, 0};
                if (engine.readSjImage(photo.imageId > 0 ? photo.imageId : photo.id, image, imageCt, sizes[0],
                                       sizes[1], thumbnail, thumbnailCt, sizes[2], sizes[3])
                    != 0)
                    return failed(QString("picture of photo %1 read").arg(photo.id));
                const int imageId =
                    engine.writeRvlImage(image, imageCt, sizes[0], sizes[1], thumbnail, thumbnailCt, sizes[2], sizes[3]);
                // ++pos is reached only when the picture was written, as || stops at a negative
                // imageId.
                if (imageId < 0
                    || project->appendImageInfo(defectId, photo.date, photo.caption, QString(""), imageId, photo.id,
                                                ++pos)
                           < 0)
                    return failed(QString("photo %1 appended").arg(photo.id));
                ++stored;
            }
            // Counts the photos really appended, without the refused ones or those of another
            // type.
            if (!defects->setData(defects->rowById(defectId), "image_cnt", stored, Qt::EditRole))
                return failed(QString("photos of defect %1 counted").arg(defect.id));
        }
    }
    if (!photos->submitAll(true) || !defects->submitAll(true))
        return failed("photos and defects submitted");
    return true;
}

} // namespace RVLTest
