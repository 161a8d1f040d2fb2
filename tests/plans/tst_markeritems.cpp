/*
 * Checks how plan markers and marker texts look, from their bare outlines to single pixels of a
 * rendered plan. The usual path is to add rows through PlanTestProject, build a new scene and view
 * with showPlan, turn the rows into items with load, and compare the items or the rendered
 * picture. Rows must exist before load, and their plan entry must be the one given to showPlan,
 * which is 1 throughout. Passing defect 0 to showPlan leaves every item without the red highlight.
 */
#include "RVLTestSupport.h"
#include "PlanTestProject.h"
#include "RVLPlanSceneFacts.h"

#include "plans/RVLMarkerItem.h"
#include "plans/RVLMarkerTextItem.h"

#include <QGraphicsPathItem>
#include <QImage>
#include <QPainter>
#include <QTextCursor>

// Marker geometry, how markers and texts are drawn from their rows, and the
// red of the current defect.
class TestMarkerItems : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void paths_data();
    void paths();
    void otherTypesAreEmpty_data();
    void otherTypesAreEmpty();
    void childOrder_data();
    void childOrder();

    void pixels_data();
    void pixels();
    void originStaysOnThePlan_data();
    void originStaysOnThePlan();
    void highlight_data();
    void highlight();
    void highlightedText();
    void highlightMoves_data();
    void highlightMoves();
    void textBox();
    void statusColoursOfEveryDefect();

private:
    QImage render();
    // Made anew for each data row. The scene in it owns the marker items, so pointers to them end
    // with the next showPlan and with cleanup.
    std::unique_ptr<PlanTestProject> m_plan;
};

namespace {

// Builds a path from the notation of the geometry tables: "M x y" move,
// "L x y" line, "C x1 y1 x2 y2 x y" cubic, "E x y w h" ellipse, joined by
// ";".
QPainterPath pathOf(const QString& text)
{
    // Goes through QPainterPath's own calls, so an ellipse breaks up into curves just as it does
    // in the tested code. An empty text gives an empty path, which the rows without a cross use.
    QPainterPath path;
    const QStringList operations = text.split(';', Qt::SkipEmptyParts);
    for (const QString& operation : operations) {
        // The blank that follows a ";" in the tables is trimmed here, so that the letter is the
        // first part and the numbers start at index 1.
        const QStringList parts = operation.simplified().split(' ');
        QVector<double> v;
        for (int i = 1; i < parts.size(); ++i)
            v.append(parts.at(i).toDouble());
        const QString op = parts.first();
        if (op == "M")
            path.moveTo(v[0], v[1]);
        else if (op == "L")
            path.lineTo(v[0], v[1]);
        else if (op == "C")
            path.cubicTo(v[0], v[1], v[2], v[3], v[4], v[5]);
        else if (op == "E")
            path.addEllipse(v[0], v[1], v[2], v[3]);
    }
    return path;
}

// Turns the path into text, so that a failed comparison prints both lists of points. A cubic curve
// yields three elements, its two control points and its end.
QString elementsOf(const QPainterPath& path)
{
    QStringList elements;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        // Ten significant digits hide rounding noise but keep the longest table value, 319.038648,
        // in full.
        elements.append(QString("%1:%2,%3").arg(int(e.type)).arg(e.x, 0, 'g', 10).arg(e.y, 0, 'g', 10));
    }
    return elements.join(' ');
}

// Compares each colour channel by itself and ignores alpha.
bool near(QRgb pixel, const QColor& expected, int tolerance)
{
    return qAbs(qRed(pixel) - expected.red()) <= tolerance && qAbs(qGreen(pixel) - expected.green()) <= tolerance
           && qAbs(qBlue(pixel) - expected.blue()) <= tolerance;
}

QString describe(QRgb pixel)
{
    return QString("(%1, %2, %3)").arg(qRed(pixel)).arg(qGreen(pixel)).arg(qBlue(pixel));
}

} // namespace

