/*
 * Sends mouse, key and cursor events to a photo view and checks the graphics items that end up in
 * its scene. A test first builds view and scene with the fixture's setUp, arms a marker type by
 * number, and then sends releases and moves. A type below 66 is placed by one release; a type from
 * 66 up is started by one release, follows the moves and is ended by a later release or a key.
 * While such a shape is being drawn, the scene's rubberbandingType is not 0 and the scene holds
 * pointers to the unfinished items. Finishing and cancelling both have to bring that state and the
 * view's marker type back to 0.
 */
#include "RVLTestSupport.h"

#include "PhotoViewFixture.h"

#include "photos/RVLGraphicsTextItem.h"

#include <QCursor>
#include <QEnterEvent>
#include <QGraphicsEllipseItem>
#include <QGraphicsLineItem>
#include <QGraphicsPathItem>
#include <QGraphicsPolygonItem>
#include <QGraphicsRectItem>
#include <QGraphicsTextItem>
#include <QScrollBar>
#include <QTextDocument>

class TestPhotoEditorView : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this after each test row, also after one that failed half way, so the fixture
    // is taken down even when a check returned early.
    void cleanup();

    void placeEveryType_data();
    void placeEveryType();
    void textWaitsForDocument_data();
    void textWaitsForDocument();
    void polygonSize_data();
    void polygonSize();
    void filledCircle_data();
    void filledCircle();
    void rightButtonPlaces();
    void pressOnMarkerDragsItAndPlaces();
    void moveDragsOnlyWithoutRubberBand_data();
    void moveDragsOnlyWithoutRubberBand();

    void twoClickShapes_data();
    void twoClickShapes();
    void line();
    void freehand();
    void polyline_data();
    void polyline();
    void escapeDuringPolyline();
    void resetTempBuffersKeepsFinishedMarkers();

    void cursors_data();
    void cursors();
    void fitsPhotoOnShow();

private:
    QPointF scenePoint(const QPointF& viewPos) const { return f.view->mapToScene(viewPos.toPoint()); }
    // One fixture object serves the whole class, so view and scene exist only between setUp and
    // tearDown. The number given to setUp is the photo's side in scene units, and the scale s of
    // the markers is that side divided by 600.
    PhotoViewFixture f;
};

void TestPhotoEditorView::cleanup()
{
    f.tearDown();
}

// The rubber-band value the palette sets with each shape tool.
static int bandOf(int type)
{
    // Type 66 gives 1, 67 gives 3, 71 gives 11 and 72 gives 13; a type placed by one click gives
    // 0. The values are odd because the scene goes to the next even number once the first click is
    // made, as twoClickShapes checks.
    return type >= 66 ? 2 * (type - 66) + 1 : 0;
}

// Builds one row for each type from 1 to 72, tagged with its number, holding the item class
// expected and whether the item is scaled by s.
void TestPhotoEditorView::placeEveryType_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("scaled");

    for (int type = 1; type <= 72; ++type) {
        // The polygon is the default, and the branches below name the exceptions. What stays a
        // polygon is 1 to 4, 9 to 22, 27 to 30 and 34.
        int kind = QGraphicsPolygonItem::Type;
        bool scaled = true;
        if ((type >= 5 && type <= 8) || type == 31 || type == 33 || type == 71 || type == 72) {
            kind = QGraphicsPathItem::Type;
            scaled = false;
        } else if (type == 32) {
            kind = QGraphicsEllipseItem::Type;
        } else if ((type >= 23 && type <= 26) || (type >= 35 && type <= 65)) {
            kind = QGraphicsTextItem::Type;
            scaled = false;
        } else if (type == 66) {
            kind = QGraphicsLineItem::Type;
        } else if (type == 67 || type == 68) {
            kind = QGraphicsRectItem::Type;
        } else if (type == 69 || type == 70) {
            kind = QGraphicsEllipseItem::Type;
        }
        // Drawn shapes get their size from the clicks in scene units, so s must not enlarge them
        // again. The branches for 66 to 70 leave the flag at true, which is put right here.
        if (type >= 66)
            scaled = false;
        QTest::addRow("%d", type) << type << kind << scaled;
    }
}

