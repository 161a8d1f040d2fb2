/*
 * Qt Test cases for the dialog RVLTextEditor, covering its modes, the ways to leave it, its
 * colour, size, family and style controls, the stored MarkerText defaults and the tooltips. Apart
 * from the symbol help test, each test opens a real window through openEditor, drives it by
 * clicks, keys, setters or emitted signals, and reads the outcome from the document, the widgets,
 * the signals and QSettings. Boxes are answered by one shared RVLModalAnswerer, so an answer has
 * to be queued before the step that raises the box. Settings, answerer and tooltip flag outlive a
 * test, so init resets them before each data row.
 */
#include "RVLTestSupport.h"

#include "project/RVLGlobals.h"
#include "project/RVLTooltips.h"
#include "widgets/RVLTextEditor.h"

#include <QColorDialog>
#include <QComboBox>
#include <QFontComboBox>
#include <QFontInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTextCursor>
#include <QTextDocument>

#include <memory>

namespace {

// The editor is driven directly; only its message boxes and the colour
// dialog go through the answerer, so the editor itself is shown non-modal.
std::unique_ptr<RVLTextEditor> openEditor(int mode, const QColor& color = Qt::black)
{
    RVLModalAnswerer* answerer = RVLModalAnswerer::instance();
    if (mode == 3) {
        // The symbol help comes once per run; answer it in case it is still due.
        answerer->answer(QMessageBox::Ok);
    }
    std::unique_ptr<RVLTextEditor> editor(new RVLTextEditor(color, mode, nullptr));
    // An Ok that no help box has used must not stay queued, or the first box of the test would
    // take it in place of the answer the test supplies.
    answerer->clearAnswers();
    editor->setWindowModality(Qt::NonModal);
    editor->show();
    // QVERIFY returns without a value and cannot be used in this function, so a null pointer
    // carries the failure to the caller, which has to check it before using the editor.
    if (!QTest::qWaitForWindowExposed(editor.get()))
        return nullptr;
    // Drops the help box from the record if it did come, so that a test finds only the boxes
    // raised by its own steps.
    answerer->clearShown();
    return editor;
}

// The name has to be the object name of a push button inside the editor; findChild gives null for
// a name that does not exist or belongs to another kind of widget.
QPushButton* button(RVLTextEditor& editor, const char* name)
{
    return editor.findChild<QPushButton*>(name);
}

// The format of the whole text, as OK reads it: that of its last character.
QTextCharFormat lastCharFormat(QTextDocument* document)
{
    // At the end of the document charFormat() describes the character before the cursor, which is
    // the last one. In an empty document it falls back to the format kept by the empty block, so
    // the helper can also be used after clearText.
    QTextCursor cursor(document);
    cursor.movePosition(QTextCursor::End);
    return cursor.charFormat();
}

// Titles come in the order in which the boxes were shown. The colour dialog is recorded in the
// same list, so one comparison checks which boxes came, how many and in what order.
QStringList shownTitles()
{
    QStringList titles;
    const QList<RVLShownBox> shown = RVLModalAnswerer::instance()->shown();
    for (const RVLShownBox& box : shown)
        titles.append(box.title);
    return titles;
}

// Deletes by selection and key press, so the edit passes through the same key handling as a
// user's. The widget must be enabled for that, which rules out mode 4, where the text field is
// disabled.
void clearText(QPlainTextEdit* edit)
{
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
}

} // namespace

// Qt Test runs the private slots in the order of their declaration. A slot whose name ends in
// _data is not a test of its own but fills the table for the test of the same name, which then
// runs once per row. The slot init is special too and runs before each test and each row.
class TestTextEditor : public QObject
{
    Q_OBJECT

private slots:
    // First, since the symbol help is due only once per run.
    void symbolHelpOncePerRun();

    void init();
    void titlesAndModeWidgets_data();
    void titlesAndModeWidgets();
    void closing_data();
    void closing();
    void colourDialog_data();
    void colourDialog();
    void setTextColorIsSilent();
    void scaledOnceOnAccept_data();
    void scaledOnceOnAccept();
    void styleSetters_data();
    void styleSetters();
    void sizeEntry_data();
    void sizeEntry();
    void fontFamily();
    void markerTextDefaultsWithoutSettings();
    void markerTextProperties_data();
    void markerTextProperties();
    void restoreDefaults();
    void helpTexts_data();
    void helpTexts();
};

