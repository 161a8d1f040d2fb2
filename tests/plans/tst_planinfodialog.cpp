/*
 * Opens RVLPlanInfoDialog on a project made afresh for each test, works it with synthetic clicks
 * and keys, and checks the outcome in the list's model, the preview's scene and the project's
 * database. init() makes the project and a temporary folder, storePlan() and its sister helpers
 * put plans, defects and markers into the file, and open() then shows the dialog on them. Boxes
 * and file dialogs are modal, so a test queues its answers in RVLModalAnswerer before the click
 * that brings them up. The answerer also records what was shown, and cleanup() fails a test that
 * left an answer unused. Tests of refused writes compare the database before and after, so that a
 * half stored change is noticed.
 */
#include "PlanTestProject.h"
#include "RVLModalAnswerer.h"
#include "RVLProjectFixture.h"
#include "RVLTestPictures.h"
#include "RVLTestSupport.h"

#include "app/RVLGlobals.h"
#include "plans/RVLMarkerItem.h"
#include "plans/RVLMarkerTextItem.h"
#include "plans/RVLPlanEditor.h"
#include "plans/RVLPlanInfoDialog.h"
#include "project/RVLTooltips.h"
#include "widgets/RVLHeaderView.h"
#include "widgets/RVLTableView.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGraphicsPixmapItem>
#include <QHelpEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPdfWriter>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QSqlQuery>
#include <QToolTip>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <memory>

// The plan list driven as a user drives it: opening for plan management and
// for a defect, the ways of leaving, column widths, sorting, the help texts,
// and the five buttons with their questions and file dialogs.
class TestPlanInfoDialog : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void opening_data();
    void opening();
    void leaving_data();
    void leaving();
    void halfTypedDateInCell_data();
    void halfTypedDateInCell();
    void typedCellTakenByClick_data();
    void typedCellTakenByClick();
    void maximisedStoresNormalGeometry();
    void defaultWidthsAndWidening();
    void draggedBorderKeepsProportion();
    void sortingKeepsSelectedIdsAndEdit();
    void chosenPlanFollowsItsRow_data();
    void chosenPlanFollowsItsRow();
    void clickOnShownPlanChangesNothing();
    void otherPlanDeletesShownItems();
    void hoverHelpOncePerEntry();

    void addingPlans();
    void addingWithFailingLastFile();
    void addingCancelled();

    void removingThreeWithOneKept();
    void removingAssignedPlan();
    void removingAssignedPlanRefused_data();
    void removingAssignedPlanRefused();
    void removingEverything();
    void deleteKeyInTable();
    void refusedRemovalKeepsPicture();
    void refusedPlanEntryTakesPictureBack();

    void newVersionNeedsOneRow_data();
    void newVersionNeedsOneRow();
    void newVersion_data();
    void newVersion();
    void newVersionOfUnreadablePlan();
    void newPdfVersionRefusedUndoingAll();

    void assigning_data();
    void assigning();
    void assignWithoutSelection();
    void assigningRefused_data();
    void assigningRefused();
    void planSizeButton();

    void refusedWrite_data();
    void refusedWrite();

    void screenshot();

private:
    // The old plan of the new-version cases: 1200 x 900 with one marker of
    // a defect at (600, 450), origin (20, 20), scale 0.18, and one text.
    void storeVersionFixture();
    // A stored plan from a generated PNG; returns its plan_info id.
    int storePlan(const QString& name, const QSize& size, const QDate& date = QDate());
    // A stored defect on the plan entry, with a marker and a text on it.
    int defectOnPlan(int planInfoId);
    // A new defect with a marker at (50, 50) on the plan; false when it
    // could not be stored.
    bool markPlan(int planInfoId);
    std::unique_ptr<RVLPlanInfoDialog> open(int defectId);
    // m_dir is replaced by init(), so a path is good only within the test that asked for it.
    QString path(const QString& name) const { return m_dir + "/" + name; }

    // Owns the project. m_project is a plain pointer into it, taken by init(), and must not be
    // used once cleanup() has reset this one.
    std::unique_ptr<PlanTestProject> m_fixture;
    RVLProject* m_project = nullptr;
    QString m_dir;
    // Numbers the PNG files of storePlan(), so that two plans of one test never share a file name.
    // It is not set back between tests, which does no harm as the folder is new each time.
    int m_files = 0;
    // The three ids are filled by storeVersionFixture() and not set back by init(), so only a test
    // that has called it may read them.
    int m_versionPlan = -1;
    int m_versionDefect = -1;
    int m_versionMarker = -1;
};