// Click markers are released at q = (200.7, 100.2): the centre lands on the
// scene point of view pixel (200, 100), or on q itself for the circled X
// and the asterisk. Shapes are drawn from there to (260, 140).
void TestPhotoEditorView::placeEveryType()
{
    QFETCH(int, type);
    QFETCH(int, kind);
    QFETCH(bool, scaled);
    QVERIFY(f.setUp(1200)); // s = 2
    // Drops whatever scale setUp left, so that one view pixel is one scene unit.
    f.view->resetTransform();
    f.view->centerOn(300, 300);

    // Types 64 and 65 place the text held by the scene and do nothing without it, so these two
    // rows need a document that is not empty.
    QTextDocument typed(QStringLiteral("Mängel"));
    if (type == 64 || type == 65)
        f.scene->cloneActualTextDocument(&typed);

    // The fractions tell the ways of rounding apart: the expected pixel (200, 100) comes from
    // cutting 200.7 off, where rounding would give 201.
    const QPointF q(200.7, 100.2);
    const QPointF end(260, 140);
    f.arm(type, bandOf(type));
    f.release(q);
    // A plain release would add one more vertex to type 71 and leave it open, so that type is
    // ended with Control held. The others end at a plain second release.
    if (type >= 66) {
        f.move(QPointF(230, 120));
        if (type == 71)
            f.release(end, Qt::LeftButton, Qt::ControlModifier);
        else
            f.release(end);
    }

    const QList<QGraphicsItem*> markers = f.markers();
    QCOMPARE(markers.size(), 1);
    QGraphicsItem* item = markers.first();
    QCOMPARE(item->type(), kind);
    // A finished marker is selected and can be moved at once, and the tool is put down, so the
    // next click places nothing.
    QVERIFY(item->isSelected());
    QVERIFY(item->flags() & QGraphicsItem::ItemIsMovable);
    QVERIFY(item->flags() & QGraphicsItem::ItemIsSelectable);
    QCOMPARE(f.view->markerType(), 0);
    QCOMPARE(f.scene->rubberbandingType(), 0);
    QCOMPARE(item->scale(), scaled ? 2.0 : 1.0);
    // The item is scaled about its own centre. With another origin, s = 2 would shift the marker
    // away from the clicked point.
    QCOMPARE(item->transformOriginPoint(), item->boundingRect().center());

    const QPointF centre = item->mapToScene(item->boundingRect().center());
    QPointF expected = f.view->mapToScene(QPoint(200, 100));
    // mapToScene takes whole pixels only, so the exact position q goes through the inverted
    // viewport transform instead.
    if (type == 31 || type == 33)
        expected = f.view->viewportTransform().inverted().map(q);
    // The filled circle's rectangle starts 15.5 before the point and is 33 wide, so its centre is
    // at -15.5 + 16.5 = 1 beyond the point in both directions.
    if (type == 32)
        expected += QPointF(1, 1);
    if (type >= 66 && type != 69)
        expected = (expected + f.view->mapToScene(end.toPoint())) / 2;
    // The circle of type 69 grows around its first click, so its centre is compared with that
    // point, as for the markers placed by one click.
    if (type < 66 || type == 69)
        QVERIFY2(QLineF(centre, expected).length() < 1e-6,
                 qPrintable(QStringLiteral("%1,%2").arg(centre.x()).arg(centre.y())));

    // Symbols and typed text share one item class; of the text types only 65 counts as text rather
    // than symbol. The item must also know the scene it was placed in.
    if (auto* text = dynamic_cast<RVLGraphicsTextItem*>(item)) {
        QCOMPARE(text->isSymbol(), type != 65);
        QCOMPARE(text->photoScene(), f.scene.get());
    }
}

// An empty document has to count the same as none, for both types that take their text from the
// scene.
void TestPhotoEditorView::textWaitsForDocument_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("withEmptyDocument");
    QTest::newRow("64 without document") << 64 << false;
    QTest::newRow("64 with empty document") << 64 << true;
    QTest::newRow("65 without document") << 65 << false;
    QTest::newRow("65 with empty document") << 65 << true;
}

