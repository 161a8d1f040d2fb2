// The companies of a linked journal and of the project side by side: a
// pair is brought up to date (or noted when the user changed the project's
// company), a journal company alone comes in, a project company alone goes
// after a question. The actions only change the project's models; the run
// submits them after its last pass, so the rows in the list stay valid.

#include "import/RVLSiteJournalDataImport.h"

#include "project/RVLGlobals.h"
#include "project/RVLProject.h"
#include "project/RVLShared.h"
#include "project/RVLSqlTableModel.h"

#include <QModelIndex>
#include <QSet>
#include <QSqlError>
#include <QSqlRecord>
#include <QVariant>

#include <algorithm>

namespace {

// The eleven address fields, in the order of the questions and of every
// comparison.
const QStringList& companyFields()
{
    static const QStringList fields = [] {
        QStringList names;
        for (int idx = 1; idx <= 11; ++idx)
            names.append(RVLShared::getCompanyFieldByIndex(idx));
        return names;
    }();
    return fields;
}

// A field the record lacks reads as empty, like a NULL.
QString fieldText(const QSqlRecord& record, const QString& field)
{
    const int idx = record.indexOf(field);
    return idx < 0 ? QString() : record.value(idx).toString();
}

// Where the update's texts of a company stand among its eleven fields.
enum { FirstName = 1, LastName = 2, CompanyName = 3 };

QStringList addressTexts(const QSqlRecord& record)
{
    QStringList texts;
    for (const QString& field : companyFields())
        texts.append(fieldText(record, field));
    return texts;
}

// The placeholders %1 to %11 filled in one pass, so that a '%' in a
// company's own text is never taken for a placeholder. Each text shortened,
// so that the question opens at once whatever a text's length.
QString fillPlaceholders(const QString& text, const QStringList& texts)
{
    QStringList values;
    for (const QString& value : texts)
        values.append(RVLShared::shortened(value));
    QString result;
    for (int i = 0; i < text.size(); ++i) {
        if (text.at(i) == '%' && i + 1 < text.size() && text.at(i + 1).isDigit()) {
            int number = text.at(i + 1).digitValue();
            int length = 2;
            if (i + 2 < text.size() && text.at(i + 2).isDigit()) {
                const int twoDigits = number * 10 + text.at(i + 2).digitValue();
                if (twoDigits <= values.size()) {
                    number = twoDigits;
                    length = 3;
                }
            }
            if (number >= 1 && number <= values.size()) {
                result += values.at(number - 1);
                i += length - 1;
                continue;
            }
        }
        result += text.at(i);
    }
    return result;
}

} // namespace

// --- the company list --------------------------------------------------------------

bool RVLSiteJournalDataImport::fillCompanyList(QList<QVector<int>>& list)
{
    QVector<CompanyEntry> entries;
    const bool filled = fillCompanyEntries(entries);
    list.reserve(list.size() + entries.size());
    for (const CompanyEntry& entry : qAsConst(entries))
        list.append(companyVector(entry));
    return filled;
}

