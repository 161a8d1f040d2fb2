/*
 * Runs a real main window under Qt Test and checks how its plan view follows the current defect:
 * what is drawn, how it is fitted, which dialogs a double click runs, and when the items on screen
 * are kept instead of built anew. Tests fill the project through the store helpers in the order
 * plan, plan entry, defect, marker, because each step takes an id or row the earlier ones
 * returned. The view is then driven directly through planChanged() or loadPlan(), or through the
 * table by select(). Modal dialogs are answered by callbacks that must be queued in
 * RVLModalAnswerer before the action that opens them.
 */
#include "RVLTestSupport.h"

#include "RVLModalAnswerer.h"
#include "RVLPlanSceneFacts.h"
#include "RVLProjectFixture.h"
#include "RVLTestPictures.h"
#include "app/RVLGlobals.h"
#include "app/RVLMainWindow.h"
#include "project/RVLProject.h"
#include "project/RVLSqlTableModel.h"
#include "project/RVLTooltips.h"
#include "plans/RVLMarkerItem.h"
#include "plans/RVLMarkerTextItem.h"
#include "plans/RVLPlanGraphicsScene.h"
#include "plans/RVLPlanGraphicsView.h"

#include <QAction>
#include <QGraphicsPixmapItem>
#include <QImage>
#include <QItemSelectionModel>
#include <QSqlQuery>
#include <QPointer>
#include <QGraphicsView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSettings>
#include <QTableView>
#include <QToolTip>

#include <memory>

// The plan of the selected defect in the main window, on plans stored
// through the project's own operations.
class TestPlanView : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs these two around every test function and again for every data row, so each row
    // gets a window of its own.
    void init();
    void cleanup();

    // A slot ending in _data only fills the rows for the test of the same name; Qt Test calls it
    // first and does not count it as a test.
    void markerScale_data();
    void markerScale();
    void planChanged_data();
    void planChanged();
    void itemsReadOnly();
    void statusColourAfterChange();
    void ownership();
    void loadPlanRefuses_data();
    void loadPlanRefuses();
    void noCurrentRow();
    void showTotalPlanAfterZoom();
    void zoomInfo();
    void buttonsLeaveKeysToTable_data();
    void buttonsLeaveKeysToTable();
    void doubleClickWithoutPlanRunsListThenEditor_data();
    void doubleClickWithoutPlanRunsListThenEditor();
    void refusedAssignmentOpensNoEditor();
    void planTableAction();
    void rowChangeOnShownPlan();
    void rowChangeAfterChange_data();
    void rowChangeAfterChange();

private:
    // A stored plan picture of the given size; its plan id.
    int storePlan(const QSize& size);
    // A plan entry for a plan; its id.
    int storePlanInfo(int planId);
    // A defect on the given plan (0: none); its row.
    int storeDefect(int planId, int planInfoId);
    // A marker and a marker text of the defect in that row.
    void storeMarkerAndText(int row, int planInfoId, const QPointF& pos, int type = 1);
    // Two plans: the first with five defects, four of them with a marker
    // of each type and a text, the second with one defect. The defects'
    // ids, in that order.
    QList<int> storeTwoPlans(int* firstPlanId = nullptr);
    // Makes the defect's row current in the table, as a click does.
    void select(int defectId);
    // A stored plan and a current defect without a plan, the plan view
    // shown for it; the defect's id, and the plan entry's in *planInfoId.
    int currentDefectWithoutPlan(int* planInfoId);
    // Answers the plan list: its first plan given to the defect.
    static void assignFirstPlan(QWidget* list);
    // What the plan view shows: the scene and how it is fitted.
    QStringList shown() const;
    // What the plan view shows once the current defect's plan is built anew.
    QStringList rebuilt();
    // The pixels of the plan view; with RVL_SCREENSHOT_DIR set, the main
    // window is saved there as well under the name given.
    QImage planPixels(const QString& name) const;
    // Both lists are read from the scene at each call, topmost item first. The pointers are good
    // only until the plan is next cleared or built, so tests that look across a row change hold a
    // QPointer instead.
    QList<RVLMarkerItem*> markers() const;
    QList<RVLMarkerTextItem*> texts() const;
    // The cast is unchecked, so it relies on the plan view holding an RVLPlanGraphicsScene
    // whenever a test asks for it.
    RVLPlanGraphicsScene* scene() const { return static_cast<RVLPlanGraphicsScene*>(view()->scene()); }

    // These accessors go through m_window at each call and cache nothing, so none of them may be
    // used once ownership() has reset the window.
    RVLSqlTableModel* defects() const { return m_window->project()->modelDefect(); }
    QGraphicsView* view() const { return m_window->findChild<QGraphicsView*>("gvPlan"); }
    QLabel* label() const { return view()->findChild<QLabel*>(); }
    QPushButton* showTotalPlan() const { return m_window->findChild<QPushButton*>("pbShowTotalPlan"); }
    int pixmapItems() const;

    // Sole owner of the window. The global mainWindow is a plain pointer to the same object and
    // has to be set and cleared together with it.
    std::unique_ptr<RVLMainWindow> m_window;
};

