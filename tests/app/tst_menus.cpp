/*
 * Drives the main window's menu entries by triggering actions or calling slots, then checks the
 * menu, the project's tables and the flag modifiedProject. A modal dialog blocks the triggering
 * call, so a test first queues its answers in RVLModalAnswerer, in the order the dialogs will come
 * up, and afterwards expects pendingAnswers() to be 0. init() builds a fresh window per data row;
 * cleanup() resets the shared globals, settings and answers. Tests of repeated imports write a
 * journal, import it, rewrite it in a changed version and import again, so the company names show
 * which changes were taken.
 */
#include "RVLTestSupport.h"

#include "RVLJournalFixture.h"
#include "RVLProjectFixture.h"
#include "app/RVLGlobals.h"
#include "app/RVLLanguageDialog.h"
#include "app/RVLMainWindow.h"
#include "import/RVLImportFromAppDialog.h"
#include "import/RVLSiteJournalDataImport.h"
#include "project/RVLProject.h"
#include "project/RVLSqlTableModel.h"
#include "textaids/RVLSpellChecker.h"

#include <QAction>
#include <QCheckBox>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSettings>
#include <QSignalSpy>
#include <QSpacerItem>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QStringListModel>
#include <QTableView>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>

#include <memory>

namespace {

// Icon and label name what a click would do, not the present state: while a mode is off its entry
// carries the "ein" icon and the text ending in "einschalten".
const QString ICON_ON = ":/RVLMainWindow/Resources/icon-datenimport-automatisch-ein.ico";
const QString ICON_OFF = ":/RVLMainWindow/Resources/icon-datenimport-automatisch-aus.ico";
const QString NEW_ON = "Automatischen Import neuer Mängel und Firmen einschalten";
const QString NEW_OFF = "Automatischen Import neuer Mängel und Firmen ausschalten";
const QString UPDATE_ON = "Automatischen Import und Aktualisierung vorhandener Mängel und Firmen einschalten";
const QString UPDATE_OFF = "Automatischen Import und Aktualisierung vorhandener Mängel und Firmen ausschalten";

// The entries of the import menu whose visibility follows the project.
const QStringList IMPORT_ACTIONS = {"actionInitialDataImport",       "actionUpdateDataImport",
                                    "actionAutomaticNewRecordsImport", "actionAutomaticUpdateImport",
                                    "actionImportFromApp",           "actionImportRavelundCompanies",
                                    "actionImportSiteJournalCompanies", "actionImportCSVCompanies"};

// QIcon has no comparison of its own, so both are drawn at 32 pixels and compared as images. Two
// icons that fail to load would count as the same, which is why importMenu() first checks that the
// files load and differ.
bool sameIcon(const QIcon& icon, const QString& path)
{
    return icon.pixmap(32).toImage() == QIcon(path).pixmap(32).toImage();
}

// Tells a missing key (0) from a stored one (1) and from a duplicate (2 or more); -1 means the
// query itself failed. The switch tests use it to see that a mode is overwritten in place and not
// appended as a second row.
int metaRowCount(const QString& key)
{
    QSqlQuery query(RVLProject::database());
    query.prepare("SELECT COUNT(*) FROM meta WHERE key = :key");
    query.bindValue(":key", key);
    if (!query.exec() || !query.next())
        return -1;
    return query.value(0).toInt();
}

// Links the open project to a site journal and stores a mode; -1 stores none.
void setImportState(RVLProject* project, bool linked, int mode)
{
    // The path is an invented one with no journal behind it. It is enough for the menu, which
    // looks at whether a link is stored; an import that really starts from this state finds no
    // file.
    if (linked) {
        project->modelMeta()->appendRow({{"key", "siteJournalDatabasePath"}, {"value", "/daten/bau.jr2"}});
        // A failing QVERIFY leaves just this helper, not the test that called it. The test is
        // still marked as failed, but its remaining lines run on a project without the link.
        QVERIFY(project->modelMeta()->submitAll(true));
    }
    // With -1 table meta gets no row for the mode at all, which is a different case from a stored
    // 0: the next write of a mode is then an INSERT and not an UPDATE, as refusedSwitch() relies
    // on.
    if (mode >= 0)
        project->setAutomaticImportFlag(mode);
}

// What a file dialog showed when it came up.
struct SeenFileDialog {
    QString caption;
    QString directory;
    QStringList filters;
};

// Answers the next file dialog with the typed name, or cancels it when the
// name is null.
void answerFileDialog(SeenFileDialog* seen, const QString& typed)
{
    // The callback runs later, inside the call that opens the dialog, and writes through the
    // captured pointer. The caller's SeenFileDialog therefore has to live until that call has
    // returned, and its fields stay empty if no dialog comes up.
    RVLModalAnswerer::instance()->answerFileDialog(typed, [seen](QFileDialog* dialog) {
        seen->caption = dialog->windowTitle();
        seen->directory = dialog->directory().absolutePath();
        seen->filters = dialog->nameFilters();
    });
}

// In the completer dialog: reset to the delivered lists (the question is
// answered Ok), add "Keller" to the room names and two priorities, then OK.
void workCompleterDialog(QWidget* widget)
{
    auto* fields = widget->findChild<QTableView*>("tvFields");
    auto* values = widget->findChild<QListView*>("lvValues");
    // Makes the row with this name the current one, which decides whose values the right-hand list
    // shows. A name that is not found changes nothing, so the entry would then be added to the
    // field chosen before.
    auto choose = [fields](const QString& name) {
        for (int row = 0; row < fields->model()->rowCount(); ++row) {
            if (fields->model()->index(row, 0).data().toString() == name)
                fields->setCurrentIndex(fields->model()->index(row, 0));
        }
    };
    // Types an entry after the current one.
    auto add = [widget, values](const QString& entry) {
        widget->findChild<QPushButton*>("pbAddItem")->click();
        // The click makes the new row current and opens an editor on it, so the current index is
        // the way to reach both. It is read once, before the commit, because the check at the end
        // needs the same row again.
        const QModelIndex added = values->currentIndex();
        auto* editor = qobject_cast<QTextEdit*>(values->indexWidget(added));
        QVERIFY(editor);
        editor->setPlainText(entry);
        // What leaving the editor does: commit, then close.
        QAbstractItemDelegate* delegate = values->itemDelegate();
        emit delegate->commitData(editor);
        emit delegate->closeEditor(editor);
        // The view lets go of a closed editor only once events are processed, so this polls
        // instead of checking at once. Going on earlier would let the next choose() or add() meet
        // an editor that is still open.
        QTRY_VERIFY(!values->indexWidget(added));
    };
    // The click does not return until the reset question is answered. That answer must already be
    // queued by the caller, behind the one that opened this dialog.
    widget->findChild<QPushButton*>("pbResetDefaults")->click();
    choose("Mängel - Raumname");
    add("Keller");
    choose("Mängel - Priorität");
    add("Sofort");
    // Added after "Sofort", which is the current entry by now, so the list ends in "Sofort",
    // "Später" in that order. completerListsSurviveReset() compares the stored list with its
    // order.
    add("Später");
    widget->findChild<QPushButton*>("pbOk")->click();
}

} // namespace

// The import menu and the menu entries that open dialogs or switch something.
class TestMenus : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void importMenu_data();
    void importMenu();
    void openingLinkedProjectShowsUpdateEntries();
    void automaticSwitches_data();
    void automaticSwitches();
    void refusedSwitch_data();
    void refusedSwitch();
    void importEntriesStayQuietWithHelpOff();
    void updateQuestion_data();
    void updateQuestion();
    void updateQuestionBox();
    void updateQuestionLinesWhole_data();
    void updateQuestionLinesWhole();
    void updateQuestionLanguage_data();
    void updateQuestionLanguage();
    void companyImportFile_data();
    void companyImportFile();
    void addressFile_data();
    void addressFile();
    void importSlotsTakeTheirFirstStep_data();
    void importSlotsTakeTheirFirstStep();
    void initialImportEntry();
    void automaticImportOnOpening_data();
    void automaticImportOnOpening();
    void appImport_data();
    void appImport();
    void appImportStoreLink();
    void companyImportsRunTheirWindows_data();
    void companyImportsRunTheirWindows();
    void refusedAddressFileOpensNoWindow();

    void spellingWithoutChecker();
    void spellingOffAndOn();

    void enabledEntries_data();
    void enabledEntries();
    void noEntryDisabled();
    void completerListsSurviveReset();

    void screenshotImportMenu();

private:
    void makeWindow();
    // The window's project saved at path, filled by the initial import of
    // the journal (fromApp: of the app file) that has two companies.
    void importJournal(const QString& path, const QString& journal, bool fromApp);
    // The name is the action's object name. findChild() returns null for a name that does not
    // exist, and the tests use the result directly, so a renamed action has to be renamed in the
    // data rows and lists here as well.
    QAction* action(const QString& name) const { return m_window->findChild<QAction*>(name); }

    // The window under test, owned here. The global mainWindow points to the same object, so
    // makeWindow() and cleanup() change the two together.
    std::unique_ptr<RVLMainWindow> m_window;
};

// QTest calls this before every test function and data row. The language is stored before the
// window is built, so the window finds it from the start; the same number is part of the settings
// group "Completer_42" that completerListsSurviveReset() reads back.
void TestMenus::init()
{
    QSettings().setValue("Language", 42);
    makeWindow();
}

