/*
 * Checks the main window against fixed expectations: the names and classes of its child objects,
 * menu and toolbar order, texts, grid cells, icons, enabled state, and how it reacts to hovering
 * and double clicks. A fresh window is built before each test row and destroyed after it, and the
 * globals and stored settings are reset at the same time, so rows don't depend on their order.
 * Tests look objects up by object name, which makes those names part of the contract with the
 * form. Where a text depends on a setting, the spell checker or the language, the test puts that
 * state in place first and then builds a further window.
 */
#include "RVLTestSupport.h"

#include "app/RVLGlobals.h"
#include "app/RVLMainWindow.h"
#include "project/RVLTooltips.h"
#include "textaids/RVLSpellChecker.h"

#include <QAction>
#include <QDialog>
#include <QGraphicsView>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QSettings>
#include <QStyle>
#include <QTableView>
#include <QToolBar>
#include <QToolTip>
#include <QTranslator>

#include <memory>

namespace {

// Counts the calls the event filter makes, and nothing else.
class CountingWindow : public RVLMainWindow
{
public:
    // Starts at zero with each new window, so a test can compare it with the exact number of
    // gestures it sent.
    int doubleClicks = 0;
    // Counts the call and then forwards it, so the window under test still does its real work on a
    // double click.
    void planViewDoubleClicked() override
    {
        ++doubleClicks;
        RVLMainWindow::planViewDoubleClicked();
    }
};

// Counts double clicks that reach the scene through the view.
class SceneDoubleClicks : public QObject
{
public:
    int count = 0;
    // The filter sees all events of the object it is installed on, hence the type check. Returning
    // false passes the event on, so counting doesn't change what the scene does.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::GraphicsSceneMouseDoubleClick)
            ++count;
        return false;
    }
};

// Entries of a menu or toolbar as object names, "-" for a separator.
QStringList entries(const QList<QAction*>& actions)
{
    // Keeps the order of the actions, so the result can be compared with a literal list. A submenu
    // appears under the name of its QMenu, because the action that stands for it in the parent is
    // a different object with its own name. The start of the file menu, for example, gives
    // actionCreateFile, actionOpenFile, menuFileRecent, "-".
    QStringList names;
    for (QAction* action : actions) {
        if (action->isSeparator())
            names << "-";
        else if (action->menu())
            names << action->menu()->objectName();
        else
            names << action->objectName();
    }
    return names;
}

// Invisible in an editor and in test output, so it is spelled as a code point here. menuTitles
// expects it in front of two titles.
const QChar zeroWidthNonJoiner(0x200C);

} // namespace

// The form of the main window and what the constructor makes of it.
class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init and cleanup around every test function and, for functions with data,
    // around every row. cleanup also runs after a failed row.
    void init();
    void cleanup();

    void objectNames_data();
    void objectNames();
    void imageSizeActions_data();
    void imageSizeActions();
    void menusAndToolbar_data();
    void menusAndToolbar();
    void menuTitles();
    void toolbarTopOnly();
    void gridCells();
    void everyIconLoads();
    void importFromAppTextKeepsLineBreak();

    void spellCheckingText_data();
    void spellCheckingText();
    void formatButtonText_data();
    void formatButtonText();
    void showTotalPlanDisabled();
    void showTotalPlanTextWhole_data();
    void showTotalPlanTextWhole();
    void onlyActionsWithSlotsAreEnabled();

    void hoverHelp_data();
    void hoverHelp();
    void hoverHelpSwitchedOff();
    void doubleClickInPlanView();

private:
    // Searches the window's whole object tree, not just its direct children. If nothing of that
    // name and type exists, it logs the name and returns null.
    template <class T>
    T* child(const char* name) const
    {
        T* object = m_window->findChild<T*>(name);
        if (!object)
            qWarning("no %s", name);
        return object;
    }
    // The Latin-1 copy of the name is a temporary that lives until child has returned, which is
    // long enough because the pointer is used only during the search.
    QWidget* watched(const QString& name) const { return child<QWidget>(name.toLatin1().constData()); }
    bool sendToolTip(QWidget* widget);

    // Owned by the fixture: created in init, released in cleanup. A test that needs other start
    // conditions may replace it or build a local window beside it.
    std::unique_ptr<CountingWindow> m_window;
};

