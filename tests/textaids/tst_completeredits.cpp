/*
 * Plays key presses, clicks and focus changes into the completing line edit and text edit and
 * checks the popup, the text and the learned entries. Host builds a window with one such edit and
 * a plain one that can take the focus, and its play() turns a short script into key events. Fields
 * are stored before their Host is built, because the completer is set up there. Learned entries
 * are compared both in the completer and in QSettings, so a text held only in memory does not
 * pass. Focus can change through the event loop, which is why many checks poll.
 */
#include "RVLTestSupport.h"

#include "CompleterTestSettings.h"
#include "app/RVLGlobals.h"
#include "app/RVLMainWindow.h"
#include "textaids/RVLCompleter.h"
#include "textaids/RVLCompleterDialog.h"
#include "textaids/RVLCompleterLineEdit.h"
#include "textaids/RVLCompleterTextEdit.h"
#include "widgets/RVLDateEdit.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QLoggingCategory>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QStringListModel>
#include <QTableView>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

using namespace CompleterTestSettings;

namespace {

const QString TABLE = "Mängel";
const QString FIELD = "Raumname";
// Stored with an empty list, so that asking for completions brings up a message instead of a
// popup.
const QString EMPTY_FIELD = "Autor";

// Too long to be shown in full in the popup, so a test can tell the shortened text from the entry
// that is inserted.
QString longEntry()
{
    return "Riss im Innenputz der Nordwand im Treppenhaus, etwa dreißig Zentimeter lang";
}

// A window with one completing edit of the field and a plain line edit that
// can take the focus away from it.
class Host
{
public:
    // Any kind other than "line" gives the text edit. The field has to be stored already when this
    // runs.
    Host(const QString& kind, const QString& field = FIELD, QWidget* parent = nullptr)
        : window(parent)
    {
        // A widget with a parent would be shown inside it; the flag makes it a window of its own
        // even below the main window.
        window.setWindowFlag(Qt::Window);
        auto* layout = new QVBoxLayout(&window);
        if (kind == "line") {
            lineEdit = new RVLCompleterLineEdit(&window);
            // The line edit makes and keeps its own completer, and has none for a field that is
            // switched off. The text edit is handed one instead.
            lineEdit->createCompleter(TABLE, 2, field, 5);
            edit = lineEdit;
            completer = lineEdit->ownCompleter();
        } else {
            textEdit = new RVLCompleterTextEdit(&window);
            completer = new RVLCompleter(TABLE, 2, field, 5, textEdit);
            textEdit->setCompleter(completer);
            edit = textEdit;
        }
        other = new QLineEdit(&window);
        layout->addWidget(edit);
        layout->addWidget(other);
        window.resize(300, 200);
        window.show();
        // The edit can have the keyboard focus only in the active window, so this comes before
        // setFocus().
        QApplication::setActiveWindow(&window);
        edit->setFocus();
        // A failed QVERIFY would leave just this constructor and let the test run on, so a warning
        // is printed to explain the failures that follow.
        if (!QTest::qWaitForWindowActive(&window) || !edit->hasFocus())
            qWarning("The edit did not get the focus");
    }

    QString text() const { return lineEdit ? lineEdit->text() : textEdit->toPlainText(); }
    QToolButton* button() const { return edit->findChild<QToolButton*>("toolButtonCompleter"); }
    // A line edit of a switched-off field has no completer, which counts as no popup.
    bool popupVisible() const { return completer && completer->popup()->isVisible(); }

    // A key goes where the keyboard is: to the popup while it is open. The
    // event carries exactly the given modifiers, as a held key reports them.
    void key(Qt::Key key, const QString& text, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // QCompleter watches the keys that reach its popup, so a key sent straight to the edit
        // while the popup is open would bypass it.
        QWidget* target = popupVisible() ? static_cast<QWidget*>(completer->popup()) : edit;
        QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
        // The receiver is looked up again, because the press may have opened or closed the popup.
        QApplication::sendEvent(popupVisible() ? static_cast<QWidget*>(completer->popup()) : edit, &release);
    }

