#include "RVLImportTestSupport.h"

#include "RVLJournalFixture.h"
#include "RVLModalAnswerer.h"

#include "import/RVLSiteJournalDataImport.h"
#include "project/RVLGlobals.h"
#include "project/RVLMainWindowInterface.h"
#include "project/RVLProject.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QMessageBox>
#include <QSettings>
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
