/*
 * Runs QtTest cases against the journal import engine and its defect assignment dialog, on a
 * project and folder made anew for each case. In the update cases a journal description built in
 * memory is imported, then the description or the project's tables are changed, the journal is
 * written again and walkReports drives the engine over both sides. Results are read back by SQL as
 * text rows joined by bars, so expected values are plain strings. Modal windows block the caller,
 * so their answers must be queued on the one shared answerer before the call that opens them. The
 * dialog cases need no journal: they insert candidate rows and look at captions, sizes, focus and
 * the chosen id.
 */
#include "RVLImportTestSupport.h"
#include "RVLJournalFixture.h"
#include "RVLProjectFixture.h"
#include "RVLTestSupport.h"

#include "import/RVLDataImportDefectAssignDialog.h"
#include "import/RVLSiteJournalDataImport.h"
#include "project/RVLGlobals.h"
#include "project/RVLProject.h"
#include "project/RVLShared.h"
#include "project/RVLSqlTableModel.h"

#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>

#include <algorithm>
#include <functional>

// A data row carries its change to the journal as a function, because the change has to be applied
// after the initial import has read the unchanged description. The metatype declaration lets the
// function travel through a QtTest data column, which stores its values as QVariant.
typedef std::function<void(RVLTest::JournalDescription&)> JournalChange;
Q_DECLARE_METATYPE(JournalChange)

// An update brought to the reports and their defects: the report list, its
// order and which items stand for one report; a report on both sides
// reconciled defect by defect (paired by id, or by data once the app
// exported the report anew, with the assignment dialog for what is left);
// defects and reports gone from the journal; defects the user deleted.
//
// Every scenario starts from a project filled by the initial import of a
// small journal, changes both the way their programs do, walks the reports
// as an update does and then walks them once more on a new engine: the
// second walk must ask nothing and change nothing.
class TestReportUpdate : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls this before each test function and again before each data row, so rows never
    // see one another's project or journal.
    void init();
    void cleanup();

    void sortReportList_data();
    void sortReportList();
    void reportList();

    void reports_data();
    void reports();
    void sameTextDefects();
    void failureStops();

    void assignDialog_data();
    void assignDialog();
    void assignDialogTexts();
    void assignDialogManyCandidates();
    void assignDialogShownLines_data();
    void assignDialogShownLines();
    void assignDialogWholeText_data();
    void assignDialogWholeText();

private:
    // Fills the project with the initial import. An update case calls it before it changes the
    // description, so that both sides start out equal.
    void importJournal(const RVLTest::JournalDescription& description);
    bool openJournal(RVLSiteJournalDataImport& engine);
    // What the update run does with the report list: new reports, then
    // reports gone from the journal, then reports on both sides. False when
    // a step failed.
    bool walkReports(RVLSiteJournalDataImport& engine, bool onlyNew, QList<int>& counts);
    // Runs raw SQL against the project's database and reloads the models, which would otherwise go
    // on showing the rows they read before.
    void changeProject(const QStringList& statements);
    // First column of the first row as a number, used for ids and for counts; -1 when the
    // statement fails or finds no row.
    int idOf(const QString& sql) const;

    // Set by init and handed to endImportTest by cleanup; null between two cases.
    RVLProject* m_project = nullptr;
    QString m_folder;
    // Path of the journal file inside m_folder. The initial import and the later update use the
    // same path, so writing the changed journal replaces the imported one.
    QString m_journal;
};

namespace {

// One instance serves the whole program: answers queued by any helper and the list of windows
// shown are shared by everything below.
RVLModalAnswerer* answerer()
{
    return RVLModalAnswerer::instance();
}

// "assign N" picks the N-th candidate of the assignment dialog and assigns
// it, "new" imports the journal defect as a new one, "close" closes the
// dialog; anything else answers a question.
void answerWith(const QString& how)
{
    // Only the three forms that belong to the assignment dialog are handled here; "yes", "no" and
    // "yes all" go on to the shared helper for update questions.
    if (!how.startsWith("assign ") && how != "new" && how != "close") {
        RVLTest::answerUpdateQuestion(how);
        return;
    }
    // The text is captured by value, since the function runs only later, when the dialog has
    // opened and this call has long returned.
    answerer()->answer([how](QWidget* widget) {
        auto* dialog = qobject_cast<RVLDataImportDefectAssignDialog*>(widget);
        if (!dialog) {
            // A different window is closed before the failure is recorded; left open, it would
            // keep its modal loop and the walk waiting.
            widget->close();
            QFAIL("not the assignment dialog");
        }
        // N counts from zero over the radio buttons: "assign " has seven characters, so "assign 0"
        // leaves "0" and checks the first candidate. The choice must be made before the button
        // below is clicked.
        if (how.startsWith("assign "))
            dialog->findChildren<QRadioButton*>().value(how.mid(7).toInt())->setChecked(true);
        // For "close" this picks the assign caption as well, but the loop's own test for "close"
        // keeps the button from being clicked.
        const QString text = how == "new" ? "Als neuen Mangel importieren" : "Dem ausgewählten Mangel zuweisen";
        for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
            if (how != "close" && button->text() == text)
                button->click();
        }
        // Reached with the dialog still open for "close", or when the click did not end it; Escape
        // then ends it so that the walk can go on.
        if (dialog->isVisible())
            QTest::keyClick(dialog, Qt::Key_Escape);
    });
}

// The first line of every box shown, the title of every other window.
QStringList askedLines()
{
    // The assignment dialog has no box text and so appears by its title, "Zuordnen eines Mangels",
    // while a question appears by its first line alone, without the explanations that may follow.
    QStringList lines;
    for (const RVLShownBox& box : answerer()->shown())
        lines.append(box.text.isEmpty() ? box.title : box.text.split('\n').first());
    return lines;
}

// The id is the one the journal's defects name as companyId. Only type and name are set, as the
// expected rows show nothing but the name.
RVLTest::JournalCompany journalCompany(int id, const QString& type, const QString& name)
{
    RVLTest::JournalCompany company;
    company.id = id;
    company.type = type;
    company.company = name;
    return company;
}

// A companyId of 0 stands for no company and an invalid date for no deadline: both come out as
// NULL in the expected project rows, as for defect 13.
RVLTest::JournalDefect journalDefect(int id, const QString& description, int companyId, const QString& room,
                                     const QString& roombook, const QDate& date)
{
    RVLTest::JournalDefect defect;
    defect.id = id;
    defect.description = description;
    defect.companyId = companyId;
    defect.roomname = room;
    defect.roombookNumber = roombook;
    defect.date = date;
    return defect;
}

// The thumbnail's picture number is the id plus 3000, so photo 111 uses 111 and 3111 and its two
// pictures are asked for under different numbers.
RVLTest::JournalPhoto journalPhoto(int id, const QString& caption)
{
    RVLTest::JournalPhoto photo;
    photo.id = id;
    photo.caption = caption;
    photo.date = QDate(2024, 3, 4);
    photo.image = RVLTest::journalPicture(id, QSize(64, 48));
    photo.thumbnail = RVLTest::journalPicture(3000 + id, QSize(16, 12));
    return photo;
}

// Builds a report without defects; the callers append those. An invalid creation date is allowed
// and leaves the import version and inspection date invalid too, which makes the undated report of
// the list test.
RVLTest::JournalReport journalReport(int id, const QString& number, const QString& userId, const QDateTime& created)
{
    RVLTest::JournalReport report;
    report.id = id;
    report.number = number;
    report.userId = userId;
    report.creationDate = created;
    // One hour after creation: 08:00 gives 09:00. walkReports compares this value with the
    // imported one to tell whether the app exported the report anew, so it must stay the same for
    // as long as nothing was exported.
    report.importVersion = created.addSecs(3600);
    report.inspectionDate = created.date();
    return report;
}

// Report B-001 with defects 11 (two lines, a photo), 12 (a photo) and 13
// (no company, no deadline); report B-002 with defect 21.
RVLTest::JournalDescription reportJournal()
{
    // The ids matter to the expected rows. The highest defect id is 21, so a new export of report
    // 1 numbers its defects from 22 on. Across both reports there are four defects and two photos,
    // and the project numbers the defects 0001 to 0004 in this order.
    RVLTest::JournalDescription journal;
    journal.companies = {journalCompany(1, "Maler", "Farbe GmbH"), journalCompany(2, "Elektro", "Strom KG")};
    RVLTest::JournalReport first = journalReport(1, "B-001", "AB", QDateTime(QDate(2024, 3, 4), QTime(8, 0)));
    RVLTest::JournalDefect crack =
        journalDefect(11, "Riss in der Wand\nlinks", 1, "Küche", "R1", QDate(2024, 4, 1));
    crack.photos = {journalPhoto(111, "Riss")};
    RVLTest::JournalDefect joint = journalDefect(12, "Fuge offen", 2, "Bad", "R2", QDate(2024, 4, 2));
    joint.photos = {journalPhoto(121, "Fuge")};
    first.defects = {crack, joint, journalDefect(13, "Fliese lose", 0, "Flur", "", QDate())};
    RVLTest::JournalReport second = journalReport(2, "B-002", "CD", QDateTime(QDate(2024, 3, 5), QTime(9, 0)));
    second.defects = {journalDefect(21, "Tür klemmt", 1, "Flur", "R3", QDate(2024, 4, 5))};
    journal.reports = {first, second};
    return journal;
}

// number, description, room, room-book number, deadline, company,
// journal id, delete_on_import, photo count, report.
QStringList defectRows()
{
    // The quote() calls keep a missing value apart from an empty one: a deadline shows as
    // '2024-04-01' or NULL. A company id without a company row shows as that id, so a dangling -1
    // would read "-1" and not NULL. The left joins keep defects that have no company or no report
    // in the list.
    return RVLTest::queryRows(
        "SELECT d.number, d.description, d.roomname, d.roombook_number, quote(d.correction_date), "
        "ifnull(c.company, quote(d.company_id)), d.site_journal_id, d.delete_on_import, d.image_cnt, r.number "
        "FROM defect d LEFT JOIN company c ON c.id = d.company_id LEFT JOIN imported_report r ON r.id = "
        "d.imported_report_id ORDER BY d.id");
}

// A delete_on_import of 1 means that the user may still be asked about a report gone from the
// journal; it turns 0 once the question was answered with no.
QStringList reportRows()
{
    return RVLTest::queryRows("SELECT site_journal_id, number, locked, user_id, delete_on_import FROM imported_report "
                              "ORDER BY id");
}

// Records of imported defects that the user deleted in the project. A restore_on_import of 1 lets
// the next update ask whether the defect shall come back, and 0 keeps it away without a question.
QStringList deletedRows()
{
    return RVLTest::queryRows(
        "SELECT site_journal_id, number, restore_on_import FROM deleted_site_journal_defect ORDER BY id");
}

// Rows that name a defect or picture that is no more.
QStringList leftBehind()
{
    // Yields one row of five counts, "0|0|0|0|0" when nothing dangles. The image_id filter is
    // needed: in SQL a single NULL in the list makes NOT IN true for no row, so stray images would
    // then never be counted.
    return RVLTest::queryRows(
        "SELECT (SELECT COUNT(*) FROM marker WHERE defect_id NOT IN (SELECT id FROM defect)), (SELECT COUNT(*) FROM "
        "marker_text WHERE defect_id NOT IN (SELECT id FROM defect)), (SELECT COUNT(*) FROM photo_info WHERE "
        "defect_id NOT IN (SELECT id FROM defect)), (SELECT COUNT(*) FROM image WHERE id NOT IN (SELECT image_id "
        "FROM photo_info WHERE image_id IS NOT NULL)), (SELECT COUNT(*) FROM deleted_site_journal_photo_info WHERE "
        "defect_id NOT IN (SELECT id FROM defect))");
}

} // namespace