// Also called a second time by spellingOffAndOn() to replace the window from init(). The new
// window is constructed before reset() deletes the old one, so both exist for a moment, and the
// global is moved to the new one before its init() runs. The flag is cleared last, so a test
// starts unmodified whatever init() did.
void TestMenus::makeWindow()
{
    m_window.reset(new RVLMainWindow);
    mainWindow = m_window.get();
    m_window->init();
    modifiedProject = false;
}

// Runs after failed tests as well, so it cannot assume that a test got to its end: answers still
// queued are dropped first, or they would be given to dialogs of the next test. modifiedProject is
// cleared before closing, so the project goes without counting as changed, and again once the
// window is gone. The settings are emptied after the window's end, so what it may store while
// being destroyed is removed too.
void TestMenus::cleanup()
{
    RVLModalAnswerer::instance()->clearAnswers();
    RVLModalAnswerer::instance()->clearShown();
    if (m_window) {
        modifiedProject = false;
        m_window->project()->closeProject();
    }
    m_window.reset();
    mainWindow = nullptr;
    spellChecker = nullptr;
    modifiedProject = false;
    QSettings().clear();
    // The file in which addressFile() names its own documents folder. Left behind, it would still
    // redirect the documents folder for the tests that follow.
    QFile::remove(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/user-dirs.dirs");
}

// The columns run from the stored state (linked, mode) to what the menu must show. An empty
// newRecordsText means that text and icon of this entry are not checked.
void TestMenus::importMenu_data()
{
    QTest::addColumn<bool>("linked");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("visible");
    QTest::addColumn<QString>("newRecordsText");
    QTest::addColumn<QString>("newRecordsIcon");
    QTest::addColumn<QString>("updateText");
    QTest::addColumn<QString>("updateIcon");

    const QStringList always = {"actionImportFromApp", "actionImportRavelundCompanies",
                                "actionImportSiteJournalCompanies", "actionImportCSVCompanies"};
    // The order matters: importMenu() collects the visible names in the order of IMPORT_ACTIONS
    // and compares whole lists, so the link-dependent entries have to come before the four that
    // show in both states.
    const QStringList unlinked = QStringList{"actionInitialDataImport"} + always;
    const QStringList linked =
        QStringList{"actionUpdateDataImport", "actionAutomaticNewRecordsImport", "actionAutomaticUpdateImport"}
        + always;
    // In mode 2 changed and new records are both taken already, so the switch for new records
    // alone is not offered and its name is missing here.
    const QStringList linkedMode2 = QStringList{"actionUpdateDataImport", "actionAutomaticUpdateImport"} + always;

    // Without a link the mode does not count and the form's labels stay.
    QTest::newRow("no link") << false << -1 << unlinked << NEW_ON << ICON_ON << UPDATE_ON << ICON_ON;
    QTest::newRow("no link, mode 1") << false << 1 << unlinked << NEW_ON << ICON_ON << UPDATE_ON << ICON_ON;
    QTest::newRow("linked, mode absent") << true << -1 << linked << NEW_ON << ICON_ON << UPDATE_ON << ICON_ON;
    QTest::newRow("linked, mode 0") << true << 0 << linked << NEW_ON << ICON_ON << UPDATE_ON << ICON_ON;
    QTest::newRow("linked, mode 1") << true << 1 << linked << NEW_OFF << ICON_OFF << UPDATE_ON << ICON_ON;
    QTest::newRow("linked, mode 2") << true << 2 << linkedMode2 << QString() << QString() << UPDATE_OFF << ICON_OFF;
}

void TestMenus::importMenu()
{
    QFETCH(bool, linked);
    QFETCH(int, mode);
    QFETCH(QStringList, visible);
    QFETCH(QString, newRecordsText);
    QFETCH(QString, newRecordsIcon);
    QFETCH(QString, updateText);
    QFETCH(QString, updateIcon);

    // The two icons must differ, or the icon checks below prove nothing.
    QVERIFY(!QIcon(ICON_OFF).pixmap(32).isNull());
    QVERIFY(!sameIcon(QIcon(ICON_ON), ICON_OFF));

    setImportState(m_window->project(), linked, mode);
    // setImportState() works on the project alone, so the menu is brought up to date explicitly
    // before it is read.
    m_window->updateDataImportMenu();

    QStringList shown;
    // Walks the full list and not just the expected names, so an entry that shows although it
    // should be hidden makes the comparison fail too.
    for (const QString& name : IMPORT_ACTIONS) {
        if (action(name)->isVisible())
            shown << name;
    }
    QCOMPARE(shown, visible);
    if (!newRecordsText.isEmpty()) {
        QCOMPARE(action("actionAutomaticNewRecordsImport")->text(), newRecordsText);
        QVERIFY(sameIcon(action("actionAutomaticNewRecordsImport")->icon(), newRecordsIcon));
    }
    QCOMPARE(action("actionAutomaticUpdateImport")->text(), updateText);
    QVERIFY(sameIcon(action("actionAutomaticUpdateImport")->icon(), updateIcon));
    // A hidden entry leaves the toolbar as well.
    QCOMPARE(action("actionInitialDataImport")->isVisible(), !linked);
}

void TestMenus::openingLinkedProjectShowsUpdateEntries()
{
    const QString path = RVLTest::newTempDir() + "/linked.rvp";
    {
        // RVLProject::database() is reached without an object, so the projects share one
        // connection. The window's project has to let go of it before a second RVLProject can
        // write the file, and that one is closed again before the window opens the file.
        m_window->project()->closeProject();
        RVLProject project;
        QVERIFY(project.createProject());
        setImportState(&project, true, 1);
        QCOMPARE(project.saveProject(path), 0);
        project.closeProject();
    }
    // Mode 1 updates on opening: the journal is missing, and the file
    // dialog that follows is cancelled.
    RVLModalAnswerer::instance()->answer(QMessageBox::Ok);
    RVLModalAnswerer::instance()->answerFileDialog(QString());
    QCOMPARE(m_window->openProject(path, true, true), 0);
    QCOMPARE(RVLModalAnswerer::instance()->pendingAnswers(), 0);
    QVERIFY(!modifiedProject);
    QVERIFY(!action("actionInitialDataImport")->isVisible());
    QVERIFY(action("actionUpdateDataImport")->isVisible());
    QCOMPARE(action("actionAutomaticNewRecordsImport")->text(), NEW_OFF);

    // A new project is not linked again.
    QVERIFY(m_window->createProject());
    QVERIFY(action("actionInitialDataImport")->isVisible());
    QVERIFY(!action("actionUpdateDataImport")->isVisible());
}

// A switch sets its own mode, or 0 if that mode is already set: the new-records switch belongs to
// mode 1, the update switch to mode 2. So "update 1 -> 2" replaces the other mode, while "update 2
// -> 0" switches off. There is no row for new records in mode 2, because the entry is hidden
// there.
void TestMenus::automaticSwitches_data()
{
    QTest::addColumn<QString>("switchName");
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("after");
    QTest::newRow("new records 1 -> 0") << "actionAutomaticNewRecordsImport" << 1 << 0;
    QTest::newRow("new records 0 -> 1") << "actionAutomaticNewRecordsImport" << 0 << 1;
    QTest::newRow("new records absent -> 1") << "actionAutomaticNewRecordsImport" << -1 << 1;
    QTest::newRow("update 1 -> 2") << "actionAutomaticUpdateImport" << 1 << 2;
    QTest::newRow("update 2 -> 0") << "actionAutomaticUpdateImport" << 2 << 0;
    QTest::newRow("update absent -> 2") << "actionAutomaticUpdateImport" << -1 << 2;
}

void TestMenus::automaticSwitches()
{
    QFETCH(QString, switchName);
    QFETCH(int, before);
    QFETCH(int, after);

    setImportState(m_window->project(), true, before);
    m_window->updateDataImportMenu();
    // Storing the link and the mode are changes themselves; without this line the check for
    // modifiedProject after the trigger would prove nothing about the switch.
    modifiedProject = false;
    QVERIFY(action(switchName)->isEnabled());

    action(switchName)->trigger();
    QCOMPARE(m_window->project()->getAutomaticImportFlag(), after);
    // One row in both cases: a mode that was absent is inserted, an existing one is changed in
    // place.
    QCOMPARE(metaRowCount("automaticImportMode"), 1);
    QVERIFY(modifiedProject);
    // The menu follows at once: the new-records switch is offered except in
    // mode 2, and the update switch offers to switch off only there.
    QCOMPARE(action("actionAutomaticNewRecordsImport")->isVisible(), after != 2);
    QCOMPARE(action("actionAutomaticUpdateImport")->text(), after == 2 ? UPDATE_OFF : UPDATE_ON);
}

// A mode the file refuses is told once, over the main window, and the menu
// shows the mode the file holds.
void TestMenus::refusedSwitch_data()
{
    QTest::addColumn<QString>("switchName");
    QTest::addColumn<int>("before");
    QTest::addColumn<QString>("refused"); // the kind of write table meta refuses
    // A stored mode is changed with an UPDATE, an absent one is added with an INSERT, so each row
    // refuses the kind of write that its starting state leads to.
    QTest::newRow("new records 0 -> 1") << "actionAutomaticNewRecordsImport" << 0 << "UPDATE";
    QTest::newRow("update absent -> 2") << "actionAutomaticUpdateImport" << -1 << "INSERT";
}

void TestMenus::refusedSwitch()
{
    QFETCH(QString, switchName);
    QFETCH(int, before);
    QFETCH(QString, refused);
    setImportState(m_window->project(), true, before);
    m_window->updateDataImportMenu();
    // Remembered before the attempt, because the labels depend on the mode: a menu that had
    // switched although the write failed would show the other text below.
    const QString newRecordsText = action("actionAutomaticNewRecordsImport")->text();
    const QString updateText = action("actionAutomaticUpdateImport")->text();
    // Has to come after setImportState(), which writes to table meta itself and would otherwise be
    // refused as well.
    QVERIFY(RVLTest::refuseWrites("meta", refused));
    modifiedProject = false;
    RVLModalAnswerer::instance()->clearShown();
    RVLModalAnswerer::instance()->answer(QMessageBox::Ok);

    action(switchName)->trigger();
    // toldOnce() returns an empty text when the expected message came up exactly once with this
    // parent; otherwise the text describes what differed, and QVERIFY2 prints it.
    const QString told = RVLModalAnswerer::instance()->toldOnce("RVLMainWindow", RVLTest::RefusedText);
    QVERIFY2(told.isEmpty(), qPrintable(told));
    QCOMPARE(m_window->project()->getAutomaticImportFlag(), before);
    // The table is as before: no row if the mode was absent (-1), the one old row if it was 0.
    QCOMPARE(metaRowCount("automaticImportMode"), before < 0 ? 0 : 1);
    QVERIFY(!modifiedProject);
    QCOMPARE(action("actionAutomaticNewRecordsImport")->text(), newRecordsText);
    QCOMPARE(action("actionAutomaticUpdateImport")->text(), updateText);
}

// Showing, hiding or renaming an import entry hands the action's text to its
// toolbar button again; with help off the buttons must stay without one.
void TestMenus::importEntriesStayQuietWithHelpOff()
{
    // Switches the help off, since it is on in a fresh window; the check in the next line guards
    // that, as a trigger on a window with help already off would turn it on.
    action("actionTooltipHelp")->trigger();
    QVERIFY(!showToolTips);
    setImportState(m_window->project(), true, 1);
    m_window->updateDataImportMenu();
    // Going from mode 1 to 0 renames the entry and changes its icon through the real switch, in
    // addition to the showing and hiding done by the refresh above.
    action("actionAutomaticNewRecordsImport")->trigger();

    QStringList tips;
    // Buttons without a default action, such as the toolbar's own extension button, belong to no
    // menu entry and are passed over. The help switch is left out because it may keep its tip.
    // Gathering names and texts instead of failing at the first one makes the comparison print all
    // offenders together.
    for (QToolButton* button : m_window->findChild<QToolBar*>("mainToolBar")->findChildren<QToolButton*>()) {
        if (button->defaultAction() && button->defaultAction() != action("actionTooltipHelp")
            && !button->toolTip().isEmpty())
            tips << button->defaultAction()->objectName() + ": " + button->toolTip();
    }
    QCOMPARE(tips, QStringList());
}

// Modes 1 and 2 already say what to import, so no question may appear; mode 0 and an absent mode
// ask. "ticked" stands for the check box and turns into onlyNew = true, but counts only together
// with OK: "Abbrechen ticked" still starts nothing.
void TestMenus::updateQuestion_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("answer"); // empty: no question expected
    QTest::addColumn<bool>("start");
    QTest::addColumn<bool>("onlyNew");
    QTest::newRow("mode 2") << 2 << "" << true << false;
    QTest::newRow("mode 1") << 1 << "" << true << true;
    QTest::newRow("mode 0, OK") << 0 << "OK" << true << false;
    QTest::newRow("mode 0, OK ticked") << 0 << "OK ticked" << true << true;
    QTest::newRow("mode 0, Abbrechen") << 0 << "Abbrechen" << false << false;
    QTest::newRow("mode 0, Abbrechen ticked") << 0 << "Abbrechen ticked" << false << false;
    QTest::newRow("mode 0, close button") << 0 << "close" << false << false;
    QTest::newRow("absent, OK ticked") << -1 << "OK ticked" << true << true;
    QTest::newRow("absent, close button") << -1 << "close" << false << false;
}

