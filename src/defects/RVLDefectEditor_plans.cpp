// The defect's plan: choosing, importing and removing it in cbxPlan, the
// marker button and the plan list.
//
// The defect row's plan_info_id and plan_id stay pending until the editor's
// OK or Cancel. What reaches the file at once: a plan imported through
// "Neu..." with its plan_info row, and the markers and texts of a confirmed
// plan editor run, which also stores marker removals still pending. Once a
// run was confirmed, keepPlanAssignment makes Cancel store the assignment
// those markers belong to.

#include "defects/RVLDefectEditor.h"
// The form's completing line edits need the completer type complete.
#include "textaids/RVLCompleter.h"
#include "ui_RVLDefectEditor.h"

#include "project/RVLGlobals.h"
#include "project/RVLMainWindowInterface.h"
#include "plans/RVLPlanEditor.h"
#include "plans/RVLPlanInfoDialog.h"
#include "plans/RVLPlanInfoEditor.h"
#include "project/RVLMessage.h"
#include "project/RVLProject.h"
#include "project/RVLShared.h"
#include "project/RVLSqlTableModel.h"
#include "widgets/RVLFileDialogHelper.h"

#include <QDataWidgetMapper>
#include <QDateTime>
#include <QFileInfo>
#include <QSqlError>

namespace {

// Item data of the two cbxPlan entries that start an action instead of naming a plan. Both values
// lie below 1, so they cannot collide with a plan_info id, and entryOfId, which gives -1 for ids
// below 1, does not select them as an assignment.
const int RemoveAssignmentEntry = -3;
const int NewPlanEntry = -2;

// Only the last suffix counts, in any case: "plan.Pdf" is a PDF, "plan.pdf.png" is an image.
bool isPdf(const QString& path)
{
    return QFileInfo(path).suffix().toUpper() == "PDF";
}

} // namespace

void RVLDefectEditor::slotSelectedPlanChanged(int index)
{
    commitFields();
    const int data = ui->cbxPlan->itemData(index).toInt();
    if (data == NewPlanEntry)
        importAndAssignPlan();
    else if (data == RemoveAssignmentEntry)
        removePlanAssignment();
    else
        assignChosenPlan(ui->cbxPlan->currentData().toInt());
}

// Goes by currentPlanInfoId, not by the row, so the record must be up to date before the call.
// After a declined exchange from plan 4 to plan 7 the list shows 4 again; a record of -1 leaves no
// entry selected.
void RVLDefectEditor::returnPlanListToAssignment()
{
    ui->cbxPlan->setCurrentIndex(entryOfId(ui->cbxPlan, currentPlanInfoId));
}

// Every answer but Ok counts as a refusal. Callers ask before they touch the row, the record or
// the markers, so that on a refusal they only have to set the list back.
bool RVLDefectEditor::confirmPlanExchange()
{
    return RVLMessage::question(this, tr("Plan austauschen"),
                                tr("Dem Mangel ist bereits ein Plan zugeordnet.\n"
                                   "Soll der Plan tatsächlich ausgetauscht werden?"),
                                QMessageBox::Ok | QMessageBox::Abort, QMessageBox::NoButton)
        == QMessageBox::Ok;
}

// An image's EXIF capture date comes first; a PDF, or an image without a valid capture date, falls
// back on the day the file was last modified.
QDate RVLDefectEditor::proposedPlanDate(const QString& path)
{
    const QFileInfo file(path);
    if (!isPdf(path)) {
        const QDate captured = RVLProject::getExifDateTime(path).date();
        if (captured.isValid())
            return captured;
    }
    return file.lastModified().date();
}

