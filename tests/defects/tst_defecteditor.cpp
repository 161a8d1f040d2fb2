/*
 * Exercises the defect editor from opening to the stored row. A test usually writes a defect with
 * standardDefect(), hands f.edit() a script that works the open editor, and compares the row
 * through f.stored() once f.edit() has returned. Scripts copy what they see into locals of the
 * test, since the widgets are not to be used after the editor has closed. An answer for a box or
 * dialog has to be queued before the click or key that opens it, because that call blocks until
 * the box is gone. The project, modifiedProject, the settings and the answerer are shared state,
 * which init() and cleanup() set up and clear around each data row.
 */
#include "DefectEditorFixture.h"
#include "RVLImportTestSupport.h"
#include "RVLJournalFixture.h"
#include "RVLTestPictures.h"

#include "photos/RVLPhotoInfoDialog.h"
#include "plans/RVLMarkerItem.h"
#include "plans/RVLPlanGraphicsScene.h"
#include "project/RVLTooltips.h"
#include "widgets/RVLDateEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGraphicsView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QScrollArea>
#include <QSignalSpy>
#include <QSqlError>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>
#include <QToolTip>
#include <QTranslator>

#include "textaids/RVLCompleter.h"
#include "textaids/RVLCompleterLineEdit.h"

#include <QAbstractItemView>

namespace {

// Input as the window system delivers it: keys go to the open suggestion
// list while one is shown, else to the focused field; a click outside an
// open list reaches the list first.
void userClick(QWidget* widget)
{
    // The click goes to the native window at the mapped position, so Qt itself decides whether the
    // widget or an open popup receives it. A click sent to the widget directly would pass an open
    // list by.
    QWidget* window = widget->window();
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      widget->mapTo(window, widget->rect().center()));
    // A press that closed a list may be handed on through the event queue.
    QCoreApplication::processEvents();
}

// Expects a shown top-level widget, since an ordinary child has no window handle of its own.
void userKey(QWidget* window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(window->windowHandle(), key, modifiers);
}

void userType(QWidget* window, const QString& text)
{
    // Meant for plain ASCII text: a character outside Latin-1 would turn into a null character
    // here.
    for (const QChar c : text)
        QTest::keyClick(window->windowHandle(), c.toLatin1());
}

// The Spanish texts of the author's row, where the labels are longer than
// in German.
class SpanishAuthorRow : public QTranslator
{
public:
    // A QTranslator that has loaded no file reports itself as empty, and installTranslator()
    // returns false for an empty one.
    bool isEmpty() const override { return false; }

    // A null string means "not translated here", so Qt goes on to the next translator or to the
    // source text. That leaves the rest of the editor's texts as they were.
    QString translate(const char* context, const char* sourceText, const char* = nullptr, int = -1) const override
    {
        if (qstrcmp(context, "RVLDefectEditorClass") != 0)
            return QString();
        if (qstrcmp(sourceText, "Erfasst von") == 0)
            return QStringLiteral("Registrado por");
        if (qstrcmp(sourceText, "am") == 0)
            return QStringLiteral("el");
        return QString();
    }
};

// How much of a line edit's text shows at once: the way of its cursor from
// the start to the end of the text. A line edit that cannot show its text
// whole scrolls it, when painted, to keep the cursor in view.
int shownTextWidth(QLineEdit* edit)
{
    edit->home(false);
    // Grabbing paints the field, which brings its scroll position up to date before the cursor is
    // measured.
    edit->grab();
    const int start = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().left();
    edit->end(false);
    edit->grab();
    // A text of 120 pixels in a field with room for 80 gives about 80, because the scrolled cursor
    // stops at the right edge; a text that fits gives its full width.
    return edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().left() - start;
}

// Gives false for a field that is no completing edit or has no completer, so it can be asked of
// any line edit.
bool listOpen(QLineEdit* field)
{
    auto* edit = qobject_cast<RVLCompleterLineEdit*>(field);
    return edit && edit->ownCompleter() && edit->ownCompleter()->popup()->isVisible();
}

} // namespace

// The defect editor driven as a user drives it: opened from the main
// window, typed into, its lists chosen with the keyboard, closed with OK,
// Cancel, Escape or the window's close button. Rows are read back from the
// database once the editor is gone.
class TestDefectEditor : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void changeCheck_data();
    void changeCheck();
    void returnStoresField_data();
    void returnStoresField();
    void failedStoreKeepsEditorOpen();
    void cancelKeepsStoredPhotos_data();
    void cancelKeepsStoredPhotos();
    void cancelKeepsNewCompany();
    void closedAtOnceLeavesRowAlone_data();
    void closedAtOnceLeavesRowAlone();
    void importedAuthorSurvives_data();
    void importedAuthorSurvives();
    void geometryRestored();

    void planList_data();
    void planList();
    void reductionRuleAtOpening();
    void noStatus();
    void companyWithoutTextNotListed();
    void authorInitials();
    void storedAuthorShownWhole_data();
    void storedAuthorShownWhole();
    void listTakesEntriesAtOnce_data();
    void listTakesEntriesAtOnce();
    void photoCaption_data();
    void photoCaption();
    void helpTexts();

    void newCompanyWithTypeOnly();
    void cancelledCompanyWithoutCompany();
    void failedNewCompanyChangesNothing();
    void newStatusWithEmptyName();
    void trimming();
    void reductionStored_data();
    void reductionStored();
    void statusRecoloursMarkers();

    void typedTextSurvives_data();
    void typedTextSurvives();
    void escapeInField_data();
    void escapeInField();
    void clickWhileListOpen();
    void destroyedWithFocusedField_data();
    void destroyedWithFocusedField();
    void typingGoesOnAcrossWindows_data();
    void typingGoesOnAcrossWindows();
    void halfTypedDateAtOk_data();
    void halfTypedDateAtOk();

private:
    int standardDefect(const QHash<QString, QVariant>& changes = {});
    static void appendText(QWidget* field, const QString& text);
    static void replaceText(QWidget* field, const QString& text);
    void addPlan(int defectId);
    int storedCompany(const QString& type, const QString& name);
    // The three ways out that end in Cancel's handling.
    static void addCancelWays();
    static void cancelBy(RVLDefectEditor* editor, const QString& way);

    // One fixture object serves the whole run; its window and project are made anew for each data
    // row.
    DefectEditorFixture f;
};

// Runs before each data row, so a test starts with an unmodified new project and an empty defect
// table of its own.
void TestDefectEditor::init()
{
    f.open();
}

// Drops the trigger that a test may have left behind when it failed half-way. This has to come
// before close(), while the project's database is still open; IF EXISTS covers the tests that
// create none.
void TestDefectEditor::cleanup()
{
    QSqlQuery(RVLProject::database()).exec("DROP TRIGGER IF EXISTS block_test");
    f.close();
}

// Writes a defect with a value in the columns the tests look at and returns its id, or -1 if
// storing failed. Status 6 matters to several tests: it leaves the reduction box usable, and the
// next entry in the status list is 7.
int TestDefectEditor::standardDefect(const QHash<QString, QVariant>& changes)
{
    QHash<QString, QVariant> values = {{"description", "Riss in der Wand"},
                                       {"type", "Mangel"},
                                       {"user_id", "KM"},
                                       {"roomname", "Flur"},
                                       {"roombook_number", "EG-1"},
                                       {"correction_instruction", "Spachteln"},
                                       {"priority", "B"},
                                       {"creation_date", QDate(2018, 1, 10)},
                                       {"correction_date", QDate(2018, 2, 1)},
                                       {"status_id", 6},
                                       {"reduction", 0},
                                       {"image_cnt", 0},
                                       {"site_journal_data_modified", 0}};
    // Inserting into a hash replaces the value under an existing key, so a change such as
    // status_id 1 takes the place of the default 6.
    for (auto it = changes.cbegin(); it != changes.cend(); ++it)
        values.insert(it.key(), it.value());
    const int id = f.addDefect(values);
    // Reset after the row is written, so that a later check sees what the editor did and not this
    // preparation.
    modifiedProject = false;
    return id;
}

// In a text edit End alone stops at the end of the line, so Ctrl+End is sent there to reach the
// end of the text.
void TestDefectEditor::appendText(QWidget* field, const QString& text)
{
    field->setFocus();
    QTest::keyClick(field, Qt::Key_End, field->inherits("QTextEdit") ? Qt::ControlModifier : Qt::NoModifier);
    QTest::keyClicks(field, text);
}

// The first typed character replaces the selected text. An empty text types nothing and would
// leave the old content in place.
void TestDefectEditor::replaceText(QWidget* field, const QString& text)
{
    field->setFocus();
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, text);
}

