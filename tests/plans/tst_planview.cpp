/*
 * Runs the plan view against a project made anew for each test row. Tests first add defects,
 * markers and texts as rows, then showPlan() sets up scene and view for a plan size, plan id,
 * defect and edit mode, and load() turns the rows of that plan into items. Checks then read the
 * scene's items, the project's table models or the database itself. Input arrives as synthetic
 * mouse, key and gesture events, and questions are answered by the shared modal answerer, whose
 * answer has to be queued before the event that raises the box.
 */
#include "RVLTestSupport.h"
#include "PlanTestProject.h"

#include "plans/RVLMarkerItem.h"
#include "plans/RVLMarkerTextItem.h"
#include "plans/RVLPlanPictureItem.h"
#include "widgets/RVLGraphicsViewZoom.h"

#include <QBuffer>
#include <QGesture>
#include <QGestureEvent>
#include <QGraphicsSceneMouseEvent>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QSqlQuery>
#include <QTextCursor>
#include <QTextDocument>

// Loading a plan's markers and texts, new texts, the Delete key and the
// view's gestures.
class TestPlanView : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void loadsInModelOrder();
    void positionFlag();
    void textLinks_data();
    void textLinks();
    void loadingTwiceDoublesItems();
    void topmostOfEqualIds();
    void widthRule_data();
    void widthRule();
    void htmlLoadsNoFiles();

    void newText_data();
    void newText();
    void newTextStyle_data();
    void newTextStyle();

    void deleteKey_data();
    void deleteKey();
    void deletedTextsMarkerDragged();

    void armedCursor();

    void pinch_data();
    void pinch();
    void pan();
    void showFitsScene();
    void calcSceneRect_data();
    void calcSceneRect();
    void largePlanDecodedAtShownSize_data();
    void largePlanDecodedAtShownSize();

private:
    void dragMarker(RVLMarkerItem* marker, const QPointF& from, const QPointF& to);
    std::unique_ptr<PlanTestProject> m_plan;
};

void TestPlanView::init()
{
    m_plan.reset(new PlanTestProject);
    QVERIFY(m_plan->created);
}

void TestPlanView::cleanup()
{
    // The project goes first, so that a box recorded during its teardown is cleared along with the
    // others.
    m_plan.reset();
    RVLModalAnswerer::instance()->clearAnswers();
    RVLModalAnswerer::instance()->clearShown();
}

void TestPlanView::loadsInModelOrder()
{
    const int defect = m_plan->addDefect();
    QList<int> onPlan;
    for (int i = 0; i < 5; ++i) {
        MarkerRow row;
        // Gives the types 1, 2, 3, 4, 1, so the order is checked across mixed types and not within
        // one alone.
        row.type = 1 + i % 4;
        row.pos = QPointF(10 * i, 0);
        // The third row belongs to plan 7 and must not be loaded; the ids of the other four remain
        // in onPlan.
        row.planInfoId = i == 2 ? 7 : 1;
        const int id = m_plan->addMarker(defect, row);
        if (row.planInfoId == 1)
            onPlan.append(id);
    }
    m_plan->showPlan(QSize(600, 600), 1, 0);
    m_plan->load();

    // A later row lies on top of an earlier one.
    QList<int> bottomUp;
    // The list starts with the topmost item, so it is walked backwards to compare it with the
    // order of the rows.
    const QList<RVLMarkerItem*> markers = m_plan->scene->markerItems();
    for (auto it = markers.crbegin(); it != markers.crend(); ++it)
        bottomUp.append((*it)->markerId);
    QCOMPARE(bottomUp, onPlan);
}

void TestPlanView::positionFlag()
{
    const int defect = m_plan->addDefect();
    MarkerRow atOrigin;
    MarkerRow away;
    away.pos = QPointF(40, 30);
    const int originMarker = m_plan->addMarker(defect, atOrigin);
    const int awayMarker = m_plan->addMarker(defect, away);
    TextRow textAtOrigin;
    TextRow textAway;
    textAway.pos = QPointF(40, 30);
    m_plan->addText(defect, textAtOrigin);
    const int awayText = m_plan->addText(defect, textAway);
    m_plan->showPlan(QSize(600, 600), 1, 0, 1);
    m_plan->load();

    // Placing an item at (0, 0), where it already is, leaves the flag unset, while placing it at
    // (40, 30) during loading sets it. The flag after load() therefore does not yet tell whether a
    // user moved anything.
    QCOMPARE(m_plan->scene->getMarkerItemById(originMarker)->posModified, false);
    QCOMPARE(m_plan->scene->getMarkerItemById(awayMarker)->posModified, true);
    // Texts are positioned before they are in the scene and still count.
    for (RVLMarkerTextItem* text : m_plan->scene->markerTextItems())
        QCOMPARE(text->posModified, text->markerTextId == awayText);

    // Clears the flag on texts as well as on markers, despite its name. From then on a set flag
    // means a move made after loading, and a single unit is enough, as the last lines show.
    m_plan->view->resetMarkerItemsModifiedPosFlag();
    for (RVLMarkerItem* marker : m_plan->scene->markerItems())
        QVERIFY(!marker->posModified);
    for (RVLMarkerTextItem* text : m_plan->scene->markerTextItems())
        QVERIFY(!text->posModified);
    m_plan->scene->getMarkerItemById(originMarker)->moveBy(1, 0);
    QVERIFY(m_plan->scene->getMarkerItemById(originMarker)->posModified);
}