// The journal's path is fixed here but the file is written later by the case itself; the sorting
// and dialog cases never write one.
void TestReportUpdate::init()
{
    m_folder = RVLTest::newTempDir();
    m_journal = m_folder + "/Bau.jr2";
    m_project = RVLTest::beginImportTest();
    QVERIFY(m_project);
}

void TestReportUpdate::cleanup()
{
    // The project is given back and the pointer cleared before the comparison, because a failed
    // QCOMPARE returns at once and would skip whatever came after it.
    const int unused = RVLTest::endImportTest(m_project);
    m_project = nullptr;
    QCOMPARE(unused, 0);
}

// Writes the description to m_journal and imports it into the project. The description stays with
// the caller, who changes it and writes it to the same path for the update.
void TestReportUpdate::importJournal(const RVLTest::JournalDescription& description)
{
    QVERIFY(RVLTest::importJournalFile(m_project, m_journal, description));
}

// Opens the current journal file on an engine that the caller owns. A new engine is opened for
// each walk, so nothing it remembers from one walk can hide a fault in the next.
bool TestReportUpdate::openJournal(RVLSiteJournalDataImport& engine)
{
    return RVLTest::openJournalFile(engine, m_journal);
}

// Plays the update run in three passes over one sorted list. The caller queues answers beforehand,
// since the engine asks its questions from inside these passes. The counts are reset here and come
// back filled up to the point where the walk ended, even when it failed.
bool TestReportUpdate::walkReports(RVLSiteJournalDataImport& engine, bool onlyNew, QList<int>& counts)
{
    // unused, photos updated, defects imported, photos imported, defects
    // deleted, photos deleted.
    counts = {0, 0, 0, 0, 0, 0};
    // The items belong to this function once the list is filled, and both ways out delete them.
    QList<ReportListItem*> list;
    // The list may already hold items when filling fails, so they are deleted on this path as
    // well.
    if (engine.fillReportList(list) != 0) {
        qDeleteAll(list);
        return false;
    }
    // Pairs are looked for between neighbours only, so the list must be in this order before the
    // first call of together().
    std::sort(list.begin(), list.end(), RVLSiteJournalDataImport::sortReportList);
    // True when item i and the one after it are the journal's and the project's side of one
    // report. The size test also answers false for the last item, which has no neighbour.
    const auto together = [&list](int i) {
        return i + 1 < list.size() && RVLSiteJournalDataImport::reportsBelongTogether(list.at(i), list.at(i + 1));
    };
    bool ok = true;
    // Stays empty: importReport takes a map that this walk has no use for.
    QHash<int, int> noMap;
    // First pass: a journal report without a partner behind it is new. In "J1 P1 J4" the item J1
    // is skipped because it pairs with P1, and J4 is imported.
    for (int i = 0; i < list.size() && ok; ++i) {
        if (list.at(i)->source != RVLSiteJournalDataImport::SourceJournal || together(i))
            continue;
        // The engine addresses the journal's reports by model row, so the id is looked up first.
        // The counts at 2 and 3 collect the imported defects and photos.
        engine.importReport(engine.sjModelEntry->rowById(list.at(i)->reportId), noMap, counts[2], counts[3], false);
        // The imported rows are stored report by report. The && chain stops at the first thing
        // that failed, so the defects are not submitted after the photo records were refused, and
        // the loop ends with ok false.
        ok = !engine.importFailed() && m_project->modelImageInfo()->submitAll(true)
             && m_project->modelDefect()->submitAll(true);
    }
    // Second pass, skipped for an update that only brings new things. A project report is gone
    // from the journal when the item before it is not its partner: in "J1 P1 P2" the pair J1+P1
    // spares P1, and P2 goes to deleteReport. A negative result ends the walk.
    for (int i = 0; i < list.size() && ok && !onlyNew; ++i) {
        if (list.at(i)->source == RVLSiteJournalDataImport::SourceProject && (i == 0 || !together(i - 1)))
            ok = engine.deleteReport(list.at(i)->reportId, counts[4], counts[5]) >= 0;
    }
    // Third pass: item i is the journal's side and i + 1 the project's, an order that the sorting
    // guarantees for a pair.
    for (int i = 0; i < list.size() && ok; ++i) {
        if (!together(i))
            continue;
        const ReportListItem* journal = list.at(i);
        const ReportListItem* imported = list.at(i + 1);
        // A report locked on both sides is final and left alone. Locked in the journal only, it
        // still needs this one update to bring the lock and the last data over.
        if (journal->locked != 0 && imported->locked != 0)
            continue;
        // A report without a valid import version counts as not exported anew, so its defects are
        // paired by id. Otherwise any difference counts, whichever version is the later one.
        const bool exportedAnew =
            journal->importVersion.isValid() && journal->importVersion != imported->importVersion;
        // The engine gets the journal's report id and the project's own row id, two numberings
        // that must not be swapped. All six counts are passed on and grow from report to report.
        ok = engine.updateReport(onlyNew, journal->reportId, imported->importedReportId, exportedAnew, counts[0],
                                 counts[1], counts[2], counts[3], counts[4], counts[5])
             >= 0;
    }
    // Deleted only here, since all three passes read the same items. The engine is asked once more
    // for a noted failure, because not every step above reports one through its result.
    qDeleteAll(list);
    return ok && !engine.importFailed();
}

// The statements run in the order given, and later ones may build on the rows of earlier ones. An
// empty list just reloads the models.
void TestReportUpdate::changeProject(const QStringList& statements)
{
    QSqlQuery query(RVLProject::database());
    for (const QString& statement : statements)
        QVERIFY2(query.exec(statement), qPrintable(statement + ": " + query.lastError().text()));
    // All models an update reads or writes are reloaded, not only those whose tables were changed.
    // Qt's SQL models read large results in portions, so fetch_all brings in the rest for lookups
    // by row.
    for (RVLSqlTableModel* model :
         {m_project->modelMeta(), m_project->modelCompany(), m_project->modelDefect(), m_project->modelImageInfo(),
          m_project->modelDeletedImageInfo(), m_project->modelDeletedDefect(), m_project->modelImportedReport(),
          m_project->modelMarker(), m_project->modelMarkerText()}) {
        QVERIFY(model->select());
        model->fetch_all();
    }
}

// A NULL in the first column reads as 0, not as -1.
int TestReportUpdate::idOf(const QString& sql) const
{
    QSqlQuery query(RVLProject::database());
    return query.exec(sql) && query.next() ? query.value(0).toInt() : -1;
}

// --- the report list ---------------------------------------------------------------

namespace {

// One inner list per report, its fields in the order that makeItems reads them.
typedef QList<QStringList> ItemTable;

// "J5 2024-03-04T08:00 AB" or "P5 - -": source and id, creation date (or
// "-"), user; a fourth value sets a pair key.
QList<ReportListItem*> makeItems(const ItemTable& table)
{
    // The caller gets the ownership of the items; sortedAndPaired takes it over and deletes them.
    QList<ReportListItem*> items;
    for (const QStringList& fields : table) {
        // 0 is the journal's side and 1 the project's, the same numbers that itemName turns back
        // into J and P.
        const int source = fields.at(0).startsWith('J') ? 0 : 1;
        const int id = fields.at(0).mid(1).toInt();
        // "-" gives an invalid date, the mark of an undated report, which sorts and pairs by other
        // rules than a dated one.
        const QDateTime created = fields.at(1) == "-" ? QDateTime() : QDateTime::fromString(fields.at(1), Qt::ISODate);
        auto* item = new ReportListItem(source, id, QString(), 0, fields.at(2), created, 0, QDateTime(),
                                        source == 0 ? -1 : 1);
        // Without a fourth field the item keeps the pair key its constructor gave it. With {"J9",
        // ..., "5"} report 9 of the journal is treated as the partner of project report 5.
        if (fields.size() > 3)
            item->pairKey = fields.at(3).toInt();
        items.append(item);
    }
    return items;
}

// The letter is needed because both sides may use the same number: J5 and P5 are two items of one
// report.
QString itemName(const ReportListItem* item)
{
    return (item->source == 0 ? "J" : "P") + QString::number(item->reportId);
}

// The sorted names and the pairs an update walk makes of them.
QStringList sortedAndPaired(QList<ReportListItem*> items)
{
    // The list is a copy but the items are not, and they are deleted below. The caller must not
    // touch its own list afterwards.
    std::sort(items.begin(), items.end(), RVLSiteJournalDataImport::sortReportList);
    QStringList names;
    QStringList pairs;
    for (int i = 0; i < items.size(); ++i) {
        names.append(itemName(items.at(i)));
        // Uses the same neighbour test as walkReports, so the pairs named here are those an update
        // would reconcile.
        if (i + 1 < items.size() && RVLSiteJournalDataImport::reportsBelongTogether(items.at(i), items.at(i + 1)))
            pairs.append(itemName(items.at(i)) + "+" + itemName(items.at(i + 1)));
    }
    qDeleteAll(items);
    // Always two strings: the order first and the pairs second, the latter empty when nothing
    // pairs.
    return {names.join(' '), pairs.join(' ')};
}

} // namespace

// The rows pin down the sort keys one by one. Dated reports go by date, then user, then pair key,
// and within one key the journal's item comes first; undated ones go to the front and ignore the
// user.
void TestReportUpdate::sortReportList_data()
{
    QTest::addColumn<ItemTable>("items");
    QTest::addColumn<QString>("order");
    QTest::addColumn<QString>("pairs");

    const QString morning = "2024-03-04T08:00:00";
    const QString noon = "2024-03-04T12:00:00";
    // The input is given backwards, so the order expected can only come from the sorting.
    QTest::newRow("journal before project, by date")
        << ItemTable{{"P2", noon, "AB"}, {"J2", noon, "AB"}, {"P1", morning, "AB"}, {"J1", morning, "AB"}}
        << "J1 P1 J2 P2"
        << "J1+P1 J2+P2";
    // J3 has the user XY and P3 the user AB, and still they pair: without a creation date the id
    // alone decides. J9 with an empty user shows the same.
    QTest::newRow("undated first, among themselves by id")
        << ItemTable{{"J1", morning, "AB"}, {"P9", "-", "AB"}, {"J3", "-", "XY"}, {"P3", "-", "AB"}, {"J9", "-", ""}}
        << "J3 P3 J9 P9 J1"
        << "J3+P3 J9+P9";
    // The two end up as neighbours, so this checks that being next to each other is not enough to
    // pair.
    QTest::newRow("undated pairs only with an equal id")
        << ItemTable{{"J4", "-", "AB"}, {"P5", "-", "AB"}} << "J4 P5" << "";
    // The ids are equal and the items are neighbours, yet one of them has a date. Only the pairing
    // test can keep them apart here.
    QTest::newRow("a dated and an undated report never pair")
        << ItemTable{{"J4", "-", "AB"}, {"P4", morning, "AB"}} << "J4 P4" << "";
    // The users AB, BC and CD put J7 between J1 and P1. Those two share date and id but not the
    // user, and so are two different reports.
    QTest::newRow("equal date, other user in between")
        << ItemTable{{"J1", morning, "AB"}, {"P1", morning, "CD"}, {"J7", morning, "BC"}} << "J1 J7 P1" << "";
    QTest::newRow("equal ids across the sides pair")
        << ItemTable{{"P6", morning, "AB"}, {"J6", morning, "AB"}} << "J6 P6"
        << "J6+P6";
    // Two journal reports of one creation date and user: never a pair of
    // their own; the id finds each one's project report.
    QTest::newRow("two journal reports of one date and user")
        << ItemTable{{"J6", morning, "AB"}, {"J5", morning, "AB"}, {"P5", morning, "AB"}} << "J5 P5 J6"
        << "J5+P5";
    // With equal date and user for all four items, only the key keeps each project report behind
    // its own journal report; sorting the journal's two first would give J5 J6 P5 P6 and lose the
    // first pair.
    QTest::newRow("two journal reports of one date and user, both imported")
        << ItemTable{{"P6", morning, "AB"}, {"J6", morning, "AB"}, {"J5", morning, "AB"}, {"P5", morning, "AB"}}
        << "J5 P5 J6 P6"
        << "J5+P5 J6+P6";
    // The journal's 9 and the project's 5 differ, but the key 5 puts J9 into the place of report
    // 5, right before P5.
    QTest::newRow("a report numbered anew, by its pair key")
        << ItemTable{{"J9", morning, "AB", "5"}, {"P5", morning, "AB"}} << "J9 P5"
        << "J9+P5";
    // The same two reports without the key: 5 sorts before 9, the project's item comes first, and
    // no pair is found. The key is what carries a renumbered report over.
    QTest::newRow("a report numbered anew, without a pair key")
        << ItemTable{{"J9", morning, "AB"}, {"P5", morning, "AB"}} << "P5 J9" << "";
    // "AB" sorts before "ab" because capital letters have the lower character codes. The two users
    // are different, so equal ids and dates do not pair.
    QTest::newRow("the user ids compare case-sensitively")
        << ItemTable{{"J1", morning, "ab"}, {"P1", morning, "AB"}} << "P1 J1" << "";
}

