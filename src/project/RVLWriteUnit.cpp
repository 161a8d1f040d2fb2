#include "project/RVLWriteUnit.h"

#include "project/RVLProject.h"
#include "project/RVLShared.h"
#include "project/RVLSqlTableModel.h"

#include <QSqlError>

bool RVLWriteUnit::submit(RVLProject* project, const QList<RVLSqlTableModel*>& models, const Place& place)
{
    return run(
        project, models,
        [&models](QSqlError* error) {
            for (RVLSqlTableModel* model : models) {
                if (model && !submitted(model, error))
                    return false;
            }
            return true;
        },
        place);
}

bool RVLWriteUnit::run(RVLProject* project, const QList<RVLSqlTableModel*>& models, const Writes& writes,
                       const Place& place, AfterRefusal after)
{
    QList<RVLSqlTableModel*> written;
    for (RVLSqlTableModel* model : models) {
        if (model && !written.contains(model))
            written.append(model);
    }
    QList<QList<RVLSqlTableModel::PendingRow>> pending;
    if (after == KeepPending) {
        for (RVLSqlTableModel* model : qAsConst(written))
            pending.append(model->pendingRows());
    }

    QSqlError error;
    bool stored = project->beginTransaction();
    if (!stored)
        error = project->lastTransactionError();
    stored = stored && writes(&error);
    if (project->endTransaction(stored, &error))
        return true;

    // Whatever the submits marked as written is undone in the file.
    for (int i = 0; i < written.size(); ++i) {
        RVLSqlTableModel* model = written.at(i);
        // Rows that cannot be put back (the file cannot be read) leave
        // the model showing what the file holds.
        if (after == KeepPending && model->restorePendingRows(pending.at(i)))
            continue;
        model->select();
        model->fetch_all();
    }
    if (error.type() == QSqlError::NoError && !place.refusal.isEmpty())
        error = QSqlError(place.refusal, QString(), QSqlError::UnknownError);
    RVLShared::tellRefusedWrite(error, place.window, place.className, place.functionName, place.line);
    return false;
}

bool RVLWriteUnit::submitted(RVLSqlTableModel* model, QSqlError* error)
{
    if (model->submitAll(true))
        return true;
    *error = model->lastError();
    return false;
}
