#include "project/RVLProject.h"

#include "project/RVLGlobals.h"
#include "project/RVLMainWindowInterface.h"
#include "project/RVLSqlTableModel.h"

#include <QModelIndex>
#include <QSqlError>
#include <QSqlQuery>

namespace {

const char* const FallbackStatusColor = "#859FAF";

QList<int> idsOfDefect(RVLSqlTableModel* model, int defectId)
{
    QList<int> ids;
    if (!model)
        return ids;
    model->fetch_all();
    const int rows = model->rowCount();
    for (int row = 0; row < rows; ++row) {
        if (model->data(row, "defect_id", Qt::EditRole).toInt() == defectId)
            ids.append(model->data(row, "id", Qt::EditRole).toInt());
    }
    return ids;
}

// Marks the rows for removal without submitting; a row that is itself a
// pending insert leaves the model at once, so each row is looked up just
// before its removal.
void removeRowsOfDefect(RVLSqlTableModel* model, int defectId)
{
    if (!model)
        return;
    for (int id : idsOfDefect(model, defectId))
        model->removeRows(model->rowById(id), 1, QModelIndex());
}

// Moves the items of one plan entry so that each transformation origin keeps
// its relative place on the changed picture; the items grow or shrink with
// the vertical factor. False when the file refused the write, with *error
// and the model back to what the file holds.
bool scaleItems(RVLSqlTableModel* model, int planInfoId, double fx, double fy, QSqlError* error)
{
    if (!model)
        return true;
    model->fetch_all();
    const int rows = model->rowCount();
    for (int row = 0; row < rows; ++row) {
        if (model->data(row, "plan_info_id", Qt::EditRole).toInt() != planInfoId)
            continue;
        if (fx != 1.0) {
            const double originX = model->data(row, "transform_point_x", Qt::EditRole).toDouble();
            const double x = model->data(row, "pos_x", Qt::EditRole).toDouble();
            model->setData(row, "pos_x", (x + originX) * fx - originX, Qt::EditRole);
        }
        if (fy != 1.0) {
            const double originY = model->data(row, "transform_point_y", Qt::EditRole).toDouble();
            const double y = model->data(row, "pos_y", Qt::EditRole).toDouble();
            const double scale = model->data(row, "scale_factor", Qt::EditRole).toDouble();
            model->setData(row, "pos_y", (y + originY) * fy - originY, Qt::EditRole);
            model->setData(row, "scale_factor", scale * fy, Qt::EditRole);
        }
    }
    if (model->submitAll(true))
        return true;
    *error = model->lastError();
    model->revertAll();
    return false;
}

} // namespace

QList<int> RVLProject::getMarker4Defect(int defectId)
{
    return idsOfDefect(m_modelMarker, defectId);
}

QList<int> RVLProject::getMarkerText4Defect(int defectId)
{
    return idsOfDefect(m_modelMarkerText, defectId);
}

bool RVLProject::deleteRowsOfDefect(RVLSqlTableModel* model, int defectId, QSqlError* error, int* deleted)
{
    *deleted = 0;
    if (!model)
        return true;
    if (model->isDirty() && !model->submitAll(true)) {
        *error = model->lastError();
        return false;
    }
    QSqlQuery query(_database);
    query.prepare(QString("DELETE FROM %1 WHERE defect_id = :defect").arg(model->tableName()));
    query.bindValue(":defect", defectId);
    if (!query.exec()) {
        *error = query.lastError();
        return false;
    }
    *deleted = query.numRowsAffected();
    if (*deleted > 0 && !model->select()) {
        *error = model->lastError();
        return false;
    }
    return true;
}

bool RVLProject::deletePhotosOfDefect(int defectId, QSqlError* error, int* deleted)
{
    *deleted = 0;
    if (!m_modelImageInfo)
        return true;
    QList<int> images;
    QSqlQuery query(_database);
    query.prepare("SELECT image_id FROM photo_info WHERE defect_id = :defect ORDER BY id");
    query.bindValue(":defect", defectId);
    if (!query.exec()) {
        *error = query.lastError();
        return false;
    }
    while (query.next())
        images.append(query.value(0).toInt());
    query.finish();
    // A picture goes only once no photo entry refers to it any more.
    if (!deleteRowsOfDefect(m_modelImageInfo, defectId, error, deleted))
        return false;
    if (!deleteImages(images)) {
        *error = QSqlError("DELETE FROM image", QString(), QSqlError::StatementError);
        return false;
    }
    return true;
}

void RVLProject::removeMarker4Defect(int defectId)
{
    removeRowsOfDefect(m_modelMarker, defectId);
}

void RVLProject::removeMarkerText4Defect(int defectId)
{
    removeRowsOfDefect(m_modelMarkerText, defectId);
}

QString RVLProject::defectStatusColor(int defectId)
{
    if (!m_modelDefect || !m_modelStatus)
        return FallbackStatusColor;
    const int defectRow = m_modelDefect->rowById(defectId);
    if (defectRow < 0)
        return FallbackStatusColor;
    const int statusId = m_modelDefect->data(defectRow, "status_id", Qt::EditRole).toInt();
    const int statusRow = m_modelStatus->rowById(statusId);
    if (statusRow < 0)
        return FallbackStatusColor;
    return m_modelStatus->data(statusRow, "color", Qt::EditRole).toString();
}

RVLProject::PlanDrawingStamp RVLProject::planDrawingStamp() const
{
    PlanDrawingStamp stamp;
    // Every model's stamp is newer than all stamps given before it, so the
    // newest of the five moves on whenever one of them changes or is made
    // anew.
    for (RVLSqlTableModel* model :
         {m_modelDefect, m_modelStatus, m_modelPlanInfo, m_modelMarker, m_modelMarkerText}) {
        if (!model)
            return PlanDrawingStamp();
        stamp.rows = qMax(stamp.rows, model->changeStamp());
    }
    // Plan pictures are written by plain statements, past the models; the
    // connection counts every row any statement changed.
    QSqlQuery query(_database);
    if (!query.exec("SELECT total_changes()") || !query.next())
        return PlanDrawingStamp();
    stamp.writes = query.value(0).toLongLong();
    return stamp;
}

bool RVLProject::repositionMarkers(int planInfoId, QSize oldSize, QSize newSize, QSqlError* error)
{
    // Without two known sizes there is no factor; the markers stay put
    // rather than being moved to infinity.
    if (oldSize.width() > 0 && oldSize.height() > 0 && newSize.width() > 0 && newSize.height() > 0) {
        const double fx = double(newSize.width()) / double(oldSize.width());
        const double fy = double(newSize.height()) / double(oldSize.height());
        if ((fx != 1.0 || fy != 1.0)
            && (!scaleItems(m_modelMarker, planInfoId, fx, fy, error)
                || !scaleItems(m_modelMarkerText, planInfoId, fx, fy, error)))
            return false;
    }
    RVLMainWindowInterface* window = mainWindowInterface();
    if (window->getPlanInfoIdOfSelectedDefect() == planInfoId)
        window->planChanged(window->getRowOfSelectedDefect());
    return true;
}

void RVLProject::readPlanModelsAgain()
{
    for (RVLSqlTableModel* model : {m_modelPlanInfo, m_modelMarker, m_modelMarkerText})
        if (model)
            model->select();
}
