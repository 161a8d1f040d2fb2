// Creating, opening, saving, closing and compacting projects from the main
// window. The file work is the project store's; here is decided what the
// user is asked first and what the answers mean. Nothing is lost without an
// explicit Discard: every flow that would replace or close a modified
// project asks first, and a cancelled question or dialog leaves the project
// open with its changes.

#include "app/RVLMainWindow.h"

#include "app/RVLGlobals.h"
#include "import/RVLSiteJournalDataImport.h"
#include "project/RVLMessage.h"
#include "project/RVLProject.h"
#include "project/RVLSqlTableModel.h"
#include "ui_RVLMainWindow.h"
#include "widgets/RVLFileDialogHelper.h"
#include "widgets/RVLTableView.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>

namespace {

QString projectFilter()
{
    // A free function has no tr of its own. Borrowing the window's keeps the text in the same
    // translation context as the rest of the window.
    return RVLMainWindow::tr("Ravelund Projekt (*.rvp)");
}

// The icon is built on the first call and then shared by both compaction boxes. A namespace-level
// constant would be built before the application object exists, which is too early for a QIcon.
const QIcon& compactionIcon()
{
    static const QIcon icon(":/RVLMainWindow/Resources/icon-datei-datenbank.ico");
    return icon;
}

} // namespace

// Asks about unsaved changes, closes the open project, then creates the new one. A cancelled or
// failed save stops it before anything is closed.
bool RVLMainWindow::createProject()
{
    if (saveProject(false, false) != 0)
        return false;
    // False because saveProject has just asked. After a Discard the modified flag is already
    // clear, so the close goes ahead without a second question.
    if (m_project->validProject() && !closeProject(false))
        return false;
    if (m_project->createProject())
        return true;
    RVLMessage::critical(this, tr("Fehler"), tr("Beim Erstellen eines neuen Projekts ist ein Fehler aufgetreten!"));
    return false;
}

// A null path means "ask the user", while an empty but non-null path is an error (2). The save
// question comes before the file dialog, and the open project is closed only once a path is known,
// so a cancel in either dialog leaves it open.
int RVLMainWindow::openProject(QString path, bool noRecentEntry, bool noSaveQuestion)
{
    if (!noSaveQuestion) {
        const int saved = saveProject(false, false);
        if (saved != 0)
            return saved;
    }
    if (path.isNull()) {
        path = askProjectOpenPath();
        if (path.isEmpty()) {
            // Nothing was opened and nothing closed. Changes dropped by a
            // Discard just before are still in the working copy.
            if (m_changesDiscarded) {
                // saveProject cleared the flag on Discard because a close was expected. With no
                // close following, the flag and the store's keep setting go back to what they
                // were, or the next close would drop the changes unasked.
                modifiedProject = true;
                m_project->setKeepsFailedSaveWork(m_failedSaveWorkKeptBeforeDiscard);
            }
            return 1;
        }
    }
    if (path.isEmpty())
        return 2;
    // The new project can only be opened once the old one is closed, so a failed close ends the
    // flow here with the error result.
    if (m_project->validProject() && !closeProject(false))
        return 2;

    // Reset only after the old project is closed. A cancelled open therefore leaves the answer for
    // the project that is still open.
    m_automaticImportRan = false;
    // Starts as true, so a failed open is reported below unless the flag has been cleared by then.
    bool reportError = true;
    if (m_project->openProject(path, reportError)) {
        if (!noRecentEntry)
            addRecentFile(m_project->getFilepath());
        // The update's outcome does not change the result: the project is open either way, so 0 is
        // returned.
        runAutomaticImport();
        return 0;
    }
    if (reportError)
        RVLMessage::critical(this, tr("Fehler"), tr("Beim Öffnen des gewählten Projekts ist ein Fehler aufgetreten!"));
    return 2;
}

// Runs the site-journal update that the project's own import mode asks for. Any mode other than 1
// or 2 means no update.
void RVLMainWindow::runAutomaticImport()
{
    // The open has finished: the table shows the project and the flag is
    // clear, so a failed update leaves the project as it was opened.
    const int mode = m_project->getAutomaticImportFlag();
    if (mode != 1 && mode != 2)
        return;
    m_automaticImportRan = true;
    RVLSiteJournalDataImport dataImport(m_project, this);
    // Mode 1 passes true and takes only new records; mode 2 passes false and updates existing ones
    // as well.
    dataImport.updateImport(mode == 1, RVLSiteJournalDataImport::AutomaticUpdate, false);
}

