// One defect of a linked journal and its project defect: finding the
// partner, bringing it up to date unless the user changed it, and deleting
// a project defect with everything that hangs on it.

#include "import/RVLSiteJournalDataImport.h"

#include "project/RVLGlobals.h"
#include "project/RVLProject.h"
#include "project/RVLShared.h"
#include "project/RVLSqlTableModel.h"

#include <QModelIndex>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTextDocument>
#include <QVariant>

namespace {

// An invalid date becomes a null QVariant typed as a date, so writing it clears the column. A
// journal defect without a deadline empties correction_date in this way.
QVariant dateOrNull(const QDate& date)
{
    return date.isValid() ? QVariant(date) : QVariant(QVariant::Date);
}

// No company is NULL, never an id that names no company.
QVariant companyOrNull(int companyId)
{
    return companyId > 0 ? QVariant(companyId) : QVariant(QVariant::Int);
}

// NULL reads as 0, the number sjDefectChanges uses for no company, so the two can be compared
// directly. A stored 0 looks the same from here, so whoever must tell them apart has to test
// isNull as well.
int storedCompany(const QVariant& value)
{
    return value.isNull() ? 0 : value.toInt();
}

} // namespace

// Brings a project description to the plain form in which the journal's text is compared. A stored
// "<b>Riss</b>" gives "Riss" and so equals a journal text "Riss"; formatting alone never counts as
// a difference.
QString RVLSiteJournalDataImport::descriptionText(const QString& stored)
{
    // The import stores the journal's plain text as it is; read as HTML its
    // line breaks would melt into blanks, and every update would take the
    // unchanged text for a changed one.
    if (!Qt::mightBeRichText(stored))
        return stored;
    QTextDocument document;
    document.setHtml(stored);
    return document.toPlainText();
}

// --- look-ups ------------------------------------------------------------------------

QHash<int, QList<int>> RVLSiteJournalDataImport::rvlDefectRowsBySjId()
{
    QHash<int, QList<int>> rows;
    RVLSqlTableModel* defects = project->modelDefect();
    if (!defects)
        return rows;
    // The model reads its rows on demand, and rowCount knows only those read so far. Without this,
    // later defects would be absent from the map and would look as if they had no partner.
    defects->fetch_all();
    // Rows are appended in rising order, and getRvlDefectById relies on that to return the first
    // one. Defects whose site_journal_id is NULL gather under key 0.
    for (int row = 0; row < defects->rowCount(); ++row)
        rows[defects->data(row, "site_journal_id", Qt::EditRole).toInt()].append(row);
    return rows;
}

// Pairs by the journal's id. If the map holds rows 3 and 8 for an id and the defect in row 3 is
// already in paired, row 8 is returned. An empty record means that no unpaired defect carries the
// id.
QSqlRecord RVLSiteJournalDataImport::getRvlDefectById(int sjDefectId, const QSet<int>& paired,
                                                      const QHash<int, QList<int>>& rowsBySjId)
{
    RVLSqlTableModel* defects = project->modelDefect();
    if (!defects)
        return QSqlRecord();
    // The first row of the model that still carries the id, as a walk over
    // all rows would find it.
    for (int row : rowsBySjId.value(sjDefectId)) {
        // The map is a snapshot, while updateDefect may since have given a defect a new
        // site_journal_id. The id is therefore read again from the model before the row counts as
        // a match.
        if (defects->data(row, "site_journal_id", Qt::EditRole).toInt() == sjDefectId
            && !paired.contains(defects->data(row, "id", Qt::EditRole).toInt()))
            return defects->record(row);
    }
    return QSqlRecord();
}