// Gives the defect a plan with one marker. The order follows the ids: the plan comes first, then
// its info row, then the marker and the defect, which both refer to that info row.
void TestDefectEditor::addPlan(int defectId)
{
    const QString path = RVLTest::newTempDir() + "/plan.png";
    QImage picture(400, 300, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QVERIFY(picture.save(path));
    const int planId = f.project()->createPlanFromImage(path, -1, false, -1);
    QVERIFY(planId > 0);
    RVLSqlTableModel* plans = f.project()->modelPlanInfo();
    const int row = f.project()->appendPlanInfo(planId, "Erdgeschoss", "A", QDate(2018, 1, 1));
    // The id is read before submitting, while the row number returned by the append is certain to
    // be the right one.
    const int planInfoId = plans->data(row, "id", Qt::EditRole).toInt();
    QVERIFY(plans->submitAll(true));
    f.project()->appendMarker(1, 100, 100, 1.0, 0, "#ff0000", "#00ff00", 9, 0, 0, planInfoId, defectId);
    QVERIFY(f.project()->modelMarker()->submitAll(true));
    // The row is looked up by id here, so the helper does not depend on where the defect stands in
    // the model.
    const int defectRow = f.defects()->rowById(defectId);
    f.defects()->setData(defectRow, "plan_info_id", planInfoId);
    f.defects()->setData(defectRow, "plan_id", planId);
    QVERIFY(f.defects()->submitAll(true));
    // Adding the plan is preparation too and must not count as a change made in the editor.
    modifiedProject = false;
}

// Stores a company with a trade and a name and returns its id, or -1 if the submit failed. The id
// is taken from the model before the submit.
int TestDefectEditor::storedCompany(const QString& type, const QString& name)
{
    RVLSqlTableModel* companies = f.project()->modelCompany();
    const int row = f.project()->appendCompany(type);
    companies->setData(row, "company", name);
    const int id = companies->data(row, "id", Qt::EditRole).toInt();
    return companies->submitAll(true) ? id : -1;
}

// Creates the column as well as the three rows, so a data function calls it first and may then add
// rows of its own.
void TestDefectEditor::addCancelWays()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("Cancel") << "cancel";
    QTest::newRow("Escape") << "escape";
    QTest::newRow("close button") << "close";
}

// Any value other than "cancel" and "escape" closes the window, so a test with a further way out
// has to handle it before calling this.
void TestDefectEditor::cancelBy(RVLDefectEditor* editor, const QString& way)
{
    if (way == "cancel")
        QTest::mouseClick(DefectEditorFixture::cancelButton(editor), Qt::LeftButton);
    else if (way == "escape")
        QTest::keyClick(editor, Qt::Key_Escape);
    else
        editor->close();
}

// --- change check, OK and Cancel ------------------------------------------------

void TestDefectEditor::changeCheck_data()
{
    // Two marks are followed separately: modifiedProject for the project as a whole, and the row's
    // site_journal_data_modified. Room name, deadline and description raise both, while priority,
    // type, extension, status and reduction raise the first alone.
    QTest::addColumn<QString>("edit");
    QTest::addColumn<bool>("modifiedBefore");
    QTest::addColumn<int>("flagBefore");
    QTest::addColumn<bool>("modifiedAfter");
    QTest::addColumn<int>("flagAfter");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("value");

    QTest::newRow("none") << "none" << false << 0 << false << 0 << "roomname" << "Flur";
    QTest::newRow("room name") << "room" << false << 0 << true << 1 << "roomname" << "Flur 2";
    // The row's mark starts at 1 and stays there: a further edit does not switch it back.
    QTest::newRow("room name, already marked") << "room" << false << 1 << true << 1 << "roomname" << "Flur 2";
    QTest::newRow("deadline") << "correctionDate" << false << 0 << true << 1 << "correction_date" << "2018-03-05";
    QTest::newRow("priority") << "priority" << false << 0 << true << 0 << "priority" << "B1";
    QTest::newRow("type") << "type" << false << 0 << true << 0 << "type" << "Mangelx";
    QTest::newRow("first extension") << "deadline1" << false << 0 << true << 0 << "deadline_1" << "2019-04-01";
    QTest::newRow("status") << "status" << false << 0 << true << 0 << "status_id" << "7";
    QTest::newRow("reduction") << "reduction" << false << 0 << true << 0 << "reduction" << "1";
    // The blanks are stored as typed, yet they count as no change: both marks stay clear although
    // the column ends up different.
    QTest::newRow("blanks after the instruction")
        << "blanks" << false << 0 << false << 0 << "correction_instruction" << "Spachteln  ";
    // Bold text is stored as well without counting as a change. The column name is left empty
    // because the stored description is HTML, which changeCheck() tests by a fragment instead of
    // by the whole value.
    QTest::newRow("description formatting") << "formatting" << false << 0 << false << 0 << "" << "";
    // Starting from a modified project shows that the row's mark depends on the edit itself and
    // not on modifiedProject going from false to true.
    QTest::newRow("description, project already modified")
        << "description" << true << 0 << true << 1 << "" << "";
    // The counterpart: a modified project does not make a priority edit raise the row's mark.
    QTest::newRow("priority, project already modified")
        << "priority" << true << 0 << true << 0 << "priority" << "B1";
}

void TestDefectEditor::changeCheck()
{
    QFETCH(QString, edit);
    QFETCH(bool, modifiedBefore);
    QFETCH(int, flagBefore);
    QFETCH(bool, modifiedAfter);
    QFETCH(int, flagAfter);
    QFETCH(QString, column);
    QFETCH(QString, value);

    const int id = standardDefect({{"site_journal_data_modified", flagBefore}});
    // Set after standardDefect(), which resets the variable.
    modifiedProject = modifiedBefore;
    // Capturing by reference is sound because f.edit() returns after the modal editor has ended,
    // so the locals outlive the script.
    f.edit(id, [&](RVLDefectEditor* editor) {
        if (edit == "room") {
            appendText(f.child<QLineEdit>(editor, "leRoomName"), " 2");
        } else if (edit == "correctionDate") {
            replaceText(f.child<RVLDateEdit>(editor, "deCorrectionDate"), "05.03.2018");
        } else if (edit == "priority") {
            appendText(f.child<QLineEdit>(editor, "lePriority"), "1");
        } else if (edit == "type") {
            appendText(f.child<QLineEdit>(editor, "leType"), "x");
        } else if (edit == "deadline1") {
            replaceText(f.child<RVLDateEdit>(editor, "deDeadline1"), "01.04.2019");
        } else if (edit == "status") {
            QComboBox* statuses = f.child<QComboBox>(editor, "cbxStatus");
            statuses->setFocus();
            // On a closed combo box Down selects the next entry, here from status 6 to status 7.
            QTest::keyClick(statuses, Qt::Key_Down);
        } else if (edit == "reduction") {
            QTest::mouseClick(f.child<QCheckBox>(editor, "cbReduction"), Qt::LeftButton);
        } else if (edit == "blanks") {
            appendText(f.child<QLineEdit>(editor, "leCorrectionInstruction"), "  ");
        } else if (edit == "formatting") {
            auto* description = f.child<QTextEdit>(editor, "teDescription");
            description->setFocus();
            QTest::keyClick(description, Qt::Key_A, Qt::ControlModifier);
            QTextCharFormat bold;
            bold.setFontWeight(QFont::Bold);
            // With the whole text selected, the format is merged into the selection: the
            // characters stay the same and the formatting alone differs.
            description->mergeCurrentCharFormat(bold);
        } else if (edit == "description") {
            appendText(f.child<QTextEdit>(editor, "teDescription"), " oben");
        }
        QTest::mouseClick(f.okButton(editor), Qt::LeftButton);
    });
    QCOMPARE(modifiedProject, modifiedAfter);
    QCOMPARE(f.stored(id, "site_journal_data_modified").toInt(), flagAfter);
    // Rows without a column name skip this comparison and rely on the two checks below.
    if (!column.isEmpty())
        QCOMPARE(f.stored(id, column).toString(), value);
    // Qt writes bold text as font-weight:600 in the HTML it produces.
    if (edit == "formatting")
        QVERIFY(f.stored(id, "description").toString().contains("font-weight:600"));
    if (edit == "description")
        QVERIFY(f.stored(id, "description").toString().contains("Riss in der Wand oben"));
}

void TestDefectEditor::returnStoresField_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("value");
    QTest::newRow("priority") << "lePriority" << "P1" << "priority" << "P1";
    QTest::newRow("first extension") << "deDeadline1" << "05.03.2018" << "deadline_1" << "2018-03-05";
    QTest::newRow("type with blanks") << "leType" << " Elektro " << "type" << "Elektro";
}

// Return has to do two things in one key press: hand the field's text to the row and accept the
// dialog. The field is never left by Tab or a click, so a text taken over on focus change alone
// would be missing from the stored row.
void TestDefectEditor::returnStoresField()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, column);
    QFETCH(QString, value);
    const int id = standardDefect();
    bool accepted = false;
    f.edit(id, [&](RVLDefectEditor* editor) {
        QLineEdit* edit = editor->findChild<QLineEdit*>(field);
        replaceText(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
        // Read inside the script, because f.edit() rejects an editor that is still open afterwards
        // and the outcome could no longer be told apart.
        accepted = !editor->isVisible() && editor->result() == QDialog::Accepted;
    });
    QVERIFY(accepted);
    QCOMPARE(f.stored(id, column).toString(), value);
    QVERIFY(modifiedProject);
}