namespace {

// Found by object name, as are the buttons and the preview: a widget renamed in the dialog gives
// null here, and the helpers below use the result without a check.
RVLTableView* table(RVLPlanInfoDialog& dialog)
{
    return dialog.findChild<RVLTableView*>("tvPlanInfo");
}

// Gives null when the table shows another kind of model. Tests address rows by id through it
// wherever a sort or a new read may have moved them.
RVLSqlTableModel* model(RVLPlanInfoDialog& dialog)
{
    return qobject_cast<RVLSqlTableModel*>(table(dialog)->model());
}

QPushButton* button(RVLPlanInfoDialog& dialog, const char* name)
{
    return dialog.findChild<QPushButton*>(name);
}

RVLPlanGraphicsView* preview(RVLPlanInfoDialog& dialog)
{
    return dialog.findChild<RVLPlanGraphicsView*>("gvPlan");
}

// The picture in the preview; null when it is empty.
QImage shown(RVLPlanInfoDialog& dialog)
{
    // A picture item that has a parent is passed over, so that only one lying directly in the
    // scene counts as the plan, not a part of some other item.
    for (QGraphicsItem* item : preview(dialog)->scene()->items())
        if (auto* picture = qgraphicsitem_cast<QGraphicsPixmapItem*>(item))
            if (!picture->parentItem())
                return picture->pixmap().toImage();
    return QImage();
}

// The cast is unchecked: the preview's scene has to be an RVLPlanGraphicsScene. The same holds for
// shownTexts().
QList<RVLMarkerItem*> shownMarkers(RVLPlanInfoDialog& dialog)
{
    return static_cast<RVLPlanGraphicsScene*>(preview(dialog)->scene())->markerItems();
}

QList<RVLMarkerTextItem*> shownTexts(RVLPlanInfoDialog& dialog)
{
    return static_cast<RVLPlanGraphicsScene*>(preview(dialog)->scene())->markerTextItems();
}

// The id depends on the present sort order, so the result must not be kept across a sort or a new
// read of the list.
int idOfRow(RVLPlanInfoDialog& dialog, int row)
{
    return model(dialog)->data(row, "id", Qt::EditRole).toInt();
}

int currentId(RVLPlanInfoDialog& dialog)
{
    return RVLTest::currentId(table(dialog));
}

QList<int> selectedIds(RVLPlanInfoDialog& dialog)
{
    return RVLTest::selectedIds(table(dialog));
}

// Reads straight from the database, past the models, so an edit still pending in a model is not
// seen. It gives the first column of the first row; a statement that fails and one that finds
// nothing both give an invalid QVariant, which count() turns into 0.
QVariant stored(const QString& sql)
{
    QSqlQuery query(RVLProject::database());
    if (!query.exec(sql) || !query.next())
        return QVariant();
    return query.value(0);
}

// Queues one answer for the next box. It has to come before the click, because the box runs its
// own event loop inside that click and the click returns only when the box is gone. Several calls
// are used up in the order they were made.
void answer(QMessageBox::StandardButton button)
{
    RVLModalAnswerer::instance()->answer(button);
}

// At a resolution of 72 one painter unit is one PDF point. The painter is declared after the
// writer and so is destroyed first, which ends the page before the writer closes the file; the PDF
// is complete when the function returns.
void writePdf(const QString& file, const QPageSize& page = QPageSize(QPageSize::A6))
{
    QPdfWriter writer(file);
    writer.setPageSize(page);
    writer.setResolution(72);
    QPainter painter(&writer);
    painter.fillRect(QRect(0, 0, 200, 300), Qt::blue);
}

// Without a date the Exif field stays empty. addingPlans() uses such a picture to show that the
// plan's date then comes from the file's modification time.
QByteArray jpeg(const QSize& size, const QByteArray& dateTimeOriginal = QByteArray())
{
    RVLTest::ExifFields fields;
    fields.dateTimeOriginal = dateTimeOriginal;
    return RVLTest::jpegWithExif(RVLTest::quadrantPicture(size), fields);
}

// Selects the rows of the table (by row number) as a user would with Ctrl.
void selectRows(RVLPlanInfoDialog& dialog, const QList<int>& rows)
{
    // Clearing and selecting through the selection model does not move the current index. The plan
    // shown in the preview can therefore differ from the selected one, which newVersion() and
    // newVersionNeedsOneRow() depend on.
    QItemSelectionModel* selection = table(dialog)->selectionModel();
    selection->clearSelection();
    for (int row : rows)
        selection->select(model(dialog)->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

// Serves for any whole number, not just COUNT(*): the tests also read ids and picture sizes with
// it. A failed query reads as 0, so a comparison with 0 proves less than one with a positive
// number.
int count(const QString& sql)
{
    return stored(sql).toInt();
}

// The plan entries as the list shows them for editing, by id.
QStringList listedPlans(RVLPlanInfoDialog& dialog)
{
    // Gives one line for each row, its four values joined by a bar, such as "3|Alt||01.01.2020".
    // The lines are sorted as text, so the list's own sort order has no part in a comparison with
    // storedPlans().
    QStringList rows;
    RVLSqlTableModel* plans = model(dialog);
    for (int row = 0; row < plans->rowCount(); ++row) {
        QStringList values;
        for (const char* column : {"id", "plan_name", "plan_index", "date"})
            values.append(plans->data(row, column, Qt::EditRole).toString());
        rows.append(values.join('|'));
    }
    std::sort(rows.begin(), rows.end());
    return rows;
}

// The same as the file holds them.
QStringList storedPlans()
{
    QStringList rows;
    QSqlQuery query(RVLProject::database());
    // The date goes through date2String() because the list's edit value and the file's differ in
    // form: the list holds 05.03.2018 where the file holds 2018-03-05. Without it the two lists of
    // lines would never agree on a dated plan.
    query.exec("SELECT id, plan_name, plan_index, date FROM plan_info");
    while (query.next())
        rows.append(QStringList{query.value(0).toString(), query.value(1).toString(), query.value(2).toString(),
                                RVLProject::date2String(query.value(3).toDate())}
                        .join('|'));
    std::sort(rows.begin(), rows.end());
    return rows;
}

QStringList boxTitles()
{
    // File dialogs are recorded by the answerer as well, so this fits only tests where message
    // boxes alone are expected, or where the file dialog is meant to count.
    QStringList titles;
    for (const RVLShownBox& box : RVLModalAnswerer::instance()->shown())
        titles.append(box.title);
    return titles;
}

} // namespace

void TestPlanInfoDialog::init()
{
    // The old project is gone by now, since cleanup() reset it. If the project could not be
    // created, the QVERIFY below ends init() and Qt Test does not run the test function.
    m_fixture.reset(new PlanTestProject);
    QVERIFY(m_fixture->created);
    m_project = m_fixture->project.get();
    m_dir = RVLTest::newTempDir();
    // These two are globals that outlive a test. modifiedProject is set by the work under test and
    // showToolTips is switched off by hoverHelpOncePerEntry(), so both are put back here, also
    // after a test that broke off half way.
    modifiedProject = false;
    showToolTips = true;
    RVLModalAnswerer::instance()->clearShown();
}

void TestPlanInfoDialog::cleanup()
{
    // Read before the answers are cleared and compared only at the very end: a failing QCOMPARE
    // returns at once, and the project and the cursor would then be left over for the next test.
    const int pending = RVLModalAnswerer::instance()->pendingAnswers();
    RVLModalAnswerer::instance()->clearAnswers();
    m_fixture.reset();
    // Override cursors form a stack, so one restore is not enough if a test broke off with several
    // set.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    QCOMPARE(pending, 0);
}

int TestPlanInfoDialog::storePlan(const QString& name, const QSize& size, const QDate& date)
{
    // Builds the plan in the order the data needs: the picture file, the picture in the plan
    // table, then the plan_info entry that points at it. Any step that fails gives -1.
    const QString file = path(QString("plan%1.png").arg(++m_files));
    if (!RVLTest::writeFile(file, RVLTest::quadrantPng(size)))
        return -1;
    const int planId = m_project->createPlanFromImage(file, -1, false, -1);
    const int row = m_project->appendPlanInfo(planId, name, QString(""), date);
    RVLSqlTableModel* plans = m_project->modelPlanInfo();
    if (planId < 0 || row < 0)
        return -1;
    // The id is taken before submitAll(), because storing can read the list again in its sort
    // order, and the row number may then belong to another plan.
    const int id = plans->data(row, "id", Qt::EditRole).toInt();
    return plans->submitAll(true) ? id : -1;
}

bool TestPlanInfoDialog::markPlan(int planInfoId)
{
    // Only the marker names the plan here. The defect itself is not assigned to it, in contrast to
    // defectOnPlan(), so removing the plan would raise no question about assignments.
    const int defect = m_fixture->addDefect("1", "Riss");
    MarkerRow marker;
    marker.planInfoId = planInfoId;
    marker.pos = {50, 50};
    return defect > 0 && m_fixture->addMarker(defect, marker) > 0;
}

std::unique_ptr<RVLPlanInfoDialog> TestPlanInfoDialog::open(int defectId)
{
    // A defectId of -1 opens the list for plan management, a stored id opens it for that defect.
    // init() has to run before show(). The dialog is made active because the tests check the
    // keyboard focus, which an inactive window does not give.
    std::unique_ptr<RVLPlanInfoDialog> dialog(new RVLPlanInfoDialog(m_project, defectId, nullptr));
    dialog->init();
    dialog->show();
    QApplication::setActiveWindow(dialog.get());
    RVLTableView* view = table(*dialog);
    // Null comes back when the window is not exposed or the table's first paint does not come in
    // time, hence the QVERIFY(dialog) after the calls. The tests measure columns and click into
    // cells by position, which means nothing before that paint.
    if (!QTest::qWaitForWindowExposed(dialog.get())
        || !QTest::qWaitFor([view] { return view->widths()->firstPaintDone(); }))
        return nullptr;
    QCoreApplication::processEvents();
    return dialog;
}

// ---------------------------------------------------------------------------
// Opening and leaving

void TestPlanInfoDialog::opening_data()
{
    QTest::addColumn<bool>("withPlans");
    QTest::addColumn<QString>("opener");
    // Plans sorted in before and after "Carport", so that its row lies
    // deep below the first screenful.
    QTest::addColumn<int>("fillers");
    QTest::newRow("no plans") << false << "management" << 0;
    QTest::newRow("management") << true << "management" << 0;
    QTest::newRow("defect with a plan") << true << "defect on Carport" << 0;
    QTest::newRow("defect with a plan, long list") << true << "defect on Carport" << 20;
    QTest::newRow("defect without a plan") << true << "defect without plan" << 0;
}

void TestPlanInfoDialog::opening()
{
    // Each row builds the same stock of plans and markers and differs in who opens the list. What
    // is expected to be current, selected and shown follows from the opener alone.
    QFETCH(bool, withPlans);
    QFETCH(QString, opener);
    QFETCH(int, fillers);
    // In plan_name order "Anbau" comes first; "Carport" is stored first.
    int carport = -1;
    int anbau = -1;
    // Neither defect has a plan yet. Only the first is assigned one below; the second merely gets
    // a marker on a plan.
    const int onCarport = m_fixture->addDefect("1", "Riss");
    const int withoutPlan = m_fixture->addDefect("2", "Fleck");
    if (withPlans) {
        carport = storePlan("Carport", {300, 200});
        anbau = storePlan("Anbau", {240, 180});
        for (int i = 0; i < 3; ++i)
            storePlan(QString("Zusatz %1").arg(i), {60, 40});
        for (int i = 0; i < fillers; ++i) {
            storePlan(QString("B %1").arg(i, 2, 10, QChar('0')), {20, 10});
            storePlan(QString("D %1").arg(i, 2, 10, QChar('0')), {20, 10});
        }
        RVLSqlTableModel* defects = m_project->modelDefect();
        // A defect refers to the plan twice, by the entry's id and by the picture's id. Both are
        // set together, as the dialog itself is expected to do in assigning().
        defects->setDataById(onCarport, "plan_info_id", carport, Qt::EditRole);
        defects->setDataById(onCarport, "plan_id",
                             m_project->modelPlanInfo()->dataById(carport, "plan_id", Qt::EditRole), Qt::EditRole);
        QVERIFY(defects->submitAll(true));
        MarkerRow marker;
        marker.pos = {100, 80};
        marker.planInfoId = carport;
        QVERIFY(m_fixture->addMarker(onCarport, marker) > 0);
        TextRow text;
        text.pos = {120, 100};
        text.planInfoId = carport;
        QVERIFY(m_fixture->addText(onCarport, text) > 0);
        // Only the plan is changed, the position stays (100, 80). Anbau thus has exactly one
        // marker and no text, which is what the management case counts below.
        marker.planInfoId = anbau;
        QVERIFY(m_fixture->addMarker(withoutPlan, marker) > 0);
        // Another defect's marker on Carport, shown but not highlighted.
        const int other = m_fixture->addDefect("3", "Spalt");
        marker.planInfoId = carport;
        marker.pos = {40, 40};
        QVERIFY(m_fixture->addMarker(other, marker) > 0);
    }
    // The dialog takes anything below 1 as opened without a defect. The three checks after open()
    // follow from that: the button to assign is visible and the default one for a defect,
    // otherwise Schließen is the default.
    const int defectId = opener == "management" ? -1 : opener == "defect on Carport" ? onCarport : withoutPlan;

    auto dialog = open(defectId);
    QVERIFY(dialog);
    QCOMPARE(button(*dialog, "pbAssignPlanToDefect")->isVisible(), defectId >= 1);
    QCOMPARE(button(*dialog, "pbAssignPlanToDefect")->isDefault(), defectId >= 1);
    QCOMPARE(button(*dialog, "pbClose")->isDefault(), defectId < 1);

    if (!withPlans) {
        QCOMPARE(model(*dialog)->rowCount(), 0);
        QVERIFY(!table(*dialog)->currentIndex().isValid());
        QVERIFY(shown(*dialog).isNull());
    } else if (opener == "management") {
        // Opened for management, the list starts on its first row in name order, although Carport
        // was stored earlier. No defect is involved, so the one marker is not highlighted.
        QCOMPARE(table(*dialog)->currentIndex().row(), 0);
        QCOMPARE(currentId(*dialog), anbau);
        QCOMPARE(selectedIds(*dialog), QList<int>{anbau});
        QCOMPARE(shown(*dialog).size(), QSize(240, 180));
        QCOMPARE(shownMarkers(*dialog).size(), 1);
        QCOMPARE(shownTexts(*dialog).size(), 0);
        QVERIFY(!shownMarkers(*dialog).first()->highlighted);
    } else if (opener == "defect on Carport") {
        QCOMPARE(currentId(*dialog), carport);
        QCOMPARE(selectedIds(*dialog), QList<int>{carport});
        QCOMPARE(shown(*dialog).size(), QSize(300, 200));
        // Its own marker outlined red, the other defect's in its own colour.
        QCOMPARE(shownMarkers(*dialog).size(), 2);
        for (RVLMarkerItem* marker : shownMarkers(*dialog)) {
            QCOMPARE(marker->highlighted, marker->defectId == onCarport);
            QCOMPARE(marker->shapeItem->pen().color(),
                     marker->defectId == onCarport ? QColor(Qt::red) : QColor("#000000"));
        }
        QCOMPARE(shownTexts(*dialog).size(), 1);
        if (fillers > 0) {
            // Scrolled so that the row sits in the middle of the table.
            RVLTableView* view = table(*dialog);
            // With 20 fillers Anbau takes row 0, "B 00" to "B 19" take rows 1 to 20, and Carport
            // follows in row 21, which is fillers + 1. The "D" plans and the "Zusatz" plans come
            // after it, so there is room to scroll on both sides.
            QCOMPARE(view->currentIndex().row(), fillers + 1);
            const QRect cell = view->visualRect(model(*dialog)->index(fillers + 1, "plan_name"));
            const int middle = view->viewport()->height() / 2;
            QVERIFY2(qAbs(cell.center().y() - middle) <= cell.height(),
                     qPrintable(QString("row at %1, middle %2").arg(cell.center().y()).arg(middle)));
        }
    } else {
        // The defect has a marker on Anbau but no plan assigned. The marker alone must not select
        // a plan.
        QVERIFY(selectedIds(*dialog).isEmpty());
        QVERIFY(shown(*dialog).isNull());
    }
    QTest::mouseClick(button(*dialog, "pbClose"), Qt::LeftButton);
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
}

void TestPlanInfoDialog::leaving_data()
{
    // Only Schließen stores the column widths and gives Accepted. The window's geometry and the
    // edit still pending are stored whichever way the user leaves.
    QTest::addColumn<QString>("way");
    QTest::addColumn<bool>("widthsStored");
    // The index is typed into its cell and left open there while another
    // program has the focus; the list is closed from outside.
    QTest::addColumn<bool>("cellOpen");
    QTest::newRow("Schließen") << "close" << true << false;
    QTest::newRow("close button") << "window" << false << false;
    QTest::newRow("Escape") << "escape" << false << false;
    QTest::newRow("close button, cell open in the background") << "window" << false << true;
}

void TestPlanInfoDialog::leaving()
{
    QFETCH(QString, way);
    QFETCH(bool, widthsStored);
    QFETCH(bool, cellOpen);
    const int id = storePlan("Erdgeschoss", {200, 100});
    auto dialog = open(-1);
    QVERIFY(dialog);
    // An edit in place still pending when the user leaves, and a border
    // he dragged.
    if (cellOpen) {
        QApplication::setActiveWindow(dialog.get());
        const QModelIndex cell = model(*dialog)->index(0, model(*dialog)->fieldIndex("plan_index"));
        table(*dialog)->edit(cell);
        QWidget* editor = table(*dialog)->indexWidget(cell);
        QVERIFY(editor);
        QTRY_VERIFY(editor->hasFocus());
        // Selects the old text of the cell, so that the B typed next replaces it.
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, "B");
        QApplication::setActiveWindow(nullptr);
        // Gives the loss of the focus time to act. The editor must still be the same one
        // afterwards, or the case would no longer test a cell left open.
        QTest::qWait(20);
        QCOMPARE(table(*dialog)->indexWidget(cell), editor);
    } else {
        model(*dialog)->setData(0, "plan_index", "B", Qt::EditRole);
    }
    // Changes a width on purpose: without it, missing widths in the settings could just mean that
    // there was nothing to store.
    RVLTest::dragHeaderBorder(table(*dialog)->horizontalHeader(), model(*dialog)->fieldIndex("plan_name"), -30);

    if (way == "close")
        QTest::mouseClick(button(*dialog, "pbClose"), Qt::LeftButton);
    else if (way == "window")
        QVERIFY(dialog->close());
    else
        QTest::keyClick(dialog.get(), Qt::Key_Escape);
    QVERIFY(!dialog->isVisible());
    QCOMPARE(dialog->result(), int(way == "close" ? QDialog::Accepted : QDialog::Rejected));
    const QSettings settings;
    QVERIFY(settings.contains("PlanInfoDialog/Geometry"));
    // This holds only when each row starts with empty settings. A key left by the row for
    // Schließen would make the rows after it fail.
    QCOMPARE(settings.contains("TableView/plan_info/ColumnWidths"), widthsStored);
    QCOMPARE(stored(QString("SELECT plan_index FROM plan_info WHERE id = %1").arg(id)).toString(), QString("B"));
}

void TestPlanInfoDialog::halfTypedDateInCell_data()
{
    // Return, the window's close button, Escape, a click into another cell,
    // or a button of the list clicked through the window system's queue.
    QTest::addColumn<QString>("way");
    QTest::addColumn<bool>("refused"); // else the cell is closed with its date
    QTest::addColumn<bool>("forDefect"); // the list opened for a defect
    QTest::newRow("Return") << "return" << true << false;
    QTest::newRow("Schließen") << "pbClose" << true << false;
    QTest::newRow("close button") << "window" << true << false;
    QTest::newRow("Escape, the cell open in the background") << "escape" << true << false;
    QTest::newRow("a click into another cell") << "cell" << false << false;
    QTest::newRow("Pläne hinzufügen") << "pbAddPlans" << true << false;
    QTest::newRow("Pläne entfernen") << "pbRemovePlans" << true << false;
    QTest::newRow("Neue Planversion laden") << "pbNewPlanVersion" << true << false;
    QTest::newRow("Plangröße") << "pbPlanSize" << true << false;
    // The only row that opens the list for a defect, since the button is hidden otherwise.
    QTest::newRow("Ausgewählten Plan dem Mangel zuordnen") << "pbAssignPlanToDefect" << true << true;
    QTest::newRow("a header click, which would sort") << "header" << true << false;
}

void TestPlanInfoDialog::halfTypedDateInCell()
{
    // "01.0" in the selected plan's date cell: Return, every way of closing
    // the list and every button of it refuse it with one warning and do
    // nothing else (no question, no file or size dialog, no plan removed or
    // given to the defect); the cell stays open with the text and the
    // focus, and, finished, the date is stored. A click into another cell
    // closes the cell with the plan's date, with one warning.
    QFETCH(QString, way);
    QFETCH(bool, refused);
    QFETCH(bool, forDefect);
    const int id = storePlan("Erdgeschoss", {200, 100}, QDate(2020, 5, 4));
    storePlan("Keller", {200, 100});
    const int defect = m_fixture->addDefect("1", "Riss");
    const QVariant defectPlan = m_project->modelDefect()->dataById(defect, "plan_info_id", Qt::EditRole);
    // Storing the plans and the defect may have set the flag. It is cleared here so that the check
    // after the refusal speaks for the dialog alone.
    modifiedProject = false;
    auto dialog = open(forDefect ? defect : -1);
    QVERIFY(dialog);
    RVLTableView* view = table(*dialog);
    // Erdgeschoss sorts before Keller, so it stands in row 0. The same check after the refusal
    // shows that the list was not sorted anew.
    QCOMPARE(idOfRow(*dialog, 0), id);
    const QModelIndex cell = model(*dialog)->index(0, model(*dialog)->fieldIndex("date"));
    QLineEdit* editor = RVLTest::typeIntoCell(view, cell, "01.0");
    QVERIFY(editor);
    const auto storedDate = [id] {
        return stored(QString("SELECT date FROM plan_info WHERE id = %1").arg(id)).toString();
    };

    // One answer for the one warning expected. The finished date later must raise none.
    answer(QMessageBox::Ok);
    const int sortedBy = view->horizontalHeader()->sortIndicatorSection();
    // Used twice for the ways of closing: first with the half typed date, where it must be
    // refused, then with the finished one, where it must succeed. It works on the same editor both
    // times, so the refusal must not have replaced it.
    const auto leave = [&] {
        if (way == "return") {
            QTest::keyClick(editor, Qt::Key_Return);
        } else if (way == "window") {
            dialog->close();
        } else if (way == "escape") {
            // With no active window the cell lies open in the background, and the key is sent to
            // the dialog instead of the editor, so it asks the list to close.
            QApplication::setActiveWindow(nullptr);
            QTest::keyClick(dialog.get(), Qt::Key_Escape);
        } else if (way == "cell") {
            const QModelIndex name = model(*dialog)->index(0, model(*dialog)->fieldIndex("plan_name"));
            RVLTest::clickThroughWindow(view->viewport(), view->visualRect(name).center());
        } else if (way == "header") {
            RVLTest::clickHeader(view, model(*dialog)->fieldIndex("plan_name"));
        } else {
            QPushButton* clicked = button(*dialog, qPrintable(way));
            RVLTest::clickThroughWindow(clicked, clicked->rect().center());
        }
    };
    leave();
    // Clicks that go through the window system's queue arrive later, so the warning is waited for.
    // The further 50 ms give a second box time to show up before the titles are compared.
    QTRY_COMPARE(RVLModalAnswerer::instance()->shown().size(), 1);
    QTest::qWait(50);
    QCOMPARE(boxTitles(), QStringList{"Format-Fehler"});
    QVERIFY(dialog->isVisible());
    QCOMPARE(storedDate(), QString("2020-05-04"));
    QCOMPARE(count("SELECT COUNT(*) FROM plan_info"), 2);
    // The defect's plan is read from the model and not from the file, because an assignment would
    // at first be pending there only.
    QCOMPARE(m_project->modelDefect()->dataById(defect, "plan_info_id", Qt::EditRole), defectPlan);
    QVERIFY(!modifiedProject);
    // A click into another cell does not refuse: the cell closes and keeps 2020-05-04, so there is
    // no open editor left to go on with.
    if (!refused) {
        QTRY_VERIFY(!RVLTest::editorOpen(view));
        return;
    }
    // The same editor object is expected, not just an open cell. focusWidget() is asked instead of
    // hasFocus(), because after Escape the window is inactive and nothing in it has the focus.
    QCOMPARE(view->indexWidget(cell), editor);
    QCOMPARE(editor->text(), QString("01.0"));
    QCOMPARE(dialog->focusWidget(), editor);
    QCOMPARE(view->horizontalHeader()->sortIndicatorSection(), sortedBy);
    QCOMPARE(idOfRow(*dialog, 0), id);

    QApplication::setActiveWindow(dialog.get());
    QTRY_VERIFY(editor->hasFocus());
    // The cursor goes behind "01.0" and "3.2021" is added to it, which makes 01.03.2021; the file
    // then holds 2021-03-01.
    QTest::keyClick(editor, Qt::Key_End);
    QTest::keyClicks(editor, "3.2021");
    if (way == "pbClose" || way == "window" || way == "escape") {
        leave();
    } else {
        // Taken by Return; then the list goes.
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_VERIFY(!RVLTest::editorOpen(view));
        QVERIFY(dialog->isVisible());
        QTest::mouseClick(button(*dialog, "pbClose"), Qt::LeftButton);
    }
    QTRY_VERIFY(!dialog->isVisible());
    // Still the one warning from before: the finished date was taken without another word.
    QCOMPARE(RVLModalAnswerer::instance()->shown().size(), 1);
    QCOMPARE(storedDate(), QString("2021-03-01"));
}

void TestPlanInfoDialog::typedCellTakenByClick_data()
{
    // A click beside a cell that is still open, its text typed but not
    // confirmed: the click takes the text first, and then does what it
    // was aimed at; the plan keeps the text.
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    // Holds the column, the text typed and what the file keeps of it. Only the date differs
    // between the two, since it is typed as day, month and year and stored the other way round.
    // Two cells and seven ways make 14 rows.
    const QList<QStringList> cells = {{"date", "05.03.2018", "2018-03-05"},
                                      {"plan_name", "Zwischengeschoss", "Zwischengeschoss"}};
    for (const QStringList& cell : cells) {
        for (const char* way : {"pbAddPlans", "pbRemovePlans", "pbNewPlanVersion", "pbPlanSize",
                                "pbAssignPlanToDefect", "pbClose", "header"})
            QTest::newRow(qPrintable(QString("%1 beside the %2").arg(way, cell.at(0))))
                << way << cell.at(0) << cell.at(1) << cell.at(2);
    }
}

void TestPlanInfoDialog::typedCellTakenByClick()
{
    QFETCH(QString, way);
    QFETCH(QString, column);
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    const int id = storePlan("Erdgeschoss", {200, 100}, QDate(2020, 5, 4));
    storePlan("Keller", {200, 100});
    const int defect = m_fixture->addDefect("1", "Riss");
    modifiedProject = false;
    auto dialog = open(way == "pbAssignPlanToDefect" ? defect : -1);
    QVERIFY(dialog);
    RVLTableView* view = table(*dialog);
    RVLSqlTableModel* plans = model(*dialog);
    // Looked up by id, as are the later checks: Zwischengeschoss typed over Erdgeschoss puts the
    // plan behind Keller once the list is sorted again, and a row number would then name the wrong
    // plan.
    const QModelIndex cell = plans->indexById(id, column);
    QVERIFY(RVLTest::typeIntoCell(view, cell, typed));

    // What each click opens, and how the user leaves it.
    RVLModalAnswerer* answerer = RVLModalAnswerer::instance();
    if (way == "pbAddPlans" || way == "pbNewPlanVersion")
        answerer->chooseFiles({});
    else if (way == "pbRemovePlans")
        answer(QMessageBox::Abort);
    else if (way == "pbPlanSize")
        answerer->answer([](QWidget* widget) { static_cast<QDialog*>(widget)->reject(); });
    if (way == "header") {
        RVLTest::clickHeader(view, plans->fieldIndex("plan_index"));
    } else {
        QPushButton* clicked = button(*dialog, qPrintable(way));
        RVLTest::clickThroughWindow(clicked, clicked->rect().center());
    }
    // Waits until the queued answer is used up. For the header, Schließen and assigning nothing
    // was queued and this passes at once, so the short wait after it is what lets their click
    // arrive.
    QTRY_COMPARE(answerer->pendingAnswers(), 0);
    QTest::qWait(50);

    // The click did what it was aimed at, and nothing else was said.
    const QMap<QString, QStringList> expected = {{"pbAddPlans", {"QFileDialog"}},
                                                 {"pbRemovePlans", {"Plan löschen"}},
                                                 {"pbNewPlanVersion", {"QFileDialog"}},
                                                 {"pbPlanSize", {"RVLSettingsImageSizeDialog"}}};
    // Ways without an entry in the map give an empty list here, which demands that no window at
    // all was shown for them.
    QCOMPARE(RVLTest::shownWindows(), expected.value(way));
    if (way == "header")
        QCOMPARE(view->horizontalHeader()->sortIndicatorSection(), plans->fieldIndex("plan_index"));

    // Taken: the cell is closed and the list holds the text, before the
    // list is left.
    const bool closes = way == "pbClose" || way == "pbAssignPlanToDefect";
    // These two close the list themselves, so its cells can no longer be looked at and the file is
    // checked instead. The others leave it open and are left by Escape.
    if (!closes) {
        QVERIFY(dialog->isVisible());
        QVERIFY(!RVLTest::editorOpen(view));
        // The list gives the date back as it was typed; the form in the file is compared further
        // down.
        QCOMPARE(plans->dataById(id, column, Qt::EditRole).toString(), typed);
        QTest::keyClick(dialog.get(), Qt::Key_Escape);
    }
    QTRY_VERIFY(!dialog->isVisible());
    QCOMPARE(stored(QString("SELECT %1 FROM plan_info WHERE id = %2").arg(column).arg(id)).toString(), kept);
    QCOMPARE(count("SELECT COUNT(*) FROM plan_info"), 2);
    // The defect had no plan, and a list opened for such a defect starts without a selection. The
    // plan it is given is thus the one whose cell was typed into.
    if (way == "pbAssignPlanToDefect")
        QCOMPARE(m_project->modelDefect()->dataById(defect, "plan_info_id", Qt::EditRole).toInt(), id);
    QVERIFY(modifiedProject);
}

void TestPlanInfoDialog::maximisedStoresNormalGeometry()
{
    auto dialog = open(-1);
    QVERIFY(dialog);
    // The least size the dialog has: the test platform's screen is
    // smaller, and a larger size would come back no larger than that.
    dialog->resize(dialog->minimumWidth(), 560);
    QCoreApplication::processEvents();
    const QSize normal = dialog->size();
    dialog->showMaximized();
    // Really maximised by the window system, not only asked for.
    QTRY_VERIFY(dialog->windowHandle()->windowStates() & Qt::WindowMaximized);
    // The new size can arrive later than the state, so it is waited for too. Otherwise the list
    // might be closed at its normal size and the test would show nothing.
    QTRY_VERIFY(dialog->size() != normal);
    QVERIFY(dialog->isMaximized());
    QTest::mouseClick(button(*dialog, "pbClose"), Qt::LeftButton);

    // init() alone brings the stored geometry back, so the second dialog need not be shown. It
    // must come up at the size from before maximising and not maximised.
    RVLPlanInfoDialog again(m_project, -1, nullptr);
    again.init();
    QCOMPARE(again.size(), normal);
    QVERIFY(!again.isMaximized());
}

void TestPlanInfoDialog::defaultWidthsAndWidening()
{
    storePlan("Erdgeschoss", {400, 300});
    auto dialog = open(-1);
    QVERIFY(dialog);
    RVLTableView* view = table(*dialog);
    RVLSqlTableModel* plans = model(*dialog);
    const int name = plans->fieldIndex("plan_name");
    const int index = plans->fieldIndex("plan_index");
    const int date = plans->fieldIndex("date");
    // 75 % and 25 % of what is left beside the date's 70 pixels; the first
    // fit to the table's room may widen all three a little.
    QList<int> before;
    // Kept by column number for the comparison after the resize. Hidden columns are in it as well,
    // with width 0.
    for (int column = 0; column < plans->columnCount(); ++column)
        before.append(view->columnWidth(column));
    // The date holds a date at the platform's font, and no header is cut.
    QVERIFY(before.value(date) >= 70);
    const QStringList cut = RVLTest::cutTexts(view, {date});
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join('\n')));
    // The name's share is measured against name and index together, without the date. With 400
    // pixels for both, 300 go to the name and 100 to the index; 1.5 pixels are allowed for
    // rounding to whole pixels.
    const int rest = before.value(name) + before.value(index);
    QVERIFY(qAbs(before.value(name) - 0.75 * rest) <= 1.5);

    // Wider: the date keeps its width, the name and the index share the
    // new room 75 to 25 and fill the table.
    dialog->resize(dialog->width() + 300, dialog->height());
    QCoreApplication::processEvents();
    QCOMPARE(view->columnWidth(date), before.value(date));
    const int wider = view->columnWidth(name) + view->columnWidth(index);
    // The window grows by 300, so a gain of more than 50 shows that the columns did follow it,
    // without tying the test to the exact share the table gets beside the preview.
    QVERIFY(wider > rest + 50);
    QVERIFY(qAbs(view->columnWidth(name) - 0.75 * wider) <= 1.5);
    const int room = view->viewport()->width();
    QVERIFY2(qAbs(wider + view->columnWidth(date) - room) <= 5, qPrintable(QString::number(room)));
    // A hidden column reports width 0. The id has to stay in the model, because the tests and the
    // lookups by id need it, but it must not take room.
    QCOMPARE(view->columnWidth(plans->fieldIndex("id")), 0);
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
}

