// The plan list's buttons: adding plans from pictures and PDFs, removing
// plans with what hangs on them, a new version of a plan with its markers
// moved along, giving the dialog's defect the selected plan, and the plan
// size. A click on any of them has already taken the open cell, or, for
// a date cell whose text is no date, refused the click (the table's
// takeOpenCellAtButtons); the slots are not reached then.

#include "plans/RVLPlanInfoDialog.h"

#include "ui_RVLPlanInfoDialog.h"

#include "project/RVLGlobals.h"
#include "project/RVLMainWindowInterface.h"
#include "photos/RVLSettingsImageSizeDialog.h"
#include "plans/RVLPlanEditor.h"
#include "project/RVLMessage.h"
#include "project/RVLProject.h"
#include "project/RVLShared.h"
#include "project/RVLSqlTableModel.h"
#include "project/RVLWriteUnit.h"
#include "widgets/RVLFileDialogHelper.h"
#include "widgets/RVLTableView.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>
#include <QSqlError>

#include <algorithm>

namespace {

QString planFilter()
{
    return QObject::tr("Pläne (*.pdf *.png *.jpg  *.jpeg *.bmp *.gif *.tif *.tiff)");
}

} // namespace

bool RVLPlanInfoDialog::isPdf(const QString& path)
{
    return QFileInfo(path).suffix().toUpper() == "PDF";
}

QDate RVLPlanInfoDialog::pictureDate(const QString& path)
{
    const QDate captured = RVLProject::getExifDateTime(path).date();
    return captured.isValid() ? captured : QFileInfo(path).lastModified().date();
}

QList<int> RVLPlanInfoDialog::selectedRowNumbers() const
{
    QList<int> rows;
    QItemSelectionModel* selection = ui->tvPlanInfo->selectionModel();
    if (!selection)
        return rows;
    for (const QModelIndex& index : selection->selectedRows())
        if (!rows.contains(index.row()))
            rows.append(index.row());
    std::sort(rows.begin(), rows.end());
    return rows;
}

int RVLPlanInfoDialog::singleSelectedRow(const QString& title)
{
    const QList<int> rows = selectedRowNumbers();
    if (rows.isEmpty()) {
        RVLMessage::warning(this, title, tr("Wählen Sie zunächst per Mausklick einen Plan aus."));
        return -1;
    }
    if (rows.size() > 1) {
        RVLMessage::warning(this, title, tr("Sie haben mehrere Pläne ausgewählt. Wählen Sie nur einen Plan aus."));
        return -1;
    }
    return rows.first();
}

// ---------------------------------------------------------------------------
// Adding

void RVLPlanInfoDialog::on_pbAddPlans_clicked()
{
    if (!project || !planInfoModel)
        return;
    const QStringList paths = RVLFileDialogHelper::getOpenFileNames(
        this, tr("Plan auswählen"), QString(), planFilter(), nullptr, QFileDialog::Options(),
        RVLFileDialogHelper::PlanAddPath);

    RVLShared::setBusyCursor();
    int lastPlanId = -1;
    for (const QString& path : paths) {
        int planId = -1;
        QDate date;
        if (isPdf(path)) {
            planId = project->storePdfPlan(path, -1, false, false, -1);
        } else {
            planId = project->createPlanFromImage(path, -1, false, -1);
            date = pictureDate(path);
        }
        lastPlanId = planId;
        if (planId < 0) {
            RVLShared::restoreCursor();
            RVLMessage::critical(this, tr("Fehler Plan Import"),
                                 tr("Der Plan %1 konnte nicht importiert werden.").arg(path));
            RVLShared::setBusyCursor();
            continue;
        }
        QSqlError error;
        if (project->storeNewPlanInfo(planId, QFileInfo(path).fileName(), QString(""), date, error) < 0) {
            // The file takes no plan now: told once, and the list shows
            // what it holds, without an edit the same write took along.
            lastPlanId = -1;
            RVLShared::tellRefusedWrite(error, this, "RVLPlanInfoDialog", __func__, __LINE__);
            planInfoModel->revertAll();
            RVLShared::setBusyCursor();
            break;
        }
        modifiedProject = true;
    }
    if (!RVLShared::submitChecked(planInfoModel, this, "RVLPlanInfoDialog", __func__, __LINE__)) {
        planInfoModel->revertAll();
        RVLShared::setBusyCursor();
    }

    if (lastPlanId >= 0) {
        planInfoModel->fetch_all();
        for (int row = 0; row < planInfoModel->rowCount(); ++row) {
            if (planInfoModel->data(row, "plan_id", Qt::EditRole).toInt() == lastPlanId) {
                ui->tvPlanInfo->setCurrentRow(row);
                break;
            }
        }
    }
    ui->tvPlanInfo->scrollTo(ui->tvPlanInfo->currentIndex(), QAbstractItemView::PositionAtCenter);
    RVLShared::restoreCursor();
}

