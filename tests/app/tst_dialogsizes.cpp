/*
 * Builds the program's dialogs by name over one real main window, shows them without running them,
 * and measures what Qt lays out or where the keyboard focus ends up. initTestCase must come first:
 * it makes the window, a project with one defect, a spell checker and an address file, which the
 * later tests share. factories() maps each name to the code that constructs the dialog, and make()
 * looks a name up there for the test functions. Sizes pass from one dialog to the next through
 * QSettings, so cleanup() removes those keys after each test row, while changes to the project
 * stay until cleanupTestCase closes it.
 */
#include "RVLImportTestSupport.h"
#include "RVLTestSupport.h"

#include "app/RVLGlobals.h"
#include "app/RVLLanguageDialog.h"
#include "app/RVLMainWindow.h"
#include "app/RVLShortHelpDialog.h"
#include "app/RVLUpdateDialog.h"
#include "defects/RVLCompanyDialog.h"
#include "defects/RVLDefectEditor.h"
#include "defects/RVLStatusDialog.h"
#include "filter/RVLFilterDialog.h"
#include "import/RVLDataImportDefectAssignDialog.h"
#include "import/RVLImportFromAppDialog.h"
#include "import/RVLInitialImportDialog.h"
#include "import/RVLSiteJournalDataImport.h"
#include "masterdata/RVLCompanyImportDBDialog.h"
#include "masterdata/RVLCompanyImportDialog.h"
#include "masterdata/RVLCompanyImportFieldAssignDialog.h"
#include "masterdata/RVLCompanyImportSelectDialog.h"
#include "masterdata/RVLMasterDataDialog.h"
#include "photos/RVLPhotoEditor.h"
#include "photos/RVLPhotoInfoDialog.h"
#include "photos/RVLSettingsImageSizeDialog.h"
#include "plans/RVLPlanEditor.h"
#include "plans/RVLPlanGraphicsScene.h"
#include "plans/RVLPlanInfoDialog.h"
#include "plans/RVLPlanInfoEditor.h"
#include "plans/RVLStandardMarkerDialog.h"
#include "print/RVLLogoDialog.h"
#include "print/RVLPrintModeSelectDialog.h"
#include "project/RVLProject.h"
#include "project/RVLSqlTableModel.h"
#include "textaids/RVLCompleterDialog.h"
#include "textaids/RVLSpellChecker.h"
#include "textaids/RVLSpellCheckerDialog.h"
#include "widgets/RVLDateEdit.h"
#include "widgets/RVLProgressDialog.h"
#include "widgets/RVLTextEditor.h"
#include "widgets/RVLTextInputDialog.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QDate>
#include <QFile>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLayout>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QSettings>

#include <functional>
#include <memory>

// Every dialog of the program on a common laptop screen, 1366 x 768, at
// the font an X11 desktop gives a program: each opens no larger than the
// screen less a window frame and a panel, with its buttons inside, and a
// stored size larger than the screen is taken back to it. The defect
// editor keeps its size whatever the length of the company names. And a
// click on what a window only shows (blank space between its fields, a
// preview, a logo) leaves the keys where they were.
class TestDialogSizes : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void fitsLaptopScreen_data();
    void fitsLaptopScreen();
    void longCompanyKeepsEditorWidth();
    void storedSizeKeptOnScreen_data();
    void storedSizeKeptOnScreen();
    void clickOnWhatIsOnlyShown_data();
    void clickOnWhatIsOnlyShown();