void TestReportUpdate::sortReportList()
{
    // Only the two static functions are tested here, on items made by hand; no engine and no
    // journal take part.
    QFETCH(ItemTable, items);
    const QStringList result = sortedAndPaired(makeItems(items));
    QTEST(result.at(0), "order");
    QTEST(result.at(1), "pairs");
}

void TestReportUpdate::reportList()
{
    // Two journal reports of one creation date and user, one of them new;
    // a report the app numbered anew; an undated report.
    RVLTest::JournalDescription journal = reportJournal();
    // Added before the import, so that this report without a creation date is on both sides and
    // has to be matched by its id 3.
    RVLTest::JournalReport undated = journalReport(3, "B-003", "AB", QDateTime());
    undated.defects = {journalDefect(31, "Kratzer", 1, "Flur", "", QDate())};
    journal.reports.append(undated);
    importJournal(journal);
    // Added after the import and thus new to the project, although it shares creation date and
    // user with report 1. The list must not take it for the partner of P1.
    RVLTest::JournalReport twin = journalReport(4, "B-004", "AB", journal.reports.at(0).creationDate);
    twin.defects = {journalDefect(41, "Loch", 1, "Flur", "", QDate())};
    journal.reports.append(twin);
    // Report B-002 changes its id from 2 to 8 after the import. Date and user are now all that tie
    // it to the project's report 2.
    journal.reports[1].id = 8;
    QVERIFY(RVLTest::writeJournal(m_journal, journal));

    RVLSiteJournalDataImport engine(m_project);
    QVERIFY(openJournal(engine));
    QList<ReportListItem*> list;
    QCOMPARE(engine.fillReportList(list), 0);
    QStringList items;
    // One text per item; its last three values are delete_on_import, whether the item has a
    // project row, and the pair key. The row id itself is only tested for being positive.
    for (const ReportListItem* item : list) {
        items.append(QString("%1/%2/%3/%4/%5/%6/%7")
                         .arg(itemName(item), item->number, item->userId,
                              item->creationDate.toString(Qt::ISODate))
                         .arg(item->deleteOnImport)
                         .arg(item->importedReportId > 0)
                         .arg(item->pairKey));
    }
    // In model order: the journal's by inspection date, the project's as
    // imported.
    QCOMPARE(items, (QStringList{"J3/B-003/AB//-1/0/3", "J1/B-001/AB/2024-03-04T08:00:00/-1/0/1",
                                 "J4/B-004/AB/2024-03-04T08:00:00/-1/0/4", "J8/B-002/CD/2024-03-05T09:00:00/-1/0/2",
                                 "P3/B-003/AB//1/1/3", "P1/B-001/AB/2024-03-04T08:00:00/1/1/1",
                                 "P2/B-002/CD/2024-03-05T09:00:00/1/1/2"}));
    // J8 got the pair key 2 and so stands before P2, while J4 kept its own key 4 and stays alone:
    // a walk would import it as new. The call also deletes the items, so the list is not used
    // after it.
    QCOMPARE(sortedAndPaired(list), (QStringList{"J3 P3 J1 P1 J4 J8 P2", "J3+P3 J1+P1 J8+P2"}));
    // Filling the list must not ask anything; questions belong to the passes that follow.
    QVERIFY(answerer()->shown().isEmpty());
}

// --- the scenarios --------------------------------------------------------------------

