/*
 * Drives the photo editor dialog with synthetic clicks, keys and pointer moves, then checks what
 * reaches the screen and the project. Each test opens a generated picture through the shared
 * fixture, places shapes, and queues the answers to message boxes before triggering whatever
 * raises them. The outcome is read from several sides: the dialog's visibility and result,
 * imageChanged, the global modifiedProject, the stored bytes and single pixels. QtTest runs init
 * and cleanup around every data row, so each row opens its own editor and leaves no box, answer or
 * window to the next.
 */
#include "RVLTestSupport.h"

#include "PhotoEditorFixture.h"

#include "photos/RVLGraphicsTextItem.h"
#include "project/RVLTooltips.h"

#include <QGraphicsEllipseItem>
#include <QGraphicsPolygonItem>
#include <QHelpEvent>
#include <QPainter>
#include <QTextDocument>
#include <QToolTip>

// The photo editor's frame, its ways out and the flattening of the drawing
// into the stored picture.
class TestPhotoEditor : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void bandAndScale_data();
    void bandAndScale();
    void bandIsFittedAfterResize();

    void okStoresOrNot_data();
    void okStoresOrNot();
    void okAbandonsHalfDrawnShape();
    void okPaintsOnlyIntoTheBand();
    void okPaintsInStackingOrder();
    void okPaintsTurnedAndScaledItemsAsShown();
    void okWithLostRowKeepsDialogOpen();

    void leaving_data();
    void leaving();
    void escapeDisarmsOrClosesBox_data();
    void escapeDisarmsOrClosesBox();
    void deleteRemovesSelection();
    void deleteDuringRubberBand();
    void viewHelpOncePerHover();
    void enterKeepsTheToolCursor();

private:
    // Reads the bytes from the project, not from the editor, so comparing two calls reveals any
    // write to storage even when the dialog itself reports nothing.
    QByteArray storedPicture() { return f.project->getImageData(f.imageId); }
    // One fixture serves the whole test object. It outlives the single test, which is why cleanup
    // closes it and each test begins with open.
    PhotoEditorFixture f;
};

void TestPhotoEditor::init()
{
    // viewHelpOncePerHover ends its loop with this global set to false, so it is put back before
    // each test.
    showToolTips = true;
}

void TestPhotoEditor::cleanup()
{
    // A message box that met no queued answer fails the test here, even if the test body never
    // looked for one.
    QCOMPARE(RVLModalAnswerer::instance()->unexpectedCount(), 0);
    // An answer still queued means that a box the test expected did not appear. Left in place, it
    // would answer a box of the next test.
    QCOMPARE(RVLModalAnswerer::instance()->pendingAnswers(), 0);
    // Tests compare the list of shown boxes with absolute counts and read its first entry, so it
    // has to start empty each time.
    RVLModalAnswerer::instance()->clearShown();
    f.close();
}

void TestPhotoEditor::bandAndScale_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QRect>("band");
    QTest::addColumn<double>("scale");
    QTest::addColumn<int>("lineWidth");
    // The band is the part of the photo that the editor works on. A portrait taller than 3:4 is
    // cut to that shape around its middle: 1080 * 4 / 3 = 1440 rows, starting at (1920 - 1440) / 2
    // = 240. The expected scale is the longer side divided by 600, here 1920 / 600 = 3.2.
    QTest::newRow("tall portrait 1080x1920") << QSize(1080, 1920) << QRect(0, 240, 1080, 1440) << 3.2 << 16;
    // Checks the rounding: 1001 * 4 / 3 = 1334.67 becomes 1334, and (2000 - 1334) / 2 gives the
    // top row 333.
    QTest::newRow("tall portrait 1001x2000") << QSize(1001, 2000) << QRect(0, 333, 1001, 1334) << 3.3333 << 16;
    QTest::newRow("portrait 3:4") << QSize(1500, 2000) << QRect(0, 0, 1500, 2000) << 3.3333 << 16;
    QTest::newRow("landscape 2000x1500") << QSize(2000, 1500) << QRect(0, 0, 2000, 1500) << 3.3333 << 16;
    // The line widths in this table fit five times the scale with the fraction dropped: 5 * 1.6667
    // = 8.33 gives 8, and 5 * 3.3333 = 16.67 gives 16.
    QTest::newRow("landscape 1000x750") << QSize(1000, 750) << QRect(0, 0, 1000, 750) << 1.6667 << 8;
    // Here 5 * 0.1667 = 0.83 drops to 0. Qt draws a pen of width 0 as a line one pixel wide at any
    // zoom, so the shape stays visible.
    QTest::newRow("tiny 100x80: hairline") << QSize(100, 80) << QRect(0, 0, 100, 80) << 0.1667 << 0;
}