void TestPlanInfoDialog::draggedBorderKeepsProportion()
{
    // The name the user made narrower keeps the width he gave it at every
    // size; the index, which he never dragged, keeps its share of the room.
    auto dialog = open(-1);
    QVERIFY(dialog);
    RVLTableView* view = table(*dialog);
    auto* header = qobject_cast<RVLHeaderView*>(view->horizontalHeader());
    const int name = model(*dialog)->fieldIndex("plan_name");
    const int index = model(*dialog)->fieldIndex("plan_index");
    const int indexBefore = view->columnWidth(index);
    // Makes the name 100 pixels narrower. The index must not fill the gap at once, it only takes
    // its share at the next resize.
    RVLTest::dragHeaderBorder(header, name, -100);
    const int dragged = view->columnWidth(name);
    QCOMPARE(view->columnWidth(index), indexBefore);

    dialog->resize(dialog->width() + 400, dialog->height());
    QCoreApplication::processEvents();
    QCOMPARE(view->columnWidth(name), dragged);
    QVERIFY(view->columnWidth(index) > indexBefore);
    QTest::mouseClick(button(*dialog, "pbClose"), Qt::LeftButton);

    // Stored by Schließen and read at the next opening as he left it.
    dialog.reset();
    dialog = open(-1);
    QVERIFY(dialog);
    view = table(*dialog);
    QCOMPARE(view->columnWidth(name), dragged);
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
}

