/*
 * Double-clicks a marker text on a plan in edit mode and checks what the text editor leaves in the
 * item, the scene and the table models. Each test calls showEditedPlan, which loads one marker and
 * one text and sets m_marker and m_text, and then sends the double click. The double click does
 * not return until the editor is closed, so answers have to be queued in RVLModalAnswerer
 * beforehand; they are used up in order. QtTest runs init before and cleanup after every test, so
 * neither the plan nor leftover answers reach the next one.
 */
#include "RVLTestPictures.h"
#include "RVLTestSupport.h"
#include "PlanTestProject.h"

#include "plans/RVLMarkerItem.h"
#include "plans/RVLMarkerTextItem.h"
#include "widgets/RVLTextEditor.h"

#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTextDocument>
#include <QTimer>

// A double click on a marker text while the plan is edited: the text
// editor, and what its OK and Cancel leave behind.
class TestMarkerText : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void notEditable();
    void acceptedEdit();
    void cancelledStyle();
    void emptiedText();

private:
    // Loads one marker and its text in edit mode, with the view shown.
    void showEditedPlan();
    void doubleClickText();
    static void press(QWidget* editor, const char* button);

    // Owns the scene that m_marker and m_text point into, so both pointers are stale once cleanup
    // resets it; showEditedPlan sets them anew.
    std::unique_ptr<PlanTestProject> m_plan;
    int m_textId = -1;
    RVLMarkerItem* m_marker = nullptr;
    RVLMarkerTextItem* m_text = nullptr;
};

namespace {

// The pixels of the view within a rectangle of the scene that show
// something else than the white plan.
int inkIn(QGraphicsView* view, const QRectF& sceneArea)
{
    // Grabbing renders the viewport anew, so the count follows the scene as it is now, not the
    // last paint on screen.
    const QImage shown = view->viewport()->grab().toImage();
    // The intersection keeps pixel() inside the image. An area wholly out of view leaves an empty
    // rectangle, and the result is 0.
    const QRect area = view->mapFromScene(sceneArea).boundingRect() & shown.rect();
    int ink = 0;
    // QRect::bottom() is the last row inside: top 10 with height 5 gives rows 10 to 14, hence the
    // <=.
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            ink += shown.pixel(x, y) != qRgb(255, 255, 255);
    }
    return ink;
}

} // namespace

void TestMarkerText::init()
{
    m_plan.reset(new PlanTestProject);
    QVERIFY(m_plan->created);
}

void TestMarkerText::cleanup()
{
    m_plan.reset();
    // Answers that a failed test left unused must not reach the boxes of the next one.
    RVLModalAnswerer::instance()->clearAnswers();
    RVLModalAnswerer::instance()->clearShown();
}

void TestMarkerText::showEditedPlan()
{
    const int defect = m_plan->addDefect();
    const int markerId = m_plan->addMarker(defect, MarkerRow());
    TextRow row;
    row.pos = QPointF(400, 100);
    // The value 2 stands for italic alone: cancelledStyle expects italic() to hold and bold() and
    // underlined() not to.
    row.properties = 2;
    m_textId = m_plan->addText(defect, row);
    m_plan->showPlan(QSize(600, 600), 1, 0, 1);
    m_plan->load();
    m_marker = m_plan->scene->getMarkerItemById(markerId);
    // value(0) gives null for an empty list, so a missing text fails the check below instead of
    // crashing.
    m_text = m_plan->scene->markerTextItems().value(0);
    QVERIFY(m_marker && m_text);
    QCOMPARE(m_marker->markerTextItem.data(), m_text);
    m_plan->view->resize(600, 600);
    m_plan->view->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_plan->view.get()));
    // At scale 1 a scene unit is one pixel; centring then scrolls the text to where a simulated
    // click can reach it.
    m_plan->view->resetTransform();
    m_plan->view->centerOn(m_text->pos());
}

void TestMarkerText::doubleClickText()
{
    QGraphicsView* view = m_plan->view.get();
    // Goes from item to scene to viewport coordinates, since the viewport is the widget that takes
    // the mouse events.
    const QPoint at = view->mapFromScene(m_text->mapToScene(m_text->boundingRect().center()));
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
}

void TestMarkerText::press(QWidget* editor, const char* button)
{
    auto* pushButton = editor->findChild<QPushButton*>(button);
    QVERIFY(pushButton);
    // Clicked from the event loop, so that a box the click opens is
    // answered too.
    QTimer::singleShot(0, pushButton, &QPushButton::click);
}

void TestMarkerText::notEditable()
{
    showEditedPlan();
    // Only the item is locked, after loading; the plan itself stays in edit mode.
    m_text->editable = 0;
    doubleClickText();
    QVERIFY(RVLModalAnswerer::instance()->shown().isEmpty());
    QVERIFY(!m_text->textModified);
}