void TestMenus::updateQuestion()
{
    QFETCH(int, mode);
    QFETCH(QString, answer);
    QFETCH(bool, start);
    QFETCH(bool, onlyNew);

    setImportState(m_window->project(), true, mode);
    RVLModalAnswerer* answerer = RVLModalAnswerer::instance();
    answerer->clearShown();
    // For modes 1 and 2 nothing is queued, and the count of shown boxes further down must then be
    // 0.
    if (!answer.isEmpty()) {
        answerer->answer([answer](QWidget* widget) {
            auto* box = qobject_cast<QMessageBox*>(widget);
            if (!box || !box->checkBox()) {
                // Closed before QFAIL, because QFAIL returns from this callback alone. A dialog
                // left open would keep the call under test waiting in its event loop.
                widget->close();
                QFAIL("no question with a check box");
            }
            if (answer.endsWith("ticked"))
                box->checkBox()->setChecked(true);
            if (answer == "close") {
                box->close();
                return;
            }
            for (QAbstractButton* button : box->buttons()) {
                // The answer starts with the button's text, so "OK ticked" clicks "OK" and
                // "Abbrechen ticked" clicks "Abbrechen".
                if (answer.startsWith(button->text()))
                    button->click();
            }
        });
    }
    // Starts as the opposite of the expected value, so a function that leaves its argument
    // untouched is noticed. For mode 2, for example, false is expected and the variable goes in as
    // true.
    bool chosenOnlyNew = !onlyNew;
    const bool started = m_window->askUpdateImportOnlyNew(chosenOnlyNew);
    QCOMPARE(answerer->pendingAnswers(), 0);
    QCOMPARE(answerer->shown().size(), answer.isEmpty() ? 0 : 1);
    QCOMPARE(started, start);
    // After a refusal the argument has no meaning, so its value is not compared.
    if (start)
        QCOMPARE(chosenOnlyNew, onlyNew);
}

// Looks at the question box in detail. The box exists only while the call under test is running,
// so the callback copies what it finds into local variables and the comparisons follow after the
// call, where a failure ends the test itself.
void TestMenus::updateQuestionBox()
{
    setImportState(m_window->project(), true, 0);
    QString text;
    QString checkText;
    // Starts as true so that the later check for an unticked box fails if there was no check box
    // to read.
    bool ticked = true;
    bool iconSet = false;
    QWidget* parent = nullptr;
    QStringList buttons;
    QSize spacer;
    bool spansAllColumns = false;
    RVLModalAnswerer::instance()->answer([&](QWidget* widget) {
        auto* box = qobject_cast<QMessageBox*>(widget);
        if (!box) {
            widget->close();
            QFAIL("no message box");
        }
        text = box->text();
        parent = box->parentWidget();
        iconSet = !box->windowIcon().pixmap(32).isNull()
                  && sameIcon(box->windowIcon(), ":/RVLMainWindow/Resources/icon-datenimport-update-import.ico");
        if (box->checkBox()) {
            checkText = box->checkBox()->text();
            ticked = box->checkBox()->isChecked();
        }
        // Text and role number are joined into one string, so one list comparison covers both: a
        // role of 0 makes "OK 0". The expected list is built from the same enum values.
        for (QAbstractButton* button : box->buttons())
            buttons << button->text() + " " + QString::number(box->buttonRole(button));
        auto* grid = qobject_cast<QGridLayout*>(box->layout());
        for (int i = 0; grid && i < grid->count(); ++i) {
            // The box gets its width from a spacer of 550 pixels laid into the grid. Items that
            // are no spacer, and spacers of another width, are skipped, so the box's own ones do
            // not count. If none fits, spacer stays invalid and the width check after the call
            // fails.
            QSpacerItem* item = grid->itemAt(i)->spacerItem();
            if (!item || item->sizeHint().width() != 550)
                continue;
            int row, column, rowSpan, columnSpan;
            grid->getItemPosition(i, &row, &column, &rowSpan, &columnSpan);
            spacer = item->sizeHint();
            // The spacer widens the whole box only if it starts in the first column and covers the
            // full column count. It has to be in the last row, below text and buttons.
            spansAllColumns = row == grid->rowCount() - 1 && column == 0 && columnSpan == grid->columnCount();
            QCOMPARE(item->sizePolicy().horizontalPolicy(), QSizePolicy::Minimum);
            QCOMPARE(item->sizePolicy().verticalPolicy(), QSizePolicy::Expanding);
        }
        // Closing without a button counts as a refusal, which is why askUpdateImportOnlyNew() must
        // return false below.
        box->close();
    });
    bool onlyNew = true;
    QVERIFY(!m_window->askUpdateImportOnlyNew(onlyNew));

    const RVLShownBox shown = RVLModalAnswerer::instance()->shown().last();
    QCOMPARE(shown.title, QString("Mängel und Firmen aus dem Duduvidorar aktualisieren"));
    QCOMPARE(shown.icon, QMessageBox::Information);
    QCOMPARE(parent, m_window.get());
    QVERIFY(iconSet);
    QVERIFY(text.startsWith("\nMängel und Firmen aus dem Duduvidorar werden aktualisiert:\n\n"));
    QVERIFY(text.contains("- im Ravelund gelöschte Mängel / Firmen können erneut importiert werden\n"));
    QCOMPARE(checkText, QString("Nur neue Mängel und Firmen importieren"));
    QVERIFY(!ticked);
    // The order of the buttons in a message box depends on the desktop's style, so both lists are
    // compared sorted.
    buttons.sort();
    QCOMPARE(buttons, (QStringList{QString("Abbrechen %1").arg(QMessageBox::RejectRole),
                                   QString("OK %1").arg(QMessageBox::AcceptRole)}));
    QCOMPARE(spacer.width(), 550);
    QVERIFY(spansAllColumns);
}