void TestPhotoEditor::bandAndScale()
{
    QFETCH(QSize, size);
    QFETCH(QRect, band);
    QFETCH(double, scale);
    QFETCH(int, lineWidth);
    QVERIFY(f.open(RVLTest::quadrantPicture(size)));

    // Editor, scene and view must agree on the same rectangle; if one of them differed, the screen
    // would show another part than the one drawn into.
    QCOMPARE(f.editor->calcSceneRect(), band);
    QCOMPARE(f.scene()->sceneRect(), QRectF(band));
    QCOMPARE(f.view()->sceneRect(), QRectF(band));
    // Rounded to four decimals because the table holds four: 2000 / 600 = 3.33333... becomes
    // 3.3333, which QCOMPARE can match.
    QCOMPARE(qRound(f.scene()->defaultMarkerScaleFactor() * 10000) / 10000.0, scale);
    QCOMPARE(f.scene()->markerLineWidth(), lineWidth);
    QCOMPARE(f.scene()->markerBorderWidth(), 3.0);
    // The photo is itself a scene item, so 1 means that nothing is drawn. The counts in the other
    // tests include it as well.
    QCOMPARE(f.itemCount(), 1);
    QCOMPARE(f.photoItem()->pixmap().size(), size);
    QCOMPARE(f.editor->imageChanged, 0);
}

void TestPhotoEditor::bandIsFittedAfterResize()
{
    QVERIFY(f.open(RVLTest::quadrantPicture(QSize(1080, 1920))));
    // One size is nearly square and one is wide, so the fit has to be worked out anew after each
    // resize.
    for (const QSize& size : {QSize(800, 750), QSize(1400, 800)}) {
        f.editor->resize(size);
        // Lets the resize and the layout work it triggers reach the view before its viewport is
        // measured.
        QCoreApplication::processEvents();
        const QRect viewport = f.view()->viewport()->rect();
        // Converts the band from scene units to viewport pixels, so that both rectangles can be
        // compared directly.
        const QRect shown = f.view()->mapFromScene(QRectF(f.editor->calcSceneRect())).boundingRect();
        // The band must lie wholly inside the viewport; the extra pixel on each side absorbs
        // rounding in the mapping.
        QVERIFY2(viewport.adjusted(-1, -1, 1, 1).contains(shown), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                                               .arg(shown.x())
                                                                               .arg(shown.y())
                                                                               .arg(shown.width())
                                                                               .arg(shown.height())));
        // Being contained is not enough, as a tiny band would pass too. The proportions are kept,
        // so just one side has to fill the viewport: a 3:4 band in 600x400 is shown as 300x400,
        // where the heights match and the widths do not.
        QVERIFY2(qAbs(shown.width() - viewport.width()) <= 5 || qAbs(shown.height() - viewport.height()) <= 5,
                 qPrintable(QStringLiteral("%1x%2 in %3x%4").arg(shown.width()).arg(shown.height()).arg(viewport.width()).arg(viewport.height())));
    }
}

