/*
 * Opens the plan editor on a real project and compares three levels: the items in the scene, the
 * rows pending in the table models and the rows stored in the database. A typical test adds its
 * rows through PlanTestProject, calls openEditor, works the tools with simulated mouse clicks,
 * ends with OK or Cancel and reads the outcome by SQL. Rows have to be added before openEditor,
 * which loads the scene from them. Two tests drop that fixture and use MainWindowPlan, where a
 * double click in the main window runs the editor modally, so their actions are queued as an
 * answer first.
 */
#include "RVLTestSupport.h"
#include "PlanTestProject.h"

#include "RVLProjectFixture.h"
#include "RVLTestPictures.h"
#include "app/RVLGlobals.h"
#include "app/RVLMainWindow.h"
#include "plans/RVLMarkerItem.h"
#include "plans/RVLMarkerTextItem.h"
#include "plans/RVLPlanEditor.h"
#include "project/RVLTooltips.h"

#include <QColorDialog>
#include <QGraphicsPathItem>
#include <QHelpEvent>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableView>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolTip>

#include <memory>

// The plan editor run as a user runs it: the standard marker and text, the
// tools, OK and the ways of discarding, with results read from the
// project's database.
class TestPlanEditor : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void construction_data();
    void construction();
    void existingRows_data();
    void existingRows();
    void dragNewMarkerMovesTextOnce();

    void okAtOnceFromMainWindow_data();
    void okAtOnceFromMainWindow();
    void dragOtherMarkerFromMainWindow();

    void rotate_data();
    void rotate();
    void upThenDown();
    void exchange_data();
    void exchange();
    void exchangeKeepsTipPoint();
    void exchangeSameType();
    void underlineOnly();
    void colour_data();
    void colour();

    void cancelAtOnce();
    void deleteThenCancel_data();
    void deleteThenCancel();
    void textDraggedCloseButton();
    void escape_data();
    void escape();

    void submitFailureKeepsDialogOpen();
    void refusalUndoingAll_data();
    void refusalUndoingAll();
    void unreadablePlan();
    void badStandardMarkerSettings();

    void nothingSelected_data();
    void nothingSelected();
    void exchangeSeveral_data();
    void exchangeSeveral();
    void markerBoxToggles();
    void helpTextOncePerHover();
    void resizeRefits();

private:
    // A plan of the size with the given rows, loaded as a caller loads it,
    // and the editor opened (shown, not exec'd) for defect on it.
    void openEditor(int defect, const QSize& planSize = QSize(600, 600), bool forceNewMarker = false);
    QList<RVLMarkerItem*> markersOf(int defect) const;
    QList<RVLMarkerTextItem*> textsOf(int defect) const;
    // The stored row, empty when there is none.
    QVariantMap stored(const QString& table, int id) const;
    int storedCount(const QString& table, int defect) const;
    void drag(QGraphicsItem* item, const QPointF& grip, const QPointF& by);
    void select(std::initializer_list<QGraphicsItem*> items);
    QPushButton* button(const char* name) const { return m_editor->findChild<QPushButton*>(name); }
    RVLPlanGraphicsView* editorView() const { return m_editor->findChild<RVLPlanGraphicsView*>("gvPlanEditor"); }

    // Declared before m_editor, so it is destroyed after it; the editor works on this scene and
    // project through plain pointers.
    std::unique_ptr<PlanTestProject> m_plan;
    std::unique_ptr<RVLPlanEditor> m_editor;
};

void TestPlanEditor::init()
{
    m_plan.reset(new PlanTestProject);
    QVERIFY(m_plan->created);
    // These globals outlive a test, so each one starts with an unchanged project and with help
    // texts switched on.
    modifiedProject = false;
    showToolTips = true;
}

void TestPlanEditor::cleanup()
{
    // The editor goes first, because it was given plain pointers to the scene and the project that
    // m_plan owns.
    m_editor.reset();
    m_plan.reset();
    // An answer left over means that a box the test counted on did not open, which fails the test
    // here.
    QVERIFY(RVLModalAnswerer::instance()->pendingAnswers() == 0);
    RVLModalAnswerer::instance()->clearAnswers();
    RVLModalAnswerer::instance()->clearShown();
    // The tooltip is a window of its own, and helpTextOncePerHover ends with it visible.
    QToolTip::hideText();
}

void TestPlanEditor::openEditor(int defect, const QSize& planSize, bool forceNewMarker)
{
    // The scene is set up and filled before the editor gets it. Opening can add a standard marker
    // and text to the scene and the models, so items and counts are to be read after this method,
    // not before.
    m_plan->showPlan(planSize, 1, defect);
    m_plan->load();
    m_editor.reset(new RVLPlanEditor(m_plan->scene.get(), m_plan->project.get(), 1, m_plan->view->pixmap, defect,
                                     true, forceNewMarker, nullptr));
    m_editor->show();
    // Mouse positions are mapped through the view, so the window has to be on screen with its
    // final layout before a test uses them.
    QVERIFY(QTest::qWaitForWindowExposed(m_editor.get()));
}

// The scene owns the items returned. An exchange puts a new item in the place of the old one under
// the same markerId, so look a marker up again afterwards instead of keeping its pointer.
QList<RVLMarkerItem*> TestPlanEditor::markersOf(int defect) const
{
    QList<RVLMarkerItem*> found;
    for (RVLMarkerItem* marker : m_plan->scene->markerItems())
        if (marker->defectId == defect)
            found << marker;
    return found;
}

QList<RVLMarkerTextItem*> TestPlanEditor::textsOf(int defect) const
{
    QList<RVLMarkerTextItem*> found;
    for (RVLMarkerTextItem* text : m_plan->scene->markerTextItems())
        if (text->defectId == defect)
            found << text;
    return found;
}

QVariantMap TestPlanEditor::stored(const QString& table, int id) const
{
    // Asks the database itself and not the models, so a change that is still pending does not show
    // up here.
    QSqlQuery query(RVLProject::database());
    // The table name is one of two constants of this test.
    query.prepare("SELECT * FROM " + table + " WHERE id = :id");
    query.bindValue(":id", id);
    // Also stays empty when the query fails. Reading a column from it then gives an invalid
    // QVariant, which converts to 0 or an empty string, so tests that expect 0 need another check
    // that the row exists.
    QVariantMap row;
    if (query.exec() && query.next()) {
        const QSqlRecord record = query.record();
        for (int i = 0; i < record.count(); ++i)
            row.insert(record.fieldName(i), record.value(i));
    }
    return row;
}

int TestPlanEditor::storedCount(const QString& table, int defect) const
{
    QSqlQuery query(RVLProject::database());
    query.prepare("SELECT COUNT(*) FROM " + table + " WHERE defect_id = :defect");
    query.bindValue(":defect", defect);
    // COUNT(*) yields one row even when nothing matches, so 0 means no rows and -1 means that the
    // query itself failed.
    return query.exec() && query.next() ? query.value(0).toInt() : -1;
}

// Presses on the item, moves once and releases. The grip is in the item's own coordinates, so it
// hits the same spot of the drawing at any scale or rotation, while the distance is in scene
// units.
void TestPlanEditor::drag(QGraphicsItem* item, const QPointF& grip, const QPointF& by)
{
    QGraphicsView* view = editorView();
    const QPointF from = item->mapToScene(grip);
    // Viewport positions are whole pixels, so the item can move by slightly more or less than
    // asked; a test that needs the exact distance measures it from the item.
    const QPoint start = view->mapFromScene(from);
    const QPoint end = view->mapFromScene(from + by);
    // The press goes to the topmost item, which can be a child such as a marker's shape. Its
    // top-level item has to be the one meant, otherwise something else covers the grip and would
    // be dragged instead.
    QVERIFY(view->itemAt(start));
    QCOMPARE(view->itemAt(start)->topLevelItem(), item);
    QTest::mousePress(view->viewport(), Qt::LeftButton, Qt::NoModifier, start);
    QTest::mouseMove(view->viewport(), end);
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, Qt::NoModifier, end);
}

