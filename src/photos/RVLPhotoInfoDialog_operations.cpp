// The photo list's buttons: adding photos from picture files, removing
// photos, drawing into the shown photo and the photo size. A click on any
// of them has already taken the open cell, or, for a date cell whose text
// is no date, refused the click (the table's takeOpenCellAtButtons); the
// slots are not reached then.

#include "photos/RVLPhotoInfoDialog.h"

#include "ui_RVLPhotoInfoDialog.h"

#include "project/RVLGlobals.h"
#include "photos/RVLPhotoEditor.h"
#include "photos/RVLSettingsImageSizeDialog.h"
#include "project/RVLMessage.h"
#include "project/RVLProject.h"
#include "project/RVLShared.h"
#include "project/RVLSqlTableModel.h"
#include "project/RVLWriteUnit.h"
#include "widgets/RVLFileDialogHelper.h"
#include "widgets/RVLTableView.h"

#include <QFileInfo>
#include <QSqlError>

#include <algorithm>

// ---------------------------------------------------------------------------
// Adding photos

void RVLPhotoInfoDialog::on_pbAddImages_clicked()
{
    if (!project || !imageInfoModel)
        return;
    const QStringList paths = RVLFileDialogHelper::getOpenFileNames(
        this, tr("Fotos auswählen"), QString(), tr("Fotos (*.png *.jpg  *.jpeg *.bmp *.gif *.tif *.tiff)"), nullptr,
        QFileDialog::Options(), RVLFileDialogHelper::ImageAddPath);

    RVLShared::setBusyCursor();
    int lastId = -1;
    bool portrait = false;
    bool refused = false;
    for (const QString& path : paths) {
        const int imageId = project->createImage(path);
        const QFileInfo file(path);
        const QDateTime taken = getExifDateTime(path);
        const QDate date = taken.date().isValid() ? taken.date() : file.lastModified().date();
        if (imageId >= 0) {
            m_ownChange = true;
            const int row = project->appendImageInfo(defectId, date, file.fileName(), QString(), imageId, -1);
            m_ownChange = false;
            const int id = row >= 0 ? imageInfoModel->data(row, "id", Qt::EditRole).toInt() : -1;
            if (!RVLShared::submitChecked(imageInfoModel, this, "RVLPhotoInfoDialog", __func__, __LINE__)) {
                // The file takes no photo now: told once, the list shows
                // the photos it holds, and the picture no entry refers to
                // goes again.
                revertToFile();
                project->deleteImage(imageId);
                RVLShared::setBusyCursor();
                refused = true;
                break;
            }
            if (row >= 0) {
                modifiedProject = true;
                lastId = id;
            }
        } else {
            RVLShared::restoreCursor();
            RVLMessage::critical(this, tr("Fehler Fotoimport"),
                                 tr("Das Foto %1 konnte nicht importiert werden.").arg(path));
            RVLShared::setBusyCursor();
        }
        if (!portrait)
            portrait = checkImageFormat4Message(imageId);
    }
    if (!refused && !RVLShared::submitChecked(imageInfoModel, this, "RVLPhotoInfoDialog", __func__, __LINE__)) {
        revertToFile();
        RVLShared::setBusyCursor();
    }

    RVLTableView* table = ui->tvImageInfo;
    const int row = lastId >= 0 ? imageInfoModel->rowById(lastId) : -1;
    if (row >= 0)
        table->setCurrentRow(row);
    if (table->currentIndex().isValid())
        table->scrollTo(table->currentIndex(), QAbstractItemView::PositionAtCenter);
    updateEditorButton();
    RVLShared::restoreCursor();

    if (portrait)
        RVLMessage::information(
            this, tr("Fotoimport"),
            tr("Bitte nehmen Sie nur dann Fotos im Hochformat auf, wenn das Motiv es nicht anders zulässt. Die beste "
               "Platzausnutzung im Bericht erreichen Sie mit Fotos im Querformat. Hochformate mit Seitenverhältnissen "
               "größer 4:3 können aus Platzgründen zugeschnitten werden."));
}

bool RVLPhotoInfoDialog::checkImageFormat4Message(int imageId)
{
    if (imageId < 0 || !project)
        return false;
    const QSize size = project->getImageSize(imageId);
    if (size.width() <= 0 || size.height() <= size.width())
        return false;
    return double(size.height()) / double(size.width()) > 1.34;
}

