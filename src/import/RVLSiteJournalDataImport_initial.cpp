// The initial import run: the project saved first, the journal opened and
// the user asked, then the link, the companies, the reports with their
// defects and photos in one project transaction, the summary with the offer
// to save, and the link to a file that continues the journal.

#include "import/RVLSiteJournalDataImport.h"

#include "import/RVLInitialImportDialog.h"
#include "project/RVLGlobals.h"
#include "project/RVLMainWindowInterface.h"
#include "project/RVLMessage.h"
#include "project/RVLProject.h"
#include "project/RVLShared.h"
#include "project/RVLSqlTableModel.h"
#include "widgets/RVLFileDialogHelper.h"
#include "widgets/RVLProgressDialog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>

#include <numeric>

namespace {

// A commit that failed may leave the transaction open.
void rollbackFailedCommit()
{
    // The result is ignored on purpose: when the failed commit has already ended the transaction,
    // SQLite only refuses the statement and nothing changes.
    QSqlQuery rollback(RVLProject::database());
    rollback.exec("ROLLBACK TRANSACTION");
}

} // namespace

// With fromApp set, the options dialog is skipped and no follow-up file is taken up. Nothing is
// written to the project until copySiteJournal(), so each return before it leaves the project as
// the save left it. After the copy the run either has everything committed or has been undone.
void RVLSiteJournalDataImport::initialImport(bool fromApp, QString path)
{
    // The link is tested first, so nobody is asked to save for an import that would then be turned
    // down.
    if (alreadyLinked() || !saveBeforeImport(InitialImportIcon))
        return;

    QString nextPath;
    // -1 stands for no continuing report; 0 already counts as a valid id in the test below.
    int nextMinReportId = -1;
    if (openSiteJournalDatabase(path, fromApp, true, nextPath, nextMinReportId) != 0) {
        RVLShared::restoreCursor();
        return;
    }
    // A follow-up needs both a path and a first report id. A path with id -1, for example, imports
    // this journal alone. showSummary() may still clear the flag.
    bool chain = !fromApp && !nextPath.isEmpty() && nextMinReportId >= 0;
    RVLShared::restoreCursor();

    // -1 leaves the automatic import setting of the project untouched, because
    // copySiteJournalSteps() stores the mode only when it is above 0. If both boxes are ticked,
    // the update choice wins with 2.
    int mode = -1;
    if (!fromApp) {
        RVLInitialImportDialog dialog(
            tr("\nEs werden alle Mängel und Firmen aus dem Duduvidorar %1 importiert.\n\nWenn Sie einen "
               "automatischen Import aus dem Duduvidorar bei jedem Öffnen des Projekts wünschen,\nsetzen Sie unten "
               "das entsprechende Häkchen.\n\n")
                .arg(QFileInfo(path).fileName()),
            mainWindowWidget());
        if (dialog.exec() != QDialog::Accepted) {
            closeSiteJournalDatabase();
            return;
        }
        RVLShared::setBusyCursor();
        // The import rereads the defect table, so the selection is kept by id and put back after
        // both a failed and a successful copy.
        mainWindowInterface()->storeDefectTableViewSelectionById();
        if (dialog.automaticUpdateImportChecked())
            mode = 2;
        else if (dialog.automaticImportChecked())
            mode = 1;
    }

    int companies = 0;
    int defects = 0;
    int photos = 0;
    // The three counters are filled by reference and reach the summary only when the copy was
    // committed.
    const bool copied = copySiteJournal(path, fromApp, mode, companies, defects, photos);
    // The journal, the progress window and the busy cursor go before any message box opens,
    // whatever the outcome of the copy.
    closeSiteJournalDatabase();
    closeProgress();
    RVLShared::restoreCursor();
    if (!copied) {
        RVLMessage::critical(mainWindowWidget(), messageTitle,
                             tr("Der Datenimport ist fehlgeschlagen. Es wurde nichts importiert.\n\n%1")
                                 .arg(importFailure));
        mainWindowInterface()->resetDefectTableViewSelectionById();
        return;
    }
    // Set only after the commit: on failure undoImport() has already put the flag back to its
    // earlier value.
    modifiedProject = true;

    showSummary(companies, defects, photos, chain);
    closeSiteJournalDatabase();
    mainWindowInterface()->resetDefectTableViewSelectionById();
    if (!chain)
        return;

    // The project goes on with the file that continues the journal: its
    // link and the first report id that belongs to it, stored together.
    const bool begun = project->beginTransaction();
    // The chain stops at the first step that fails, so a path stored without its report id is
    // never passed on as success; endTransaction() gets the combined result.
    const bool stored = begun && storeSiteJournalDatabasePath(nextPath, false)
                        && storeLowestSiteJournalReportId(QString::number(nextMinReportId));
    QSqlError error;
    if (!project->endTransaction(stored, &error)) {
        if (stored)
            rollbackFailedCommit();
        // The meta model holds what it submitted; the file has the old link.
        if (RVLSqlTableModel* meta = project->modelMeta()) {
            meta->revertAll();
            meta->select();
        }
        RVLMessage::critical(mainWindowWidget(), messageTitle,
                             tr("Die Verknüpfung mit der Folgedatei\n%1\nkonnte nicht gespeichert werden.")
                                 .arg(QDir::toNativeSeparators(nextPath)));
        return;
    }
    // The new link is itself an unsaved change, made after the save in showSummary(), so the
    // project has to be saved once more before the update.
    modifiedProject = true;
    mainWindowInterface()->updateDataImportMenu();
    // The next file is read against the saved project; without the save
    // the chain ends here, the link to the next file kept.
    if (!saveProjectNow())
        return;
    // From here the update run does the work for the next file. fromApp is false at this point,
    // since a chain is only begun without it.
    updateImport(true, AutomaticUpdate, fromApp);
}

