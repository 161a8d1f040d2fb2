/*
 * Runs Qt Test cases against the table models of a freshly created project. init() makes a new
 * project before each test and each data row, and cleanup() closes and deletes it, so the tests
 * can name ids and row numbers as constants. The tests change rows through the models or the
 * project's append functions, then check the model's roles and lookups, the SQLite table through a
 * separate QSqlQuery, or both. What a model holds pending and what the file holds differ until a
 * submit, and many cases rest on that difference. Functions ending in _data supply the rows for
 * the test of the same name.
 */
#include "RVLProjectFixture.h"
#include "RVLTestSupport.h"

#include "project/RVLProject.h"
#include "project/RVLShared.h"
#include "project/RVLSqlTableModel.h"
#include "widgets/RVLItemDelegate.h"

#include <QBuffer>
#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QIcon>
#include <QImage>
#include <QSignalSpy>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableView>

// The table model over a real project: value conversions, display kinds,
// pending-row colours, lookups by id and the guarded submit.
class TestSqlTableModel : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init() and cleanup() around each test function, and around each row of a
    // data-driven one, so no row of a table sees what an earlier row stored.
    void init();
    void cleanup();

    // Qt Test pairs a test with its data by name: storeConverts() runs once for each row that
    // storeConverts_data() adds. Renaming one without the other breaks the pair.
    void storeConverts_data();
    void storeConverts();
    void checkStateStoresBool_data();
    void checkStateStoresBool();
    void showConverts();
    void displayKinds();
    void pendingRowsAreColoured();
    void appendRowWithUnknownColumn();
    void lookupsById();
    void lookupsFollowAppendsAndReverts();
    void changeStamps_data();
    void changeStamps();
    void emptyTables();
    void submitSignals();
    void refusedRemovalIsReturned();
    void pendingRowsAfterRollback_data();
    void pendingRowsAfterRollback();
    void pendingRowsOfRowsTheFileLost();
    void pendingRowsNotAllPutBack();
    void boolColumnFlagsAndIcon();
    void thumbnailToolTip();
    void pictureReaders();
    void tableNames();
    void delegateKinds_data();
    void delegateKinds();

private:
    // Kept out of the slots section, because Qt Test would run a private slot without parameters
    // as a test. Returns the id of the new image row, or -1 when the insert fails.
    int storeImage(const QSize& thumbnailSize);
    // Owned by the fixture: created in init(), deleted in cleanup(), and null in between. Model
    // pointers taken from it are good for one test run only.
    RVLProject* m_project = nullptr;
};

void TestSqlTableModel::init()
{
    m_project = new RVLProject;
    // A failed check here keeps the test function from running, so the tests can use the project
    // without asking whether it was created.
    QVERIFY(m_project->createProject());
}

void TestSqlTableModel::cleanup()
{
    m_project->closeProject();
    delete m_project;
    m_project = nullptr;
    // The output format for companies is set through static functions and so outlives the project.
    // Putting the values back here keeps one test from changing the company text that another
    // expects, such as the one in displayKinds().
    RVLShared::setCompanyOutputFormatFieldIdx1(0);
    RVLShared::setCompanyOutputFormatFieldIdx2(4);
    RVLShared::setCompanyOutputFormatFieldIdx3(1);
    RVLShared::setCompanyOutputFormatField2InBrackets(false);
    RVLShared::setCompanyOutputFormatField3InBrackets(true);
}

void TestSqlTableModel::storeConverts_data()
{
    // The column names and C++ types given here must match the QFETCH lines in storeConverts(); a
    // mismatch stops the test at run time, not at compile time.
    QTest::addColumn<QString>("column");
    QTest::addColumn<int>("type");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QVariant>("stored"); // what the database holds after a submit

    // An invalid QVariant, used in the stored column to say that the database must hold NULL.
    const QVariant null;
    QTest::newRow("date as date") << "creation_date" << int(QVariant::Date) << QVariant(QDate(2024, 3, 5))
                                  << QVariant("2024-03-05");
    QTest::newRow("date in user format") << "creation_date" << int(QVariant::Date) << QVariant("05.03.2024")
                                         << QVariant("2024-03-05");
    QTest::newRow("date in ISO form") << "creation_date" << int(QVariant::Date) << QVariant("2024-03-05")
                                      << QVariant("2024-03-05");
    // February has no 31st, so the text has the user format but gives no valid date. The column
    // ends up NULL; neither the text nor a neighbouring day is stored.
    QTest::newRow("date unparsable") << "creation_date" << int(QVariant::Date) << QVariant("31.02.2024") << null;
    // The date part is dropped and milliseconds are written even when they are zero: 2024-03-05
    // 10:11:12 becomes 10:11:12.000.
    QTest::newRow("time from date-time") << "roomname" << int(QVariant::Time)
                                         << QVariant(QDateTime(QDate(2024, 3, 5), QTime(10, 11, 12)))
                                         << QVariant("10:11:12.000");
    QTest::newRow("time from text") << "roomname" << int(QVariant::Time) << QVariant("08:30:00")
                                    << QVariant("08:30:00.000");
    QTest::newRow("time unparsable") << "roomname" << int(QVariant::Time) << QVariant("half past") << null;
    QTest::newRow("date-time from text") << "roomname" << int(QVariant::DateTime) << QVariant("2024-03-05T10:11:12")
                                         << QVariant("2024-03-05T10:11:12.000");
    QTest::newRow("date-time unparsable") << "roomname" << int(QVariant::DateTime) << QVariant("yesterday") << null;
    // Whatever is not zero counts as true and is stored as 1, so the 2 of a checked box does not
    // reach the file as 2.
    QTest::newRow("bool from 2") << "reduction" << int(QVariant::Bool) << QVariant(2) << QVariant(1);
    QTest::newRow("bool from 0") << "reduction" << int(QVariant::Bool) << QVariant(0) << QVariant(0);
    QTest::newRow("int from text") << "image_cnt" << int(QVariant::Int) << QVariant("7") << QVariant(7);
    QTest::newRow("null int") << "image_cnt" << int(QVariant::Int) << QVariant() << null;
    // QVariant::Invalid tells storeConverts() to leave the column undeclared, and the text must
    // then arrive unchanged, umlaut included.
    QTest::newRow("undeclared column passes") << "roomname" << int(QVariant::Invalid) << QVariant("Küche")
                                              << QVariant("Küche");
}

