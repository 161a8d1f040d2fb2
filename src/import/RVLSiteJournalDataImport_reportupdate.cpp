// The reports of a linked journal and the reports imported from it side by
// side: a report on both sides is brought up to date defect by defect, a
// report gone from the journal takes its defects along after a question.

#include "import/RVLSiteJournalDataImport.h"

#include "import/RVLDataImportDefectAssignDialog.h"
#include "project/RVLGlobals.h"
#include "project/RVLProject.h"
#include "project/RVLShared.h"
#include "project/RVLSqlTableModel.h"

#include <QHash>
#include <QModelIndex>
#include <QSqlError>
#include <QSqlRecord>
#include <QVariant>

#include <algorithm>

ReportListItem::ReportListItem(int source, int reportId, QString number, int locked, QString userId,
                               QDateTime creationDate, int exportedByApp, QDateTime importVersion,
                               int deleteOnImport)
    : source(source)
    , reportId(reportId)
    , number(number)
    , locked(locked)
    , userId(userId)
    , creationDate(creationDate)
    , exportedByApp(exportedByApp)
    , importVersion(importVersion)
    , deleteOnImport(deleteOnImport)
    , pairKey(reportId)
{
}

namespace {

QString filter4ImportedReport(int importedReportId)
{
    return "imported_report_id = '" + QString::number(importedReportId) + "'";
}

// The reports of one creation date and user stand for each other by their
// ids; a journal report the app numbered anew takes the place of a project
// report of that date and user that found no partner by its id.
void setPairKeys(const QList<ReportListItem*>& list)
{
    QHash<QString, QList<ReportListItem*>> groups;
    for (ReportListItem* item : list) {
        if (item->creationDate.isValid())
            groups[item->creationDate.toString(Qt::ISODateWithMs) + QChar(0x1f) + item->userId].append(item);
    }
    for (const QList<ReportListItem*>& group : qAsConst(groups)) {
        QList<ReportListItem*> journal;
        QList<ReportListItem*> imported;
        for (ReportListItem* item : group)
            (item->source == RVLSiteJournalDataImport::SourceJournal ? journal : imported).append(item);
        if (journal.isEmpty() || imported.isEmpty())
            continue;
        const auto byId = [](const ReportListItem* a, const ReportListItem* b) { return a->reportId < b->reportId; };
        std::sort(journal.begin(), journal.end(), byId);
        std::sort(imported.begin(), imported.end(), byId);
        QList<ReportListItem*> lonelyJournal;
        QList<ReportListItem*> lonelyImported = imported;
        for (ReportListItem* item : qAsConst(journal)) {
            const auto partner = std::find_if(lonelyImported.begin(), lonelyImported.end(), [item](ReportListItem* p) {
                return p->reportId == item->reportId;
            });
            if (partner != lonelyImported.end())
                lonelyImported.erase(partner);
            else
                lonelyJournal.append(item);
        }
        for (int i = 0; i < lonelyJournal.size() && i < lonelyImported.size(); ++i)
            lonelyJournal.at(i)->pairKey = lonelyImported.at(i)->reportId;
    }
}

} // namespace

// --- the report list -----------------------------------------------------------------

