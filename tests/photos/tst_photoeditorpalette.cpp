/*
 * Clicks through the palette of the photo editor and checks which marker type and rubber band each
 * choice arms, how the pop-up boxes behave, and which signs and help texts the buttons carry. One
 * editor, opened in initTestCase on a 1200x900 picture, serves the tests; cleanup drops unfinished
 * shapes and deletes drawn items between them. helpNumbers opens the fixture again with a smaller
 * picture and therefore runs last, since the widths expected in lineWidthMenu depend on the first
 * size.
 */
#include "RVLTestSupport.h"

#include "PhotoEditorFixture.h"

#include "project/RVLTooltips.h"

#include <QAbstractButton>
#include <QAction>
#include <QDockWidget>
#include <QFontMetrics>

// The palette of the photo editor: what each tool button, box button and
// line-width entry arms, how the pop-up boxes open and close, and the help
// texts.
class TestPhotoEditorPalette : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void wiring_data();
    void wiring();
    void boxToggles();
    void boxPlacement_data();
    void boxPlacement();
    void paletteKeepsOpenBoxOnPhotoTurn();
    void boxFaces();
    void signsFitTheirButtons();
    void lineWidthMenu();
    void helpNumbers_data();
    void helpNumbers();

private:
    // Stays open from one test to the next, so each test has to cope with the tool or box state
    // left by the one before.
    PhotoEditorFixture f;
};

void TestPhotoEditorPalette::initTestCase()
{
    showToolTips = true;
    // The longer side of 1200 gives a marker scale of 2, on which the widths in lineWidthMenu
    // rest.
    QVERIFY(f.open(RVLTest::quadrantPicture(QSize(1200, 900))));
}

void TestPhotoEditorPalette::cleanupTestCase()
{
    f.close();
}

void TestPhotoEditorPalette::cleanup()
{
    // No test here queues an answer, so any message box at all counts as a failure.
    QCOMPARE(RVLModalAnswerer::instance()->unexpectedCount(), 0);
    // There may be no editor if opening it failed.
    if (f.editor) {
        // Has to come before the loop: a shape still being drawn is known to the scene as its
        // rubber band, and deleting it from outside would leave that pointer behind.
        f.editor->abortMarkerCreation();
        // Takes the topmost item each time until one is left, which is the photo at the bottom of
        // the stack.
        while (f.itemCount() > 1) {
            QGraphicsItem* item = f.scene()->items(Qt::DescendingOrder).first();
            // removeItem hands the item over to the caller, who must then delete it.
            f.scene()->removeItem(item);
            delete item;
        }
    }
}