void TestPlanView::init()
{
    m_window.reset(new RVLMainWindow);
    // Set before the window's own init() below, so that code reaching the window through the
    // global finds this one.
    mainWindow = m_window.get();
    m_window->resize(1024, 700);
    m_window->show();
    // Later checks measure labels, viewports and mouse positions, which need a window that is
    // really on screen with its final size.
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    m_window->init();
    QVERIFY(m_window->project()->validProject());
}

void TestPlanView::cleanup()
{
    // Null after ownership(), which closes the project and destroys the window itself.
    if (m_window)
        m_window->project()->closeProject();
    m_window.reset();
    mainWindow = nullptr;
    // A tooltip belongs to the application rather than to the window, so the one raised by the
    // zoom help button would reach into the next test.
    QToolTip::hideText();
    // Settings outlive the window as well; without this the next test's window could start from
    // values stored by this one.
    QSettings().clear();
    // Answers a failed function left unused must not answer the next one's.
    RVLModalAnswerer::instance()->clearAnswers();
}

int TestPlanView::storePlan(const QSize& size)
{
    const QString path = RVLTest::newTempDir() + "/plan.png";
    if (!RVLTest::quadrantPicture(size).save(path))
        return -1;
    // The last two arguments ask for a new plan here; rowChangeAfterChange() passes true and a
    // plan id instead to give an existing plan a new picture.
    return m_window->project()->createPlanFromImage(path, -1, false, -1);
}

int TestPlanView::storePlanInfo(int planId)
{
    RVLSqlTableModel* entries = m_window->project()->modelPlanInfo();
    const int row = m_window->project()->appendPlanInfo(planId, "EG", "a", QDate(2024, 1, 2));
    // The id is read before the write, because the row number is not relied on afterwards. A
    // refused write is reported as -1.
    const int id = entries->data(row, "id", Qt::EditRole).toInt();
    return entries->submitAll(true) ? id : -1;
}

int TestPlanView::storeDefect(int planId, int planInfoId)
{
    const int row = m_window->project()->appendDefect();
    const int id = defects()->data(row, "id", Qt::EditRole).toInt();
    // Without a plan both columns stay as appendDefect() left them and planInfoId is ignored, so a
    // caller may pass a real entry together with plan 0, as planChanged() does.
    if (planId > 0) {
        defects()->setData(row, "plan_id", planId);
        defects()->setData(row, "plan_info_id", planInfoId);
    }
    if (!defects()->submitAll(true))
        return -1;
    // Writing the model may reorder or reload its rows, so the row is found again by id. Callers
    // that write once more should likewise keep the id, not this row.
    return defects()->rowById(id);
}

void TestPlanView::storeMarkerAndText(int row, int planInfoId, const QPointF& pos, int type)
{
    RVLProject* project = m_window->project();
    const int defectId = defects()->data(row, "id", Qt::EditRole).toInt();
    project->appendMarker(type, pos.x(), pos.y(), 0.1, 0, "#ffff00", "#000000", 9, 0, 0, planInfoId, defectId);
    // A failing QVERIFY leaves only this helper: the test is marked as failed, but its caller goes
    // on with the next statement.
    QVERIFY(project->modelMarker()->submitAll(true));
    // The text is placed 40 units to the right of its marker, so a marker at (100, 100) gets its
    // text at (140, 100).
    project->appendMarkerText(pos.x() + 40, pos.y(), 1, 0, 0, 0, "Riss", "#000000", 0, "Arial", 12, planInfoId,
                              defectId);
    QVERIFY(project->modelMarkerText()->submitAll(true));
}

QList<int> TestPlanView::storeTwoPlans(int* firstPlanId)
{
    const int first = storePlan(QSize(800, 600));
    const int firstEntry = storePlanInfo(first);
    const int second = storePlan(QSize(400, 300));
    const int secondEntry = storePlanInfo(second);
    if (firstPlanId)
        *firstPlanId = first;
    QList<int> ids;
    // Rounds 0 to 4 go on the first plan and round 5 on the second. Markers step by (150, 60):
    // round 3 lands at (550, 280), still inside the 800 x 600 picture. The types run 1 to 4, and
    // round 5 gets type 2.
    for (int i = 0; i < 6; ++i) {
        const int row = i < 5 ? storeDefect(first, firstEntry) : storeDefect(second, secondEntry);
        // Every defect gets a status of its own, 1 to 6, so a change to one status or its colour
        // concerns a single defect of the set.
        defects()->setData(row, "status_id", 1 + i);
        defects()->submitAll(true);
        ids << defects()->data(row, "id", Qt::EditRole).toInt();
        // The fifth defect lies on the plan without a marker of its own.
        if (i < 4 || i == 5)
            storeMarkerAndText(defects()->rowById(ids.last()), i < 5 ? firstEntry : secondEntry,
                               i < 5 ? QPointF(100 + 150 * i, 100 + 60 * i) : QPointF(150, 100), 1 + i % 4);
    }
    return ids;
}

void TestPlanView::select(int defectId)
{
    QTableView* table = m_window->findChild<QTableView*>("tvDefects");
    // Moving the current index lets the window react to the row change by itself, which a direct
    // planChanged() call would bypass. Selecting the defect that is already current changes
    // nothing and so triggers nothing.
    table->setCurrentIndex(defects()->index(defects()->rowById(defectId), defects()->fieldIndex("description")));
}