int RVLSiteJournalDataImport::fillReportList(QList<ReportListItem*>& list)
{
    if (importFailed())
        return -2;
    if (!selectSjModel(sjModelEntry, QString(""))) {
        failImport(tr("Die Berichte des Duduvidorars konnten nicht gelesen werden."));
        return -2;
    }
    QList<ReportListItem*> items;
    for (int row = 0; row < sjModelEntry->rowCount(); ++row) {
        const QSqlRecord report = sjModelEntry->record(row);
        int reportId = 0;
        if (!sjIntValue(report.value("id"), reportId, "entry", "id")) {
            qDeleteAll(items);
            return -2;
        }
        items.append(new ReportListItem(SourceJournal, reportId, report.value("number").toString(),
                                        report.value("locked").toInt(), report.value("user_id").toString(),
                                        report.value("creation_date").toDateTime(),
                                        report.value("exported_by_app").toInt(),
                                        report.value("import_version").toDateTime(), -1));
    }

    RVLSqlTableModel* reports = project->modelImportedReport();
    if (!reports) {
        list.append(items);
        return -1;
    }
    FilterKeeper keep(this, reports);
    if (!narrowProjectModel(reports, QString(""))) {
        qDeleteAll(items);
        return -2;
    }
    for (int row = 0; row < reports->rowCount(); ++row) {
        const auto value = [reports, row](const char* column) { return reports->data(row, column, Qt::EditRole); };
        auto* item = new ReportListItem(SourceProject, value("site_journal_id").toInt(), value("number").toString(),
                                        value("locked").toInt(), value("user_id").toString(),
                                        value("creation_date").toDateTime(), value("exported_by_app").toInt(),
                                        value("import_version").toDateTime(), value("delete_on_import").toInt());
        item->importedReportId = value("id").toInt();
        items.append(item);
    }
    setPairKeys(items);
    list.append(items);
    return 0;
}

bool RVLSiteJournalDataImport::sortReportList(void const* first, void const* second)
{
    const auto* a = static_cast<const ReportListItem*>(first);
    const auto* b = static_cast<const ReportListItem*>(second);
    const bool aDated = a->creationDate.isValid();
    const bool bDated = b->creationDate.isValid();
    if (!aDated && !bDated) {
        if (a->reportId != b->reportId)
            return a->reportId < b->reportId;
        return a->source < b->source;
    }
    if (aDated != bDated)
        return !aDated;
    if (a->creationDate != b->creationDate)
        return a->creationDate < b->creationDate;
    if (a->userId != b->userId)
        return a->userId < b->userId;
    if (a->pairKey != b->pairKey)
        return a->pairKey < b->pairKey;
    return a->source < b->source;
}

bool RVLSiteJournalDataImport::reportsBelongTogether(const ReportListItem* a, const ReportListItem* b)
{
    if (!a || !b || a->source != SourceJournal || b->source != SourceProject)
        return false;
    const bool aDated = a->creationDate.isValid();
    if (aDated != b->creationDate.isValid())
        return false;
    if (!aDated)
        return a->reportId == b->reportId;
    return a->creationDate == b->creationDate && a->userId == b->userId && a->pairKey == b->pairKey;
}

// --- a report gone from the journal ------------------------------------------------------

int RVLSiteJournalDataImport::deleteReport(int reportId, int& deletedDefects, int& deletedPhotos)
{
    RVLSqlTableModel* reports = project->modelImportedReport();
    if (reportId < 0 || !reports)
        return 1;
    if (importFailed())
        return -1;
    // A report of an earlier file of the chain is not in this one.
    const int lowest = getLowestSiteJournalReportId();
    if (lowest >= 0 && reportId < lowest)
        return 0;

    FilterKeeper keepReports(this, reports);
    if (!narrowProjectModel(reports, QString("")))
        return -1;
    const int row = rowBySiteJournalId(reports, reportId);
    if (row < 0)
        return 0;
    const int importedReportId = reports->data(row, "id", Qt::EditRole).toInt();
    // Named in the question and the failure boxes only.
    const QString number = RVLShared::shortened(reports->data(row, "number", Qt::EditRole).toString());
    if (importedReportId == -1 || reports->data(row, "delete_on_import", Qt::EditRole).toInt() == 0)
        return 0;

    // Asked once: the marker goes to 0 now, whatever the answer.
    const QString step = tr("Der Bericht %1 konnte nicht gespeichert werden.").arg(number);
    if (!reports->setData(row, "delete_on_import", 0, Qt::EditRole)) {
        failImport(step, reports->lastError());
        return -1;
    }
    modifiedProject = true;
    if (!submitProjectModel(reports, step))
        return -1;

    RVLSqlTableModel* defects = project->modelDefect();
    if (!defects)
        return 1;
    DirectWritesScope writes(this);
    if (!writes.ok())
        return -1;
    FilterKeeper keepDefects(this, defects);
    const QString filter = defectFilter4Report(importedReportId);
    if (filter.isNull() || !narrowProjectModel(defects, filter))
        return -1;
    if (defects->rowCount() == 0)
        return 0;
    const QString text =
        tr("Der Bericht %1 wurde im Duduvidorar gelöscht.\nSollen die Mängel dieses Berichts im Ravelund gelöscht "
           "werden?\n")
            .arg(number);
    if (!askUpdateQuestion(answerDeleteVanishedReports, text,
                           tr("Alle weiteren im Duduvidorar gelöschten Berichte genauso behandeln"),
                           tr("Mängel im Ravelund löschen")))
        return 0;

    // Last to first, so that the rows still to go keep their numbers.
    for (int r = defects->rowCount() - 1; r >= 0; --r) {
        if (deleteDefect(r, deletedDefects, deletedPhotos) < 0)
            return -1;
    }
    const int reportRow = reports->rowById(importedReportId);
    if (reportRow < 0 || !reports->removeRows(reportRow, 1, QModelIndex(), false)) {
        failImport(tr("Der Bericht %1 konnte nicht gelöscht werden.").arg(number), reports->lastError());
        return -1;
    }
    if (!submitProjectModel(reports, tr("Der Bericht %1 konnte nicht gelöscht werden.").arg(number)))
        return -1;
    return 0;
}