bool RVLSiteJournalDataImport::fillCompanyEntries(QVector<CompanyEntry>& entries)
{
    // The model keeps the standard filter for the actions; the companies are
    // read in one pass over its own statement, and the model reads its rows
    // only where it is asked for one.
    const QString allCompanies("category = '2' OR category = '-2'");
    if (!sjModelCompany)
        return false;
    if (sjModelCompany->filter() != allCompanies || !sjModelCompany->query().isActive()) {
        sjModelCompany->setFilter(allCompanies);
        if (!sjModelCompany->select()) {
            showSiteJournalError(sjModelCompany->lastError());
            return false;
        }
    }
    CompanyWalk* walk = companyWalk;
    const QStringList addressFields = companyAddressFields();
    QSqlError error;

    // The project's companies are read first, so that each journal company
    // can be compared with its partners as it comes; their entries follow
    // the journal's.
    QVector<CompanyEntry> projectEntries;
    RVLSqlTableModel* companies = project->modelCompany();
    if (companies) {
        // The list holds rows of the whole table until the run submits; the
        // project's windows never narrow this model.
        if (!companies->filter().isEmpty()) {
            companies->setFilter(QString());
            companies->select();
        }
        const bool projectRead = companies->readColumns(
            QStringList{"site_journal_id", "modified", "id", "pos"} + addressFields,
            [&](int row, const QVector<QVariant>& values) {
                const int key = values.at(0).toInt();
                if (key > 0)
                    projectEntries.append({key, SourceProject, 0, row, values.at(1).toInt()});
                if (!walk)
                    return;
                walk->projectKeys.append(key);
                walk->projectIds.append(values.at(2).toInt());
                walk->largestPos = qMax(walk->largestPos, values.at(3).toInt());
                walk->projectTexts.append(values, 4);
                walk->sameAsJournalRow.append(-1);
                walk->nextRowOfKey.append(-1);
                if (key <= 0)
                    return;
                const auto rows = walk->projectRowsOfKey.find(key);
                if (rows == walk->projectRowsOfKey.end()) {
                    walk->projectRowsOfKey.insert(key, {row, row});
                } else {
                    walk->nextRowOfKey[rows->second] = row;
                    rows->second = row;
                }
            },
            &error);
        if (!projectRead) {
            failImport(tr("Das Projekt kann nicht gelesen werden."), error);
            return false;
        }
    }

    QVector<QPair<int, int>> sjCompanies;
    bool anyKept = false;
    const bool sjRead = sjModelCompany->readColumns(
        QStringList{"id", "category"} + addressFields,
        [&](int row, const QVector<QVariant>& values) {
            const int id = values.at(0).toInt();
            const int category = values.at(1).toInt();
            sjCompanies.append({id, category});
            anyKept = anyKept || category == -2;
            if (!walk)
                return;
            walk->journalKeys.append(id);
            // A company under an id of 0 or below never takes part; one
            // whose partners all carry its texts has nothing to give them.
            bool keep = id > 0;
            const auto rows = keep ? walk->projectRowsOfKey.constFind(id) : walk->projectRowsOfKey.constEnd();
            if (rows != walk->projectRowsOfKey.constEnd()) {
                keep = false;
                for (int r = rows->first; r >= 0; r = walk->nextRowOfKey.at(r)) {
                    if (walk->projectTexts.equals(r, values, 2))
                        walk->sameAsJournalRow[r] = row;
                    else
                        keep = true;
                }
            }
            walk->journalTexts.append(keep ? storedTexts(values, 2) : QStringList());
        },
        &error);
    if (!sjRead) {
        showSiteJournalError(error);
        return false;
    }

    // Companies of category -2 take part only while a locked report names
    // them; the query is spared when the journal has none.
    QSet<int> closedReportIds;
    if (anyKept) {
        bool read = false;
        const QList<int> ids = getSjCompanyIds4ClosedReports(&read);
        if (!read)
            return false;
        closedReportIds = QSet<int>(ids.begin(), ids.end());
    }
    entries.reserve(entries.size() + sjCompanies.size() + projectEntries.size());
    for (int row = 0; row < sjCompanies.size(); ++row) {
        const int id = sjCompanies.at(row).first;
        const int category = sjCompanies.at(row).second;
        // A company kept under an id of 0 or below could not be told from
        // one made in the project once taken in, and would come in again on
        // every update; no defect can name it either.
        if (id <= 0)
            continue;
        if (category == -2 && !closedReportIds.contains(id))
            continue;
        entries.append({id, SourceJournal, category, row, 0});
    }
    entries += projectEntries;
    return true;
}

RVLSiteJournalDataImport::CompanyEntry RVLSiteJournalDataImport::companyEntry(const QVector<int>& entry)
{
    return {entry.value(CompanyKey), entry.value(CompanySource), entry.value(CompanyCategory),
            entry.value(CompanyRow, -1), entry.value(CompanyModified)};
}

QVector<int> RVLSiteJournalDataImport::companyVector(const CompanyEntry& entry)
{
    return {entry.key, entry.source, entry.category, entry.row, entry.modified};
}

bool RVLSiteJournalDataImport::companyEntryBefore(const CompanyEntry& a, const CompanyEntry& b)
{
    if (a.key != b.key)
        return a.key < b.key;
    return a.source < b.source;
}

