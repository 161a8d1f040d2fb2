#ifndef RVLGRAPHICSVIEWZOOM_H
#define RVLGRAPHICSVIEWZOOM_H

// Mouse-wheel zoom for a graphics view, around the point under the mouse.
//
// An event filter on the view's viewport: it remembers the scene point under
// the mouse, turns vertical wheel turns into scaling while the wheel event's
// modifiers are the chosen set (or Control), and keeps the view in hand-drag
// mode exactly while a scroll bar is shown. The view needs no subclass; the
// object is the view's child and dies with it.
//
// The modifiers are taken from the wheel event itself rather than asked of
// the window system, so zooming behaves the same under every platform
// plugin.
//
// The viewport is remembered at construction: the viewport still gets
// events while the view is being destroyed, when asking the half-destroyed
// view for its viewport is undefined.

#include <QObject>
#include <QPointF>
#include <QPointer>

class QGraphicsView;

class RVLGraphicsViewZoom : public QObject
{
    Q_OBJECT

public:
    explicit RVLGraphicsViewZoom(QGraphicsView* view);

    // Scales the view by factor, keeping the scene point under the mouse.
    void zoom(double factor);
    // The modifier set that lets the wheel zoom (Control always does).
    void setKeyModifiers(Qt::KeyboardModifiers modifiers);
    // One wheel step of d eighths of a degree zooms by factor^d.
    void setBaseZoomFactor(double value);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QGraphicsView* view;
    QPointer<QWidget> viewport;
    Qt::KeyboardModifiers keyModifiers;
    Qt::KeyboardModifiers alternativeModifiers;
    double baseZoomFactor;
    QPointF targetScenePos;
    QPointF targetViewportPos;
};

#endif // RVLGRAPHICSVIEWZOOM_H
