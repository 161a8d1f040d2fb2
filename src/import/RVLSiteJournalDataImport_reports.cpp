// A journal report in the project: its bookkeeping row, its defects and
// their photos, the pictures copied byte for byte once they have passed the
// checks of pictures from outside.

#include "import/RVLSiteJournalDataImport.h"

#include "project/RVLGlobals.h"
#include "project/RVLProject.h"
#include "project/RVLShared.h"
#include "project/RVLSqlTableModel.h"
#include "widgets/RVLProgressDialog.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

#include <climits>
#include <cmath>

namespace {

// Statements are kept as text: a prepared query belongs to one connection,
// and a chained run opens the next journal on a new one.
const char* const SelectSjImage =
    "SELECT image, image_ct, image_width, image_height, thumbnail, thumbnail_ct, thumbnail_width, thumbnail_height "
    "FROM image WHERE id=:id";
const char* const SelectThumbnail = "SELECT thumbnail FROM image WHERE id=:id";
// The id is left to the table; writeRvlImage asks the query for it after the insert.
const char* const InsertRvlImage =
    "INSERT INTO image (image, image_ct, image_width, image_height, thumbnail, thumbnail_ct, thumbnail_width, "
    "thumbnail_height) VALUES (:image, :image_ct, :image_width, :image_height, :thumbnail, :thumbnail_ct, "
    ":thumbnail_width, :thumbnail_height)";
const char* const LargestPhotoPos = "SELECT MAX(pos) FROM photo_info WHERE defect_id = :defect_id";
// These two texts are both the filter of a journal model and the mark by which indexSjRows knows
// that an index still fits. A model has to be read with the same text, or the index is built
// again.
const char* const AllDefects = "type = '4'";
const char* const AllPhotos = "type = '2'";

// The report a defect's imported_report_id names: only a whole number.
// toInt() would round a real (21.5 to 22) and give the defect to another
// report; such a value, a text or NULL names none. A real holding a whole
// number (22.0) names that report, as the column's own comparison
// (imported_report_id = 22) does. False for no report.
bool storedReportId(const QVariant& value, int& reportId)
{
    if (value.isNull())
        return false;
    bool ok = false;
    // The type the column really holds decides, not whether it could be converted: the text "22"
    // ends in the default branch and names no report.
    switch (value.userType()) {
    case QMetaType::LongLong:
    case QMetaType::Int: {
        // The range is checked in 64 bits before the value is narrowed. Otherwise 4294967318 could
        // turn into 22 and name a report that was not meant. On false, reportId may have been
        // written already, so only the return value counts.
        const qlonglong wide = value.toLongLong(&ok);
        ok = ok && wide >= INT_MIN && wide <= INT_MAX;
        reportId = int(wide);
        return ok;
    }
    case QMetaType::Double: {
        const double real = value.toDouble();
        // Whole and within int, NaN and the infinities fail it.
        if (!(real >= INT_MIN && real <= INT_MAX) || std::trunc(real) != real)
            return false;
        // Here 22.0 has passed and gives 22, while 21.5 was turned away because its whole part,
        // 21, differs from it.
        reportId = int(real);
        return true;
    }
    default:
        return false;
    }
}

} // namespace

