/*
 * Checks what the project's append methods write into a new row, which id the row gets and when it
 * reaches the database. Each test runs on a project that init() has just created, and cleanup()
 * closes it and clears the settings, so counters and completer lists start from the same state.
 * The append methods return a row of a table model; tests read it back through that model, or
 * through counter() and column(), which query the database itself. A pending row shows only in the
 * model until submitAll() writes it. The last tests drive RVLTableInserter directly, without the
 * append methods.
 */
#include "RVLTestSupport.h"

#include "project/RVLGlobals.h"
#include "project/RVLProject.h"
#include "project/RVLSqlTableModel.h"
#include "project/RVLTableInserter.h"

#include <QDate>
#include <QDateTime>
#include <QSettings>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <QSqlRecord>

// New rows of a project: ids from the generator, the values every creator
// writes, meta keys, address lists, import bookkeeping and the seeding of
// the completer lists.
class TestRows : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void idsFromTheGenerator();
    void givenIdIsKept();
    void revertLeavesAGap();
    void counterBehindTableDoesNotCollide_data();
    void counterBehindTableDoesNotCollide();

    void defectNumbers_data();
    void defectNumbers();
    void defectDefaults();
    void defectWithValues();
    void positions();
    void companyValues();
    void modifiedFlag();
    void nothingReachesTheDatabaseWithoutSubmit();

    void automaticImportFlag();
    void fileVersion();
    void fieldsInfo();

    void addressLists();
    void bookkeepingRows();
    void insertAfterARefusedFirstRow();
    void insertedRowsKeepTheirOwnValues_data();
    void insertedRowsKeepTheirOwnValues();

    void completerFields();
    void completerSeeding();
    void completerSeedingKeepsUserLists();

private:
    // Last id handed out for a table, or -1 when the generator has no row for it.
    int counter(const QString& table);
    QStringList column(const QString& sql);
    RVLProject* m_project = nullptr;
};

void TestRows::init()
{
    m_project = new RVLProject;
    QVERIFY(m_project->createProject());
}

// The settings are cleared after the close, so nothing written while closing can reach the next
// test. The seeded completer lists go too, and the next createProject() has to write them again.
void TestRows::cleanup()
{
    m_project->closeProject();
    delete m_project;
    QSettings().clear();
}

// A failed query and a missing row both give -1. A table may have no generator row before its
// first generated id, so tests also use -1 to show that the generator was not asked.
int TestRows::counter(const QString& table)
{
    QSqlQuery query(RVLProject::database());
    query.prepare("SELECT id_counter FROM id_generator WHERE id_table = :t");
    query.bindValue(":t", table);
    if (!query.exec() || !query.next())
        return -1;
    return query.value(0).toInt();
}

// Returns the first column of every result row as text. NULL becomes the word NULL, which keeps it
// apart from an empty string, and a failing statement gives the single entry "error", so it cannot
// pass for an empty result.
QStringList TestRows::column(const QString& sql)
{
    QSqlQuery query(RVLProject::database());
    QStringList values;
    if (!query.exec(sql))
        return {"error"};
    while (query.next())
        values.append(query.value(0).isNull() ? QString("NULL") : query.value(0).toString());
    return values;
}

void TestRows::idsFromTheGenerator()
{
    RVLSqlTableModel* defects = m_project->modelDefect();
    // The counter row for defects is created by the first append, not with the project.
    QCOMPARE(counter("defect"), -1);
    const int first = m_project->appendDefect();
    QCOMPARE(defects->data(first, "id", Qt::EditRole).toInt(), 1);
    // The counter is already in the database although the defect itself has not been submitted.
    // Unlike the row, the id is used up at once.
    QCOMPARE(counter("defect"), 1);
    QCOMPARE(defects->data(m_project->appendDefect(), "id", Qt::EditRole).toInt(), 2);

    const int status = m_project->appendStatus("Geprüft", "#123456", 2, 0);
    // Status ids do not start at 1 in a new project: the first one appended gets 9, and the
    // counter moves along with it.
    QCOMPARE(m_project->modelStatus()->data(status, "id", Qt::EditRole).toInt(), 9);
    QCOMPARE(counter("status"), 9);

    // Bookkeeping rows are numbered by the database, not by the generator.
    const int report = m_project->appendDeletedCompany(17);
    // Until the row is submitted its id is null, so nothing may refer to it by id before then.
    // After submitAll() the model shows the id the database assigned.
    QVERIFY(m_project->modelDeletedCompany()->data(report, "id", Qt::EditRole).isNull());
    QCOMPARE(counter("deleted_site_journal_company"), -1);
    QVERIFY(m_project->modelDeletedCompany()->submitAll(true));
    QCOMPARE(m_project->modelDeletedCompany()->data(report, "id", Qt::EditRole).toInt(), 1);
}