void TestPhotoEditorView::textWaitsForDocument()
{
    QFETCH(int, type);
    QFETCH(bool, withEmptyDocument);
    QVERIFY(f.setUp(600));
    QTextDocument empty;
    if (withEmptyDocument)
        f.scene->cloneActualTextDocument(&empty);

    // Both mouse buttons are tried. Neither may place an empty item, and the tool has to stay
    // armed so that the user can still type the text and click again.
    f.arm(type);
    f.release(QPointF(100, 100));
    f.release(QPointF(200, 200), Qt::RightButton);
    QVERIFY(f.markers().isEmpty());
    QCOMPARE(f.view->markerType(), type);

    // Escape puts the tool down and also drops the scene's document, so an empty one does not stay
    // behind.
    f.key(Qt::Key_Escape);
    QCOMPARE(f.view->markerType(), 0);
    QVERIFY(!f.scene->getActualTextDocument());
}

// The extents are already multiplied by s: the first arrow is 55 x 35 at s = 1 and 275 x 175 at s
// = 5. The pen width is the same in both rows, because the item's own scale enlarges the pen along
// with the shape.
void TestPhotoEditorView::polygonSize_data()
{
    QTest::addColumn<int>("photoSide");
    QTest::addColumn<int>("type");
    QTest::addColumn<QSizeF>("extent");
    QTest::addColumn<double>("penWidth");
    QTest::newRow("arrow 1 left, s = 1") << 600 << 1 << QSizeF(55, 35) << 1.3;
    QTest::newRow("arrow 1 left, s = 5") << 3000 << 1 << QSizeF(275, 175) << 1.3;
    QTest::newRow("arrow 3 up, s = 5") << 3000 << 11 << QSizeF(142.5, 275) << 0.0;
    QTest::newRow("triangle down, s = 1") << 600 << 30 << QSizeF(33, 17) << 1.3;
}

// A polygon marker measures its table extent times s, plus its pen.
void TestPhotoEditorView::polygonSize()
{
    QFETCH(int, photoSide);
    QFETCH(int, type);
    QFETCH(QSizeF, extent);
    QFETCH(double, penWidth);
    QVERIFY(f.setUp(photoSide));
    const double s = photoSide / 600.0;

    f.arm(type);
    f.release(QPointF(300, 300));
    auto* item = qgraphicsitem_cast<QGraphicsPolygonItem*>(f.lastMarker());
    QVERIFY(item);
    QCOMPARE(item->pen().widthF(), penWidth);
    // Only a pen that has a width is the white outline; the pen of width 0 has the red of the
    // filling.
    QCOMPARE(item->pen().color(), penWidth > 0 ? QColor(Qt::white) : QColor(Qt::red));
    QCOMPARE(item->brush().color(), QColor(Qt::red));
    QCOMPARE(item->fillRule(), Qt::WindingFill);
    QCOMPARE(item->pen().capStyle(), Qt::SquareCap);
    QCOMPARE(item->pen().joinStyle(), Qt::MiterJoin);

    // The polygon without its pen, mapped to the scene, so that the extent can be compared
    // exactly. The item's bounding rectangle would include the pen.
    const QRectF shape = item->mapRectToScene(item->polygon().boundingRect());
    QCOMPARE(shape.size(), extent);
    // The pen adds at most its width (doubled at mitred tips) on each side.
    const QRectF bounds = item->sceneBoundingRect();
    QVERIFY(bounds.contains(shape));
    // Twice the pen on each of two sides makes four pens: 4 x 1.3 x 5 = 26 scene units for the
    // arrow at s = 5. With a pen of width 0 just the rounding allowance of 1e-9 is left.
    QVERIFY(bounds.width() - shape.width() <= 4 * penWidth * s + 1e-9);
    QVERIFY(bounds.height() - shape.height() <= 4 * penWidth * s + 1e-9);
}

void TestPhotoEditorView::filledCircle_data()
{
    QTest::addColumn<int>("photoSide");
    QTest::newRow("s = 1") << 600;
    QTest::newRow("s = 2.5") << 1500;
}

