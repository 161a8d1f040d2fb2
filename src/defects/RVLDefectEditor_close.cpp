#include "defects/RVLDefectEditor.h"
// The form's completing line edits need the completer type complete.
#include "textaids/RVLCompleter.h"
#include "ui_RVLDefectEditor.h"

#include "project/RVLGlobals.h"
#include "project/RVLMainWindowInterface.h"
#include "project/RVLProject.h"
#include "project/RVLShared.h"
#include "project/RVLSqlTableModel.h"
#include "project/RVLWriteUnit.h"

#include <QDataWidgetMapper>
#include <QModelIndex>
#include <QTextDocument>

void RVLDefectEditor::checkModifiedState()
{
    if (modifiedProject && initialSiteJournalDataModified != 0)
        return;

    const int row = defectModel->rowById(defectId);
    const auto text = [this, row](const char* column) {
        return defectModel->data(row, column, Qt::EditRole).toString().trimmed();
    };
    const auto number = [this, row](const char* column) {
        return defectModel->data(row, column, Qt::EditRole).toInt();
    };
    QTextDocument description;
    description.setHtml(defectModel->data(row, "description", Qt::EditRole).toString());

    // The fields the site journal also holds come first: a change there
    // marks the defect, so that the update import leaves it alone.
    const bool siteJournalFieldChanged = description.toPlainText().trimmed() != initialDescription.trimmed()
        || number("company_id") != initialCompanyId || text("user_id") != initialUserId.trimmed()
        || text("creation_date") != initialCreationDate.trimmed() || text("roomname") != initialRoomName.trimmed()
        || text("roombook_number") != initialRoomBookNumber.trimmed() || number("image_cnt") != initialPhotoCount
        || text("correction_date") != initialCorrectionDate.trimmed();
    if (siteJournalFieldChanged) {
        modifiedProject = true;
        if (initialSiteJournalDataModified == 0)
            defectModel->setData(row, "site_journal_data_modified", 1, Qt::EditRole);
        return;
    }
    if (modifiedProject)
        return;
    modifiedProject = text("number") != initialNumber.trimmed() || text("type") != initialType.trimmed()
        || number("plan_info_id") != initialPlanInfoId
        || text("correction_instruction") != initialCorrectionInstruction.trimmed()
        || text("priority") != initialPriority.trimmed() || text("deadline_1") != initialDeadline1.trimmed()
        || text("deadline_2") != initialDeadline2.trimmed() || text("deadline_3") != initialDeadline3.trimmed()
        || number("status_id") != initialStatusId || number("reduction") != initialReduction
        || number("plan_id") != initialPlanId;
}

void RVLDefectEditor::slotAccepted()
{
    // A date field holding a text that is no date keeps the editor open
    // with its warning, and the user goes on in that field: stored, the
    // text would only wipe the defect's date.
    if (RVLDateEdit::refuseNoDate({ui->deCreationDate, ui->deCorrectionDate, ui->deDeadline1, ui->deDeadline2}))
        return;
    // A field confirmed with Return has not reached the model yet.
    commitFields();
    trimChangedColumns();

    const bool modifiedBefore = modifiedProject;
    if (planAssignmentRemoved)
        modifiedProject = true;
    checkModifiedState();

    // The defect, its plan and its markers and texts are stored together or
    // not at all. The editor stays open over a refusal with all of it
    // pending: OK tries again, Cancel reverts it.
    if (!RVLWriteUnit::submit(project,
                              {defectModel, planInfoModel, project->modelMarker(), project->modelMarkerText()},
                              {this, "RVLDefectEditor", __func__, __LINE__})) {
        modifiedProject = modifiedBefore;
        followDefectRow();
        return;
    }

    saveGeometrySetting();
    // The row is stored; hiding the dialog must not commit the focused
    // field again.
    mapper->clearMapping();
    accept();
}

void RVLDefectEditor::slotRejected()
{
    // A field that loses the focus only as the hidden dialog gives it up
    // must not hand its text over after the revert.
    mapper->clearMapping();
    defectModel->revertAll();
    planInfoModel->revertAll();
    if (RVLSqlTableModel* markers = project->modelMarker())
        markers->revertAll();
    if (RVLSqlTableModel* markerTexts = project->modelMarkerText())
        markerTexts->revertAll();

    // What the photo list has stored stays; the row's count follows it.
    if (photoCountChanged && newPhotoCount >= 0)
        defectModel->setData(defectModel->rowById(defectId), "image_cnt", newPhotoCount, Qt::EditRole);
    QList<RVLSqlTableModel*> written{defectModel};
    if (keepPlanAssignment) {
        const int row = defectModel->rowById(defectId);
        defectModel->setData(row, "plan_info_id", currentPlanInfoId, Qt::EditRole);
        defectModel->setData(row, "plan_id", currentPlanId, Qt::EditRole);
        // A marker or text on another plan, whose removal was only pending
        // when the assignment was stored, would stand for the defect where
        // it no longer is.
        for (RVLSqlTableModel* model : {project->modelMarker(), project->modelMarkerText()}) {
            if (!model)
                continue;
            const QList<int> ids = model == project->modelMarker() ? project->getMarker4Defect(defectId)
                                                                   : project->getMarkerText4Defect(defectId);
            for (int id : ids) {
                const int itemRow = model->rowById(id);
                if (model->data(itemRow, "plan_info_id", Qt::EditRole).toInt() != currentPlanInfoId)
                    model->removeRows(itemRow, 1, QModelIndex());
            }
            written.append(model);
        }
    }
    // One unit for all of it; one the file refuses is told, and the table
    // and the plan show the defect as the file holds it.
    bool pending = false;
    for (RVLSqlTableModel* model : qAsConst(written))
        pending = pending || model->isDirty();
    if (pending)
        RVLWriteUnit::run(
            project, written,
            [&written](QSqlError* error) {
                for (RVLSqlTableModel* model : qAsConst(written)) {
                    if (model->isDirty() && !RVLWriteUnit::submitted(model, error))
                        return false;
                }
                return true;
            },
            {this, "RVLDefectEditor", __func__, __LINE__}, RVLWriteUnit::ShowStored);
    mainWindowInterface()->planChanged(defectModel->rowById(defectId));
    saveGeometrySetting();
}
