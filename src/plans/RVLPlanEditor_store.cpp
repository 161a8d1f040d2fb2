// The plan editor's rows: appending the standard marker and text, writing
// the changed columns on OK, and discarding on Cancel, the close button and
// Escape.

#include "plans/RVLPlanEditor.h"
#include "ui_RVLPlanEditor.h"

#include "project/RVLGlobals.h"
#include "plans/RVLMarkerItem.h"
#include "plans/RVLMarkerTextItem.h"
#include "plans/RVLPlanGraphicsScene.h"
#include "plans/RVLPlanGraphicsView.h"
#include "project/RVLMessage.h"
#include "project/RVLProject.h"
#include "project/RVLShared.h"
#include "project/RVLSqlTableModel.h"
#include "project/RVLWriteUnit.h"

#include <QCloseEvent>
#include <QGraphicsPathItem>
#include <QTextDocument>

namespace {

// Packs the three styles into one number for the text_properties column: bold adds 1, italic 2,
// underlined 4. A bold, underlined text gives 1 + 4 = 5, and each sum from 0 to 7 stands for
// exactly one combination.
int textProperties(const RVLMarkerTextItem* text)
{
    return (text->bold() ? 1 : 0) + (text->italic() ? 2 : 0) + (text->underlined() ? 4 : 0);
}

} // namespace

// Needs a marker with a shapeItem; the callers here test for one first. A highlighted marker of
// type 1 drawn with a pen of 13.5 gives 13.5 / 1.5 = 9.0, so storing it while highlighted does not
// make the line thicker with every save.
double RVLPlanEditor::storedLineWidth(const RVLMarkerItem* item)
{
    const double width = item->shapeItem->pen().widthF();
    // Only the outline of types 1 and 3 is widened by the highlight.
    if (item->highlighted && (item->markerType == 1 || item->markerType == 3))
        return width / RVLPlanGraphicsScene::highlightBorderWidthFactor;
    return width;
}

// The stored fill is the scene's current marker colour, not the item's own, and a marker without a
// shape gets empty colours and width 1.0. The transform point comes from the caller and is not
// read from the item.
int RVLPlanEditor::addMarker2Model(RVLMarkerItem* item, QPointF transformPoint)
{
    const bool shaped = item->shapeItem != nullptr;
    const int row = project->appendMarker(
        item->markerType, item->pos().x(), item->pos().y(), item->scale(), item->rotation(),
        shaped ? scene->markerColor().name() : QString(""),
        shaped ? RVLPlanGraphicsScene::standardMarkerBorderColor.name() : QString(""),
        shaped ? storedLineWidth(item) : 1.0, transformPoint.x(), transformPoint.y(), planInfoId, defectId);
    if (row < 0)
        return -1;
    // The new row's id goes back into the item, because writeMarker later finds the row by
    // markerId alone. When the append fails, the item keeps the id it had.
    const int id = project->modelMarker()->data(row, "id", Qt::EditRole).toInt();
    item->markerId = id;
    return id;
}

// Works like addMarker2Model for texts: the document goes in as HTML, the styles as one packed
// number, and the row's id is kept in markerTextId for writeMarkerText.
int RVLPlanEditor::addMarkerText2Model(RVLMarkerTextItem* item)
{
    const int row = project->appendMarkerText(item->pos().x(), item->pos().y(), item->scale(), item->rotation(),
                                              0.0, 0.0, item->document()->toHtml(), item->color().name(),
                                              textProperties(item), item->fontFamily(), item->fontSize(),
                                              planInfoId, defectId);
    if (row < 0)
        return -1;
    const int id = project->modelMarkerText()->data(row, "id", Qt::EditRole).toInt();
    item->markerTextId = id;
    return id;
}

