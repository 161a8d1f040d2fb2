/*
 * Drives the complete photo editor through its tool buttons and checks the resulting items, photo
 * and scene. A test opens a generated picture, whose size sets the scale for line widths and font
 * sizes, then places items, clicks a tool and reads back pens, brushes, rotation or text. Clicks
 * that open a dialog block until it closes, so the answer is queued with RVLModalAnswerer
 * beforehand. That answerer is shared by all tests, which is why cleanup() checks and empties it
 * before closing the editor.
 */
#include "RVLTestSupport.h"

#include "PhotoEditorFixture.h"

#include "photos/RVLGraphicsTextItem.h"
#include "widgets/RVLTextEditor.h"

#include <QAction>
#include <QGraphicsEllipseItem>
#include <QGraphicsLineItem>
#include <QGraphicsPolygonItem>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>

// The editing tools of the photo editor: line width, colour, turning and
// scaling the selected items, turning the photo, texts and custom symbols.
class TestPhotoEditorTools : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void lineWidthEntry_data();
    void lineWidthEntry();
    void lineWidthReachesOutlinesOnly();
    void colourOfSelectedAndLaterItems();
    void colourWithNothingSelected();
    void colourCancelled();
    void turnAndScaleItems();
    void ellipseScalesAboutItsCentre();
    void toolsWithoutSelection_data();
    void toolsWithoutSelection();
    void photoTurns_data();
    void photoTurns();
    void fourLeftTurnsGiveThePhotoBack();
    void turnedLandscapeShowsBand();
    void textIsEnteredThenPlaced();
    void textCancelledArmsNothing();
    void customSymbol();

private:
    // Shares its name with a test slot. QtTest runs only private slots without arguments, so this
    // overload is not taken for a test.
    QAction* lineWidthEntry(const QString& text) const;
    // The next text editor gets text and is closed with button.
    static void answerTextEditor(const QString& text, const char* button);
    static QColor textColourAt(QGraphicsItem* item, int position);
    PhotoEditorFixture f;
};

void TestPhotoEditorTools::init()
{
    // This flag is not a member of the class and would keep a value left by an earlier test, so it
    // is set again for each row.
    showToolTips = true;
}

void TestPhotoEditorTools::cleanup()
{
    QCOMPARE(RVLModalAnswerer::instance()->unexpectedCount(), 0);
    // An answer still queued means that an expected dialog never appeared. This also covers tests
    // that do not check the queue themselves.
    QCOMPARE(RVLModalAnswerer::instance()->pendingAnswers(), 0);
    // Several tests count the dialogs shown or look at the first one, so the list must start empty
    // for the next test.
    RVLModalAnswerer::instance()->clearShown();
    f.close();
}

// Compares the full menu text, padding included: one-digit widths carry two leading blanks, as in
// "  9pt", and "16pt" has none. Returns null if no entry matches.
QAction* TestPhotoEditorTools::lineWidthEntry(const QString& text) const
{
    for (QAction* action : f.lineWidthMenu()->actions()) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

// Must be called before the click that opens the editor. The text is copied into the callback;
// button is kept as a pointer and so has to be a string literal or live as long.
void TestPhotoEditorTools::answerTextEditor(const QString& text, const char* button)
{
    RVLModalAnswerer::instance()->answer([text, button](QWidget* widget) {
        auto* editor = qobject_cast<RVLTextEditor*>(widget);
        QVERIFY(editor);
        editor->getTextEdit()->setPlainText(text);
        QPushButton* press = editor->findChild<QPushButton*>(QLatin1String(button));
        QVERIFY(press);
        // Queued, so that the button is pressed by the dialog's event loop after this callback has
        // returned.
        QMetaObject::invokeMethod(press, "click", Qt::QueuedConnection);
    });
}

// Reads the colour from the character format in the document, not from the item's own attribute.
// charFormat() looks at the character before the cursor, hence the + 1: position 0 puts the cursor
// at 1 and reads the first character. The item must be a text item with more than position
// characters, as the cast is not checked.
QColor TestPhotoEditorTools::textColourAt(QGraphicsItem* item, int position)
{
    auto* text = dynamic_cast<RVLGraphicsTextItem*>(item);
    QTextCursor cursor(text->document());
    cursor.setPosition(position + 1);
    return cursor.charFormat().foreground().color();
}

// The expected width is points times scale, rounded, and at least 1. The scale is 1200 / 600 = 2
// or 240 / 600 = 0.4, so 9pt becomes 18, 1pt at 0.4 is raised to 1, and 4pt gives 1.6 and thus 2.
void TestPhotoEditorTools::lineWidthEntry_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("width");
    QTest::newRow("scale 2, 1pt") << QSize(1200, 900) << "  1pt" << 2;
    QTest::newRow("scale 2, 9pt") << QSize(1200, 900) << "  9pt" << 18;
    QTest::newRow("scale 2, 16pt") << QSize(1200, 900) << "16pt" << 32;
    QTest::newRow("scale 0.4, 1pt: raised to 1") << QSize(240, 180) << "  1pt" << 1;
    QTest::newRow("scale 0.4, 4pt: 1.6 rounds up") << QSize(240, 180) << "  4pt" << 2;
}