void TestMarkerItems::init()
{
    m_plan.reset(new PlanTestProject);
    QVERIFY(m_plan->created);
}

void TestMarkerItems::cleanup()
{
    m_plan.reset();
}

QImage TestMarkerItems::render()
{
    QImage image(1200, 600, QImage::Format_RGB32);
    // Black shows up where the scene draws nothing, so a missing plan cannot pass for a white one.
    image.fill(Qt::black);
    QPainter painter(&image);
    // Source and target rectangle are equal, so a scene coordinate is also the pixel to probe.
    m_plan->scene->render(&painter, QRectF(0, 0, 1200, 600), QRectF(0, 0, 1200, 600));
    painter.end();
    return image;
}

void TestMarkerItems::paths_data()
{
    QTest::addColumn<int>("function"); // 0 shape, 1 second shape, 2 status area
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("expected");

    // The outlines fit a square of 512 units. The lowest point is 160, 512 for shape 1, 256, 512
    // for shape 2 and 80, 512 for shape 3, while shape 4 is centred on 256, 256. The tables in
    // pixels_data take their origins for types 2 and 4 from this.
    QTest::newRow("shape 1") << 0 << 1
                             << "M 160 0; C 71.641 0 0 71.625 0 160; C 0 184.75 5.625 208.219 15.672 229.125;"
                                "C 16.234 230.313 160 512 160 512; L 302.594 232.625;"
                                "C 313.719 210.844 320 186.6 320 160; C 320.719 71.625 248.375 0 160 0";
    QTest::newRow("shape 2") << 0 << 2 << "M 240 256; L 240 480; L 256 512; L 272 480; L 272 256; L 240 256";
    QTest::newRow("shape 3") << 0 << 3
                             << "M 80 512; L 64 480; L 64 16; C 64 7.168 71.168 0 80 0; C 88.823 0 96 7.168 96 16;"
                                "L 96 480; L 80 512";
    // Two circles around 256, 256 with radii 140 and 208. The odd-even fill leaves the inner one
    // open, so a ring remains.
    QTest::newRow("shape 4") << 0 << 4 << "E 116 116 280 280; E 48 48 416 416";
    QTest::newRow("cross 4") << 1 << 4 << "M 256 50; L 256 462; M 50 256; L 462 256";
    for (int type = 1; type <= 3; ++type)
        QTest::newRow(qPrintable(QString("no cross %1").arg(type))) << 1 << type << "";
    QTest::newRow("status 1") << 2 << 1 << "E 58 63 204 204";
    QTest::newRow("status 2") << 2 << 2 << "E 128 0 256 256";
    QTest::newRow("status 3") << 2 << 3
                              << "M 437.472 160.96; L 85.472 32.96; C 80.576 31.168 75.104 31.904 70.816 34.88;"
                                 "C 66.528 37.856 64 42.784 64 48; L 64 304; C 64 309.216 66.56 314.112 70.816 317.088;"
                                 "C 73.536 319.008 76.768 320 80 320; C 81.856 320 83.68 319.68 85.472 319.038648;"
                                 "C 443.776 188.736 448 182.72 448 176; C 448 169.28 443.776 163.264 437.472 160.96";
    // Radii 70 and 142 around the same centre. The outer edge reaches 2 units past the inner edge
    // of shape 4 at 140, so no gap opens between the two rings.
    QTest::newRow("status 4") << 2 << 4 << "E 186 186 140 140; E 114 114 284 284";
}

