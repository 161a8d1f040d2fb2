// The help texts of the main window and their switch, the two step-by-step
// guides for the data import and the program information.
//
// The switch's state lives twice: in the setting "TooltipHelpActive" across
// runs and in the global showToolTips, which every dialog reads when it sets
// its own tool tips. Both change together, only in the switch. While help is
// off the actions keep their texts; the menus stop showing them and the
// toolbar buttons are cleared, except the switch's own button, which always
// says what a click does.

#include "app/RVLMainWindow.h"

#include "app/RVLGlobals.h"
#include "app/RVLShortHelpDialog.h"
#include "app/RVLUpdateDialog.h"
#include "project/RVLTooltips.h"
#include "ui_RVLMainWindow.h"

#include <QAction>
#include <QCoreApplication>
#include <QIcon>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QToolBar>
#include <QToolButton>

namespace {

// Shared by the read and the write of the switch, so that both use the same setting.
const char* const tooltipHelpSettingsKey = "TooltipHelpActive";
// Named after the current state, not the action: this text shows while help is on and so describes
// switching it off. helpOffText is its counterpart.
const int helpOnText = 34;
const int helpOffText = 33;

// An action of the window and the number of its help text; onToolbar when
// its toolbar button shows the same text.
struct ActionHelp
{
    QAction* action;
    // The number RVLTooltips::text looks the text up by, which is not the entry's place in the
    // list below.
    int textId;
    // Affects only the toolbar pass. With false the action still gets its text for the menu, as
    // actionFileSaveAs does.
    bool onToolbar;
};

} // namespace

// Without a stored value the answer is true, so help is on at the first start. The default
// QSettings relies on the application's organization and program names being set before the call.
bool RVLMainWindow::settingsTooltipHelpActive()
{
    return QSettings().value(tooltipHelpSettingsKey, true).toBool();
}

// The parameter is the state now in force, and the label names the opposite: true gives
// "Hilfetexte ausschalten" with the help-off icon. Changing the action also updates its toolbar
// button, so showTooltips has to run afterwards to put the switch's help text back.
void RVLMainWindow::showTooltipHelpSwitch(bool on)
{
    QAction* action = ui->actionTooltipHelp;
    if (on) {
        action->setText(tr("Hilfetexte ausschalten"));
        action->setIcon(QIcon(":/RVLMainWindow/Resources/icon-help-off.ico"));
    } else {
        action->setText(tr("Hilfetexte einschalten"));
        action->setIcon(QIcon(":/RVLMainWindow/Resources/icon-help.ico"));
    }
}

