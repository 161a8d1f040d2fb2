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

#include <QGraphicsScene>
#include <QList>
#include <QMainWindow>
#include <QPixmap>
#include <QStringList>

class QAction;
class QLabel;
class QModelIndex;
class RVLProject;
class RVLSqlTableModel;
class QTableView;
class Ui_RVLMainWindowClass;

class RVLMainWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit RVLMainWindow(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~RVLMainWindow() override;

    // Makes the window ready after construction: opens a new, empty project.
    void init();

    RVLProject* project() const { return m_project; }
    // 2 long, anything else short.
    int defectTableFormat() const { return m_defectTableFormat; }

    void updateProjectHeader();
    void updateDataImportMenu();
    void removeRecentFile(QString path);
    void mySleep(int ms);
    void storeDefectTableViewSelection();
    void resetDefectTableViewSelection();
    int getRowOfSelectedDefect();

    // The plan view of the selected defect.
    void clearGraphicsScene();
    void fitLabelInPlanView();
    // Virtual so that tests can see the event filter call it.
    virtual void planViewDoubleClicked();
    void planChanged(int row);
    // 0 when the plan is shown, -1 when not.
    int loadPlan(int planId, RVLSqlTableModel* model, int row);
    void setPlanItemsEditable(bool editable);
    void updateMarkerStatusColor(int defectId);
    // plan_info_id of the current defect; 0 without current row, -1 without
    // a defect model.
    int getPlanInfoIdOfSelectedDefect();

signals:
    // Spell checking was switched on or off; every spelling edit redraws.
    void rehighlightAllSpellCheckerWidgets();

public slots:
    void slotProjectOpened();
    void slotProjectClosed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void on_actionSettingsPlanSize_triggered();
    void on_actionSettingsImageSize_triggered();
    void on_pbShowTotalPlan_clicked();
    void on_pbZoomInfo_clicked();
    void on_actionPrintDefectListShort_triggered();
    void on_actionPrintDefectListLong_triggered();

private:
    // The help text of a watched widget, shown once per stay of the mouse.
    bool hoverHelp(QEvent* event, bool& shown, int textId);
    void showNoPlanLabel();

    Ui_RVLMainWindowClass* ui;
    RVLProject* m_project = nullptr;
    QStringList m_recentFiles;
    QTableView* m_defectTableView = nullptr;
    int m_defectTableFormat = 1;
    QGraphicsScene m_planScene;
    QLabel* m_noPlanLabel = nullptr;
    QPixmap m_planPixmap;
    int m_currentPlanId = -1;
    bool m_helpShownOnDefectTable = false;
    bool m_helpShownOnPlanView = false;

    QList<int> m_storedSelectedRows;
    int m_storedCurrentRow = -1;
};

#endif // RVLMAINWINDOW_H