QString RVLMainWindow::askProjectOpenPath()
{
    return RVLFileDialogHelper::getOpenFileName(this, tr("Projekt öffnen"), "", projectFilter(), nullptr,
                                                QFileDialog::Options(), RVLFileDialogHelper::DBOpenPath);
}

QString RVLMainWindow::askProjectSavePath()
{
    return RVLFileDialogHelper::getSaveProjectFileName(this, tr("Datei speichern"), m_project->getFilepath());
}

int RVLMainWindow::saveProject(bool saveAs, bool explicitSave)
{
    // Cleared on each call, so that a Discard from an earlier question is not mistaken for the
    // answer to this one.
    m_changesDiscarded = false;
    if (!m_project->validProject())
        return 0;
    const QString path = m_project->getFilepath();
    // Remembered before the store runs, because a failed save clears the global flag on its way.
    const bool modifiedBefore = modifiedProject;

    bool readOnly = false;
    // Save-as writes elsewhere, so the old file's state does not matter there. An empty path
    // belongs to a project without a file, which gets its path further down. QFileInfo also
    // reports a missing file as not writable, so that case takes this branch too.
    if (!saveAs && !path.isEmpty() && !QFileInfo(path).isWritable()) {
        if (explicitSave) {
            QMessageBox box(QMessageBox::Question, tr("Projekt speichern"),
                            tr("Das Projekt kann nicht gespeichert werden, da die Datei\n%1\nschreibgeschützt ist.\n\n"
                               "Möchten Sie die Änderungen in einer neuen Datei speichern?")
                                .arg(QDir::toNativeSeparators(path)),
                            QMessageBox::NoButton, this);
            QPushButton* saveAsButton = box.addButton(tr("Speichern unter"), QMessageBox::AcceptRole);
            box.addButton(tr("Abbrechen"), QMessageBox::RejectRole);
            RVLMessage::exec(box);
            if (box.clickedButton() != saveAsButton)
                return 1;
        }
        // Reached by an explicit save only after the user chose another file. For an implicit save
        // it selects the question asked below.
        readOnly = true;
    }

    // Stands after the read-only check but before the implicit questions, so closing an unmodified
    // read-only project asks nothing.
    if (!modifiedProject && !explicitSave)
        return 0;

    if (!explicitSave) {
        if (readOnly) {
            QMessageBox box(QMessageBox::Question, tr("Projekt geändert"),
                            tr("Das Projekt wurde geändert.\nDie Datei \n%1\nist jedoch schreibgeschützt.\n\n"
                               "Möchten Sie die Änderungen in einer neuen Datei speichern?")
                                .arg(QDir::toNativeSeparators(path)),
                            QMessageBox::NoButton, this);
            QPushButton* saveAsButton = box.addButton(tr("Speichern unter"), QMessageBox::YesRole);
            box.addButton(tr("Abbrechen"), QMessageBox::RejectRole);
            RVLMessage::exec(box);
            if (box.clickedButton() != saveAsButton)
                return 1;
        } else {
            const auto answer =
                RVLMessage::question(this, tr("Projekt geändert"),
                                     tr("Das Projekt wurde geändert. Möchten Sie die Änderungen speichern?"),
                                     QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::NoButton);
            if (answer == QMessageBox::Discard) {
                // With the flag clear and 0 returned, the caller goes on to close as if nothing
                // had changed. m_changesDiscarded lets openProject undo this if no close follows.
                modifiedProject = false;
                m_changesDiscarded = true;
                // The answer holds over the store's keeping the work of a
                // failed save: the close that follows drops the working copy.
                m_failedSaveWorkKeptBeforeDiscard = m_project->keepsFailedSaveWork();
                m_project->setKeepsFailedSaveWork(false);
                return 0;
            }
            if (answer != QMessageBox::Save)
                return 1;
        }
    }

    QString newPath;
    // A new project has no file yet and a read-only one cannot be written, so both need a path
    // just as save-as does. Otherwise newPath stays empty and the project keeps its own file.
    if (saveAs || readOnly || m_project->newProject()) {
        newPath = askProjectSavePath();
        if (newPath.isEmpty())
            return 1;
    }

    const int result = m_project->saveProject(newPath);
    // The store can report a cancel too. It is passed on without a message, and the flag is not
    // touched here.
    if (result == 1)
        return 1;
    if (result == 2) {
        RVLMessage::critical(this, tr("Fehler"), tr("Beim Speichern des Projekts ist ein Fehler aufgetreten!"));
        // Reopening the working copy cleared the flag; the work is unsaved.
        modifiedProject = modifiedBefore;
        return 2;
    }
    // The path is read back from the project, since newPath is empty after a plain save.
    addRecentFile(m_project->getFilepath());
    modifiedProject = false;
    return 0;
}