// Turns the item's change flags into column writes on the row with its id; columns without a flag
// keep their value. The flags are not cleared here, so an OK repeated after a refused submit
// writes the same values again.
bool RVLPlanEditor::writeMarker(RVLSqlTableModel* model, RVLMarkerItem* marker)
{
    const int id = marker->markerId;
    bool written = false;
    const auto write = [&](const char* column, const QVariant& value) {
        model->setDataById(id, column, value, Qt::EditRole);
        written = true;
    };
    if (marker->typeModified)
        write("type", marker->markerType);
    if (marker->posModified) {
        write("pos_x", marker->pos().x());
        write("pos_y", marker->pos().y());
    }
    if (marker->scaleModified)
        write("scale_factor", marker->scale());
    if (marker->rotationModified)
        write("rotation_angle", marker->rotation());
    // The marker's own fill, not the brush: a highlighted pushpin is red.
    if (marker->color1Modified)
        write("color1", marker->shapeItem ? marker->fillColor.name() : QString(""));
    if (marker->lineWidthModified)
        write("linewidth", marker->shapeItem ? storedLineWidth(marker) : 0.0);
    // The position is relative to this point: pos plus transform point is the spot that stays put
    // when the marker turns or scales. Both coordinates are written together for that reason.
    if (marker->transformPointModified) {
        write("transform_point_x", marker->transformOriginPoint().x());
        write("transform_point_y", marker->transformOriginPoint().y());
    }
    return written;
}

bool RVLPlanEditor::writeMarkerText(RVLSqlTableModel* model, RVLMarkerTextItem* text)
{
    const int id = text->markerTextId;
    bool written = false;
    const auto write = [&](const char* column, const QVariant& value) {
        model->setDataById(id, column, value, Qt::EditRole);
        written = true;
    };
    if (text->posModified) {
        write("pos_x", text->pos().x());
        write("pos_y", text->pos().y());
    }
    if (text->scaleModified)
        write("scale_factor", text->scale());
    if (text->rotationModified)
        write("rotation_angle", text->rotation());
    if (text->document() && text->document()->isModified())
        write("text", text->document()->toHtml());
    if (text->colorModified)
        write("color", text->color().name());
    if (text->fontFamilyModified)
        write("font_family", text->fontFamily());
    if (text->fontSizeModified)
        write("font_size", text->fontSize());
    // One column holds all three styles, so a change to any of them rewrites the whole number from
    // the text's present state.
    if (text->boldModified || text->italicModified || text->underlineModified)
        write("text_properties", textProperties(text));
    return written;
}

// Runs in the order items, models, project: first every item's flagged values go into the models,
// then modifiedProject is raised, then both models are submitted, and only then does the dialog
// close.
void RVLPlanEditor::on_pbOk_clicked()
{
    abortMarkerCreation();
    RVLSqlTableModel* markers = project ? project->modelMarker() : nullptr;
    if (!markers || !scene)
        return;
    RVLSqlTableModel* texts = project->modelMarkerText();

    // All items of the scene are visited, and those that are neither marker nor text, such as the
    // plan picture, fall through both tests. Without a text model the texts are skipped and only
    // markers are written.
    const QList<QGraphicsItem*> items = scene->items();
    for (QGraphicsItem* item : items) {
        if (item->type() == RVLMarkerItem::Type)
            writeMarker(markers, static_cast<RVLMarkerItem*>(item));
        else if (auto* text = texts ? dynamic_cast<RVLMarkerTextItem*>(item) : nullptr)
            writeMarkerText(texts, text);
    }

    // Rows appended at construction and removals count as much as written
    // columns; rows another window holds pending count when stored here.
    const bool modifiedBefore = modifiedProject;
    // With ownRowsOnly, rows that were pending before the editor opened do not mark the project as
    // modified; otherwise any pending row in either model does.
    if (ownRowsOnly ? RVLWriteUnit::holdsOwnRows({markers, texts}, pendingBefore)
                    : markers->isDirty() || (texts && texts->isDirty()))
        modifiedProject = true;

    // Markers and texts are stored together or not at all. A refusal keeps
    // the dialog open with all of it pending: a second OK stores the whole
    // change, and Cancel reverts it, the project as changed as it was.
    const RVLWriteUnit::Place place{this, "RVLPlanEditor", "on_pbOk_clicked", __LINE__};
    // With submitOnOk false nothing is submitted: the dialog is accepted, the rows stay pending in
    // the models and modifiedProject stays raised.
    if (submitOnOk
        && !(ownRowsOnly ? RVLWriteUnit::submitOwn(project, {markers, texts}, pendingBefore, place)
                         : RVLWriteUnit::submit(project, {markers, texts}, place))) {
        modifiedProject = modifiedBefore;
        return;
    }
    accept();
}