// Writes the report's row first, because its defects carry the new id, then each defect with its
// pictures, and the photo entries last. The result is 1 only for a negative row. A failure and a
// report without defects both give 0, so importFailed() has to be asked to tell them apart.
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
    // The index covers the defects of all reports, so later reports find their rows in it without
    // reading the table again.
    if (!indexSjRows(sjModelEntryProgress, AllDefects, "entry_id", sjDefectRows))
        return 0;
    const QList<int> defectRows = sjDefectRows.rows.value(reportId);
    // A report without defects leaves no trace.
    if (defectRows.isEmpty())
        return 0;

    const QString number = report.value("number").toString();
    const QString userId = report.value("user_id").toString();
    const QString step = tr("Der Bericht %1 konnte nicht gespeichert werden.").arg(RVLShared::shortened(number));
    // When a caller has opened a scope already, this one only joins it. Otherwise leaving this
    // method ends the direct writes and brings the project's models up to date.
    DirectWritesScope writes(this);
    // ok() has to come first, since reserveDirectIds works on directWrites, which is null when no
    // scope could be opened. Asking for the ids of all defects here means that importDefect finds
    // its own in the block.
    if (!writes.ok() || !reserveDirectIds(1, defectRows.size()))
        return 0;
    QHash<QString, QVariant> values = RVLProject::importedReportValues(
        reportId, number, report.value("locked").toInt(), userId, report.value("creation_date").toDateTime(),
        report.value("exported_by_app").toInt(), report.value("import_version").toDateTime());
    // take() gives -1 when no id is left. That is checked together with the insert below, before
    // the value can reach the table.
    const int importedReportId = directWrites->reportIds.take();
    values.insert("id", importedReportId);
    if (importedReportId < 0 || !directWrites->reports.insert(values)) {
        failImport(step, directWrites->reports.lastError());
        return 0;
    }

    const QDate inspectionDate = report.value("inspection_date").toDate();
    // Declared after writes and therefore destroyed before it: the queue is gone by the time the
    // scope ends the direct writes and drops the picture statements. If a queue over several
    // reports is in place, this scope does nothing.
    const PictureQueueScope pictures(this, row, row + 1);
    for (int defectRow : defectRows) {
        // The return value is 0 on failure too, so the loop asks importFailed() instead.
        importDefect(defectRow, companyMap, userId, inspectionDate, importedReportId, defects, photos);
        if (importFailed())
            break;
        if (showProgress && progressDialog) {
            // Counted before the time check, so defects that are not painted still count. The last
            // one is painted whatever the interval, because defectsDone then equals defectTotal.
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
    // The defects have only collected their photo entries up to here. After a failure the entries
    // stay unwritten and go away with directWrites.
    if (!importFailed())
        writeReportPhotos();
    return 0;
}

// --- rows written straight into the tables -------------------------------------------

RVLSiteJournalDataImport::DirectWrites::DirectWrites(RVLProject* project)
    : reports(project->modelImportedReport())
    , defects(project->modelDefect())
    , photos(project->modelImageInfo())
{
}

// A range runs from its first id up to, but not including, its second: {5, 8} holds 5, 6 and 7 and
// counts 3.
int RVLSiteJournalDataImport::DirectWrites::IdBlock::left() const
{
    int count = 0;
    for (const auto& range : ranges)
        count += range.second - range.first;
    return count;
}

// Gives out the lowest id of the oldest range, or -1 when the block is empty. With {5, 7} and {12,
// 13} the calls give 5, 6, 12 and then -1.
int RVLSiteJournalDataImport::DirectWrites::IdBlock::take()
{
    if (ranges.isEmpty())
        return -1;
    const int id = ranges.first().first++;
    // A used-up range is removed at once, so the first range has an id left whenever there is one.
    // reserveDirectIds relies on this when it takes the first id as its lower bound.
    if (ranges.first().first == ranges.first().second)
        ranges.removeFirst();
    return id;
}

void RVLSiteJournalDataImport::DirectWrites::IdBlock::add(int first, int count)
{
    // Ids that follow on directly lengthen the last range: {5, 8} with 2 more from 8 becomes {5,
    // 10}. A gap, left by ids given out elsewhere, starts a new range.
    if (!ranges.isEmpty() && ranges.last().second == first)
        ranges.last().second += count;
    else
        ranges.append({first, first + count});
}

// Scopes may be nested. Only the one that finds no direct writes open begins them, and only that
// one ends them, so an importDefect within importReport does not close the report's writes early.
RVLSiteJournalDataImport::DirectWritesScope::DirectWritesScope(RVLSiteJournalDataImport* engine)
    : engine(engine)
{
    if (engine->directWrites || engine->importFailed())
        return;
    outermost = engine->beginDirectWrites();
}

// A destructor cannot hand on the result of end(). Whoever needs it calls end() before, or asks
// importFailed() afterwards.
RVLSiteJournalDataImport::DirectWritesScope::~DirectWritesScope()
{
    end();
}

bool RVLSiteJournalDataImport::DirectWritesScope::ok() const
{
    return engine->directWrites && !engine->importFailed();
}

bool RVLSiteJournalDataImport::DirectWritesScope::end()
{
    if (!outermost)
        return !engine->importFailed();
    // Cleared before the work, so that the destructor does not end the writes a second time after
    // an explicit end().
    outermost = false;
    return engine->endDirectWrites();
}

// All three models are needed, since the writers are made from them. On failure directWrites stays
// null, and ok() of the scope gives false.
bool RVLSiteJournalDataImport::beginDirectWrites()
{
    if (!project->modelDefect() || !project->modelImageInfo() || !project->modelImportedReport()) {
        failImport(tr("Die Mängel konnten nicht gespeichert werden."), tr("Das Projekt ist nicht geöffnet."));
        return false;
    }
    directWrites.reset(new DirectWrites(project));
    return true;
}

// Makes sure that the blocks hold at least the given numbers of ids, and asks the project only for
// what is missing: with 3 left and 5 wanted, 2 more are fetched. Ids reserved ahead therefore cost
// no further call. Needs open direct writes.
bool RVLSiteJournalDataImport::reserveDirectIds(int reports, int defects)
{
    const auto takeIds = [this](const char* table, int count, DirectWrites::IdBlock& block) {
        count -= block.left();
        if (count <= 0)
            return true;
        QSqlError error;
        const int first = project->nextIds(table, count, &error);
        // A failure shows in error only; the id returned is not to be used then.
        if (error.isValid()) {
            failImport(tr("Die Mängel konnten nicht gespeichert werden."), error);
            return false;
        }
        block.add(first, count);
        return true;
    };
    if (!takeIds("imported_report", reports, directWrites->reportIds)
        || !takeIds("defect", defects, directWrites->defectIds))
        return false;
    // The places are read once for a run. Without a reserved defect id there is no lower bound
    // yet, so the read waits for a later call.
    if (directWrites->photoPosRead || directWrites->defectIds.ranges.isEmpty())
        return true;
    // Every id the run takes later is above the first one.
    QSqlQuery positions(RVLProject::database());
    positions.setForwardOnly(true);
    positions.prepare("SELECT defect_id, MAX(pos) FROM photo_info WHERE defect_id >= :first GROUP BY defect_id");
    // The file may hold photo entries for ids that have no defect yet. importDefect continues
    // after their largest place, which it finds in this map without a query for each defect.
    positions.bindValue(":first", directWrites->defectIds.ranges.first().first);
    if (!positions.exec()) {
        failImport(tr("Die Fotos eines Mangels konnten nicht gelesen werden."), positions.lastError());
        return false;
    }
    while (positions.next())
        directWrites->photoPos.insert(positions.value(0).toInt(), positions.value(1).toInt());
    directWrites->photoPosRead = true;
    return true;
}

// Reserves the ids for several reports in one go. Reports with 3, 0 and 2 defects need 2 report
// ids and 5 defect ids, as importReport writes no row for a report without defects. Needs open
// direct writes, like reserveDirectIds.
bool RVLSiteJournalDataImport::reserveDirectIds4Reports(const QVector<int>& reportRows)
{
    if (!indexSjRows(sjModelEntryProgress, AllDefects, "entry_id", sjDefectRows))
        return false;
    const int idField = sjModelEntry->fieldIndex("id");
    int reportCount = 0;
    int defectCount = 0;
    for (int row : reportRows) {
        bool ok = false;
        const int reportId =
            sjModelEntry->QSqlTableModel::data(sjModelEntry->index(row, idField), Qt::EditRole).toInt(&ok);
        const int reportDefects = ok ? sjDefectRows.rows.value(reportId).size() : 0;
        if (reportDefects > 0) {
            ++reportCount;
            defectCount += reportDefects;
        }
    }
    return reserveDirectIds(reportCount, defectCount);
}

// Writes the entries importDefect has collected. Their number is known only now, so the ids are
// fetched as one block: from 40 on, three entries get 40, 41 and 42 in the order in which they
// were added.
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
    // Has to be emptied, because endDirectWrites calls this method again and would otherwise
    // insert the same photos twice.
    entries.clear();
    return true;
}