// What OK does before anything is painted: whether it asks, and what it
// stores when the question is answered with the given button.
void TestPhotoEditor::okStoresOrNot_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("asks");
    QTest::addColumn<bool>("stores");
    // The 0 is no real button. It is not queued, because asks is false in this row.
    QTest::newRow("nothing drawn") << "" << 0 << false << false;
    QTest::newRow("only turned") << "turn" << int(QMessageBox::Ok) << true << true;
    QTest::newRow("drawn, Abort") << "draw" << int(QMessageBox::Abort) << true << false;
    QTest::newRow("drawn, Ok") << "draw" << int(QMessageBox::Ok) << true << true;
}

void TestPhotoEditor::okStoresOrNot()
{
    QFETCH(QString, before);
    QFETCH(int, answer);
    QFETCH(bool, asks);
    QFETCH(bool, stores);
    const QImage picture = RVLTest::quadrantPicture(QSize(800, 600));
    QVERIFY(f.open(picture));
    // Taken after opening and before any change, so that a difference later on can come only from
    // the steps of this test.
    const QByteArray stored = storedPicture();
    if (before == "turn")
        f.tool("tbImageRotateLeft")->click();
    else if (before == "draw")
        f.place("tbSymbolFilledCircle", QPointF(500, 80));

    // The answer has to be waiting before OK is pressed, since the box comes up while that press
    // is being handled.
    if (asks)
        RVLModalAnswerer::instance()->answer(QMessageBox::StandardButton(answer));
    f.pressButton("pbOk");

    const QList<RVLShownBox> shown = RVLModalAnswerer::instance()->shown();
    QCOMPARE(shown.size(), asks ? 1 : 0);
    if (asks) {
        QCOMPARE(shown.first().title, QStringLiteral("Änderungen übernehmen"));
        QCOMPARE(shown.first().text, QStringLiteral("Ihre Änderungen werden jetzt in das Bild übernommen.\n"
                                                    "Dieser Vorgang lässt sich nicht rückgängig machen."));
    }
    // The dialog closes when there was nothing to ask about or the question was confirmed; Abort
    // leads back to the open editor.
    const bool closed = !asks || answer == QMessageBox::Ok;
    QCOMPARE(f.editor->isVisible(), !closed);
    if (closed)
        QCOMPARE(f.editor->result(), int(QDialog::Accepted));
    QCOMPARE(f.editor->imageChanged, stores ? 1 : 0);
    QCOMPARE(modifiedProject, stores);
    QCOMPARE(storedPicture() != stored, stores);
    if (stores) {
        const QImage back = f.project->getImagePixmap(f.imageId).toImage();
        QCOMPARE(back.size(), before == "turn" ? QSize(600, 800) : QSize(800, 600));
        // The quadrants are read row by row. A turn to the left brings the upper right one to the
        // upper left, so R G / B W becomes G W / R B. The small circle of the drawn case does not
        // change the four colours read.
        QCOMPARE(RVLTest::quadrantColours(back), before == "turn" ? QStringLiteral("GWRB") : QStringLiteral("RGBW"));
    }
    // After Abort the photo and the circle are both still there, so work can go on where it
    // stopped.
    if (before == "draw" && !closed)
        QCOMPARE(f.itemCount(), 2);
}