// A text is linked when its defect has exactly one marker over all plans and that marker lies on
// the plan shown. In the row {1, 2} just one marker is visible on plan 1, yet the defect has two,
// so no link is made.
void TestPlanView::textLinks_data()
{
    QTest::addColumn<QList<int>>("markerPlans"); // the plan of each marker of the text's defect
    QTest::addColumn<bool>("linked");
    QTest::newRow("its only marker") << QList<int>{1} << true;
    QTest::newRow("one of two") << QList<int>{1, 1} << false;
    QTest::newRow("two on two plans") << QList<int>{1, 2} << false;
    QTest::newRow("only marker on another plan") << QList<int>{2} << false;
    QTest::newRow("no marker") << QList<int>{} << false;
}

void TestPlanView::textLinks()
{
    QFETCH(QList<int>, markerPlans);
    QFETCH(bool, linked);

    const int defect = m_plan->addDefect();
    const int other = m_plan->addDefect();
    // A marker of a second defect, so that there is one on the plan to drag even when the text's
    // own defect has none there. It must not be linked to the text.
    m_plan->addMarker(other, MarkerRow());
    for (int plan : markerPlans) {
        MarkerRow row;
        row.planInfoId = plan;
        m_plan->addMarker(defect, row);
    }
    m_plan->addText(defect, TextRow());
    m_plan->showPlan(QSize(600, 600), 1, 0, 1);
    m_plan->load();

    // value(0) yields null for an empty list, so a text that failed to load ends in a failed check
    // and not in an access out of range.
    RVLMarkerTextItem* text = m_plan->scene->markerTextItems().value(0);
    QVERIFY(text);
    int links = 0;
    for (RVLMarkerItem* marker : m_plan->scene->markerItems()) {
        if (marker->markerTextItem) {
            ++links;
            QCOMPARE(marker->markerTextItem.data(), text);
            QCOMPARE(marker->defectId, defect);
        }
    }
    QCOMPARE(links, linked ? 1 : 0);

    // Dragging a marker moves a linked text by the same amount, an unlinked
    // one not at all.
    RVLMarkerItem* marker = m_plan->scene->markerItems().first();
    // The topmost marker is dragged: the last one loaded on this plan, which is the other defect's
    // marker when the text's defect has none here. Whether the text should follow is read from
    // that marker's link.
    const bool moves = marker->markerTextItem == text;
    const QPointF before = text->pos();
    m_plan->view->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_plan->view.get()));
    dragMarker(marker, marker->mapToScene(160, 300), marker->mapToScene(160, 300) + QPointF(25, -10));
    QCOMPARE(text->pos(), moves ? before + QPointF(25, -10) : before);
}

// Drags with real mouse events on the viewport, so the view must already be shown. Both points are
// scene coordinates, and the start must hit the marker itself.
void TestPlanView::dragMarker(RVLMarkerItem* marker, const QPointF& from, const QPointF& to)
{
    QGraphicsView* view = m_plan->view.get();
    // Without a scale, one scene unit is one pixel, so a drag by (25, -10) moves the item by
    // exactly that much. The points are mapped after centerOn(), since scrolling changes the
    // mapping.
    view->resetTransform();
    view->centerOn(from);
    const QPoint start = view->mapFromScene(from);
    const QPoint end = view->mapFromScene(to);
    QVERIFY(view->itemAt(start));
    // The item under the mouse may be a child of the marker, hence the comparison with its top
    // level item.
    QCOMPARE(view->itemAt(start)->topLevelItem(), static_cast<QGraphicsItem*>(marker));
    QTest::mousePress(view->viewport(), Qt::LeftButton, Qt::NoModifier, start);
    QTest::mouseMove(view->viewport(), end);
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, Qt::NoModifier, end);
}

// load() adds to the scene and does not clear it first, so a caller who wants to reload has to
// empty the scene beforehand.
void TestPlanView::loadingTwiceDoublesItems()
{
    const int defect = m_plan->addDefect();
    m_plan->addMarker(defect, MarkerRow());
    m_plan->addText(defect, TextRow());
    // The defect passed here is the one whose markers are highlighted; the tests that pass 0
    // select none.
    m_plan->showPlan(QSize(600, 600), 1, defect);
    m_plan->load();
    m_plan->load();
    QCOMPARE(m_plan->scene->markerItems().size(), 2);
    QCOMPARE(m_plan->scene->markerTextItems().size(), 2);
    for (RVLMarkerItem* marker : m_plan->scene->markerItems())
        QVERIFY(marker->highlighted);
}