void TestPhotoEditorTools::lineWidthEntry()
{
    QFETCH(QSize, size);
    QFETCH(QString, entry);
    QFETCH(int, width);
    QVERIFY(f.open(RVLTest::quadrantPicture(size)));
    // Arms the line tool first, so that the checks below can show that choosing a width disarms
    // it.
    f.tool("tbLine")->click();
    QAction* action = lineWidthEntry(entry);
    QVERIFY(action);
    action->trigger();
    QCOMPARE(f.scene()->markerLineWidth(), width);
    QCOMPARE(f.view()->markerType(), 0);
    QCOMPARE(f.scene()->rubberbandingType(), 0);

    // The width entry has switched the tool off, so it must be clicked again before drawing.
    f.tool("tbLine")->click();
    f.drag(QPointF(10, 10), QPointF(100, 100));
    // In descending order the topmost item comes first; among items of equal z value that is the
    // one added last. The same lookup finds newly drawn items throughout these tests.
    auto* line = qgraphicsitem_cast<QGraphicsLineItem*>(f.scene()->items(Qt::DescendingOrder).first());
    QVERIFY(line);
    QCOMPARE(line->pen().width(), width);
}

// Sets up five kinds of items, selects them together and changes the line width once. Only the
// drawn circle and the outline arrow may follow; the filled circle, the filled arrow and the text
// have to stay as they were.
void TestPhotoEditorTools::lineWidthReachesOutlinesOnly()
{
    QVERIFY(f.open(RVLTest::quadrantPicture(QSize(600, 450))));
    auto* filled = qgraphicsitem_cast<QGraphicsEllipseItem*>(f.place("tbSymbolFilledCircle", QPointF(100, 100)));
    f.tool("tbCircle")->click();
    f.drag(QPointF(300, 200), QPointF(340, 200));
    auto* outlined = qgraphicsitem_cast<QGraphicsEllipseItem*>(f.scene()->items(Qt::DescendingOrder).first());
    QGraphicsItem* text = f.place("tbTextSymbol2", QPointF(500, 100));
    f.tool("tbArrow1")->click();
    f.boxButton("arrow1ButtonBox", 0)->click();
    f.click(QPointF(100, 300));
    auto* arrow = qgraphicsitem_cast<QGraphicsPolygonItem*>(f.scene()->items(Qt::DescendingOrder).first());
    QGraphicsItem* outlineArrow = nullptr;
    f.tool("tbArrow2")->click();
    f.boxButton("arrow2ButtonBox", 1)->click();
    f.click(QPointF(300, 350));
    outlineArrow = f.scene()->items(Qt::DescendingOrder).first();
    QVERIFY(filled && outlined && text && arrow && outlineArrow);
    // Copied before the change, because the filled arrow has a pen of its own that must come
    // through unaltered.
    const QPen arrowPen = arrow->pen();
    // The photo is an item of the same scene and is left out of the selection.
    for (QGraphicsItem* item : f.scene()->items()) {
        if (item != f.photoItem())
            item->setSelected(true);
    }
    const QString html = dynamic_cast<RVLGraphicsTextItem*>(text)->toHtml();

    lineWidthEntry("12pt")->trigger();
    // A picture 600 wide has scale 1, so 12pt gives a pen of exactly 12.
    QCOMPARE(outlined->pen().width(), 12);
    QCOMPARE(qgraphicsitem_cast<QGraphicsPathItem*>(outlineArrow)->pen().width(), 12);
    QCOMPARE(outlined->pen().color(), QColor(Qt::red));
    QCOMPARE(filled->pen().widthF(), 0.0);
    QCOMPARE(arrow->pen(), arrowPen);
    QCOMPARE(dynamic_cast<RVLGraphicsTextItem*>(text)->toHtml(), html);
}