// A tool button alone, or a box opened by its tool button and one of its
// buttons (by layout position).
void TestPhotoEditorPalette::wiring_data()
{
    QTest::addColumn<QString>("tool");
    QTest::addColumn<QString>("box");
    // Counts from 0 and is not used in rows without a box.
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("band");

    // Shapes stretched with the pointer have their own odd band number; symbols placed by a single
    // click have 0. Together with the boxes below, the rows cover types 1 to 63 and 66 to 72 once
    // each.
    const struct {
        const char* tool;
        int type;
        int band;
    } tools[] = {{"tbFreehand", 72, 13},       {"tbLine", 66, 1},          {"tbPolygon", 71, 11},
                 {"tbCircle", 69, 7},          {"tbEllipse", 70, 9},       {"tbSquare", 67, 3},
                 {"tbRect", 68, 5},            {"tbSymbolX", 31, 0},       {"tbSymbolAsterisk", 33, 0},
                 {"tbSymbolFilledCircle", 32, 0}, {"tbSymbolDiamond", 34, 0}, {"tbTextSymbol1", 35, 0},
                 {"tbTextSymbol2", 36, 0},     {"tbTextSymbol3", 37, 0},   {"tbTextSymbol4", 38, 0}};
    for (const auto& t : tools)
        QTest::newRow(t.tool) << t.tool << "" << 0 << t.type << t.band;

    // The types stand in layout order, which need not be ascending: the first button of
    // arrow6ButtonBox arms 22, the second 21. The sixteenth button of textSymbolsButtonBox has no
    // row, as the list ends with the fifteenth.
    const struct {
        const char* tool;
        const char* box;
        QList<int> types;
    } boxes[] = {
        {"tbArrow1", "arrow1ButtonBox", {1, 2, 3, 4}},
        {"tbArrow2", "arrow2ButtonBox", {5, 6, 7, 8}},
        {"tbArrow3", "arrow3ButtonBox", {9, 10, 11, 12}},
        {"tbArrow4", "arrow4ButtonBox", {13, 14, 15, 16}},
        {"tbArrow5", "arrow5ButtonBox", {17, 18, 19, 20}},
        {"tbArrow6", "arrow6ButtonBox", {22, 21}},
        {"tbArrow7", "arrow7ButtonBox", {23, 24, 25, 26}},
        {"tbTriangle", "triangleButtonBox", {27, 28, 29, 30}},
        {"tbNumberSymbols", "numberSymbolsButtonBox", {39, 40, 41, 42, 43, 44, 45, 46, 47, 48}},
        {"tbOtherTextSymbols", "textSymbolsButtonBox",
         {49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63}},
    };
    for (const auto& b : boxes) {
        // Row names count from 1, the position from 0: "arrow1ButtonBox button 2" is position 1
        // and arms type 2.
        for (int i = 0; i < b.types.size(); ++i)
            QTest::addRow("%s button %d", b.box, i + 1) << b.tool << b.box << i << b.types.at(i) << 0;
    }
}

// Each choice first abandons a shape being drawn; box buttons arm no
// rubber band and close their box.
void TestPhotoEditorPalette::wiring()
{
    QFETCH(QString, tool);
    QFETCH(QString, box);
    QFETCH(int, position);
    QFETCH(int, type);
    QFETCH(int, band);

    // Starts a rectangle and leaves it unfinished, so that every row also shows the choice
    // discarding it. The count of 2 is the photo and that rectangle.
    f.tool("tbRect")->click();
    f.click(QPointF(100, 100));
    f.mouse(QEvent::MouseMove, QPointF(200, 200));
    QCOMPARE(f.itemCount(), 2);

    f.tool(tool.toLatin1().constData())->click();
    if (!box.isEmpty()) {
        QCOMPARE(f.openBoxes(), box);
        // Opening a box already disarms the previous tool; a new type is armed only by the button
        // inside.
        QCOMPARE(f.view()->markerType(), 0);
        f.boxButton(box.toLatin1().constData(), position)->click();
    }
    // Back to the photo alone: the rectangle is gone and the new tool has not placed anything yet.
    QCOMPARE(f.itemCount(), 1);
    QCOMPARE(f.view()->markerType(), type);
    QCOMPARE(f.scene()->rubberbandingType(), band);
    QCOMPARE(f.openBoxes(), QString());
}

void TestPhotoEditorPalette::boxToggles()
{
    f.tool("tbArrow7")->click();
    QCOMPARE(f.openBoxes(), QStringLiteral("arrow7ButtonBox"));
    // The same button closes its box again, and a third click reopens it.
    f.tool("tbArrow7")->click();
    QCOMPARE(f.openBoxes(), QString());
    f.tool("tbArrow7")->click();
    QCOMPARE(f.openBoxes(), QStringLiteral("arrow7ButtonBox"));

    // Another button swaps the boxes, so no more than one is open at a time.
    f.tool("tbArrow1")->click();
    QCOMPARE(f.openBoxes(), QStringLiteral("arrow1ButtonBox"));
    f.tool("tbArrow3")->click();
    QCOMPARE(f.openBoxes(), QStringLiteral("arrow3ButtonBox"));

    // Clicking the photo after a toggle places nothing.
    f.click(QPointF(600, 450));
    QCOMPARE(f.itemCount(), 1);

    // A tool without a box closes the open one and arms its own type at once.
    f.tool("tbSymbolX")->click();
    QCOMPARE(f.openBoxes(), QString());
    QCOMPARE(f.view()->markerType(), 31);
}

