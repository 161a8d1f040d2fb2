#include "RVLDesktopSession.h"
#include "RVLDesktopSteps.h"

#include <QDir>
#include <QImage>
#include <QtTest>

namespace {

using RVLDesktopSteps::EditorTitle;
using RVLDesktopSteps::MainWindowTitle;
using RVLDesktopSteps::titledWindows;

// In the defect editor, its description.
const QPoint DescriptionField(308, 99);
const char* const QuestionTitle = "^Projekt ge.*ndert$";
// "Verwerfen" of that question, from its bottom right corner.
const QPoint DiscardFromCorner(164, 24);
const char* const SavedTitle = "^Ravelund-Projekt - Haus\\.rvp$";
const char* const SpanishSavedTitle = "^Proyecto de Ravelund - Haus\\.rvp$";
// In the language dialog, "Spanisch".
const QPoint SpanishButton(140, 49);
const char* const OtherBoxes = "^(Dateifehler|Fehler|Datenbankfehler|Datei öffnen|Projekt geändert)$";

// Whether the defect table's row (from 0) shows anything but the table's
// white, in its number and description columns.
bool rowShown(const QImage& screen, const QRect& client, int row)
{
    const int top = client.top() + 141 + 17 * row;
    for (int y = top; y < top + 15; ++y)
        for (int x = client.left() + 13; x < client.left() + 150; ++x) {
            const QColor colour = screen.pixelColor(x, y);
            if (colour.red() < 235 || colour.green() < 235 || colour.blue() < 235)
                return true;
        }
    return false;
}

// A new defect with that description, stored with the editor's OK.
void addDefect(RVLDesktopSession& session, const QString& main, const QString& description)
{
    // Bearbeiten, its first entry "Neuer Mangel".
    const QString editor = RVLDesktopSteps::openFromMenu(session, main, "Right Right Right Return", EditorTitle);
    QVERIFY2(!editor.isEmpty(), qPrintable(session.error()));
    QVERIFY2(session.activate(editor, DescriptionField), qPrintable(session.error()));
    QVERIFY(session.click(editor, DescriptionField));
    QVERIFY(session.type(description));
    RVLDesktopSteps::clickOk(session, editor);
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(session.waitForWindowGone(EditorTitle), qPrintable(session.error()));
}

// The message box with that title, answered with Return.
void confirmBox(RVLDesktopSession& session, const QString& title)
{
    const QString box = session.waitForWindow("^" + title + "$");
    QVERIFY2(!box.isEmpty(), qPrintable(session.error() + " windows shown: " + titledWindows(session).join(", ")));
    QVERIFY2(session.activate(box), qPrintable(session.error()));
    QVERIFY(session.key("Return"));
    QVERIFY2(session.waitForWindowGone("^" + title + "$"), qPrintable(session.error()));
}

// The main window's table shows one defect, the stored one.
void checkOneDefectShown(RVLDesktopSession& session, const QString& main)
{
    QImage screen;
    QRect client;
    QVERIFY(RVLDesktopSteps::screenAndWindow(session, main, &screen, &client));
    QVERIFY2(rowShown(screen, client, 0), "the stored defect is not in the table");
    QVERIFY2(!rowShown(screen, client, 1), "the table shows a second defect");
}

// The project as the file holds it is open: the main window alone, with
// the one stored defect in its table.
void checkReopened(RVLDesktopSession& session, QString* main)
{
    QVERIFY2(session.waitUntil(
                 [&] { return !session.windows(QString(SavedTitle) + "|" + OtherBoxes).isEmpty(); }),
             qPrintable(session.error()));
    QVERIFY2(titledWindows(session) == QStringList{"Ravelund-Projekt - Haus.rvp"},
             qPrintable("windows shown: " + titledWindows(session).join(", ")));
    *main = session.windows(SavedTitle).value(0);
    checkOneDefectShown(session, *main);
}

} // namespace

// A saved project with a new defect, "Speichern unter" into a folder that
// is gone when the file dialog closes (a stick pulled out): refused and
// told. Then the change is discarded with "Verwerfen" where the program
// asks: no other box comes, nothing is left beside the file, and the
// project opens again without a question and without the discarded
// defect.
class TestDiscard : public QObject
{
    Q_OBJECT

private slots:
    void discardAfterFailedSaveAs_data();
    void discardAfterFailedSaveAs();
};

void TestDiscard::discardAfterFailedSaveAs_data()
{
    // Where the question comes: the window closed (then the program
    // started again and the project taken from the recent list), "Neu"
    // (then the recent list), "Öffnen" of the same file.
    QTest::addColumn<QString>("road");
    QTest::newRow("close") << "close";
    QTest::newRow("Neu") << "new";
    QTest::newRow("Öffnen") << "open";
    // The language dialog's restart, to Spanish: the program comes back
    // with the project it had open.
    QTest::newRow("Sprache") << "language";
}