// Makes the first OK fail in the database and checks that the editor stays open with its text, so
// that a second OK can store it.
void TestDefectEditor::failedStoreKeepsEditorOpen()
{
    const int id = standardDefect();
    // The trigger aborts any update of the defect table. It is created after standardDefect(), so
    // the row itself is stored undisturbed.
    QVERIFY(QSqlQuery(RVLProject::database())
                .exec("CREATE TRIGGER block_test BEFORE UPDATE ON defect BEGIN SELECT RAISE(ABORT, 'blocked'); END"));
    RVLModalAnswerer::instance()->clearShown();
    bool openAfterFailure = false;
    f.edit(id, [&](RVLDefectEditor* editor) {
        replaceText(f.child<QLineEdit>(editor, "lePriority"), "P1");
        // Queued before the click, which does not return until the error box has been answered.
        RVLModalAnswerer::instance()->answer(QMessageBox::Ok);
        QTest::mouseClick(f.okButton(editor), Qt::LeftButton);
        openAfterFailure = editor->isVisible();
        // The stored row must still hold the old priority, otherwise the failed store would have
        // written part of the edit.
        QCOMPARE(f.stored(id, "priority").toString(), QString("B"));
        QVERIFY(QSqlQuery(RVLProject::database()).exec("DROP TRIGGER block_test"));
        // Nothing is typed again, so P1 can reach the database here only if the failed attempt
        // kept it.
        QTest::mouseClick(f.okButton(editor), Qt::LeftButton);
    });
    QVERIFY(openAfterFailure);
    const QList<RVLShownBox> shown = RVLModalAnswerer::instance()->shown();
    QCOMPARE(shown.size(), 2); // the editor, then the error
    QCOMPARE(shown.at(1).icon, QMessageBox::Critical);
    QVERIFY2(shown.at(1).text.contains("blocked"), qPrintable(shown.at(1).text));
    // The error has to appear over the editor and not over the main window behind it.
    QCOMPARE(shown.at(1).overWindow, QString("RVLDefectEditor"));
    QCOMPARE(f.stored(id, "priority").toString(), QString("P1"));
    QVERIFY(modifiedProject);
}

void TestDefectEditor::cancelKeepsStoredPhotos_data()
{
    addCancelWays();
}

// Photos are stored by the photo list at once, while the fields wait for OK. Cancelling must
// therefore keep the two photos and their count but undo the typed texts, whichever way out is
// taken.
void TestDefectEditor::cancelKeepsStoredPhotos()
{
    QFETCH(QString, way);
    const int id = standardDefect();
    // Two photos added through the defect's photo list, which is then closed.
    QTemporaryDir folder;
    QStringList files;
    for (const QString& name : {QString("eins.jpg"), QString("zwei.jpg")}) {
        files.append(folder.filePath(name));
        QVERIFY(RVLTest::writeFile(files.last(),
                                   RVLTest::jpegWithExif(RVLTest::quadrantPicture({120, 90}), {})));
    }
    QString caption;
    f.edit(id, [&](RVLDefectEditor* editor) {
        // One field is edited before the photo list opens and another after it has closed, so the
        // test covers changes from both sides of the list's own storing.
        appendText(f.child<QLineEdit>(editor, "leRoomName"), " Nord");
        RVLModalAnswerer::instance()->answer([files](QWidget* list) {
            QVERIFY(qobject_cast<RVLPhotoInfoDialog*>(list));
            // The file dialog is answered by the helper's next turn, so the
            // clicks run after this answer has returned.
            QTimer::singleShot(0, list, [list, files] {
                RVLModalAnswerer::instance()->answer([files](QWidget* widget) {
                    auto* dialog = qobject_cast<QFileDialog*>(widget);
                    QVERIFY(dialog);
                    // The file dialog accepts several names when each is quoted and they are
                    // separated by blanks, as in "a.jpg" "b.jpg".
                    dialog->findChild<QLineEdit*>("fileNameEdit")->setText('"' + files.join("\" \"") + '"');
                    // QFileDialog declares accept() protected, so it is called through QDialog;
                    // being virtual, it still runs the file dialog's version.
                    static_cast<QDialog*>(dialog)->accept();
                });
                QTest::mouseClick(list->findChild<QPushButton*>("pbAddImages"), Qt::LeftButton);
                // The click on the add button returns once the file dialog has been answered, so
                // the list is closed after the photos have been added.
                QTest::mouseClick(list->findChild<QPushButton*>("pbClose"), Qt::LeftButton);
            });
        });
        QTest::mouseClick(f.child<QPushButton>(editor, "pbPhotoEditor"), Qt::LeftButton);
        // Read while the editor is still open: the caption must change as soon as the list closes,
        // without reopening the editor.
        caption = f.child<QPushButton>(editor, "pbPhotoEditor")->text();
        appendText(f.child<QLineEdit>(editor, "lePriority"), "9");
        cancelBy(editor, way);
        QVERIFY(!editor->isVisible());
    });
    QCOMPARE(caption, QString("Fotos bearbeiten"));
    QCOMPARE(f.stored(id, "image_cnt").toInt(), 2);
    QCOMPARE(f.count(QString("SELECT COUNT(*) FROM photo_info WHERE defect_id = %1").arg(id)), 2);
    QCOMPARE(f.stored(id, "roomname").toString(), QString("Flur"));
    QCOMPARE(f.stored(id, "priority").toString(), QString("B"));
    // The model is checked besides the database, since a leftover value there would show in the
    // defect list and could be stored later.
    QCOMPARE(f.defects()->dataById(id, "roomname", Qt::EditRole).toString(), QString("Flur"));
    // The window's geometry is saved on these ways out too, not just after OK.
    QVERIFY(QSettings().contains("DefectDialog/Geometry"));
}

// A company made from within the editor is stored immediately and outlives Cancel, whereas the
// defect goes back to the company it had.
void TestDefectEditor::cancelKeepsNewCompany()
{
    const int oldCompany = storedCompany("Elektro", "Strom AG");
    QVERIFY(oldCompany > 0);
    // Keeps the notice on personal data away, so the company dialog is the single box that needs
    // an answer.
    QSettings().setValue("Messages/DontShowDataProtectionMsg", true);
    const int id = standardDefect({{"company_id", oldCompany}});
    f.edit(id, [&](RVLDefectEditor* editor) {
        RVLModalAnswerer::instance()->answer([](QWidget* dialog) {
            QTest::keyClicks(dialog->findChild<QLineEdit*>("leType"), "Maler");
            QTest::mouseClick(dialog->findChild<QPushButton*>("pbOk"), Qt::LeftButton);
        });
        QComboBox* list = f.child<QComboBox>(editor, "cbxCompany");
        list->setFocus();
        // Home selects the first entry, "Neu...", which opens the company dialog. The key click
        // returns after that dialog has closed, so the next line already sees the new company
        // selected.
        QTest::keyClick(list, Qt::Key_Home);
        QVERIFY(list->currentText().contains("Maler"));
        QTest::mouseClick(f.cancelButton(editor), Qt::LeftButton);
    });
    QCOMPARE(f.count("SELECT COUNT(*) FROM company WHERE type = 'Maler' AND modified = 1"), 1);
    QCOMPARE(f.stored(id, "company_id").toInt(), oldCompany);
}

void TestDefectEditor::closedAtOnceLeavesRowAlone_data()
{
    addCancelWays();
    // Handled by the test itself, because cancelBy() would take this value for the close button.
    QTest::newRow("rejected before shown as active") << "reject";
}

// Opening and leaving the editor without typing must not touch the row, neither in the model nor
// in the database.
void TestDefectEditor::closedAtOnceLeavesRowAlone()
{
    QFETCH(QString, way);
    const int id = standardDefect();
    if (way == "reject") {
        // Rejected before it ever became the active window.
        RVLModalAnswerer::instance()->answer([](QWidget* editor) { qobject_cast<QDialog*>(editor)->reject(); });
        f.window->slotOpenDefectEditor(f.defects()->index(f.defects()->rowById(id), 0));
        // f.edit() is not used in this branch, so its check for pending changes is repeated here.
        QVERIFY(!f.defects()->isDirty());
    } else {
        f.edit(id, [&](RVLDefectEditor* editor) {
            // With the focus in the description, closing makes that field lose it, which is where
            // its content could be handed to the row.
            f.child<QWidget>(editor, "teDescription")->setFocus();
            cancelBy(editor, way);
        });
    }
    // An exact comparison, because a description written back by the editor would come out as HTML
    // and no longer equal the plain text.
    QCOMPARE(f.defects()->dataById(id, "description", Qt::EditRole).toString(), QString("Riss in der Wand"));
    QCOMPARE(f.stored(id, "description").toString(), QString("Riss in der Wand"));
    QVERIFY(!modifiedProject);
}

void TestDefectEditor::importedAuthorSurvives_data()
{
    // The rows range from not touching the author to editing other fields; in none of them may the
    // imported name change.
    QTest::addColumn<QString>("edit");
    QTest::addColumn<bool>("modifiedAfter");
    QTest::addColumn<int>("flagAfter");
    QTest::newRow("OK at once") << "none" << false << 0;
    QTest::newRow("OK after visiting the author field") << "visit" << false << 0;
    QTest::newRow("priority edited") << "priority" << true << 0;
    QTest::newRow("room name edited") << "room" << true << 1;
}