void TestPlanEditor::select(std::initializer_list<QGraphicsItem*> items)
{
    // setSelected adds to the selection, and the editor opens with the new marker and text
    // selected, so the old selection is cleared first.
    m_plan->scene->clearSelection();
    for (QGraphicsItem* item : items)
        item->setSelected(true);
}

// --- construction --------------------------------------------------------------------

void TestPlanEditor::construction_data()
{
    QTest::addColumn<QSize>("planSize");
    QTest::addColumn<int>("type");
    // Each of the four marker types is tried on a plan 600 high and on one 1200 high, which makes
    // eight rows and shows whether sizes follow the height of the plan.
    for (int type = 1; type <= 4; ++type) {
        QTest::newRow(qPrintable(QString("600x600 type %1").arg(type))) << QSize(600, 600) << type;
        QTest::newRow(qPrintable(QString("6000x1200 type %1").arg(type))) << QSize(6000, 1200) << type;
    }
}

void TestPlanEditor::construction()
{
    QFETCH(QSize, planSize);
    QFETCH(int, type);
    const int defect = m_plan->addDefect("7", "Riss in der Wand");
    // Has to be set before openEditor, because the standard marker is created while the editor
    // opens.
    m_plan->project->standardMarkerType = type;
    m_plan->project->standardMarkerColor = "#00ff00";
    openEditor(defect, planSize);

    // Sizes are given for a plan 600 high and grow with the height. At 1200 the unit is 2, so the
    // marker's scale is 0.18 instead of 0.09, the text's scale is 2 and the gap between them is
    // 20. The width of 6000 plays no part.
    const double unit = planSize.height() / 600.0;
    QCOMPARE(markersOf(defect).size(), 1);
    QCOMPARE(textsOf(defect).size(), 1);
    RVLMarkerItem* marker = markersOf(defect).first();
    RVLMarkerTextItem* text = textsOf(defect).first();

    QCOMPARE(marker->markerType, type);
    QVERIFY(qFuzzyCompare(marker->scale(), 0.09 * unit));
    const QRectF r = marker->boundingRect();
    // The point each type marks the plan with: 16 units from the left end of the bottom edge for
    // type 3, the centre for type 4 and the middle of the bottom edge for types 1 and 2.
    const QPointF origin = type == 3 ? QPointF(r.x() + 16, r.bottom())
                         : type == 4 ? r.center()
                                     : QPointF(r.center().x(), r.bottom());
    QCOMPARE(marker->transformOriginPoint(), origin);
    // Scaling and turning leave the transform origin in place, so the tip can be compared with the
    // middle of the plan: (300, 300) for the small plan and (3000, 600) for the large one.
    const QPointF tip = marker->mapToScene(origin);
    QVERIFY(qAbs(tip.x() - planSize.width() / 2.0) < 1e-6);
    QVERIFY(qAbs(tip.y() - planSize.height() / 2.0) < 1e-6);
    QVERIFY(marker->highlighted);
    QVERIFY(marker->isSelected());
    QCOMPARE(marker->fillColor, QColor("#00ff00"));

    QVERIFY(qFuzzyCompare(text->scale(), unit));
    // The text starts at the marker's x and lies below it by the marker's scaled height plus the
    // gap. The height is taken from the item in its own units, hence the factor 0.09 * unit.
    const QPointF expected = marker->scenePos() + QPointF(0, 0.09 * unit * r.height() + 10 * unit);
    QVERIFY(qAbs(text->pos().x() - expected.x()) < 1e-6);
    QVERIFY(qAbs(text->pos().y() - expected.y()) < 1e-6);
    QVERIFY(text->highlighted);
    QVERIFY(text->isSelected());
    // The text is made of the defect's number and its description, with a colon between them.
    QCOMPARE(text->toPlainText(), QString("7: Riss in der Wand"));

    // Both rows wait in the models; nothing is stored yet, and no position
    // counts as a change.
    RVLSqlTableModel* markers = m_plan->project->modelMarker();
    RVLSqlTableModel* texts = m_plan->project->modelMarkerText();
    // The rows already have ids while they are pending, so items and rows can be matched before
    // anything is stored.
    QVERIFY(markers->rowById(marker->markerId) >= 0);
    QVERIFY(texts->rowById(text->markerTextId) >= 0);
    QVERIFY(markers->isDirty());
    QVERIFY(texts->isDirty());
    QCOMPARE(storedCount("marker", defect), 0);
    QVERIFY(!marker->posModified);
    QVERIFY(!text->posModified);
    QCOMPARE(markers->dataById(marker->markerId, "type", Qt::EditRole).toInt(), type);
}

void TestPlanEditor::existingRows_data()
{
    // The first four columns describe what exists before the editor opens and whether a new marker
    // is forced; markers and texts are the counts expected afterwards. With textUnderOld the added
    // text has to stand below the marker that was there already.
    QTest::addColumn<bool>("marker");
    QTest::addColumn<int>("markerPlan");
    QTest::addColumn<bool>("text");
    QTest::addColumn<bool>("force");
    QTest::addColumn<int>("markers");
    QTest::addColumn<int>("texts");
    QTest::addColumn<bool>("textUnderOld");
    QTest::newRow("marker, no text") << true << 1 << false << false << 1 << 1 << true;
    // The defect has its marker, though on another plan, so the editor adds neither a second
    // marker nor a text.
    QTest::newRow("marker on another plan, no text") << true << 2 << false << false << 1 << 0 << false;
    QTest::newRow("text, no marker") << false << 1 << true << false << 1 << 1 << false;
    // Forcing adds a complete new pair although both exist, so each count goes from 1 to 2.
    QTest::newRow("both, forced") << true << 1 << true << true << 2 << 2 << false;
}

void TestPlanEditor::existingRows()
{
    QFETCH(bool, marker);
    QFETCH(int, markerPlan);
    QFETCH(bool, text);
    QFETCH(bool, force);
    QFETCH(int, markers);
    QFETCH(int, texts);
    QFETCH(bool, textUnderOld);
    const int defect = m_plan->addDefect("3");
    MarkerRow row;
    row.pos = QPointF(100, 80);
    row.scale = 0.09;
    row.planInfoId = markerPlan;
    const int oldMarker = marker ? m_plan->addMarker(defect, row) : -1;
    TextRow textRow;
    textRow.pos = QPointF(400, 400);
    if (text)
        m_plan->addText(defect, textRow);
    openEditor(defect, QSize(600, 600), force);

    RVLProject* project = m_plan->project.get();
    // Counted in the project and not in the scene, so the marker on the other plan is included.
    QCOMPARE(project->getMarker4Defect(defect).size(), markers);
    QCOMPARE(project->getMarkerText4Defect(defect).size(), texts);
    QCOMPARE(m_plan->scene->markerTextItems().size(), texts);
    if (textUnderOld) {
        RVLMarkerItem* old = m_plan->scene->getMarkerItemById(oldMarker);
        QVERIFY(old);
        // On a plan 600 high the unit is 1, so the gap is 10 and the height is scaled by the 0.09
        // given to the old marker's row.
        QCOMPARE(textsOf(defect).first()->pos(),
                 old->scenePos() + QPointF(0, 0.09 * old->boundingRect().height() + 10));
    }
}

