// The update import run: the project saved first, the linked file opened,
// then in one project transaction the company walk and the report walk over
// two sorted lists that hold the journal side and the project side
// together, the summary with the offer to save, and the same again on a
// successor file the user accepts.
//
// Like the initial import the run is all or nothing: the first failure of
// a submit, a picture write or a journal read rolls everything back, the
// models read their tables again and one box names the cause. A journal
// that reads as empty, or that holds none of the reports imported from it,
// stops the run before anything is asked or deleted.

#include "import/RVLSiteJournalDataImport.h"

#include "project/RVLGlobals.h"
#include "project/RVLMainWindowInterface.h"
#include "project/RVLMessage.h"
#include "project/RVLProject.h"
#include "project/RVLShared.h"
#include "project/RVLSqlTableModel.h"
#include "widgets/RVLLinesMessageBox.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QPushButton>
#include <QScopeGuard>
#include <QSqlError>

#include <algorithm>

namespace {

// The counters of one run; only their sum decides whether it changed the
// project.
struct UpdateCounters {
    int companiesUpdated = 0;
    int companiesInserted = 0;
    int companiesDeleted = 0;
    int defectsImported = 0;
    int photosImported = 0;
    int photosUpdated = 0;
    int defectsDeleted = 0;
    int photosDeleted = 0;
    int unused = 0;

    bool any() const
    {
        return companiesUpdated + companiesInserted + companiesDeleted + defectsImported + photosImported
                   + photosUpdated + defectsDeleted + photosDeleted
               > 0;
    }
};

} // namespace

void RVLSiteJournalDataImport::updateImport(bool onlyNew, DataImportUpdateMode mode, bool fromApp)
{
    skippedDefects.clear();
    skippedCompanies.clear();
    skippedPhotoCount = 0;
    // The failure of an earlier run on this engine is not this run's.
    importFailure = QString();
    unreadablePhotos = 0;

    if (linkedToOtherSource(fromApp) || !saveBeforeImport(UpdateImportIcon))
        return;

    QString path = getSiteJournalDatabasePath(fromApp);
    bool chosenAnew = false;
    if (!fromApp) {
        QString text;
        if (path.isEmpty())
            text = tr("Zu diesem Projekt ist kein zugehöriges Duduvidorar gespeichert.\nBitte wählen Sie im folgenden "
                      "Dateidialog das Duduvidorar aus.\n");
        else if (!QFileInfo::exists(path))
            text = tr("Die Duduvidorar-Datei %1 existiert nicht.\nBitte wählen Sie im folgenden Dateidialog das "
                      "Duduvidorar aus.\n")
                       .arg(QDir::toNativeSeparators(path));
        if (!text.isEmpty()) {
            QMessageBox box(mainWindowWidget());
            setUpBox(box, messageTitle, UpdateImportIcon, QMessageBox::Critical, text);
            box.setStandardButtons(QMessageBox::Ok);
            RVLMessage::exec(box);
            chosenAnew = true;
        }
    }

    QString nextPath;
    int minReportId = -1;
    if (openSiteJournalDatabase(path, fromApp, false, nextPath, minReportId) != 0) {
        RVLShared::restoreCursor();
        return;
    }

    RVLShared::setBusyCursor();
    const bool wasModified = modifiedProject;
    runActive = true;
    bool stopped = false;
    bool done = false;
    if (!project->beginTransaction()) {
        failImport(tr("Die Projektdatei kann nicht gesperrt werden."), project->lastTransactionError());
    } else {
        done = updateSteps(onlyNew, fromApp, fromApp || chosenAnew, path, &stopped);
        if (!done && !stopped && !importFailed())
            failImport(tr("Die Duduvidorar-Datei kann nicht gelesen werden."));
    }
    runActive = false;
    bool committed = false;
    if (done) {
        // Models that still read their rows lazily keep reading after the
        // commit; only a rollback needs them read to the end.
        committed = project->endTransaction();
        if (!committed)
            failImport(tr("Die Änderungen konnten nicht in die Projektdatei geschrieben werden."),
                       project->lastTransactionError());
    }
    if (!committed) {
        // The walk narrowed the defect models to one report.
        if (sjModelEntryProgress)
            sjModelEntryProgress->setFilter(QString(""));
        if (RVLSqlTableModel* defects = project->modelDefect())
            defects->setFilter(QString(""));
        undoImport(wasModified, !done);
    }
    pictureStatements = PictureStatements();
    RVLShared::restoreCursor();
    enableDefectTableView();
    clearUnassignedDefectList();

    if (stopped) {
        closeSiteJournalDatabase();
        return;
    }
    if (!committed) {
        closeSiteJournalDatabase();
        RVLMessage::critical(mainWindowWidget(), messageTitle,
                             tr("Die Aktualisierung aus dem Duduvidorar ist fehlgeschlagen. Es wurde nichts "
                                "geändert.\n\n%1")
                                 .arg(importFailure));
        return;
    }

    if (mode == RequestedUpdate || modifiedProject || !skippedDefects.isEmpty() || !skippedCompanies.isEmpty()
        || skippedPhotoCount > 0)
        showUpdateSummary();

    const bool successor = !fromApp && check4successiveSiteJournalDatabase();
    closeSiteJournalDatabase();
    if (!successor)
        return;
    mainWindowInterface()->updateDataImportMenu();
    // The successor is read against the saved project; without the save
    // the chain ends here, the link to the successor kept.
    if (!saveProjectNow())
        return;
    updateImport(onlyNew, mode, fromApp);
}