void TestRows::givenIdIsKept()
{
    // A model of its own is used so that a second handler can set the id before the generator sees
    // the record.
    RVLSqlTableModel model(RVLSqlTableModel::TABLE_MARKER, m_project, RVLProject::database());
    model.setEditStrategy(QSqlTableModel::OnManualSubmit);
    model.setTable("marker");
    model.select();
    QVariant given = 5;
    // Slots run in the order they were connected, so this one fills in the id before
    // sqlTableIdGenerator() looks at it. The variable is captured by reference, which lets the
    // later assignment of 0 take effect on the second insert.
    connect(&model, &QSqlTableModel::primeInsert, this, [&given](int, QSqlRecord& record) {
        record.setValue("id", given);
    });
    // A connection made by SIGNAL and SLOT strings is matched only at run time, so a changed
    // signature would still compile. The check around it makes that visible.
    QVERIFY(connect(&model, SIGNAL(primeInsert(int, QSqlRecord&)), m_project,
                    SLOT(sqlTableIdGenerator(int, QSqlRecord&))));

    QVERIFY(model.insertRows(0, 1));
    QCOMPARE(model.data(0, "id", Qt::EditRole).toInt(), 5);
    // An id that was given does not touch the generator: no counter row appears.
    QCOMPARE(counter("marker"), -1);

    // An id of 0 counts as not given. The generator then hands out 1, not 6, because the row with
    // id 5 is still pending in the model and the counter has no entry yet.
    given = 0;
    QVERIFY(model.insertRows(1, 1));
    QCOMPARE(model.data(1, "id", Qt::EditRole).toInt(), 1);
    QCOMPARE(counter("marker"), 1);
    model.revertAll();
}

void TestRows::revertLeavesAGap()
{
    RVLSqlTableModel* defects = m_project->modelDefect();
    m_project->appendDefect();
    // Reverting drops the pending row but not the counter's step, so id 1 stays unused. The next
    // defect gets 2, and its number "0002" follows the id rather than the count of rows.
    defects->revertAll();
    const int row = m_project->appendDefect();
    QCOMPARE(defects->data(row, "id", Qt::EditRole).toInt(), 2);
    QCOMPARE(defects->data(row, "number", Qt::EditRole).toString(), QString("0002"));
}

// Three ways for the counter to be of no use: too low, absent, or holding text that is no number.
// The same result is expected from each.
void TestRows::counterBehindTableDoesNotCollide_data()
{
    QTest::addColumn<QString>("counterStatement");
    QTest::newRow("counter behind") << "UPDATE id_generator SET id_counter = 2 WHERE id_table = 'defect'";
    QTest::newRow("counter missing") << "DELETE FROM id_generator WHERE id_table = 'defect'";
    QTest::newRow("counter unreadable") << "UPDATE id_generator SET id_counter = 'x' WHERE id_table = 'defect'";
}

void TestRows::counterBehindTableDoesNotCollide()
{
    QFETCH(QString, counterStatement);
    RVLSqlTableModel* defects = m_project->modelDefect();
    for (int i = 0; i < 3; ++i)
        m_project->appendDefect();
    QVERIFY(defects->submitAll(true));
    QSqlQuery query(RVLProject::database());
    // The row with id 40 bypasses the generator, so the highest id in the table is now far ahead
    // of the three appended ones. With the counter set to 2, counting on would give 3, which is
    // taken; the generator has to go by the table and give 41.
    QVERIFY(query.exec("INSERT INTO defect (id, description) VALUES (40, '')"));
    QVERIFY(query.exec(counterStatement));
    // The rows were changed behind the model's back, so it has to load them again before the next
    // append.
    QVERIFY(defects->select());

    const int row = m_project->appendDefect();
    QCOMPARE(defects->data(row, "id", Qt::EditRole).toInt(), 41);
    QVERIFY(defects->submitAll(true));
    // The counter is brought up to date too, including where its row had been deleted.
    QCOMPARE(counter("defect"), 41);
}