// The point size matters as much as the language: a bigger font makes the same line wider, and the
// last row uses this to reach the case where wrapping is allowed.
void TestMenus::updateQuestionLinesWhole_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<int>("points");
    QTest::newRow("German") << "de_DE" << 9;
    QTest::newRow("English (UK)") << "en_GB" << 9;
    QTest::newRow("English (US)") << "en_US" << 9;
    QTest::newRow("Spanish") << "es_ES" << 9;
    // The longest Spanish line is wider than the screen allows.
    QTest::newRow("Spanish, larger text") << "es_ES" << 12;
}

void TestMenus::updateQuestionLinesWhole()
{
    // The question's lines are broken by hand; the box keeps each whole,
    // however long the language makes it, as far as the screen (800 pixels
    // wide offscreen) is wide enough, and breaks a longer one between
    // words.
    QFETCH(QString, locale);
    QFETCH(int, points);
    RVLTest::ProgramLanguage language;
    QVERIFY(language.use(QLocale(locale)));
    const RVLTest::DesktopFont font(points);
    setImportState(m_window->project(), true, 0);
    QString text;
    QStringList notWhole;
    QStringList wordsBroken;
    RVLModalAnswerer::instance()->answer([&](QWidget* widget) {
        if (auto* box = qobject_cast<QMessageBox*>(widget)) {
            text = box->text();
            // Both helpers return messages, one for each finding, so an empty list means that
            // nothing was found. They need the box as it is laid out on the screen and therefore
            // run before it is closed.
            notWhole = RVLTest::linesNotWhole(box);
            wordsBroken = RVLTest::wordsBroken(box);
            // A line may wrap only where the box, as wide as the line
            // needs, would not fit the screen.
            const QWidget* shown = RVLTest::shownText(box);
            // What the box needs beside its text: margins, icon and so on. If the box is 700
            // pixels wide and the text 610, that is 90; on a screen of 800 pixels a line of 720
            // would need 810 and may wrap, one of 700 needs 790 and may not.
            const int around = shown ? box->width() - shown->width() : 0;
            const int screen = box->screen()->availableGeometry().width();
            for (const QString& line : text.split('\n')) {
                // The entry is taken out of the list by rebuilding its text, so the wording here
                // has to match what linesNotWhole() writes, character for character.
                if (shown && shown->fontMetrics().horizontalAdvance(line) + around > screen)
                    notWhole.removeAll(QString("\"%1\" wraps in %2 px").arg(line).arg(shown->width()));
            }
        }
        widget->close();
    });
    bool onlyNew = false;
    QVERIFY(!m_window->askUpdateImportOnlyNew(onlyNew));

    QVERIFY(!text.isEmpty());
    // Guards the language switch: the German phrase must be there for de_DE and must be gone for
    // the others. Otherwise German lines would be measured under another language's name.
    QCOMPARE(text.contains("Duduvidorar werden aktualisiert"), locale == "de_DE");
    QVERIFY2(notWhole.isEmpty(), qPrintable(notWhole.join('\n')));
    QVERIFY2(wordsBroken.isEmpty(), qPrintable(wordsBroken.join('\n')));
}

// The same question comes up in two places, from the main window and from the app import, and
// fromApp chooses between them. The button texts are listed in sorted order, because the test
// sorts what it finds before comparing.
void TestMenus::updateQuestionLanguage_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<bool>("fromApp");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("checkBox");
    QTest::addColumn<QStringList>("buttons");
    const QString german = "Mängel und Firmen aus dem Duduvidorar aktualisieren";
    const QString english = "Update defects and companies from the Duduvidorar";
    const QString spanish = "Actualizar defectos y empresas desde el Duduvidorar";
    const QString germanCheck = "Nur neue Mängel und Firmen importieren";
    const QString englishCheck = "Import only new defects and companies";
    const QString spanishCheck = "Importar solo defectos y empresas nuevos";
    const QStringList germanButtons{"Abbrechen", "OK"};
    const QStringList englishButtons{"Cancel", "OK"};
    const QStringList spanishButtons{"Aceptar", "Cancelar"};
    // The main window's question is translated whole; the app import's
    // keeps its German title.
    QTest::newRow("main window, German") << "de_DE" << false << german << germanCheck << germanButtons;
    QTest::newRow("main window, English") << "en_GB" << false << english << englishCheck << englishButtons;
    QTest::newRow("main window, Spanish") << "es_ES" << false << spanish << spanishCheck << spanishButtons;
    QTest::newRow("app import, German") << "de_DE" << true << german << germanCheck << germanButtons;
    QTest::newRow("app import, English") << "en_GB" << true << german << englishCheck << englishButtons;
    QTest::newRow("app import, Spanish") << "es_ES" << true << german << spanishCheck << spanishButtons;
}

void TestMenus::updateQuestionLanguage()
{
    QFETCH(QString, locale);
    QFETCH(bool, fromApp);
    QFETCH(QString, title);
    QFETCH(QString, checkBox);
    QFETCH(QStringList, buttons);
    RVLTest::ProgramLanguage language;
    QVERIFY(language.use(QLocale(locale)));

    RVLModalAnswerer* answerer = RVLModalAnswerer::instance();
    if (fromApp) {
        // With this key stored the app import counts as an update of earlier data and therefore
        // asks the question. The unlinked case goes to the file dialog directly, as appImport()
        // shows.
        QVERIFY(m_window->project()->storeMetaValue("appImportlDatabasePath", "/daten/Export.jr2"));
        answerer->answer([](QWidget* widget) {
            // From the dialog's own loop, so that the answerer takes the
            // question that follows.
            if (auto* button = widget->findChild<QPushButton*>("pbImportFile"))
                QTimer::singleShot(0, button, &QPushButton::click);
            else
                widget->close();
        });
    } else {
        setImportState(m_window->project(), true, 0);
    }
    QString text;
    QString shownCheckBox;
    QStringList shownButtons;
    // This second answer belongs to the question itself on the app path, where the import dialog
    // took the first one. On the main window's path it is the sole answer.
    answerer->answer([&](QWidget* widget) {
        if (auto* box = qobject_cast<QMessageBox*>(widget)) {
            text = box->text();
            shownCheckBox = box->checkBox() ? box->checkBox()->text() : QString();
            for (QAbstractButton* button : box->buttons())
                shownButtons << button->text();
        }
        widget->close();
    });
    if (fromApp) {
        action("actionImportFromApp")->trigger();
    } else {
        bool onlyNew = false;
        // Mode 0 is stored on this path, which is what makes the question appear; closing it must
        // come back as a refusal.
        QVERIFY(!m_window->askUpdateImportOnlyNew(onlyNew));
    }
    QCOMPARE(answerer->pendingAnswers(), 0);

    // last() is the question on both paths, since on the app path the import dialog was recorded
    // before it.
    QCOMPARE(answerer->shown().last().title, title);
    QCOMPARE(text.contains("Duduvidorar werden aktualisiert"), locale == "de_DE");
    QCOMPARE(shownCheckBox, checkBox);
    shownButtons.sort();
    QCOMPARE(shownButtons, buttons);
}

// source is the number that chooseCompanyImportFile() takes, 0 for a project file and 1 for a site
// journal. The journal's name is in capitals, which the filter covers with its second pattern.
void TestMenus::companyImportFile_data()
{
    QTest::addColumn<int>("source");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("fileName");
    QTest::newRow("project file") << 0 << "Ravelund-Datei auswählen" << "Ravelund Projekt (*.rvp *.RVP)"
                                  << "alt.rvp";
    QTest::newRow("site journal") << 1 << "Duduvidorar-Datei auswählen" << "Duduvidorar (*.jr2 *.JR2)"
                                  << "BAU.JR2";
}

void TestMenus::companyImportFile()
{
    QFETCH(int, source);
    QFETCH(QString, caption);
    QFETCH(QString, filter);
    QFETCH(QString, fileName);

    // A saved project: the dialog starts beside it.
    const QString folder = RVLTest::newTempDir();
    QCOMPARE(m_window->project()->saveProject(folder + "/projekt.rvp"), 0);
    // The file has to exist, since a dialog for opening files does not accept a name without a
    // file behind it.
    const QString other = RVLTest::makeFile(folder + "/" + fileName);

    SeenFileDialog seen;
    // The first round cancels: the result must be an empty string, and the dialog's caption,
    // filter and folder are recorded on the way. The second round chooses the file.
    answerFileDialog(&seen, QString());
    QVERIFY(m_window->chooseCompanyImportFile(source).isEmpty());
    QCOMPARE(seen.caption, caption);
    QCOMPARE(seen.filters, QStringList{filter});
    QCOMPARE(seen.directory, folder);

    answerFileDialog(&seen, other);
    QCOMPARE(m_window->chooseCompanyImportFile(source), other);
    QCOMPARE(RVLModalAnswerer::instance()->pendingAnswers(), 0);
}