void TestTextEditor::symbolHelpOncePerRun()
{
    RVLModalAnswerer* answerer = RVLModalAnswerer::instance();
    answerer->clearShown();
    // One answer for two editors: the first has to use it up, and the second has to open without
    // asking. Zero pending answers proves the first half, a single recorded box the second.
    answerer->answer(QMessageBox::Ok);
    {
        RVLTextEditor first(Qt::black, 3, nullptr);
        RVLTextEditor second(Qt::black, 3, nullptr);
    }
    QCOMPARE(answerer->pendingAnswers(), 0);
    const QList<RVLShownBox> shown = answerer->shown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first().title, QString("Eigenes Symbol erstellen"));
    QCOMPARE(shown.first().icon, QMessageBox::Information);
    // The text is checked in its two paragraphs, separated by a blank line. Only the beginning,
    // the end and some key words are compared, so other wording may change without breaking the
    // test.
    const QStringList paragraphs = shown.first().text.split("\n\n");
    QCOMPARE(paragraphs.size(), 2);
    QVERIFY(paragraphs.at(0).startsWith("So geben Sie im Texteditor ein Symbol ein:\n"));
    QVERIFY(paragraphs.at(0).endsWith("Durch einen Doppelklick auf das Zeichen übernehmen Sie das Zeichen in den "
                                      "Texteditor."));
    QVERIFY(paragraphs.at(1).contains("Zeichentabelle"));
    QVERIFY(paragraphs.at(1).contains("Strg+Umschalt+U"));
    QVERIFY(paragraphs.at(1).contains("Leerzeichen"));
}

void TestTextEditor::init()
{
    // Removes the whole MarkerText group, since OK in mode 4 writes to it. Otherwise the styles
    // stored by one row of markerTextProperties would be the starting state of the next.
    QSettings().remove("MarkerText");
    // helpTexts switches this global off in one of its rows, so it has to be set again for
    // whatever runs afterwards.
    showToolTips = true;
    RVLModalAnswerer::instance()->clearAnswers();
    RVLModalAnswerer::instance()->clearShown();
}

void TestTextEditor::titlesAndModeWidgets_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("defaultsWidgets");

    QTest::newRow("enter") << 1 << "Text eingeben" << false;
    QTest::newRow("edit") << 2 << "Text bearbeiten" << false;
    QTest::newRow("symbol") << 3 << "Symbol erstellen" << false;
    QTest::newRow("defaults") << 4 << "Standardeinstellungen Plantexte" << true;
    // Mode 7 matches none of the four titles above; the dialog then has to keep the title from its
    // form and hide the widgets meant for mode 4.
    QTest::newRow("unknown mode keeps the form's title") << 7 << "Text bearbeiten" << false;
}

void TestTextEditor::titlesAndModeWidgets()
{
    QFETCH(int, mode);
    QFETCH(QString, title);
    QFETCH(bool, defaultsWidgets);

    auto editor = openEditor(mode);
    QVERIFY(editor);
    QCOMPARE(editor->windowTitle(), title);
    // isVisible() is true only when the window itself is shown as well, so this check depends on
    // openEditor having shown the editor.
    QCOMPARE(editor->findChild<QLabel*>("lblHelpText")->isVisible(), defaultsWidgets);
    QCOMPARE(button(*editor, "pbRestoreDefaults")->isVisible(), defaultsWidgets);
    QCOMPARE(editor->getTextEdit()->isEnabled(), !defaultsWidgets);
    // A disabled widget cannot hold the focus, so the focus is demanded only in the modes that
    // leave the text field enabled.
    QVERIFY(editor->getTextEdit()->hasFocus() || defaultsWidgets);
    QVERIFY(button(*editor, "pbOk")->isDefault());
    // Push buttons in a dialog are auto-default unless told otherwise, and such a button takes
    // over the Enter key when it gets the focus. With this off for both buttons, Enter stays with
    // OK even while Cancel has the focus.
    QVERIFY(!button(*editor, "pbOk")->autoDefault());
    QVERIFY(!button(*editor, "pbCancel")->autoDefault());
    QVERIFY(!button(*editor, "pbTextBold")->icon().isNull());
    QVERIFY(!button(*editor, "pbTextItalic")->icon().isNull());
    QVERIFY(!button(*editor, "pbTextUnderline")->icon().isNull());
    QVERIFY(!button(*editor, "pbRestoreDefaults")->icon().isNull());
}