// Two items may carry the same marker id. The lookup returns the one lying on top: with equal z
// values that is the one added later, and after its z value drops to -1 it is the other. An
// unknown id gives null.
void TestPlanView::topmostOfEqualIds()
{
    const int defect = m_plan->addDefect();
    const int id = m_plan->addMarker(defect, MarkerRow());
    m_plan->showPlan(QSize(600, 600), 1, 0);
    RVLMarkerItem* lower = m_plan->view->addMarkerItem2Scene(id);
    RVLMarkerItem* upper = m_plan->view->addMarkerItem2Scene(id);
    QCOMPARE(m_plan->scene->getMarkerItemById(id), upper);
    upper->setZValue(-1);
    QCOMPARE(m_plan->scene->getMarkerItemById(id), lower);
    QVERIFY(!m_plan->scene->getMarkerItemById(id + 1000));
}

// A text wider than 200 is set to a width of 200 and wraps. A width of -1 is what a
// QGraphicsTextItem reports when none is set, so a narrow text keeps its natural size.
void TestPlanView::widthRule_data()
{
    QTest::addColumn<int>("words");
    QTest::addColumn<double>("expectedWidth");
    QTest::newRow("wider than 200") << 30 << 200.0;
    QTest::newRow("narrower") << 1 << -1.0;
}

void TestPlanView::widthRule()
{
    QFETCH(int, words);
    QFETCH(double, expectedWidth);

    const int defect = m_plan->addDefect();
    TextRow row;
    // 30 words of four letters with 29 blanks give 149 characters on one line, well over 200 wide,
    // while a single word stays below.
    row.html = QString("<p>") + QStringList(QVector<QString>(words, "Wort").toList()).join(' ') + "</p>";
    const int id = m_plan->addText(defect, row);
    m_plan->showPlan(QSize(600, 600), 1, 0);
    m_plan->load();
    RVLMarkerTextItem* text = m_plan->scene->markerTextItems().value(0);
    QVERIFY(text);
    QCOMPARE(text->markerTextId, id);
    QCOMPARE(text->textWidth(), expectedWidth);
    // Leaves half a unit for rounding of the laid out width.
    QVERIFY(text->boundingRect().width() <= 200.5);
    // The rule looks at the current width: a wrapped text unwraps.
    if (expectedWidth > 0) {
        text->wrapText();
        QCOMPARE(text->textWidth(), -1.0);
    }
}

