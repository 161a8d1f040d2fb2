/*
 * Turns mouse releases over a photo into graphics items: arrows, symbols, texts, lines and shapes.
 * A marker type other than 0 arms the view, and mouseReleaseEvent picks the placing method by that
 * number, with two tables supplying outlines and characters. Types 1 to 65 are made by a single
 * release. Types 66 to 72 take two or more, and in between the scene, not the view, holds the band
 * number, the start point and the unfinished item. Completing a marker goes through finish(),
 * which disarms the view, so one arming gives one marker and code that still needs the type must
 * run before it.
 */
#include "photos/RVLPhotoEditorGraphicsView.h"

#include "photos/RVLGraphicsTextItem.h"
#include "photos/RVLPhotoEditor.h"
#include "photos/RVLPhotoEditorGraphicsScene.h"
#include "project/RVLShared.h"

#include <QApplication>
#include <QCursor>
#include <QGraphicsEllipseItem>
#include <QGraphicsLineItem>
#include <QGraphicsPathItem>
#include <QGraphicsPolygonItem>
#include <QGraphicsRectItem>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <iterator>

namespace {

struct Vertex {
    double x;
    double y;
};

// Only the first count vertices are meant; the rest of the array is filled with zeros, so a loop
// over all 15 would draw stray lines to (0, 0). The array length is that of the longest outlines,
// types 21 and 22.
struct PolygonMarker {
    int type;
    int count;
    Vertex vertices[15];
};

// Marker units, x to the right and y downwards. The small differences between
// directions (14.25 against 14.2, 20.7 against 20.71) belong to the shapes.
const PolygonMarker polygonMarkers[] = {
    {1, 9, {{35, 25}, {55, 25}, {55, 10}, {20, 10}, {20, 0}, {0, 17.5}, {20, 35}, {20, 25}, {35, 25}}},
    {2, 9, {{0, 15}, {0, 25}, {35, 25}, {35, 35}, {55, 17.5}, {35, 0}, {35, 10}, {0, 10}, {0, 15}}},
    {3, 9, {{30, 20}, {25, 20}, {25, 55}, {10, 55}, {10, 20}, {0, 20}, {17.5, 0}, {35, 20}, {30, 20}}},
    {4, 9, {{15, 0}, {25, 0}, {25, 35}, {35, 35}, {17.5, 55}, {0, 35}, {10, 35}, {10, 0}, {15, 0}}},
    {9, 8, {{36, 17.2}, {55, 17.2}, {55, 11.2}, {15, 11.2}, {15, 0}, {0, 14.25}, {15, 28.5}, {15, 17.2}}},
    {10, 8, {{0, 14.2}, {0, 11.2}, {40, 11.2}, {40, 0}, {55, 14.25}, {40, 28.5}, {40, 17.2}, {0, 17.2}}},
    {11, 8, {{14.2, 55}, {17.2, 55}, {17.2, 15}, {28.5, 15}, {14.2, 0}, {0, 15}, {11.2, 15}, {11.2, 55}}},
    {12, 8, {{14.2, 0}, {17.2, 0}, {17.2, 40}, {28.5, 40}, {14.2, 55}, {0, 40}, {11.2, 40}, {11.2, 0}}},
    {13, 10, {{55, 15.65}, {55, 12.8}, {10.55, 12.8}, {22.51, 0}, {15.1, 0}, {0, 15.65}, {15.1, 31.3},
              {22.51, 31.3}, {10.55, 18.5}, {55, 18.5}}},
    {14, 10, {{0, 15.65}, {0, 12.8}, {44.45, 12.8}, {32.49, 0}, {39.9, 0}, {55, 15.65}, {39.9, 31.3},
              {32.49, 31.3}, {44.45, 18.5}, {0, 18.5}}},
    {15, 10, {{15.65, 55}, {12.8, 55}, {12.8, 10.55}, {0, 22.51}, {0, 15.1}, {15.65, 0}, {31.3, 15.1},
              {31.3, 22.51}, {18.5, 10.55}, {18.5, 55}}},
    {16, 10, {{15.65, 0}, {12.8, 0}, {12.8, 44.45}, {0, 32.49}, {0, 39.9}, {15.65, 55}, {31.3, 39.9},
              {31.3, 32.49}, {18.5, 44.45}, {18.5, 0}}},
    {17, 10, {{55, 20.7}, {55, 13.58}, {26.26, 13.58}, {40.29, 0}, {21.05, 0}, {0, 20.71}, {21.05, 41.42},
              {40.29, 41.42}, {26.26, 27.84}, {55, 27.84}}},
    {18, 10, {{0, 20.7}, {0, 13.58}, {28.74, 13.58}, {14.71, 0}, {33.95, 0}, {55, 20.71}, {33.95, 41.42},
              {14.71, 41.42}, {28.74, 27.84}, {0, 27.84}}},
    {19, 10, {{20.7, 55}, {27.84, 55}, {27.84, 26.26}, {41.42, 40.29}, {41.42, 21.05}, {20.71, 0}, {0, 21.05},
              {0, 40.29}, {13.58, 26.26}, {13.58, 55}}},
    {20, 10, {{20.71, 0}, {13.58, 0}, {13.58, 28.74}, {0, 14.71}, {0, 33.95}, {20.71, 55}, {41.42, 33.95},
              {41.42, 14.71}, {27.84, 28.74}, {27.84, 0}}},
    {21, 15, {{27.5, 7.27}, {10.33, 7.27}, {18.98, 0}, {11.72, 0}, {0, 10.06}, {11.72, 20.12}, {18.98, 20.12},
              {10.33, 12.85}, {44.67, 12.85}, {36.02, 20.12}, {43.28, 20.12}, {55, 10.06}, {43.28, 0},
              {36.02, 0}, {44.67, 7.27}}},
    {22, 15, {{7.27, 27.5}, {7.27, 10.33}, {0, 18.98}, {0, 11.72}, {10.06, 0}, {20.12, 11.72}, {20.12, 18.98},
              {12.85, 10.33}, {12.85, 44.67}, {20.12, 36.02}, {20.12, 43.28}, {10.06, 55}, {0, 43.28},
              {0, 36.02}, {7.27, 44.67}}},
    {27, 4, {{17, 15}, {17, 0}, {0, 17}, {17, 33}}},
    {28, 4, {{0, 15}, {0, 33}, {17, 17}, {0, 0}}},
    {29, 4, {{15, 17}, {0, 17}, {17, 0}, {33, 17}}},
    {30, 4, {{15, 0}, {33, 0}, {17, 17}, {0, 0}}},
    {34, 4, {{16.5, 0}, {33, 16.5}, {16.5, 33}, {0, 16.5}}},
};

// The point size is pointFactor times the marker scale: type 23 with 54 is set at 108 points at
// scale 2. The family must be an empty string rather than null, because glyphFont reads its first
// character.
const RVLPhotoEditorGraphicsView::Glyph glyphs[] = {
    {23, 0x261C, "", 54, true},
    {24, 0x261D, "", 54, true},
    {25, 0x261E, "", 54, true},
    {26, 0x261F, "", 54, true},
    {35, 0x003F, "", 44, true},
    {36, 0x0021, "Arial", 44, true},
    {37, 0x2717, "", 42, false},
    {38, 0x2713, "", 42, false},
    {39, 0x2460, "", 32, true},
    {40, 0x2461, "", 32, true},
    {41, 0x2462, "", 32, true},
    {42, 0x2463, "", 32, true},
    {43, 0x2464, "", 32, true},
    {44, 0x2465, "", 32, true},
    {45, 0x2466, "", 32, true},
    {46, 0x2467, "", 32, true},
    {47, 0x2468, "", 32, true},
    {48, 0x2469, "", 32, true},
    {49, 0x00B1, "Arial Unicode MS", 46, false},
    {50, 0x2299, "", 56, true},
    {51, 0x22A1, "", 56, true},
    {52, 0x2205, "", 56, true},
    {53, 0x22BE, "", 66, true},
    {54, 0x2222, "", 76, true},
    {55, 0x2298, "", 54, true},
    {56, 0x25CC, "", 34, true},
    {57, 0x25EC, "", 76, true},
    {58, 0x22BC, "Lucida Sans Unicode", 48, true},
    {59, 0x2316, "", 60, true},
    // The size of the custom symbol's default font.
    {60, 0x2318, "", 36, true},
    {61, 0x2690, "", 52, true},
    {62, 0x263A, "", 52, true},
    {63, 0x2639, "", 52, true},
};

// The null result is also how mouseReleaseEvent tells that a type is no polygon marker. The
// pointer leads into the constant table, so it stays valid and must not be deleted.
const PolygonMarker* polygonMarker(int type)
{
    for (const PolygonMarker& marker : polygonMarkers) {
        if (marker.type == type)
            return &marker;
    }
    return nullptr;
}

// Solid lines with square caps throughout; a width of 0 is one pixel at any
// zoom.
QPen markerPen(const QColor& color, double width, Qt::PenJoinStyle join)
{
    QPen pen(QBrush(color), width, Qt::SolidLine, Qt::SquareCap, join);
    return pen;
}

// Consulted by placePolygon only. The other polygon types, 9 to 16, 21, 22 and 34, get a hairline
// in their own fill colour instead.
bool hasWhiteBorder(int type)
{
    return (type >= 1 && type <= 4) || (type >= 17 && type <= 20) || (type >= 27 && type <= 30);
}

// Must run before the item is selected: Qt ignores setSelected(true) on an item without the
// selectable flag.
void makeMarker(QGraphicsItem* item)
{
    item->setFlag(QGraphicsItem::ItemIsMovable, true);
    item->setFlag(QGraphicsItem::ItemIsSelectable, true);
}

// A path that is only a move counts as empty, and the path item's
// constructor drops an empty path; setPath keeps the starting point.
QPainterPath startingAt(const QPointF& point)
{
    QPainterPath path;
    path.moveTo(point);
    return path;
}

// Turning and scaling later happen about the centre of the finished shape.
void completeShape(QGraphicsItem* item)
{
    // The centre is measured here once, so the geometry and the pen must be final. A rectangle
    // from (10, 10) to (30, 50) gets the origin (20, 30); a vertex added afterwards would leave
    // the origin off centre.
    item->setTransformOriginPoint(item->boundingRect().center());
    item->setSelected(true);
}

} // namespace

