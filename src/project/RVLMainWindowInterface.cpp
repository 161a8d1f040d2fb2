/*
 * Keeps the registered windows in the order they came and answers with the last one, or with one
 * shared default object while the list is empty.
 */
#include "project/RVLMainWindowInterface.h"

#include <QList>

namespace {

QList<RVLMainWindowInterface*>& registeredWindows()
{
    static QList<RVLMainWindowInterface*> windows;
    return windows;
}

} // namespace

RVLMainWindowInterface::~RVLMainWindowInterface()
{
    // A window that never unregistered itself still leaves the list here, so no dangling pointer
    // is answered.
    unregisterMainWindow(this);
}

RVLMainWindowInterface* mainWindowInterface()
{
    const QList<RVLMainWindowInterface*>& windows = registeredWindows();
    if (!windows.isEmpty())
        return windows.last();
    static RVLMainWindowInterface quietDefault;
    return &quietDefault;
}

void registerMainWindow(RVLMainWindowInterface* window)
{
    if (window && !registeredWindows().contains(window))
        registeredWindows().append(window);
}

void unregisterMainWindow(RVLMainWindowInterface* window)
{
    registeredWindows().removeAll(window);
}