void TestPhotoEditor::okAbandonsHalfDrawnShape()
{
    // On a plain white picture any stray stroke shows up as a pixel that is not white.
    QImage white(600, 600, QImage::Format_RGB32);
    white.fill(Qt::white);
    QVERIFY(f.open(white));
    f.place("tbSymbolFilledCircle", QPointF(100, 100));
    f.tool("tbPolygon")->click();
    // The two clicks fix a segment from (300, 100) to (300, 500); the pointer move below then
    // stretches a loose one on to (500, 500).
    f.click(QPointF(300, 100));
    f.click(QPointF(300, 500));
    f.mouse(QEvent::MouseMove, QPointF(500, 500));
    QCOMPARE(f.itemCount(), 4); // photo, circle, polyline, rubber segment

    RVLModalAnswerer::instance()->answer(QMessageBox::Ok);
    f.pressButton("pbOk");
    QCOMPARE(f.editor->result(), int(QDialog::Accepted));
    const QImage painted = f.shownPicture();
    // The finished circle is painted, while the unfinished polygon is dropped as a whole.
    QCOMPARE(painted.pixelColor(100, 100), QColor(Qt::red));
    // The middle of the segment that was already clicked, followed by the middle of the one that
    // still followed the pointer.
    QCOMPARE(painted.pixelColor(300, 300), QColor(Qt::white));
    QCOMPARE(painted.pixelColor(400, 500), QColor(Qt::white));
}

// On a tall portrait only the band is drawn into: an arrow reaching above
// it leaves the rows above byte for byte as they were.
void TestPhotoEditor::okPaintsOnlyIntoTheBand()
{
    const QImage picture = RVLTest::quadrantPicture(QSize(1080, 1920));
    QVERIFY(f.open(picture));
    f.tool("tbArrow1")->click();
    f.boxButton("arrow1ButtonBox", 1)->click();
    QCOMPARE(f.view()->markerType(), 2);
    // Row 240 is the upper edge of the band, so the arrow lies across it.
    f.click(QPointF(810, 240));
    const QRectF arrow = f.scene()->items(Qt::DescendingOrder).first()->sceneBoundingRect();
    // Makes sure that the arrow reaches at least 40 rows to either side of the edge. Without this
    // the test could pass with nothing to cut off.
    QVERIFY(arrow.top() < 200 && arrow.bottom() > 280);

    RVLModalAnswerer::instance()->answer(QMessageBox::Ok);
    f.pressButton("pbOk");
    QCOMPARE(f.editor->imageChanged, 1);

    // Brought to the same pixel format as the shown picture, because whole rows are compared as
    // raw memory below.
    const QImage before = picture.convertToFormat(QImage::Format_RGB32);
    const QImage after = f.shownPicture();
    QCOMPARE(after.size(), before.size());
    for (int y = 0; y < 240; ++y)
        QVERIFY2(memcmp(before.constScanLine(y), after.constScanLine(y), size_t(before.bytesPerLine())) == 0,
                 qPrintable(QStringLiteral("row %1 changed").arg(y)));
    // Just inside the band, in a quadrant that was green before, the arrow must be there in its
    // exact colour.
    QCOMPARE(after.pixelColor(810, 250), QColor(Qt::red));
    QVERIFY(memcmp(before.constScanLine(260), after.constScanLine(260), size_t(before.bytesPerLine())) != 0);

    const QImage stored = f.project->getImagePixmap(f.imageId).toImage();
    QCOMPARE(stored.size(), QSize(1080, 1920));
    // The thumbnail keeps the proportions: 1080 / 8 = 135 and 1920 / 8 = 240.
    QCOMPARE(f.project->getImageThumbnailPixmap(f.imageId).size(), QSize(135, 240));
    const QColor red = stored.pixelColor(810, 250);
    // The picture read back from the project is held to a range, not to the exact red demanded of
    // the shown one.
    QVERIFY(red.red() > 200 && red.green() < 60 && red.blue() < 60);
}

void TestPhotoEditor::okPaintsInStackingOrder()
{
    QImage white(600, 600, QImage::Format_RGB32);
    white.fill(Qt::white);
    QVERIFY(f.open(white));
    f.place("tbSymbolFilledCircle", QPointF(300, 300));
    // The colour applies to what is placed from now on; the first circle has to stay red for the
    // check below.
    f.scene()->setMarkerColor(Qt::blue);
    f.place("tbSymbolFilledCircle", QPointF(305, 300));

    RVLModalAnswerer::instance()->answer(QMessageBox::Ok);
    f.pressButton("pbOk");
    const QImage painted = f.shownPicture();
    // Both circles cover this point, and the one placed later must win. Painting from the topmost
    // item down would leave red here.
    QCOMPARE(painted.pixelColor(302, 301), QColor(Qt::blue));
    // Lies 12 to the left of the first centre and 17 from the second, so the red circle alone
    // covers it.
    QCOMPARE(painted.pixelColor(288, 301), QColor(Qt::red));
}