void TestPlanInfoDialog::sortingKeepsSelectedIdsAndEdit()
{
    // Indexes run against the names, so a sort by index turns the list over
    // and the first rows go out of sight.
    QList<int> ids;
    for (int i = 1; i <= 30; ++i) {
        ids.append(storePlan(QString("P%1").arg(i, 2, 10, QChar('0')), {40, 30}));
        // The number is 31 - i, so P01 gets I30 and P30 gets I01. Sorted by index, P01, P02 and
        // P03 end up in rows 29, 28 and 27.
        m_project->modelPlanInfo()->setDataById(ids.last(), "plan_index", QString("I%1").arg(31 - i, 2, 10, QChar('0')),
                                                Qt::EditRole);
    }
    QVERIFY(m_project->modelPlanInfo()->submitAll(true));
    auto dialog = open(-1);
    QVERIFY(dialog);
    RVLTableView* view = table(*dialog);
    RVLSqlTableModel* plans = model(*dialog);
    const QModelIndex edited = plans->index(3, "plan_name");
    // The edited plan P04 is current while P01 to P03 are selected. This keeps the two apart: the
    // selection must survive the sort although the open editor belongs to a row outside it.
    view->setCurrentIndex(edited);
    view->selectionModel()->select(QItemSelection(plans->index(0, 0), plans->index(2, 0)),
                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    view->edit(edited);
    // Item views create their cell editors as children of the viewport, so the one open line edit
    // is found there.
    auto* editor = view->viewport()->findChild<QLineEdit*>();
    QVERIFY(editor);
    editor->setFocus();
    editor->selectAll();
    QTest::keyClicks(editor, "Neu");

    QHeaderView* header = view->horizontalHeader();
    const int index = plans->fieldIndex("plan_index");
    // Ten pixels into the section and half way down, away from the border, where a press would
    // begin to drag the width instead of sorting.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(index) + 10, header->height() / 2));
    QCOMPARE(plans->data(0, "plan_index", Qt::EditRole).toString(), QString("I01"));
    // The same three ids are still selected, though they now stand in the last rows. Had the
    // selection stuck to the rows, P30, P29 and P28 would be selected here.
    QCOMPARE(selectedIds(*dialog), (QList<int>{ids.at(0), ids.at(1), ids.at(2)}));
    for (int id : {ids.at(0), ids.at(1), ids.at(2)})
        QVERIFY(plans->rowById(id) >= 27);
    // The list scrolled along: P03 has moved from row 2 to row 27 and must still be visible.
    QVERIFY(view->viewport()->rect().intersects(view->visualRect(plans->indexById(ids.at(2), "plan_name"))));
    // The name typed in the open cell went into the file with the sort. Reading the list again
    // must not throw the text away.
    QCOMPARE(stored(QString("SELECT plan_name FROM plan_info WHERE id = %1").arg(ids.at(3))).toString(),
             QString("Neu"));
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
}

void TestPlanInfoDialog::chosenPlanFollowsItsRow_data()
{
    // The plan the user chose stays the one highlighted, current and shown
    // when the list is read again and the plan stands in another row.
    QTest::addColumn<QString>("way"); // a header's column, or a button
    QTest::addColumn<QString>("typed"); // over the chosen plan's name; null: nothing
    QTest::newRow("sort by name after a name typed over it") << "plan_name" << "Z-Plan";
    QTest::newRow("sort by date, nothing typed") << "date" << QString();
    // "Pläne hinzufügen" stores the list also when no file was chosen.
    QTest::newRow("stored after a name typed over it") << "pbAddPlans" << "Z-Plan";
}

void TestPlanInfoDialog::chosenPlanFollowsItsRow()
{
    QFETCH(QString, way);
    QFETCH(QString, typed);
    // The names put A-Plan first at the opening. Its later date puts it second in a sort by date,
    // and "Z-Plan" typed over its name puts it second by name, so it changes its row in all three
    // cases. The two picture sizes tell the plans apart in the preview.
    const int chosen = storePlan("A-Plan", {200, 100}, QDate(2021, 1, 1));
    const int other = storePlan("B-Plan", {100, 200}, QDate(2020, 1, 1));
    QVERIFY(markPlan(chosen));
    auto dialog = open(-1);
    QVERIFY(dialog);
    RVLTableView* view = table(*dialog);
    RVLSqlTableModel* plans = model(*dialog);
    QCOMPARE(currentId(*dialog), chosen);
    // A null text types nothing, and way is either the column whose header is clicked or the
    // button that stores the list.
    QVERIFY(RVLTest::rereadByUser(view, plans->indexById(chosen, "plan_name"), typed, way));

    // Moved below the other plan.
    QCOMPARE(plans->rowById(chosen), 1);
    QCOMPARE(plans->rowById(other), 0);
    QCOMPARE(selectedIds(*dialog), QList<int>{chosen});
    QCOMPARE(currentId(*dialog), chosen);
    // The row alone is not enough: the list, the selection and the preview each have to follow the
    // plan, since any of them could stay with the row number and show the other plan.
    QCOMPARE(preview(*dialog)->planInfoId, chosen);
    QCOMPARE(shown(*dialog).size(), QSize(200, 100));
    QCOMPARE(shownMarkers(*dialog).size(), 1);
    // Every title and date of the list shows whole.
    const QStringList cut = RVLTest::cutTexts(view, {plans->fieldIndex("date")});
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join('\n')));
    // The keys go on from there: one row up is the other plan.
    view->setFocus();
    // Shows that the current index the view uses for the keyboard has moved too. From row 1 one
    // step up leads to B-Plan; had it stayed at row 0, the key would lead nowhere.
    QTest::keyClick(view, Qt::Key_Up);
    QCOMPARE(currentId(*dialog), other);
    QCOMPARE(shown(*dialog).size(), QSize(100, 200));
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
    if (!typed.isNull())
        QCOMPARE(stored(QString("SELECT plan_name FROM plan_info WHERE id = %1").arg(chosen)).toString(), typed);
}

void TestPlanInfoDialog::clickOnShownPlanChangesNothing()
{
    const int first = storePlan("A", {200, 100});
    storePlan("B", {100, 200});
    QVERIFY(markPlan(first));
    auto dialog = open(-1);
    QVERIFY(dialog);
    // In ascending order the lowest item comes first, which is the plan's picture. The same
    // pointer after the click shows that the scene was not cleared and filled again.
    QGraphicsItem* picture = preview(*dialog)->scene()->items(Qt::AscendingOrder).first();
    const QRect cell = table(*dialog)->visualRect(model(*dialog)->index(0, "plan_name"));
    QTest::mouseClick(table(*dialog)->viewport(), Qt::LeftButton, {}, cell.center());
    QCOMPARE(preview(*dialog)->scene()->items(Qt::AscendingOrder).first(), picture);
    QCOMPARE(shownMarkers(*dialog).size(), 1);

    // Another row: its plan comes with the current-row change.
    const QRect second = table(*dialog)->visualRect(model(*dialog)->index(1, "plan_name"));
    QTest::mouseClick(table(*dialog)->viewport(), Qt::LeftButton, {}, second.center());
    QCOMPARE(shown(*dialog).size(), QSize(100, 200));
    QCOMPARE(shownMarkers(*dialog).size(), 0);
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
}

// The preview deletes what it showed when another plan comes: a taken-out
// item would keep its picture and text document until the dialog goes.
void TestPlanInfoDialog::otherPlanDeletesShownItems()
{
    const int first = storePlan("A", {200, 100});
    storePlan("B", {100, 200});
    const int defect = m_fixture->addDefect("1", "Riss");
    TextRow text;
    text.planInfoId = first;
    QVERIFY(m_fixture->addText(defect, text) > 0);
    auto dialog = open(-1);
    QVERIFY(dialog);
    QCOMPARE(shownTexts(*dialog).size(), 1);
    // RVLMarkerTextItem is a QObject, so the QPointer turns null when the item is destroyed. Were
    // it only taken out of the scene, the pointer would still be set and the test would fail.
    const QPointer<RVLMarkerTextItem> shownText = shownTexts(*dialog).first();

    table(*dialog)->setCurrentRow(1);
    QCOMPARE(shown(*dialog).size(), QSize(100, 200));
    QVERIFY(shownText.isNull());
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
}

void TestPlanInfoDialog::hoverHelpOncePerEntry()
{
    auto dialog = open(-1);
    QVERIFY(dialog);
    for (const auto& target : {qMakePair(static_cast<QWidget*>(table(*dialog)->viewport()), 73),
                               qMakePair(static_cast<QWidget*>(preview(*dialog)->viewport()), 74)}) {
        QWidget* widget = target.first;
        const QPoint inside(20, 20);
        // Sends the event Qt itself sends when the mouse rests on a widget, and gives back the
        // help then visible, or an empty text. Each call is one more hover, also within the
        // QTRY_COMPARE below.
        const auto hover = [&] {
            QHelpEvent help(QEvent::ToolTip, inside, widget->mapToGlobal(inside));
            QApplication::sendEvent(widget, &help);
            return QToolTip::isVisible() ? QToolTip::text() : QString();
        };
        // The Enter event arms the help anew. One entry gives the text on the first hover and
        // nothing on the next ones, until the mouse has entered again. The empty text is waited
        // for because a tooltip goes away with a delay.
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(widget, &enter);
        QCOMPARE(hover(), RVLTooltips::self()->text(target.second));
        QTRY_COMPARE(hover(), QString());
        QApplication::sendEvent(widget, &enter);
        QCOMPARE(hover(), RVLTooltips::self()->text(target.second));
        // The table's help must be gone before the preview is tried, or its text could be taken
        // for the preview's.
        QToolTip::hideText();
    }
    QCOMPARE(button(*dialog, "pbNewPlanVersion")->toolTip(), RVLTooltips::self()->text(77));

    showToolTips = false;
    // The flag alone changes nothing on buttons that already carry their text; showTooltips()
    // applies it. The hover below shows that the help sent by event, which is no toolTip property,
    // obeys the flag as well.
    dialog->showTooltips();
    for (QWidget* widget : dialog->findChildren<QPushButton*>())
        QCOMPARE(widget->toolTip(), QString());
    QCOMPARE(table(*dialog)->toolTip(), QString());
    QWidget* viewport = table(*dialog)->viewport();
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(viewport, &enter);
    QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), viewport->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(viewport, &help);
    QTRY_VERIFY(!QToolTip::isVisible());
    // Put back for the rest of the run. If a check above fails first, init() does it before the
    // next test.
    showToolTips = true;
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
}