// The number is the id padded with zeros to four digits. A counter of 6 gives id 7 and "0007"; a
// counter of 12344 gives "12345", which is longer than four digits and is not cut.
void TestRows::defectNumbers_data()
{
    QTest::addColumn<int>("counterBefore");
    QTest::addColumn<QString>("number");
    QTest::newRow("7") << 6 << "0007";
    QTest::newRow("42") << 41 << "0042";
    QTest::newRow("123") << 122 << "0123";
    QTest::newRow("five digits") << 12344 << "12345";
}

void TestRows::defectNumbers()
{
    QFETCH(int, counterBefore);
    QFETCH(QString, number);
    QSqlQuery query(RVLProject::database());
    // A plain INSERT is enough, since a new project has no counter row for defects yet.
    query.prepare("INSERT INTO id_generator (id_table, id_counter) VALUES ('defect', :c)");
    query.bindValue(":c", counterBefore);
    QVERIFY(query.exec());
    const int row = m_project->appendDefect();
    QCOMPARE(m_project->modelDefect()->data(row, "id", Qt::EditRole).toInt(), counterBefore + 1);
    QCOMPARE(m_project->modelDefect()->data(row, "number", Qt::EditRole).toString(), number);
}

// Covers append without arguments. The indexes below follow the column order of the SELECT, so a
// column added to it belongs at the end.
void TestRows::defectDefaults()
{
    RVLSqlTableModel* defects = m_project->modelDefect();
    m_project->appendDefect();
    QVERIFY(defects->submitAll(true));
    QSqlQuery query(RVLProject::database());
    QVERIFY(query.exec("SELECT status_id, priority, creation_date, company_id, plan_info_id, image_cnt, reduction, "
                       "imported_report_id, site_journal_id, delete_on_import, description, correction_date "
                       "FROM defect"));
    QVERIFY(query.next());
    QCOMPARE(query.value(0).toInt(), 1);
    // Both checks are needed: a NULL also turns into an empty string, and the priority has to be
    // stored as empty, not as NULL.
    QVERIFY(!query.value(1).isNull());
    QCOMPARE(query.value(1).toString(), QString());
    QCOMPARE(query.value(2).toString(), QDate::currentDate().toString(Qt::ISODate));
    QVERIFY(query.value(3).isNull());
    QVERIFY(query.value(4).isNull());
    QCOMPARE(query.value(5).toInt(), 0);
    QCOMPARE(query.value(6).toInt(), 0);
    QCOMPARE(query.value(7).toInt(), -1);
    QCOMPARE(query.value(8).toInt(), -1);
    QCOMPARE(query.value(9).toInt(), 1);
    QVERIFY(!query.value(10).isNull());
    QVERIFY(query.value(11).isNull());
}

// The first row has a value for most arguments, the second is as empty as the signature allows.
// Together they show what becomes NULL and what is stored as an empty string.
void TestRows::defectWithValues()
{
    RVLSqlTableModel* defects = m_project->modelDefect();
    m_project->appendDefect("<p>Riss</p>", 0, "AB", QDate(2024, 3, 5), "Küche", "EG-001", QDate(2024, 4, 1), 3, 77);
    m_project->appendDefect("", 12, "", QDate(), "", "", QDate(), -1, -1);
    QVERIFY(defects->submitAll(true));
    // Company 0 means no company and is stored as NULL, while 12 is kept.
    QCOMPARE(column("SELECT company_id FROM defect ORDER BY id"), (QStringList{"NULL", "12"}));
    // This form of append writes "Normal", whereas the one without arguments leaves the priority
    // empty.
    QCOMPARE(column("SELECT priority FROM defect ORDER BY id"), (QStringList{"Normal", "Normal"}));
    QCOMPARE(column("SELECT type FROM defect ORDER BY id"), (QStringList{"", ""}));
    // An invalid QDate is stored as NULL, not as an empty string.
    QCOMPARE(column("SELECT creation_date FROM defect ORDER BY id"), (QStringList{"2024-03-05", "NULL"}));
    QCOMPARE(column("SELECT correction_date FROM defect ORDER BY id"), (QStringList{"2024-04-01", "NULL"}));
    // In SQL, joining anything with NULL gives NULL. The result "||" for the second row therefore
    // proves that all three columns hold empty strings.
    QCOMPARE(column("SELECT roomname || '|' || roombook_number || '|' || user_id FROM defect ORDER BY id"),
             (QStringList{"Küche|EG-001|AB", "||"}));
    QCOMPARE(column("SELECT imported_report_id || '|' || site_journal_id FROM defect ORDER BY id"),
             (QStringList{"3|77", "-1|-1"}));
    QCOMPARE(column("SELECT status_id FROM defect ORDER BY id"), (QStringList{"1", "1"}));
}

