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

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QIcon>
#include <QPushButton>
#include <QSpacerItem>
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

void widenBox(QMessageBox& box, int width)
{
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Expanding), grid->rowCount(), 0, 1,
                      grid->columnCount());
}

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
    if (openSiteJournalDatabase(path, fromApp, false, nextPath, minReportId) != 0)
        return;

    RVLShared::setBusyCursor();
    const bool wasModified = modifiedProject;
    runActive = true;
    bool stopped = false;
    bool done = false;
    if (!project->beginTransaction()) {
        failImport(tr("Die Projektdatei kann nicht gesperrt werden."), project->lastTransactionError().text());
    } else {
        done = updateSteps(onlyNew, fromApp, fromApp || chosenAnew, path, &stopped);
        if (!done && !stopped && !importFailed())
            failImport(tr("Die Duduvidorar-Datei kann nicht gelesen werden."));
    }
    runActive = false;
    bool committed = false;
    if (done) {
        project->finishModelQueries();
        committed = project->endTransaction();
        if (!committed)
            failImport(tr("Die Änderungen konnten nicht in die Projektdatei geschrieben werden."),
                       project->lastTransactionError().text());
    }
    if (!committed) {
        // The walk narrowed the defect models to one report.
        if (sjModelEntryProgress)
            sjModelEntryProgress->setFilter(QString(""));
        if (RVLSqlTableModel* defects = project->modelDefect())
            defects->setFilter(QString(""));
        undoImport(wasModified, !done);
    }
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
                       project->modelMeta() ? project->modelMeta()->lastError().text() : QString());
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
    if (journalReadsAsOther(path)) {
        *stopped = true;
        return false;
    }
    UpdateCounters count;
    if (!walkCompanies(onlyNew, count.companiesInserted, count.companiesUpdated, count.companiesDeleted))
        return false;
    if (count.any())
        modifiedProject = true;
    return true;
}

bool RVLSiteJournalDataImport::journalReadsAsOther(const QString& path)
{
    const bool journalEmpty = sjModelCompany->rowCount() == 0 && sjModelEntry->rowCount() == 0;
    if (!journalEmpty)
        return false;
    bool imported = false;
    if (RVLSqlTableModel* companies = project->modelCompany()) {
        companies->fetch_all();
        for (int row = 0; row < companies->rowCount() && !imported; ++row)
            imported = companies->data(row, "site_journal_id", Qt::EditRole).toInt() > 0;
    }
    if (RVLSqlTableModel* reports = project->modelImportedReport()) {
        reports->fetch_all();
        imported = imported || reports->rowCount() > 0;
    }
    if (!imported)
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

bool RVLSiteJournalDataImport::walkCompanies(bool onlyNew, int& inserted, int& updated, int& deleted)
{
    QList<QVector<int>> list;
    if (!fillCompanyList(list))
        return false;
    std::sort(list.begin(), list.end(), sortCompanyList);
    const int n = list.size();
    const auto sameId = [&list](int a, int b) { return list.at(a).at(CompanyKey) == list.at(b).at(CompanyKey); };
    const auto fromJournal = [&list](int i) { return list.at(i).at(CompanySource) == SourceJournal; };

    if (!onlyNew) {
        for (int i = 0; i + 1 < n && !importFailed(); ++i) {
            if (!fromJournal(i) || fromJournal(i + 1) || !sameId(i, i + 1))
                continue;
            if (list.at(i + 1).at(CompanyModified) != 0)
                addSkippedCompany(list.at(i), list.at(i + 1));
            else if (updateCompanyRecord(list.at(i), list.at(i + 1)) > 0)
                ++updated;
        }
    }
    QHash<int, int> unusedMap;
    for (int i = 0; i < n && !importFailed(); ++i) {
        if (fromJournal(i) && !(i + 1 < n && sameId(i, i + 1)) && insertCompanyRecord(list.at(i), unusedMap) > 0)
            ++inserted;
    }
    const QString companyStep = tr("Die Firmen konnten nicht gespeichert werden.");
    if (importFailed() || !submitProjectModel(project->modelImportedClosedReportCompany(), companyStep)
        || !submitProjectModel(project->modelDeletedCompany(), companyStep))
        return false;
    if (!onlyNew) {
        for (int i = 0; i < n && !importFailed(); ++i) {
            if (!fromJournal(i) && !(i > 0 && sameId(i - 1, i)) && deleteCompanyRecord(list.at(i)) > 0)
                ++deleted;
        }
    }
    return !importFailed() && submitProjectModel(project->modelCompany(), companyStep)
           && submitProjectModel(project->modelImportedClosedReportCompany(), companyStep)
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

    QMessageBox box(mainWindowWidget());
    setUpBox(box, messageTitle, UpdateImportIcon, QMessageBox::Information, text);
    widenBox(box, 250);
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

bool RVLSiteJournalDataImport::askUpdateOnlyNew(QWidget* parent, bool& onlyNew)
{
    QMessageBox box(parent);
    // The same title in every language.
    box.setWindowTitle(QString::fromUtf8("Mängel und Firmen aus dem Duduvidorar aktualisieren"));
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
    // The long lines must not wrap.
    widenBox(box, 550);
    QPushButton* ok = box.addButton(tr("OK"), QMessageBox::AcceptRole);
    box.addButton(tr("Abbrechen"), QMessageBox::RejectRole);
    RVLMessage::exec(box);
    if (box.clickedButton() != ok)
        return false;
    onlyNew = onlyNewBox->isChecked();
    return true;
}