void TestMainWindow::init()
{
    // Set before the window is built, so the constructor finds the flag true whatever an earlier
    // test left in it.
    showToolTips = true;
    m_window.reset(new CountingWindow);
}

void TestMainWindow::cleanup()
{
    // The window goes first. Its destructor still finds the globals as the test left them, and a
    // setting it might write on the way out is removed by the clear at the end.
    m_window.reset();
    // The checker belongs to the test that made it. Dropping the pointer here covers a test that
    // returned early on a failed comparison and never reached its own reset.
    spellChecker = nullptr;
    showToolTips = true;
    QToolTip::hideText();
    // Rows store values such as the defect table format or the tooltip switch. Without this the
    // next window would start with them.
    QSettings().clear();
}

void TestMainWindow::objectNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("className");
    // Each name serves both as row tag and as search key, so a renamed action fails under its old
    // name.
    const QStringList actions = {
        "actionCreateFile", "actionOpenFile", "actionSaveFile", "actionFileSaveAs", "actionCompactDB",
        "actionFileRecentPlaceholder", "actionPrintDefectListShort", "actionPrintDefectListLong",
        "actionPrintPreview", "actionInitialDataImport", "actionUpdateDataImport",
        "actionAutomaticNewRecordsImport", "actionAutomaticUpdateImport", "actionImportFromApp",
        "actionShortHelpImportFromSiteJournal", "actionShortHelpImportFromMobile",
        "actionImportRavelundCompanies", "actionImportSiteJournalCompanies", "actionImportCSVCompanies",
        "actionAddDefect", "actionEditPlanTable", "actionEditProjectData", "actionEditCompanyTable",
        "actionEditLogos", "actionEditStatusTable", "actionStandardMarker", "actionStandardMarkerText",
        "actionEditCompanyFormat", "actionSettingsLanguage", "actionSettingsCompleter",
        "actionSettingsPlanSize", "actionSettingsImageSize", "actionStartSpellChecking", "actionTooltipHelp",
        "actionUpdateTest", "actionProgramInfoDialog"};
    for (const QString& name : actions)
        QTest::newRow(qPrintable(name)) << name << "QAction";
    const QStringList menus = {"menuFile",       "menuFileRecent", "menuPrint",   "menuDataImport",
                               "menuTables",     "menuMasterData", "menuSettings", "menuHelp"};
    for (const QString& name : menus)
        QTest::newRow(qPrintable(name)) << name << "QMenu";
    QTest::newRow("centralwidget") << "centralwidget" << "QWidget";
    QTest::newRow("gridLayout") << "gridLayout" << "QGridLayout";
    QTest::newRow("lblProjectHeader") << "lblProjectHeader" << "QLabel";
    QTest::newRow("tvDefects") << "tvDefects" << "RVLTableView";
    QTest::newRow("gvPlan") << "gvPlan" << "RVLPlanGraphicsView";
    QTest::newRow("horizontalLayout") << "horizontalLayout" << "QHBoxLayout";
    QTest::newRow("horizontalLayout_2") << "horizontalLayout_2" << "QHBoxLayout";
    QTest::newRow("horizontalLayout_3") << "horizontalLayout_3" << "QHBoxLayout";
    QTest::newRow("pbDefectTableDisplayFormat") << "pbDefectTableDisplayFormat" << "QPushButton";
    QTest::newRow("pbShowTotalPlan") << "pbShowTotalPlan" << "QPushButton";
    QTest::newRow("pbZoomInfo") << "pbZoomInfo" << "QPushButton";
    QTest::newRow("menuBar") << "menuBar" << "QMenuBar";
    QTest::newRow("statusbar") << "statusbar" << "QStatusBar";
    QTest::newRow("mainToolBar") << "mainToolBar" << "QToolBar";
}