// ---------------------------------------------------------------------------
// Removing

int RVLPlanInfoDialog::assignedPlan(int planInfoId)
{
    RVLSqlTableModel* defects = project ? project->modelDefect() : nullptr;
    if (!defects)
        return 0;
    defects->fetch_all();
    int count = 0;
    for (int row = 0; row < defects->rowCount(); ++row)
        if (defects->data(row, "plan_info_id", Qt::EditRole).toInt() == planInfoId)
            ++count;
    return count;
}

bool RVLPlanInfoDialog::dropPlanOfDefects(const QList<int>& defectIds, QSqlError* error)
{
    RVLSqlTableModel* defects = project->modelDefect();
    if (!defects)
        return true;
    // By id: a submit re-reads the model, and the rows may come back in
    // another order.
    for (int id : defectIds) {
        defects->setDataById(id, "plan_info_id", -1, Qt::EditRole);
        defects->setDataById(id, "plan_id", -1, Qt::EditRole);
        project->removeMarker4Defect(id);
        project->removeMarkerText4Defect(id);
    }
    for (RVLSqlTableModel* model : {defects, project->modelMarker(), project->modelMarkerText()}) {
        if (model && !RVLWriteUnit::submitted(model, error))
            return false;
    }
    return true;
}

void RVLPlanInfoDialog::on_pbRemovePlans_clicked()
{
    if (!ui->tvPlanInfo->selectionModel() || !planInfoModel || !project)
        return;
    const QList<int> rows = selectedRowNumbers();
    if (rows.isEmpty())
        return;
    const QMessageBox::StandardButton answer =
        rows.size() == 1
            ? RVLMessage::question(this, tr("Plan löschen"),
                                   tr("Sie haben 1 Plan zum Löschen ausgewählt.\n"
                                      "Soll dieser Plan tatsächlich gelöscht werden?"),
                                   QMessageBox::Ok | QMessageBox::Abort)
            : RVLMessage::question(this, tr("Pläne löschen"),
                                   tr("Sie haben %n Pläne zum Löschen ausgewählt.\n"
                                      "Sollen diese Pläne tatsächlich gelöscht werden?",
                                      nullptr, rows.size()),
                                   QMessageBox::Ok | QMessageBox::Abort);
    if (answer != QMessageBox::Ok)
        return;

    RVLShared::setBusyCursor();
    // From the bottom up, so that the rows above keep their numbers.
    bool removed = true;
    for (int i = rows.size() - 1; removed && i >= 0; --i)
        removed = removePlan(rows.at(i));
    // A refusal was told by the step that met it.
    if (removed && !RVLShared::submitChecked(planInfoModel, this, "RVLPlanInfoDialog", __func__, __LINE__))
        planInfoModel->revertAll();
    RVLShared::setBusyCursor();
    clearGraphicsScene();
    actPlanId = 0;
    showStartRow(0);
    RVLShared::restoreCursor();
}

// The plan's references, its plan_info row and its picture go as one
// change: a refusal leaves the plan, its defects, markers and texts as they
// were.
bool RVLPlanInfoDialog::removePlan(int row)
{
    const int planInfoId = planInfoModel->data(row, "id", Qt::EditRole).toInt();
    const int planId = planInfoModel->data(row, "plan_id", Qt::EditRole).toInt();
    const int k = assignedPlan(planInfoId);
    if (k > 0) {
        RVLShared::restoreCursor();
        const QString name = planInfoModel->data(row, "plan_name", Qt::EditRole).toString();
        const QString text =
            k == 1 ? tr("Der Plan %1 ist einem Mangel zugeordnet.\n"
                        "Wenn Sie den Plan löschen, wird diese Zuordnung aufgehoben. "
                        "Der Mangel ist dann nicht mehr verortet.\n\n"
                        "Soll dieser Plan tatsächlich gelöscht werden?")
                         .arg(name)
                   : tr("Der Plan %1 ist %n Mängeln zugeordnet.\n"
                        "Wenn Sie den Plan löschen, werden diese Zuordnungen aufgehoben. "
                        "Die Mängel sind dann nicht mehr verortet.\n\n"
                        "Soll dieser Plan tatsächlich gelöscht werden?",
                        nullptr, k)
                         .arg(name);
        const QMessageBox::StandardButton answer =
            RVLMessage::question(this, tr("Plan löschen"), text, QMessageBox::Ok | QMessageBox::Abort);
        RVLShared::setBusyCursor();
        if (answer != QMessageBox::Ok)
            return true;
    }
    RVLSqlTableModel* defects = project->modelDefect();
    const bool removed = RVLWriteUnit::run(
        project, {defects, project->modelMarker(), project->modelMarkerText(), planInfoModel},
        [&](QSqlError* error) {
            if (k > 0 && defects) {
                QList<int> defectIds;
                defects->fetch_all();
                for (int r = 0; r < defects->rowCount(); ++r)
                    if (defects->data(r, "plan_info_id", Qt::EditRole).toInt() == planInfoId)
                        defectIds.append(defects->data(r, "id", Qt::EditRole).toInt());
                if (!dropPlanOfDefects(defectIds, error))
                    return false;
            }
            if (!planInfoModel->removeRows(planInfoModel->rowById(planInfoId), 1, QModelIndex(), false)
                || !RVLWriteUnit::submitted(planInfoModel, error))
                return false;
            if (project->deletePlan(planId))
                return true;
            *error = QSqlError(tr("Das Planbild %1 konnte nicht gelöscht werden.").arg(planId), QString(),
                               QSqlError::StatementError);
            return false;
        },
        {this, "RVLPlanInfoDialog", "on_pbRemovePlans_clicked", __LINE__});
    if (removed)
        modifiedProject = true;
    return removed;
}