// ---------------------------------------------------------------------------
// Adding

void TestPlanInfoDialog::addingPlans()
{
    storePlan("Alt", {100, 80});
    // The files' modification date, 2019-07-08, differs from the Exif date 2014-05-03, so the date
    // stored tells which of the two was used.
    const QDateTime modified(QDate(2019, 7, 8), QTime(9, 30));
    const QString pdf = path("PLAN.PDF");
    writePdf(pdf);
    const QString broken = path("kaputt.png");
    QVERIFY(RVLTest::writeFile(broken, "kein Bild", modified));
    const QString dated = path("Grundriss.jpg");
    QVERIFY(RVLTest::writeFile(dated, jpeg({300, 200}, "2014:05:03 10:11:12"), modified));
    const QString undated = path("Schnitt.jpeg");
    QVERIFY(RVLTest::writeFile(undated, jpeg({320, 240}), modified));

    auto dialog = open(-1);
    QVERIFY(dialog);
    // The unreadable file stands in the middle on purpose: the files after it must still be added.
    // The Ok is for the one message about it.
    RVLModalAnswerer::instance()->chooseFiles({pdf, broken, dated, undated});
    answer(QMessageBox::Ok);
    QTest::mouseClick(button(*dialog, "pbAddPlans"), Qt::LeftButton);

    const QList<RVLShownBox> boxes = RVLModalAnswerer::instance()->shown();
    // The first window recorded is the file dialog itself, so the error message is the second.
    QCOMPARE(boxes.size(), 2);
    QCOMPARE(boxes.at(1).title, QString("Fehler Plan Import"));
    QCOMPARE(boxes.at(1).text, QString("Der Plan %1 konnte nicht importiert werden.").arg(broken));
    QVERIFY(!QApplication::overrideCursor());
    QVERIFY(modifiedProject);

    QSqlQuery query(RVLProject::database());
    // Ordered by pos, the entries come in the order the files were chosen. The dates show the
    // rule: a PDF gets none, a JPEG its Exif date, and one without it the modification date. A
    // missing date is written as "null" to tell it from an empty text.
    QVERIFY(query.exec("SELECT plan_name, plan_index, date FROM plan_info WHERE plan_name <> 'Alt' ORDER BY pos"));
    QStringList rows;
    while (query.next())
        rows.append(QStringList{query.value(0).toString(), query.value(1).toString(),
                                query.value(2).isNull() ? QString("null") : query.value(2).toString()}
                        .join('|'));
    QCOMPARE(rows, (QStringList{"PLAN.PDF||null", "Grundriss.jpg||2014-05-03", "Schnitt.jpeg||2019-07-08"}));
    // The PDF went through the converter into a plan picture.
    QVERIFY(count("SELECT plan_width FROM plan p JOIN plan_info i ON i.plan_id = p.id "
                  "WHERE i.plan_name = 'PLAN.PDF'")
            > 100);
    const int last = count("SELECT id FROM plan_info WHERE plan_name = 'Schnitt.jpeg'");
    // The plan added last becomes the current one and is shown, here the fourth file.
    // addingWithFailingLastFile() has the opposite case.
    QCOMPARE(currentId(*dialog), last);
    QCOMPARE(shown(*dialog).size(), QSize(320, 240));
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
}

void TestPlanInfoDialog::addingWithFailingLastFile()
{
    const int first = storePlan("Anbau", {100, 80});
    storePlan("Bestand", {100, 80});
    const QString good = path("gut.png");
    QVERIFY(RVLTest::writeFile(good, RVLTest::quadrantPng({50, 40})));
    const QString broken = path("kaputt.png");
    QVERIFY(RVLTest::writeFile(broken, "kein Bild"));

    auto dialog = open(-1);
    QVERIFY(dialog);
    QCOMPARE(currentId(*dialog), first);
    RVLModalAnswerer::instance()->chooseFiles({good, broken});
    answer(QMessageBox::Ok);
    QTest::mouseClick(button(*dialog, "pbAddPlans"), Qt::LeftButton);
    // The good file was added, which makes three, but the last file chosen failed. The list then
    // stays on the plan it stood on before and does not go to the new one.
    QCOMPARE(model(*dialog)->rowCount(), 3);
    QCOMPARE(currentId(*dialog), first);
    QCOMPARE(shown(*dialog).size(), QSize(100, 80));
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
}

void TestPlanInfoDialog::addingCancelled()
{
    const int id = storePlan("Anbau", {100, 80});
    auto dialog = open(-1);
    QVERIFY(dialog);
    // Set in the model without an open editor, so the edit is pending when the button is clicked.
    model(*dialog)->setData(0, "plan_index", "C", Qt::EditRole);
    RVLModalAnswerer::instance()->chooseFiles({});
    QTest::mouseClick(button(*dialog, "pbAddPlans"), Qt::LeftButton);
    QCOMPARE(model(*dialog)->rowCount(), 1);
    // The one window is the file dialog: leaving it without a file brings no message.
    QCOMPARE(RVLModalAnswerer::instance()->shown().size(), 1);
    // The pending edit was stored on the way.
    QCOMPARE(stored(QString("SELECT plan_index FROM plan_info WHERE id = %1").arg(id)).toString(), QString("C"));
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
}

// ---------------------------------------------------------------------------
// Removing

void TestPlanInfoDialog::removingThreeWithOneKept()
{
    const int a = storePlan("A", {100, 80});
    const int b = storePlan("B", {100, 80});
    const int c = storePlan("C", {100, 80});
    const int d = storePlan("D", {100, 80});
    for (int i = 0; i < 2; ++i) {
        // Two defects on plan B, so that it alone raises a second question. A, C and D have none.
        const int defect = m_fixture->addDefect(QString::number(i));
        QVERIFY(m_project->modelDefect()->setDataById(defect, "plan_info_id", b, Qt::EditRole));
    }
    QVERIFY(m_project->modelDefect()->submitAll(true));

    auto dialog = open(-1);
    QVERIFY(dialog);
    selectRows(*dialog, {0, 1, 2});
    // The answers are used in order: Ok for the question about all three plans, Abort for the one
    // about plan B. The Abort must keep B only and let A and C go.
    answer(QMessageBox::Ok);
    answer(QMessageBox::Abort);
    QTest::mouseClick(button(*dialog, "pbRemovePlans"), Qt::LeftButton);

    const QList<RVLShownBox> boxes = RVLModalAnswerer::instance()->shown();
    QCOMPARE(boxes.size(), 2);
    QCOMPARE(boxes.at(0).title, QString("Pläne löschen"));
    QCOMPARE(boxes.at(0).text, QString("Sie haben 3 Pläne zum Löschen ausgewählt.\n"
                                       "Sollen diese Pläne tatsächlich gelöscht werden?"));
    QCOMPARE(boxes.at(1).title, QString("Plan löschen"));
    QCOMPARE(boxes.at(1).text,
             QString("Der Plan B ist 2 Mängeln zugeordnet.\nWenn Sie den Plan löschen, werden diese Zuordnungen "
                     "aufgehoben. Die Mängel sind dann nicht mehr verortet.\n\n"
                     "Soll dieser Plan tatsächlich gelöscht werden?"));
    QCOMPARE(count("SELECT COUNT(*) FROM plan_info"), 2);
    QCOMPARE(count(QString("SELECT COUNT(*) FROM plan_info WHERE id IN (%1, %2)").arg(b).arg(d)), 2);
    QCOMPARE(count(QString("SELECT COUNT(*) FROM plan_info WHERE id IN (%1, %2)").arg(a).arg(c)), 0);
    // The pictures go with their entries: two are left, those of B and D.
    QCOMPARE(count("SELECT COUNT(*) FROM plan"), 2);
    QCOMPARE(count(QString("SELECT COUNT(*) FROM defect WHERE plan_info_id = %1").arg(b)), 2);
    QVERIFY(modifiedProject);
    // A and C are gone, so B now stands in the first row; it must be current, selected and shown.
    QCOMPARE(currentId(*dialog), b);
    QCOMPARE(selectedIds(*dialog), QList<int>{b});
    QVERIFY(!shown(*dialog).isNull());
    QVERIFY(!QApplication::overrideCursor());
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
}

void TestPlanInfoDialog::removingAssignedPlan()
{
    const int plan = storePlan("A", {100, 80});
    // Read now, because the entry that holds the picture's id is gone after the removal.
    const int planId = m_project->modelPlanInfo()->dataById(plan, "plan_id", Qt::EditRole).toInt();
    QList<int> defects;
    for (int i = 0; i < 2; ++i) {
        defects.append(m_fixture->addDefect(QString::number(i)));
        m_project->modelDefect()->setDataById(defects.last(), "plan_info_id", plan, Qt::EditRole);
        m_project->modelDefect()->setDataById(defects.last(), "plan_id", planId, Qt::EditRole);
        QVERIFY(m_project->modelDefect()->submitAll(true));
        MarkerRow marker;
        marker.planInfoId = plan;
        QVERIFY(m_fixture->addMarker(defects.last(), marker) > 0);
        TextRow text;
        text.planInfoId = plan;
        QVERIFY(m_fixture->addText(defects.last(), text) > 0);
    }
    auto dialog = open(-1);
    QVERIFY(dialog);
    // One Ok for the removal itself and one for undoing the two assignments. Both are needed
    // before anything is deleted.
    answer(QMessageBox::Ok);
    answer(QMessageBox::Ok);
    QTest::mouseClick(button(*dialog, "pbRemovePlans"), Qt::LeftButton);
    QCOMPARE(RVLModalAnswerer::instance()->shown().at(0).text,
             QString("Sie haben 1 Plan zum Löschen ausgewählt.\nSoll dieser Plan tatsächlich gelöscht werden?"));
    // Removing the plan leaves the defects in place and sets both references to -1. Markers and
    // texts on the plan are deleted, as they would point at an entry that no longer exists.
    QCOMPARE(count("SELECT COUNT(*) FROM defect WHERE plan_info_id = -1 AND plan_id = -1"), 2);
    QCOMPARE(count("SELECT COUNT(*) FROM marker"), 0);
    QCOMPARE(count("SELECT COUNT(*) FROM marker_text"), 0);
    QCOMPARE(count(QString("SELECT COUNT(*) FROM plan WHERE id = %1").arg(planId)), 0);
    QCOMPARE(count("SELECT COUNT(*) FROM plan_info"), 0);
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
}

int TestPlanInfoDialog::defectOnPlan(int planInfoId)
{
    const int defect = m_fixture->addDefect("1", "Riss");
    RVLSqlTableModel* defects = m_project->modelDefect();
    // Both references are set, unlike in removingThreeWithOneKept(), because the tests using this
    // helper check plan_id as well or compare the whole database.
    defects->setDataById(defect, "plan_info_id", planInfoId, Qt::EditRole);
    defects->setDataById(defect, "plan_id", m_project->modelPlanInfo()->dataById(planInfoId, "plan_id", Qt::EditRole),
                         Qt::EditRole);
    MarkerRow marker;
    marker.planInfoId = planInfoId;
    TextRow text;
    text.planInfoId = planInfoId;
    if (!defects->submitAll(true) || m_fixture->addMarker(defect, marker) < 0 || m_fixture->addText(defect, text) < 0)
        return -1;
    return defect;
}