// OK, Cancel, Escape and the close button: result, question, and what is
// handed on.
void TestTextEditor::closing_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("result");

    // Held as int because the answer column is declared as int, and the test table checks the type
    // of each value against its column.
    const int none = QMessageBox::NoButton;
    const int yes = QMessageBox::Yes;
    const int no = QMessageBox::No;

    QTest::newRow("1: OK, unchanged") << 1 << "none" << "ok" << none << "" << "rejected";
    QTest::newRow("2: OK, unchanged") << 2 << "none" << "ok" << none << "" << "rejected";
    QTest::newRow("4: OK, unchanged") << 4 << "none" << "ok" << none << "" << "rejected";
    QTest::newRow("1: OK, typed") << 1 << "type" << "ok" << none << "" << "accepted";
    QTest::newRow("2: OK, typed") << 2 << "type" << "ok" << none << "" << "accepted";
    QTest::newRow("4: OK, bold") << 4 << "bold" << "ok" << none << "" << "accepted";
    // With no text left, the format change alone does not make OK accept in modes 1 and 3, and no
    // question is asked. Mode 2 differs in the rows below: it asks first, and Yes accepts the
    // empty text.
    QTest::newRow("1: OK, empty after a format change") << 1 << "empty bold" << "ok" << none << "" << "rejected";
    QTest::newRow("3: OK, empty after a format change") << 3 << "empty bold" << "ok" << none << "" << "rejected";
    QTest::newRow("2: OK, emptied, No") << 2 << "empty" << "ok" << no << "Text" << "open";
    QTest::newRow("2: OK, emptied, Yes") << 2 << "empty" << "ok" << yes << "Text" << "accepted";
    QTest::newRow("2: OK, blanks only, No") << 2 << "blanks" << "ok" << no << "Text" << "open";
    QTest::newRow("2: OK, blanks only, Yes") << 2 << "blanks" << "ok" << yes << "Text" << "accepted";

    // Modes 1 and 3 drop changes without a question. Modes 2 and 4 ask before discarding, but only
    // if something has changed, as the loop below spells out.
    QTest::newRow("1: Cancel, changed") << 1 << "type" << "cancel" << none << "" << "rejected";
    QTest::newRow("3: Cancel, changed") << 3 << "type" << "cancel" << none << "" << "rejected";
    QTest::newRow("1: Escape, changed") << 1 << "type" << "escape" << none << "" << "rejected";
    QTest::newRow("3: close, changed") << 3 << "bold" << "close" << none << "" << "rejected";

    const QString discard = "Änderungen verwerfen";
    // The three ways out have to behave alike, so each gets the same six rows, 18 in all. The tag
    // is put together as bytes, for example "2: cancel, typed, No", and newRow keeps its own copy,
    // so the temporary may go away.
    for (const QString& how : {QString("cancel"), QString("escape"), QString("close")}) {
        const QByteArray two = ("2: " + how).toUtf8();
        const QByteArray four = ("4: " + how).toUtf8();
        QTest::newRow(two + ", unchanged") << 2 << "none" << how << none << "" << "rejected";
        QTest::newRow(two + ", typed, Yes") << 2 << "type" << how << yes << discard << "rejected";
        QTest::newRow(two + ", typed, No") << 2 << "type" << how << no << discard << "open";
        QTest::newRow(four + ", unchanged") << 4 << "none" << how << none << "" << "rejected";
        QTest::newRow(four + ", bold, Yes") << 4 << "bold" << how << yes << discard << "rejected";
        QTest::newRow(four + ", bold, No") << 4 << "bold" << how << no << discard << "open";
    }
}

void TestTextEditor::closing()
{
    QFETCH(int, mode);
    QFETCH(QString, change);
    QFETCH(QString, how);
    QFETCH(int, answer);
    QFETCH(QString, question);
    QFETCH(QString, result);

    auto editor = openEditor(mode);
    QVERIFY(editor);
    QPlainTextEdit* edit = editor->getTextEdit();
    // Mode 4 brings its own sample text, and the "empty" rows start from whatever the editor
    // opened with. The other rows need a text that counts as the unchanged state.
    if (mode != 4 && !change.startsWith("empty"))
        editor->setText("Wand gerissen");
    // Clears the flag after the setup, so that only the change made below can count as a format
    // change.
    editor->formatChanged = false;

    if (change == "type") {
        edit->moveCursor(QTextCursor::End);
        QTest::keyClicks(edit, " oben");
    } else if (change.startsWith("empty")) {
        clearText(edit);
    } else if (change == "blanks") {
        clearText(edit);
        QTest::keyClicks(edit, "   ");
    }
    // "empty bold" passes both this test and the startsWith test above, so the text is cleared
    // first and the format changed afterwards. Plain "bold" gets here with its text untouched.
    if (change.endsWith("bold"))
        button(*editor, "pbTextBold")->click();
    const QString textBefore = edit->toPlainText();

    QSignalSpy accepted(editor.get(), &QDialog::accepted);
    QSignalSpy rejected(editor.get(), &QDialog::rejected);
    RVLModalAnswerer* answerer = RVLModalAnswerer::instance();
    // The answer is queued before the dialog is left, because the box comes up while the click,
    // key press or close call is still running.
    if (answer != QMessageBox::NoButton)
        answerer->answer(QMessageBox::StandardButton(answer));

    if (how == "ok")
        button(*editor, "pbOk")->click();
    else if (how == "cancel")
        button(*editor, "pbCancel")->click();
    else if (how == "escape")
        QTest::keyClick(editor.get(), Qt::Key_Escape);
    else
        editor->close();

    // Zero pending answers shows that an expected box really came; the titles show that no further
    // one did.
    QCOMPARE(answerer->pendingAnswers(), 0);
    QCOMPARE(shownTitles(), question.isEmpty() ? QStringList() : QStringList{question});
    QCOMPARE(editor->isVisible(), result == "open");
    // An exact count also catches a way out that would emit its signal twice.
    QCOMPARE(accepted.count(), result == "accepted" ? 1 : 0);
    QCOMPARE(rejected.count(), result == "rejected" ? 1 : 0);
    // Whatever happened, the text is handed on as the user left it.
    QCOMPARE(edit->toPlainText(), textBefore);
}