bool RVLSiteJournalDataImport::sortCompanyList(const QVector<int>& a, const QVector<int>& b)
{
    return companyEntryBefore(companyEntry(a), companyEntry(b));
}

void RVLSiteJournalDataImport::sortCompanyEntries(QVector<CompanyEntry>& entries)
{
    const auto before = [](const CompanyEntry& a, const CompanyEntry& b) { return companyEntryBefore(a, b); };
    // The journal's entries come first. Each side arrives in the order of
    // its ids as a rule; while no id stands twice on one side, no two
    // entries are alike in the list order, which then has one outcome, and
    // merging the two sides gives it without sorting them again.
    const auto projectStart = std::find_if(entries.begin(), entries.end(),
                                           [](const CompanyEntry& entry) { return entry.source != SourceJournal; });
    const auto notRising = [](const CompanyEntry& a, const CompanyEntry& b) { return a.key >= b.key; };
    if (std::find_if(projectStart, entries.end(), [](const CompanyEntry& e) { return e.source == SourceJournal; })
            == entries.end()
        && std::adjacent_find(entries.begin(), projectStart, notRising) == projectStart
        && std::adjacent_find(projectStart, entries.end(), notRising) == entries.end())
        std::inplace_merge(entries.begin(), projectStart, entries.end(), before);
    else
        std::sort(entries.begin(), entries.end(), before);
}

bool RVLSiteJournalDataImport::compareCompanies(QSqlRecord a, QSqlRecord b)
{
    for (const QString& field : companyFields()) {
        QString first = fieldText(a, field);
        QString second = fieldText(b, field);
        // The trade is compared as stored: companies that the journal keeps
        // apart by a trailing blank in the trade stay apart here as well.
        if (field != QLatin1String("type")) {
            first = first.trimmed();
            second = second.trimmed();
        }
        if (first != second)
            return false;
    }
    return true;
}

// --- the actions of the walk ---------------------------------------------------------

QSqlRecord RVLSiteJournalDataImport::sjCompanyRecord(int sjCompanyId)
{
    const int row = sjCompanyRow(sjCompanyId);
    return row < 0 ? QSqlRecord() : sjModelCompany->record(row);
}

int RVLSiteJournalDataImport::sjCompanyRow(int sjCompanyId) const
{
    return sjModelCompany ? sjModelCompany->rowById(sjCompanyId) : -1;
}

bool RVLSiteJournalDataImport::companyPair(const CompanyEntry& j, const CompanyEntry& p, QStringList& sjTexts,
                                           QStringList& texts, int* projectKey)
{
    RVLSqlTableModel* companies = project->modelCompany();
    const int row = p.row;
    if (companyWalk) {
        const CompanyWalk& walk = *companyWalk;
        const int sjRow = j.row;
        if (sjRow < 0 || sjRow >= walk.journalKeys.size() || walk.journalKeys.at(sjRow) != j.key || row < 0
            || row >= walk.projectKeys.size())
            return false;
        sjTexts = walkJournalTexts(sjRow);
        texts = walkProjectTexts(row);
        *projectKey = walk.projectKeys.at(row);
        return true;
    }
    const int sjRow = sjCompanyRow(j.key);
    if (!companies || sjRow < 0 || !loadProjectCompanyRow(row))
        return false;
    const CompanyColumns columns = projectCompanyColumns();
    sjTexts = companyTexts(sjModelCompany, sjRow, journalCompanyColumns());
    texts = companyTexts(companies, row, columns);
    *projectKey = companyKey(companies, row, columns);
    return true;
}

void RVLSiteJournalDataImport::addSkippedCompany(QVector<int> j, QVector<int> p)
{
    addSkippedCompanyEntry(companyEntry(j), companyEntry(p));
}

void RVLSiteJournalDataImport::addSkippedCompanyEntry(const CompanyEntry& j, const CompanyEntry& p)
{
    // Companies that only locked reports still name are never reported.
    if (!project->modelCompany() || j.category != 2)
        return;
    QStringList sjTexts;
    QStringList texts;
    int projectKey = 0;
    if (!companyPair(j, p, sjTexts, texts, &projectKey))
        return;
    // The project lost nothing when its changed company carries the
    // journal's data anyway.
    if (projectKey == j.key && sjTexts == texts)
        return;
    const QString company = texts.at(CompanyName);
    skippedCompanies.append(!company.isEmpty() ? company : texts.at(FirstName) + ' ' + texts.at(LastName));
}