bool RVLSiteJournalDataImport::alreadyLinked()
{
    // A second initial import would copy every company and defect again.
    QString linked = getSiteJournalDatabasePath(false);
    // Links are kept separately for the two values of fromApp, and either one blocks the import.
    // The test is for a null string, so an empty but non-null path would count as a link.
    if (linked.isNull())
        linked = getSiteJournalDatabasePath(true);
    if (linked.isNull())
        return false;
    QMessageBox box(mainWindowWidget());
    setUpBox(box, messageTitle, InitialImportIcon, QMessageBox::Warning,
             tr("Das Projekt ist bereits mit der Datei\n%1\nverknüpft. Ein weiterer Erstimport würde alle Mängel und "
                "Firmen ein zweites Mal anlegen.\n\nNeue und geänderte Daten übernimmt die Aktualisierung.")
                 .arg(QDir::toNativeSeparators(linked)));
    box.setStandardButtons(QMessageBox::Ok);
    RVLMessage::exec(box);
    return true;
}

// Returns true only when there was nothing to save or the save succeeded; a refusal, an empty file
// name and a failed save all stop the import.
bool RVLSiteJournalDataImport::saveBeforeImport(const char* windowIcon)
{
    if (!modifiedProject)
        return true;
    QWidget* parent = mainWindowWidget();
    // A new project has no file of its own yet, so a name must be chosen first. An empty name
    // means the file dialog was cancelled.
    if (project->newProject()) {
        const auto answer = RVLMessage::question(
            parent, tr("Neues Projekt"),
            tr("Das Projekt wurde noch nicht gespeichert.\nSie müssen das Projekt vor dem Import speichern."),
            QMessageBox::Save | QMessageBox::Cancel, QMessageBox::NoButton);
        if (answer != QMessageBox::Save)
            return false;
        const QString name =
            RVLFileDialogHelper::getSaveProjectFileName(parent, tr("Projekt speichern"), project->getFilepath());
        if (name.isEmpty())
            return false;
        const int result = project->saveProject(name);
        // Result 2 is the only failure announced here; any other value except 0 stops the import
        // without a message.
        if (result == 2)
            RVLMessage::critical(parent, tr("Fehler"), tr("Beim Speichern des Projekts ist ein Fehler aufgetreten!"));
        return result == 0;
    }

    QMessageBox question(parent);
    setUpBox(question, messageTitle, windowIcon, QMessageBox::Question,
             tr("Das Projekt wurde geändert.\nVor dem Datenimport werden die Änderungen gespeichert.\n"));
    QPushButton* save = question.addButton(tr("Speichern und Starten des Imports"), QMessageBox::AcceptRole);
    question.addButton(tr("Abbrechen"), QMessageBox::RejectRole);
    RVLMessage::exec(question);
    // Closing the box without a button lands here too, because only a click on the save button
    // goes on.
    if (question.clickedButton() != save)
        return false;
    const int result = project->saveProject(QString());
    if (result == 0) {
        modifiedProject = false;
        return true;
    }
    if (result == 2) {
        QMessageBox error(parent);
        setUpBox(error, messageTitle, windowIcon, QMessageBox::Critical,
                 tr("Beim Speichern des Projekts ist ein Fehler aufgetreten!\nDer Import konnte nicht durchgeführt "
                    "werden.\n"));
        error.setStandardButtons(QMessageBox::Ok);
        RVLMessage::exec(error);
    }
    return false;
}

