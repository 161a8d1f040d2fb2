/*
 * Drives a real RVLMainWindow through its help switch and compares tooltips, menu flags, icons and
 * stored settings with what each state calls for. init() builds a window on empty settings before
 * each test, and cleanup() destroys it and puts the global showToolTips back, so no test depends
 * on the one before. Tests change the state through setHelp(), which triggers the switch action,
 * and take expected texts from RVLTooltips by number. A modal dialog holds up the call that opens
 * it, so its answer is queued in RVLModalAnswerer before the action is triggered, and the results
 * are checked afterwards.
 */
#include "RVLTestSupport.h"

#include "app/RVLGlobals.h"
#include "app/RVLMainWindow.h"
#include "app/RVLShortHelpDialog.h"
#include "app/RVLUpdateDialog.h"
#include "project/RVLTooltips.h"

#include <QAction>
#include <QDate>
#include <QFileInfo>
#include <QGraphicsView>
#include <QLayout>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QTableView>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>

#include <memory>

// The help-text switch of the main window, the texts it puts on actions,
// toolbar buttons and widgets, the two import guides and the program
// information.
class TestHelpTexts : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void actionTexts_data();
    void actionTexts();
    void widgetTexts();
    void onlySwitchButtonKeepsTextWhenOff();
    void menusShowTipsWhileOn();
    void startsOnWithoutSetting();
    void newWindowStartsOffAfterSwitchingOff();

    void guides_data();
    void guides();
    void guideCannotShrinkBelowText();
    void programInformation();

    void screenshots();

private:
    // Searches the whole object tree below the window by object name and type. A renamed widget or
    // a wrong type gives null, which the callers dereference without asking.
    template <class T>
    T* child(const char* name) const { return m_window->findChild<T*>(name); }
    QAction* action(const QString& name) const { return m_window->findChild<QAction*>(name); }
    QToolButton* toolbarButton(QAction* action) const;
    void setHelp(bool on);

    // Owned here and rebuilt by init(); the two start-up tests replace it themselves to watch a
    // second window being constructed.
    std::unique_ptr<RVLMainWindow> m_window;
};

namespace {

// Expected texts come from the table by number, so a reworded text breaks no test that uses this;
// what is tested is which text lands where.
QString help(int id)
{
    return RVLTooltips::self()->text(id);
}

// QIcon has no comparison of its own, so both icons are drawn at 32 by 32 and their pixels
// compared. The null check keeps an unset icon from matching a picture that also comes out empty.
bool sameIcon(const QIcon& icon, const QString& path)
{
    return !icon.isNull() && icon.pixmap(32, 32).toImage() == QIcon(path).pixmap(32, 32).toImage();
}

// The constants are named for the state of the switch, the picture files the other way round:
// while help is on, the switch shows icon-help-off.ico next to the text "Hilfetexte ausschalten".
const char* const helpOnIcon = ":/RVLMainWindow/Resources/icon-help-off.ico";
const char* const helpOffIcon = ":/RVLMainWindow/Resources/icon-help.ico";

} // namespace

void TestHelpTexts::init()
{
    // Must come before the window is built, because the constructor takes the switch state from
    // the settings. With nothing stored, every test begins with help on.
    QSettings().clear();
    m_window.reset(new RVLMainWindow);
}

void TestHelpTexts::cleanup()
{
    m_window.reset();
    // A global that outlives the window, so a test that ends with help off would otherwise pass
    // that state on.
    showToolTips = true;
    QSettings().clear();
    // Answers left over from a test that failed early would be given to the dialogs of the next
    // one.
    RVLModalAnswerer::instance()->clearAnswers();
    RVLModalAnswerer::instance()->clearShown();
}

// Finds the button by the action behind it, as toolbar buttons have no object names to search for
// here. Null means that the action is not on the toolbar, a result actionTexts() relies on.
QToolButton* TestHelpTexts::toolbarButton(QAction* action) const
{
    for (QToolButton* button : child<QToolBar>("mainToolBar")->findChildren<QToolButton*>()) {
        if (button->defaultAction() == action)
            return button;
    }
    return nullptr;
}

