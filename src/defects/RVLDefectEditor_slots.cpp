/*
 * Carries the editor's choices of company, status, photos and reduction into the defect row, and
 * trims the texts typed by hand. The first entry of the company and status lists creates a new
 * record, which is stored at once, while the defect's reference to it stays pending until OK.
 * Slots that open a dialog commit the fields first and point them at the row again once a model
 * may have been stored. The trimming slots share one helper and are run again as a group by
 * slotAccepted, before it compares the row with the snapshot.
 */
#include "defects/RVLDefectEditor.h"
// The form's completing line edits need the completer type complete.
#include "textaids/RVLCompleter.h"
#include "ui_RVLDefectEditor.h"

#include "project/RVLGlobals.h"
#include "project/RVLMainWindowInterface.h"
#include "defects/RVLCompanyDialog.h"
#include "project/RVLProject.h"
#include "project/RVLShared.h"
#include "project/RVLSqlTableModel.h"
#include "widgets/RVLTextInputDialog.h"

#include <QIcon>
#include <QRegExp>

namespace {

// Colour and type given to every status created from this editor.
const char* const UserStatusColor = "#859FAF";
const int UserStatusType = 2;

} // namespace

// Entry 0 makes a new company; any other entry goes straight to the write at the end. After an
// accepted dialog the new entry is current, after a cancelled one the old entry, so the same two
// last lines serve all cases.
void RVLDefectEditor::slotSelectedCompanyChanged(int index)
{
    if (index == 0) {
        commitFields();
        RVLCompanyDialog dialog(this);
        const int oldCompanyId = defectModel->dataById(defectId, "company_id", Qt::EditRole).toInt();
        if (dialog.exec() == QDialog::Accepted) {
            const int row = project->appendCompany(QString());
            companyModel->setData(row, "lastname", dialog.name(), Qt::EditRole);
            companyModel->setData(row, "firstname", dialog.firstName(), Qt::EditRole);
            companyModel->setData(row, "company", dialog.company(), Qt::EditRole);
            companyModel->setData(row, "type", dialog.type(), Qt::EditRole);
            companyModel->setData(row, "modified", 1, Qt::EditRole);
            // The submit selects the model anew and may move the row.
            const int id = companyModel->data(row, "id", Qt::EditRole).toInt();
            // A negative row short-circuits the test, so the submit is tried only for a company
            // that was appended. A refused one is reverted, or it would stay pending in the
            // company model, and the defect keeps its old company.
            if (row < 0 || !RVLShared::submitChecked(companyModel, this, "RVLDefectEditor", __func__, __LINE__)) {
                if (row >= 0)
                    companyModel->revertRow(row);
                ui->cbxCompany->setCurrentIndex(entryOfId(ui->cbxCompany, oldCompanyId));
                return;
            }
            modifiedProject = true;
            followDefectRow();
            ui->cbxCompany->addItem(RVLShared::getCompanyFormat(dialog.company(), dialog.name(), dialog.type(), " "),
                                   id);
            ui->cbxCompany->setCurrentIndex(ui->cbxCompany->count() - 1);
        } else {
            ui->cbxCompany->setCurrentIndex(entryOfId(ui->cbxCompany, oldCompanyId));
        }
    }
    // No selected entry is stored as 0, meaning no company; this also happens when the dialog is
    // cancelled for a defect that had none.
    const int companyId = ui->cbxCompany->currentIndex() < 0 ? 0 : ui->cbxCompany->currentData().toInt();
    defectModel->setDataById(defectId, "company_id", companyId, Qt::EditRole);
}