void TestMenus::addressFile_data()
{
    QTest::addColumn<bool>("documentsExist");
    QTest::newRow("documents folder") << true;
    QTest::newRow("no documents folder") << false;
}

void TestMenus::addressFile()
{
    QFETCH(bool, documentsExist);

    // The documents folder is named in the test's own configuration folder.
    const QString documents = RVLTest::newTempDir() + "/Dokumente";
    if (documentsExist)
        QVERIFY(QDir().mkpath(documents));
    RVLTest::setDocumentsFolder(documents);
    // Makes sure that Qt really reads the folder just named. Otherwise the check of the start
    // folder would compare with whatever folder the machine has.
    QCOMPARE(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation), documents);

    SeenFileDialog seen;
    answerFileDialog(&seen, QString());
    QVERIFY(m_window->chooseAddressFile().isEmpty());
    QCOMPARE(seen.caption, QString("Zu importierende Adressdatei auswählen"));
    // Upper-case names are offered as well, "*asc" also takes names that
    // merely end in asc, and "*" is every file, also one without a dot; the
    // patterns are matched case-sensitively, as a desktop's own dialog does.
    QCOMPARE(seen.filters, (QStringList{"Adressdateien (*.csv *.txt *asc *.tab *.prn *.CSV *.TXT *ASC *.TAB *.PRN)",
                                        "alle Dateien (*)"}));
    // Matches a name against one filter in the way of a case-sensitive dialog. The patterns are
    // cut out between the brackets: "alle Dateien (*)" has 16 characters with the bracket at index
    // 13, so 16 - 13 - 2 = 1 character is taken, the "*". The result is split at spaces and one
    // matching pattern is enough.
    const auto offered = [&seen](int filter, const QString& name) {
        const QString text = seen.filters.at(filter);
        const int open = text.indexOf('(');
        for (const QString& pattern : text.mid(open + 1, text.size() - open - 2).split(' ')) {
            const QRegularExpression expression(QRegularExpression::wildcardToRegularExpression(pattern));
            if (expression.match(name).hasMatch())
                return true;
        }
        return false;
    };
    // "kontakteasc" has no dot and is found by "*asc" alone; the names in capitals need the
    // patterns in capitals.
    for (const char* name : {"firmen.csv", "FIRMEN.CSV", "kontakte.asc", "kontakteasc", "OUTLOOK.TXT"})
        QVERIFY2(offered(0, name), qPrintable(name));
    QVERIFY(!offered(0, "firmen.rvp"));
    QVERIFY(offered(1, "KONTAKTE"));
    // A documents folder that is named but does not exist is no place to start, so the dialog
    // falls back to the home folder.
    QCOMPARE(seen.directory, documentsExist ? documents : QDir::home().absolutePath());

    const QString chosen = RVLTest::makeFile(RVLTest::newTempDir() + "/firmen.asc");
    answerFileDialog(&seen, chosen);
    QCOMPARE(m_window->chooseAddressFile(), chosen);
}

// The slots are given by name and not as actions, so the rows depend on the exact method names of
// the main window; invokeMethod() returns false for a name it does not find.
void TestMenus::importSlotsTakeTheirFirstStep_data()
{
    QTest::addColumn<QString>("slot");
    QTest::addColumn<QString>("caption");
    QTest::newRow("update import") << "on_actionUpdateDataImport_triggered"
                                   << "Mängel und Firmen aus dem Duduvidorar aktualisieren";
    QTest::newRow("project companies") << "on_actionImportRavelundCompanies_triggered" << "Ravelund-Datei auswählen";
    QTest::newRow("site-journal companies") << "on_actionImportSiteJournalCompanies_triggered"
                                            << "Duduvidorar-Datei auswählen";
    QTest::newRow("address file") << "on_actionImportCSVCompanies_triggered"
                                  << "Zu importierende Adressdatei auswählen";
}

void TestMenus::importSlotsTakeTheirFirstStep()
{
    QFETCH(QString, slot);
    QFETCH(QString, caption);
    setImportState(m_window->project(), true, 0);

    // A cancelled question or file dialog ends them.
    SeenFileDialog seen;
    // The update import begins with its question, because mode 0 is stored above; the other three
    // begin with a file dialog. So the kind of answer queued differs, and so does the place from
    // which the caption is read at the end.
    const bool question = slot == "on_actionUpdateDataImport_triggered";
    if (question)
        RVLModalAnswerer::instance()->answer([](QWidget* widget) { widget->close(); });
    else
        answerFileDialog(&seen, QString());
    QVERIFY(QMetaObject::invokeMethod(m_window.get(), slot.toLatin1().constData(), Qt::DirectConnection));
    QCOMPARE(RVLModalAnswerer::instance()->pendingAnswers(), 0);
    QCOMPARE(question ? RVLModalAnswerer::instance()->shown().last().title : seen.caption, caption);
}

void TestMenus::initialImportEntry()
{
    // Pictures of the import's question and of its summary, when asked for.
    const QString screenshots = qEnvironmentVariable("RVL_SCREENSHOT_DIR");
    // Does nothing unless the folder for pictures is set, so an ordinary run neither waits nor
    // writes. The short wait lets the dialog finish painting before it is grabbed.
    const auto keep = [&screenshots](QWidget* widget, const QString& name) {
        if (screenshots.isEmpty())
            return;
        QTest::qWait(100);
        QVERIFY(widget->grab().save(screenshots + "/" + name));
    };
    if (!screenshots.isEmpty()) {
        m_window->resize(1100, 700);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }
    const QString journal = RVLTest::newTempDir() + "/Bau.jr2";
    QVERIFY(RVLTest::writeJournal(journal, RVLTest::sampleJournal()));

    // A project that is not linked offers the entry, and it asks for the
    // journal itself.
    QVERIFY(action("actionInitialDataImport")->isVisible());
    QVERIFY(action("actionInitialDataImport")->isEnabled());
    SeenFileDialog seen;
    // Three answers are queued for one trigger, in the order of the import: the file dialog gets
    // the journal, the import dialog is accepted, and the summary is left with the button for
    // saving later.
    answerFileDialog(&seen, journal);
    QWidget* dialogParent = nullptr;
    RVLModalAnswerer::instance()->answer([&](QWidget* dialog) {
        dialogParent = dialog->parentWidget();
        keep(dialog, "initialimportdialog.png");
        qobject_cast<QDialog*>(dialog)->accept();
    });
    RVLModalAnswerer::instance()->answer([&](QWidget* box) {
        keep(box, "initialimportsummary.png");
        // The button is looked up by its German text. If no button has it, nothing is clicked here
        // and the box stays open.
        for (QPushButton* button : box->findChildren<QPushButton*>()) {
            if (button->text() == "Später speichern")
                button->click();
        }
    });
    action("actionInitialDataImport")->trigger();
    QCOMPARE(RVLModalAnswerer::instance()->pendingAnswers(), 0);

    QCOMPARE(seen.caption, QString("Zum Projekt gehöriges Duduvidorar auswählen"));
    QCOMPARE(dialogParent, static_cast<QWidget*>(m_window.get()));
    const QList<RVLShownBox> shown = RVLModalAnswerer::instance()->shown();
    QCOMPARE(shown.last().text, QString("Es wurden 3 Firmen und 4 Mängel mit 2 Fotos importiert."));
    // The 4 rows match the 4 defects named in the summary, so the import has reached the model the
    // window shows. Since saving was put off, the project counts as modified.
    QCOMPARE(m_window->project()->modelDefect()->rowCount(), 4);
    QVERIFY(modifiedProject);
    // Linked now: the entry gives way to the update.
    QVERIFY(!action("actionInitialDataImport")->isVisible());
    QVERIFY(action("actionUpdateDataImport")->isVisible());
}

// --- the update on opening and the app import --------------------------------------------

class UrlRecorder : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    // QDesktopServices calls this by its name through the meta-object system. It therefore has to
    // stay a slot taking a QUrl, in a class with Q_OBJECT, and a new name has to be changed in
    // setUrlHandler() too.
    void record(const QUrl& url) { urls.append(url); }
};

namespace {

// The first version of the journal, with "Farbe GmbH" as id 1 and "Strom KG" as id 2. The ids are
// what lets a second import recognise a company whose name has changed.
RVLTest::JournalDescription twoCompanies()
{
    RVLTest::JournalDescription journal;
    for (int id : {1, 2}) {
        RVLTest::JournalCompany company;
        company.id = id;
        company.type = id == 1 ? "Maler" : "Elektro";
        company.company = id == 1 ? "Farbe GmbH" : "Strom KG";
        journal.companies.append(company);
    }
    return journal;
}

// The second version: Strom KG renamed, Glas OHG new.
RVLTest::JournalDescription twoCompaniesChanged()
{
    RVLTest::JournalDescription journal = twoCompanies();
    // Keeps id 2, so this is a change to a known company and not a new one. An import of new
    // records alone must leave "Strom KG" as it is.
    journal.company(2)->company = "Strom und Licht KG";
    RVLTest::JournalCompany glass;
    glass.id = 3;
    glass.type = "Glaser";
    glass.company = "Glas OHG";
    journal.companies.append(glass);
    return journal;
}

// Puts the whole company table into one string that a data row can state, such as "Farbe GmbH,
// Strom KG, Glas OHG". Sorting by id keeps the result independent of the order of writing.
QString companyNames()
{
    return RVLTest::queryRows("SELECT company FROM company ORDER BY id").join(", ");
}

// Clicks the button of the box whose text starts so; ticked ticks its
// check box first.
void clickBoxButton(const QString& text, bool ticked = false)
{
    RVLModalAnswerer::instance()->answer([text, ticked](QWidget* widget) {
        auto* box = qobject_cast<QMessageBox*>(widget);
        if (!box) {
            // The box is closed before the failure is reported, here and at the end: QFAIL leaves
            // just the callback, and an open box would hold up the test.
            widget->close();
            QFAIL("not a message box");
        }
        if (box->checkBox())
            box->checkBox()->setChecked(ticked);
        for (QAbstractButton* button : box->buttons()) {
            // The full text has to be equal, so "OK" does not hit a longer label that begins the
            // same way.
            if (button->text() == text) {
                button->click();
                return;
            }
        }
        box->close();
        QFAIL(qPrintable("no button " + text));
    });
}

} // namespace