RVLPhotoEditorGraphicsView::RVLPhotoEditorGraphicsView(QWidget* parent)
    : QGraphicsView(parent)
{
    // Shapes are stretched between two releases with no button held, and without tracking a widget
    // gets move events only while a button is down.
    setMouseTracking(true);
}

void RVLPhotoEditorGraphicsView::abortMarkerCreation()
{
    // With type 0 the next release goes straight to the base class. The state of a half-drawn
    // shape lives in the scene, so the scene has to be told as well.
    type = 0;
    if (actScene)
        actScene->resetTempBuffers();
}

// The outline is in marker units near (0, 0), neither placed nor scaled; that is left to
// placePolygon. A type without a table row gives an empty polygon.
QPolygonF RVLPhotoEditorGraphicsView::createMarkerPolygon(int markerType) const
{
    QPolygonF polygon;
    if (const PolygonMarker* marker = polygonMarker(markerType)) {
        for (int i = 0; i < marker->count; ++i)
            polygon << QPointF(marker->vertices[i].x, marker->vertices[i].y);
    }
    return polygon;
}

// The path is put together in view coordinates and converted to the scene at the end. Types 5 to 8
// ignore point and lie at the view's top left corner, so the caller has to move them; 31 and 33
// are built around point.
QPainterPath RVLPhotoEditorGraphicsView::createMarkerPainterPath(int markerType, QPointF point) const
{
    QPainterPath path;
    if (markerType >= 5 && markerType <= 8) {
        // The outline of the block arrow four types earlier, traced back to
        // its first vertex.
        const QPolygonF outline = createMarkerPolygon(markerType - 4);
        // The types 5 to 8 become 1 to 4 here, which all have a table row, so the outline is not
        // empty and first() is valid.
        path.moveTo(outline.first());
        for (int i = 1; i < outline.size(); ++i)
            path.lineTo(outline.at(i));
        path.lineTo(outline.first());
    } else if (markerType == 31) {
        const double cx = point.x();
        const double cy = point.y();
        // The arms end about 10.6 from the centre (7.5 times the root of 2), well inside the
        // circle of radius 16.5.
        path.moveTo(cx - 7.5, cy - 7.5);
        path.lineTo(cx + 7.5, cy + 7.5);
        path.moveTo(cx - 7.5, cy + 7.5);
        path.lineTo(cx + 7.5, cy - 7.5);
        path.addEllipse(QRectF(cx - 16.5, cy - 16.5, 33, 33));
    } else if (markerType == 33) {
        const double cx = point.x();
        const double cy = point.y();
        path.moveTo(cx, cy - 16.5);
        path.lineTo(cx, cy + 16.5);
        // The slanted strokes reach about 16.2 from the centre, close to the 16.5 of the upright
        // one, and rise by about 29 degrees, which spreads the six arms almost evenly.
        path.moveTo(cx - 14.14, cy - 7.86);
        path.lineTo(cx + 14.14, cy + 7.86);
        path.moveTo(cx - 14.14, cy + 7.86);
        path.lineTo(cx + 14.14, cy - 7.86);
    } else {
        // Other types leave with an empty path, before the conversion.
        return path;
    }
    // Converting undoes the zoom: at half size, an outline 33 view pixels wide becomes 66 scene
    // units wide and still looks 33 pixels wide on screen.
    return mapToScene(path);
}

