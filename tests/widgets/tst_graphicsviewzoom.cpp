/*
 * Sends mouse moves and wheel turns to a QGraphicsView with an RVLGraphicsViewZoom attached and
 * reads the effect from the view's transform, scroll bars and drag mode. The tests cover which
 * modifiers let the wheel zoom, which point stays in place while zooming, and when the drag mode
 * changes with the scroll bars. For each test init builds a new scene, view and zoom object. A
 * zoom centre left by one test therefore cannot reach the next.
 */
#include "RVLTestSupport.h"

#include "widgets/RVLGraphicsViewZoom.h"

#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QScrollBar>

#include <cmath>
#include <memory>

class TestGraphicsViewZoom : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void wheel_data();
    void wheel();
    void pointUnderMouseStays_data();
    void pointUnderMouseStays();
    void zoomInAndOutAgain();
    void handDrag_data();
    void handDrag();

private:
    void moveMouse(const QPoint& pos);
    // The default position is about the middle of the 400 by 300 view.
    void turnWheel(const QPoint& angle, Qt::KeyboardModifiers modifiers, const QPoint& pos = QPoint(200, 150));
    // The horizontal factor alone stands for the scale, since nothing here rotates or shears the
    // view. The test wheel checks that the vertical factor is the same.
    double scale() const { return m_view->transform().m11(); }

    std::unique_ptr<QGraphicsScene> m_scene;
    std::unique_ptr<QGraphicsView> m_view;
    // Belongs to the current view and must not be used once cleanup has destroyed that view; init
    // sets it anew.
    RVLGraphicsViewZoom* m_zoom = nullptr;
};

void TestGraphicsViewZoom::init()
{
    // A scene much larger than the view, so that centring is never limited
    // by the scroll range.
    m_scene.reset(new QGraphicsScene(-5000, -5000, 10000, 10000));
    m_scene->addRect(0, 0, 300, 200);
    m_view.reset(new QGraphicsView(m_scene.get()));
    m_view->resize(400, 300);
    m_zoom = new RVLGraphicsViewZoom(m_view.get());
    // Set after the zoom object is attached, so the tests start without dragging whatever mode was
    // there before.
    m_view->setDragMode(QGraphicsView::NoDrag);
    m_view->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_view.get()));
    // The middle of the 300 by 200 rectangle.
    m_view->centerOn(150, 100);
}

void TestGraphicsViewZoom::cleanup()
{
    // The view goes first because it still refers to the scene.
    m_view.reset();
    m_scene.reset();
}

void TestGraphicsViewZoom::moveMouse(const QPoint& pos)
{
    QTest::mouseMove(m_view->viewport(), pos);
}

void TestGraphicsViewZoom::turnWheel(const QPoint& angle, Qt::KeyboardModifiers modifiers, const QPoint& pos)
{
    RVLTest::turnWheelThroughWindow(m_view->viewport(), pos, angle, modifiers);
}

void TestGraphicsViewZoom::wheel_data()
{
    QTest::addColumn<int>("zoomModifiers"); // set with setKeyModifiers, -1 for the default
    QTest::addColumn<int>("modifiers");     // held at the wheel
    QTest::addColumn<QPoint>("angle");
    QTest::addColumn<double>("expectedScale"); // 1: no zoom, the view scrolls

    // The factor is 1.001 to the power of the wheel angle. One notch is an angle of 120, about
    // 1.127, and one notch back is its inverse, about 0.887. Half a notch gives about 1.062.
    const double notch = std::pow(1.001, 120);
    const int none = Qt::NoModifier;
    QTest::newRow("plain wheel up") << -1 << none << QPoint(0, 120) << notch;
    QTest::newRow("plain wheel down") << -1 << none << QPoint(0, -120) << 1 / notch;
    QTest::newRow("half a notch") << -1 << none << QPoint(0, 60) << std::pow(1.001, 60);
    QTest::newRow("Control") << -1 << int(Qt::ControlModifier) << QPoint(0, 120) << notch;
    // Shift keeps the wheel from zooming, also when Control is held with it.
    QTest::newRow("Shift") << -1 << int(Qt::ShiftModifier) << QPoint(0, 120) << 1.0;
    QTest::newRow("Control and Shift") << -1 << int(Qt::ControlModifier | Qt::ShiftModifier) << QPoint(0, 120) << 1.0;
    QTest::newRow("horizontal wheel") << -1 << none << QPoint(120, 0) << 1.0;
    QTest::newRow("chosen modifier") << int(Qt::AltModifier) << int(Qt::AltModifier) << QPoint(0, 120) << notch;
    // Control goes on zooming after another modifier was chosen, while the plain wheel loses its
    // zoom.
    QTest::newRow("Control after another choice") << int(Qt::AltModifier) << int(Qt::ControlModifier)
                                                  << QPoint(0, 120) << notch;
    QTest::newRow("plain wheel after another choice") << int(Qt::AltModifier) << none << QPoint(0, 120) << 1.0;
}

void TestGraphicsViewZoom::wheel()
{
    QFETCH(int, zoomModifiers);
    QFETCH(int, modifiers);
    QFETCH(QPoint, angle);
    QFETCH(double, expectedScale);

    if (zoomModifiers >= 0)
        m_zoom->setKeyModifiers(Qt::KeyboardModifiers(zoomModifiers));
    // The positions are taken before the wheel turns, to tell an ignored wheel event from one that
    // scrolled the view.
    const int horizontal = m_view->horizontalScrollBar()->value();
    const int vertical = m_view->verticalScrollBar()->value();
    turnWheel(angle, Qt::KeyboardModifiers(modifiers));

    // The scale is a product of floating point numbers, so it is compared with a tolerance.
    QVERIFY2(qFuzzyCompare(scale(), expectedScale), qPrintable(QString::number(scale())));
    QCOMPARE(m_view->transform().m22(), m_view->transform().m11());
    if (expectedScale == 1.0) {
        // Not consumed: the view scrolled as it does without the zoom.
        QVERIFY(m_view->horizontalScrollBar()->value() != horizontal
                || m_view->verticalScrollBar()->value() != vertical);
    }
}