// Brings the project to the state "imported once and saved", from which the tests of the second
// import start. The project is saved at path first, so that saving after the import has a file to
// go to.
void TestMenus::importJournal(const QString& path, const QString& journal, bool fromApp)
{
    QVERIFY(RVLTest::writeJournal(journal, twoCompanies()));
    QCOMPARE(m_window->project()->saveProject(path), 0);
    modifiedProject = false;
    if (fromApp) {
        // The app import is given no path and asks for its file, so a file dialog has to be
        // answered. The journal import is handed its path and shows its own dialog, which is left
        // with OK.
        RVLModalAnswerer::instance()->answerFileDialog(journal);
    } else {
        RVLModalAnswerer::instance()->answer("OK");
    }
    // Chosen so that the import is in the file at the end and modifiedProject is false, as checked
    // below. A flag set by a later import then belongs to that import.
    RVLModalAnswerer::instance()->answer("Jetzt speichern");
    {
        RVLSiteJournalDataImport engine(m_window->project(), m_window.get());
        // The two calls store their links under different keys: the app import under
        // "appImportlDatabasePath", the other as the site journal. The engine lives in its own
        // block and is gone before the result is examined.
        if (fromApp)
            engine.initialImport(true, QString());
        else
            engine.initialImport(false, journal);
    }
    QCOMPARE(RVLModalAnswerer::instance()->pendingAnswers(), 0);
    QCOMPARE(companyNames(), QString("Farbe GmbH, Strom KG"));
    QVERIFY(!modifiedProject);
    RVLModalAnswerer::instance()->clearShown();
}

// The second journal renames company 2 and adds company 3. Mode 1 takes just the new one, so
// "Strom KG" stays beside "Glas OHG"; mode 2 takes both changes. In the failing row the new
// company cannot be inserted, and the renaming must not remain either.
void TestMenus::automaticImportOnOpening_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("failing");
    QTest::addColumn<QString>("companies");
    QTest::newRow("none") << -1 << false << "Farbe GmbH, Strom KG";
    QTest::newRow("off") << 0 << false << "Farbe GmbH, Strom KG";
    QTest::newRow("new records") << 1 << false << "Farbe GmbH, Strom KG, Glas OHG";
    QTest::newRow("new and changed") << 2 << false << "Farbe GmbH, Strom und Licht KG, Glas OHG";
    QTest::newRow("new and changed, failing") << 2 << true << "Farbe GmbH, Strom KG";
}

void TestMenus::automaticImportOnOpening()
{
    QFETCH(int, mode);
    QFETCH(bool, failing);
    QFETCH(QString, companies);

    const QString folder = RVLTest::newTempDir();
    const QString path = folder + "/Haus.rvp";
    const QString journal = folder + "/Bau.jr2";
    importJournal(path, journal, false);
    if (mode >= 0)
        QVERIFY(m_window->project()->setAutomaticImportFlag(mode));
    if (failing) {
        QSqlQuery create(RVLProject::database());
        // The trigger becomes part of the project file with the save below, so it is in force when
        // the file is opened again. It stops inserts but not updates, so the renaming alone would
        // go through: the expected old name shows that the import is undone as a whole.
        QVERIFY2(create.exec("CREATE TRIGGER stop BEFORE INSERT ON company BEGIN SELECT RAISE(ABORT, 'Testabbruch'); "
                             "END"),
                 qPrintable(create.lastError().text()));
    }
    // An empty path saves to the file the project already has. This puts the mode and the trigger
    // into the file that is opened later.
    QCOMPARE(m_window->project()->saveProject(QString()), 0);
    modifiedProject = false;
    // Creating a project first takes the saved one out of the window, so the opening below starts
    // from other contents. The journal is rewritten only after that, so its changes can come in
    // through the update on opening alone.
    QVERIFY(m_window->createProject());
    QVERIFY(RVLTest::writeJournal(journal, twoCompaniesChanged()));

    // The update comes once the open has finished: the project is in the
    // window, its table on the project's defect model, the file in the
    // recent list.
    bool finished = false;
    const bool runs = mode == 1 || mode == 2;
    if (runs) {
        // Takes its picture of the window while the box is up, which is the moment that counts:
        // checked after openProject() had returned, the state would be complete even if the import
        // had run too early.
        RVLModalAnswerer::instance()->answer([&](QWidget* widget) {
            RVLProject* project = m_window->project();
            finished = project->getFilepath() == QFileInfo(path).absoluteFilePath()
                       && m_window->findChild<QTableView*>("tvDefects")->model() == project->modelDefect()
                       && m_window->recentFiles().value(0) == project->getFilepath();
            auto* box = qobject_cast<QMessageBox*>(widget);
            for (QAbstractButton* button : box->buttons()) {
                // Leaves the summary by a button that does not accept, so the changes stay
                // unsaved. The box of the failing case may have no such button and is then closed.
                if (box->buttonRole(button) != QMessageBox::AcceptRole) {
                    button->click();
                    return;
                }
            }
            box->close();
        });
    }
    QCOMPARE(m_window->openProject(path, false, true), 0);
    QCOMPARE(RVLModalAnswerer::instance()->pendingAnswers(), 0);
    QCOMPARE(m_window->automaticImportRan(), runs);
    QCOMPARE(finished, runs);

    const QList<RVLShownBox> shown = RVLModalAnswerer::instance()->shown();
    QCOMPARE(shown.size(), runs ? 1 : 0);
    if (runs) {
        // Success and failure both show one box with the same title; the icon tells them apart.
        QCOMPARE(shown.first().icon, failing ? QMessageBox::Critical : QMessageBox::Information);
        QCOMPARE(shown.first().title, QString("Datenimport aus dem Duduvidorar"));
    }
    QVERIFY(m_window->project()->validProject());
    QCOMPARE(m_window->project()->getFilepath(), QFileInfo(path).absoluteFilePath());
    QCOMPARE(companyNames(), companies);
    // Later saving: the update's changes wait; a failed one left none.
    QCOMPARE(modifiedProject, runs && !failing);
}

// In the unlinked row the project holds no companies, so everything in the file is new. The linked
// rows start from the first version: ticked leaves "Strom KG" alone, unticked renames it, and
// cancelling leaves both companies as they were.
void TestMenus::appImport_data()
{
    QTest::addColumn<bool>("linked");
    QTest::addColumn<QString>("answer"); // of the update question
    QTest::addColumn<bool>("ticked");
    QTest::addColumn<QString>("companies");
    QTest::newRow("not linked") << false << "" << false << "Farbe GmbH, Strom und Licht KG, Glas OHG";
    QTest::newRow("linked, only new") << true << "OK" << true << "Farbe GmbH, Strom KG, Glas OHG";
    QTest::newRow("linked, everything") << true << "OK" << false << "Farbe GmbH, Strom und Licht KG, Glas OHG";
    QTest::newRow("linked, cancelled") << true << "Abbrechen" << false << "Farbe GmbH, Strom KG";
}

void TestMenus::appImport()
{
    QFETCH(bool, linked);
    QFETCH(QString, answer);
    QFETCH(bool, ticked);
    QFETCH(QString, companies);

    const QString folder = RVLTest::newTempDir();
    const QString appFile = folder + "/Export.jr2";
    if (linked) {
        importJournal(folder + "/Haus.rvp", appFile, true);
    } else {
        QCOMPARE(m_window->project()->saveProject(folder + "/Haus.rvp"), 0);
        modifiedProject = false;
    }
    QVERIFY(RVLTest::writeJournal(appFile, twoCompaniesChanged()));

    RVLModalAnswerer* answerer = RVLModalAnswerer::instance();
    QPointer<RVLImportFromAppDialog> dialog;
    answerer->answer([&dialog](QWidget* widget) {
        dialog = qobject_cast<RVLImportFromAppDialog*>(widget);
        QVERIFY(dialog);
        // From the dialog's own loop, so that the answerer takes what follows.
        QPushButton* button = dialog->findChild<QPushButton*>("pbImportFile");
        QTimer::singleShot(0, button, &QPushButton::click);
    });
    // The number of answers follows the course of the import. Unlinked: dialog, file, summary.
    // Linked and confirmed: dialog, question, file, summary. Cancelled: dialog and question, after
    // which neither a file dialog nor a summary may come.
    if (linked)
        clickBoxButton(answer, ticked);
    // The app file is always chosen anew.
    if (answer != "Abbrechen")
        RVLModalAnswerer::instance()->answerFileDialog(appFile);
    if (!linked)
        answerer->answer("Später speichern");
    else if (answer == "OK")
        answerer->answer("Später speichern");
    action("actionImportFromApp")->trigger();
    QCOMPARE(answerer->pendingAnswers(), 0);

    const QList<RVLShownBox> shown = answerer->shown();
    if (linked) {
        // Index 0 is the import dialog and index 1 the question. This holds in the cancelled row
        // too, where nothing follows them.
        QCOMPARE(shown.at(1).title, QString("Mängel und Firmen aus dem Duduvidorar aktualisieren"));
        QVERIFY(shown.at(1).text.contains("- im Ravelund gelöschte Mängel / Firmen können erneut importiert werden"));
    }
    QCOMPARE(companyNames(), companies);
    // The app's link is there in all four rows: in the cancelled one it comes from
    // importJournal(). The site journal's key stays empty, so an app import does not turn on the
    // entries that depend on that link.
    QCOMPARE(m_window->project()->metaValue("appImportlDatabasePath"), QFileInfo(appFile).absoluteFilePath());
    QVERIFY(m_window->project()->metaValue("siteJournalDatabasePath").isNull());
}