// --- the copy in one transaction ------------------------------------------------------

bool RVLSiteJournalDataImport::copySiteJournal(const QString& path, bool fromApp, int mode, int& companies,
                                               int& defects, int& photos)
{
    // The failure text must be emptied before the run: failImport() keeps the first text it gets,
    // so one left from an earlier run would make this one count as failed.
    importFailure = QString();
    unreadablePhotos = 0;
    // Read before the first step, as undoImport() needs the state from before the run.
    const bool wasModified = modifiedProject;
    // While this is set, sqlFailure() collects errors for the one message at the end instead of
    // opening a box in the middle of the transaction.
    runActive = true;
    // The general text about the unreadable file only shows when a step returned false without
    // giving a reason, since a reason recorded earlier is kept.
    if (!project->beginTransaction())
        failImport(tr("Die Projektdatei kann nicht gesperrt werden."), project->lastTransactionError());
    else if (!copySiteJournalSteps(path, fromApp, mode, companies, defects, photos))
        failImport(tr("Die Duduvidorar-Datei kann nicht gelesen werden."));
    // Its statements go before the transaction ends and the journal closes.
    directWrites.reset();
    pictureStatements = PictureStatements();
    runActive = false;
    // The recorded failure decides, not a return value, so an error noted by a step that went on
    // regardless still undoes the whole run.
    if (importFailed()) {
        undoImport(wasModified, true);
        return false;
    }
    // Models that still read their rows lazily keep reading after the
    // commit; only a rollback needs them read to the end.
    if (!project->endTransaction()) {
        // The project has tried to end its transaction by now, so undoImport() is told false and
        // sends a plain ROLLBACK instead of calling rollbackTransaction().
        failImport(tr("Die Änderungen konnten nicht in die Projektdatei geschrieben werden."),
                   project->lastTransactionError());
        undoImport(wasModified, false);
        return false;
    }
    return true;
}

// The order matters: the link and the mode are written inside the transaction so that they vanish
// with a failed copy, and the companies come before the reports, whose defects need the company
// map. Each false return ends in the rollback by copySiteJournal().
bool RVLSiteJournalDataImport::copySiteJournalSteps(const QString& path, bool fromApp, int mode, int& companies,
                                                    int& defects, int& photos)
{
    if (mode > 0 && !project->setAutomaticImportFlag(mode)) {
        failImport(tr("Der automatische Import konnte nicht eingestellt werden."),
                   project->modelMeta() ? project->modelMeta()->lastError() : QSqlError());
        return false;
    }
    if (!storeSiteJournalDatabasePath(path, fromApp)) {
        failImport(tr("Die Verknüpfung mit der Datei konnte nicht gespeichert werden."),
                   project->modelMeta() ? project->modelMeta()->lastError() : QSqlError());
        return false;
    }
    // The menu is refreshed while the link is still uncommitted; undoImport() refreshes it again
    // if the link is rolled back.
    mainWindowInterface()->updateDataImportMenu();
    if (!initSiteJournalModels(false))
        return false;

    // Filled by the company step and handed to importReport() for every report.
    QHash<int, int> companyMap;
    if (!importSiteJournalCompanies(companyMap, companies))
        return false;

    if (!selectSjModel(sjModelEntryProgress, "type = '4'"))
        return false;
    // The defects are selected ahead of the reports only to know the total for the progress
    // window. With no defects no window opens, and the later progress calls do nothing.
    defectTotal = sjModelEntryProgress->rowCount();
    defectsDone = 0;
    if (defectTotal > 0)
        showProgress(textDefectImport, defectTotal);

    if (!selectSjModel(sjModelEntry, "") || !selectSjModel(sjModelEntryPhoto, "type = '2'"))
        return false;
    const int reports = sjModelEntry->rowCount();
    const PictureQueueScope pictures(this, 0, reports);
    // Declared after the picture queue and therefore destroyed before it. Both scopes are gone
    // when this method returns, before copySiteJournal() resets the shared statements.
    DirectWritesScope writes(this);
    QVector<int> rows(reports);
    // The initial import takes every report: with 3 reports the list is 0, 1, 2. The ids are
    // reserved for all of them before the first one is written.
    std::iota(rows.begin(), rows.end(), 0);
    if (!writes.ok() || !reserveDirectIds4Reports(rows))
        return false;
    // The loop ends at the first recorded failure, since all rows would be rolled back anyway.
    for (int row = 0; row < reports && !importFailed(); ++row)
        importReport(row, companyMap, defects, photos, true);
    if (importFailed())
        return false;

    setProgressText(textDatabaseUpdate, true);
    // Ended explicitly rather than by the destructor, so that a failure at this last step still
    // reaches the caller before the commit.
    return writes.end();
}

