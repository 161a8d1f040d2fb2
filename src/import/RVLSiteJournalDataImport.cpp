/*
 * Reads the journal through table models and prepared statements on the connection sjDatabase, and
 * keeps the project's link to its file in the project's meta values. The models are made on the
 * open connection and have to go before it does, together with the row indexes and the record of
 * filters tied to them. Failed reads are shown with showSiteJournalError, and the helpers also
 * return or set a flag, because an empty result alone could be a journal without such rows. The
 * link functions touch only the project, so they need no open journal.
 */
#include "import/RVLSiteJournalDataImport.h"

#include "project/RVLMessage.h"
#include "project/RVLProject.h"
#include "project/RVLSqlTableModel.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

const char* const RVLSiteJournalDataImport::SiteJournalConnection = "SITE_JOURNAL_DB";

UnassignedDefectListItem::UnassignedDefectListItem(const QString& reportNumber, int sjDefectId,
                                                   const QString& description, const QString& company,
                                                   const QString& roomName, const QString& roombookNumber,
                                                   const QDate& deadline, int photoCount)
    : reportNumber(reportNumber)
    , sjDefectId(sjDefectId)
    , description(description)
    , company(company)
    , roomName(roomName)
    , roombookNumber(roombookNumber)
    , deadline(deadline)
    , photoCount(photoCount)
{
}

RVLSiteJournalDataImport::RVLSiteJournalDataImport(RVLProject* project, QObject* parent)
    : QObject(parent)
    , project(project)
    , textCompanyImport(tr("Firmendaten werden importiert ..."))
    , textDefectImport(tr("Mängel werden importiert ..."))
    , textDatabaseUpdate(tr("Datenbank wird aktualisiert ..."))
    , messageTitle(tr("Datenimport aus dem Duduvidorar"))
{
}

// A run that ends early may leave the journal open; its lock must not
// outlive the engine, or the companion program could not save until the
// next import.
RVLSiteJournalDataImport::~RVLSiteJournalDataImport()
{
    if (sjDatabase.isValid())
        closeSiteJournalDatabase();
    // After a close that has dropped the models this finds null pointers and does nothing; it
    // matters when the connection was not valid and the close was passed over.
    destroySiteJournalModels();
}

// --- the journal models ------------------------------------------------------------

QString RVLSiteJournalDataImport::sjDefectFilter4Report(int reportId)
{
    // The type is repeated from the standard filter because setting a filter replaces the former
    // one. Report 12 gives entry_id = '12' AND type = '4'.
    return "entry_id = '" + QString::number(reportId) + "' AND type = '4'";
}

QString RVLSiteJournalDataImport::sjPhotoFilter4Defect(int defectId)
{
    return "relation_id = '" + QString::number(defectId) + "' AND type = '2'";
}

RVLSqlTableModel* RVLSiteJournalDataImport::makeSjModel(int kind, const QString& table)
{
    auto* model = new RVLSqlTableModel(RVLSqlTableModel::TABLE_NAMES(kind), project, sjDatabase);
    model->setEditStrategy(QSqlTableModel::OnManualSubmit);
    model->setTable(table);
    return model;
}