private:
    using Factory = std::function<QDialog*(TestDialogSizes&)>;
    // Static, so an entry gets the test object as its argument instead of capturing it.
    static QMap<QString, Factory> factories();
    std::unique_ptr<QDialog> make(const QString& name);
    QDialog* defectEditor();
    int addCompany(const QString& name);
    void setCompanyOfDefect(int companyId);

    std::unique_ptr<RVLMainWindow> m_window;
    std::unique_ptr<RVLSpellChecker> m_checker;
    // One scene for the defect editor and the plan editor; both get its address, so it has to
    // outlive them.
    RVLPlanGraphicsScene m_scene;
    // The import assignment dialog gets the address of this item, not a copy, so it is a member
    // that outlives the dialog. It has no candidates except while clickOnWhatIsOnlyShown runs.
    UnassignedDefectListItem m_importItem{"B-001", 26, "Fliesen lose", "Farbe GmbH", "", "R7", QDate(), 2};
    QString m_addressFile;
    // The id of the one defect in the project, -1 until initTestCase has appended it. The id is
    // kept rather than the row, which is looked up anew at each use.
    int m_defectId = -1;
};

namespace {

// Less the frame and panel below, a dialog has 1366 - 10 = 1356 by 768 - 64 = 704 pixels to fit
// into.
const QSize LaptopScreen(1366, 768);
// A title bar and borders around the window, a panel along one edge.
const QSize FrameAndPanel(10, 64);

// The widget's rectangle in the coordinates of window, which must be one of its ancestors. A
// button at (10, 5) in a box that lies at (20, 30) in the window gives a rectangle starting at
// (30, 35).
QRect shownRect(QWidget* widget, QWidget* window)
{
    return QRect(widget->mapTo(window, QPoint(0, 0)), widget->size());
}

// A button is whole on screen unless a parent cuts it; inside a scroll
// area it can be scrolled to.
bool cutByParent(QWidget* button, QWidget* window)
{
    // Starts in the coordinates of the direct parent and is moved one level up per turn. The walk
    // ends below window, whose own rectangle is not compared here; for push buttons with a text
    // fitsLaptopScreen does that through shownRect.
    QRect rect = button->geometry();
    for (QWidget* parent = button->parentWidget(); parent && parent != window; parent = parent->parentWidget()) {
        // Asked before the size comparison: a button scrolled out of view lies outside the
        // viewport and would otherwise count as cut. Parents above the scroll area are not looked
        // at any more.
        if (qobject_cast<QAbstractScrollArea*>(parent->parentWidget())
            && parent == static_cast<QAbstractScrollArea*>(parent->parentWidget())->viewport())
            return false;
        // A button 40 wide at x = 90 ends at 130, so a parent 120 wide cuts it.
        if (!parent->rect().contains(rect))
            return true;
        // Into the coordinates of the next parent: with this one at (20, 30), a button at (90, 5)
        // is at (110, 35) for the next comparison. Without this step the button would be compared
        // with the wrong origin from the second parent on.
        rect.translate(parent->pos());
    }
    return false;
}

} // namespace

void TestDialogSizes::initTestCase()
{
    // The offscreen platform's 12-point font is nobody's desktop; X11
    // desktops give a program 9 points of their sans-serif font.
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        QApplication::setFont(QFont("Sans Serif", 9));
    // Stored before the first window is built, so whatever reads the setting from then on finds
    // German.
    QSettings().setValue("Language", int(QLocale::German));
    m_window.reset(new RVLMainWindow);
    // The factories read this global when they run and pass it on as the parent, so it has to be
    // set before the first make().
    mainWindow = m_window.get();
    m_window->resize(1200, 700);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    m_window->init();
    QVERIFY(m_window->project()->validProject());
    RVLSqlTableModel* defects = m_window->project()->modelDefect();
    const int row = m_window->project()->appendDefect();
    // The id is read before the submit, while row is sure to be the new defect. EditRole asks for
    // the stored value rather than a text made for display.
    m_defectId = defects->data(row, "id", Qt::EditRole).toInt();
    QVERIFY(defects->submitAll(true));
    m_checker.reset(new RVLSpellChecker(RVLTest::newTempDir() + "/user.txt"));
    m_addressFile = RVLTest::newTempDir() + "/adressen.csv";
    QFile file(m_addressFile);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // A heading row and one record, separated by semicolons, for the company import that starts
    // from an address file.
    file.write("Gewerk;Vorname;Name;Firma\nMaler;Anna;Berg;Farbe GmbH\n");
    // Closing writes out what QFile still buffers, so that a dialog opening the file by its name
    // finds both rows.
    file.close();
    // Appending the defect has changed the project; the tests start with the flag down.
    modifiedProject = false;
}

