/*
 * Drives both kinds of spelling edit through real mouse clicks, context menus and scripted
 * spelling dialogs. Each test builds a Host window, queues its answers or a menu action, and only
 * then starts the blocking call that uses them up. Afterwards it compares text, cursor, marks,
 * message boxes and leftover menus. The checker is the global spellChecker, set up anew by init();
 * some cases switch it off or set it to nullptr. Most tests are tables whose first column is the
 * kind, so the same expectations hold for both classes.
 */
#include "RVLTestSupport.h"

#include "SpellingTestSupport.h"
#include "app/RVLGlobals.h"
#include "app/RVLMainWindow.h"
#include "textaids/RVLCompleter.h"
#include "textaids/RVLSpellCheckerCompleterTextEdit.h"
#include "textaids/RVLSpellCheckerDialog.h"
#include "textaids/RVLSpellCheckerTextEdit.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTimer>
#include <QVBoxLayout>

#include <functional>
#include <memory>

namespace {

// Host compares with "completer" and builds the plain edit for any other string, so a new kind
// needs a branch there as well.
const QStringList KINDS = {"completer", "plain"};
// These texts are compared with the shown messages and menu entries letter for letter, so a change
// of wording in the program has to be repeated here.
const QString DONE = "Die Rechtschreibprüfung ist beendet.";
const QString NOTHING_FOUND = "Die Rechtschreibprüfung konnte keinen Fehler finden.";
const QString ADD = "Zum Wörterbuch hinzufügen";
const QString CHECK = "Rechtschreibung prüfen";

// A window with one spelling edit of the given kind; the window may be
// deleted by the test while the edit is busy.
class Host
{
public:
    // The edit is a child of the window, so deleting the window destroys both and clears both
    // QPointers. The window is shown because the clicks rely on a real layout; a failed wait only
    // warns and the test goes on.
    explicit Host(const QString& kind)
        : window(new QWidget)
    {
        auto* layout = new QVBoxLayout(window);
        if (kind == "completer")
            edit = new RVLSpellCheckerCompleterTextEdit(window);
        else
            edit = new RVLSpellCheckerTextEdit(window);
        layout->addWidget(edit);
        window->resize(420, 240);
        window->show();
        if (!QTest::qWaitForWindowExposed(window))
            qWarning("The window was not shown");
    }
    // If the test has already deleted the window, the QPointer is null and this delete does
    // nothing.
    ~Host() { delete window; }

    // Marked words with their start, such as "Fehlr@4 Fehlr@16", or an empty string when nothing
    // is marked.
    QString marks() const { return markedWords(edit->document()); }

    void setCursor(int position)
    {
        // textCursor() returns a copy, so the moved cursor has to be set again. Moving it without
        // keeping the anchor also drops a selection.
        QTextCursor cursor = edit->textCursor();
        cursor.setPosition(position);
        edit->setTextCursor(cursor);
    }

    // A right click on the character at the position.
    void rightClick(int position)
    {
        // A separate cursor finds the place, so the edit's own cursor and selection stay as the
        // test left them.
        QTextCursor cursor(edit->document());
        cursor.setPosition(position);
        // The cursor rectangle lies at the left edge of the character, so two pixels to the right
        // hit the character itself. The point is in viewport coordinates, which is why the
        // viewport gets the click.
        const QPoint point = edit->cursorRect(cursor).center() + QPoint(2, 0);
        QTest::mouseClick(edit->viewport(), Qt::RightButton, Qt::NoModifier, point);
    }

    // Called by name because the edit is held as a plain QTextEdit, which lacks this slot. Within
    // one thread the call is direct, so the run is over when this returns.
    void checkSpelling() { QMetaObject::invokeMethod(edit, "slot_checkSpelling"); }

