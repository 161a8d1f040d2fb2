#include "app/RVLStartup.h"

#include "app/RVLApplication.h"
#include "app/RVLGlobals.h"
#include "app/RVLMainWindow.h"
#include "project/RVLProject.h"

#include <QSettings>

void RVLStartup::showMainWindow()
{
    m_window = std::make_unique<RVLMainWindow>(nullptr, Qt::WindowFlags());
    mainWindow = m_window.get();
    m_window->init();
    QSettings settings;
    m_window->restoreGeometry(settings.value("MainWindow/Geometry").toByteArray());
    m_window->restoreState(settings.value("MainWindow/WindowState").toByteArray(), 0);
    m_window->show();
}

bool RVLStartup::openStartFile()
{
    return true;
}

bool RVLStartup::runConnectMode(int mode, const QString& projectPath, const QString& siteJournalPath)
{
    Q_UNUSED(mode)
    Q_UNUSED(projectPath)
    Q_UNUSED(siteJournalPath)
    return true;
}