// As with polygonMarker, null is an ordinary answer that the dispatch in mouseReleaseEvent relies
// on.
const RVLPhotoEditorGraphicsView::Glyph* RVLPhotoEditorGraphicsView::glyph(int markerType)
{
    for (const Glyph& g : glyphs) {
        if (g.type == markerType)
            return &g;
    }
    return nullptr;
}

// Starts from the application's font, so an empty family keeps that one. The scale must be above
// 0, since Qt refuses point sizes of 0 or less.
QFont RVLPhotoEditorGraphicsView::glyphFont(const Glyph& glyph, double scale)
{
    QFont font = QApplication::font();
    if (glyph.family[0] != '\0')
        font.setFamily(QString::fromLatin1(glyph.family));
    font.setPointSizeF(glyph.pointFactor * scale);
    // 75 is the value of QFont::Bold on the 0 to 99 scale that setWeight takes here.
    if (glyph.bold)
        font.setWeight(75);
    return font;
}

// Comes last in the placing methods: they look up outlines and glyphs by type, which is 0 from
// here on.
void RVLPhotoEditorGraphicsView::finish()
{
    RVLShared::restoreCursor();
    type = 0;
}

// The band goes back to 0 together with the type; left at an even number, it would still tell the
// scene that a shape is being drawn. Needs an active scene.
void RVLPhotoEditorGraphicsView::finishShape()
{
    finish();
    actScene->setRubberbandingType(0);
}