void TestRows::positions()
{
    for (int pos : {1, 5, 9}) {
        const int row = m_project->appendPlanInfo(0, "P", "", QDate());
        m_project->modelPlanInfo()->setData(row, "pos", pos);
    }
    // The three plans carry positions 1, 5 and 9, yet the next one gets 4. Plans are numbered by
    // how many rows there are, not by the highest position.
    QCOMPARE(m_project->modelPlanInfo()->data(m_project->appendPlanInfo(0, "Q", "", QDate()), "pos").toInt(), 4);

    RVLSqlTableModel* companies = m_project->modelCompany();
    QCOMPARE(companies->data(m_project->appendCompany("A"), "pos").toInt(), 1);
    // With one company moved to position 7 the next gets 8, where a row count would have given 2.
    // Companies go by the position already in use, unlike plans.
    companies->setData(0, "pos", 7);
    QCOMPARE(companies->data(m_project->appendCompany("B"), "pos").toInt(), 8);

    QCOMPARE(m_project->modelStatus()->data(m_project->appendStatus("S", "#000000", 2, 0), "pos").toInt(), 9);
    const int photo = m_project->appendImageInfo(1, QDate(), "", "", 0, -1);
    QCOMPARE(m_project->modelImageInfo()->data(photo, "pos").toInt(), 1);
}

void TestRows::companyValues()
{
    RVLSqlTableModel* companies = m_project->modelCompany();
    m_project->appendCompany("Maler");
    QVERIFY(companies->submitAll(true));
    // One NULL among the joined columns would turn the whole text into NULL, so this also shows
    // that the first name and e-mail are stored as empty strings.
    QCOMPARE(column("SELECT type || '|' || firstname || '|' || email || '|' || modified || '|' || site_journal_id || "
                    "'|' || delete_on_import FROM company"),
             QStringList{"Maler|||0|-1|1"});
}

void TestRows::modifiedFlag()
{
    // Lowers the global flag, runs one append and returns what the append made of the flag, so no
    // result depends on the call before it.
    const auto sets = [](const std::function<void()>& create) {
        modifiedProject = false;
        create();
        return modifiedProject;
    };
    QVERIFY(sets([this] { m_project->appendDefect(); }));
    QVERIFY(sets([this] { m_project->appendDefect("", 0, "", QDate(), "", "", QDate(), -1, -1); }));
    QVERIFY(sets([this] { m_project->appendPlanInfo(0, "", "", QDate()); }));
    // From here on the append methods do not raise the flag, neither for companies and statuses
    // nor for photos and markers. Only defects and plans do so by themselves.
    QVERIFY(!sets([this] { m_project->appendCompany("X"); }));
    QVERIFY(!sets([this] { m_project->appendStatus("S", "#000000", 2, 0); }));
    QVERIFY(!sets([this] { m_project->appendImageInfo(1, QDate(), "", "", 0, -1); }));
    QVERIFY(!sets([this] { m_project->appendMarker(1, 0, 0, 1, 0, "", "", 1, 0, 0, 1, 1); }));
    QVERIFY(!sets([this] { m_project->appendMarkerText(0, 0, 1, 0, 0, 0, "", "", 0, "", 10, 1, 1); }));
}