    QPointer<QWidget> window;
    QPointer<QTextEdit> edit;
};

// Runs the action on the next menu that pops up; the action must close it.
void onNextMenu(const std::function<void(QMenu*)>& action)
{
    // An open menu keeps the right click from returning, so the action has to be in place
    // beforehand. The timer polls every 10 ms and also fires inside the menu's own event loop. The
    // action is captured by value because this function has returned by then.
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, action] {
        // No popup yet, or one not visible yet: wait for the next tick.
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu || !menu->isVisible())
            return;
        // Stopped before the action runs, so events handled during the action cannot trigger it
        // twice. deleteLater() is needed because the timer is still emitting its signal here.
        timer->stop();
        timer->deleteLater();
        action(menu);
    });
    timer->start();
}

// The entries of a menu: "-" for a separator, "*" before a bold entry.
QStringList entries(const QMenu* menu)
{
    QStringList result;
    // A bold "Fehler" becomes "*Fehler", a normal entry keeps its text, and a separator becomes
    // "-" whatever its text.
    for (const QAction* action : menu->actions())
        result.append(action->isSeparator() ? QString("-") : (action->font().bold() ? "*" : "") + action->text());
    return result;
}

void click(QMenu* menu, const QString& text)
{
    for (QAction* action : menu->actions()) {
        if (action->text() == text) {
            // A real click at the entry's place triggers it and closes the menu. The loop is left
            // at once, as the menu and its actions may be gone afterwards.
            QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(action).center());
            return;
        }
    }
    qWarning("No menu entry %s", qPrintable(text));
    // Without closing it, the menu would stay open and the right click that opened it would not
    // return.
    menu->close();
}

// The message boxes a test has seen, without the spelling dialogs.
QList<RVLShownBox> messageBoxes()
{
    QList<RVLShownBox> boxes;
    // Compares the exact class name, so the spelling dialogs recorded in the same list are left
    // out.
    for (const RVLShownBox& shown : RVLModalAnswerer::instance()->shown()) {
        if (shown.className == "QMessageBox")
            boxes.append(shown);
    }
    return boxes;
}

QList<QMenu*> menusLeft()
{
    QList<QMenu*> menus;
    // A popup menu is a top-level widget even when it has a parent, and hidden ones are listed
    // too, so a menu that was closed but not deleted shows up here.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* menu = qobject_cast<QMenu*>(widget))
            menus.append(menu);
    }
    return menus;
}

// Queues the answers of a spelling run. Each step "word=action" or
// "word=action:replacement" notes the word the dialog shows, types the
// replacement and presses the button of the action.
void scriptRun(const QStringList& steps, QStringList* shownWords)
{
    const QMap<QString, QString> buttons = {
        {"ignore", "btnIgnoreOnce"},    {"ignoreAll", "btnIgnoreAll"}, {"replace", "btnReplaceOnce"},
        {"replaceAll", "btnReplaceAll"}, {"add", "btnAdd2Dictionary"},  {"cancel", "btnCancel"}};
    for (const QString& step : steps) {
        // The step and the button table are copied since the answers run after this function
        // returns. shownWords is only a pointer, so the caller's list has to outlive the run.
        RVLModalAnswerer::instance()->answer([step, shownWords, buttons](QWidget* widget) {
            // If something other than the spelling dialog takes this step, such as a closing
            // message that comes too early, it is noted and closed. The comparison of the words
            // then fails instead of the lookups below hitting null.
            if (!qobject_cast<RVLSpellCheckerDialog*>(widget)) {
                shownWords->append("<another window>");
                widget->close();
                return;
            }
            shownWords->append(widget->findChild<QLabel*>("lblUnknownWord")->text().remove("<b>").remove("</b>"));
            // "Fehlr=replace:Fehler" gives "replace:Fehler" here, then "Fehler" for the field and
            // "replace" for the button. "Fehlr=replace:" empties the field, while "Fehlr=ignore"
            // has no colon and leaves the suggestion in it.
            const QString answer = step.section('=', 1);
            if (answer.contains(':'))
                widget->findChild<QLineEdit*>("ledtReplaceWith")->setText(answer.section(':', 1));
            widget->findChild<QPushButton*>(buttons.value(answer.section(':', 0, 0)))->click();
        });
    }
}

