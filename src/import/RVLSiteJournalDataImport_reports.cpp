// A journal report in the project: its bookkeeping row, its defects and
// their photos, the pictures copied byte for byte once they have passed the
// checks of pictures from outside.

#include "import/RVLSiteJournalDataImport.h"

#include "project/RVLProject.h"
#include "project/RVLSqlTableModel.h"
#include "widgets/RVLProgressDialog.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

#include <optional>

namespace {

// Statements are kept as text: a prepared query belongs to one connection,
// and a chained run opens the next journal on a new one.
const char* const SelectSjImage =
    "SELECT image, image_ct, image_width, image_height, thumbnail, thumbnail_ct, thumbnail_width, thumbnail_height "
    "FROM image WHERE id=:id";
const char* const SelectThumbnail = "SELECT thumbnail FROM image WHERE id=:id";
const char* const InsertRvlImage =
    "INSERT INTO image (image, image_ct, image_width, image_height, thumbnail, thumbnail_ct, thumbnail_width, "
    "thumbnail_height) VALUES (:image, :image_ct, :image_width, :image_height, :thumbnail, :thumbnail_ct, "
    ":thumbnail_width, :thumbnail_height)";
const char* const LargestPhotoPos = "SELECT MAX(pos) FROM photo_info WHERE defect_id = :defect_id";
const char* const AllDefects = "type = '4'";
const char* const AllPhotos = "type = '2'";

} // namespace

int RVLSiteJournalDataImport::importReport(int row, const QHash<int, int>& companyMap, int& defects, int& photos,
                                           bool showProgress)
{
    if (row < 0)
        return 1;
    if (importFailed())
        return 0;
    const QSqlRecord report = sjModelEntry->record(row);
    int reportId = 0;
    if (!sjIntValue(report.value("id"), reportId, "entry", "id"))
        return 0;
    if (!indexSjRows(sjModelEntryProgress, AllDefects, "entry_id", sjDefectRows))
        return 0;
    const QList<int> defectRows = sjDefectRows.rows.value(reportId);
    // A report without defects leaves no trace.
    if (defectRows.isEmpty())
        return 0;

    const QString number = report.value("number").toString();
    const QString userId = report.value("user_id").toString();
    const QString step = tr("Der Bericht %1 konnte nicht gespeichert werden.").arg(number);
    QHash<QString, QVariant> values = RVLProject::importedReportValues(
        reportId, number, report.value("locked").toInt(), userId, report.value("creation_date").toDateTime(),
        report.value("exported_by_app").toInt(), report.value("import_version").toDateTime());
    int importedReportId = -1;
    if (directWrites) {
        importedReportId = directWrites->reportIds.take();
        values.insert("id", importedReportId);
        if (importedReportId < 0 || !directWrites->reports.insert(values)) {
            failImport(step, directWrites->reports.lastError());
            return 0;
        }
    } else {
        RVLSqlTableModel* reports = project->modelImportedReport();
        const int reportRow = reports ? reports->appendRow(values) : -1;
        if (reportRow < 0) {
            failImport(step, reports ? reports->lastError() : QSqlError());
            return 0;
        }
        // The id was given to the row when it was made; after the submit the
        // model reads the table again, and a row number may name another row.
        importedReportId = reports->data(reportRow, "id", Qt::EditRole).toInt();
        if (!submitProjectModel(reports, step))
            return 0;
    }

    const QDate inspectionDate = report.value("inspection_date").toDate();
    const PictureQueueScope pictures(this, row, row + 1);
    for (int defectRow : defectRows) {
        importDefect(defectRow, companyMap, userId, inspectionDate, importedReportId, defects, photos);
        if (importFailed())
            break;
        if (showProgress && progressDialog) {
            ++defectsDone;
            // Repainting for every defect would take longer than the copy.
            if (progressPainted.isValid() && !progressPainted.hasExpired(ProgressInterval)
                && defectsDone < defectTotal)
                continue;
            progressDialog->setValue(defectsDone);
            setProgressText(tr("Mangel %1 von %2").arg(defectsDone).arg(defectTotal), false);
            progressPainted.start();
        }
    }
    if (directWrites && !importFailed())
        writeReportPhotos();
    return 0;
}

