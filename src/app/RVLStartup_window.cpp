#include "app/RVLStartup.h"

#include "app/RVLApplication.h"
#include "app/RVLCommandLine.h"
#include "app/RVLGlobals.h"
#include "app/RVLMainWindow.h"
#include "import/RVLSiteJournalDataImport.h"
#include "project/RVLMessage.h"
#include "project/RVLProject.h"
#include "project/RVLShared.h"

#include <QSettings>

void RVLStartup::showMainWindow()
{
    m_window = std::make_unique<RVLMainWindow>(nullptr, Qt::WindowFlags());
    mainWindow = m_window.get();
    m_window->init();
    QSettings settings;
    RVLShared::restoreGeometryOnScreen(m_window.get(), settings.value("MainWindow/Geometry").toByteArray());
    m_window->restoreState(settings.value("MainWindow/WindowState").toByteArray(), 0);
    m_window->show();
    m_window->connectFileOpenOnProgramStart(&m_application);
}

bool RVLStartup::openStartFile()
{
    // Start-up's opens replace the untouched empty project, so they never
    // ask to save it; each failure is told by the open flow itself.

    // A file the desktop sent before the window listened.
    if (!m_application.fileOpenHandled && !m_application.fileOpenPath.isEmpty()) {
        openProject(m_application.fileOpenPath);
        m_application.fileOpenHandled = true;
    }

    // The project the language dialog closed for a restart. The key goes
    // first, so that a file that brings the program down is not tried again
    // at every start; a project that was never saved left an empty path,
    // and the new empty project stays.
    QSettings settings;
    if (settings.contains("File/ReopenFilename")) {
        const QString path = settings.value("File/ReopenFilename").toString();
        const QStringList chosen = settings.value("File/ReopenChosenDefect").toStringList();
        settings.remove("File/ReopenFilename");
        settings.remove("File/ReopenChosenDefect");
        settings.sync();
        if (!path.isEmpty() && openProject(path))
            m_window->showKeptDefect(chosen);
        return true;
    }

    const RVLCommandLine::Request request = RVLCommandLine::decide(m_arguments);
    if (!request.warning.isEmpty()) {
        RVLMessage::warning(mainWindowWidget(), "Info", request.warning);
        return true;
    }
    switch (request.action) {
    case RVLCommandLine::OpenNothing:
        return true;
    case RVLCommandLine::OpenFile:
        openProject(request.path);
        return true;
    case RVLCommandLine::ConnectMode:
        return runConnectMode(request.connectMode, request.path, request.siteJournalPath);
    }
    return true;
}

bool RVLStartup::openProject(const QString& path)
{
    // The open flow closes the empty project before it tries the file. A
    // file that is locked, missing, damaged or declined leaves the window
    // with a new project, as after a start without a file, so that its
    // table and commands work.
    if (m_window->openProject(path, false, true) == 0)
        return true;
    if (!m_window->project()->validProject())
        m_window->createProject();
    return false;
}

bool RVLStartup::runConnectMode(int mode, const QString& projectPath, const QString& siteJournalPath)
{
    switch (mode) {
    case RVLCommandLine::OpenOnly:
        // The companion only shows the project; a project set to import on
        // opening does so, as at every open.
        openProject(projectPath);
        return true;
    case RVLCommandLine::OpenAndImport:
        // Without its project the site journal's request cannot be served.
        if (m_window->openProject(projectPath, false, true) != 0)
            return false;
        break;
    case RVLCommandLine::CreateAndImport:
        // Nothing exists at the path (the decision made sure); a project that
        // cannot be created or saved there gets no recent entry and no
        // import, only the store's message.
        if (!m_window->createProject())
            return true;
        if (m_window->project()->saveProject(projectPath) != 0)
            return true;
        m_window->addRecentFile(projectPath);
        break;
    default:
        return true;
    }
    RVLSiteJournalDataImport dataImport(m_window->project(), m_window.get());
    dataImport.initialImport(false, siteJournalPath);
    return true;
}