void TestPhotoEditorView::filledCircle()
{
    QFETCH(int, photoSide);
    QVERIFY(f.setUp(photoSide));
    const double s = photoSide / 600.0;

    f.arm(32);
    f.release(QPointF(150, 250));
    const QPointF p = f.view->mapToScene(QPoint(150, 250));
    auto* item = qgraphicsitem_cast<QGraphicsEllipseItem*>(f.lastMarker());
    QVERIFY(item);
    // The rectangle is given in scene coordinates and the item stays at position (0, 0), so it has
    // the same 33 x 33 at every s; the growth comes from the item's scale alone.
    QCOMPARE(item->rect(), QRectF(p - QPointF(15.5, 15.5), QSizeF(33, 33)));
    QCOMPARE(item->pos(), QPointF(0, 0));
    QCOMPARE(item->brush().color(), QColor(Qt::red));
    QCOMPARE(item->pen().widthF(), 0.0);
    QCOMPARE(item->pen().joinStyle(), Qt::BevelJoin);
    const QRectF bounds = item->sceneBoundingRect();
    // Scaling about the centre leaves p + (1, 1) where it was. At s = 2.5 the circle measures
    // 82.5, and the pen of width 0 adds nothing to it.
    QCOMPARE(bounds.center(), p + QPointF(1, 1));
    QCOMPARE(bounds.size(), QSizeF(33, 33) * s);
}

// The right button places a marker just as the left one does. In a polyline it means something
// else: it ends the drawing.
void TestPhotoEditorView::rightButtonPlaces()
{
    QVERIFY(f.setUp(600));
    f.arm(1);
    f.release(QPointF(300, 200), Qt::RightButton);
    QGraphicsItem* item = f.lastMarker();
    QVERIFY(item);
    QCOMPARE(item->type(), int(QGraphicsPolygonItem::Type));
    QCOMPARE(item->sceneBoundingRect().center(), f.view->mapToScene(QPoint(300, 200)));
    QCOMPARE(f.view->markerType(), 0);
}

// An armed tool does not keep a press from grabbing the marker below it: the old marker is
// dragged, and the release still places the new one.
void TestPhotoEditorView::pressOnMarkerDragsItAndPlaces()
{
    QVERIFY(f.setUp(600));
    f.arm(2);
    f.release(QPointF(100, 100));
    QGraphicsItem* arrow = f.lastMarker();
    const QPointF before = arrow->pos();

    f.arm(32);
    f.press(QPointF(100, 100));
    // The two moves add up to (50, 20) + (50, 40) = (100, 60), which is the distance the arrow
    // must have gone.
    f.move(QPointF(150, 120), Qt::LeftButton);
    f.move(QPointF(200, 160), Qt::LeftButton);
    f.release(QPointF(200, 160));

    QCOMPARE(arrow->pos(), before + QPointF(100, 60));
    const QList<QGraphicsItem*> markers = f.markers();
    QCOMPARE(markers.size(), 2);
    QCOMPARE(markers.last()->type(), int(QGraphicsEllipseItem::Type));
    QCOMPARE(markers.last()->sceneBoundingRect().center(), f.view->mapToScene(QPoint(200, 160)) + QPointF(1, 1));
    QCOMPARE(f.view->markerType(), 0);
}

// A press on a marker followed by moves drags it, unless a shape is being drawn; then the moves
// belong to the shape.
void TestPhotoEditorView::moveDragsOnlyWithoutRubberBand_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("drags");
    QTest::newRow("nothing armed") << 0 << true;
    QTest::newRow("freehand line being drawn") << 72 << false;
}

void TestPhotoEditorView::moveDragsOnlyWithoutRubberBand()
{
    QFETCH(int, type);
    QFETCH(bool, drags);
    QVERIFY(f.setUp(600));
    f.arm(34);
    f.release(QPointF(400, 400));
    QGraphicsItem* diamond = f.lastMarker();
    const QPointF before = diamond->pos();
    if (type) {
        f.arm(type, bandOf(type));
        // This first release starts the line and leaves it open, so the drag below meets a rubber
        // band in progress.
        f.release(QPointF(100, 100));
    }

    f.press(QPointF(400, 400));
    f.move(QPointF(420, 410), Qt::LeftButton);
    QCOMPARE(diamond->pos(), drags ? before + QPointF(20, 10) : before);
}