void TestPhotoEditorPalette::boxPlacement_data()
{
    QTest::addColumn<QString>("tool");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QSize>("minimumSize");
    QTest::newRow("arrow 1") << "tbArrow1" << "arrow1ButtonBox" << QSize(120, 30);
    QTest::newRow("double arrow") << "tbArrow6" << "arrow6ButtonBox" << QSize(60, 30);
    QTest::newRow("hands") << "tbArrow7" << "arrow7ButtonBox" << QSize(120, 30);
    QTest::newRow("triangles") << "tbTriangle" << "triangleButtonBox" << QSize(120, 30);
    QTest::newRow("numbers") << "tbNumberSymbols" << "numberSymbolsButtonBox" << QSize(180, 60);
    QTest::newRow("symbols") << "tbOtherTextSymbols" << "textSymbolsButtonBox" << QSize(240, 60);
}

void TestPhotoEditorPalette::boxPlacement()
{
    QFETCH(QString, tool);
    QFETCH(QString, box);
    QFETCH(QSize, minimumSize);
    QToolButton* button = f.tool(tool.toLatin1().constData());
    button->click();
    QWidget* shown = f.box(box.toLatin1().constData());
    QVERIFY(shown->isVisible());
    // As a window of its own, the box has its position in screen coordinates, which is why the
    // expected point below is mapped to global.
    QVERIFY(shown->isWindow());
    QCOMPARE(shown->parentWidget(), f.editor.get());
    // Masks out all flags but the window type and the two hints, so that flags added by the
    // platform do not matter.
    QCOMPARE(shown->windowFlags() & (Qt::WindowType_Mask | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
             Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    QCOMPARE(shown->minimumSize(), minimumSize);
    // The box opens to the right of its button, slightly lower. For a button at (10, 40) that is
    // 30 wide, the point inside the editor is (10 + 30 + 8, 40 + 7) = (48, 47).
    QCOMPARE(shown->pos(), f.editor->mapToGlobal(QPoint(button->x() + button->width() + 6 + 2, button->y() + 6 + 1)));
    // Closes the box by its own button, so the next row does not find it open and toggle it shut.
    button->click();
    QVERIFY(!shown->isVisible());
}

void TestPhotoEditorPalette::paletteKeepsOpenBoxOnPhotoTurn()
{
    f.tool("tbNumberSymbols")->click();
    // Turning the photo is no choice of a tool, so the box stays. The turn back to the right also
    // restores the size that later tests count on.
    f.tool("tbImageRotateLeft")->click();
    QCOMPARE(f.openBoxes(), QStringLiteral("numberSymbolsButtonBox"));
    f.tool("tbImageRotateRight")->click();
    QCOMPARE(f.openBoxes(), QStringLiteral("numberSymbolsButtonBox"));
    QTest::keyClick(f.view(), Qt::Key_Escape);
    QCOMPARE(f.openBoxes(), QString());
}

// Each hand button shows the hand it places; the symbol buttons are bold
// from the thirteenth on.
void TestPhotoEditorPalette::boxFaces()
{
    const QString hands[] = {QStringLiteral("\u261C"), QStringLiteral("\u261D"), QStringLiteral("\u261E"),
                             QStringLiteral("\u261F")};
    for (int i = 0; i < 4; ++i)
        QCOMPARE(f.boxButton("arrow7ButtonBox", i)->text(), hands[i]);
    for (int i = 0; i < 10; ++i) {
        // The circled numbers follow one another in Unicode: i = 0 gives U+2460 for 1, and i = 9
        // gives U+2469 for 10.
        const char32_t digit = U'\u2460' + char32_t(i);
        QCOMPARE(f.boxButton("numberSymbolsButtonBox", i)->text(), QString::fromUcs4(&digit, 1));
    }
    // Runs over all sixteen buttons, including the last one, which opens the way to a symbol of
    // the user's own.
    for (int i = 0; i < 16; ++i) {
        QPushButton* button = f.boxButton("textSymbolsButtonBox", i);
        // Position 12 is the thirteenth button, so positions 12 to 15 are bold.
        QCOMPARE(button->font().bold(), i >= 12);
        QCOMPARE(button->toolTip().isEmpty(), i != 15);
    }
    QCOMPARE(f.boxButton("textSymbolsButtonBox", 15)->text(), QStringLiteral("..."));
    // This button must carry an icon.
    QVERIFY(!f.boxButton("textSymbolsButtonBox", 4)->icon().isNull());
    // A tool button that opens a box shows the first sign of that box.
    QCOMPARE(f.tool("tbArrow7")->text(), hands[0]);
    QCOMPARE(f.tool("tbNumberSymbols")->text(), QStringLiteral("\u2460"));
    QCOMPARE(f.tool("tbTextSymbol3")->text(), QStringLiteral("\u2717"));
    QCOMPARE(f.tool("tbTextSymbol1")->text(), QStringLiteral("?"));
}

void TestPhotoEditorPalette::signsFitTheirButtons()
{
    // At this platform's fonts no sign of the palette or its boxes is
    // clipped by its button.
    QStringList clipped;
    // The search is recursive and the boxes are children of the editor, so their buttons are found
    // even while hidden.
    const QList<QAbstractButton*> buttons = f.editor->findChildren<QAbstractButton*>();
    for (QAbstractButton* button : buttons) {
        const QString sign = button->text();
        // Skips buttons without a sign, those with longer captions, and those without a width
        // limit, which have nothing to be measured against.
        if (sign.isEmpty() || sign.size() > 3 || button->maximumWidth() >= QWIDGETSIZE_MAX)
            continue;
        const QRect ink = QFontMetrics(button->font()).boundingRect(sign);
        // Leaves four pixels for the frame of the button: a sign in a button limited to 30 may be
        // at most 26 wide.
        if (ink.width() > button->maximumWidth() - 4 || ink.height() > button->maximumHeight() - 4)
            clipped << QString("%1 \"%2\": %3 x %4 in %5 x %6")
                           .arg(button->objectName(), sign)
                           .arg(ink.width())
                           .arg(ink.height())
                           .arg(button->maximumWidth())
                           .arg(button->maximumHeight());
    }
    // Reports all clipped signs in one message instead of stopping at the first.
    QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join('\n')));
    // Pictures for looking at by eye are saved only if this variable names a folder; otherwise the
    // test ends here.
    const QString folder = qEnvironmentVariable("RVL_SCREENSHOTS");
    if (folder.isEmpty())
        return;
    // Gives the window time to paint before it is grabbed.
    QTest::qWait(100);
    f.editor->grab().save(folder + "/photoeditor.png");
    const QList<QPair<const char*, const char*>> boxes = {{"tbArrow7", "arrow7ButtonBox"},
                                                          {"tbNumberSymbols", "numberSymbolsButtonBox"},
                                                          {"tbOtherTextSymbols", "textSymbolsButtonBox"}};
    for (const auto& box : boxes) {
        f.tool(box.first)->click();
        QTest::qWait(100);
        f.editor->findChild<QWidget*>(QLatin1String(box.second))->grab().save(folder + "/" + box.second + ".png");
        // The second click closes the box, so the next one starts from a closed palette.
        f.tool(box.first)->click();
    }
}