// Measures the item as it is now, so outline, pen, font and text must be set before. A type 34
// diamond spans 0 to 33 and has its centre at (16.5, 16.5); for a click at (100, 80) it is put at
// (83.5, 63.5), and scaling it later keeps its centre on (100, 80).
void RVLPhotoEditorGraphicsView::placeAtClick(QGraphicsItem* item, const QPointF& point)
{
    const QPointF centre = item->boundingRect().center();
    item->setPos(point - centre);
    item->setTransformOriginPoint(centre);
}

void RVLPhotoEditorGraphicsView::placePolygon(const QPointF& point)
{
    auto* item = new QGraphicsPolygonItem(createMarkerPolygon(type));
    item->setBrush(actScene->markerColor());
    item->setFillRule(Qt::WindingFill);
    // The white border is measured in marker units and grows with the item: a width of 2 at scale
    // 3 covers 6 scene units. The pen of width 0 does not grow.
    if (hasWhiteBorder(type))
        item->setPen(markerPen(Qt::white, actScene->markerBorderWidth(), Qt::MiterJoin));
    else
        item->setPen(markerPen(actScene->markerColor(), 0, Qt::MiterJoin));
    makeMarker(item);
    actScene->addItem(item);
    placeAtClick(item, point);
    item->setSelected(true);
    // The outline itself stays in marker units. Type 1 is 55 by 35, so scale 2 makes it 110 by 70
    // in the scene, not counting the border. The centre stays put because placeAtClick has made it
    // the transform origin.
    item->setScale(actScene->defaultMarkerScaleFactor());
    finish();
}