void TestReportUpdate::reports_data()
{
    // Change and project give the two sides their state before the update, answers what the user
    // replies. The columns after them up to "modified" are the state expected after the first
    // walk.
    QTest::addColumn<JournalChange>("change");
    QTest::addColumn<QStringList>("project");
    QTest::addColumn<bool>("onlyNew");
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<QStringList>("defects");
    QTest::addColumn<QStringList>("reports");
    QTest::addColumn<QStringList>("deleted");
    // Numbers of defects that the journal would change but that were also changed in the project,
    // and so were left as they are.
    QTest::addColumn<QStringList>("skipped");
    QTest::addColumn<QStringList>("asked");
    // unused, photos updated, defects imported, photos imported, defects
    // deleted, photos deleted.
    QTest::addColumn<QString>("counts");
    QTest::addColumn<bool>("modified");
    // Whether a second walk asks nothing and changes nothing.
    QTest::addColumn<bool>("settled");

    // Leaves the journal as it was imported, for scenarios that change the project alone.
    const JournalChange none = [](RVLTest::JournalDescription&) {};
    const QStringList nothing;
    // In the order of defectRows: after the company come the journal id 11, delete_on_import 1,
    // one photo and the report. The room-book number of d3 is empty and not NULL, which shows as
    // two bars in a row.
    const QString d1 = "0001|Riss in der Wand\nlinks|Küche|R1|'2024-04-01'|Farbe GmbH|11|1|1|B-001";
    const QString d2 = "0002|Fuge offen|Bad|R2|'2024-04-02'|Strom KG|12|1|1|B-001";
    const QString d3 = "0003|Fliese lose|Flur||NULL|NULL|13|1|0|B-001";
    const QString d4 = "0004|Tür klemmt|Flur|R3|'2024-04-05'|Farbe GmbH|21|1|0|B-002";
    const QStringList base{d1, d2, d3, d4};
    // In the order of reportRows: journal id, number, locked, user and delete_on_import.
    const QString r1 = "1|B-001|0|AB|1";
    const QString r2 = "2|B-002|0|CD|1";
    const QStringList reports{r1, r2};
    const QString zero = "0|0|0|0|0|0";
    // The app's new export gives the defects new ids: 11, 12 and 13 become 22, 23 and 24, as 21
    // was the highest in use. The later date makes walkReports take the report as exported anew.
    const JournalChange reexport = [](RVLTest::JournalDescription& j) {
        j.reexportReport(1, QDateTime(QDate(2024, 3, 20), QTime(9, 0)));
    };
    const QString reexported = "1|B-001|0|AB|1";
    // What the project does when the user deletes defect 12. The order matters: the images are
    // found through photo_info and must go before it, and the defect goes last because all the
    // other statements find its row id through it. The record left behind has restore_on_import 1,
    // which makes the next update ask.
    const QStringList userDeleted12{
        "DELETE FROM image WHERE id IN (SELECT image_id FROM photo_info WHERE defect_id = (SELECT id FROM defect "
        "WHERE site_journal_id = 12))",
        "DELETE FROM photo_info WHERE defect_id = (SELECT id FROM defect WHERE site_journal_id = 12)",
        "DELETE FROM marker WHERE defect_id = (SELECT id FROM defect WHERE site_journal_id = 12)",
        "DELETE FROM marker_text WHERE defect_id = (SELECT id FROM defect WHERE site_journal_id = 12)",
        "DELETE FROM deleted_site_journal_photo_info WHERE defect_id = (SELECT id FROM defect WHERE site_journal_id = "
        "12)",
        "INSERT INTO deleted_site_journal_defect (site_journal_id, number, imported_report_id, restore_on_import) "
        "SELECT 12, '0002', imported_report_id, 1 FROM defect WHERE site_journal_id = 12",
        "DELETE FROM defect WHERE site_journal_id = 12"};
    // askedLines keeps only the first line of a box, so these texts end where the box goes on to
    // its question.
    const QString goneText = "Der Mangel 0002 wurde im Duduvidorar gelöscht.";
    const QString deletedText = "Der Mangel 0002 wurde im Ravelund gelöscht.";
    const QString reportGone = "Der Bericht B-002 wurde im Duduvidorar gelöscht.";
    // Takes away report B-002 with its only defect, 21, which has no photo. That is why the counts
    // below show one defect and no photos deleted.
    const JournalChange removeReport2 = [](RVLTest::JournalDescription& j) { j.reports.removeLast(); };

    // With both sides equal there is no question, all counts stay zero and the project is not
    // marked as modified. The last two values of a row are "modified" and "settled".
    QTest::newRow("unchanged") << none << nothing << false << nothing << base << reports << nothing << nothing
                               << nothing << zero << false << true;
    // A hostile project file: a defect gone from the journal whose report
    // id is a real number between the two reports' ids belongs to neither,
    // so neither report's update asks about it.
    QTest::newRow("report id a real number")
        << none
        << QStringList{"INSERT INTO defect (id, number, description, roomname, roombook_number, image_cnt, "
                       "site_journal_id, imported_report_id) SELECT MAX(id) + 100, '0005', 'Kratzer', 'Flur', '', 0, "
                       "99, (SELECT id FROM imported_report WHERE site_journal_id = 2) - 0.5 FROM defect"}
        << false << nothing << QStringList{d1, d2, d3, d4, "0005|Kratzer|Flur||NULL|NULL|99|1|0|NULL"} << reports
        << nothing << nothing << nothing << zero << false << true;
    // The project keeps formatted text where the journal has plain words. "Fuge offen" is the same
    // in both once the markup is set aside, so the formatting must survive and nothing counts as
    // changed.
    QTest::newRow("rich text with the journal's words")
        << none
        << QStringList{"UPDATE defect SET description = '<html><body><p><b>Fuge</b> offen</p></body></html>' WHERE "
                       "site_journal_id = 12"}
        << false << nothing
        << QStringList{d1, "0002|<html><body><p><b>Fuge</b> offen</p></body></html>|Bad|R2|'2024-04-02'|Strom KG|12|1|"
                           "1|B-001",
                       d3, d4}
        << reports << nothing << nothing << nothing << zero << false << true;
    // The lock is set in the journal only, so the first walk still brings number and lock over. In
    // the second walk both sides are locked and the report is passed over.
    QTest::newRow("report data changed")
        << JournalChange([](RVLTest::JournalDescription& j) {
               j.reports[1].number = "B-002a";
               j.reports[1].locked = 1;
           })
        << nothing << false << nothing << QStringList{d1, d2, d3, "0004|Tür klemmt|Flur|R3|'2024-04-05'|Farbe GmbH|21|1|0|B-002a"}
        << QStringList{r1, "2|B-002a|1|CD|1"} << nothing << nothing << nothing << zero << true << true;
    // All four defects change at once, none of them edited in the project, so the journal's values
    // replace theirs without a question. The counts stay zero, since they cover only imported and
    // deleted defects and photos.
    QTest::newRow("defect data changed")
        << JournalChange([](RVLTest::JournalDescription& j) {
               RVLTest::JournalDefect* joint = j.defect(12);
               joint->description = "Fuge offen, Silikon fehlt";
               joint->roomname = "Gäste-WC";
               joint->roombookNumber = "R2a";
               joint->date = QDate(2024, 5, 2);
               joint->companyId = 1;
               // The journal withdraws the company: the project's reference must become NULL and
               // not keep the old one.
               j.defect(11)->companyId = 0;
               // The journal has no company 99. The defect ends up without a company, so the
               // unknown number never reaches the project.
               j.defect(21)->companyId = 99;
               j.defect(13)->date = QDate(2024, 6, 1);
           })
        << nothing << false << nothing
        << QStringList{"0001|Riss in der Wand\nlinks|Küche|R1|'2024-04-01'|NULL|11|1|1|B-001",
                       "0002|Fuge offen, Silikon fehlt|Gäste-WC|R2a|'2024-05-02'|Farbe GmbH|12|1|1|B-001",
                       "0003|Fliese lose|Flur||'2024-06-01'|NULL|13|1|0|B-001",
                       "0004|Tür klemmt|Flur|R3|'2024-04-05'|NULL|21|1|0|B-002"}
        << reports << nothing << nothing << nothing << zero << true << true;
    // Neither side names a real company for defect 13, but -1 is not NULL. The update clears it
    // and marks the project as modified, though the journal did not change.
    QTest::newRow("a dangling company goes")
        << none << QStringList{"UPDATE defect SET company_id = -1 WHERE site_journal_id = 13"} << false << nothing
        << base << reports << nothing << nothing << nothing << zero << true << true;
    // Defects 11 and 12 both carry the mark of a change in the project, but the journal changed
    // only 12. So 12 alone is reported as skipped; it keeps the room Bad, and the project stays
    // unmodified.
    QTest::newRow("changed in the project too")
        << JournalChange([](RVLTest::JournalDescription& j) { j.defect(12)->roomname = "Gäste-WC"; })
        << QStringList{"UPDATE defect SET site_journal_data_modified = 1, priority = 'Hoch' WHERE site_journal_id IN "
                       "(11, 12)"}
        << false << nothing << base << reports << nothing << QStringList{"0002"} << nothing << zero << false << true;
    // Defect 12 goes together with its one photo, which gives the counts 1 and 1. Its marker,
    // marker text and photo record must go too, which leftBehind checks.
    QTest::newRow("gone from the journal: yes")
        << JournalChange([](RVLTest::JournalDescription& j) { j.removeDefect(12); }) << nothing << false
        << QStringList{"yes"} << QStringList{d1, d3, d4} << reports << nothing << nothing << QStringList{goneText}
        << "0|0|0|0|1|1" << true << true;
    // The defect stays, but its delete_on_import turns from 1 to 0. That is how the answer is
    // remembered and why the second walk asks nothing.
    QTest::newRow("gone from the journal: no")
        << JournalChange([](RVLTest::JournalDescription& j) { j.removeDefect(12); }) << nothing << false
        << QStringList{"no"} << QStringList{d1, "0002|Fuge offen|Bad|R2|'2024-04-02'|Strom KG|12|0|1|B-001", d3, d4}
        << reports << nothing << nothing << QStringList{goneText} << zero << true << true;
    // Two defects are gone, yet only one question is shown: the answer holds for the rest. Defect
    // 13 had no photo, so two defects and one photo are counted.
    QTest::newRow("gone from the journal: yes for all")
        << JournalChange([](RVLTest::JournalDescription& j) {
               j.removeDefect(12);
               j.removeDefect(13);
           })
        << nothing << false << QStringList{"yes all"} << QStringList{d1, d4} << reports << nothing << nothing
        << QStringList{goneText} << "0|0|0|0|2|1" << true << true;
    // An update for new things only neither asks nor deletes. The delete_on_import of defect 12
    // stays 1, so the question remains open for a full update.
    QTest::newRow("gone from the journal, only new")
        << JournalChange([](RVLTest::JournalDescription& j) { j.removeDefect(12); }) << nothing << true << nothing
        << base << reports << nothing << nothing << nothing << zero << false << true;
    // The defect comes back as a new row with the next number, 0005; its old number 0002 is not
    // given out again. The record of the deletion is gone afterwards, and defect and photo count
    // as imported.
    QTest::newRow("deleted by the user: yes")
        << none << userDeleted12 << false << QStringList{"yes"}
        << QStringList{d1, d3, d4, "0005|Fuge offen|Bad|R2|'2024-04-02'|Strom KG|12|1|1|B-001"} << reports << nothing
        << nothing << QStringList{deletedText} << "0|0|1|1|0|0" << true << true;
    // The record stays and its restore_on_import turns 0, so the defect is still known as deleted
    // but not offered again. This write alone marks the project as modified.
    QTest::newRow("deleted by the user: no")
        << none << userDeleted12 << false << QStringList{"no"} << QStringList{d1, d3, d4} << reports
        << QStringList{"12|0002|0"} << nothing << QStringList{deletedText} << zero << true << true;
    // The question is asked here as well: bringing a defect back adds something, so it belongs to
    // an update for new things only.
    QTest::newRow("deleted by the user, only new: no")
        << none << userDeleted12 << true << QStringList{"no"} << QStringList{d1, d3, d4} << reports
        << QStringList{"12|0002|0"} << nothing << QStringList{deletedText} << zero << true << true;
    // With the defect gone on both sides there is nothing left to restore. The record is dropped
    // without a question, and that counts as a modification.
    QTest::newRow("deleted by the user, gone from the journal too")
        << JournalChange([](RVLTest::JournalDescription& j) { j.removeDefect(12); }) << userDeleted12 << false
        << nothing << QStringList{d1, d3, d4} << reports << nothing << nothing << nothing << zero << true << true;
    // Defect 14 is imported into a report the project already has. The new room of defect 11 must
    // be ignored, so d1 still shows Küche.
    QTest::newRow("new in the journal, only new")
        << JournalChange([](RVLTest::JournalDescription& j) {
               j.reports[0].defects.append(journalDefect(14, "Steckdose lose", 2, "Bad", "R2", QDate()));
               j.defect(11)->roomname = "Esszimmer";
           })
        << nothing << true << nothing
        << QStringList{d1, d2, d3, d4, "0005|Steckdose lose|Bad|R2|NULL|Strom KG|14|1|0|B-001"} << reports << nothing
        << nothing << nothing << "0|0|1|0|0|0" << true << true;

    // The project's rows keep their numbers 0001 to 0003 and only take over new ids and data;
    // nothing is imported or deleted. The unchanged defect 13 finds its partner in the first pass.
    QTest::newRow("exported anew, paired by data")
        << JournalChange([reexport](RVLTest::JournalDescription& j) {
               reexport(j);
               // First pass: description and room; second: the room
               // changed, room-book number, deadline and company equal;
               // third: both changed, the same photo.
               j.reports[0].defects[1].roomname = "Gäste-WC";
               // With description and room both different, only photo 111 still ties this defect
               // to 0001. Defect 13 has no photo, so this way would not be open to it.
               j.reports[0].defects[0].description = "Riss";
               j.reports[0].defects[0].roomname = "Essküche";
           })
        << nothing << false << nothing
        << QStringList{"0001|Riss|Essküche|R1|'2024-04-01'|Farbe GmbH|22|1|1|B-001",
                       "0002|Fuge offen|Gäste-WC|R2|'2024-04-02'|Strom KG|23|1|1|B-001",
                       "0003|Fliese lose|Flur||NULL|NULL|24|1|0|B-001", d4}
        << QStringList{"1|B-001|0|AB|1", r2} << nothing << nothing << nothing << zero << true << true;
    // The third defect gets a new description and a new room and has no photo to be known by, so
    // none of the passes finds a partner. The engine has to ask with the assignment dialog.
    const JournalChange reexportUnpaired = [reexport](RVLTest::JournalDescription& j) {
        reexport(j);
        j.reports[0].defects[2].description = "Fliesen lose";
        j.reports[0].defects[2].roomname = "Diele";
    };
    // Defects 0001 and 0002 are paired already, so 0003 is the only candidate left and stands at
    // index 0. It takes over the journal's text, room and id 24 and keeps its number.
    QTest::newRow("exported anew, assigned")
        << reexportUnpaired << nothing << false << QStringList{"assign 0"}
        << QStringList{"0001|Riss in der Wand\nlinks|Küche|R1|'2024-04-01'|Farbe GmbH|22|1|1|B-001",
                       "0002|Fuge offen|Bad|R2|'2024-04-02'|Strom KG|23|1|1|B-001",
                       "0003|Fliesen lose|Diele||NULL|NULL|24|1|0|B-001", d4}
        << QStringList{reexported, r2} << nothing << nothing << QStringList{"Zuordnen eines Mangels"} << zero << true << true;
    // The project's 0003 stays as it was under the old id 13, and the journal's defect comes in
    // beside it as 0005 under 24.
    const QStringList keptAndNew{"0001|Riss in der Wand\nlinks|Küche|R1|'2024-04-01'|Farbe GmbH|22|1|1|B-001",
                                 "0002|Fuge offen|Bad|R2|'2024-04-02'|Strom KG|23|1|1|B-001", d3, d4,
                                 "0005|Fliesen lose|Diele||NULL|NULL|24|1|0|B-001"};
    // Not settled: 0003 still carries the id 13, which the journal no longer has, so a further
    // walk is not expected to pass without a question.
    QTest::newRow("exported anew, imported as new")
        << reexportUnpaired << nothing << false << QStringList{"new"} << keptAndNew << QStringList{reexported, r2}
        << nothing << nothing << QStringList{"Zuordnen eines Mangels"} << "0|0|1|0|0|0" << true << false;
    // Closing the dialog without a decision has the same outcome as importing as new, so no defect
    // of the journal is lost by it.
    QTest::newRow("exported anew, dialog closed")
        << reexportUnpaired << nothing << false << QStringList{"close"} << keptAndNew << QStringList{reexported, r2}
        << nothing << nothing << QStringList{"Zuordnen eines Mangels"} << "0|0|1|0|0|0" << true << false;
    // The partners take the journal's new ids, and nothing else.
    QTest::newRow("exported anew, only new: no dialog")
        << reexportUnpaired << nothing << true << nothing
        << QStringList{QString(d1).replace("|11|", "|22|"), QString(d2).replace("|12|", "|23|"), d3, d4,
                       "0005|Fliesen lose|Diele||NULL|NULL|24|1|0|B-001"}
        << QStringList{reexported, r2} << nothing << nothing << nothing << "0|0|1|0|0|0" << true << true;
    // Here the leftover is on the project's side. With no journal defect to assign, the dialog
    // would be pointless, and the ordinary question about a defect gone from the journal is asked.
    QTest::newRow("exported anew, every journal defect paired, one left in the project")
        << JournalChange([reexport](RVLTest::JournalDescription& j) {
               // Removed before the new export, so that the two remaining defects become 22 and 23
               // and defect 13 does not end up as 24.
               j.removeDefect(12);
               reexport(j);
           })
        << nothing << false << QStringList{"no"}
        << QStringList{"0001|Riss in der Wand\nlinks|Küche|R1|'2024-04-01'|Farbe GmbH|22|1|1|B-001",
                       "0002|Fuge offen|Bad|R2|'2024-04-02'|Strom KG|12|0|1|B-001",
                       "0003|Fliese lose|Flur||NULL|NULL|23|1|0|B-001", d4}
        << QStringList{reexported, r2} << nothing << nothing << QStringList{goneText} << zero << true << true;
    // Pairing and data are kept apart: 0002 takes the new id 23, so the next walk finds it by id,
    // but it keeps its room Bad because it was edited in the project, and it is listed as skipped.
    QTest::newRow("exported anew, changed in the project")
        << JournalChange([reexport](RVLTest::JournalDescription& j) {
               reexport(j);
               j.reports[0].defects[1].roomname = "Gäste-WC";
           })
        << QStringList{"UPDATE defect SET site_journal_data_modified = 1 WHERE site_journal_id = 12"} << false << nothing
        << QStringList{"0001|Riss in der Wand\nlinks|Küche|R1|'2024-04-01'|Farbe GmbH|22|1|1|B-001",
                       "0002|Fuge offen|Bad|R2|'2024-04-02'|Strom KG|23|1|1|B-001",
                       "0003|Fliese lose|Flur||NULL|NULL|24|1|0|B-001", d4}
        << QStringList{reexported, r2} << nothing << QStringList{"0002"} << nothing << zero << true << true;

    // The project's report takes the new id 9 in place of 2. Its defects are paired by their own
    // ids, which did not change, so their rows stay as they are.
    QTest::newRow("report numbered anew")
        << JournalChange([](RVLTest::JournalDescription& j) { j.reports[1].id = 9; }) << nothing << false << nothing
        << base << QStringList{r1, "9|B-002|0|CD|1"} << nothing << nothing << nothing << zero << true << true;
    // Report 3 looks like report 1 by date and user, but report 1 has its partner by id. The twin
    // is therefore imported as a report of its own, with one new defect.
    QTest::newRow("a new report of the same date and user")
        << JournalChange([](RVLTest::JournalDescription& j) {
               RVLTest::JournalReport twin = journalReport(3, "B-003", "AB", j.reports.at(0).creationDate);
               twin.defects = {journalDefect(31, "Loch", 1, "Flur", "", QDate())};
               j.reports.append(twin);
           })
        << nothing << false << nothing << QStringList{d1, d2, d3, d4, "0005|Loch|Flur||NULL|Farbe GmbH|31|1|0|B-003"}
        << QStringList{r1, r2, "3|B-003|0|AB|1"} << nothing << nothing << nothing << "0|0|1|0|0|0" << true << true;
    // One question covers the report and its defects. B-002 goes with defect 21, and no separate
    // question about the defect is shown.
    QTest::newRow("report gone: yes")
        << removeReport2 << nothing << false << QStringList{"yes"} << QStringList{d1, d2, d3} << QStringList{r1}
        << nothing << nothing << QStringList{reportGone} << "0|0|0|0|1|0" << true << true;
    // The answer is remembered on the report, whose delete_on_import turns 0. The defect's own
    // flag stays 1, as the rows in base show.
    QTest::newRow("report gone: no")
        << removeReport2 << nothing << false << QStringList{"no"} << base << QStringList{r1, "2|B-002|0|CD|0"}
        << nothing << nothing << QStringList{reportGone} << zero << true << true;
    // Report B-001 takes three defects and two photos with it, those of defects 11 and 12; the
    // report that stays is untouched.
    QTest::newRow("report gone with photos: yes for all")
        << JournalChange([](RVLTest::JournalDescription& j) { j.reports.removeFirst(); }) << nothing << false
        << QStringList{"yes all"} << QStringList{d4} << QStringList{r2} << nothing << nothing
        << QStringList{"Der Bericht B-001 wurde im Duduvidorar gelöscht."} << "0|0|0|0|3|2" << true << true;
    // The project's meta table sets the lowest report id to 3. Report 2 lies below it, so its
    // absence is no deletion: nothing is asked, changed or marked as modified.
    QTest::newRow("report gone, below the lowest report id")
        << removeReport2 << QStringList{"INSERT INTO meta (key, value) VALUES ('siteJournalMinReportId', '3')"} << false
        << nothing << base << reports << nothing << nothing << nothing << zero << false << true;
    // walkReports leaves out its second pass here, so the report keeps its delete_on_import of 1
    // and stays open for a full update.
    QTest::newRow("report gone, only new")
        << removeReport2 << nothing << true << nothing << base << reports << nothing << nothing << nothing << zero
        << false << true;
    // The report has no defect left to ask about. It is kept, but its delete_on_import turns 0
    // without a question, so a later walk passes it by. The marker rows are deleted first, as they
    // find their defect through the table cleared last.
    QTest::newRow("report gone, its defects deleted by the user")
        << removeReport2
        << QStringList{"DELETE FROM marker WHERE defect_id = (SELECT id FROM defect WHERE site_journal_id = 21)",
                       "DELETE FROM marker_text WHERE defect_id = (SELECT id FROM defect WHERE site_journal_id = 21)",
                       "DELETE FROM defect WHERE site_journal_id = 21"}
        << false << nothing
        << QStringList{d1, d2, d3} << QStringList{r1, "2|B-002|0|CD|0"} << nothing << nothing << nothing << zero
        << true << true;
}