void TestPhotoEditorPalette::lineWidthMenu()
{
    QMenu* menu = f.lineWidthMenu();
    QCOMPARE(f.tool("tbLineWidth")->menu(), menu);
    QCOMPARE(f.tool("tbLineWidth")->popupMode(), QToolButton::InstantPopup);
    QCOMPARE(f.tool("tbLineWidth")->styleSheet(), QStringLiteral("QToolButton::menu-indicator{ image: none; }"));
    QStringList texts;
    for (QAction* action : menu->actions()) {
        texts << action->text();
        QVERIFY(!action->icon().isNull());
    }
    // Numbers below ten are padded with a space to keep the entries aligned, so the texts must
    // match including the blanks.
    QCOMPARE(texts, QStringList({"  1pt", "  2pt", "  3pt", "  4pt", "  5pt", "  6pt", "  7pt", "  8pt", "  9pt",
                                 "10pt", "11pt", "12pt", "13pt", "14pt", "15pt", "16pt"}));

    // Opens a box first, to show that choosing a width closes it.
    f.tool("tbArrow2")->click();
    menu->actions().constFirst()->trigger();
    QCOMPARE(f.openBoxes(), QString());
    // The width is the number of points times the marker scale: 1 * 2 = 2, and below 16 * 2 = 32.
    QCOMPARE(f.scene()->markerLineWidth(), 2);
    menu->actions().constLast()->trigger();
    QCOMPARE(f.scene()->markerLineWidth(), 32);
}