// ---------------------------------------------------------------------------
// Removing photos

void RVLPhotoInfoDialog::on_pbRemoveImages_clicked()
{
    QItemSelectionModel* selection = ui->tvImageInfo->selectionModel();
    if (!selection || !imageInfoModel || !project)
        return;
    QList<int> rows;
    const QModelIndexList selected = selection->selectedIndexes();
    for (const QModelIndex& index : selected)
        if (!rows.contains(index.row()))
            rows.append(index.row());
    std::sort(rows.begin(), rows.end());
    const int n = rows.size();
    if (n == 0)
        return;
    const QMessageBox::StandardButton answer =
        n == 1 ? RVLMessage::question(this, tr("Foto löschen"),
                                      tr("Sie haben 1 Foto zum Löschen ausgewählt.\n"
                                         "Soll dieses Foto tatsächlich gelöscht werden?"),
                                      QMessageBox::Ok | QMessageBox::Abort)
               : RVLMessage::question(this, tr("Fotos löschen"),
                                      tr("Sie haben %n Fotos zum Löschen ausgewählt.\n"
                                         "Sollen diese Foto tatsächlich gelöscht werden?",
                                         nullptr, n),
                                      QMessageBox::Ok | QMessageBox::Abort);
    if (answer != QMessageBox::Ok)
        return;

    RVLShared::setBusyCursor();
    RVLSqlTableModel* deletedModel = project->modelDeletedImageInfo();
    // A photo, its site-journal record and its picture go as one change: a
    // refusal leaves the photo in the list and no record, so that no photo
    // goes without its record (the next import would bring it back) and
    // the import is never told of a photo that is still there. From the
    // last row up, so that the rows still to come keep their numbers; the
    // first refusal stops the removal.
    for (int i = rows.size() - 1; i >= 0; --i) {
        const int row = rows.at(i);
        const bool removed = RVLWriteUnit::run(
            project, {imageInfoModel, deletedModel},
            [&](QSqlError* error) {
                const int imageId = imageInfoModel->data(row, "image_id", Qt::EditRole).toInt();
                const int siteJournalId = imageInfoModel->data(row, "site_journal_id", Qt::EditRole).toInt();
                if (siteJournalId > 0 && deletedModel) {
                    project->appendDeletedImageInfo(imageInfoModel->data(row, "defect_id", Qt::EditRole).toInt(),
                                                    siteJournalId);
                    if (!RVLWriteUnit::submitted(deletedModel, error))
                        return false;
                }
                if (!imageInfoModel->removeRows(row, 1, QModelIndex(), false)
                    || !RVLWriteUnit::submitted(imageInfoModel, error))
                    return false;
                // The picture goes at once unless something still refers
                // to it; then the next save takes it. A full disk undoing
                // the removal with it is noted by the store, and the end
                // of the unit tells it.
                project->deleteImage(imageId);
                return true;
            },
            {this, "RVLPhotoInfoDialog", __func__, __LINE__});
        if (!removed) {
            RVLShared::setBusyCursor();
            break;
        }
        modifiedProject = true;
    }

    clearGraphicsScene();
    selectedImageId = 0;
    RVLTableView* table = ui->tvImageInfo;
    table->setCurrentRow(0);
    table->scrollTo(table->currentIndex(), QAbstractItemView::PositionAtCenter);
    clearGraphicsScene();
    if (imageInfoModel->rowCount() > 0)
        slotReselectRows(0, 1);
    table->slotSetItemFocus(0, 1);
    RVLShared::restoreCursor();
}

// ---------------------------------------------------------------------------
// Photo editor and photo size

void RVLPhotoInfoDialog::on_pbStartPhotoEditor_clicked()
{
    if (pixmap.isNull() || shownImageId == -1)
        return;
    RVLPhotoEditor editor(project, shownImageId, pixmap.copy(), this);
    if (editor.exec() != QDialog::Accepted || editor.imageChanged == 0)
        return;
    const int imageId = shownImageId;
    reloadShownPhoto();
    storeChangeMark(imageId);
}

void RVLPhotoInfoDialog::on_pbImageSize_clicked()
{
    RVLSettingsImageSizeDialog dialog(RVLSettingsImageSizeDialog::SETTINGS_IMAGE_SIZE_PHOTOS, project, this);
    dialog.exec();
}
