/*
 * Stores the path of a file-open event before emitting it, so slots already find fileOpenPath set;
 * other events go to QApplication.
 */
#include "app/RVLApplication.h"

#include <QFileOpenEvent>

RVLApplication::RVLApplication(int& argc, char** argv)
    : QApplication(argc, argv)
{
}

RVLApplication::~RVLApplication() = default;

bool RVLApplication::event(QEvent* event)
{
    if (event->type() == QEvent::FileOpen) {
        fileOpenPath = static_cast<QFileOpenEvent*>(event)->file();
        emit fileOpentExtern(fileOpenPath);
        return true;
    }
    return QApplication::event(event);
}