// One scenario from start to end: import, change both sides, walk, compare, and walk again if the
// row is settled.
void TestReportUpdate::reports()
{
    QFETCH(JournalChange, change);
    QFETCH(QStringList, project);
    QFETCH(bool, onlyNew);
    QFETCH(QStringList, answers);

    RVLTest::JournalDescription journal = reportJournal();
    // Runs before the row's change, so the project holds the journal's first state and the update
    // has a difference to find.
    importJournal(journal);
    // Every defect has a marker and a marker text; defect 12 a record of a
    // photo the user deleted.
    QStringList statements{
        "INSERT INTO marker (type, plan_info_id, defect_id) SELECT 1, -1, id FROM defect",
        "INSERT INTO marker_text (text, plan_info_id, defect_id) SELECT 'Text', -1, id FROM defect",
        "INSERT INTO deleted_site_journal_photo_info (defect_id, site_journal_id, restore_on_import) SELECT id, 999, 0 "
        "FROM defect WHERE site_journal_id = 12"};
    // The common rows come first, so a scenario that deletes a defect can clear its marker rows as
    // well. The other way round, the statements of userDeleted12 would leave no defect 12 to
    // attach the photo record to.
    changeProject(statements + project);
    // Changes only the description in memory; the engine sees the change once the file is written
    // on the next step.
    change(journal);
    QVERIFY(RVLTest::writeJournal(m_journal, journal));

    // A search that another window left on the shared defect model.
    RVLSqlTableModel* defectModel = m_project->modelDefect();
    // Only defects 13 and 21 are in Flur. The update must still find 11 and 12 behind this filter,
    // and must give the filter back at the end.
    defectModel->setFilter("roomname = 'Flur'");
    QVERIFY(defectModel->select());
    // Import and setup may have set this global flag. Cleared here, it tells afterwards whether
    // the walk alone changed anything.
    modifiedProject = false;
    {
        // The engine lives in a block of its own, so it is gone before the filter is checked and
        // before the second engine is made.
        RVLSiteJournalDataImport engine(m_project);
        QVERIFY(openJournal(engine));
        // Queued in the order in which the questions will come; the walk cannot be helped along
        // once a modal window is open.
        for (const QString& answer : answers)
            answerWith(answer);
        QList<int> counts;
        QVERIFY2(walkReports(engine, onlyNew, counts), qPrintable(engine.importFailure));

        QTEST(defectRows(), "defects");
        QTEST(reportRows(), "reports");
        QTEST(deletedRows(), "deleted");
        QTEST(engine.skippedDefects, "skipped");
        QTEST(askedLines(), "asked");
        QStringList countTexts;
        for (int count : counts)
            countTexts.append(QString::number(count));
        QTEST(countTexts.join('|'), "counts");
        QTEST(modifiedProject, "modified");
        // A leftover answer means that an expected question was never asked, or that "yes all" was
        // not carried over to the next defect.
        QCOMPARE(answerer()->pendingAnswers(), 0);
        // The assignment dialog must have dealt with its whole list, whichever way it was ended.
        QVERIFY(engine.unassignedDefects.isEmpty());
        // Checked for all scenarios, also those that delete nothing: no marker, text, photo record
        // or image may outlive its defect.
        QCOMPARE(leftBehind(), QStringList{"0|0|0|0|0"});
    }
    // The text of the filter alone would not do: the next check compares the rows as well, so the
    // model must have been selected again after the update.
    QCOMPARE(defectModel->filter(), QString("roomname = 'Flur'"));
    QCOMPARE(defectModel->rowCount(), idOf("SELECT COUNT(*) FROM defect WHERE roomname = 'Flur'"));
    // Fetched late because only the part below needs it.
    QFETCH(bool, settled);
    if (!settled)
        return;

    // Asked once: a second walk asks nothing and changes nothing.
    const QStringList before = defectRows() + reportRows() + deletedRows();
    // The windows of the first walk would otherwise show up in askedLines again.
    answerer()->clearShown();
    modifiedProject = false;
    // No answers are queued for this engine. It has to read from the project alone what the first
    // walk decided.
    RVLSiteJournalDataImport again(m_project);
    QVERIFY(openJournal(again));
    QList<int> counts;
    QVERIFY2(walkReports(again, onlyNew, counts), qPrintable(again.importFailure));
    QCOMPARE(askedLines(), QStringList());
    QCOMPARE(defectRows() + reportRows() + deletedRows(), before);
    // Equal rows are not enough: a write that stored the same values again would still mark the
    // project as modified.
    QVERIFY(!modifiedProject);
}

void TestReportUpdate::sameTextDefects()
{
    // Two journal defects of one text and room, exported anew: each pairs
    // with its own project defect, and nothing comes in twice.
    RVLTest::JournalDescription journal;
    journal.companies = {journalCompany(1, "Maler", "Farbe GmbH")};
    RVLTest::JournalReport report = journalReport(1, "B-001", "AB", QDateTime(QDate(2024, 3, 4), QTime(8, 0)));
    // Description, company and room are equal; only room-book number and deadline differ. A match
    // by text and room fits both, so the pairing must use up a partner once it is taken.
    report.defects = {journalDefect(11, "Kratzer", 1, "Flur", "R1", QDate(2024, 4, 1)),
                      journalDefect(12, "Kratzer", 1, "Flur", "R2", QDate(2024, 4, 2))};
    journal.reports = {report};
    importJournal(journal);
    // The new ids are 13 and 14, as 12 was the highest, so neither defect can be found by its old
    // id.
    journal.reexportReport(1, QDateTime(QDate(2024, 3, 20), QTime(9, 0)));
    QVERIFY(RVLTest::writeJournal(m_journal, journal));

    RVLSiteJournalDataImport engine(m_project);
    QVERIFY(openJournal(engine));
    QList<int> counts;
    QVERIFY(walkReports(engine, false, counts));
    // Room-book number R1 must sit with 13 and R2 with 14; a swapped pairing would show here even
    // though the counts stayed zero.
    QCOMPARE(RVLTest::queryRows("SELECT number, roombook_number, site_journal_id FROM defect ORDER BY id"),
             (QStringList{"0001|R1|13", "0002|R2|14"}));
    QCOMPARE(counts, (QList<int>{0, 0, 0, 0, 0, 0}));
    QVERIFY(answerer()->shown().isEmpty());
}