void TestPlanInfoDialog::removingAssignedPlanRefused_data()
{
    // The write refused as a full disk refuses it, undoing the removal's
    // writes before it: the defects', then the markers', the texts', the
    // plan entry's.
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("what");
    QTest::newRow("markers refused") << "marker" << "DELETE";
    QTest::newRow("marker texts refused") << "marker_text" << "DELETE";
    QTest::newRow("plan entry refused") << "plan_info" << "DELETE";
}

void TestPlanInfoDialog::removingAssignedPlanRefused()
{
    QFETCH(QString, table);
    QFETCH(QString, what);
    const int plan = storePlan("A", {100, 80});
    const int planId = m_project->modelPlanInfo()->dataById(plan, "plan_id", Qt::EditRole).toInt();
    QVERIFY(defectOnPlan(plan) > 0);
    // The complete contents before the attempt. Comparing whole dumps also finds a change in a
    // table the test does not name.
    const QStringList fileBefore = RVLTest::databaseDump(RVLProject::database());

    auto dialog = open(-1);
    QVERIFY(dialog);
    // Set up only after the dialog is open, so the refusal hits the removal and not something
    // stored before.
    QVERIFY(RVLTest::refuseWritesUndoingAll(table, what));
    modifiedProject = false;
    RVLModalAnswerer::instance()->clearShown();
    // Three answers: the two questions as in removingAssignedPlan(), and the message about the
    // refused write.
    answer(QMessageBox::Ok);
    answer(QMessageBox::Ok);
    answer(QMessageBox::Ok);
    QTest::mouseClick(button(*dialog, "pbRemovePlans"), Qt::LeftButton);
    // toldOnce() gives an empty text when the refusal was told once over the dialog, otherwise
    // what was wrong, which then becomes the failure message.
    const QString told = RVLModalAnswerer::instance()->toldOnce("RVLPlanInfoDialog", RVLTest::RefusedText);
    QVERIFY2(told.isEmpty(), qPrintable(told));
    QVERIFY(RVLTest::allowWrites(table, what));
    QCOMPARE(RVLTest::databaseDump(RVLProject::database()), fileBefore);
    QCOMPARE(model(*dialog)->rowCount(), 1);
    QVERIFY(!modifiedProject);

    // The same removal again, now allowed. It must go through completely, which shows that the
    // refused attempt left neither the model nor a transaction in a state that blocks the next
    // one.
    answer(QMessageBox::Ok);
    answer(QMessageBox::Ok);
    QTest::mouseClick(button(*dialog, "pbRemovePlans"), Qt::LeftButton);
    QCOMPARE(count("SELECT COUNT(*) FROM defect WHERE plan_info_id = -1 AND plan_id = -1"), 1);
    QCOMPARE(count("SELECT COUNT(*) FROM marker"), 0);
    QCOMPARE(count("SELECT COUNT(*) FROM marker_text"), 0);
    QCOMPARE(count("SELECT COUNT(*) FROM plan_info"), 0);
    QCOMPARE(count(QString("SELECT COUNT(*) FROM plan WHERE id = %1").arg(planId)), 0);
    QVERIFY(modifiedProject);
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
}

void TestPlanInfoDialog::removingEverything()
{
    for (const char* name : {"A", "B"})
        storePlan(name, {100, 80});
    auto dialog = open(-1);
    QVERIFY(dialog);
    selectRows(*dialog, {0, 1});
    // One answer is enough: neither plan has a defect, so no second question comes. cleanup()
    // would report an answer left over.
    answer(QMessageBox::Ok);
    QTest::mouseClick(button(*dialog, "pbRemovePlans"), Qt::LeftButton);
    QCOMPARE(model(*dialog)->rowCount(), 0);
    QVERIFY(!table(*dialog)->currentIndex().isValid());
    QVERIFY(preview(*dialog)->scene()->items().isEmpty());
    QCOMPARE(count("SELECT COUNT(*) FROM plan"), 0);

    // Nothing selected: no question at all.
    RVLModalAnswerer::instance()->clearShown();
    // No answer is queued here, since the click must not open anything.
    QTest::mouseClick(button(*dialog, "pbRemovePlans"), Qt::LeftButton);
    QVERIFY(RVLModalAnswerer::instance()->shown().isEmpty());
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
}

void TestPlanInfoDialog::deleteKeyInTable()
{
    storePlan("A", {100, 80});
    const int b = storePlan("B", {100, 80});
    auto dialog = open(-1);
    QVERIFY(dialog);
    // Abort first: nothing goes.
    answer(QMessageBox::Abort);
    QTest::keyClick(table(*dialog), Qt::Key_Delete);
    QCOMPARE(model(*dialog)->rowCount(), 2);
    // After the Abort no cell may be open for editing: the key belongs to the list as a whole and
    // must not reach the current cell.
    QVERIFY(!table(*dialog)->indexWidget(table(*dialog)->currentIndex()));
    answer(QMessageBox::Ok);
    // The list opened on A in row 0, so A is removed and B moves up to be the current one.
    QTest::keyClick(table(*dialog), Qt::Key_Delete);
    QCOMPARE(model(*dialog)->rowCount(), 1);
    QCOMPARE(currentId(*dialog), b);
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
}

// A plan_info row that cannot be deleted keeps the plan's picture, so no
// row ever points at a picture that is gone.
void TestPlanInfoDialog::refusedRemovalKeepsPicture()
{
    const int plan = storePlan("A", {100, 80});
    QSqlQuery query(RVLProject::database());
    // ABORT undoes only the statement that failed and leaves the transaction open, so what was
    // written before it has to be taken back by the program. The text "gesperrt" is what the error
    // message must pass on.
    QVERIFY(query.exec("CREATE TRIGGER keep_plans BEFORE DELETE ON plan_info "
                       "BEGIN SELECT RAISE(ABORT, 'gesperrt'); END"));
    auto dialog = open(-1);
    QVERIFY(dialog);
    answer(QMessageBox::Ok);
    answer(QMessageBox::Ok);
    modifiedProject = false;
    QTest::mouseClick(button(*dialog, "pbRemovePlans"), Qt::LeftButton);
    QCOMPARE(RVLModalAnswerer::instance()->shown().size(), 2);
    QVERIFY(RVLModalAnswerer::instance()->shown().at(1).text.contains("gesperrt"));
    // Nothing was removed, so nothing changed.
    QVERIFY(!modifiedProject);
    QCOMPARE(count(QString("SELECT COUNT(*) FROM plan_info WHERE id = %1").arg(plan)), 1);
    // The join counts an entry only if its picture still exists, so 1 means that the two still
    // belong together.
    QCOMPARE(count("SELECT COUNT(*) FROM plan p JOIN plan_info i ON i.plan_id = p.id"), 1);
    QCOMPARE(model(*dialog)->rowCount(), 1);
    QVERIFY(!shown(*dialog).isNull());
    QVERIFY(!QApplication::overrideCursor());
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
    QVERIFY(query.exec("DROP TRIGGER keep_plans"));
}

// ---------------------------------------------------------------------------
// New plan version

void TestPlanInfoDialog::storeVersionFixture()
{
    // The defect is not assigned to the plan here, newVersion() does that itself. The text lies at
    // another height than the marker, 600 instead of 450, and has its own expected position there.
    m_versionPlan = storePlan("Alt", {1200, 900}, QDate(2020, 1, 1));
    m_versionDefect = m_fixture->addDefect("1", "Riss");
    MarkerRow marker;
    marker.pos = {600, 450};
    marker.origin = {20, 20};
    marker.scale = 0.18;
    marker.planInfoId = m_versionPlan;
    m_versionMarker = m_fixture->addMarker(m_versionDefect, marker);
    TextRow text;
    text.pos = {600, 600};
    text.planInfoId = m_versionPlan;
    QVERIFY(m_fixture->addText(m_versionDefect, text) > 0);
}

void TestPlanInfoDialog::refusedPlanEntryTakesPictureBack()
{
    const int first = storePlan("Anbau", {100, 80});
    const QString good = path("gut.png");
    QVERIFY(RVLTest::writeFile(good, RVLTest::quadrantPng({50, 40})));
    // Created after the first plan is stored, so that it refuses only the one added through the
    // dialog. By then the picture has already gone into the plan table, and it has to be taken out
    // again.
    QVERIFY(QSqlQuery(RVLProject::database())
                .exec("CREATE TRIGGER keep_out BEFORE INSERT ON plan_info BEGIN SELECT RAISE(ABORT, 'gesperrt'); END"));
    auto dialog = open(-1);
    QVERIFY(dialog);
    modifiedProject = false;
    RVLModalAnswerer::instance()->chooseFiles({good});
    answer(QMessageBox::Ok);
    QTest::mouseClick(button(*dialog, "pbAddPlans"), Qt::LeftButton);
    // The last window is meant because the file dialog was recorded before it.
    const RVLShownBox box = RVLModalAnswerer::instance()->shown().last();
    QCOMPARE(box.icon, QMessageBox::Critical);
    QVERIFY2(box.text.contains("gesperrt"), qPrintable(box.text));
    // Neither an entry nor a picture that no list would show is left.
    QCOMPARE(count("SELECT COUNT(*) FROM plan_info"), 1);
    QCOMPARE(count("SELECT COUNT(*) FROM plan"), 1);
    QCOMPARE(model(*dialog)->rowCount(), 1);
    QCOMPARE(currentId(*dialog), first);
    QVERIFY(!modifiedProject);
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
}

void TestPlanInfoDialog::newVersionNeedsOneRow_data()
{
    QTest::addColumn<QList<int>>("rows");
    QTest::addColumn<QString>("text");
    QTest::newRow("no row") << QList<int>{} << "Wählen Sie zunächst per Mausklick einen Plan aus.";
    QTest::newRow("two rows") << QList<int>{0, 1}
                              << "Sie haben mehrere Pläne ausgewählt. Wählen Sie nur einen Plan aus.";
}

void TestPlanInfoDialog::newVersionNeedsOneRow()
{
    QFETCH(QList<int>, rows);
    QFETCH(QString, text);
    storePlan("A", {100, 80});
    storePlan("B", {100, 80});
    auto dialog = open(-1);
    QVERIFY(dialog);
    // With an empty list of rows the selection is cleared but row 0 stays current. The button has
    // to go by the selection, or it would load a new version for a plan the user no longer sees as
    // chosen.
    selectRows(*dialog, rows);
    answer(QMessageBox::Ok);
    QTest::mouseClick(button(*dialog, "pbNewPlanVersion"), Qt::LeftButton);
    const QList<RVLShownBox> boxes = RVLModalAnswerer::instance()->shown();
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes.at(0).icon, QMessageBox::Warning);
    QCOMPARE(boxes.at(0).title, QString("Neue Planversion laden"));
    QCOMPARE(boxes.at(0).text, text);
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
}

void TestPlanInfoDialog::newVersion_data()
{
    // A PDF's page is drawn at the converter's 150 dots per inch.
    QTest::addColumn<QString>("newFile");
    QTest::addColumn<QSize>("newPicture");
    QTest::addColumn<bool>("sizeStored");
    QTest::addColumn<QString>("editorAnswer");
    QTest::addColumn<QSize>("storedSize");
    QTest::addColumn<double>("posX");
    QTest::addColumn<double>("posY");
    QTest::addColumn<double>("scale");
    QTest::addColumn<QString>("date");
    // The new picture is twice as large as the old and is stored at the old 1200 x 900. The
    // factors are then 1, and the marker keeps its position and scale.
    QTest::newRow("twice the size, Abort") << "neu.jpg" << QSize(2400, 1800) << true << "Abort" << QSize(1200, 900)
                                           << 600.0 << 450.0 << 0.18 << "2014-05-03";
    // A smaller picture is not enlarged: 600 x 300 gives the factors 1/2 and 1/3. The point at
    // position plus origin is scaled and the origin taken off again: (600 + 20) / 2 - 20 = 290 and
    // (450 + 20) / 3 - 20 = 136.667. The marker's scale goes by the factor 1/3, from 0.18 to 0.06.
    QTest::newRow("half by a third, Abort") << "neu.jpg" << QSize(600, 300) << true << "Abort" << QSize(600, 300)
                                            << 290.0 << 136.667 << 0.06 << "2014-05-03";
    QTest::newRow("half by a third, Ok") << "neu.jpg" << QSize(600, 300) << true << "Ok" << QSize(600, 300) << 290.0
                                         << 136.667 << 0.06 << "2014-05-03";
    // A PDF brings no date, so the old date 2020-01-01 is replaced by none instead of being kept
    // for a version it does not belong to.
    QTest::newRow("PDF, half by a third") << "neu.pdf" << QSize(600, 300) << true << "Abort" << QSize(600, 300)
                                          << 290.0 << 136.667 << 0.06 << "null";
    // The old size then comes from the stored picture itself.
    QTest::newRow("size not stored, half by a third")
        << "neu.jpg" << QSize(600, 300) << false << "Abort" << QSize(600, 300) << 290.0 << 136.667 << 0.06
        << "2014-05-03";
}