void TestPlanEditor::dragNewMarkerMovesTextOnce()
{
    const int defect = m_plan->addDefect("1");
    openEditor(defect);
    RVLMarkerItem* marker = markersOf(defect).first();
    RVLMarkerTextItem* text = textsOf(defect).first();
    QCOMPARE(marker->markerTextItem.data(), text);
    // There are two reasons for the text to move here: it is selected together with the marker,
    // and it is linked to it. Both have to hold, or the test would not notice a text moved twice.
    QVERIFY(marker->isSelected() && text->isSelected());
    const QPointF markerBefore = marker->pos();
    const QPointF textBefore = text->pos();
    drag(marker, QPointF(160, 160), QPointF(60, 30));
    const QPointF delta = marker->pos() - markerBefore;
    // Makes sure that the drag did something, since two items standing still would pass the
    // comparison below. The drag asks for 60 + 30 = 90, so 20 leaves ample room for rounding.
    QVERIFY(delta.manhattanLength() > 20);
    QCOMPARE(text->pos() - textBefore, delta);
}

// --- OK -----------------------------------------------------------------------------

namespace {

// Imports a generated picture as a plan, by way of a file in a temporary directory. Gives the id
// of the plan, or -1 when the picture cannot be saved.
int storePlan(RVLProject* project, const QSize& size)
{
    const QString path = RVLTest::newTempDir() + "/plan.png";
    if (!RVLTest::quadrantPicture(size).save(path))
        return -1;
    return project->createPlanFromImage(path, -1, false, -1);
}

// Adds an entry for the plan and stores it. The id is read while the row is still pending and
// handed out once the submit has succeeded; a refused submit gives -1.
int storePlanInfo(RVLProject* project, int planId)
{
    RVLSqlTableModel* entries = project->modelPlanInfo();
    const int row = project->appendPlanInfo(planId, "EG", "a", QDate(2024, 1, 2));
    const int id = entries->data(row, "id", Qt::EditRole).toInt();
    return entries->submitAll(true) ? id : -1;
}

// A main window on a project with one plan and two defects on it, the
// second with a marker; the first defect selected.
struct MainWindowPlan {
    MainWindowPlan()
    {
        window.reset(new RVLMainWindow);
        // Set before the window is shown and initialised, so that code run by those steps finds
        // this window in the global.
        mainWindow = window.get();
        window->resize(1024, 700);
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get()))
            qWarning("The main window was not shown");
        window->init();
        RVLProject* project = window->project();
        const int planId = storePlan(project, QSize(800, 600));
        planInfoId = storePlanInfo(project, planId);
        RVLSqlTableModel* defects = project->modelDefect();
        for (int i = 0; i < 2; ++i) {
            const int row = project->appendDefect();
            // Each id is taken from the pending row, as the marker added further down needs
            // defectIds[1].
            defectIds << defects->data(row, "id", Qt::EditRole).toInt();
            defects->setData(row, "plan_id", planId);
            defects->setData(row, "plan_info_id", planInfoId);
        }
        defects->submitAll(true);
        // Belongs to the second defect. The editor is opened for the first one, so this marker
        // appears there without a highlight.
        project->appendMarker(1, 500, 200, 0.09, 0, "#0000ff", "#000000", 9, 160, 512, planInfoId, defectIds[1]);
        // The new row is the last one of the model, so its id is read from there before the
        // submit.
        otherMarkerId = project->modelMarker()->data(project->modelMarker()->rowCount() - 1, "id", Qt::EditRole)
                            .toInt();
        project->modelMarker()->submitAll(true);
        QTableView* table = window->findChild<QTableView*>("tvDefects");
        // The current row decides which defect the double click opens the editor for; the tests
        // then look for their results under defectIds[0].
        table->setCurrentIndex(defects->index(defects->rowById(defectIds[0]), 1));
    }
    ~MainWindowPlan()
    {
        // The project belongs to the window, so it is closed while the window still exists. The
        // global is cleared afterwards and does not point to a destroyed window.
        window->project()->closeProject();
        window.reset();
        mainWindow = nullptr;
    }
    // Returns after the editor it opens has been closed again, so a test queues its answer first
    // and can read the stored rows right after the call.
    void doubleClick()
    {
        QGraphicsView* view = window->findChild<QGraphicsView*>("gvPlan");
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, view->viewport()->rect().center());
    }
    // Also owns the project that the tests reach through window->project().
    std::unique_ptr<RVLMainWindow> window;
    int planInfoId = -1;
    QList<int> defectIds;
    int otherMarkerId = -1;
};

} // namespace

// Of these three types only the map pin is stored with a line width; the other two have 0.
void TestPlanEditor::okAtOnceFromMainWindow_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<double>("linewidth");
    QTest::newRow("map pin") << 1 << 9.0;
    QTest::newRow("pushpin") << 2 << 0.0;
    QTest::newRow("target") << 4 << 0.0;
}

void TestPlanEditor::okAtOnceFromMainWindow()
{
    QFETCH(int, type);
    QFETCH(double, linewidth);
    // The main window brings its own project, and stored and storedCount read through the static
    // RVLProject::database(), so the project of the fixture has to be gone first.
    m_plan.reset();
    MainWindowPlan main;
    RVLProject* project = main.window->project();
    project->standardMarkerType = type;
    project->standardMarkerColor = "#ffff00";
    // Building the project can have set the flag. Clearing it here means that the check after the
    // double click sees the effect of OK.
    modifiedProject = false;
    bool opened = false;
    RVLModalAnswerer::instance()->answer([&opened](QWidget* widget) {
        // Only noted here and checked after the double click, so that OK is pressed in either
        // case.
        opened = qobject_cast<RVLPlanEditor*>(widget) != nullptr;
        widget->findChild<QPushButton*>("pbOk")->click();
    });
    main.doubleClick();
    QVERIFY(opened);
    const int defect = main.defectIds[0];
    QVERIFY(modifiedProject);

    QCOMPARE(storedCount("marker", defect), 1);
    QCOMPARE(storedCount("marker_text", defect), 1);
    const QVariantMap marker = stored("marker", project->getMarker4Defect(defect).value(0));
    QCOMPARE(marker["type"].toInt(), type);
    QCOMPARE(marker["color1"].toString(), QString("#ffff00"));
    QCOMPARE(marker["color2"].toString(), QString("#000000"));
    QCOMPARE(marker["linewidth"].toDouble(), linewidth);
    QCOMPARE(marker["plan_info_id"].toInt(), main.planInfoId);
    // The plan is 600 high, so the unit is 1: the marker keeps 0.09 and the text a scale of 1.
    QVERIFY(qFuzzyCompare(marker["scale_factor"].toDouble(), 0.09));
    QCOMPARE(marker["rotation_angle"].toDouble(), 0.0);
    const QVariantMap text = stored("marker_text", project->getMarkerText4Defect(defect).value(0));
    QCOMPARE(text["scale_factor"].toDouble(), 1.0);
    QCOMPARE(text["text_properties"].toInt(), 0);
    QCOMPARE(text["font_family"].toString(), QString("Arial"));
    QVERIFY(!project->modelMarker()->isDirty());

    // The main window shows the plan again from the rows, read only.
    RVLPlanGraphicsScene* scene =
        static_cast<RVLPlanGraphicsScene*>(main.window->findChild<QGraphicsView*>("gvPlan")->scene());
    // One is the second defect's marker from the start, the other the marker just stored.
    QCOMPARE(scene->markerItems().size(), 2);
    for (RVLMarkerItem* item : scene->markerItems())
        QVERIFY(!(item->flags() & QGraphicsItem::ItemIsMovable));
}