void TestSqlTableModel::storeConverts()
{
    QFETCH(QString, column);
    QFETCH(int, type);
    QFETCH(QVariant, value);
    QFETCH(QVariant, stored);

    // A model of its own, so the column can be declared as the case needs.
    RVLSqlTableModel model(RVLSqlTableModel::TABLE_DEFECT, m_project, RVLProject::database());
    // Rows must stay pending until submitAll(), so that the test decides when the one write
    // happens.
    model.setEditStrategy(QSqlTableModel::OnManualSubmit);
    model.setTable("defect");
    // The type has to be declared before the row is appended, since the value is converted on its
    // way from appendRow() to the file.
    if (type != QVariant::Invalid)
        model.setType(column, QVariant::Type(type));
    model.select();
    // Appends the row with the value under test next to a fixed id, which the query below uses to
    // find it again.
    const int row = model.appendRow({{"id", 1}, {"description", ""}, {column, value}});
    QVERIFY(row >= 0);
    QVERIFY2(model.submitAll(false), qPrintable(model.lastError().text()));

    // Reads through a query of its own, so the check sees what was written and not what the model
    // shows for it.
    QSqlQuery query(RVLProject::database());
    QVERIFY(query.exec(QString("SELECT %1 FROM defect WHERE id = 1").arg(column)));
    QVERIFY(query.next());
    // NULL is checked by itself, because toString() gives an empty string for NULL and for empty
    // text alike and the comparison would not tell them apart.
    if (stored.isNull())
        QVERIFY2(query.value(0).isNull(), qPrintable(query.value(0).toString()));
    else
        QCOMPARE(query.value(0).toString(), stored.toString());
}

void TestSqlTableModel::checkStateStoresBool_data()
{
    // The states are the numbers of Qt::CheckState: 0 unchecked, 1 partly checked, 2 checked. Only
    // 2 counts as true, so a partly checked box is stored as false and comes back as 0, not as 1.
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("stored");
    QTest::addColumn<int>("shown");
    QTest::newRow("checked") << 2 << true << 2;
    QTest::newRow("partly checked") << 1 << false << 0;
    QTest::newRow("unchecked") << 0 << false << 0;
}

void TestSqlTableModel::checkStateStoresBool()
{
    QFETCH(int, state);
    QFETCH(bool, stored);
    QFETCH(int, shown);
    RVLSqlTableModel* defects = m_project->modelDefect();
    const int row = m_project->appendDefect();
    QVERIFY(defects->setData(defects->index(row, "reduction"), state, Qt::CheckStateRole));
    QCOMPARE(defects->data(row, "reduction", Qt::EditRole).toBool(), stored);
    QCOMPARE(defects->data(row, "reduction", Qt::CheckStateRole).toInt(), shown);
    // The value is shown by the check box alone; a text here would appear beside it.
    QCOMPARE(defects->data(row, "reduction", Qt::DisplayRole).toString(), QString());
}

void TestSqlTableModel::showConverts()
{
    RVLSqlTableModel* defects = m_project->modelDefect();
    const int row = m_project->appendDefect();
    // A date goes in as QDate and comes out as text in the user format for both roles, so an
    // editor starts with 05.03.2024, while a submit writes 2024-03-05.
    QVERIFY(defects->setData(row, "creation_date", QDate(2024, 3, 5)));
    QCOMPARE(defects->data(row, "creation_date", Qt::DisplayRole).toString(), QString("05.03.2024"));
    QCOMPARE(defects->data(row, "creation_date", Qt::EditRole).toString(), QString("05.03.2024"));
    // A null QVariant that still carries the type Date clears the field; it must read back as null
    // and not as some default date.
    QVERIFY(defects->setData(row, "deadline_3", QVariant(QVariant::Date)));
    QVERIFY(defects->data(row, "deadline_3", Qt::EditRole).isNull());
    // The row has to be in the file before the UPDATE below can change it.
    QVERIFY(defects->submitAll(true));

    // A text that is no date is shown as it is stored.
    QSqlQuery query(RVLProject::database());
    // Written past the model, because a declared date column would turn this text into NULL, as
    // the unparsable case of storeConverts() shows. The model notices nothing until select() reads
    // the table again.
    QVERIFY(query.exec("UPDATE defect SET creation_date = 'irgendwann', image_cnt = NULL"));
    QVERIFY(defects->select());
    QCOMPARE(defects->data(0, "creation_date", Qt::DisplayRole).toString(), QString("irgendwann"));
    const QVariant count = defects->data(0, "image_cnt", Qt::DisplayRole);
    QVERIFY(count.isNull());
    // The empty count keeps its type, so a caller gets a null Int and not an invalid variant.
    QCOMPARE(count.type(), QVariant::Int);

    RVLSqlTableModel* markers = m_project->modelMarker();
    const int marker = m_project->appendMarker(1, 1.5, 2.5, 1.0, 0.0, "#ff0000", "#00ff00", 1.0, 0, 0, 1, 1);
    // An empty number differs here from the empty count above: the display value is not even a
    // valid variant.
    QVERIFY(markers->setData(marker, "pos_x", QVariant(QVariant::Double)));
    QVERIFY(!markers->data(marker, "pos_x", Qt::DisplayRole).isValid());
    QCOMPARE(markers->data(marker, "pos_y", Qt::TextAlignmentRole).toInt(), int(Qt::AlignRight));
}