void TestMainWindow::objectNames()
{
    QFETCH(QString, name);
    QFETCH(QString, className);
    // Searches for a plain QObject so that a missing object and an object of the wrong class fail
    // in different lines. The second check prints the class actually found, and inherits also
    // accepts a subclass of the expected one.
    QObject* object = m_window->findChild<QObject*>(name);
    QVERIFY2(object, qPrintable(name));
    QVERIFY2(object->inherits(className.toLatin1().constData()), object->metaObject()->className());
    // Actions must hang directly on the window: everyIconLoads and onlyActionsWithSlotsAreEnabled
    // list direct children only and would silently skip an action with another parent.
    if (className == "QAction")
        QCOMPARE(object->parent(), m_window.get());
}

void TestMainWindow::imageSizeActions_data()
{
    // Both actions open the same dialog class, so the title is what tells them apart.
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("title");
    QTest::newRow("plan size") << "actionSettingsPlanSize" << "Bildgröße Pläne";
    QTest::newRow("photo size") << "actionSettingsImageSize" << "Bildgröße Fotos";
}

void TestMainWindow::imageSizeActions()
{
    QFETCH(QString, action);
    QFETCH(QString, title);
    // Clears earlier entries, so the size of 1 expected below counts just the dialog this trigger
    // opens.
    RVLModalAnswerer::instance()->clearShown();
    // Installed before the trigger, because a modal dialog would hold trigger() until something
    // closes it. reject() leaves it the way Cancel does.
    RVLModalAnswerer::instance()->answer([](QWidget* dialog) { qobject_cast<QDialog*>(dialog)->reject(); });
    m_window->findChild<QAction*>(action)->trigger();
    const QList<RVLShownBox> shown = RVLModalAnswerer::instance()->shown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.at(0).className, QString("RVLSettingsImageSizeDialog"));
    QCOMPARE(shown.at(0).title, title);
}

void TestMainWindow::menusAndToolbar_data()
{
    // The lists give the exact order, with "-" for each separator. Moving an entry in the form
    // means moving it here as well.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("menu bar") << "menuBar"
                              << QStringList{"menuFile",   "menuPrint",      "menuDataImport", "menuTables",
                                             "menuMasterData", "menuSettings", "menuHelp"};
    QTest::newRow("menuFile") << "menuFile"
                              << QStringList{"actionCreateFile", "actionOpenFile",   "menuFileRecent", "-",
                                             "actionSaveFile",   "actionFileSaveAs", "-",              "actionCompactDB"};
    // The recent files replace the form's placeholder; none are stored.
    QTest::newRow("menuFileRecent") << "menuFileRecent" << QStringList{};
    QTest::newRow("menuPrint") << "menuPrint"
                               << QStringList{"actionPrintDefectListShort", "actionPrintDefectListLong",
                                              "actionPrintPreview"};
    QTest::newRow("menuDataImport")
        << "menuDataImport"
        << QStringList{"actionInitialDataImport",
                       "actionUpdateDataImport",
                       "-",
                       "actionAutomaticNewRecordsImport",
                       "actionAutomaticUpdateImport",
                       "-",
                       "actionImportFromApp",
                       "-",
                       "actionShortHelpImportFromSiteJournal",
                       "actionShortHelpImportFromMobile",
                       "-",
                       "actionImportRavelundCompanies",
                       "actionImportSiteJournalCompanies",
                       "actionImportCSVCompanies"};
    QTest::newRow("menuTables") << "menuTables" << QStringList{"actionAddDefect", "actionEditPlanTable"};
    QTest::newRow("menuMasterData") << "menuMasterData"
                                    << QStringList{"actionEditProjectData", "actionEditCompanyTable",
                                                   "actionEditLogos"};
    QTest::newRow("menuSettings") << "menuSettings"
                                  << QStringList{"actionEditStatusTable",    "actionStandardMarker",
                                                 "actionStandardMarkerText", "-",
                                                 "actionEditCompanyFormat",  "actionSettingsLanguage",
                                                 "actionSettingsCompleter",  "-",
                                                 "actionSettingsPlanSize",   "actionSettingsImageSize",
                                                 "-",                        "actionStartSpellChecking"};
    QTest::newRow("menuHelp") << "menuHelp"
                              << QStringList{"actionTooltipHelp", "-", "actionUpdateTest", "-",
                                             "actionProgramInfoDialog"};
    // The toolbar has an order of its own: actionUpdateDataImport, for instance, stands before
    // actionInitialDataImport here but after it in menuDataImport.
    QTest::newRow("mainToolBar") << "mainToolBar"
                                 << QStringList{"actionCreateFile",
                                                "actionOpenFile",
                                                "actionSaveFile",
                                                "-",
                                                "actionPrintDefectListShort",
                                                "actionPrintDefectListLong",
                                                "actionPrintPreview",
                                                "-",
                                                "actionEditCompanyTable",
                                                "actionEditProjectData",
                                                "actionEditLogos",
                                                "-",
                                                "actionAddDefect",
                                                "actionUpdateDataImport",
                                                "actionInitialDataImport",
                                                "actionImportFromApp",
                                                "-",
                                                "actionEditPlanTable",
                                                "actionEditStatusTable",
                                                "actionStandardMarker",
                                                "actionStandardMarkerText",
                                                "actionSettingsCompleter",
                                                "-",
                                                "actionTooltipHelp"};
}