// A row of a table whose first column is the kind of edit.
QTestData& row(const QString& kind, const char* name)
{
    // Returns the row with the kind already filled in, so the caller streams the remaining columns
    // in order. The name reads like "plain: cancel", which keeps rows of the two kinds apart.
    return QTest::newRow(qPrintable(kind + ": " + name)) << kind;
}

QStringList wordsOf(const QStringList& steps)
{
    // The words a run should ask about, in order: "Fehlr=replace:Fehler" yields "Fehlr".
    QStringList words;
    for (const QString& step : steps)
        words.append(step.section('=', 0, 0));
    return words;
}

} // namespace

// Each case starts from cleared settings and a new GermanSpelling, so words ignored or added in
// one row do not count in the next.
class TestSpellCheckerEdits : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void contextMenu_data();
    void contextMenu();
    void replaceBySuggestion_data();
    void replaceBySuggestion();
    void addToDictionaryFromMenu_data();
    void addToDictionaryFromMenu();
    void spellingRun_data();
    void spellingRun();
    void replaceAllIsOneUndoStep_data();
    void replaceAllIsOneUndoStep();
    void spellingRunFromMenu_data();
    void spellingRunFromMenu();
    void editClosedDuringRun_data();
    void editClosedDuringRun();
    void switchingRedrawsMarks_data();
    void switchingRedrawsMarks();
    void enteringRedrawsMarks_data();
    void enteringRedrawsMarks();
    void completionKept();

private:
    // Kept out of the slots, because Qt Test would run a private slot as a test of its own.
    void kinds();
    // Lives from init() to cleanup(); tests also read the user dictionary file through it.
    std::unique_ptr<GermanSpelling> m_spelling;
};

void TestSpellCheckerEdits::init()
{
    QSettings().clear();
    m_spelling.reset(new GermanSpelling);
    // Stops a case early if the dictionary is not in place or umlauts are not understood, since
    // the rows below depend on both.
    QVERIFY(spellChecker->spell("Büro"));
}

void TestSpellCheckerEdits::cleanup()
{
    m_spelling.reset();
    RVLModalAnswerer::instance()->clearAnswers();
    RVLModalAnswerer::instance()->clearShown();
}

void TestSpellCheckerEdits::kinds()
{
    // For tests that need no column but the kind; a table with more columns uses row() instead.
    QTest::addColumn<QString>("kind");
    for (const QString& kind : KINDS)
        QTest::newRow(qPrintable(kind)) << kind;
}

void TestSpellCheckerEdits::contextMenu_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("position");
    QTest::addColumn<bool>("selection");
    QTest::addColumn<QString>("checker"); // "active", "off" or "none"
    QTest::addColumn<bool>("spellingMenu");

    for (const QString& kind : KINDS) {
        // Position 6 lies inside the second word in each row, for example within "Fehlr", which
        // reaches from 4 to 9.
        row(kind, "wrong word") << "Ein Fehlr hier" << 6 << false << "active" << true;
        row(kind, "wrong umlaut word") << "Das Bürro" << 6 << false << "active" << true;
        row(kind, "wrong word without suggestions") << "Ein Qxzvbnmk hier" << 6 << false << "active" << true;
        row(kind, "correct word") << "Ein Fehler hier" << 6 << false << "active" << false;
        // With a selection the ordinary menu is expected even on a wrong word. Other tests use
        // this to reach the entry that starts a run.
        row(kind, "wrong word in a selection") << "Ein Fehlr hier" << 6 << true << "active" << false;
        row(kind, "spell checking off") << "Ein Fehlr hier" << 6 << false << "off" << false;
        row(kind, "no dictionary") << "Ein Fehlr hier" << 6 << false << "none" << false;
    }
}