void TestSqlTableModel::displayKinds()
{
    RVLSqlTableModel* defects = m_project->modelDefect();
    const int company = m_project->appendCompany("Maler");
    // appendCompany() sets only the type; the name is added so that the shown text has both parts,
    // the name first and the type in brackets.
    m_project->modelCompany()->setData(company, "company", "Farbe & Co");
    const int companyId = m_project->modelCompany()->data(company, "id", Qt::EditRole).toInt();
    const int plan = m_project->appendPlanInfo(7, "Grundriss EG", "b", QDate(2024, 1, 2));
    const int planInfoId = m_project->modelPlanInfo()->data(plan, "id", Qt::EditRole).toInt();

    // The defect stores bare ids for company, plan and status, and the display role turns each
    // into text from the other models. No submit is called in this test.
    const int row = m_project->appendDefect();
    defects->setData(row, "company_id", companyId);
    defects->setData(row, "plan_info_id", planInfoId);
    defects->setData(row, "description", "<p>Riss in der <b>Wand</b></p>");
    defects->setData(row, "correction_date", QDate(2024, 12, 24));
    defects->setData(row, "status_id", 6);

    // Reads the model anew at each call, so the same helper shows the text before and after an
    // edit of the row.
    const auto shown = [&](const char* column) { return defects->data(row, column, Qt::DisplayRole).toString(); };
    QCOMPARE(shown("company_id"), QString("Farbe & Co  (Maler)"));
    QCOMPARE(shown("plan_info_id"), QString("Grundriss EG"));
    // Markup is taken out for the list: the paragraph and bold tags vanish and the plain words
    // stay.
    QCOMPARE(shown("description"), QString("Riss in der Wand"));
    QCOMPARE(shown("correction_date"), QString("24.12.2024"));
    QCOMPARE(shown("status_id"), QString("Erledigt, teilweise beseitigt"));
    // The status text depends on a second column of the same row: with reduction set, status 6
    // gets the suffix although status_id itself has not changed.
    defects->setData(row, "reduction", true);
    QCOMPARE(shown("status_id"), QString("Erledigt, teilweise beseitigt - mit Minderung"));

    // Ids without rows show nothing.
    defects->setData(row, "company_id", 999);
    defects->setData(row, "status_id", 999);
    defects->setData(row, "plan_info_id", 999);
    QCOMPARE(shown("company_id"), QString());
    QCOMPARE(shown("status_id"), QString());
    QCOMPARE(shown("plan_info_id"), QString());
    // Clearing a set date must give an empty text, not the previous date.
    defects->setData(row, "correction_date", QVariant(QVariant::Date));
    QCOMPARE(shown("correction_date"), QString());

    RVLSqlTableModel* statuses = m_project->modelStatus();
    // The first status comes with the new project and the one appended below is the user's own,
    // which is what the two type texts tell apart.
    QCOMPARE(statuses->data(0, "type", Qt::DisplayRole).toString(), QString("Standardstatus"));
    const int own = m_project->appendStatus("Geprüft", "#123456", 2, 0);
    QCOMPARE(statuses->data(own, "type", Qt::DisplayRole).toString(), QString("Benutzerstatus"));
    // A colour is shown as the cell's background and not as text, so its display text is empty.
    QCOMPARE(statuses->data(0, "color", Qt::DisplayRole).toString(), QString());
    QCOMPARE(statuses->data(0, "color", Qt::BackgroundRole).value<QColor>(), QColor("#f3752c"));
}

void TestSqlTableModel::pendingRowsAreColoured()
{
    RVLSqlTableModel* statuses = m_project->modelStatus();
    const int added = m_project->appendStatus("Neu", "#123456", 2, 0);
    QCOMPARE(statuses->data(added, "status", Qt::BackgroundRole).value<QColor>(), QColor(120, 255, 120));
    // The colour column keeps its own colour even in a pending row; the green of a new row would
    // hide the value the cell is there to show.
    QCOMPARE(statuses->data(added, "color", Qt::BackgroundRole).value<QColor>(), QColor("#123456"));
    // Without the fourth argument the row is only marked for removal. It stays in the model, turns
    // red, and disappears with the submit.
    QVERIFY(statuses->removeRows(0, 1));
    QCOMPARE(statuses->data(0, "status", Qt::BackgroundRole).value<QColor>(), QColor(255, 120, 120));
    QVERIFY(statuses->submitAll(true));
    // After the submit nothing is pending, so the status cells have no background at all.
    for (int row = 0; row < statuses->rowCount(); ++row)
        QVERIFY(!statuses->data(row, "status", Qt::BackgroundRole).isValid());
    // One status added and one removed leave the number a new project has: 8 + 1 - 1 = 8.
    QCOMPARE(statuses->rowCount(), 8);
}

