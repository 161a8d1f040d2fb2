// The main window's import menu and the settings entries that open a dialog
// or switch something: the automatic-import switches, the update question,
// the file choices of the company imports, the completer settings, the
// marker-text defaults and the spelling switch.

#include "app/RVLMainWindow.h"

#include "app/RVLGlobals.h"
#include "import/RVLImportFromAppDialog.h"
#include "import/RVLSiteJournalDataImport.h"
#include "masterdata/RVLCompanyImportDBDialog.h"
#include "masterdata/RVLCompanyImportDialog.h"
#include "project/RVLMessage.h"
#include "project/RVLProject.h"
#include "project/RVLShared.h"
#include "project/RVLSqlTableModel.h"
#include "textaids/RVLCompleterDialog.h"
#include "textaids/RVLSpellChecker.h"
#include "ui_RVLMainWindow.h"
#include "widgets/RVLTextEditor.h"

#include <QMessageBox>
#include <QSettings>

namespace {

const char* const ICON_AUTOMATIC_ON = ":/RVLMainWindow/Resources/icon-datenimport-automatisch-ein.ico";
const char* const ICON_AUTOMATIC_OFF = ":/RVLMainWindow/Resources/icon-datenimport-automatisch-aus.ico";

// Only the presence of the row links a project to a site journal, not its
// value.
bool linkedToSiteJournal(RVLSqlTableModel* meta)
{
    if (!meta)
        return false;
    meta->fetch_all();
    for (int row = 0; row < meta->rowCount(); ++row) {
        if (meta->data(row, "key", Qt::DisplayRole).toString() == "siteJournalDatabasePath")
            return true;
    }
    return false;
}

} // namespace

void RVLMainWindow::updateDataImportMenu()
{
    if (!linkedToSiteJournal(m_project->modelMeta())) {
        ui->actionInitialDataImport->setVisible(true);
        ui->actionUpdateDataImport->setVisible(false);
        ui->actionAutomaticUpdateImport->setVisible(false);
        ui->actionAutomaticNewRecordsImport->setVisible(false);
        // A changed action hands its own tool tip to its button again.
        showTooltips();
        return;
    }

    ui->actionInitialDataImport->setVisible(false);
    ui->actionUpdateDataImport->setVisible(true);
    ui->actionAutomaticUpdateImport->setVisible(true);
    ui->actionAutomaticNewRecordsImport->setVisible(true);

    // Each switch names what pressing it will do; an absent mode counts as 0.
    const int mode = m_project->getAutomaticImportFlag();
    if (mode == 2) {
        ui->actionAutomaticNewRecordsImport->setVisible(false);
        ui->actionAutomaticUpdateImport->setText(
            tr("Automatischen Import und Aktualisierung vorhandener Mängel und Firmen ausschalten"));
        ui->actionAutomaticUpdateImport->setIcon(QIcon(ICON_AUTOMATIC_OFF));
        showTooltips();
        return;
    }
    if (mode == 1) {
        ui->actionAutomaticNewRecordsImport->setText(tr("Automatischen Import neuer Mängel und Firmen ausschalten"));
        ui->actionAutomaticNewRecordsImport->setIcon(QIcon(ICON_AUTOMATIC_OFF));
    } else {
        ui->actionAutomaticNewRecordsImport->setText(tr("Automatischen Import neuer Mängel und Firmen einschalten"));
        ui->actionAutomaticNewRecordsImport->setIcon(QIcon(ICON_AUTOMATIC_ON));
    }
    ui->actionAutomaticUpdateImport->setText(
        tr("Automatischen Import und Aktualisierung vorhandener Mängel und Firmen einschalten"));
    ui->actionAutomaticUpdateImport->setIcon(QIcon(ICON_AUTOMATIC_ON));
    showTooltips();
}

void RVLMainWindow::on_actionInitialDataImport_triggered()
{
    // No path: the import asks for the journal itself.
    RVLSiteJournalDataImport dataImport(m_project, this);
    dataImport.initialImport(false, QString());
}

void RVLMainWindow::on_actionAutomaticNewRecordsImport_triggered()
{
    storeAutomaticImportMode(m_project->getAutomaticImportFlag() == 1 ? 0 : 1);
}