void TestDialogSizes::cleanupTestCase()
{
    // The tests have added a company and changed the defect since the flag was last cleared, so it
    // is cleared again right before the close.
    if (m_window) {
        modifiedProject = false;
        m_window->project()->closeProject();
    }
    // The project is reached through the window, so it is closed first, and the global pointer is
    // emptied once the window it named is gone.
    m_window.reset();
    mainWindow = nullptr;
}

// Qt Test calls this after each data row, also after a failed one. A size left by one dialog would
// otherwise decide how the next row's dialog opens, and an answer set up in one row could be used
// up in another.
void TestDialogSizes::cleanup()
{
    RVLModalAnswerer::instance()->clearAnswers();
    const QStringList geometries = {"DefectDialog/Geometry", "StatusDialog/Geometry", "MasterDataDialog/Geometry",
                                    "PhotoInfoDialog/Geometry", "PlanInfoDialog/Geometry", "CompleterDialog/Geometry"};
    // A dialog that comes to store its size under a new key needs that key in the list above.
    for (const QString& key : geometries)
        QSettings().remove(key);
}

// The table is made anew at each call, but nothing in it constructs a dialog until its entry is
// called, so fitsLaptopScreen_data can ask for the names alone. The names are also used as text by
// the other data functions, so a renamed entry has to be renamed there too. The caller owns the
// dialog an entry returns.
QMap<QString, TestDialogSizes::Factory> TestDialogSizes::factories()
{
    return {
        {"company", [](TestDialogSizes&) -> QDialog* { return new RVLCompanyDialog(mainWindow); }},
        {"company import (address file)",
         [](TestDialogSizes& t) -> QDialog* {
             return new RVLCompanyImportDialog(t.m_window->project(), t.m_addressFile, mainWindow);
         }},
        {"company import (fields)",
         [](TestDialogSizes& t) -> QDialog* {
             const QList<QStringList> records = {{"Gewerk", "Vorname", "Name", "Firma", "Straße", "PLZ", "Ort"},
                                                 {"Maler", "Anna", "Berg", "Farbe GmbH", "Weg 1", "12345", "Bad X"}};
             return new RVLCompanyImportFieldAssignDialog(t.m_window->project(), records, 7, 1, mainWindow);
         }},
        {"company import (other project or journal)",
         [](TestDialogSizes& t) -> QDialog* { return new RVLCompanyImportDBDialog(t.m_window->project(), mainWindow); }},
        {"company import (source)",
         [](TestDialogSizes& t) -> QDialog* {
             return new RVLCompanyImportSelectDialog(t.m_window->project(), mainWindow);
         }},
        {"completer", [](TestDialogSizes&) -> QDialog* { return new RVLCompleterDialog(mainWindow); }},
        {"defect editor", [](TestDialogSizes& t) -> QDialog* { return t.defectEditor(); }},
        {"filter (compact)",
         [](TestDialogSizes& t) -> QDialog* { return new RVLFilterDialog(t.m_window->project(), 2, mainWindow); }},
        {"filter (detailed)",
         [](TestDialogSizes& t) -> QDialog* { return new RVLFilterDialog(t.m_window->project(), 1, mainWindow); }},
        {"import assignment",
         [](TestDialogSizes& t) -> QDialog* {
             return new RVLDataImportDefectAssignDialog(t.m_window->project(), &t.m_importItem, mainWindow);
         }},
        {"import from app",
         [](TestDialogSizes& t) -> QDialog* { return new RVLImportFromAppDialog(t.m_window->project(), mainWindow); }},
        {"initial import",
         [](TestDialogSizes&) -> QDialog* {
             // Three lines of text, as the size this dialog needs may depend on what it has to
             // show.
             return new RVLInitialImportDialog(QString("Import der Mängel und Firmen\n").repeated(3), mainWindow);
         }},
        {"language", [](TestDialogSizes&) -> QDialog* { return new RVLLanguageDialog(mainWindow); }},
        {"logo", [](TestDialogSizes& t) -> QDialog* { return new RVLLogoDialog(t.m_window->project(), mainWindow); }},
        {"master data",
         [](TestDialogSizes& t) -> QDialog* {
             // Constructed first and then filled by init(), as are the photo list, the plan list
             // and the status dialog. It happens here because the callers of make() only show what
             // they get.
             auto* dialog = new RVLMasterDataDialog(t.m_window->project(), mainWindow);
             dialog->init();
             return dialog;
         }},
        {"photo editor",
         [](TestDialogSizes& t) -> QDialog* {
             // At 1600 x 1200 the photo is larger than the laptop screen in both directions, so an
             // editor that grew with its picture would fail the size test. The plan below, 2400 x
             // 1600, does the same for the plan editor.
             QPixmap photo(1600, 1200);
             photo.fill(Qt::gray);
             return new RVLPhotoEditor(t.m_window->project(), -1, photo, mainWindow);
         }},
        {"photo list",
         [](TestDialogSizes& t) -> QDialog* {
             auto* dialog = new RVLPhotoInfoDialog(t.m_window->project(), t.m_defectId, mainWindow);
             dialog->init();
             return dialog;
         }},
        {"photo size",
         [](TestDialogSizes& t) -> QDialog* {
             return new RVLSettingsImageSizeDialog(RVLSettingsImageSizeDialog::SETTINGS_IMAGE_SIZE_PHOTOS,
                                                   t.m_window->project(), mainWindow);
         }},
        {"plan editor",
         [](TestDialogSizes& t) -> QDialog* {
             QPixmap plan(2400, 1600);
             plan.fill(Qt::white);
             // The scene is the test's own member; the plan editor is only given its address.
             return new RVLPlanEditor(&t.m_scene, t.m_window->project(), -1, plan, t.m_defectId, false, true,
                                      mainWindow);
         }},
        {"plan list",
         [](TestDialogSizes& t) -> QDialog* {
             auto* dialog = new RVLPlanInfoDialog(t.m_window->project(), t.m_defectId, mainWindow);
             dialog->init();
             return dialog;
         }},
        {"plan data", [](TestDialogSizes&) -> QDialog* { return new RVLPlanInfoEditor(mainWindow); }},
        {"print mode",
         [](TestDialogSizes& t) -> QDialog* { return new RVLPrintModeSelectDialog(t.m_window->project(), mainWindow); }},
        {"program information", [](TestDialogSizes&) -> QDialog* { return new RVLShortHelpDialog(mainWindow); }},
        {"progress",
         [](TestDialogSizes&) -> QDialog* {
             return new RVLProgressDialog(mainWindow, "Import der Mängel", "Mangel 1 von 10", 0, 10, 1);
         }},
        {"spelling", [](TestDialogSizes& t) -> QDialog* { return new RVLSpellCheckerDialog(t.m_checker.get(), mainWindow); }},
        {"standard marker",
         [](TestDialogSizes& t) -> QDialog* { return new RVLStandardMarkerDialog(t.m_window->project(), mainWindow); }},
        {"status",
         [](TestDialogSizes& t) -> QDialog* {
             auto* dialog = new RVLStatusDialog(t.m_window->project(), mainWindow);
             dialog->init();
             return dialog;
         }},
        {"text", [](TestDialogSizes&) -> QDialog* { return new RVLTextEditor(Qt::black, 1, mainWindow); }},
        {"text input", [](TestDialogSizes&) -> QDialog* { return new RVLTextInputDialog(mainWindow); }},
        {"update", [](TestDialogSizes&) -> QDialog* { return new RVLUpdateDialog(mainWindow); }},
    };
}

