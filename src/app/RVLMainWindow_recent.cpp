// The list of recently opened or saved project files, most recent first,
// kept in the settings and offered in the File menu.

#include "app/RVLMainWindow.h"

#include "app/RVLGlobals.h"
#include "project/RVLTooltips.h"
#include "ui_RVLMainWindow.h"

#include <QAction>
#include <QFileInfo>
#include <QIcon>
#include <QMenu>
#include <QSettings>

void RVLMainWindow::updateGuiRecentFileList()
{
    QMenu* menu = ui->menuFileRecent;
    // clear() deletes the entries the menu owns and takes out the form's
    // placeholder, which belongs to the window.
    menu->clear();
    static const QIcon icon(":/RVLMainWindow/Resources/datei-recent.ico");
    const QString tip = showToolTips ? RVLTooltips::self()->text(2) : QString();
    for (const QString& path : qAsConst(m_recentFiles)) {
        QAction* action = new QAction(icon, QFileInfo(path).fileName(), menu);
        action->setData(path);
        action->setToolTip(tip);
        connect(action, &QAction::triggered, this, &RVLMainWindow::slot_actionRecentFile_triggered);
        menu->addAction(action);
    }
}

void RVLMainWindow::addRecentFile(QString path)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    m_recentFiles.removeAll(absolute);
    m_recentFiles.prepend(absolute);
    QSettings().setValue("MainWindow/RecentFileList", m_recentFiles);
    updateGuiRecentFileList();
}

void RVLMainWindow::removeRecentFile(QString path)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    m_recentFiles.removeAll(absolute);
    QSettings().setValue("MainWindow/RecentFileList", m_recentFiles);
    updateGuiRecentFileList();
}

void RVLMainWindow::slot_actionRecentFile_triggered()
{
    QAction* action = qobject_cast<QAction*>(sender());
    if (!action)
        return;
    if (openProject(action->data().toString(), true, false) == 2)
        createProject();
}