void RVLMainWindow::on_actionAutomaticUpdateImport_triggered()
{
    // From mode 1 the switch goes up to 2; only mode 2 is switched off.
    storeAutomaticImportMode(m_project->getAutomaticImportFlag() == 2 ? 0 : 2);
}

void RVLMainWindow::storeAutomaticImportMode(int mode)
{
    // A mode the file refused is told; the menu shows the mode it holds.
    if (m_project->setAutomaticImportFlag(mode))
        modifiedProject = true;
    else if (RVLSqlTableModel* meta = m_project->modelMeta())
        RVLShared::tellRefusedWrite(meta->lastError(), this, "RVLMainWindow", __func__, __LINE__);
    updateDataImportMenu();
}

bool RVLMainWindow::askUpdateImportOnlyNew(bool& onlyNew)
{
    // A project set to import on opening has already said what it wants.
    const int mode = m_project->getAutomaticImportFlag();
    if (mode == 2) {
        onlyNew = false;
        return true;
    }
    if (mode == 1) {
        onlyNew = true;
        return true;
    }

    return RVLSiteJournalDataImport::askUpdateOnlyNew(this, tr("Mängel und Firmen aus dem Duduvidorar aktualisieren"),
                                                      onlyNew);
}

QString RVLMainWindow::chooseCompanyImportFile(int source)
{
    return RVLCompanyImportDBDialog::chooseFile(this, m_project, source);
}

QString RVLMainWindow::chooseAddressFile()
{
    return RVLCompanyImportDialog::chooseFile(this);
}

void RVLMainWindow::on_actionUpdateDataImport_triggered()
{
    updateDataImport();
}

void RVLMainWindow::updateDataImport()
{
    bool onlyNew = false;
    if (!askUpdateImportOnlyNew(onlyNew))
        return;
    RVLSiteJournalDataImport dataImport(m_project, this);
    dataImport.updateImport(onlyNew, RVLSiteJournalDataImport::RequestedUpdate, false);
}

void RVLMainWindow::on_actionImportFromApp_triggered()
{
    RVLImportFromAppDialog dialog(m_project, this);
    dialog.exec();
}

void RVLMainWindow::importCompaniesFromDatabase(int source)
{
    const QString file = chooseCompanyImportFile(source);
    if (file.isEmpty())
        return;
    RVLCompanyImportDBDialog dialog(m_project, this);
    if (dialog.init(file, source) == 0)
        dialog.exec();
}

void RVLMainWindow::on_actionImportRavelundCompanies_triggered()
{
    importCompaniesFromDatabase(0);
}

void RVLMainWindow::on_actionImportSiteJournalCompanies_triggered()
{
    importCompaniesFromDatabase(1);
}

void RVLMainWindow::on_actionImportCSVCompanies_triggered()
{
    const QString file = chooseAddressFile();
    if (file.isEmpty())
        return;
    RVLCompanyImportDialog dialog(m_project, file, this);
    if (dialog.fileAccepted())
        dialog.exec();
}

void RVLMainWindow::on_actionStandardMarkerText_triggered()
{
    // The defaults editor stands on its own, without parent.
    RVLTextEditor editor(QColor(), 4, nullptr);
    editor.exec();
}

void RVLMainWindow::on_actionSettingsCompleter_triggered()
{
    RVLCompleterDialog dialog(this);
    dialog.exec();
}

void RVLMainWindow::on_actionStartSpellChecking_triggered()
{
    if (!spellChecker) {
        RVLMessage::critical(this, tr("Fehler"), tr("Das Modul Rechtschreibprüfung ist nicht geladen!"));
        ui->actionStartSpellChecking->setText(tr("Rechtschreibprüfung ein"));
        return;
    }
    // The entry always names what it does next.
    const bool active = !spellChecker->active();
    spellChecker->setActive(active);
    ui->actionStartSpellChecking->setText(active ? tr("Rechtschreibprüfung aus") : tr("Rechtschreibprüfung ein"));
    QSettings().setValue("SpellCheckerActive", active);
    emit rehighlightAllSpellCheckerWidgets();
}