// The author field accepts two letters when typed into, so a longer imported name could be cut or
// refused by it. The test checks that the name is shown whole and is still stored after OK.
void TestDefectEditor::importedAuthorSurvives()
{
    QFETCH(QString, edit);
    QFETCH(bool, modifiedAfter);
    QFETCH(int, flagAfter);

    // The site journal's authors are names, not the editor's two initials.
    RVLTest::JournalDescription journal = RVLTest::sampleJournal();
    journal.report(2)->userId = QString::fromUtf8("Schäfer");
    QTemporaryDir folder;
    QVERIFY(RVLTest::importJournalFile(f.project(), folder.filePath("journal.db"), journal));
    QSqlQuery query(RVLProject::database());
    query.prepare("SELECT id FROM defect WHERE user_id = :author");
    query.bindValue(":author", QString::fromUtf8("Schäfer"));
    QVERIFY(query.exec() && query.next());
    const int id = query.value(0).toInt();
    // Reads the rows into the model, so that the editor can be opened on the imported defect.
    f.defects()->select();

    // Every column of the stored row, with its storage class.
    const auto storedRow = [id] {
        QStringList columns;
        QSqlQuery info(RVLProject::database());
        // A failed query gives an empty list, which the check after the first call catches;
        // otherwise two failures would compare as equal.
        if (!info.exec("PRAGMA table_info(defect)"))
            return columns;
        while (info.next())
            columns.append(info.value(1).toString());
        QStringList parts;
        // The type is recorded next to the quoted value, so that a silent conversion shows: the
        // number 0 gives integer:0, the text gives text:'0', and NULL differs from an empty
        // string.
        for (const QString& column : qAsConst(columns))
            parts.append(QString("typeof(%1) || ':' || quote(%1)").arg(column));
        QSqlQuery row(RVLProject::database());
        row.prepare("SELECT " + parts.join(", ") + " FROM defect WHERE id = :id");
        row.bindValue(":id", id);
        QStringList values;
        if (row.exec() && row.next()) {
            for (int i = 0; i < columns.size(); ++i)
                values.append(columns.at(i) + '=' + row.value(i).toString());
        }
        return values;
    };
    const QStringList before = storedRow();
    QVERIFY(!before.isEmpty());
    const QString priority = f.stored(id, "priority").toString();

    QString shown;
    f.edit(id, [&](RVLDefectEditor* editor) {
        auto* author = f.child<QLineEdit>(editor, "leUserId");
        shown = author->text();
        if (edit == "visit") {
            // The focus enters the author field and leaves it again, which triggers whatever the
            // field does when editing ends, without any key having been typed.
            author->setFocus();
            f.child<QLineEdit>(editor, "leType")->setFocus();
        } else if (edit == "priority") {
            appendText(f.child<QLineEdit>(editor, "lePriority"), "1");
        } else if (edit == "room") {
            appendText(f.child<QLineEdit>(editor, "leRoomName"), " 2");
        }
        QTest::mouseClick(f.okButton(editor), Qt::LeftButton);
    });
    // Where nothing was edited, the whole row must be the same after OK, column by column and type
    // by type.
    if (edit == "none" || edit == "visit")
        QCOMPARE(storedRow(), before);
    else if (edit == "priority")
        QCOMPARE(f.stored(id, "priority").toString(), priority + "1");
    QCOMPARE(f.stored(id, "user_id").toString(), QString::fromUtf8("Schäfer"));
    QCOMPARE(f.stored(id, "site_journal_data_modified").toInt(), flagAfter);
    QCOMPARE(modifiedProject, modifiedAfter);
    QCOMPARE(shown, QString::fromUtf8("Schäfer"));
}

// The size set in the first opening must come back in the second, although the first one ended
// with Cancel.
void TestDefectEditor::geometryRestored()
{
    const int id = standardDefect();
    f.edit(id, [&](RVLDefectEditor* editor) {
        // Within the test platform's screen of 800 x 600: a larger size
        // would come back no larger than the screen.
        editor->resize(700, 560);
        QTest::mouseClick(f.cancelButton(editor), Qt::LeftButton);
    });
    QSize reopened;
    f.edit(id, [&](RVLDefectEditor* editor) {
        // Taken as soon as the script runs, before anything in the test could change the size of
        // the new editor.
        reopened = editor->size();
        QTest::mouseClick(f.okButton(editor), Qt::LeftButton);
    });
    QCOMPARE(reopened, QSize(700, 560));
}

// --- the form ---------------------------------------------------------------------

void TestDefectEditor::planList_data()
{
    QTest::addColumn<bool>("withPlan");
    QTest::newRow("without plan") << false;
    QTest::newRow("with plan") << true;
}

// The list offers "Planzuordnung aufheben" for a defect that has a plan; without one that entry is
// absent, nothing is selected and the marker button is disabled.
void TestDefectEditor::planList()
{
    QFETCH(bool, withPlan);
    const int id = standardDefect();
    if (withPlan)
        addPlan(id);
    QStringList entries;
    // A combo box never reports -2, since no selection is -1, so a script that did not run cannot
    // pass for an empty selection.
    int current = -2;
    QString currentText;
    bool markerButton = true;
    f.edit(id, [&](RVLDefectEditor* editor) {
        QComboBox* plans = f.child<QComboBox>(editor, "cbxPlan");
        for (int i = 0; i < plans->count(); ++i)
            entries << plans->itemText(i);
        current = plans->currentIndex();
        currentText = plans->currentText();
        markerButton = f.child<QPushButton>(editor, "pbPlanEditor")->isEnabled();
        QTest::mouseClick(f.cancelButton(editor), Qt::LeftButton);
    });
    if (withPlan) {
        // The entry without text stands between the commands and the plans, and a plan is listed
        // by its name and index joined with a slash.
        QCOMPARE(entries, QStringList({"Planzuordnung aufheben", "Neu...", "", "Erdgeschoss/A"}));
        QCOMPARE(currentText, QString("Erdgeschoss/A"));
        QVERIFY(markerButton);
    } else {
        QCOMPARE(entries, QStringList({"Neu...", ""}));
        QCOMPARE(current, -1);
        QVERIFY(!markerButton);
    }
}

// Status 1 does not permit a reduction, so a row that carries one all the same is corrected when
// the editor opens: the box is cleared and disabled.
void TestDefectEditor::reductionRuleAtOpening()
{
    const int id = standardDefect({{"status_id", 1}, {"reduction", 1}});
    // The start values are the opposite of what is expected, so the checks fail if the script does
    // not run.
    bool checked = true;
    bool enabled = true;
    QVariant inModel;
    f.edit(id, [&](RVLDefectEditor* editor) {
        checked = f.child<QCheckBox>(editor, "cbReduction")->isChecked();
        enabled = f.child<QCheckBox>(editor, "cbReduction")->isEnabled();
        // Read before OK: the correction has to be in the model already and not wait for the
        // store.
        inModel = f.defects()->dataById(id, "reduction", Qt::EditRole);
        QTest::mouseClick(f.okButton(editor), Qt::LeftButton);
    });
    QVERIFY(!checked);
    QVERIFY(!enabled);
    QCOMPARE(inModel.toBool(), false);
    // Cleared at opening, the reduction counts as no change of the user's.
    QVERIFY(!modifiedProject);
    // OK writes the cleared value even though the project is not marked as modified.
    QCOMPARE(f.stored(id, "reduction").toInt(), 0);
}

// A status_id of 0 matches no entry. The list then shows no selection, the reduction box is
// disabled, and OK leaves the 0 as it is instead of assigning a first status.
void TestDefectEditor::noStatus()
{
    const int id = standardDefect({{"status_id", 0}});
    int current = -2;
    bool enabled = true;
    f.edit(id, [&](RVLDefectEditor* editor) {
        current = f.child<QComboBox>(editor, "cbxStatus")->currentIndex();
        enabled = f.child<QCheckBox>(editor, "cbReduction")->isEnabled();
        QTest::mouseClick(f.okButton(editor), Qt::LeftButton);
    });
    QCOMPARE(current, -1);
    QVERIFY(!enabled);
    QVERIFY(!modifiedProject);
    QCOMPARE(f.stored(id, "status_id").toInt(), 0);
}

void TestDefectEditor::companyWithoutTextNotListed()
{
    RVLSqlTableModel* companies = f.project()->modelCompany();
    const int named = f.project()->appendCompany("Dach");
    companies->setData(named, "company", "Huber");
    // This company has no text in any of its fields, so there would be nothing to show for it in
    // the list.
    f.project()->appendCompany("");
    QVERIFY(companies->submitAll(true));
    const int id = standardDefect();
    QStringList entries;
    f.edit(id, [&](RVLDefectEditor* editor) {
        QComboBox* list = f.child<QComboBox>(editor, "cbxCompany");
        for (int i = 0; i < list->count(); ++i)
            entries << list->itemText(i);
        QTest::mouseClick(f.cancelButton(editor), Qt::LeftButton);
    });
    // The entry for a new company, one entry after it and Huber make three; the company without
    // text would be a fourth.
    QCOMPARE(entries.size(), 3);
    QCOMPARE(entries.first(), QString("Neu..."));
    QVERIFY(entries.last().contains("Huber"));
}