void TestRows::nothingReachesTheDatabaseWithoutSubmit()
{
    // The value returned is the row in the model, counted from 0, and is valid before anything is
    // stored. It is not the id.
    QCOMPARE(m_project->appendMarker(1, 1, 2, 1, 0, "#f00", "#0f0", 1, 3, 4, 5, 6), 0);
    QCOMPARE(m_project->appendMarker(2, 1, 2, 1, 0, "#f00", "#0f0", 1, 3, 4, 5, 6), 1);
    QCOMPARE(column("SELECT COUNT(*) FROM marker"), QStringList{"0"});
    QVERIFY(m_project->modelMarker()->submitAll(true));
    // The coordinates come back as 1.0 and 4.0 because they are stored as real numbers, while the
    // plan and defect ids stay integers.
    QCOMPARE(column("SELECT type || ',' || pos_x || ',' || transform_point_y || ',' || plan_info_id || ',' || "
                    "defect_id FROM marker ORDER BY id"),
             (QStringList{"1,1.0,4.0,5,6", "2,1.0,4.0,5,6"}));
}

void TestRows::automaticImportFlag()
{
    // -1 stands for a flag that was never set, which keeps it apart from a stored 0.
    QCOMPARE(m_project->getAutomaticImportFlag(), -1);
    m_project->setAutomaticImportFlag(2);
    QCOMPARE(m_project->getAutomaticImportFlag(), 2);
    m_project->setAutomaticImportFlag(0);
    QCOMPARE(m_project->getAutomaticImportFlag(), 0);
    // The setter has written the value through to the table; no submitAll() is needed here.
    QCOMPARE(column("SELECT value FROM meta WHERE key = 'automaticImportMode'"), QStringList{"0"});

    // A project that was constructed but never opened has to bear both calls as well.
    RVLProject closed;
    QCOMPARE(closed.getAutomaticImportFlag(), -1);
    closed.setAutomaticImportFlag(1); // no models: nothing happens
}

void TestRows::fileVersion()
{
    QSqlQuery query(RVLProject::database());
    QVERIFY(query.exec("UPDATE meta SET value = '0.2' WHERE key = 'fileversion'"));
    // The UPDATE went past the model, and getFileVersion() would not see it without this reload.
    QVERIFY(m_project->modelMeta()->select());
    m_project->getFileVersion();
    QCOMPARE(m_project->fileVersion(), QString("0.2"));
    QSqlError error;
    // Writes the new version to the table only. The value returned by fileVersion() stays at the
    // one read last, which the check for 0.2 further down relies on.
    QVERIFY(m_project->setFileVersion("0.1", &error));
    QCOMPARE(column("SELECT value FROM meta WHERE key = 'fileversion'"), QStringList{"0.1"});

    QVERIFY(query.exec("DELETE FROM meta WHERE key = 'fileversion'"));
    QVERIFY(m_project->modelMeta()->select());
    m_project->getFileVersion();
    QCOMPARE(m_project->fileVersion(), QString("0.2")); // unchanged
    // With the key gone there is nothing to update. The call still reports success and does not
    // add the row, so a true result does not prove that a version is stored.
    QVERIFY(m_project->setFileVersion("0.1", &error));
    QCOMPARE(column("SELECT COUNT(*) FROM meta WHERE key = 'fileversion'"), QStringList{"0"});
}

void TestRows::fieldsInfo()
{
    // Maps each table to its columns, and each column to the rest of its declaration as written in
    // the CREATE statement, including constraints and defaults.
    const auto tables = m_project->readTablesInfo();
    QVERIFY(tables.contains("rvl"));
    QCOMPARE(tables.value("meta").value("key"), QString("TEXT PRIMARY KEY"));
    QCOMPARE(tables.value("meta").value("value"), QString("TEXT NOT NULL"));
    QCOMPARE(tables.value("defect").value("number"), QString("VARCHAR (64)"));
    QCOMPARE(tables.value("defect").value("id"), QString("INTEGER NOT NULL PRIMARY KEY"));
    QCOMPARE(tables.value("company").value("site_journal_id"), QString("INTEGER DEFAULT -1"));
    // The count has to be changed along with the table whenever a column is added to or removed
    // from it.
    QCOMPARE(tables.value("defect").size(), 24);

    // Covers the awkward shapes of a declaration: an empty line, a tab in place of the space after
    // the name, and a name with nothing behind it, which is left out of the result.
    const auto fields = m_project->readFieldsInfo("CREATE TABLE t (\n\ta INTEGER,\n\n\tb\tTEXT NOT NULL,\n\tlonely\n)");
    QCOMPARE(fields.value("a"), QString("INTEGER"));
    QCOMPARE(fields.value("b"), QString("TEXT NOT NULL"));
    QVERIFY(!fields.contains("lonely"));
    QVERIFY(m_project->readFieldsInfo("no brackets").isEmpty());
}