// --- rows written straight into the tables -------------------------------------------

RVLSiteJournalDataImport::DirectWrites::DirectWrites(RVLProject* project, const QSqlDatabase& journal)
    : reports(project->modelImportedReport())
    , defects(project->modelDefect())
    , photos(project->modelImageInfo())
    , readPicture(journal)
    , writePicture(RVLProject::database())
{
}

bool RVLSiteJournalDataImport::beginDirectWrites(int endRow)
{
    const QString step = tr("Die Mängel konnten nicht gespeichert werden.");
    RVLSqlTableModel* defectModel = project->modelDefect();
    if (!defectModel || !project->modelImageInfo() || !project->modelImportedReport()) {
        failImport(step, tr("Das Projekt ist nicht geöffnet."));
        return false;
    }
    // As many reports and defects as importReport will write: the reports
    // with defects, and their defects.
    if (!indexSjRows(sjModelEntryProgress, AllDefects, "entry_id", sjDefectRows))
        return false;
    const int idField = sjModelEntry->fieldIndex("id");
    int reportCount = 0;
    int defectCount = 0;
    for (int row = 0; row < endRow; ++row) {
        bool ok = false;
        const int reportId =
            sjModelEntry->QSqlTableModel::data(sjModelEntry->index(row, idField), Qt::EditRole).toInt(&ok);
        const int reportDefects = ok ? sjDefectRows.rows.value(reportId).size() : 0;
        if (reportDefects > 0) {
            ++reportCount;
            defectCount += reportDefects;
        }
    }

    std::unique_ptr<DirectWrites> writes(new DirectWrites(project, sjDatabase));
    const auto takeIds = [this, &step](const char* table, int count, DirectWrites::IdBlock& block) {
        if (count == 0)
            return true;
        QSqlError error;
        block.next = project->nextIds(table, count, &error);
        block.end = block.next + count;
        if (!error.isValid())
            return true;
        failImport(step, error);
        return false;
    };
    if (!takeIds("imported_report", reportCount, writes->reportIds)
        || !takeIds("defect", defectCount, writes->defectIds))
        return false;
    QSqlQuery positions(RVLProject::database());
    positions.setForwardOnly(true);
    positions.prepare("SELECT defect_id, MAX(pos) FROM photo_info WHERE defect_id >= :first AND defect_id < :end "
                      "GROUP BY defect_id");
    positions.bindValue(":first", writes->defectIds.next);
    positions.bindValue(":end", writes->defectIds.end);
    if (!positions.exec()) {
        failImport(tr("Die Fotos eines Mangels konnten nicht gelesen werden."), positions.lastError());
        return false;
    }
    while (positions.next())
        writes->photoPos.insert(positions.value(0).toInt(), positions.value(1).toInt());

    writes->readPicture.setForwardOnly(true);
    if (!writes->readPicture.prepare(SelectSjImage)) {
        showSiteJournalError(writes->readPicture.lastError());
        return false;
    }
    if (!writes->writePicture.prepare(InsertRvlImage)) {
        failImport(tr("Ein Bild konnte nicht gespeichert werden."), writes->writePicture.lastError());
        return false;
    }
    directWrites = std::move(writes);
    return true;
}

bool RVLSiteJournalDataImport::writeReportPhotos()
{
    QList<QHash<QString, QVariant>>& entries = directWrites->reportPhotos;
    if (entries.isEmpty())
        return true;
    const QString step = tr("Ein Foto konnte nicht angelegt werden.");
    QSqlError error;
    const int firstId = project->nextIds("photo_info", entries.size(), &error);
    if (error.isValid()) {
        failImport(step, error);
        return false;
    }
    for (int i = 0; i < entries.size(); ++i) {
        entries[i].insert("id", firstId + i);
        if (!directWrites->photos.insert(entries.at(i))) {
            failImport(step, directWrites->photos.lastError());
            return false;
        }
    }
    entries.clear();
    return true;
}