void TestMarkerItems::paths()
{
    QFETCH(int, function);
    QFETCH(int, type);
    QFETCH(QString, expected);

    QPainterPath path;
    if (function == 0)
        path = RVLPlanGraphicsView::createMarkerShapePath(type);
    else if (function == 1)
        path = RVLPlanGraphicsView::createMarkerShapePath2(type);
    else
        path = RVLPlanGraphicsView::createMarkerStatusPath(type);
    QCOMPARE(elementsOf(path), elementsOf(pathOf(expected)));
    // With the other fill rule the inner circles of type 4 could be filled and cover the plan.
    QCOMPARE(path.fillRule(), Qt::OddEvenFill);
    // The free functions are the same geometry.
    const QPainterPath shared = function == 0 ? createMarkerShapePath(type)
                                : function == 1 ? createMarkerShapePath2(type)
                                                : createMarkerStatusPath(type);
    QCOMPARE(elementsOf(shared), elementsOf(path));
}

void TestMarkerItems::otherTypesAreEmpty_data()
{
    QTest::addColumn<int>("type");
    QTest::newRow("0") << 0;
    QTest::newRow("5") << 5;
}

void TestMarkerItems::otherTypesAreEmpty()
{
    QFETCH(int, type);
    QVERIFY(createMarkerShapePath(type).isEmpty());
    QVERIFY(createMarkerShapePath2(type).isEmpty());
    QVERIFY(createMarkerStatusPath(type).isEmpty());

    // Such a marker exists but draws nothing.
    m_plan->showPlan(QSize(1200, 600), 1, 0);
    RVLMarkerItem* marker = m_plan->view->createMarker(type, 1);
    QVERIFY(marker);
    // QGraphicsItem::UserType is 65536, so this is the first type number free for a program's own
    // items.
    QCOMPARE(marker->type(), 65537);
    QVERIFY(marker->shapeItem && marker->statusItem);
    // The second shape exists for type 4 alone, so code that uses shapeItem2 has to allow for
    // null.
    QVERIFY(!marker->shapeItem2);
    const QImage image = render();
    QCOMPARE(image.pixel(600, 300), QColor(Qt::white).rgb());
}

void TestMarkerItems::childOrder_data()
{
    QTest::addColumn<int>("type");
    // Each type is built in two ways, as a new marker without a row and from a stored row; both
    // must give the same children.
    QTest::addColumn<bool>("stored");
    for (int type = 1; type <= 4; ++type) {
        QTest::newRow(qPrintable(QString("new %1").arg(type))) << type << false;
        QTest::newRow(qPrintable(QString("stored %1").arg(type))) << type << true;
    }
}

void TestMarkerItems::childOrder()
{
    QFETCH(int, type);
    QFETCH(bool, stored);

    const int defect = m_plan->addDefect();
    MarkerRow row;
    row.type = type;
    const int markerId = m_plan->addMarker(defect, row);
    m_plan->showPlan(QSize(1200, 600), 1, 0);
    RVLMarkerItem* marker =
        stored ? m_plan->view->addMarkerItem2Scene(markerId) : m_plan->view->createMarker(type, defect);
    QVERIFY(marker);
    // A marker that has no row yet carries the id -1.
    QCOMPARE(marker->markerId, stored ? markerId : -1);

    // childItems returns the children in stacking order, the lowest first, so the index tells what
    // covers what.
    const QList<QGraphicsItem*> children = marker->childItems();
    QCOMPARE(children.size(), type == 4 ? 3 : 2);
    // The pole of the flag lies over its pennant; elsewhere the status area
    // lies over the shape.
    QCOMPARE(children.at(0), type == 3 ? static_cast<QGraphicsItem*>(marker->statusItem) : marker->shapeItem);
    QCOMPARE(children.at(1), type == 3 ? static_cast<QGraphicsItem*>(marker->shapeItem) : marker->statusItem);
    if (type == 4)
        QCOMPARE(children.at(2), static_cast<QGraphicsItem*>(marker->shapeItem2));
    for (QGraphicsItem* child : children)
        QCOMPARE(child->type(), int(QGraphicsPathItem::Type));
}