void TestRows::addressLists()
{
    RVLSqlTableModel* lists = m_project->modelAddresslist();
    const int list = m_project->appendAddresslist();
    QCOMPARE(lists->data(list, "name", Qt::EditRole).toString(), QString("Neue Adressliste"));
    QVERIFY(lists->submitAll(true));
    const int listId = lists->data(list, "id", Qt::EditRole).toInt();
    QCOMPARE(listId, 1);

    RVLSqlTableModel* items = m_project->modelAddresslistItem(listId);
    // There is one item model for each list id. Asking again for the same id returns the same
    // object, so pending rows are not lost between calls.
    QCOMPARE(m_project->modelAddresslistItem(listId), items);
    QVERIFY(m_project->modelAddresslistItem(2) != items);
    const int item = m_project->appendAddresslistItem(listId, true, false);
    QVERIFY(m_project->appendAddresslistItem(2, false, true) >= 0);
    QVERIFY(items->submitAll(true));
    QVERIFY(m_project->modelAddresslistItem(2)->submitAll(true));
    // Both lists have an item by now, but this model shows only the one that belongs to its own
    // list.
    QCOMPARE(items->rowCount(), 1);
    // A check state of 2 is Qt::Checked. The display text is empty so that a view shows just the
    // box and no number beside it.
    QCOMPARE(items->data(item, "active", Qt::CheckStateRole).toInt(), 2);
    QCOMPARE(items->data(item, "active", Qt::DisplayRole).toString(), QString());
    QCOMPARE(column("SELECT addresslist_id || '|' || active || '|' || bcc || '|' || type || '|' || email "
                    "FROM addresslist_item ORDER BY id"),
             (QStringList{"1|1|0||", "2|0|1||"}));
    QCOMPARE(column("SELECT COUNT(*) FROM addresslist_item WHERE type IS NULL OR email IS NULL"), QStringList{"0"});
    // The items of all lists share one table and so one counter, which stands at 2 after one item
    // in each list.
    QCOMPARE(counter("addresslist_item"), 2);
}

void TestRows::bookkeepingRows()
{
    const QDateTime created(QDate(2024, 3, 5), QTime(10, 11, 12));
    QCOMPARE(m_project->appendImportedReport(11, "B-1", 0, "AB", created, 1, created), 0);
    // Its defects refer to it before it is submitted.
    QCOMPARE(m_project->modelImportedReport()->data(0, "id", Qt::EditRole).toInt(), 1);
    QCOMPARE(m_project->appendDeletedDefect(5, "0005", 1), 0);
    // The same defect may be recorded twice. The second call adds another row instead of returning
    // the first.
    QCOMPARE(m_project->appendDeletedDefect(5, "0005", 1), 1);
    QCOMPARE(m_project->appendDeletedImageInfo(3, 9), 0);
    QCOMPARE(m_project->appendImportedClosedReportCompany(21, 4), 0);
    QCOMPARE(column("SELECT COUNT(*) FROM deleted_site_journal_defect"), QStringList{"0"});

    QVERIFY(m_project->modelImportedReport()->submitAll(true));
    QVERIFY(m_project->modelDeletedDefect()->submitAll(true));
    QVERIFY(m_project->modelDeletedImageInfo()->submitAll(true));
    QVERIFY(m_project->modelImportedClosedReportCompany()->submitAll(true));
    QCOMPARE(m_project->modelImportedReport()->data(0, "id", Qt::EditRole).toInt(), 1);
    // The time is stored as ISO text with milliseconds. It carries no offset, because the value
    // was built in local time.
    QCOMPARE(column("SELECT site_journal_id || '|' || number || '|' || creation_date || '|' || delete_on_import "
                    "FROM imported_report"),
             QStringList{"11|B-1|2024-03-05T10:11:12.000|1"});
    QCOMPARE(column("SELECT site_journal_id || '|' || restore_on_import FROM deleted_site_journal_defect"),
             (QStringList{"5|1", "5|1"}));
    QCOMPARE(column("SELECT defect_id || '|' || site_journal_id || '|' || restore_on_import "
                    "FROM deleted_site_journal_photo_info"),
             QStringList{"3|9|1"});
    QCOMPARE(column("SELECT id || '|' || site_journal_id || '|' || ravelund_id FROM imported_closed_report_company"),
             QStringList{"1|21|4"});
}

