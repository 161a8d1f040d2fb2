// The plan editor's tools: turning, scaling, recolouring and exchanging the
// selected markers and texts. They change the items and their flags only;
// OK writes the rows.

#include "plans/RVLPlanEditor.h"
#include "ui_RVLPlanEditor.h"

#include "plans/RVLMarkerItem.h"
#include "plans/RVLMarkerTextItem.h"
#include "plans/RVLPlanGraphicsScene.h"
#include "plans/RVLPlanGraphicsView.h"
#include "project/RVLMessage.h"
#include "project/RVLProject.h"
#include "project/RVLSqlTableModel.h"

#include <QColorDialog>
#include <QFrame>
#include <QGraphicsPathItem>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>

// Only arranges widgets that already exist: the box and its four buttons must have been created
// before this call. The box ends up hidden until showMarkerButtonBox.
void RVLPlanEditor::createMarkerButtonBox()
{
    markerButtonBox->setObjectName("markerButtonBox");
    markerButtonBox->setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    auto* grid = new QGridLayout(markerButtonBox);
    grid->setSpacing(0);
    grid->setContentsMargins(1, 1, 1, 1);
    auto* frame = new QFrame(markerButtonBox);
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Plain);
    auto* row = new QHBoxLayout(frame);
    row->setSpacing(0);
    row->setContentsMargins(0, 0, 0, 0);
    const QList<QPushButton*> buttons = {marker1Button, marker2Button, marker3Button, marker4Button};
    // The object names count from 1 as the marker types do, so index 0 becomes marker1Button,
    // whose type is 1.
    for (int i = 0; i < buttons.size(); ++i) {
        QPushButton* button = buttons[i];
        button->setObjectName(QString("marker%1Button").arg(i + 1));
        button->setFlat(true);
        button->setText(QString());
        button->setMinimumSize(28, 28);
        button->setIconSize(QSize(24, 24));
        row->addWidget(button);
    }
    grid->addWidget(frame, 0, 0);
    markerButtonBox->hide();
}

// The box is a window of its own and is placed in screen coordinates. With the exchange button at
// (10, 200) and 40 wide, the point is (10 + 40 + 8, 200 + 7) = (58, 207), which mapToGlobal then
// converts.
void RVLPlanEditor::showMarkerButtonBox()
{
    const QPoint at = ui->pbExchangeMarker->pos();
    markerButtonBox->move(mapToGlobal(QPoint(at.x() + ui->pbExchangeMarker->width() + 8, at.y() + 7)));
    markerButtonBox->setMinimumSize(120, 30);
    markerButtonBox->show();
    markerButtonBox->setEnabled(true);
}

// The result tells whether the box was open, which lets the exchange button use this call as a
// toggle.
bool RVLPlanEditor::hideButtonbox()
{
    if (!markerButtonBox->isVisible())
        return false;
    markerButtonBox->hide();
    return true;
}

void RVLPlanEditor::on_pbExchangeMarker_clicked()
{
    if (!hideButtonbox())
        showMarkerButtonBox();
}

// The four marker slots differ only in the type they pass. The box is hidden first because it
// stays on top of other windows and the exchange may open a message.
void RVLPlanEditor::slotMarker1Clicked()
{
    hideButtonbox();
    exchangeSelectedMarkers(1);
}

void RVLPlanEditor::slotMarker2Clicked()
{
    hideButtonbox();
    exchangeSelectedMarkers(2);
}

void RVLPlanEditor::slotMarker3Clicked()
{
    hideButtonbox();
    exchangeSelectedMarkers(3);
}

void RVLPlanEditor::slotMarker4Clicked()
{
    hideButtonbox();
    exchangeSelectedMarkers(4);
}

// Selected texts are ignored, and markers that already have the wanted type are left as they are
// by exchangeMarker. With more than one marker, any answer but Ok returns before the first
// exchange.
void RVLPlanEditor::exchangeSelectedMarkers(int markerType)
{
    if (!scene)
        return;
    // A copy: every exchange takes an item out of the selection and puts a
    // new one in.
    QList<RVLMarkerItem*> markers;
    const QList<QGraphicsItem*> selected = scene->selectedItems();
    for (QGraphicsItem* item : selected) {
        if (item->type() == RVLMarkerItem::Type)
            markers.append(static_cast<RVLMarkerItem*>(item));
    }
    if (markers.isEmpty()) {
        RVLMessage::information(
            this, tr("Marker austauschen"),
            tr("Sie haben keinen Marker ausgewählt.\nSie wählen einen Marker aus, indem Sie ihn anklicken.\n"
               "Sie wählen mehrere Marker aus, indem Sie sie bei gedrückter Strg-Taste anklicken.\n"));
        return;
    }
    if (markers.size() > 1
        && RVLMessage::question(this, tr("Marker austauschen"),
                                tr("Sie haben mehrere Marker ausgewählt.\nSollen diese Marker wirklich alle "
                                   "ausgetauscht werden? "),
                                QMessageBox::Ok | QMessageBox::Abort, QMessageBox::NoButton)
               != QMessageBox::Ok)
        return;
    for (RVLMarkerItem* marker : qAsConst(markers))
        exchangeMarker(marker, markerType);
    // The new shapes can reach further or less far than the old ones, so the scene rectangle is
    // fitted to the items again.
    scene->setSceneRect(scene->itemsBoundingRect());
}

