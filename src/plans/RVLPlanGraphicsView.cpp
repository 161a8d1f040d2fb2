/*
 * Serves a plan view whose items are already loaded: it recolours, unlocks, deletes, zooms and
 * scrolls what lies in actScene. Highlighting keeps each marker's own pen or brush in the marker,
 * so highlightDefect can move the red from one defect to another without a reload. Gesture events
 * from event and viewportEvent meet in gestureEvent, which shares zoomFactor with showEvent. The
 * Delete key runs from keyPressEvent to deleteSelectedItems, which relies on the checks made
 * before the call. An armed marker type, kept in m_markerType, decides whether entering and
 * leaving the view change the cursor.
 */
#include "plans/RVLPlanGraphicsView.h"

#include "plans/RVLMarkerItem.h"
#include "plans/RVLMarkerTextItem.h"
#include "plans/RVLPlanGraphicsScene.h"
#include "project/RVLMessage.h"
#include "project/RVLProject.h"
#include "project/RVLShared.h"
#include "project/RVLSqlTableModel.h"

#include <QGesture>
#include <QGestureEvent>
#include <QGraphicsPathItem>
#include <QKeyEvent>
#include <QScrollBar>
#include <QSet>
#include <QTextCursor>

RVLPlanGraphicsView::RVLPlanGraphicsView(QWidget* parent)
    : QGraphicsView(parent)
{
    setMouseTracking(true);
    setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    // The viewport is a widget of its own and does not take over the view's attributes, so both
    // get them.
    setAttribute(Qt::WA_AcceptTouchEvents);
    setAttribute(Qt::WA_StaticContents);
    viewport()->setAttribute(Qt::WA_AcceptTouchEvents);
    viewport()->setAttribute(Qt::WA_StaticContents);
}

RVLPlanGraphicsView::~RVLPlanGraphicsView() = default;

QPainterPath RVLPlanGraphicsView::createMarkerShapePath(int markerType)
{
    // The leading :: picks the free function; without it the member would call itself without end.
    return ::createMarkerShapePath(markerType);
}

QPainterPath RVLPlanGraphicsView::createMarkerShapePath2(int markerType)
{
    return ::createMarkerShapePath2(markerType);
}

QPainterPath RVLPlanGraphicsView::createMarkerStatusPath(int markerType)
{
    return ::createMarkerStatusPath(markerType);
}

void RVLPlanGraphicsView::abortMarkerCreation()
{
    // Zero means that no type is armed, so later enter and leave events leave the cursor alone.
    m_markerType = 0;
    if (actScene)
        actScene->resetActualTextDocument();
    RVLShared::restoreCursor();
}

// The part that turns red depends on the type: the pen of shapeItem2 for type 4, the fill for type
// 2, whose outline is not drawn, and the pen of shapeItem for the rest. unhighlightMarker has the
// same branches, and both must be changed together.
void RVLPlanGraphicsView::highlightMarker(RVLMarkerItem* marker)
{
    if (marker->markerType == 4) {
        if (marker->shapeItem2) {
            QPen pen = marker->shapeItem2->pen();
            // Only the first call saves and widens the pen. A repeated call would otherwise save
            // the red pen as the plain one and multiply the width again.
            if (!marker->highlighted) {
                marker->plainPen = pen;
                pen.setWidthF(pen.widthF() * RVLPlanGraphicsScene::highlightWidthFactorMarker4);
            }
            pen.setColor(Qt::red);
            marker->shapeItem2->setPen(pen);
            marker->highlighted = true;
        }
    } else if (marker->markerType == 2) {
        if (marker->shapeItem) {
            if (!marker->highlighted)
                marker->plainBrush = marker->shapeItem->brush();
            marker->shapeItem->setBrush(QBrush(Qt::red));
            marker->highlighted = true;
        }
    } else if (marker->shapeItem) {
        QPen pen = marker->shapeItem->pen();
        if (!marker->highlighted) {
            marker->plainPen = pen;
            // A pen of width 0, as createMarker gives type 3, stays at 0 here, so just its colour
            // changes.
            pen.setWidthF(pen.widthF() * RVLPlanGraphicsScene::highlightBorderWidthFactor);
        }
        pen.setColor(Qt::red);
        marker->shapeItem->setPen(pen);
        marker->highlighted = true;
    }
}

