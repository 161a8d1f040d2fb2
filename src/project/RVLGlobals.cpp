/*
 * Defines the shared program state and asks the registered window for the message box parent.
 */
#include "project/RVLGlobals.h"

#include "project/RVLMainWindowInterface.h"

bool modifiedProject = false;
bool showToolTips = true;
RVLSpellChecker* spellChecker = nullptr;

QWidget* mainWindowWidget()
{
    return mainWindowInterface()->windowWidget();
}
