/*
 * Feeds the rubber band: while a shape is being drawn, each pointer move recomputes the geometry
 * of the pending item from the fixed start point and records the new end point. The shape tools
 * share one type number, which picks both the item to change and the way its geometry is worked
 * out. The start point, the type and the item must therefore be set before moves arrive. The rest
 * manages the one text document being created and stores the attributes of the next text.
 */
#include "photos/RVLPhotoEditorGraphicsScene.h"

#include "project/RVLShared.h"

#include <QGraphicsEllipseItem>
#include <QGraphicsLineItem>
#include <QGraphicsPathItem>
#include <QGraphicsRectItem>
#include <QGraphicsSceneMouseEvent>
#include <QTextDocument>

#include <QtMath>

RVLPhotoEditorGraphicsScene::RVLPhotoEditorGraphicsScene(QObject* parent)
    : QGraphicsScene(parent)
{
}

RVLPhotoEditorGraphicsScene::~RVLPhotoEditorGraphicsScene()
{
    delete actualTextDocument;
}

void RVLPhotoEditorGraphicsScene::cloneActualTextDocument(QTextDocument* document)
{
    // The clone is made before the old document is deleted, so passing in the document already
    // held also works. Null just leaves the scene without one.
    QTextDocument* clone = document ? document->clone(nullptr) : nullptr;
    delete actualTextDocument;
    actualTextDocument = clone;
}

void RVLPhotoEditorGraphicsScene::resetActualTextDocument()
{
    delete actualTextDocument;
    actualTextDocument = nullptr;
}

QTextDocument* RVLPhotoEditorGraphicsScene::takeActualTextDocument()
{
    QTextDocument* document = actualTextDocument;
    // Clearing the member keeps the next reset, clone or the destructor from deleting a document
    // the caller now owns.
    actualTextDocument = nullptr;
    return document;
}

void RVLPhotoEditorGraphicsScene::removeAndDelete(QGraphicsItem* item)
{
    if (item->scene() == this)
        removeItem(item);
    delete item;
}

void RVLPhotoEditorGraphicsScene::resetTempBuffers()
{
    resetActualTextDocument();
    if (pathItem) {
        removeAndDelete(pathItem);
        pathItem = nullptr;
    }
    if (lineItem) {
        removeAndDelete(lineItem);
        lineItem = nullptr;
    }
    if (rectItem) {
        removeAndDelete(rectItem);
        rectItem = nullptr;
    }
    if (ellipseItem) {
        removeAndDelete(ellipseItem);
        ellipseItem = nullptr;
    }
    rubberType = 0;
    RVLShared::restoreCursor();
}

QRectF RVLPhotoEditorGraphicsScene::squareTowards(const QPointF& start, const QPointF& point)
{
    // With start (10, 10) and point (4, 13) the side is max(6, 3) = 6; left moves to 4 and top
    // stays 10, so the start remains a corner.
    const double side = qMax(qAbs(point.x() - start.x()), qAbs(point.y() - start.y()));
    const double left = start.x() > point.x() ? start.x() - side : start.x();
    const double top = start.y() > point.y() ? start.y() - side : start.y();
    return QRectF(left, top, side, side);
}

QRectF RVLPhotoEditorGraphicsScene::circleAround(const QPointF& centre, const QPointF& point)
{
    const QPointF d = point - centre;
    // The circle passes through the point: centre (10, 10) and point (13, 14) give r = 5 and the
    // rectangle (5, 5, 10, 10).
    const double r = qSqrt(d.x() * d.x() + d.y() * d.y());
    return QRectF(centre.x() - r, centre.y() - r, 2 * r, 2 * r);
}

void RVLPhotoEditorGraphicsScene::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    const QPointF p = event->scenePos();
    const QPointF& a = rubberStart;
    bool followed = true;

    switch (rubberType) {
    case 2:
    case 12:
        if (lineItem)
            lineItem->setLine(QLineF(a, p));
        else
            followed = false;
        break;
    case 4:
        if (rectItem)
            rectItem->setRect(squareTowards(a, p));
        else
            followed = false;
        break;
    case 6:
        // Dragging up or left would give a negative width or height, which normalized() turns
        // positive.
        if (rectItem)
            rectItem->setRect(QRectF(a, p).normalized());
        else
            followed = false;
        break;
    case 8:
        if (ellipseItem)
            ellipseItem->setRect(circleAround(a, p));
        else
            followed = false;
        break;
    case 10:
        if (ellipseItem)
            ellipseItem->setRect(QRectF(a, p).normalized());
        else
            followed = false;
        break;
    case 14:
        if (pathItem) {
            QPainterPath path = pathItem->path();
            path.lineTo(p);
            // path() returned a copy, so the longer path must be set back to show.
            pathItem->setPath(path);
        } else {
            followed = false;
        }
        break;
    default:
        followed = false;
        break;
    }

    // A followed move ends here and does not reach the base class. Armed (odd) types, type 0 and a
    // missing item fall through to normal scene handling, leaving the end point untouched.
    if (followed) {
        rubberEnd = p;
        return;
    }
    QGraphicsScene::mouseMoveEvent(event);
}

void RVLPhotoEditorGraphicsScene::slotTextBold(bool on)
{
    bold = on;
}

void RVLPhotoEditorGraphicsScene::slotTextItalic(bool on)
{
    italic = on;
}

void RVLPhotoEditorGraphicsScene::slotTextUnderline(bool on)
{
    underline = on;
}

void RVLPhotoEditorGraphicsScene::slotTextColor(QColor* color)
{
    // The colour is copied, so the pointer is not kept; null keeps the current colour.
    if (color)
        actualTextColor = *color;
}

void RVLPhotoEditorGraphicsScene::slotFontFamily(QString family)
{
    actualFontFamily = family;
}

void RVLPhotoEditorGraphicsScene::slotFontSize(int size)
{
    actualFontSize = size;
}