void TestPlanEditor::dragOtherMarkerFromMainWindow()
{
    m_plan.reset();
    MainWindowPlan main;
    const QVariantMap before = stored("marker", main.otherMarkerId);
    QVERIFY(!before.isEmpty());
    // The mouse events are sent by hand, because drag works on m_editor, which is empty when the
    // main window opens the editor.
    RVLModalAnswerer::instance()->answer([](QWidget* widget) {
        auto* editor = qobject_cast<RVLPlanEditor*>(widget);
        auto* scene = static_cast<RVLPlanGraphicsScene*>(editor->findChild<QGraphicsView*>()->scene());
        RVLMarkerItem* other = nullptr;
        // Markers of the edited defect are highlighted, so the one without a highlight is the
        // second defect's.
        for (RVLMarkerItem* marker : scene->markerItems())
            if (!marker->highlighted)
                other = marker;
        QGraphicsView* view = editor->findChild<QGraphicsView*>("gvPlanEditor");
        const QPoint start = view->mapFromScene(other->mapToScene(QPointF(160, 160)));
        // This distance is in pixels of the viewport. How far it takes the marker on the plan
        // depends on how the plan is fitted into the view, so the checks below ask only for more
        // than 5 units.
        const QPoint end = start + QPoint(40, 25);
        QTest::mousePress(view->viewport(), Qt::LeftButton, Qt::NoModifier, start);
        QTest::mouseMove(view->viewport(), end);
        QTest::mouseRelease(view->viewport(), Qt::LeftButton, Qt::NoModifier, end);
        editor->findChild<QPushButton*>("pbOk")->click();
    });
    main.doubleClick();
    const QVariantMap after = stored("marker", main.otherMarkerId);
    QVERIFY(after["pos_x"].toDouble() > before["pos_x"].toDouble() + 5);
    QVERIFY(after["pos_y"].toDouble() > before["pos_y"].toDouble() + 5);
    // A drag may write the position and nothing else, so each remaining column has to keep its
    // stored value.
    for (const QString& column : before.keys()) {
        if (column != "pos_x" && column != "pos_y")
            QCOMPARE(after[column], before[column]);
    }
}

// One click turns by 15 degrees, so ten clicks give 150. Thirty give 450 and not 90, because the
// angle is stored without being brought back into one full turn.
void TestPlanEditor::rotate_data()
{
    QTest::addColumn<int>("clicks");
    QTest::addColumn<double>("angle");
    QTest::newRow("ten") << 10 << 150.0;
    QTest::newRow("thirty") << 30 << 450.0;
}

void TestPlanEditor::rotate()
{
    QFETCH(int, clicks);
    QFETCH(double, angle);
    const int defect = m_plan->addDefect("1");
    openEditor(defect);
    RVLMarkerItem* marker = markersOf(defect).first();
    RVLMarkerTextItem* text = textsOf(defect).first();
    const int markerId = marker->markerId;
    const int textId = text->markerTextId;
    // Kept in scene coordinates before turning, so that a marker turning about any other point
    // would be noticed.
    const QPointF tip = marker->mapToScene(marker->transformOriginPoint());
    for (int i = 0; i < clicks; ++i)
        QTest::mouseClick(button("pbRotateRight"), Qt::LeftButton);
    // A marker turns about its tip.
    QVERIFY((marker->mapToScene(marker->transformOriginPoint()) - tip).manhattanLength() < 1e-6);
    QTest::mouseClick(button("pbOk"), Qt::LeftButton);
    QCOMPARE(m_editor->result(), int(QDialog::Accepted));
    QCOMPARE(stored("marker", markerId)["rotation_angle"].toDouble(), angle);
    // The text is selected along with the marker when the editor opens, so the same clicks turn
    // both.
    QCOMPARE(stored("marker_text", textId)["rotation_angle"].toDouble(), angle);
}

void TestPlanEditor::upThenDown()
{
    const int defect = m_plan->addDefect("1");
    openEditor(defect);
    RVLMarkerItem* marker = markersOf(defect).first();
    const int id = marker->markerId;
    QTest::mouseClick(button("pbUpscale"), Qt::LeftButton);
    QTest::mouseClick(button("pbDownscale"), Qt::LeftButton);
    QTest::mouseClick(button("pbOk"), Qt::LeftButton);
    // The two factors are not exact inverses, their product is 1.00001, so 0.09 ends up as
    // 0.0900009. qFuzzyCompare is fine enough to tell that from 0.09, so changing either factor
    // needs a change here too.
    QVERIFY(qFuzzyCompare(stored("marker", id)["scale_factor"].toDouble(), 0.09 * 1.00001));
}

void TestPlanEditor::exchange_data()
{
    // Here edited says whether the marker belongs to the defect being edited; pen is the width
    // drawn afterwards and linewidth the width stored.
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<bool>("edited");
    QTest::addColumn<QString>("color1");
    QTest::addColumn<double>("pen");
    QTest::addColumn<double>("linewidth");
    // The highlight widens the drawn line by half, 9 * 1.5 = 13.5, while the stored width stays 9.
    // The third row has no highlight, so there both are 9.
    QTest::newRow("3 to 1, edited defect") << 3 << 1 << true << "#00ff00" << 13.5 << 9.0;
    QTest::newRow("1 to 2, edited defect") << 1 << 2 << true << "#00ff00" << 0.0 << 0.0;
    QTest::newRow("3 to 1, other defect") << 3 << 1 << false << "#00ff00" << 9.0 << 9.0;
}

void TestPlanEditor::exchange()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(bool, edited);
    QFETCH(QString, color1);
    QFETCH(double, pen);
    QFETCH(double, linewidth);
    const int defect = m_plan->addDefect("1");
    const int other = m_plan->addDefect("2");
    MarkerRow row;
    row.type = from;
    row.pos = QPointF(200, 200);
    row.scale = 0.09;
    row.color1 = "#00ff00";
    const int id = m_plan->addMarker(edited ? defect : other, row);
    // With a marker and a text the edited defect is complete, and nothing is added. When the
    // marker belongs to the other defect, the editor adds one for the edited defect, which is why
    // two are expected below.
    m_plan->addText(defect, TextRow());
    openEditor(defect);
    RVLMarkerItem* old = m_plan->scene->getMarkerItemById(id);
    QCOMPARE(old->highlighted, edited);
    select({old});
    QVERIFY(m_editor->exchangeMarker(old, to));
    // Found again by its id, as the exchange has replaced the item; old must not be used from here
    // on.
    RVLMarkerItem* now = m_plan->scene->getMarkerItemById(id);
    // Beside the old one's replacement only the other defect's new marker.
    QCOMPARE(m_plan->scene->markerItems().size(), edited ? 1 : 2);
    QCOMPARE(now->markerType, to);
    QCOMPARE(now->highlighted, edited);
    QVERIFY(now->isSelected());
    QCOMPARE(now->shapeItem->pen().widthF(), pen);
    // The flags decide what the checks below find in the row: the new type sets its own line width
    // and fill colour along with the type, while the second colour stays as it was.
    QVERIFY(now->typeModified && now->color1Modified && now->lineWidthModified && !now->color2Modified);
    QTest::mouseClick(button("pbOk"), Qt::LeftButton);
    // The local variable hides the method of the same name, hence this->.
    const QVariantMap stored = this->stored("marker", id);
    QCOMPARE(stored["type"].toInt(), to);
    QCOMPARE(stored["linewidth"].toDouble(), linewidth);
    QCOMPARE(stored["color1"].toString(), color1);
    QCOMPARE(stored["color2"].toString(), QString("#000000"));
}

