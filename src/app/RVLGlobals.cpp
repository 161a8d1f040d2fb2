/*
 * Defines the shared main window pointer, null until it is assigned.
 */
#include "app/RVLGlobals.h"

RVLMainWindow* mainWindow = nullptr;