int RVLSiteJournalDataImport::updateCompanyRecord(QVector<int> j, QVector<int> p)
{
    return updateCompanyEntry(companyEntry(j), companyEntry(p));
}

int RVLSiteJournalDataImport::updateCompanyEntry(const CompanyEntry& j, const CompanyEntry& p)
{
    RVLSqlTableModel* companies = project->modelCompany();
    if (!companies)
        return -1;
    // A company that only locked reports still name is history in the
    // journal: it is never updated from there.
    if (j.category == -2)
        return 0;
    if (j.category != 2)
        return -1;
    QStringList sjTexts;
    QStringList texts;
    int projectKey = 0;
    if (!companyPair(j, p, sjTexts, texts, &projectKey) || projectKey != j.key)
        return -1;

    // Taken over exactly as the journal has it, blanks included; the
    // company stays unmarked, so the next update copies again.
    const int row = p.row;
    const CompanyColumns columns = projectCompanyColumns();
    int written = 0;
    for (int field = 0; field < sjTexts.size(); ++field) {
        if (sjTexts.at(field) == texts.at(field))
            continue;
        // The walk read the row from the table; the model, read as far as
        // the row, must hold the same company there.
        if (written == 0 && (!loadProjectCompanyRow(row) || companyKey(companies, row, columns) != projectKey))
            return -1;
        if (!companies->setData(companies->index(row, columns.address.at(field)), sjTexts.at(field), Qt::EditRole))
            return -1;
        if (companyWalk) {
            texts[field] = sjTexts.at(field);
            companyWalk->writtenTexts.insert(row, texts);
        }
        ++written;
    }
    if (written == 0)
        return 0;
    modifiedProject = true;
    return 1;
}

int RVLSiteJournalDataImport::insertCompanyRecord(QVector<int> j, QHash<int, int>& companyMap)
{
    Q_UNUSED(companyMap)
    return insertCompanyEntry(companyEntry(j));
}

