#ifndef RVLMAINWINDOW_H
#define RVLMAINWINDOW_H

// The program's one main window: the defect table on the left, the plan of
// the selected defect on the right, menus and toolbar above.
//
// Ownership: the window creates the project object as its child and keeps
// it for its whole life. The defect table (the form's tvDefects) is attached
// to the project's defect model on projectOpened and drops it on
// projectClosed, since every save rebuilds all models.
//
// The plan scene is a plain member, not a child: the defect editor and the
// plan editor draw into it while they run. The scene owns its items; the
// window removes and destroys them in clearGraphicsScene, after the links
// from markers to their texts are dropped, so that no item outlives the plan
// it belongs to. The destructor takes the scene away from the view before
// the member dies, so the view never points at a destroyed scene.
//
// A row change to another defect on the plan already shown keeps the
// picture and the items and only moves the highlight, as long as the scene
// is still what loadPlan built (the built plan below) and the project's
// plan drawing stamp says nothing it was built from has changed since.
// Whatever else draws into the scene (the defect editor and the plan
// editor, while they run) makes the next row change build the plan anew.

#include "plans/RVLPlanGraphicsScene.h"
#include "project/RVLMainWindowInterface.h"
#include "project/RVLProject.h"
#include "widgets/RVLTableView.h"

#include <QList>
#include <QMainWindow>
#include <QModelIndex>
#include <QPixmap>
#include <QStringList>

class QAction;
class QCloseEvent;
class QLabel;
class QResizeEvent;
class RVLApplication;
class RVLPlanGraphicsView;
class RVLSqlTableModel;
class RVLUpdateDialog;
class Ui_RVLMainWindowClass;