void TestPlanView::htmlLoadsNoFiles()
{
    const QString dir = RVLTest::newTempDir();
    QImage red(300, 300, QImage::Format_RGB32);
    red.fill(Qt::red);
    const QString picture = dir + "/picture.png";
    QVERIFY(red.save(picture));
    const QString css = dir + "/style.css";
    QFile file(css);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("p { background-color: #ff0000; }");
    file.close();

    const int defect = m_plan->addDefect();
    TextRow row;
    row.pos = QPointF(10, 10);
    // Three ways to name a file from the HTML: a style sheet link, a picture by plain path and the
    // same picture by file URL. None of them may be read from disk.
    row.html = QString("<html><head><link rel=\"stylesheet\" href=\"%1\"></head><body><p>A<img src=\"%2\">"
                       "<img src=\"%3\"></p></body></html>")
                   .arg(QUrl::fromLocalFile(css).toString(), picture, QUrl::fromLocalFile(picture).toString());
    m_plan->addText(defect, row);
    m_plan->showPlan(QSize(600, 600), 1, 0);
    m_plan->load();

    RVLMarkerTextItem* text = m_plan->scene->markerTextItems().value(0);
    QVERIFY(text);
    // The picture is 300 pixels high, so a text lower than 100 cannot contain it at its own size.
    QVERIFY2(text->boundingRect().height() < 100, qPrintable(QString::number(text->boundingRect().height())));
    QImage image(600, 600, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    m_plan->scene->render(&painter, QRectF(0, 0, 600, 600), QRectF(0, 0, 600, 600));
    painter.end();
    // Looks at every third pixel in both directions. The 300 by 300 picture or the paragraph's red
    // background would cover many such points, so the coarse grid misses neither.
    for (int y = 0; y < 600; y += 3) {
        for (int x = 0; x < 600; x += 3) {
            const QRgb pixel = image.pixel(x, y);
            QVERIFY2(!(qRed(pixel) > 200 && qGreen(pixel) < 60 && qBlue(pixel) < 60),
                     qPrintable(QString("red at %1, %2").arg(x).arg(y)));
        }
    }
}

// The plain text is built from number and description: "Mangel" and the number if there is no
// description, "number: description" if there are both, the description alone without a number.
// Anything longer than 100 characters is shortened and gets three dots.
void TestPlanView::newText_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("description"); // HTML
    QTest::addColumn<QString>("expected");

    QTest::newRow("number only") << "0007" << "" << "Mangel 0007";
    QTest::newRow("number and description") << "0007" << "<p>Riss</p>" << "0007: Riss";
    QTest::newRow("no number") << "" << "<p>Riss</p>" << "Riss";
    QTest::newRow("nothing") << "" << "" << "";
    QTest::newRow("paragraphs become line breaks") << "" << "<p>Riss</p><p>Wand</p>" << "Riss\nWand";

    // 90 letters, a blank and 39 letters make 130 characters. Of the first 100, the text is cut
    // back to the last blank, at index 90, which leaves the 90 letters and the dots.
    const QString head90 = QString(90, 'a');
    const QString blank91 = head90 + ' ' + QString(39, 'b');
    QTest::newRow("cut at the last blank") << "" << blank91 << head90 + "...";
    // A paragraph break counts as a blank: 50 letters, the break and 79 letters are 130
    // characters, cut at index 50.
    QTest::newRow("cut at the last line break")
        << "" << "<p>" + QString(50, 'a') + "</p><p>" + QString(79, 'b') + "</p>" << QString(50, 'a') + "...";
    // With no blank to cut at, the first 100 characters stay and the word is split.
    QTest::newRow("no blank") << "" << QString(130, 'c') << QString(100, 'c') + "...";
    // 100 characters is still within the limit, so nothing is cut and the blank at the end is
    // kept.
    QTest::newRow("exactly 100") << "" << QString(99, 'd') + " " << QString(99, 'd') + " ";
    QTest::newRow("exactly 100 without blank") << "" << QString(100, 'd') << QString(100, 'd');
    // HTML keeps a leading blank only where white space is preserved.
    QTest::newRow("only blank first") << "" << "<p style=\"white-space:pre-wrap\"> " + QString(129, 'e') + "</p>"
                                      << "...";
    QTest::newRow("blank beyond 100 is not used") << "" << QString(100, 'f') + " g" << QString(100, 'f') + "...";
}

void TestPlanView::newText()
{
    QFETCH(QString, number);
    QFETCH(QString, description);
    QFETCH(QString, expected);

    const int defect = m_plan->addDefect(number, description);
    m_plan->showPlan(QSize(600, 600), 1, 0, 1);
    // Makes the text straight from the defect, without load(), and puts it into the scene that is
    // passed.
    RVLMarkerTextItem* text = m_plan->view->createMarkerText(defect, m_plan->scene.get());
    QVERIFY(text);
    QCOMPARE(text->toPlainText(), expected);
    QCOMPARE(text->defectId, defect);
    QCOMPARE(text->planScene, m_plan->scene.get());
    QCOMPARE(text->scene(), static_cast<QGraphicsScene*>(m_plan->scene.get()));
    // With eight digits the first pair is the alpha value: b4 is 180 of 255, so the plan shows
    // through the background.
    QCOMPARE(text->backgroundColor(), QColor("#b470b69e"));
    // A new text can be moved but not yet edited, even though the plan is shown in edit mode 1.
    // Its id of -1 stands in place of a row id.
    QCOMPARE(text->editable, 0);
    QVERIFY(text->flags() & QGraphicsItem::ItemIsMovable);
    QCOMPARE(text->markerTextId, -1);
}

// The properties are bits: 1 is bold, 2 italic and 4 underlined, so 6 means italic and underlined
// and 7 all three. The value -1 writes no settings at all and checks the defaults.
void TestPlanView::newTextStyle_data()
{
    QTest::addColumn<int>("properties");
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("size");
    QTest::newRow("defaults") << -1 << "Arial" << 12;
    QTest::newRow("plain") << 0 << "Liberation Serif" << 20;
    QTest::newRow("bold") << 1 << "Liberation Sans" << 9;
    QTest::newRow("italic and underlined") << 6 << "Liberation Mono" << 14;
    QTest::newRow("all three") << 7 << "Liberation Sans" << 12;
}