void TestTextEditor::colourDialog_data()
{
    // An invalid colour stands for a cancelled dialog, which is also how QColorDialog::getColor
    // reports it.
    QTest::addColumn<QColor>("picked");
    QTest::newRow("red picked") << QColor(Qt::red);
    QTest::newRow("dialog cancelled") << QColor();
}

void TestTextEditor::colourDialog()
{
    QFETCH(QColor, picked);
    const bool changed = picked.isValid();

    auto editor = openEditor(2);
    QVERIFY(editor);
    editor->setText("Riss");
    QColor announced;
    int announcements = 0;
    // The signal passes a pointer, so the colour is copied at once and the check below does not
    // depend on how long the pointer stays valid.
    connect(editor.get(), &RVLTextEditor::colorChanged, [&](QColor* color) {
        announced = *color;
        ++announcements;
    });

    RVLModalAnswerer::instance()->answerColorDialog(picked);
    button(*editor, "pbTextColor")->click();
    QCOMPARE(RVLModalAnswerer::instance()->pendingAnswers(), 0);
    QCOMPARE(shownTitles(), QStringList{"Textfarbe wählen"});
    QCOMPARE(announcements, changed ? 1 : 0);
    QCOMPARE(editor->formatChanged, changed);
    // After a cancelled dialog the black that openEditor passed in by default has to remain.
    const QColor expected = changed ? picked : QColor(Qt::black);
    if (changed)
        QCOMPARE(announced, picked);
    // One colour has to appear in three places: the format of the text, the palette of the widget
    // and the icon on the button, which is sampled at the centre of its 16 by 16 pixels.
    QCOMPARE(lastCharFormat(editor->getTextEdit()->document()).foreground().color(), expected);
    QCOMPARE(editor->getTextEdit()->palette().color(QPalette::Text), expected);
    QCOMPARE(button(*editor, "pbTextColor")->icon().pixmap(16, 16).toImage().pixelColor(8, 8), expected);

    QSignalSpy accepted(editor.get(), &QDialog::accepted);
    button(*editor, "pbOk")->click();
    // Picking a colour is a change of its own, so OK accepts without any typing. After a cancelled
    // dialog nothing has changed and OK rejects, though the window closes in both cases.
    QCOMPARE(accepted.count(), changed ? 1 : 0);
    QVERIFY(!editor->isVisible());
}

void TestTextEditor::setTextColorIsSilent()
{
    auto editor = openEditor(2, QColor());
    QVERIFY(editor);
    editor->setText("Riss");
    int announced = 0;
    connect(editor.get(), &RVLTextEditor::colorChanged, [&] { ++announced; });

    editor->setTextColor(QColor("#0055ff"));
    // This string names no colour, so the QColor is invalid. The setter has to ignore it, and the
    // checks below still expect the blue set before.
    editor->setTextColor(QColor("kein Farbname"));
    QCOMPARE(announced, 0);
    QVERIFY(!editor->formatChanged);
    QCOMPARE(lastCharFormat(editor->getTextEdit()->document()).foreground().color(), QColor("#0055ff"));
    // A disabled text field is drawn with the Disabled group, as in mode 4, so the colour has to
    // be set in each of the three groups and not just in the active one.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        QCOMPARE(editor->getTextEdit()->palette().color(group, QPalette::Text), QColor("#0055ff"));
    QCOMPARE(button(*editor, "pbTextColor")->icon().pixmap(16, 16).toImage().pixelColor(8, 8), QColor("#0055ff"));
}