bool RVLSiteJournalDataImport::linkedToOtherSource(bool fromApp)
{
    const QString other = getSiteJournalDatabasePath(!fromApp);
    if (other.isNull())
        return false;
    QMessageBox box(mainWindowWidget());
    setUpBox(box, messageTitle, UpdateImportIcon, QMessageBox::Warning,
             (fromApp ? tr("Das Projekt ist mit dem Duduvidorar\n%1\nverknüpft. Es kann nicht zusätzlich aus einer "
                           "Datei der App aktualisiert werden.")
                      : tr("Das Projekt ist mit der Datei der App\n%1\nverknüpft. Es kann nicht zusätzlich aus einem "
                           "Duduvidorar aktualisiert werden."))
                 .arg(QDir::toNativeSeparators(other)));
    box.setStandardButtons(QMessageBox::Ok);
    RVLMessage::exec(box);
    return true;
}

bool RVLSiteJournalDataImport::updateSteps(bool onlyNew, bool fromApp, bool storePath, const QString& path,
                                           bool* stopped)
{
    if (storePath) {
        if (!storeSiteJournalDatabasePath(path, fromApp)) {
            failImport(tr("Die Verknüpfung mit der Datei konnte nicht gespeichert werden."),
                       project->modelMeta() ? project->modelMeta()->lastError() : QSqlError());
            return false;
        }
        modifiedProject = true;
    }
    if (!initSiteJournalModels())
        return false;
    disableDefectTableView();

    return updateWalks(onlyNew, path, stopped);
}

bool RVLSiteJournalDataImport::updateWalks(bool onlyNew, const QString& path, bool* stopped)
{
    // The report list is filled before the companies are walked: a journal
    // that holds none of the imported reports must stop the run before the
    // first question.
    QList<ReportListItem*> reports;
    const int filled = fillReportList(reports);
    if (filled == -1)
        failImport(tr("Das Projekt ist nicht geöffnet."));
    if (filled != 0) {
        clearReportList(reports);
        return false;
    }
    std::sort(reports.begin(), reports.end(),
              [](const ReportListItem* a, const ReportListItem* b) { return sortReportList(a, b); });
    bool ok = true;
    if (journalReadsAsOther(path, reports)) {
        *stopped = true;
        ok = false;
    }
    UpdateCounters count;
    ok = ok && walkCompanies(onlyNew, count.companiesInserted, count.companiesUpdated, count.companiesDeleted)
         && walkReports(onlyNew, reports, count.defectsImported, count.photosImported, count.photosUpdated,
                        count.defectsDeleted, count.photosDeleted);
    clearReportList(reports);
    if (ok && count.any())
        modifiedProject = true;
    return ok;
}