void TestRows::completerFields()
{
    // The number in front is the first part of each pair, the text the second. The whole list is
    // compared, so the order in which the fields are recorded counts too.
    const QStringList expected{"0 Mängel/Beschreibung",
                               "3 Mängel/Typ",
                               "0 Mängel/Autor",
                               "1 Mängel/Raumname",
                               "2 Mängel/Raumbuch-Nr.",
                               "0 Mängel/Beseitigungsanweisung",
                               "4 Mängel/Priorität",
                               "0 Pläne/Plan-Name oder Nummer",
                               "0 Pläne/Index",
                               "0 Fotos/Kommentar"};
    QStringList fields;
    for (const auto& field : m_project->completerFields())
        fields.append(QString::number(field.first) + " " + field.second);
    QCOMPARE(fields, expected);
    // The column heading differs from the completer's name for the same field, "Raumname". That
    // name is also part of the settings key, as completerSeeding() shows, so the two texts cannot
    // be swapped for one another.
    QCOMPARE(m_project->modelDefect()->headerData(m_project->modelDefect()->fieldIndex("roomname"), Qt::Horizontal)
                 .toString(),
             QString("Raum"));

    // Building again while the models exist records nothing.
    m_project->initModels();
    QVERIFY(m_project->completerFields().isEmpty());
}

void TestRows::completerSeeding()
{
    // Under the language the test runs in, German, whatever the machine's
    // own language.
    QSettings settings;
    const QString group = QString("Completer_42/Mängel/");
    QCOMPARE(settings.value(group + "Raumname/Enabled").toString(), QString("true"));
    // Reads one list through the array functions of QSettings. An open array acts as a prefix for
    // every later key, so endArray() has to come before the next lookup.
    const auto values = [&settings](const QString& field) {
        QStringList list;
        const int size = settings.beginReadArray(field + "/Values");
        for (int i = 0; i < size; ++i) {
            settings.setArrayIndex(i);
            list.append(settings.value("Centry").toString());
        }
        settings.endArray();
        return list;
    };
    QCOMPARE(values(group + "Raumname"), (QStringList{"Büro", "Küche", "WC", "Flur", "Treppenhaus", "Zimmer"}));
    QCOMPARE(values(group + "Raumbuch-Nr."), (QStringList{"UG-001", "EG-001", "OG-001", "DG-001"}));
    QCOMPARE(values(group + "Priorität"), (QStringList{"Hoch", "Normal", "Niedrig"}));
    QCOMPARE(values(group + "Typ").size(), 4);
    QCOMPARE(values(group + "Typ").first(), QString("Mangel vor Abnahme (§ 4 Nr. 7 VOB/B)"));
    // An empty result alone could also mean that the list was never written. The size key shows
    // that an empty list was stored on purpose.
    QCOMPARE(values(group + "Beschreibung"), QStringList());
    QVERIFY(settings.contains(group + "Beschreibung/Values/size"));
}

void TestRows::completerSeedingKeepsUserLists()
{
    QSettings settings;
    settings.setValue("Language", 42);
    settings.beginGroup("Completer_42/Mängel/Raumname");
    // An empty key removes everything in the current group, so the seeded list does not leave
    // entries among the new ones.
    settings.remove("");
    settings.setValue("Enabled", "true");
    settings.beginWriteArray("Values");
    // Eight entries, where the seeded list has six: the size alone tells later whose list
    // survived.
    for (int i = 0; i < 8; ++i) {
        settings.setArrayIndex(i);
        settings.setValue("Centry", QString("Raum %1").arg(i));
    }
    settings.endArray();
    settings.endGroup();
    settings.remove("Completer_42/Mängel/Beschreibung");
    settings.sync();

    // Another project opens: the removed list comes back, the user's stays.
    RVLProject other;
    // The first project is closed before the other is created, since both work on the one
    // connection that RVLProject::database() returns.
    QVERIFY(m_project->closeProject());
    QVERIFY(other.createProject());
    QSettings after;
    QCOMPARE(after.beginReadArray("Completer_42/Mängel/Raumname/Values"), 8);
    after.endArray();
    QCOMPARE(after.value("Completer_42/Mängel/Beschreibung/Enabled").toString(), QString("true"));
    QVERIFY(other.closeProject());
    QVERIFY(m_project->createProject()); // for cleanup
}