void RVLPhotoEditorGraphicsView::placeOutlineArrow(const QPointF& q, const QPointF& point)
{
    // The path comes back in scene units at the corner of the view, and placeAtClick then moves it
    // to the click. No setScale follows, since the current zoom has already given the path its
    // size.
    auto* item = new QGraphicsPathItem(createMarkerPainterPath(type, q));
    item->setPen(markerPen(actScene->markerColor(), actScene->markerLineWidth(), Qt::MiterJoin));
    makeMarker(item);
    actScene->addItem(item);
    placeAtClick(item, point);
    item->setSelected(true);
    finish();
}

void RVLPhotoEditorGraphicsView::placeCentredPath(const QPointF& q)
{
    // Built around the exact pointer position already, so the item stays at
    // the origin.
    auto* item = new QGraphicsPathItem(createMarkerPainterPath(type, q));
    item->setPen(markerPen(actScene->markerColor(), actScene->markerLineWidth(), Qt::BevelJoin));
    makeMarker(item);
    actScene->addItem(item);
    // Only the turning centre is still needed. placeAtClick would shift the item by the fraction
    // of a view pixel that the truncated click point has lost.
    completeShape(item);
    finish();
}

void RVLPhotoEditorGraphicsView::placeFilledCircle(const QPointF& point)
{
    // The circle's own geometry is in scene coordinates and the item's position stays at the
    // origin, unlike the polygon markers, which are moved with setPos.
    auto* item = new QGraphicsEllipseItem(QRectF(point.x() - 15.5, point.y() - 15.5, 33, 33));
    item->setBrush(actScene->markerColor());
    item->setPen(markerPen(actScene->markerColor(), 0, Qt::BevelJoin));
    makeMarker(item);
    actScene->addItem(item);
    completeShape(item);
    // Scaling relies on the origin set by completeShape. About the default origin (0, 0), a circle
    // near (100, 100) would land near (200, 200) at scale 2.
    item->setScale(actScene->defaultMarkerScaleFactor());
    finish();
}

// The caller has already checked that glyph(type) is not null, so the result is used without
// another test.
void RVLPhotoEditorGraphicsView::placeGlyph(const QPointF& point)
{
    const Glyph* g = glyph(type);
    auto* item = new RVLGraphicsTextItem;
    item->setScene(actScene);
    // The marker scale goes into the font size and the item's own scale is left alone; applying
    // setScale as well would count it twice. The font has to be set before placeAtClick measures
    // the character.
    item->setFont(glyphFont(*g, actScene->defaultMarkerScaleFactor()));
    // A single code point has no terminating zero, so the length 1 must be passed along with its
    // address.
    const char32_t codePoint = g->codePoint;
    item->setPlainText(QString::fromUcs4(&codePoint, 1));
    item->setSymbol(true);
    makeMarker(item);
    actScene->addItem(item);
    placeAtClick(item, point);
    item->setSelected(true);

    // Merging a format that holds only the foreground colours the character and leaves its font as
    // it is. The size does not change, so this can follow the placing.
    QTextCursor cursor(item->document());
    cursor.select(QTextCursor::Document);
    QTextCharFormat format;
    format.setForeground(actScene->markerColor());
    cursor.mergeCharFormat(format);
    finish();
}

void RVLPhotoEditorGraphicsView::placeText(const QPointF& point)
{
    // With no text waiting, the method returns without finish(): the view stays armed, and a later
    // click can still place the text.
    const QTextDocument* pending = actScene->getActualTextDocument();
    if (!pending || pending->isEmpty())
        return;

    auto* item = new RVLGraphicsTextItem;
    item->setScene(actScene);
    item->setBold(actScene->textBold());
    item->setItalic(actScene->textItalic());
    item->setUnderlined(actScene->textUnderline());
    item->setFontFamily(actScene->fontFamily());
    item->setFontSize(actScene->fontSize());
    makeMarker(item);
    actScene->addItem(item);
    // The document goes in before placeAtClick, which centres the item by the size of its content.
    item->takeDocument(actScene->takeActualTextDocument());
    placeAtClick(item, point);
    item->setSelected(true);
    item->setColor(actScene->textColor());
    // Types 64 and 65 differ only in this flag. It has to be decided before finish() sets the type
    // to 0.
    if (type == 64)
        item->setSymbol(true);
    finish();
}