// The scale factor is applied once, just before the dialog accepts; the
// document signals never carry an intermediate size.
void TestTextEditor::scaledOnceOnAccept_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("size");
    QTest::addColumn<double>("factor");
    QTest::addColumn<bool>("emptyFirst");
    QTest::addColumn<double>("expected");

    // Text of 2 pt at factor 1.0 has to come out at 3, not at the plain product. The later rows
    // are plain products, 16 * 2.0 = 32 and 10 * 0.5 = 5; scaling twice would give 64 and 2.5 and
    // so be noticed.
    QTest::newRow("1: 2 pt, 1.0") << 1 << 2 << 1.0 << false << 3.0;
    QTest::newRow("3: 2 pt, 1.0") << 3 << 2 << 1.0 << false << 3.0;
    QTest::newRow("1: 16 pt, 2.0") << 1 << 16 << 2.0 << false << 32.0;
    QTest::newRow("2: 16 pt, 2.0") << 2 << 16 << 2.0 << false << 32.0;
    QTest::newRow("2: 16 pt, 2.0, emptied, OK, No, twice, retyped, OK") << 2 << 16 << 2.0 << true << 32.0;
    QTest::newRow("2: 10 pt, 0.5") << 2 << 10 << 0.5 << false << 5.0;
}

void TestTextEditor::scaledOnceOnAccept()
{
    QFETCH(int, mode);
    QFETCH(int, size);
    QFETCH(double, factor);
    QFETCH(bool, emptyFirst);
    QFETCH(double, expected);

    auto editor = openEditor(mode, QColor("#336699"));
    QVERIFY(editor);
    editor->setTextFontSize(size);
    editor->setText("Riss");
    editor->setFontScaleFactor(factor);
    QPlainTextEdit* edit = editor->getTextEdit();

    QList<double> announcedSizes;
    connect(editor.get(), &RVLTextEditor::textDocumentChanged, [&](QTextDocument* document) {
        // A failed QCOMPARE leaves only this lambda; the test function runs on, but the test is
        // still marked as failed.
        QCOMPARE(document, edit->document());
        announcedSizes.append(lastCharFormat(document).fontPointSize());
    });
    QSignalSpy accepted(editor.get(), &QDialog::accepted);
    RVLModalAnswerer* answerer = RVLModalAnswerer::instance();

    if (emptyFirst) {
        clearText(edit);
        for (int i = 0; i < 2; ++i) {
            // OK on an empty text asks in mode 2, and No keeps the dialog open. A refused OK must
            // not scale, so the size has to stay at 16 after both rounds; otherwise the final OK
            // would start from an enlarged size.
            answerer->answer(QMessageBox::No);
            button(*editor, "pbOk")->click();
            QVERIFY(editor->isVisible());
            QCOMPARE(lastCharFormat(edit->document()).fontPointSize(), double(size));
        }
        QCOMPARE(answerer->shownTexts().size(), 2);
        QTest::keyClicks(edit, "Neuer Text");
    } else {
        edit->moveCursor(QTextCursor::End);
        // Text given by setText counts as unchanged, so without a typed character OK would reject
        // and nothing could be checked.
        QTest::keyClicks(edit, "!");
    }
    button(*editor, "pbOk")->click();

    QCOMPARE(accepted.count(), 1);
    const QTextCharFormat format = lastCharFormat(edit->document());
    QCOMPARE(format.fontPointSize(), expected);
    QCOMPARE(format.foreground().color(), QColor("#336699"));
    // Every character carries the one format.
    QTextCursor first(edit->document());
    // One step puts the cursor behind the first character, so charFormat() reports that one, while
    // lastCharFormat above looked at the other end.
    first.movePosition(QTextCursor::NextCharacter);
    QCOMPARE(first.charFormat().fontPointSize(), expected);
    QVERIFY(!announcedSizes.isEmpty());
    QCOMPARE(announcedSizes.last(), expected);
    // A format without a size reports 0, so that value is allowed next to the size before and
    // after scaling. For 16 pt and factor 2.0 only 0, 16 and 32 pass.
    for (double announced : qAsConst(announcedSizes))
        QVERIFY2(announced == expected || announced == size || announced == 0, qPrintable(QString::number(announced)));
}

void TestTextEditor::styleSetters_data()
{
    QTest::addColumn<QString>("style");
    QTest::newRow("bold") << "bold";
    QTest::newRow("italic") << "italic";
    QTest::newRow("underline") << "underline";
}