// Asks the items, not the models. A marker row appended at construction therefore does not by
// itself bring up the question in reject(), though it is still reverted there.
bool RVLPlanEditor::hasChanges() const
{
    // Deleted items are no longer in the scene and have no flag left to find, so the view's
    // itemsDeleted stands in for them.
    if (ui->gvPlanEditor->itemsDeleted)
        return true;
    if (!scene)
        return false;
    const QList<RVLMarkerItem*> markers = scene->markerItems();
    for (const RVLMarkerItem* m : markers) {
        if (m->typeModified || m->posModified || m->scaleModified || m->rotationModified || m->color1Modified
            || m->color2Modified || m->lineWidthModified || m->transformPointModified)
            return true;
    }
    const QList<RVLMarkerTextItem*> texts = scene->markerTextItems();
    for (const RVLMarkerTextItem* t : texts) {
        if (t->textModified || t->posModified || t->scaleModified || t->rotationModified || t->colorModified
            || t->fontFamilyModified || t->fontSizeModified || t->boldModified || t->italicModified
            || t->underlineModified)
            return true;
    }
    return false;
}

void RVLPlanEditor::on_pbCancel_clicked()
{
    reject();
}

// Every answer but Ok returns before anything is reverted, so the dialog goes on with all its
// changes. The revert also runs when no question was asked, since the rows of the standard marker
// and text may be pending without any item flag.
void RVLPlanEditor::reject()
{
    abortMarkerCreation();
    if (hasChanges()
        && RVLMessage::question(this, tr("Änderungen verwerfen"), tr("Sollen die Änderungen verworfen werden?"),
                                QMessageBox::Ok | QMessageBox::Abort, QMessageBox::NoButton)
               != QMessageBox::Ok)
        return;
    // pendingBefore marks the boundary: rows the caller already held pending are left alone.
    if (project)
        RVLWriteUnit::revertOwn({project->modelMarker(), project->modelMarkerText()}, pendingBefore);
    QDialog::reject();
}

void RVLPlanEditor::closeEvent(QCloseEvent* event)
{
    // QDialog's handling runs reject() and keeps the event ignored while
    // the dialog stays open.
    QDialog::closeEvent(event);
}

// Empties the scene but does not delete it, as it belongs to the caller. The view's picture is
// dropped even when there is no scene.
void RVLPlanEditor::clearGraphicsScene()
{
    if (scene) {
        // Items taken out of the scene have no owner left, so they go.
        const QList<QGraphicsItem*> items = scene->items();
        // Deleting an item also deletes its children. Only items without a parent are collected,
        // or the loop would reach children that are already gone and delete them a second time.
        QList<QGraphicsItem*> topLevel;
        for (QGraphicsItem* item : items) {
            if (!item->parentItem())
                topLevel.append(item);
        }
        // Markers hold plain pointers to their texts. A text may go before its marker, so the
        // links are cut first and no marker still in the scene points to a deleted text.
        for (QGraphicsItem* item : qAsConst(topLevel)) {
            if (auto* text = dynamic_cast<RVLMarkerTextItem*>(item))
                scene->unlinkMarkerText(text);
            scene->removeItem(item);
            delete item;
        }
    }
    ui->gvPlanEditor->pixmap = QPixmap();
}