void TestPlanEditor::exchangeKeepsTipPoint()
{
    const int defect = m_plan->addDefect("1");
    openEditor(defect);
    RVLMarkerItem* old = markersOf(defect).first();
    const int id = old->markerId;
    // A turned marker makes the test stricter, because the new position then depends on the
    // rotation too.
    QTest::mouseClick(button("pbRotateRight"), Qt::LeftButton);
    // The old marker's tip is the middle of its bottom edge, that of type 4 its centre. The
    // position therefore has to change for the tip to stay at the same point of the plan.
    const QPointF tip = old->mapToScene(old->transformOriginPoint());
    RVLMarkerTextItem* text = textsOf(defect).first();
    QCOMPARE(old->markerTextItem.data(), text);
    select({old});
    // A single selected marker is exchanged without a question, so no answer is queued.
    m_editor->exchangeSelectedMarkers(4);
    RVLMarkerItem* now = m_plan->scene->getMarkerItemById(id);
    QCOMPARE(now->markerType, 4);
    QCOMPARE(now->transformOriginPoint(), now->boundingRect().center());
    QVERIFY((now->mapToScene(now->boundingRect().center()) - tip).manhattanLength() < 1e-6);
    QCOMPARE(now->rotation(), 15.0);
    // The link goes over to the new item; without it the text would no longer follow when the
    // marker is dragged.
    QCOMPARE(now->markerTextItem.data(), text);
    QTest::mouseClick(button("pbOk"), Qt::LeftButton);
    const QVariantMap row = stored("marker", id);
    QCOMPARE(row["type"].toInt(), 4);
    // Position and transform origin belong together: with one of them stored from the old type,
    // the marker would appear in another place when loaded again.
    QCOMPARE(row["transform_point_x"].toDouble(), now->transformOriginPoint().x());
    QCOMPARE(row["pos_x"].toDouble(), now->pos().x());
    QCOMPARE(row["pos_y"].toDouble(), now->pos().y());
}

void TestPlanEditor::exchangeSameType()
{
    const int defect = m_plan->addDefect("1");
    openEditor(defect);
    RVLMarkerItem* marker = markersOf(defect).first();
    // The standard marker has type 1 already, so the exchange reports false, keeps the item and
    // marks nothing as changed.
    QVERIFY(!m_editor->exchangeMarker(marker, 1));
    QCOMPARE(m_plan->scene->getMarkerItemById(marker->markerId), marker);
    QVERIFY(!marker->typeModified && !marker->color1Modified);
}

void TestPlanEditor::underlineOnly()
{
    const int defect = m_plan->addDefect("1");
    TextRow row;
    // The properties are bits. 1 and 2 are set at the start and underlining adds 4, so 7 has to be
    // stored; writing just the changed property would give 4 and lose the others.
    row.properties = 1 + 2;
    const int id = m_plan->addText(defect, row);
    m_plan->addMarker(defect, MarkerRow());
    openEditor(defect);
    RVLMarkerTextItem* text = textsOf(defect).first();
    text->slotTextUnderline(true);
    QVERIFY(text->underlineModified);
    QTest::mouseClick(button("pbOk"), Qt::LeftButton);
    QCOMPARE(stored("marker_text", id)["text_properties"].toInt(), 7);
}

void TestPlanEditor::colour_data()
{
    QTest::addColumn<bool>("onText");
    QTest::newRow("text") << true;
    QTest::newRow("marker") << false;
}

void TestPlanEditor::colour()
{
    QFETCH(bool, onText);
    const int defect = m_plan->addDefect("1");
    const int other = m_plan->addDefect("2");
    MarkerRow markerRow;
    markerRow.pos = QPointF(300, 300);
    markerRow.scale = 0.09;
    markerRow.type = 2;
    const int markerId = m_plan->addMarker(defect, markerRow);
    TextRow textRow;
    // Part of the text has a colour of its own, which a change of the default text colour alone
    // would not reach.
    textRow.html = "<p><span style=\"color:#0000ff;\">blau</span> und schwarz</p>";
    // Put on the other defect, which shows that the colour tool also works on objects of defects
    // not being edited.
    const int textId = m_plan->addText(other, textRow);
    openEditor(defect);
    RVLMarkerItem* marker = m_plan->scene->getMarkerItemById(markerId);
    RVLMarkerTextItem* text = textsOf(other).first();
    select({onText ? static_cast<QGraphicsItem*>(text) : marker});
    // Queued before the click, since the colour dialog is modal and the click returns after it has
    // been closed.
    RVLModalAnswerer::instance()->answer([](QWidget* widget) {
        auto* dialog = qobject_cast<QColorDialog*>(widget);
        QVERIFY(dialog);
        QCOMPARE(dialog->windowTitle(), QString("Objektfarbe wählen"));
        QVERIFY(dialog->testOption(QColorDialog::DontUseNativeDialog));
        dialog->setCurrentColor(QColor("#123456"));
        dialog->accept();
    });
    QTest::mouseClick(button("pbColor"), Qt::LeftButton);
    QCOMPARE(m_plan->scene->markerColor(), QColor("#123456"));
    if (onText) {
        // Every character, the blue ones too.
        for (QTextBlock block = text->document()->begin(); block.isValid(); block = block.next())
            for (auto it = block.begin(); !it.atEnd(); ++it)
                QCOMPARE(it.fragment().charFormat().foreground().color(), QColor("#123456"));
    }
    QTest::mouseClick(button("pbOk"), Qt::LeftButton);
    // The object that was not selected has to keep its stored colour, #00ff00 for the marker and
    // #000000 for the text.
    if (onText) {
        QCOMPARE(stored("marker_text", textId)["color"].toString(), QString("#123456"));
        QCOMPARE(stored("marker", markerId)["color1"].toString(), QString("#00ff00"));
    } else {
        QCOMPARE(stored("marker", markerId)["color1"].toString(), QString("#123456"));
        QCOMPARE(stored("marker_text", textId)["color"].toString(), QString("#000000"));
    }
}

// --- discarding ---------------------------------------------------------------------

void TestPlanEditor::cancelAtOnce()
{
    // The editor adds a marker and a text for this defect, which are pending rows but no change by
    // the user. Cancel therefore takes them back without asking.
    const int defect = m_plan->addDefect("1");
    openEditor(defect);
    QTest::mouseClick(button("pbCancel"), Qt::LeftButton);
    QCOMPARE(m_editor->result(), int(QDialog::Rejected));
    QVERIFY(RVLModalAnswerer::instance()->shown().isEmpty());
    QVERIFY(m_plan->project->getMarker4Defect(defect).isEmpty());
    QVERIFY(m_plan->project->getMarkerText4Defect(defect).isEmpty());
    QVERIFY(!m_plan->project->modelMarker()->isDirty());
    QVERIFY(!m_plan->project->modelMarkerText()->isDirty());
}

void TestPlanEditor::deleteThenCancel_data()
{
    QTest::addColumn<int>("answerValue");
    QTest::newRow("Ok") << int(QMessageBox::Ok);
    QTest::newRow("Abort") << int(QMessageBox::Abort);
}