// A small state machine over the scene's band number. An odd band waits for the first point, and
// the even one after it means that the shape is being drawn. For type 66, a release at (10, 10) in
// band 1 adds a line without length and moves on to band 2; a release at (40, 50) gives the line
// its end, and finishShape returns to band 0. The first odd band must be set from outside; with a
// band that does not fit the type, nothing happens and the view stays armed.
void RVLPhotoEditorGraphicsView::drawShape(QMouseEvent* event, const QPointF& point)
{
    RVLPhotoEditorGraphicsScene* scene = actScene;
    const int band = scene->rubberbandingType();
    const QColor color = scene->markerColor();
    const int width = scene->markerLineWidth();

    // Start and end are set to the same point, so the band begins without extent and holds no
    // point from an earlier shape.
    auto startAt = [scene, &point](int nextBand) {
        scene->setRubberbandingStartPnt(point);
        scene->setRubberbandingEndPnt(point);
        scene->setRubberbandingType(nextBand);
    };

    switch (type) {
    case 66:
        if (band == 1) {
            auto* item = new QGraphicsLineItem(QLineF(point, point));
            item->setPen(markerPen(color, width, Qt::BevelJoin));
            makeMarker(item);
            scene->addItem(item);
            scene->setRubberbandingLineItem(item);
            startAt(2);
        } else if (band == 2) {
            // finishShape runs even when the item is gone; otherwise the view would stay armed in
            // band 2 with nothing to complete.
            if (QGraphicsLineItem* item = scene->rubberbandingLineItem()) {
                item->setLine(QLineF(scene->getRubberbandingStartPnt(), point));
                completeShape(item);
                // The scene is told to let go of the item, which stays in it as a finished marker.
                // A pointer left here would let later band handling reach it.
                scene->setRubberbandingLineItem(nullptr);
            }
            finishShape();
        }
        break;
    case 67:
    case 68:
        // The band, not the type, chooses the shape: 3 and 4 give a square, 5 and 6 a free
        // rectangle.
        if (band == 3 || band == 5) {
            auto* item = new QGraphicsRectItem(QRectF(point, QSizeF(0, 0)));
            item->setPen(markerPen(color, width, Qt::MiterJoin));
            makeMarker(item);
            scene->addItem(item);
            scene->setRubberbandingRectItem(item);
            startAt(band == 3 ? 4 : 6);
        } else if (band == 4 || band == 6) {
            if (QGraphicsRectItem* item = scene->rubberbandingRectItem()) {
                const QPointF start = scene->getRubberbandingStartPnt();
                // Normalizing allows drawing in any direction: from (50, 60) to (20, 10) the raw
                // rectangle has width -30 and height -50, and the normalized one starts at (20,
                // 10) with 30 by 50.
                item->setRect(band == 4 ? RVLPhotoEditorGraphicsScene::squareTowards(start, point)
                                        : QRectF(start, point).normalized());
                completeShape(item);
                scene->setRubberbandingRectItem(nullptr);
            }
            finishShape();
        }
        break;
    case 69:
    case 70:
        if (band == 7 || band == 9) {
            auto* item = new QGraphicsEllipseItem(band == 7 ? QRectF(0, 0, 0, 0) : QRectF(point, QSizeF(0, 0)));
            item->setPen(markerPen(color, width, Qt::BevelJoin));
            makeMarker(item);
            scene->addItem(item);
            scene->setRubberbandingEllipseItem(item);
            startAt(band == 7 ? 8 : 10);
        } else if (band == 8 || band == 10) {
            if (QGraphicsEllipseItem* item = scene->rubberbandingEllipseItem()) {
                const QPointF start = scene->getRubberbandingStartPnt();
                // Again the band decides: 8 leaves the geometry to circleAround, while 10 fits the
                // ellipse into the box between the two points, whichever way it was drawn.
                item->setRect(band == 8 ? RVLPhotoEditorGraphicsScene::circleAround(start, point)
                                        : QRectF(start, point).normalized());
                completeShape(item);
                scene->setRubberbandingEllipseItem(nullptr);
            }
            finishShape();
        }
        break;
    case 71:
        // A polyline uses two items: the path holds the vertices fixed so far, and a separate line
        // shows the next segment. The path thus changes only on a click.
        if (band == 11) {
            auto* item = new QGraphicsPathItem;
            item->setPath(startingAt(point));
            const QPen pen = markerPen(color, width, Qt::MiterJoin);
            item->setPen(pen);
            makeMarker(item);
            scene->addItem(item);
            scene->setRubberbandingPathItem(item);
            // The segment from the last vertex to the pointer.
            auto* segment = new QGraphicsLineItem(QLineF(point, point));
            segment->setPen(pen);
            segment->setFlag(QGraphicsItem::ItemIsMovable, true);
            scene->addItem(segment);
            scene->setRubberbandingLineItem(segment);
            startAt(12);
        } else if (band == 12) {
            // Ctrl with a click fixes one more vertex and ends the line, while the right button
            // ends it without one, even with Ctrl held. After clicks at A and B, a Ctrl click at C
            // gives A-B-C; a right click there gives A-B.
            const bool last = (event->modifiers() & Qt::ControlModifier) || event->button() == Qt::RightButton;
            if (last) {
                endPolyline(event->button() != Qt::RightButton, point);
            } else {
                // path() returns a copy, so the longer path has to be set again to show up.
                if (QGraphicsPathItem* item = scene->rubberbandingPathItem()) {
                    QPainterPath path = item->path();
                    path.lineTo(point);
                    item->setPath(path);
                }
                // The segment shrinks to the new vertex, and the start point moves there too, so
                // that the next segment begins where the path now ends.
                if (QGraphicsLineItem* segment = scene->rubberbandingLineItem())
                    segment->setLine(QLineF(point, point));
                scene->setRubberbandingStartPnt(point);
                scene->setRubberbandingEndPnt(point);
            }
        }
        break;
    case 72:
        if (band == 13) {
            auto* item = new QGraphicsPathItem;
            item->setPath(startingAt(point));
            item->setPen(markerPen(color, width, Qt::BevelJoin));
            makeMarker(item);
            scene->addItem(item);
            scene->setRubberbandingPathItem(item);
            // No start and end points are set here, as startAt would do: the second release
            // extends the path itself and does not read them.
            scene->setRubberbandingType(14);
        } else if (band == 14) {
            if (QGraphicsPathItem* item = scene->rubberbandingPathItem()) {
                QPainterPath path = item->path();
                path.lineTo(point);
                item->setPath(path);
                completeShape(item);
                scene->setRubberbandingPathItem(nullptr);
            }
            finishShape();
        }
        break;
    default:
        break;
    }
}