void TestSpellCheckerEdits::contextMenu()
{
    QFETCH(QString, kind);
    QFETCH(QString, text);
    QFETCH(int, position);
    QFETCH(bool, selection);
    QFETCH(QString, checker);
    QFETCH(bool, spellingMenu);

    Host host(kind);
    host.edit->setPlainText(text);
    if (selection)
        host.edit->selectAll();
    // Finds the word with a cursor of its own, so a selection made above stays in place.
    QTextCursor word(host.edit->document());
    word.setPosition(position);
    word.select(QTextCursor::WordUnderCursor);
    // Has to come before the switch below, which may set spellChecker to nullptr.
    const QStringList suggestions = spellChecker->suggest(word.selectedText());
    if (checker == "off")
        spellChecker->setActive(false);
    else if (checker == "none")
        spellChecker = nullptr;

    QStringList shown;
    // Notes the entries while the menu is still open, then closes it without choosing anything.
    onNextMenu([&shown](QMenu* menu) {
        shown = entries(menu);
        menu->close();
    });
    host.rightClick(position);

    if (spellingMenu) {
        // Bold suggestions, a separator and the entry for adding; without suggestions the
        // separator is dropped too and adding stands alone.
        QStringList expected;
        for (const QString& suggestion : suggestions)
            expected.append("*" + suggestion);
        if (!suggestions.isEmpty())
            expected.append("-");
        expected.append(ADD);
        QCOMPARE(shown, expected);
        // Guards the table itself: only the "Qxzvbnmk" row may come without suggestions.
        QCOMPARE(suggestions.isEmpty(), text.contains("Qxzvbnmk"));
    } else {
        // More than two entries means the edit's standard entries are still there, with the
        // separator and the checking entry appended at the end.
        QVERIFY2(shown.size() > 2, qPrintable(shown.join('|')));
        QCOMPARE(shown.mid(shown.size() - 2), (QStringList{"-", CHECK}));
    }
    QCOMPARE(menusLeft(), QList<QMenu*>());
    // Looks below the edit as well, so a menu kept as its child is noticed.
    QCOMPARE(host.edit->findChildren<QMenu*>(), QList<QMenu*>());
    QCOMPARE(host.edit->toPlainText(), text);
}

void TestSpellCheckerEdits::replaceBySuggestion_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<QString>("suggestion");
    QTest::addColumn<QString>("result");
    QTest::addColumn<int>("cursorAfter");

    // "Ein Fehlr hier": the word lies from 4 to 9.
    for (const QString& kind : KINDS) {
        row(kind, "cursor before the word") << 2 << "Fehler" << "Ein Fehler hier" << 2;
        // "Fehler" is one letter longer than "Fehlr", so a cursor behind the word moves on by one:
        // 9 becomes 10 and 14 becomes 15. A cursor before or inside the word stays where it was.
        row(kind, "cursor right after the word") << 9 << "Fehler" << "Ein Fehler hier" << 10;
        row(kind, "cursor at the end") << 14 << "Fehler" << "Ein Fehler hier" << 15;
        row(kind, "cursor inside the word") << 6 << "Fehler" << "Ein Fehler hier" << 6;
        row(kind, "shorter word, cursor at the start") << 0 << "Fehl" << "Ein Fehl hier" << 0;
        // "Fehl" is one letter shorter, so the end moves from 14 to 13. In the next row the cursor
        // stays at 8, which is now the end of the word.
        row(kind, "shorter word, cursor at the end") << 14 << "Fehl" << "Ein Fehl hier" << 13;
        row(kind, "shorter word, cursor at the word's end") << 8 << "Fehl" << "Ein Fehl hier" << 8;
    }
}