void TestPlanEditor::deleteThenCancel()
{
    QFETCH(int, answerValue);
    // The test data holds the button as an int, so it is turned back into the enum here.
    const auto answer = QMessageBox::StandardButton(answerValue);
    const int defect = m_plan->addDefect("1");
    const int id = m_plan->addMarker(defect, MarkerRow());
    m_plan->addText(defect, TextRow());
    openEditor(defect);
    select({m_plan->scene->getMarkerItemById(id)});
    // Answers the question that comes before a deletion; the one about discarding gets its own
    // answer below.
    RVLModalAnswerer::instance()->answer(QMessageBox::Ok);
    QTest::keyClick(editorView()->viewport(), Qt::Key_Delete);
    QVERIFY(!m_plan->scene->getMarkerItemById(id));
    QVERIFY(m_plan->project->modelMarker()->isDirty());

    // Drops the box of the deletion, so that the count below covers the question about discarding
    // alone.
    RVLModalAnswerer::instance()->clearShown();
    RVLModalAnswerer::instance()->answer(answer);
    QTest::mouseClick(button("pbCancel"), Qt::LeftButton);
    QCOMPARE(RVLModalAnswerer::instance()->shown().size(), 1);
    QCOMPARE(RVLModalAnswerer::instance()->shown().first().title, QString("Änderungen verwerfen"));
    QCOMPARE(RVLModalAnswerer::instance()->shown().first().text, QString("Sollen die Änderungen verworfen werden?"));
    // Ok brings the row back; Abort leaves the removal pending.
    QCOMPARE(m_editor->isVisible(), answer != QMessageBox::Ok);
    QCOMPARE(m_plan->project->modelMarker()->isDirty(), answer != QMessageBox::Ok);
    // Holds for both answers, because a row whose removal is pending is still listed for its
    // defect until the removal is submitted.
    QCOMPARE(m_plan->project->getMarker4Defect(defect), QList<int>{id});
    QCOMPARE(storedCount("marker", defect), 1);
}

void TestPlanEditor::textDraggedCloseButton()
{
    const int defect = m_plan->addDefect("1");
    m_plan->addMarker(defect, MarkerRow());
    TextRow row;
    row.pos = QPointF(300, 300);
    const int id = m_plan->addText(defect, row);
    openEditor(defect);
    RVLMarkerTextItem* text = textsOf(defect).first();
    drag(text, text->boundingRect().center(), QPointF(50, 40));
    // This flag makes closing ask; construction expects it to be unset for a text that was merely
    // placed by the editor.
    QVERIFY(text->posModified);

    RVLModalAnswerer::instance()->answer(QMessageBox::Abort);
    // close() gives false when the dialog refuses to go, as it does after Abort.
    QVERIFY(!m_editor->close());
    QVERIFY(m_editor->isVisible());
    RVLModalAnswerer::instance()->answer(QMessageBox::Ok);
    QVERIFY(m_editor->close());
    QCOMPARE(m_editor->result(), int(QDialog::Rejected));
    // Two attempts to close, one question each: the first answer is not remembered.
    QCOMPARE(RVLModalAnswerer::instance()->shown().size(), 2);
    QCOMPARE(stored("marker_text", id)["pos_x"].toDouble(), 300.0);
    QVERIFY(!m_plan->project->modelMarkerText()->isDirty());
}

void TestPlanEditor::escape_data()
{
    QTest::addColumn<bool>("changed");
    QTest::newRow("no change") << false;
    QTest::newRow("turned") << true;
}

void TestPlanEditor::escape()
{
    QFETCH(bool, changed);
    const int defect = m_plan->addDefect("1");
    openEditor(defect);
    // Turning is a change by the user, so Escape asks before discarding. The marker and text added
    // on opening do not count, so the other case expects no box.
    if (changed) {
        QTest::mouseClick(button("pbRotateLeft"), Qt::LeftButton);
        RVLModalAnswerer::instance()->answer(QMessageBox::Ok);
    }
    QTest::keyClick(m_editor.get(), Qt::Key_Escape);
    QVERIFY(m_editor->isHidden());
    QCOMPARE(m_editor->result(), int(QDialog::Rejected));
    QCOMPARE(RVLModalAnswerer::instance()->shown().size(), changed ? 1 : 0);
    // Nothing pending is left for the next submit to write.
    QVERIFY(!m_plan->project->modelMarker()->isDirty());
    QVERIFY(!m_plan->project->modelMarkerText()->isDirty());
    // Submits on purpose after the discard: a marker row left behind in the model would be
    // inserted now and counted in the next check.
    QVERIFY(m_plan->project->modelMarker()->submitAll(true));
    QCOMPARE(storedCount("marker", defect), 0);
}

// --- failures -----------------------------------------------------------------------

void TestPlanEditor::submitFailureKeepsDialogOpen()
{
    const int defect = m_plan->addDefect("1");
    QSqlQuery query(RVLProject::database());
    // Makes the database refuse new markers. Opening the editor is not affected, as its rows stay
    // pending until OK.
    QVERIFY2(query.exec("CREATE TRIGGER refuse_marker BEFORE INSERT ON marker "
                        "BEGIN SELECT RAISE(ABORT, 'marker refused'); END"),
             qPrintable(query.lastError().text()));
    openEditor(defect);
    // For the error box, which is modal and would otherwise hold up the click.
    RVLModalAnswerer::instance()->answer(QMessageBox::Ok);
    QTest::mouseClick(button("pbOk"), Qt::LeftButton);
    QCOMPARE(RVLModalAnswerer::instance()->shown().size(), 1);
    QCOMPARE(RVLModalAnswerer::instance()->shown().first().icon, QMessageBox::Critical);
    // The reason given by the database has to reach the user in the box.
    QVERIFY(RVLModalAnswerer::instance()->shown().first().text.contains("marker refused"));
    QCOMPARE(RVLModalAnswerer::instance()->shown().first().overWindow, QString("RVLPlanEditor"));
    QVERIFY(m_editor->isVisible());
    QCOMPARE(storedCount("marker", defect), 0);
    // The trigger is on the marker table only, yet the text must not be stored without its marker
    // either.
    QCOMPARE(storedCount("marker_text", defect), 0);

    QVERIFY(query.exec("DROP TRIGGER refuse_marker"));
    // The same dialog is used again without new input, so this succeeds only if the refused rows
    // were kept pending.
    QTest::mouseClick(button("pbOk"), Qt::LeftButton);
    QCOMPARE(m_editor->result(), int(QDialog::Accepted));
    QCOMPARE(storedCount("marker", defect), 1);
    QCOMPARE(storedCount("marker_text", defect), 1);
}

void TestPlanEditor::refusalUndoingAll_data()
{
    // The texts are written after the markers; a full disk refusing a text
    // undoes the markers' write too.
    QTest::addColumn<bool>("existing");
    QTest::addColumn<QString>("refused");
    // After the refusal: OK again, or Cancel.
    QTest::addColumn<bool>("thenCancel");
    // The operation refused has to be the one OK uses for the text: an insert for a new one and an
    // update for one that is stored already.
    QTest::newRow("new marker") << false << "INSERT" << false;
    QTest::newRow("moved marker, changed text") << true << "UPDATE" << false;
    QTest::newRow("moved marker, changed text, then Cancel") << true << "UPDATE" << true;
}