// Closes the run in a fixed order: remaining photos, writers and statements, then the project's
// models. After a failure the writers and statements are dropped all the same, but the models are
// neither submitted nor read again.
bool RVLSiteJournalDataImport::endDirectWrites()
{
    // Entries are still waiting here when importDefect was called on its own, without importReport
    // around it.
    if (!importFailed())
        writeReportPhotos();
    directWrites.reset();
    // The prepared picture statements hold on to their connections. Dropped here, they are
    // prepared anew on the connections that the next run uses.
    pictureStatements = PictureStatements();
    if (importFailed())
        return false;
    // Rows a model still holds unwritten go in now (a submit reads the
    // table again); otherwise the model reads its table again as after
    // opening.
    const QList<QPair<RVLSqlTableModel*, QString>> models{
        {project->modelImageInfo(), tr("Die Fotos konnten nicht gespeichert werden.")},
        {project->modelDefect(), tr("Die Mängel konnten nicht gespeichert werden.")},
        {project->modelImportedReport(), tr("Die Berichte konnten nicht gespeichert werden.")}};
    for (const auto& model : models) {
        if (!model.first) {
            failImport(model.second, tr("Das Projekt ist nicht geöffnet."));
            return false;
        }
        if (!(model.first->isDirty() ? model.first->submitAll(true) : model.first->select())) {
            failImport(model.second, model.first->lastError());
            return false;
        }
    }
    return true;
}

