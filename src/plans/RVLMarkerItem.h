#ifndef RVLMARKERITEM_H
#define RVLMARKERITEM_H

// A defect's marker on a plan: a group of path items drawn in a 512 x 512
// design box and placed on the plan by position, uniform scale and a
// rotation about its transform origin.
//
// The group owns its path children; the scene owns the group once it has
// been added. markerTextItem is the marker text of the same defect. It is
// not owned: the scene owns the text, and the guarded pointer turns null by
// itself when the text is destroyed; whoever removes a text from the scene
// also drops the links to it at once (RVLPlanGraphicsScene::unlinkMarkerText),
// since a text may be removed some time before it is destroyed.
//
// The change flags tell the plan editor which columns of the marker's row
// it has to write back. fillColor is the marker's own fill, the colour its
// row stores: the highlight of a type-2 marker paints the fill red, so the
// brush on screen is not always the marker's colour.
//
// The highlight keeps the pen and brush it replaced (plainPen, plainBrush),
// so that taking it away gives the marker back exactly the look it was
// built with.

#include <QColor>
#include <QBrush>
#include <QGraphicsItemGroup>
#include <QPainterPath>
#include <QPen>
#include <QPointer>

#include "plans/RVLMarkerTextItem.h"

// The marker geometry, shared by everything that draws a marker (the plan
// view and the standard-marker dialog). Pure functions of the type; a type
// outside 1 to 4 gives an empty path.
QPainterPath createMarkerShapePath(int markerType);
QPainterPath createMarkerShapePath2(int markerType);
QPainterPath createMarkerStatusPath(int markerType);

class RVLMarkerItem : public QGraphicsItemGroup
{
public:
    enum { Type = UserType + 1 };

    explicit RVLMarkerItem(int defectId, int markerType, QGraphicsItem* parent = nullptr);

    void addShapeItem(QGraphicsPathItem* item);
    void addShapeItem2(QGraphicsPathItem* item);
    void addStatusItem(QGraphicsPathItem* item);

    int type() const override { return Type; }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    QGraphicsPathItem* shapeItem = nullptr;
    QGraphicsPathItem* shapeItem2 = nullptr;
    QGraphicsPathItem* statusItem = nullptr;
    int defectId;
    int markerId = -1;
    int markerType;
    bool highlighted = false;
    QPen plainPen;
    QBrush plainBrush;
    QColor fillColor;
    bool typeModified = false;
    bool posModified = false;
    bool scaleModified = false;
    bool rotationModified = false;
    bool color1Modified = false;
    bool color2Modified = false;
    bool lineWidthModified = false;
    bool transformPointModified = false;
    QPointer<RVLMarkerTextItem> markerTextItem;

protected:
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;
};

#endif // RVLMARKERITEM_H