void TestRows::insertAfterARefusedFirstRow()
{
#ifndef QT_NO_DEBUG
    QSKIP("A column the table lacks stops a debug build at its assertion.");
#endif
    // The first row names a column the table lacks; the sound row after it
    // is written by a statement made for its own columns.
    RVLTableInserter inserter(m_project->modelImageInfo());
    // Both rows use id 7. The single row read back at the end shows that the refused insert left
    // nothing behind.
    QVERIFY(!inserter.insert({{"id", 7}, {"pos", 1}, {"no_such_column", "Riss"}}));
    QVERIFY2(inserter.insert({{"id", 7}, {"pos", 1}, {"caption", "Riss"}}), qPrintable(inserter.lastError().text()));
    QCOMPARE(column("SELECT id || '|' || pos || '|' || caption FROM photo_info"), QStringList{"7|1|Riss"});
}

void TestRows::insertedRowsKeepTheirOwnValues_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QVariant>("first");
    QTest::addColumn<QVariant>("second");
    // The second row's value as stored.
    QTest::addColumn<QString>("stored");

    const QDate day(2024, 5, 6);
    // 12:00 at two hours ahead of UTC is 10:00 in UTC, so this value and the next name one instant
    // in two forms.
    const QDateTime plusTwo(day, QTime(12, 0), Qt::OffsetFromUTC, 7200);
    const QDateTime utc(day, QTime(10, 0), Qt::UTC);
    QTest::newRow("one instant at another offset")
        << "imported_report" << "creation_date" << QVariant(plusTwo) << QVariant(utc) << "2024-05-06T10:00:00.000Z";
    // The expected text is computed, because local time depends on the machine's zone. It has no
    // suffix, unlike the form with Z.
    QTest::newRow("one instant in UTC and in local time")
        << "imported_report" << "import_version" << QVariant(utc) << QVariant(utc.toLocalTime())
        << utc.toLocalTime().toString("yyyy-MM-ddTHH:mm:ss.zzz");
    QTest::newRow("one instant, the same form") << "imported_report" << "creation_date" << QVariant(plusTwo)
                                               << QVariant(plusTwo) << "2024-05-06T12:00:00.000+02:00";
    // The two differ by 0.0000000000001, close enough for Qt's comparison of doubles to take them
    // for equal.
    QTest::newRow("reals apart in their last digits")
        << "marker" << "pos_x" << QVariant(1.0) << QVariant(1.0000000000001) << "1.0000000000001";
}

void TestRows::insertedRowsKeepTheirOwnValues()
{
    QFETCH(QString, table);
    QFETCH(QString, field);
    QFETCH(QVariant, first);
    QFETCH(QVariant, second);

    // QVariant takes both values for equal; each row stores its own.
    QCOMPARE(first, second);
    RVLSqlTableModel* model = table == "marker" ? m_project->modelMarker() : m_project->modelImportedReport();
    RVLTableInserter inserter(model);
    // One inserter writes both rows on purpose. If it kept a bound value because the next one
    // compares equal, the second row would store the first one's form.
    QVERIFY2(inserter.insert({{"id", 7001}, {field, first}}), qPrintable(inserter.lastError().text()));
    QVERIFY2(inserter.insert({{"id", 7002}, {field, second}}), qPrintable(inserter.lastError().text()));
    // Reals are printed with 13 decimals, as many as the expected text has; other values are
    // compared as stored. The format's percent sign is followed by a dot, not a digit, so arg()
    // leaves it alone.
    QTEST(column(QString("SELECT CASE typeof(%1) WHEN 'real' THEN printf('%.13f', %1) ELSE %1 END FROM %2 WHERE id = "
                         "7002")
                     .arg(field, table))
              .value(0),
          "stored");
}

RVL_TEST_MAIN(TestRows)
#include "tst_rows.moc"