void TestSpellCheckerEdits::replaceBySuggestion()
{
    QFETCH(QString, kind);
    QFETCH(int, cursor);
    QFETCH(QString, suggestion);
    QFETCH(QString, result);
    QFETCH(int, cursorAfter);

    Host host(kind);
    host.edit->setPlainText("Ein Fehlr hier");
    host.setCursor(cursor);
    // Makes sure the menu can offer the wanted word; otherwise a failure further down would look
    // like a fault in replacing.
    QVERIFY(spellChecker->suggest("Fehlr").contains(suggestion));

    onNextMenu([&suggestion](QMenu* menu) { click(menu, suggestion); });
    host.rightClick(6);

    QCOMPARE(host.edit->toPlainText(), result);
    QCOMPARE(host.edit->textCursor().position(), cursorAfter);
    QVERIFY(!host.edit->textCursor().hasSelection());
    QCOMPARE(host.marks(), QString());
    QCOMPARE(menusLeft(), QList<QMenu*>());
}

void TestSpellCheckerEdits::addToDictionaryFromMenu_data()
{
    kinds();
}

void TestSpellCheckerEdits::addToDictionaryFromMenu()
{
    QFETCH(QString, kind);

    Host host(kind);
    host.edit->setPlainText("Ein Fehlr hier, Fehlr dort");
    host.setCursor(2);
    QCOMPARE(host.marks(), QString("Fehlr@4 Fehlr@16"));

    onNextMenu([](QMenu* menu) { click(menu, ADD); });
    // Clicks the second occurrence, at 16 to 21; the mark at 4 has to vanish with it, and the
    // cursor has to stay at 2.
    host.rightClick(18);

    QCOMPARE(host.marks(), QString());
    QVERIFY(spellChecker->spell("Fehlr"));
    QCOMPARE(m_spelling->userDictionaryContents(), QByteArray("Fehlr\n"));
    QCOMPARE(host.edit->textCursor().position(), 2);
    QVERIFY(!host.edit->textCursor().hasSelection());
    QCOMPARE(host.edit->toPlainText(), QString("Ein Fehlr hier, Fehlr dort"));
}

void TestSpellCheckerEdits::spellingRun_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("active");
    QTest::addColumn<QStringList>("script");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QByteArray>("userDictionary");

    for (const QString& kind : KINDS) {
        // With nothing to ask about, no dialog appears and the message says that no mistake was
        // found.
        row(kind, "empty") << "" << true << QStringList() << "" << NOTHING_FOUND << QByteArray();
        // Covers umlauts, "ß" and punctuation; the number "1,5" must not be asked about, unlike
        // "x1" in a later row.
        row(kind, "no mistakes") << "Mängel im Büro, 1,5 Meter an der Straße." << true << QStringList()
                           << "Mängel im Büro, 1,5 Meter an der Straße." << NOTHING_FOUND << QByteArray();
        row(kind, "replace") << "Ein Fehlr hier" << true << QStringList{"Fehlr=replace:Fehler"} << "Ein Fehler hier"
                       << DONE << QByteArray();
        // Only the word itself goes, so the blanks on both sides of it remain.
        row(kind, "replace by nothing") << "Ein Fehlr hier" << true << QStringList{"Fehlr=replace:"} << "Ein  hier" << DONE
                                  << QByteArray();
        row(kind, "replace an umlaut word") << "Das Bürro ist kalt" << true << QStringList{"Bürro=replace:Büro"}
                                      << "Das Büro ist kalt" << DONE << QByteArray();
        row(kind, "word with a digit") << "Raum x1 prüfen" << true << QStringList{"x1=replace:X1"} << "Raum X1 prüfen"
                                 << DONE << QByteArray();
        // Replacing starts at the word being asked about, so the ignored "fehlr" at the beginning
        // stays. After it, whole words match whatever their case: "FEHLR" and the last "fehlr"
        // become "Fehler" without another question, while "Fehlrhaft" is left alone and asked
        // about on its own.
        row(kind, "replace all") << "fehlr. Qwrtz Fehlr, FEHLR und Fehlrhaft fehlr" << true
                           << QStringList{"fehlr=ignore", "Qwrtz=ignore", "Fehlr=replaceAll:Fehler",
                                          "Fehlrhaft=ignore"}
                           << "fehlr. Qwrtz Fehler, Fehler und Fehlrhaft Fehler" << DONE << QByteArray();
        // Ignoring once lets the second "Fehlr" come up again; in the next two rows a single
        // answer covers both.
        row(kind, "ignore once") << "Fehlr und Fehlr" << true << QStringList{"Fehlr=ignore", "Fehlr=ignore"}
                           << "Fehlr und Fehlr" << DONE << QByteArray();
        row(kind, "ignore all") << "Fehlr und Fehlr" << true << QStringList{"Fehlr=ignoreAll"} << "Fehlr und Fehlr" << DONE
                          << QByteArray();
        row(kind, "add to dictionary") << "Fehlr und Fehlr" << true << QStringList{"Fehlr=add"} << "Fehlr und Fehlr"
                                 << DONE << QByteArray("Fehlr\n");
        // "Qwrtz" is not shown any more, yet the closing message is the same as after a full run.
        row(kind, "cancel") << "Fehlr und Qwrtz" << true << QStringList{"Fehlr=cancel"} << "Fehlr und Qwrtz" << DONE
                      << QByteArray();
        // Switching the checker off does not stop a run started by hand, which still finds and
        // replaces the word.
        row(kind, "spell checking off") << "Ein Fehlr hier" << false << QStringList{"Fehlr=replace:Fehler"}
                                  << "Ein Fehler hier" << DONE << QByteArray();
    }
}