void TestMainWindow::menusAndToolbar()
{
    QFETCH(QString, name);
    QFETCH(QStringList, expected);
    // QWidget is enough as the type, since the menu bar, the menus and the toolbar all inherit
    // actions() from it.
    QWidget* holder = m_window->findChild<QWidget*>(name);
    QVERIFY(holder);
    QCOMPARE(entries(holder->actions()), expected);
}

void TestMainWindow::menuTitles()
{
    // These two titles begin with the invisible character, and "Hilfe" has a space after it as
    // well, so comparing with the visible text alone would fail.
    QCOMPARE(child<QMenu>("menuHelp")->title(), zeroWidthNonJoiner + QString(" Hilfe"));
    QCOMPARE(child<QMenu>("menuTables")->title(), zeroWidthNonJoiner + QString("Bearbeiten"));
    const QList<QPair<const char*, QString>> plain = {{"menuFile", "Datei"},
                                                      {"menuPrint", "Drucken"},
                                                      {"menuDataImport", "Datenimport"},
                                                      {"menuMasterData", "Stammdaten"},
                                                      {"menuSettings", "Einstellungen"}};
    for (const auto& menu : plain)
        QCOMPARE(child<QMenu>(menu.first)->title(), menu.second);
    // On macOS, Qt moves the entry with this role into the application menu.
    QCOMPARE(child<QAction>("actionProgramInfoDialog")->menuRole(), QAction::AboutRole);
}

void TestMainWindow::toolbarTopOnly()
{
    QToolBar* toolbar = child<QToolBar>("mainToolBar");
    // The allowed areas limit where a user can drag the toolbar; the next check covers where it
    // actually sits.
    QCOMPARE(toolbar->allowedAreas(), Qt::ToolBarAreas(Qt::TopToolBarArea));
    QCOMPARE(m_window->toolBarArea(toolbar), Qt::TopToolBarArea);
    QCOMPARE(toolbar->iconSize(), QSize(32, 32));
    // Qt uses the window title as the toolbar's entry in the context menu that shows and hides
    // toolbars, so users do see it.
    QCOMPARE(toolbar->windowTitle(), QString("Symbolleiste"));
}