bool RVLSiteJournalDataImport::endDirectWrites()
{
    directWrites.reset();
    // Rows a model still holds unwritten go in now (a submit reads the
    // table again); otherwise the model reads its table again as after
    // opening: the rows a view shows now, the others when asked for.
    const QList<QPair<RVLSqlTableModel*, QString>> models{
        {project->modelImageInfo(), tr("Die Fotos konnten nicht gespeichert werden.")},
        {project->modelDefect(), tr("Die Mängel konnten nicht gespeichert werden.")},
        {project->modelImportedReport(), tr("Die Berichte konnten nicht gespeichert werden.")}};
    for (const auto& model : models) {
        if (!model.first) {
            failImport(model.second, tr("Das Projekt ist nicht geöffnet."));
            return false;
        }
        if (!(model.first->isDirty() ? model.first->submitAll(true) : model.first->reselect())) {
            failImport(model.second, model.first->lastError());
            return false;
        }
    }
    return true;
}

bool RVLSiteJournalDataImport::indexSjRows(RVLSqlTableModel* model, const QString& filter, const char* column,
                                           SjRowIndex& index)
{
    if (index.model == model && model->filter() == filter)
        return true;
    index = SjRowIndex();
    if (!selectSjModel(model, filter))
        return false;
    const int rows = model->rowCount();
    const int field = model->fieldIndex(column);
    for (int row = 0; row < rows; ++row) {
        int key = 0;
        if (!sjIntValue(model->QSqlTableModel::data(model->index(row, field), Qt::EditRole), key,
                        model->tableName(), column)) {
            index = SjRowIndex();
            return false;
        }
        index.rows[key].append(row);
    }
    index.model = model;
    return true;
}

bool RVLSiteJournalDataImport::sjDefectRows4Report(int sjReportId, QList<int>& rows)
{
    // The rows of the model over all defects that a read of the report's
    // defects alone would give, in their order.
    rows.clear();
    if (!indexSjRows(sjModelEntryProgress, AllDefects, "entry_id", sjDefectRows)) {
        failImport(tr("Die Mängel des Duduvidorars konnten nicht gelesen werden."));
        return false;
    }
    rows = sjDefectRows.rows.value(sjReportId);
    return true;
}

bool RVLSiteJournalDataImport::sjPhotoRows4Defect(int sjDefectId, QList<int>& rows)
{
    // The rows of the model over all photos that a read of the defect's
    // photos alone would give, in their order.
    rows.clear();
    if (!indexSjRows(sjModelEntryPhoto, AllPhotos, "relation_id", sjPhotoRows))
        return false;
    rows = sjPhotoRows.rows.value(sjDefectId);
    return true;
}