// A name the table lacks yields an empty function and so a null pointer, which the callers check
// with QVERIFY before they go on. The dialog has the main window as its parent, but the unique_ptr
// deletes it earlier, and a deleted child leaves its parent's list by itself.
std::unique_ptr<QDialog> TestDialogSizes::make(const QString& name)
{
    const Factory factory = factories().value(name);
    std::unique_ptr<QDialog> dialog(factory ? factory(*this) : nullptr);
    // Shown without running it, as the program runs it.
    if (dialog)
        dialog->setWindowModality(Qt::NonModal);
    return dialog;
}

// The row is looked up by id at each call, so an editor opened after a submit still gets the same
// defect. The caller has to delete the editor.
QDialog* TestDialogSizes::defectEditor()
{
    RVLSqlTableModel* defects = m_window->project()->modelDefect();
    return new RVLDefectEditor(defects->index(defects->rowById(m_defectId), 0), m_window->project(), defects,
                               &m_scene, m_defectId, mainWindow);
}

// Returns the id of the new company, or -1 if the row could not be appended, filled or submitted.
// The id is read before the submit, so the result does not depend on the row keeping its place
// afterwards.
int TestDialogSizes::addCompany(const QString& name)
{
    RVLSqlTableModel* companies = m_window->project()->modelCompany();
    const int row = m_window->project()->appendCompany("Rohbau");
    if (row < 0 || !companies->setData(row, "company", name))
        return -1;
    const int id = companies->data(row, "id", Qt::EditRole).toInt();
    return companies->submitAll(true) ? id : -1;
}