void TestPlanEditor::refusalUndoingAll()
{
    QFETCH(bool, existing);
    QFETCH(QString, refused);
    QFETCH(bool, thenCancel);
    const int defect = m_plan->addDefect("1");
    if (existing) {
        MarkerRow marker;
        marker.pos = QPointF(100, 80);
        marker.scale = 0.09;
        QVERIFY(m_plan->addMarker(defect, marker) > 0);
        TextRow text;
        text.pos = QPointF(100, 150);
        QVERIFY(m_plan->addText(defect, text) > 0);
    }
    openEditor(defect);
    RVLMarkerItem* marker = markersOf(defect).value(0);
    RVLMarkerTextItem* text = textsOf(defect).value(0);
    // value(0) gives null when the editor holds no such item, which is caught here before the
    // pointers are used.
    QVERIFY(marker && text);
    if (existing) {
        drag(marker, QPointF(160, 160), QPointF(60, 30));
        drag(text, text->boundingRect().center(), QPointF(-40, 50));
        // A new cursor stands at the start of the document, so "Riss" becomes "Neu Riss", which is
        // looked for in the stored row at the end.
        QTextCursor cursor(text->document());
        cursor.insertText("Neu ");
    }
    // What the second OK has to store. A failed attempt that lost or reset the moves would show as
    // a difference.
    const QList<QVariant> placed = {marker->pos().x(), marker->pos().y(), text->pos().x(), text->pos().y()};
    // Taken before the refusal is set up and compared after it has been lifted, so that the dumps
    // differ only by what OK wrote.
    const QStringList fileBefore = RVLTest::databaseDump(RVLProject::database());

    QVERIFY(RVLTest::refuseWritesUndoingAll("marker_text", refused));
    // Cleared directly before OK, so that the check further down tells whether the failed attempt
    // set it.
    modifiedProject = false;
    RVLModalAnswerer::instance()->answer(QMessageBox::Ok);
    QTest::mouseClick(button("pbOk"), Qt::LeftButton);
    // An empty result means that the expected box appeared once over the editor; otherwise the
    // string says what was wrong and becomes the failure message.
    const QString told = RVLModalAnswerer::instance()->toldOnce("RVLPlanEditor", RVLTest::RefusedText);
    QVERIFY2(told.isEmpty(), qPrintable(told));
    QVERIFY(m_editor->isVisible());
    QVERIFY(RVLTest::allowWrites("marker_text", refused));
    QCOMPARE(RVLTest::databaseDump(RVLProject::database()), fileBefore);
    // Nothing is stored yet, so the project is as changed as it was.
    QVERIFY(!modifiedProject);
    if (thenCancel) {
        RVLModalAnswerer::instance()->answer(QMessageBox::Ok); // "Sollen die Änderungen verworfen werden?"
        QTest::mouseClick(button("pbCancel"), Qt::LeftButton);
        QCOMPARE(m_editor->result(), int(QDialog::Rejected));
        QVERIFY(!modifiedProject);
        // After the refusal and the discard, the database has to be exactly as it was before the
        // first OK.
        QCOMPARE(RVLTest::databaseDump(RVLProject::database()), fileBefore);
        QVERIFY(!m_plan->project->modelMarker()->isDirty());
        QVERIFY(!m_plan->project->modelMarkerText()->isDirty());
        return;
    }

    QTest::mouseClick(button("pbOk"), Qt::LeftButton);
    QCOMPARE(m_editor->result(), int(QDialog::Accepted));
    // Still the one box from the refusal, so the second OK went through without another.
    QCOMPARE(RVLModalAnswerer::instance()->shown().size(), 1);
    QCOMPARE(storedCount("marker", defect), 1);
    QCOMPARE(storedCount("marker_text", defect), 1);
    const QVariantMap markerRow = stored("marker", marker->markerId);
    const QVariantMap textRow = stored("marker_text", text->markerTextId);
    // The extra parentheses keep the commas within the braces from splitting the arguments of the
    // macro.
    QCOMPARE((QList<QVariant>{markerRow["pos_x"].toDouble(), markerRow["pos_y"].toDouble(),
                              textRow["pos_x"].toDouble(), textRow["pos_y"].toDouble()}),
             placed);
    if (existing)
        QVERIFY(textRow["text"].toString().contains("Neu Riss"));
}

void TestPlanEditor::unreadablePlan()
{
    const int defect = m_plan->addDefect("1");
    m_plan->showPlan(QSize(600, 600), 1, defect);
    // Built directly and not through openEditor, because the plan's picture has to be a null
    // pixmap and the dialog is run with exec below.
    RVLPlanEditor editor(m_plan->scene.get(), m_plan->project.get(), 1, QPixmap(), defect, true, false, nullptr);
    // Without a picture the constructor adds no rows, so there is nothing to take back later.
    QVERIFY(m_plan->project->getMarker4Defect(defect).isEmpty());
    QVERIFY(m_plan->project->getMarkerText4Defect(defect).isEmpty());
    RVLModalAnswerer::instance()->answer(QMessageBox::Ok);
    // Comes back as rejected once the error box has been answered, without any button of the
    // editor being pressed.
    QCOMPARE(editor.exec(), int(QDialog::Rejected));
    // value(0) gives a default box when none was shown, so the comparisons fail instead of reading
    // past the end of the list.
    const RVLShownBox box = RVLModalAnswerer::instance()->shown().value(0);
    QCOMPARE(box.icon, QMessageBox::Critical);
    QCOMPARE(box.title, QString("Plan bearbeiten"));
    QCOMPARE(box.text, QString("Das Planbild konnte nicht gelesen werden."));
}

void TestPlanEditor::badStandardMarkerSettings()
{
    // What the project read from the settings.
    m_plan->project->standardMarkerType = 7;
    m_plan->project->standardMarkerColor = "nonsense";
    const int defect = m_plan->addDefect("1");
    openEditor(defect);
    RVLMarkerItem* marker = markersOf(defect).first();
    // Type 7 is none of the four and the colour name is invalid, so both settings fall back, to
    // type 1 and #ffff00. The fallback is also what OK stores below.
    QCOMPARE(marker->markerType, 1);
    QCOMPARE(marker->fillColor, QColor("#ffff00"));
    QTest::mouseClick(button("pbOk"), Qt::LeftButton);
    const QVariantMap row = stored("marker", marker->markerId);
    QCOMPARE(row["type"].toInt(), 1);
    QCOMPARE(row["color1"].toString(), QString("#ffff00"));
}

// --- tool boxes, marker box, help and fitting ---------------------------------------

void TestPlanEditor::nothingSelected_data()
{
    QTest::addColumn<QString>("tool");
    QTest::addColumn<QString>("title");
    // Says which message to expect: true for the tools that work on markers and texts, false for
    // the exchange, which works on markers only.
    QTest::addColumn<bool>("objects");
    QTest::newRow("rotate right") << "pbRotateRight" << "Objekte drehen" << true;
    QTest::newRow("rotate left") << "pbRotateLeft" << "Objekte drehen" << true;
    QTest::newRow("enlarge") << "pbUpscale" << "Objekt vergrößern" << true;
    QTest::newRow("shrink") << "pbDownscale" << "Objekt verkleinern" << true;
    QTest::newRow("colour") << "pbColor" << "Objektfarbe wählen" << true;
    QTest::newRow("exchange") << "marker3Button" << "Marker austauschen" << false;
}