void TestSpellCheckerEdits::spellingRun()
{
    QFETCH(QString, kind);
    QFETCH(QString, text);
    QFETCH(bool, active);
    QFETCH(QStringList, script);
    QFETCH(QString, result);
    QFETCH(QString, message);
    QFETCH(QByteArray, userDictionary);

    Host host(kind);
    host.edit->setPlainText(text);
    spellChecker->setActive(active);
    // The cursor goes back where it was, or to the end of a shorter text.
    host.setCursor(text.size());

    QStringList shownWords;
    // Answers are used in the order they are queued, so the one for the closing message comes
    // after the script.
    scriptRun(script, &shownWords);
    RVLModalAnswerer::instance()->answer(QMessageBox::Ok);
    host.checkSpelling();

    // The script serves twice, as the answers and as the list of words expected in the dialogs.
    QCOMPARE(shownWords, wordsOf(script));
    QCOMPARE(host.edit->toPlainText(), result);
    // Zero means every step and the closing message were really used.
    QCOMPARE(RVLModalAnswerer::instance()->pendingAnswers(), 0);
    const QList<RVLShownBox> boxes = messageBoxes();
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes.at(0).icon, QMessageBox::Information);
    QCOMPARE(boxes.at(0).title, QString("Rechtschreibprüfung"));
    QCOMPARE(boxes.at(0).text, message);
    QCOMPARE(m_spelling->userDictionaryContents(), userDictionary);
    // "Ein Fehler hier" is longer than the old text, so the cursor returns to 14. "Ein  hier" has
    // only 9 characters, so it ends at 9.
    QCOMPARE(host.edit->textCursor().position(), qMin(text.size(), result.size()));
    QVERIFY(!host.edit->textCursor().hasSelection());
    // No highlighting may remain in the edit, nor a dialog as its child.
    QVERIFY(host.edit->extraSelections().isEmpty());
    QVERIFY(host.edit->findChildren<RVLSpellCheckerDialog*>().isEmpty());
}

void TestSpellCheckerEdits::replaceAllIsOneUndoStep_data()
{
    kinds();
}

void TestSpellCheckerEdits::replaceAllIsOneUndoStep()
{
    QFETCH(QString, kind);

    const QString text = "Fehlr am Dach, fehlr am Sockel, FEHLR am Fenster";
    Host host(kind);
    host.edit->setPlainText(text);
    // Starts with an empty history, so whatever can be undone later comes from the run.
    host.edit->document()->clearUndoRedoStacks();

    QStringList shownWords;
    scriptRun({"Fehlr=replaceAll:Fehler"}, &shownWords);
    RVLModalAnswerer::instance()->answer(QMessageBox::Ok);
    host.checkSpelling();
    QCOMPARE(host.edit->toPlainText(), QString("Fehler am Dach, Fehler am Sockel, Fehler am Fenster"));

    // One undo has to bring back all three spellings, including "fehlr" and "FEHLR", and leave
    // nothing more to undo.
    host.edit->undo();
    QCOMPARE(host.edit->toPlainText(), text);
    QVERIFY(!host.edit->document()->isUndoAvailable());
}