// The colour goes to a different place in each kind of item: the brush of filled shapes, the pen
// of outlined ones, the characters of text symbols. The colour chosen also becomes the marker
// colour for items placed later.
void TestPhotoEditorTools::colourOfSelectedAndLaterItems()
{
    QVERIFY(f.open(RVLTest::quadrantPicture(QSize(600, 450))));
    f.tool("tbArrow1")->click();
    f.boxButton("arrow1ButtonBox", 1)->click();
    f.click(QPointF(100, 100));
    auto* bordered = qgraphicsitem_cast<QGraphicsPolygonItem*>(f.scene()->items(Qt::DescendingOrder).first());
    auto* diamond = qgraphicsitem_cast<QGraphicsPolygonItem*>(f.place("tbSymbolDiamond", QPointF(300, 100)));
    f.tool("tbNumberSymbols")->click();
    f.boxButton("numberSymbolsButtonBox", 6)->click();
    f.click(QPointF(500, 100));
    QGraphicsItem* number = f.scene()->items(Qt::DescendingOrder).first();
    f.tool("tbRect")->click();
    f.drag(QPointF(100, 300), QPointF(200, 380));
    auto* rect = qgraphicsitem_cast<QGraphicsRectItem*>(f.scene()->items(Qt::DescendingOrder).first());
    QGraphicsItem* unselected = f.place("tbSymbolFilledCircle", QPointF(500, 350));
    QVERIFY(bordered && diamond && number && rect && unselected);
    QCOMPARE(bordered->pen().color(), QColor(Qt::white));
    QCOMPARE(diamond->pen().widthF(), 0.0);
    // Starts from an empty selection, so that exactly the four items listed are selected and the
    // filled circle is not.
    f.scene()->clearSelection();
    for (QGraphicsItem* item : QList<QGraphicsItem*>{bordered, diamond, number, rect})
        item->setSelected(true);

    const QColor blue(0, 0, 255);
    RVLModalAnswerer::instance()->answerColorDialog(blue);
    f.tool("tbColor")->click();
    QCOMPARE(RVLModalAnswerer::instance()->shown().size(), 1);
    QCOMPARE(RVLModalAnswerer::instance()->shown().first().className, QStringLiteral("QColorDialog"));
    QCOMPARE(RVLModalAnswerer::instance()->shown().first().title, QStringLiteral("Objektfarbe wählen"));

    QCOMPARE(bordered->brush().color(), blue);
    // The white border of this arrow is kept, whereas the pen of the borderless diamond follows
    // its fill.
    QCOMPARE(bordered->pen().color(), QColor(Qt::white));
    QCOMPARE(diamond->brush().color(), blue);
    QCOMPARE(diamond->pen().color(), blue);
    // Both the characters and the item's stored colour have to change; either one could lag behind
    // the other.
    QCOMPARE(textColourAt(number, 0), blue);
    QCOMPARE(dynamic_cast<RVLGraphicsTextItem*>(number)->color(), blue);
    QCOMPARE(rect->pen().color(), blue);
    QCOMPARE(qgraphicsitem_cast<QGraphicsEllipseItem*>(unselected)->brush().color(), QColor(Qt::red));
    QCOMPARE(f.scene()->markerColor(), blue);
}