// ---------------------------------------------------------------------------
// New plan version

QSize RVLPlanInfoDialog::storedPlanSize(int planId)
{
    const QSize stored = project->getPlanSize(planId);
    if (stored.width() > 0 && stored.height() > 0)
        return stored;
    QByteArray data = project->getPlanData(planId);
    QBuffer buffer(&data);
    const QSize own = QImageReader(&buffer).size();
    return own.width() > 0 && own.height() > 0 ? own : QSize();
}

void RVLPlanInfoDialog::on_pbNewPlanVersion_clicked()
{
    if (!project || !planInfoModel)
        return;
    const QString title = tr("Neue Planversion laden");
    int row = singleSelectedRow(title);
    if (row < 0)
        return;
    const int planInfoId = planInfoModel->data(row, "id", Qt::EditRole).toInt();
    const int planId = planInfoModel->data(row, "plan_id", Qt::EditRole).toInt();
    // The size the markers were placed on, whatever the preview shows now.
    const QSize oldSize = storedPlanSize(planId);

    const QString path = RVLFileDialogHelper::getOpenFileName(this, tr("neue Planversion auswählen"), QString(),
                                                              planFilter(), nullptr, QFileDialog::Options(),
                                                              RVLFileDialogHelper::PlanAddPath);
    if (path.isEmpty())
        return;

    RVLShared::setBusyCursor();
    // The new picture, its date and the markers moved onto it are one unit:
    // a write the file refuses takes all of it back, so the file never holds
    // the new picture with the markers where the old one had them. The
    // markers move in the file alone; rows of the marker models that a
    // window below holds pending stay pending, whatever comes.
    const QList<RVLSqlTableModel::PendingRow> planRowsBefore = planInfoModel->pendingRows();
    if (!project->beginTransaction()) {
        QSqlError error = project->lastTransactionError();
        project->rollbackTransaction();
        RVLShared::tellRefusedWrite(error, this, "RVLPlanInfoDialog", __func__, __LINE__);
        return;
    }
    // Without a known size the new picture gets the plan size, and the
    // markers stay where they are.
    const int maxSide = oldSize.isValid() ? qMax(oldSize.width(), oldSize.height()) : -1;
    const bool pdf = isPdf(path);
    const int newId = pdf ? project->storePdfPlan(path, maxSide, false, true, planId)
                          : project->createPlanFromImage(path, maxSide, true, planId);
    if (newId == -1) {
        project->rollbackTransaction();
        RVLShared::restoreCursor();
        RVLMessage::critical(this, tr("Fehler Plan Import"),
                             tr("Der Plan %1 konnte nicht importiert werden.").arg(path));
        return;
    }
    const QDate date = pdf ? QDate() : pictureDate(path);
    planInfoModel->setData(row, "date", date, Qt::EditRole);
    QSqlError error;
    bool stored = planInfoModel->submitAll(true);
    if (!stored)
        error = planInfoModel->lastError();
    // A list sorted by date may have moved the row.
    row = planInfoModel->rowById(planInfoId);

    loadPlan(newId, row);
    const QSize newSize = planSize;
    // Also without a known old size: the main window then draws the new
    // picture.
    if (stored)
        stored = project->repositionMarkers(planInfoId, oldSize, newSize, &error);
    if (!project->endTransaction(stored, &error)) {
        // The entries the list held pending come back; its date write is
        // undone with the rest.
        planInfoModel->putBackPendingRows(planRowsBefore);
        showPlanAsStored(planInfoId);
        RVLShared::tellRefusedWrite(error, this, "RVLPlanInfoDialog", __func__, __LINE__);
        return;
    }
    loadPlan(newId, row);
    modifiedProject = true;
    RVLShared::restoreCursor();

    if (RVLMessage::question(this, title,
                             tr("Die neue Planversion wurde erfolgreich importiert.\n"
                                "Sie sollten die Lage der Marker und Texte im Plan an den neuen Planinhalt "
                                "anpassen.\n\nSoll der Planeditor jetzt geöffnet werden?\n"),
                             QMessageBox::Ok | QMessageBox::Abort)
        != QMessageBox::Ok)
        return;
    RVLSqlTableModel* defects = project->modelDefect();
    if (!planSize.isValid() || !defects)
        return;

    RVLMainWindowInterface* window = mainWindowInterface();
    const int selectedPlanInfoId = window->getPlanInfoIdOfSelectedDefect();
    int defectRow = -1;
    if (selectedPlanInfoId == planInfoId) {
        defectRow = window->getRowOfSelectedDefect();
    } else {
        defects->fetch_all();
        for (int r = 0; r < defects->rowCount(); ++r)
            if (defects->data(r, "plan_info_id", Qt::EditRole).toInt() == planInfoId)
                defectRow = r;
    }
    if (defectRow < 0)
        return;
    {
        RVLPlanEditor editor(&scene, project, planInfoId, project->getPlanPixmap(newId),
                             defects->data(defectRow, "id", Qt::EditRole).toInt(), true, false, this);
        // A defect editor below the list may hold rows of the marker
        // models pending; they are its own to store or take back.
        editor.storeOwnRowsOnly();
        editor.grabGestures({Qt::PanGesture, Qt::PinchGesture});
        editor.exec();
    }
    loadPlan(newId, planInfoModel->rowById(planInfoId));
    if (selectedPlanInfoId == planInfoId)
        window->planChanged(window->getRowOfSelectedDefect());
}

