#include "app/RVLGlobals.h"

#include "app/RVLMainWindow.h"

RVLMainWindow* mainWindow = nullptr;
bool modifiedProject = false;
bool showToolTips = true;
RVLSpellChecker* spellChecker = nullptr;

QWidget* mainWindowWidget()
{
    return mainWindow;
}