// Pass askSave as false only when the question has already been answered, as createProject and
// openProject do. A project that is not open counts as closed.
bool RVLMainWindow::closeProject(bool askSave)
{
    if (!m_project->validProject())
        return true;
    if (askSave && saveProject(false, false) != 0)
        return false;
    if (m_project->closeProject())
        return true;
    RVLMessage::critical(this, tr("Fehler"), tr("Beim Schließen des Projekts ist ein Fehler aufgetreten!"));
    return false;
}

void RVLMainWindow::closeEvent(QCloseEvent* event)
{
    // Ignoring the event keeps the window open, so a cancelled question or failed save also stops
    // the program from closing. The settings below are written only once the close is certain.
    if (!closeProject(true)) {
        event->ignore();
        return;
    }
    QSettings settings;
    settings.setValue("MainWindow/Geometry", saveGeometry());
    // The 0 is a version number: restoreState accepts the stored layout only when it is given the
    // same one.
    settings.setValue("MainWindow/WindowState", saveState(0));
    m_defectTableView->columnWidthsToSettings();
    QMainWindow::closeEvent(event);
}

void RVLMainWindow::updateGui()
{
    // Only the file name is shown, without its folder: a project at D:/Bau/Haus.rvp gives
    // "Ravelund-Projekt - Haus.rvp".
    if (!m_project->validProject())
        setWindowTitle(tr("Tessarin Ravelund"));
    else if (m_project->newProject())
        setWindowTitle(tr("Neues Ravelund-Projekt"));
    else
        setWindowTitle(tr("Ravelund-Projekt - %0").arg(QFileInfo(m_project->getFilepath()).fileName()));
}

// Attaches the freshly built defect model and brings table, plan and title in line with it. The
// model must be set first, because the column and selection steps work on what the view holds for
// that model.
void RVLMainWindow::slotProjectOpened()
{
    m_defectTableView->setModel(m_project->modelDefect());
    hideDefectTableColumns();
    m_defectTableView->setSortingEnabled(true);

    applyStoredOrDefaultColumnWidths();

    // A view gets a new selection model with each setModel, so the connection has to be made again
    // after every open.
    connectDefectTableSelection();
    // Cleared before a row gets the focus below, so that it cannot wipe the plan of the newly
    // selected defect.
    clearGraphicsScene();

    if (RVLSqlTableModel* model = m_project->modelDefect()) {
        // All rows are fetched before they are counted. An empty project has no row to focus, and
        // the plan then stays cleared.
        model->fetch_all();
        if (model->rowCount() > 0)
            m_defectTableView->slotSetItemFocus(0, 1);
    }
    updateGui();
    // Last, so that nothing done while filling the window counts as a change by the user. Saves
    // that reopen the project pass through here as well, which is why they keep the old flag for
    // the failure case.
    modifiedProject = false;
}

void RVLMainWindow::slotProjectClosed()
{
    // The widths are stored while the model is still attached, since the view's columns go away
    // with it.
    m_defectTableView->columnWidthsToSettings();
    // The models are rebuilt after every close; the table must not keep a
    // pointer to the old one.
    m_defectTableView->setModel(nullptr);
    updateGui();
    modifiedProject = false;
}

void RVLMainWindow::on_actionCreateFile_triggered()
{
    createProject();
    m_defectTableView->setCopyButtonVisible(false);
}