    // Plain characters are typed; {name} stands for a special key or the
    // arrow button.
    void play(const QString& script)
    {
        for (int i = 0; i < script.size(); ++i) {
            if (script.at(i) != '{') {
                const QChar c = script.at(i);
                // For these letters the Qt key code equals the code of the capital letter: "b"
                // gives Qt::Key_B and "ü" gives Qt::Key_Udiaeresis. The text keeps the letter as
                // written.
                key(Qt::Key(c.toUpper().unicode()), QString(c));
                continue;
            }
            const int end = script.indexOf('}', i);
            const QString name = script.mid(i + 1, end - i - 1);
            // Leaves i on the closing brace, and the loop steps past it. "Wand{return}" thus sends
            // four letters and then Return. A name in braces has to be closed.
            i = end;
            // Ctrl turns the letter into a control character, here the one with code 5, while Alt
            // below leaves the text "b" as it is.
            if (name == "ctrl+e")
                key(Qt::Key_E, QString(QChar(5)), Qt::ControlModifier);
            else if (name == "shift+left")
                key(Qt::Key_Left, QString(), Qt::ShiftModifier);
            else if (name == "alt+b")
                key(Qt::Key_B, "b", Qt::AltModifier);
            else if (name == "escape")
                key(Qt::Key_Escape, QString(QChar(27)));
            else if (name == "return")
                key(Qt::Key_Return, "\r");
            else if (name == "backspace")
                key(Qt::Key_Backspace, "\b");
            else if (name == "button")
                button()->click();
            else
                QFAIL(qPrintable("unknown key " + name));
        }
    }

    // Parent of the edits, which are deleted together with it.
    QWidget window;
    // The edit under test, whichever its kind. Of the two typed pointers below one is the same
    // object and the other stays null, which is how text() tells the kinds apart.
    QWidget* edit = nullptr;
    RVLCompleterLineEdit* lineEdit = nullptr;
    RVLCompleterTextEdit* textEdit = nullptr;
    QLineEdit* other = nullptr;
    RVLCompleter* completer = nullptr;
};

} // namespace

class TestCompleterEdits : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void keyPresses_data();
    void keyPresses();
    void learning_data();
    void learning();
    void learnedOnlyWhenLeft_data();
    void learnedOnlyWhenLeft();
    void learnedWhenItsWindowCloses_data();
    void learnedWhenItsWindowCloses();
    void popupAsWideAsItsEntries_data();
    void popupAsWideAsItsEntries();
    void clickBesideOpenList_data();
    void clickBesideOpenList();
    void buttonFollowsFocus();
    void focusTracesOnlyWhenAskedFor();
    void disabledField_data();
    void disabledField();
    void longPrefixNoLongerFollowed();
    void emptyListMessageNotAgain();
    void emptyListMessageOpensDialog();
};

void TestCompleterEdits::init()
{
    // Comes first, so that the two fields are stored into settings that no earlier test has
    // changed.
    reset();
    storeField(TABLE, FIELD, QVariant(), QStringList{"Büro", "Flur", longEntry()});
    storeField(TABLE, EMPTY_FIELD, QVariant(), QStringList());
}

void TestCompleterEdits::cleanup()
{
    // Done here and not in the test, so that it also happens after a failed check. Hosts below the
    // main window are locals of the test and gone by now. For tests without a main window the
    // pointer is null, and deleting null does nothing.
    delete mainWindow;
    mainWindow = nullptr;
}