void TestMarkerItems::pixels_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QPointF>("pos");
    QTest::addColumn<double>("scale");
    QTest::addColumn<QPointF>("origin");
    QTest::addColumn<double>("rotation");
    QTest::addColumn<int>("statusId");
    QTest::addColumn<QList<QPoint>>("probes");
    QTest::addColumn<QStringList>("colours"); // "status", "plan", "color1" or a colour name

    const QStringList pin{"status", "plan", "color1"};
    // Scaling is about the origin, which lies at 100 + 256, 50 + 512 = 356, 562. The probe at 356,
    // 466 is 96 pixels higher, at 0.25 that is 384 units, and hits 256, 128, the middle of the
    // status circle. 356, 426 falls above the circle, and 356, 530 hits the needle.
    QTest::newRow("pushpin") << 2 << QPointF(100, 50) << 0.25 << QPointF(256, 512) << 0.0 << 1
                             << QList<QPoint>{{356, 466}, {356, 426}, {356, 530}} << pin;
    // A turn by 90 degrees moves what was above the origin to its right: the 96 pixels up to the
    // status circle now lead to 452, 562, and the place where it was before shows the plan.
    QTest::newRow("pushpin turned 90") << 2 << QPointF(100, 50) << 0.25 << QPointF(256, 512) << 90.0 << 1
                                       << QList<QPoint>{{452, 562}, {356, 466}, {400, 562}} << pin;
    // For status 0 addDefect stores the id 999, which stands for no known status; the area must
    // then take this fixed colour.
    QTest::newRow("pushpin without status") << 2 << QPointF(100, 50) << 0.25 << QPointF(256, 512) << 0.0 << 0
                                            << QList<QPoint>{{356, 466}} << QStringList{"#859FAF"};
    // The centre is 600 + 256, 200 + 256 = 856, 456, where the cross is black. The other probes
    // lie on the diagonal, clear of the cross: 35 pixels each way is 70 units at scale 0.5, a
    // distance of 99 and so inside the status ring from 70 to 142. 62 pixels give 175, in the
    // outer ring; 81 give 229, outside it; 14 give 40, in the open middle.
    QTest::newRow("target") << 4 << QPointF(600, 200) << 0.5 << QPointF(256, 256) << 0.0 << 1
                            << QList<QPoint>{{856, 456}, {891, 491}, {918, 518}, {937, 537}, {870, 470}}
                            << QStringList{"#000000", "status", "color1", "plan", "plan"};
}

void TestMarkerItems::pixels()
{
    QFETCH(int, type);
    QFETCH(QPointF, pos);
    QFETCH(double, scale);
    QFETCH(QPointF, origin);
    QFETCH(double, rotation);
    QFETCH(int, statusId);
    QFETCH(QList<QPoint>, probes);
    QFETCH(QStringList, colours);

    // Another defect is the current one, so nothing here is red.
    const int defect = m_plan->addDefect("1", "", statusId);
    MarkerRow row;
    row.type = type;
    row.pos = pos;
    row.scale = scale;
    row.origin = origin;
    row.rotation = rotation;
    row.color1 = "#0000ff";
    m_plan->addMarker(defect, row);
    m_plan->showPlan(QSize(1200, 600), 1, 0);
    m_plan->scene->setMarkerBorderWidth(9.0);
    m_plan->load();

    const QImage image = render();
    for (int i = 0; i < probes.size(); ++i) {
        // The status colour is asked from the project while the test runs, so the table does not
        // depend on the colours a new project comes with.
        QString name = colours.at(i);
        if (name == "status")
            name = m_plan->project->defectStatusColor(defect);
        else if (name == "plan")
            name = "#ffffff";
        else if (name == "color1")
            name = row.color1;
        const QRgb pixel = image.pixel(probes.at(i));
        QVERIFY2(near(pixel, QColor(name), 2), qPrintable(QString("probe %1: %2, expected %3")
                                                               .arg(i)
                                                               .arg(describe(pixel))
                                                               .arg(name)));
    }
}