// Only the first failure is kept, because later ones are mostly its consequences. A blank error
// adds nothing; otherwise it follows the step text on a line of its own.
void RVLSiteJournalDataImport::failImport(const QString& step, const QString& error)
{
    if (importFailed())
        return;
    importFailure = error.trimmed().isEmpty() ? step : step + "\n" + error.trimmed();
}

void RVLSiteJournalDataImport::failImport(const QString& step, const QSqlError& error)
{
    failImport(step, RVLShared::sqlErrorText(error));
}

// The project hears of the refused write in both cases. During a run the error is then only
// recorded; outside one it is shown at once with the calling function and line.
void RVLSiteJournalDataImport::sqlFailure(const QString& step, const QSqlError& error, const char* function, int line)
{
    project->noteRefusedWrite(error);
    if (runActive)
        failImport(step, error);
    else
        RVLShared::checkSqlError(error, "RVLSiteJournalDataImport", function, line, mainWindowWidget());
}

// Records the reason itself, so a caller only has to stop on false. Rows that could not be
// submitted stay pending in the model until undoImport() reverts them.
bool RVLSiteJournalDataImport::submitProjectModel(RVLSqlTableModel* model, const QString& step)
{
    if (!model) {
        failImport(step, tr("Das Projekt ist nicht geöffnet."));
        return false;
    }
    if (model->submitAll(true))
        return true;
    failImport(step, model->lastError());
    return false;
}

// Everything the run wrote goes: the transaction, then what the models
// still hold, pending or submitted (a submitted row lives on in a model
// until it reads the table again).
void RVLSiteJournalDataImport::undoImport(bool wasModified, bool transactionOpen)
{
    closeProgress();
    // Models that read lazily may still have a SELECT running; these are read to the end first so
    // that the rollback does not meet open statements.
    project->finishModelQueries();
    if (transactionOpen) {
        project->rollbackTransaction();
    } else {
        rollbackFailedCommit();
    }
    for (RVLSqlTableModel* model :
         {project->modelMeta(), project->modelCompany(), project->modelImportedClosedReportCompany(),
          project->modelImportedReport(), project->modelDefect(), project->modelImageInfo(),
          project->modelDeletedCompany(), project->modelDeletedDefect(), project->modelDeletedImageInfo()}) {
        if (!model)
            continue;
        // The order counts: pending changes are dropped first, then the table is read again from
        // the rolled back state. Reading all rows at once leaves no open query behind.
        model->revertAll();
        model->select();
        model->fetch_all();
    }
    modifiedProject = wasModified;
    // Must come after the rollback and the reread of the meta model, so that the menu follows the
    // restored link.
    mainWindowInterface()->updateDataImportMenu();
}

// --- the summary and saving -----------------------------------------------------------