// All that the user can call off (exchange question, file choice, plan data) comes before the
// import, so giving up there leaves the project unchanged. Each early return sets the list back,
// because it still shows the "new plan" entry.
void RVLDefectEditor::importAndAssignPlan()
{
    // Taken now because assignPlan overwrites currentPlanInfoId; further down it also decides
    // whether old markers have to go.
    const bool exchange = currentPlanInfoId > 0;
    if (exchange && !confirmPlanExchange()) {
        returnPlanListToAssignment();
        return;
    }

    const QString path = RVLFileDialogHelper::getOpenFileName(
        this, tr("Plan auswählen"), QString(), tr("Pläne (*.pdf *.png *.jpg  *.jpeg *.bmp *.gif *.tif *.tiff)"),
        nullptr, QFileDialog::Options(), RVLFileDialogHelper::PlanAddPath);
    if (path.isEmpty() || !planInfoModel) {
        returnPlanListToAssignment();
        return;
    }

    RVLPlanInfoEditor dataDialog(this);
    dataDialog.setPlanName(QFileInfo(path).fileName());
    dataDialog.setDate(proposedPlanDate(path));
    if (dataDialog.exec() != QDialog::Accepted) {
        returnPlanListToAssignment();
        return;
    }

    RVLShared::setBusyCursor();
    const int planId = isPdf(path) ? project->storePdfPlan(path, -1, false, false, -1)
                                   : project->createPlanFromImage(path, -1, false, -1);
    RVLShared::restoreCursor();
    if (planId == -1) {
        RVLMessage::critical(this, tr("Fehler Plan Import"), tr("Der Plan %1 konnte nicht importiert werden.").arg(path));
        returnPlanListToAssignment();
        return;
    }

    // The plan_info row is stored before the defect points at it.
    QSqlError error;
    const int planInfoId =
        project->storeNewPlanInfo(planId, dataDialog.planName(), dataDialog.planIndex(), dataDialog.date(), error);
    if (planInfoId < 0) {
        RVLShared::tellRefusedWrite(error, this, "RVLDefectEditor", "importAndAssignPlan", __LINE__);
        returnPlanListToAssignment();
        return;
    }
    // The plan and its plan_info row are in the file by now, so the project counts as modified
    // even if the editor is cancelled later.
    modifiedProject = true;
    assignPlan(planInfoId, planId, exchange);
    // The entry is added last, hence count() - 1 selects it; its data is the plan_info id that
    // entryOfId looks for later.
    ui->cbxPlan->addItem(RVLShared::getPlanInfoText(planInfoModel, planInfoId, "/"), planInfoId);
    ui->cbxPlan->setCurrentIndex(ui->cbxPlan->count() - 1);

    mainWindowInterface()->loadPlan(planId, defectModel, defectModel->rowById(defectId));
    // A plan just imported cannot be the one the defect had, so a cancelled plan editor takes the
    // defect's markers away.
    runPlanEditorForChoice(false);
}

// Nothing is stored here: the cleared ids and the marker removals wait for OK, and
// planAssignmentRemoved makes slotAccepted count the project as modified.
void RVLDefectEditor::removePlanAssignment()
{
    assignPlan(-1, -1, true);
    ui->cbxPlan->setCurrentIndex(-1);
    mainWindowInterface()->clearGraphicsScene();
    planAssignmentRemoved = 1;
    ui->pbPlanEditor->setEnabled(false);
}

// Row and record change together, because the list, the plan editor and slotRejected go by the
// record while OK submits the row.
void RVLDefectEditor::assignPlan(int planInfoId, int planId, bool dropMarkers)
{
    defectModel->setDataById(defectId, "plan_info_id", planInfoId, Qt::EditRole);
    defectModel->setDataById(defectId, "plan_id", planId, Qt::EditRole);
    currentPlanInfoId = planInfoId;
    currentPlanId = planId;
    if (dropMarkers) {
        removeDefectMarkers();
        forceNewMarker = true;
    }
}

// Choosing the assigned plan again asks nothing and changes no ids; it just opens the plan editor
// on that plan. A first plan also needs no question, as there is nothing to exchange.
void RVLDefectEditor::assignChosenPlan(int planInfoId)
{
    bool samePlan = false;
    if (currentPlanInfoId < 1) {
        if (!planInfoModel) {
            returnPlanListToAssignment();
            return;
        }
    } else {
        // The row's pending value is compared, so a plan chosen earlier in this editor already
        // counts as the defect's plan.
        samePlan = defectModel->dataById(defectId, "plan_info_id", Qt::EditRole).toInt() == planInfoId;
        if (!samePlan && !confirmPlanExchange()) {
            returnPlanListToAssignment();
            return;
        }
        if (!samePlan && !planInfoModel) {
            returnPlanListToAssignment();
            return;
        }
    }

    if (samePlan) {
        currentPlanInfoId = planInfoId;
    } else {
        // The last argument is evaluated before assignPlan overwrites the record, so it tells of
        // the previous plan: going from 5 to 9 drops markers, going from -1 to 9 does not.
        assignPlan(planInfoId, planInfoModel->dataById(planInfoId, "plan_id", Qt::EditRole).toInt(),
                   currentPlanInfoId > 0);
    }

    mainWindowInterface()->loadPlan(currentPlanId, defectModel, defectModel->rowById(defectId));
    runPlanEditorForChoice(samePlan);
}