void TestPlanView::newTextStyle()
{
    QFETCH(int, properties);
    QFETCH(QString, family);
    QFETCH(int, size);

    if (properties >= 0) {
        QSettings settings;
        settings.setValue("MarkerText/StandardMarkerTextFontFamily", family);
        settings.setValue("MarkerText/StandardMarkerTextFontSize", size);
        settings.setValue("MarkerText/StandardMarkerTextColor", "#0000ff");
        settings.setValue("MarkerText/StandardMarkerTextProperties", properties);
    }
    // In -1 every bit is set, which would read as bold, italic and underlined. Raising it to 0
    // makes the default row expect none of them.
    const int bits = qMax(properties, 0);
    const int defect = m_plan->addDefect("12", "<p>Riss in der Wand</p>");
    m_plan->showPlan(QSize(600, 600), 1, 0, 1);
    RVLMarkerTextItem* text = m_plan->view->createMarkerText(defect, m_plan->scene.get());
    QVERIFY(text);
    QCOMPARE(text->fontFamily(), family);
    QCOMPARE(text->fontSize(), size);
    QCOMPARE(text->color(), QColor(properties >= 0 ? "#0000ff" : "#000000"));
    QCOMPARE(text->bold(), bool(bits & 1));
    QCOMPARE(text->italic(), bool(bits & 2));
    QCOMPARE(text->underlined(), bool(bits & 4));

    // charFormat() describes the character before the cursor, so position 1 checks the first
    // character and the text's length checks the last.
    for (int position : {1, text->toPlainText().size()}) {
        QTextCursor cursor(text->document());
        cursor.setPosition(position);
        const QTextCharFormat format = cursor.charFormat();
        // On the weight scale of Qt 5, 75 is bold and 50 is normal.
        QCOMPARE(format.fontWeight(), bits & 1 ? 75 : 50);
        QCOMPARE(format.fontItalic(), bool(bits & 2));
        QCOMPARE(format.fontUnderline(), bool(bits & 4));
        QCOMPARE(format.fontFamily(), family);
        // The family the text is drawn in, not only a fallback behind the
        // plain text's default.
        QCOMPARE(format.fontFamilies().toStringList(), QStringList{family});
        QCOMPARE(format.fontPointSize(), double(size));
        // The colour is the item's, not written into the text.
        QVERIFY(!format.hasProperty(QTextFormat::ForegroundBrush));
    }
}

// The key asks first if something is selected in edit mode 1. After Ok, or with nothing selected,
// it also travels on to the parent; Abort and edit mode 0 stop it at the view and leave the items
// as they are.
void TestPlanView::deleteKey_data()
{
    QTest::addColumn<int>("editMode");
    QTest::addColumn<QString>("selection"); // "marker", "text", "both" or ""
    QTest::addColumn<int>("answer");        // the question's answer; 0: no question expected
    QTest::addColumn<bool>("removed");
    QTest::addColumn<bool>("passedOn");

    QTest::newRow("marker and its text, Ok") << 1 << "both" << int(QMessageBox::Ok) << true << true;
    QTest::newRow("only the marker, Ok") << 1 << "marker" << int(QMessageBox::Ok) << true << true;
    QTest::newRow("Abort") << 1 << "both" << int(QMessageBox::Abort) << false << false;
    QTest::newRow("nothing selected") << 1 << "" << 0 << false << true;
    QTest::newRow("edit mode 0") << 0 << "both" << 0 << false << false;
}

// Records whether a key reached the view's parent.
class KeyCatcher : public QWidget
{
public:
    int keys = 0;

protected:
    // Qt offers a key event to the parent widget when the child leaves it unaccepted, so the count
    // shows whether the view let the key through.
    void keyPressEvent(QKeyEvent*) override { ++keys; }
};