void TestSqlTableModel::appendRowWithUnknownColumn()
{
    RVLSqlTableModel* markers = m_project->modelMarker();
    // The row is inserted before the values are set, so a result of -1 does not mean that the
    // model is unchanged. A caller has to revert, as done below.
    QCOMPARE(markers->appendRow({{"no_such_column", 1}}), -1);
    QCOMPARE(markers->rowCount(), 1); // the inserted row stays pending
    markers->revertAll();
    QCOMPARE(markers->rowCount(), 0);
}

void TestSqlTableModel::lookupsById()
{
    RVLSqlTableModel* defects = m_project->modelDefect();
    QCOMPARE(defects->rowById(42), -1);
    QVERIFY(!defects->indexById(42, "number").isValid());
    QVERIFY(!defects->dataById(42, "number").isValid());
    // An invalid variant converts to 0, so toInt() cannot tell a missing row from a stored 0; a
    // caller who needs the difference has to ask isValid().
    QCOMPARE(defects->dataById(42, "number").toInt(), 0);
    QVERIFY(!defects->setDataById(42, "number", "x"));

    const int a = m_project->appendDefect();
    const int b = m_project->appendDefect();
    // In a new project the first two defects get the ids 1 and 2, while rows count from 0, so id
    // and row must not be mixed up.
    QCOMPARE(defects->rowById(1), a);
    QCOMPARE(defects->rowById(2), b);
    QCOMPARE(defects->dataById(2, "number", Qt::EditRole).toString(), QString("0002"));
    QVERIFY(defects->setDataById(2, "roomname", "Küche"));
    QCOMPARE(defects->data(b, "roomname", Qt::EditRole).toString(), QString("Küche"));

    // Two rows with the same id: the first wins, also after ids change.
    QVERIFY(defects->setData(b, "id", 1));
    QCOMPARE(defects->rowById(1), a);
    QCOMPARE(defects->rowById(2), -1);
    // With a moved on to id 5, id 1 belongs to b alone. A lookup that remembers positions must
    // follow each such edit, or it would still answer a.
    QVERIFY(defects->setData(a, "id", 5));
    QCOMPARE(defects->rowById(1), b);
    QCOMPARE(defects->rowById(5), a);
    // The ids are now 5 in row a and 1 in row b, so last_id() gives the largest id and not the id
    // of the last row.
    QCOMPARE(defects->last_id(), 5);
    QCOMPARE(defects->record_position(5), a);
    QCOMPARE(defects->record_position(defects->record(b), true), b);
}

void TestSqlTableModel::lookupsFollowAppendsAndReverts()
{
    RVLSqlTableModel* defects = m_project->modelDefect();
    // QSqlTableModel reads rows in portions of 255 where the driver cannot tell the size of a
    // result, as with SQLite. With 300 rows the lookups also have to be right beyond the first
    // portion.
    for (int i = 0; i < 300; ++i)
        QCOMPARE(m_project->appendDefect(), i);
    QVERIFY(defects->submitAll(true));
    QCOMPARE(defects->rowCount(), 300);
    QCOMPARE(defects->rowById(300), 299);
    QCOMPARE(defects->last_id(), 300);
    // The pending row has id 301 and is found before it is stored. The revert must take it out of
    // the lookup and bring last_id() back to 300.
    const int row = m_project->appendDefect();
    QCOMPARE(defects->rowById(301), row);
    defects->revertAll();
    QCOMPARE(defects->rowById(301), -1);
    QCOMPARE(defects->last_id(), 300);
    // The last argument makes the removal write itself. The rows below move up by one, so id 2
    // goes from row 1 to row 0.
    QVERIFY(defects->removeRows(0, 1, QModelIndex(), true));
    QCOMPARE(defects->rowById(1), -1);
    QCOMPARE(defects->rowById(2), 0);
}

void TestSqlTableModel::changeStamps_data()
{
    // Each step says whether the stamp of the defect model must move and whether the stamp of the
    // plan drawing must. Reading moves neither, since a needless move would have the plan drawn
    // again for nothing.
    QTest::addColumn<QString>("step");
    QTest::addColumn<bool>("modelMoves");
    QTest::addColumn<bool>("planDrawingMoves");
    QTest::newRow("fetching rows already stored") << "fetch" << false << false;
    QTest::newRow("reading by id") << "read" << false << false;
    QTest::newRow("edit, not stored") << "edit" << true << true;
    // Taking an edit back is a change too: the stamp goes on and does not return to its old value,
    // as the shown rows differ from those of a moment ago.
    QTest::newRow("edit taken back") << "revert" << true << true;
    QTest::newRow("row inserted") << "insert" << true << true;
    QTest::newRow("row marked for removal") << "remove" << true << true;
    QTest::newRow("submit") << "submit" << true << true;
    QTest::newRow("table read again") << "select" << true << true;
    // The one case where the two stamps part: the defect rows stay as they are, but the picture
    // beneath them is another.
    QTest::newRow("plan picture written past the models") << "plan picture" << false << true;
}