bool RVLSiteJournalDataImport::journalReadsAsOther(const QString& path, const QList<ReportListItem*>& reports)
{
    // The reports that should be in the file: those imported from it, not
    // those of the file before it.
    const int lowest = getLowestSiteJournalReportId();
    bool expected = false;
    bool paired = false;
    for (int i = 0; i < reports.size(); ++i) {
        const ReportListItem* item = reports.at(i);
        if (item->source != SourceProject || (lowest >= 0 && item->reportId < lowest))
            continue;
        expected = true;
        paired = paired || (i > 0 && reportsBelongTogether(reports.at(i - 1), item));
    }
    bool other = expected && !paired;
    if (!other && sjModelCompany->rowCount() == 0 && sjModelEntry->rowCount() == 0) {
        // No reports and no companies: only the project's imported
        // companies are left to lose.
        if (RVLSqlTableModel* companies = project->modelCompany()) {
            companies->fetch_all();
            for (int row = 0; row < companies->rowCount() && !other; ++row)
                other = companies->data(row, "site_journal_id", Qt::EditRole).toInt() > 0;
        }
    }
    if (!other)
        return false;
    QMessageBox box(mainWindowWidget());
    setUpBox(box, messageTitle, UpdateImportIcon, QMessageBox::Warning,
             tr("Die Datei %1 enthält keinen der Berichte, die aus ihr importiert wurden. Wurde eine andere Datei "
                "gewählt? Es wurde nichts geändert.")
                 .arg(QDir::toNativeSeparators(path)));
    box.setStandardButtons(QMessageBox::Ok);
    RVLShared::restoreCursor();
    RVLMessage::exec(box);
    RVLShared::setBusyCursor();
    return true;
}

bool RVLSiteJournalDataImport::walkReports(bool onlyNew, const QList<ReportListItem*>& list, int& defectsImported,
                                           int& photosImported, int& photosUpdated, int& defectsDeleted,
                                           int& photosDeleted)
{
    const int n = list.size();
    const auto together = [&list, n](int a, int b) {
        return a >= 0 && b < n && reportsBelongTogether(list.at(a), list.at(b));
    };
    const auto fromJournal = [&list](int i) { return list.at(i)->source == SourceJournal; };
    // A model without changes is not submitted: a submit reads the whole
    // table again, which after every report would cost more than the walk.
    const auto submitChanges = [this](RVLSqlTableModel* model, const QString& step) {
        return (model && !model->isDirty()) || submitProjectModel(model, step);
    };
    const auto submitReportModels = [this, &submitChanges](bool withReports) {
        return submitChanges(project->modelImageInfo(), tr("Die Fotos konnten nicht gespeichert werden."))
               && submitChanges(project->modelDefect(), tr("Die Mängel konnten nicht gespeichert werden."))
               && (!withReports
                   || submitChanges(project->modelImportedReport(),
                                    tr("Die Berichte konnten nicht gespeichert werden.")));
    };

    // Reports, defects and photo entries are written straight into their
    // tables, and the models read them once, after the walk.
    DirectWritesScope writes(this);
    if (!writes.ok())
        return false;

    // New reports, their ids and those of their defects in one block each.
    QVector<int> newReportRows;
    for (int i = 0; i < n; ++i) {
        if (fromJournal(i) && !together(i, i + 1))
            newReportRows.append(sjModelEntry->rowById(list.at(i)->reportId));
    }
    if (!reserveDirectIds4Reports(newReportRows))
        return false;
    const QHash<int, int> noCompanyMap;
    for (int row : qAsConst(newReportRows)) {
        importReport(row, noCompanyMap, defectsImported, photosImported, false);
        if (importFailed())
            return false;
    }

    // Reports gone from the journal; those below the lowest report id came
    // from the file before it and stay.
    if (!onlyNew) {
        const int lowest = getLowestSiteJournalReportId();
        for (int i = 0; i < n; ++i) {
            if (fromJournal(i) || together(i - 1, i) || (lowest >= 0 && list.at(i)->reportId < lowest))
                continue;
            if (deleteReport(list.at(i)->reportId, defectsDeleted, photosDeleted) < 0 || importFailed())
                return false;
        }
        if (!submitReportModels(true))
            return false;
    }

    // Reports on both sides, also with onlyNew: their new defects come in.
    // Each report, and each defect in it, narrows the photo and deletion
    // models to its own rows; held here, they are set back once after the
    // last report instead of reading their whole tables after each. The
    // report model, read whole by the first report, stays so for the
    // others.
    {
        FilterKeeper keepPhotos(this, project->modelImageInfo());
        FilterKeeper keepDeletedPhotos(this, project->modelDeletedImageInfo());
        FilterKeeper keepDeletedDefects(this, project->modelDeletedDefect());
        FilterKeeper keepDefects(this, project->modelDefect());
        FilterKeeper keepReports(this, project->modelImportedReport());
        // The photos of all reports' defects are read once.
        PhotoSnapshotScope photoSnapshotScope(this);
        int unused = 0;
        for (int i = 0; i + 1 < n; ++i) {
            if (!fromJournal(i) || !together(i, i + 1))
                continue;
            const ReportListItem* journal = list.at(i);
            const ReportListItem* imported = list.at(i + 1);
            // Locked in the journal, and already when it was last imported.
            if (journal->locked != 0 && imported->locked != 0)
                continue;
            const bool importVersionChanged =
                !journal->importVersion.isNull() && journal->importVersion != imported->importVersion;
            if (updateReport(onlyNew, journal->reportId, imported->importedReportId, importVersionChanged, unused,
                             photosUpdated, defectsImported, photosImported, defectsDeleted, photosDeleted)
                    < 0
                || importFailed() || !submitReportModels(true))
                return false;
        }
    }
    // Each report narrows the project's defect model anew, so it is widened
    // once, after the last. (The journal's defects are read once, all of
    // them, and found through their index.)
    return widenDefectFilters() && submitReportModels(false) && writes.end();
}

