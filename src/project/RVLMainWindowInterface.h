#ifndef RVLMAINWINDOWINTERFACE_H
#define RVLMAINWINDOWINTERFACE_H

// What the areas below the main window ask of it: refresh its project line
// and import menu, save the project through its flow, keep the defect
// table's selection across a save, show or redraw the plan of the selected
// defect. The main window implements this and registers itself while it
// lives; without a window (tests of a lower area, benchmarks)
// mainWindowInterface() answers with a quiet default that does nothing and
// knows no project, no defect and no plan, so callers never test for null.
//
// The window's signals to lower areas travel through notifier(): a widget
// connects to the notifier of the window that is registered when it is made.

#include <QObject>
#include <QString>

class QTableView;
class QWidget;
class RVLProject;
class RVLSqlTableModel;

class RVLMainWindowNotifier : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

signals:
    // Spell checking was switched on or off; every spelling edit redraws.
    void rehighlightAllSpellCheckerWidgets();
};

class RVLMainWindowInterface
{
public:
    RVLMainWindowInterface() = default;
    virtual ~RVLMainWindowInterface();
    RVLMainWindowInterface(const RVLMainWindowInterface&) = delete;
    RVLMainWindowInterface& operator=(const RVLMainWindowInterface&) = delete;

    // The window as a widget, the parent of message boxes; null by default.
    virtual QWidget* windowWidget() { return nullptr; }
    virtual RVLProject* project() const { return nullptr; }

    virtual void updateProjectHeader() {}
    virtual void updateDataImportMenu() {}
    virtual void removeRecentFile(QString path) {}
    virtual void mySleep(int ms) {}

    // Saves the project: 0 done, 1 cancelled, 2 error (the window has told
    // the user). saveAs asks for a new file name; explicitSave saves without
    // asking whether to. Nothing is saved without a window.
    virtual int saveProject(bool saveAs, bool explicitSave) { return 1; }

    // The defect table.
    virtual void storeDefectTableViewSelection() {}
    virtual void resetDefectTableViewSelection() {}
    // The current defect by its id, kept across a run that rebuilds the
    // defect model.
    virtual void storeDefectTableViewSelectionById() {}
    virtual void resetDefectTableViewSelectionById() {}
    // The defect table itself, which the update import detaches from the
    // project's defect model while it rewrites it; null without a window.
    virtual QTableView* defectTableView() { return nullptr; }
    // The table was handed the project's defect model again: the window
    // follows its current defect (connected once, however often called) and
    // declares its column rules anew, which a new model drops.
    virtual void defectTableModelAttached() {}
    // -1 without a selected defect.
    virtual int getRowOfSelectedDefect() { return -1; }
    // plan_info_id of the current defect; -1 without a defect model.
    virtual int getPlanInfoIdOfSelectedDefect() { return -1; }

    // The plan view of the selected defect.
    virtual void clearGraphicsScene() {}
    virtual void planChanged(int row) {}
    // 0 when the plan is shown, -1 when not.
    virtual int loadPlan(int planId, RVLSqlTableModel* model, int row) { return -1; }
    virtual void setPlanItemsEditable(bool editable) {}
    virtual void updateMarkerStatusColor(int defectId) {}

    RVLMainWindowNotifier* notifier() { return &m_notifier; }

private:
    RVLMainWindowNotifier m_notifier;
};

// The registered main window, else the quiet default; never null.
RVLMainWindowInterface* mainWindowInterface();
// A window registers itself when it is made and leaves when it goes; the
// one made last is the one answered while it lives.
void registerMainWindow(RVLMainWindowInterface* window);
void unregisterMainWindow(RVLMainWindowInterface* window);

#endif // RVLMAINWINDOWINTERFACE_H