// Replaces the item by a new one of the other type and carries over its id, text link, place,
// scale, angle and fill. The passed pointer is dead after a real exchange, so callers must not use
// it again.
bool RVLPlanEditor::exchangeMarker(RVLMarkerItem* item, int markerType)
{
    if (!item || !scene || item->markerType == markerType)
        return false;
    // Everything the new marker needs is copied here, before the old item is deleted.
    const int markerDefectId = item->defectId;
    const int markerId = item->markerId;
    const QPointF origin = item->transformOriginPoint();
    const QPointF pos = item->pos();
    const double scale = item->scale();
    const double rotation = item->rotation();
    RVLMarkerTextItem* text = item->markerTextItem;

    // A highlighted marker may be painted red; its row keeps its colour.
    QColor fill = scene->markerColor();
    // If no row is found for the id, the scene's marker colour remains the fill.
    if (item->highlighted) {
        RVLSqlTableModel* model = project ? project->modelMarker() : nullptr;
        const int row = model ? model->rowById(markerId) : -1;
        if (row >= 0)
            fill = QColor(model->data(row, "color1", Qt::EditRole).toString());
    } else if (item->shapeItem) {
        fill = item->shapeItem->brush().color();
    }

    scene->removeItem(item);
    delete item;

    RVLPlanGraphicsView* view = ui->gvPlanEditor;
    RVLMarkerItem* marker = view->createMarker(markerType, markerDefectId);
    if (!marker)
        return false;
    const QPointF newOrigin = markerTransformOrigin(markerType, marker->boundingRect());
    // Keeps the anchor point fixed while the shape changes. With pos (100, 50) and old origin (10,
    // 40) the anchor lies at (110, 90); a new origin of (20, 20) gives pos (90, 70), and 90 + 20,
    // 70 + 20 is the same point.
    marker->setPos(origin + pos - newOrigin);
    marker->setTransformOriginPoint(newOrigin);
    marker->setScale(scale);
    marker->setRotation(rotation);
    // The outline depends on the type: type 2 has none, type 1 keeps the pen it was created with,
    // and the others draw their outline in the fill colour.
    if (marker->shapeItem) {
        const QBrush brush(fill);
        if (markerType == 2) {
            marker->shapeItem->setPen(RVLPlanGraphicsView::noOutline(brush));
        } else if (markerType != 1) {
            QPen pen = marker->shapeItem->pen();
            pen.setBrush(brush);
            marker->shapeItem->setPen(pen);
        }
        marker->shapeItem->setBrush(brush);
    }
    marker->fillColor = fill;
    marker->markerId = markerId;
    marker->markerTextItem = text;
    marker->setFlag(QGraphicsItem::ItemSendsScenePositionChanges);
    // The new item keeps the old id, so OK updates the existing row instead of adding one. These
    // flags make writeMarker write all of its columns, as the new item shares none of the old
    // one's state by itself.
    marker->typeModified = true;
    marker->posModified = true;
    marker->scaleModified = true;
    marker->rotationModified = true;
    marker->color1Modified = true;
    marker->lineWidthModified = true;
    marker->transformPointModified = true;
    // Highlighting comes after the pen, brush and fillColor are set, because it changes how the
    // marker is painted and would otherwise be painted over.
    if (markerDefectId == view->defectId)
        view->highlightMarker(marker);
    // The new marker takes the old one's place in the selection, so the next tool acts on it
    // without another click.
    marker->setSelected(true);
    return true;
}

void RVLPlanEditor::showNothingSelected(const QString& title)
{
    RVLMessage::information(
        this, title,
        tr("Sie haben kein Objekt ausgewählt.\nSie wählen ein Objekt aus, indem Sie es anklicken.\n"
           "Sie wählen mehrere Objekte aus, indem Sie sie bei gedrückter Strg-Taste anklicken.\n"));
}