void TestPlanEditor::nothingSelected()
{
    QFETCH(QString, tool);
    QFETCH(QString, title);
    QFETCH(bool, objects);
    const int defect = m_plan->addDefect("1");
    openEditor(defect);
    // The new marker and text are selected when the editor opens, so the selection has to be
    // cleared for this case.
    m_plan->scene->clearSelection();
    const QColor colour = m_plan->scene->markerColor();
    // marker3Button sits in the marker box, which is hidden until the exchange button has been
    // clicked.
    if (!objects)
        QTest::mouseClick(button("pbExchangeMarker"), Qt::LeftButton);
    RVLModalAnswerer::instance()->answer(QMessageBox::Ok);
    QTest::mouseClick(m_editor->findChild<QPushButton*>(tool), Qt::LeftButton);
    const RVLShownBox box = RVLModalAnswerer::instance()->shown().value(0);
    QCOMPARE(box.icon, QMessageBox::Information);
    QCOMPARE(box.title, title);
    QCOMPARE(box.text, objects ? QString("Sie haben kein Objekt ausgewählt.\nSie wählen ein Objekt aus, indem Sie "
                                         "es anklicken.\nSie wählen mehrere Objekte aus, indem Sie sie bei "
                                         "gedrückter Strg-Taste anklicken.\n")
                               : QString("Sie haben keinen Marker ausgewählt.\nSie wählen einen Marker aus, indem "
                                         "Sie ihn anklicken.\nSie wählen mehrere Marker aus, indem Sie sie bei "
                                         "gedrückter Strg-Taste anklicken.\n"));
    RVLMarkerItem* marker = markersOf(defect).first();
    QCOMPARE(marker->markerType, 1);
    QCOMPARE(marker->rotation(), 0.0);
    // Nothing may be marked as changed either, or Cancel would ask about discarding and OK would
    // write values.
    QVERIFY(!marker->scaleModified && !marker->rotationModified && !marker->color1Modified);
    QCOMPARE(m_plan->scene->markerColor(), colour);
}

void TestPlanEditor::exchangeSeveral_data()
{
    QTest::addColumn<int>("answerValue");
    QTest::newRow("Abort") << int(QMessageBox::Abort);
    QTest::newRow("Ok") << int(QMessageBox::Ok);
}

void TestPlanEditor::exchangeSeveral()
{
    QFETCH(int, answerValue);
    const auto answer = QMessageBox::StandardButton(answerValue);
    const int defect = m_plan->addDefect("1");
    const int other = m_plan->addDefect("2");
    MarkerRow row;
    row.pos = QPointF(300, 100);
    row.scale = 0.09;
    const int otherId = m_plan->addMarker(other, row);
    openEditor(defect);
    RVLMarkerItem* own = markersOf(defect).first();
    const int ownId = own->markerId;
    // The selected text is there on purpose: the exchange has to pass over it and ask about the
    // two markers.
    select({own, m_plan->scene->getMarkerItemById(otherId), textsOf(defect).first()});
    RVLModalAnswerer::instance()->answer(answer);
    m_editor->exchangeSelectedMarkers(3);
    const RVLShownBox box = RVLModalAnswerer::instance()->shown().value(0);
    QCOMPARE(box.icon, QMessageBox::Question);
    QCOMPARE(box.text, QString("Sie haben mehrere Marker ausgewählt.\nSollen diese Marker wirklich alle "
                               "ausgetauscht werden? "));
    // Both markers start with type 1. Abort has to leave both as they are, not just one, and Ok
    // has to turn both into type 3.
    const int expected = answer == QMessageBox::Ok ? 3 : 1;
    QCOMPARE(m_plan->scene->getMarkerItemById(ownId)->markerType, expected);
    QCOMPARE(m_plan->scene->getMarkerItemById(otherId)->markerType, expected);
    // Each exchanged marker takes the place of its old item, so the number of markers in the scene
    // stays the same.
    QCOMPARE(m_plan->scene->markerItems().size(), 2);
}

void TestPlanEditor::markerBoxToggles()
{
    const int defect = m_plan->addDefect("1");
    openEditor(defect);
    auto* box = m_editor->findChild<QWidget*>("markerButtonBox");
    QVERIFY(box);
    QVERIFY(box->isHidden());
    QVERIFY(box->windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(box->windowFlags() & Qt::WindowStaysOnTopHint);
    QPushButton* exchange = button("pbExchangeMarker");
    QTest::mouseClick(exchange, Qt::LeftButton);
    QVERIFY(box->isVisible());
    const QPoint at = exchange->pos();
    // The box is a window of its own, so its position is global: 8 pixels to the right of the
    // exchange button and 7 below its top.
    QCOMPARE(box->pos(), m_editor->mapToGlobal(QPoint(at.x() + exchange->width() + 8, at.y() + 7)));
    QVERIFY(box->width() >= 120 && box->height() >= 30);
    QTest::mouseClick(exchange, Qt::LeftButton);
    QVERIFY(box->isHidden());

    // A marker button hides the box and exchanges the selection.
    QTest::mouseClick(exchange, Qt::LeftButton);
    // Selected while the box is open, since the marker buttons act on the selection at the moment
    // they are clicked.
    select({markersOf(defect).first()});
    QTest::mouseClick(box->findChild<QPushButton*>("marker2Button"), Qt::LeftButton);
    QVERIFY(box->isHidden());
    QCOMPARE(markersOf(defect).first()->markerType, 2);
}

void TestPlanEditor::helpTextOncePerHover()
{
    const int defect = m_plan->addDefect("1");
    openEditor(defect);
    QGraphicsView* view = editorView();
    QCOMPARE(view->toolTip(), RVLTooltips::self()->text(81));
    const QPoint inside = view->mapToGlobal(view->rect().center());
    // Sends the tooltip request directly, so that the test needs neither a resting mouse nor the
    // usual delay.
    const auto hover = [&]() {
        QHelpEvent help(QEvent::ToolTip, view->rect().center(), inside);
        QApplication::sendEvent(view, &help);
    };
    // An Enter event starts a new hover; the same event is sent again further down to begin the
    // next one.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(view, &enter);
    hover();
    // Showing and hiding a tooltip can take a moment, so the state is polled instead of read once.
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), RVLTooltips::self()->text(81));
    // A second request without a new Enter has to take the help text away, not show it again.
    hover();
    QTRY_VERIFY(!QToolTip::isVisible());
    QApplication::sendEvent(view, &enter);
    hover();
    QTRY_VERIFY(QToolTip::isVisible());
}

void TestPlanEditor::resizeRefits()
{
    const int defect = m_plan->addDefect("1");
    openEditor(defect, QSize(1200, 900));
    RVLPlanGraphicsView* view = editorView();
    // The zoom factor is kept apart from the view's transform, so the test sets both to 4 to look
    // like a plan enlarged by the user.
    view->scale(4, 4);
    view->zoomFactor = 4;
    const QRectF whole = m_plan->scene->sceneRect();
    // Makes sure that part of the plan is out of view before the resize; otherwise the last check
    // would hold without any fitting.
    QVERIFY(!view->mapToScene(view->viewport()->rect()).boundingRect().contains(whole));
    m_editor->resize(m_editor->width() + 100, m_editor->height() + 50);
    // The factor is back at 1 as soon as resize returns, while the visible area is read after a
    // short wait for the layout.
    QCOMPARE(view->zoomFactor, 1.0);
    QTest::qWait(50);
    const QRectF visible = view->mapToScene(view->viewport()->rect()).boundingRect();
    // The margin of one unit on each side allows for the rounding to whole pixels when the plan is
    // fitted.
    QVERIFY2(visible.adjusted(-1, -1, 1, 1).contains(whole),
             qPrintable(QString("%1 %2 %3 %4 / %5 %6 %7 %8")
                            .arg(visible.x()).arg(visible.y()).arg(visible.width()).arg(visible.height())
                            .arg(whole.x()).arg(whole.y()).arg(whole.width()).arg(whole.height())));
}

// The include of the moc output below is needed because the Q_OBJECT class is declared in this
// .cpp and not in a header.
RVL_TEST_MAIN(TestPlanEditor)
#include "tst_planeditor.moc"
