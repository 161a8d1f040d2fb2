/*
 * Checks the shapes and fonts behind numbered photo markers: polygons by type, painter paths
 * mapped into the scene, and fonts with a character to draw. Each test is driven by rows from its
 * _data slot, keyed by marker type. The polygon test compares against vertex lists written as
 * text, and the outline test then takes those same polygons as its reference for the paths. The
 * path tests change the view's zoom and expect scene sizes to shrink by that factor, so marker
 * sizes hold in view pixels. The glyph tests go from the font description of a type to the font
 * that really draws its character.
 */
#include "RVLTestSupport.h"

#include "PhotoViewFixture.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QRawFont>
#include <QRegularExpression>
#include <QTextLayout>

// Qt Test pairs each slot with the slot of the same name plus _data and runs it once per row, so
// the two have to be renamed together. The column names and types given to addColumn must also
// match the QFETCH lines.
class TestPhotoMarkers : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void polygons_data();
    void polygons();
    void emptyShapes_data();
    void emptyShapes();
    void outlineArrows_data();
    void outlineArrows();
    void centredPaths_data();
    void centredPaths();
    void glyphFonts_data();
    void glyphFonts();
    void glyphsAreDrawable_data();
    void glyphsAreDrawable();

private:
    static QPolygonF parseVertices(const QString& text);
    PhotoViewFixture f;
};

// Qt Test calls this before every data row, not once per test function. The path tests multiply
// the view's transform by zoom and then divide by zoom alone, so each row has to start from a view
// at scale 1. A failure here keeps the row's test body from running.
void TestPhotoMarkers::init()
{
    QVERIFY(f.setUp(600));
}

void TestPhotoMarkers::cleanup()
{
    f.tearDown();
}

// "(35, 25) (55, 25) ..." as written in the marker catalogue.
QPolygonF TestPhotoMarkers::parseVertices(const QString& text)
{
    // The pattern takes digits and dots only, with exactly one space after the comma. A pair with
    // a minus sign or other spacing is skipped without an error, so the result just comes out
    // shorter. Text with no match gives an empty polygon.
    QPolygonF polygon;
    QRegularExpression vertex(QStringLiteral("\\(([0-9.]+), ([0-9.]+)\\)"));
    auto it = vertex.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        polygon << QPointF(m.captured(1).toDouble(), m.captured(2).toDouble());
    }
    return polygon;
}

