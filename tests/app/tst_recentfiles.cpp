/*
 * Checks the menu of recently used projects against the setting MainWindow/RecentFileList. A test
 * seeds the setting, builds a real main window with makeWindow, acts on it through menu actions or
 * addRecentFile, and then compares the paths in the menu, and mostly the stored list too, in
 * order. Seeding has to come first, because the menu is expected to be filled as soon as the
 * window is constructed. Settings, current directory and the globals mainWindow, modifiedProject
 * and showToolTips are shared by the process, so init and cleanup set them up anew around each
 * test and data row.
 */
#include "RVLTestSupport.h"

#include "RVLProjectFixture.h"
#include "app/RVLGlobals.h"
#include "app/RVLMainWindow.h"
#include "project/RVLProject.h"
#include "project/RVLTooltips.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QSettings>

#include <memory>

// The recent-files list of the File menu and its setting.
class TestRecentFiles : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void listChanges_data();
    void listChanges();
    void openKeepsOrderSaveMovesToFront();
    void deletedFile();
    void toolTipOfTheBuild();

private:
    void makeWindow();
    QMenu* menu() const { return m_window->findChild<QMenu*>("menuFileRecent"); }
    QStringList menuPaths() const;
    QAction* entry(const QString& path) const;

    QString m_folder;
    std::unique_ptr<RVLMainWindow> m_window;
};

void TestRecentFiles::init()
{
    // The fresh folder also becomes the current directory, which the row with the bare name
    // "n.rvp" relies on to get F/n.rvp.
    m_folder = RVLTest::newTempDir();
    QDir::setCurrent(m_folder);
}

void TestRecentFiles::makeWindow()
{
    m_window.reset(new RVLMainWindow);
    mainWindow = m_window.get();
}

void TestRecentFiles::cleanup()
{
    RVLModalAnswerer::instance()->clearAnswers();
    if (m_window) {
        // Drops unsaved changes, so that closing the project has nothing to ask about.
        modifiedProject = false;
        m_window->project()->closeProject();
    }
    m_window.reset();
    mainWindow = nullptr;
    // Reset here and not in the tool tip test, as a failed check there returns early.
    showToolTips = true;
    QSettings().clear();
}

QStringList TestRecentFiles::menuPaths() const
{
    QStringList paths;
    for (QAction* action : menu()->actions())
        paths << action->data().toString();
    return paths;
}

// Compares the full path, case-sensitively. Gives null when the path is not listed, and the
// callers use the result unchecked.
QAction* TestRecentFiles::entry(const QString& path) const
{
    for (QAction* action : menu()->actions())
        if (action->data().toString() == path)
            return action;
    return nullptr;
}

void TestRecentFiles::listChanges_data()
{
    // Paths are relative to the test's folder F; "absent" leaves the setting out.
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QString>("added"); // empty: nothing added
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("absent setting") << QStringList{"absent"} << "" << QStringList{};
    // Unlike the row above, this one writes the key, with an empty list as its value.
    QTest::newRow("empty setting") << QStringList{} << "" << QStringList{};
    QTest::newRow("listed path moves to the front") << QStringList{"F/a.rvp", "F/b.rvp", "F/c.rvp"} << "F/c.rvp"
                                                    << QStringList{"F/c.rvp", "F/a.rvp", "F/b.rvp"};
    QTest::newRow("relative path made absolute") << QStringList{"F/a.rvp"} << "n.rvp"
                                                 << QStringList{"F/n.rvp", "F/a.rvp"};
    QTest::newRow("letter case makes two entries") << QStringList{"F/a.rvp"} << "F/A.rvp"
                                                   << QStringList{"F/A.rvp", "F/a.rvp"};
}