// Ends a polyline or a freehand line: the path stays as drawn (with one more
// vertex at point when asked) and the rubber segment goes.
void RVLPhotoEditorGraphicsView::endPolyline(bool withLastVertex, const QPointF& point)
{
    // Also reached from the Return key, for bands 12 and 14. completeShape comes after the
    // optional vertex, so that the centre takes it into account.
    if (QGraphicsPathItem* item = actScene->rubberbandingPathItem()) {
        if (withLastVertex) {
            QPainterPath path = item->path();
            path.lineTo(point);
            item->setPath(path);
        }
        completeShape(item);
    }
    actScene->setRubberbandingPathItem(nullptr);
    finishShape();
    // removeItem hands the segment back to the caller, who then has to delete it. The scene's
    // pointer is cleared as well, since it would otherwise lead to a deleted item.
    if (QGraphicsLineItem* segment = actScene->rubberbandingLineItem()) {
        actScene->removeItem(segment);
        delete segment;
        actScene->setRubberbandingLineItem(nullptr);
    }
}

void RVLPhotoEditorGraphicsView::mouseReleaseEvent(QMouseEvent* event)
{
    // Type 0 fails the lower bound, so an unarmed view keeps the ordinary handling for selecting
    // and moving items.
    if (!actScene || type < 1 || type > 72) {
        QGraphicsView::mouseReleaseEvent(event);
        return;
    }

    // q keeps the fractions of the release position, while point is the scene position of the
    // whole view pixel: 120.7 counts as 120.
    const QPointF q = event->localPos();
    const QPointF point = mapToScene(QPoint(int(q.x()), int(q.y())));

    // The first match wins, so a number may belong to one branch only. Together the branches cover
    // 1 to 72, with 66 to 72 left for drawShape; a new table row with one of those numbers would
    // take it away from there.
    if (polygonMarker(type))
        placePolygon(point);
    else if (type >= 5 && type <= 8)
        placeOutlineArrow(q, point);
    else if (type == 31 || type == 33)
        placeCentredPath(q);
    else if (type == 32)
        placeFilledCircle(point);
    else if (glyph(type))
        placeGlyph(point);
    else if (type == 64 || type == 65)
        placeText(point);
    else
        drawShape(event, point);

    // The base class gets the release after the marker is made, so the scene's own release
    // handling still runs for these clicks.
    QGraphicsView::mouseReleaseEvent(event);
}