void TestHelpTexts::setHelp(bool on)
{
    // The action toggles, so triggering it in the wanted state would switch away from it. On a
    // fresh window setHelp(true) therefore does nothing, and the checks after it see the state the
    // constructor left.
    if (showToolTips != on)
        action("actionTooltipHelp")->trigger();
    QCOMPARE(showToolTips, on);
}

// Each row ties an action to its text number and says whether the toolbar has a button for it.
// Numbers 33 and 34 are not listed: they belong to the switch itself, which swaps them with its
// state and is checked in the start-up tests.
void TestHelpTexts::actionTexts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("textId");
    QTest::addColumn<bool>("onToolbar");
    const QList<std::tuple<const char*, int, bool>> rows = {
        {"actionCreateFile", 0, true},
        {"actionOpenFile", 1, true},
        {"actionSaveFile", 3, true},
        {"actionFileSaveAs", 4, false},
        {"actionCompactDB", 5, false},
        {"actionInitialDataImport", 6, true},
        {"actionUpdateDataImport", 7, true},
        {"actionAutomaticNewRecordsImport", 8, false},
        {"actionAutomaticUpdateImport", 9, false},
        {"actionImportFromApp", 10, true},
        {"actionShortHelpImportFromSiteJournal", 11, false},
        {"actionShortHelpImportFromMobile", 12, false},
        {"actionImportRavelundCompanies", 13, false},
        {"actionImportSiteJournalCompanies", 14, false},
        {"actionImportCSVCompanies", 15, false},
        {"actionPrintDefectListShort", 16, true},
        {"actionPrintDefectListLong", 17, true},
        {"actionPrintPreview", 18, true},
        {"actionAddDefect", 19, true},
        {"actionEditPlanTable", 20, true},
        {"actionEditStatusTable", 21, true},
        {"actionEditProjectData", 22, true},
        {"actionEditCompanyTable", 23, true},
        {"actionEditLogos", 24, true},
        {"actionStandardMarker", 25, true},
        {"actionStandardMarkerText", 26, true},
        {"actionEditCompanyFormat", 27, false},
        {"actionSettingsLanguage", 28, false},
        {"actionSettingsCompleter", 29, true},
        {"actionSettingsPlanSize", 30, false},
        {"actionSettingsImageSize", 31, false},
        {"actionStartSpellChecking", 32, false},
        {"actionProgramInfoDialog", 35, false},
        {"actionUpdateTest", 37, false},
    };
    // The action name doubles as the row name, so a failure names the action and a single row can
    // be run by it.
    for (const auto& row : rows)
        QTest::newRow(std::get<0>(row)) << std::get<0>(row) << std::get<1>(row) << std::get<2>(row);
}

// Every action carries its text while help is on, and so does its toolbar
// button; off, the button is empty and the action keeps its text unseen.
void TestHelpTexts::actionTexts()
{
    QFETCH(QString, name);
    QFETCH(int, textId);
    QFETCH(bool, onToolbar);
    QAction* entry = action(name);
    QToolButton* button = toolbarButton(entry);
    // Checks both directions: a button that is missing and one that should not be there both fail.
    QCOMPARE(button != nullptr, onToolbar);
    // Without this, a number that has no text would pass every comparison below, empty against
    // empty.
    QVERIFY(!help(textId).isEmpty());

    // The first pass checks the window as constructed, the second the switching off, and the third
    // that the texts come back after having been removed.
    for (bool on : {true, false, true}) {
        setHelp(on);
        QCOMPARE(entry->toolTip(), help(textId));
        // A QToolButton takes over the tooltip of its default action whenever that action changes.
        // Since the action keeps its text, the button has to be emptied separately, and again
        // after any later change to the action.
        if (button)
            QCOMPARE(button->toolTip(), on ? help(textId) : QString());
    }
}

void TestHelpTexts::widgetTexts()
{
    // These are plain widgets without an action to keep the text, so their own tooltip is emptied
    // and must be filled again from the table.
    const QList<QPair<const char*, int>> widgets = {
        {"tvDefects", 41}, {"gvPlan", 42}, {"pbDefectTableDisplayFormat", 43}, {"pbShowTotalPlan", 44}};
    for (bool on : {true, false, true}) {
        setHelp(on);
        for (const auto& widget : widgets)
            QCOMPARE(child<QWidget>(widget.first)->toolTip(), on ? help(widget.second) : QString());
    }
}