// Gives a filter for the defects of one imported report by their ids, such as "id IN (4,9)", or
// "id IN ()" for a report without any. An empty text means failure. As a model's filter it would
// select every row, so importFailed() is to be asked before it is used.
QString RVLSiteJournalDataImport::defectFilter4Report(int importedReportId)
{
    // The first call sorts the whole defect table by report, and later calls only look up.
    // importDefect adds each new defect from then on, which keeps the lists complete without
    // another read.
    if (!directWrites->reportDefectsRead) {
        // Rows the defect model holds unwritten count too.
        RVLSqlTableModel* defects = project->modelDefect();
        if (defects->isDirty()
            && !submitProjectModel(defects, tr("Die Änderungen des Projekts konnten nicht gespeichert werden.")))
            return QString();
        QSqlQuery query(RVLProject::database());
        query.setForwardOnly(true);
        if (!query.exec("SELECT id, imported_report_id FROM defect ORDER BY id")) {
            failImport(tr("Das Projekt kann nicht gelesen werden."), query.lastError());
            return QString();
        }
        while (query.next()) {
            int reportId = 0;
            if (storedReportId(query.value(1), reportId))
                directWrites->reportDefects[reportId].append(query.value(0).toInt());
        }
        directWrites->reportDefectsRead = true;
    }
    QString filter("id IN (");
    const QVector<int> ids = directWrites->reportDefects.value(importedReportId);
    for (int i = 0; i < ids.size(); ++i) {
        if (i > 0)
            filter += ',';
        filter += QString::number(ids.at(i));
    }
    return filter + ')';
}