int RVLSiteJournalDataImport::importDefect(int row, const QHash<int, int>& companyMap, const QString& userId,
                                           const QDate& inspectionDate, int importedReportId, int& defects,
                                           int& photos)
{
    if (row < 0)
        return -1;
    if (importFailed())
        return 0;
    const QSqlRecord entry = sjModelEntryProgress->record(row);
    int sjDefectId = 0;
    int photoCount = 0;
    if (!sjIntValue(entry.value("id"), sjDefectId, "entry_progress", "id")
        || !sjIntValue(entry.value("image_cnt"), photoCount, "entry_progress", "image_cnt"))
        return 0;
    const int sjCompanyId = entry.value("company_id").toInt();
    // A defect without a company, or whose company did not come in, stores
    // none (0 is stored as NULL).
    int companyId = companyMap.isEmpty() ? getRvlCompanyId(sjCompanyId) : companyMap.value(sjCompanyId, 0);
    if (companyId < 0 || sjCompanyId <= 0)
        companyId = 0;

    RVLSqlTableModel* model = project->modelDefect();
    const QString step = tr("Ein Mangel konnte nicht angelegt werden.");
    int defectRow = -1;
    int defectId = -1;
    if (directWrites) {
        // Written once its photos are stored, with their number; a new
        // defect's photos go after those the file holds for its id already,
        // from place 1 on when their places are 0 or below.
        defectId = directWrites->defectIds.take();
        if (defectId < 0) {
            failImport(step);
            return 0;
        }
    } else {
        defectRow = project->appendDefect(entry.value("description").toString(), companyId, userId, inspectionDate,
                                          entry.value("roomname").toString(),
                                          entry.value("roombook_number").toString(), entry.value("date").toDate(),
                                          importedReportId, sjDefectId);
        if (defectRow < 0) {
            failImport(step, model ? model->lastError() : QSqlError());
            return 0;
        }
        defectId = model->data(defectRow, "id", Qt::EditRole).toInt();
        ++defects;
    }
    photosTouched(defectId);

    int stored = 0;
    if (photoCount > 0) {
        if (!indexSjRows(sjModelEntryPhoto, AllPhotos, "relation_id", sjPhotoRows))
            return 0;
        int pos = directWrites ? qMax(directWrites->photoPos.value(defectId, 0), 0) : largestPhotoPos(defectId);
        if (pos < 0)
            return 0;
        for (int photoRow : sjPhotoRows.rows.value(sjDefectId)) {
            const QSqlRecord photo = sjModelEntryPhoto->record(photoRow);
            int sjPhotoId = 0;
            if (!sjIntValue(photo.value("id"), sjPhotoId, "entry_photo", "id"))
                return 0;
            const int imageId = copySjPicture(photo.value("photo_image_id").toInt());
            if (importFailed())
                return 0;
            if (imageId < 0) {
                ++unreadablePhotos;
                continue;
            }
            if (directWrites) {
                directWrites->reportPhotos.append(RVLProject::imageInfoValues(
                    defectId, photo.value("date").toDate(), photo.value("caption").toString(), QString(""), imageId,
                    sjPhotoId, ++pos));
            } else if (project->appendImageInfo(defectId, photo.value("date").toDate(),
                                                photo.value("caption").toString(), QString(""), imageId, sjPhotoId,
                                                ++pos)
                       < 0) {
                RVLSqlTableModel* photoModel = project->modelImageInfo();
                failImport(tr("Ein Foto konnte nicht angelegt werden."),
                           photoModel ? photoModel->lastError() : QSqlError());
                return 0;
            }
            ++photos;
            ++stored;
        }
    }
    if (directWrites) {
        QHash<QString, QVariant> values = RVLProject::importedDefectValues(
            entry.value("description").toString(), companyId, userId, inspectionDate,
            entry.value("roomname").toString(), entry.value("roombook_number").toString(),
            entry.value("date").toDate(), importedReportId, sjDefectId);
        values.insert("id", defectId);
        values.insert("number", RVLProject::defectNumber(defectId));
        values.insert("image_cnt", stored);
        // Counted once it is stored: the summary names no defect that is not.
        if (directWrites->defects.insert(values))
            ++defects;
        else
            failImport(step, directWrites->defects.lastError());
    } else if (!model->setData(defectRow, "image_cnt", stored, Qt::EditRole)) {
        failImport(tr("Die Zahl der Fotos eines Mangels konnte nicht gesetzt werden."));
    }
    return 0;
}

int RVLSiteJournalDataImport::largestPhotoPos(int defectId)
{
    QSqlQuery query(RVLProject::database());
    query.prepare(LargestPhotoPos);
    query.bindValue(":defect_id", defectId);
    if (!query.exec()) {
        sqlFailure(tr("Die Fotos eines Mangels konnten nicht gelesen werden."), query.lastError(), "largestPhotoPos",
                   __LINE__);
        return -1;
    }
    return query.next() ? query.value(0).toInt() : 0;
}

// --- pictures ------------------------------------------------------------------------

int RVLSiteJournalDataImport::readSjPicture(int sjImageId, SjPicture& picture)
{
    int width = 0;
    int height = 0;
    int thumbnailWidth = 0;
    int thumbnailHeight = 0;
    if (readSjImage(sjImageId, picture.image, picture.imageCt, width, height, picture.thumbnail, picture.thumbnailCt,
                    thumbnailWidth, thumbnailHeight)
        == 0)
        return 0;
    return importFailed() ? -2 : -1;
}

