/*
 * Clicks the buttons of the print-mode chooser in-process and checks which rows and options reach
 * the print engine. The tests save a filter state through an unshown filter dialog, open the
 * chooser, click, and read what arrived at the replaceable function
 * RVLFilterDialog::printHandOver(). That hook is shared by the whole process, so the engine's own
 * function is kept before the first test and put back before each one. Modal windows are answered
 * from a queue that has to be filled before the click.
 */
#include "PrintTestFixture.h"

#include "print/RVLPrintModeSelectDialog.h"
#include "project/RVLTooltips.h"

#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>

using namespace PrintTest;

namespace {

// The fixture's defects ordered by company, case ignored; the earlier
// deadline first within one; defects without company last.
const QStringList ByCompany = {"102", "106", "108", "101", "105", "103", "104", "107"};

} // namespace

// The print-mode chooser: straight from the saved filter state to the
// preview, without showing the filter dialog.
class TestPrintModeSelect : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void savedStateGoesToPreview_data();
    void savedStateGoesToPreview();
    void previewWindowClosedClosesChooser();
    void emptySelectionShowsBoxOnly();
    void toolTips_data();
    void toolTips();

private:
    // Saves a filter state in which these check boxes and radio buttons
    // are on.
    void saveState(const QStringList& checked, int printMode = 2);
    QPushButton* button(RVLPrintModeSelectDialog& dialog, const QString& text);

    std::unique_ptr<RVLMainWindow> m_mainWindow;
    Viewer m_viewer;
    // The hand-over as it was before a test replaced it; one test also calls it directly to reach
    // the real preview.
    RVLFilterDialog::PrintHandOver m_engine;
};

void TestPrintModeSelect::initTestCase()
{
    // Must be copied before a test installs its own function, or init() would bring that one back
    // instead of the engine's.
    m_engine = RVLFilterDialog::printHandOver();
    createMainWindow(m_mainWindow);
}

void TestPrintModeSelect::cleanupTestCase()
{
    RVLFilterDialog::printHandOver() = m_engine;
    destroyMainWindow(m_mainWindow);
}

void TestPrintModeSelect::init()
{
    QVERIFY(startTest(m_viewer));
    QVERIFY(FilterTest::insertDefects());
    reselect();
    // Tests install lambdas that hold their local variables by reference. Putting the engine's
    // function back here keeps a lambda of a finished test from being called.
    RVLFilterDialog::printHandOver() = m_engine;
    showToolTips = true;
}

void TestPrintModeSelect::cleanup()
{
    endTest();
    showToolTips = true;
}

// Each name must be the object name of a button in the dialog, as the found pointer is used
// unchecked. Controls not named stay as the dialog's constructor left them.
void TestPrintModeSelect::saveState(const QStringList& checked, int printMode)
{
    RVLFilterDialog dialog(mainWindow->project(), printMode, mainWindow);
    for (const QString& name : checked)
        dialog.findChild<QAbstractButton*>(name)->setChecked(true);
    dialog.saveFilterStates();
}

// Compares the text exactly, so callers write the mnemonic's ampersand too. Gives nullptr when
// nothing matches, and the callers use the result unchecked.
QPushButton* TestPrintModeSelect::button(RVLPrintModeSelectDialog& dialog, const QString& text)
{
    for (QPushButton* candidate : dialog.findChildren<QPushButton*>()) {
        if (candidate->text() == text)
            return candidate;
    }
    return nullptr;
}

void TestPrintModeSelect::savedStateGoesToPreview_data()
{
    QTest::addColumn<QString>("buttonText");
    QTest::addColumn<int>("printMode");
    QTest::newRow("compact") << "Mängelliste &kompakt" << 2;
    QTest::newRow("detailed") << "Mängelliste &detailliert" << 1;
}