// A failed QVERIFY leaves only this function: the failure is recorded, but the calling test runs
// on.
void TestDialogSizes::setCompanyOfDefect(int companyId)
{
    RVLSqlTableModel* defects = m_window->project()->modelDefect();
    QVERIFY(defects->setData(defects->rowById(m_defectId), "company_id", companyId));
    QVERIFY(defects->submitAll(true));
}

// The rows come from the table itself, so a dialog added to factories() is tested without a change
// here. QMap hands its keys out sorted, which sets the order of the rows.
void TestDialogSizes::fitsLaptopScreen_data()
{
    QTest::addColumn<QString>("name");
    const QStringList names = factories().keys();
    for (const QString& name : names)
        QTest::newRow(qPrintable(name)) << name;
}

void TestDialogSizes::fitsLaptopScreen()
{
    QFETCH(QString, name);
    std::unique_ptr<QDialog> dialog = make(name);
    QVERIFY(dialog);
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    // Layout requests still waiting in the event queue are carried out before anything is
    // measured.
    QCoreApplication::processEvents();
    const QString folder = qEnvironmentVariable("RVL_SCREENSHOT_DIR");
    // Pictures are saved only if the variable names a folder; "photo list" becomes photo-list.png
    // there.
    if (!folder.isEmpty())
        dialog->grab().save(folder + "/" + QString(name).replace(' ', '-') + ".png");

    // 1356 x 704 pixels.
    const QSize room = LaptopScreen - FrameAndPanel;
    // The larger of the layout's need and any fixed minimum, taken separately for width and
    // height: 400 x 300 and 500 x 200 give 500 x 300.
    const QSize least = dialog->minimumSizeHint().expandedTo(dialog->minimumSize());
    QVERIFY2(least.width() <= room.width() && least.height() <= room.height(),
             qPrintable(QString("needs at least %1 x %2").arg(least.width()).arg(least.height())));
    QVERIFY2(dialog->width() <= room.width() && dialog->height() <= room.height(),
             qPrintable(QString("opens at %1 x %2").arg(dialog->width()).arg(dialog->height())));
    // Every button can be reached within the window, also at the least
    // size it can be given: no tool of a palette is cut off.
    const QList<QPushButton*> buttons = dialog->findChildren<QPushButton*>();
    // isVisibleTo leaves out what is hidden inside the dialog, such as a button on a tab page that
    // is not in front. Push buttons without a text are left to the check with cutByParent below.
    for (QPushButton* button : buttons) {
        if (button->isVisibleTo(dialog.get()) && !button->text().isEmpty())
            QVERIFY2(dialog->rect().contains(shownRect(button, dialog.get())), qPrintable(button->text()));
    }
    // Every date field shows a whole date beside its arrow button.
    const QString date = RVLProject::date2String(QDate(2000, 12, 28));
    const QList<RVLDateEdit*> dateFields = dialog->findChildren<RVLDateEdit*>();
    // First the size it opened with, then the least one, where a row of tools or a date field is
    // the first to run out of room.
    for (const QSize& size : {dialog->size(), least}) {
        dialog->resize(size);
        // The new size reaches the children through the layout; without this the old positions
        // could be measured.
        QCoreApplication::processEvents();
        const QList<QAbstractButton*> all = dialog->findChildren<QAbstractButton*>();
        for (QAbstractButton* button : all) {
            if (button->isVisibleTo(dialog.get()))
                QVERIFY2(!cutByParent(button, dialog.get()),
                         qPrintable(QString("%1 at %2 x %3").arg(button->objectName()).arg(size.width()).arg(size.height())));
        }
        for (RVLDateEdit* field : dateFields) {
            if (!field->isVisibleTo(dialog.get()))
                continue;
            // The field gets its own text back before the check, because a failing QVERIFY2 leaves
            // the function at once. dateFieldCut returns an empty string when the whole date can
            // be seen.
            const QString shown = field->text();
            field->setText(date);
            const QString cut = RVLTest::dateFieldCut(field);
            field->setText(shown);
            QVERIFY2(cut.isEmpty(), qPrintable(QString("%1 at %2 x %3: %4")
                                                   .arg(field->objectName())
                                                   .arg(size.width())
                                                   .arg(size.height())
                                                   .arg(cut)));
        }
    }

    dialog->reject();
}