void TestMarkerItems::originStaysOnThePlan_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<double>("scale");
    QTest::addColumn<double>("rotation");
    QTest::newRow("pin small") << 1 << 0.09 << 0.0;
    QTest::newRow("pin turned") << 1 << 0.5 << 135.0;
    QTest::newRow("pushpin large turned back") << 2 << 2.0 << -30.0;
    // One full turn and a further 90 degrees; angles above 360 have to work as well.
    QTest::newRow("flag") << 3 << 0.18 << 450.0;
    QTest::newRow("target") << 4 << 1.0 << 15.0;
}

void TestMarkerItems::originStaysOnThePlan()
{
    QFETCH(int, type);
    QFETCH(double, scale);
    QFETCH(double, rotation);

    const int defect = m_plan->addDefect();
    MarkerRow row;
    row.type = type;
    row.pos = QPointF(321.5, 123.25);
    row.scale = scale;
    row.rotation = rotation;
    row.origin = QPointF(160, 512);
    m_plan->addMarker(defect, row);
    m_plan->showPlan(QSize(1200, 600), 1, 0);
    m_plan->load();
    const QList<RVLMarkerItem*> markers = m_plan->scene->markerItems();
    QCOMPARE(markers.size(), 1);
    // The origin is the fixed point of scaling and rotation, so it must land on 321.5 + 160,
    // 123.25 + 512 = 481.5, 635.25 for each row of the table. The small tolerance allows for
    // rounding in the rotation.
    const QPointF mapped = markers.first()->mapToScene(row.origin);
    QVERIFY2(qAbs(mapped.x() - (row.pos.x() + 160)) < 1e-6 && qAbs(mapped.y() - (row.pos.y() + 512)) < 1e-6,
             qPrintable(QString("%1, %2").arg(mapped.x()).arg(mapped.y())));
    // The row's position is the item's pos(), not its scene position.
    QCOMPARE(markers.first()->pos(), row.pos);
}

void TestMarkerItems::highlight_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("times");
    QTest::addColumn<double>("expectedWidth"); // of the outline, or of the cross of type 4
    // Stored with linewidth 9 and a border width of 9 in the scene.
    QTest::newRow("pin") << 1 << 1 << 13.5;
    // Highlighting widens 9 by half to 13.5. Doing it again must not start from the widened pen,
    // which would give 20.25.
    QTest::newRow("pin twice") << 1 << 2 << 13.5;
    // A pushpin has no outline; its red is in the fill, and the width given here is not compared.
    QTest::newRow("pushpin") << 2 << 1 << 0.0;
    // Half as much again of 0 is still 0, and Qt draws a pen of width 0 as a line one pixel wide
    // at any scale.
    QTest::newRow("flag stays a hairline") << 3 << 1 << 0.0;
    QTest::newRow("target") << 4 << 1 << 13.5;
    QTest::newRow("target twice") << 4 << 2 << 13.5;
}