void TestDiscard::discardAfterFailedSaveAs()
{
    QFETCH(QString, road);
    RVLDesktopSession session;
    QString main;
    RVLDesktopSteps::startGerman(session, &main);
    if (QTest::currentTestFailed())
        return;
    addDefect(session, main, "Riss in der Wand");
    if (QTest::currentTestFailed())
        return;
    RVLDesktopSteps::saveAs(session, "Haus.rvp", &main);
    if (QTest::currentTestFailed())
        return;
    const QString path = session.folder() + "/Haus.rvp";
    addDefect(session, main, "Fleck an der Decke");
    if (QTest::currentTestFailed())
        return;

    // Neu, Öffnen, Vorherige Dateien..., Speichern, Speichern unter.
    const QString stick = session.folder() + "/stick";
    QVERIFY(QDir().mkpath(stick));
    const QString dialog =
        RVLDesktopSteps::openFromMenu(session, main, "Down Down Down Down Down Return", "^Datei speichern$");
    QVERIFY2(!dialog.isEmpty(), qPrintable(session.error()));
    QVERIFY2(session.activate(dialog), qPrintable(session.error()));
    QVERIFY(session.type(stick + "/Neu.rvp"));
    QVERIFY(QDir(stick).removeRecursively());
    QVERIFY(session.key("Return"));
    confirmBox(session, "Dateifehler");
    confirmBox(session, "Fehler");
    QVERIFY2(titledWindows(session) == QStringList{"Ravelund-Projekt - Haus.rvp"},
             qPrintable("windows shown: " + titledWindows(session).join(", ")));

    if (road == "close") {
        QVERIFY2(session.activate(main), qPrintable(session.error()));
        QVERIFY(session.key("alt+F4"));
    } else if (road == "language") {
        // Einstellungen, its entry "Sprache wählen".
        const QString languages = RVLDesktopSteps::openFromMenu(
            session, main, "Right Right Right Right Right Down Down Down Down Return", "^Sprachauswahl$");
        QVERIFY2(!languages.isEmpty(), qPrintable(session.error()));
        QVERIFY2(session.activate(languages, SpanishButton), qPrintable(session.error()));
        QVERIFY(session.click(languages, SpanishButton));
        QVERIFY(session.key("Return"));
        confirmBox(session, "Sprache wurde ge.*ndert");
    } else {
        QVERIFY2(RVLDesktopSteps::chooseFromMenu(session, main, road == "new" ? "Down Return" : "Down Down Return"),
                 qPrintable(session.error()));
    }
    const QString question = session.waitForWindow(QuestionTitle);
    QVERIFY2(!question.isEmpty(), qPrintable(session.error()));
    const QRect questionFrame = session.geometry(question);
    QVERIFY2(session.activate(question), qPrintable(session.error()));
    QVERIFY(session.click(question, QPoint(questionFrame.width(), questionFrame.height()) - DiscardFromCorner));
    QVERIFY2(session.waitForWindowGone(QuestionTitle), qPrintable(session.error()));

    if (road == "language") {
        // The program comes back in Spanish with the project as the file
        // holds it, without a box, and ends without a question.
        // A box of the closing program, or one beside the new main window,
        // ends the wait as well.
        QVERIFY2(session.waitUntil([&] {
                     return !session.windows(QString(SpanishSavedTitle) + "|^Dateifehler$").isEmpty()
                         || titledWindows(session).size() > 1;
                 }),
                 qPrintable(session.error() + " windows shown: " + titledWindows(session).join(", ")));
        QVERIFY2(titledWindows(session) == QStringList{"Proyecto de Ravelund - Haus.rvp"},
                 qPrintable("windows shown: " + titledWindows(session).join(", ")));
        main = session.windows(SpanishSavedTitle).value(0);
        checkOneDefectShown(session, main);
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(session.activate(main), qPrintable(session.error()));
        QVERIFY(session.key("alt+F4"));
        QVERIFY2(session.waitUntil([&] { return session.programWindows().isEmpty(); }),
                 qPrintable("windows shown: " + titledWindows(session).join(", ")));
    } else if (road == "open") {
        const QString chooser = session.waitForWindow("^Projekt .*ffnen$");
        QVERIFY2(!chooser.isEmpty(), qPrintable(session.error()));
        QVERIFY2(session.activate(chooser), qPrintable(session.error()));
        QVERIFY(session.type(path));
        QVERIFY(session.key("Return"));
        checkReopened(session, &main);
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(session.quitProgram(main), qPrintable(session.error()));
    } else {
        // The program ends, or shows the new project, without another box:
        // a box about the working copy would come before either.
        const QString warning = "^Dateifehler$";
        QVERIFY2(session.waitUntil([&] {
                     return !session.windows(warning).isEmpty()
                         || (road == "close" ? !session.programRunning()
                                             : !session.windows(MainWindowTitle).isEmpty());
                 }),
                 qPrintable(session.error()));
        const QStringList shown = session.programRunning() ? titledWindows(session) : QStringList();
        QVERIFY2(shown == (road == "close" ? QStringList() : QStringList{"Neues Ravelund-Projekt"}),
                 qPrintable("windows shown: " + shown.join(", ")));
        if (road == "close")
            QVERIFY2(session.waitForProgramEnd(), qPrintable(session.error()));
    }
    QCOMPARE(QDir(session.folder()).entryList({"Haus.rvp*"}, QDir::Files | QDir::Hidden), QStringList{"Haus.rvp"});
    QCOMPARE(RVLDesktopSteps::storedDescriptions(path), QStringList{"Riss in der Wand"});
    if (road == "open" || road == "language")
        return;

    // The project from the recent list's first entry, after a new start
    // where the window was closed.
    if (road == "close") {
        QVERIFY2(session.startProgram(), qPrintable(session.error()));
        main = session.waitForWindow(MainWindowTitle);
        QVERIFY2(!main.isEmpty(), qPrintable(session.error()));
    } else {
        main = session.windows(MainWindowTitle).value(0);
    }
    QVERIFY2(RVLDesktopSteps::chooseFromMenu(session, main, "Down Down Down Right Return"),
             qPrintable(session.error()));
    checkReopened(session, &main);
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(session.quitProgram(main), qPrintable(session.error()));
    QCOMPARE(QDir(session.folder()).entryList({"Haus.rvp*"}, QDir::Files | QDir::Hidden), QStringList{"Haus.rvp"});
    QCOMPARE(RVLDesktopSteps::storedDescriptions(path), QStringList{"Riss in der Wand"});
}

RVL_DESKTOP_TEST_MAIN(TestDiscard)
#include "tst_discard.moc"