void TestDefectEditor::authorInitials()
{
    // The author starts empty, because the default KM would already fill the two places.
    const int id = standardDefect({{"user_id", ""}});
    f.edit(id, [&](RVLDefectEditor* editor) {
        QLineEdit* author = f.child<QLineEdit>(editor, "leUserId");
        author->setFocus();
        QTest::keyClicks(author, "ab1");
        // From "ab1" the field keeps two letters as capitals and drops the digit.
        QCOMPARE(author->text(), QString("AB"));
        // A third letter is refused, because the field is full after two.
        QTest::keyClick(author, Qt::Key_C);
        QCOMPARE(author->text(), QString("AB"));
        QTest::mouseClick(f.okButton(editor), Qt::LeftButton);
    });
    QCOMPARE(f.stored(id, "user_id").toString(), QString("AB"));
}

// Covers both label lengths with a short and a long name; the long one combined with the longer
// Spanish labels leaves the field the least room.
void TestDefectEditor::storedAuthorShownWhole_data()
{
    QTest::addColumn<bool>("spanish");
    QTest::addColumn<QString>("author");
    QTest::newRow("German, journal author") << false << QString::fromUtf8("Schäfer");
    QTest::newRow("Spanish, journal author") << true << QString::fromUtf8("Schäfer");
    QTest::newRow("German, double name") << false << QString::fromUtf8("Müller-Lüdenscheidt");
    QTest::newRow("Spanish, double name") << true << QString::fromUtf8("Müller-Lüdenscheidt");
}

// Measures how many pixels of the stored name the field can show, once without and once with the
// focus, and compares that with the width of the name in the field's own font.
void TestDefectEditor::storedAuthorShownWhole()
{
    QFETCH(bool, spanish);
    QFETCH(QString, author);
    SpanishAuthorRow translator;
    // Installed before the editor is opened, so that its labels are set up with the Spanish texts.
    if (spanish)
        QVERIFY(QCoreApplication::installTranslator(&translator));
    const int id = standardDefect({{"user_id", author}});
    QString label;
    QList<int> shown;
    int needed = 0;
    f.edit(id, [&](RVLDefectEditor* editor) {
        label = f.child<QLabel>(editor, "lblUserId")->text();
        auto* field = f.child<QLineEdit>(editor, "leUserId");
        needed = field->fontMetrics().horizontalAdvance(author);
        // Leaving early keeps the list of widths empty, which the size check after the editor
        // reports as a failure; f.edit() then rejects the open editor.
        if (field->text() != author)
            return;
        shown << shownTextWidth(field);
        // Focused, the field shows its suggestion button as well.
        field->setFocus();
        shown << shownTextWidth(field);
        QTest::mouseClick(f.cancelButton(editor), Qt::LeftButton);
    });
    // Removed before the first comparison, since a failing one returns from the test at once.
    // Without an installed translator the call has no effect.
    QCoreApplication::removeTranslator(&translator);
    QCOMPARE(label, spanish ? QString("Registrado por") : QString("Erfasst von"));
    QCOMPARE(shown.size(), 2);
    for (const int width : qAsConst(shown))
        QVERIFY2(width >= needed, qPrintable(QString("%1 of %2 pixels shown").arg(width).arg(needed)));
}

void TestDefectEditor::listTakesEntriesAtOnce_data()
{
    QTest::addColumn<QString>("list");
    QTest::newRow("companies") << "cbxCompany";
    QTest::newRow("plans") << "cbxPlan";
    QTest::newRow("statuses") << "cbxStatus";
}

// Guards the filling of the three lists against work that grows with the square of the entries. It
// counts the model signals of one filling and checks that the popup is still made wide enough for
// the longest name.
void TestDefectEditor::listTakesEntriesAtOnce()
{
    // Hundreds of entries, as a site journal or an address file brings
    // companies; the longest stands among them.
    QFETCH(QString, list);
    const int entries = 400;
    const QString longest = QString("Generalunternehmer Hoch- und Tiefbau ").repeated(3).trimmed();
    // Entry 200 of the 400 is the long one, so a width taken from the first or last entries would
    // be too small.
    const auto name = [&](int i) { return i == entries / 2 ? longest : QString("Eintrag %1").arg(i); };
    RVLProject* project = f.project();
    if (list == "cbxCompany") {
        QSqlError error;
        project->beginTransaction();
        // The callback is asked for each field of each company, and field 3 alone gets a text
        // here.
        const bool written = project->insertCompanies(
            entries, [&](int company, int field) { return field == 3 ? name(company) : QString(); }, 1, error);
        QVERIFY2(project->endTransaction(written, &error), qPrintable(error.text()));
        // The companies were written to the table in bulk, so the model has to be read again
        // before the editor can list them.
        QVERIFY(project->modelCompany()->select());
    } else if (list == "cbxPlan") {
        for (int i = 0; i < entries; ++i)
            QVERIFY(project->appendPlanInfo(1, name(i), QString(), QDate(2018, 1, 1)) >= 0);
        // The rows are appended first and submitted together, which keeps preparing 400 entries
        // short.
        QVERIFY(project->modelPlanInfo()->submitAll(true));
    } else {
        for (int i = 0; i < entries; ++i)
            QVERIFY(project->appendStatus(name(i), "#859FAF", 2, 1) >= 0);
        QVERIFY(project->modelStatus()->submitAll(true));
    }
    const int id = standardDefect();

    int listed = 0;
    int steps = -1;
    int openWidth = 0;
    int needed = 0;
    f.edit(id, [&](RVLDefectEditor* editor) {
        // The list filled anew by the editor's own filler, as when it opens
        // (the plan list's filler empties the list itself).
        auto* box = f.child<QComboBox>(editor, qPrintable(list));
        if (list != "cbxPlan")
            box->clear();
        QAbstractItemModel* model = box->model();
        // The spies are attached after the list was emptied, so that clearing it is not counted as
        // a step of the filling.
        QSignalSpy inserted(model, &QAbstractItemModel::rowsInserted);
        QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
        QSignalSpy reset(model, &QAbstractItemModel::modelReset);
        if (list == "cbxCompany")
            editor->setCompanyListData();
        else if (list == "cbxPlan")
            editor->setPlanListData();
        else
            editor->setStatusListData();
        listed = box->count();
        // Each step of the filling has the list and its open list take in
        // what came: a few steps, whatever the number of entries, keep that
        // work in proportion to the entries.
        steps = inserted.count() + changed.count() + reset.count();
        openWidth = box->view()->minimumWidth();
        needed = QFontMetrics(box->view()->font()).horizontalAdvance(longest);
        QTest::mouseClick(f.cancelButton(editor), Qt::LeftButton);
    });
    // More than 400, because the list also holds entries of its own besides the added ones, such
    // as "Neu...".
    QVERIFY2(listed > entries, qPrintable(QString::number(listed)));
    // Filling entry by entry would give at least 400 steps. The lower bound of one proves that the
    // spies watched the model that was really filled.
    QVERIFY2(steps >= 1 && steps <= 10, qPrintable(QString("%1 steps for %2 entries").arg(steps).arg(listed)));
    // The open list still shows the longest name whole.
    QVERIFY2(openWidth >= needed, qPrintable(QString("%1 < %2").arg(openWidth).arg(needed)));
}

void TestDefectEditor::photoCaption_data()
{
    QTest::addColumn<int>("photos");
    QTest::addColumn<QString>("caption");
    QTest::newRow("none") << 0 << "Fotos hinzufügen";
    QTest::newRow("two") << 2 << "Fotos bearbeiten";
}

// The count is set in the row without any photo being stored, so both the caption and the number
// shown must come from image_cnt.
void TestDefectEditor::photoCaption()
{
    QFETCH(int, photos);
    QFETCH(QString, caption);
    const int id = standardDefect({{"image_cnt", photos}});
    QString shown;
    QString count;
    f.edit(id, [&](RVLDefectEditor* editor) {
        shown = f.child<QPushButton>(editor, "pbPhotoEditor")->text();
        count = f.child<QLineEdit>(editor, "lePhotos")->text();
        QTest::mouseClick(f.cancelButton(editor), Qt::LeftButton);
    });
    QCOMPARE(shown, caption);
    QCOMPARE(count, QString::number(photos));
}

// Opens the editor twice, with help texts on and then off. The second time no field may carry a
// tip, yet the info button must still show its text, because the user asks for it by clicking.
void TestDefectEditor::helpTexts()
{
    const int id = standardDefect();
    QString descriptionTip;
    f.edit(id, [&](RVLDefectEditor* editor) {
        descriptionTip = f.child<QWidget>(editor, "teDescription")->toolTip();
        QTest::mouseClick(f.cancelButton(editor), Qt::LeftButton);
    });
    QCOMPARE(descriptionTip, RVLTooltips::self()->text(49));

    // Set between the two openings, so the second editor is built with help texts off; the
    // fixture's close() turns them on again.
    showToolTips = false;
    QStringList tips;
    QString infoText;
    f.edit(id, [&](RVLDefectEditor* editor) {
        // The completing edits' own arrow buttons explain themselves.
        for (QWidget* widget : editor->findChildren<QWidget*>())
            if (!widget->toolTip().isEmpty() && widget->objectName() != "toolButtonCompleter")
                tips << widget->objectName();
        QTest::mouseClick(f.child<QPushButton>(editor, "pbUserIdInfo"), Qt::LeftButton);
        infoText = QToolTip::text();
        // Hides the tip so that it does not stay on the screen after the editor has gone.
        QToolTip::hideText();
        QTest::mouseClick(f.cancelButton(editor), Qt::LeftButton);
    });
    // Joining the names makes a failure list the widgets that still have a tip.
    QCOMPARE(tips.join(","), QString());
    QVERIFY(!infoText.isEmpty());
    QCOMPARE(infoText, RVLTooltips::self()->text(52));
}