void TestCompleterEdits::keyPresses_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<bool>("popupShown");
    // The text once an entry is picked from the popup, or simply the text after the keys where no
    // popup is expected.
    QTest::addColumn<QString>("textAfterChoice");

    QTest::newRow("line: a letter") << "line" << "B" << true << "Büro";
    // The one matching entry equals what is typed, so there is nothing left to offer.
    QTest::newRow("line: typed up to the one completion") << "line" << "Büro" << false << "Büro";
    QTest::newRow("line: comma ends the word") << "line" << "B," << false << "B,";
    QTest::newRow("line: minus ends the word") << "line" << "B-" << false << "B-";
    // The letter reaches the text but must not open the popup.
    QTest::newRow("line: Alt with a letter") << "line" << "{alt+b}" << false << "b";
    // The two kinds differ here: the same key closes the popup of the text edit further down.
    QTest::newRow("line: Shift with a key without text keeps the popup")
        << "line" << "B{shift+left}" << true << "Büro";
    QTest::newRow("line: Escape closes the popup") << "line" << "B{escape}" << false << "B";
    QTest::newRow("line: Ctrl+E in an empty edit") << "line" << "{ctrl+e}" << true << "Büro";
    QTest::newRow("line: arrow button") << "line" << "{button}" << true << "Büro";
    // The four typed letters give way to the full entry, not to the shortened text the popup
    // shows.
    QTest::newRow("line: shortened entry inserted whole") << "line" << "Riss" << true << longEntry();
    QTest::newRow("text: a letter") << "text" << "F" << true << "Flur";
    QTest::newRow("text: comma ends the word") << "text" << "F," << false << "F,";
    QTest::newRow("text: Shift with a key without text closes the popup")
        << "text" << "F{shift+left}" << false << "F";
    QTest::newRow("text: Ctrl+E in an empty edit") << "text" << "{ctrl+e}" << true << "Büro";
    QTest::newRow("text: Return makes a new line") << "text" << "Wand{return}" << false << "Wand\n";
    // The cursor is in the second paragraph, so "Fl" is what gets completed and replaced; "Erste
    // Zeile" stays.
    QTest::newRow("text: button replaces the paragraph up to the cursor")
        << "text" << "Erste Zeile{return}Fl{button}" << true << "Erste Zeile\nFlur";
}

void TestCompleterEdits::keyPresses()
{
    QFETCH(QString, kind);
    QFETCH(QString, keys);
    QFETCH(bool, popupShown);
    QFETCH(QString, textAfterChoice);

    Host host(kind);
    QVERIFY(host.completer);
    host.play(keys);
    QCOMPARE(host.popupVisible(), popupShown);
    if (popupShown) {
        // The user picks the highlighted entry, or the first when none is.
        if (!host.completer->popup()->currentIndex().isValid())
            host.key(Qt::Key_Down, QString());
        // The popup is still open, so key() sends Return there, where it picks the current entry.
        host.key(Qt::Key_Return, "\r");
    }
    QVERIFY(!host.popupVisible());
    QCOMPARE(host.text(), textAfterChoice);
}

void TestCompleterEdits::learning_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("leave");
    // An empty string means that nothing may be learned.
    QTest::addColumn<QString>("learned");

    // Return finishes the editing of a line edit, so the text is learned although the focus stays.
    // In a text edit the same key makes a new line, and the last row expects nothing learned.
    QTest::newRow("line: Return") << "line" << "Keller{return}" << false << "Keller";
    QTest::newRow("line: focus out") << "line" << "Keller" << true << "Keller";
    QTest::newRow("line: blank") << "line" << "   " << true << QString();
    // Blanks around the text are not learned with it, and a text of blanks alone is not learned at
    // all.
    QTest::newRow("text: focus out, trimmed") << "text" << "  Keller  " << true << "Keller";
    QTest::newRow("text: two lines") << "text" << "Keller{return}Nord" << true << "Keller\nNord";
    QTest::newRow("text: blank") << "text" << "  {return} " << true << QString();
    QTest::newRow("text: Return does not end the edit") << "text" << "Keller{return}" << false << QString();
}