void TestHelpTexts::onlySwitchButtonKeepsTextWhenOff()
{
    setHelp(false);
    // Gathers every tip still set, so that one comparison shows both that the switch kept its text
    // and that no other button did. A stray tip appears in the failure with its action's name.
    QStringList tips;
    for (QToolButton* button : child<QToolBar>("mainToolBar")->findChildren<QToolButton*>()) {
        if (!button->toolTip().isEmpty())
            tips << button->defaultAction()->objectName() + ": " + button->toolTip();
    }
    QCOMPARE(tips, QStringList{"actionTooltipHelp: Schaltet die Hilfetexte ein."});
    QAction* helpSwitch = action("actionTooltipHelp");
    QCOMPARE(helpSwitch->text(), QString("Hilfetexte einschalten"));
    QVERIFY(sameIcon(helpSwitch->icon(), helpOffIcon));
    // The state is stored at the moment of switching, not when the window closes;
    // newWindowStartsOffAfterSwitchingOff() builds on this value.
    QCOMPARE(QSettings().value("TooltipHelpActive").toBool(), false);

    setHelp(true);
    QCOMPARE(toolbarButton(helpSwitch)->toolTip(), QString("Schaltet die Hilfetexte aus."));
    QCOMPARE(helpSwitch->text(), QString("Hilfetexte ausschalten"));
    QVERIFY(sameIcon(helpSwitch->icon(), helpOnIcon));
    QCOMPARE(QSettings().value("TooltipHelpActive").toBool(), true);
}

void TestHelpTexts::menusShowTipsWhileOn()
{
    // QMenu hides the tooltips of its actions unless toolTipsVisible is set, and submenus do not
    // inherit the flag. Each menu, menuFileRecent included, therefore needs it set for itself.
    const char* const menus[] = {"menuFile",       "menuDataImport", "menuPrint", "menuTables",
                                 "menuMasterData", "menuSettings",   "menuHelp",  "menuFileRecent"};
    for (bool on : {true, false, true}) {
        setHelp(on);
        for (const char* menu : menus)
            QVERIFY2(child<QMenu>(menu)->toolTipsVisible() == on, menu);
    }
}

void TestHelpTexts::startsOnWithoutSetting()
{
    // Set to the opposite of the expected result, so the check passes only if the constructor
    // itself turns help on.
    showToolTips = false;
    m_window.reset(new RVLMainWindow);
    QVERIFY(showToolTips);
    QAction* helpSwitch = action("actionTooltipHelp");
    QCOMPARE(helpSwitch->text(), QString("Hilfetexte ausschalten"));
    QCOMPARE(helpSwitch->toolTip(), help(34));
    QCOMPARE(toolbarButton(helpSwitch)->toolTip(), help(34));
    QVERIFY(sameIcon(helpSwitch->icon(), helpOnIcon));
    QVERIFY(helpSwitch->isEnabled());
}

void TestHelpTexts::newWindowStartsOffAfterSwitchingOff()
{
    setHelp(false);
    // Passing a new window straight to reset() would construct it while the old one still exists.
    // Destroying the old one first comes closer to a real program start.
    m_window.reset();
    // Again the opposite of what is expected: only the stored setting can bring the new window to
    // start with help off.
    showToolTips = true;
    m_window.reset(new RVLMainWindow);

    QVERIFY(!showToolTips);
    QAction* helpSwitch = action("actionTooltipHelp");
    QCOMPARE(helpSwitch->text(), QString("Hilfetexte einschalten"));
    QCOMPARE(helpSwitch->toolTip(), help(33));
    QVERIFY(sameIcon(helpSwitch->icon(), helpOffIcon));
    QCOMPARE(toolbarButton(helpSwitch)->toolTip(), help(33));
    QVERIFY(toolbarButton(action("actionAddDefect"))->toolTip().isEmpty());
    QVERIFY(child<QWidget>("tvDefects")->toolTip().isEmpty());
    QVERIFY(!child<QMenu>("menuFile")->toolTipsVisible());

    // This window has never shown its texts, so switching on must fill them in from the table
    // rather than restore something remembered.
    setHelp(true);
    QCOMPARE(toolbarButton(action("actionAddDefect"))->toolTip(), help(19));
}