void TestTextEditor::styleSetters()
{
    QFETCH(QString, style);

    auto editor = openEditor(2);
    QVERIFY(editor);
    editor->setText("Riss");
    QPlainTextEdit* edit = editor->getTextEdit();
    QPushButton* styleButton = nullptr;
    // The three styles share the steps below; the branches fill in only the setter, the two ways
    // to read the state and the signal. The text format and the widget font are read separately
    // because each has to follow the setter.
    std::function<void(bool)> set;
    std::function<bool()> inText;
    std::function<bool()> inWidget;
    QList<bool> announced;
    auto record = [&](bool on) { announced.append(on); };
    if (style == "bold") {
        styleButton = button(*editor, "pbTextBold");
        set = [&](bool on) { editor->setTextBold(on); };
        inText = [&] { return lastCharFormat(edit->document()).fontWeight() == QFont::Bold; };
        inWidget = [&] { return edit->font().weight() == 75; };
        connect(editor.get(), &RVLTextEditor::textBold, record);
    } else if (style == "italic") {
        styleButton = button(*editor, "pbTextItalic");
        set = [&](bool on) { editor->setTextItalic(on); };
        inText = [&] { return lastCharFormat(edit->document()).fontItalic(); };
        inWidget = [&] { return edit->font().italic(); };
        connect(editor.get(), &RVLTextEditor::textItalic, record);
    } else {
        styleButton = button(*editor, "pbTextUnderline");
        set = [&](bool on) { editor->setTextUnderline(on); };
        inText = [&] {
            return lastCharFormat(edit->document()).underlineStyle() == QTextCharFormat::SingleUnderline;
        };
        inWidget = [&] { return edit->font().underline(); };
        connect(editor.get(), &RVLTextEditor::textUnderline, record);
    }

    QVERIFY(!editor->formatChanged);
    set(true);
    QVERIFY(styleButton->isChecked());
    // Unlike setTextColor, these setters mark the format as changed and announce the new state.
    QVERIFY(editor->formatChanged);
    QVERIFY(inText());
    QVERIFY(inWidget());
    QCOMPARE(announced, QList<bool>{true});

    editor->formatChanged = false;
    set(false);
    QVERIFY(!styleButton->isChecked());
    QVERIFY(editor->formatChanged);
    QVERIFY(!inText());
    QVERIFY(!inWidget());
    QCOMPARE(announced, (QList<bool>{true, false}));

    // The same state again changes nothing and announces nothing.
    editor->formatChanged = false;
    set(false);
    QVERIFY(!editor->formatChanged);
    QCOMPARE(announced.size(), 2);

    // Text typed later carries the style.
    styleButton->click();
    edit->moveCursor(QTextCursor::End);
    QTest::keyClicks(edit, "xy");
    // The click switched the style on again after the last call had switched it off. This reads
    // the format of the "y" just typed, so the style has to reach new input and not only the
    // existing text.
    QVERIFY(inText());
}

void TestTextEditor::sizeEntry_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("applied");

    // In the "applied" column 0 means that the entry is refused. Zero, a negative number and a
    // word are all refused, and the size set before then stays.
    QTest::newRow("0") << "0" << 0;
    QTest::newRow("not a number") << "groß" << 0;
    QTest::newRow("negative") << "-4" << 0;
    QTest::newRow("14") << "14" << 14;
}

void TestTextEditor::sizeEntry()
{
    QFETCH(QString, entry);
    QFETCH(int, applied);

    auto editor = openEditor(2);
    QVERIFY(editor);
    editor->setTextFontSize(20);
    editor->setText("Riss");
    QSignalSpy announced(editor.get(), &RVLTextEditor::fontSizeChanged);

    // Emits the signal the combo box sends when the user chooses or enters a size, so no list has
    // to be opened and any text can be passed.
    emit editor->findChild<QComboBox*>("cbxSize")->textActivated(entry);

    // The entry "14" gives 14, while "-4" leaves the 20 set above.
    const int expected = applied > 0 ? applied : 20;
    QCOMPARE(lastCharFormat(editor->getTextEdit()->document()).fontPointSize(), double(expected));
    QCOMPARE(editor->getTextEdit()->font().pointSize(), expected);
    QCOMPARE(editor->formatChanged, applied > 0);
    QCOMPARE(announced.count(), applied > 0 ? 1 : 0);
    if (applied > 0)
        QCOMPARE(announced.first().first().toInt(), applied);
}