void TestPlanInfoDialog::newVersion()
{
    QFETCH(QString, newFile);
    QFETCH(QSize, newPicture);
    QFETCH(bool, sizeStored);
    QFETCH(QString, editorAnswer);
    QFETCH(QSize, storedSize);
    QFETCH(double, posX);
    QFETCH(double, posY);
    QFETCH(double, scale);
    QFETCH(QString, date);
    storeVersionFixture();
    // A subquery and not a fixed id, so the checks find the picture the entry points at when they
    // run, even if the entry got another one.
    const QString planOf = QString("(SELECT plan_id FROM plan_info WHERE id = %1)").arg(m_versionPlan);
    if (!sizeStored)
        QVERIFY(QSqlQuery(RVLProject::database())
                    .exec("UPDATE plan SET plan_width = 0, plan_height = 0 WHERE id = " + planOf));
    // Another plan shown in the preview must not lend its size.
    storePlan("Abstellraum", {300, 100});
    m_project->modelDefect()->setDataById(m_versionDefect, "plan_info_id", m_versionPlan, Qt::EditRole);
    QVERIFY(m_project->modelDefect()->submitAll(true));
    const QString file = path(newFile);
    // The page is given in points: 600 x 300 pixels at 150 per inch are 288 x 144 points, which
    // the converter draws as 600 x 300 again.
    if (newFile.endsWith(".pdf"))
        writePdf(file, QPageSize(QSizeF(newPicture) * 72 / 150, QPageSize::Point));
    else
        QVERIFY(RVLTest::writeFile(file, jpeg(newPicture, "2014:05:03 10:11:12")));

    auto dialog = open(-1);
    QVERIFY(dialog);
    QCOMPARE(shown(*dialog).size(), QSize(300, 100));
    selectRows(*dialog, {1});
    RVLModalAnswerer::instance()->chooseFiles({file});
    // Stays -1 when no editor opens. It becomes 0 when another window or one without a plan view
    // came up instead, and otherwise holds the defect the editor was opened for.
    int editorDefect = -1;
    if (editorAnswer == "Ok") {
        answer(QMessageBox::Ok);
        // Runs while the editor is open, inside the click below, so the captured variable is still
        // alive. It notes the defect and then rejects the editor, as the click would otherwise not
        // return.
        RVLModalAnswerer::instance()->answer([&editorDefect](QWidget* widget) {
            auto* view = widget->findChild<RVLPlanGraphicsView*>();
            editorDefect = qobject_cast<RVLPlanEditor*>(widget) && view ? view->defectId : 0;
            static_cast<QDialog*>(widget)->reject();
        });
    } else {
        answer(QMessageBox::Abort);
    }
    QTest::mouseClick(button(*dialog, "pbNewPlanVersion"), Qt::LeftButton);

    QCOMPARE(QSize(count("SELECT plan_width FROM plan WHERE id = " + planOf),
                   count("SELECT plan_height FROM plan WHERE id = " + planOf)),
             storedSize);
    const QString marker = QString(" FROM marker WHERE id = %1").arg(m_versionMarker);
    QVERIFY(qAbs(stored("SELECT pos_x" + marker).toDouble() - posX) < 0.001);
    QVERIFY(qAbs(stored("SELECT pos_y" + marker).toDouble() - posY) < 0.001);
    QVERIFY(qAbs(stored("SELECT scale_factor" + marker).toDouble() - scale) < 0.0001);
    // The text moved by the same factors.
    QVERIFY(qAbs(stored("SELECT pos_y FROM marker_text").toDouble() - 600.0 * storedSize.height() / 900) < 0.001);
    const QVariant newDate = stored(QString("SELECT date FROM plan_info WHERE id = %1").arg(m_versionPlan));
    QCOMPARE(newDate.isNull() ? QString("null") : newDate.toString(), date);
    QVERIFY(modifiedProject);
    QCOMPARE(editorDefect, editorAnswer == "Ok" ? m_versionDefect : -1);
    QVERIFY(RVLModalAnswerer::instance()->shownTexts().contains(
             QString("Die neue Planversion wurde erfolgreich importiert.\nSie sollten die Lage der Marker und Texte "
                     "im Plan an den neuen Planinhalt anpassen.\n\nSoll der Planeditor jetzt geöffnet werden?\n")));
    // The preview has gone over from the other plan to the one with the new version, with its
    // marker.
    QCOMPARE(shown(*dialog).size(), storedSize);
    QCOMPARE(shownMarkers(*dialog).size(), 1);
    QVERIFY(!QApplication::overrideCursor());
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
}

// A PDF whose picture the file refuses is tried again at the plan size;
// not when the refusal undid the whole unit, where the second picture
// would be stored on its own, without its date and markers.
void TestPlanInfoDialog::newPdfVersionRefusedUndoingAll()
{
    storeVersionFixture();
    // The first picture is drawn 1000 pixels wide, the second at the plan
    // size: only the first is refused.
    QSettings().setValue("Plans/Plansize", 300);
    const QString file = path("neu.pdf");
    // At 150 pixels per inch the page of 480 x 336 points is drawn 1000 x 700. The trigger refuses
    // pictures wider than 500, so the first attempt fails, while one at the plan size of 300 would
    // pass. An unchanged database thus shows that no second attempt was stored.
    writePdf(file, QPageSize(QSizeF(1000, 700) * 72 / 150, QPageSize::Point));
    QSqlQuery query(RVLProject::database());
    // ROLLBACK ends the whole transaction, unlike the ABORT in refusedRemovalKeepsPicture(). A
    // TEMP trigger lives in the temp schema and leaves the project's own schema alone, which is
    // why it is dropped as temp.refuse_wide.
    QVERIFY(query.exec(QString("CREATE TEMP TRIGGER refuse_wide BEFORE UPDATE ON plan WHEN NEW.plan_width > 500 "
                               "BEGIN SELECT RAISE(ROLLBACK, '%1'); END")
                           .arg(RVLTest::RefusedText)));
    const QStringList before = RVLTest::databaseDump(RVLProject::database());

    auto dialog = open(-1);
    QVERIFY(dialog);
    selectRows(*dialog, {0});
    modifiedProject = false;
    RVLModalAnswerer::instance()->chooseFiles({file});
    answer(QMessageBox::Ok);
    QTest::mouseClick(button(*dialog, "pbNewPlanVersion"), Qt::LeftButton);
    QVERIFY(query.exec("DROP TRIGGER temp.refuse_wide"));

    QCOMPARE(RVLTest::databaseDump(RVLProject::database()), before);
    QStringList boxes;
    // The file dialog is recorded as well and is left out here, so that only the messages are
    // compared.
    for (const RVLShownBox& box : RVLModalAnswerer::instance()->shown())
        if (box.className == "QMessageBox")
            boxes << box.title;
    QCOMPARE(boxes, QStringList{"Fehler Plan Import"});
    // The database has already ended the transaction by itself. The project's own count of nested
    // ones must agree, or later writes would be taken for part of a unit that is no longer there.
    QCOMPARE(m_project->transactionDepth(), 0);
    QVERIFY(!modifiedProject);
    QCOMPARE(shown(*dialog).size(), QSize(1200, 900));
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
}

// Neither a stored size nor a readable picture: the new picture gets the
// plan size, and the markers stay where they were.
void TestPlanInfoDialog::newVersionOfUnreadablePlan()
{
    storeVersionFixture();
    QSqlQuery query(RVLProject::database());
    // One byte is no picture, and the sizes are 0, so both sources for the old size fail. No WHERE
    // is needed, as the version plan is the only one stored.
    QVERIFY(query.exec("UPDATE plan SET plan = X'00', plan_width = 0, plan_height = 0"));
    QSettings().setValue("Plans/Plansize", 800);
    const QString file = path("neu.png");
    QVERIFY(RVLTest::writeFile(file, RVLTest::quadrantPng({1600, 1200})));

    auto dialog = open(-1);
    QVERIFY(dialog);
    QVERIFY(shown(*dialog).isNull());
    RVLModalAnswerer::instance()->chooseFiles({file});
    answer(QMessageBox::Ok);
    QTest::mouseClick(button(*dialog, "pbNewPlanVersion"), Qt::LeftButton);
    // 1600 x 1200 is brought to the plan size of 800 with its proportions kept, which gives 800 x
    // 600. Without an old size there is no factor, so the marker keeps position 600 and scale
    // 0.18.
    QCOMPARE(count("SELECT plan_width FROM plan"), 800);
    QCOMPARE(count("SELECT plan_height FROM plan"), 600);
    QCOMPARE(stored("SELECT pos_x FROM marker").toDouble(), 600.0);
    QCOMPARE(stored("SELECT scale_factor FROM marker").toDouble(), 0.18);
    QCOMPARE(shown(*dialog).size(), QSize(800, 600));
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
}

// ---------------------------------------------------------------------------
// Assigning

void TestPlanInfoDialog::assigning_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("answer");
    // The plan assigned is A in each row, and start says what the defect had before. Keeping A
    // changes nothing and asks nothing, leaving B asks first, and having no plan needs no
    // question.
    QTest::newRow("same plan") << "on A" << "";
    QTest::newRow("other plan, Abort") << "on B" << "Abort";
    QTest::newRow("other plan, Ok") << "on B" << "Ok";
    QTest::newRow("first plan") << "none" << "";
}

void TestPlanInfoDialog::assigning()
{
    QFETCH(QString, start);
    QFETCH(QString, answer);
    const int a = storePlan("A", {100, 80});
    const int b = storePlan("B", {100, 80});
    const int startPlan = start == "on A" ? a : start == "on B" ? b : -1;
    const int defect = m_fixture->addDefect("1", "Riss");
    RVLSqlTableModel* defects = m_project->modelDefect();
    defects->setDataById(defect, "plan_info_id", startPlan, Qt::EditRole);
    QVERIFY(defects->submitAll(true));
    if (startPlan > 0) {
        MarkerRow marker;
        marker.planInfoId = startPlan;
        QVERIFY(m_fixture->addMarker(defect, marker) > 0);
        TextRow text;
        text.planInfoId = startPlan;
        QVERIFY(m_fixture->addText(defect, text) > 0);
    }

    modifiedProject = false;
    auto dialog = open(defect);
    QVERIFY(dialog);
    selectRows(*dialog, {0});
    if (!answer.isEmpty())
        ::answer(answer == "Ok" ? QMessageBox::Ok : QMessageBox::Abort);
    QTest::mouseClick(button(*dialog, "pbAssignPlanToDefect"), Qt::LeftButton);

    // True for the first plan and for a confirmed exchange. Then the list closes and the project
    // counts as changed; in the other two rows it stays open and nothing is touched.
    const bool assigned = answer == "Ok" || start == "none";
    QCOMPARE(dialog->isVisible(), !assigned);
    QCOMPARE(modifiedProject, assigned);
    if (answer == "Ok")
        QCOMPARE(RVLModalAnswerer::instance()->shown().at(0).title, QString("Plan austauschen"));
    const int planId = m_project->modelPlanInfo()->dataById(a, "plan_id", Qt::EditRole).toInt();
    QCOMPARE(defects->dataById(defect, "plan_info_id", Qt::EditRole).toInt(), assigned ? a : startPlan);
    if (assigned)
        QCOMPARE(defects->dataById(defect, "plan_id", Qt::EditRole).toInt(), planId);
    // The new plan stays pending for the caller; the old markers are gone
    // from the file.
    QCOMPARE(count(QString("SELECT plan_info_id FROM defect WHERE id = %1").arg(defect)),
             answer == "Ok" ? -1 : startPlan);
    QCOMPARE(count("SELECT COUNT(*) FROM marker"), answer == "Ok" || startPlan < 0 ? 0 : 1);
    QCOMPARE(count("SELECT COUNT(*) FROM marker_text"), answer == "Ok" || startPlan < 0 ? 0 : 1);
    if (assigned)
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
    else
        QTest::keyClick(dialog.get(), Qt::Key_Escape);
    // Drops the assignment still pending in the model, which nobody stores in this test.
    defects->revertAll();
}