void RVLPhotoEditorGraphicsView::keyPressEvent(QKeyEvent* event)
{
    // Escape works in steps: it first gives up an armed marker, with none armed it asks the editor
    // to hide its button boxes, and only when that does nothing either does the key go on to the
    // base class.
    if (event->key() == Qt::Key_Escape) {
        if (type != 0) {
            abortMarkerCreation();
            event->accept();
            return;
        }
        // The cast gives null when the direct parent is not the editor, for instance after the
        // view is put into another container; Escape then skips this step.
        auto* editor = qobject_cast<RVLPhotoEditor*>(parentWidget());
        if (editor && editor->hideButtonboxes()) {
            event->accept();
            return;
        }
    }
    // Only the polyline and the freehand line can be ended by key. The point passed is a dummy, as
    // no vertex is asked for. Enter on the number pad arrives as Key_Enter and is not handled
    // here.
    if (event->key() == Qt::Key_Return && actScene
        && (actScene->rubberbandingType() == 12 || actScene->rubberbandingType() == 14)) {
        endPolyline(false, QPointF());
        event->accept();
        return;
    }
    QGraphicsView::keyPressEvent(event);
}

// Takes the previous cursor off before setting the next. Setting one on each enter and leave
// without that would pile them up, and the single restore in finish() would leave some behind.
void RVLPhotoEditorGraphicsView::swapOverrideCursor(Qt::CursorShape shape)
{
    RVLShared::restoreCursor();
    QCursor cursor(shape);
    RVLShared::setCursor(cursor);
}

void RVLPhotoEditorGraphicsView::enterEvent(QEvent* event)
{
    if (type != 0)
        swapOverrideCursor(Qt::DragCopyCursor);
    QGraphicsView::enterEvent(event);
}

// Outside the view a click places nothing, which the forbidden cursor shows for as long as a type
// is armed. Without one, the cursor is left alone.
void RVLPhotoEditorGraphicsView::leaveEvent(QEvent* event)
{
    if (type != 0)
        swapOverrideCursor(Qt::ForbiddenCursor);
    QGraphicsView::leaveEvent(event);
}

// Runs on each show, so a view that was zoomed and then hidden comes back fitted to the whole
// photo.
void RVLPhotoEditorGraphicsView::showEvent(QShowEvent* event)
{
    QGraphicsView::showEvent(event);
    if (actScene) {
        // The first fit can take away the scroll bars shown for the unscaled
        // photo; once they are laid out, the second one uses the whole
        // viewport.
        fitInView(actScene->sceneRect(), Qt::KeepAspectRatio);
        // sendEvent handles the layout request before it returns, which the second fit depends on;
        // a posted event would arrive too late. It does not take ownership either, so the event
        // can live on the stack.
        QEvent layout(QEvent::LayoutRequest);
        QApplication::sendEvent(this, &layout);
        fitInView(actScene->sceneRect(), Qt::KeepAspectRatio);
    }
}