// The reports' narrowing of the project's defect model undone, read again
// only when it is still in place.
bool RVLSiteJournalDataImport::widenDefectFilters()
{
    RVLSqlTableModel* defects = project->modelDefect();
    if (defects && !defects->filter().isEmpty()) {
        defects->setFilter(QString(""));
        if (!defects->select()) {
            failImport(tr("Das Projekt kann nicht gelesen werden."), defects->lastError());
            return false;
        }
    }
    return true;
}

void RVLSiteJournalDataImport::clearReportList(QList<ReportListItem*>& list)
{
    qDeleteAll(list);
    list.clear();
}

bool RVLSiteJournalDataImport::walkCompanies(bool onlyNew, int& inserted, int& updated, int& deleted)
{
    CompanyWalk walk;
    beginCompanyWalk(walk);
    const auto endWalk = qScopeGuard([this] { companyWalk = nullptr; });
    QVector<CompanyEntry> list;
    if (!fillCompanyEntries(list))
        return false;
    sortCompanyEntries(list);
    const int n = list.size();
    const auto sameId = [&list](int a, int b) { return list.at(a).key == list.at(b).key; };
    const auto fromJournal = [&list](int i) { return list.at(i).source == SourceJournal; };

    if (!onlyNew) {
        for (int i = 0; i + 1 < n && !importFailed(); ++i) {
            if (!fromJournal(i) || fromJournal(i + 1) || !sameId(i, i + 1))
                continue;
            // A pair that carries the same texts has nothing to update or
            // to report.
            if (walkPairSame(list.at(i), list.at(i + 1)))
                continue;
            if (list.at(i + 1).modified != 0)
                addSkippedCompanyEntry(list.at(i), list.at(i + 1));
            else if (updateCompanyEntry(list.at(i), list.at(i + 1)) > 0)
                ++updated;
        }
    }
    for (int i = 0; i < n && !importFailed(); ++i) {
        if (fromJournal(i) && !(i + 1 < n && sameId(i, i + 1)) && insertCompanyEntry(list.at(i)) > 0)
            ++inserted;
    }
    const QString companyStep = tr("Die Firmen konnten nicht gespeichert werden.");
    if (importFailed() || !submitProjectModel(project->modelImportedClosedReportCompany(), companyStep)
        || !submitProjectModel(project->modelDeletedCompany(), companyStep))
        return false;
    if (!onlyNew) {
        for (int i = 0; i < n && !importFailed(); ++i) {
            if (!fromJournal(i) && !(i > 0 && sameId(i - 1, i)) && deleteCompanyEntry(list.at(i)) > 0)
                ++deleted;
        }
    }
    // The new companies go in after the last pass, when no row of the
    // list is needed any more. The company list is then read again as
    // after opening the project, unless it holds changes of its own, which
    // its submit writes and reads back.
    if (importFailed() || !writeNewCompanies())
        return false;
    RVLSqlTableModel* companies = project->modelCompany();
    if (companies && !companies->isDirty()) {
        if (!companies->select()) {
            failImport(companyStep, companies->lastError());
            return false;
        }
    } else if (!submitProjectModel(companies, companyStep)) {
        return false;
    }
    return submitProjectModel(project->modelImportedClosedReportCompany(), companyStep)
           && submitProjectModel(project->modelDeletedCompany(), companyStep);
}

