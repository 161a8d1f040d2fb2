#ifndef RVLIMPORTTESTSUPPORT_H
#define RVLIMPORTTESTSUPPORT_H

// What the tests of the update import share: a project filled by the
// initial import of a journal, the journal opened on an engine, a stand-in
// main window as the parent of the boxes, and the answers to the update's
// questions.

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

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

// Makes the next transaction of the open project fail as an import meets
// it. "begin": another connection holds the working copy for writing, so
// the project's BEGIN is told that the database is locked (after a short
// wait); "end": a deferred foreign key that the first row written into the
// defect table breaks makes the COMMIT fail. False when it cannot be set
// up; undone by freeTransactions.
bool obstructTransactions(const QString& how);
void freeTransactions();
// The columns of such a test: how (as above), the step the failure box
// names, and the database's text of the failure.
void addTransactionRefusals();
// Whether a failure box names the step with the database's text on the
// next line, alone, and the driver's on the line after it.
bool problemOnItsOwnLine(const QString& text, const QString& step, const QString& problem);

// Answers the next question of the update: "yes" and "no" click its
// buttons, "escape" presses Escape; " all" ticks the box that answers
// every further record alike.
void answerUpdateQuestion(const QString& how);

// From now on, every id the project's generator hands out for reports,
// defects and photo entries is counted beside the project, in a table of
// the connection's own; false with the reason in *error.
bool countIdRequests(QString* error);
// The requests counted, by table: "defect|1", "imported_report|1", ...
QStringList idRequests();

// Journal defects to append to a project through its models: those of
// the report (empty: all of them, in their order), under the project's
// imported report (-1: a new one, recorded first).
struct ModelAppend {
    int reportId = 0;
    QList<int> defectIds;
    int importedReportId = -1;
};
// Appends the defects of the journal, open on the engine, to the project
// one row at a time through the project's appends, as an import of the
// same rows must store them: a report recorded when it has defects, each
// defect with the project company of its journal company (by the
// company's journal id) and its photos after the places its id holds
// already, each picture copied as it is stored in the journal; the photos
// in refused are left out, as the import leaves out pictures that fail.
// The models are submitted. False with the step in *error.
bool appendThroughModels(RVLProject* project, RVLSiteJournalDataImport& engine, const JournalDescription& journal,
                         const QList<ModelAppend>& appends, const QSet<int>& refused, QString* error);

} // namespace RVLTest

#endif // RVLIMPORTTESTSUPPORT_H