void TestMainWindow::gridCells()
{
    QGridLayout* grid = child<QGridLayout>("gridLayout");
    // cellOf calls into the grid, so the test must stop here if there is none.
    QVERIFY(grid);
    struct Cell {
        int row, column, rowSpan, columnSpan;
        bool operator==(const Cell& o) const
        {
            return row == o.row && column == o.column && rowSpan == o.rowSpan && columnSpan == o.columnSpan;
        }
    };
    // Finds an item by the widget or layout it holds; the accessor that doesn't fit the item's
    // kind returns null. An object outside the grid keeps -1 in all four fields, which equals none
    // of the expected cells.
    auto cellOf = [grid](QObject* object) {
        Cell cell{-1, -1, -1, -1};
        for (int i = 0; i < grid->count(); ++i) {
            QLayoutItem* item = grid->itemAt(i);
            if (item->widget() == object || item->layout() == object)
                grid->getItemPosition(i, &cell.row, &cell.column, &cell.rowSpan, &cell.columnSpan);
        }
        return cell;
    };
    // The second pair of parentheses keeps the commas inside the braces from splitting the macro
    // argument. The header sits at row 0, column 0 and spans one row and both columns: 0, 0, 1, 2.
    QVERIFY((cellOf(child<QLabel>("lblProjectHeader")) == Cell{0, 0, 1, 2}));
    QVERIFY((cellOf(child<QWidget>("tvDefects")) == Cell{1, 0, 1, 1}));
    QVERIFY((cellOf(child<QWidget>("gvPlan")) == Cell{1, 1, 1, 1}));
    QVERIFY((cellOf(child<QHBoxLayout>("horizontalLayout")) == Cell{3, 0, 1, 1}));
    QVERIFY((cellOf(child<QHBoxLayout>("horizontalLayout_2")) == Cell{3, 1, 1, 1}));
    // The five items are the header, the table, the plan and the two button rows.
    // horizontalLayout_3 is nested in horizontalLayout_2 and so isn't counted.
    QCOMPARE(grid->count(), 5); // row 2 holds nothing

    QLabel* header = child<QLabel>("lblProjectHeader");
    // Equal minimum and maximum fix the height, so the header takes no space from the table and
    // plan when the window grows.
    QCOMPARE(header->minimumHeight(), 40);
    QCOMPARE(header->maximumHeight(), 40);
    QCOMPARE(header->font().pointSize(), 16);
    QCOMPARE(header->frameShape(), QFrame::NoFrame);
    QCOMPARE(m_window->minimumSize(), QSize(750, 300));

    QWidget* plan = child<QWidget>("gvPlan");
    QCOMPARE(plan->sizePolicy().horizontalPolicy(), QSizePolicy::Preferred);
    QCOMPARE(plan->sizePolicy().verticalPolicy(), QSizePolicy::Expanding);

    QHBoxLayout* right = child<QHBoxLayout>("horizontalLayout_2");
    // The buttons come first and the spacer second, so spare width collects to the right of them.
    QCOMPARE(right->itemAt(0)->layout(), child<QHBoxLayout>("horizontalLayout_3"));
    QVERIFY(right->itemAt(1)->spacerItem());
    QHBoxLayout* buttons = child<QHBoxLayout>("horizontalLayout_3");
    QCOMPARE(buttons->itemAt(0)->widget(), child<QWidget>("pbShowTotalPlan"));
    QCOMPARE(buttons->itemAt(1)->widget(), child<QWidget>("pbZoomInfo"));
    QPushButton* zoomInfo = child<QPushButton>("pbZoomInfo");
    QCOMPARE(zoomInfo->minimumSize(), QSize(16, 16));
    QCOMPARE(zoomInfo->maximumSize(), QSize(16, 16));
    QVERIFY(zoomInfo->isFlat());
    QVERIFY(zoomInfo->text().isEmpty());
    QHBoxLayout* left = child<QHBoxLayout>("horizontalLayout");
    QCOMPARE(left->itemAt(0)->widget(), child<QWidget>("pbDefectTableDisplayFormat"));
    QVERIFY(left->itemAt(1)->spacerItem());
}

