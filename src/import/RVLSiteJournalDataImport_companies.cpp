// The companies of a journal in the project: every company of the journal's
// list comes in new; a company the journal keeps only for its closed
// reports comes in when a defect of a locked report names it, and then
// stands for an equal project company where there is one.

#include "import/RVLSiteJournalDataImport.h"

#include "project/RVLProject.h"
#include "project/RVLShared.h"
#include "project/RVLSqlTableModel.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

#include <cstring>

namespace {

const char* const AddressFields[] = {"type",   "firstname", "lastname", "company", "street", "plz",
                                     "city",   "telephone", "telefax",  "mobile",  "email"};

// The placeholders of the eleven address fields in an insert, made once:
// thousands of companies are bound through them, and a bind by position
// makes its placeholder's name anew each time.
const QStringList& addressPlaceholders()
{
    static const QStringList placeholders = [] {
        QStringList names;
        for (const char* field : AddressFields)
            names.append(QString(":") + field);
        return names;
    }();
    return placeholders;
}

// A NULL of the journal is an empty text here: the project's company
// columns have no NULL.
QString fieldText(const QVariant& value)
{
    static const QString empty("");
    const QString text = value.toString();
    return text.isNull() ? empty : text;
}

// The key under which the match by address finds a company: its eleven
// fields, blanks around each left out, each behind its length. A separator
// between the texts could stand inside one of them as well, and then two
// companies whose texts part at another place would share a key.
QString addressKey(const QStringList& fields)
{
    int size = 0;
    for (const QString& field : fields)
        size += 2 + field.size();
    QString key;
    key.reserve(size);
    for (const QString& field : fields) {
        const QString text = field.trimmed();
        const uint length = uint(text.size());
        key += QChar(ushort(length >> 16));
        key += QChar(ushort(length & 0xFFFF));
        key += text;
    }
    return key;
}

// A cell as the table holds it (with the model's pending change), without
// the conversions the model makes for its views.
QVariant storedValue(const RVLSqlTableModel* model, int row, int column)
{
    return model->QSqlTableModel::data(model->index(row, column), Qt::EditRole);
}

// The first company of an address is the one the match finds.
void noteAddress(QHash<QString, int>& byAddress, const QStringList& fields, int company)
{
    const QString key = addressKey(fields);
    if (!byAddress.contains(key))
        byAddress.insert(key, company);
}

} // namespace