void RVLPlanInfoDialog::showPlanAsStored(int planInfoId)
{
    const int row = planInfoModel->rowById(planInfoId);
    actPlanId = planInfoModel->data(row, "plan_id", Qt::EditRole).toInt();
    loadPlan(actPlanId, row);
    RVLMainWindowInterface* window = mainWindowInterface();
    if (window->getPlanInfoIdOfSelectedDefect() == planInfoId)
        window->planChanged(window->getRowOfSelectedDefect());
}

// ---------------------------------------------------------------------------
// Assigning and the plan size

void RVLPlanInfoDialog::on_pbAssignPlanToDefect_clicked()
{
    if (!project || !planInfoModel)
        return;
    const int row = singleSelectedRow(tr("Planauswahl"));
    if (row < 0)
        return;
    const int planInfoId = planInfoModel->data(row, "id", Qt::EditRole).toInt();
    const int planId = planInfoModel->data(row, "plan_id", Qt::EditRole).toInt();
    RVLSqlTableModel* defects = project->modelDefect();
    if (!defects)
        return;
    const int defectRow = defects->rowById(defectId);
    const int current = defects->data(defectRow, "plan_info_id", Qt::EditRole).toInt();
    if (current == planInfoId)
        return;
    if (current > 0) {
        if (RVLMessage::question(this, tr("Plan austauschen"),
                                 tr("Dem Mangel ist bereits ein Plan zugeordnet.\n"
                                    "Soll dem Mangel tatsächlich ein neuer Plan zugeordnet werden?"),
                                 QMessageBox::Ok | QMessageBox::Abort)
            != QMessageBox::Ok)
            return;
        // The old plan goes with its markers and texts, or not at all.
        if (!RVLWriteUnit::run(
                project, {defects, project->modelMarker(), project->modelMarkerText()},
                [&](QSqlError* error) { return dropPlanOfDefects({defectId}, error); },
                {this, "RVLPlanInfoDialog", __func__, __LINE__}))
            return;
    }
    defects->setDataById(defectId, "plan_info_id", planInfoId, Qt::EditRole);
    defects->setDataById(defectId, "plan_id", planId, Qt::EditRole);
    modifiedProject = true;
    on_pbClose_clicked();
}

void RVLPlanInfoDialog::on_pbPlanSize_clicked()
{
    RVLSettingsImageSizeDialog dialog(RVLSettingsImageSizeDialog::SETTINGS_IMAGE_SIZE_PLANS, project, this);
    dialog.exec();
}