void TestTextEditor::fontFamily()
{
    auto editor = openEditor(2);
    QVERIFY(editor);
    editor->setText("Riss");
    auto* fonts = editor->findChild<QFontComboBox*>("cbxFont");
    QSignalSpy announced(editor.get(), &RVLTextEditor::fontFamilyChanged);

    // "Arial" is stored and applied even where no font of that name is
    // installed; the list then shows the family that draws it.
    editor->setTextFontFamily("Arial");
    QCOMPARE(lastCharFormat(editor->getTextEdit()->document()).fontFamily(), QString("Arial"));
    QCOMPARE(editor->getTextEdit()->font().family(), QString("Arial"));
    // QFontInfo names the family the system really uses for the request, whereas QFont keeps the
    // name that was asked for.
    const QString drawnBy = QFontInfo(QFont("Arial")).family();
    QVERIFY(!fonts->currentText().isEmpty());
    QCOMPARE(fonts->currentText(), fonts->findText("Arial") >= 0 ? QString("Arial") : drawnBy);
    // Setting the family from code is not a change by the user; only the choice in the list
    // further down marks the format as changed.
    QVERIFY(!editor->formatChanged);

    const QString installed = fonts->itemText(0);
    editor->setTextFontFamily(installed);
    QCOMPARE(fonts->currentText(), installed);

    const QString other = fonts->itemText(fonts->count() - 1);
    emit fonts->textActivated(other);
    QCOMPARE(lastCharFormat(editor->getTextEdit()->document()).fontFamily(), other);
    QVERIFY(editor->formatChanged);
    // The spy has been listening since before both setter calls, so a count of one also proves
    // that those announced nothing.
    QCOMPARE(announced.count(), 1);
    QCOMPARE(announced.first().first().toString(), other);
}

void TestTextEditor::markerTextDefaultsWithoutSettings()
{
    // Opened with an invalid colour and without stored settings, so the black expected below has
    // to come from the editor's own defaults.
    auto editor = openEditor(4, QColor());
    QVERIFY(editor);
    QPlainTextEdit* edit = editor->getTextEdit();
    QCOMPARE(edit->toPlainText(), QString("0001: Mangelbeschreibung"));
    QVERIFY(!edit->isEnabled());
    QVERIFY(!editor->formatChanged);
    QCOMPARE(edit->font().family(), QString("Arial"));
    QCOMPARE(edit->font().pointSize(), 12);
    const QTextCharFormat format = lastCharFormat(edit->document());
    QCOMPARE(format.fontFamily(), QString("Arial"));
    QCOMPARE(format.fontPointSize(), 12.0);
    QCOMPARE(format.foreground().color(), QColor(Qt::black));
    // The field is disabled in this mode, so this is the palette group its text is drawn with.
    QCOMPARE(edit->palette().color(QPalette::Disabled, QPalette::Text), QColor(Qt::black));
    QVERIFY(!button(*editor, "pbTextBold")->isChecked());
    QVERIFY(editor->findChild<QLabel*>("lblHelpText")->text().startsWith("Legen Sie die Standardeinstellungen"));

    // OK on the untouched defaults rejects, but stores them all the same.
    QSignalSpy accepted(editor.get(), &QDialog::accepted);
    button(*editor, "pbOk")->click();
    QCOMPARE(accepted.count(), 0);
    // QSettings objects for the same store share their data within a process, so the values
    // written by the dialog can be read here at once.
    QSettings settings;
    QCOMPARE(settings.value("MarkerText/StandardMarkerTextFontFamily").toString(), QString("Arial"));
    QCOMPARE(settings.value("MarkerText/StandardMarkerTextFontSize").toInt(), 12);
    QCOMPARE(settings.value("MarkerText/StandardMarkerTextColor").toString(), QString("#000000"));
    QCOMPARE(settings.value("MarkerText/StandardMarkerTextProperties").toInt(), 0);
}

void TestTextEditor::markerTextProperties_data()
{
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");
    QTest::addColumn<bool>("underline");
    QTest::addColumn<int>("stored");

    // The styles are stored as one sum: italic alone gives 2, bold with underline 5, and all three
    // 5 + 2 = 7.
    QTest::newRow("bold and underline") << true << false << true << 5;
    QTest::newRow("italic") << false << true << false << 2;
    QTest::newRow("all three") << true << true << true << 7;
}

void TestTextEditor::markerTextProperties()
{
    QFETCH(bool, bold);
    QFETCH(bool, italic);
    QFETCH(bool, underline);
    QFETCH(int, stored);

    {
        // The extra scope destroys the first editor before the second one opens, so the second can
        // know the values only from the settings.
        auto editor = openEditor(4);
        QVERIFY(editor);
        if (bold)
            button(*editor, "pbTextBold")->click();
        if (italic)
            button(*editor, "pbTextItalic")->click();
        if (underline)
            button(*editor, "pbTextUnderline")->click();
        emit editor->findChild<QComboBox*>("cbxSize")->textActivated("18");
        editor->setTextColor(QColor("#aa0000"));
        QSignalSpy accepted(editor.get(), &QDialog::accepted);
        button(*editor, "pbOk")->click();
        QCOMPARE(accepted.count(), 1);
    }
    QSettings settings;
    QCOMPARE(settings.value("MarkerText/StandardMarkerTextProperties").toInt(), stored);
    QCOMPARE(settings.value("MarkerText/StandardMarkerTextFontSize").toInt(), 18);
    QCOMPARE(settings.value("MarkerText/StandardMarkerTextColor").toString(), QString("#aa0000"));

    // The next dialog opens with what was stored, and counts it as unchanged.
    auto editor = openEditor(4);
    QVERIFY(editor);
    QCOMPARE(button(*editor, "pbTextBold")->isChecked(), bold);
    QCOMPARE(button(*editor, "pbTextItalic")->isChecked(), italic);
    QCOMPARE(button(*editor, "pbTextUnderline")->isChecked(), underline);
    QCOMPARE(editor->getTextEdit()->font().pointSize(), 18);
    // The second editor was given black by openEditor, so in mode 4 the stored colour has to win
    // over the one passed in.
    QCOMPARE(lastCharFormat(editor->getTextEdit()->document()).foreground().color(), QColor("#aa0000"));
    QVERIFY(!editor->formatChanged);
}