int TestPlanView::currentDefectWithoutPlan(int* planInfoId)
{
    const int entry = storePlanInfo(storePlan({400, 300}));
    if (planInfoId)
        *planInfoId = entry;
    const int row = storeDefect(0, 0);
    QTableView* table = m_window->findChild<QTableView*>("tvDefects");
    table->setCurrentIndex(defects()->index(row, defects()->fieldIndex("description")));
    // Called directly as well, so that the view shows this defect even if moving the current index
    // caused no row change.
    m_window->planChanged(row);
    return defects()->data(row, "id", Qt::EditRole).toInt();
}

// Static and taking only the dialog, so it can be queued as an answer directly as well as called
// from within another one.
void TestPlanView::assignFirstPlan(QWidget* list)
{
    auto* plans = list->findChild<QTableView*>("tvPlanInfo");
    // Row 0 has to be the entry stored by currentDefectWithoutPlan(), since the double click test
    // compares the assigned id with it. The row is selected before the button is clicked.
    plans->selectionModel()->select(plans->model()->index(0, 0),
                                    QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    list->findChild<QPushButton*>("pbAssignPlanToDefect")->click();
}

// Turns scene, transform, scroll position, label and button state into text, so two states can be
// compared in one step and a difference can be read in the test's output. The scroll bars share
// one number, horizontal times 10000 plus vertical: 12 and 34 give 120034.
QStringList TestPlanView::shown() const
{
    auto* planView = m_window->findChild<RVLPlanGraphicsView*>("gvPlan");
    const QTransform t = planView->transform();
    return RVLTest::planSceneFacts(scene())
           << QString("view defect %1 entry %2 zoom %3 transform %4 %5 %6 %7 %8 %9 visible %10")
                  .arg(planView->defectId)
                  .arg(planView->planInfoId)
                  .arg(planView->zoomFactor)
                  .arg(t.m11())
                  .arg(t.m12())
                  .arg(t.m21())
                  .arg(t.m22())
                  .arg(t.dx())
                  .arg(t.dy())
                  .arg(planView->horizontalScrollBar()->value() * 10000 + planView->verticalScrollBar()->value())
           << QString("label %1 whole plan %2").arg(label()->isVisible()).arg(showTotalPlan()->isEnabled());
}

QStringList TestPlanView::rebuilt()
{
    // This replaces what is on screen, so a caller must take shown() and planPixels() of the state
    // under test before calling it.
    m_window->planChanged(m_window->getRowOfSelectedDefect());
    return shown();
}

QImage TestPlanView::planPixels(const QString& name) const
{
    const QString folder = qEnvironmentVariable("RVL_SCREENSHOT_DIR");
    if (!folder.isEmpty())
        m_window->grab().save(folder + "/" + name + ".png");
    // Converted to QImage because images can be compared pixel by pixel with ==, which QPixmap
    // does not offer.
    return view()->grab().toImage();
}

QList<RVLMarkerItem*> TestPlanView::markers() const
{
    QList<RVLMarkerItem*> found;
    for (QGraphicsItem* item : view()->scene()->items())
        if (RVLMarkerItem* marker = qgraphicsitem_cast<RVLMarkerItem*>(item))
            found << marker;
    return found;
}

QList<RVLMarkerTextItem*> TestPlanView::texts() const
{
    QList<RVLMarkerTextItem*> found;
    // dynamic_cast goes by the class and not by the number type() returns, so classes derived from
    // RVLMarkerTextItem are found too.
    for (QGraphicsItem* item : view()->scene()->items())
        if (auto* text = dynamic_cast<RVLMarkerTextItem*>(item))
            found << text;
    return found;
}

int TestPlanView::pixmapItems() const
{
    int count = 0;
    for (QGraphicsItem* item : view()->scene()->items())
        count += item->type() == QGraphicsPixmapItem::Type;
    return count;
}

void TestPlanView::markerScale_data()
{
    QTest::addColumn<int>("height");
    QTest::addColumn<double>("scale");
    // The width is 800 in both rows, so only the height matters: 0.09 / 600 and 0.18 / 1200 both
    // give 0.00015 per pixel.
    QTest::newRow("600 high") << 600 << 0.09;
    QTest::newRow("1200 high") << 1200 << 0.18;
}

void TestPlanView::markerScale()
{
    QFETCH(int, height);
    QFETCH(double, scale);
    const int planId = storePlan(QSize(800, height));
    const int row = storeDefect(planId, storePlanInfo(planId));
    // loadPlan() returns 0 when the plan is shown and -1 when it refuses, as loadPlanRefuses()
    // checks.
    QCOMPARE(m_window->loadPlan(planId, defects(), row), 0);
    QVERIFY(qFuzzyCompare(scene()->defaultMarkerScaleFactor(), scale));
    // The same 9.0 is expected for both heights: unlike the scale factor, the border width does
    // not grow with the picture.
    QCOMPARE(scene()->markerBorderWidth(), 9.0);
}

void TestPlanView::planChanged_data()
{
    QTest::addColumn<bool>("withPlan");
    QTest::newRow("defect with plan") << true;
    QTest::newRow("defect without plan") << false;
}

void TestPlanView::planChanged()
{
    QFETCH(bool, withPlan);
    const int planId = storePlan(QSize(800, 600));
    QVERIFY(planId > 0);
    const int planInfoId = storePlanInfo(planId);
    QVERIFY(planInfoId > 0);
    // First show the other state, so that every change is seen.
    const int other = storeDefect(withPlan ? 0 : planId, planInfoId);
    // Exactly one of the two defects lies on the plan, and withPlan decides which. The view goes
    // to the other one first and then to this one, so label, button and items all have to switch.
    const int row = storeDefect(withPlan ? planId : 0, planInfoId);
    QVERIFY(row >= 0 && other >= 0);
    // Both markers carry the same plan entry although the other defect has no plan of its own. The
    // count of two below thus shows that markers are chosen by entry and not by the defect's plan.
    if (withPlan) {
        storeMarkerAndText(row, planInfoId, QPointF(100, 100));
        storeMarkerAndText(defects()->rowById(defects()->data(other, "id", Qt::EditRole).toInt()), planInfoId,
                           QPointF(400, 300));
    }
    m_window->planChanged(defects()->rowById(defects()->data(other, "id", Qt::EditRole).toInt()));

    m_window->planChanged(row);
    if (withPlan) {
        QVERIFY(label()->isHidden());
        QVERIFY(showTotalPlan()->isEnabled());
        QCOMPARE(pixmapItems(), 1);
        // Every marker and text of the plan entry, the other defect's too.
        QCOMPARE(markers().size(), 2);
        QCOMPARE(texts().size(), 2);
        QCOMPARE(texts().first()->toPlainText(), QString("Riss"));
        RVLPlanGraphicsView* planView = m_window->findChild<RVLPlanGraphicsView*>("gvPlan");
        QCOMPARE(planView->planInfoId, planInfoId);
        QCOMPARE(planView->defectId, defects()->data(row, "id", Qt::EditRole).toInt());
        // A zoom factor of 1.0 stands for the plan fitted as a whole, not for one picture pixel
        // per screen pixel.
        QCOMPARE(planView->zoomFactor, 1.0);
        // Containment is enough here: the scene may be larger than the picture, but must not cut
        // it off.
        QVERIFY(scene()->sceneRect().contains(QRectF(0, 0, 800, 600)));
    } else {
        QVERIFY(label()->isVisible());
        QVERIFY(!showTotalPlan()->isEnabled());
        // The earlier plan must be gone altogether, not merely hidden behind the label.
        QVERIFY(view()->scene()->items().isEmpty());
        // The label covers the view.
        QVERIFY(label()->width() >= view()->width() - 4);
        // Up to 4 pixels of the view may stay uncovered; the "edge" row of the double click test
        // aims at just such a strip.
        QVERIFY(label()->height() >= view()->height() - 4);
        QCOMPARE(label()->alignment(), Qt::AlignCenter);
        QVERIFY(label()->text().startsWith("Dieser Mangel ist in keinem Plan verortet.\n"));
    }
}

void TestPlanView::itemsReadOnly()
{
    const int planId = storePlan(QSize(800, 600));
    const int planInfoId = storePlanInfo(planId);
    const int row = storeDefect(planId, planInfoId);
    storeMarkerAndText(row, planInfoId, QPointF(100, 100));
    m_window->planChanged(row);
    // Switched on first, so that switching off has flags to take back; items that were never
    // editable would pass without it.
    m_window->setPlanItemsEditable(true);
    m_window->setPlanItemsEditable(false);
    // Makes sure there is more than the picture and one other item, so the loop below really
    // checks the marker and its text.
    QVERIFY(view()->scene()->items().size() > 2);
    for (QGraphicsItem* item : view()->scene()->items()) {
        if (item->type() == QGraphicsPixmapItem::Type)
            continue;
        QVERIFY(!(item->flags() & QGraphicsItem::ItemIsMovable));
        QVERIFY(!(item->flags() & QGraphicsItem::ItemIsSelectable));
    }
}

void TestPlanView::statusColourAfterChange()
{
    const int planId = storePlan(QSize(800, 600));
    const int planInfoId = storePlanInfo(planId);
    const int row = storeDefect(planId, planInfoId);
    storeMarkerAndText(row, planInfoId, QPointF(100, 100));
    m_window->planChanged(row);
    // Kept because the row may differ after the write below; marker, status and colour are all
    // looked up through the id from here on.
    const int defectId = defects()->data(row, "id", Qt::EditRole).toInt();
    QCOMPARE(markers().size(), 1);
    const QColor before = markers().first()->statusItem->brush().color();
    QCOMPARE(before, QColor(m_window->project()->defectStatusColor(defectId)));

    QVERIFY(defects()->setData(defects()->rowById(defectId), "status_id", 5));
    QVERIFY(defects()->submitAll(true));
    const QColor expected(m_window->project()->defectStatusColor(defectId));
    // If both statuses had the same colour, the last comparison would pass without any repainting,
    // so that case is ruled out first.
    QVERIFY(expected != before);
    m_window->updateMarkerStatusColor(defectId);
    QCOMPARE(markers().first()->statusItem->brush().color(), expected);
}

void TestPlanView::ownership()
{
    const int planId = storePlan(QSize(800, 600));
    const int planInfoId = storePlanInfo(planId);
    const int row = storeDefect(planId, planInfoId);
    storeMarkerAndText(row, planInfoId, QPointF(100, 100));
    m_window->planChanged(row);
    QCOMPARE(texts().size(), 1);
    QCOMPARE(markers().first()->markerTextItem.data(), texts().first());
    // A QPointer turns null only when the object is destroyed. It therefore tells a deleted text
    // from one that was just taken out of the scene and leaked.
    QPointer<RVLMarkerTextItem> text = texts().first();
    m_window->clearGraphicsScene();
    QVERIFY(text.isNull());
    QVERIFY(view()->scene()->items().isEmpty());

    // Destroying the window with a plan on screen.
    m_window->planChanged(row);
    QCOMPARE(texts().size(), 1);
    text = texts().first();
    // The same order as in cleanup(), project first and window second, but with a plan still on
    // screen. cleanup() then finds no window and skips its own closing.
    m_window->project()->closeProject();
    m_window.reset();
    mainWindow = nullptr;
    QVERIFY(text.isNull());
}

void TestPlanView::loadPlanRefuses_data()
{
    QTest::addColumn<int>("planId"); // -2: a stored plan whose picture row is deleted
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("viewUntouched");
    // Plan id 0 is a placeholder for the plan on screen and row 0 for the stored defect's row; the
    // test puts in the real values. The -1 values are passed on as they are.
    QTest::newRow("row -1") << 0 << -1 << true;
    QTest::newRow("plan id -1") << -1 << 0 << true;
    QTest::newRow("picture deleted") << -2 << 0 << false;
}

void TestPlanView::loadPlanRefuses()
{
    QFETCH(int, planId);
    QFETCH(int, row);
    QFETCH(bool, viewUntouched);
    const int shown = storePlan(QSize(400, 300));
    const int defectRow = storeDefect(shown, storePlanInfo(shown));
    // A good plan is loaded first, so that a refusal has something on screen to keep or to lose.
    QCOMPARE(m_window->loadPlan(shown, defects(), defectRow), 0);
    const QTransform before = view()->transform();

    int target = planId;
    if (planId == 0)
        target = shown;
    // deletePlan() leaves an id that was valid a moment ago but no longer has a picture behind it.
    if (planId == -2) {
        target = storePlan(QSize(200, 100));
        QVERIFY(m_window->project()->deletePlan(target));
    }
    QCOMPARE(m_window->loadPlan(target, defects(), row < 0 ? row : defectRow), -1);
    if (viewUntouched) {
        QCOMPARE(pixmapItems(), 1);
        QCOMPARE(view()->transform(), before);
    } else {
        // A bad row or id is refused before the view is touched, while a missing picture is
        // noticed only after the old plan has gone. The view then stays empty instead of showing a
        // plan that belongs to another call.
        QVERIFY(view()->scene()->items().isEmpty());
    }
    // A null model is refused too, even with a valid plan and row.
    QCOMPARE(m_window->loadPlan(shown, nullptr, defectRow), -1);
}

void TestPlanView::noCurrentRow()
{
    storeDefect(0, 0);
    QTableView* table = m_window->findChild<QTableView*>("tvDefects");
    table->setCurrentIndex(QModelIndex());
    QCOMPARE(m_window->getRowOfSelectedDefect(), -1);
    // The two failure values differ: 0 means an open project without a current defect, -1 means no
    // open project. Callers that test for only one of them miss the other.
    QCOMPARE(m_window->getPlanInfoIdOfSelectedDefect(), 0);
    m_window->project()->closeProject();
    QCOMPARE(m_window->getPlanInfoIdOfSelectedDefect(), -1);
}

void TestPlanView::showTotalPlanAfterZoom()
{
    const int planId = storePlan(QSize(1200, 900));
    const int row = storeDefect(planId, storePlanInfo(planId));
    m_window->planChanged(row);
    const QRectF whole = view()->scene()->sceneRect();
    const QPoint centre = view()->viewport()->rect().center();
    // One wheel notch is 120 in Qt's units, so this is five notches of zooming in at the middle of
    // the view.
    for (int i = 0; i < 5; ++i)
        RVLTest::turnWheelThroughWindow(view()->viewport(), centre, QPoint(0, 120));
    // Confirms that part of the plan is now out of sight; otherwise the button below would have
    // nothing to undo.
    QVERIFY(!view()->mapToScene(view()->viewport()->rect()).boundingRect().contains(whole));
    QTest::mouseClick(showTotalPlan(), Qt::LeftButton);
    const QRectF visible = view()->mapToScene(view()->viewport()->rect()).boundingRect();
    QCOMPARE(m_window->findChild<RVLPlanGraphicsView*>("gvPlan")->zoomFactor, 1.0);
    // One unit of slack on each side absorbs the rounding between whole viewport pixels and scene
    // coordinates.
    QVERIFY2(visible.adjusted(-1, -1, 1, 1).contains(whole), qPrintable(QString("%1 %2 %3 %4")
                                                                        .arg(visible.x())
                                                                        .arg(visible.y())
                                                                        .arg(visible.width())
                                                                        .arg(visible.height())));
}

void TestPlanView::zoomInfo()
{
    QTest::mouseClick(m_window->findChild<QPushButton*>("pbZoomInfo"), Qt::LeftButton);
    // Retried for a while, since the tooltip need not be up the moment the click returns.
    QTRY_VERIFY(QToolTip::isVisible());
    // Checked against the tooltip table and against the literal text, so neither a wrong number
    // nor a changed entry goes unnoticed.
    QCOMPARE(QToolTip::text(), RVLTooltips::self()->text(45));
    QCOMPARE(QToolTip::text(), QString("Bewegen Sie das Mausrad, um den Plan zu zoomen."));
}

void TestPlanView::buttonsLeaveKeysToTable_data()
{
    QTest::addColumn<QString>("button");
    QTest::newRow("An Fenstergröße anpassen") << "pbShowTotalPlan";
    QTest::newRow("zoom help") << "pbZoomInfo";
}

void TestPlanView::buttonsLeaveKeysToTable()
{
    // A defect on a plan chosen by a click, then a click on a button beside
    // the plan: the arrow keys still go on in the table.
    QFETCH(QString, button);
    const int planId = storePlan(QSize(800, 600));
    const int entry = storePlanInfo(planId);
    // Three defects leave the Down key rows to move to after the first one.
    for (int i = 0; i < 3; ++i)
        QVERIFY(storeDefect(planId, entry) >= 0);
    auto* table = m_window->findChild<QTableView*>("tvDefects");
    const QModelIndex cell = defects()->index(0, defects()->fieldIndex("description"));
    // A click sent through the window gives the table the focus as a user's click would; setting
    // the index alone would not.
    RVLTest::clickThroughWindow(table->viewport(), table->visualRect(cell).center());
    QCOMPARE(table->currentIndex(), cell);
    QVERIFY(table->hasFocus());
    QTest::mouseClick(m_window->findChild<QPushButton*>(button), Qt::LeftButton);
    QToolTip::hideText();
    // The button must not take the focus when clicked, or the arrow keys would no longer reach the
    // table.
    QVERIFY2(table->hasFocus(), QApplication::focusWidget() ? qPrintable(QApplication::focusWidget()->objectName())
                                                            : "nothing has the focus");
    // This helper and the next return an empty string when all is well and otherwise a description
    // of what went wrong, which becomes the failure message.
    const QString keys = RVLTest::downGoesOn(table);
    QVERIFY2(keys.isEmpty(), qPrintable(keys));
    const QString shown = RVLTest::chosenDefectShown(m_window.get());
    QVERIFY2(shown.isEmpty(), qPrintable(shown));
}

void TestPlanView::doubleClickWithoutPlanRunsListThenEditor_data()
{
    QTest::addColumn<QString>("where");
    QTest::newRow("on the no-plan text") << "text";
    QTest::newRow("beside the text") << "beside";
    QTest::newRow("at the view's edge") << "edge";
}

// The selected defect has no plan: a double click anywhere in the plan
// view, as the text there says, runs the plan list for it once, and when a
// plan was assigned there, the plan editor on that plan.
void TestPlanView::doubleClickWithoutPlanRunsListThenEditor()
{
    QFETCH(QString, where);
    int planInfoId = -1;
    const int defectId = currentDefectWithoutPlan(&planInfoId);
    QVERIFY(label()->isVisible());

    QString listFor;
    // Answers are used up in the order they were queued: this one meets the plan list, the next
    // one the plan editor.
    RVLModalAnswerer::instance()->answer([&listFor](QWidget* widget) {
        listFor = widget->metaObject()->className();
        assignFirstPlan(widget);
    });
    int editorDefect = 0;
    RVLModalAnswerer::instance()->answer([&editorDefect](QWidget* widget) {
        // The class is checked before the view is searched for, so an unexpected dialog leaves
        // editorDefect at 0 and fails the comparison instead of crashing here.
        if (QString(widget->metaObject()->className()) == "RVLPlanEditor")
            editorDefect = widget->findChild<RVLPlanGraphicsView*>()->defectId;
        static_cast<QDialog*>(widget)->reject();
    });
    // Forgets windows shown earlier, so that shownWindows() lists just those opened by the double
    // click.
    RVLModalAnswerer::instance()->clearShown();
    // The text stands in the middle of the view; the text's label leaves a
    // strip of the view's own at its right edge.
    const QRect inView = view()->rect();
    // QRect::right() is the last column inside the view: for a width of 400 it is 399, and the
    // click lands at x = 397.
    const QPoint at = where == "text"     ? inView.center()
                      : where == "beside" ? QPoint(20, 20)
                                          : QPoint(inView.right() - 2, inView.center().y());
    // Guards the three positions themselves: the first two must hit the label and the edge must
    // miss it, or the rows would test the same thing.
    QCOMPARE(label()->geometry().contains(at), where != "edge");
    RVLTest::doubleClickThroughWindow(view(), at);
    QCOMPARE(RVLModalAnswerer::instance()->pendingAnswers(), 0);
    QCOMPARE(RVLTest::shownWindows(), (QStringList{"RVLPlanInfoDialog", "RVLPlanEditor"}));
    QCOMPARE(listFor, QString("RVLPlanInfoDialog"));
    QCOMPARE(editorDefect, defectId);
    // Submitted by the main window after the list.
    QSqlQuery query(RVLProject::database());
    // Read from the database and not from the model, to show that the assignment was written and
    // not merely set.
    QVERIFY(query.exec(QString("SELECT plan_info_id FROM defect WHERE id = %1").arg(defectId)) && query.next());
    QCOMPARE(query.value(0).toInt(), planInfoId);
    QVERIFY(!label()->isVisible());
    QCOMPARE(pixmapItems(), 1);
}

// The plan the list gave the defect is written by the main window; a write
// the file refuses is told once, over the main window, and the plan view
// shows the defect as the file holds it: without a plan, and without a plan
// editor on one.
void TestPlanView::refusedAssignmentOpensNoEditor()
{
    const int defectId = currentDefectWithoutPlan(nullptr);
    QVERIFY(label()->isVisible());
    // Taken before writes are blocked, as the state the file must still hold at the end.
    const QStringList before = RVLTest::queryRows(QString("SELECT plan_info_id, plan_id FROM defect WHERE id = %1")
                                                      .arg(defectId));
    QVERIFY(RVLTest::refuseWrites("defect", "UPDATE"));

    // The first answer assigns the plan in the list, the second confirms the message about the
    // refused write. An editor opening as well would show up as a third window below.
    RVLModalAnswerer::instance()->answer(assignFirstPlan);
    RVLModalAnswerer::instance()->answer(QMessageBox::Ok);
    RVLModalAnswerer::instance()->clearShown();
    RVLTest::doubleClickThroughWindow(view(), view()->rect().center());

    QCOMPARE(RVLModalAnswerer::instance()->pendingAnswers(), 0);
    QCOMPARE(RVLTest::shownWindows().size(), 2);
    QCOMPARE(RVLTest::shownWindows().first(), QString("RVLPlanInfoDialog"));
    const QString told = RVLModalAnswerer::instance()->toldOnce("RVLMainWindow", RVLTest::RefusedText);
    QVERIFY2(told.isEmpty(), qPrintable(told));
    const int now = defects()->rowById(defectId);
    QCOMPARE(RVLTest::queryRows(QString("SELECT plan_info_id, plan_id FROM defect WHERE id = %1").arg(defectId)),
             before);
    // The model must fall back to the file's values too; otherwise the table and the plan view
    // would show an assignment that does not exist.
    QCOMPARE(defects()->data(now, "plan_info_id", Qt::EditRole).toInt(), 0);
    QCOMPARE(defects()->data(now, "plan_id", Qt::EditRole).toInt(), 0);
    // A change left pending would be written by the next successful submit, long after the user
    // was told it had failed.
    QVERIFY(!defects()->isDirty());
    QVERIFY(label()->isVisible());
    QCOMPARE(pixmapItems(), 0);
}

void TestPlanView::planTableAction()
{
    QAction* action = m_window->findChild<QAction*>("actionEditPlanTable");
    QVERIFY(action->isEnabled());
    bool assignHidden = false;
    RVLModalAnswerer::instance()->answer([&assignHidden](QWidget* widget) {
        // isHidden() asks whether the button itself was hidden, so the answer does not depend on
        // whether the dialog is already on screen. The flag starts as false, so a callback that
        // never runs fails the test.
        assignHidden = widget->findChild<QPushButton*>("pbAssignPlanToDefect")->isHidden();
        static_cast<QDialog*>(widget)->reject();
    });
    action->trigger();
    QCOMPARE(RVLModalAnswerer::instance()->pendingAnswers(), 0);
    QVERIFY(assignHidden);
}

// Clicking from defect to defect of the plan on screen keeps the plan's
// items and shows what building the plan anew shows: every marker and text,
// the new defect's in red, the plan fitted. Another plan is built.
void TestPlanView::rowChangeOnShownPlan()
{
    const QList<int> ids = storeTwoPlans();
    select(ids[0]);
    // Four markers for five defects, since the fifth lies on the plan without one.
    QCOMPARE(markers().size(), 4);

    // Each step from a plan just built, then a walk without building.
    for (int id : {ids[1], ids[2], ids[4], ids[3], ids[0]}) {
        // Taken anew in every round, because rebuilt() at the end of the round before destroyed
        // the earlier items. If this text survives the row change, the plan was kept.
        QPointer<RVLMarkerTextItem> kept = texts().first();
        select(id);
        QVERIFY2(kept, "the plan was built anew");
        const QStringList afterClick = shown();
        const QImage clicked = planPixels(QString("same-plan-%1-clicked").arg(id));
        QCOMPARE(afterClick, rebuilt());
        QVERIFY(clicked == planPixels(QString("same-plan-%1-rebuilt").arg(id)));
    }
    QPointer<RVLMarkerTextItem> kept = texts().first();
    // No rebuild between these steps, so anything a row change fails to undo adds up and shows in
    // the comparison after the walk.
    for (int id : {ids[3], ids[1], ids[4], ids[2], ids[0], ids[3]})
        select(id);
    QVERIFY(kept);
    const QStringList afterWalk = shown();
    QCOMPARE(afterWalk, rebuilt());

    // A zoomed plan is fitted again, as a build does.
    const QTransform fitted = view()->transform();
    const QPoint centre = view()->viewport()->rect().center();
    // 360 is three wheel notches in one event.
    RVLTest::turnWheelThroughWindow(view()->viewport(), centre, QPoint(0, 360));
    QVERIFY(view()->transform() != fitted);
    kept = texts().first();
    select(ids[1]);
    QVERIFY(kept);
    const QStringList afterZoom = shown();
    QCOMPARE(afterZoom, rebuilt());

    select(ids[5]);
    // The sixth defect lies on the second plan, so here the old items must be destroyed, the
    // opposite of the checks above.
    QVERIFY(!kept);
    QCOMPARE(markers().size(), 1);
    QCOMPARE(m_window->findChild<RVLPlanGraphicsView*>("gvPlan")->pixmap.size(), QSize(400, 300));
    const QStringList otherPlan = shown();
    const QImage clicked = planPixels("other-plan-clicked");
    QCOMPARE(otherPlan, rebuilt());
    QVERIFY(clicked == planPixels("other-plan-rebuilt"));
}

void TestPlanView::rowChangeAfterChange_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("marker moved in the plan editor") << "editor";
    QTest::newRow("marker row changed, not yet stored") << "marker";
    QTest::newRow("marker text stored") << "text";
    QTest::newRow("status colour stored") << "status colour";
    QTest::newRow("defect's status") << "defect status";
    QTest::newRow("new plan version") << "plan version";
}

