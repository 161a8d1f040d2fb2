// The photos of a project defect brought up to date with those of its
// journal defect: partners take over caption, date and picture, photos gone
// from the journal go after a question, new ones come in.

#include "import/RVLSiteJournalDataImport.h"

#include "project/RVLGlobals.h"
#include "project/RVLProject.h"
#include "project/RVLShared.h"
#include "project/RVLSqlTableModel.h"

#include <QModelIndex>
#include <QSqlError>
#include <QSqlRecord>
#include <QVariant>

namespace {

QString projectPhotoFilter(int rvlDefectId)
{
    return "defect_id = '" + QString::number(rvlDefectId) + "' AND site_journal_id > 0";
}

QString deletedPhotoFilter(int rvlDefectId)
{
    return "defect_id = '" + QString::number(rvlDefectId) + "'";
}

// As a question names the photo: shortened, whatever the caption's length.
QString captionText(const QString& caption)
{
    return caption.isEmpty() ? RVLSiteJournalDataImport::tr("Ohne Titel") : RVLShared::shortened(caption);
}

QString dateText(const QDate& date)
{
    const QString text = RVLProject::date2String(date);
    return text.isEmpty() ? RVLSiteJournalDataImport::tr("'Ohne Datum'") : text;
}

} // namespace

// --- look-ups ------------------------------------------------------------------------

QSqlRecord RVLSiteJournalDataImport::getRvlImageInfoByData(int sjPhotoId, const QSet<int>& paired)
{
    const int sjRow = sjModelEntryPhoto ? sjModelEntryPhoto->rowById(sjPhotoId) : -1;
    RVLSqlTableModel* photos = project->modelImageInfo();
    if (sjRow < 0 || !photos)
        return QSqlRecord();
    const QSqlRecord sjPhoto = sjModelEntryPhoto->record(sjRow);
    photos->fetch_all();
    if (sjPhoto.isEmpty() || photos->rowCount() == 0)
        return QSqlRecord();

    QByteArray thumbnail;
    if (readStoredThumbnail(sjPhoto.value("photo_image_id").toInt(), thumbnail) != 0) {
        // A failed read ends the search; a picture row that is missing
        // leaves the caption and date to decide.
        if (importFailed())
            return QSqlRecord();
        thumbnail.clear();
    }
    const QString caption = sjPhoto.value("caption").toString();
    const QDate date = sjPhoto.value("date").toDate();

    // A photo exported anew keeps its picture's bytes, so an identical
    // thumbnail names the photo it came from more surely than a caption and
    // date that two photos of a defect may share.
    int byCaption = -1;
    for (int row = 0; row < photos->rowCount(); ++row) {
        if (paired.contains(photos->data(row, "id", Qt::EditRole).toInt()))
            continue;
        if (!thumbnail.isEmpty()
            && project->getImageThumbnailData(photos->data(row, "image_id", Qt::EditRole).toInt()) == thumbnail)
            return photos->record(row);
        if (byCaption < 0 && !caption.isEmpty() && caption == photos->data(row, "caption", Qt::EditRole).toString()
            && date == projectDate(photos->data(row, "date", Qt::EditRole)))
            byCaption = row;
    }
    return byCaption < 0 ? QSqlRecord() : photos->record(byCaption);
}

QSqlRecord RVLSiteJournalDataImport::getRvlImageInfoById(int sjPhotoId, const QSet<int>& paired)
{
    RVLSqlTableModel* photos = project->modelImageInfo();
    if (!photos)
        return QSqlRecord();
    photos->fetch_all();
    for (int row = 0; row < photos->rowCount(); ++row) {
        if (photos->data(row, "site_journal_id", Qt::EditRole).toInt() == sjPhotoId
            && !paired.contains(photos->data(row, "id", Qt::EditRole).toInt()))
            return photos->record(row);
    }
    return QSqlRecord();
}

int RVLSiteJournalDataImport::getRvlDeletedImageInfoById(int sjPhotoId)
{
    RVLSqlTableModel* deleted = project->modelDeletedImageInfo();
    if (!deleted)
        return -2;
    return rowBySiteJournalId(deleted, sjPhotoId);
}