bool RVLSiteJournalDataImport::initSiteJournalModels(bool select)
{
    // A second call starts from a fresh set, so pointers to the earlier models must not be kept
    // across it.
    destroySiteJournalModels();
    sjModelCompany = makeSjModel(RVLSqlTableModel::TABLE_JRN_COMPANY, "company");
    sjModelEntry = makeSjModel(RVLSqlTableModel::TABLE_JRN_ENTRY, "entry");
    // The column can be looked up before any select, since setTable has already read the table's
    // fields. The sort order itself takes effect with the select below.
    sjModelEntry->setSort(sjModelEntry->fieldIndex("inspection_date"), Qt::AscendingOrder);
    sjModelEntryProgress = makeSjModel(RVLSqlTableModel::TABLE_JRN_ENTRY_PROGRESS, "entry_progress");
    sjModelEntryPhoto = makeSjModel(RVLSqlTableModel::TABLE_JRN_ENTRY_PHOTO, "entry_photo");
    if (!select)
        return true;
    // The company walk reads the journal's companies in one pass of its own
    // (fillCompanyList), which is checked; the company model reads its rows
    // only as they are asked for.
    sjModelCompany->setFilter("category = '2' OR category = '-2'");
    // Selected directly and not through selectSjModel, which would fetch every row. The model
    // therefore gets no entry in sjSelectedFilters, and this check covers the select alone, not
    // rows fetched later.
    if (!sjModelCompany->select()) {
        showSiteJournalError(sjModelCompany->lastError());
        return false;
    }
    // The empty text is not a null one, so it really sets an empty filter and all reports are
    // read. The chain stops at the first failure, which keeps it to one box; the models stay
    // allocated until they are destroyed.
    return selectSjModel(sjModelEntry, "") && selectSjModel(sjModelEntryProgress, "type = '4'")
           && selectSjModel(sjModelEntryPhoto, "type = '2'");
}

void RVLSiteJournalDataImport::destroySiteJournalModels()
{
    // The indexes and the filter record identify a model by its address. Left in place, they could
    // be taken as valid for a new model that happens to be allocated at the same address.
    sjDefectRows = SjRowIndex();
    sjPhotoRows = SjRowIndex();
    sjSelectedFilters.clear();
    delete sjModelCompany;
    delete sjModelEntry;
    delete sjModelEntryProgress;
    delete sjModelEntryPhoto;
    sjModelCompany = nullptr;
    sjModelEntry = nullptr;
    sjModelEntryProgress = nullptr;
    sjModelEntryPhoto = nullptr;
}

int RVLSiteJournalDataImport::rowBySiteJournalId(RVLSqlTableModel* model, int sjId)
{
    // Qt's SQL models load rows in portions for SQLite, so without this rowCount would cover only
    // the rows loaded so far and a later match would be missed.
    model->fetch_all();
    const int rows = model->rowCount();
    for (int row = 0; row < rows; ++row) {
        ++sjIdLookupRows;
        // A NULL or non-numeric id reads as 0, so a search for 0 would hit the first such row. A
        // match in row 2 adds 3 to sjIdLookupRows, a miss adds the whole row count.
        if (model->data(row, "site_journal_id", Qt::EditRole).toInt() == sjId)
            return row;
    }
    return -1;
}

bool RVLSiteJournalDataImport::selectSjModel(RVLSqlTableModel* model, const QString& filter)
{
    if (!model)
        return false;
    // A null filter keeps the one the model has, while an empty one removes it.
    if (!filter.isNull())
        model->setFilter(filter);
    // Forgotten before the read, so that a failed select or fetch cannot leave the model recorded
    // as read whole.
    sjSelectedFilters.remove(model);
    bool ok = model->select();
    if (ok) {
        model->fetch_all();
        // A read that breaks off while fetching leaves its error on the query.
        ok = !model->query().lastError().isValid();
    }
    if (!ok) {
        // The error may stand on the model or, after a broken fetch, only on its query; the
        // model's is taken first.
        const QSqlError error = model->lastError().isValid() ? model->lastError() : model->query().lastError();
        showSiteJournalError(error);
    } else {
        sjSelectedFilters.insert(model, model->filter());
    }
    return ok;
}

bool RVLSiteJournalDataImport::execSjQuery(QSqlQuery& query)
{
    if (query.exec())
        return true;
    showSiteJournalError(query.lastError());
    return false;
}

// --- reads of the journal --------------------------------------------------------

QString RVLSiteJournalDataImport::readSjMeta(const QString& key, bool* failed)
{
    QSqlQuery query(sjDatabase);
    query.prepare("SELECT value FROM meta WHERE key=:key");
    query.bindValue(":key", key);
    *failed = !query.exec();
    if (*failed)
        showSiteJournalError(query.lastError());
    // A null text comes back for a failed read as well as for a missing key; only *failed tells
    // them apart.
    if (*failed || !query.next())
        return QString();
    return query.value(0).toString();
}