void TestMainWindow::everyIconLoads()
{
    // Every icon the form names is drawn for this program and readable.
    QVERIFY(!m_window->windowIcon().pixmap(32).isNull());
    // Asks for a pixmap rather than QIcon::isNull, because an icon made from a missing file need
    // not be null while its pixmap is.
    QVERIFY(!child<QMenu>("menuFileRecent")->icon().pixmap(16).isNull());
    QVERIFY(!child<QPushButton>("pbZoomInfo")->icon().pixmap(16).isNull());
    for (QAction* action : m_window->findChildren<QAction*>(QString(), Qt::FindDirectChildrenOnly)) {
        // The name is what a failure prints, and actions without one are left out together with
        // the placeholder.
        if (action->objectName() == "actionFileRecentPlaceholder" || action->objectName().isEmpty())
            continue;
        QVERIFY2(!action->icon().pixmap(32).isNull(), qPrintable(action->objectName()));
    }
    // Loaded by its resource path, since the loop above sees only the icons the actions hold at
    // that moment.
    QVERIFY(!QIcon(":/RVLMainWindow/Resources/icon-help-off.ico").pixmap(32).isNull());
}

void TestMainWindow::importFromAppTextKeepsLineBreak()
{
    // With help texts off from the start the action keeps the form's tool tip.
    QSettings().setValue("TooltipHelpActive", false);
    // The window from init was built before the setting was stored, so a new one is needed. The
    // new window is constructed before reset deletes the old one, so both exist for a moment.
    m_window.reset(new CountingWindow);
    QAction* action = child<QAction>("actionImportFromApp");
    QVERIFY(action->text().endsWith('\n'));
    QCOMPARE(action->toolTip(), QString("Importiert Mängel aus der Tessarin App"));
}

void TestMainWindow::spellCheckingText_data()
{
    // The text names what a click will do, not the present state: an active checker offers "aus",
    // and an inactive or absent one offers "ein".
    QTest::addColumn<int>("checker"); // 0 none, 1 inactive, 2 active
    QTest::addColumn<QString>("text");
    QTest::newRow("no spell checker") << 0 << "Rechtschreibprüfung ein";
    QTest::newRow("inactive") << 1 << "Rechtschreibprüfung ein";
    QTest::newRow("active") << 2 << "Rechtschreibprüfung aus";
}

void TestMainWindow::spellCheckingText()
{
    QFETCH(int, checker);
    QFETCH(QString, text);
    std::unique_ptr<RVLSpellChecker> instance;
    if (checker > 0) {
        // Every row gets a new temporary directory, so no word file is shared between rows.
        instance.reset(new RVLSpellChecker(RVLTest::newTempDir() + "/user.txt"));
        instance->setActive(checker == 2);
        spellChecker = instance.get();
    }
    // Built after the pointer is set, and declared after the instance so that it is destroyed
    // before the checker it may still use.
    CountingWindow window;
    QCOMPARE(window.findChild<QAction*>("actionStartSpellChecking")->text(), text);
    spellChecker = nullptr;
}

void TestMainWindow::formatButtonText_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("text");
    // The button offers the opposite of the current list. Only format 2 counts as long; 0 and 3
    // show that other numbers get the same text as 1.
    QTest::newRow("2 long") << 2 << "Spalten ausblenden";
    QTest::newRow("1 short") << 1 << "Alle Spalten einblenden";
    QTest::newRow("0") << 0 << "Alle Spalten einblenden";
    QTest::newRow("3") << 3 << "Alle Spalten einblenden";
}

void TestMainWindow::formatButtonText()
{
    QFETCH(int, format);
    QFETCH(QString, text);
    // Must be stored before the window is constructed, since the test does nothing afterwards to
    // make the window read it again.
    QSettings().setValue("TableView/Defect/DefectTableFormat", format);
    CountingWindow window;
    QCOMPARE(window.findChild<QPushButton*>("pbDefectTableDisplayFormat")->text(), text);
    // The number comes back unchanged, even for 0 and 3, so the window doesn't replace such values
    // with 1 or 2.
    QCOMPARE(window.defectTableFormat(), format);
}