void TestCompleterEdits::learning()
{
    QFETCH(QString, kind);
    QFETCH(QString, typed);
    QFETCH(bool, leave);
    QFETCH(QString, learned);

    const QStringList before{"Büro", "Flur", longEntry()};
    Host host(kind);
    host.play(typed);
    // Escape closes the popup and keeps the typed text, so that what is learned is the text and
    // not a picked entry.
    if (host.popupVisible())
        host.key(Qt::Key_Escape, QString(QChar(27)));
    if (leave)
        host.other->setFocus();
    QTRY_COMPARE(host.edit->hasFocus(), !leave);

    // A learned text goes to the front: "Keller" gives "Keller", "Büro", "Flur" and then the long
    // entry.
    const QStringList expected = learned.isEmpty() ? before : QStringList{learned} + before;
    QCOMPARE(host.completer->entries(), expected);
    // The settings have to be up to date at once, while the edit still exists.
    QCOMPARE(storedValues(TABLE, FIELD), QVariant(expected));
}

void TestCompleterEdits::learnedOnlyWhenLeft_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("away"); // how the keys go elsewhere for a while
    // What is typed before and after; a line edit finishes its editing only
    // once per edit, so with nothing typed after the change of window its
    // text is learned only because the leave set aside was made up.
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    // Declared as QString so that + joins the row names. newRow() copies the name, so the
    // temporary made by qPrintable() may go.
    for (const QString kind : {"line", "text"}) {
        // Before and after add up to "Flur oben" in each row, which is the one text that may be
        // learned.
        QTest::newRow(qPrintable(kind + ": its own list opens")) << kind << "list" << "Fl" << "ur oben";
        QTest::newRow(qPrintable(kind + ": a popup opens over it")) << kind << "popup" << "Fl" << "ur oben";
        QTest::newRow(qPrintable(kind + ": another window is active")) << kind << "window" << "Fl" << "ur oben";
        QTest::newRow(qPrintable(kind + ": another window, nothing typed after"))
            << kind << "window" << "Flur oben" << "";
        QTest::newRow(qPrintable(kind + ": a popup, nothing typed after")) << kind << "popup" << "Flur oben" << "";
    }
}

void TestCompleterEdits::learnedOnlyWhenLeft()
{
    // A half-typed text is not learned while the user is still in the
    // field; the whole one is, once the user leaves it.
    QFETCH(QString, kind);
    QFETCH(QString, away);
    QFETCH(QString, before);
    QFETCH(QString, after);
    const QStringList known{"Büro", "Flur", longEntry()};
    Host host(kind);
    host.play(before);
    // The edit's own list takes the keyboard as well, without the user having left the field.
    if (away == "list") {
        // The list came up with the first letter; it goes with Escape.
        QVERIFY(host.popupVisible());
        host.key(Qt::Key_Escape, QString(QChar(27)));
        if (host.popupVisible())
            host.completer->popup()->hide();
    } else {
        if (host.popupVisible())
            host.completer->popup()->hide();
        if (away == "popup") {
            QMenu menu;
            menu.addAction("Einfügen");
            // popup() returns at once, where exec() would wait until the menu is closed.
            menu.popup(host.edit->mapToGlobal(QPoint(5, 5)));
            QTRY_VERIFY(menu.isVisible());
            menu.close();
            // The window system hands the focus back to the window.
            QApplication::setActiveWindow(&host.window);
        } else {
            // Null means that no window of the program is active, as when the user changes to
            // another program.
            QApplication::setActiveWindow(nullptr);
            QVERIFY(!host.edit->hasFocus());
            QApplication::setActiveWindow(&host.window);
        }
    }
    QTRY_VERIFY(host.edit->hasFocus());
    // The focus was away only for a while, so the text typed so far may be neither in the
    // completer nor in the settings.
    QCOMPARE(host.completer->entries(), known);
    QCOMPARE(storedValues(TABLE, FIELD), QVariant(known));

    // An empty script sends no key, so in those rows the leave below has to learn the text without
    // any new typing.
    host.play(after);
    if (host.popupVisible())
        host.completer->popup()->hide();
    host.other->setFocus();
    QTRY_VERIFY(!host.edit->hasFocus());
    // One new entry and no more: a "Fl" learned on the way would stand in the list too.
    const QStringList learned = QStringList{"Flur oben"} + known;
    QCOMPARE(host.completer->entries(), learned);
    QCOMPARE(storedValues(TABLE, FIELD), QVariant(learned));
}

