// Project files the desktop asks the running program to open.
//
// Opening replaces the project and rebuilds every table model, so it must
// never happen under a modal dialog that works on the open project: a file
// that arrives while one is open waits until no modal widget is left and
// is then opened like any other, with the save question first. Files that
// arrive while one is being opened queue behind it.

#include "app/RVLMainWindow.h"

#include "app/RVLApplication.h"
#include "project/RVLProject.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>

namespace {

// Lives as a child of the modal widget the waiting files wait for, and asks
// the window to try again once that widget is hidden or gone.
class ModalCloseWatcher : public QObject
{
public:
    ModalCloseWatcher(QWidget* modal, QObject* window)
        : QObject(modal)
        , m_window(window)
    {
        setObjectName("RVLModalCloseWatcher");
        modal->installEventFilter(this);
    }

    ~ModalCloseWatcher() override
    {
        // Queued, so the dialog's own run has returned to its caller first.
        if (m_window)
            QMetaObject::invokeMethod(m_window, "openWaitingDesktopFiles", Qt::QueuedConnection);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == parent() && event->type() == QEvent::Hide) {
            watched->removeEventFilter(this);
            deleteLater();
        }
        return false;
    }

private:
    QPointer<QObject> m_window;
};

} // namespace

void RVLMainWindow::connectFileOpenOnProgramStart(RVLApplication* application)
{
    m_application = application;
    connect(application, &RVLApplication::fileOpentExtern, this, &RVLMainWindow::slotFileOpenExtern,
            Qt::UniqueConnection);
}

void RVLMainWindow::slotFileOpenExtern(QString path)
{
    m_waitingDesktopFiles.append(path);
    openWaitingDesktopFiles();
}

void RVLMainWindow::openWaitingDesktopFiles()
{
    // The loop below takes whatever arrives while it opens.
    if (m_openingDesktopFiles)
        return;
    if (QWidget* modal = QApplication::activeModalWidget()) {
        if (!modal->findChild<QObject*>("RVLModalCloseWatcher", Qt::FindDirectChildrenOnly))
            new ModalCloseWatcher(modal, this);
        return;
    }
    m_openingDesktopFiles = true;
    while (!m_waitingDesktopFiles.isEmpty()) {
        const QString path = m_waitingDesktopFiles.takeFirst();
        const int result = openProject(path, false, false);
        if (result == 0 && m_application)
            m_application->fileOpenHandled = true;
        // As after the open command: a failed open leaves a new project.
        if (result == 2 && !m_project->validProject())
            createProject();
    }
    m_openingDesktopFiles = false;
}