// The common frame of the rotate and scale buttons. It ends a marker creation in progress, then
// calls change for each selected item; change must also set the item's flag, or OK would not write
// the new value.
void RVLPlanEditor::changeSelected(const QString& title, const std::function<void(QGraphicsItem*)>& change)
{
    hideButtonbox();
    RVLPlanGraphicsView* view = ui->gvPlanEditor;
    view->abortMarkerCreation();
    view->setMarkerType(0);
    if (!scene)
        return;
    const QList<QGraphicsItem*> selected = scene->selectedItems();
    if (selected.isEmpty()) {
        showNothingSelected(title);
        return;
    }
    for (QGraphicsItem* item : selected) {
        // Lets only markers and texts through, which setRotated and setScaled rely on.
        if (item->type() == RVLMarkerItem::Type || dynamic_cast<RVLMarkerTextItem*>(item))
            change(item);
    }
    scene->setSceneRect(scene->itemsBoundingRect());
}

namespace {

// Sets the flag of the kind of item (markers and texts both have one).
void setRotated(QGraphicsItem* item)
{
    // Whatever is not a marker is cast to a text without a check, so this may only be called with
    // one of the two kinds.
    if (item->type() == RVLMarkerItem::Type)
        static_cast<RVLMarkerItem*>(item)->rotationModified = true;
    else
        static_cast<RVLMarkerTextItem*>(item)->rotationModified = true;
}

// Same rule as setRotated. The flag set here makes OK write the scale_factor column.
void setScaled(QGraphicsItem* item)
{
    if (item->type() == RVLMarkerItem::Type)
        static_cast<RVLMarkerItem*>(item)->scaleModified = true;
    else
        static_cast<RVLMarkerTextItem*>(item)->scaleModified = true;
}

} // namespace

void RVLPlanEditor::on_pbRotateRight_clicked()
{
    changeSelected(tr("Objekte drehen"), [](QGraphicsItem* item) {
        // Turns 15 degrees clockwise about the item's transform origin point. The angle is not
        // wrapped: 350 becomes 365 and is stored that way.
        item->setRotation(item->rotation() + 15.0);
        setRotated(item);
    });
}

void RVLPlanEditor::on_pbRotateLeft_clicked()
{
    changeSelected(tr("Objekte drehen"), [](QGraphicsItem* item) {
        // The counterpart of the right turn, so one click each way restores the angle; 10 becomes
        // -5.
        item->setRotation(item->rotation() - 15.0);
        setRotated(item);
    });
}

void RVLPlanEditor::on_pbUpscale_clicked()
{
    changeSelected(tr("Objekt vergrößern"), [](QGraphicsItem* item) {
        // Each click multiplies, so the step grows with the item: a scale of 0.09 becomes 0.099.
        item->setScale(item->scale() * 1.1);
        setScaled(item);
    });
}

void RVLPlanEditor::on_pbDownscale_clicked()
{
    changeSelected(tr("Objekt verkleinern"), [](QGraphicsItem* item) {
        // 0.9091 is 1 / 1.1 rounded: one click up and one down give 1.1 * 0.9091 = 1.00001 times
        // the old scale, close enough to be invisible.
        item->setScale(item->scale() * 0.9091);
        setScaled(item);
    });
}

// Does not go through changeSelected, as the colour is asked for once and then applied to the
// whole selection. The selection is tested before the dialog opens, so nobody picks a colour for
// nothing.
void RVLPlanEditor::on_pbColor_clicked()
{
    hideButtonbox();
    RVLPlanGraphicsView* view = ui->gvPlanEditor;
    view->abortMarkerCreation();
    if (!scene)
        return;
    const QList<QGraphicsItem*> selected = scene->selectedItems();
    if (selected.isEmpty()) {
        showNothingSelected(tr("Objektfarbe wählen"));
        return;
    }
    view->setMarkerType(0);
    const QColor colour = QColorDialog::getColor(scene->markerColor(), this, tr("Objektfarbe wählen"),
                                                 QColorDialog::DontUseNativeDialog);
    // A cancelled colour dialog returns an invalid colour; the scene's colour and the items then
    // stay as they were.
    if (!colour.isValid())
        return;
    // The choice also becomes the scene's marker colour, which the dialog offers next time and
    // addMarker2Model stores for new markers.
    scene->setMarkerColor(colour);
    for (QGraphicsItem* item : selected) {
        if (auto* text = dynamic_cast<RVLMarkerTextItem*>(item)) {
            // setColor merges the colour into the whole document.
            text->setColor(colour);
            text->colorModified = true;
        } else if (item->type() == RVLMarkerItem::Type) {
            auto* marker = static_cast<RVLMarkerItem*>(item);
            if (!marker->shapeItem)
                continue;
            // Brush and fillColor change together: the brush is what is seen, fillColor is what
            // writeMarker stores.
            marker->shapeItem->setBrush(QBrush(colour));
            marker->fillColor = colour;
            marker->color1Modified = true;
        }
    }
}