// Coordinates are relative to the top left of the shape's bounding box, so the smallest x and y in
// every row are 0, and every arrow is 55 long in its direction. Types 1 to 4 repeat their first
// vertex at the end; the other rows leave the closing edge implied. Some rows start in the middle
// of an edge, such as type 13 at (55, 15.65) on the tail.
void TestPhotoMarkers::polygons_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("vertices");
    // clang-format off
    QTest::newRow("1 arrow 1 left") << 1 << "(35, 25) (55, 25) (55, 10) (20, 10) (20, 0) (0, 17.5) (20, 35) (20, 25) (35, 25)";
    QTest::newRow("2 arrow 1 right") << 2 << "(0, 15) (0, 25) (35, 25) (35, 35) (55, 17.5) (35, 0) (35, 10) (0, 10) (0, 15)";
    QTest::newRow("3 arrow 1 up") << 3 << "(30, 20) (25, 20) (25, 55) (10, 55) (10, 20) (0, 20) (17.5, 0) (35, 20) (30, 20)";
    QTest::newRow("4 arrow 1 down") << 4 << "(15, 0) (25, 0) (25, 35) (35, 35) (17.5, 55) (0, 35) (10, 35) (10, 0) (15, 0)";
    QTest::newRow("9 arrow 3 left") << 9 << "(36, 17.2) (55, 17.2) (55, 11.2) (15, 11.2) (15, 0) (0, 14.25) (15, 28.5) (15, 17.2)";
    QTest::newRow("10 arrow 3 right") << 10 << "(0, 14.2) (0, 11.2) (40, 11.2) (40, 0) (55, 14.25) (40, 28.5) (40, 17.2) (0, 17.2)";
    QTest::newRow("11 arrow 3 up") << 11 << "(14.2, 55) (17.2, 55) (17.2, 15) (28.5, 15) (14.2, 0) (0, 15) (11.2, 15) (11.2, 55)";
    QTest::newRow("12 arrow 3 down") << 12 << "(14.2, 0) (17.2, 0) (17.2, 40) (28.5, 40) (14.2, 55) (0, 40) (11.2, 40) (11.2, 0)";
    QTest::newRow("13 arrow 4 left") << 13 << "(55, 15.65) (55, 12.8) (10.55, 12.8) (22.51, 0) (15.1, 0) (0, 15.65) (15.1, 31.3) (22.51, 31.3) (10.55, 18.5) (55, 18.5)";
    QTest::newRow("14 arrow 4 right") << 14 << "(0, 15.65) (0, 12.8) (44.45, 12.8) (32.49, 0) (39.9, 0) (55, 15.65) (39.9, 31.3) (32.49, 31.3) (44.45, 18.5) (0, 18.5)";
    QTest::newRow("15 arrow 4 up") << 15 << "(15.65, 55) (12.8, 55) (12.8, 10.55) (0, 22.51) (0, 15.1) (15.65, 0) (31.3, 15.1) (31.3, 22.51) (18.5, 10.55) (18.5, 55)";
    QTest::newRow("16 arrow 4 down") << 16 << "(15.65, 0) (12.8, 0) (12.8, 44.45) (0, 32.49) (0, 39.9) (15.65, 55) (31.3, 39.9) (31.3, 32.49) (18.5, 44.45) (18.5, 0)";
    QTest::newRow("17 arrow 5 left") << 17 << "(55, 20.7) (55, 13.58) (26.26, 13.58) (40.29, 0) (21.05, 0) (0, 20.71) (21.05, 41.42) (40.29, 41.42) (26.26, 27.84) (55, 27.84)";
    QTest::newRow("18 arrow 5 right") << 18 << "(0, 20.7) (0, 13.58) (28.74, 13.58) (14.71, 0) (33.95, 0) (55, 20.71) (33.95, 41.42) (14.71, 41.42) (28.74, 27.84) (0, 27.84)";
    QTest::newRow("19 arrow 5 up") << 19 << "(20.7, 55) (27.84, 55) (27.84, 26.26) (41.42, 40.29) (41.42, 21.05) (20.71, 0) (0, 21.05) (0, 40.29) (13.58, 26.26) (13.58, 55)";
    QTest::newRow("20 arrow 5 down") << 20 << "(20.71, 0) (13.58, 0) (13.58, 28.74) (0, 14.71) (0, 33.95) (20.71, 55) (41.42, 33.95) (41.42, 14.71) (27.84, 28.74) (27.84, 0)";
    QTest::newRow("21 double arrow horizontal") << 21 << "(27.5, 7.27) (10.33, 7.27) (18.98, 0) (11.72, 0) (0, 10.06) (11.72, 20.12) (18.98, 20.12) (10.33, 12.85) (44.67, 12.85) (36.02, 20.12) (43.28, 20.12) (55, 10.06) (43.28, 0) (36.02, 0) (44.67, 7.27)";
    QTest::newRow("22 double arrow vertical") << 22 << "(7.27, 27.5) (7.27, 10.33) (0, 18.98) (0, 11.72) (10.06, 0) (20.12, 11.72) (20.12, 18.98) (12.85, 10.33) (12.85, 44.67) (20.12, 36.02) (20.12, 43.28) (10.06, 55) (0, 43.28) (0, 36.02) (7.27, 44.67)";
    QTest::newRow("27 triangle left") << 27 << "(17, 15) (17, 0) (0, 17) (17, 33)";
    QTest::newRow("28 triangle right") << 28 << "(0, 15) (0, 33) (17, 17) (0, 0)";
    QTest::newRow("29 triangle up") << 29 << "(15, 17) (0, 17) (17, 0) (33, 17)";
    QTest::newRow("30 triangle down") << 30 << "(15, 0) (33, 0) (17, 17) (0, 0)";
    QTest::newRow("34 diamond") << 34 << "(16.5, 0) (33, 16.5) (16.5, 33) (0, 16.5)";
    // clang-format on
}

