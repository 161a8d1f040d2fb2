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
        noteRefusedWrite(*error);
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
    if (!deleteImages(images, error))
        return false;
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
    // rather than being moved to infinity. The plan is drawn anew all the
    // same: its picture may have changed.
    MarkerMove move{planInfoId, 1.0, 1.0};
    if (oldSize.width() > 0 && oldSize.height() > 0 && newSize.width() > 0 && newSize.height() > 0) {
        move.fx = double(newSize.width()) / double(oldSize.width());
        move.fy = double(newSize.height()) / double(oldSize.height());
    }
    // Without its transaction each table's move would be stored alone.
    bool moved = beginTransaction();
    if (!moved)
        *error = lastTransactionError();
    if (moved && (move.fx != 1.0 || move.fy != 1.0)) {
        // Each transformation origin keeps its relative place on the
        // picture; the items grow or shrink with the vertical factor. A
        // factor of 1 leaves its columns alone, not even rounded.
        QStringList assignments;
        if (move.fx != 1.0)
            assignments << "pos_x = (IFNULL(pos_x, 0) + IFNULL(transform_point_x, 0)) * :fx "
                           "- IFNULL(transform_point_x, 0)";
        if (move.fy != 1.0)
            assignments << "pos_y = (IFNULL(pos_y, 0) + IFNULL(transform_point_y, 0)) * :fy "
                           "- IFNULL(transform_point_y, 0)"
                        << "scale_factor = IFNULL(scale_factor, 0) * :fy";
        for (const char* table : {"marker", "marker_text"}) {
            QSqlQuery query(_database);
            query.prepare(QString("UPDATE %1 SET %2 WHERE plan_info_id = :entry")
                              .arg(QLatin1String(table), assignments.join(", ")));
            if (move.fx != 1.0)
                query.bindValue(":fx", move.fx);
            if (move.fy != 1.0)
                query.bindValue(":fy", move.fy);
            query.bindValue(":entry", planInfoId);
            if (!query.exec()) {
                *error = query.lastError();
                noteRefusedWrite(*error);
                moved = false;
                break;
            }
        }
    }
    if (moved)
        m_markerMoves.append(move);
    else
        m_transactionDoomed = true;
    return endTransaction() && moved;
}

void RVLProject::takeMarkerMovesIntoModels()
{
    const QList<MarkerMove> moves = m_committedMarkerMoves;
    m_committedMarkerMoves.clear();
    if (moves.isEmpty())
        return;
    QSet<int> entries;
    bool anyMoved = false;
    for (const MarkerMove& move : moves) {
        entries.insert(move.planInfoId);
        anyMoved = anyMoved || move.fx != 1.0 || move.fy != 1.0;
    }
    if (anyMoved) {
        for (RVLSqlTableModel* model : {m_modelMarker, m_modelMarkerText}) {
            if (!model)
                continue;
            // Rows another window holds pending stay pending; those of a
            // moved entry move as the stored ones did.
            QList<RVLSqlTableModel::PendingRow> pending = model->pendingRows();
            for (RVLSqlTableModel::PendingRow& row : pending) {
                if (row.kind == RVLSqlTableModel::PendingRow::Removed)
                    continue;
                QSqlRecord& record = row.record;
                for (const MarkerMove& move : moves) {
                    if (record.value("plan_info_id").toInt() != move.planInfoId)
                        continue;
                    if (move.fx != 1.0) {
                        const double originX = record.value("transform_point_x").toDouble();
                        record.setValue("pos_x", (record.value("pos_x").toDouble() + originX) * move.fx - originX);
                    }
                    if (move.fy != 1.0) {
                        const double originY = record.value("transform_point_y").toDouble();
                        record.setValue("pos_y", (record.value("pos_y").toDouble() + originY) * move.fy - originY);
                        record.setValue("scale_factor", record.value("scale_factor").toDouble() * move.fy);
                    }
                }
            }
            model->putBackPendingRows(pending);
        }
    }
    RVLMainWindowInterface* window = mainWindowInterface();
    if (entries.contains(window->getPlanInfoIdOfSelectedDefect()))
        window->planChanged(window->getRowOfSelectedDefect());
}