void TestPlanView::deleteKey()
{
    QFETCH(int, editMode);
    QFETCH(QString, selection);
    QFETCH(int, answer);
    QFETCH(bool, removed);
    QFETCH(bool, passedOn);

    const int defect = m_plan->addDefect();
    const int keep = m_plan->addDefect();
    const int markerId = m_plan->addMarker(defect, MarkerRow());
    const int textId = m_plan->addText(defect, TextRow());
    MarkerRow other;
    // Lies away from the first marker and belongs to another defect; it must outlast the deletion
    // in each row.
    other.pos = QPointF(300, 0);
    const int otherMarker = m_plan->addMarker(keep, other);
    m_plan->showPlan(QSize(600, 600), 1, defect, editMode);
    m_plan->load();
    KeyCatcher parent;
    m_plan->view->setParent(&parent);

    RVLMarkerItem* marker = m_plan->scene->getMarkerItemById(markerId);
    RVLMarkerTextItem* text = m_plan->scene->markerTextItems().value(0);
    QVERIFY(marker && text);
    // Items are selectable in the plan editor only; the table selects by
    // hand in edit mode 0 as well.
    marker->setFlag(QGraphicsItem::ItemIsSelectable);
    text->setFlag(QGraphicsItem::ItemIsSelectable);
    marker->setSelected(selection == "marker" || selection == "both");
    text->setSelected(selection == "text" || selection == "both");

    // The question opens inside keyClick(), which returns only after it is closed, so the answer
    // has to be waiting already.
    if (answer)
        RVLModalAnswerer::instance()->answer(QMessageBox::StandardButton(answer));
    QTest::keyClick(m_plan->view.get(), Qt::Key_Delete);
    // A QWidget deletes its children, but the view is owned by m_plan. It is taken out of the
    // parent before the checks, since a failed check returns at once and would destroy the parent
    // with the view still in it.
    m_plan->view->setParent(nullptr);

    const QList<RVLShownBox> shown = RVLModalAnswerer::instance()->shown();
    QCOMPARE(shown.size(), answer ? 1 : 0);
    if (answer) {
        QCOMPARE(shown.first().title, QString("Marker/Texte löschen"));
        QCOMPARE(shown.first().text, QString("Sollen die selektierten Elemente wirklich gelöscht werden?"));
    }
    QCOMPARE(parent.keys, passedOn ? 1 : 0);
    QCOMPARE(m_plan->view->itemsDeleted, removed);

    RVLSqlTableModel* markers = m_plan->project->modelMarker();
    RVLSqlTableModel* texts = m_plan->project->modelMarkerText();
    const bool markerGone = removed && selection != "text";
    const bool textGone = removed && (selection == "text" || selection == "both");
    // QSqlTableModel shows "!" in the vertical header of a row that is marked for deletion but not
    // yet submitted. The row can thus still be looked up by its id here.
    QCOMPARE(markers->headerData(markers->rowById(markerId), Qt::Vertical).toString() == "!", markerGone);
    QCOMPARE(texts->headerData(texts->rowById(textId), Qt::Vertical).toString() == "!", textGone);
    QCOMPARE(markers->headerData(markers->rowById(otherMarker), Qt::Vertical).toString() == "!", false);
    QCOMPARE(bool(m_plan->scene->getMarkerItemById(markerId)), !markerGone);
    QCOMPARE(m_plan->scene->markerTextItems().size(), textGone ? 0 : 1);
    QVERIFY(m_plan->scene->getMarkerItemById(otherMarker));

    // Nothing reached the file.
    QSqlQuery query(RVLProject::database());
    // Two markers and one text were added, so 3 rows must still be stored in every case, also
    // after Ok. The deletion lives in the models and the scene until it is submitted.
    QVERIFY(query.exec("SELECT (SELECT COUNT(*) FROM marker) + (SELECT COUNT(*) FROM marker_text)"));
    QVERIFY(query.next());
    QCOMPARE(query.value(0).toInt(), 3);
}

// Deletes just the text and then drags the marker it was linked to. The link has to read as null
// after the deletion, otherwise the drag would reach for an item that is gone.
void TestPlanView::deletedTextsMarkerDragged()
{
    const int defect = m_plan->addDefect();
    const int markerId = m_plan->addMarker(defect, MarkerRow());
    m_plan->addText(defect, TextRow());
    m_plan->showPlan(QSize(600, 600), 1, defect, 1);
    m_plan->load();
    RVLMarkerItem* marker = m_plan->scene->getMarkerItemById(markerId);
    RVLMarkerTextItem* text = m_plan->scene->markerTextItems().value(0);
    QVERIFY(marker && text);
    QCOMPARE(marker->markerTextItem.data(), text);

    text->setSelected(true);
    RVLModalAnswerer::instance()->answer(QMessageBox::Ok);
    m_plan->view->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_plan->view.get()));
    QTest::keyClick(m_plan->view.get(), Qt::Key_Delete);
    QVERIFY(m_plan->scene->markerTextItems().isEmpty());
    QVERIFY(!marker->markerTextItem);

    const QPointF before = marker->pos();
    dragMarker(marker, marker->mapToScene(160, 300), marker->mapToScene(160, 300) + QPointF(20, 20));
    QCOMPARE(marker->pos(), before + QPointF(20, 20));
}

void TestPlanView::armedCursor()
{
    m_plan->showPlan(QSize(600, 600), 1, 0, 1);
    RVLPlanGraphicsView* view = m_plan->view.get();
    QEvent enter(QEvent::Enter);
    QEvent leave(QEvent::Leave);

    // With marker type 0 nothing is armed, and entering the view leaves the cursor alone.
    QApplication::sendEvent(view, &enter);
    QVERIFY(!QApplication::overrideCursor());

    view->setMarkerType(3);
    QCOMPARE(view->markerType(), 3);
    QApplication::sendEvent(view, &enter);
    QVERIFY(QApplication::overrideCursor());
    QCOMPARE(QApplication::overrideCursor()->shape(), Qt::DragCopyCursor);
    // Leaving the view while armed swaps the cursor for the forbidden sign and keeps the view
    // armed; entering again brings the copy cursor back.
    QApplication::sendEvent(view, &leave);
    QCOMPARE(QApplication::overrideCursor()->shape(), Qt::ForbiddenCursor);
    QApplication::sendEvent(view, &enter);
    QCOMPARE(QApplication::overrideCursor()->shape(), Qt::DragCopyCursor);

    // Aborting drops the one cursor the view stacked, and the waiting text.
    QTextDocument document;
    document.setPlainText("Riss");
    m_plan->scene->cloneActualTextDocument(&document);
    view->abortMarkerCreation();
    QCOMPARE(view->markerType(), 0);
    // Override cursors form a stack in Qt. That none is left after one abort shows that the enter
    // and leave events above replaced a single entry and did not pile up more.
    QVERIFY(!QApplication::overrideCursor());
    QVERIFY(!m_plan->scene->getActualTextDocument());
}