// The picture after OK shows what the scene shows: a text turned by 30
// degrees and scaled by 1.21, and an ellipse turned by 30 degrees, painted
// with their transforms and pens.
void TestPhotoEditor::okPaintsTurnedAndScaledItemsAsShown()
{
    QImage white(1200, 900, QImage::Format_RGB32);
    white.fill(Qt::white);
    QVERIFY(f.open(white));
    RVLPhotoEditorGraphicsScene* scene = f.scene();

    QTextDocument typed;
    typed.setDefaultFont(QFont(QStringLiteral("DejaVu Sans"), 40, QFont::Bold));
    typed.setPlainText(QStringLiteral("Riss HH"));
    // The scene gets the text before type 65 is armed, as the next click on the view places it.
    scene->cloneActualTextDocument(&typed);
    f.view()->setMarkerType(65);
    f.click(QPointF(400, 300));
    // Descending order puts the topmost item first, which is the one just placed.
    QGraphicsItem* text = scene->items(Qt::DescendingOrder).first();
    QVERIFY(dynamic_cast<RVLGraphicsTextItem*>(text));

    f.tool("tbEllipse")->click();
    f.drag(QPointF(700, 500), QPointF(1000, 650));
    auto* ellipse = qgraphicsitem_cast<QGraphicsEllipseItem*>(scene->items(Qt::DescendingOrder).first());
    QVERIFY(ellipse);

    scene->clearSelection();
    // The rotate and scale buttons work on the selection, so each item is selected alone before
    // its turn.
    text->setSelected(true);
    f.tool("tbRotateRight")->click();
    f.tool("tbRotateRight")->click();
    f.tool("tbUpscale")->click();
    f.tool("tbUpscale")->click();
    // Two clicks of 15 degrees each, and below two steps of 1.1 each: 1.1 * 1.1 = 1.21.
    QCOMPARE(text->rotation(), 30.0);
    QCOMPARE(qRound(text->scale() * 100), 121);
    scene->clearSelection();
    ellipse->setSelected(true);
    f.tool("tbRotateRight")->click();
    f.tool("tbRotateRight")->click();
    // Selected items are drawn with a frame, which would count as ink in the expected image.
    scene->clearSelection();

    // The scene as the screen shows it, without the photo.
    QImage expected(1200, 900, QImage::Format_RGB32);
    expected.fill(Qt::white);
    f.photoItem()->hide();
    {
        // The inner block ends the painter before the image is read.
        QPainter painter(&expected);
        scene->render(&painter, QRectF(0, 0, 1200, 900), QRectF(0, 0, 1200, 900));
    }
    f.photoItem()->show();

    RVLModalAnswerer::instance()->answer(QMessageBox::Ok);
    f.pressButton("pbOk");
    QCOMPARE(f.editor->imageChanged, 1);
    const QImage painted = f.shownPicture();

    // Counts a pixel as ink when it is clearly darker than the white ground. Pure red has a grey
    // value of 87 and passes; the palest edge pixels of smoothed lines do not.
    auto inked = [](const QImage& image, int x, int y) { return qGray(image.pixel(x, y)) < 160; };
    int inkExpected = 0;
    int differing = 0;
    for (int y = 0; y < 900; ++y) {
        for (int x = 0; x < 1200; ++x) {
            const bool e = inked(expected, x, y);
            inkExpected += e;
            // Counts missing ink and surplus ink alike, so a shifted or wrongly turned item is
            // charged twice.
            differing += e != inked(painted, x, y);
        }
    }
    // Guards against comparing two nearly empty images.
    QVERIFY(inkExpected > 3000);
    // Edges may be smoothed differently, hence the tolerance: with 5000 inked pixels expected,
    // fewer than 500 may differ.
    QVERIFY2(differing < inkExpected / 10, qPrintable(QStringLiteral("%1 of %2").arg(differing).arg(inkExpected)));
}