void TestMenus::appImportStoreLink()
{
    // The link of the instructions opens through the desktop, not in the
    // label; the dialog stays open.
    UrlRecorder recorder;
    // Takes https links away from the desktop for the length of the test, so no browser opens. The
    // recorder is a local object, so the handler is taken back below before it goes out of scope.
    QDesktopServices::setUrlHandler("https", &recorder, "record");
    RVLImportFromAppDialog dialog(m_window->project(), m_window.get());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto* label = dialog.findChild<QLabel*>("lblInstructions");
    QVERIFY(label->openExternalLinks());
    label->setFocus();
    // Works the label by keyboard, since the position of the link in the text is not known: Tab
    // moves the focus to the link and Return opens it. The window has to be exposed beforehand for
    // the focus to take hold.
    QTest::keyClick(label, Qt::Key_Tab);
    QTest::keyClick(label, Qt::Key_Return);
    QDesktopServices::unsetUrlHandler("https");
    QCOMPARE(recorder.urls, QList<QUrl>{QUrl(RVLImportFromAppDialog::StoreUrl)});
    QVERIFY(dialog.isVisible());

    const QString screenshots = qEnvironmentVariable("RVL_SCREENSHOT_DIR");
    if (!screenshots.isEmpty()) {
        QTest::qWait(100);
        QVERIFY(dialog.grab().save(screenshots + "/app-import-dialog.png"));
    }
}

// The column source decides how the file is made: "csv" is a simple file, "project" and "journal"
// are databases with one company, "empty" is a database whose company table is dropped.
void TestMenus::companyImportsRunTheirWindows_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("shown"); // class of the window, or title of the box
    QTest::newRow("address file") << "actionImportCSVCompanies" << "csv" << "RVLCompanyImportDialog";
    QTest::newRow("project file") << "actionImportRavelundCompanies" << "project" << "RVLCompanyImportDBDialog";
    QTest::newRow("site journal") << "actionImportSiteJournalCompanies" << "journal" << "RVLCompanyImportDBDialog";
    // A file that cannot serve is told about, and no window follows.
    QTest::newRow("site journal without companies") << "actionImportSiteJournalCompanies" << "empty"
                                                    << "Datenbankfehler";
}

void TestMenus::companyImportsRunTheirWindows()
{
    QFETCH(QString, entry);
    QFETCH(QString, source);
    QFETCH(QString, shown);

    const QString folder = RVLTest::newTempDir();
    QString file = folder + "/firmen.csv";
    if (source == "csv") {
        file = RVLTest::makeFile(file);
    } else {
        file = folder + (source == "project" ? "/anderes.rvp" : "/bau.jr2");
        QVERIFY(RVLTest::createSchemaDatabase(file));
        QSqlDatabase db = RVLTest::openDatabase(file, "FIXTURE");
        QSqlQuery query(db);
        // The schema made above has no column category, and the filled sources get it here because
        // the row below writes to it. For "empty" the whole table goes, so the file is a valid
        // database that cannot serve.
        QVERIFY(source == "empty" ? query.exec("DROP TABLE company")
                                  : query.exec("ALTER TABLE company ADD COLUMN category INTEGER"));
        QVERIFY(source == "empty"
                || query.exec("INSERT INTO company (id, type, firstname, lastname, company, street, plz, city, "
                              "telephone, telefax, mobile, email, pos, category) "
                              "VALUES (1, 'Dach', '', '', 'Bau', '', '', '', '', '', '', '', 1, 2)"));
        // The connection has to be given up before it can be removed by name: the query is
        // finished, the database closed and the local handle replaced by an empty one. The import
        // then opens the file by itself.
        query.finish();
        db.close();
        db = QSqlDatabase();
        RVLTest::removeDatabase("FIXTURE");
    }
    QVERIFY(!file.isEmpty());

    RVLModalAnswerer* answerer = RVLModalAnswerer::instance();
    answerer->clearShown();
    SeenFileDialog seen;
    answerFileDialog(&seen, file);
    QWidget* parent = nullptr;
    answerer->answer([&parent](QWidget* widget) {
        parent = widget->parentWidget();
        // One callback serves both outcomes: the error box is confirmed, an import window is
        // rejected. Rejecting is what keeps the company table at 0 rows below.
        if (auto* box = qobject_cast<QMessageBox*>(widget))
            box->button(QMessageBox::Ok)->click();
        else
            qobject_cast<QDialog*>(widget)->reject();
    });
    QVERIFY(action(entry)->isEnabled());
    action(entry)->trigger();

    QCOMPARE(answerer->pendingAnswers(), 0);
    const RVLShownBox last = answerer->shown().last();
    const bool box = shown == "Datenbankfehler";
    QCOMPARE(box ? last.title : last.className, shown);
    // The error box comes without a parent, while the import windows belong to the main window.
    QCOMPARE(parent, box ? nullptr : static_cast<QWidget*>(m_window.get()));
    QCOMPARE(m_window->project()->modelCompany()->rowCount(), 0);
    QVERIFY(!modifiedProject);
}

// The box that refuses the address file ends the import: no window follows.
void TestMenus::refusedAddressFileOpensNoWindow()
{
    const QString file = RVLTest::newTempDir() + "/leer.csv";
    // Opening for writing creates the file, and the temporary QFile closes it again at the end of
    // the statement, so a file of 0 bytes is left.
    QVERIFY(QFile(file).open(QIODevice::WriteOnly));

    RVLModalAnswerer* answerer = RVLModalAnswerer::instance();
    answerer->clearShown();
    // Taken before the trigger, because the count runs on over the tests. An import window that
    // came up without a queued answer would raise it.
    const int unexpected = answerer->unexpectedCount();
    SeenFileDialog seen;
    answerFileDialog(&seen, file);
    QWidget* parent = nullptr;
    answerer->answer([&parent](QWidget* widget) {
        parent = widget->parentWidget();
        qobject_cast<QMessageBox*>(widget)->button(QMessageBox::Ok)->click();
    });
    action("actionImportCSVCompanies")->trigger();

    QCOMPARE(answerer->pendingAnswers(), 0);
    QCOMPARE(answerer->unexpectedCount(), unexpected);
    // The two are the file dialog and the box that refuses the file; an import window would be a
    // third.
    QCOMPARE(answerer->shown().size(), 2);
    QCOMPARE(answerer->shown().last().text, QString("Die Datei enthält keine Datensätze."));
    QCOMPARE(parent, static_cast<QWidget*>(m_window.get()));
    QCOMPARE(m_window->project()->modelCompany()->rowCount(), 0);
    QVERIFY(!modifiedProject);
}

void TestMenus::spellingWithoutChecker()
{
    spellChecker = nullptr;
    QSignalSpy rehighlight(m_window.get(), &RVLMainWindow::rehighlightAllSpellCheckerWidgets);
    RVLModalAnswerer* answerer = RVLModalAnswerer::instance();
    answerer->clearShown();
    QAction* entry = action("actionStartSpellChecking");
    QVERIFY(entry->isEnabled());
    // Runs twice because a first click that had switched the entry would behave differently the
    // second time. The same box must come up again, and label, setting and signal must show no
    // change.
    for (int i = 0; i < 2; ++i) {
        answerer->answer(QMessageBox::Ok);
        entry->trigger();
    }
    QCOMPARE(answerer->pendingAnswers(), 0);
    const QList<RVLShownBox> shown = answerer->shown();
    QCOMPARE(shown.size(), 2);
    for (const RVLShownBox& box : shown) {
        QCOMPARE(box.icon, QMessageBox::Critical);
        QCOMPARE(box.title, QString("Fehler"));
        QCOMPARE(box.text, QString("Das Modul Rechtschreibprüfung ist nicht geladen!"));
    }
    QCOMPARE(entry->text(), QString("Rechtschreibprüfung ein"));
    QVERIFY(!QSettings().contains("SpellCheckerActive"));
    QCOMPARE(rehighlight.count(), 0);
}

