#ifndef RVLPROJECTFIXTURE_H
#define RVLPROJECTFIXTURE_H

// Project files for tests, made through the program's own operations, and
// a label in their meta table that tells one saved state from another.

#include <QString>
#include <QStringList>

class QSqlDatabase;
class RVLProject;
class RVLSqlTableModel;

namespace RVLTest {

// Creates a project, labels it and saves it under path. False on any failure.
bool makeProjectFile(const QString& path, const QString& label);
// The open project's model of an SQL table ("defect", "status", "company",
// "plan_info", "photo_info", "marker", "marker_text", "meta",
// "deleted_site_journal_defect", "deleted_site_journal_company"); null for
// another name.
RVLSqlTableModel* modelOf(RVLProject& project, const QString& table);
// Every table of the database with its definition and all its rows (blobs
// by their digest), for a before-and-after comparison of a whole file.
QStringList databaseDump(const QSqlDatabase& db);
// One column of the open project's table in its stored form, rows ordered
// by the given column; a NULL shows as "<NULL>".
QStringList storedColumn(const QString& table, const QString& column, const QString& orderBy);
// The rows a statement reads from the open project, the columns of a row
// joined by '|' and NULL written as "NULL"; the error text when it fails.
QStringList queryRows(const QString& sql);
// Writes the label into the open project's working copy.
bool setLabel(RVLProject& project, const QString& label);
// Every second defect of the open project, the first among them, placed on
// one plan stored from a picture for the purpose (its plan-list entry
// "EG"), without a marker: the plan view shows those defects on it and says
// of the others that they have none. False on any failure.
bool putDefectsOnPlan(RVLProject& project);

// Writes the file refuses, as they are refused to a user.
// The working copy run full, as a full disk leaves it: every page the file
// may grow to is taken, so a write that needs a new page (a text or picture
// longer than a page, a table's first rows on a new page) fails with
// SQLite's "database or disk is full". A write that fits into the room a
// page still has goes through: the test writes enough. Holds for the
// connection, until the project closes.
bool fillDatabase();
// The one table refuses one kind of write ("INSERT", "UPDATE", "DELETE")
// with RefusedText, through a trigger of the project's connection.
extern const char* const RefusedText;
bool refuseWrites(const QString& table, const QString& what);
// The same refusal as a full disk makes it: SQLite undoes the whole
// transaction the write was part of, not only the refused statement.
bool refuseWritesUndoingAll(const QString& table, const QString& what);
// Lifts a refusal of either kind.
bool allowWrites(const QString& table, const QString& what);
// While it lives, the open project's connection refuses to begin a
// transaction ("not authorized") and takes every other statement: a BEGIN
// refused while writes still go through, each on its own.
class BeginRefusal
{
public:
    BeginRefusal();
    ~BeginRefusal();
    BeginRefusal(const BeginRefusal&) = delete;
    BeginRefusal& operator=(const BeginRefusal&) = delete;
    // False when the project's connection gave no SQLite handle.
    bool works() const { return m_connection != nullptr; }

private:
    void* m_connection = nullptr;
};
// The label of a project file or backup; "-" when the file does not exist,
// "?" when it cannot be read as a project.
QString readLabel(const QString& path);
// Sets the meta fileversion of a project file; an empty text removes the row.
bool setFileVersion(const QString& path, const QString& version);
// Overwrites part of the file so that SQLite's integrity check fails.
bool damageDatabase(const QString& path);
// Removes the meta-table rows and the header table, leaving a database
// without table rvl.
bool dropHeaderTable(const QString& path);

// How to start this test binary again as a child process: with
// unprivileged set and the test running as root, through runuser or setpriv
// as user nobody from a copy of the binary that user can run. Empty program
// and a reason when that is not possible.
bool childCommand(bool unprivileged, QString* program, QStringList* prefix, QString* reason);
// Lets every user enter the run's temporary root and write its tmp folder,
// for unprivileged children.
void openTempRootToEveryone();

} // namespace RVLTest

#endif // RVLPROJECTFIXTURE_H