void TestPrintModeSelect::savedStateGoesToPreview()
{
    QFETCH(QString, buttonText);
    QFETCH(int, printMode);
    saveState({"rbSortByCompany", "rbSortAsc", "cbPrintPlansAsAnnex"}, printMode);
    // Taken before the chooser opens, to show at the end that printing left the saved state alone.
    const QStringList saved = FilterTest::filterStateRows();
    FilterTest::HandOver handOver;
    FilterTest::recordHandOver(&handOver);
    bool filterDialogVisible = false;
    // A copy, not a reference: the next statement replaces the hook, and calling through it from
    // inside the new function would recurse without end.
    RVLFilterDialog::PrintHandOver recorder = RVLFilterDialog::printHandOver();
    RVLFilterDialog::printHandOver() = [&](RVLProject* project, QObject* parent, RVLFilterDialog::OutputType output,
                                           const QList<DefectRow>& rows, int mode, bool inList, bool photoAnnex,
                                           bool planAnnex) {
        // Visibility has to be read during the call, since the dialog may be gone afterwards. A
        // null parent or one that is no widget counts as not visible.
        filterDialogVisible = qobject_cast<QWidget*>(parent) && qobject_cast<QWidget*>(parent)->isVisible();
        recorder(project, parent, output, rows, mode, inList, photoAnnex, planAnnex);
    };

    RVLPrintModeSelectDialog chooser(mainWindow->project(), mainWindow);
    chooser.show();
    // The chooser is shown, not executed, so click() returns here once its slots have run and the
    // results can be read at once.
    button(chooser, buttonText)->click();

    QCOMPARE(handOver.calls, 1);
    QCOMPARE(handOver.output, RVLFilterDialog::PrintPreview);
    QCOMPARE(handOver.printMode, printMode);
    QVERIFY(handOver.plansAsAnnex);
    QVERIFY(!handOver.photosInList);
    QCOMPARE(handOver.ids(), ByCompany);
    QVERIFY(!filterDialogVisible);
    QCOMPARE(FilterTest::filterStateRows(), saved);
    QCOMPARE(chooser.result(), int(QDialog::Accepted));
    QVERIFY(!chooser.isVisible());
}

void TestPrintModeSelect::previewWindowClosedClosesChooser()
{
    // Two plans among the defects: 4 for 101, 7 for 102 and 105.
    const QString dir = RVLTest::newTempDir();
    QVERIFY(addPlan(dir, 4, QSize(800, 600), "Erdgeschoss") > 0);
    QVERIFY(addPlan(dir, 7, QSize(800, 600), "Obergeschoss") > 0);
    QVERIFY(exec("UPDATE defect SET plan_info_id=7 WHERE id IN (102, 105)"));
    QVERIFY(exec("UPDATE defect SET plan_info_id=4 WHERE id=101"));
    // The plan ids were written by SQL behind the models' backs; they have to be read again before
    // the dialog uses them.
    reselect();
    mainWindow->project()->modelPlanInfo()->select();
    saveState({"rbSortByCompany", "rbSortAsc", "cbPrintPlansAsAnnex"});
    const QStringList saved = FilterTest::filterStateRows();
    // The hand-over is recorded on its way to the real preview.
    FilterTest::HandOver handOver;
    FilterTest::recordHandOver(&handOver);
    const RVLFilterDialog::PrintHandOver recorder = RVLFilterDialog::printHandOver();
    // The arguments are passed on as lvalues, so the recorder cannot move them away and the engine
    // gets the same values afterwards.
    RVLFilterDialog::printHandOver() = [&](auto&&... arguments) {
        recorder(arguments...);
        m_engine(arguments...);
    };
    int previewPages = 0;
    // Queued before the click, because the preview runs modally inside it and click() returns only
    // after the window is closed. A failed QVERIFY leaves just the lambda, with previewPages still
    // 0.
    RVLModalAnswerer::instance()->answer([&previewPages](QWidget* widget) {
        auto* window = qobject_cast<QPrintPreviewDialog*>(widget);
        QVERIFY(window);
        previewPages = window->findChild<QPrintPreviewWidget*>()->pageCount();
        window->reject();
    });
    RVLPrintModeSelectDialog chooser(mainWindow->project(), mainWindow);
    chooser.show();
    button(chooser, "Mängelliste &kompakt")->click();
    QCOMPARE(handOver.calls, 1);
    QCOMPARE(handOver.printMode, 2);
    QVERIFY(handOver.plansAsAnnex);
    QCOMPARE(handOver.ids(), ByCompany);
    // The list on one page, then one page for each plan.
    QCOMPARE(previewPages, 3);
    QCOMPARE(FilterTest::filterStateRows(), saved);
    // The chooser ends as accepted although the preview window was closed by reject().
    QCOMPARE(chooser.result(), int(QDialog::Accepted));
    QVERIFY(!chooser.isVisible());
}