void TestRecentFiles::listChanges()
{
    QFETCH(QStringList, stored);
    QFETCH(QString, added);
    QFETCH(QStringList, expected);
    // Works on a copy of the list: with the folder /tmp/t, "F/c.rvp" becomes "/tmp/t/c.rvp", while
    // "n.rvp" has no "F/" and stays relative.
    auto resolve = [this](QStringList list) {
        for (QString& path : list)
            path.replace("F/", m_folder + "/");
        return list;
    };
    if (stored != QStringList{"absent"})
        QSettings().setValue("MainWindow/RecentFileList", resolve(stored));
    makeWindow();
    QVERIFY(!menu()->actions().contains(m_window->findChild<QAction*>("actionFileRecentPlaceholder")));
    if (!added.isEmpty())
        m_window->addRecentFile(added.replace("F/", m_folder + "/"));
    QCOMPARE(menuPaths(), resolve(expected));
    // Without an added path the setting is not compared, since the "absent" row never writes it.
    if (!added.isEmpty())
        QCOMPARE(QSettings().value("MainWindow/RecentFileList").toStringList(), resolve(expected));
    for (QAction* action : menu()->actions())
        QCOMPARE(action->text(), QFileInfo(action->data().toString()).fileName());
}

void TestRecentFiles::openKeepsOrderSaveMovesToFront()
{
    const QString a = m_folder + "/a.rvp";
    const QString b = m_folder + "/b.rvp";
    QVERIFY(RVLTest::makeProjectFile(a, "a"));
    QVERIFY(RVLTest::makeProjectFile(b, "b"));
    QSettings().setValue("MainWindow/RecentFileList", QStringList{a, b});
    makeWindow();
    m_window->init();
    // Opens the second entry, so a move to the front would show in the order.
    entry(b)->trigger();
    QCOMPARE(m_window->project()->getFilepath(), b);
    QCOMPARE(menuPaths(), (QStringList{a, b}));
    m_window->findChild<QAction*>("actionSaveFile")->trigger();
    QCOMPARE(menuPaths(), (QStringList{b, a}));
    QCOMPARE(QSettings().value("MainWindow/RecentFileList").toStringList(), (QStringList{b, a}));
}

void TestRecentFiles::deletedFile()
{
    const QString gone = m_folder + "/gone.rvp";
    const QString kept = m_folder + "/kept.rvp";
    QSettings().setValue("MainWindow/RecentFileList", QStringList{gone, kept});
    makeWindow();
    m_window->init();
    RVLModalAnswerer::instance()->clearShown();
    // Queued before the trigger, because the message box is modal and needs its answer while
    // trigger is still running.
    RVLModalAnswerer::instance()->answer(QMessageBox::Ok);
    entry(gone)->trigger();
    QCOMPARE(RVLModalAnswerer::instance()->unexpectedCount(), 0);
    const QList<RVLShownBox> boxes = RVLModalAnswerer::instance()->shown();
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes[0].title, QString("Dateifehler"));
    // Neither file was ever created, yet only the entry that was chosen disappears.
    QCOMPARE(menuPaths(), QStringList{kept});
    QCOMPARE(QSettings().value("MainWindow/RecentFileList").toStringList(), QStringList{kept});
    QVERIFY(m_window->project()->validProject());
    QVERIFY(m_window->project()->newProject());
}

void TestRecentFiles::toolTipOfTheBuild()
{
    const QString a = m_folder + "/a.rvp";
    QSettings().setValue("MainWindow/RecentFileList", QStringList{a});
    showToolTips = true;
    makeWindow();
    QCOMPARE(entry(a)->toolTip(), RVLTooltips::self()->text(2));
    showToolTips = false;
    QCOMPARE(entry(a)->toolTip(), RVLTooltips::self()->text(2)); // kept until the next build
    // Adding b builds the entry for a anew as well, this time with showToolTips off.
    m_window->addRecentFile(m_folder + "/b.rvp");
    // An action without a tool tip of its own shows its text.
    QCOMPARE(entry(a)->toolTip(), QString("a.rvp"));
}

RVL_TEST_MAIN(TestRecentFiles)
#include "tst_recentfiles.moc"
