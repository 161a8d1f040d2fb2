// The companies of a journal in the project: every company of the journal's
// list comes in new; a company the journal keeps only for its closed
// reports comes in when a defect of a locked report names it, and then
// stands for an equal project company where there is one.

#include "import/RVLSiteJournalDataImport.h"

#include "project/RVLProject.h"
#include "project/RVLSqlTableModel.h"

#include <QSqlRecord>
#include <QVariant>

namespace {

const char* const AddressFields[] = {"type",   "firstname", "lastname", "company", "street", "plz",
                                     "city",   "telephone", "telefax",  "mobile",  "email"};

// A NULL of the journal is an empty text here: the project's company
// columns have no NULL.
QString fieldText(const QVariant& value)
{
    const QString text = value.toString();
    return text.isNull() ? QString("") : text;
}

} // namespace

bool RVLSiteJournalDataImport::importSiteJournalCompanies(QHash<int, int>& companyMap, int& companies)
{
    if (!selectSjModel(sjModelCompany, "category = '2' or category = '-2'"))
        return false;
    const int total = sjModelCompany->rowCount();
    if (total > 0)
        showProgress(textCompanyImport, total);
    int handled = 0;

    // The journal's own list: always new companies.
    if (!selectSjModel(sjModelCompany, "category = '2'"))
        return false;
    const int listed = sjModelCompany->rowCount();
    for (int row = 0; row < listed; ++row) {
        const QSqlRecord record = sjModelCompany->record(row);
        const int id = appendSiteJournalCompany(record);
        if (id < 0)
            return false;
        companyMap.insert(record.value("id").toInt(), id);
        ++companies;
        setProgressValue(++handled);
    }
    setProgressText(textDatabaseUpdate, true);
    if (!submitProjectModel(project->modelCompany(), tr("Die Firmen konnten nicht gespeichert werden.")))
        return false;

    // Companies gone from the list, still named by closed reports.
    if (!selectSjModel(sjModelCompany, "category = '-2'"))
        return false;
    const int kept = sjModelCompany->rowCount();
    QList<int> closedReportCompanies;
    if (kept > 0) {
        bool read = false;
        closedReportCompanies = getSjCompanyIds4ClosedReports(&read);
        if (!read)
            return false;
    }
    setProgressText(QString(""), false);
    for (int row = 0; row < kept; ++row) {
        const QSqlRecord record = sjModelCompany->record(row);
        const int sjId = record.value("id").toInt();
        if (closedReportCompanies.contains(sjId)) {
            int id = scanCompanies4SiteJournalCompany(record);
            if (id < 0) {
                id = appendSiteJournalCompany(record);
                if (id < 0)
                    return false;
                ++companies;
            } else if (project->appendImportedClosedReportCompany(sjId, id) < 0) {
                failImport(tr("Die Firma %1 konnte nicht zugeordnet werden.").arg(sjId));
                return false;
            }
            companyMap.insert(sjId, id);
        }
        setProgressValue(++handled);
    }
    setProgressText(textDatabaseUpdate, true);
    return submitProjectModel(project->modelCompany(), tr("Die Firmen konnten nicht gespeichert werden."))
           && submitProjectModel(project->modelImportedClosedReportCompany(),
                                 tr("Die Zuordnung der Firmen konnte nicht gespeichert werden."));
}

int RVLSiteJournalDataImport::appendSiteJournalCompany(const QSqlRecord& record)
{
    RVLSqlTableModel* model = project->modelCompany();
    if (!model) {
        failImport(tr("Das Projekt ist nicht geöffnet."));
        return -1;
    }
    QHash<QString, QVariant> values;
    for (const char* field : AddressFields)
        values.insert(field, fieldText(record.value(field)));
    values.insert("pos", model->maxPos() + 1);
    values.insert("modified", 0);
    values.insert("site_journal_id", record.value("id").toInt());
    const int row = model->appendRow(values);
    if (row < 0) {
        failImport(tr("Die Firma %1 konnte nicht angelegt werden.").arg(fieldText(record.value("company"))),
                   model->lastError().text());
        return -1;
    }
    return model->data(row, "id", Qt::EditRole).toInt();
}

int RVLSiteJournalDataImport::scanCompanies4SiteJournalCompany(const QSqlRecord& record)
{
    RVLSqlTableModel* model = project->modelCompany();
    if (!model)
        return -1;
    QStringList wanted;
    for (const char* field : AddressFields)
        wanted.append(record.value(field).toString().trimmed());
    model->fetch_all();
    const int rows = model->rowCount();
    for (int row = 0; row < rows; ++row) {
        int field = 0;
        for (const char* name : AddressFields) {
            if (model->data(row, name, Qt::EditRole).toString().trimmed() != wanted.at(field))
                break;
            ++field;
        }
        if (field == wanted.size())
            return model->data(row, "id", Qt::EditRole).toInt();
    }
    return -1;
}

int RVLSiteJournalDataImport::getRvlCompanyId(int sjCompanyId)
{
    // Companies made in the project carry -1: a journal defect without a
    // company must not find one of them.
    if (sjCompanyId <= 0)
        return -1;
    const auto find = [sjCompanyId](RVLSqlTableModel* model, const char* result) {
        if (!model)
            return -1;
        const int row = rowBySiteJournalId(model, sjCompanyId);
        return row < 0 ? -1 : model->data(row, result, Qt::EditRole).toInt();
    };
    const int id = find(project->modelCompany(), "id");
    return id >= 0 ? id : find(project->modelImportedClosedReportCompany(), "ravelund_id");
}