void TestPrintModeSelect::emptySelectionShowsBoxOnly()
{
    {
        RVLFilterDialog dialog(mainWindow->project(), 2, mainWindow);
        // The range covers two days in 2001, in which none of the fixture's defects was created,
        // so the saved state selects nothing.
        dialog.findChild<QCheckBox*>("cbCreationDate")->setChecked(true);
        dialog.findChild<RVLDateEdit*>("deCreationDateFrom")->setText("01.01.2001");
        dialog.findChild<RVLDateEdit*>("deCreationDateTo")->setText("02.01.2001");
        dialog.saveFilterStates();
    }
    // Starts as true so that the check below fails if no box came up and the lambda did not run.
    bool filterDialogVisible = true;
    RVLModalAnswerer::instance()->answer([&filterDialogVisible](QWidget* widget) {
        filterDialogVisible = false;
        // Looks through the top-level windows while the box is still open, the moment at which a
        // filter dialog behind it would be visible.
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (qobject_cast<RVLFilterDialog*>(top) && top->isVisible())
                filterDialogVisible = true;
        }
        static_cast<QDialog*>(widget)->done(QMessageBox::Ok);
    });
    RVLPrintModeSelectDialog chooser(mainWindow->project(), mainWindow);
    chooser.show();
    button(chooser, "Mängelliste &kompakt")->click();
    const QList<RVLShownBox> boxes = RVLModalAnswerer::instance()->shown();
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes.first().title, QString("Datenauswahl zur Mängelliste"));
    QVERIFY(!filterDialogVisible);
    QCOMPARE(chooser.result(), int(QDialog::Accepted));
    QVERIFY(!chooser.isVisible());
}

void TestPrintModeSelect::toolTips_data()
{
    QTest::addColumn<bool>("helpTexts");
    QTest::newRow("help texts on") << true;
    QTest::newRow("help texts off") << false;
}

void TestPrintModeSelect::toolTips()
{
    QFETCH(bool, helpTexts);
    // Set before the chooser is built, so that it holds already when the constructor runs.
    showToolTips = helpTexts;
    RVLPrintModeSelectDialog chooser(mainWindow->project(), mainWindow);
    QCOMPARE(chooser.windowTitle(), QString("Druckformat wählen"));
    QCOMPARE(button(chooser, "Mängelliste &kompakt")->toolTip(),
             helpTexts ? RVLTooltips::self()->text(247) : QString());
    QCOMPARE(button(chooser, "Mängelliste &detailliert")->toolTip(),
             helpTexts ? RVLTooltips::self()->text(248) : QString());
    // Cancel has no help text in either data row.
    QVERIFY(button(chooser, "&Abbrechen")->toolTip().isEmpty());
    // The variable names a folder for pictures to look at. Both data rows write chooser.png, so
    // the one without help texts remains after a full run.
    if (!qEnvironmentVariableIsEmpty("RVL_PRINT_SCREENSHOTS")) {
        chooser.show();
        QTest::qWait(100);
        chooser.grab().save(qEnvironmentVariable("RVL_PRINT_SCREENSHOTS") + "/chooser.png");
    }
}

RVL_TEST_MAIN(TestPrintModeSelect)

#include "tst_printmodeselect.moc"