void TestReportUpdate::failureStops()
{
    // A submit that fails ends the step with the failure noted, so that the
    // run can roll back; later steps on the engine do nothing.
    RVLTest::JournalDescription journal = reportJournal();
    importJournal(journal);
    // Gives the update a reason to write to the defect table, without which the trigger below
    // would not fire.
    journal.defect(12)->roomname = "Gäste-WC";
    QVERIFY(RVLTest::writeJournal(m_journal, journal));
    QSqlQuery query(RVLProject::database());
    // Refuses any UPDATE of a defect with a known text. Inserts and deletes are not affected.
    QVERIFY(query.exec("CREATE TRIGGER refuse BEFORE UPDATE ON defect BEGIN SELECT RAISE(ABORT, 'refused'); END"));

    RVLSiteJournalDataImport engine(m_project);
    QVERIFY(openJournal(engine));
    int unused = 0;
    // Five counters that, with the one for unused before them, fill the six that updateReport
    // takes.
    QList<int> c{0, 0, 0, 0, 0};
    // The project's own row id of the report, while the 1 passed before it is the report's id in
    // the journal.
    const int importedReportId = idOf("SELECT id FROM imported_report WHERE site_journal_id = 1");
    QCOMPARE(engine.updateReport(false, 1, importedReportId, false, unused, c[0], c[1], c[2], c[3], c[4]), -1);
    QVERIFY(engine.importFailed());
    // The database's own message has to reach the failure text, so that the user learns what went
    // wrong.
    QVERIFY(engine.importFailure.contains("refused"));
    // Dropped before the next call, so that its refusal can come only from the failure the engine
    // has noted and not from the database.
    QVERIFY(query.exec("DROP TRIGGER refuse"));
    const int row = m_project->modelDefect()->rowById(idOf("SELECT id FROM defect WHERE site_journal_id = 13"));
    // The row exists and could be deleted now, but an engine that has failed must not write any
    // more. The count below confirms that all four defects are still there.
    QCOMPARE(engine.deleteDefect(row, c[3], c[4]), -1);
    QCOMPARE(idOf("SELECT COUNT(*) FROM defect"), 4);
    QVERIFY(answerer()->shown().isEmpty());
}

// --- the assignment dialog ------------------------------------------------------------

namespace {

// The values cover the dialog's ways of showing a field: two lines of text, a room of blanks that
// shows as "-", a number with blanks around it that stays as it is, and no deadline.
UnassignedDefectListItem assignItem(const QList<int>& candidates)
{
    UnassignedDefectListItem item("B-001", 26, "Fliesen lose\nim Flur", "Farbe GmbH", "  ", " R7 ", QDate(), 2);
    item.candidateIds = candidates;
    return item;
}

// Makes three project defects: rich text, a missing company and status
// with a reduction, and one with every field.
QList<int> makeCandidates(RVLProject& project)
{
    // Company and plan come first, because the later rows refer to them. Defect 31 has a status 77
    // that does not exist, 32 a company 555 that does not exist, and 33 takes its company from the
    // one row inserted here.
    QSqlQuery query(RVLProject::database());
    const QStringList statements{
        "INSERT INTO company (type, firstname, lastname, company, street, plz, city, telephone, telefax, mobile, "
        "email, pos) VALUES ('Maler', '', 'Berg', 'Farbe GmbH', '', '', '', '', '', '', '', 1)",
        "INSERT INTO plan_info (id, plan_name, plan_index, pos) VALUES (40, 'EG Grundriss', 'a', 1)",
        "INSERT INTO defect (id, number, description, company_id, type, user_id, creation_date, roomname, "
        "roombook_number, plan_info_id, image_cnt, correction_instruction, priority, correction_date, deadline_1, "
        "deadline_2, status_id, reduction) VALUES (31, '0031', '<html><body><p>Fliese <b>lose</b></p></body></html>', "
        "NULL, '', '', NULL, '', '', -1, 0, '', '', NULL, NULL, NULL, 77, 1)",
        "INSERT INTO defect (id, number, description, company_id, type, user_id, creation_date, roomname, "
        "roombook_number, plan_info_id, image_cnt, correction_instruction, priority, correction_date, deadline_1, "
        "deadline_2, status_id, reduction) VALUES (32, '0032', 'Fuge', 555, 'Mangel', 'AB', '2024-03-04', 'Bad', "
        "'R2', 40, 3, 'Neu verfugen', 'Hoch', '2024-04-01', '2024-04-15', '2024-04-30', 1, 0)",
        "INSERT INTO defect (id, number, description, company_id, status_id) SELECT 33, '0033', 'Riss', id, 1 FROM "
        "company"};
    for (const QString& statement : statements) {
        // A warning and not QVERIFY, whose plain return does not fit a function with a result. A
        // failed statement shows up later as a missing candidate.
        if (!query.exec(statement))
            qWarning("%s: %s", qPrintable(statement), qPrintable(query.lastError().text()));
    }
    for (RVLSqlTableModel* model : {project.modelCompany(), project.modelDefect(), project.modelPlanInfo()}) {
        model->select();
        model->fetch_all();
    }
    // 99 has no row in the table on purpose: the dialog must leave it out, so the remaining
    // candidates stand at the indexes 0 to 2.
    return {31, 99, 32, 33};
}

// Compares the whole caption and gives null when there is no such button. Some tests use just that
// to check that a button is not offered.
QPushButton* buttonOf(QWidget* dialog, const QString& text)
{
    for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
        if (button->text() == text)
            return button;
    }
    return nullptr;
}

} // namespace

void TestReportUpdate::assignDialog_data()
{
    // Index among the radio buttons shown, not a defect id; -1 leaves all of them unchecked.
    QTest::addColumn<int>("select");
    QTest::addColumn<QString>("button");
    // The boxes the dialog asks on the way, with the answers given.
    QTest::addColumn<QStringList>("answers");
    // The dialog's selectedDefectId at the end: a defect's id for an assignment, 0 for import as
    // new, and -1 when nothing was decided.
    QTest::addColumn<int>("result");
    QTest::addColumn<QStringList>("asked");

    // Index 1 is defect 32 and not 99, since the candidate without a row takes up no line.
    QTest::newRow("assign the second") << 1 << "Dem ausgewählten Mangel zuweisen" << QStringList() << 32
                                       << QStringList();
    // The button only brings up a hint and leaves the dialog open. The test then ends it with
    // Escape, hence -1.
    QTest::newRow("assign without a choice")
        << -1 << "Dem ausgewählten Mangel zuweisen" << QStringList{"Schließen"} << -1
        << QStringList{"Mangel zuweisen: Sie haben keinen Mangel ausgewählt."};
    QTest::newRow("new without a choice") << -1 << "Als neuen Mangel importieren" << QStringList() << 0
                                          << QStringList();
    // Importing as new would throw the choice away, so the dialog asks first. Confirmed, the
    // result is 0 and not the id of the chosen candidate 31.
    QTest::newRow("new with a choice, confirmed")
        << 0 << "Als neuen Mangel importieren" << QStringList{"Als neuen Mangel importieren"} << 0
        << QStringList{"Neuer Mangel: Sie haben einen Mangel ausgewählt."};
    // Cancelling leads back to the open dialog, and Escape ends it without a decision.
    QTest::newRow("new with a choice, cancelled")
        << 0 << "Als neuen Mangel importieren" << QStringList{"Abbrechen"} << -1
        << QStringList{"Neuer Mangel: Sie haben einen Mangel ausgewählt."};
    // A choice alone is no assignment: the third candidate is checked, but without a button the
    // result stays -1.
    QTest::newRow("escape") << 2 << QString() << QStringList() << -1 << QStringList();
}

void TestReportUpdate::assignDialog()
{
    QFETCH(int, select);
    QFETCH(QString, button);
    QFETCH(QStringList, answers);

    const QList<int> candidates = makeCandidates(*m_project);
    UnassignedDefectListItem item = assignItem(candidates);
    RVLDataImportDefectAssignDialog dialog(m_project, &item, RVLTest::standInMainWindow());
    const QList<QRadioButton*> radios = dialog.findChildren<QRadioButton*>();
    // A candidate without a row gets no line; none is chosen at first.
    QCOMPARE(radios.size(), 3);
    for (QRadioButton* radio : radios)
        QVERIFY(!radio->isChecked());
    // -1 before anything is done, so that a dialog closed at once counts as undecided.
    QCOMPARE(dialog.selectedDefectId, -1);

    // A box left open keeps the dialog open: Escape then closes it.
    // The clicks come after the answer, so that the boxes they open are
    // answered in their turn.
    answerer()->answer([select, button](QWidget* widget) {
        auto* shown = qobject_cast<RVLDataImportDefectAssignDialog*>(widget);
        QVERIFY(shown);
        // The timer lets the answer for the dialog finish first. The dialog is its context object,
        // so the call is dropped if the dialog goes away before it.
        QTimer::singleShot(0, shown, [shown, select, button] {
            if (select >= 0)
                shown->findChildren<QRadioButton*>().at(select)->click();
            if (!button.isEmpty())
                buttonOf(shown, button)->click();
            if (shown->isVisible())
                QTest::keyClick(shown, Qt::Key_Escape);
        });
    });
    // Queued behind the answer for the dialog itself, since its boxes open after it.
    for (const QString& answer : answers)
        answerer()->answer(answer);
    // Blocks until the queued function has closed the dialog.
    dialog.exec();
    QTEST(dialog.selectedDefectId, "result");
    QStringList asked;
    for (const RVLShownBox& box : answerer()->shown()) {
        // The dialog itself is among the windows shown but has no box text; leaving it out keeps
        // only the boxes it opened.
        if (!box.text.isEmpty())
            asked.append(box.title + ": " + box.text.split('\n').first());
    }
    QTEST(asked, "asked");
}