// What tells a drawn plan that its rows may have changed, and what does not.
void TestSqlTableModel::changeStamps()
{
    QFETCH(QString, step);
    QFETCH(bool, modelMoves);
    QFETCH(bool, planDrawingMoves);
    RVLSqlTableModel* defects = m_project->modelDefect();
    QSqlQuery query(RVLProject::database());
    // The recursive query counts i from 1 to 300 and writes one defect for each, past the model;
    // the select() below makes the model see them.
    QVERIFY(query.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
                       "INSERT INTO defect (id, number, description, status_id) "
                       "SELECT i, printf('%04d', i), '', 1 FROM n"));
    QVERIFY(defects->select());
    // Only the first rows are read after a select.
    QVERIFY(defects->canFetchMore());
    // The edit to be taken back is made before the stamps are noted, so that only revertAll() can
    // account for a move.
    if (step == "revert")
        QVERIFY(defects->setData(0, "status_id", 3));
    const QString folder = RVLTest::newTempDir();
    // Names the file after its colour without the leading #, for example ff0000.png, so the red
    // and the blue picture do not overwrite each other. A failed save gives an empty path.
    auto pictureFile = [&folder](const QColor& colour) {
        QImage picture(60, 40, QImage::Format_RGB32);
        picture.fill(colour);
        const QString path = QDir(folder).filePath(colour.name().mid(1) + ".png");
        return picture.save(path) ? path : QString();
    };
    const int planId = m_project->createPlanFromImage(pictureFile(Qt::red), -1, false, -1);
    QVERIFY(planId > 0);
    // Noted only after all preparation, because select() and the edit for the revert case move the
    // stamp themselves.
    const quint64 before = defects->changeStamp();
    const RVLProject::PlanDrawingStamp drawingBefore = m_project->planDrawingStamp();
    QVERIFY(drawingBefore.isValid());

    if (step == "fetch") {
        defects->fetch_all();
    } else if (step == "read") {
        // Id 300 lies beyond the rows read so far, so the lookup has to fetch more, and even that
        // must leave the stamp alone.
        QCOMPARE(defects->dataById(300, "id", Qt::EditRole).toInt(), 300);
    } else if (step == "edit") {
        QVERIFY(defects->setData(5, "status_id", 4));
    } else if (step == "revert") {
        defects->revertAll();
    } else if (step == "insert") {
        QVERIFY(m_project->appendDefect() >= 0);
    } else if (step == "remove") {
        QVERIFY(defects->removeRows(3, 1, QModelIndex(), false));
    } else if (step == "submit") {
        QVERIFY(defects->setData(5, "status_id", 4));
        // The edit alone already moves the stamp. Noting it again between edit and submit shows
        // that the submit moves it once more.
        const quint64 edited = defects->changeStamp();
        QVERIFY(defects->submitAll(true));
        QVERIFY(defects->changeStamp() > edited);
    } else if (step == "select") {
        QVERIFY(defects->select());
    } else if (step == "plan picture") {
        // Called with the id of the existing plan, it puts the new picture into that plan and
        // returns the same id.
        QCOMPARE(m_project->createPlanFromImage(pictureFile(Qt::blue), -1, true, planId), planId);
    }

    QCOMPARE(defects->changeStamp() != before, modelMoves);
    // Stamps only grow, so a caller may compare them by size as well as for equality.
    if (modelMoves)
        QVERIFY(defects->changeStamp() > before);
    QCOMPARE(!(m_project->planDrawingStamp() == drawingBefore), planDrawingMoves);
}

void TestSqlTableModel::emptyTables()
{
    // Without rows the answer is 0, not -1 and not an error, so the next free id or position can
    // be had by adding 1.
    QCOMPARE(m_project->modelDefect()->last_id(), 0);
    QCOMPARE(m_project->modelCompany()->maxPos(), 0);
    QCOMPARE(m_project->modelDefect()->maxPos(), 0); // the defect table has no pos
    // A new project is not empty in this table: its statuses already take the positions up to 8.
    QCOMPARE(m_project->modelStatus()->maxPos(), 8);
}

// Rows another window removed and stored while the pending rows were put
// aside have nothing left to put back; the rest comes back all the same.
void TestSqlTableModel::pendingRowsOfRowsTheFileLost()
{
    RVLSqlTableModel* defects = m_project->modelDefect();
    const int changedRow = m_project->appendDefect();
    const int goneRow = m_project->appendDefect();
    const int removedRow = m_project->appendDefect();
    QVERIFY(defects->submitAll(true));
    const int changed = defects->data(changedRow, "id", Qt::EditRole).toInt();
    const int gone = defects->data(goneRow, "id", Qt::EditRole).toInt();
    const int removed = defects->data(removedRow, "id", Qt::EditRole).toInt();
    // Three pending rows of two kinds, two edits and one removal. Below, the file loses one edited
    // row and the row marked for removal, so only the first edit still has a row to go to.
    QVERIFY(defects->setDataById(changed, "description", "Riss im Putz", Qt::EditRole));
    QVERIFY(defects->setDataById(gone, "description", "Fleck", Qt::EditRole));
    QVERIFY(defects->removeRows(defects->rowById(removed), 1, QModelIndex()));
    const QList<RVLSqlTableModel::PendingRow> pending = defects->pendingRows();
    QCOMPARE(pending.size(), 3);

    QSqlQuery sql(RVLProject::database());
    QVERIFY(sql.exec(QString("DELETE FROM defect WHERE id IN (%1, %2)").arg(gone).arg(removed)));
    // Restoring reads the table again, which is why rowCount() is 1 afterwards. The lost rows do
    // not make it fail: it returns true and one of the three changes is pending again.
    QVERIFY(defects->restorePendingRows(pending));
    QCOMPARE(defects->rowCount(), 1);
    QCOMPARE(defects->dataById(changed, "description", Qt::EditRole).toString(), QString("Riss im Putz"));
    QCOMPARE(defects->pendingRows().size(), 1);
}