void TestSpellCheckerEdits::spellingRunFromMenu_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("withChecker");
    for (const QString& kind : KINDS) {
        row(kind, "with dictionary") << true;
        row(kind, "without dictionary") << false;
    }
}

void TestSpellCheckerEdits::spellingRunFromMenu()
{
    QFETCH(QString, kind);
    QFETCH(bool, withChecker);

    Host host(kind);
    host.edit->setPlainText("Ein Fehlr hier");
    // A plain click on "Fehlr" would open the suggestions; with a selection the menu offers the
    // spelling check instead.
    host.edit->selectAll();
    if (!withChecker)
        spellChecker = nullptr;

    QStringList shownWords;
    // Without a dictionary nothing is queued, since neither a dialog nor a message box is
    // expected.
    if (withChecker) {
        scriptRun({"Fehlr=replace:Fehler"}, &shownWords);
        RVLModalAnswerer::instance()->answer(QMessageBox::Ok);
    }
    onNextMenu([](QMenu* menu) { click(menu, CHECK); });
    host.rightClick(6);
    // The run starts from the event loop once the menu has gone.
    QCOMPARE(menusLeft(), QList<QMenu*>());
    // One pass is enough for the whole run, because its dialogs are answered while this call is
    // still working.
    QCoreApplication::processEvents();

    QCOMPARE(host.edit->toPlainText(), QString(withChecker ? "Ein Fehler hier" : "Ein Fehlr hier"));
    const QList<RVLShownBox> boxes = messageBoxes();
    QCOMPARE(boxes.size(), withChecker ? 1 : 0);
    if (withChecker)
        QCOMPARE(boxes.at(0).text, DONE);
    QCOMPARE(RVLModalAnswerer::instance()->pendingAnswers(), 0);
}

void TestSpellCheckerEdits::editClosedDuringRun_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("whileDialogOpen");
    QTest::addColumn<bool>("fromMenu");
    for (const QString& kind : KINDS) {
        row(kind, "while the dialog is open") << true << false;
        row(kind, "between two words") << false << false;
        row(kind, "run from the menu") << true << true;
    }
}

void TestSpellCheckerEdits::editClosedDuringRun()
{
    QFETCH(QString, kind);
    QFETCH(bool, whileDialogOpen);
    QFETCH(bool, fromMenu);

    Host host(kind);
    host.edit->setPlainText("Fehlr und Qwrtz und Mangl");
    // A guarded pointer of its own, which turns null with the window and so can be checked at the
    // end.
    QPointer<QWidget> window = host.window;
    int dialogs = 0;
    // Only one answer is queued although the text has three wrong words. The run has to stop after
    // the first, as another window would count as unexpected.
    RVLModalAnswerer::instance()->answer([&](QWidget* widget) {
        ++dialogs;
        if (whileDialogOpen) {
            // Deletes the edit while its run is still waiting for the dialog. The answer returns
            // at once because the dialog may be gone as well.
            delete window;
            return;
        }
        // The timer fires only when events are handled again, not before the click below has
        // answered the dialog, so the window goes between the first word and the second.
        QTimer::singleShot(0, [window] { delete window; });
        widget->findChild<QPushButton*>("btnIgnoreOnce")->click();
    });
    if (fromMenu) {
        // The selection brings up the menu with the checking entry, as in spellingRunFromMenu().
        host.edit->selectAll();
        onNextMenu([](QMenu* menu) { click(menu, CHECK); });
        host.rightClick(2);
    } else {
        host.checkSpelling();
    }
    // Lets a run chosen from the menu start, and handles a deletion that is still waiting.
    QCoreApplication::processEvents();

    QVERIFY(!window);
    QCOMPARE(dialogs, 1);
    QCOMPARE(RVLModalAnswerer::instance()->pendingAnswers(), 0);
    // No closing message for an edit that is gone.
    QVERIFY(messageBoxes().isEmpty());
    QCOMPARE(RVLModalAnswerer::instance()->unexpectedCount(), 0);
    QCOMPARE(menusLeft(), QList<QMenu*>());
}

