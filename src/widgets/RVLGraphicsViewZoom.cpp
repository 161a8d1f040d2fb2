/*
 * Filters the viewport's events to zoom the view: mouse moves store a scene point together with
 * its viewport position, and a wheel turn scales the view, then scrolls it until the two match
 * again. Moves and paints are passed on, while a wheel event that zoomed is consumed.
 */
#include "widgets/RVLGraphicsViewZoom.h"

#include <QGraphicsView>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>

#include <cmath>

RVLGraphicsViewZoom::RVLGraphicsViewZoom(QGraphicsView* view)
    : QObject(view)
    , view(view)
    , viewport(view->viewport())
    , keyModifiers(Qt::NoModifier)
    , alternativeModifiers(Qt::ControlModifier)
    , baseZoomFactor(1.001)
    , targetScenePos(0, 0)
    , targetViewportPos(0, 0)
{
    viewport->installEventFilter(this);
    // Without tracking, moves would arrive only while a button is held, and the zoom target would
    // go stale.
    view->setMouseTracking(true);
}

void RVLGraphicsViewZoom::zoom(double factor)
{
    view->scale(factor, factor);
    view->centerOn(targetScenePos);
    const QPointF offset = targetViewportPos
                           - QPointF(view->viewport()->width() / 2.0, view->viewport()->height() / 2.0);
    // In a viewport of 800 by 600 with the mouse at (500, 300), the target is first centred and
    // the offset is (100, 0). Centring on what lies at (300, 300) then shifts the target right to
    // 500, as far as the scroll range allows.
    const QPoint point = (QPointF(view->mapFromScene(targetScenePos)) - offset).toPoint();
    view->centerOn(view->mapToScene(point));
}

void RVLGraphicsViewZoom::setKeyModifiers(Qt::KeyboardModifiers modifiers)
{
    keyModifiers = modifiers;
}

void RVLGraphicsViewZoom::setBaseZoomFactor(double value)
{
    baseZoomFactor = value;
}

bool RVLGraphicsViewZoom::eventFilter(QObject* watched, QEvent* event)
{
    if (!viewport || watched != viewport)
        return false;

    switch (event->type()) {
    case QEvent::MouseMove: {
        const QPoint pos = static_cast<QMouseEvent*>(event)->pos();
        const QPointF delta = targetViewportPos - pos;
        // Small jitter between wheel steps keeps the old target, so rounding in repeated zooms
        // does not make it drift; 5 pixels change nothing, 6 on either axis do.
        if (std::abs(delta.x()) > 5 || std::abs(delta.y()) > 5) {
            targetViewportPos = pos;
            targetScenePos = view->mapToScene(pos);
        }
        return false;
    }
    case QEvent::Wheel: {
        auto* wheel = static_cast<QWheelEvent*>(event);
        const Qt::KeyboardModifiers modifiers = wheel->modifiers();
        const QPoint angle = wheel->angleDelta();
        const bool vertical = std::abs(angle.x()) <= std::abs(angle.y());
        if ((modifiers == keyModifiers || modifiers == alternativeModifiers) && vertical) {
            // At the base 1.001, an angle of 120 scales by about 1.127 and -120 by about 0.887,
            // its inverse.
            zoom(std::pow(baseZoomFactor, angle.y()));
            return true;
        }
        return false;
    }
    case QEvent::Paint: {
        const bool scrollBarShown = view->horizontalScrollBar()->isVisible() || view->verticalScrollBar()->isVisible();
        if (view->dragMode() == QGraphicsView::NoDrag && scrollBarShown)
            view->setDragMode(QGraphicsView::ScrollHandDrag);
        else if (view->dragMode() == QGraphicsView::ScrollHandDrag && !scrollBarShown)
            view->setDragMode(QGraphicsView::NoDrag);
        return false;
    }
    default:
        return false;
    }
}