// Opens the editor three times: without a stored size and company to get the reference width, then
// with the long name, which must give the same width, and last with the size the second one
// stored.
void TestDialogSizes::longCompanyKeepsEditorWidth()
{
    // Without a stored size the editor opens as wide as its form needs;
    // a company name of 128 characters changes nothing of that, while the
    // open list still shows the whole name.
    std::unique_ptr<QDialog> plain(defectEditor());
    plain->show();
    QVERIFY(QTest::qWaitForWindowExposed(plain.get()));
    const int width = plain->width();
    const int least = plain->minimumSizeHint().width();
    plain->reject();
    plain.reset();
    // Closing the first editor may have stored its size. The second one would then open with that
    // size, and equal widths would prove nothing about the company name.
    QSettings().remove("DefectDialog/Geometry");

    // The text has 37 characters, so four times is 148, cut to 128. The cut falls inside a word,
    // so the name does not end in a blank.
    const QString name = QString("Generalunternehmer Hoch- und Tiefbau ").repeated(4).left(128);
    QCOMPARE(name.size(), 128);
    const int company = addCompany(name);
    QVERIFY(company > 0);
    setCompanyOfDefect(company);

    std::unique_ptr<QDialog> editor(defectEditor());
    editor->show();
    QVERIFY(QTest::qWaitForWindowExposed(editor.get()));
    QCOMPARE(editor->width(), width);
    QCOMPARE(editor->minimumSizeHint().width(), least);
    auto* list = editor->findChild<QComboBox*>("cbxCompany");
    QVERIFY(list);
    QVERIFY(list->currentText().contains(name));
    // Measured in the font of the open list, which need not be that of the closed box.
    const int needed = QFontMetrics(list->view()->font()).horizontalAdvance(list->currentText());
    list->showPopup();
    // The list opens in a window of its own, so its width can differ from the editor's.
    QWidget* popup = list->view()->window();
    QTRY_VERIFY(popup->isVisible());
    const QString folder = qEnvironmentVariable("RVL_SCREENSHOT_DIR");
    if (!folder.isEmpty()) {
        editor->grab().save(folder + "/defect-editor-long-company.png");
        popup->grab().save(folder + "/defect-editor-long-company-list.png");
    }
    QVERIFY2(list->view()->minimumWidth() >= needed,
             qPrintable(QString("%1 < %2").arg(list->view()->minimumWidth()).arg(needed)));
    // The open list takes that width, as far as the screen has it.
    const int screenWidth = popup->screen()->availableGeometry().width();
    // A list wider than the screen cannot be shown whole: 900 needed on a screen 800 wide asks for
    // only 780, the 20 being left as a margin.
    QVERIFY2(popup->width() >= qMin(needed, screenWidth - 20),
             qPrintable(QString("%1 < %2").arg(popup->width()).arg(needed)));
    list->hidePopup();

    // What is stored is the size the window had, and the next editor, in
    // another project too, opens with it.
    editor->reject();
    // Deleted before the settings are read, so by then the editor has had every chance to store
    // its size.
    editor.reset();
    QVERIFY(QSettings().contains("DefectDialog/Geometry"));
    // With the long name gone from the defect, the last editor shows what the stored size alone
    // does.
    setCompanyOfDefect(0);
    std::unique_ptr<QDialog> again(defectEditor());
    again->show();
    QVERIFY(QTest::qWaitForWindowExposed(again.get()));
    QCOMPARE(again->width(), width);
    again->reject();
}