// Pending rows that cannot all be put back are not put back in part: the
// model shows what the file holds.
void TestSqlTableModel::pendingRowsNotAllPutBack()
{
    RVLSqlTableModel* defects = m_project->modelDefect();
    const int firstRow = m_project->appendDefect();
    const int secondRow = m_project->appendDefect();
    QVERIFY(defects->submitAll(true));
    const int first = defects->data(firstRow, "id", Qt::EditRole).toInt();
    const int second = defects->data(secondRow, "id", Qt::EditRole).toInt();
    // The text in the file, needed at the end to show that both edits are gone and not just the
    // one that failed.
    const QString stored = defects->dataById(first, "description", Qt::EditRole).toString();
    QVERIFY(defects->setDataById(first, "description", "Riss im Putz", Qt::EditRole));
    QVERIFY(defects->setDataById(second, "description", "Fleck", Qt::EditRole));
    QList<RVLSqlTableModel::PendingRow> pending = defects->pendingRows();
    QCOMPARE(pending.size(), 2);
    // The rows go back from the last up; the upper one names a column the
    // table lacks, so the lower one is back by then.
    const int upper = defects->rowById(first) < defects->rowById(second) ? first : second;
    for (RVLSqlTableModel::PendingRow& row : pending) {
        // An index past the last column makes putting back this one row fail; the other entry
        // stays usable.
        if (row.record.value("id").toInt() == upper)
            row.changedColumns.append(defects->columnCount() + 5);
    }

    defects->putBackPendingRows(pending);
    // Nothing may stay pending, not even the row that was put back before the failure, or a later
    // submit would store half of the user's changes.
    QVERIFY(!defects->isDirty());
    for (int id : {first, second})
        QCOMPARE(defects->dataById(id, "description", Qt::EditRole).toString(), stored);
}

void TestSqlTableModel::pendingRowsAfterRollback_data()
{
    // Which write of the one submit the file refuses; rows before it are
    // written, rows after it are not, and the rollback takes back both.
    QTest::addColumn<QString>("refused");
    QTest::newRow("insert") << "INSERT";
    QTest::newRow("update") << "UPDATE";
    QTest::newRow("delete") << "DELETE";
}

void TestSqlTableModel::pendingRowsAfterRollback()
{
    QFETCH(QString, refused);
    RVLSqlTableModel* defects = m_project->modelDefect();
    QVERIFY(defects->pendingRows().isEmpty());
    const int changedRow = m_project->appendDefect();
    const int removedRow = m_project->appendDefect();
    QVERIFY(defects->submitAll(true));
    const int changed = defects->data(changedRow, "id", Qt::EditRole).toInt();
    const int removed = defects->data(removedRow, "id", Qt::EditRole).toInt();

    // The three kinds of pending change come together here: an edit, a removal and a new row.
    // Whichever write the trigger refuses, the submit has the other two kinds to deal with as
    // well.
    QVERIFY(defects->setDataById(changed, "description", "Riss im Putz", Qt::EditRole));
    QVERIFY(defects->setDataById(changed, "creation_date", QDate(2023, 11, 30), Qt::EditRole));
    QVERIFY(defects->removeRows(defects->rowById(removed), 1, QModelIndex()));
    const int addedRow = m_project->appendDefect();
    QVERIFY(defects->setData(addedRow, "correction_date", QDate(2024, 2, 29), Qt::EditRole));
    const int added = defects->data(addedRow, "id", Qt::EditRole).toInt();

    QSqlQuery sql(RVLProject::database());
    // RAISE(ABORT) makes SQLite refuse the statement but leaves the transaction open, so what the
    // submit wrote before it is still there for the rollback to take back.
    QVERIFY(sql.exec(QString("CREATE TRIGGER refuse BEFORE %1 ON defect BEGIN SELECT RAISE(ABORT, 'no'); END")
                         .arg(refused)));
    // The copy is taken before the submit, while all three changes are still pending, and handed
    // back after the rollback.
    const QList<RVLSqlTableModel::PendingRow> pending = defects->pendingRows();
    QCOMPARE(pending.size(), 3);
    m_project->beginTransaction();
    QVERIFY(!defects->submitAll(true));
    m_project->rollbackTransaction();
    QVERIFY(defects->restorePendingRows(pending));

    // Gives -1 when the query fails, so a mistake in the SQL cannot pass for an expected count of
    // 0.
    const auto storedCount = [](const QString& where) {
        QSqlQuery query(RVLProject::database());
        return query.exec("SELECT COUNT(*) FROM defect WHERE " + where) && query.next() ? query.value(0).toInt()
                                                                                         : -1;
    };
    // The file is as it was before the submit: the edit is not in it, the removed row still is,
    // and the new row is not.
    QCOMPARE(storedCount("description = 'Riss im Putz'"), 0);
    QCOMPARE(storedCount(QString("id = %1").arg(removed)), 1);
    QCOMPARE(storedCount(QString("id = %1").arg(added)), 0);
    // Pending again as before, with the same ids.
    QCOMPARE(defects->rowCount(), 3);
    QCOMPARE(defects->dataById(changed, "description", Qt::EditRole).toString(), QString("Riss im Putz"));
    // QSqlTableModel marks a row in the vertical header with ! when it is to be deleted and with *
    // when it is to be inserted, so this tells the two kinds of pending row apart.
    QCOMPARE(defects->headerData(defects->rowById(removed), Qt::Vertical).toString(), QString("!"));
    QCOMPARE(defects->headerData(defects->rowById(added), Qt::Vertical).toString(), QString("*"));

    // With the trigger gone the restored rows must go through as they are, which shows that they
    // are truly pending and not only displayed.
    QVERIFY(sql.exec("DROP TRIGGER refuse"));
    QVERIFY(defects->submitAll(true));
    // Dates are stored as every submit stores them (ISO), not in the form
    // the list shows them.
    const QString november = QDate(2023, 11, 30).toString(Qt::ISODate);
    const QString leapDay = QDate(2024, 2, 29).toString(Qt::ISODate);
    QCOMPARE(storedCount(QString("id = %1 AND description = 'Riss im Putz' AND creation_date = '%2'")
                             .arg(changed)
                             .arg(november)),
             1);
    QCOMPARE(storedCount(QString("id = %1").arg(removed)), 0);
    QCOMPARE(storedCount(QString("id = %1 AND correction_date = '%2'").arg(added).arg(leapDay)), 1);
    // The condition 1 is true for every row: two stored defects, less the removed one, plus the
    // new one make 2.
    QCOMPARE(storedCount("1"), 2);
}