// The view ignores a pinch while its total factor lies between 0.66 and 1.5. Beyond that, each
// event zooms once: with totals 1.4, 1.6 and 1.7 the last two count, giving 1.1 times 1.1, or
// 1.21.
void TestPlanView::pinch_data()
{
    QTest::addColumn<QList<double>>("totals"); // the pinch's total factor at each step
    QTest::addColumn<double>("expectedZoom");
    const double step = 1.1;
    QTest::newRow("stays below 1.5") << QList<double>{1.1, 1.2, 1.3, 1.4} << 1.0;
    QTest::newRow("passes 1.5") << QList<double>{1.2, 1.4, 1.6} << step;
    QTest::newRow("every step past it") << QList<double>{1.4, 1.6, 1.7} << step * step;
    QTest::newRow("below 0.66") << QList<double>{0.8, 0.6} << step;
}

void TestPlanView::pinch()
{
    QFETCH(QList<double>, totals);
    QFETCH(double, expectedZoom);

    m_plan->showPlan(QSize(1200, 600), 1, 0);
    RVLPlanGraphicsView* view = m_plan->view.get();
    new RVLGraphicsViewZoom(view);
    view->grabGestures({Qt::PanGesture, Qt::PinchGesture});
    view->resize(600, 400);
    view->show();
    QVERIFY(QTest::qWaitForWindowExposed(view));
    // Read after the view is shown, because showing fits the scene and thereby changes the scale.
    const double startScale = view->transform().m11();

    QPinchGesture gesture;
    for (double total : totals) {
        gesture.setTotalScaleFactor(total);
        // Each event carries the same step of 1.1, and the total decides only whether it is
        // applied. This is why the row that ends at a total of 0.6 expects 1.1 as well.
        gesture.setScaleFactor(1.1);
        QGestureEvent event(QList<QGesture*>{&gesture});
        QApplication::sendEvent(view, &event);
    }
    QVERIFY(qFuzzyCompare(view->zoomFactor, expectedZoom));
    QVERIFY(qFuzzyCompare(view->transform().m11(), startScale * expectedZoom));
    QVERIFY(qFuzzyCompare(view->transform().m22(), startScale * expectedZoom));
}

void TestPlanView::pan()
{
    m_plan->showPlan(QSize(3000, 3000), 1, 0);
    RVLPlanGraphicsView* view = m_plan->view.get();
    new RVLGraphicsViewZoom(view);
    view->resize(600, 400);
    view->show();
    QVERIFY(QTest::qWaitForWindowExposed(view));
    view->resetTransform();
    // At scale 1 the plan of 3000 by 3000 is far larger than the view, so from its middle the bars
    // have room in both directions and do not stop at an end.
    view->centerOn(1500, 1500);
    // Sets the factor alone and leaves the transform as it is, so the test sees just how the
    // factor enters the scroll distance.
    view->zoomFactor = 2.0;
    const int h = view->horizontalScrollBar()->value();
    const int v = view->verticalScrollBar()->value();

    // A pan that stays within a pinch's dead band still scrolls.
    QPinchGesture pinch;
    pinch.setTotalScaleFactor(1.2);
    pinch.setScaleFactor(1.2);
    QPanGesture pan;
    pan.setLastOffset(QPointF(0, 0));
    // Chosen to come out even: 9 / 0.45 is 20 and -18 / 0.45 is -40. The bars move against the
    // pan, so the horizontal one drops by 20 and the vertical one rises by 40.
    pan.setOffset(QPointF(9, -18));
    QCOMPARE(pan.delta(), QPointF(9, -18));
    QGestureEvent event(QList<QGesture*>{&pinch, &pan});
    QApplication::sendEvent(view->viewport(), &event);
    // step 0.9 / 2: the bars move by delta / 0.45.
    QCOMPARE(view->horizontalScrollBar()->value(), h - 20);
    QCOMPARE(view->verticalScrollBar()->value(), v + 40);
    QCOMPARE(view->zoomFactor, 2.0);
}