// Looks for a partner without using the id, in three passes: same description and room, then one
// of the two backed by other fields, then the photos. Each pass goes through all candidates before
// a weaker one starts, so a full match in a late row wins over a partial match in an early one.
QSqlRecord RVLSiteJournalDataImport::getRvlDefectByData(int sjDefectId, const QSet<int>& paired)
{
    const int sjRow = sjModelEntryProgress ? sjModelEntryProgress->rowById(sjDefectId) : -1;
    RVLSqlTableModel* defects = project->modelDefect();
    if (sjRow < 0 || !defects)
        return QSqlRecord();
    const QSqlRecord sjDefect = sjModelEntryProgress->record(sjRow);
    if (sjDefect.isEmpty())
        return QSqlRecord();
    defects->fetch_all();
    QList<int> candidates;
    for (int row = 0; row < defects->rowCount(); ++row) {
        // Defects already paired are left out, so that two journal defects with the same texts
        // cannot both claim one project defect.
        if (!paired.contains(defects->data(row, "id", Qt::EditRole).toInt()))
            candidates.append(row);
    }

    const QString description = sjDefect.value("description").toString();
    const QString roomName = sjDefect.value("roomname").toString();
    // Only the project's side is converted; the journal's description is taken as plain text
    // already.
    const auto sameDescription = [&](int row) {
        return descriptionText(defects->data(row, "description", Qt::EditRole).toString()) == description;
    };
    const auto sameRoom = [&](int row) { return defects->data(row, "roomname", Qt::EditRole).toString() == roomName; };

    for (int row : qAsConst(candidates)) {
        if (sameDescription(row) && sameRoom(row))
            return defects->record(row);
    }

    const QSqlRecord sjCompany = sjCompanyRecord(sjDefect.value("company_id").toInt());
    RVLSqlTableModel* companies = project->modelCompany();
    for (int row : qAsConst(candidates)) {
        // Exactly one of the two must match here. Both matching would have returned in the pass
        // above, and neither matching is too little for the remaining fields to make up for.
        if (sameDescription(row) == sameRoom(row))
            continue;
        if (defects->data(row, "roombook_number", Qt::EditRole).toString()
            != sjDefect.value("roombook_number").toString())
            continue;
        if (storedDate(defects->data(row, "correction_date", Qt::EditRole)) != sjDefect.value("date").toDate())
            continue;
        // Where neither side finds a company, two empty records are compared. compareCompanies
        // reads a missing field as empty and calls them equal, so two defects without a company
        // can still match.
        const int companyRow =
            companies ? companies->rowById(storedCompany(defects->data(row, "company_id", Qt::EditRole))) : -1;
        if (compareCompanies(sjCompany, companyRow < 0 ? QSqlRecord() : companies->record(companyRow)))
            return defects->record(row);
    }

    for (int row : qAsConst(candidates)) {
        const int rvlDefectId = defects->data(row, "id", Qt::EditRole).toInt();
        // The photo comparison reads other models; the row stays valid,
        // since nothing here reads the defect model again.
        const int same = comparePhotos4Defect(sjDefectId, rvlDefectId);
        // This empty record looks just like "no partner found". The caller must ask importFailed()
        // before it treats the journal defect as new.
        if (importFailed())
            return QSqlRecord();
        // Only a result of exactly 1 is a match; any other value moves on to the next candidate.
        if (same == 1)
            return defects->record(defects->rowById(rvlDefectId));
    }
    return QSqlRecord();
}

// Gives -2 when there is no model of deleted defects, otherwise whatever rowBySiteJournalId finds;
// a value of 0 or above is a row of that model.
int RVLSiteJournalDataImport::getRvlDeletedDefectById(int sjDefectId)
{
    RVLSqlTableModel* deleted = project->modelDeletedDefect();
    if (!deleted)
        return -2;
    return rowBySiteJournalId(deleted, sjDefectId);
}

// --- the update of one defect ------------------------------------------------------

QList<QPair<QString, QVariant>> RVLSiteJournalDataImport::sjDefectChanges(const QSqlRecord& sjDefect, int row,
                                                                          const QString& userId,
                                                                          const QDate& inspectionDate,
                                                                          int importedReportId)
{
    RVLSqlTableModel* defects = project->modelDefect();
    // Collects the differences without writing anything. updateDefect writes the list, while
    // addSkippedDefect only asks whether it is empty, so both share one idea of what counts as
    // changed.
    QList<QPair<QString, QVariant>> changes;
    const auto text = [&](const char* column) { return defects->data(row, column, Qt::EditRole).toString(); };
    const auto date = [&](const char* column) { return storedDate(defects->data(row, column, Qt::EditRole)); };
    const auto number = [&](const char* column) { return defects->data(row, column, Qt::EditRole).toInt(); };

    const QString description = sjDefect.value("description").toString();
    // While the plain texts agree, the project keeps its own formatting. As soon as they differ,
    // the journal's plain text replaces the stored description, formatting included.
    if (descriptionText(text("description")) != description)
        changes.append({"description", description});
    for (const char* column : {"roomname", "roombook_number"}) {
        const QString value = sjDefect.value(column).toString();
        if (text(column) != value)
            changes.append({column, value});
    }
    const QDate deadline = sjDefect.value("date").toDate();
    if (date("correction_date") != deadline)
        changes.append({"correction_date", dateOrNull(deadline)});
    if (text("user_id") != userId)
        changes.append({"user_id", userId});
    if (date("creation_date") != inspectionDate)
        changes.append({"creation_date", dateOrNull(inspectionDate)});
    // A negative answer from getRvlCompanyId becomes 0, which stands for no company below.
    const int companyId = qMax(getRvlCompanyId(sjDefect.value("company_id").toInt()), 0);
    // The second condition catches a stored 0: as a number it equals companyId 0, yet it is not
    // NULL. It is rewritten as NULL once, and the next update then finds no difference.
    if (storedCompany(defects->data(row, "company_id", Qt::EditRole)) != companyId
        || (companyId == 0 && !defects->data(row, "company_id", Qt::EditRole).isNull()))
        changes.append({"company_id", companyOrNull(companyId)});
    const int sjDefectId = sjDefect.value("id").toInt();
    if (number("site_journal_id") != sjDefectId)
        changes.append({"site_journal_id", sjDefectId});
    // A negative report id leaves this column out. addSkippedDefect passes -1, since belonging to
    // another report is no journal data that the user would miss.
    if (importedReportId >= 0 && number("imported_report_id") != importedReportId)
        changes.append({"imported_report_id", importedReportId});
    return changes;
}