// After any change of what the plan is drawn from, the next row change on
// the same plan shows the plan as the rows now have it.
void TestPlanView::rowChangeAfterChange()
{
    QFETCH(QString, change);
    int planId = 0;
    const QList<int> ids = storeTwoPlans(&planId);
    RVLProject* project = m_window->project();
    select(ids[0]);
    // The state of ids[3] is recorded and then left for ids[1]. Coming back to ids[3] after the
    // change is thus a real row change, and any difference from before stems from the change, not
    // from another defect being current.
    select(ids[3]);
    const QStringList before = shown();
    select(ids[1]);

    if (change == "editor") {
        RVLModalAnswerer::instance()->answer([](QWidget* widget) {
            auto* editorScene = static_cast<RVLPlanGraphicsScene*>(widget->findChild<QGraphicsView*>()->scene());
            // Every marker not highlighted moves 40 to the right and 25 down, and pbOk accepts the
            // editor. The current defect's plan exists, so the double click needs only this one
            // answer and no plan list.
            for (RVLMarkerItem* marker : editorScene->markerItems())
                if (!marker->highlighted)
                    marker->setPos(marker->pos() + QPointF(40, 25));
            widget->findChild<QPushButton*>("pbOk")->click();
        });
        RVLTest::doubleClickThroughWindow(view()->viewport(), QPoint(20, 20));
        QCOMPARE(RVLModalAnswerer::instance()->pendingAnswers(), 0);
    } else if (change == "marker") {
        // The only branch that leaves out submitAll(): the new position, 500 instead of 400, is
        // pending in the model, and the plan has to be drawn from there and not from the file.
        RVLSqlTableModel* model = project->modelMarker();
        const int row = model->rowById(project->getMarker4Defect(ids[2]).value(0));
        QVERIFY(model->setData(row, "pos_x", 500.0));
    } else if (change == "text") {
        RVLSqlTableModel* model = project->modelMarkerText();
        const int row = model->rowById(project->getMarkerText4Defect(ids[2]).value(0));
        QVERIFY(model->setData(row, "color", "#00ff00"));
        QVERIFY(model->submitAll(true));
    } else if (change == "status colour") {
        RVLSqlTableModel* model = project->modelStatus();
        // ids[2] was stored with status 3 and none of the others shares it, so the new colour
        // affects this marker alone.
        const int statusId = defects()->data(defects()->rowById(ids[2]), "status_id", Qt::EditRole).toInt();
        QVERIFY(model->setData(model->rowById(statusId), "color", "#123456"));
        QVERIFY(model->submitAll(true));
    } else if (change == "defect status") {
        // Status 8 is used by none of the six defects, so this is a real change from status 3.
        QVERIFY(defects()->setData(defects()->rowById(ids[2]), "status_id", 8));
        QVERIFY(defects()->submitAll(true));
    } else if (change == "plan version") {
        const QString path = RVLTest::newTempDir() + "/version2.png";
        QVERIFY(RVLTest::quadrantPicture(QSize(900, 600)).save(path));
        // The new version keeps the plan's id while the picture grows from 800 to 900 wide, so
        // comparing ids alone would not reveal that the plan on screen is outdated.
        QCOMPARE(project->createPlanFromImage(path, -1, true, planId), planId);
    }

    select(ids[3]);
    const QStringList afterChange = shown();
    // The change shows, so the row change had to take it in.
    QVERIFY(afterChange != before);
    QCOMPARE(afterChange, rebuilt());
    // From then on the rebuilt plan is kept again.
    QPointer<RVLMarkerTextItem> kept = texts().first();
    // The rebuild must leave the plan marked as current; otherwise every later row change would
    // build it again.
    select(ids[2]);
    QVERIFY(kept);
    const QStringList afterNext = shown();
    QCOMPARE(afterNext, rebuilt());
}

// The .moc include that follows is needed because the Q_OBJECT class is declared in a .cpp file
// and not in a header.
RVL_TEST_MAIN(TestPlanView)
#include "tst_planview.moc"