// Sorts the row numbers of a journal model by the whole number in one column, keeping the model's
// order within each key. The numbers hold only as long as the model keeps this selection, which is
// why the index remembers its model and the filter is compared at each call.
bool RVLSiteJournalDataImport::indexSjRows(RVLSqlTableModel* model, const QString& filter, const char* column,
                                           SjRowIndex& index)
{
    if (index.model == model && model->filter() == filter)
        return true;
    // The index is emptied first, and its model is set only once every row is in. An index that
    // broke off halfway is therefore not taken for a finished one at the next call.
    index = SjRowIndex();
    const auto selected = sjSelectedFilters.constFind(model);
    // A model that already holds this selection is used as it is. It must have no rows left to
    // fetch: rowCount() counts just the fetched ones, and the rest would be missing from the
    // index.
    const bool readWhole = selected != sjSelectedFilters.constEnd() && selected.value() == filter
                           && model->filter() == filter && !model->canFetchMore();
    if (!readWhole && !selectSjModel(model, filter))
        return false;
    const int rows = model->rowCount();
    const int field = model->fieldIndex(column);
    for (int row = 0; row < rows; ++row) {
        int key = 0;
        // Calling the base class by name goes past any data() of RVLSqlTableModel and gives the
        // value as read. One value that is no usable number gives up the whole index.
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
    // An id without rows gives an empty list and true, so a report without defects differs from a
    // failed read.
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

// Copies one defect: its cells are read, an id is taken, the pictures are stored, the photo
// entries are collected, and the defect's own row is written last. Only a negative row gives -1.
// Every later way out gives 0, so callers ask importFailed() for the outcome.
int RVLSiteJournalDataImport::importDefect(int row, const QHash<int, int>& companyMap, const QString& userId,
                                           const QDate& inspectionDate, int importedReportId, int& defects,
                                           int& photos)
{
    if (row < 0)
        return -1;
    if (importFailed())
        return 0;
    DirectWritesScope writes(this);
    // Within importReport the id is reserved already and this asks for nothing. It matters when a
    // defect is imported on its own.
    if (!writes.ok() || !reserveDirectIds(0, 1))
        return 0;
    // The cells by column from the model's rows as read (the journal's
    // models hold no changes): a record of the row, and its values by
    // name, or a look-up through the model for every cell, would cost more
    // than the defect's write.
    QVector<int>& fields = directWrites->sjDefectFields;
    // The positions are looked up once for a run. The order of the names is what the numbers in
    // cell() below refer to, so cell(3) is the description.
    if (fields.isEmpty()) {
        for (const char* column :
             {"id", "image_cnt", "company_id", "description", "roomname", "roombook_number", "date"})
            fields.append(sjModelEntryProgress->fieldIndex(column));
    }
    // A copied QSqlQuery shares its result with the model's own query, so seek() moves that one
    // too. Up to the last cell() call below, nothing may read another row of sjModelEntryProgress,
    // or the defect would get the cells of that row.
    QSqlQuery rows = sjModelEntryProgress->query();
    if (!rows.seek(row)) {
        showSiteJournalError(rows.lastError());
        return 0;
    }
    const auto cell = [&rows, &fields](int column) { return rows.value(fields.at(column)); };
    int sjDefectId = 0;
    int photoCount = 0;
    if (!sjIntValue(cell(0), sjDefectId, "entry_progress", "id")
        || !sjIntValue(cell(1), photoCount, "entry_progress", "image_cnt"))
        return 0;
    // With an empty map the company is looked up singly; otherwise a company that is not in the
    // map gives 0.
    const int sjCompanyId = cell(2).toInt();
    // A defect without a company, or whose company did not come in, stores
    // none (0 is stored as NULL).
    int companyId = companyMap.isEmpty() ? getRvlCompanyId(sjCompanyId) : companyMap.value(sjCompanyId, 0);
    if (companyId < 0 || sjCompanyId <= 0)
        companyId = 0;

    // Written once its photos are stored, with their number; a new defect's
    // photos go after those the file holds for its id already, from place 1
    // on when their places are 0 or below.
    const int defectId = directWrites->defectIds.take();
    if (defectId < 0) {
        failImport(tr("Ein Mangel konnte nicht angelegt werden."));
        return 0;
    }
    photosTouched(defectId);

    int stored = 0;
    // The count only decides whether photos are looked for at all. How many come in depends on the
    // photo rows: with a count of 3, two rows and one unreadable picture, one photo is stored.
    if (photoCount > 0) {
        if (!indexSjRows(sjModelEntryPhoto, AllPhotos, "relation_id", sjPhotoRows))
            return 0;
        // With a largest place of 4 the new photos get 5, 6 and so on; with -2, or without
        // entries, they start at 1.
        int pos = qMax(directWrites->photoPos.value(defectId, 0), 0);
        for (int photoRow : sjPhotoRows.rows.value(sjDefectId)) {
            const QSqlRecord photo = sjModelEntryPhoto->record(photoRow);
            int sjPhotoId = 0;
            if (!sjIntValue(photo.value("id"), sjPhotoId, "entry_photo", "id"))
                return 0;
            const int imageId = copySjPicture(photo.value("photo_image_id").toInt());
            // copySjPicture gives -1 for an unusable picture and for a failed import alike. The
            // failure has to be ruled out first, or it would be counted as an unreadable photo and
            // the loop would go on.
            if (importFailed())
                return 0;
            if (imageId < 0) {
                ++unreadablePhotos;
                continue;
            }
            // Only collected here; writeReportPhotos adds the id and inserts the entry. The place
            // is raised for stored photos only, so a skipped picture leaves no gap.
            directWrites->reportPhotos.append(RVLProject::imageInfoValues(
                defectId, photo.value("date").toDate(), photo.value("caption").toString(), QString(""), imageId,
                sjPhotoId, ++pos));
            ++photos;
            ++stored;
        }
    }

    // The values RVLProject::importedDefectValues gives: made once for the
    // defects of a report (made for each, the current date and the
    // translated priority it starts from would cost more than the write),
    // and the columns it takes from a defect's own values set for each.
    QHash<QString, QVariant>& values = directWrites->defectValues;
    // The set of values is used again for every defect of the report. A column that differs
    // between defects has to be set below each time, or a defect would take over the value of the
    // one before it.
    if (directWrites->defectValuesReport != importedReportId) {
        values = RVLProject::importedDefectValues(QString(), 0, userId, inspectionDate, QString(), QString(), QDate(),
                                                  importedReportId, 0);
        directWrites->defectValuesReport = importedReportId;
    }
    values[QStringLiteral("description")] = cell(3).toString();
    // An empty QVariant of type Int is stored as NULL, which a plain 0 would not be.
    values[QStringLiteral("company_id")] = companyId != 0 ? QVariant(companyId) : QVariant(QVariant::Int);
    values[QStringLiteral("roomname")] = cell(4).toString();
    values[QStringLiteral("roombook_number")] = cell(5).toString();
    values[QStringLiteral("correction_date")] = cell(6).toDate();
    values[QStringLiteral("site_journal_id")] = sjDefectId;
    values[QStringLiteral("id")] = defectId;
    values[QStringLiteral("number")] = RVLProject::defectNumber(defectId);
    // The number of photos really copied, which may be below the journal's image_cnt.
    values[QStringLiteral("image_cnt")] = stored;
    if (!directWrites->defects.insert(values)) {
        failImport(tr("Ein Mangel konnte nicht angelegt werden."), directWrites->defects.lastError());
        return 0;
    }
    // Counted once it is stored: the summary names no defect that is not.
    ++defects;
    modifiedProject = true;
    // If the lists have not been read yet, the later read finds this row in the table. Adding it
    // now would start a list that the read then fills a second time.
    if (directWrites->reportDefectsRead)
        directWrites->reportDefects[importedReportId].append(defectId);
    return 0;
}

// Gives -1 only when the read failed. MAX() without entries still returns one row holding NULL,
// which becomes 0.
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
    // Entries left at places of 0 or below count as place 0: the new photos
    // go from place 1 on, as in the first import, and a negative place is
    // never taken for a failed read.
    return query.next() ? qMax(query.value(0).toInt(), 0) : 0;
}

// --- pictures ------------------------------------------------------------------------

int RVLSiteJournalDataImport::readSjPicture(int sjImageId, SjPicture& picture)
{
    // The sizes stored in the journal go no further than these variables. What copySjPicture
    // writes are the imageSize and thumbnailSize of the SjPicture, which this method does not set.
    int width = 0;
    int height = 0;
    int thumbnailWidth = 0;
    int thumbnailHeight = 0;
    if (readSjImage(sjImageId, picture.image, picture.imageCt, width, height, picture.thumbnail, picture.thumbnailCt,
                    thumbnailWidth, thumbnailHeight)
        == 0)
        return 0;
    // -2 tells a failed import from a picture that is merely missing or unreadable (-1).
    return importFailed() ? -2 : -1;
}

// Reads and checks a picture on the spot. A picture that does not pass gives -1 without the import
// failing for it here, so the caller can leave it out and go on.
int RVLSiteJournalDataImport::prepareSjPicture(int sjImageId, SjPicture& picture)
{
    if (readSjPicture(sjImageId, picture) != 0)
        return -1;
    const RVLJournalPictureQueue::Check check = RVLJournalPictureQueue::check(picture);
    noteDecode(check);
    return check.sound ? 0 : -1;
}

// Keeps count of the decodes by thread; those done for a thumbnail box are counted a second time
// on their own. Pictures judged without decoding leave the counts as they are.
void RVLSiteJournalDataImport::noteDecode(const RVLJournalPictureQueue::Check& check)
{
    if (check.decode == RVLJournalPictureQueue::NotDecoded)
        return;
    ++pictureDecodes.byThread[check.thread];
    if (check.decode == RVLJournalPictureQueue::ThumbnailBox)
        ++pictureDecodes.forThumbnails;
}

// Gives the id of the new picture in the project, or -1. A picture that the queue has ready is
// taken from there; any other is read and checked here, so a picture missing from the queue costs
// time but is not lost.
int RVLSiteJournalDataImport::copySjPicture(int sjImageId)
{
    SjPicture picture;
    int read = 0;
    RVLJournalPictureQueue::Check check;
    if (pictureQueue && pictureQueue->take(sjImageId, picture, &read, &check)) {
        noteDecode(check);
        // A picture the queue could not read, or that did not pass, is settled with that. It is
        // not tried again here.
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
    // If the picture does not pass, the thumbnail stays as the journal holds it and the result is
    // still 0. Only a failed import turns it into -1.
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
    // On failure the list found so far goes back, here an empty one; importFailed() tells the
    // reason.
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
            // The same condition as in importDefect: pictures of a defect whose count is 0 or
            // below are not copied, so checking them ahead would be wasted.
            if (value(sjModelEntryProgress, defectRow, photoCountField).toInt() <= 0)
                continue;
            const int sjDefectId = value(sjModelEntryProgress, defectRow, defectIdField).toInt(&ok);
            if (!ok)
                continue;
            // The photo table is read only once a defect with photos turns up. Reports without
            // photos do not cause that read.
            if (!photosIndexed && !indexSjRows(sjModelEntryPhoto, AllPhotos, "relation_id", sjPhotoRows))
                return pictures;
            photosIndexed = true;
            for (int photoRow : sjPhotoRows.rows.value(sjDefectId))
                pictures.append(value(sjModelEntryPhoto, photoRow, pictureField).toInt());
        }
    }
    return pictures;
}