// Each row pairs a name from factories() with the settings key that dialog uses. The keys also
// have to be in the list of cleanup(), or the huge size would reach later tests.
void TestDialogSizes::storedSizeKeptOnScreen_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("key");
    QTest::newRow("defect editor") << "defect editor"
                                   << "DefectDialog/Geometry";
    QTest::newRow("master data") << "master data"
                                 << "MasterDataDialog/Geometry";
    QTest::newRow("photo list") << "photo list"
                                << "PhotoInfoDialog/Geometry";
    QTest::newRow("plan list") << "plan list"
                               << "PlanInfoDialog/Geometry";
    QTest::newRow("status") << "status"
                            << "StatusDialog/Geometry";
}

void TestDialogSizes::storedSizeKeptOnScreen()
{
    // A size stored on a larger screen comes back no larger than this one.
    QFETCH(QString, name);
    QFETCH(QString, key);
    {
        // A plain dialog stands in for one that was closed on a larger screen. saveGeometry gives
        // the form that restoreGeometry reads, and the block ends the large window before the
        // dialog under test is made.
        QDialog large;
        large.resize(3000, 2000);
        large.move(0, 0);
        large.show();
        QVERIFY(QTest::qWaitForWindowExposed(&large));
        QSettings().setValue(key, large.saveGeometry());
    }
    std::unique_ptr<QDialog> dialog = make(name);
    QVERIFY(dialog);
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    // Where the dialog's least size is larger than the screen (the test
    // platform's screen is small), it is that size.
    const QSize available = dialog->screen()->availableGeometry().size().expandedTo(dialog->minimumSize());
    QVERIFY2(dialog->width() <= available.width() && dialog->height() <= available.height(),
             qPrintable(QString("%1 x %2 on %3 x %4")
                            .arg(dialog->width())
                            .arg(dialog->height())
                            .arg(available.width())
                            .arg(available.height())));
    dialog->reject();
}

// Columns two and three go through find() in the test: "gvPlan" is an object name, while
// "QSpinBox" takes the first visible widget of that class or one derived from it.
void TestDialogSizes::clickOnWhatIsOnlyShown_data()
{
    QTest::addColumn<QString>("name"); // the dialog, or "main window"
    QTest::addColumn<QString>("field"); // an object name, else a class
    QTest::addColumn<QString>("shown"); // the same
    QTest::newRow("defect editor, beside the heading") << "defect editor"
                                                       << "deCorrectionDate"
                                                       << "gbCollection";
    QTest::newRow("plan list, its preview") << "plan list"
                                            << "tvPlanInfo"
                                            << "gvPlan";
    QTest::newRow("photo list, its preview") << "photo list"
                                             << "tvImageInfo"
                                             << "gvImage";
    QTest::newRow("logo, the picture") << "logo"
                                       << "QSpinBox"
                                       << "QScrollArea";
    QTest::newRow("standard marker, its preview") << "standard marker"
                                                  << "rbMarkerType1"
                                                  << "gvMarkerView";
    QTest::newRow("import assignment, between the candidates") << "import assignment"
                                                               << "QRadioButton"
                                                               << "QScrollArea";
    QTest::newRow("main window, the plan") << "main window"
                                           << "tvDefects"
                                           << "gvPlan";
}