void TestPhotoEditorPalette::helpNumbers_data()
{
    QTest::addColumn<bool>("on");
    QTest::newRow("help texts on") << true;
    QTest::newRow("help texts off") << false;
}

void TestPhotoEditorPalette::helpNumbers()
{
    QFETCH(bool, on);
    // Must be set before the editor is opened again, as this is what the new dialog is checked
    // against.
    showToolTips = on;
    PhotoEditorFixture& own = f;
    QVERIFY(own.open(RVLTest::quadrantPicture(QSize(400, 300))));
    // The numbers run from 99 to 135 without a gap, one for each widget. A widget that is renamed
    // or given another text has to be changed here too.
    const QList<QPair<const char*, int>> helps = {
        {"gvImageEditor", 99},      {"tbImageRotateLeft", 100}, {"tbImageRotateRight", 101},
        {"tbFreehand", 102},        {"tbLine", 103},            {"tbPolygon", 104},
        {"tbText", 105},            {"tbCircle", 106},          {"tbEllipse", 107},
        {"tbSquare", 108},          {"tbRect", 109},            {"tbArrow1", 110},
        {"tbArrow2", 111},          {"tbArrow3", 112},          {"tbArrow4", 113},
        {"tbArrow5", 114},          {"tbArrow6", 115},          {"tbTriangle", 116},
        {"tbArrow7", 117},          {"tbSymbolX", 118},         {"tbSymbolAsterisk", 119},
        {"tbSymbolFilledCircle", 120}, {"tbSymbolDiamond", 121}, {"tbTextSymbol1", 122},
        {"tbTextSymbol2", 123},     {"tbTextSymbol3", 124},     {"tbTextSymbol4", 125},
        {"tbNumberSymbols", 126},   {"tbOtherTextSymbols", 127}, {"tbColor", 128},
        {"tbLineWidth", 129},       {"tbRotateRight", 130},     {"tbRotateLeft", 131},
        {"tbUpscale", 132},         {"tbDownscale", 133},       {"pbOk", 134},
        {"pbCancel", 135},
    };
    for (const auto& help : helps) {
        QWidget* widget = own.editor->findChild<QWidget*>(QLatin1String(help.first));
        // Stops with the widget's name if it cannot be found, before the pointer is used.
        QVERIFY2(widget, help.first);
        const QString expected = on ? RVLTooltips::self()->text(help.second) : QString();
        // An empty text for a number would otherwise match a widget that has no help at all.
        QVERIFY2(!on || !expected.isEmpty(), help.first);
        QCOMPARE(widget->toolTip(), expected);
    }
    // Expected in both rows, so this tip does not depend on the setting.
    QCOMPARE(own.boxButton("textSymbolsButtonBox", 15)->toolTip(), QStringLiteral("Eigenes Symbol erstellen"));
    QCOMPARE(own.editor->windowTitle(), QStringLiteral("Foto bearbeiten"));
    QVERIFY(!own.editor->windowIcon().pixmap(48, 48).isNull());
    showToolTips = true;
}

// Follows the class and its methods, and the moc output for the Q_OBJECT class comes right after
// it.
RVL_TEST_MAIN(TestPhotoEditorPalette)
#include "tst_photoeditorpalette.moc"