int RVLSiteJournalDataImport::comparePhotos4Defect(int sjDefectId, int rvlDefectId)
{
    if (sjDefectId < 0 || rvlDefectId < 0)
        return -1;
    QList<int> sjRows;
    if (!sjPhotoRows4Defect(sjDefectId, sjRows))
        return 0;
    RVLSqlTableModel* photos = project->modelImageInfo();
    if (!photos)
        return 1;
    FilterKeeper keep(this, photos);
    if (!narrowProjectModel(photos, projectPhotoFilter(rvlDefectId)))
        return 0;
    if (sjRows.size() != photos->rowCount() || sjRows.isEmpty())
        return 0;
    QSet<int> paired;
    for (int sjRow : qAsConst(sjRows)) {
        const QSqlRecord partner = getRvlImageInfoByData(sjModelEntryPhoto->data(sjRow, "id").toInt(), paired);
        if (partner.isEmpty())
            return 0;
        paired.insert(partner.value("id").toInt());
    }
    return 1;
}

// --- the photos read once for a walk over many defects ---------------------------------

RVLSiteJournalDataImport::PhotoSnapshotScope::PhotoSnapshotScope(RVLSiteJournalDataImport* engine)
    : engine(engine)
{
    ++engine->photoSnapshot.depth;
}

RVLSiteJournalDataImport::PhotoSnapshotScope::~PhotoSnapshotScope()
{
    if (--engine->photoSnapshot.depth == 0)
        engine->photoSnapshot = PhotoSnapshot();
}

bool RVLSiteJournalDataImport::readPhotoSnapshot(int rvlDefectId)
{
    PhotoSnapshot& snapshot = photoSnapshot;
    RVLSqlTableModel* photos = project->modelImageInfo();
    RVLSqlTableModel* deleted = project->modelDeletedImageInfo();
    if (!photos || !deleted)
        return false;
    // Read through the models, so that every value is compared as the
    // narrowed models give it.
    FilterKeeper keepPhotos(this, photos);
    FilterKeeper keepDeleted(this, deleted);
    if (!narrowProjectModel(photos, "site_journal_id > 0") || !narrowProjectModel(deleted, QString("")))
        return false;
    for (int row = 0; row < photos->rowCount(); ++row) {
        const auto value = [photos, row](const char* column) { return photos->data(row, column, Qt::EditRole); };
        SnapshotPhoto photo;
        photo.id = value("id").toInt();
        photo.sjId = value("site_journal_id").toInt();
        photo.caption = value("caption").toString();
        photo.date = projectDate(value("date"));
        photo.imageId = value("image_id").toInt();
        photo.deleteOnImport = value("delete_on_import").toInt() != 0;
        photo.changedByUser = value("site_journal_data_modified").toInt() != 0;
        snapshot.photosByDefect[value("defect_id").toInt()].append(photo);
    }
    for (int row = 0; row < deleted->rowCount(); ++row)
        snapshot.defectsWithDeletedPhotos.insert(deleted->data(row, "defect_id", Qt::EditRole).toInt());
    snapshot.read = true;
    // Held by the walk, the model would otherwise keep every photo until
    // the next defect narrows it, and each submit would read them all
    // again.
    return narrowProjectModel(photos, projectPhotoFilter(rvlDefectId));
}

void RVLSiteJournalDataImport::photosTouched(int rvlDefectId)
{
    if (photoSnapshot.read)
        photoSnapshot.touchedDefects.insert(rvlDefectId);
}

int RVLSiteJournalDataImport::photosAsInJournal(int rvlDefectId, const QList<int>& sjRows)
{
    if (photoSnapshot.depth == 0 || photoSnapshot.touchedDefects.contains(rvlDefectId))
        return 0;
    if (!photoSnapshot.read && !readPhotoSnapshot(rvlDefectId))
        return importFailed() ? -1 : 0;
    // A record of a deleted photo goes or asks once every journal photo
    // has its partner.
    if (photoSnapshot.defectsWithDeletedPhotos.contains(rvlDefectId))
        return 0;
    const QVector<SnapshotPhoto> projectPhotos = photoSnapshot.photosByDefect.value(rvlDefectId);
    QHash<int, int> bySjId;
    for (int i = 0; i < projectPhotos.size(); ++i) {
        // Two photos of one journal id pair by their order: left to the
        // full reconciliation.
        if (bySjId.contains(projectPhotos.at(i).sjId))
            return 0;
        bySjId.insert(projectPhotos.at(i).sjId, i);
    }

    QVector<bool> paired(projectPhotos.size(), false);
    int changedByUser = 0;
    for (int sjRow : sjRows) {
        const QSqlRecord sjPhoto = sjModelEntryPhoto->record(sjRow);
        const int i = bySjId.value(sjPhoto.value("id").toInt(), -1);
        // A new journal photo, or one the user deleted.
        if (i < 0)
            return 0;
        paired[i] = true;
        const SnapshotPhoto& photo = projectPhotos.at(i);
        if (photo.changedByUser) {
            ++changedByUser;
            continue;
        }
        if (sjPhoto.value("caption").toString() != photo.caption || sjPhoto.value("date").toDate() != photo.date)
            return 0;
        QByteArray thumbnail;
        const bool read = readStoredThumbnail(sjPhoto.value("photo_image_id").toInt(), thumbnail) == 0;
        if (importFailed())
            return -1;
        if (read && thumbnail != project->getImageThumbnailData(photo.imageId))
            return 0;
    }
    // A project photo gone from the journal is asked about unless it was
    // asked about before.
    for (int i = 0; i < projectPhotos.size(); ++i) {
        if (!paired.at(i) && projectPhotos.at(i).deleteOnImport)
            return 0;
    }
    skippedPhotoCount += changedByUser;
    return 1;
}