// --- companies, statuses, trimming, reduction ------------------------------------

void TestDefectEditor::newCompanyWithTypeOnly()
{
    QSettings().setValue("Messages/DontShowDataProtectionMsg", true);
    const int id = standardDefect();
    int lastEntry = -1;
    int current = -2;
    f.edit(id, [&](RVLDefectEditor* editor) {
        RVLModalAnswerer::instance()->answer([](QWidget* dialog) {
            QTest::keyClicks(dialog->findChild<QLineEdit*>("leType"), "Trockenbau");
            QTest::mouseClick(dialog->findChild<QPushButton*>("pbOk"), Qt::LeftButton);
        });
        QComboBox* list = f.child<QComboBox>(editor, "cbxCompany");
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Home);
        // The new company is expected at the end of the list and must be the current entry there.
        lastEntry = list->count() - 1;
        current = list->currentIndex();
        // Checked before OK: creating the company already marks the project as modified, whatever
        // happens to the defect afterwards.
        QVERIFY(modifiedProject);
        QTest::mouseClick(f.okButton(editor), Qt::LeftButton);
    });
    QCOMPARE(current, lastEntry);
    const int company = f.stored(id, "company_id").toInt();
    QVERIFY(company > 0);
    QCOMPARE(f.stored(company, "type", "company").toString(), QString("Trockenbau"));
    QCOMPARE(f.stored(company, "company", "company").toString(), QString());
    QCOMPARE(f.stored(company, "lastname", "company").toString(), QString());
    QCOMPARE(f.stored(company, "firstname", "company").toString(), QString());
    QCOMPARE(f.stored(company, "modified", "company").toInt(), 1);
}

// Cancelling the dialog for a defect that has no company must return the list to no selection. If
// "Neu..." stayed selected, OK could take that command for a company.
void TestDefectEditor::cancelledCompanyWithoutCompany()
{
    const int id = standardDefect();
    int current = -2;
    f.edit(id, [&](RVLDefectEditor* editor) {
        RVLModalAnswerer::instance()->answer([](QWidget* dialog) {
            QTest::mouseClick(dialog->findChild<QPushButton*>("pbCancel"), Qt::LeftButton);
        });
        QComboBox* list = f.child<QComboBox>(editor, "cbxCompany");
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Home);
        current = list->currentIndex();
        QTest::mouseClick(f.okButton(editor), Qt::LeftButton);
    });
    QCOMPARE(current, -1);
    QCOMPARE(f.stored(id, "company_id").toInt(), 0);
    QCOMPARE(f.count("SELECT COUNT(*) FROM company"), 0);
}

void TestDefectEditor::failedNewCompanyChangesNothing()
{
    // Stored before the trigger exists, as the trigger would block this insert as well.
    const int oldCompany = storedCompany("Elektro", "Strom AG");
    QVERIFY(oldCompany > 0);
    QSettings().setValue("Messages/DontShowDataProtectionMsg", true);
    const int id = standardDefect({{"company_id", oldCompany}});
    QVERIFY(QSqlQuery(RVLProject::database())
                .exec("CREATE TRIGGER block_test BEFORE INSERT ON company BEGIN SELECT RAISE(ABORT, 'blocked'); END"));
    QString currentText;
    QVariant companyInModel;
    bool modified = true;
    f.edit(id, [&](RVLDefectEditor* editor) {
        // Two answers are queued in the order in which the boxes appear: the company dialog first,
        // then the error raised by the failed insert.
        RVLModalAnswerer::instance()->answer([](QWidget* dialog) {
            QTest::keyClicks(dialog->findChild<QLineEdit*>("leType"), "Maler");
            QTest::mouseClick(dialog->findChild<QPushButton*>("pbOk"), Qt::LeftButton);
        });
        RVLModalAnswerer::instance()->answer(QMessageBox::Ok);
        QComboBox* list = f.child<QComboBox>(editor, "cbxCompany");
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Home);
        // The list must be back on the old company after the error, and the values read here show
        // the state before OK is clicked.
        currentText = list->currentText();
        companyInModel = f.defects()->dataById(id, "company_id", Qt::EditRole);
        modified = modifiedProject;
        QTest::mouseClick(f.okButton(editor), Qt::LeftButton);
    });
    QVERIFY(currentText.contains("Strom AG"));
    QCOMPARE(companyInModel.toInt(), oldCompany);
    QVERIFY(!modified);
    QCOMPARE(RVLModalAnswerer::instance()->shown().last().icon, QMessageBox::Critical);
    QCOMPARE(f.count("SELECT COUNT(*) FROM company"), 1);
    // The model is counted too: a row left over from the failed insert would be tried again with
    // the next submit.
    QCOMPARE(f.project()->modelCompany()->rowCount(), 1);
    QCOMPARE(f.stored(id, "company_id").toInt(), oldCompany);
}

// A status may have an empty name. Confirming the dialog unchanged creates it with the default
// colour, type and reduction option, and the defect takes it over.
void TestDefectEditor::newStatusWithEmptyName()
{
    const int id = standardDefect({{"status_id", 1}});
    bool reductionEnabled = false;
    f.edit(id, [&](RVLDefectEditor* editor) {
        RVLModalAnswerer::instance()->answer("OK");
        QComboBox* list = f.child<QComboBox>(editor, "cbxStatus");
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Home);
        // Status 1 keeps the reduction box disabled, so an enabled box shows that the rule was
        // applied again for the new status.
        reductionEnabled = f.child<QCheckBox>(editor, "cbReduction")->isEnabled();
        QTest::mouseClick(f.okButton(editor), Qt::LeftButton);
    });
    QVERIFY(reductionEnabled);
    const int status = f.stored(id, "status_id").toInt();
    QVERIFY(status > 8);
    QCOMPARE(f.stored(status, "status", "status").toString(), QString(""));
    QCOMPARE(f.stored(status, "color", "status").toString(), QString("#859FAF"));
    QCOMPARE(f.stored(status, "type", "status").toInt(), 2);
    QCOMPARE(f.stored(status, "reduction_option", "status").toInt(), 1);
    QVERIFY(modifiedProject);
}

// Trimming applies to a field the user has edited: the typed type loses its blanks, while the room
// name, which is only visited, keeps the ones it was stored with.
void TestDefectEditor::trimming()
{
    const int id = standardDefect({{"roomname", " Flur "}});
    f.edit(id, [&](RVLDefectEditor* editor) {
        replaceText(f.child<QLineEdit>(editor, "leType"), " Elektro ");
        f.child<QLineEdit>(editor, "leRoomName")->setFocus();
        // Already trimmed in the model once the focus has moved on, without waiting for OK.
        QCOMPARE(f.defects()->dataById(id, "type", Qt::EditRole).toString(), QString("Elektro"));
        QTest::mouseClick(f.okButton(editor), Qt::LeftButton);
    });
    QCOMPARE(f.stored(id, "type").toString(), QString("Elektro"));
    QCOMPARE(f.stored(id, "roomname").toString(), QString(" Flur "));
}

void TestDefectEditor::reductionStored_data()
{
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("after");
    QTest::newRow("ticked") << 0 << 1;
    QTest::newRow("unticked") << 1 << 0;
}

// One click flips the box from either state. The default status 6 has to permit a reduction,
// otherwise the box would be disabled and ignore the click.
void TestDefectEditor::reductionStored()
{
    QFETCH(int, before);
    QFETCH(int, after);
    const int id = standardDefect({{"reduction", before}});
    f.edit(id, [&](RVLDefectEditor* editor) {
        QTest::mouseClick(f.child<QCheckBox>(editor, "cbReduction"), Qt::LeftButton);
        QTest::mouseClick(f.okButton(editor), Qt::LeftButton);
    });
    QCOMPARE(f.stored(id, "reduction").toInt(), after);
}