// Checks captions against exact texts, then works the dialog by mouse and by keyboard alone.
void TestReportUpdate::assignDialogTexts()
{
    const QList<int> candidates = makeCandidates(*m_project);
    UnassignedDefectListItem item = assignItem(candidates);
    RVLDataImportDefectAssignDialog dialog(m_project, &item, RVLTest::standInMainWindow());
    QCOMPARE(dialog.windowTitle(), QString("Zuordnen eines Mangels"));
    QVERIFY(!dialog.windowIcon().isNull());

    QStringList labels;
    for (QLabel* label : dialog.findChildren<QLabel*>())
        labels.append(label->text());
    // Blank values show "-", others as they are; the company text as it is.
    QVERIFY(labels.contains("Bericht: B-001\nBeschreibung:\nFliesen lose\nim Flur\nRaumname: -\nRaumbuch-Nr.:  R7 "
                            "\nFirma: Farbe GmbH\nFrist: -\nAnzahl Fotos: 2"));
    QStringList radios;
    for (QRadioButton* radio : dialog.findChildren<QRadioButton*>())
        radios.append(radio->text());
    QCOMPARE(radios, (QStringList{"Mangel 0031:\nFliese lose", "Mangel 0032:\nFuge", "Mangel 0033:\nRiss"}));

    const QString date = RVLProject::date2String(QDate(2024, 3, 4));
    // Defect 31 has hardly any data: missing values show as "-", and so does the unknown status
    // 77. The reduction is still added behind it, which gives "- - mit Minderung".
    QCOMPARE(dialog.defectMessageText(31),
             QString("Mangel 0031\nBeschreibung:\nFliese lose\nFirma: -\nTyp: -\nAutor: -\nErfasst am: -\nRaumname: -"
                     "\nRaumbuch-Nr.: -\nPlan: -\nAnzahl Fotos: 0\nBeseitigungsanweisung:\n-\nPriorität: -\nFrist: -"
                     "\n1.Nachfrist: -\n2.Nachfrist: -\nStatus: - - mit Minderung"));
    // Read from the project and not written out, so the test does not depend on the wording of
    // status 1.
    const QString status = m_project->modelStatus()->data(m_project->modelStatus()->rowById(1), "status",
                                                          Qt::EditRole)
                               .toString();
    // Company 555 has no row and shows as "-" like a defect without one. The plan is shown by its
    // name, found through the id 40.
    QCOMPARE(dialog.defectMessageText(32),
             QString("Mangel 0032\nBeschreibung:\nFuge\nFirma: -\nTyp: Mangel\nAutor: AB\nErfasst am: %1\nRaumname: "
                     "Bad\nRaumbuch-Nr.: R2\nPlan: EG Grundriss\nAnzahl Fotos: 3\nBeseitigungsanweisung:\nNeu "
                     "verfugen\nPriorität: Hoch\nFrist: %2\n1.Nachfrist: %3\n2.Nachfrist: %4\nStatus: %5")
                 .arg(date, RVLProject::date2String(QDate(2024, 4, 1)), RVLProject::date2String(QDate(2024, 4, 15)),
                      RVLProject::date2String(QDate(2024, 4, 30)), status));
    RVLSqlTableModel* companies = m_project->modelCompany();
    // The expected name is built with the project's own company format, and the line breaks on
    // both sides make sure that the whole line matches.
    QVERIFY(dialog.defectMessageText(33).contains(
        "\nFirma: " + RVLShared::getCompanyFormat(companies, companies->rowById(idOf("SELECT id FROM company")), " ")
        + "\nTyp: "));
    // An id without a row gives an empty text and no half-filled message.
    QVERIFY(dialog.defectMessageText(99).isEmpty());

    // Details answers a click and the keyboard alike, for its own
    // candidate.
    const QList<QPushButton*> details = [&dialog] {
        // One button per candidate shown, in the order of the candidates: index 0 belongs to 31
        // and index 1 to 32.
        QList<QPushButton*> found;
        for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
            if (button->text() == "Details")
                found.append(button);
        }
        return found;
    }();
    QCOMPARE(details.size(), 3);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Queued before the click, because the box is modal and the click does not return until it is
    // closed.
    answerer()->answer("Schließen");
    QTest::mouseClick(details.at(1), Qt::LeftButton);
    answerer()->answer("Schließen");
    details.at(0)->setFocus();
    QTest::keyClick(details.at(0), Qt::Key_Space);
    QCOMPARE(answerer()->shown().size(), 2);
    QCOMPARE(answerer()->shown().at(0).title, QString("Mangel im Ravelund"));
    QCOMPARE(answerer()->shown().at(0).icon, QMessageBox::Information);
    // Shows that each button opens the text of its own candidate, here the second one, and not of
    // the first or of a checked one.
    QVERIFY(answerer()->shown().at(0).text.startsWith("Mangel 0032\n"));
    QVERIFY(answerer()->shown().at(1).text.startsWith("Mangel 0031\n"));

    // The keyboard starts at the first candidate and goes through the
    // Details to the buttons; Enter assigns the chosen candidate.
    RVLDataImportDefectAssignDialog keyboard(m_project, &item, RVLTest::standInMainWindow());
    keyboard.show();
    QVERIFY(QTest::qWaitForWindowExposed(&keyboard));
    QRadioButton* first = keyboard.findChildren<QRadioButton*>().first();
    // Asks the window for its focus widget, which Qt answers even when the desktop has not
    // activated the window.
    QCOMPARE(keyboard.focusWidget(), static_cast<QWidget*>(first));
    answerer()->clearShown();
    answerer()->answer("Schließen");
    // Enter acts as the assign button even with the focus on a radio button. Nothing is checked
    // yet, so it leads to the hint and the dialog stays.
    QTest::keyClick(first, Qt::Key_Return);
    QCOMPARE(askedLines(), QStringList{"Sie haben keinen Mangel ausgewählt."});
    QVERIFY(keyboard.isVisible());
    QStringList tabbing;
    // Five steps: three Details buttons and the two buttons at the bottom. The captions are cut to
    // eleven characters, which still tells them apart.
    for (int i = 0; i < 5; ++i) {
        QTest::keyClick(keyboard.focusWidget(), Qt::Key_Tab);
        // A widget that is no button gives "?", so a wrong stop fails in the comparison below and
        // not by a null pointer.
        auto* button = qobject_cast<QAbstractButton*>(keyboard.focusWidget());
        tabbing.append(button ? button->text().left(11) : QString("?"));
    }
    // The candidates are one stop for Tab (the arrows move among them).
    QCOMPARE(tabbing, (QStringList{"Details", "Details", "Details", "Als neuen M", "Dem ausgewä"}));
    // The picture is saved only when both variables are set; a plain test run writes no file.
    const QString target = qEnvironmentVariable("RVL_SCREENSHOT_DIR");
    if (!target.isEmpty() && qEnvironmentVariableIsSet("RVL_SCREENSHOTS"))
        QVERIFY(keyboard.grab().save(target + "/defectassign.png"));
    // The tabbing ended on the assign button. Back on the first candidate, Space checks it and
    // Enter assigns it, so the whole way works without the mouse.
    first->setFocus();
    QTest::keyClick(first, Qt::Key_Space);
    QTest::keyClick(first, Qt::Key_Return);
    QVERIFY(!keyboard.isVisible());
    QCOMPARE(keyboard.selectedDefectId, 31);

    // Without a project there is nothing to choose.
    RVLDataImportDefectAssignDialog empty(nullptr, &item, RVLTest::standInMainWindow());
    QVERIFY(empty.findChildren<QRadioButton*>().isEmpty());
    QCOMPARE(empty.selectedDefectId, -1);
}

void TestReportUpdate::assignDialogManyCandidates()
{
    // Hundreds of candidates keep the buttons on the screen.
    QSqlQuery query(RVLProject::database());
    QList<int> ids;
    for (int id = 1; id <= 200; ++id) {
        // Both places of %1 take the id, and %2 takes it with leading zeros to four digits: 7
        // becomes '0007'.
        QVERIFY(query.exec(QString("INSERT INTO defect (id, number, description) VALUES (%1, '%2', 'Mangel Nummer "
                                   "%1 mit einer etwas längeren Beschreibung')")
                               .arg(id)
                               .arg(id, 4, 10, QChar('0'))));
        ids.append(id);
    }
    QVERIFY(m_project->modelDefect()->select());
    m_project->modelDefect()->fetch_all();
    UnassignedDefectListItem item = assignItem(ids);
    RVLDataImportDefectAssignDialog dialog(m_project, &item, RVLTest::standInMainWindow());
    QCOMPARE(dialog.findChildren<QRadioButton*>().size(), 200);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // No taller than the screen allows (the window's texts need a minimum
    // that the candidates do not add to), and the buttons inside it.
    const QRect screen = dialog.screen()->availableGeometry();
    // Nine tenths of the free screen height, 691 for a height of 768. The minimum size counts if
    // it is larger, since a window cannot be made smaller than that.
    const int limit = qMax(dialog.minimumSizeHint().height(), screen.height() * 9 / 10);
    QVERIFY2(dialog.height() <= limit, qPrintable(QString("%1 > %2").arg(dialog.height()).arg(limit)));
    // A fixed bound: 200 lines laid out without a scroll area would far exceed it.
    QVERIFY(dialog.minimumSizeHint().height() < 700);
    for (const char* text : {"Als neuen Mangel importieren", "Dem ausgewählten Mangel zuweisen"}) {
        QPushButton* button = buttonOf(&dialog, text);
        QVERIFY(button && button->isVisible());
        // The button's position is turned into the dialog's coordinates, so a button pushed below
        // the lower edge is noticed even though it counts as visible.
        QVERIFY(dialog.rect().contains(QRect(button->mapTo(&dialog, QPoint(0, 0)), button->size())));
        // Narrower than its size hint, the button would cut off its caption.
        QVERIFY(button->width() >= button->sizeHint().width());
    }
    QScrollArea* area = dialog.findChild<QScrollArea*>();
    // A maximum above zero means that the candidates do not fit and can really be scrolled.
    QVERIFY(area && area->verticalScrollBar()->maximum() > 0);

    const QString target = qEnvironmentVariable("RVL_SCREENSHOT_DIR");
    if (!target.isEmpty() && qEnvironmentVariableIsSet("RVL_SCREENSHOTS"))
        QVERIFY(dialog.grab().save(target + "/defectassign-200.png"));
    dialog.close();
}

namespace {

// Project defect 41 of the long texts: its description (as the defect
// editor stores it, rich text, when asked) and its correction instruction.
void makeLongCandidate(RVLProject& project, const QString& description, const QString& instruction, bool rich)
{
    QString stored = description;
    // A text document makes the markup, so that the dialog has to turn real rich text back into
    // its plain words.
    if (rich) {
        QTextDocument document;
        document.setPlainText(description);
        stored = document.toHtml();
    }
    QSqlQuery query(RVLProject::database());
    // The texts are bound and not put into the statement, so quotes and line breaks in them need
    // no care.
    query.prepare("INSERT INTO defect (id, number, description, correction_instruction) VALUES (41, '0041', :description, "
                  ":instruction)");
    query.bindValue(":description", stored);
    query.bindValue(":instruction", instruction);
    QVERIFY2(query.exec(), qPrintable(query.lastError().text()));
    QVERIFY(project.modelDefect()->select());
    project.modelDefect()->fetch_all();
}

// Words without a line break, that many characters.
QString longWords(int characters)
{
    // The phrase has 38 characters. For 300 it is added eight times, which gives 304, and cut back
    // to exactly 300, in the middle of a word if need be.
    QString text;
    while (text.size() < characters)
        text += "Putz hohl an der Wand im Treppenhaus, ";
    text.truncate(characters);
    return text;
}

// Caption of the button in the dialog and in the Details box alike.
const QString WholeText = "Ganzen Text anzeigen";

// What a text view opened from the window shows.
struct ShownView {
    QString title;
    QString text;
    // Stays -1 when the window had no text view, so the callers' check for more than zero fails
    // then.
    int longestLine = -1;
};

// The next modal widget is a text view: noted, then closed.
void noteView(ShownView& view)
{
    // The view is captured by reference and filled later, so it must outlive the click that opens
    // the window.
    answerer()->answer([&view](QWidget* widget) {
        view.title = widget->windowTitle();
        if (auto* edit = widget->findChild<QPlainTextEdit*>()) {
            view.text = edit->toPlainText();
            view.longestLine = 0;
            // A block's length in Qt includes its closing separator: a line of 4000 characters
            // counts as 4001, which is the limit the callers use.
            for (QTextBlock block = edit->document()->begin(); block.isValid(); block = block.next())
                view.longestLine = qMax(view.longestLine, block.length());
        }
        // Without a close button the window is closed directly, so that the test never hangs on
        // it.
        if (QPushButton* close = buttonOf(widget, "Schließen"))
            close->click();
        else
            widget->close();
    });
}

} // namespace