// --- pictures ------------------------------------------------------------------------

int RVLSiteJournalDataImport::updateImage(int sjImageId, int rvlImageId)
{
    const int imageId = copySjPicture(sjImageId);
    if (imageId < 0)
        return -1;
    // While a stored photo entry still names the old picture it stays; the
    // caller deletes it again once the entry names the new one.
    QSqlError error;
    if (rvlImageId != -1 && !project->deleteImage(rvlImageId, &error)) {
        failImport(tr("Die Fotos konnten nicht gespeichert werden."), error);
        return -1;
    }
    return imageId;
}

// --- the journal's new ids -------------------------------------------------------------

bool RVLSiteJournalDataImport::takeSjPhotoId(RVLSqlTableModel* photos, int row, int sjId, bool& changed)
{
    // A partner found by its data takes the journal's new id, also when the
    // user changed it: the next update pairs by id again, and would
    // otherwise offer it for removal and take its journal photo in anew.
    if (photos->data(row, "site_journal_id", Qt::EditRole).toInt() == sjId)
        return true;
    if (!photos->setData(row, "site_journal_id", sjId, Qt::EditRole)) {
        failImport(tr("Ein Foto konnte nicht zugeordnet werden."), photos->lastError());
        return false;
    }
    changed = true;
    return true;
}

int RVLSiteJournalDataImport::takeSjPhotoIds(int sjDefectId, int rvlDefectId)
{
    RVLSqlTableModel* photos = project->modelImageInfo();
    if (sjDefectId < 0 || rvlDefectId < 0 || !photos)
        return 0;
    QList<int> sjRows;
    if (!sjPhotoRows4Defect(sjDefectId, sjRows))
        return -1;
    if (sjRows.isEmpty())
        return 0;
    photosTouched(rvlDefectId);
    FilterKeeper keepPhotos(this, photos);
    if (!narrowProjectModel(photos, projectPhotoFilter(rvlDefectId)))
        return -1;
    QSet<int> paired;
    bool changed = false;
    for (int sjRow : qAsConst(sjRows)) {
        int sjId = 0;
        if (!sjIntValue(sjModelEntryPhoto->data(sjRow, "id"), sjId, "entry_photo", "id"))
            return -1;
        const QSqlRecord partner = getRvlImageInfoByData(sjId, paired);
        if (importFailed())
            return -1;
        if (partner.isEmpty())
            continue;
        const int partnerId = partner.value("id").toInt();
        paired.insert(partnerId);
        if (!takeSjPhotoId(photos, photos->rowById(partnerId), sjId, changed))
            return -1;
    }
    if (!changed)
        return 0;
    modifiedProject = true;
    return submitProjectModel(photos, tr("Die Fotos konnten nicht gespeichert werden.")) ? 0 : -1;
}

// --- the reconciliation of one defect ------------------------------------------------

