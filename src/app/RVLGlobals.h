#ifndef RVLGLOBALS_H
#define RVLGLOBALS_H

// The program-wide state of the window layer: the one main window, on top
// of what every area shares (project/RVLGlobals.h).

#include "project/RVLGlobals.h"

class RVLMainWindow;

// The one main window. Set by start-up before the project object is used,
// null in programs without a main window.
extern RVLMainWindow* mainWindow;

#endif // RVLGLOBALS_H