void TestDialogSizes::clickOnWhatIsOnlyShown()
{
    // The user is in a field and clicks on a place of the window that takes
    // no keys: the keys stay in the field, and what he types next lands
    // there.
    QFETCH(QString, name);
    QFETCH(QString, field);
    QFETCH(QString, shown);
    std::unique_ptr<QDialog> dialog;
    // The main window is already there and stays open; only a dialog made here is closed at the
    // end.
    QWidget* window = m_window.get();
    // The import's defect has a candidate to choose.
    m_importItem.candidateIds = {m_defectId};
    // Set before make(), so the dialog finds the candidate when it is built. The guard empties the
    // list again on every way out, a failed check included, so other rows get the item as it was.
    const auto noCandidates = qScopeGuard([this] { m_importItem.candidateIds.clear(); });
    if (name != "main window") {
        dialog = make(name);
        QVERIFY(dialog);
        window = dialog.get();
    }
    window->show();
    // A widget has the keyboard focus only while its window is the active one, so this has to come
    // before setFocus.
    QApplication::setActiveWindow(window);
    QVERIFY(QTest::qWaitForWindowActive(window));
    const auto find = [window](const QString& what) -> QWidget* {
        // A name is taken as it is, visible or not; only the search by class skips hidden widgets.
        if (auto* named = window->findChild<QWidget*>(what))
            return named;
        const QList<QWidget*> all = window->findChildren<QWidget*>();
        for (QWidget* widget : all) {
            if (widget->inherits(qPrintable(what)) && widget->isVisible())
                return widget;
        }
        return nullptr;
    };
    QWidget* into = find(field);
    QWidget* onto = find(shown);
    QVERIFY(into && onto);
    into->setFocus(Qt::MouseFocusReason);
    QTRY_VERIFY(into->hasFocus());
    // Where nothing of the window lies over it: the middle of a view, the
    // blank right of a heading.
    QWidget* clicked = onto;
    QPoint at = onto->rect().center();
    if (auto* area = qobject_cast<QAbstractScrollArea*>(onto)) {
        // In a view the viewport, not the frame around it, receives the mouse, so the point is
        // taken from there.
        clicked = area->viewport();
        at = clicked->rect().center();
    } else {
        // Four pixels in from the right and top edges: a heading 300 wide is clicked at (296, 4),
        // beyond its fields.
        at = QPoint(onto->width() - 4, 4);
    }
    // The click goes to what lies there, as the window system hands it on.
    const QPoint inWindow = clicked->mapTo(window, at);
    // childAt returns null where no child lies, and then the window itself gets the click.
    QWidget* under = window->childAt(inWindow) ? window->childAt(inWindow) : window;
    // If another widget covered the point, the click would say nothing about the one named in the
    // row, so the test stops here.
    QVERIFY2(under == onto || onto->isAncestorOf(under), qPrintable(under->metaObject()->className()));
    // On a press Qt goes from the clicked widget up through its parents and gives the focus to the
    // first that accepts it by click. So a scroll area or group box around the place can take the
    // keys as well.
    QTest::mouseClick(under, Qt::LeftButton, Qt::NoModifier, under->mapFrom(window, inWindow));
    QCoreApplication::processEvents();
    // The first check is on the focus the window remembers, the second also needs the window to be
    // still active.
    QCOMPARE(window->focusWidget(), into);
    QVERIFY(into->hasFocus());
    if (dialog)
        dialog->reject();
}

RVL_TEST_MAIN(TestDialogSizes)

#include "tst_dialogsizes.moc"