void RVLSiteJournalDataImport::showUpdateSummary()
{
    QString text = tr("Die Daten wurden aktualisiert.");
    if (!skippedDefects.isEmpty()) {
        text += tr("\n\nFolgende Mängel wurden nicht aktualisiert, da sie bereits im Ravelund geändert wurden:\n\n");
        skippedDefects.sort(Qt::CaseSensitive);
        for (const QString& defect : qAsConst(skippedDefects))
            text += tr("Mangel ") + defect + "\n";
    }
    if (!skippedCompanies.isEmpty()) {
        text += tr("\nFolgende Firmen wurden nicht aktualisiert, da sie bereits im Ravelund geändert wurden:\n\n");
        skippedCompanies.sort(Qt::CaseSensitive);
        for (const QString& company : qAsConst(skippedCompanies))
            text += company + "\n";
    }
    if (skippedPhotoCount == 1)
        text += tr("\n1 Foto wurde nicht aktualisiert, da es bereits im Ravelund geändert wurde.\n");
    else if (skippedPhotoCount > 1)
        text += tr("\n%1 Fotos wurden nicht aktualisiert, da sie bereits im Ravelund geändert wurden.\n")
                    .arg(skippedPhotoCount);
    if (unreadablePhotos == 1)
        text += tr("\n1 Foto wurde nicht übernommen, weil sein Bild nicht gelesen werden konnte.\n");
    else if (unreadablePhotos > 1)
        text += tr("\n%1 Fotos wurden nicht übernommen, weil ihre Bilder nicht gelesen werden konnten.\n")
                    .arg(unreadablePhotos);

    // One line for each defect and company left alone: a long list scrolls
    // inside the box.
    RVLLinesMessageBox box(mainWindowWidget());
    setUpBox(box, messageTitle, UpdateImportIcon, QMessageBox::Information, text);
    box.setLeastWidth(250);
    QPushButton* save = nullptr;
    if (modifiedProject) {
        save = box.addButton(tr("Jetzt speichern"), QMessageBox::AcceptRole);
        box.addButton(tr("Später speichern"), QMessageBox::RejectRole);
    } else {
        box.setStandardButtons(QMessageBox::Ok);
    }
    RVLMessage::exec(box);
    if (save && box.clickedButton() == save)
        saveProjectNow();
}

void RVLSiteJournalDataImport::clearUnassignedDefectList()
{
    qDeleteAll(unassignedDefects);
    unassignedDefects.clear();
}

bool RVLSiteJournalDataImport::askUpdateOnlyNew(QWidget* parent, const QString& title, bool& onlyNew)
{
    RVLLinesMessageBox box(parent);
    box.setWindowTitle(title);
    box.setIcon(QMessageBox::Information);
    box.setWindowIcon(QIcon(UpdateImportIcon));
    box.setText(tr("\nMängel und Firmen aus dem Duduvidorar werden aktualisiert:\n\n"
                   "- neue Mängel / Firmen werden in den Ravelund übernommen\n"
                   "- Änderungen an Mängeln / Firmen werden in den Ravelund übernommen, \n"
                   "  wenn der betroffene Datensatz im Ravelund nicht geändert wurde\n"
                   "- im Duduvidorar gelöschte Mängel / Firmen können im Ravelund gelöscht werden\n"
                   "- im Ravelund gelöschte Mängel / Firmen können erneut importiert werden\n"));
    auto* onlyNewBox = new QCheckBox(tr("Nur neue Mängel und Firmen importieren"));
    box.setCheckBox(onlyNewBox);
    box.setLeastWidth(550);
    QPushButton* ok = box.addButton(tr("OK"), QMessageBox::AcceptRole);
    box.addButton(tr("Abbrechen"), QMessageBox::RejectRole);
    RVLMessage::exec(box);
    if (box.clickedButton() != ok)
        return false;
    onlyNew = onlyNewBox->isChecked();
    return true;
}