// The square takes the larger of the two distances as its side and grows towards the pointer: from
// (100, 100) to (40, 130) that is 60, to the left and down. The circle's radius is the distance
// itself, 50 for (30, 40), so its box is 100 wide around the first click.
void TestPhotoEditorView::twoClickShapes_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QPointF>("first");
    QTest::addColumn<QPointF>("second");
    QTest::addColumn<QRectF>("rect");

    QTest::newRow("square towards lower left") << 67 << QPointF(100, 100) << QPointF(40, 130)
                                               << QRectF(40, 100, 60, 60);
    QTest::newRow("square towards upper right") << 67 << QPointF(100, 100) << QPointF(130, 40)
                                                << QRectF(100, 40, 60, 60);
    QTest::newRow("rectangle") << 68 << QPointF(100, 100) << QPointF(40, 130) << QRectF(40, 100, 60, 30);
    QTest::newRow("rectangle on one point") << 68 << QPointF(100, 100) << QPointF(100, 100)
                                            << QRectF(100, 100, 0, 0);
    QTest::newRow("circle") << 69 << QPointF(100, 100) << QPointF(130, 140) << QRectF(50, 50, 100, 100);
    QTest::newRow("circle of radius 0") << 69 << QPointF(100, 100) << QPointF(100, 100)
                                        << QRectF(100, 100, 0, 0);
    QTest::newRow("ellipse") << 70 << QPointF(200, 50) << QPointF(120, 90) << QRectF(120, 50, 80, 40);
}

// On the 600-pixel photo view pixels are scene units; the shape follows the
// pointer between the clicks and ends where the second click is.
void TestPhotoEditorView::twoClickShapes()
{
    QFETCH(int, type);
    QFETCH(QPointF, first);
    QFETCH(QPointF, second);
    QFETCH(QRectF, rect);
    QVERIFY(f.setUp(600));
    // The expected rectangles hold only while view and scene coordinates agree, so that is checked
    // first.
    QCOMPARE(f.view->mapToScene(QPoint(100, 100)), QPointF(100, 100));

    f.arm(type, bandOf(type));
    f.release(first);
    // The first click moves the odd value set by the tool to the even one after it, for instance 3
    // to 4 for the square.
    QCOMPARE(f.scene->rubberbandingType(), bandOf(type) + 1);
    // A detour to the other side of the first point: the shape must be worked out anew from the
    // first click at each move, not grown from its last size.
    f.move(QPointF(10, 20));
    f.move(second);
    // The rows make either a rectangle or an ellipse item, so whatever fails the first cast has to
    // be the second.
    auto rectOf = [](QGraphicsItem* item) {
        if (auto* r = qgraphicsitem_cast<QGraphicsRectItem*>(item))
            return r->rect();
        return qgraphicsitem_cast<QGraphicsEllipseItem*>(item)->rect();
    };
    QGraphicsItem* item = f.lastMarker();
    QCOMPARE(rectOf(item), rect);
    QCOMPARE(f.scene->getRubberbandingEndPnt(), second);
    // The shape becomes selected when it is finished, not while it follows the pointer.
    QVERIFY(!item->isSelected());

    f.release(second);
    QCOMPARE(f.markers().size(), 1);
    QCOMPARE(rectOf(item), rect);
    QVERIFY(item->isSelected());
    QCOMPARE(f.scene->rubberbandingType(), 0);
    // The scene must let go of the finished item; a pointer kept here would let later moves or a
    // reset reach it.
    QVERIFY(!f.scene->rubberbandingRectItem());
    QVERIFY(!f.scene->rubberbandingEllipseItem());
    auto* shape = static_cast<QAbstractGraphicsShapeItem*>(item);
    QCOMPARE(shape->brush().style(), Qt::NoBrush);
    QCOMPARE(shape->pen().widthF(), 5.0);
    QCOMPARE(shape->pen().joinStyle(), type <= 68 ? Qt::MiterJoin : Qt::BevelJoin);
}

