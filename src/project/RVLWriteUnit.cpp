/*
 * Stores the pending rows of several models in one transaction and restores them when it is
 * refused. submit is run with one write step per model; run copies the pending rows, writes, ends
 * the transaction and on refusal repairs the models before it tells the user. For windows that
 * share models, pendingOf takes the earlier state, splitPending separates it from rows made since,
 * and submitOwn and revertOwn act on that difference. Earlier states are matched to models by list
 * position, so callers must pass the same models in the same order each time.
 */
#include "project/RVLWriteUnit.h"

#include "project/RVLProject.h"
#include "project/RVLShared.h"
#include "project/RVLSqlTableModel.h"

#include <QHash>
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
    // A model listed twice is copied and restored once; pending later pairs with written by index,
    // not with models.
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
    // When the transaction did not begin, writes is not called, but endTransaction still gets the
    // outcome, and its result alone decides success.
    stored = stored && writes(&error);
    if (project->endTransaction(stored, &error))
        return true;

    // Whatever the submits marked as written is undone in the file.
    for (int i = 0; i < written.size(); ++i) {
        RVLSqlTableModel* model = written.at(i);
        if (after == KeepPending) {
            model->putBackPendingRows(pending.at(i));
        } else {
            // In this mode pending was left empty, so it must not be indexed here.
            model->select();
            model->fetch_all();
        }
    }
    // Only an error without a type gives way to the caller's text; a database error keeps its own.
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

namespace {

int idOf(const RVLSqlTableModel::PendingRow& row)
{
    return row.record.value("id").toInt();
}

bool samePending(const RVLSqlTableModel::PendingRow& a, const RVLSqlTableModel::PendingRow& b)
{
    if (a.kind != b.kind || idOf(a) != idOf(b))
        return false;
    // For a removal, kind and id say everything; its values do not matter.
    if (a.kind == RVLSqlTableModel::PendingRow::Removed)
        return true;
    // With equal column lists, the loop over a's columns covers b's as well.
    if (a.changedColumns != b.changedColumns)
        return false;
    for (int column : a.changedColumns) {
        if (a.record.value(column) != b.record.value(column))
            return false;
    }
    return true;
}

// The rows of now that stand in earlier as they are, and the others.
void splitPending(const QList<RVLSqlTableModel::PendingRow>& now,
                  const QList<RVLSqlTableModel::PendingRow>& earlier,
                  QList<RVLSqlTableModel::PendingRow>* kept, QList<RVLSqlTableModel::PendingRow>* own)
{
    // The hash points into earlier, which must stay unchanged while it is used.
    QHash<int, const RVLSqlTableModel::PendingRow*> earlierById;
    for (const RVLSqlTableModel::PendingRow& row : earlier)
        earlierById.insert(idOf(row), &row);
    // With ids 4 and 7 in earlier, and now 4 unchanged, 7 edited further and 9 new, kept gets 4
    // and own gets 7 and 9.
    for (const RVLSqlTableModel::PendingRow& row : now) {
        const RVLSqlTableModel::PendingRow* before = earlierById.value(idOf(row));
        if (before && samePending(row, *before))
            kept->append(row);
        else
            own->append(row);
    }
}

} // namespace

RVLWriteUnit::Pending RVLWriteUnit::pendingOf(const QList<RVLSqlTableModel*>& models)
{
    Pending pending;
    // A null model still adds an empty list, which keeps the positions aligned.
    for (RVLSqlTableModel* model : models)
        pending.append(model ? model->pendingRows() : QList<RVLSqlTableModel::PendingRow>());
    return pending;
}

bool RVLWriteUnit::holdsOwnRows(const QList<RVLSqlTableModel*>& models, const Pending& earlier)
{
    for (int i = 0; i < models.size(); ++i) {
        if (!models.at(i) || !models.at(i)->isDirty())
            continue;
        QList<RVLSqlTableModel::PendingRow> kept;
        QList<RVLSqlTableModel::PendingRow> own;
        // value(i) gives an empty list when earlier is shorter than models, so every pending row
        // then counts as own.
        splitPending(models.at(i)->pendingRows(), earlier.value(i), &kept, &own);
        if (!own.isEmpty())
            return true;
    }
    return false;
}

bool RVLWriteUnit::submitOwn(RVLProject* project, const QList<RVLSqlTableModel*>& models, const Pending& earlier,
                             const Place& place)
{
    // Only a model that holds rows of the window below is narrowed to the
    // caller's rows for the write; the others are submitted as they are.
    QList<int> narrowed;
    Pending all;
    Pending kept;
    for (int i = 0; i < models.size(); ++i) {
        RVLSqlTableModel* model = models.at(i);
        // Added before any skip, so that all and kept can be indexed like models.
        all.append(QList<RVLSqlTableModel::PendingRow>());
        kept.append(QList<RVLSqlTableModel::PendingRow>());
        if (!model || !model->isDirty() || earlier.value(i).isEmpty())
            continue;
        all[i] = model->pendingRows();
        QList<RVLSqlTableModel::PendingRow> own;
        splitPending(all.at(i), earlier.at(i), &kept[i], &own);
        if (kept.at(i).isEmpty())
            continue;
        narrowed.append(i);
        // From here the model holds only the caller's rows, and the copy run takes covers just
        // those; the complete set survives in all.
        model->putBackPendingRows(own);
    }
    const bool stored = submit(project, models, place);
    // Once stored, the own rows are in the file and only the kept ones go back. After a refusal
    // run has restored just the own rows, so the complete set replaces them.
    for (int i : qAsConst(narrowed))
        models.at(i)->putBackPendingRows(stored ? kept.at(i) : all.at(i));
    return stored;
}

void RVLWriteUnit::revertOwn(const QList<RVLSqlTableModel*>& models, const Pending& earlier)
{
    for (int i = 0; i < models.size(); ++i) {
        RVLSqlTableModel* model = models.at(i);
        if (!model)
            continue;
        // With nothing pending earlier there is nothing to put back, and a plain revert does.
        if (earlier.value(i).isEmpty())
            model->revertAll();
        else
            model->putBackPendingRows(earlier.at(i));
    }
}