void TestCompleterEdits::learnedWhenItsWindowCloses_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("otherWindowBefore");
    for (const QString kind : {"line", "text"}) {
        QTest::newRow(qPrintable(kind)) << kind << false;
        // Closed by the window manager's button while another window was
        // active: the window never got the focus back.
        QTest::newRow(qPrintable(kind + ", closed in the background")) << kind << true;
    }
}

void TestCompleterEdits::learnedWhenItsWindowCloses()
{
    // A field closed with its window is left: what the user typed there is
    // learned, as at any other leave.
    QFETCH(QString, kind);
    QFETCH(bool, otherWindowBefore);
    const QStringList known{"Büro", "Flur", longEntry()};
    Host host(kind);
    host.play("Flur oben");
    if (host.popupVisible())
        host.completer->popup()->hide();
    if (otherWindowBefore) {
        // The edit loses the focus before its window closes, so close() brings no further focus
        // change that could trigger the learning.
        QApplication::setActiveWindow(nullptr);
        QVERIFY(!host.edit->hasFocus());
        QCOMPARE(host.completer->entries(), known);
    }
    // Closing hides the window, but the Host still owns it, so the edit and its completer can be
    // asked afterwards.
    host.window.close();
    QVERIFY(!host.window.isVisible());
    const QStringList learned = QStringList{"Flur oben"} + known;
    QCOMPARE(host.completer->entries(), learned);
    QCOMPARE(storedValues(TABLE, FIELD), QVariant(learned));
}

void TestCompleterEdits::popupAsWideAsItsEntries_data()
{
    QTest::addColumn<QString>("keys");
    // Both rows end with the prefix "F", which two entries match; they differ in what the list
    // showed just before.
    QTest::newRow("the first letter") << "F";
    // The list showed only the short entry before the last key.
    QTest::newRow("a letter taken back") << "Fl{backspace}";
}

void TestCompleterEdits::popupAsWideAsItsEntries()
{
    // The text edit's list opens at the cursor, as wide as the entries it
    // shows at every key.
    QFETCH(QString, keys);
    // One short and one long entry begin with "F", and "Fl" leaves the short one alone.
    storeField(TABLE, "Kommentar", QVariant(), QStringList{"Flur", "Fenster im Treppenhaus undicht, Dichtung fehlt"});
    Host host("text", "Kommentar");
    host.play(keys);
    QVERIFY(host.popupVisible());
    QAbstractItemView* popup = host.completer->popup();
    // Makes sure that the long entry is in the list, as a width that fits "Flur" alone would prove
    // nothing.
    QCOMPARE(popup->model()->rowCount(), 2);
    // The width the widest entry asks for. In a narrower popup that entry would be cut off.
    const int entries = popup->sizeHintForColumn(0);
    QVERIFY(entries > 0);
    QVERIFY2(popup->width() >= entries, qPrintable(QString("%1 < %2").arg(popup->width()).arg(entries)));
}

void TestCompleterEdits::clickBesideOpenList_data()
{
    QTest::addColumn<QString>("clicked");
    QTest::addColumn<QString>("keys"); // the widget that has them after the click
    QTest::newRow("another field") << "other" << "other";
    // The arrow does not take the focus itself, so the date field around it gets the keys.
    QTest::newRow("a date field's calendar arrow") << "arrow" << "date";
    QTest::newRow("a text's scroll bar") << "scroll bar" << "text";
    // A click on the label moves the focus nowhere, so the edit keeps the keys.
    QTest::newRow("blank space") << "blank" << "edit";
}