int RVLSiteJournalDataImport::prepareSjPicture(int sjImageId, SjPicture& picture)
{
    if (readSjPicture(sjImageId, picture) != 0)
        return -1;
    const RVLJournalPictureQueue::Check check = RVLJournalPictureQueue::check(picture);
    noteDecode(check);
    return check.sound ? 0 : -1;
}

void RVLSiteJournalDataImport::noteDecode(const RVLJournalPictureQueue::Check& check)
{
    if (check.decode == RVLJournalPictureQueue::NotDecoded)
        return;
    ++pictureDecodes.byThread[check.thread];
    if (check.decode == RVLJournalPictureQueue::ThumbnailBox)
        ++pictureDecodes.forThumbnails;
}

int RVLSiteJournalDataImport::copySjPicture(int sjImageId)
{
    SjPicture picture;
    int read = 0;
    RVLJournalPictureQueue::Check check;
    if (pictureQueue && pictureQueue->take(sjImageId, picture, &read, &check)) {
        noteDecode(check);
        if (read != 0 || !check.sound)
            return -1;
    } else if (prepareSjPicture(sjImageId, picture) != 0) {
        return -1;
    }
    return writeRvlImage(picture.image, picture.imageCt, picture.imageSize.width(), picture.imageSize.height(),
                         picture.thumbnail, picture.thumbnailCt, picture.thumbnailSize.width(),
                         picture.thumbnailSize.height());
}

int RVLSiteJournalDataImport::readStoredThumbnail(int sjImageId, QByteArray& thumbnail)
{
    if (readThumbnail(sjDatabase, sjImageId, thumbnail) != 0)
        return -1;
    // Decoding every thumbnail at every update would cost what the update
    // costs; one that fits by its bytes is compared as it is.
    if (RVLJournalPictureQueue::thumbnailFits(thumbnail))
        return 0;
    SjPicture picture;
    if (prepareSjPicture(sjImageId, picture) == 0)
        thumbnail = picture.thumbnail;
    return importFailed() ? -1 : 0;
}

// --- pictures checked ahead ------------------------------------------------------------

QVector<int> RVLSiteJournalDataImport::sjPictures4Reports(int firstRow, int endRow)
{
    // As importReport and importDefect walk the reports; a value they would
    // refuse only leaves its pictures to be checked when they come.
    QVector<int> pictures;
    if (!indexSjRows(sjModelEntryProgress, AllDefects, "entry_id", sjDefectRows))
        return pictures;
    const auto value = [](RVLSqlTableModel* model, int row, int field) {
        return model->QSqlTableModel::data(model->index(row, field), Qt::EditRole);
    };
    const int reportIdField = sjModelEntry->fieldIndex("id");
    const int defectIdField = sjModelEntryProgress->fieldIndex("id");
    const int photoCountField = sjModelEntryProgress->fieldIndex("image_cnt");
    const int pictureField = sjModelEntryPhoto->fieldIndex("photo_image_id");
    bool photosIndexed = false;
    for (int row = firstRow; row < endRow; ++row) {
        bool ok = false;
        const int reportId = value(sjModelEntry, row, reportIdField).toInt(&ok);
        if (!ok)
            continue;
        for (int defectRow : sjDefectRows.rows.value(reportId)) {
            if (value(sjModelEntryProgress, defectRow, photoCountField).toInt() <= 0)
                continue;
            const int sjDefectId = value(sjModelEntryProgress, defectRow, defectIdField).toInt(&ok);
            if (!ok)
                continue;
            if (!photosIndexed && !indexSjRows(sjModelEntryPhoto, AllPhotos, "relation_id", sjPhotoRows))
                return pictures;
            photosIndexed = true;
            for (int photoRow : sjPhotoRows.rows.value(sjDefectId))
                pictures.append(value(sjModelEntryPhoto, photoRow, pictureField).toInt());
        }
    }
    return pictures;
}