void TestMainWindow::showTotalPlanDisabled()
{
    QVERIFY(!child<QPushButton>("pbShowTotalPlan")->isEnabled());
    QVERIFY(child<QLabel>("lblProjectHeader")->text().isEmpty());
    // Compared as literal text, so even a changed space in the style sheet fails.
    QCOMPARE(child<QToolBar>("mainToolBar")->styleSheet(), QString("background: rgb(255, 255, 255); border:none;"));
}

void TestMainWindow::showTotalPlanTextWhole_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<int>("format");
    // Four locales with two formats give eight rows. The format matters because it changes the
    // text of the button in the left cell of the same grid row.
    for (const char* locale : {"de_DE", "en_GB", "en_US", "es_ES"}) {
        QTest::newRow(qPrintable(QString("%1, short list").arg(locale))) << locale << 1;
        QTest::newRow(qPrintable(QString("%1, long list").arg(locale))) << locale << 2;
    }
}

void TestMainWindow::showTotalPlanTextWhole()
{
    // The button under the plan, at the window's own size, shows its text
    // with the style's margin on either side, whatever the plan's width.
    QFETCH(QString, locale);
    QFETCH(int, format);
    QTranslator translator;
    // Runs on every way out, including a failed check; otherwise later tests would meet foreign
    // texts where they expect German. The translator is declared earlier and so outlives the
    // guard, and the window is declared later and so is gone before the language changes back.
    const auto backToGerman = qScopeGuard([&translator] {
        QCoreApplication::removeTranslator(&translator);
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    });
    // The language has to be in place before the window is constructed below.
    QVERIFY(RVLTest::useProgramLanguage(QLocale(locale), &translator));
    QSettings().setValue("TableView/Defect/DefectTableFormat", format);
    CountingWindow window;
    window.resize(1013, 571);
    window.show();
    // Widths mean little until the window is on screen and its layouts have run.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QPushButton* fit = window.findChild<QPushButton*>("pbShowTotalPlan");
    // Compares two truth values: the German text must appear for de_DE and must not appear for the
    // other locales. That also shows that a translation was really loaded, so the width is
    // measured with the right text.
    QCOMPARE(fit->text() == "An Fenstergröße anpassen", locale == "de_DE");
    // A text 150 pixels wide with a style margin of 4, for example, needs 150 + 2 * 4 = 158
    // pixels.
    const int needed = fit->fontMetrics().horizontalAdvance(fit->text())
                       + 2 * fit->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, fit);
    // Polls, because the layout may settle only after further events. A failure reports the text
    // and the width reached.
    QTRY_VERIFY2(fit->width() >= needed, qPrintable(QString("\"%1\" in %2 px").arg(fit->text()).arg(fit->width())));
}

void TestMainWindow::onlyActionsWithSlotsAreEnabled()
{
    // An enabled entry must lead somewhere: its slot is a member of the
    // window (connected by name) or the recent-files placeholder.
    const QMetaObject* meta = m_window->metaObject();
    // Direct children only, which leaves out actions that menus, toolbars or other widgets own
    // themselves.
    for (QAction* action : m_window->findChildren<QAction*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (!action->objectName().startsWith("action") || action->objectName() == "actionFileRecentPlaceholder")
            continue;
        // Follows Qt's rule for connecting slots by name: actionOpenFile leads to
        // on_actionOpenFile_triggered().
        const QByteArray slot = "on_" + action->objectName().toLatin1() + "_triggered()";
        // The signature must match exactly, so a slot declared with a bool parameter would not be
        // found. CountingWindow has no Q_OBJECT of its own, so the meta object is the one of
        // RVLMainWindow, where the slots are declared.
        const bool hasSlot = meta->indexOfSlot(slot.constData()) >= 0;
        // Works in both directions: an entry with a slot must be enabled, and one without must be
        // disabled. Adding a slot therefore also means enabling its action.
        QVERIFY2(action->isEnabled() == hasSlot, slot.constData());
    }
}