// Puts a queue over the pictures of the rows from firstRow up to, but not including, endRow in
// place for as long as the scope lives. The scope owns it and the engine only points to it.
// Without pictures there is none, and copySjPicture does the work itself.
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
    // Only the scope that made the queue takes it away. The engine's pointer is cleared here,
    // before the member holding the queue is destroyed, so it does not point to a queue that is
    // gone.
    if (queue)
        engine->pictureQueue = nullptr;
}

int RVLSiteJournalDataImport::readSjImage(int imageId, QByteArray& image, QString& imageCt, int& width, int& height,
                                          QByteArray& thumbnail, QString& thumbnailCt, int& thumbnailWidth,
                                          int& thumbnailHeight)
{
    // Prepared at the first picture and used again for the following ones, until endDirectWrites
    // drops it.
    if (!pictureStatements.read) {
        pictureStatements.read.reset(new QSqlQuery(sjDatabase));
        pictureStatements.read->setForwardOnly(true);
        pictureStatements.read->prepare(SelectSjImage);
    }
    QSqlQuery& query = *pictureStatements.read;
    query.bindValue(":id", imageId);
    if (!execSjQuery(query))
        return -1;
    if (!query.next()) {
        // A read that breaks off is no missing picture.
        if (query.lastError().isValid())
            showSiteJournalError(query.lastError());
        return -1;
    }
    // Read by position, so the order has to match the columns of SelectSjImage.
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

// Works on the journal's connection or another one. A missing row gives -1 without a message, a
// failed query -1 with one; in both cases thumbnail keeps its former content.
int RVLSiteJournalDataImport::readThumbnail(QSqlDatabase database, int imageId, QByteArray& thumbnail)
{
    if (!database.isValid())
        return -1;
    // Only reads from the journal are counted, by picture.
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

// Stores a picture in the project and gives its new id, or -1 after reporting the error. The
// statement is prepared once and all eight values are bound anew for each picture.
int RVLSiteJournalDataImport::writeRvlImage(const QByteArray& image, const QString& imageCt, int width, int height,
                                            const QByteArray& thumbnail, const QString& thumbnailCt,
                                            int thumbnailWidth, int thumbnailHeight)
{
    if (!pictureStatements.write) {
        pictureStatements.write.reset(new QSqlQuery(RVLProject::database()));
        pictureStatements.write->prepare(InsertRvlImage);
    }
    QSqlQuery& query = *pictureStatements.write;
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
    // Without an id the photo entry could not name its picture, so this counts as a failure
    // although the insert itself went through.
    if (!id.isValid()) {
        sqlFailure(tr("Ein Bild konnte nicht gespeichert werden."), query.lastError(), "writeRvlImage", __LINE__);
        return -1;
    }
    return id.toInt();
}