// A status chosen in the editor shows on the plan behind it at once, and Cancel must take the
// colour back.
void TestDefectEditor::statusRecoloursMarkers()
{
    const int id = standardDefect({{"status_id", 2}});
    addPlan(id);
    auto* view = f.window->findChild<QGraphicsView*>("gvPlan");
    // Brings the defect's plan into the main window's view, so that there is a scene with its
    // marker to look at.
    f.window->planChanged(f.defects()->rowById(id));
    auto* scene = qobject_cast<RVLPlanGraphicsScene*>(view->scene());
    QVERIFY(scene);
    QCOMPARE(scene->markerItems().size(), 1);
    // Fetches the marker from the scene on each call instead of keeping a pointer, since a redraw
    // may replace the items.
    const auto statusColour = [scene] { return scene->markerItems().first()->statusItem->brush().color(); };
    // The colour list starts at 0 while the statuses start at 1, so status 2 has the colour at
    // index 1 and status 3, one step down, the colour at index 2.
    QCOMPARE(statusColour(), QColor(RVLProject::defaultStatusColors().at(1)));
    QColor whileOpen;
    f.edit(id, [&](RVLDefectEditor* editor) {
        QComboBox* list = f.child<QComboBox>(editor, "cbxStatus");
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Down);
        whileOpen = statusColour();
        QTest::mouseClick(f.cancelButton(editor), Qt::LeftButton);
    });
    QCOMPARE(whileOpen, QColor(RVLProject::defaultStatusColors().at(2)));
    // Cancel redraws the plan view from the reverted row.
    QCOMPARE(statusColour(), QColor(RVLProject::defaultStatusColors().at(1)));
}

// --- typed text is never lost ----------------------------------------------------

void TestDefectEditor::typedTextSurvives_data()
{
    QTest::addColumn<QString>("then");
    QTest::newRow("plan list") << "plan list";
    QTest::newRow("plan editor") << "plan editor";
    QTest::newRow("photo list") << "photo list";
    QTest::newRow("company made on the spot") << "company";
    QTest::newRow("status made on the spot") << "status";
}

void TestDefectEditor::typedTextSurvives()
{
    // "hoch" opens the list with "Hoch"; Tab leaves the field while the list
    // is open, a click goes to the deadline, then a window is opened that
    // reads the defect model anew.
    QFETCH(QString, then);
    QSettings().setValue("Messages/DontShowDataProtectionMsg", true);
    const int id = standardDefect();
    // The button for the plan editor is disabled for a defect without a plan.
    if (then == "plan editor")
        addPlan(id);
    QString shown;
    bool listWasOpen = false;
    f.edit(id, [&](RVLDefectEditor* editor) {
        QLineEdit* priority = f.child<QLineEdit>(editor, "lePriority");
        userClick(priority);
        userKey(editor, Qt::Key_A, Qt::ControlModifier);
        userType(editor, "hoch");
        listWasOpen = listOpen(priority);
        // Sent through the window, so the open list gets the key first, as it would for a user.
        userKey(editor, Qt::Key_Tab);
        userClick(f.child<QWidget>(editor, "deCorrectionDate"));
        // The text after leaving the field is the reference: later steps must neither change it
        // nor store anything else.
        shown = priority->text();

        if (then == "plan list") {
            RVLModalAnswerer::instance()->answer(
                [](QWidget* list) { QTest::mouseClick(list->findChild<QPushButton*>("pbClose"), Qt::LeftButton); });
            userClick(f.child<QPushButton>(editor, "pbPlanDialog"));
        } else if (then == "plan editor") {
            RVLModalAnswerer::instance()->answer([](QWidget* planEditor) {
                static_cast<QDialog*>(planEditor)->accept();
            });
            userClick(f.child<QPushButton>(editor, "pbPlanEditor"));
        } else if (then == "photo list") {
            RVLModalAnswerer::instance()->answer(
                [](QWidget* list) { QTest::mouseClick(list->findChild<QPushButton*>("pbClose"), Qt::LeftButton); });
            userClick(f.child<QPushButton>(editor, "pbPhotoEditor"));
        } else {
            // Company and status share this branch and differ in the names of their widgets; even
            // the OK buttons are spelled differently.
            const bool company = then == "company";
            RVLModalAnswerer::instance()->answer([company](QWidget* dialog) {
                QTest::keyClicks(dialog->findChild<QLineEdit*>(company ? "leType" : "leText"), "Neu");
                QTest::mouseClick(dialog->findChild<QPushButton*>(company ? "pbOk" : "pbOK"), Qt::LeftButton);
            });
            QComboBox* list = f.child<QComboBox>(editor, company ? "cbxCompany" : "cbxStatus");
            list->setFocus();
            QTest::keyClick(list, Qt::Key_Home);
        }
        // No answer may be left over, which proves that the window really opened and was closed by
        // its script.
        QCOMPARE(RVLModalAnswerer::instance()->pendingAnswers(), 0);
        QCOMPARE(priority->text(), shown);
        userClick(f.okButton(editor));
    });
    QVERIFY(listWasOpen);
    // The completer may adjust the capitals to its own entry, so "hoch" and "Hoch" are both
    // accepted, but the stored text must match the shown one exactly.
    QVERIFY2(shown.compare("hoch", Qt::CaseInsensitive) == 0, qPrintable(shown));
    QCOMPARE(f.stored(id, "priority").toString(), shown);
    QVERIFY(modifiedProject);
}

void TestDefectEditor::escapeInField_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("listOpen");
    // "Fl" opens the list with "Flur"; "Wohnen" matches nothing.
    QTest::newRow("list open: Escape closes it") << "Fl" << true;
    QTest::newRow("no list: Escape is the dialog's") << "Wohnen" << false;
}

// Escape belongs to the suggestion list while that is open and to the dialog otherwise. In the
// first case the typed text is stored with OK, in the second the row stays empty.
void TestDefectEditor::escapeInField()
{
    QFETCH(QString, typed);
    QFETCH(bool, listOpen);
    const int id = standardDefect({{"roomname", QString()}});
    bool wasOpen = false;
    bool openAfterEscape = false;
    QString textAfterEscape;
    f.edit(id, [&](RVLDefectEditor* editor) {
        QLineEdit* room = f.child<QLineEdit>(editor, "leRoomName");
        userClick(room);
        userType(editor, typed);
        // The qualified name is needed because the local variable of the same name hides the
        // function.
        wasOpen = ::listOpen(room);
        userKey(editor, Qt::Key_Escape);
        openAfterEscape = editor->isVisible();
        textAfterEscape = room->text();
        // Without an open list Escape has already cancelled the dialog, and there is no OK left to
        // click.
        if (openAfterEscape)
            userClick(f.okButton(editor));
    });
    QCOMPARE(wasOpen, listOpen);
    // The field is never emptied behind the user's back: either the list
    // closed and the text stays, or the dialog was cancelled as a whole.
    QCOMPARE(openAfterEscape, listOpen);
    if (listOpen)
        QCOMPARE(textAfterEscape, typed);
    QCOMPARE(f.stored(id, "roomname").toString(), listOpen ? typed : QString());
}

// A single click outside the open list has to close it and also put the cursor into the clicked
// field; the user must not have to click twice.
void TestDefectEditor::clickWhileListOpen()
{
    const int id = standardDefect({{"roomname", QString()}, {"roombook_number", QString()}});
    bool wasOpen = false;
    QWidget* focusAfterClick = nullptr;
    QLineEdit* roomBook = nullptr;
    f.edit(id, [&](RVLDefectEditor* editor) {
        QLineEdit* room = f.child<QLineEdit>(editor, "leRoomName");
        roomBook = f.child<QLineEdit>(editor, "leRoomBookNo");
        userClick(room);
        userType(editor, "Fl");
        wasOpen = listOpen(room);
        userClick(roomBook);
        focusAfterClick = QApplication::focusWidget();
        // Typed without a further click, so the characters land wherever the first click left the
        // focus.
        userType(editor, "A7");
        userClick(f.okButton(editor));
    });
    QVERIFY(wasOpen);
    // Both pointers are compared as addresses and not followed, because the editor has been closed
    // by now.
    QCOMPARE(focusAfterClick, static_cast<QWidget*>(roomBook));
    QCOMPARE(f.stored(id, "roomname").toString(), QString("Fl"));
    QCOMPARE(f.stored(id, "roombook_number").toString(), QString("A7"));
}

void TestDefectEditor::destroyedWithFocusedField_data()
{
    QTest::addColumn<QString>("field");
    QTest::newRow("priority") << "lePriority";
    QTest::newRow("type") << "leType";
    QTest::newRow("room name") << "leRoomName";
    QTest::newRow("deadline") << "deCorrectionDate";
    QTest::newRow("description") << "teDescription";
}

void TestDefectEditor::destroyedWithFocusedField()
{
    // A field that has the focus while the dialog is torn down loses it from
    // inside the widgets' destruction; nothing may reach the editor then. A
    // build with the undefined-behaviour checks reports any such call.
    QFETCH(QString, field);
    const int id = standardDefect();
    // Built directly and not through the main window's slot, so that the test owns the editor and
    // can delete it while it is shown.
    auto* editor = new RVLDefectEditor(f.defects()->index(f.defects()->rowById(id), 0), f.project(), f.defects(),
                                       nullptr, id, f.window.get());
    editor->show();
    QVERIFY(QTest::qWaitForWindowExposed(editor));
    QApplication::setActiveWindow(editor);
    QWidget* focused = f.child<QWidget>(editor, qPrintable(field));
    focused->setFocus();
    // Deleting the editor tests nothing unless the field really has the focus, so the test waits
    // for it.
    QTRY_VERIFY(focused->hasFocus());
    // Unsaved text gives the field something it could hand over when it loses the focus during
    // destruction.
    QTest::keyClicks(focused, " x");
    delete editor;
    // Discards whatever the field passed to the shared model before the deletion, so that nothing
    // is stored when the project closes.
    f.defects()->revertAll();
    QCOMPARE(f.stored(id, "priority").toString(), QString("B"));
}

