#include "plans/RVLMarkerItem.h"

#include <QGraphicsPathItem>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QStyleOptionGraphicsItem>

QPainterPath createMarkerShapePath(int markerType)
{
    QPainterPath path;
    switch (markerType) {
    case 1: // map pin
        path.moveTo(160, 0);
        path.cubicTo(71.641, 0, 0, 71.625, 0, 160);
        path.cubicTo(0, 184.75, 5.625, 208.219, 15.672, 229.125);
        path.cubicTo(16.234, 230.313, 160, 512, 160, 512);
        path.lineTo(302.594, 232.625);
        path.cubicTo(313.719, 210.844, 320, 186.6, 320, 160);
        path.cubicTo(320.719, 71.625, 248.375, 0, 160, 0);
        break;
    case 2: // pushpin: the needle
        path.moveTo(240, 256);
        path.lineTo(240, 480);
        path.lineTo(256, 512);
        path.lineTo(272, 480);
        path.lineTo(272, 256);
        path.lineTo(240, 256);
        break;
    case 3: // flag: the pole
        path.moveTo(80, 512);
        path.lineTo(64, 480);
        path.lineTo(64, 16);
        path.cubicTo(64, 7.168, 71.168, 0, 80, 0);
        path.cubicTo(88.823, 0, 96, 7.168, 96, 16);
        path.lineTo(96, 480);
        path.lineTo(80, 512);
        break;
    case 4: // target: the outer ring (odd-even fill)
        path.addEllipse(116, 116, 280, 280);
        path.addEllipse(48, 48, 416, 416);
        break;
    default:
        break;
    }
    return path;
}

QPainterPath createMarkerShapePath2(int markerType)
{
    QPainterPath path;
    if (markerType == 4) {
        path.moveTo(256, 50);
        path.lineTo(256, 462);
        path.moveTo(50, 256);
        path.lineTo(462, 256);
    }
    return path;
}

QPainterPath createMarkerStatusPath(int markerType)
{
    QPainterPath path;
    switch (markerType) {
    case 1:
        path.addEllipse(58, 63, 204, 204);
        break;
    case 2:
        path.addEllipse(128, 0, 256, 256);
        break;
    case 3: // the pennant
        path.moveTo(437.472, 160.96);
        path.lineTo(85.472, 32.96);
        path.cubicTo(80.576, 31.168, 75.104, 31.904, 70.816, 34.88);
        path.cubicTo(66.528, 37.856, 64, 42.784, 64, 48);
        path.lineTo(64, 304);
        path.cubicTo(64, 309.216, 66.56, 314.112, 70.816, 317.088);
        path.cubicTo(73.536, 319.008, 76.768, 320, 80, 320);
        path.cubicTo(81.856, 320, 83.68, 319.68, 85.472, 319.038648);
        path.cubicTo(443.776, 188.736, 448, 182.72, 448, 176);
        path.cubicTo(448, 169.28, 443.776, 163.264, 437.472, 160.96);
        break;
    case 4: // the inner ring, leaving the centre to the cross
        path.addEllipse(186, 186, 140, 140);
        path.addEllipse(114, 114, 284, 284);
        break;
    default:
        break;
    }
    return path;
}

RVLMarkerItem::RVLMarkerItem(int defectId, int markerType, QGraphicsItem* parent)
    : QGraphicsItemGroup(parent)
    , defectId(defectId)
    , markerType(markerType)
{
}

void RVLMarkerItem::addShapeItem(QGraphicsPathItem* item)
{
    addToGroup(item);
    shapeItem = item;
}

void RVLMarkerItem::addShapeItem2(QGraphicsPathItem* item)
{
    addToGroup(item);
    shapeItem2 = item;
}

void RVLMarkerItem::addStatusItem(QGraphicsPathItem* item)
{
    addToGroup(item);
    statusItem = item;
}

void RVLMarkerItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget*)
{
    // The group's own selection frame is replaced by a red dashed hairline;
    // the children draw themselves.
    if (!(option->state & QStyle::State_Selected))
        return;
    painter->save();
    painter->setPen(QPen(QBrush(Qt::red), 0, Qt::DashLine));
    painter->setBrush(Qt::NoBrush);
    painter->drawPath(shape());
    painter->restore();
}

void RVLMarkerItem::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    const QPointF before = pos();
    QGraphicsItemGroup::mouseMoveEvent(event);
    RVLMarkerTextItem* text = markerTextItem;
    if (!text || pos() == before)
        return;
    // The base class has already moved every selected movable item; a
    // selected text moved with it and must not move twice.
    const bool movedWithSelection = text->isSelected() && (text->flags() & ItemIsMovable);
    if (!movedWithSelection)
        text->moveBy(event->scenePos().x() - event->lastScenePos().x(),
                     event->scenePos().y() - event->lastScenePos().y());
}

QVariant RVLMarkerItem::itemChange(GraphicsItemChange change, const QVariant& value)
{
    // ItemPositionHasChanged also arrives before the item is in a scene, so
    // a marker positioned before or after being added behaves alike.
    if (change == ItemPositionHasChanged)
        posModified = true;
    return QGraphicsItemGroup::itemChange(change, value);
}
