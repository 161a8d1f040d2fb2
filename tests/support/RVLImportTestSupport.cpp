#include "RVLImportTestSupport.h"

#include "RVLJournalFixture.h"
#include "RVLModalAnswerer.h"
#include "RVLTestSupport.h"

#include "import/RVLSiteJournalDataImport.h"
#include "project/RVLGlobals.h"
#include "project/RVLMainWindowInterface.h"
#include "project/RVLProject.h"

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

StandInWindow* window = nullptr;

} // namespace

namespace {

const char* const LockHolder = "LOCK_HOLDER";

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

bool obstructTransactions(const QString& how)
{
    QSqlDatabase db = RVLProject::database();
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
    QSqlDatabase holder = openDatabase(db.databaseName(), LockHolder);
    return holder.isOpen() && execAll(holder, {"BEGIN IMMEDIATE TRANSACTION"});
}

void freeTransactions()
{
    if (QSqlDatabase::contains(LockHolder)) {
        execAll(QSqlDatabase::database(LockHolder, false), {"ROLLBACK TRANSACTION"});
        removeDatabase(LockHolder);
    }
    execAll(RVLProject::database(), {"DROP TRIGGER IF EXISTS temp.orphan", "DROP TABLE IF EXISTS temp.child",
                                     "DROP TABLE IF EXISTS temp.parent", "PRAGMA foreign_keys = OFF",
                                     "PRAGMA busy_timeout = 5000", "PRAGMA locking_mode = EXCLUSIVE"});
}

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
    return at > 0 && at + 2 < lines.size() && lines.at(at + 1) == problem && !lines.at(at + 2).isEmpty()
           && !lines.at(at + 2).contains(problem);
}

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

int endImportTest(RVLProject* project)
{
    RVLModalAnswerer* answerer = RVLModalAnswerer::instance();
    const int unused = answerer->pendingAnswers();
    answerer->clearAnswers();
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    delete window;
    window = nullptr;
    if (project) {
        project->closeProject();
        delete project;
    }
    QSettings().clear();
    modifiedProject = false;
    return unused;
}

QWidget* standInMainWindow()
{
    return window;
}

bool importJournalFile(RVLProject* project, const QString& path, const JournalDescription& journal)
{
    QString error;
    if (!writeJournal(path, journal, &error)) {
        qWarning("Journal not written: %s", qPrintable(error));
        return false;
    }
    RVLModalAnswerer* answerer = RVLModalAnswerer::instance();
    answerer->answer("OK");
    answerer->answer("Später speichern");
    {
        RVLSiteJournalDataImport engine(project);
        engine.initialImport(false, path);
    }
    answerer->clearShown();
    modifiedProject = false;
    return true;
}

bool openJournalFile(RVLSiteJournalDataImport& engine, const QString& path)
{
    QString opened = path;
    QString nextPath;
    int minReportId = -1;
    return engine.openSiteJournalDatabase(opened, false, false, nextPath, minReportId) == 0
           && engine.initSiteJournalModels();
}

void answerUpdateQuestion(const QString& how)
{
    RVLModalAnswerer::instance()->answer([how](QWidget* widget) {
        auto* box = qobject_cast<QMessageBox*>(widget);
        if (!box || !box->checkBox()) {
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

} // namespace RVLTest
