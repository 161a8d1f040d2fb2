#ifndef RVLGLOBALS_H
#define RVLGLOBALS_H

// Program-wide state shared by every window.

class QWidget;
class RVLMainWindow;
class RVLSpellChecker;

// The one main window; parent of message boxes. Set by start-up before the
// project object is used, null in programs without a main window.
extern RVLMainWindow* mainWindow;
// True while the open project has changes that are not saved.
extern bool modifiedProject;
// Tool tips and hover help texts are shown while this is true.
extern bool showToolTips;
// Null when no dictionary was found.
extern RVLSpellChecker* spellChecker;

// mainWindow as a plain widget, for code that only needs a box parent.
QWidget* mainWindowWidget();

#endif // RVLGLOBALS_H