bool RVLSiteJournalDataImport::importSiteJournalCompanies(QHash<int, int>& companyMap, int& companies)
{
    RVLSqlTableModel* model = project->modelCompany();
    if (!model) {
        failImport(tr("Das Projekt ist nicht geöffnet."));
        return false;
    }
    // The rows go in beside the model, which then reads them.
    if (model->isDirty() && !submitProjectModel(model, tr("Die Firmen konnten nicht gespeichert werden.")))
        return false;
    int pos = model->maxPos();

    // Both kinds in one read, in the order of the journal's company model
    // (the same statement under its standard filter). The journal's own
    // list goes in as it is read, always as new companies, with ids of one
    // block counted beforehand; the companies kept for closed reports wait
    // for the second step.
    const QString kinds("FROM company WHERE (category = '2' OR category = '-2')");
    int total = 0;
    int listedTotal = 0;
    {
        QSqlQuery count(sjDatabase);
        count.setForwardOnly(true);
        count.prepare("SELECT COUNT(*), SUM(CAST(category AS INTEGER) = 2) " + kinds);
        if (!execSjQuery(count))
            return false;
        if (!count.next()) {
            showSiteJournalError(count.lastError());
            return false;
        }
        total = count.value(0).toInt();
        listedTotal = count.value(1).toInt();
    }
    if (total > 0)
        showProgress(textCompanyImport, total);
    int handled = 0;
    const auto progress = [this, &handled, total] {
        ++handled;
        // Repainting for every company would take longer than the copy.
        if (handled == total || !progressPainted.isValid() || progressPainted.hasExpired(ProgressInterval)) {
            setProgressValue(handled);
            progressPainted.start();
        }
    };

    QSqlError idError;
    const int listedFirstId = listedTotal > 0 ? project->nextIds("company", listedTotal, &idError) : 0;
    if (idError.isValid()) {
        failImport(tr("Die Firmen konnten nicht gespeichert werden."), idError);
        return false;
    }
    QSqlQuery insert(RVLProject::database());
    if (listedTotal > 0 && !prepareSjCompanyInsert(insert))
        return false;
    int listed = 0;
    QList<SjCompany> kept;
    {
        QSqlQuery query(sjDatabase);
        query.setForwardOnly(true);
        query.prepare("SELECT id, category, type, firstname, lastname, company, street, plz, city, telephone, telefax, "
                      "mobile, email " + kinds);
        if (!execSjQuery(query))
            return false;
        while (query.next()) {
            SjCompany company;
            company.sjId = query.value(0).toInt();
            company.fields.reserve(11);
            for (int field = 2; field < 13; ++field)
                company.fields.append(fieldText(query.value(field)));
            if (query.value(1).toInt() != 2) {
                kept.append(company);
                continue;
            }
            // The journal is held locked: it cannot list more than counted.
            if (listed == listedTotal) {
                failImport(tr("Die Firmen konnten nicht gespeichert werden."));
                return false;
            }
            const int id = listedFirstId + listed;
            if (!insertSjCompany(insert, id, company, pos + 1 + listed))
                return false;
            companyMap.insert(company.sjId, id);
            ++listed;
            progress();
        }
        if (query.lastError().isValid()) {
            showSiteJournalError(query.lastError());
            return false;
        }
    }
    if (listed != listedTotal) {
        failImport(tr("Die Firmen konnten nicht gespeichert werden."));
        return false;
    }
    companies += listed;
    pos += listed;
    setProgressText(textDatabaseUpdate, true);
    if (listed > 0 && !model->select()) {
        failImport(tr("Die Firmen konnten nicht gespeichert werden."), model->lastError());
        return false;
    }

    // Companies gone from the list, still named by closed reports.
    QList<int> closedReportCompanies;
    if (!kept.isEmpty()) {
        bool read = false;
        closedReportCompanies = getSjCompanyIds4ClosedReports(&read);
        if (!read)
            return false;
    }
    setProgressText(QString(""), false);
    // The new companies of this loop come after all project companies.
    const QHash<QString, int> byAddress = kept.isEmpty() ? QHash<QString, int>() : projectCompaniesByAddress();
    // Project ids are known once the new ones are stored: a new company is
    // noted as -1 - its place in the list of new ones.
    QHash<QString, int> newByAddress;
    QList<SjCompany> created;
    QList<QPair<int, int>> mapped;
    for (const SjCompany& company : qAsConst(kept)) {
        progress();
        if (!closedReportCompanies.contains(company.sjId))
            continue;
        const QString key = addressKey(company.fields);
        int id = byAddress.value(key, -1);
        if (id < 0) {
            int index = newByAddress.value(key, -1);
            if (index < 0) {
                index = created.size();
                newByAddress.insert(key, index);
                created.append(company);
            }
            id = -1 - index;
        }
        mapped.append({company.sjId, id});
    }
    const int firstId = insertSiteJournalCompanies(created, pos + 1);
    if (firstId < 0)
        return false;
    companies += created.size();
    for (const auto& entry : qAsConst(mapped)) {
        const bool isNew = entry.second < 0;
        const int id = isNew ? firstId + (-1 - entry.second) : entry.second;
        // A company of the project, or one made by an earlier company of
        // this loop, is recorded as standing for the journal's.
        if ((!isNew || created.at(-1 - entry.second).sjId != entry.first)
            && project->appendImportedClosedReportCompany(entry.first, id) < 0) {
            failImport(tr("Die Firma %1 konnte nicht zugeordnet werden.").arg(entry.first));
            return false;
        }
        companyMap.insert(entry.first, id);
    }
    setProgressText(textDatabaseUpdate, true);
    if (!created.isEmpty() && !model->select()) {
        failImport(tr("Die Firmen konnten nicht gespeichert werden."), model->lastError());
        return false;
    }
    return submitProjectModel(project->modelImportedClosedReportCompany(),
                              tr("Die Zuordnung der Firmen konnte nicht gespeichert werden."));
}