void RVLDefectEditor::runPlanEditorForChoice(bool samePlan)
{
    if (runPlanEditor(currentPlanId, currentPlanInfoId, forceNewMarker)) {
        // The confirmed run has stored the marker, so the marker button's next run need not force
        // a new one.
        forceNewMarker = false;
        keepPlanAssignment = true;
    } else if (!samePlan) {
        // Needed for a first plan too: no removal was pending there, so runPlanEditor has not
        // called this itself.
        removeDefectMarkers();
    }
    reloadMainWindowPlan(currentPlanId);
    enablePlanEditorButton();
}

bool RVLDefectEditor::runPlanEditor(int planId, int planInfoId, bool force)
{
    commitFields();
    bool confirmed = false;
    {
        // The block ends the plan editor's life before the fields follow the row again and the
        // markers are touched.
        RVLPlanEditor editor(planScene, project, planInfoId, project->getPlanPixmap(planId), defectId, true, force,
                             this);
        editor.grabGestures({Qt::PanGesture, Qt::PinchGesture});
        confirmed = editor.exec() == QDialog::Accepted;
    }
    followDefectRow();
    // Confirming has stored the pending removals. Cancelling has reverted them, so they are made
    // once more: after an exchange from plan 4 to 7 the markers on 4 would otherwise be back for a
    // defect that now belongs to 7.
    if (confirmed)
        markerRemovalPending = false;
    else if (markerRemovalPending)
        removeDefectMarkers();
    return confirmed;
}

void RVLDefectEditor::removeDefectMarkers()
{
    project->removeMarker4Defect(defectId);
    project->removeMarkerText4Defect(defectId);
    markerRemovalPending = true;
}

void RVLDefectEditor::reloadMainWindowPlan(int planId)
{
    RVLMainWindowInterface* window = mainWindowInterface();
    window->loadPlan(planId, defectModel, defectModel->rowById(defectId));
    window->setPlanItemsEditable(false);
}

void RVLDefectEditor::slotPlanEditorButtonClicked()
{
    if (currentPlanInfoId < 1)
        return;
    // After a choice whose plan editor was cancelled forceNewMarker is still true, so this run
    // asks for the marker that is still lacking.
    runPlanEditor(currentPlanId, currentPlanInfoId, forceNewMarker);
    RVLMainWindowInterface* window = mainWindowInterface();
    window->planChanged(defectModel->rowById(defectId));
    window->setPlanItemsEditable(false);
}

void RVLDefectEditor::slotPlanDialogButtonClicked()
{
    commitFields();
    // The plan list shows the plan rows as stored.
    if (!planInfoModel || !RVLShared::submitChecked(planInfoModel, this, "RVLDefectEditor", __func__, __LINE__)) {
        returnPlanListToAssignment();
        return;
    }
    // Read before the list runs; comparing it with the row afterwards is the only way this slot
    // learns of a changed assignment.
    const int oldPlanInfoId = defectModel->dataById(defectId, "plan_info_id", Qt::EditRole).toInt();
    {
        RVLPlanInfoDialog dialog(project, defectId, this);
        dialog.init();
        dialog.exec();
    }
    // The plan list may have stored the defect model, with what the fields
    // had handed over.
    followDefectRow();
    // Looked up after the dialog, since a stored model may have been selected anew and its rows
    // may have moved.
    const int row = defectModel->rowById(defectId);

    const int newPlanInfoId = defectModel->data(row, "plan_info_id", Qt::EditRole).toInt();
    if (newPlanInfoId != oldPlanInfoId) {
        const bool planLeft = newPlanInfoId > 0;
        // An empty or zero id becomes -1 in the record, the value that stands for no plan here.
        currentPlanInfoId = planLeft ? newPlanInfoId : -1;
        currentPlanId = planLeft ? defectModel->data(row, "plan_id", Qt::EditRole).toInt() : -1;
        forceNewMarker = true;
    }
    // The list is refilled even when the assignment is unchanged, as the dialog may have altered
    // the plans themselves; the selection can only be restored after that.
    setPlanListData();
    returnPlanListToAssignment();
    if (newPlanInfoId == oldPlanInfoId)
        return;

    // Whatever happens to the markers now, the plan list has stored the
    // assignment's first step, so Cancel must keep it.
    keepPlanAssignment = true;
    modifiedProject = true;
    if (currentPlanInfoId < 1) {
        // The plan was deleted in the list: there is nothing to place a
        // marker on.
        mainWindowInterface()->clearGraphicsScene();
        enablePlanEditorButton();
        return;
    }
    mainWindowInterface()->loadPlan(currentPlanId, defectModel, row);
    // The result is not needed: keepPlanAssignment is already set, whether the marker is placed or
    // not.
    runPlanEditor(currentPlanId, currentPlanInfoId, true);
    reloadMainWindowPlan(currentPlanId);
    enablePlanEditorButton();
}