void RVLSiteJournalDataImport::showSummary(int companies, int defects, int photos, bool& chain)
{
    // German, the source language, has no translation file: its singular
    // is chosen here, every other language takes its forms from the count.
    const QString companiesText = companies == 1 ? tr("1 Firma") : tr("%n Firmen", nullptr, companies);
    const QString defectsText = defects == 1 ? tr("1 Mangel") : tr("%n Mängel", nullptr, defects);
    const QString photosText = photos == 1 ? tr("1 Foto") : tr("%n Fotos", nullptr, photos);
    // All three texts are put in by one call, so a percent sign in one cannot be taken for a place
    // marker. With 1 company, 3 defects and no photos the German text reads "Es wurden 1 Firma und
    // 3 Mängel mit 0 Fotos importiert."
    QString text = tr("Es wurden %1 und %2 mit %3 importiert.").arg(companiesText, defectsText, photosText);
    if (unreadablePhotos == 1)
        text += tr("\n\n1 Foto wurde nicht übernommen, weil sein Bild nicht gelesen werden konnte.");
    else if (unreadablePhotos > 1)
        text += tr("\n\n%n Fotos wurden nicht übernommen, weil ihre Bilder nicht gelesen werden konnten.", nullptr,
                   unreadablePhotos);
    if (chain)
        text += tr("\n\nKlicken Sie auf 'OK', um die importierten Daten zu speichern und im Anschluss die Folgedatei "
                   "des Bautagebuchs zu importieren.");

    QMessageBox box(mainWindowWidget());
    setUpBox(box, messageTitle, InitialImportIcon, QMessageBox::Information, text);
    QPushButton* save = box.addButton(chain ? tr("OK") : tr("Jetzt speichern"), QMessageBox::AcceptRole);
    box.addButton(chain ? tr("Abbrechen") : tr("Später speichern"), QMessageBox::RejectRole);
    RVLMessage::exec(box);
    // Closing the box counts as saving later. In the assignment that follows, the save stands left
    // of the && so that it runs even when there is no chain to continue.
    const bool saveNow = box.clickedButton() == save;
    // The next file needs the imported data saved under a file name; a
    // save that did not happen ends the chain here.
    if (saveNow)
        chain = saveProjectNow() && chain;
    else
        chain = false;
}

bool RVLSiteJournalDataImport::saveProjectNow()
{
    // A project without a file is saved through the main window, the others directly under their
    // present name. In both cases only 0 counts as saved.
    if (project->newProject())
        return mainWindowInterface()->saveProject(true, true) == 0;
    const int result = project->saveProject(QString());
    if (result == 2)
        RVLMessage::critical(mainWindowWidget(), tr("Fehler"),
                             tr("Beim Speichern des Projekts ist ein Fehler aufgetreten!"));
    return result == 0;
}

// --- progress -------------------------------------------------------------------------

namespace {

// The progress window repaints; what the user does waits until the run is
// over.
void processPendingEvents()
{
    // Excluded input is not lost but stays queued, so a click cannot start another action while
    // the transaction is open.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace

void RVLSiteJournalDataImport::showProgress(const QString& description, int maximum)
{
    // One window serves all phases of a run: the first call creates it, later calls give it a new
    // text and range.
    if (!progressDialog) {
        progressDialog = new RVLProgressDialog(mainWindowWidget(), description, QString(""), 0, maximum, 0);
        progressDialog->setWindowModality(Qt::WindowModal);
    } else {
        progressDialog->setDescription(description);
        progressDialog->setProgressText(QString(""));
        progressDialog->setMinimum(0);
        progressDialog->setMaximum(maximum);
    }
    progressDialog->setProcessTextNormal();
    progressDialog->show();
    processPendingEvents();
}

void RVLSiteJournalDataImport::setProgressValue(int value)
{
    // A run without defects never opened the window, so the progress methods must accept a null
    // pointer.
    if (!progressDialog)
        return;
    progressDialog->setValue(value);
    processPendingEvents();
}

void RVLSiteJournalDataImport::setProgressText(const QString& text, bool bold)
{
    if (!progressDialog)
        return;
    progressDialog->setProgressText(text);
    if (bold)
        progressDialog->setProcessTextBold();
    else
        progressDialog->setProcessTextNormal();
    processPendingEvents();
}

void RVLSiteJournalDataImport::closeProgress()
{
    if (!progressDialog)
        return;
    progressDialog->hide();
    delete progressDialog;
    // The null pointer makes repeated calls harmless: after a failed copy undoImport() closes the
    // window and initialImport() calls this again. It also lets showProgress() create a new window
    // for the next run.
    progressDialog = nullptr;
}