void RVLPlanGraphicsView::unhighlightMarker(RVLMarkerItem* marker)
{
    // Without an earlier highlight nothing was saved, and restoring would put a default pen or
    // brush on the marker.
    if (!marker->highlighted)
        return;
    if (marker->markerType == 4) {
        if (marker->shapeItem2)
            marker->shapeItem2->setPen(marker->plainPen);
    } else if (marker->markerType == 2) {
        if (marker->shapeItem)
            marker->shapeItem->setBrush(marker->plainBrush);
    } else if (marker->shapeItem) {
        marker->shapeItem->setPen(marker->plainPen);
    }
    marker->highlighted = false;
}

void RVLPlanGraphicsView::highlightMarkerText(RVLMarkerTextItem* text)
{
    if (!text)
        return;
    if (QTextDocument* document = text->document()) {
        // Just the foreground is set, so the merge leaves the font, size and weight of every
        // passage as they are.
        QTextCharFormat format;
        format.setForeground(QBrush(Qt::red));
        QTextCursor cursor(document);
        cursor.select(QTextCursor::Document);
        cursor.mergeCharFormat(format);
    }
    text->highlighted = true;
}

void RVLPlanGraphicsView::unhighlightMarkerText(RVLMarkerTextItem* text)
{
    if (!text || !text->highlighted)
        return;
    // The text was coloured red over its own colour, which is kept apart.
    text->setColor(text->color());
    text->highlighted = false;
}

void RVLPlanGraphicsView::highlightDefect(int newDefectId)
{
    const int oldDefectId = defectId;
    // Stored before the checks, so that items loaded later, when there is a scene, are highlighted
    // for the new defect.
    defectId = newDefectId;
    if (!actScene || oldDefectId == newDefectId)
        return;
    const QList<QGraphicsItem*> all = actScene->items();
    for (QGraphicsItem* item : all) {
        // Markers and texts are top-level; the markers' path items are not.
        if (item->parentItem())
            continue;
        if (item->type() == RVLMarkerItem::Type) {
            auto* marker = static_cast<RVLMarkerItem*>(item);
            if (marker->defectId == oldDefectId)
                unhighlightMarker(marker);
            else if (marker->defectId == newDefectId)
                highlightMarker(marker);
        } else if (auto* text = item->type() == QGraphicsTextItem::Type ? dynamic_cast<RVLMarkerTextItem*>(item)
                                                                          : nullptr) {
            // Going from defect 7 to 9, a text of 7 gets its own colour back, one of 9 turns red,
            // and one of 12 is skipped with its undo steps kept.
            if (text->defectId == oldDefectId)
                unhighlightMarkerText(text);
            else if (text->defectId == newDefectId)
                highlightMarkerText(text);
            else
                continue;
            // Nobody undoes a colour in a shown plan; clicking through a
            // plan's defects all day must not pile up undo steps.
            if (text->document())
                text->document()->clearUndoRedoStacks();
        }
    }
}

void RVLPlanGraphicsView::setItemsEditable(bool editable)
{
    if (!actScene)
        return;
    const QList<QGraphicsItem*> all = actScene->items();
    for (QGraphicsItem* item : all) {
        if (item->type() == QGraphicsPixmapItem::Type)
            continue;
        // items() also returns the path items inside the markers, so these become selectable too;
        // deleteSelectedItems tells them apart by their parent.
        item->setFlag(QGraphicsItem::ItemIsSelectable, editable);
        item->setFlag(QGraphicsItem::ItemIsMovable, editable);
        if (auto* text = dynamic_cast<RVLMarkerTextItem*>(item))
            text->editable = editable ? 1 : 0;
    }
}