void TestMenus::spellingOffAndOn()
{
    // Gets its own word file in a new folder, so the test does not touch a list of the user.
    RVLSpellChecker checker(RVLTest::newTempDir() + "/user.txt");
    checker.setActive(true);
    spellChecker = &checker;
    makeWindow(); // the entry's first text follows the checker
    QSignalSpy rehighlight(m_window.get(), &RVLMainWindow::rehighlightAllSpellCheckerWidgets);
    QAction* entry = action("actionStartSpellChecking");
    QCOMPARE(entry->text(), QString("Rechtschreibprüfung aus"));

    entry->trigger();
    QVERIFY(!checker.active());
    QCOMPARE(entry->text(), QString("Rechtschreibprüfung ein"));
    QCOMPARE(QSettings().value("SpellCheckerActive").toBool(), false);
    // The count goes from 0 to 1 and then to 2: switching off has to reach the text fields as
    // well, or the marks already drawn would stay.
    QCOMPARE(rehighlight.count(), 1);

    entry->trigger();
    QVERIFY(checker.active());
    QCOMPARE(entry->text(), QString("Rechtschreibprüfung aus"));
    QCOMPARE(QSettings().value("SpellCheckerActive").toBool(), true);
    QCOMPARE(rehighlight.count(), 2);
    QVERIFY(RVLModalAnswerer::instance()->shown().isEmpty());
}

// The last three rows before the app import open the same dialog class with the same title, since
// project data, company list and company format are parts of one dialog.
void TestMenus::enabledEntries_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("title"); // empty: not checked
    QTest::addColumn<bool>("ownWindow"); // shown without parent
    QTest::newRow("compact list") << "actionPrintDefectListShort" << "RVLFilterDialog" << "Mängelliste kompakt" << false;
    QTest::newRow("detailed list") << "actionPrintDefectListLong" << "RVLFilterDialog" << "Mängelliste detailliert"
                                   << false;
    QTest::newRow("print preview") << "actionPrintPreview" << "RVLPrintModeSelectDialog" << "Druckformat wählen"
                                   << false;
    QTest::newRow("add defect") << "actionAddDefect" << "RVLDefectEditor" << "" << false;
    QTest::newRow("status") << "actionEditStatusTable" << "RVLStatusDialog" << "" << false;
    QTest::newRow("standard marker") << "actionStandardMarker" << "RVLStandardMarkerDialog" << "" << false;
    QTest::newRow("marker-text defaults") << "actionStandardMarkerText" << "RVLTextEditor"
                                          << "Standardeinstellungen Plantexte" << true;
    QTest::newRow("language") << "actionSettingsLanguage" << "RVLLanguageDialog" << "" << false;
    QTest::newRow("completer") << "actionSettingsCompleter" << "RVLCompleterDialog" << "" << false;
    QTest::newRow("plan size") << "actionSettingsPlanSize" << "RVLSettingsImageSizeDialog" << "Bildgröße Pläne"
                               << false;
    QTest::newRow("photo size") << "actionSettingsImageSize" << "RVLSettingsImageSizeDialog" << "Bildgröße Fotos"
                                << false;
    QTest::newRow("project data") << "actionEditProjectData" << "RVLMasterDataDialog" << "Projektdaten" << false;
    QTest::newRow("company list") << "actionEditCompanyTable" << "RVLMasterDataDialog" << "Projektdaten" << false;
    QTest::newRow("company format") << "actionEditCompanyFormat" << "RVLMasterDataDialog" << "Projektdaten"
                                    << false;
    QTest::newRow("app import") << "actionImportFromApp" << "RVLImportFromAppDialog"
                                << "Import aus der Tessarin App" << false;
}

void TestMenus::enabledEntries()
{
    QFETCH(QString, entry);
    QFETCH(QString, className);
    QFETCH(QString, title);
    QFETCH(bool, ownWindow);

    RVLModalAnswerer* answerer = RVLModalAnswerer::instance();
    answerer->clearShown();
    QWidget* parent = nullptr;
    RVLProject* languageProject = nullptr;
    // Parent and project have to be read while the dialog is open, as it may be gone once the
    // trigger returns. The language dialog alone is asked for its project, because it is handed
    // one from outside; the dialogs are then left by rejecting, so nothing is changed.
    answerer->answer([&parent, &languageProject](QWidget* widget) {
        parent = widget->parentWidget();
        if (auto* language = qobject_cast<RVLLanguageDialog*>(widget))
            languageProject = language->project;
        qobject_cast<QDialog*>(widget)->reject();
    });
    QVERIFY(action(entry)->isEnabled());
    action(entry)->trigger();

    QCOMPARE(answerer->pendingAnswers(), 0);
    const QList<RVLShownBox> shown = answerer->shown();
    // Exactly one window may come up, so an entry that shows an extra box first fails here even if
    // the right dialog follows.
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.at(0).className, className);
    if (!title.isEmpty())
        QCOMPARE(shown.at(0).title, title);
    QCOMPARE(parent, ownWindow ? nullptr : static_cast<QWidget*>(m_window.get()));
    if (className == "RVLLanguageDialog")
        QCOMPARE(languageProject, m_window->project());
}

void TestMenus::noEntryDisabled()
{
    // Every import entry that shows works, linked or not.
    for (bool linked : {false, true}) {
        // Starts with the unlinked state, because the helper can store a link but cannot take one
        // away; in the other order both rounds would be linked.
        setImportState(m_window->project(), linked, 0);
        m_window->updateDataImportMenu();
        for (const char* name :
             {"actionInitialDataImport", "actionUpdateDataImport", "actionAutomaticNewRecordsImport",
              "actionAutomaticUpdateImport", "actionImportFromApp", "actionImportRavelundCompanies",
              "actionImportSiteJournalCompanies", "actionImportCSVCompanies"})
            QVERIFY2(!action(name)->isVisible() || action(name)->isEnabled(), name);
        // A hidden entry counts as disabled; the update entry shows once linked.
        QCOMPARE(action("actionUpdateDataImport")->isEnabled(), linked);
    }
}

void TestMenus::completerListsSurviveReset()
{
    const QString path = RVLTest::newTempDir() + "/andere.rvp";
    {
        m_window->project()->closeProject();
        // The other project file is made while the window has no project open, as both use the
        // same connection. The window then gets a new project, since the completer dialog is
        // opened on it.
        QVERIFY(RVLTest::makeProjectFile(path, "andere"));
        QVERIFY(m_window->createProject());
    }
    // The dialog is worked from its own event loop, so that the answerer can
    // take the reset question that comes up meanwhile.
    RVLModalAnswerer* answerer = RVLModalAnswerer::instance();
    // The first answer only schedules the work and returns. Had it clicked the reset button
    // itself, the answerer would still be busy with this dialog when the question appears, and the
    // second answer would not be taken.
    answerer->answer([](QWidget* dialog) { QTimer::singleShot(0, dialog, [dialog] { workCompleterDialog(dialog); }); });
    answerer->answer(QMessageBox::Ok);
    action("actionSettingsCompleter")->trigger();
    QCOMPARE(answerer->pendingAnswers(), 0);

    // Reads a list as QSettings stores arrays: a size and numbered entries below
    // "Completer_42/Mängel/Raumname/Values", for example. A missing array gives size 0 and so an
    // empty list.
    auto stored = [](const QString& field) {
        QSettings settings;
        QStringList list;
        const int size = settings.beginReadArray("Completer_42/Mängel/" + field + "/Values");
        for (int i = 0; i < size; ++i) {
            settings.setArrayIndex(i);
            list << settings.value("Centry").toString();
        }
        settings.endArray();
        return list;
    };
    // The delivered lists followed by what workCompleterDialog() added: six rooms and "Keller",
    // three priorities and "Sofort", "Später".
    const QStringList rooms = {"Büro", "Küche", "WC", "Flur", "Treppenhaus", "Zimmer", "Keller"};
    const QStringList priorities = {"Hoch", "Normal", "Niedrig", "Sofort", "Später"};
    QCOMPARE(stored("Raumname"), rooms);
    QCOMPARE(stored("Priorität"), priorities);

    // Opening a project builds the models again, which seeds missing lists.
    QCOMPARE(m_window->openProject(path, true, true), 0);
    QCOMPARE(stored("Raumname"), rooms);
    QCOMPARE(stored("Priorität"), priorities);
    // A field the reset left without a list is still seeded.
    QVERIFY(QSettings().contains("Completer_42/Mängel/Beschreibung/Enabled"));
}

void TestMenus::screenshotImportMenu()
{
    const QString target = qEnvironmentVariable("RVL_SCREENSHOT_DIR");
    if (target.isEmpty())
        QSKIP("set RVL_SCREENSHOT_DIR to keep a picture of the open import menu");
    setImportState(m_window->project(), true, 1);
    m_window->updateDataImportMenu();
    m_window->resize(1100, 700);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    QMenu* menu = m_window->findChild<QMenu*>("menuDataImport");
    // Opens the menu through the menu bar, so its title is highlighted as it is for a user. The
    // loop after it waits until the menu is really visible, and the pause gives it time to be
    // painted.
    m_window->menuBar()->setActiveAction(menu->menuAction());
    QTRY_VERIFY(menu->isVisible());
    QTest::qWait(200);
    QPixmap picture = m_window->grab();
    {
        QPainter painter(&picture);
        // An open menu is a window of its own and is missing from the grab of the main window. It
        // is painted in afterwards; its position is global and has to be mapped into the main
        // window first. The block ends the painter before the picture is saved.
        painter.drawPixmap(m_window->mapFromGlobal(menu->pos()), menu->grab());
    }
    menu->close();
    QVERIFY(picture.save(target + "/importmenu.png"));
}

// The generated code has to be included after this because the classes with Q_OBJECT are declared
// in a .cpp and not in a header.
RVL_TEST_MAIN(TestMenus)
#include "tst_menus.moc"