RVLSiteJournalDataImport::PictureQueueScope::PictureQueueScope(RVLSiteJournalDataImport* engine, int firstRow,
                                                               int endRow)
    : engine(engine)
{
    if (engine->pictureQueue)
        return;
    const QVector<int> pictures = engine->sjPictures4Reports(firstRow, endRow);
    if (pictures.isEmpty())
        return;
    queue.reset(new RVLJournalPictureQueue(
        pictures, [engine](int sjImageId, SjPicture& picture) { return engine->readSjPicture(sjImageId, picture); }));
    engine->pictureQueue = queue.get();
}

RVLSiteJournalDataImport::PictureQueueScope::~PictureQueueScope()
{
    if (queue)
        engine->pictureQueue = nullptr;
}

int RVLSiteJournalDataImport::readSjImage(int imageId, QByteArray& image, QString& imageCt, int& width, int& height,
                                          QByteArray& thumbnail, QString& thumbnailCt, int& thumbnailWidth,
                                          int& thumbnailHeight)
{
    // A run prepares the statement once; a single read (an update) here.
    std::optional<QSqlQuery> own;
    if (!directWrites) {
        own.emplace(sjDatabase);
        own->setForwardOnly(true);
        own->prepare(SelectSjImage);
    }
    QSqlQuery& query = directWrites ? directWrites->readPicture : *own;
    query.bindValue(":id", imageId);
    if (!execSjQuery(query))
        return -1;
    if (!query.next()) {
        // A read that breaks off is no missing picture.
        if (query.lastError().isValid())
            showSiteJournalError(query.lastError());
        return -1;
    }
    image = query.value(0).toByteArray();
    imageCt = query.value(1).toString();
    width = query.value(2).toInt();
    height = query.value(3).toInt();
    thumbnail = query.value(4).toByteArray();
    thumbnailCt = query.value(5).toString();
    thumbnailWidth = query.value(6).toInt();
    thumbnailHeight = query.value(7).toInt();
    return 0;
}

int RVLSiteJournalDataImport::readThumbnail(QSqlDatabase database, int imageId, QByteArray& thumbnail)
{
    if (!database.isValid())
        return -1;
    if (database.connectionName() == QLatin1String(SiteJournalConnection))
        ++sjThumbnailReads[imageId];
    QSqlQuery query(database);
    query.setForwardOnly(true);
    query.prepare(SelectThumbnail);
    query.bindValue(":id", imageId);
    if (!query.exec() || !query.next()) {
        if (query.lastError().isValid())
            sqlFailure(tr("Ein Vorschaubild konnte nicht gelesen werden."), query.lastError(), "readThumbnail",
                       __LINE__);
        return -1;
    }
    thumbnail = query.value(0).toByteArray();
    return 0;
}

int RVLSiteJournalDataImport::writeRvlImage(const QByteArray& image, const QString& imageCt, int width, int height,
                                            const QByteArray& thumbnail, const QString& thumbnailCt,
                                            int thumbnailWidth, int thumbnailHeight)
{
    std::optional<QSqlQuery> own;
    if (!directWrites) {
        own.emplace(RVLProject::database());
        own->prepare(InsertRvlImage);
    }
    QSqlQuery& query = directWrites ? directWrites->writePicture : *own;
    query.bindValue(":image", image);
    query.bindValue(":image_ct", imageCt);
    query.bindValue(":image_width", width);
    query.bindValue(":image_height", height);
    query.bindValue(":thumbnail", thumbnail);
    query.bindValue(":thumbnail_ct", thumbnailCt);
    query.bindValue(":thumbnail_width", thumbnailWidth);
    query.bindValue(":thumbnail_height", thumbnailHeight);
    if (!query.exec()) {
        sqlFailure(tr("Ein Bild konnte nicht gespeichert werden."), query.lastError(), "writeRvlImage", __LINE__);
        return -1;
    }
    const QVariant id = query.lastInsertId();
    if (!id.isValid()) {
        sqlFailure(tr("Ein Bild konnte nicht gespeichert werden."), query.lastError(), "writeRvlImage", __LINE__);
        return -1;
    }
    return id.toInt();
}