// Without a selection the colour dialog still opens, unlike the turning and scaling tools, which
// show a hint instead. Existing items keep their colour and the next one placed takes the new one.
void TestPhotoEditorTools::colourWithNothingSelected()
{
    QVERIFY(f.open(RVLTest::quadrantPicture(QSize(600, 450))));
    auto* earlier = qgraphicsitem_cast<QGraphicsPolygonItem*>(f.place("tbSymbolDiamond", QPointF(300, 100)));
    f.scene()->clearSelection();
    RVLModalAnswerer::instance()->answerColorDialog(Qt::green);
    f.tool("tbColor")->click();
    QCOMPARE(earlier->brush().color(), QColor(Qt::red));
    auto* later = qgraphicsitem_cast<QGraphicsPolygonItem*>(f.place("tbSymbolDiamond", QPointF(300, 300)));
    QCOMPARE(later->brush().color(), QColor(Qt::green));
}

void TestPhotoEditorTools::colourCancelled()
{
    QVERIFY(f.open(RVLTest::quadrantPicture(QSize(600, 450))));
    auto* diamond = qgraphicsitem_cast<QGraphicsPolygonItem*>(f.place("tbSymbolDiamond", QPointF(300, 100)));
    diamond->setSelected(true);
    f.tool("tbSymbolX")->click();
    // An invalid colour is what QColorDialog returns when it is cancelled.
    RVLModalAnswerer::instance()->answerColorDialog(QColor());
    f.tool("tbColor")->click();
    QCOMPARE(diamond->brush().color(), QColor(Qt::red));
    QCOMPARE(f.scene()->markerColor(), QColor(Qt::red));
    // The tool armed above is switched off even though no colour was chosen.
    QCOMPARE(f.view()->markerType(), 0);
}

void TestPhotoEditorTools::turnAndScaleItems()
{
    QVERIFY(f.open(RVLTest::quadrantPicture(QSize(1200, 900))));
    QGraphicsItem* arrow = f.place("tbSymbolDiamond", QPointF(300, 300));
    QGraphicsItem* glyph = f.place("tbTextSymbol1", QPointF(800, 300));
    const QPointF arrowCentre = arrow->sceneBoundingRect().center();
    // Clears the selection first so that exactly the diamond and the glyph are turned and scaled.
    f.scene()->clearSelection();
    arrow->setSelected(true);
    glyph->setSelected(true);

    f.tool("tbRotateRight")->click();
    QCOMPARE(arrow->rotation(), 15.0);
    QCOMPARE(glyph->rotation(), 15.0);
    // Steps are 15 degrees: one to the right gives 15, and two to the left bring it to -15.
    f.tool("tbRotateLeft")->click();
    f.tool("tbRotateLeft")->click();
    QCOMPARE(arrow->rotation(), -15.0);
    QCOMPARE(f.photoItem()->rotation(), 0.0);

    const double s = arrow->scale();
    QCOMPARE(s, 2.0);
    f.tool("tbUpscale")->click();
    QCOMPARE(arrow->scale(), s * 1.1);
    // The glyph starts from scale 1, the diamond from 2. Both are multiplied by the same 1.1,
    // giving 1.1 and 2.2.
    QCOMPARE(glyph->scale(), 1.1);
    f.tool("tbDownscale")->click();
    QCOMPARE(arrow->scale(), s * 1.1 * 0.9091);
    QVERIFY(qAbs(arrow->sceneBoundingRect().center().x() - arrowCentre.x()) < 0.5);
    QVERIFY(qAbs(arrow->sceneBoundingRect().center().y() - arrowCentre.y()) < 0.5);
    // One step up and down multiplies by 1.1 * 0.9091 = 1.00001, so the size drifts slightly. With
    // the pair above this makes ten rounds, about 1.0001 in total, which is just inside the
    // tolerance of 0.000101.
    for (int i = 0; i < 9; ++i) {
        f.tool("tbUpscale")->click();
        f.tool("tbDownscale")->click();
    }
    QVERIFY(qAbs(arrow->scale() / s - 1.0) < 0.000101);
    QCOMPARE(f.photoItem()->scale(), 1.0);
}