void TestPhotoEditorView::line()
{
    QVERIFY(f.setUp(600));
    const QPointF a(100, 100), b(300, 50), c(250, 400);
    f.arm(66, 1);
    f.release(a);
    auto* item = qgraphicsitem_cast<QGraphicsLineItem*>(f.lastMarker());
    QVERIFY(item);
    f.move(b);
    QCOMPARE(item->line(), QLineF(a, b));
    f.release(c);
    QCOMPARE(item->line(), QLineF(a, c));
    QVERIFY(item->isSelected());
    QCOMPARE(item->pen().joinStyle(), Qt::BevelJoin);

    // With the tool put down, neither a move nor a further click may stretch the finished line or
    // start another.
    f.move(QPointF(500, 500));
    f.release(QPointF(500, 500));
    QCOMPARE(f.markers().size(), 1);
    QCOMPARE(item->line(), QLineF(a, c));
}

void TestPhotoEditorView::freehand()
{
    QVERIFY(f.setUp(600));
    f.arm(72, 13);
    f.release(QPointF(100, 100));
    auto* item = qgraphicsitem_cast<QGraphicsPathItem*>(f.lastMarker());
    QVERIFY(item);
    // Each move adds one element to the path, here the points from (110, 103) to (150, 115).
    for (int i = 1; i <= 5; ++i)
        f.move(QPointF(100 + 10 * i, 100 + 3 * i));
    QCOMPARE(item->path().elementCount(), 1 + 5);
    QCOMPARE(QPointF(item->path().elementAt(0)), QPointF(100, 100));
    f.release(QPointF(200, 150));
    // One starting point, five moves and the closing release make seven elements, so the release
    // point is element 6.
    QCOMPARE(item->path().elementCount(), 1 + 5 + 1);
    QCOMPARE(QPointF(item->path().elementAt(6)), QPointF(200, 150));
    QVERIFY(item->isSelected());
    QCOMPARE(f.view->markerType(), 0);
    QCOMPARE(f.scene->rubberbandingType(), 0);
}

// The Control click takes D as a fourth vertex. The right click and Return end the line at the
// last fixed vertex and drop the segment to the pointer, which leaves three.
void TestPhotoEditorView::polyline_data()
{
    QTest::addColumn<QString>("ending");
    QTest::addColumn<int>("vertices");
    QTest::newRow("control-click at D") << "control" << 4;
    QTest::newRow("right click at D") << "right" << 3;
    QTest::newRow("Return") << "return" << 3;
}

void TestPhotoEditorView::polyline()
{
    QFETCH(QString, ending);
    QFETCH(int, vertices);
    QVERIFY(f.setUp(600));
    const QList<QPointF> points = {{100, 100}, {200, 120}, {220, 300}, {50, 350}};

    f.arm(71, 11);
    for (int i = 0; i < 3; ++i) {
        f.move(points[i]);
        f.release(points[i]);
    }
    f.move(points[3]);
    // While the polyline is open, a separate line item runs from the last fixed vertex to the
    // pointer.
    QGraphicsLineItem* segment = f.scene->rubberbandingLineItem();
    QVERIFY(segment);
    QCOMPARE(segment->line(), QLineF(points[2], points[3]));
    // The segment is an aid to drawing that is removed at the end, so the user must not be able to
    // select it.
    QVERIFY(!(segment->flags() & QGraphicsItem::ItemIsSelectable));

    if (ending == "control")
        f.release(points[3], Qt::LeftButton, Qt::ControlModifier);
    else if (ending == "right")
        f.release(points[3], Qt::RightButton);
    else
        f.key(Qt::Key_Return);

    const QList<QGraphicsItem*> markers = f.markers();
    QCOMPARE(markers.size(), 1);
    auto* item = qgraphicsitem_cast<QGraphicsPathItem*>(markers.first());
    QVERIFY(item);
    QCOMPARE(item->path().elementCount(), vertices);
    for (int i = 0; i < vertices; ++i)
        QCOMPARE(QPointF(item->path().elementAt(i)), points[i]);
    QVERIFY(item->isSelected());
    QCOMPARE(item->pen().joinStyle(), Qt::MiterJoin);
    QVERIFY(!f.scene->rubberbandingLineItem());
    QVERIFY(!f.scene->rubberbandingPathItem());
    QCOMPARE(f.scene->rubberbandingType(), 0);
    QCOMPARE(f.view->markerType(), 0);
}