void TestMarkerText::acceptedEdit()
{
    showEditedPlan();
    bool presetItalic = false;
    QString title;
    RVLModalAnswerer::instance()->answer([&](QWidget* widget) {
        auto* editor = qobject_cast<RVLTextEditor*>(widget);
        QVERIFY(editor);
        title = editor->windowTitle();
        // Read before anything is changed, so it shows the style the editor took from the text.
        presetItalic = editor->findChild<QPushButton*>("pbTextItalic")->isChecked();
        QCOMPARE(editor->getTextEdit()->toPlainText(), QString("Riss"));
        editor->getTextEdit()->setPlainText("Riss in der Wand");
        press(editor, "pbOk");
    });
    doubleClickText();
    // Without this check, an editor that did not open would skip the checks in the answer
    // unnoticed.
    QCOMPARE(RVLModalAnswerer::instance()->pendingAnswers(), 0);
    QCOMPARE(title, QString("Text bearbeiten"));
    QVERIFY(presetItalic);

    QCOMPARE(m_text->toPlainText(), QString("Riss in der Wand"));
    QVERIFY(m_text->textModified);
    QVERIFY(!m_text->italicModified);
    // The text owns the document it took over; the scene keeps none.
    QCOMPARE(m_text->document()->parent(), static_cast<QObject*>(m_text));
    QVERIFY(!m_plan->scene->getActualTextDocument());
    QVERIFY(!m_text->isSelected());
    QCOMPARE(m_plan->scene->markerTextItems().size(), 1);
}

void TestMarkerText::cancelledStyle()
{
    showEditedPlan();
    // Stands for an earlier change not stored yet; Cancel must keep this flag while leaving the
    // others unset.
    m_text->colorModified = true;
    const QString before = m_text->toHtml();
    RVLModalAnswerer::instance()->answer([&](QWidget* widget) {
        widget->findChild<QPushButton*>("pbTextBold")->click();
        widget->findChild<QPushButton*>("pbTextUnderline")->click();
        press(widget, "pbCancel");
    });
    RVLModalAnswerer::instance()->answer(QMessageBox::Yes); // discard the changes
    doubleClickText();
    QCOMPARE(RVLModalAnswerer::instance()->pendingAnswers(), 0);

    QVERIFY(!m_text->bold());
    QVERIFY(m_text->italic());
    QVERIFY(!m_text->underlined());
    QVERIFY(!m_text->boldModified);
    QVERIFY(!m_text->underlineModified);
    QVERIFY(!m_text->textModified);
    QVERIFY(!m_text->fontSizeModified);
    QVERIFY(!m_text->fontFamilyModified);
    QVERIFY(m_text->colorModified);
    QCOMPARE(m_text->fontFamily(), QString("Arial"));
    QCOMPARE(m_text->fontSize(), 12);
    QCOMPARE(m_text->toHtml(), before);
    QVERIFY(!m_plan->scene->getActualTextDocument());
}

void TestMarkerText::emptiedText()
{
    showEditedPlan();
    // Turns null when the text is destroyed, whereas m_text would dangle; do not use m_text after
    // the double click.
    QPointer<RVLMarkerTextItem> guard(m_text);
    QGraphicsView* view = m_plan->view.get();
    const QRectF textArea = m_text->sceneBoundingRect();
    const QRectF markerArea = m_marker->sceneBoundingRect();
    // If the areas overlapped, the marker's pixels would count as the text's and the later check
    // for 0 could not hold.
    QVERIFY(!textArea.intersects(markerArea));
    QVERIFY(inkIn(view, textArea) > 0);
    RVLModalAnswerer::instance()->answer([&](QWidget* widget) {
        // Spaces and a line break count as no text, so OK leads to the question answered next.
        qobject_cast<RVLTextEditor*>(widget)->getTextEdit()->setPlainText("  \n ");
        press(widget, "pbOk");
    });
    RVLModalAnswerer::instance()->answer(QMessageBox::Yes); // delete the text element
    // The text goes only once its own double click is done, the button
    // let go again.
    Qt::MouseButtons heldWhenGone = Qt::LeftButton;
    // heldWhenGone starts with the left button held, so the check below also fails when the text
    // is not destroyed at all.
    connect(m_text, &QObject::destroyed, this, [&heldWhenGone] { heldWhenGone = QGuiApplication::mouseButtons(); });
    doubleClickText();
    QCOMPARE(RVLModalAnswerer::instance()->pendingAnswers(), 0);
    QCOMPARE(heldWhenGone, Qt::MouseButtons(Qt::NoButton));

    QVERIFY(!guard);
    QVERIFY(m_plan->scene->markerTextItems().isEmpty());
    QVERIFY(!m_marker->markerTextItem);
    // The plan shows nothing where the text stood; the marker still shows.
    QCOMPARE(inkIn(view, textArea), 0);
    QVERIFY(inkIn(view, markerArea) > 0);
    QCOMPARE(m_plan->scene->markerItems(), QList<RVLMarkerItem*>{m_marker});

    // Stored, the text's row is gone, the marker's stays.
    RVLSqlTableModel* texts = m_plan->project->modelMarkerText();
    // QSqlTableModel shows "!" in the vertical header for a row that is removed but not yet
    // submitted.
    QCOMPARE(texts->headerData(texts->rowById(m_textId), Qt::Vertical).toString(), QString("!"));
    QVERIFY(texts->submitAll(true));
    QCOMPARE(RVLTest::storedRows("marker_text"), 0);
    QCOMPARE(RVLTest::storedRows("marker"), 1);
}

RVL_TEST_MAIN(TestMarkerText)
#include "tst_markertext.moc"
