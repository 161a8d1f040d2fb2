#ifndef RVLMAINWINDOW_H
#define RVLMAINWINDOW_H

// The program's one main window. It creates and owns the project object and
// keeps its defect table attached to the project's defect model: the model
// is fetched on projectOpened and dropped on projectClosed, since every save
// rebuilds all models.

#include <QList>
#include <QMainWindow>

class QLabel;
class QTableView;
class RVLProject;

class RVLMainWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit RVLMainWindow(QWidget* parent = nullptr);
    ~RVLMainWindow() override;

    RVLProject* project() const { return m_project; }

    void updateProjectHeader();
    void updateDataImportMenu();
    void removeRecentFile(QString path);
    void mySleep(int ms);
    void storeDefectTableViewSelection();
    void resetDefectTableViewSelection();
    int getPlanInfoIdOfSelectedDefect();
    int getRowOfSelectedDefect();
    void planChanged(int row);

signals:
    // Spell checking was switched on or off; every spelling edit redraws.
    void rehighlightAllSpellCheckerWidgets();

public slots:
    void slotProjectOpened();
    void slotProjectClosed();

private:
    RVLProject* m_project = nullptr;
    // Widgets of the window's form; null until the form provides them.
    QTableView* m_defectTableView = nullptr;
    QLabel* m_projectLabel = nullptr;

    QList<int> m_storedSelectedRows;
    int m_storedCurrentRow = -1;
};

#endif // RVLMAINWINDOW_H
