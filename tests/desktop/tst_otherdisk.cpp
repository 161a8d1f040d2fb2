#include "RVLDesktopSession.h"
#include "RVLDesktopSteps.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

using RVLDesktopSteps::EditorTitle;
using RVLDesktopSteps::MainWindowTitle;
using RVLDesktopSteps::titledWindows;

// In the defect editor, its description; in the main window at its default
// size, the description of the table's first defect.
const QPoint DescriptionField(308, 99);
const QPoint FirstDefectDescription(100, 149);
const char* const ErrorBoxes = "^(Dateifehler|Fehler|Datenbankfehler)$";

} // namespace

// A new project where the temporary folder, which holds its working copy
// until the first save, lies on another file system than the folder the
// user saves into (a tmpfs /tmp beside the disk of the home folder, as many
// systems mount it): saved with "Speichern", the program ended, started
// again and the project opened from "Vorherige Dateien...".
class TestOtherDisk : public QObject
{
    Q_OBJECT

private slots:
    void newProjectSavedAndReopened();
};

void TestOtherDisk::newProjectSavedAndReopened()
{
    RVLDesktopSession session;
    QString why;
    const std::unique_ptr<QTemporaryDir> temporary = RVLTest::folderOnOtherFileSystem(session.folder(), &why);
    if (!temporary)
        QSKIP(qPrintable("A temporary folder on another file system is needed: " + why));
    session.setTemporaryFolder(temporary->path());
    QString main;
    RVLDesktopSteps::startGerman(session, &main);
    if (QTest::currentTestFailed())
        return;

    const QString editor = RVLDesktopSteps::openNewDefect(session, main);
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(session.activate(editor, DescriptionField), qPrintable(session.error()));
    QVERIFY(session.click(editor, DescriptionField));
    QVERIFY(session.type("Riss in der Wand"));
    RVLDesktopSteps::clickOk(session, editor);
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(session.waitForWindowGone(EditorTitle), qPrintable(session.error()));

    // "Speichern" asks a new project for its name (Neu, Öffnen, Vorherige
    // Dateien..., Speichern).
    const QString path = session.folder() + "/Haus.rvp";
    const QString dialog =
        RVLDesktopSteps::openFromMenu(session, main, "Down Down Down Down Return", "^Datei speichern$");
    QVERIFY2(!dialog.isEmpty(), qPrintable(session.error()));
    QVERIFY2(session.activate(dialog), qPrintable(session.error()));
    QVERIFY(session.type(path));
    QVERIFY(session.key("Return"));
    // The saved project's title, or a box that says why not.
    const QString savedTitle = "^Ravelund-Projekt - Haus\\.rvp$";
    QVERIFY2(session.waitUntil([&] { return !session.windows(savedTitle + "|" + ErrorBoxes).isEmpty(); }),
             qPrintable(session.error()));
    QVERIFY2(titledWindows(session) == QStringList{"Ravelund-Projekt - Haus.rvp"},
             qPrintable("windows shown: " + titledWindows(session).join(", ")));
    main = session.windows(savedTitle).value(0);
    QVERIFY(QFileInfo::exists(path + ".workingcopy"));
    QVERIFY2(session.quitProgram(main), qPrintable(session.error()));
    QCOMPARE(RVLDesktopSteps::storedDescriptions(path), QStringList{"Riss in der Wand"});

    // Started again, the project from the recent list's first entry.
    QVERIFY2(session.startProgram(), qPrintable(session.error()));
    main = session.waitForWindow(MainWindowTitle);
    QVERIFY2(!main.isEmpty(), qPrintable(session.error()));
    QVERIFY2(RVLDesktopSteps::chooseFromMenu(session, main, "Down Down Down Right Return"),
             qPrintable(session.error()));
    QVERIFY2(session.waitUntil([&] { return !session.windows(savedTitle + "|" + ErrorBoxes).isEmpty(); }),
             qPrintable(session.error()));
    QVERIFY2(titledWindows(session) == QStringList{"Ravelund-Projekt - Haus.rvp"},
             qPrintable("windows shown: " + titledWindows(session).join(", ")));
    main = session.windows(savedTitle).value(0);

    // The defect is in the table: a double click on its description opens
    // it in the editor.
    QVERIFY2(session.activate(main, FirstDefectDescription), qPrintable(session.error()));
    QVERIFY(session.doubleClick(main, FirstDefectDescription));
    const QString reopened = session.waitForWindow(EditorTitle);
    QVERIFY2(!reopened.isEmpty(), qPrintable(session.error()));
    QVERIFY2(titledWindows(session).size() == 2, qPrintable("windows shown: " + titledWindows(session).join(", ")));
    QVERIFY2(session.activate(reopened), qPrintable(session.error()));
    QVERIFY(session.key("Escape"));
    QVERIFY2(session.waitForWindowGone(EditorTitle), qPrintable(session.error()));
    QVERIFY2(session.quitProgram(main), qPrintable(session.error()));
    QCOMPARE(RVLDesktopSteps::storedDescriptions(path), QStringList{"Riss in der Wand"});
}

RVL_DESKTOP_TEST_MAIN(TestOtherDisk)
#include "tst_otherdisk.moc"