void TestDefectEditor::typingGoesOnAcrossWindows_data()
{
    // Typed first; the cursor then goes back by "back" keys (selecting with
    // Shift when "select" is set); another window is active for a while;
    // then "removed" characters are deleted forwards and "after" is typed.
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("back");
    QTest::addColumn<bool>("select");
    QTest::addColumn<int>("removed");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("result");
    const QString typed = "Riss der Wand";
    // "Riss der Wand" has 13 characters; 8 steps back leave the cursor after "Riss ", where "in "
    // makes it "Riss in der Wand".
    QTest::newRow("description, cursor") << "teDescription" << "description" << typed << 8 << false << 0 << "in "
                                         << "Riss in der Wand";
    // Four steps back with Shift select "Wand", which the first letter of "Decke" replaces. The
    // selection must therefore survive the change of windows as well.
    QTest::newRow("description, selection") << "teDescription" << "description" << typed << 4 << true << 0
                                            << "Decke" << "Riss der Decke";
    QTest::newRow("type") << "leType" << "type" << typed << 8 << false << 0 << "in " << "Riss in der Wand";
    QTest::newRow("type, selection") << "leType" << "type" << typed << 4 << true << 0 << "Decke"
                                     << "Riss der Decke";
    QTest::newRow("author") << "leUserId" << "user_id" << "M" << 1 << false << 0 << "K" << "KM";
    QTest::newRow("room") << "leRoomName" << "roomname" << typed << 8 << false << 0 << "in " << "Riss in der Wand";
    // From the end of "EG 12" two steps back lead in front of the 12, and the hyphen gives "EG
    // -12".
    QTest::newRow("room-book number") << "leRoomBookNo" << "roombook_number" << "EG 12" << 2 << false << 0 << "-"
                                      << "EG -12";
    QTest::newRow("correction instruction") << "leCorrectionInstruction" << "correction_instruction" << typed << 8
                                            << false << 0 << "in " << "Riss in der Wand";
    QTest::newRow("priority") << "lePriority" << "priority" << "hoch" << 4 << false << 0 << "sehr " << "sehr hoch";
    // Four steps back stand in front of the year; four deletions remove 2018 and 2019 takes its
    // place. While the year is missing the field holds no complete date.
    QTest::newRow("creation date") << "deCreationDate" << "creation_date" << "10.03.2018" << 4 << false << 4
                                   << "2019" << "10.03.2019";
    QTest::newRow("correction date") << "deCorrectionDate" << "correction_date" << "10.03.2018" << 4 << false << 4
                                     << "2019" << "10.03.2019";
}

// When the field hands over its text on losing the focus, the model's answer could set the text
// anew and move the cursor to the end. The test notices that, because the second part of the
// typing would then land in the wrong place.
void TestDefectEditor::typingGoesOnAcrossWindows()
{
    // On a desktop the dialog loses the focus to any other window (another
    // program, a list under the pointer where the focus follows the mouse);
    // the field hands its text to the row then. Back in the dialog, typing
    // goes on where the cursor stood.
    QFETCH(QString, field);
    QFETCH(QString, column);
    QFETCH(QString, typed);
    QFETCH(int, back);
    QFETCH(bool, select);
    QFETCH(int, removed);
    QFETCH(QString, after);
    QFETCH(QString, result);
    const int id = standardDefect();
    QString shown;
    f.edit(id, [&](RVLDefectEditor* editor) {
        QWidget* edit = f.child<QWidget>(editor, qPrintable(field));
        // The fields lie in a scroll area, and userClick() clicks a position in the window, so the
        // field has to be scrolled into view first.
        f.child<QScrollArea>(editor, "saFields")->ensureWidgetVisible(edit);
        userClick(edit);
        QTRY_VERIFY(edit->hasFocus());
        userKey(editor, Qt::Key_A, Qt::ControlModifier);
        userType(editor, typed);
        for (int i = 0; i < back; ++i)
            userKey(editor, Qt::Key_Left, select ? Qt::ShiftModifier : Qt::NoModifier);

        // Another program's window becomes the active one.
        QApplication::setActiveWindow(nullptr);
        // The loss of focus is what makes the field pass on its text; without it the rest of the
        // test would prove nothing.
        QVERIFY(!edit->hasFocus());
        QApplication::setActiveWindow(editor);
        QTRY_VERIFY(edit->hasFocus());

        for (int i = 0; i < removed; ++i)
            userKey(editor, Qt::Key_Delete);
        userType(editor, after);
        // Read as a property, so that one line serves text edits and line edits alike.
        shown = edit->property(edit->inherits("QTextEdit") ? "plainText" : "text").toString();
        userClick(f.okButton(editor));
        QVERIFY(!editor->isVisible());
    });
    QCOMPARE(shown, result);
    QString stored = f.stored(id, column).toString();
    // The stored forms differ from what was typed, so they are converted back before comparing:
    // the description from HTML to plain text, a date such as 2019-03-10 to 10.03.2019.
    if (column == "description")
        stored = QTextDocumentFragment::fromHtml(stored).toPlainText();
    else if (column.endsWith("date") || column.startsWith("deadline"))
        stored = RVLProject::date2String(f.stored(id, column).toDate());
    QCOMPARE(stored, result);
}

void TestDefectEditor::halfTypedDateAtOk_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("OK clicked") << "click";
    // The press moves the focus out of the field; a box that opened then
    // would take the release, and OK would never be clicked.
    QTest::newRow("OK held a moment") << "hold";
    QTest::newRow("Return in the field") << "return";
}

// The three ways to OK reach the field differently: a click and a held press take the focus away
// first, while Return leaves it in the field. Each must lead to the same single warning.
void TestDefectEditor::halfTypedDateAtOk()
{
    // OK while a date field holds a text that is no date: one warning, the
    // editor stays open with the user in that field and the text as typed,
    // and the defect keeps its date.
    QFETCH(QString, how);
    // A valid date is stored beforehand, so that the half-typed text could be seen to overwrite or
    // empty it.
    const int id = standardDefect({{"deadline_1", QDate(2018, 3, 1)}});
    RVLModalAnswerer::instance()->clearShown();
    // The boxes with an icon: the editor itself is shown modally too.
    const auto warnings = [] {
        QStringList titles;
        for (const RVLShownBox& box : RVLModalAnswerer::instance()->shown()) {
            if (box.icon != QMessageBox::NoIcon)
                titles << box.title;
        }
        return titles;
    };
    bool openAfterOk = false;
    bool inField = false;
    QString afterWarning;
    bool closedAtLast = false;
    f.edit(id, [&](RVLDefectEditor* editor) {
        auto* field = f.child<RVLDateEdit>(editor, "deDeadline1");
        f.child<QScrollArea>(editor, "saFields")->ensureWidgetVisible(field);
        userClick(field);
        QTRY_VERIFY(field->hasFocus());
        userKey(editor, Qt::Key_A, Qt::ControlModifier);
        userType(editor, "12.0");
        // Waits for the warning, whose moment depends on the way OK is given.
        RVLModalAnswerer::instance()->answer(QMessageBox::Ok);
        if (how == "click") {
            userClick(f.okButton(editor));
        } else if (how == "hold") {
            QPushButton* ok = f.okButton(editor);
            const QPoint at = ok->mapTo(editor, ok->rect().center());
            QTest::mousePress(editor->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
            QTest::qWait(50);
            // The button is still held down here, so the warning must not have come up yet.
            QVERIFY(warnings().isEmpty());
            QTest::mouseRelease(editor->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
        } else {
            userKey(editor, Qt::Key_Return);
        }
        // The warning may appear from the event loop after the click has returned, so the test
        // waits until its answer has been used.
        QTRY_COMPARE(RVLModalAnswerer::instance()->pendingAnswers(), 0);
        // Leaves time for a second warning, which would then turn up in the list compared at the
        // end.
        QTest::qWait(30);
        openAfterOk = editor->isVisible();
        // The offscreen platform does not hand the activation back after a
        // box.
        QApplication::setActiveWindow(editor);
        // Waits for the focus without failing on the spot; the result is checked after the editor
        // has been closed properly.
        inField = QTest::qWaitFor([field] { return field->hasFocus(); });
        afterWarning = field->text();
        // Typing goes on at the end of the kept text: "12.0" and "3.2019" give 12.03.2019, which
        // is a date, so the second OK closes the editor.
        userKey(editor, Qt::Key_End);
        userType(editor, "3.2019");
        userClick(f.okButton(editor));
        closedAtLast = !editor->isVisible();
    });
    QVERIFY(openAfterOk);
    QVERIFY(inField);
    QCOMPARE(afterWarning, QString("12.0"));
    // Exactly one title means that neither the loss of focus nor the second OK raised another
    // warning.
    QCOMPARE(warnings(), QStringList{"Format-Fehler"});
    QVERIFY(closedAtLast);
    QCOMPARE(f.stored(id, "deadline_1").toDate(), QDate(2019, 3, 12));
}

// The test class is declared in this source file, so its moc output has to be included here as
// well.
RVL_TEST_MAIN(TestDefectEditor)
#include "tst_defecteditor.moc"