// An ellipse is resized through its rectangle while its item scale stays 1, so the pen keeps its
// width. Its centre must not move in the scene.
void TestPhotoEditorTools::ellipseScalesAboutItsCentre()
{
    QVERIFY(f.open(RVLTest::quadrantPicture(QSize(600, 450))));
    f.tool("tbEllipse")->click();
    f.drag(QPointF(100, 100), QPointF(300, 200));
    auto* ellipse = qgraphicsitem_cast<QGraphicsEllipseItem*>(f.scene()->items(Qt::DescendingOrder).first());
    QVERIFY(ellipse);
    f.scene()->clearSelection();
    ellipse->setSelected(true);
    const QRectF rect = ellipse->rect();
    const QPointF centre = ellipse->sceneBoundingRect().center();
    const int penWidth = ellipse->pen().width();

    f.tool("tbUpscale")->click();
    QCOMPARE(ellipse->rect().size(), rect.size() * 1.1);
    QCOMPARE(ellipse->scale(), 1.0);
    QVERIFY(QLineF(ellipse->sceneBoundingRect().center(), centre).length() < 1e-6);
    // The origin has to follow the new rectangle; with the old one a later turn would swing the
    // ellipse off its centre.
    QCOMPARE(ellipse->transformOriginPoint(), ellipse->boundingRect().center());
    f.tool("tbDownscale")->click();
    // Shrinking uses 0.9 here, not 0.9091, so up and down does not restore the size: a width of
    // 200 would go to 220 and then to 198.
    QCOMPARE(ellipse->rect().size(), rect.size() * 1.1 * 0.9);
    QVERIFY(QLineF(ellipse->sceneBoundingRect().center(), centre).length() < 1e-6);
    QCOMPARE(ellipse->pen().width(), penWidth);

    // Turning goes about the new centre.
    f.tool("tbRotateRight")->click();
    QVERIFY(QLineF(ellipse->sceneBoundingRect().center(), centre).length() < 1e-6);
}

void TestPhotoEditorTools::toolsWithoutSelection_data()
{
    QTest::addColumn<QString>("tool");
    QTest::addColumn<QString>("title");
    QTest::newRow("turn right") << "tbRotateRight" << "Objekte drehen";
    QTest::newRow("turn left") << "tbRotateLeft" << "Objekte drehen";
    QTest::newRow("enlarge") << "tbUpscale" << "Objekt vergrößern";
    QTest::newRow("shrink") << "tbDownscale" << "Objekt verkleinern";
}

void TestPhotoEditorTools::toolsWithoutSelection()
{
    QFETCH(QString, tool);
    QFETCH(QString, title);
    QVERIFY(f.open(RVLTest::quadrantPicture(QSize(600, 450))));
    QGraphicsItem* item = f.place("tbSymbolDiamond", QPointF(300, 100));
    f.scene()->clearSelection();
    // Opens a button box, so that the last check can show the tool closes it even when there is
    // nothing to turn or scale.
    f.tool("tbArrow2")->click();
    RVLModalAnswerer::instance()->answer(QMessageBox::Ok);
    // The temporary byte array lives until the end of the full statement, so its pointer stays
    // valid through the click.
    f.tool(tool.toLatin1().constData())->click();
    const QList<RVLShownBox> shown = RVLModalAnswerer::instance()->shown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first().icon, QMessageBox::Information);
    QCOMPARE(shown.first().title, title);
    QCOMPARE(shown.first().text,
             QStringLiteral("Sie haben kein Objekt ausgewählt.\nSie wählen ein Objekt aus, indem Sie es anklicken.\n"
                            "Sie wählen mehrere Objekte aus, indem Sie sie bei gedrückter Strg-Taste anklicken.\n"));
    QCOMPARE(item->rotation(), 0.0);
    QCOMPARE(item->scale(), 1.0);
    QCOMPARE(f.openBoxes(), QString());
}