// Placing an item while loading can already set posModified, so clearing it after a load leaves
// the flag to tell of later moves.
void RVLPlanGraphicsView::resetMarkerItemsModifiedPosFlag()
{
    if (!actScene)
        return;
    const QList<RVLMarkerItem*> markers = actScene->markerItems();
    for (RVLMarkerItem* marker : markers)
        marker->posModified = false;
    const QList<RVLMarkerTextItem*> texts = actScene->markerTextItems();
    for (RVLMarkerTextItem* text : texts)
        text->posModified = false;
}

void RVLPlanGraphicsView::updateMarkerStatusColor(int)
{
    if (!actScene || !project)
        return;
    const QList<RVLMarkerItem*> markers = actScene->markerItems();
    for (RVLMarkerItem* marker : markers) {
        // The status area is a separate item from the parts highlightMarker colours, so a
        // highlighted marker stays red.
        if (marker->statusItem)
            marker->statusItem->setBrush(QBrush(QColor(project->defectStatusColor(marker->defectId))));
    }
}

void RVLPlanGraphicsView::grabGestures(const QList<Qt::GestureType>& gestures)
{
    for (Qt::GestureType gesture : gestures)
        grabGesture(gesture, Qt::GestureFlags());
}

bool RVLPlanGraphicsView::gestureEvent(QGestureEvent* event)
{
    // A pinch zooms only once it has left the band 0.66 to 1.5 of its
    // start, so a two-finger pan does not zoom by accident.
    if (auto* pinch = static_cast<QPinchGesture*>(event->gesture(Qt::PinchGesture))) {
        // The total counts from the start of the pinch, scaleFactor from its last step. Steps of
        // 1.2, 1.2 and 1.1 give totals of 1.2, 1.44 and 1.584, so just the last step zooms, by
        // 1.1; the part inside the band is not made up for.
        const double total = pinch->totalScaleFactor();
        if (total < 0.66 || total > 1.5) {
            const double factor = pinch->scaleFactor();
            scale(factor, factor);
            zoomFactor *= factor;
            // A pinch that zooms ends the handling here, so a pan in the same event does not
            // scroll as well.
            return true;
        }
    }
    if (auto* pan = static_cast<QPanGesture*>(event->gesture(Qt::PanGesture))) {
        // Dividing by the step makes the scrolling grow with the zoom: a delta of 18 moves the
        // bars by 20 at zoomFactor 1 and by 40 at zoomFactor 2. The minus signs below let the plan
        // follow the fingers.
        const double step = 0.9 / zoomFactor;
        const QPointF delta = pan->delta();
        verticalScrollBar()->setValue(verticalScrollBar()->value() - int(delta.y() / step));
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() - int(delta.x() / step));
    }
    return true;
}

QRect RVLPlanGraphicsView::calcSceneRect()
{
    const int width = pixmap.width();
    const int height = pixmap.height();
    // A picture of 900 x 1800 has the ratio 2, so the band is 1200 high and starts at 300; one of
    // 1000 x 1300 is taken whole. A null pixmap fails the first test and gives an empty rectangle.
    if (height > width && width > 0 && double(height) / double(width) > 1.34) {
        const int band = int(width / 3.0 * 4.0);
        return QRect(0, (height - band) / 2, width, band);
    }
    return QRect(0, 0, width, height);
}

bool RVLPlanGraphicsView::event(QEvent* event)
{
    if (event->type() == QEvent::Gesture)
        return gestureEvent(static_cast<QGestureEvent*>(event));
    return QGraphicsView::event(event);
}

bool RVLPlanGraphicsView::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::Gesture)
        return gestureEvent(static_cast<QGestureEvent*>(event));
    return QGraphicsView::viewportEvent(event);
}

void RVLPlanGraphicsView::mouseReleaseEvent(QMouseEvent* event)
{
    QGraphicsView::mouseReleaseEvent(event);
}