// The rows show two different limits. Wrapped text is cut to five lines and 400 characters in all;
// a radio button does not wrap, so it takes five lines of at most 128 characters each.
void TestReportUpdate::assignDialogShownLines_data()
{
    QTest::addColumn<QString>("text");
    // What the journal defect's group and the Details box show of the
    // text (they wrap it), and what the candidate's radio button shows.
    QTest::addColumn<QString>("wrapped");
    QTest::addColumn<QString>("button");

    QStringList ten;
    for (int i = 1; i <= 10; ++i)
        ten.append(QString("Zeile %1").arg(i));
    const QString line300 = longWords(300);
    // Seven lines of 120 characters. Three of them with their breaks make 363, so the wrapped text
    // ends 37 characters into the fourth line, while the button shows five whole lines.
    QStringList hundreds;
    for (int i = 0; i < 7; ++i)
        hundreds.append(QString(120, QChar('a' + i)));
    const QString million = longWords(1000000);
    // Five lines and their breaks are 30 characters.
    const QString crlf = "eins\r\nzwei\r\ndrei\r\nvier\r\nfünf\r\nsechs";
    // 127 letters, then one character that takes two code units. A cut at 128 would split it, so
    // the button stops at 127.
    const QString emoji = QString(127, 'x') + QString::fromUtf8("\xF0\x9F\x98\x80") + "yz";

    QTest::newRow("short") << "Riss\nim Flur" << "Riss\nim Flur" << "Riss\nim Flur";
    // The final break makes a second, empty line. Nothing was left out, so there is no ellipsis.
    QTest::newRow("ends with a line break") << "Riss\n" << "Riss\n" << "Riss\n";
    // Lines are what is cut here, so the ellipsis stands on a line of its own; where characters
    // are cut it follows directly.
    QTest::newRow("ten lines") << ten.join('\n') << ten.mid(0, 5).join('\n') + "\n…"
                               << ten.mid(0, 5).join('\n') + "\n…";
    // 300 characters are below 400 and stay whole in the wrapped text. In the button only the long
    // line is cut, and the short one after it still shows.
    QTest::newRow("a long line, then a short one")
        << line300 + "\nzweite Zeile" << line300 + "\nzweite Zeile" << line300.left(128) + "…\nzweite Zeile";
    QTest::newRow("lines up to 400 characters")
        << hundreds.join('\n') << hundreds.mid(0, 4).join('\n').left(400) + "…"
        << hundreds.mid(0, 5).join('\n') + "\n…";
    QTest::newRow("a million characters in one line") << million << million.left(400) + "…"
                                                      << million.left(128) + "…";
    QTest::newRow("Windows line breaks") << crlf << crlf.left(30) + "…" << crlf.left(30) + "…";
    QTest::newRow("a surrogate pair at the cut") << emoji << emoji << QString(127, 'x') + "…";
}

void TestReportUpdate::assignDialogShownLines()
{
    QFETCH(QString, text);
    QFETCH(QString, wrapped);
    QFETCH(QString, button);

    // Description and instruction get the same text, so one row checks the cut in both fields, and
    // the journal's text below makes it three.
    makeLongCandidate(*m_project, text, text, false);
    UnassignedDefectListItem item = assignItem({41});
    item.description = text;
    RVLDataImportDefectAssignDialog dialog(m_project, &item, RVLTest::standInMainWindow());

    QStringList labels;
    for (QLabel* label : dialog.findChildren<QLabel*>())
        labels.append(label->text());
    const QString journalText = "Bericht: B-001\nBeschreibung:\n" + wrapped
                                + "\nRaumname: -\nRaumbuch-Nr.:  R7 \nFirma: Farbe GmbH\nFrist: -\nAnzahl Fotos: 2";
    // On failure the message is held to 2000 characters, since the labels may be long.
    QVERIFY2(labels.contains(journalText), qPrintable(labels.join("\n---\n").left(2000)));
    const QList<QRadioButton*> radios = dialog.findChildren<QRadioButton*>();
    QCOMPARE(radios.size(), 1);
    QCOMPARE(radios.first()->text(), "Mangel 0041:\n" + button);

    const QString box = dialog.defectMessageText(41);
    QVERIFY(box.startsWith("Mangel 0041\nBeschreibung:\n" + wrapped + "\nFirma: -\n"));
    QVERIFY(box.contains("\nBeseitigungsanweisung:\n" + wrapped + "\nPriorität: -\n"));
    // The second argument asks for the uncut text, which must be equal to the stored one in both
    // fields.
    const QString whole = dialog.defectMessageText(41, true);
    QVERIFY(whole.startsWith("Mangel 0041\nBeschreibung:\n" + text + "\nFirma: -\n"));
    QVERIFY(whole.contains("\nBeseitigungsanweisung:\n" + text + "\nPriorität: -\n"));

    // The whole text is offered where something was left out.
    QCOMPARE(buttonOf(&dialog, WholeText) != nullptr, wrapped != text);
}

void TestReportUpdate::assignDialogWholeText_data()
{
    // Texts of a million characters: the journal defect's description,
    // the project defect's description and correction instruction.
    QTest::addColumn<QString>("journal");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("instruction");
    QTest::addColumn<bool>("rich");

    // Many short lines: about a million characters in all, so the cut by lines is tested and not
    // only the one by characters. The trimming takes off the last break.
    QString lines;
    for (int i = 0; lines.size() < 1000000; ++i)
        lines += QString("Zeile %1: Fugen im Bad offen, Silikon erneuern\n").arg(i);
    const QString million = longWords(1000000);
    // Only the journal's side is long here, so only the dialog's own button for the whole text
    // must appear, not the one in the Details box.
    QTest::newRow("the journal's description in one line") << million << "Fuge" << "" << false;
    QTest::newRow("the project's texts in one line") << "Fuge" << million << million << false;
    // Stored as HTML, the description is much longer than its words; what counts for the cut and
    // the view is the plain text.
    QTest::newRow("the project's texts in lines, rich text")
        << "Fuge" << lines.trimmed() << lines.trimmed() << true;
}

void TestReportUpdate::assignDialogWholeText()
{
    QFETCH(QString, journal);
    QFETCH(QString, description);
    QFETCH(QString, instruction);
    QFETCH(bool, rich);

    makeLongCandidate(*m_project, description, instruction, rich);
    UnassignedDefectListItem item = assignItem({41});
    item.description = journal;
    RVLDataImportDefectAssignDialog dialog(m_project, &item, RVLTest::standInMainWindow());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    // The window shows some lines of every text and fits a screen of
    // 1366 x 768 with a panel.
    int longest = 0;
    // Labels and radio buttons together: one of them holding the full million characters would be
    // found here.
    for (QLabel* label : dialog.findChildren<QLabel*>())
        longest = qMax(longest, label->text().size());
    for (QRadioButton* radio : dialog.findChildren<QRadioButton*>())
        longest = qMax(longest, radio->text().size());
    QVERIFY2(longest < 1000, qPrintable(QString::number(longest)));
    // The minimum size is checked and not the current one, as it is what could force the window
    // beyond a small screen.
    QVERIFY2(QRect(0, 0, 1366, 700).contains(QRect(QPoint(0, 0), dialog.minimumSizeHint())),
             qPrintable(QString("%1 x %2").arg(dialog.minimumSizeHint().width()).arg(dialog.minimumSizeHint().height())));

    // The journal defect's whole text, where its description is long.
    QPushButton* journalWhole = nullptr;
    for (QPushButton* button : dialog.findChild<QGroupBox*>()->findChildren<QPushButton*>()) {
        if (button->text() == WholeText)
            journalWhole = button;
    }
    // The rows hold either four characters or a million, so 1000 separates them clearly.
    QCOMPARE(journalWhole != nullptr, journal.size() > 1000);
    // A view never lays out a line of megabytes: longer ones come in
    // pieces, each ending at a blank, and nothing is left out.
    const auto unbroken = [](QString text) { return text.remove('\n'); };
    if (journalWhole) {
        ShownView view;
        // Queued before the click, which opens the view and returns only when it is closed.
        noteView(view);
        journalWhole->click();
        QCOMPARE(view.title, QString("Mangel im Duduvidorar"));
        QVERIFY2(view.longestLine > 0 && view.longestLine <= 4001, qPrintable(QString::number(view.longestLine)));
        // Breaks are removed on both sides, because the view adds its own to long lines. What
        // remains must match character by character.
        QCOMPARE(unbroken(view.text), unbroken("Bericht: B-001\nBeschreibung:\n" + journal
                                               + "\nRaumname: -\nRaumbuch-Nr.:  R7 \nFirma: Farbe GmbH\nFrist: "
                                                 "-\nAnzahl Fotos: 2"));
        // With the breaks kept, the first 3000 characters must stand in one piece, so the text is
        // not chopped into needlessly short lines.
        QVERIFY(view.text.contains("Beschreibung:\n" + journal.left(3000)));
    }

    // The Details box shows some lines of each text; its whole text is
    // there on request.
    const bool longProjectTexts = description.size() > 1000;
    RVLShownBox detailsBox;
    QStringList detailsButtons;
    // Captures by reference, which works because the function runs inside the click below, while
    // the variables still exist.
    answerer()->answer([&](QWidget* widget) {
        for (QPushButton* button : widget->findChildren<QPushButton*>())
            detailsButtons.append(button->text());
        buttonOf(widget, longProjectTexts ? WholeText : "Schließen")->click();
    });
    ShownView view;
    // Queued second: the Details box opens first and opens the view in turn.
    if (longProjectTexts)
        noteView(view);
    buttonOf(&dialog, "Details")->click();
    QCOMPARE(answerer()->pendingAnswers(), 0);
    detailsBox = answerer()->shown().last();
    // With the view opened after it, the box is no longer the last window shown but the one
    // before.
    if (longProjectTexts)
        detailsBox = answerer()->shown().at(answerer()->shown().size() - 2);
    QCOMPARE(detailsBox.title, QString("Mangel im Ravelund"));
    QVERIFY2(detailsBox.text.size() < 2000, qPrintable(QString::number(detailsBox.text.size())));
    // Forty characters lie before any cut, so this holds for the short text and for the long ones.
    QVERIFY(detailsBox.text.startsWith("Mangel 0041\nBeschreibung:\n" + description.left(40)));
    // Sorted, as the order in which the buttons are found is not what is tested.
    std::sort(detailsButtons.begin(), detailsButtons.end());
    QCOMPARE(detailsButtons, longProjectTexts ? QStringList({WholeText, "Schließen"}) : QStringList{"Schließen"});
    if (longProjectTexts) {
        QCOMPARE(view.title, QString("Mangel im Ravelund"));
        QVERIFY2(view.longestLine > 0 && view.longestLine <= 4001, qPrintable(QString::number(view.longestLine)));
        // The field names on both sides show that the text is complete to its last character, and
        // the breaks are left out as above.
        QVERIFY(unbroken(view.text).contains("Beschreibung:" + unbroken(description) + "Firma: -"));
        QVERIFY(unbroken(view.text).contains("Beseitigungsanweisung:" + unbroken(instruction) + "Priorität: -"));
    }
    // Closing the view and the box must lead back to the dialog, where the choice is still to be
    // made.
    QVERIFY(dialog.isVisible());
    dialog.close();
}

RVL_TEST_MAIN(TestReportUpdate)
#include "tst_reportupdate.moc"