void TestMarkerItems::highlight()
{
    QFETCH(int, type);
    QFETCH(int, times);
    QFETCH(double, expectedWidth);

    const int current = m_plan->addDefect();
    const int other = m_plan->addDefect();
    MarkerRow row;
    row.type = type;
    row.linewidth = type == 3 ? 0.0 : 9.0;
    m_plan->addMarker(current, row);
    row.pos = QPointF(600, 0);
    m_plan->addMarker(other, row);
    // Loading highlights the marker of the view's defect.
    m_plan->showPlan(QSize(1200, 600), 1, current);
    m_plan->load();
    // Starts at 1 because load has already highlighted the marker once.
    for (int i = 1; i < times; ++i)
        m_plan->view->highlightMarker(m_plan->scene->getMarkerItemById(m_plan->project->getMarker4Defect(current)[0]));

    const QList<RVLMarkerItem*> markers = m_plan->scene->markerItems();
    QCOMPARE(markers.size(), 2);
    // Markers are told apart by their defect, so the order in which the scene lists them does not
    // matter.
    for (RVLMarkerItem* marker : markers) {
        const bool red = marker->defectId == current;
        QCOMPARE(marker->highlighted, red);
        // The highlight must leave the status area alone, on the red marker too.
        QCOMPARE(marker->statusItem->brush().color(), QColor(m_plan->project->defectStatusColor(marker->defectId)));
        // Where the red goes depends on the type: into the fill of the pushpin, into the cross of
        // the target, and into the outline of pin and flag, whose fill keeps color1.
        if (type == 2) {
            QCOMPARE(marker->shapeItem->brush().color(), red ? QColor(Qt::red) : QColor(row.color1));
            QCOMPARE(marker->shapeItem->pen().style(), Qt::NoPen);
        } else if (type == 4) {
            QCOMPARE(marker->shapeItem2->pen().color(), red ? QColor(Qt::red) : QColor(Qt::black));
            // Without the highlight the cross is 4.5 wide, half of the border width of 9.
            QCOMPARE(marker->shapeItem2->pen().widthF(), red ? expectedWidth : 4.5);
            QCOMPARE(marker->shapeItem->pen().style(), Qt::NoPen);
        } else {
            QCOMPARE(marker->shapeItem->pen().color(), red ? QColor(Qt::red) : QColor(row.color2));
            QCOMPARE(marker->shapeItem->pen().widthF(), red ? expectedWidth : row.linewidth);
            QCOMPARE(marker->shapeItem->brush().color(), QColor(row.color1));
        }
    }
}

void TestMarkerItems::highlightedText()
{
    const int current = m_plan->addDefect();
    const int other = m_plan->addDefect();
    TextRow text;
    text.color = "#0000ff";
    m_plan->addText(current, text);
    text.pos = QPointF(600, 300);
    m_plan->addText(other, text);
    m_plan->showPlan(QSize(1200, 600), 1, current);
    m_plan->load();

    const QList<RVLMarkerTextItem*> texts = m_plan->scene->markerTextItems();
    QCOMPARE(texts.size(), 2);
    for (RVLMarkerTextItem* item : texts) {
        const bool red = item->defectId == current;
        QCOMPARE(item->highlighted, red);
        QTextCursor cursor(item->document());
        // charFormat describes the character before the cursor, so position 2 reads the second
        // letter of "Riss".
        cursor.setPosition(2);
        QCOMPARE(cursor.charFormat().foreground().color(), red ? QColor(Qt::red) : QColor("#0000ff"));
        // The text keeps its own colour, which gives it back.
        QCOMPARE(item->color(), QColor("#0000ff"));
    }
}

void TestMarkerItems::highlightMoves_data()
{
    QTest::addColumn<int>("type");
    QTest::newRow("pin") << 1;
    QTest::newRow("pushpin") << 2;
    QTest::newRow("flag") << 3;
    QTest::newRow("target") << 4;
}