void TestHelpTexts::guides_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("icon");
    // The smallest size of the text field, not of the whole dialog, which also has to hold the
    // button.
    QTest::addColumn<QSize>("textMinimum");
    QTest::addColumn<QStringList>("headings");
    QTest::addColumn<bool>("closeButton");

    const QStringList siteJournal = {"Datenimport aus dem Duduvidorar für PC und Mac", "Voraussetzungen:",
                                     "Datenimport aus dem Duduvidorar:"};
    const QStringList mobile = {"Datenimport von einem Mobilgerät", "Smartphone / Tablet",
                                "Mängel in den Ravelund importieren"};
    // Each guide runs twice, once per way of closing it, giving four rows.
    for (bool closeButton : {true, false}) {
        const QString how = closeButton ? " closed by its button" : " closed by the window";
        QTest::newRow(qPrintable("site journal" + how))
            << "actionShortHelpImportFromSiteJournal" << "Anleitung für den Datenimport aus einem Duduvidorar"
            << ":/RVLMainWindow/Resources/icon-datenimport-update-import.ico" << QSize(720, 465) << siteJournal
            << closeButton;
        QTest::newRow(qPrintable("mobile" + how))
            << "actionShortHelpImportFromMobile" << "Anleitung für den Datenimport von einem Mobilgerät"
            << ":/RVLMainWindow/Resources/icon-app-import.ico" << QSize(750, 570) << mobile << closeButton;
    }
}

void TestHelpTexts::guides()
{
    QFETCH(QString, name);
    QFETCH(QString, title);
    QFETCH(QString, icon);
    QFETCH(QSize, textMinimum);
    QFETCH(QStringList, headings);
    QFETCH(bool, closeButton);

    // Shown first so that the guide opens over a visible window, which must still be there, with
    // its title unchanged, after the guide has closed.
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    const QString windowTitle = m_window->windowTitle();
    QAction* entry = action(name);
    QVERIFY(entry->isEnabled());

    // What the guide showed; read while it runs, checked once it is closed.
    struct Shown
    {
        // Separates two failures: seen stays false if no dialog came up at all, isGuide if a
        // different one did.
        bool seen = false;
        bool isGuide = false;
        QWidget* parent = nullptr;
        QString title;
        QIcon icon;
        Qt::WindowFlags flags;
        QSize textMinimum;
        bool readOnly = false;
        QString text;
        QString textAfterTyping;
        QString buttonText;
    } shown;
    // Queued before the trigger below, which returns only when the guide is closed. Values are
    // copied out because the dialog is gone by the time they are checked.
    RVLModalAnswerer::instance()->answer([&shown, closeButton](QWidget* widget) {
        shown.seen = true;
        auto* dialog = qobject_cast<RVLShortHelpDialog*>(widget);
        auto* text = widget->findChild<QTextEdit*>();
        auto* button = widget->findChild<QPushButton*>();
        // A widget of another kind is closed at once, as otherwise entry->trigger() would never
        // return.
        if (!dialog || !text || !button) {
            widget->close();
            return;
        }
        shown.isGuide = true;
        shown.parent = dialog->parentWidget();
        shown.title = dialog->windowTitle();
        shown.icon = dialog->windowIcon();
        shown.flags = dialog->windowFlags();
        shown.textMinimum = text->minimumSize();
        shown.readOnly = text->isReadOnly();
        shown.text = text->toPlainText();
        // Typing is tried for real in addition to reading the flag: the text must be the same
        // before and after the three keys.
        text->setFocus();
        QTest::keyClicks(text, "xyz");
        shown.textAfterTyping = text->toPlainText();
        shown.buttonText = button->text();
        if (closeButton)
            button->click();
        else
            dialog->close();
    });
    entry->trigger();

    QVERIFY(shown.seen);
    QVERIFY(shown.isGuide);
    QCOMPARE(shown.parent, m_window.get());
    QCOMPARE(shown.title, title);
    QVERIFY(sameIcon(shown.icon, icon));
    QVERIFY(!(shown.flags & Qt::WindowContextHelpButtonHint));
    QCOMPARE(shown.textMinimum, textMinimum);
    QVERIFY(shown.readOnly);
    QCOMPARE(shown.textAfterTyping, shown.text);
    QCOMPARE(shown.buttonText, QString("Schließen"));
    // The first heading has to open the text; the others must each fill a line of their own, hence
    // the line breaks on both sides.
    QVERIFY(shown.text.startsWith(headings.first() + "\n"));
    for (const QString& heading : headings.mid(1))
        QVERIFY2(shown.text.contains("\n" + heading + "\n"), qPrintable(heading));
    // toPlainText() leaves out the numbers of HTML lists, so this matches only numbering that is
    // written into the text as characters.
    QVERIFY(shown.text.contains("\n   1. "));
    QCOMPARE(RVLModalAnswerer::instance()->unexpectedCount(), 0);
    // The guide must be destroyed after closing, not merely hidden, or each opening would leave
    // another child on the window.
    QVERIFY(m_window->findChildren<RVLShortHelpDialog*>().isEmpty());
    QCOMPARE(m_window->windowTitle(), windowTitle);
    QVERIFY(m_window->isVisible());
    QVERIFY(!modifiedProject);
}