void TestPhotoEditor::okWithLostRowKeepsDialogOpen()
{
    const QImage picture = RVLTest::quadrantPicture(QSize(800, 600));
    QVERIFY(f.open(picture));
    f.place("tbSymbolFilledCircle", QPointF(600, 150));
    // The row vanishes from the project while the dialog is open, so storing must fail after the
    // user has confirmed.
    QVERIFY(f.project->deleteImage(f.imageId));

    // The second round shows that a failed attempt leaves the editor as it was and can simply be
    // repeated.
    for (int attempt = 0; attempt < 2; ++attempt) {
        RVLModalAnswerer::instance()->answer(QMessageBox::Ok);
        // Two answers per attempt: the first for the question, the second for the error box that
        // follows it.
        RVLModalAnswerer::instance()->answer(QMessageBox::Ok);
        f.pressButton("pbOk");
        // The list keeps growing over both attempts, so the error is its last entry.
        const RVLShownBox error = RVLModalAnswerer::instance()->shown().last();
        QCOMPARE(error.icon, QMessageBox::Critical);
        QCOMPARE(error.title, QStringLiteral("Fehler"));
        QCOMPARE(error.text, QStringLiteral("Das Foto konnte nicht gespeichert werden."));
        QVERIFY(f.editor->isVisible());
        QCOMPARE(f.editor->imageChanged, 0);
        QCOMPARE(modifiedProject, false);
        // The drawing must not stay painted into the shown photo after the failure, or the next
        // attempt would paint it twice.
        QCOMPARE(f.shownPicture(), picture.convertToFormat(QImage::Format_RGB32));
        QCOMPARE(f.itemCount(), 2);
    }
}

void TestPhotoEditor::leaving_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("before");
    QTest::addColumn<bool>("asks");
    // Three ways out times three states give nine rows; a box is expected whenever something was
    // drawn or turned.
    for (const char* way : {"Cancel", "close button", "Escape"}) {
        QTest::addRow("%s, nothing", way) << way << "" << false;
        QTest::addRow("%s, drawing", way) << way << "draw" << true;
        QTest::addRow("%s, turned only", way) << way << "turn" << true;
    }
}

void TestPhotoEditor::leaving()
{
    QFETCH(QString, way);
    QFETCH(QString, before);
    QFETCH(bool, asks);
    QVERIFY(f.open(RVLTest::quadrantPicture(QSize(800, 600))));
    const QByteArray stored = storedPicture();
    if (before == "draw")
        f.place("tbSymbolX", QPointF(200, 150));
    else if (before == "turn")
        f.tool("tbImageRotateRight")->click();

    // Runs twice in the rows that ask, so both attempts take the same way out. The Escape row
    // relies on no tool being armed by then, as Escape would otherwise just disarm it.
    auto leave = [this, &way]() {
        if (way == "Cancel")
            f.pressButton("pbCancel");
        else if (way == "close button")
            f.editor->close();
        else
            QTest::keyClick(f.view(), Qt::Key_Escape);
    };
    if (asks) {
        // Abort first: the dialog must survive it, and the second attempt must ask again.
        RVLModalAnswerer::instance()->answer(QMessageBox::Abort);
        leave();
        QVERIFY(f.editor->isVisible());
        QCOMPARE(RVLModalAnswerer::instance()->shown().size(), 1);
        QCOMPARE(RVLModalAnswerer::instance()->shown().first().title, QStringLiteral("Änderungen verwerfen"));
        QCOMPARE(RVLModalAnswerer::instance()->shown().first().text,
                 QStringLiteral("Sollen die Änderungen verworfen werden?"));
        RVLModalAnswerer::instance()->answer(QMessageBox::Ok);
    }
    leave();
    QVERIFY(!f.editor->isVisible());
    QCOMPARE(f.editor->result(), int(QDialog::Rejected));
    // The boxes of both attempts add up: one aborted, one confirmed.
    QCOMPARE(RVLModalAnswerer::instance()->shown().size(), asks ? 2 : 0);
    QCOMPARE(f.editor->imageChanged, 0);
    QCOMPARE(modifiedProject, false);
    QCOMPARE(storedPicture(), stored);
}

