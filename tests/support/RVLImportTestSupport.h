#ifndef RVLIMPORTTESTSUPPORT_H
#define RVLIMPORTTESTSUPPORT_H

// What the tests of the update import share: a project filled by the
// initial import of a journal, the journal opened on an engine, a stand-in
// main window as the parent of the boxes, and the answers to the update's
// questions.

#include <QString>

class QWidget;
class RVLProject;
class RVLSiteJournalDataImport;

namespace RVLTest {

struct JournalDescription;

// A new project and the stand-in main window; modifiedProject clear, no
// box logged. Null when the project cannot be made.
RVLProject* beginImportTest();
// Deletes the project and the window, clears the settings, the busy cursor
// and modifiedProject; the number of answers that were queued but not
// used.
int endImportTest(RVLProject* project);
// The stand-in main window of the running test.
QWidget* standInMainWindow();

// Writes the journal at path and imports it into the project as the
// initial import does, its boxes answered; modifiedProject is clear and
// the box log empty afterwards. False when the journal was not written.
bool importJournalFile(RVLProject* project, const QString& path, const JournalDescription& journal);
// Opens the journal at path on the engine with its models.
bool openJournalFile(RVLSiteJournalDataImport& engine, const QString& path);

// Answers the next question of the update: "yes" and "no" click its
// buttons, "escape" presses Escape; " all" ticks the box that answers
// every further record alike.
void answerUpdateQuestion(const QString& how);

} // namespace RVLTest

#endif // RVLIMPORTTESTSUPPORT_H