void TestSqlTableModel::submitSignals()
{
    RVLSqlTableModel* companies = m_project->modelCompany();
    QSignalSpy before(companies, &RVLSqlTableModel::beforeSubmit);
    QSignalSpy after(companies, &RVLSqlTableModel::afterSubmit);
    m_project->appendCompany("Maler");
    // The argument decides about the signals: with false the rows are written silently, with true
    // beforeSubmit and afterSubmit are sent.
    QVERIFY(companies->submitAll(false));
    QCOMPARE(before.count(), 0);
    QCOMPARE(after.count(), 0);

    // A row that breaks the NOT NULL columns: the submit fails, the signals still come.
    QVERIFY(companies->appendRow({{"type", "Dachdecker"}, {"pos", 2}}) >= 0);
    QVERIFY(!companies->submitAll(true));
    QCOMPARE(before.count(), 1);
    QCOMPARE(after.count(), 1);
    // The refused row is still pending and keeps the green of a new row, so the entry is not lost.
    QCOMPARE(companies->data(1, "type", Qt::BackgroundRole).value<QColor>(), QColor(120, 255, 120));
}

// The removal that writes itself says when the file refused it; the row
// stays marked for removal, for the caller to take back or write again.
void TestSqlTableModel::refusedRemovalIsReturned()
{
    RVLSqlTableModel* defects = m_project->modelDefect();
    m_project->appendDefect();
    // The row must be in the file first. Removing a row that was never stored needs no DELETE, and
    // the refusal would not be met.
    QVERIFY(defects->submitAll(true));
    QVERIFY(RVLTest::refuseWrites("defect", "DELETE"));
    QVERIFY(!defects->removeRows(0, 1, QModelIndex(), true));
    QVERIFY(defects->lastError().databaseText().contains(RVLTest::RefusedText));
    QVERIFY(defects->isDirty());
    QCOMPARE(RVLTest::queryRows("SELECT COUNT(*) FROM defect"), QStringList{"1"});
}

void TestSqlTableModel::boolColumnFlagsAndIcon()
{
    RVLSqlTableModel* defects = m_project->modelDefect();
    const int row = m_project->appendDefect();
    // The whole flag value is compared: 147 = 128 + 16 + 2 + 1, in Qt the flags for no children,
    // checkable, editable and selectable. ItemIsEnabled (32) is not among them, unlike for the
    // text column below.
    QCOMPARE(int(defects->flags(defects->index(row, "reduction"))), 147);
    QVERIFY(defects->flags(defects->index(row, "roomname")) & Qt::ItemIsEnabled);
    const QVariant icon = defects->data(defects->index(row, "image_cnt"), Qt::DecorationRole);
    QVERIFY(!icon.value<QIcon>().isNull());
    // The icon comes in addition to the count and does not replace it; the edit role still gives
    // the number.
    QCOMPARE(defects->data(row, "image_cnt", Qt::EditRole).toInt(), 0);
    QVERIFY(!defects->data(defects->index(row, "roomname"), Qt::DecorationRole).isValid());
}

int TestSqlTableModel::storeImage(const QSize& thumbnailSize)
{
    // Picture and thumbnail differ in size and colour, so a reader that takes the wrong column is
    // found out by the size it returns.
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QImage thumbnail(thumbnailSize, QImage::Format_RGB32);
    thumbnail.fill(Qt::blue);
    const auto jpeg = [](const QImage& image) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "JPG", 100);
        return bytes;
    };
    QSqlQuery query(RVLProject::database());
    query.prepare("INSERT INTO image (image, image_ct, image_width, image_height, thumbnail, thumbnail_ct, "
                  "thumbnail_width, thumbnail_height) VALUES (:i, 'image/jpeg', 40, 30, :t, 'image/jpeg', :w, :h)");
    query.bindValue(":i", jpeg(picture));
    query.bindValue(":t", jpeg(thumbnail));
    query.bindValue(":w", thumbnailSize.width());
    query.bindValue(":h", thumbnailSize.height());
    if (!query.exec())
        return -1;
    return query.lastInsertId().toInt();
}