void TestPhotoEditor::escapeDisarmsOrClosesBox_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<bool>("toView");
    QTest::newRow("tool armed, key in the view") << "tool" << true;
    QTest::newRow("tool armed, key in the dialog") << "tool" << false;
    QTest::newRow("half-drawn line") << "band" << true;
    QTest::newRow("box open, key in the view") << "box" << true;
    QTest::newRow("box open, key in the dialog") << "box" << false;
}

void TestPhotoEditor::escapeDisarmsOrClosesBox()
{
    QFETCH(QString, state);
    QFETCH(bool, toView);
    QVERIFY(f.open(RVLTest::quadrantPicture(QSize(800, 600))));
    if (state == "tool") {
        f.tool("tbSymbolDiamond")->click();
    } else if (state == "band") {
        f.tool("tbLine")->click();
        f.click(QPointF(100, 100));
        f.mouse(QEvent::MouseMove, QPointF(300, 300));
        QCOMPARE(f.itemCount(), 2);
    } else {
        f.tool("tbArrow5")->click();
        QCOMPARE(f.openBoxes(), QStringLiteral("arrow5ButtonBox"));
    }
    // The key goes either to the view or to the dialog itself, and both must react alike. The cast
    // gives the two branches a common pointer type.
    QTest::keyClick(toView ? static_cast<QWidget*>(f.view()) : f.editor.get(), Qt::Key_Escape);
    // Escape is used up by the tool, the half-drawn line or the box, so the dialog stays open.
    QVERIFY(f.editor->isVisible());
    QCOMPARE(f.view()->markerType(), 0);
    QCOMPARE(f.openBoxes(), QString());
    QCOMPARE(f.itemCount(), 1);
    QCOMPARE(f.scene()->rubberbandingType(), 0);
}

void TestPhotoEditor::deleteRemovesSelection()
{
    QVERIFY(f.open(RVLTest::quadrantPicture(QSize(800, 600))));
    // With nothing selected the key must do nothing; above all it must not take the photo away.
    QTest::keyClick(f.editor.get(), Qt::Key_Delete);
    QCOMPARE(f.itemCount(), 1);

    QGraphicsItem* first = f.place("tbSymbolDiamond", QPointF(100, 100));
    QGraphicsItem* second = f.place("tbSymbolFilledCircle", QPointF(300, 300));
    QGraphicsItem* kept = f.place("tbSymbolAsterisk", QPointF(500, 300));
    // Placing may leave items selected, so the selection is rebuilt to hold exactly two.
    f.scene()->clearSelection();
    first->setSelected(true);
    second->setSelected(true);
    QTest::keyClick(f.view(), Qt::Key_Delete);
    QCOMPARE(f.itemCount(), 2);
    // The other two pointers are not used after the key, because their items have left the scene.
    QVERIFY(f.scene()->items().contains(kept));
    QVERIFY(f.editor->isVisible());
}