void TestPhotoMarkers::polygons()
{
    QFETCH(int, type);
    QFETCH(QString, vertices);
    const QPolygonF expected = parseVertices(vertices);
    // Guards against vertex text that failed to parse. The shortest rows, the triangles and the
    // diamond, have exactly four vertices.
    QVERIFY(expected.size() >= 4);
    // The comparison goes vertex by vertex, so the starting point, the direction and a repeated
    // last vertex all count. The same outline begun at another corner would fail.
    QCOMPARE(f.view->createMarkerPolygon(type), expected);
}

// Polygon and path are separate answers for one type. Type 1 has only a polygon, type 5 only a
// path, and 32 and 35 have neither. 0, -1 and 73 must give two empty results.
void TestPhotoMarkers::emptyShapes_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("emptyPolygon");
    QTest::addColumn<bool>("emptyPath");
    QTest::newRow("0") << 0 << true << true;
    QTest::newRow("-1") << -1 << true << true;
    QTest::newRow("1 has no path") << 1 << false << true;
    QTest::newRow("5 outline has no polygon") << 5 << true << false;
    QTest::newRow("32 filled circle") << 32 << true << true;
    QTest::newRow("35 glyph") << 35 << true << true;
    QTest::newRow("73") << 73 << true << true;
}

void TestPhotoMarkers::emptyShapes()
{
    QFETCH(int, type);
    QFETCH(bool, emptyPolygon);
    QFETCH(bool, emptyPath);
    QCOMPARE(f.view->createMarkerPolygon(type).isEmpty(), emptyPolygon);
    QCOMPARE(f.view->createMarkerPainterPath(type, QPointF(100, 100)).isEmpty(), emptyPath);
}

void TestPhotoMarkers::outlineArrows_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<double>("zoom");
    for (int type = 5; type <= 8; ++type) {
        QTest::addRow("%d at zoom 1", type) << type << 1.0;
        QTest::addRow("%d at zoom 2", type) << type << 2.0;
    }
}

// The outline of the block arrow, traced from its first vertex back to it
// and mapped from view pixels into the scene; the point plays no part.
void TestPhotoMarkers::outlineArrows()
{
    QFETCH(int, type);
    QFETCH(double, zoom);
    f.view->scale(zoom, zoom);
    // Outline types 5 to 8 share their shape with block arrows 1 to 4, so type 7 is checked
    // against polygon 3.
    const QPolygonF vertices = f.view->createMarkerPolygon(type - 4);
    const QPainterPath path = f.view->createMarkerPainterPath(type, QPointF(123.4, 56.7));
    QCOMPARE(path, f.view->createMarkerPainterPath(type, QPointF(0, 0)));

    // The block arrows repeat their first vertex at the end; a line to the
    // point the path already stands on adds nothing.
    QPolygonF trace;
    // The index runs one past the end and wraps to vertex 0, which closes the outline. For type 5
    // the polygon has nine vertices, the last equal to the first; the tenth step meets that point
    // again and is dropped, leaving nine elements: one move and eight lines.
    for (int i = 0; i <= vertices.size(); ++i) {
        const QPointF v = vertices.at(i % vertices.size());
        if (trace.isEmpty() || trace.last() != v)
            trace << v;
    }
    QCOMPARE(path.elementCount(), trace.size());
    QVERIFY(path.elementAt(0).isMoveTo());
    // The scene position of the view's top left pixel. Adding an offset divided by zoom gives the
    // scene point for fractional pixels, which mapToScene cannot take because it works on whole
    // QPoint values. At zoom 2, vertex (35, 25) lands at origin + (17.5, 12.5).
    const QPointF origin = f.view->mapToScene(QPoint(0, 0));
    for (int i = 0; i < trace.size(); ++i) {
        const QPointF expected = origin + trace.at(i) / zoom;
        const QPainterPath::Element e = path.elementAt(i);
        QVERIFY2(qAbs(e.x - expected.x()) < 1e-9 && qAbs(e.y - expected.y()) < 1e-9, qPrintable(QString::number(i)));
        if (i > 0)
            QVERIFY(e.isLineTo());
    }
    QCOMPARE(QPointF(path.elementAt(path.elementCount() - 1)), QPointF(path.elementAt(0)));
    // Types 5 and 6 lie flat and 7 and 8 stand upright, hence the swapped sides. At zoom 2 the
    // flat ones measure 27.5 by 17.5 in the scene.
    QCOMPARE(path.boundingRect().size(), (type <= 6 ? QSizeF(55, 35) : QSizeF(35, 55)) / zoom);
}