void TestHelpTexts::guideCannotShrinkBelowText()
{
    // The minimum applies to the text field, so the button's height comes on top: a dialog exactly
    // 465 high would fail the last check even though its width is right.
    RVLShortHelpDialog dialog(m_window.get());
    dialog.setMinimumSize(720, 465);
    dialog.setText("Text");
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    dialog.resize(100, 100);
    // The limit may take effect only after events have been handled, so the check is repeated
    // until it holds or times out.
    QTRY_VERIFY(dialog.width() >= 720);
    QVERIFY(dialog.height() > 465 + dialog.findChild<QPushButton*>()->sizeHint().height());
}

void TestHelpTexts::programInformation()
{
    QVERIFY(action("actionProgramInfoDialog")->isEnabled());
    RVLModalAnswerer::instance()->answer(QMessageBox::Ok);
    action("actionProgramInfoDialog")->trigger();

    const QList<RVLShownBox> shown = RVLModalAnswerer::instance()->shown();
    // Exactly one box: a second message beside the program information would fail here.
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first().title, QString("Ravelund"));
    const QString date = RVLUpdateDialog::installedDate();
    // Makes sure the date really is a date in this form before it is searched for in the text.
    QVERIFY2(QDate::fromString(date, "yyyy-MM-dd").isValid(), qPrintable(date));
    // The update check compares the same version with the platform word.
    QCOMPARE(RVLUpdateDialog::installedVersion(), QString(RVLUpdateDialog::versionPrefix) + " " + date);
    QVERIFY2(shown.first().text.contains("\nVersion " + date + "\n"), qPrintable(shown.first().text));
}

void TestHelpTexts::screenshots()
{
    const QString target = qEnvironmentVariable("RVL_SCREENSHOT_DIR");
    if (target.isEmpty())
        QSKIP("set RVL_SCREENSHOT_DIR to keep pictures of a guide and the program information");
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    // Builds an answer for one file name. Both lambdas capture by value, since the inner one runs
    // long after grab() has returned.
    const auto grab = [target](const QString& file) {
        return [target, file](QWidget* widget) {
            // Gives the dialog time to lay out and paint itself before the picture is taken;
            // closing it then lets the trigger return.
            QTest::qWait(200);
            widget->grab().save(target + "/" + file);
            widget->close();
        };
    };
    RVLModalAnswerer::instance()->answer(grab("guide-mobile.png"));
    action("actionShortHelpImportFromMobile")->trigger();
    RVLModalAnswerer::instance()->answer(grab("guide-sitejournal.png"));
    action("actionShortHelpImportFromSiteJournal")->trigger();
    RVLModalAnswerer::instance()->answer(grab("about.png"));
    action("actionProgramInfoDialog")->trigger();
    QVERIFY(QFileInfo::exists(target + "/about.png"));
}

RVL_TEST_MAIN(TestHelpTexts)
#include "tst_helptexts.moc"