// Deleting while a shape follows the pointer abandons the shape first, so
// the next pointer move finds no freed item (checked under ASan as well).
void TestPhotoEditor::deleteDuringRubberBand()
{
    QVERIFY(f.open(RVLTest::quadrantPicture(QSize(800, 600))));
    // All shapes run in one open editor, so each pass must also hand over a clean state to the
    // next.
    for (const char* shape : {"tbLine", "tbRect", "tbEllipse", "tbPolygon", "tbFreehand"}) {
        f.tool(shape)->click();
        f.click(QPointF(100, 100));
        f.mouse(QEvent::MouseMove, QPointF(200, 150));
        QVERIFY(f.itemCount() > 1);
        // Selects the unfinished shape as well, so the key meets an item that the scene is still
        // stretching.
        for (QGraphicsItem* item : f.scene()->items()) {
            if (item != f.photoItem())
                item->setSelected(true);
        }
        QTest::keyClick(f.view(), Qt::Key_Delete);
        QCOMPARE(f.itemCount(), 1);
        // With a leftover pointer, this move would stretch an item that is gone. The click after
        // it must place nothing, as the tool is disarmed too.
        f.mouse(QEvent::MouseMove, QPointF(300, 250));
        f.click(QPointF(300, 250));
        QCOMPARE(f.itemCount(), 1);
        QCOMPARE(f.view()->markerType(), 0);
        QVERIFY(!f.scene()->rubberbandingLineItem() && !f.scene()->rubberbandingRectItem()
                && !f.scene()->rubberbandingEllipseItem() && !f.scene()->rubberbandingPathItem());
    }
}

void TestPhotoEditor::viewHelpOncePerHover()
{
    for (bool on : {true, false}) {
        // Set before opening, so that the editor is built with the setting under test.
        showToolTips = on;
        QVERIFY(f.open(RVLTest::quadrantPicture(QSize(800, 600))));
        QWidget* view = f.view();
        const QString help = RVLTooltips::self()->text(99);
        QVERIFY(!help.isEmpty());
        // Entering the view arms the help again; without this event the second round would show
        // nothing.
        auto hover = [view]() {
            QEvent enter(QEvent::Enter);
            QApplication::sendEvent(view, &enter);
        };
        auto askForTip = [view]() {
            QHelpEvent tip(QEvent::ToolTip, QPoint(50, 50), view->mapToGlobal(QPoint(50, 50)));
            QApplication::sendEvent(view, &tip);
        };
        for (int hoverCount = 0; hoverCount < 2; ++hoverCount) {
            hover();
            askForTip();
            if (on) {
                QVERIFY(QToolTip::isVisible());
                QCOMPARE(QToolTip::text(), help);
            }
            // The second request within the same hover takes the tip away. Qt hides tips with a
            // short delay, hence the retrying check.
            askForTip();
            QTRY_VERIFY(!QToolTip::isVisible());
        }
        QCOMPARE(view->toolTip(), on ? help : QString());
        f.close();
    }
}

// Entering the view with a tool armed shows the drag-copy cursor, also
// after an earlier leave had set the forbidden one.
void TestPhotoEditor::enterKeepsTheToolCursor()
{
    QVERIFY(f.open(RVLTest::quadrantPicture(QSize(800, 600))));
    f.tool("tbSymbolDiamond")->click();
    QEvent leave(QEvent::Leave);
    // The event is sent directly, so the test does not depend on where the real pointer is.
    QApplication::sendEvent(f.view(), &leave);
    QVERIFY(QApplication::overrideCursor());
    QCOMPARE(QApplication::overrideCursor()->shape(), Qt::ForbiddenCursor);
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(f.view(), &enter);
    QCOMPARE(QApplication::overrideCursor()->shape(), Qt::DragCopyCursor);
    f.click(QPointF(200, 200));
    // Placing the symbol disarms the tool. A null result means that the whole stack of override
    // cursors is empty, so leaving and entering have not piled any up.
    QVERIFY(!QApplication::overrideCursor());
}

// The class with Q_OBJECT is defined in this source file, so its moc output has to be included
// after it.
RVL_TEST_MAIN(TestPhotoEditor)
#include "tst_photoeditor.moc"
