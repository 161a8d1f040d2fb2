#ifndef RVLGLOBALS_PROJECT_H
#define RVLGLOBALS_PROJECT_H

// Program-wide state that every area reads. The main window itself is known
// here only as the parent of message boxes; what the lower areas ask of it
// goes through RVLMainWindowInterface.

class QWidget;
class RVLSpellChecker;

// True while the open project has changes that are not saved.
extern bool modifiedProject;
// Tool tips and hover help texts are shown while this is true.
extern bool showToolTips;
// Null when no dictionary was found.
extern RVLSpellChecker* spellChecker;

// The main window as a plain widget, for code that only needs a box parent;
// null in programs without a main window.
QWidget* mainWindowWidget();

#endif // RVLGLOBALS_PROJECT_H