class RVLMainWindow : public QMainWindow, public RVLMainWindowInterface
{
    Q_OBJECT

public:
    explicit RVLMainWindow(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~RVLMainWindow() override;

    // Makes the window ready after construction: opens a new, empty project.
    void init();

    RVLProject* project() const override { return m_project; }
    QWidget* windowWidget() override { return this; }
    // 2 long, anything else short.
    int defectTableFormat() const { return m_defectTableFormat; }

    // Project flows. The int results are 0 done, 1 cancelled, 2 error.
    bool createProject();
    // A project whose automatic import mode is 1 or 2 is updated from its
    // journal once it is open (only new records with 1).
    int openProject(QString path, bool noRecentEntry, bool noSaveQuestion);
    // Whether the last open ran that update.
    bool automaticImportRan() const { return m_automaticImportRan; }
    // The update import the user asks for: the question, then the run.
    void updateDataImport();
    int saveProject(bool saveAs, bool explicitSave) override;
    bool closeProject(bool askSave);
    void updateGui();

    // From now on files the desktop asks to open reach slotFileOpenExtern.
    void connectFileOpenOnProgramStart(RVLApplication* application);

    // Recent files, most recent first.
    void updateGuiRecentFileList();
    void addRecentFile(QString path);
    void removeRecentFile(QString path) override;
    QStringList recentFiles() const { return m_recentFiles; }

    // The defect table.
    void setDefectTableViewWidth();
    void resizeMainWindow();
    void hideDefectTableColumns();
    // Without stored widths: the next paint gives the columns the rules'
    // widths, which follow the table's width from then on.
    void setDefectTableDefaultColumnWidths();
    // The rules of the current format with what each column must show;
    // they hold with stored widths as well, for every column the user never
    // dragged.
    void declareDefectColumnRules();
    // The text that stands for what the column shows at its widest (the
    // widest company, status or priority, a wide date, the largest number).
    QString defectColumnSample(const QString& column) const;
    void connectDefectTableSelection();
    // With stored widths: the columns the user dragged as he left them, the
    // others by the rules, at the table's width.
    void resizeDefectColumnWidths();
    void updateProjectHeader() override;
    void updateDataImportMenu() override;
    void mySleep(int ms) override;
    void storeDefectTableViewSelection() override;
    void resetDefectTableViewSelection() override;
    void storeDefectTableViewSelectionById() override;
    void resetDefectTableViewSelectionById() override;
    // The defect table's current defect and where the table stood, as a
    // setting keeps them across a restart of the program; empty without a
    // current defect.
    QStringList chosenDefectToKeep() const;
    // The defect of such a list current again and in view, the table where
    // it stood as far as it can.
    void showKeptDefect(const QStringList& kept);
    QTableView* defectTableView() override;
    void defectTableModelAttached() override;
    int getRowOfSelectedDefect() override;

    // The plan view of the selected defect.
    void clearGraphicsScene() override;
    void fitLabelInPlanView();
    // Virtual so that tests can see the event filter call it.
    virtual void planViewDoubleClicked();
    void planChanged(int row) override;
    // 0 when the plan is shown, -1 when not.
    int loadPlan(int planId, RVLSqlTableModel* model, int row) override;
    void setPlanItemsEditable(bool editable) override;
    void updateMarkerStatusColor(int defectId) override;
    // plan_info_id of the current defect; 0 without current row, -1 without
    // a defect model.
    int getPlanInfoIdOfSelectedDefect() override;

    // The import menu's steps that come before its import windows.
    // How an update import asked for by the user runs: false when the user
    // cancelled, else onlyNew tells whether only new records are taken.
    bool askUpdateImportOnlyNew(bool& onlyNew);
    // The project file (source 0) or site-journal file (source 1) whose
    // companies are imported; empty when cancelled.
    QString chooseCompanyImportFile(int source);
    // The address file whose companies are imported; empty when cancelled.
    QString chooseAddressFile();
    // Asks for a project file (source 0) or site-journal file (source 1)
    // and offers its companies for import.
    void importCompaniesFromDatabase(int source);

signals:
    // Spell checking was switched on or off; every spelling edit redraws.
    void rehighlightAllSpellCheckerWidgets();

public slots:
    void slotProjectOpened();
    void slotProjectClosed();
    void slotDefectTableAddButtonClicked();
    void slotDefectTableCopyButtonClicked();
    void slotDefectTableDeleteButtonClicked();
    void slotOpenDefectEditor(QModelIndex modelIndex);
    void defectRowChanged(QModelIndex current, QModelIndex previous);
    void slot_actionRecentFile_triggered();

    // Help texts, the import guides and the program information.
public:
    // Sets or clears the help texts of the actions, toolbar buttons and
    // widgets by showToolTips.
    void showTooltips();
public slots:
    bool settingsTooltipHelpActive();
private slots:
    void on_actionTooltipHelp_triggered();
    void on_actionProgramInfoDialog_triggered();
    void on_actionShortHelpImportFromSiteJournal_triggered();
    void on_actionShortHelpImportFromMobile_triggered();
private:
    void initTooltipHelp();
    // Text and icon of the switch: what a click does.
    void showTooltipHelpSwitch(bool on);
    void runShortHelp(const QString& title, const char* icon, const QSize& textMinimum, const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private slots:
    void slotFileOpenExtern(QString path);
    void openWaitingDesktopFiles();
    void on_actionEditStatusTable_triggered();
    void on_actionEditProjectData_triggered();
    void on_actionEditCompanyTable_triggered();
    void on_actionEditCompanyFormat_triggered();
    void on_actionSettingsPlanSize_triggered();
    void on_actionSettingsImageSize_triggered();
    void on_actionStandardMarker_triggered();
    void on_actionEditPlanTable_triggered();
    void on_actionSettingsLanguage_triggered();
    void on_actionUpdateTest_triggered();
    void on_actionCreateFile_triggered();
    void on_actionOpenFile_triggered();
    void on_actionSaveFile_triggered();
    void on_actionFileSaveAs_triggered();
    void on_actionCompactDB_triggered();
    void on_actionAddDefect_triggered();
    void on_pbDefectTableDisplayFormat_clicked();
    void on_pbShowTotalPlan_clicked();
    void on_pbZoomInfo_clicked();
    void on_actionPrintDefectListShort_triggered();
    void on_actionPrintDefectListLong_triggered();
    void on_actionPrintPreview_triggered();
    void on_actionEditLogos_triggered();
    void on_actionInitialDataImport_triggered();
    void on_actionAutomaticNewRecordsImport_triggered();
    void on_actionAutomaticUpdateImport_triggered();
    void on_actionUpdateDataImport_triggered();
    void on_actionImportFromApp_triggered();
    void on_actionImportRavelundCompanies_triggered();
    void on_actionImportSiteJournalCompanies_triggered();
    void on_actionImportCSVCompanies_triggered();
    void on_actionStandardMarkerText_triggered();
    void on_actionSettingsCompleter_triggered();
    void on_actionStartSpellChecking_triggered();

private:
    // The master-data dialog on one of its tabs (RVLMasterDataDialog::SettingsType).
    void runMasterDataDialog(int tab);
    // The help text of a watched widget, shown once per stay of the mouse.
    bool hoverHelp(QEvent* event, bool& shown, int textId);
    void showNoPlanLabel();
    // Shows the defect in that row on the plan the scene was built for,
    // keeping the scene's items; false when the plan has to be built anew.
    bool showDefectOnBuiltPlan(int row);
    void forgetBuiltPlan() { m_builtPlanId = -1; }
    // Runs the plan editor for the defect in that row on the shown plan,
    // then shows the plan again from its rows, read only.
    void runPlanEditor(int row);
    int planViewWidth() const;
    void applyStoredOrDefaultColumnWidths();
    // Writes a new defect and makes it current. False when the file refused
    // it: told, and the table shows the defects as the file holds them.
    bool selectNewDefect(int id);
    // The modified flag as it was before the add or copy now running was
    // asked for.
    bool modifiedBeforeNewDefect() const;
    // The defect current and selected, the table at the place.
    void reselectDefect(int id, const RVLTableView::Place& place);
    // The import menu's two switches: the mode written, or the refusal told.
    void storeAutomaticImportMode(int mode);
    // The project file dialogs; empty when cancelled. The save dialog's
    // answer has the ".rvp" suffix.
    QString askProjectOpenPath();
    void runAutomaticImport();
    QString askProjectSavePath();

    Ui_RVLMainWindowClass* ui;
    RVLProject* m_project = nullptr;
    QStringList m_recentFiles;
    RVLTableView* m_defectTableView = nullptr;
    int m_defectTableFormat = 1;
    RVLPlanGraphicsScene m_planScene;
    QLabel* m_noPlanLabel = nullptr;
    QPixmap m_planPixmap;
    int m_currentPlanId = -1;
    // The plan, plan entry and stamp loadPlan built the scene from; plan id
    // -1 when the scene may hold anything else.
    int m_builtPlanId = -1;
    int m_builtPlanInfoId = 0;
    RVLProject::PlanDrawingStamp m_builtStamp;
    // Above 0 while a dialog that draws into the plan scene runs.
    int m_planSceneLent = 0;
    bool m_helpShownOnDefectTable = false;
    bool m_helpShownOnPlanView = false;
    // How the last defect editor ended (QDialog::Accepted or Rejected).
    int m_defectEditorResult = 0;
    int m_storedDefectId = -1;
    // Where the defect table stood when its selection was stored, by rows
    // or by id.
    RVLTableView::Place m_storedPlace;
    // The last save question was answered with Discard, and whether the
    // store kept the work of a failed save before that answer.
    bool m_changesDiscarded = false;
    bool m_failedSaveWorkKeptBeforeDiscard = false;

    QList<int> m_storedSelectedRows;
    int m_storedCurrentRow = -1;
    int m_storedCurrentColumn = 0;

    // Not owned; the application outlives the window.
    RVLApplication* m_application = nullptr;
    // A child; serves the checks the user asks for.
    RVLUpdateDialog* m_updateDialog = nullptr;
    // Files from the desktop that wait for a modal dialog to close, oldest
    // first.
    QStringList m_waitingDesktopFiles;
    bool m_openingDesktopFiles = false;
    bool m_automaticImportRan = false;
};

#endif // RVLMAINWINDOW_H