void RVLSiteJournalDataImport::addSkippedDefect(QSqlRecord sjDefect, QSqlRecord rvlDefect, QString userId,
                                                QDate inspectionDate)
{
    RVLSqlTableModel* defects = project->modelDefect();
    if (!defects || sjDefect.isEmpty())
        return;
    const int row = defects->rowById(rvlDefect.value("id").toInt());
    if (row < 0)
        return;
    // The project lost nothing when the changed defect carries the
    // journal's data anyway.
    if (sjDefectChanges(sjDefect, row, userId, inspectionDate, -1).isEmpty())
        return;
    const QString number = defects->data(row, "number", Qt::EditRole).toString();
    // The list names defects by their number, so one without a number is not listed.
    if (!number.isEmpty())
        skippedDefects.append(number);
}

// Returns 1 when the defect's row was changed, 0 when it was not, and -1 on failure. A defect the
// user changed takes at most the journal's new ids; any other is brought to the journal's data and
// then has its photos updated.
int RVLSiteJournalDataImport::updateDefect(QSqlRecord sjDefect, QSqlRecord rvlDefect, bool importVersionChanged,
                                           int reportRow, QString userId, QDate inspectionDate, int& unused,
                                           int& updatedPhotos, int& importedPhotos, int& deletedPhotos)
{
    Q_UNUSED(unused)
    RVLSqlTableModel* reports = project->modelImportedReport();
    RVLSqlTableModel* defects = project->modelDefect();
    if (sjDefect.isEmpty() || rvlDefect.isEmpty() || reportRow < 0 || !reports || !defects || importFailed())
        return -1;
    const int rvlDefectId = rvlDefect.value("id").toInt();
    const int row = defects->rowById(rvlDefectId);
    if (row < 0)
        return -1;
    if (defects->data(row, "site_journal_data_modified", Qt::EditRole).toInt() != 0) {
        // A partner found by its data takes the journal's new id, also when
        // the user changed it: the next update pairs by id again, and would
        // otherwise take its journal defect in a second time.
        const int sjDefectId = sjDefect.value("id").toInt();
        const bool renumbered = defects->data(row, "site_journal_id", Qt::EditRole).toInt() != sjDefectId;
        if (renumbered && !defects->setData(row, "site_journal_id", sjDefectId, Qt::EditRole)) {
            failImport(tr("Der Mangel %1 konnte nicht zugeordnet werden.")
                           .arg(RVLShared::shortened(defects->data(row, "number", Qt::EditRole).toString())),
                       defects->lastError());
            return -1;
        }
        // Its photos are left as they are but for the journal's new ids.
        if (importVersionChanged && takeSjPhotoIds(sjDefectId, rvlDefectId) < 0)
            return -1;
        // Comes after the new id is set, because sjDefectChanges compares site_journal_id too. The
        // other way round, a defect differing only in its id would be reported as skipped.
        addSkippedDefect(sjDefect, rvlDefect, userId, inspectionDate);
        return renumbered ? 1 : 0;
    }

    const int importedReportId = reports->data(reportRow, "id", Qt::EditRole).toInt();
    bool changed = false;
    // The list is complete before the first setData, so no write influences a later comparison.
    for (const auto& change : sjDefectChanges(sjDefect, row, userId, inspectionDate, importedReportId)) {
        if (!defects->setData(row, change.first, change.second, Qt::EditRole)) {
            failImport(tr("Der Mangel %1 konnte nicht aktualisiert werden.")
                           .arg(RVLShared::shortened(defects->data(row, "number", Qt::EditRole).toString())),
                       defects->lastError());
            return -1;
        }
        changed = true;
    }

    // The counters are running totals handed in by the caller. Only the copies show whether this
    // defect's photos were added or removed: 12 imported before and 14 after means two new ones
    // and a recount.
    const int imported = importedPhotos;
    const int deleted = deletedPhotos;
    if (updatePhotos4Defect(sjDefect.value("id").toInt(), rvlDefectId, importVersionChanged, updatedPhotos,
                            importedPhotos, deletedPhotos)
            < 0
        || importFailed())
        return -1;
    // One photo added and one removed also leads here, but the count then comes out the same and
    // image_cnt is not written.
    if (imported != importedPhotos || deleted != deletedPhotos) {
        QSqlQuery query(RVLProject::database());
        query.prepare("SELECT COUNT(*) FROM photo_info WHERE defect_id = :defect");
        query.bindValue(":defect", rvlDefectId);
        if (!query.exec() || !query.next()) {
            failImport(tr("Die Fotos eines Mangels konnten nicht gezählt werden."), query.lastError());
            return -1;
        }
        const int count = query.value(0).toInt();
        // The row is looked up again by id, since the photo update has run since the first
        // look-up.
        const int countRow = defects->rowById(rvlDefectId);
        if (defects->data(countRow, "image_cnt", Qt::EditRole).toInt() != count) {
            if (!defects->setData(countRow, "image_cnt", count, Qt::EditRole)) {
                failImport(tr("Die Zahl der Fotos eines Mangels konnte nicht gesetzt werden."),
                           defects->lastError());
                return -1;
            }
            changed = true;
        }
    }
    // Speaks of the defect's own row only. Photos updated without a change in their number show in
    // updatedPhotos, not here.
    return changed ? 1 : 0;
}