void TestPlanInfoDialog::assignWithoutSelection()
{
    storePlan("A", {100, 80});
    // A defect without a plan opens the list without a selection, so the click meets exactly that
    // case and needs no further preparation.
    const int defect = m_fixture->addDefect("1", "Riss");
    auto dialog = open(defect);
    QVERIFY(dialog);
    answer(QMessageBox::Ok);
    QTest::mouseClick(button(*dialog, "pbAssignPlanToDefect"), Qt::LeftButton);
    QCOMPARE(boxTitles(), QStringList{"Planauswahl"});
    QVERIFY(dialog->isVisible());
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
}

void TestPlanInfoDialog::assigningRefused_data()
{
    // The defect loses its old plan first, then its markers and texts; the
    // refusal undoes all of it, as a full disk does.
    QTest::addColumn<QString>("table");
    QTest::newRow("markers refused") << "marker";
    QTest::newRow("marker texts refused") << "marker_text";
}

void TestPlanInfoDialog::assigningRefused()
{
    QFETCH(QString, table);
    const int a = storePlan("A", {100, 80});
    const int b = storePlan("B", {100, 80});
    // On plan B, with a marker and a text, so that the exchange for A has something to delete from
    // both tables that refuse.
    const int defect = defectOnPlan(b);
    QVERIFY(defect > 0);
    RVLSqlTableModel* defects = m_project->modelDefect();
    const QStringList fileBefore = RVLTest::databaseDump(RVLProject::database());

    modifiedProject = false;
    auto dialog = open(defect);
    QVERIFY(dialog);
    selectRows(*dialog, {0});
    QVERIFY(RVLTest::refuseWritesUndoingAll(table, "DELETE"));
    RVLModalAnswerer::instance()->clearShown();
    // One Ok for the question whether to exchange the plan, one for the message about the refusal.
    answer(QMessageBox::Ok);
    answer(QMessageBox::Ok);
    QTest::mouseClick(button(*dialog, "pbAssignPlanToDefect"), Qt::LeftButton);
    const QString told = RVLModalAnswerer::instance()->toldOnce("RVLPlanInfoDialog", RVLTest::RefusedText);
    QVERIFY2(told.isEmpty(), qPrintable(told));
    QVERIFY(dialog->isVisible());
    QVERIFY(RVLTest::allowWrites(table, "DELETE"));
    QCOMPARE(RVLTest::databaseDump(RVLProject::database()), fileBefore);
    // The model has to be back on B as well. If it still held -1 or A as a pending change, the
    // next store would write what the file had refused.
    QCOMPARE(defects->dataById(defect, "plan_info_id", Qt::EditRole).toInt(), b);
    QCOMPARE(m_project->getMarker4Defect(defect).size(), 1);
    QCOMPARE(m_project->getMarkerText4Defect(defect).size(), 1);
    QVERIFY(!modifiedProject);

    // A single answer now, since only the question comes. The exchange then succeeds, with the new
    // plan pending in the model and the old markers gone from the file.
    answer(QMessageBox::Ok);
    QTest::mouseClick(button(*dialog, "pbAssignPlanToDefect"), Qt::LeftButton);
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    QCOMPARE(defects->dataById(defect, "plan_info_id", Qt::EditRole).toInt(), a);
    QCOMPARE(count("SELECT COUNT(*) FROM marker"), 0);
    QCOMPARE(count("SELECT COUNT(*) FROM marker_text"), 0);
    defects->revertAll();
}

void TestPlanInfoDialog::planSizeButton()
{
    auto dialog = open(-1);
    QVERIFY(dialog);
    QString opened;
    // Notes class and title while the dialog is open, then rejects it so that the click returns.
    RVLModalAnswerer::instance()->answer([&opened](QWidget* widget) {
        opened = QString(widget->metaObject()->className()) + "|" + widget->windowTitle();
        static_cast<QDialog*>(widget)->reject();
    });
    QTest::mouseClick(button(*dialog, "pbPlanSize"), Qt::LeftButton);
    QVERIFY2(opened.startsWith("RVLSettingsImageSizeDialog|") && opened.contains("Pläne"), qPrintable(opened));
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
}

// A write the file refuses while the list is at work is told once, over
// the list, and the list then shows what the file holds; a new version the
// file refused leaves picture, date and markers as they were.
void TestPlanInfoDialog::refusedWrite_data()
{
    QTest::addColumn<QString>("step");
    // "full": the working copy has run full; else the table and the kind
    // of write it refuses.
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<QString>("typedName"); // pending in the list when the step comes
    // Twelve characters repeated 800 times make 9600. A name of that length needs new room in the
    // file, whereas a short one could still fit into a page that is already there and would then
    // not be refused.
    const QString longName = QString("Erdgeschoss ").repeated(800);
    QTest::newRow("leaving with a name typed, file full") << "leave" << "full" << longName;
    QTest::newRow("new plan with a name typed") << "add" << "plan_info UPDATE" << "Erdgeschoss";
    QTest::newRow("new version, date refused") << "new version" << "plan_info UPDATE" << QString();
    QTest::newRow("new version, markers refused") << "new version" << "marker UPDATE" << QString();
    QTest::newRow("new version, marker texts refused") << "new version" << "marker_text UPDATE" << QString();
    // "whole": refused as a full disk refuses a write, the whole
    // transaction undone.
    QTest::newRow("new version, marker texts refused, whole undone")
        << "new version" << "marker_text UPDATE whole" << QString();
    // The name typed in the list goes with the new version's date; undone
    // with it, it is typed in the list again.
    QTest::newRow("new version with a name typed, date refused, whole undone")
        << "new version" << "plan_info UPDATE whole" << "Erdgeschoss";
}

void TestPlanInfoDialog::refusedWrite()
{
    QFETCH(QString, step);
    QFETCH(QString, refusal);
    QFETCH(QString, typedName);
    storeVersionFixture();
    // Hides the function of the same name: it takes no statement and gives a snapshot of plans,
    // pictures, markers and texts in one list. The rows are ordered by id, so two snapshots can be
    // compared directly.
    const auto stored = [] {
        return RVLTest::queryRows("SELECT id, plan_name, plan_index, date FROM plan_info ORDER BY id")
               + RVLTest::queryRows("SELECT id, plan_width, plan_height FROM plan ORDER BY id")
               + RVLTest::queryRows("SELECT id, pos_x, pos_y, scale_factor FROM marker ORDER BY id")
               + RVLTest::queryRows("SELECT id, pos_x, pos_y FROM marker_text ORDER BY id");
    };
    const QStringList before = stored();
    const QString file = path("neu.jpg");
    QVERIFY(RVLTest::writeFile(file, jpeg({600, 300}, "2014:05:03 10:11:12")));

    auto dialog = open(-1);
    QVERIFY(dialog);
    selectRows(*dialog, {0});
    // Stays pending in the model and is not stored before the step under test begins.
    if (!typedName.isEmpty())
        QVERIFY(model(*dialog)->setDataById(m_versionPlan, "plan_name", typedName, Qt::EditRole));
    // The refusal reads as table, kind of write and, if present, "whole". "marker_text UPDATE
    // whole" gives marker_text, UPDATE and whole; without the third word the remainder after the
    // table is just the kind of write.
    if (refusal == "full")
        QVERIFY(RVLTest::fillDatabase());
    else if (refusal.section(' ', 2) == "whole")
        QVERIFY(RVLTest::refuseWritesUndoingAll(refusal.section(' ', 0, 0), refusal.section(' ', 1, 1)));
    else
        QVERIFY(RVLTest::refuseWrites(refusal.section(' ', 0, 0), refusal.section(' ', 1)));
    modifiedProject = false;
    RVLModalAnswerer::instance()->clearShown();
    // Leaving opens no file dialog, so a file queued for it would be left over and fail in
    // cleanup().
    if (step != "leave")
        RVLModalAnswerer::instance()->chooseFiles({file});
    answer(QMessageBox::Ok);
    if (step == "leave")
        QTest::keyClick(dialog.get(), Qt::Key_Escape);
    else
        QTest::mouseClick(button(*dialog, step == "add" ? "pbAddPlans" : "pbNewPlanVersion"), Qt::LeftButton);

    const QString told = RVLModalAnswerer::instance()->toldOnce(
        "RVLPlanInfoDialog", refusal == "full" ? "database or disk is full" : RVLTest::RefusedText);
    QVERIFY2(told.isEmpty(), qPrintable(told));
    QVERIFY(!QApplication::overrideCursor());
    // Compared for each step, so a new version that had already stored its picture before the date
    // or the markers were refused must have taken it back.
    QCOMPARE(stored(), before);
    // Only here does the name survive in the list, as the one pending row. In the other cases the
    // list must equal the file, which also means that a name typed before leaving or adding is
    // given up after the refusal.
    if (step == "new version" && !typedName.isEmpty()) {
        QCOMPARE(model(*dialog)->dataById(m_versionPlan, "plan_name", Qt::EditRole).toString(), typedName);
        QCOMPARE(model(*dialog)->pendingRows().size(), 1);
    } else {
        QCOMPARE(listedPlans(*dialog), storedPlans());
    }
    QVERIFY(!modifiedProject);
    if (step == "new version") {
        QCOMPARE(shown(*dialog).size(), QSize(1200, 900));
        QCOMPARE(shownMarkers(*dialog).size(), 1);
    }
    // Nothing is left pending for the way out to write or tell again, but
    // for a name the user typed, which the way out stores once it may.
    const bool namePending = step == "new version" && !typedName.isEmpty();
    if (namePending)
        QVERIFY(RVLTest::allowWrites(refusal.section(' ', 0, 0), refusal.section(' ', 1, 1)));
    // The step of leaving may have closed the list already. Where it is still open, the way out is
    // a second chance for the refused write to be tried and told again, which the next checks rule
    // out.
    if (dialog->isVisible())
        QTest::keyClick(dialog.get(), Qt::Key_Escape);
    QVERIFY(!dialog->isVisible());
    QVERIFY(RVLModalAnswerer::instance()->toldOnce("RVLPlanInfoDialog", QString()).isEmpty());
    if (namePending)
        QCOMPARE(RVLTest::queryRows(QString("SELECT plan_name FROM plan_info WHERE id = %1").arg(m_versionPlan)),
                 QStringList{typedName});
}

void TestPlanInfoDialog::screenshot()
{
    // Builds a list with real looking contents, checks title, icons and least size, and saves a
    // picture of the dialog only if the environment variable RVL_SCREENSHOTS names a folder.
    // Without it the checks still run.
    const int eg = storePlan("Erdgeschoss.pdf", {1200, 850}, QDate(2024, 3, 5));
    storePlan("Obergeschoss.jpg", {1200, 850}, QDate(2024, 3, 6));
    storePlan("Lageplan.png", {900, 1200});
    const int defect = m_fixture->addDefect("1", "Riss in der Außenwand");
    MarkerRow marker;
    marker.planInfoId = eg;
    marker.pos = {500, 400};
    // The divisor is written as 600.0 because 850 / 600 in whole numbers would be 1. This gives
    // about 1.417 for the text below and 0.1275 for the marker.
    marker.scale = 850 / 600.0 * 0.09;
    QVERIFY(m_fixture->addMarker(defect, marker) > 0);
    TextRow text;
    text.planInfoId = eg;
    text.pos = {540, 420};
    text.scale = 850 / 600.0;
    text.html = "<p>1: Riss in der Außenwand</p>";
    QVERIFY(m_fixture->addText(defect, text) > 0);
    m_project->modelDefect()->setDataById(defect, "plan_info_id", eg, Qt::EditRole);
    QVERIFY(m_project->modelDefect()->submitAll(true));

    auto dialog = open(defect);
    QVERIFY(dialog);
    QCOMPARE(dialog->windowTitle(), QString("Pläne"));
    QVERIFY(!dialog->windowIcon().isNull());
    QVERIFY(!button(*dialog, "pbClose")->icon().isNull());
    QCOMPARE(dialog->minimumSize(), QSize(1040, 500));
    const QString folder = qEnvironmentVariable("RVL_SCREENSHOTS");
    if (!folder.isEmpty()) {
        // Lets the paint events still waiting be handled before the dialog is grabbed.
        QTest::qWait(100);
        dialog->grab().save(folder + "/planinfodialog.png");
    }
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
}

// The class with Q_OBJECT is declared in a .cpp file, so the moc output has to be included by hand
// at the end, after the class is complete.
RVL_TEST_MAIN(TestPlanInfoDialog)
#include "tst_planinfodialog.moc"