void TestPhotoMarkers::centredPaths_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<double>("zoom");
    QTest::newRow("31 at zoom 1") << 31 << 1.0;
    QTest::newRow("31 at zoom 2") << 31 << 2.0;
    QTest::newRow("33 at zoom 1") << 33 << 1.0;
    QTest::newRow("33 at zoom 2") << 33 << 2.0;
}

// Strokes and circle around the exact point c, in view pixels.
void TestPhotoMarkers::centredPaths()
{
    QFETCH(int, type);
    QFETCH(double, zoom);
    f.view->scale(zoom, zoom);
    // The fractions matter: a path built from a point rounded to whole pixels would miss the 1e-9
    // tolerance below. At zoom 2 the first stroke of type 31 starts at x = (200.7 - 7.5) / 2 =
    // 96.6 from the origin.
    const QPointF c(200.7, 100.2);
    const QPainterPath path = f.view->createMarkerPainterPath(type, c);

    QList<QLineF> strokes;
    if (type == 31) {
        strokes << QLineF(c + QPointF(-7.5, -7.5), c + QPointF(7.5, 7.5))
                << QLineF(c + QPointF(-7.5, 7.5), c + QPointF(7.5, -7.5));
    } else {
        strokes << QLineF(c + QPointF(0, -16.5), c + QPointF(0, 16.5))
                << QLineF(c + QPointF(-14.14, -7.86), c + QPointF(14.14, 7.86))
                << QLineF(c + QPointF(-14.14, 7.86), c + QPointF(14.14, -7.86));
    }
    const QPointF origin = f.view->mapToScene(QPoint(0, 0));
    auto toScene = [&](const QPointF& p) { return origin + p / zoom; };
    // Each stroke takes two path elements, a move and a line, so stroke i sits at 2i and 2i + 1.
    // The strokes must come first in the path, in this order and direction.
    for (int i = 0; i < strokes.size(); ++i) {
        const QPainterPath::Element from = path.elementAt(2 * i);
        const QPainterPath::Element to = path.elementAt(2 * i + 1);
        QVERIFY(from.isMoveTo());
        QVERIFY(to.isLineTo());
        QVERIFY(QLineF(QPointF(from), toScene(strokes[i].p1())).length() < 1e-9);
        QVERIFY(QLineF(QPointF(to), toScene(strokes[i].p2())).length() < 1e-9);
    }
    const QRectF bounds = path.boundingRect();
    if (type == 31) {
        // The circle: inscribed in the square of side 33 from c - 16.5.
        QCOMPARE(path.elementCount(), 4 + 13);
        QVERIFY(QLineF(bounds.topLeft(), toScene(c - QPointF(16.5, 16.5))).length() < 1e-9);
        QCOMPARE(bounds.size(), QSizeF(33, 33) / zoom);
    } else {
        QCOMPARE(path.elementCount(), 6);
    }
    QVERIFY(QLineF(bounds.center(), toScene(c)).length() < 1e-9);
}