void RVLPlanGraphicsView::keyPressEvent(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Delete) {
        QGraphicsView::keyPressEvent(event);
        return;
    }
    // Outside the plan editor the key does nothing, and nothing behind
    // the view gets it either.
    if (editMode != 1 || !actScene)
        return;
    // With nothing selected the key goes on to the scene, where an item that has the focus can use
    // it.
    if (actScene->selectedItems().isEmpty()) {
        QGraphicsView::keyPressEvent(event);
        return;
    }
    if (RVLMessage::question(this, tr("Marker/Texte löschen"),
                             tr("Sollen die selektierten Elemente wirklich gelöscht werden?"),
                             QMessageBox::Ok | QMessageBox::Abort, QMessageBox::NoButton)
        != QMessageBox::Ok)
        return;
    // deleteSelectedItems uses the project and the marker model unchecked, so this test must stay
    // ahead of it. The text model may be missing; that is handled there.
    if (!project || !project->modelMarker())
        return;
    deleteSelectedItems();
    itemsDeleted = true;
    // A scene rectangle that was set explicitly does not shrink when items go, so it is worked out
    // again from what is left.
    actScene->setSceneRect(actScene->itemsBoundingRect());
    QGraphicsView::keyPressEvent(event);
}

// Works in two passes: first the rows, while the items still exist to give their ids, then the
// items themselves. Call it only with actScene, project and the marker model present.
void RVLPlanGraphicsView::deleteSelectedItems()
{
    RVLSqlTableModel* markers = project->modelMarker();
    RVLSqlTableModel* texts = project->modelMarkerText();

    // Only whole markers and texts go; a path item inside a marker that a
    // rubber band selected stays with its marker.
    QList<QGraphicsItem*> doomed;
    const QList<QGraphicsItem*> selected = actScene->selectedItems();
    for (QGraphicsItem* item : selected) {
        if (!item->parentItem())
            doomed.append(item);
    }

    for (QGraphicsItem* item : qAsConst(doomed)) {
        if (item->type() == RVLMarkerItem::Type) {
            // The row is looked up afresh for each item, so a removal that shifts rows cannot
            // leave an outdated number in use. An item without a row just leaves the scene.
            const int row = markers->rowById(static_cast<RVLMarkerItem*>(item)->markerId);
            if (row >= 0)
                markers->removeRows(row, 1, QModelIndex(), false);
        } else if (auto* text = dynamic_cast<RVLMarkerTextItem*>(item)) {
            const int row = texts ? texts->rowById(text->markerTextId) : -1;
            if (row >= 0)
                texts->removeRows(row, 1, QModelIndex(), false);
        }
    }

    for (QGraphicsItem* item : qAsConst(doomed)) {
        // The link goes before the text does; otherwise a marker would keep a pointer to a
        // destroyed item.
        if (auto* text = dynamic_cast<RVLMarkerTextItem*>(item))
            actScene->unlinkMarkerText(text);
        // removeItem hands the item over to the caller, so it is deleted here. A marker takes its
        // child items with it, which is why children must not be in the list.
        actScene->removeItem(item);
        delete item;
    }
}

void RVLPlanGraphicsView::showArmedCursor(Qt::CursorShape shape)
{
    if (m_markerType == 0)
        return;
    // Each set follows a restore, so moving in and out many times swaps the cursor and leaves
    // abortMarkerCreation a single one to take back.
    RVLShared::restoreCursor();
    QCursor cursor(shape);
    RVLShared::setCursor(cursor);
}

void RVLPlanGraphicsView::enterEvent(QEvent* event)
{
    showArmedCursor(Qt::DragCopyCursor);
    QWidget::enterEvent(event);
}

void RVLPlanGraphicsView::leaveEvent(QEvent* event)
{
    showArmedCursor(Qt::ForbiddenCursor);
    QWidget::leaveEvent(event);
}

void RVLPlanGraphicsView::showEvent(QShowEvent* event)
{
    QGraphicsView::showEvent(event);
    if (actScene) {
        // The fit is repeated whenever the view is shown and drops an earlier zoom. zoomFactor
        // counts from this fitted state, hence the reset to 1.0.
        fitInView(actScene->sceneRect(), Qt::KeepAspectRatio);
        zoomFactor = 1.0;
    }
}