int RVLSiteJournalDataImport::insertCompanyEntry(const CompanyEntry& j)
{
    const int key = j.key;
    const int category = j.category;
    RVLSqlTableModel* companies = project->modelCompany();
    if ((category != 2 && category != -2) || !companies)
        return -1;

    // A company of a locked report that an earlier import matched to a
    // project company is not taken in again.
    RVLSqlTableModel* closedReportCompanies = project->modelImportedClosedReportCompany();
    if (category == -2 && closedReportCompanies) {
        if (companyWalk) {
            if (companyWalk->closedReportIds.contains(key))
                return 0;
        } else if (rowBySiteJournalId(closedReportCompanies, key) >= 0) {
            return 0;
        }
    }

    int sjRow = -1;
    QStringList sjTexts;
    if (companyWalk) {
        sjRow = j.row;
        if (sjRow < 0 || sjRow >= companyWalk->journalKeys.size() || companyWalk->journalKeys.at(sjRow) != key)
            return -1;
        sjTexts = walkJournalTexts(sjRow);
    } else {
        sjRow = sjCompanyRow(key);
        if (sjRow < 0)
            return -1;
        sjTexts = companyTexts(sjModelCompany, sjRow, journalCompanyColumns());
    }

    // The user deleted the company imported from this one. The question
    // comes once: its marker goes to 0 as soon as it is due, whatever the
    // answer and also when an answer given for all further companies
    // decides, so a company not taken in again stays deleted.
    RVLSqlTableModel* deleted = project->modelDeletedCompany();
    int deletedRow = -1;
    if (deleted) {
        QList<int> rows;
        if (companyWalk) {
            rows = companyWalk->deletedRows.value(key);
        } else {
            deleted->fetch_all();
            for (int row = 0; row < deleted->rowCount(); ++row) {
                if (deleted->data(row, "site_journal_id", Qt::EditRole).toInt() == key)
                    rows.append(row);
            }
        }
        for (int row : qAsConst(rows)) {
            if (deleted->data(row, "restore_on_import", Qt::EditRole).toInt() == 0)
                return 0;
            if (!deleted->setData(row, "restore_on_import", 0, Qt::EditRole))
                return -1;
            modifiedProject = true;
            deletedRow = row;
            const QString text = tr("Die Firma\n\nGewerk: %1\nVorname: %2\nNachname: %3\nFirma: %4\nStraße: "
                                    "%5\nPLZ: %6\nStadt: %7\nTelefon: %8\nFax: %9\nMobil: %10\nE-Mail: "
                                    "%11\n\nwurde im Ravelund gelöscht.\nSoll diese Firma erneut importiert "
                                    "werden?\n");
            if (!askUpdateQuestion(answerReimportDeletedCompanies, fillPlaceholders(text, sjTexts),
                                   tr("Alle weiteren gelöschten Firmen genauso behandeln"),
                                   tr("Firma erneut importieren")))
                return 0;
        }
    }

    if (category == -2) {
        int match = -1;
        bool found = false;
        if (companyWalk) {
            found = walkCompanyByAddress(sjTexts, &match);
        } else {
            match = scanCompanies4SiteJournalCompany(sjModelCompany->record(sjRow));
            found = match >= 0;
        }
        if (found && match < 0) {
            // A company taken in earlier in this walk, written with it.
            if (closedReportCompanies)
                companyWalk->standingForNew.append({key, -1 - match});
        } else if (found && closedReportCompanies
                   && project->appendImportedClosedReportCompany(key, match) < 0) {
            return -1;
        }
        if (found) {
            modifiedProject = true;
            return 0;
        }
    }

    // Made as the first import makes it: after the last company, unmarked,
    // with a missing field of the journal as an empty text.
    if (companyWalk)
        addNewCompany({key, sjTexts});
    else if (appendSiteJournalCompany(sjModelCompany->record(sjRow)) < 0)
        return -1;
    modifiedProject = true;
    if (deletedRow >= 0)
        deleted->removeRows(deletedRow, 1, QModelIndex());
    return 1;
}

int RVLSiteJournalDataImport::deleteCompanyRecord(QVector<int> p)
{
    return deleteCompanyEntry(companyEntry(p));
}

int RVLSiteJournalDataImport::deleteCompanyEntry(const CompanyEntry& p)
{
    RVLSqlTableModel* companies = project->modelCompany();
    if (!companies)
        return -1;
    // A company changed in the project stays, and stays askable.
    if (p.modified != 0)
        return 0;
    const int row = p.row;
    if (!loadProjectCompanyRow(row))
        return -1;
    const QSqlRecord record = companies->record(row);
    if (record.isEmpty())
        return -1;
    // The walk read the row from the table; the model must hold the same
    // company there.
    if (companyWalk && companyWalk->projectKeys.value(row, 0) != record.value("site_journal_id").toInt())
        return -1;
    if (companies->data(row, "delete_on_import", Qt::EditRole).toInt() == 0)
        return 0;
    // Asked once: the marker goes to 0 now, whatever the answer, and also
    // when an answer given for all further companies decides.
    if (!companies->setData(row, "delete_on_import", 0, Qt::EditRole))
        return -1;
    modifiedProject = true;
    const QString text = tr("Die Firma\n\nGewerk: %1\nVorname: %2\nNachname: %3\nFirma: %4\nStraße: %5\nPLZ: "
                            "%6\nStadt: %7\nTelefon: %8\nFax: %9\nMobil: %10\nE-Mail: %11\n\nwurde im "
                            "Duduvidorar gelöscht.\nSoll diese Firma auch im Ravelund gelöscht werden?\n");
    if (!askUpdateQuestion(answerDeleteVanishedCompanies, fillPlaceholders(text, addressTexts(record)),
                           tr("Alle weiteren gelöschten Firmen genauso behandeln"), tr("Firma im Ravelund löschen")))
        return 0;
    // The company's defects keep their company_id, as when the user deletes
    // a company in the company list: they then show no company.
    companies->removeRows(row, 1, QModelIndex(), false);
    return 1;
}
