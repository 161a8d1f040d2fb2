#include "app/RVLMainWindow.h"

#include "app/RVLGlobals.h"
#include "project/RVLProject.h"
#include "project/RVLSqlTableModel.h"

#include <QDir>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QLabel>
#include <QSettings>
#include <QTableView>

#include <algorithm>
#include <cerrno>
#include <ctime>

RVLMainWindow::RVLMainWindow(QWidget* parent)
    : QMainWindow(parent)
{
    m_project = new RVLProject(this);
    connect(m_project, &RVLProject::projectOpened, this, &RVLMainWindow::slotProjectOpened);
    connect(m_project, &RVLProject::projectClosed, this, &RVLMainWindow::slotProjectClosed);
}

RVLMainWindow::~RVLMainWindow()
{
    if (mainWindow == this)
        mainWindow = nullptr;
}

void RVLMainWindow::slotProjectOpened()
{
    if (m_defectTableView)
        m_defectTableView->setModel(m_project->modelDefect());
    update();
    modifiedProject = false;
}

void RVLMainWindow::slotProjectClosed()
{
    if (m_defectTableView)
        m_defectTableView->setModel(nullptr);
    update();
    modifiedProject = false;
}

void RVLMainWindow::updateProjectHeader()
{
    RVLSqlTableModel* model = m_project->modelRVL();
    if (!model)
        return;
    const QString name = model->data(0, "projectname", Qt::EditRole).toString();
    if (m_projectLabel)
        m_projectLabel->setText(tr("Projekt:") + " " + name);
}

void RVLMainWindow::updateDataImportMenu()
{
    // The import actions arrive with the window's menus.
}

void RVLMainWindow::removeRecentFile(QString path)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    QSettings settings;
    QStringList files = settings.value("MainWindow/RecentFileList").toStringList();
    files.removeAll(absolute);
    settings.setValue("MainWindow/RecentFileList", files);
}

void RVLMainWindow::mySleep(int ms)
{
    if (ms <= 0)
        return;
    struct timespec ts;
    ts.tv_sec = ms / 1000;
    ts.tv_nsec = (ms % 1000) * 1000000L;
    while (nanosleep(&ts, &ts) == -1 && errno == EINTR) {
    }
}

void RVLMainWindow::storeDefectTableViewSelection()
{
    m_storedSelectedRows.clear();
    m_storedCurrentRow = -1;
    if (!m_defectTableView || !m_defectTableView->selectionModel())
        return;
    QItemSelectionModel* selection = m_defectTableView->selectionModel();
    for (const QModelIndex& index : selection->selectedRows())
        m_storedSelectedRows.append(index.row());
    std::sort(m_storedSelectedRows.begin(), m_storedSelectedRows.end());
    const QModelIndex current = m_defectTableView->currentIndex();
    m_storedCurrentRow = current.isValid() ? current.row() : -1;
}

void RVLMainWindow::resetDefectTableViewSelection()
{
    if (!m_defectTableView || !m_defectTableView->selectionModel() || !m_defectTableView->model())
        return;
    QItemSelectionModel* selection = m_defectTableView->selectionModel();
    QAbstractItemModel* model = m_defectTableView->model();
    const auto flags = QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows;
    for (int row : qAsConst(m_storedSelectedRows)) {
        if (row >= 0 && row < model->rowCount())
            selection->select(model->index(row, 0), flags);
    }
    if (m_storedCurrentRow < model->rowCount())
        selection->setCurrentIndex(model->index(m_storedCurrentRow, 0), flags);
}

int RVLMainWindow::getPlanInfoIdOfSelectedDefect()
{
    RVLSqlTableModel* model = m_project->modelDefect();
    if (!model)
        return -1;
    const int row = getRowOfSelectedDefect();
    if (row < 0)
        return 0;
    return model->data(row, "plan_info_id", Qt::EditRole).toInt();
}

int RVLMainWindow::getRowOfSelectedDefect()
{
    if (!m_project->modelDefect() || !m_defectTableView)
        return -1;
    const QModelIndex current = m_defectTableView->currentIndex();
    return current.isValid() ? current.row() : -1;
}

void RVLMainWindow::planChanged(int row)
{
    Q_UNUSED(row)
    // The plan view arrives with the window's form.
}