// Read row by row, both strings fit a picture that starts as RGBW. A left turn moves G from top
// right to top left and W to top right, giving GWRB; a right turn moves B from bottom left to top
// left, giving BRWG.
void TestPhotoEditorTools::photoTurns_data()
{
    QTest::addColumn<QString>("tool");
    QTest::addColumn<QString>("colours");
    QTest::newRow("left") << "tbImageRotateLeft" << "GWRB";
    QTest::newRow("right") << "tbImageRotateRight" << "BRWG";
}

// A photo turn changes neither the armed tool nor an open box.
void TestPhotoEditorTools::photoTurns()
{
    QFETCH(QString, tool);
    QFETCH(QString, colours);
    QVERIFY(f.open(RVLTest::quadrantPicture(QSize(800, 600))));
    f.tool("tbSymbolX")->click();
    f.tool(tool.toLatin1().constData())->click();
    QCOMPARE(f.view()->markerType(), 31);
    QCOMPARE(RVLTest::quadrantColours(f.shownPicture()), colours);
    QCOMPARE(f.photoItem()->pixmap().size(), QSize(600, 800));
    QCOMPARE(f.scene()->sceneRect(), QRectF(0, 0, 600, 800));

    // The second turn runs with a box open and swaps width and height back to 800 by 600.
    f.tool("tbArrow3")->click();
    f.tool(tool.toLatin1().constData())->click();
    QCOMPARE(f.openBoxes(), QStringLiteral("arrow3ButtonBox"));
    QCOMPARE(f.photoItem()->pixmap().size(), QSize(800, 600));
}

void TestPhotoEditorTools::fourLeftTurnsGiveThePhotoBack()
{
    const QImage picture = RVLTest::quadrantPicture(QSize(800, 600));
    QVERIFY(f.open(picture));
    QGraphicsItem* item = f.place("tbSymbolDiamond", QPointF(650, 100));
    const QRectF where = item->sceneBoundingRect();
    for (int i = 0; i < 4; ++i)
        f.tool("tbImageRotateLeft")->click();
    // QImage equality includes the pixel format, so the source is converted before comparing.
    // Quarter turns must lose no pixel.
    QCOMPARE(f.shownPicture(), picture.convertToFormat(QImage::Format_RGB32));
    QCOMPARE(item->sceneBoundingRect(), where);
    QCOMPARE(f.scene()->sceneRect(), QRectF(0, 0, 800, 600));

    // The turns still count as a change.
    RVLModalAnswerer::instance()->answer(QMessageBox::Ok);
    // The picture now equals the one opened, yet closing with OK still brings up one message and
    // reports a change.
    f.pressButton("pbOk");
    QCOMPARE(RVLModalAnswerer::instance()->shown().size(), 1);
    QCOMPARE(f.editor->imageChanged, 1);
}

void TestPhotoEditorTools::turnedLandscapeShowsBand()
{
    QVERIFY(f.open(RVLTest::quadrantPicture(QSize(2000, 1200))));
    QCOMPARE(f.scene()->sceneRect(), QRectF(0, 0, 2000, 1200));
    f.tool("tbImageRotateRight")->click();
    // The turned photo is 1200 wide and 2000 high, but the scene shows only a band of it. Its
    // height is 1200 * 4 / 3 = 1600, and (2000 - 1600) / 2 = 200 is left out above and below.
    QCOMPARE(f.editor->calcSceneRect(), QRect(0, 200, 1200, 1600));
    QCOMPARE(f.scene()->sceneRect(), QRectF(0, 200, 1200, 1600));
    QCOMPARE(f.view()->sceneRect(), QRectF(0, 200, 1200, 1600));
    // The marker scale stays at 2000 / 600 after the turn and does not drop to 1200 / 600.
    QCOMPARE(f.scene()->defaultMarkerScaleFactor(), 2000 / 600.0);
}