void TestPlanView::showFitsScene()
{
    m_plan->showPlan(QSize(1200, 600), 1, 0);
    RVLPlanGraphicsView* view = m_plan->view.get();
    // A leftover factor and scale that showing the view has to replace, not build upon.
    view->zoomFactor = 3.0;
    view->scale(5, 5);
    view->resize(400, 400);
    view->show();
    QVERIFY(QTest::qWaitForWindowExposed(view));
    QCOMPARE(view->zoomFactor, 1.0);
    const QRectF visible = view->mapToScene(view->viewport()->rect()).boundingRect();
    // One unit less on each side of the 1200 by 600 plan allows for rounding in the fit.
    QVERIFY2(visible.contains(QRectF(1, 1, 1198, 598)),
             qPrintable(QString("%1 %2 %3 %4").arg(visible.x()).arg(visible.y()).arg(visible.width()).arg(visible.height())));
}

// A plan more than about 1.34 times as high as wide is reduced to a middle strip of four thirds of
// its width. For 1000 by 2000 that is a height of 1333, starting at (2000 - 1333) / 2, or 333. At
// exactly 1.34 the full plan is kept.
void TestPlanView::calcSceneRect_data()
{
    QTest::addColumn<QSize>("plan");
    QTest::addColumn<QRect>("expected");
    QTest::newRow("tall portrait") << QSize(1000, 2000) << QRect(0, 333, 1000, 1333);
    QTest::newRow("landscape") << QSize(1200, 600) << QRect(0, 0, 1200, 600);
    QTest::newRow("portrait up to 1.34") << QSize(1000, 1340) << QRect(0, 0, 1000, 1340);
    QTest::newRow("square") << QSize(800, 800) << QRect(0, 0, 800, 800);
}

void TestPlanView::calcSceneRect()
{
    QFETCH(QSize, plan);
    QFETCH(QRect, expected);
    RVLPlanGraphicsView view;
    // The rectangle depends on the pixmap alone, so the view needs neither scene nor project here.
    view.pixmap = QPixmap(plan);
    QCOMPARE(view.calcSceneRect(), expected);
}

// A large plan is decoded at the size it is shown, but not beyond its own size: shown at 6000 by
// 4000 it stays 3000 by 2000. A small plan is decoded in full even if shown smaller.
void TestPlanView::largePlanDecodedAtShownSize_data()
{
    QTest::addColumn<QSize>("plan");
    QTest::addColumn<QSize>("shown");
    QTest::addColumn<QSize>("decoded");
    QTest::newRow("large, shown small") << QSize(3000, 2000) << QSize(300, 200) << QSize(300, 200);
    QTest::newRow("large, shown larger") << QSize(3000, 2000) << QSize(6000, 4000) << QSize(3000, 2000);
    QTest::newRow("small, decoded in full") << QSize(1200, 800) << QSize(300, 200) << QSize(1200, 800);
}

// Markers sit in plan pixels: a plan decoded smaller covers the plan's own
// rectangle all the same, and shown at plan scale it is drawn from a
// decode with every pixel, not blown up from the small one.
void TestPlanView::largePlanDecodedAtShownSize()
{
    QFETCH(QSize, plan);
    QFETCH(QSize, shown);
    QFETCH(QSize, decoded);
    // Black and white columns two pixels wide: grey when thinned out.
    QImage stripes(plan, QImage::Format_RGB32);
    // Columns 0 and 1 are black, 2 and 3 white, and so on. Reduced from 3000 to 300, each pixel
    // stands for ten columns, and the stripes can no longer be told apart.
    for (int y = 0; y < plan.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(stripes.scanLine(y));
        for (int x = 0; x < plan.width(); ++x)
            line[x] = (x / 2) % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0);
    }
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    QVERIFY(stripes.save(&buffer, "PNG"));

    QCOMPARE(RVLPlanPictureItem::storedSize(data), plan);
    RVLPlanPictureItem item(data, plan, shown);
    QCOMPARE(item.pixmap().size(), decoded);
    QCOMPARE(item.planSize(), plan);
    // Holds for a decoded size of 300 by 200 too: the item scales its picture up to the plan's
    // 3000 by 2000, so marker positions need no conversion.
    QCOMPARE(item.sceneBoundingRect(), QRectF(QPointF(0, 0), QSizeF(plan)));

    QGraphicsScene scene;
    // A second item on the heap, because a scene takes ownership of what is added to it and would
    // delete the one on the stack.
    scene.addItem(new RVLPlanPictureItem(data, plan, shown));
    QImage drawn(40, 10, QImage::Format_RGB32);
    drawn.fill(Qt::red);
    QPainter painter(&drawn);
    // Source and target are both 40 by 10, so one plan pixel falls on one image pixel, the scale
    // at which the full decode is needed.
    scene.render(&painter, QRectF(drawn.rect()), QRectF(0, 0, 40, 10));
    painter.end();
    // The red the image was filled with also reads above 128, so a picture that was not drawn
    // fails at column 0, which must be black.
    for (int x = 0; x < 40; ++x)
        QCOMPARE(qRed(drawn.pixel(x, 5)) > 128, bool((x / 2) % 2));
}

RVL_TEST_MAIN(TestPlanView)
#include "tst_planview.moc"