bool RVLSiteJournalDataImport::prepareSjCompanyInsert(QSqlQuery& insert)
{
    // The values a new company gets from the model; columns not named keep
    // the table's defaults.
    if (insert.prepare("INSERT INTO company (id, type, firstname, lastname, company, street, plz, city, telephone, "
                       "telefax, mobile, email, pos, modified, site_journal_id) VALUES (:id, "
                       + addressPlaceholders().join(", ") + ", :pos, 0, :site_journal_id)"))
        return true;
    failImport(tr("Die Firmen konnten nicht gespeichert werden."), insert.lastError());
    return false;
}

bool RVLSiteJournalDataImport::insertSjCompany(QSqlQuery& insert, int id, const SjCompany& company, int pos)
{
    static const QString idPlaceholder(":id");
    static const QString posPlaceholder(":pos");
    static const QString sjIdPlaceholder(":site_journal_id");
    const QStringList& placeholders = addressPlaceholders();
    insert.bindValue(idPlaceholder, id);
    for (int field = 0; field < placeholders.size(); ++field)
        insert.bindValue(placeholders.at(field), company.fields.value(field));
    insert.bindValue(posPlaceholder, pos);
    insert.bindValue(sjIdPlaceholder, company.sjId);
    if (insert.exec())
        return true;
    failImport(tr("Die Firma %1 konnte nicht angelegt werden.").arg(RVLShared::shortened(company.fields.value(3))), insert.lastError());
    return false;
}

int RVLSiteJournalDataImport::insertSiteJournalCompanies(const QList<SjCompany>& companies, int firstPos)
{
    if (companies.isEmpty())
        return 0;
    QSqlError error;
    const int firstId = project->nextIds("company", companies.size(), &error);
    if (error.isValid()) {
        failImport(tr("Die Firmen konnten nicht gespeichert werden."), error);
        return -1;
    }
    QSqlQuery insert(RVLProject::database());
    if (!prepareSjCompanyInsert(insert))
        return -1;
    for (int i = 0; i < companies.size(); ++i) {
        if (!insertSjCompany(insert, firstId + i, companies.at(i), firstPos + i))
            return -1;
    }
    return firstId;
}

RVLSiteJournalDataImport::CompanyColumns RVLSiteJournalDataImport::companyColumns(const RVLSqlTableModel* model,
                                                                                 const char* keyColumn)
{
    CompanyColumns columns;
    if (!model)
        return columns;
    columns.key = model->fieldIndex(keyColumn);
    columns.address.reserve(11);
    for (const char* field : AddressFields)
        columns.address.append(model->fieldIndex(field));
    return columns;
}

QStringList RVLSiteJournalDataImport::companyTexts(const RVLSqlTableModel* model, int row,
                                                   const CompanyColumns& columns)
{
    QStringList texts;
    texts.reserve(columns.address.size());
    // Without pending changes the model's rows are its query's rows: read
    // there, a row costs one seek instead of one for each cell.
    if (!model->isDirty()) {
        QSqlQuery query = model->query();
        if (query.seek(row)) {
            for (int column : columns.address)
                texts.append(column < 0 ? QString("") : fieldText(query.value(column)));
            return texts;
        }
    }
    for (int column : columns.address)
        texts.append(column < 0 ? QString("") : fieldText(storedValue(model, row, column)));
    return texts;
}

int RVLSiteJournalDataImport::companyKey(const RVLSqlTableModel* model, int row, const CompanyColumns& columns)
{
    return storedValue(model, row, columns.key).toInt();
}

RVLSiteJournalDataImport::CompanyColumns RVLSiteJournalDataImport::journalCompanyColumns() const
{
    return companyColumns(sjModelCompany, "id");
}

RVLSiteJournalDataImport::CompanyColumns RVLSiteJournalDataImport::projectCompanyColumns() const
{
    return companyWalk ? companyWalk->project : companyColumns(project->modelCompany(), "site_journal_id");
}

QHash<QString, int> RVLSiteJournalDataImport::projectCompaniesByAddress()
{
    QHash<QString, int> byAddress;
    RVLSqlTableModel* model = project->modelCompany();
    if (!model)
        return byAddress;
    model->fetch_all();
    const CompanyColumns columns = companyColumns(model, "id");
    const int rows = model->rowCount();
    for (int row = 0; row < rows; ++row)
        noteAddress(byAddress, companyTexts(model, row, columns), companyKey(model, row, columns));
    return byAddress;
}