void TestTextEditor::restoreDefaults()
{
    // Only family and size are stored, with values other than the defaults, so that restoring them
    // makes a visible difference. They have to be written before the editor opens and reads them.
    QSettings().setValue("MarkerText/StandardMarkerTextFontFamily", "Liberation Serif");
    QSettings().setValue("MarkerText/StandardMarkerTextFontSize", 20);
    auto editor = openEditor(4);
    QVERIFY(editor);
    QPlainTextEdit* edit = editor->getTextEdit();
    QCOMPARE(edit->font().family(), QString("Liberation Serif"));
    button(*editor, "pbTextBold")->click();
    button(*editor, "pbTextItalic")->click();
    RVLModalAnswerer::instance()->answerColorDialog(Qt::red);
    button(*editor, "pbTextColor")->click();
    QCOMPARE(lastCharFormat(edit->document()).foreground().color(), QColor(Qt::red));
    // The steps above have already set the flag; clearing it shows that restoring the defaults
    // counts as a change by itself.
    editor->formatChanged = false;

    button(*editor, "pbRestoreDefaults")->click();
    QVERIFY(editor->formatChanged);
    QCOMPARE(edit->font().family(), QString("Arial"));
    QCOMPARE(edit->font().pointSize(), 12);
    QVERIFY(!edit->font().bold());
    QVERIFY(!edit->font().italic());
    const QTextCharFormat format = lastCharFormat(edit->document());
    QCOMPARE(format.fontFamily(), QString("Arial"));
    QCOMPARE(format.fontPointSize(), 12.0);
    QCOMPARE(format.foreground().color(), QColor(Qt::black));
    QCOMPARE(format.fontWeight(), int(QFont::Normal));
    QVERIFY(!format.fontItalic());
    QVERIFY(!button(*editor, "pbTextBold")->isChecked());
    QVERIFY(!button(*editor, "pbTextItalic")->isChecked());
    // The controls have to follow as well, or the dialog would show a size or style that the text
    // no longer has.
    QCOMPARE(editor->findChild<QComboBox*>("cbxSize")->currentText(), QString("12"));
}

void TestTextEditor::helpTexts_data()
{
    QTest::addColumn<bool>("on");
    QTest::newRow("on") << true;
    QTest::newRow("off") << false;
}

void TestTextEditor::helpTexts()
{
    QFETCH(bool, on);
    // The flag has to be set before the editor is created, so that the tooltips are already
    // decided when the dialog opens.
    showToolTips = on;
    auto editor = openEditor(4);
    QVERIFY(editor);
    // Pairs the object name of each widget with the number under which RVLTooltips holds its text.
    // A number moved on one side only would give a widget the help of another.
    const QList<QPair<const char*, int>> widgets = {
        {"cbxFont", 136},         {"cbxSize", 137},  {"pbTextBold", 138},        {"pbTextItalic", 139},
        {"pbTextUnderline", 140}, {"pbTextColor", 141}, {"textEdit", 142},      {"pbRestoreDefaults", 143},
        {"pbOk", 144},            {"pbCancel", 145}};
    for (const auto& widget : widgets) {
        QWidget* child = editor->findChild<QWidget*>(widget.first);
        QVERIFY2(child, widget.first);
        QCOMPARE(child->toolTip(), on ? RVLTooltips::self()->text(widget.second) : QString());
    }
    // The loop compares with the same table the texts come from, so it would also pass if that
    // table were empty. One literal text ties the check to real content.
    QCOMPARE(editor->findChild<QWidget*>("pbTextBold")->toolTip(), on ? QString("Text fett") : QString());
}

// The moc file has to be included below because the class with Q_OBJECT is declared in a source
// file and not in a header.
RVL_TEST_MAIN(TestTextEditor)

#include "tst_texteditor.moc"