// Works like the company slot: entry 0 creates and stores a status, a refusal or cancel brings
// back the old entry, and no selection is stored as 0.
void RVLDefectEditor::slotSelectedStatusChanged(int index)
{
    if (index == 0) {
        commitFields();
        const int oldStatusId = defectModel->dataById(defectId, "status_id", Qt::EditRole).toInt();
        RVLTextInputDialog dialog(this);
        dialog.init(tr("Neuen Status anlegen"), QIcon(":/RVLMainWindow/Resources/icon-status-editor.ico"),
                    tr("Sie können hier einen neuen Status für dieses Projekt anlegen"), tr("Status:"), QString(), 0,
                    QSize(200, 150), QRegExp());
        if (dialog.exec() == QDialog::Accepted) {
            const QString name = dialog.text();
            const int row = project->appendStatus(name, UserStatusColor, UserStatusType, 1);
            const int id = statusModel->data(row, "id", Qt::EditRole).toInt();
            if (row < 0 || !RVLShared::submitChecked(statusModel, this, "RVLDefectEditor", __func__, __LINE__)) {
                if (row >= 0)
                    statusModel->revertRow(row);
                ui->cbxStatus->setCurrentIndex(entryOfId(ui->cbxStatus, oldStatusId));
                return;
            }
            ui->cbxStatus->addItem(name, id);
            ui->cbxStatus->setCurrentIndex(ui->cbxStatus->count() - 1);
            modifiedProject = true;
            followDefectRow();
        } else {
            ui->cbxStatus->setCurrentIndex(entryOfId(ui->cbxStatus, oldStatusId));
        }
    }
    const int statusId = ui->cbxStatus->currentIndex() < 0 ? 0 : ui->cbxStatus->currentData().toInt();
    defectModel->setDataById(defectId, "status_id", statusId, Qt::EditRole);
    // Only the defect's id is passed, so the new status has to be in the row before this call.
    mainWindowInterface()->updateMarkerStatusColor(defectId);
    enableReduction();
}

void RVLDefectEditor::slotImageEditorButtonClicked()
{
    commitFields();
    const int oldCount = defectModel->dataById(defectId, "image_cnt", Qt::EditRole).toInt();
    const int count = photoListRunner()(project, defectId, this);
    // Fetched anew, and before followDefectRow, so that the fields are tied to the model the
    // project holds after the photo list has run.
    defectModel = project->modelDefect();
    followDefectRow();
    // A negative count is no usable result, and an equal one needs no write: either way the row
    // and the modified flag stay as they are.
    if (count < 0 || count == oldCount)
        return;
    modifiedProject = true;
    // Kept for slotRejected, whose revert undoes the count written below. With 2 photos before and
    // 5 now, Cancel still ends with 5 in the row, matching the stored photos.
    photoCountChanged = true;
    newPhotoCount = count;
    defectModel->setDataById(defectId, "image_cnt", count, Qt::EditRole);
    ui->pbPhotoEditor->setText(count <= 0 ? tr("Fotos hinzufügen") : tr("Fotos bearbeiten"));
}

// Text equal to the snapshot is left alone, blanks included, so merely opening a defect does not
// change it. With the snapshot "A ", the text "A " stays, "B " becomes "B", and "B" causes no
// write.
void RVLDefectEditor::trimChangedColumn(const QString& column, const QString& initial)
{
    const QString text = defectModel->dataById(defectId, column, Qt::EditRole).toString();
    const QString trimmed = text.trimmed();
    if (text != initial && text != trimmed)
        defectModel->setDataById(defectId, column, trimmed, Qt::EditRole);
}

// OK calls this after commitFields, because a field confirmed with Return may have reached the row
// without having been trimmed there.
void RVLDefectEditor::trimChangedColumns()
{
    slotTypeEditingFinished();
    slotRoomNameEditingFinished();
    slotRoomBookNoEditingFinished();
    slotPriorityEditingFinished();
}

void RVLDefectEditor::slotTypeEditingFinished()
{
    trimChangedColumn("type", initialType);
}

void RVLDefectEditor::slotRoomNameEditingFinished()
{
    trimChangedColumn("roomname", initialRoomName);
}

void RVLDefectEditor::slotRoomBookNoEditingFinished()
{
    trimChangedColumn("roombook_number", initialRoomBookNumber);
}

void RVLDefectEditor::slotPriorityEditingFinished()
{
    trimChangedColumn("priority", initialPriority);
}

// Stored as the plain number, which checkModifiedState compares with initialReduction.
void RVLDefectEditor::slotReductionChanged(int state)
{
    defectModel->setData(defectModel->rowById(defectId), "reduction", state, Qt::EditRole);
}