void RVLMainWindow::on_actionOpenFile_triggered()
{
    // The null path makes openProject ask for a file. Only a failure (2) leads to a new project; a
    // cancel (1) leaves the current one open.
    if (openProject(QString(), false, false) == 2)
        createProject();
}

void RVLMainWindow::on_actionSaveFile_triggered()
{
    saveProject(false, true);
}

void RVLMainWindow::on_actionFileSaveAs_triggered()
{
    // The first argument forces the path dialog even when the project already has a writable file.
    saveProject(true, true);
}

// Explains the operation, makes sure the project is saved, then compacts. Each cancelled or failed
// step returns before compactDB is reached.
void RVLMainWindow::on_actionCompactDB_triggered()
{
    {
        QMessageBox box(QMessageBox::Information, tr("Datenbank bereinigen"),
                        tr(" Verringern der Datenbankgröße durch Bereinigung der Datenbank\n\n"
                           "Bestimmte Datenbankvorgänge, wie z.B. das Löschen von Daten, führen zur Fragmentierung der "
                           "Datenbank-Datei.\nDurch das Bereinigen der Datenbank werden die Tabellendaten "
                           "zusammenhängend angeordnet und die Datenbankdatei-Struktur wird neu organisiert.\nDieser "
                           "Vorgang kann, insbesondere nach dem Löschen von Fotos, zu einer z.T. erheblichen "
                           "Reduzierung der Dateigröße führen.\n"),
                        QMessageBox::NoButton, this);
        box.setWindowIcon(compactionIcon());
        QPushButton* go = box.addButton(tr("Datenbank bereinigen"), QMessageBox::AcceptRole);
        box.addButton(tr("Abbrechen"), QMessageBox::RejectRole);
        RVLMessage::exec(box);
        if (box.clickedButton() != go)
            return;
    }

    // A new project has no file of its own yet, so a path must be chosen and the project saved
    // there first.
    if (m_project->newProject()) {
        const auto answer = RVLMessage::question(
            this, tr("Neues Projekt"),
            tr("Das Projekt wurde noch nicht gespeichert.\nSie müssen das Projekt vor der Bereinigung der Datenbank "
               "speichern."),
            QMessageBox::Save | QMessageBox::Cancel, QMessageBox::NoButton);
        if (answer != QMessageBox::Save)
            return;
        const QString path = askProjectSavePath();
        if (path.isEmpty())
            return;
        const bool modifiedBefore = modifiedProject;
        const int result = m_project->saveProject(path);
        if (result == 1)
            return;
        if (result == 2) {
            RVLMessage::critical(this, tr("Fehler"), tr("Beim Speichern des Projekts ist ein Fehler aufgetreten!"));
            modifiedProject = modifiedBefore;
            return;
        }
        addRecentFile(m_project->getFilepath());
    }

    if (modifiedProject) {
        QMessageBox box(QMessageBox::Question, tr("Datenbank bereinigen"),
                        tr("Das Projekt wurde geändert.\nVor dem Bereinigen der Datenbank werden die Änderungen "
                           "gespeichert.\n"),
                        QMessageBox::NoButton, this);
        box.setWindowIcon(compactionIcon());
        QPushButton* go = box.addButton(tr("Speichern und Bereinigen der Datenbank"), QMessageBox::AcceptRole);
        box.addButton(tr("Abbrechen"), QMessageBox::RejectRole);
        RVLMessage::exec(box);
        if (box.clickedButton() != go)
            return;
        // The box above was the question, so the store is called directly. The null path keeps the
        // project's current file.
        const int result = m_project->saveProject(QString());
        if (result == 2) {
            RVLMessage::critical(this, tr("Datenbank bereinigen"),
                                 tr("Beim Speichern des Projekts ist ein Fehler aufgetreten!\nDie Datenbank konnte "
                                    "nicht bereinigt werden.\n"));
            // This branch is entered only with the flag set, so true restores it without a
            // remembered copy.
            modifiedProject = true;
        }
        if (result != 0) {
            QCoreApplication::processEvents();
            return;
        }
        modifiedProject = false;
    }

    m_project->compactDB(false);
}