// --- a report on both sides ------------------------------------------------------------

int RVLSiteJournalDataImport::updateReport(bool onlyNew, int sjReportId, int importedReportId,
                                           bool importVersionChanged, int& unused, int& updatedPhotos,
                                           int& importedDefects, int& importedPhotos, int& deletedDefects,
                                           int& deletedPhotos)
{
    // The records of unassigned defects live for this call only.
    struct Release {
        QList<UnassignedDefectListItem*>& items;
        ~Release()
        {
            qDeleteAll(items);
            items.clear();
        }
    } release{unassignedDefects};
    // The photos of the report's defects are read once for all of them.
    PhotoSnapshotScope photoSnapshotScope(this);
    DirectWritesScope writes(this);

    RVLSqlTableModel* reports = project->modelImportedReport();
    if (sjReportId < 0 || importedReportId < 0 || !reports)
        return 1;
    if (!writes.ok())
        return -1;
    // A walk over the reports keeps the whole table read from one report
    // to the next: the run changes it through the model only.
    const bool readWhole =
        keptFilters.value(reports).depth > 0 && reports->filter().isEmpty() && !reports->isDirty();
    FilterKeeper keepReports(this, reports);
    if (!readWhole && !narrowProjectModel(reports, QString("")))
        return -1;
    int reportRow = reports->rowById(importedReportId);
    if (reportRow < 0)
        return 1;
    const int sjRow = sjModelEntry ? sjModelEntry->rowById(sjReportId) : -1;
    const QSqlRecord sjReport = sjRow < 0 ? QSqlRecord() : sjModelEntry->record(sjRow);

    // The report's data, its journal id included: a report paired by its
    // creation date and user may have been numbered anew.
    if (!sjReport.isEmpty()) {
        const QString step = tr("Der Bericht %1 konnte nicht gespeichert werden.")
                                 .arg(RVLShared::shortened(reports->data(reportRow, "number", Qt::EditRole).toString()));
        const QList<QPair<QString, QVariant>> fields{
            {"site_journal_id", sjReportId},
            {"number", sjReport.value("number").toString()},
            {"locked", sjReport.value("locked").toInt()},
            {"user_id", sjReport.value("user_id").toString()},
            {"creation_date", sjReport.value("creation_date").toDateTime()},
            {"exported_by_app", sjReport.value("exported_by_app").toInt()},
            {"import_version", sjReport.value("import_version").toDateTime()}};
        bool written = false;
        for (const auto& field : fields) {
            const QVariant stored = reports->data(reportRow, field.first, Qt::EditRole);
            const bool same = field.second.type() == QVariant::DateTime
                                  ? stored.toDateTime() == field.second.toDateTime()
                                  : stored.toString() == field.second.toString();
            if (same)
                continue;
            if (!reports->setData(reportRow, field.first, field.second, Qt::EditRole)) {
                failImport(step, reports->lastError());
                return -1;
            }
            written = true;
        }
        if (written) {
            if (!submitProjectModel(reports, step))
                return -1;
            modifiedProject = true;
            reportRow = reports->rowById(importedReportId);
        }
    }

    RVLSqlTableModel* defects = project->modelDefect();
    if (reportRow < 0 || !defects)
        return 1;
    const QString number = sjReport.value("number").toString();
    const QString userId = sjReport.value("user_id").toString();
    const QDate inspectionDate = sjReport.value("inspection_date").toDate();

    // The two lists: every journal defect pairs with one project defect at
    // most, and the other way round.
    QList<int> sjRows;
    if (!sjDefectRows4Report(sjReportId, sjRows))
        return -1;
    FilterKeeper keepDefects(this, defects);
    const QString defectFilter = defectFilter4Report(importedReportId);
    if (defectFilter.isNull() || !narrowProjectModel(defects, defectFilter))
        return -1;
    QList<int> sjList;
    for (int r : qAsConst(sjRows)) {
        int sjDefectId = 0;
        if (!sjIntValue(sjModelEntryProgress->data(r, "id"), sjDefectId, "entry_progress", "id"))
            return -1;
        sjList.append(sjDefectId);
    }
    QList<int> rvlList;
    for (int r = 0; r < defects->rowCount(); ++r)
        rvlList.append(defects->data(r, "id", Qt::EditRole).toInt());
    // The ids paired on either side (those of the project in paired) leave
    // the two lists after the pairing pass.
    QSet<int> paired;
    QSet<int> pairedSj;
    bool changed = false;
    const QString updateStep = tr("Ein Mangel des Berichts %1 konnte nicht aktualisiert werden.").arg(RVLShared::shortened(number));

    const auto update = [&](int sjDefectRow, int rvlDefectId) {
        const int result = updateDefect(sjModelEntryProgress->record(sjDefectRow),
                                        defects->record(defects->rowById(rvlDefectId)), importVersionChanged,
                                        reportRow, userId, inspectionDate, unused, updatedPhotos, importedPhotos,
                                        deletedPhotos);
        if (result < 0) {
            failImport(updateStep);
            return false;
        }
        changed = changed || result > 0;
        return true;
    };

    // Nothing in the pairing pass reads the defect model again, so its rows
    // keep their places.
    const QHash<int, QList<int>> rowsBySjId = importVersionChanged ? QHash<int, QList<int>>() : rvlDefectRowsBySjId();
    for (int i = 0; i < sjRows.size(); ++i) {
        const int r = sjRows.at(i);
        const int sjDefectId = sjList.at(i);
        const QSqlRecord partner = importVersionChanged ? getRvlDefectByData(sjDefectId, paired)
                                                        : getRvlDefectById(sjDefectId, paired, rowsBySjId);
        if (importFailed())
            return -1;
        if (partner.isEmpty()) {
            // Offered for assignment; an only-new run imports it as it is.
            if (importVersionChanged && !onlyNew) {
                const QSqlRecord sjDefect = sjModelEntryProgress->record(r);
                const int companyRow =
                    sjModelCompany ? sjModelCompany->rowById(sjDefect.value("company_id").toInt()) : -1;
                unassignedDefects.append(new UnassignedDefectListItem(
                    number, sjDefectId, sjDefect.value("description").toString(),
                    companyRow < 0 ? QString("-") : RVLShared::getCompanyFormat(sjModelCompany, companyRow, " "),
                    sjDefect.value("roomname").toString(), sjDefect.value("roombook_number").toString(),
                    sjDefect.value("date").toDate(), sjDefect.value("image_cnt").toInt()));
            }
            continue;
        }
        const int partnerId = partner.value("id").toInt();
        paired.insert(partnerId);
        if (!onlyNew && !update(r, partnerId))
            return -1;
        // An only-new run leaves the partner as it is but for the journal's
        // new id: the next update pairs by id, and would otherwise take the
        // journal defect in a second time.
        const int partnerRow = defects->rowById(partnerId);
        if (onlyNew && defects->data(partnerRow, "site_journal_id", Qt::EditRole).toInt() != sjDefectId) {
            if (!defects->setData(partnerRow, "site_journal_id", sjDefectId, Qt::EditRole)) {
                failImport(updateStep, defects->lastError());
                return -1;
            }
            changed = true;
        }
        // Its photos paired by their data take their journal ids too, or
        // the next update would offer them for removal and take them in a
        // second time.
        if (onlyNew && importVersionChanged && takeSjPhotoIds(sjDefectId, partnerId) < 0)
            return -1;
        pairedSj.insert(sjDefectId);
    }
    const auto unpaired = [](const QList<int>& ids, const QSet<int>& pairedIds) {
        QList<int> left;
        for (int id : ids) {
            if (!pairedIds.contains(id))
                left.append(id);
        }
        return left;
    };
    sjList = unpaired(sjList, pairedSj);
    rvlList = unpaired(rvlList, paired);

    for (UnassignedDefectListItem* item : qAsConst(unassignedDefects)) {
        if (rvlList.isEmpty())
            break;
        item->candidateIds = rvlList;
        RVLShared::restoreCursor();
        RVLDataImportDefectAssignDialog dialog(project, item, mainWindowWidget());
        dialog.exec();
        RVLShared::setBusyCursor();
        const int chosen = dialog.selectedDefectId;
        if (chosen <= 0 || !rvlList.contains(chosen))
            continue;
        const int sjDefectRow = sjModelEntryProgress->rowById(item->sjDefectId);
        if (sjDefectRow < 0 || defects->rowById(chosen) < 0)
            continue;
        paired.insert(chosen);
        if (!update(sjDefectRow, chosen))
            return -1;
        sjList.removeAll(item->sjDefectId);
        rvlList.removeAll(chosen);
    }
    if (changed) {
        if (!submitProjectModel(defects, updateStep))
            return -1;
        modifiedProject = true;
    }

    // The deletion records of this report, set to it before every use.
    RVLSqlTableModel* deleted = project->modelDeletedDefect();
    FilterKeeper keepDeleted(this, deleted);
    if (deleted && !narrowProjectModel(deleted, filter4ImportedReport(importedReportId)))
        return -1;
    const QString deletedStep = tr("Die gelöschten Mängel konnten nicht gespeichert werden.");

    // Project defects gone from the journal: only where the journal's
    // defects are known by their ids, or where every journal defect of a
    // report exported anew found its partner.
    if (!onlyNew && (!importVersionChanged || (sjList.isEmpty() && !rvlList.isEmpty()))) {
        if (!deleted)
            return 1;
        // A record of a defect the user deleted lives only while its
        // journal defect is there without a partner.
        const QSet<int> unpairedSj(sjList.begin(), sjList.end());
        bool dropped = false;
        for (int r = deleted->rowCount() - 1; r >= 0; --r) {
            if (!unpairedSj.contains(deleted->data(r, "site_journal_id", Qt::EditRole).toInt())) {
                deleted->removeRows(r, 1, QModelIndex());
                dropped = true;
            }
        }
        if (dropped) {
            if (!submitProjectModel(deleted, deletedStep))
                return -1;
            modifiedProject = true;
        }

        QList<int> goners;
        bool kept = false;
        for (int id : qAsConst(rvlList)) {
            const int r = defects->rowById(id);
            if (r < 0 || defects->data(r, "delete_on_import", Qt::EditRole).toInt() == 0)
                continue;
            const QString text =
                tr("Der Mangel %1 wurde im Duduvidorar gelöscht.\nSoll dieser Mangel im Ravelund ebenfalls gelöscht "
                   "werden?\n")
                    .arg(RVLShared::shortened(defects->data(r, "number", Qt::EditRole).toString()));
            if (askUpdateQuestion(answerDeleteVanishedDefects, text,
                                  tr("Alle weiteren im Duduvidorar gelöschten Mängel genauso behandeln"),
                                  tr("Mangel im Ravelund löschen"))) {
                goners.append(id);
                continue;
            }
            // Kept: never offered again.
            if (!defects->setData(r, "delete_on_import", 0, Qt::EditRole)) {
                failImport(updateStep, defects->lastError());
                return -1;
            }
            modifiedProject = true;
            kept = true;
        }
        if (kept && !submitProjectModel(defects, updateStep))
            return -1;
        for (int i = goners.size() - 1; i >= 0; --i) {
            const int r = defects->rowById(goners.at(i));
            if (r >= 0 && deleteDefect(r, deletedDefects, deletedPhotos) < 0)
                return -1;
        }
    }

    // New journal defects, and those the user deleted when the answer says
    // so. The report's deletion records are looked up by journal id for
    // each of them, so they are read once, by their ids (the rows move
    // when the model is submitted); the first record of an id counts.
    QHash<int, QList<int>> deletedIds;
    if (deleted && !importVersionChanged) {
        for (int r = 0; r < deleted->rowCount(); ++r) {
            ++sjIdLookupRows;
            deletedIds[deleted->data(r, "site_journal_id", Qt::EditRole).toInt()].append(
                deleted->data(r, "id", Qt::EditRole).toInt());
        }
    }
    const auto deletedRowOf = [&deletedIds, deleted](int sjDefectId) {
        const auto ids = deletedIds.constFind(sjDefectId);
        return ids == deletedIds.constEnd() || ids->isEmpty() ? -1 : deleted->rowById(ids->first());
    };
    // The defects to take in are known once every question is answered;
    // they are then written with their ids in one block, in this order.
    QList<int> newRows;
    for (int sjDefectId : QList<int>(sjList)) {
        const int sjDefectRow = sjModelEntryProgress->rowById(sjDefectId);
        if (sjDefectRow < 0)
            continue;
        const int deletedRow = deletedRowOf(sjDefectId);
        if (deletedRow >= 0) {
            if (deleted->data(deletedRow, "restore_on_import", Qt::EditRole).toInt() == 0)
                continue;
            // The question comes once: the marker goes to 0 before the
            // answer is known, so a defect not taken in stays deleted.
            if (!deleted->setData(deletedRow, "restore_on_import", 0, Qt::EditRole)) {
                failImport(deletedStep, deleted->lastError());
                return -1;
            }
            modifiedProject = true;
            const QString deletedNumber = deleted->data(deletedRow, "number", Qt::EditRole).toString();
            if (!submitProjectModel(deleted, deletedStep))
                return -1;
            const QString text =
                tr("Der Mangel %1 wurde im Ravelund gelöscht.\nSoll dieser Mangel erneut importiert werden?\n")
                    .arg(RVLShared::shortened(deletedNumber));
            if (!askUpdateQuestion(answerReimportDeletedDefects, text,
                                   tr("Alle weiteren gelöschten Mängel genauso behandeln"),
                                   tr("Mangel erneut importieren")))
                continue;
            // Taken in again: the record of its deletion goes.
            deleted->removeRows(deletedRowOf(sjDefectId), 1, QModelIndex());
            deletedIds[sjDefectId].removeFirst();
            if (!submitProjectModel(deleted, deletedStep))
                return -1;
        }
        newRows.append(sjDefectRow);
    }
    if (!newRows.isEmpty() && !reserveDirectIds(0, newRows.size()))
        return -1;
    for (int sjDefectRow : qAsConst(newRows)) {
        importDefect(sjDefectRow, QHash<int, int>(), userId, inspectionDate, importedReportId, importedDefects,
                     importedPhotos);
        if (importFailed())
            return -1;
    }
    if (!writeReportPhotos())
        return -1;
    RVLSqlTableModel* photos = project->modelImageInfo();
    if (photos && photos->isDirty() && !submitProjectModel(photos, tr("Die Fotos konnten nicht gespeichert werden.")))
        return -1;
    if (defects->isDirty() && !submitProjectModel(defects, updateStep))
        return -1;
    return 0;
}