// --- the company walk of an update -----------------------------------------------------

namespace {

// The column's int of every row of a model, with the row.
template <typename Take>
void forEachRow(RVLSqlTableModel* model, const char* column, Take take)
{
    if (!model)
        return;
    model->fetch_all();
    const int col = model->fieldIndex(column);
    const int rows = model->rowCount();
    for (int row = 0; row < rows; ++row)
        take(model->data(model->index(row, col), Qt::EditRole).toInt(), row);
}

} // namespace

QStringList RVLSiteJournalDataImport::companyAddressFields()
{
    QStringList fields;
    for (const char* field : AddressFields)
        fields.append(field);
    return fields;
}

QStringList RVLSiteJournalDataImport::storedTexts(const QVector<QVariant>& values, int first)
{
    QStringList texts;
    texts.reserve(11);
    for (int field = first; field < first + 11; ++field)
        texts.append(fieldText(values.at(field)));
    return texts;
}

void RVLSiteJournalDataImport::CompanyTextStore::append(const QVector<QVariant>& values, int first)
{
    for (int field = first; field < first + 11; ++field) {
        const QVariant& value = values.at(field);
        if (value.userType() == QMetaType::QString)
            chars += *static_cast<const QString*>(value.constData());
        else
            chars += value.toString();
        ends.append(chars.size());
    }
}

QStringList RVLSiteJournalDataImport::CompanyTextStore::texts(int company) const
{
    static const QString empty("");
    QStringList result;
    result.reserve(11);
    int start = company > 0 ? ends.at(11 * company - 1) : 0;
    for (int field = 0; field < 11; ++field) {
        const int end = ends.at(11 * company + field);
        result.append(end > start ? chars.mid(start, end - start) : empty);
        start = end;
    }
    return result;
}

bool RVLSiteJournalDataImport::CompanyTextStore::equals(int company, const QVector<QVariant>& values, int first) const
{
    int start = company > 0 ? ends.at(11 * company - 1) : 0;
    for (int field = 0; field < 11; ++field) {
        const int end = ends.at(11 * company + field);
        const QVariant& value = values.at(first + field);
        const bool isText = value.userType() == QMetaType::QString;
        const QString converted = isText ? QString() : value.toString();
        const QString& text = isText ? *static_cast<const QString*>(value.constData()) : converted;
        if (text.size() != end - start
            || std::memcmp(text.constData(), chars.constData() + start, sizeof(QChar) * size_t(end - start)) != 0)
            return false;
        start = end;
    }
    return true;
}

QStringList RVLSiteJournalDataImport::walkJournalTexts(int sjRow) const
{
    const QStringList& texts = companyWalk->journalTexts.at(sjRow);
    // Not kept when its partners carry the same texts; the rows of the walk
    // are those of the journal's company model.
    return !texts.isEmpty() ? texts : companyTexts(sjModelCompany, sjRow, journalCompanyColumns());
}

QStringList RVLSiteJournalDataImport::walkProjectTexts(int row) const
{
    const auto written = companyWalk->writtenTexts.constFind(row);
    return written != companyWalk->writtenTexts.constEnd() ? written.value() : companyWalk->projectTexts.texts(row);
}

bool RVLSiteJournalDataImport::walkPairSame(const CompanyEntry& j, const CompanyEntry& p) const
{
    const CompanyWalk& walk = *companyWalk;
    return j.row >= 0 && p.row >= 0 && p.row < walk.sameAsJournalRow.size()
           && walk.sameAsJournalRow.at(p.row) == j.row && walk.projectKeys.at(p.row) == j.key
           && !walk.writtenTexts.contains(p.row);
}

void RVLSiteJournalDataImport::beginCompanyWalk(CompanyWalk& walk)
{
    walk.project = companyColumns(project->modelCompany(), "site_journal_id");
    forEachRow(project->modelDeletedCompany(), "site_journal_id",
               [&walk](int sjId, int row) { walk.deletedRows[sjId].append(row); });
    forEachRow(project->modelImportedClosedReportCompany(), "site_journal_id",
               [&walk](int sjId, int) { walk.closedReportIds.insert(sjId); });
    companyWalk = &walk;
}