void TestPhotoEditorTools::textIsEnteredThenPlaced()
{
    QVERIFY(f.open(RVLTest::quadrantPicture(QSize(1200, 900)))); // scale 2
    // Leaves a box open, so the check after the text tool shows that it has been closed.
    f.tool("tbArrow1")->click();
    answerTextEditor(QStringLiteral("Riss im Putz"), "pbOk");
    f.tool("tbText")->click();
    QCOMPARE(RVLModalAnswerer::instance()->pendingAnswers(), 0);
    QCOMPARE(f.openBoxes(), QString());
    // The text type is armed only once the editor has been accepted; the click that follows places
    // the pending document.
    QCOMPARE(f.view()->markerType(), 65);

    f.click(QPointF(300, 300));
    auto* text = dynamic_cast<RVLGraphicsTextItem*>(f.scene()->items(Qt::DescendingOrder).first());
    QVERIFY(text);
    QCOMPARE(text->toPlainText(), QStringLiteral("Riss im Putz"));
    QVERIFY(!text->isSymbol());
    QCOMPARE(text->fontFamily(), QStringLiteral("Arial"));
    // Texts are black by default, while symbols take the marker colour.
    QCOMPARE(text->color(), QColor(Qt::black));
    QTextCursor cursor(text->document());
    cursor.movePosition(QTextCursor::End);
    // 32 points at scale 2 correspond to a nominal size of 16.
    QCOMPARE(cursor.charFormat().fontPointSize(), 32.0);
    QCOMPARE(f.view()->markerType(), 0);
}

void TestPhotoEditorTools::textCancelledArmsNothing()
{
    QVERIFY(f.open(RVLTest::quadrantPicture(QSize(600, 450))));
    answerTextEditor(QStringLiteral("verworfen"), "pbCancel");
    f.tool("tbText")->click();
    QCOMPARE(f.view()->markerType(), 0);
    QVERIFY(!f.scene()->getActualTextDocument());
    f.click(QPointF(300, 200));
    // Only the photo remains: with no type armed and no pending document, the click places
    // nothing.
    QCOMPARE(f.itemCount(), 1);
}

void TestPhotoEditorTools::customSymbol()
{
    QVERIFY(f.open(RVLTest::quadrantPicture(QSize(1200, 900))));
    // Set before the editor is opened, since the finished symbol is expected in this colour.
    f.scene()->setMarkerColor(QColor(0, 128, 0));
    f.tool("tbOtherTextSymbols")->click();
    QPushButton* custom = f.boxButton("textSymbolsButtonBox", 15);
    QCOMPARE(custom->toolTip(), QStringLiteral("Eigenes Symbol erstellen"));

    // The text editor's one-time hint on symbols comes first.
    RVLModalAnswerer::instance()->answer(QMessageBox::Ok);
    // Queued second, because answers are taken in order and the hint appears before the editor.
    answerTextEditor(QStringLiteral("\u2605"), "pbOk");
    custom->click();
    QCOMPARE(RVLModalAnswerer::instance()->pendingAnswers(), 0);
    QCOMPARE(f.openBoxes(), QString());
    QCOMPARE(f.view()->markerType(), 64);
    QCOMPARE(RVLModalAnswerer::instance()->shown().first().title, QStringLiteral("Eigenes Symbol erstellen"));

    f.click(QPointF(600, 450));
    auto* symbol = dynamic_cast<RVLGraphicsTextItem*>(f.scene()->items(Qt::DescendingOrder).first());
    QVERIFY(symbol);
    QVERIFY(symbol->isSymbol());
    QCOMPARE(symbol->toPlainText(), QStringLiteral("\u2605"));
    QCOMPARE(symbol->fontFamily(), QStringLiteral("DejaVu Sans"));
    QCOMPARE(symbol->color(), QColor(0, 128, 0));
    // Checks the character format as well as the item's own colour attribute.
    QCOMPARE(textColourAt(symbol, 0), QColor(0, 128, 0));
    QTextCursor cursor(symbol->document());
    cursor.movePosition(QTextCursor::End);
    // 72 points at scale 2 correspond to a nominal 36, larger than the 16 of ordinary text.
    QCOMPARE(cursor.charFormat().fontPointSize(), 72.0);
}

RVL_TEST_MAIN(TestPhotoEditorTools)
#include "tst_photoeditortools.moc"