// The limit is per axis and not a total distance. From the corner (0, 0), a move to (5, 5) covers
// ten pixels in sum and is ignored, while (6, 0) is followed.
void TestGraphicsViewZoom::pointUnderMouseStays_data()
{
    QTest::addColumn<QPoint>("mouse");
    QTest::addColumn<bool>("followed"); // false: the zoom centre stays at the start
    QTest::newRow("5 pixels both ways") << QPoint(5, 5) << false;
    QTest::newRow("6 pixels across") << QPoint(6, 0) << true;
    QTest::newRow("6 pixels down") << QPoint(0, 6) << true;
    QTest::newRow("inside the view") << QPoint(270, 60) << true;
}

void TestGraphicsViewZoom::pointUnderMouseStays()
{
    QFETCH(QPoint, mouse);
    QFETCH(bool, followed);

    // Until the mouse has moved, zooming keeps the scene's origin at the
    // viewport's corner.
    const QPointF anchor = followed ? m_view->mapToScene(mouse) : QPointF(0, 0);
    // The anchor is mapped to the scene before the wheel turns, since zooming changes the mapping.
    // After that the same scene point has to be found at the same viewport position.
    const QPoint anchorPos = followed ? mouse : QPoint(0, 0);
    moveMouse(mouse);
    turnWheel(QPoint(0, 120), Qt::NoModifier, mouse);
    QVERIFY(scale() > 1.1);
    const QPoint now = m_view->mapFromScene(anchor);
    // Two pixels are allowed because scroll bars and mapped points work in whole pixels.
    QVERIFY2((now - anchorPos).manhattanLength() <= 2, qPrintable(QString("%1,%2").arg(now.x()).arg(now.y())));

    // The small move after it does not shift the centre either.
    moveMouse(anchorPos + QPoint(5, 5));
    // A stronger turn of two notches, a factor of about 1.271, makes a shifted centre easier to
    // see than one notch would.
    turnWheel(QPoint(0, 240), Qt::NoModifier, mouse);
    const QPoint later = m_view->mapFromScene(anchor);
    QVERIFY2((later - anchorPos).manhattanLength() <= 2, qPrintable(QString("%1,%2").arg(later.x()).arg(later.y())));
}

void TestGraphicsViewZoom::zoomInAndOutAgain()
{
    moveMouse(QPoint(120, 90));
    for (int i = 0; i < 3; ++i)
        turnWheel(QPoint(0, 120), Qt::NoModifier);
    // Three notches make 1.001 to the power of 360, about 1.433. Three notches back have to cancel
    // this except for rounding.
    QVERIFY(scale() > 1.4);
    for (int i = 0; i < 3; ++i)
        turnWheel(QPoint(0, -120), Qt::NoModifier);
    QVERIFY(qFuzzyCompare(scale(), 1.0));
}

void TestGraphicsViewZoom::handDrag_data()
{
    QTest::addColumn<int>("startMode");
    QTest::addColumn<double>("factor");
    QTest::addColumn<int>("expectedMode");
    // At factor 3 the 300 by 200 scene becomes 900 by 600, larger than the 400 by 300 view.
    QTest::newRow("zoomed in until scroll bars show") << int(QGraphicsView::NoDrag) << 3.0
                                                      << int(QGraphicsView::ScrollHandDrag);
    // The test first enlarges the view by 3 for this row. The factor 0.25 then leaves 0.75, and
    // the scene of 225 by 150 fits again.
    QTest::newRow("zoomed out until they are gone") << int(QGraphicsView::ScrollHandDrag) << 0.25
                                                    << int(QGraphicsView::NoDrag);
    QTest::newRow("rubber band stays") << int(QGraphicsView::RubberBandDrag) << 3.0
                                       << int(QGraphicsView::RubberBandDrag);
}

void TestGraphicsViewZoom::handDrag()
{
    QFETCH(int, startMode);
    QFETCH(double, factor);
    QFETCH(int, expectedMode);

    // A scene that fits into the view, so that only zooming brings scroll bars.
    m_scene.reset(new QGraphicsScene(0, 0, 300, 200));
    // The old scene was destroyed while the view still showed it. A QGraphicsScene detaches itself
    // from its views when it is destroyed, so the view was empty until this call.
    m_view->setScene(m_scene.get());
    m_view->resetTransform();
    // Hand dragging as a start needs scroll bars to begin with.
    if (startMode == QGraphicsView::ScrollHandDrag)
        m_view->scale(3, 3);
    m_view->setDragMode(QGraphicsView::DragMode(startMode));
    // Layout and painting are settled before the zoom. The comparison after it makes sure that the
    // start mode survived this, so a later change comes from the zoom.
    QCoreApplication::processEvents();
    m_view->viewport()->repaint();
    QCOMPARE(int(m_view->dragMode()), startMode);

    m_zoom->zoom(factor);
    // Scroll bars may appear or vanish only after further events, so the test waits. They are
    // expected for the factor 3 and not for 0.25.
    QTRY_COMPARE(m_view->horizontalScrollBar()->isVisible() || m_view->verticalScrollBar()->isVisible(),
                 factor > 1);
    // Painted once more before the mode is read, so that a change made during painting counts as
    // well.
    m_view->viewport()->repaint();
    QCOMPARE(int(m_view->dragMode()), expectedMode);
}

RVL_TEST_MAIN(TestGraphicsViewZoom)
#include "tst_graphicsviewzoom.moc"