int RVLSiteJournalDataImport::updatePhotos4Defect(int sjDefectId, int rvlDefectId, bool importVersionChanged,
                                                  int& updatedPhotos, int& importedPhotos, int& removedPhotos)
{
    if (sjDefectId < 0 || rvlDefectId < 0)
        return 1;
    RVLSqlTableModel* photos = project->modelImageInfo();
    if (!photos)
        return 1;
    QList<int> sjRows;
    if (!sjPhotoRows4Defect(sjDefectId, sjRows))
        return -1;
    PhotoSnapshotScope snapshot(this);
    if (!importVersionChanged) {
        const int same = photosAsInJournal(rvlDefectId, sjRows);
        if (same != 0)
            return same < 0 ? -1 : 0;
    }
    photosTouched(rvlDefectId);
    FilterKeeper keepPhotos(this, photos);
    if (!narrowProjectModel(photos, projectPhotoFilter(rvlDefectId)))
        return -1;

    QList<int> sjIds;
    for (int sjRow : qAsConst(sjRows))
        sjIds.append(sjModelEntryPhoto->data(sjRow, "id").toInt());
    QList<int> rvlIds;
    for (int row = 0; row < photos->rowCount(); ++row)
        rvlIds.append(photos->data(row, "id", Qt::EditRole).toInt());

    // Pairing. Model writes only; the model is submitted after the pass.
    QSet<int> paired;
    QList<int> replacedImages;
    bool changed = false;
    for (int sjId : QList<int>(sjIds)) {
        const QSqlRecord partner =
            importVersionChanged ? getRvlImageInfoByData(sjId, paired) : getRvlImageInfoById(sjId, paired);
        if (importFailed())
            return -1;
        if (partner.isEmpty())
            continue;
        const int partnerId = partner.value("id").toInt();
        paired.insert(partnerId);
        sjIds.removeAll(sjId);
        rvlIds.removeAll(partnerId);
        const int row = photos->rowById(partnerId);
        const QSqlRecord sjPhoto = sjModelEntryPhoto->record(sjModelEntryPhoto->rowById(sjId));

        if (!takeSjPhotoId(photos, row, sjId, changed))
            return -1;
        if (photos->data(row, "site_journal_data_modified", Qt::EditRole).toInt() != 0) {
            ++skippedPhotoCount;
            continue;
        }

        bool written = false;
        const QString caption = sjPhoto.value("caption").toString();
        if (caption != photos->data(row, "caption", Qt::EditRole).toString()) {
            photos->setData(row, "caption", caption, Qt::EditRole);
            written = true;
        }
        const QDate date = sjPhoto.value("date").toDate();
        if (date != projectDate(photos->data(row, "date", Qt::EditRole))) {
            photos->setData(row, "date", date, Qt::EditRole);
            written = true;
        }
        const int sjImageId = sjPhoto.value("photo_image_id").toInt();
        const int imageId = photos->data(row, "image_id", Qt::EditRole).toInt();
        QByteArray thumbnail;
        if (readStoredThumbnail(sjImageId, thumbnail) == 0
            && thumbnail != project->getImageThumbnailData(imageId)) {
            const int newImageId = updateImage(sjImageId, imageId);
            if (importFailed())
                return -1;
            if (newImageId >= 0) {
                photos->setData(row, "image_id", newImageId, Qt::EditRole);
                replacedImages.append(imageId);
                written = true;
            } else {
                // A picture that fails the checks leaves the old one.
                ++skippedPhotoCount;
            }
        }
        if (importFailed())
            return -1;
        if (written) {
            ++updatedPhotos;
            changed = true;
        }
    }
    if (changed) {
        modifiedProject = true;
        if (!submitProjectModel(photos, tr("Die Fotos konnten nicht gespeichert werden.")))
            return -1;
        QSqlError error;
        if (!project->deleteImages(replacedImages, &error)) {
            failImport(tr("Die Fotos konnten nicht gespeichert werden."), error);
            return -1;
        }
    }

    // Removal only where the journal's photos are known by their ids, or
    // where every journal photo of a defect exported anew found its
    // partner: an unpaired one may be a changed project photo.
    RVLSqlTableModel* deleted = project->modelDeletedImageInfo();
    const bool removal = !importVersionChanged || (sjIds.isEmpty() && !rvlIds.isEmpty());
    if (removal && !deleted)
        return 1;
    FilterKeeper keepDeleted(this, deleted);
    if (removal) {
        if (!narrowProjectModel(deleted, deletedPhotoFilter(rvlDefectId)))
            return -1;
        // A record of a deleted photo lives only while its journal photo is
        // there and has no partner.
        bool dropped = false;
        for (int row = deleted->rowCount() - 1; row >= 0; --row) {
            if (!sjIds.contains(deleted->data(row, "site_journal_id", Qt::EditRole).toInt())) {
                deleted->removeRows(row, 1, QModelIndex());
                dropped = true;
            }
        }
        if (dropped && !submitProjectModel(deleted, tr("Die gelöschten Fotos konnten nicht gespeichert werden.")))
            return -1;

        QList<int> goners;
        for (int id : qAsConst(rvlIds)) {
            const int row = photos->rowById(id);
            if (row < 0 || photos->data(row, "delete_on_import", Qt::EditRole).toInt() == 0)
                continue;
            const QString text = tr("Das Foto \"%1\" vom %2 wurde im Duduvidorar aus dem Mangel entfernt.\nSoll "
                                    "dieses Foto im Ravelund ebenfalls entfernt werden?\n")
                                     .arg(captionText(photos->data(row, "caption", Qt::EditRole).toString()),
                                          dateText(projectDate(photos->data(row, "date", Qt::EditRole))));
            if (askUpdateQuestion(answerRemoveVanishedPhotos, text,
                                  tr("Alle weiteren im Duduvidorar gelöschten Fotos genauso behandeln"),
                                  tr("Foto im Ravelund entfernen"))) {
                goners.append(id);
                continue;
            }
            // Kept: never offered again.
            photos->setData(row, "delete_on_import", 0, Qt::EditRole);
            modifiedProject = true;
            if (!submitProjectModel(photos, tr("Die Fotos konnten nicht gespeichert werden.")))
                return -1;
        }
        QList<int> gonePictures;
        for (int id : qAsConst(goners)) {
            const int row = photos->rowById(id);
            gonePictures.append(photos->data(row, "image_id", Qt::EditRole).toInt());
            photos->removeRows(row, 1, QModelIndex());
        }
        if (!goners.isEmpty()) {
            modifiedProject = true;
            if (!submitProjectModel(photos, tr("Die Fotos konnten nicht entfernt werden.")))
                return -1;
            // A picture goes once no entry names it.
            QSqlError error;
            if (!project->deleteImages(gonePictures, &error)) {
                failImport(tr("Die Fotos konnten nicht entfernt werden."), error);
                return -1;
            }
            removedPhotos += goners.size();
        }
    }

    // New journal photos, and those the user deleted in the project when
    // the answer says so.
    if (sjIds.isEmpty())
        return 0;
    int pos = largestPhotoPos(rvlDefectId);
    if (pos < 0)
        return -1;
    bool imported = false;
    for (int sjId : qAsConst(sjIds)) {
        const int sjRow = sjModelEntryPhoto->rowById(sjId);
        if (sjRow < 0)
            continue;
        int deletedRow = -1;
        if (!importVersionChanged) {
            deletedRow = getRvlDeletedImageInfoById(sjId);
            if (deletedRow >= 0) {
                if (deleted->data(deletedRow, "restore_on_import", Qt::EditRole).toInt() == 0)
                    continue;
                // The question comes once: the marker goes to 0 before the
                // answer is known, so a photo not taken in stays deleted.
                deleted->setData(deletedRow, "restore_on_import", 0, Qt::EditRole);
                modifiedProject = true;
                if (!submitProjectModel(deleted, tr("Die gelöschten Fotos konnten nicht gespeichert werden.")))
                    return -1;
                deletedRow = getRvlDeletedImageInfoById(sjId);
                const QSqlRecord sjPhoto = sjModelEntryPhoto->record(sjRow);
                const QString text =
                    tr("Das Foto \"%1\" vom %2 wurde im Ravelund gelöscht.\nSoll dieses Foto erneut importiert "
                       "werden?\n")
                        .arg(captionText(sjPhoto.value("caption").toString()),
                             dateText(sjPhoto.value("date").toDate()));
                if (!askUpdateQuestion(answerReimportDeletedPhotos, text,
                                       tr("Alle weiteren gelöschten Fotos genauso behandeln"),
                                       tr("Foto erneut importieren")))
                    continue;
            }
        }

        const QSqlRecord sjPhoto = sjModelEntryPhoto->record(sjRow);
        const int imageId = copySjPicture(sjPhoto.value("photo_image_id").toInt());
        if (importFailed())
            return -1;
        if (imageId < 0) {
            ++unreadablePhotos;
            continue;
        }
        if (project->appendImageInfo(rvlDefectId, sjPhoto.value("date").toDate(),
                                     sjPhoto.value("caption").toString(), QString(""), imageId, sjId, ++pos)
            < 0) {
            failImport(tr("Ein Foto konnte nicht angelegt werden."), photos->lastError());
            return -1;
        }
        // The new entry's id comes with a write of the id counter; one the
        // file refused may have undone the whole run so far.
        QSqlError lost;
        if (project->transactionLost(&lost)) {
            failImport(tr("Ein Foto konnte nicht angelegt werden."), lost);
            return -1;
        }
        ++importedPhotos;
        imported = true;
        if (deletedRow >= 0) {
            deleted->removeRows(deletedRow, 1, QModelIndex());
            if (!submitProjectModel(deleted, tr("Die gelöschten Fotos konnten nicht gespeichert werden.")))
                return -1;
        }
    }
    if (imported) {
        modifiedProject = true;
        if (!submitProjectModel(photos, tr("Die Fotos konnten nicht gespeichert werden.")))
            return -1;
    }
    return 0;
}