void TestCompleterEdits::clickBesideOpenList()
{
    // A click beside the open list closes it and gives the keys where the
    // same click gives them without the list: to the first widget up from
    // the one clicked that takes a click's focus, or nowhere new.
    QFETCH(QString, clicked);
    QFETCH(QString, keys);
    Host host("line");
    // Above the field: its list opens below it.
    auto* field = new QLineEdit(&host.window);
    auto* date = new RVLDateEdit(&host.window);
    auto* text = new QTextEdit(&host.window);
    // Forty lines in a height of 60 pixels are sure to need the scroll bar that one row clicks.
    text->setPlainText(QString("Zeile\n").repeated(40));
    text->setFixedHeight(60);
    auto* blank = new QLabel("Erfassung", &host.window);
    auto* layout = static_cast<QVBoxLayout*>(host.window.layout());
    // Each widget is inserted at the top, so the last one ends up first: field, date, text and
    // label, then the edit under test.
    for (QWidget* widget : {static_cast<QWidget*>(blank), static_cast<QWidget*>(text), static_cast<QWidget*>(date),
                            static_cast<QWidget*>(field)})
        layout->insertWidget(0, widget);
    host.window.resize(300, 400);
    // The layout has to be carried out first, because the click position is taken from the
    // widgets' places.
    QCoreApplication::processEvents();
    QVERIFY(text->verticalScrollBar()->isVisible());
    const QMap<QString, QWidget*> widgets = {{"other", field}, {"date", date},   {"text", text},
                                             {"blank", blank}, {"edit", host.edit}};
    // The arrow and the scroll bar are parts of other widgets and are fetched from them; the other
    // names are keys of the map.
    QWidget* target = clicked == "arrow"        ? date->findChild<QWidget*>("toolButtonPopup")
                      : clicked == "scroll bar" ? static_cast<QWidget*>(text->verticalScrollBar())
                                                : widgets.value(clicked);
    QVERIFY(target);
    // Taken once in window coordinates, so that both clicks hit the same point, without and with
    // the list.
    const QPoint at = target->mapTo(&host.window, target->rect().center());
    // Sent to the window, so that Qt chooses the receiver and an open popup gets its say. An event
    // sent to the target widget itself would pass the popup by.
    const auto click = [&host, at] {
        QTest::mousePress(host.window.windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseRelease(host.window.windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
        QCoreApplication::processEvents();
        // A calendar the arrow opened goes again.
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();

    };

    // Without the list.
    click();
    // First shows what the click does on its own; the same result is then required with the list
    // open.
    QCOMPARE(QApplication::focusWidget(), widgets.value(keys));
    host.edit->setFocus();
    QTRY_VERIFY(host.edit->hasFocus());

    host.play("B");
    QVERIFY(host.popupVisible());
    click();
    QVERIFY(!host.popupVisible());
    QCOMPARE(QApplication::focusWidget(), widgets.value(keys));
}

void TestCompleterEdits::buttonFollowsFocus()
{
    for (const QString& kind : {QString("line"), QString("text")}) {
        Host host(kind);
        QTRY_VERIFY(host.edit->hasFocus());
        QVERIFY2(host.button()->isVisible(), qPrintable(kind));
        // The button has to end before the right edge of the edit.
        QVERIFY(host.button()->geometry().right() < host.edit->width());
        host.other->setFocus();
        QTRY_VERIFY(!host.button()->isVisible());
    }
}

void TestCompleterEdits::disabledField_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("line") << "line";
    QTest::newRow("text") << "text";
}

void TestCompleterEdits::disabledField()
{
    QFETCH(QString, kind);
    // Replaces what init() stored for the field, and does so before the Host sets up its
    // completer.
    storeField(TABLE, FIELD, false, QVariant());
    Host host(kind);
    QTRY_VERIFY(host.edit->hasFocus());
    if (kind == "line") {
        // The defect editor's line edit keeps no completer for the field.
        QVERIFY(!host.completer);
        QVERIFY(!host.button()->isVisible());
        // Without a completer the edit has to take text like a plain line edit.
        host.play("B");
        QCOMPARE(host.text(), QString("B"));
        return;
    }
    // The text edit keeps the completer it was given, which is then merely inactive.
    QVERIFY(!host.completer->isActive());
    // Ctrl+E finds nothing to open and adds no character, so the text stays "B".
    host.play("B{ctrl+e}");
    QVERIFY(!host.popupVisible());
    QCOMPARE(host.text(), QString("B"));
    // The cursor moves show the button, and it does nothing.
    QVERIFY(host.button()->isVisible());
    host.play("{button}");
    QVERIFY(!host.popupVisible());
}

void TestCompleterEdits::longPrefixNoLongerFollowed()
{
    Host host("text");
    host.textEdit->setPlainText(QString(1000, 'B'));
    // The prefix reaches up to the cursor, which setPlainText() leaves at the start.
    host.textEdit->moveCursor(QTextCursor::End);
    host.play("{ctrl+e}");
    QCOMPARE(host.completer->completionPrefix().size(), 1000);
    // The text now has 1001 characters. Ctrl+E no longer takes over such a prefix, so the
    // completer keeps the one of 1000 from the call before.
    host.textEdit->insertPlainText("C");
    host.play("{ctrl+e}");
    QCOMPARE(host.completer->completionPrefix().size(), 1000);
}

void TestCompleterEdits::emptyListMessageNotAgain()
{
    Host host("line", EMPTY_FIELD);
    RVLModalAnswerer* answerer = RVLModalAnswerer::instance();
    answerer->clearShown();
    // Runs inside play(), while the message is open, so it can look at the edit in that state.
    answerer->answer([&host](QWidget* box) {
        // Set for as long as the message is open; the check after play() sees it cleared.
        QVERIFY(host.lineEdit->completerMessageActive);
        // Ticked before the button is clicked, since the click closes the box and the tick is read
        // from it.
        box->findChild<QCheckBox*>()->setChecked(true);
        for (QAbstractButton* button : box->findChildren<QAbstractButton*>()) {
            if (button->text() == "Schließen")
                button->click();
        }
    });
    host.play("{button}");
    QVERIFY(!host.lineEdit->completerMessageActive);
    QCOMPARE(answerer->shown().size(), 1);
    QCOMPARE(answerer->shown().at(0).title, QString("Autotexte"));
    QCOMPARE(answerer->shown().at(0).icon, QMessageBox::Information);
    QVERIFY(QSettings().value("Messages/DontShowCompleterMsg").toBool());

    // The stored choice has to hold for both kinds of edit, including the line edit that existed
    // before it was made. The count of shown boxes stays at 1.
    Host textHost("text", EMPTY_FIELD);
    host.play("{button}");
    textHost.play("{button}");
    QCOMPARE(answerer->shown().size(), 1);
}

void TestCompleterEdits::emptyListMessageOpensDialog()
{
    mainWindow = new RVLMainWindow;
    Host host("text", EMPTY_FIELD, mainWindow);
    // A completer of another field removed an entry that it has not
    // written yet; the dialog must see the removal.
    Host other("line", FIELD, mainWindow);
    // Works on the completer directly: the prefix "F" leaves "Flur" as the match, its row is made
    // current, and Delete in the popup removes the entry.
    other.completer->setCompletionPrefix("F");
    other.completer->complete();
    other.completer->selectFirstRow();
    QTest::keyClick(other.completer->popup(), Qt::Key_Delete);
    QCOMPARE(other.completer->entries(), (QStringList{"Büro", longEntry()}));
    QCOMPARE(storedValues(TABLE, FIELD), QVariant(QStringList{"Büro", "Flur", longEntry()}));

    RVLModalAnswerer* answerer = RVLModalAnswerer::instance();
    // Answers are used in the order in which the windows come up: first the button of the message,
    // found by its text, then the dialog that it opens.
    answerer->answer("Autotexte bearbeiten");
    QStringList seenInDialog;
    answerer->answer([&seenInDialog](QWidget* widget) {
        auto* dialog = qobject_cast<RVLCompleterDialog*>(widget);
        QVERIFY(dialog);
        auto* fields = dialog->findChild<QTableView*>("tvFields");
        auto* values = dialog->findChild<QListView*>("lvValues");
        for (int row = 0; row < fields->model()->rowCount(); ++row) {
            const QModelIndex index = fields->model()->index(row, 0);
            // Making a field current fills the entry list, so the list has to be read after this.
            fields->setCurrentIndex(index);
            if (index.data().toString() == "Mängel - Raumname")
                seenInDialog = qobject_cast<QStringListModel*>(values->model())->stringList();
            if (index.data().toString() == "Mängel - Autor") {
                // The added entry becomes current, so the next line replaces its placeholder text
                // with "Meier".
                dialog->findChild<QPushButton*>("pbAddItem")->click();
                values->model()->setData(values->currentIndex(), "Meier");
            }
        }
        dialog->findChild<QPushButton*>("pbOk")->click();
    });
    host.play("{button}");
    // Both answers are used up, so the message and the dialog did come up.
    QCOMPARE(answerer->pendingAnswers(), 0);

    QCOMPARE(seenInDialog, (QStringList{"Büro", longEntry()}));
    // The accepted dialog reloads every live completer.
    QCOMPARE(host.completer->entries(), QStringList{"Meier"});
    // "Flur" is still missing after the reload, so the removal was written to the settings and not
    // undone by it.
    QCOMPARE(other.completer->entries(), (QStringList{"Büro", longEntry()}));
}

namespace {

// At namespace scope because a message handler is a plain function and cannot capture anything.
QStringList traces;
// Gets the messages that are not focus traces and is installed again at the end of the test.
QtMessageHandler previousHandler = nullptr;

void recordTrace(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    // Has to match the spelling of the traced text. Other messages are passed on, so that warnings
    // still reach the test output.
    if (message.contains("Foucus"))
        traces.append(message);
    else
        previousHandler(type, context, message);
}

} // namespace

void TestCompleterEdits::focusTracesOnlyWhenAskedFor()
{
    // A user who starts the program from a terminal sees no trace of focus
    // changes; a developer who asks for the traces gets them.
    traces.clear();
    previousHandler = qInstallMessageHandler(recordTrace);
    {
        Host host("text");
        QTRY_VERIFY(host.edit->hasFocus());
        host.other->setFocus();
        QTRY_VERIFY(host.other->hasFocus());
        // The edit has gained and lost the focus once by now with the traces off. The count is
        // only noted here and compared after the filter rule is taken back, since a failing check
        // would return before that.
        const int quiet = traces.size();
        QLoggingCategory::setFilterRules("ravelund.trace.debug=true");
        host.edit->setFocus();
        QTRY_VERIFY(host.edit->hasFocus());
        host.other->setFocus();
        QTRY_VERIFY(host.other->hasFocus());
        // Filter rules hold for the whole process, so the traces must not stay on for other tests.
        QLoggingCategory::setFilterRules(QString());
        QCOMPARE(quiet, 0);
    }
    qInstallMessageHandler(previousHandler);
    // Just the focus change made with the traces on is recorded, one line in and one line out.
    QCOMPARE(traces, (QStringList{"Foucus IN", "Foucus OUT"}));
}

RVL_TEST_MAIN(TestCompleterEdits)
#include "tst_completeredits.moc"