// --- deletion ----------------------------------------------------------------------

int RVLSiteJournalDataImport::deleteDefect(int row, int& deletedDefects, int& deletedPhotos)
{
    // Removes the dependent rows first and the defect last, stopping at the first failure. Success
    // is 0, not a count; the counts go into the two reference parameters.
    RVLSqlTableModel* defects = project->modelDefect();
    if (row < 0 || !defects || importFailed())
        return -1;
    const int defectId = defects->data(row, "id", Qt::EditRole).toInt();
    // A NULL id reads as 0. The deletions below select by this id, so it must name a real defect.
    if (defectId <= 0)
        return -1;
    const QString number = defects->data(row, "number", Qt::EditRole).toString();
    // Built now because the number can no longer be read from the model once the row is removed.
    const QString step = tr("Der Mangel %1 konnte nicht gelöscht werden.").arg(RVLShared::shortened(number));
    photosTouched(defectId);

    // What hangs on the defect goes in one statement per table.
    QSqlError error;
    // Required by the calls but not passed on: of the dependent rows, only the photos are counted
    // for the caller.
    int removed = 0;
    for (RVLSqlTableModel* model : {project->modelMarker(), project->modelMarkerText()}) {
        if (!project->deleteRowsOfDefect(model, defectId, &error, &removed)) {
            failImport(step, error);
            return -1;
        }
    }
    int photoRows = 0;
    if (!project->deletePhotosOfDefect(defectId, &error, &photoRows)) {
        failImport(step, error);
        return -1;
    }
    deletedPhotos += photoRows;
    // The records of photos the user deleted would name a defect that is
    // no more.
    if (!project->deleteRowsOfDefect(project->modelDeletedImageInfo(), defectId, &error, &removed)) {
        failImport(step, error);
        return -1;
    }

    if (!defects->removeRows(row, 1, QModelIndex(), false)) {
        failImport(step, defects->lastError());
        return -1;
    }
    // Submitted at once rather than at the end of a run. Row numbers taken earlier, such as those
    // from rvlDefectRowsBySjId, may no longer fit afterwards.
    if (!submitProjectModel(defects, step))
        return -1;
    modifiedProject = true;
    // Counted only after the submit has succeeded, so a failed deletion never appears in the
    // total.
    ++deletedDefects;
    return 0;
}