// Moving the highlight from defect to defect in place gives the scene that
// loading for the last defect gives, back and forth, whatever the outline
// widths and colours of the rows.
void TestMarkerItems::highlightMoves()
{
    QFETCH(int, type);
    QList<int> defects;
    // The three defects differ in status, outline width (3, 4 and 5) and partly in colours, so a
    // pen or colour given back from the wrong row shows up in the comparison.
    for (int i = 0; i < 3; ++i) {
        defects << m_plan->addDefect(QString::number(i), QString(), 1 + i);
        MarkerRow marker;
        marker.type = type;
        marker.pos = QPointF(100 + 200 * i, 100);
        marker.linewidth = 3.0 + i;
        marker.color1 = i == 1 ? "#ff00ff" : "#00ff00";
        marker.color2 = i == 1 ? "#0000ff" : "#000000";
        m_plan->addMarker(defects.last(), marker);
        TextRow text;
        text.pos = QPointF(100 + 200 * i, 300);
        text.color = i == 2 ? "#0000ff" : "#000000";
        m_plan->addText(defects.last(), text);
    }
    // A second marker of the middle defect: both go red and back.
    MarkerRow second;
    second.type = type;
    second.pos = QPointF(300, 450);
    m_plan->addMarker(defects[1], second);

    // The scene rectangle is the items' own, as the plan windows set it.
    auto facts = [&] {
        // Set anew before each comparison, because a scene rectangle that Qt works out itself
        // grows but does not shrink, and would stay larger after a wide red outline is gone.
        m_plan->scene->setSceneRect(m_plan->scene->itemsBoundingRect());
        return RVLTest::planSceneFacts(m_plan->scene.get());
    };
    auto loadedFor = [&](int defectId) {
        m_plan->showPlan(QSize(800, 600), 1, defectId);
        m_plan->load();
        return facts();
    };
    QHash<int, QStringList> expected;
    // Defect 0 adds the scene without any highlight. Each expected scene is loaded from scratch,
    // so it cannot carry traces of an earlier highlight.
    for (int defectId : defects + QList<int>{0})
        expected.insert(defectId, loadedFor(defectId));

    // Loads the scene in which all the moves below take place; its facts are not needed here.
    loadedFor(defects[0]);
    // The moves go to the defect with two markers, on to another, to none, back from none, to the
    // same defect again and to the first.
    for (int defectId : {defects[1], defects[2], 0, defects[1], defects[1], defects[0]}) {
        m_plan->view->highlightDefect(defectId);
        QCOMPARE(m_plan->view->defectId, defectId);
        QCOMPARE(facts(), expected.value(defectId));
    }
}

void TestMarkerItems::textBox()
{
    const int defect = m_plan->addDefect();
    TextRow text;
    text.pos = QPointF(700, 100);
    m_plan->addText(defect, text);
    m_plan->showPlan(QSize(1200, 600), 1, 0);
    m_plan->load();
    // The translucent green box over the white plan.
    const QRgb pixel = render().pixel(702, 102);
    QVERIFY2(near(pixel, QColor(154, 203, 187), 2), qPrintable(describe(pixel)));
}

void TestMarkerItems::statusColoursOfEveryDefect()
{
    const int first = m_plan->addDefect("1", "", 1);
    const int second = m_plan->addDefect("2", "", 2);
    for (int type = 1; type <= 4; ++type) {
        MarkerRow row;
        row.type = type;
        row.pos = QPointF(100 * type, 0);
        // Types 1 and 3 go to the first defect, 2 and 4 to the second, so both status colours are
        // in use.
        m_plan->addMarker(type % 2 ? first : second, row);
    }
    m_plan->showPlan(QSize(1200, 600), 1, 0);
    m_plan->load();

    RVLSqlTableModel* statuses = m_plan->project->modelStatus();
    // The colours change after the items were made, so the markers still show the old ones until
    // the view is told to update.
    QVERIFY(statuses->setDataById(1, "color", "#123456", Qt::EditRole));
    QVERIFY(statuses->setDataById(2, "color", "#abcdef", Qt::EditRole));
    // A single call has to recolour all four markers, whichever of the two defects they belong to.
    m_plan->view->updateMarkerStatusColor(5);
    const QList<RVLMarkerItem*> markers = m_plan->scene->markerItems();
    QCOMPARE(markers.size(), 4);
    for (RVLMarkerItem* marker : markers)
        QCOMPARE(marker->statusItem->brush().color(), QColor(marker->defectId == first ? "#123456" : "#abcdef"));
}

// The class with Q_OBJECT sits in a .cpp file, so the generated .moc file has to be included after
// it; without that the signal and slot tables would be missing when linking.
RVL_TEST_MAIN(TestMarkerItems)
#include "tst_markeritems.moc"
