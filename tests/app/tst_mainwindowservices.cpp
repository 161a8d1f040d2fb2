/*
 * Checks what a main window answers to the project code below it when init() was not called, both
 * on the window itself and through mainWindowInterface(). That function hands out the window made
 * last among those still alive, or a quiet default object when there is none, so the tests depend
 * on how long their local windows live. The flag modifiedProject, the settings and the current
 * folder are shared by the whole process; cleanup() resets just the settings.
 */
#include "RVLTestSupport.h"

#include "app/RVLGlobals.h"
#include "app/RVLMainWindow.h"
#include "project/RVLMainWindowInterface.h"
#include "project/RVLProject.h"

#include <QDir>
#include <QElapsedTimer>
#include <QSettings>
#include <QSignalSpy>

// The calls the project store makes on the main window, before the window
// has its defect table and plan view.
class TestMainWindowServices : public QObject
{
    Q_OBJECT

private slots:
    // QTest runs this after every test function and data row, so the recent list stored by
    // removeRecentFile() does not reach a later window.
    void cleanup() { QSettings().clear(); }
    void ownsTheProject();
    void projectSignalsClearModified();
    void withoutDefectTable();
    void removeRecentFile();
    void mySleep_data();
    void mySleep();
    void lowerAreasReachTheWindow();
    void quietDefaultWithoutWindow();
    void spellingSwitchReachesLowerAreas();
};

void TestMainWindowServices::ownsTheProject()
{
    RVLMainWindow window;
    QVERIFY(window.project());
    QCOMPARE(window.project()->parent(), &window);
    QVERIFY(!window.project()->validProject());
}

void TestMainWindowServices::projectSignalsClearModified()
{
    RVLMainWindow window;
    // Set by hand before createProject() and again before closeProject(): a flag that was already
    // false would let the checks pass without the calls doing anything.
    modifiedProject = true;
    QVERIFY(window.project()->createProject());
    QVERIFY(!modifiedProject);
    modifiedProject = true;
    QVERIFY(window.project()->closeProject());
    QVERIFY(!modifiedProject);
}

void TestMainWindowServices::withoutDefectTable()
{
    RVLMainWindow window;
    QCOMPARE(window.getPlanInfoIdOfSelectedDefect(), -1); // no defect model
    QCOMPARE(window.getRowOfSelectedDefect(), -1);
    // With a project the defect model exists but no row is chosen: the plan id turns from -1 to 0,
    // while the row stays -1.
    QVERIFY(window.project()->createProject());
    QCOMPARE(window.getPlanInfoIdOfSelectedDefect(), 0); // no current row
    QCOMPARE(window.getRowOfSelectedDefect(), -1);
    window.storeDefectTableViewSelection();
    window.resetDefectTableViewSelection();
    window.planChanged(0);
    window.updateProjectHeader();
    window.updateDataImportMenu();
    QVERIFY(window.project()->closeProject());
}

void TestMainWindowServices::removeRecentFile()
{
    const QString folder = RVLTest::newTempDir();
    // A.rvp is stored twice around B.rvp, so removing it has to take both entries and keep the one
    // in between.
    QSettings().setValue("MainWindow/RecentFileList",
                         QStringList{folder + "/A.rvp", folder + "/B.rvp", folder + "/A.rvp"});
    RVLMainWindow window;
    // The list holds full paths while removeRecentFile() gets a bare name, so the current folder
    // has to be theirs for the name to fit.
    QDir::setCurrent(folder);
    window.removeRecentFile("A.rvp");
    QCOMPARE(QSettings().value("MainWindow/RecentFileList").toStringList(), QStringList{folder + "/B.rvp"});
}

void TestMainWindowServices::mySleep_data()
{
    QTest::addColumn<int>("ms");
    QTest::newRow("negative") << -5;
    QTest::newRow("zero") << 0;
    QTest::newRow("1250") << 1250;
}

void TestMainWindowServices::mySleep()
{
    QFETCH(int, ms);
    RVLMainWindow window;
    QElapsedTimer timer;
    timer.start();
    window.mySleep(ms);
    // At least as long as asked; a sleep that never ends runs the test
    // into its hang guard, and a busy machine may wake it late.
    QVERIFY(timer.elapsed() >= qMax(ms, 0));
}


void TestMainWindowServices::lowerAreasReachTheWindow()
{
    QVERIFY(!mainWindowWidget());
    {
        RVLMainWindow first;
        QCOMPARE(mainWindowInterface(), static_cast<RVLMainWindowInterface*>(&first));
        QCOMPARE(mainWindowWidget(), &first);
        QCOMPARE(mainWindowInterface()->project(), first.project());
        {
            RVLMainWindow second;
            QCOMPARE(mainWindowWidget(), &second);
        }
        // The window made last went first: the one still alive answers.
        QCOMPARE(mainWindowWidget(), &first);
        QVERIFY(first.project()->createProject());
        QCOMPARE(mainWindowInterface()->getPlanInfoIdOfSelectedDefect(), 0);
        QVERIFY(first.project()->closeProject());
    }
    QVERIFY(!mainWindowWidget());
}

void TestMainWindowServices::quietDefaultWithoutWindow()
{
    // No window lives here, so this is the default object; its -1 answers are the same ones a
    // window without a defect model gives.
    RVLMainWindowInterface* quiet = mainWindowInterface();
    QVERIFY(quiet);
    QVERIFY(!quiet->windowWidget());
    QVERIFY(!quiet->project());
    QCOMPARE(quiet->getRowOfSelectedDefect(), -1);
    QCOMPARE(quiet->getPlanInfoIdOfSelectedDefect(), -1);
    QCOMPARE(quiet->loadPlan(1, nullptr, 0), -1);
    // Without a window nothing waits: a whole day is asked, and a wait would
    // run this test into its hang guard.
    quiet->mySleep(24 * 60 * 60 * 1000);
    quiet->updateProjectHeader();
    quiet->updateDataImportMenu();
    quiet->storeDefectTableViewSelection();
    quiet->resetDefectTableViewSelection();
    quiet->clearGraphicsScene();
    quiet->planChanged(0);
    quiet->setPlanItemsEditable(true);
    quiet->updateMarkerStatusColor(1);
    quiet->removeRecentFile("x.rvp");
}

void TestMainWindowServices::spellingSwitchReachesLowerAreas()
{
    RVLMainWindow window;
    // The spy sits on the notifier that lower areas use, while the signal is emitted on the
    // window, so a count of 1 shows it was passed on once.
    QSignalSpy reached(mainWindowInterface()->notifier(), &RVLMainWindowNotifier::rehighlightAllSpellCheckerWidgets);
    emit window.rehighlightAllSpellCheckerWidgets();
    QCOMPARE(reached.count(), 1);
}

RVL_TEST_MAIN(TestMainWindowServices)
#include "tst_mainwindowservices.moc"