int RVLSiteJournalDataImport::readSjMaxReportId(bool* failed)
{
    QSqlQuery query(sjDatabase);
    query.prepare("SELECT id_counter FROM id_generator WHERE id_table=:table");
    query.bindValue(":table", "entry");
    *failed = !query.exec();
    if (*failed)
        showSiteJournalError(query.lastError());
    if (*failed || !query.next())
        return -1;
    bool number = false;
    const int counter = query.value(0).toInt(&number);
    // A counter that is no whole number is treated like a missing row: "37" gives 37, "x" gives
    // -1, and neither sets *failed.
    return number ? counter : -1;
}

int RVLSiteJournalDataImport::getSiteJournalMaxReportId()
{
    // The flag is dropped here, so to the caller -1 means either no usable counter or a failed
    // read; the box is the only sign of the latter.
    bool failed = false;
    return readSjMaxReportId(&failed);
}

QString RVLSiteJournalDataImport::getSuccessiveSiteJournalDatabasePath()
{
    bool failed = false;
    return readSjMeta("exportedTo", &failed);
}

QString RVLSiteJournalDataImport::getPrecedentSiteJournalDatabasePath()
{
    bool failed = false;
    return readSjMeta("exportedFrom", &failed);
}

QList<int> RVLSiteJournalDataImport::getSjCompanyIds4ClosedReports(bool* ok)
{
    QList<int> ids;
    QSqlQuery query(sjDatabase);
    // The join counts a company only through defects of locked reports, and DISTINCT names it once
    // however many such defects it has.
    query.prepare("SELECT DISTINCT company_id FROM entry INNER JOIN entry_progress ON entry.id = "
                  "entry_progress.entry_id WHERE entry.locked = '1' AND entry_progress.type = 4; ");
    const bool read = execSjQuery(query);
    while (read && query.next()) {
        const int id = query.value(0).toInt();
        // A defect without a company reads as 0 and is left out, as are negative ids: rows 5, NULL
        // and 8 give 5 and 8.
        if (id > 0)
            ids.append(id);
    }
    // The list is empty after a failed query too, so a caller that acts on missing companies has
    // to pass ok.
    if (ok)
        *ok = read;
    return ids;
}

// --- the project's link ----------------------------------------------------------

namespace {

// These keys are the names under which projects store their link; a changed spelling would make an
// existing link read as absent.
const char* const KeyJournalPath = "siteJournalDatabasePath";
// Spelled so in every project file that has it.
const char* const KeyAppPath = "appImportlDatabasePath";
const char* const KeyMinReportId = "siteJournalMinReportId";

} // namespace

bool RVLSiteJournalDataImport::storeSiteJournalDatabasePath(const QString& path, bool fromApp)
{
    // A path given on the command line may be relative to the working folder.
    const QString absolute = path.isEmpty() ? path : QFileInfo(path).absoluteFilePath();
    // An empty path is passed on unchanged because absoluteFilePath is not defined for one. A
    // relative path is resolved against the working folder at the time of the call, so the stored
    // link no longer depends on it.
    return project->storeMetaValue(fromApp ? KeyAppPath : KeyJournalPath, absolute);
}

QString RVLSiteJournalDataImport::getSiteJournalDatabasePath(bool fromApp)
{
    return project->metaValue(fromApp ? KeyAppPath : KeyJournalPath);
}

bool RVLSiteJournalDataImport::storeLowestSiteJournalReportId(const QString& id)
{
    return project->storeMetaValue(KeyMinReportId, id);
}

int RVLSiteJournalDataImport::getLowestSiteJournalReportId()
{
    const QString value = project->metaValue(KeyMinReportId);
    // Only a null value, the absent key, means no lower bound. A stored text that is no number
    // gives 0 instead.
    return value.isNull() ? -1 : value.toInt();
}