void TestSqlTableModel::thumbnailToolTip()
{
    const int imageId = storeImage(QSize(24, 18));
    QVERIFY(imageId > 0);
    RVLSqlTableModel* photos = m_project->modelImageInfo();
    const int with = m_project->appendImageInfo(1, QDate(2024, 3, 5), "Riss", "", imageId, -1);
    // An image id of 0 stands for no picture: it is kept as NULL, and the tool tip stays empty.
    const int without = m_project->appendImageInfo(1, QDate(2024, 3, 5), "Fleck", "", 0, -1);
    const QString tip = photos->data(photos->index(with, "caption"), Qt::ToolTipRole).toString();
    QVERIFY(tip.startsWith("<img src=\"data:image/jpg;base64,"));
    QVERIFY(tip.endsWith("\"/>"));
    QCOMPARE(photos->data(photos->index(with, "comment"), Qt::ToolTipRole).toString(), tip);
    // Cuts the base64 text out of the tag. The opening part checked above has 32 characters and
    // the closing part 3, so 35 are taken off the length. Decoding it proves that the tip holds
    // the thumbnail and not the full picture of 40 x 30.
    const QByteArray base64 = tip.mid(32, tip.size() - 35).toLatin1();
    QCOMPARE(QImage::fromData(QByteArray::fromBase64(base64)).size(), QSize(24, 18));
    QCOMPARE(photos->data(photos->index(without, "caption"), Qt::ToolTipRole).toString(), QString());
    QVERIFY(photos->data(without, "image_id", Qt::EditRole).isNull());
}

void TestSqlTableModel::pictureReaders()
{
    const int imageId = storeImage(QSize(24, 18));
    QCOMPARE(m_project->getImageThumbnailPixmap(imageId).size(), QSize(24, 18));
    QCOMPARE(m_project->getImagePixmap(imageId).size(), QSize(40, 30));
    // JPEG data begins with the bytes FF D8, so the stored bytes come back as they are and not as
    // a decoded picture.
    QVERIFY(m_project->getImageData(imageId).startsWith("\xff\xd8"));
    // Only one image was stored, so the next id has no row. The readers answer with null objects,
    // which a caller can test with isNull().
    QVERIFY(m_project->getImagePixmap(imageId + 1).isNull());
    QVERIFY(m_project->getImageData(imageId + 1).isNull());
    QVERIFY(m_project->getPlanThumbnailPixmap(1).isNull());
    QCOMPARE(m_project->getPlanSize(1), QSize(-1, -1)); // no row, no message
}

void TestSqlTableModel::tableNames()
{
    // Not every table has a name for the user: this one gives an empty string, as does the number
    // 20 below.
    QCOMPARE(RVLSqlTableModel::resolveTableName(RVLSqlTableModel::TABLE_STATUS), QString());
    QCOMPARE(RVLSqlTableModel::resolveTableName(RVLSqlTableModel::TABLE_RVL), QString("RVL"));
    QCOMPARE(RVLSqlTableModel::resolveTableName(RVLSqlTableModel::TABLE_DEFECT), QString("Mängel"));
    QCOMPARE(RVLSqlTableModel::resolveTableName(RVLSqlTableModel::TABLE_NAMES(20)), QString());
    QCOMPARE(m_project->modelPlanInfo()->objectName(), QString("Pläne"));
}

void TestSqlTableModel::delegateKinds_data()
{
    QTest::addColumn<QString>("table");
    // The entries stand in the column order of the table, because delegateKinds() walks the
    // columns from left to right and compares the whole list. A column moved in the table
    // therefore has to move here too.
    QTest::addColumn<QStringList>("kinds"); // column=kind for every column that has one
    QTest::newRow("defect") << "defect"
                            << QStringList{"creation_date=4", "image_cnt=5", "correction_date=4", "deadline_1=4",
                                           "deadline_2=4", "deadline_3=4", "reduction=9"};
    QTest::newRow("photo") << "photo_info" << QStringList{"caption=8", "comment=2", "date=7"};
    QTest::newRow("plan") << "plan_info" << QStringList{"plan_name=2", "plan_index=2", "date=4"};
    QTest::newRow("status") << "status" << QStringList{"status=1", "type=9"};
    QTest::newRow("company") << "company"
                             << QStringList{"type=6",      "firstname=6", "lastname=6", "company=6",
                                            "street=6",    "plz=6",       "city=6",     "telephone=6",
                                            "telefax=6",   "mobile=6",    "email=6"};
    QTest::newRow("other table") << "imported_report" << QStringList{};
}

void TestSqlTableModel::delegateKinds()
{
    QFETCH(QString, table);
    QFETCH(QStringList, kinds);
    // Stays null when no model has the table name; the check after the loop then ends the test
    // before the pointer is used.
    RVLSqlTableModel* model = nullptr;
    for (RVLSqlTableModel* candidate : {m_project->modelDefect(), m_project->modelImageInfo(),
                                        m_project->modelPlanInfo(), m_project->modelStatus(),
                                        m_project->modelCompany(), m_project->modelImportedReport()}) {
        if (candidate->tableName() == table)
            model = candidate;
    }
    QVERIFY(model);
    QTableView view;
    RVLItemDelegate* delegate = model->createItemDelegate(&view, false);
    // The model is the parent and deletes the delegate along with itself; the view is only pointed
    // to.
    QCOMPARE(delegate->parent(), model);
    QCOMPARE(delegate->view, &view);
    QStringList found;
    for (int column = 0; column < model->columnCount(); ++column) {
        // Kind 0 means that the column has none and is left out, so a column that gains a kind by
        // mistake makes the list too long and fails the comparison.
        if (delegate->editorType(column) != 0)
            found.append(model->record().fieldName(column) + "=" + QString::number(delegate->editorType(column)));
    }
    QCOMPARE(found, kinds);

    // Kinds are fixed when the delegate is made.
    model->setType("id", QVariant::Bool);
    QCOMPARE(delegate->editorType(model->fieldIndex("id")), 0);
    model->setType("id", QVariant::Int);
}

// The class has Q_OBJECT and is declared in a source file, so the output of moc has to be included
// at the end; without it the program does not link.
RVL_TEST_MAIN(TestSqlTableModel)
#include "tst_sqltablemodel.moc"