// Applies the current state to menus, actions, toolbar buttons and widgets, in that order. It sets
// or clears from scratch and can be called repeatedly. It reads both the global and the stored
// setting, so both must hold the new state before the call.
void RVLMainWindow::showTooltips()
{
    // Qt menus hide their actions' tool tips by default, and the property is not passed on to
    // submenus. The recent-files menu is therefore listed by itself, and a new menu needs an entry
    // here.
    const QList<QMenu*> menus = {ui->menuFile,       ui->menuDataImport, ui->menuPrint,
                                 ui->menuTables,     ui->menuMasterData, ui->menuSettings,
                                 ui->menuHelp,       ui->menuFileRecent};
    for (QMenu* menu : menus)
        menu->setToolTipsVisible(showToolTips);

    RVLTooltips* tooltips = RVLTooltips::self();
    // Chosen from the stored setting, not the global, so the switch must write the setting before
    // it calls this method.
    const QString switchText = tooltips->text(settingsTooltipHelpActive() ? helpOnText : helpOffText);

    // Each entry ties an action to a fixed text number. The numbers have gaps: the third entry,
    // actionSaveFile, uses 3, not 2. The switch is left out because its text depends on the state,
    // and its numbers 33 and 34 are handled separately. A new action needs an entry here to get a
    // help text.
    const QList<ActionHelp> actions = {
        {ui->actionCreateFile, 0, true},
        {ui->actionOpenFile, 1, true},
        {ui->actionSaveFile, 3, true},
        {ui->actionFileSaveAs, 4, false},
        {ui->actionCompactDB, 5, false},
        {ui->actionInitialDataImport, 6, true},
        {ui->actionUpdateDataImport, 7, true},
        {ui->actionAutomaticNewRecordsImport, 8, false},
        {ui->actionAutomaticUpdateImport, 9, false},
        {ui->actionImportFromApp, 10, true},
        {ui->actionShortHelpImportFromSiteJournal, 11, false},
        {ui->actionShortHelpImportFromMobile, 12, false},
        {ui->actionImportRavelundCompanies, 13, false},
        {ui->actionImportSiteJournalCompanies, 14, false},
        {ui->actionImportCSVCompanies, 15, false},
        {ui->actionPrintDefectListShort, 16, true},
        {ui->actionPrintDefectListLong, 17, true},
        {ui->actionPrintPreview, 18, true},
        {ui->actionAddDefect, 19, true},
        {ui->actionEditPlanTable, 20, true},
        {ui->actionEditStatusTable, 21, true},
        {ui->actionEditProjectData, 22, true},
        {ui->actionEditCompanyTable, 23, true},
        {ui->actionEditLogos, 24, true},
        {ui->actionStandardMarker, 25, true},
        {ui->actionStandardMarkerText, 26, true},
        {ui->actionEditCompanyFormat, 27, false},
        {ui->actionSettingsLanguage, 28, false},
        {ui->actionSettingsCompleter, 29, true},
        {ui->actionSettingsPlanSize, 30, false},
        {ui->actionSettingsImageSize, 31, false},
        {ui->actionStartSpellChecking, 32, false},
        {ui->actionProgramInfoDialog, 35, false},
        {ui->actionUpdateTest, 37, false},
    };

    // Skipped while help is off, so the actions keep the texts they have and hiding them is left
    // to the menus and the button loop.
    if (showToolTips) {
        for (const ActionHelp& help : actions)
            help.action->setToolTip(tooltips->text(help.textId));
        // With -1 Qt works out how long a tool tip stays from the length of its text.
        ui->mainToolBar->setToolTipDuration(-1);
    }
    // The switch always says what a click does, also in case its button
    // takes the action's text again.
    ui->actionTooltipHelp->setToolTip(switchText);

    // A button follows its action's changes, so the buttons are set after
    // the actions.
    for (QToolButton* button : ui->mainToolBar->findChildren<QToolButton*>()) {
        // A toolbar can hold buttons without an action, such as Qt's own extension button for
        // items that do not fit. They have no help text to look up.
        QAction* action = button->defaultAction();
        if (!action)
            continue;
        // Tested before the help state, so the switch keeps its text when the other buttons are
        // cleared.
        if (action == ui->actionTooltipHelp) {
            button->setToolTip(switchText);
            continue;
        }
        if (!showToolTips) {
            // The button took over its action's tool tip, and the action keeps it while help is
            // off, so the button has to be emptied itself.
            button->setToolTip(QString());
            continue;
        }
        // Finds the entry for this button's action. An action missing from the list, or listed
        // with onToolbar false, leaves the button with the tool tip it took from the action.
        for (const ActionHelp& help : actions) {
            if (help.action == action && help.onToolbar)
                button->setToolTip(tooltips->text(help.textId));
        }
    }

    // These widgets have no action behind them, so their text is set here directly and replaced by
    // an empty one while help is off.
    const QList<QPair<QWidget*, int>> widgets = {{ui->tvDefects, 41},
                                                 {ui->gvPlan, 42},
                                                 {ui->pbDefectTableDisplayFormat, 43},
                                                 {ui->pbShowTotalPlan, 44}};
    for (const auto& widget : widgets)
        widget.first->setToolTip(showToolTips ? tooltips->text(widget.second) : QString());
}

// Brings the window to the stored state at the start. The global is set first because the two
// calls after it work from it, and the switch's label comes before the tool tips for the same
// reason as in showTooltipHelpSwitch.
void RVLMainWindow::initTooltipHelp()
{
    showToolTips = settingsTooltipHelpActive();
    showTooltipHelpSwitch(showToolTips);
    showTooltips();
}

void RVLMainWindow::on_actionTooltipHelp_triggered()
{
    showToolTips = !showToolTips;
    // Stored before showTooltips runs, which reads the setting back for the switch's own text.
    // Written later, the switch would describe the previous state.
    QSettings().setValue(tooltipHelpSettingsKey, showToolTips);
    showTooltipHelpSwitch(showToolTips);
    showTooltips();
}

void RVLMainWindow::on_actionProgramInfoDialog_triggered()
{
    // The date is filled in after the translation, so a translated text must keep the %1. The
    // context is "Info", not the window's class, and translations are looked up under that name.
    QString text = QCoreApplication::translate("Info", "Ravelund\n"
                                                       "Version %1\n"
                                                       "\n"
                                                       "Ein Programm von Tessarin")
                       .arg(RVLUpdateDialog::installedDate());
    // The maker's address is the one this build names, if any.
    const QString homePage = RVLUpdateDialog::homePageAddress();
    // With no address the text ends after the maker's line. The address is added outside the
    // translated text, so it is the same in each language.
    if (!homePage.isEmpty())
        text += "\n" + homePage;
    QMessageBox::about(this, tr("Ravelund"), text);
}

// Shared by both import guides, which differ only in title, icon, size and text. The dialog lives
// on the stack and exec blocks until it is closed, so nothing has to be deleted.
void RVLMainWindow::runShortHelp(const QString& title, const char* icon, const QSize& textMinimum,
                                 const QString& text)
{
    RVLShortHelpDialog dialog(this);
    // A lower limit, not a fixed size: the dialog can be enlarged but not shrunk below what the
    // caller chose for its text.
    dialog.setMinimumSize(textMinimum.width(), textMinimum.height());
    dialog.setWindowTitle(title);
    dialog.setWindowIcon(QIcon(QString::fromLatin1(icon)));
    dialog.setText(text);
    dialog.exec();
}