// Sends the request a resting mouse would cause, at a point 10 pixels inside the widget, with the
// matching screen position. sendEvent delivers at once, so the event can live on the stack. The
// result is true when a filter or the widget handled it.
bool TestMainWindow::sendToolTip(QWidget* widget)
{
    QHelpEvent help(QEvent::ToolTip, QPoint(10, 10), widget->mapToGlobal(QPoint(10, 10)));
    const bool consumed = QApplication::sendEvent(widget, &help);
    return consumed;
}

void TestMainWindow::hoverHelp_data()
{
    QTest::addColumn<QString>("widget");
    QTest::addColumn<int>("textId");
    // The number is the id under which RVLTooltips holds the help text, so the wording can change
    // without touching this test.
    QTest::newRow("defect table") << "tvDefects" << 41;
    QTest::newRow("plan view") << "gvPlan" << 42;
}

void TestMainWindow::hoverHelp()
{
    QFETCH(QString, widget);
    QFETCH(int, textId);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    QWidget* target = watched(widget);
    const QString help = RVLTooltips::self()->text(textId);
    // An empty text would make the later comparison meaningless, and QToolTip shows nothing for
    // it.
    QVERIFY(!help.isEmpty());

    // Begins a stay in the widget. The first tip request after it shows the help, and the next one
    // hides it again.
    QEvent enter(QEvent::Enter);
    QVERIFY(QApplication::sendEvent(target, &enter)); // consumed
    QVERIFY(sendToolTip(target));
    // Polled rather than checked once, since the tip may need the event loop before it is visible.
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), help);

    // A second request in the same stay hides the tip.
    QHelpEvent again(QEvent::ToolTip, QPoint(12, 12), target->mapToGlobal(QPoint(12, 12)));
    // Consumed and yet not accepted: sendEvent reports that the event was handled, while the event
    // itself is marked as ignored.
    QVERIFY(QApplication::sendEvent(target, &again));
    QVERIFY(!again.isAccepted());
    // QToolTip hides with a short delay, hence the polling.
    QTRY_VERIFY(!QToolTip::isVisible());

    // Leaving and entering again starts a new stay, so the next request must show the tip once
    // more instead of counting as a repeat.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(target, &leave);
    QEvent enterAgain(QEvent::Enter);
    QApplication::sendEvent(target, &enterAgain);
    QVERIFY(sendToolTip(target));
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), help);
}

void TestMainWindow::hoverHelpSwitchedOff()
{
    // Cleared after init has built the window, so the flag has to take effect on a window that
    // already exists.
    showToolTips = false;
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    for (const char* name : {"tvDefects", "gvPlan"}) {
        QWidget* target = watched(name);
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(target, &enter);
        // The request is consumed even with help switched off; only the tip stays away.
        QVERIFY2(sendToolTip(target), name);
        // An absence can't be polled for, so the test gives a tip 50 ms to appear before it looks.
        QTest::qWait(50);
        QVERIFY2(!QToolTip::isVisible(), name);
    }
}

void TestMainWindow::doubleClickInPlanView()
{
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    QGraphicsView* view = child<QGraphicsView>("gvPlan");
    SceneDoubleClicks sceneClicks;
    // Installed on the scene rather than the view, because the view turns mouse events into scene
    // events and sends them there.
    view->scene()->installEventFilter(&sceneClicks);
    // Aimed at the viewport, the child widget of a graphics view that receives its mouse input.
    RVLTest::doubleClickThroughWindow(view->viewport(), QPoint(20, 20));
    // Exactly one call for one gesture; 2 would mean the window handled the same double click
    // twice.
    QCOMPARE(m_window->doubleClicks, 1);
    // The scene must still get the double click, so the window may watch it but not swallow it.
    QCOMPARE(sceneClicks.count, 1);
    // The counter is a local object and the scene lives on until cleanup, so the filter is taken
    // off first.
    view->scene()->removeEventFilter(&sceneClicks);
}

// The moc include after this line is needed because a class with Q_OBJECT is declared in this
// source file and not in a header.
RVL_TEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