bool RVLSiteJournalDataImport::loadProjectCompanyRow(int row)
{
    RVLSqlTableModel* companies = project->modelCompany();
    if (!companies || row < 0)
        return false;
    while (row >= companies->rowCount() && companies->canFetchMore())
        companies->fetchMore();
    return row < companies->rowCount();
}

bool RVLSiteJournalDataImport::walkCompanyByAddress(const QStringList& texts, int* match)
{
    CompanyWalk& walk = *companyWalk;
    if (!walk.addressesRead) {
        // The project's companies as the walk has them, in the company
        // model's order; the new companies stand after them, as they would
        // in the model.
        for (int row = 0; row < walk.projectKeys.size(); ++row)
            noteAddress(walk.byAddress, walkProjectTexts(row), walk.projectIds.at(row));
        walk.addressesRead = true;
        for (int index = 0; index < walk.newCompanies.size(); ++index)
            noteAddress(walk.byAddress, walk.newCompanies.at(index).fields, -1 - index);
    }
    const auto found = walk.byAddress.constFind(addressKey(texts));
    if (found == walk.byAddress.constEnd())
        return false;
    *match = found.value();
    return true;
}

void RVLSiteJournalDataImport::addNewCompany(const SjCompany& company)
{
    CompanyWalk& walk = *companyWalk;
    walk.newCompanies.append(company);
    if (walk.addressesRead)
        noteAddress(walk.byAddress, company.fields, -walk.newCompanies.size());
}

bool RVLSiteJournalDataImport::writeNewCompanies()
{
    const CompanyWalk& walk = *companyWalk;
    RVLSqlTableModel* model = project->modelCompany();
    if (walk.newCompanies.isEmpty() || !model)
        return true;
    const int firstId = insertSiteJournalCompanies(walk.newCompanies, walk.largestPos + 1);
    if (firstId < 0)
        return false;
    for (const auto& standing : walk.standingForNew) {
        if (project->appendImportedClosedReportCompany(standing.first, firstId + standing.second) < 0) {
            failImport(tr("Die Firma %1 konnte nicht zugeordnet werden.").arg(standing.first));
            return false;
        }
    }
    return true;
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
    // The row's id comes with a write of the id counter, which the file may
    // have refused with the whole run so far.
    QSqlError error = model->lastError();
    if (row < 0 || project->transactionLost(&error)) {
        failImport(tr("Die Firma %1 konnte nicht angelegt werden.").arg(RVLShared::shortened(fieldText(record.value("company")))),
                   error);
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
    if (sjCompanyId <= 0 || !readCompanyIds())
        return -1;
    const auto company = companyIds.companies.constFind(sjCompanyId);
    if (company != companyIds.companies.constEnd())
        return company.value();
    return companyIds.closed.value(sjCompanyId, -1);
}

bool RVLSiteJournalDataImport::readCompanyIds()
{
    RVLSqlTableModel* companies = project->modelCompany();
    RVLSqlTableModel* closed = project->modelImportedClosedReportCompany();
    const quint64 companiesStamp = companies ? companies->changeStamp() : 0;
    const quint64 closedStamp = closed ? closed->changeStamp() : 0;
    if (companyIds.read && companyIds.companiesStamp == companiesStamp && companyIds.closedStamp == closedStamp)
        return true;
    companyIds = CompanyIdIndex();
    const auto read = [this](RVLSqlTableModel* model, const char* result, QHash<int, int>& ids) {
        QSqlError error;
        // The first row of an id is the one that counts.
        if (!model
            || model->readColumns(
                QStringList{"site_journal_id", result},
                [this, &ids](int, const QVector<QVariant>& values) {
                    ++sjIdLookupRows;
                    const int sjId = values.at(0).toInt();
                    if (!ids.contains(sjId))
                        ids.insert(sjId, values.at(1).toInt());
                },
                &error))
            return true;
        sqlFailure(tr("Das Projekt kann nicht gelesen werden."), error, "getRvlCompanyId", __LINE__);
        return false;
    };
    if (!read(companies, "id", companyIds.companies) || !read(closed, "ravelund_id", companyIds.closed)) {
        companyIds = CompanyIdIndex();
        return false;
    }
    companyIds.read = true;
    companyIds.companiesStamp = companiesStamp;
    companyIds.closedStamp = closedStamp;
    return true;
}