void TestSpellCheckerEdits::switchingRedrawsMarks_data()
{
    kinds();
}

void TestSpellCheckerEdits::switchingRedrawsMarks()
{
    QFETCH(QString, kind);

    // Declared before the Host, so it outlives the edit connected to it.
    RVLMainWindow window;
    mainWindow = &window;
    Host host(kind);
    // As every user of a spelling edit does right after creating it.
    if (auto* edit = qobject_cast<RVLSpellCheckerCompleterTextEdit*>(host.edit))
        connect(mainWindow, &RVLMainWindow::rehighlightAllSpellCheckerWidgets, edit,
                &RVLSpellCheckerCompleterTextEdit::slot_rehighlight);
    else
        connect(mainWindow, &RVLMainWindow::rehighlightAllSpellCheckerWidgets,
                qobject_cast<RVLSpellCheckerTextEdit*>(host.edit), &RVLSpellCheckerTextEdit::slot_rehighlight);

    host.edit->setPlainText("Ein Fehlr hier");
    QCOMPARE(host.marks(), QString("Fehlr@4"));
    // The marks are compared after the signal, which the connected slot handles before emit
    // returns.
    spellChecker->setActive(false);
    emit mainWindow->rehighlightAllSpellCheckerWidgets();
    QCOMPARE(host.marks(), QString());
    spellChecker->setActive(true);
    emit mainWindow->rehighlightAllSpellCheckerWidgets();
    QCOMPARE(host.marks(), QString("Fehlr@4"));
    mainWindow = nullptr;
}

void TestSpellCheckerEdits::enteringRedrawsMarks_data()
{
    kinds();
}

void TestSpellCheckerEdits::enteringRedrawsMarks()
{
    QFETCH(QString, kind);

    Host host(kind);
    host.edit->setPlainText("Ein Fehlr hier");
    QCOMPARE(host.marks(), QString("Fehlr@4"));
    // Accepted in another field meanwhile.
    spellChecker->ignoreWord("Fehlr");
    // Accepting a word does not redraw an edit by itself, so the old mark is still there until the
    // mouse enters.
    QCOMPARE(host.marks(), QString("Fehlr@4"));
    QEvent enter(QEvent::Enter);
    // sendEvent() delivers directly, so the marks can be compared right away.
    QApplication::sendEvent(host.edit, &enter);
    QCOMPARE(host.marks(), QString());
}

void TestSpellCheckerEdits::completionKept()
{
    QSettings settings;
    // Set within the test because init() clears the settings before each case.
    settings.setValue("Language", 42);
    Host host("completer");
    // The cast is valid because Host builds exactly this class for "completer".
    auto* edit = static_cast<RVLSpellCheckerCompleterTextEdit*>(host.edit.data());
    auto* completer = new RVLCompleter("Mängel", 2, "Beschreibung", 2, edit);
    edit->setCompleter(completer);
    edit->setPlainText("Riss im Putz");
    // Leaving the field is what adds its text to the completer's entries, so this shows that the
    // spelling edit still passes the event on to the completion.
    QFocusEvent focusOut(QEvent::FocusOut);
    QApplication::sendEvent(edit, &focusOut);
    QVERIFY2(completer->entries().contains("Riss im Putz"), qPrintable(completer->entries().join('|')));
}

RVL_TEST_MAIN(TestSpellCheckerEdits)
#include "tst_spellcheckeredits.moc"