// The expected point size already includes the scale: type 60 expects 72 at scale 2, which is 36
// per unit, and type 23 expects 270 at scale 5, which is 54. A false in the bold column means the
// application font's own weight, whatever that is.
void TestPhotoMarkers::glyphFonts_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<double>("scale");
    QTest::addColumn<double>("pointSize");
    QTest::addColumn<QString>("family"); // empty: the application's
    QTest::addColumn<bool>("bold");
    QTest::newRow("60 on a 1200-px photo") << 60 << 2.0 << 72.0 << "" << true;
    QTest::newRow("37 keeps the weight") << 37 << 1.0 << 42.0 << "" << false;
    QTest::newRow("38 keeps the weight") << 38 << 1.5 << 63.0 << "" << false;
    QTest::newRow("36 in Arial") << 36 << 1.0 << 44.0 << "Arial" << true;
    QTest::newRow("49 in Arial Unicode MS") << 49 << 1.0 << 46.0 << "Arial Unicode MS" << false;
    QTest::newRow("58 in Lucida Sans Unicode") << 58 << 1.0 << 48.0 << "Lucida Sans Unicode" << true;
    QTest::newRow("23 hand") << 23 << 5.0 << 270.0 << "" << true;
    QTest::newRow("48 circled ten") << 48 << 1.0 << 32.0 << "" << true;
}

void TestPhotoMarkers::glyphFonts()
{
    QFETCH(int, type);
    QFETCH(double, scale);
    QFETCH(double, pointSize);
    QFETCH(QString, family);
    QFETCH(bool, bold);

    const RVLPhotoEditorGraphicsView::Glyph* glyph = RVLPhotoEditorGraphicsView::glyph(type);
    QVERIFY(glyph);
    const QFont font = RVLPhotoEditorGraphicsView::glyphFont(*glyph, scale);
    QCOMPARE(font.pointSizeF(), pointSize);
    // QFont::family() returns the family that was asked for, not the one matched on the system, so
    // the named families need not be installed for this to pass.
    QCOMPARE(font.family(), family.isEmpty() ? QApplication::font().family() : family);
    // 75 is QFont::Bold on the weight scale from 0 to 99.
    QCOMPARE(font.weight(), bold ? 75 : QApplication::font().weight());
}

void TestPhotoMarkers::glyphsAreDrawable_data()
{
    QTest::addColumn<int>("type");
    // Only types with a glyph description get a row, which is why the test can dereference the
    // pointer without checking it.
    for (int type = 1; type <= 72; ++type) {
        if (RVLPhotoEditorGraphicsView::glyph(type))
            QTest::addRow("%d", type) << type;
    }
}

// The glyph's character is laid out with a real glyph of an installed font,
// found through the font's own family or the fallback; an empty box would be
// glyph 0.
void TestPhotoMarkers::glyphsAreDrawable()
{
    QFETCH(int, type);
    const RVLPhotoEditorGraphicsView::Glyph* glyph = RVLPhotoEditorGraphicsView::glyph(type);
    const char32_t codePoint = glyph->codePoint;
    // Going through UCS-4 keeps a code point above U+FFFF whole; it becomes two QChars but should
    // still yield a single glyph index.
    const QString text = QString::fromUcs4(&codePoint, 1);

    QTextLayout layout(text, RVLPhotoEditorGraphicsView::glyphFont(*glyph, 1.0));
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    // One character must give one run with one index. More would mean it was split or drawn from
    // several pieces.
    QCOMPARE(runs.size(), 1);
    const QVector<quint32> indexes = runs.first().glyphIndexes();
    QCOMPARE(indexes.size(), 1);
    QVERIFY(indexes.first() != 0);

    // The run carries the font the layout really chose, which may be a fallback, so the remaining
    // checks use its family and not the requested one.
    const QRawFont rawFont = runs.first().rawFont();
    QVERIFY2(rawFont.supportsCharacter(uint(codePoint)), qPrintable(rawFont.familyName()));
    QFont installed(rawFont.familyName());
    QVERIFY(QFontDatabase().families().contains(rawFont.familyName()));
    QVERIFY(QFontMetrics(installed).inFontUcs4(uint(codePoint)));
}

RVL_TEST_MAIN(TestPhotoMarkers)
#include "tst_photomarkers.moc"