void TestPhotoEditorView::escapeDuringPolyline()
{
    QVERIFY(f.setUp(600));
    f.arm(71, 11);
    f.release(QPointF(100, 100));
    f.release(QPointF(200, 100));
    f.release(QPointF(200, 200));
    // An unfinished polyline counts as two items, the path of the fixed vertices and the segment
    // to the pointer. Escape has to remove both.
    QCOMPARE(f.markers().size(), 2);
    f.key(Qt::Key_Escape);
    QVERIFY(f.markers().isEmpty());
    QCOMPARE(f.view->markerType(), 0);
    QCOMPARE(f.scene->rubberbandingType(), 0);
    QVERIFY(!f.scene->rubberbandingPathItem());
    QVERIFY(!f.scene->rubberbandingLineItem());
}

void TestPhotoEditorView::resetTempBuffersKeepsFinishedMarkers()
{
    QVERIFY(f.setUp(600));
    f.arm(66, 1);
    f.release(QPointF(10, 10));
    f.release(QPointF(90, 90));
    f.arm(72, 13);
    f.release(QPointF(100, 100));
    f.move(QPointF(120, 130));
    f.move(QPointF(140, 150));
    QCOMPARE(f.markers().size(), 2);
    // The line was finished before the freehand path was started, and it is the first of the
    // markers; the reset may remove only the second.
    QGraphicsItem* line = f.markers().first();

    f.scene->resetTempBuffers();
    QCOMPARE(f.markers(), QList<QGraphicsItem*>{line});
    QCOMPARE(f.scene->rubberbandingType(), 0);
    QVERIFY(!f.scene->rubberbandingPathItem());
}

void TestPhotoEditorView::cursors_data()
{
    QTest::addColumn<int>("type");
    QTest::newRow("arrow armed") << 1;
    QTest::newRow("nothing armed") << 0;
}

void TestPhotoEditorView::cursors()
{
    QFETCH(int, type);
    QVERIFY(f.setUp(600));
    // -1 stands for no override cursor, so one comparison covers both cases.
    auto shape = []() { return QApplication::overrideCursor() ? QApplication::overrideCursor()->shape() : -1; };
    auto enter = [this]() {
        QEnterEvent event(QPointF(10, 10), QPointF(10, 10), f.view->mapToGlobal(QPoint(10, 10)));
        QApplication::sendEvent(f.view.get(), &event);
    };
    auto leave = [this]() {
        QEvent event(QEvent::Leave);
        QApplication::sendEvent(f.view.get(), &event);
    };

    f.arm(type);
    enter();
    // With a tool armed the view sets an override cursor for the whole application, another one
    // outside the view than inside it. With nothing armed it must leave the cursor alone.
    QCOMPARE(shape(), type ? int(Qt::DragCopyCursor) : -1);
    leave();
    QCOMPARE(shape(), type ? int(Qt::ForbiddenCursor) : -1);
    enter();
    QCOMPARE(shape(), type ? int(Qt::DragCopyCursor) : -1);

    // Placing takes the view's cursor down again.
    f.release(QPointF(300, 300));
    QCOMPARE(shape(), -1);
}

// Works without the fixture, because the scale has to come from the view's own fitting when it is
// shown. The photo is twice as wide as high in a square view, so the width is what limits it.
void TestPhotoEditorView::fitsPhotoOnShow()
{
    RVLPhotoEditorGraphicsScene scene;
    scene.addPixmap(QPixmap::fromImage(RVLTest::quadrantPicture(QSize(2000, 1000))));
    scene.setSceneRect(0, 0, 2000, 1000);
    RVLPhotoEditorGraphicsView view;
    // Without a frame the viewport is as large as the view.
    view.setFrameShape(QFrame::NoFrame);
    view.setScene(&scene);
    view.setActScene(&scene);
    view.resize(500, 500);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // The whole photo shows, as wide as the viewport allows (less the margin
    // that fitting leaves), at one scale for both directions.
    const QRect shown = view.mapFromScene(scene.sceneRect()).boundingRect();
    QVERIFY(view.viewport()->rect().contains(shown));
    QVERIFY(shown.width() >= view.viewport()->width() - 6);
    QCOMPARE(view.transform().m11(), view.transform().m22());
}

// The class with Q_OBJECT stands in a .cpp file, so the output of moc has to be included after it.
RVL_TEST_MAIN(TestPhotoEditorView)
#include "tst_photoeditorview.moc"