// Only shows text and starts no import. The guide quotes the menu and its entry word for word, so
// renaming either in the form means changing the text here too. The automatic import it describes
// is the one runAutomaticImport performs after an open.
void RVLMainWindow::on_actionShortHelpImportFromSiteJournal_triggered()
{
    runShortHelp(
        tr("Anleitung für den Datenimport aus einem Duduvidorar"),
        ":/RVLMainWindow/Resources/icon-datenimport-update-import.ico", QSize(720, 465),
        tr("Datenimport aus dem Duduvidorar für PC und Mac\n"
           "\n"
           "Datenquelle ist das Tessarin Duduvidorar. Aus ihm werden Mängel, Mangel-Fotos und Firmen in den "
           "Ravelund importiert. Aus dem Ravelund werden keine Daten in das Duduvidorar zurück exportiert.\n"
           "\n"
           "Voraussetzungen:\n"
           "\n"
           "   1. Erstellen Sie ein Duduvidorar, in dem die Mängel erfasst werden. Ordnen Sie die Mangel-Fotos "
           "dort einem Mangel zu, denn andere Fotos werden nicht importiert.\n"
           "   2. Das Duduvidorar kann mit einem Mobilgerät synchronisiert werden, so dass Sie die Mängel vor Ort "
           "erfassen können.\n"
           "   3. Erstellen Sie danach ein Ravelund-Projekt und speichern Sie es.\n"
           "\n"
           "Datenimport aus dem Duduvidorar:\n"
           "\n"
           "   1. Wählen Sie im Menü \"Datenimport\" den Eintrag \"Mängel und Firmen aus einem Duduvidorar "
           "importieren\".\n"
           "   2. Wählen Sie im Dateidialog die Datei des Duduvidorars. Damit wird sie dauerhaft mit dem Projekt "
           "verknüpft.\n"
           "   3. Die folgende Meldung bietet an, den automatischen Import einzuschalten. Er läuft dann bei jedem "
           "Öffnen des Projekts.\n"
           "   4. Die Mängel, Mangel-Fotos und Firmen werden importiert.\n"
           "   5. Speichern Sie das Projekt.\n"));
}

// The whole guide is one translation source string, so changing a single character here detaches
// existing translations until they are updated. It has its own minimum size, 750 by 570 against
// 720 by 465, because its text is longer.
void RVLMainWindow::on_actionShortHelpImportFromMobile_triggered()
{
    runShortHelp(
        tr("Anleitung für den Datenimport von einem Mobilgerät"), ":/RVLMainWindow/Resources/icon-app-import.ico",
        QSize(750, 570),
        tr("Datenimport von einem Mobilgerät\n"
           "\n"
           "Mit einem Smartphone oder Tablet können Sie Mängel, Mangel-Fotos und Firmen erfassen und in den "
           "Ravelund importieren. Dieser Weg ist nur für Anwender gedacht, die KEIN Duduvidorar führen.\n"
           "\n"
           "Smartphone / Tablet\n"
           "\n"
           "   1. Installieren Sie die kostenlose Tessarin App aus dem Play Store (Android) oder dem AppStore "
           "(iOS).\n"
           "   2. Starten Sie die App und erstellen Sie ein Duduvidorar.\n"
           "   3. Öffnen Sie im Seitenmenü unter \"Bautagebücher\" das Zahnrad neben dem neuen Duduvidorar und "
           "wählen Sie den Import-Export-Modus (nur Android).\n"
           "   4. \"Bauberichte\": Erstellen Sie für jede Begehung einen neuen Baubericht, denn das Datum des "
           "Berichts wird das Erfassungsdatum der Mängel.\n"
           "   5. \"Mängel erfassen\": Wählen Sie im Seitenmenü \"Bauberichte\" und im Bericht \"Mängel\". Erfassen "
           "Sie dort die Mängel mit ihren Daten, auch die Firmen.\n"
           "   6. \"Mangel-Fotos erfassen und einem Mangel zuordnen\": Fotos, die keinem Mangel zugeordnet sind, "
           "werden nicht importiert. Nehmen Sie das Foto mit dem Kamera-Symbol auf, öffnen Sie es und geben Sie "
           "im Feld \"Mängelbeschreibung\" entweder einen Text für einen neuen Mangel ein, oder wählen Sie mit "
           "dem Pfeil einen vorhandenen Mangel.\n"
           "   7. \"Daten exportieren\": Wählen Sie im Seitenmenü \"Synchronisation\", dann die Methode, und "
           "übertragen Sie die Datei auf den Computer.\n"
           "\n"
           "Mängel in den Ravelund importieren\n"
           "\n"
           "   1. Wählen Sie im Menü \"Datenimport\" den Eintrag \"Mängel und Firmen aus der Tessarin App "
           "importieren\".\n"
           "   2. Klicken Sie auf \"Datei importieren\".\n"
           "   3. Wählen Sie die Duduvidorar-Datei (.jr2), die die App exportiert hat.\n"
           "   4. Speichern Sie das Projekt.\n"));
}
