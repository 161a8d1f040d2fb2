/*
 * Checks the import of companies from an SQLite file into the open project by building small
 * source files, driving the real dialogs and reading the project's company table back. A typical
 * test makes a source with one of the make... helpers, calls the dialog's init() with its path and
 * 0 for a project file or 1 for a journal, clicks pbImport and compares storedColumn() with the
 * expected list. Message boxes are modal, so their answers are queued in the shared
 * RVLModalAnswerer before the call that opens them, and cleanup() fails a test that leaves one
 * unused. Low memory is tried in a child process, which runs childMain() from this same
 * executable.
 */
#include "RVLProjectFixture.h"
#include "RVLTestPictures.h"
#include "RVLTestSupport.h"

#include "masterdata/RVLCompanyImportDBDialog.h"
#include "masterdata/RVLCompanyImportDialog.h"
#include "masterdata/RVLCompanyImportFieldAssignDialog.h"
#include "masterdata/RVLCompanyImportSelectDialog.h"
#include "project/RVLGlobals.h"
#include "project/RVLProject.h"
#include "project/RVLSqlTableModel.h"

#include <QComboBox>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>

#include <cstdio>
#include <malloc.h>
#include <memory>
#include <unistd.h>

// Companies from another project file or a site-journal file: what init()
// accepts and refuses, which companies it offers in which order, and the
// import of the checked ones as one unit. The source file is never changed.
// Also the source chooser, which runs these imports and the address-file
// import and closes (or stays open) by their outcome.
class TestCompanyImportDB : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs init() before and cleanup() after every test function and every data row, so no
    // row sees the project, boxes or settings of the one before.
    void init();
    void cleanup();

    // A slot ending in _data fills the table for the slot of the same name. Qt Test runs that slot
    // once per row and does not count the _data slot as a test.
    void readingTheSource_data();
    void readingTheSource();
    void damageNamedInFewLines();
    void journalOffersItsCompanyList_data();
    void journalOffersItsCompanyList();
    void ownProjectFileGivesEveryCompanyTwice();
    void valuesAsTheSourceHasThem();
    void countOfCheckedRows();
    void nothingChecked();
    void failingSubmitTakesEverythingBack();
    void longTextsShownShortened_data();
    void longTextsShownShortened();
    void textsOfAllCompaniesBounded_data();
    void textsOfAllCompaniesBounded();
    void memoryRunningOut_data();
    void memoryRunningOut();
    void manyCompanies_data();
    void manyCompanies();
    void chooserRouting_data();
    void chooserRouting();
    void chooserLooks();
    void screenshot_data();
    void screenshot();

private:
    // A database at a new path made by the statements, or the statements
    // run on the database at path; empty on failure.
    QString makeDatabase(const QStringList& statements, QString path = QString());
    // The rows are complete INSERT statements, run after the tables exist, so they must fit the
    // given columns. An empty result means that a statement failed.
    QString makeJournal(const QString& columns, const QStringList& rows);
    // A project file with the given companies (company name, trade).
    QString makeProjectFile(const QList<QPair<QString, QString>>& companies);
    // Turns the kind named in a data row into a file and returns its path. Failure and an unknown
    // kind both give an empty path, so tests check for that before they go on.
    QString makeFixture(const QString& kind);
    // A source that offers four companies whose texts have the given length
    // in all, made by SQLite itself; a journal also has companies of other
    // categories. Behind a NUL: each text starts with "x" and a NUL.
    QString makeSourceOfText(bool journal, qint64 length, bool behindNul);
    // Reads back what the project's database holds, not what the table model shows. Expected lists
    // in the tests are written in pos order.
    QStringList storedColumn(const QString& column);
    // Two results taken before and after a step are equal when no file in the folder was added,
    // removed, touched or rewritten. This also catches side files that SQLite might leave next to
    // a database.
    static QByteArray fileState(const QString& folder);
    // Finds a button by its object name at any depth. The result is null when there is none, and
    // callers click it without a check, so a renamed button crashes the test.
    static QPushButton* button(QWidget* dialog, const char* name);
    // Clicks the check box of the row as a user does.
    static void clickCheckBox(QTableView* table, int row);

    // Created in init() and deleted in cleanup(), so it is valid inside the test functions. The
    // static helpers cannot reach it.
    RVLProject* m_project = nullptr;
    // A source of one company with millions of characters, made once.
    QString m_longCompany;
};

namespace {

// The order matters. A record lists these eleven columns from 0, so the company name is
// record.at(3); the dialog's table puts a check box column in front, which makes it column 4 of
// 12. Fixtures also edit this text by exact match, such as ", email TEXT" and "street TEXT", so
// its spelling must stay in step with them.
const QString AddressColumns =
    "type TEXT, firstname TEXT, lastname TEXT, company TEXT, street TEXT, plz TEXT, city TEXT, telephone TEXT, "
    "telefax TEXT, mobile TEXT, email TEXT";

// A journal row with its id, category and pos (none when pos is 0), the
// company name and the trade "Gewerk <name>"; the other columns empty.
QString journalRow(int id, int category, int pos, const QString& company)
{
    // journalRow(3, 2, 1, "C") becomes (id, category, pos, type, company, ...) VALUES (3, 2, 1,
    // 'Gewerk C', 'C', ...). With pos 0 both the column name and its value drop out, so the
    // statement also fits a table without pos. The name goes in unescaped and must hold no single
    // quote; it is filled in last, so a percent sign in it is not taken for a place marker.
    return QString("INSERT INTO company (id, category, %1type, company, firstname, lastname, street, plz, city, "
                   "telephone, telefax, mobile, email) VALUES (%2, %3, %4'Gewerk %5', '%5', '', '', '', '', '', '', "
                   "'', '', '')")
        .arg(pos ? "pos, " : "")
        .arg(id)
        .arg(category)
        .arg(pos ? QString("%1, ").arg(pos) : QString())
        .arg(company);
}

// Against a hang only, far above what a busy machine needs.
const int ChildSeconds = 600;


// Child: reads a source of companies of nearly 16 million characters each
// (step "read") or imports it (step "import") with too little memory left
// for reading or writing one of them, and tells what came of it.
int childMain(const QStringList& args)
{
    ::alarm(ChildSeconds);
    ::mallopt(M_MMAP_THRESHOLD, 64 * 1024);
    ::mallopt(M_TRIM_THRESHOLD, 64 * 1024);
    // With both thresholds above at 64 KiB, glibc maps large blocks separately and gives them back
    // to the system when they are freed. Without that, memory freed earlier could stay in the heap
    // and be used again, and the limits set below would not bite where they should. The arguments
    // are the step and the path, in the order memoryRunningOut() passes them.
    const QString step = args.value(0);
    const QString path = args.value(1);
    // The child does not go through init() and cleanup(), so it queues its own answers and nobody
    // checks for leftovers. Three are more than the one box each row expects, so that an
    // unexpected extra box is printed below instead of waiting for an answer.
    RVLModalAnswerer* answerer = RVLModalAnswerer::instance();
    for (int i = 0; i < 3; ++i)
        answerer->answer(QMessageBox::Ok);
    RVLProject project;
    // Leaving here prints no RESULT line, so the parent's comparison fails instead of taking this
    // for an outcome of the import.
    if (!project.createProject())
        return 3;
    // Start values that show how far the child came. An outcome of -1 in the RESULT line means
    // that Import was not clicked, as in the expected "RESULT -4 -1", while 0 is
    // QDialog::Rejected.
    int result = -10;
    int outcome = -1;
    {
        // The dialog is built before the limit is set, so memory can run out in reading or
        // importing but not in building the window. The limit is lifted after this block, when the
        // dialog is gone as well.
        RVLCompanyImportDBDialog dialog(&project, nullptr);
        // Reading needs about 150 MB: SQLite's copy of the texts in UTF-8
        // and in UTF-16, the texts as read and the company made of them.
        if (step == "read")
            RVLTest::limitAddressSpace(qint64(100) << 20);
        // For the step "import" this runs without a limit and has to succeed, because the low
        // memory is meant for the writing alone.
        result = dialog.init(path, 0);
        if (step == "import" && result == 0) {
            // Writing copies each text (32 MB in all) before SQLite takes
            // them.
            RVLTest::limitAddressSpace(qint64(8) << 20);
            // The click returns when the import is over, including its box, so result() is final
            // on the next line. The dialog is not shown or executed for this.
            dialog.findChild<QPushButton*>("pbImport")->click();
            outcome = dialog.result();
        }
    }
    // Room again for what follows.
    RVLTest::limitAddressSpace(-1);
    // The order and wording of these lines are a contract with childSays in
    // memoryRunningOut_data(), which is compared line by line: RESULT first, then one line per
    // box, then COMPANIES.
    std::printf("RESULT %d %d\n", result, outcome);
    for (const RVLShownBox& box : answerer->shown())
        std::printf("BOX %s: %s\n", box.title.toUtf8().constData(), box.text.toUtf8().constData());
    // Reading the table afresh drops what the model still had in memory. The two numbers are the
    // stored rows and the model's rows; "0 0" shows that nothing was written and nothing is left
    // half done.
    project.modelCompany()->select();
    std::printf("COMPANIES %d %d\n", RVLTest::storedRows("company"), project.modelCompany()->rowCount());
    // Flushed before the project is closed, so the parent gets the lines even if closing should
    // fail.
    std::fflush(stdout);
    project.closeProject();
    return 0;
}

} // namespace

// modifiedProject is a global flag, so it is reset last. A test that finds it true then knows that
// the import set it, not the making of the project.
void TestCompanyImportDB::init()
{
    m_project = new RVLProject;
    QVERIFY(m_project->createProject());
    modifiedProject = false;
}

// An answer still queued means that an expected box or window did not appear. The count is
// compared before the lists are cleared, since clearing would hide it.
void TestCompanyImportDB::cleanup()
{
    QCOMPARE(RVLModalAnswerer::instance()->pendingAnswers(), 0);
    RVLModalAnswerer::instance()->clearAnswers();
    RVLModalAnswerer::instance()->clearShown();
    m_project->closeProject();
    delete m_project;
    // Drops whatever the windows stored in the application's settings, so that one test's choices
    // do not become the next one's defaults.
    QSettings().clear();
}

// Runs the statements in order and gives up at the first that fails, printing it with SQLite's
// message. With an empty path it makes a new file in a new folder; with a path it changes the
// database there, which is how the "texts of" kinds reuse one large file.
QString TestCompanyImportDB::makeDatabase(const QStringList& statements, QString path)
{
    if (path.isEmpty())
        path = RVLTest::newTempDir() + "/quelle.db";
    {
        // The block ends the life of the connection object before removeDatabase() below. Qt warns
        // about a connection that is removed while a QSqlDatabase or query still refers to it.
        QSqlDatabase db = RVLTest::openDatabase(path, "FIXTURE");
        // One transaction: thousands of rows are written at once.
        db.transaction();
        for (const QString& statement : statements) {
            QSqlQuery query(db);
            if (!query.exec(statement)) {
                qWarning("%s: %s", qPrintable(statement), qPrintable(query.lastError().text()));
                db.close();
                RVLTest::removeDatabase("FIXTURE");
                return QString();
            }
        }
        db.commit();
        db.close();
    }
    RVLTest::removeDatabase("FIXTURE");
    return path;
}

// Adds an entry table beside the company table. That does not stop the file from being read as a
// project file: "journal without category" is also opened with source 0 and gets as far as the
// empty list.
QString TestCompanyImportDB::makeJournal(const QString& columns, const QStringList& rows)
{
    return makeDatabase(QStringList{QString("CREATE TABLE company (%1)").arg(columns),
                                    "CREATE TABLE entry (id INTEGER PRIMARY KEY, number TEXT)"}
                        + rows);
}

// Starts from the full project schema and adds one row per pair. The values are bound and not
// pasted into the SQL, so names may hold quotes, line breaks or megabytes of text.
QString TestCompanyImportDB::makeProjectFile(const QList<QPair<QString, QString>>& companies)
{
    const QString path = RVLTest::newTempDir() + "/anderes.rvp";
    if (!RVLTest::createSchemaDatabase(path))
        return QString();
    QSqlDatabase db = RVLTest::openDatabase(path, "FIXTURE");
    // Positions in the opposite order of the ids: the list follows pos.
    int pos = companies.size();
    // For A, B, C the ids are 1, 2, 3 and the positions 3, 2, 1, so the dialog lists C, B, A. A
    // test that needs a certain list order has to pass the companies in reverse.
    int id = 1;
    bool ok = db.transaction();
    for (const auto& company : companies) {
        QSqlQuery query(db);
        query.prepare("INSERT INTO company (id, type, firstname, lastname, company, street, plz, city, telephone, "
                      "telefax, mobile, email, pos) VALUES (:id, :type, '', '', :company, '', '', '', '', '', '', "
                      "'', :pos)");
        query.bindValue(":id", id++);
        query.bindValue(":type", company.second);
        query.bindValue(":company", company.first);
        query.bindValue(":pos", pos--);
        // After the first failure no further row is tried, because && stops before exec().
        ok = ok && query.exec();
    }
    // The commit stands first so that it runs even when an insert failed; the other way round &&
    // would skip it and the file would be closed with its transaction still open.
    ok = db.commit() && ok;
    db.close();
    // Here the connection object lives as long as the function, so it is replaced by an empty one
    // to let go of the connection before it is removed.
    db = QSqlDatabase();
    RVLTest::removeDatabase("FIXTURE");
    return ok ? path : QString();
}

QString TestCompanyImportDB::makeFixture(const QString& kind)
{
    // The complete journal layout. Kinds that lack something leave out or remove one column of it,
    // so each differs from a valid file in a single point.
    const QString full = "id INTEGER PRIMARY KEY, category INTEGER, " + AddressColumns + ", pos INTEGER";
    // The empty path is the wanted fixture here, not a failure, and readingTheSource() exempts
    // this kind from its check.
    if (kind == "empty path")
        return QString();
    // The folder exists but the file does not. SQLite creates a missing file on a normal open, so
    // the comparison of the folder afterwards shows whether init() did so.
    if (kind == "missing file")
        return RVLTest::newTempDir() + "/fehlt.jr2";
    if (kind == "folder")
        return RVLTest::newTempDir();
    // Fifty lines of 18 bytes make 900 bytes, longer than the 100 bytes of an SQLite header, so
    // the file is refused for its content and not for being too short.
    if (kind == "not SQLite") {
        const QString path = RVLTest::newTempDir() + "/adressen.jr2";
        return RVLTest::writeFile(path, QByteArray("Firma;Ort;Telefon\n").repeated(50)) ? path : QString();
    }
    if (kind == "truncated") {
        // Four hundred rows hold at least 160 characters twice each, more than 128,000 bytes and
        // so many pages. Cutting the file in half keeps its valid header but loses pages that the
        // table still refers to.
        QStringList rows;
        for (int i = 1; i <= 400; ++i)
            rows.append(journalRow(i, 2, i, QString("Firma %1 ").arg(i).repeated(20)));
        const QString path = makeJournal(full, rows);
        QFile file(path);
        if (!file.resize(file.size() / 2))
            return QString();
        return path;
    }
    if (kind == "damaged in many places") {
        // Twenty rows that break a constraint the table did not have when
        // they were written: a check of the file finds each.
        QStringList statements{QString("CREATE TABLE company (%1)").arg(full)};
        // The rows must be written while street still allows NULL; with the constraint in place
        // SQLite would refuse them.
        for (int i = 1; i <= 20; ++i)
            statements.append(QString("INSERT INTO company (id, category, pos, company, street) VALUES (%1, 2, %1, "
                                      "'Firma %1', NULL)")
                                  .arg(i));
        // Rewriting the stored CREATE text does not touch the rows. A connection that opens the
        // file later parses the new text and finds twenty NULLs that it forbids.
        statements << "PRAGMA writable_schema = ON"
                   << "UPDATE sqlite_master SET sql = replace(sql, 'street TEXT', 'street TEXT NOT NULL') "
                      "WHERE name = 'company'";
        return makeDatabase(statements);
    }
    if (kind == "no company table")
        return makeDatabase({"CREATE TABLE firma (id INTEGER PRIMARY KEY, name TEXT)"});
    // SQLite ignores case in table names, so a SELECT from company would work on this file. The
    // expected refusal therefore pins down that the name is compared exactly.
    if (kind == "table named Company")
        return makeDatabase({"CREATE TABLE Company (id INTEGER PRIMARY KEY, " + AddressColumns + ")"});
    if (kind == "journal without category")
        return makeJournal("id INTEGER PRIMARY KEY, " + AddressColumns + ", pos INTEGER", {});
    if (kind == "without email")
        return makeJournal(QString(full).remove(", email TEXT"), {});
    // The same lack is treated differently by source: a project file without pos fails in its
    // SELECT with -4, while a journal without pos is accepted and listed by id, as
    // journalOffersItsCompanyList() checks.
    if (kind == "project without pos")
        return makeJournal("id INTEGER PRIMARY KEY, " + AddressColumns, {"INSERT INTO company (id, company) VALUES (1, 'A')"});
    // The table has rows, but with the categories -2 and 1. The list counts as empty because
    // neither is offered, not because the table is.
    if (kind == "journal, no company of category 2")
        return makeJournal(full, {journalRow(1, -2, 1, "Alt"), journalRow(2, 1, 2, "Anders")});
    if (kind == "empty project")
        return makeProjectFile({});
    if (kind == "project")
        return makeProjectFile({{"Bau", "Rohbau"}});
    // "texts of 16000001" gives 16000001 - 15999990 = 11, so the first name gets 11 characters and
    // the texts add up to 16,000,001. The kinds for 16000000 and 15999999 give 10 and 9. The other
    // columns stay NULL and add nothing. The number must be larger than the name's length.
    if (kind.startsWith("texts of ")) {
        // One company whose texts are together as long as the kind says, a
        // few characters more than its name of 15,999,990: the name is
        // written once, and each row gives the first name its own length.
        const int named = 15999990;
        // Kept for the whole run, as the test object lives through all rows. If making it fails it
        // stays empty; the UPDATE below then runs on a new database without a table, fails too,
        // and the kind reports failure.
        if (m_longCompany.isEmpty())
            m_longCompany = makeDatabase(
                {"CREATE TABLE company (id INTEGER PRIMARY KEY, " + AddressColumns + ", pos INTEGER)",
                 QString("INSERT INTO company (id, company, pos) VALUES (1, printf('%.*c', %1, 'F'), 1)").arg(named)});
        return makeDatabase({QString("UPDATE company SET firstname = printf('%.*c', %1, 'V')")
                                 .arg(kind.mid(9).toInt() - named)},
                            m_longCompany);
    }
    if (kind == "journal")
        return makeJournal(full, {journalRow(1, 2, 1, "Bau")});
    // Two lines without a heading, which is why chooserRouting() expects two companies from this
    // file.
    if (kind == "address file") {
        const QString path = RVLTest::newTempDir() + "/adressen.csv";
        return RVLTest::writeFile(path, "Bau\nHolz\n") ? path : QString();
    }
    return QString();
}

// The four companies stay below the limit for one company, so a refusal can come from the sum
// alone.
QString TestCompanyImportDB::makeSourceOfText(bool journal, qint64 length, bool behindNul)
{
    QStringList statements{
        QString("CREATE TABLE company (id INTEGER PRIMARY KEY, category INTEGER, %1, pos INTEGER)").arg(AddressColumns)};
    // These two rows bring 32 characters of their own in categories a journal does not offer. A
    // journal whose four companies reach the bound exactly is thus over it as a whole file, and
    // must still be accepted. Their ids 10 and 11 keep clear of 1 to 4.
    if (journal)
        statements << journalRow(10, -2, 10, "Alt") << journalRow(11, 1, 11, "Anders");
    for (int i = 0; i < 4; ++i) {
        // The remainder goes to the first companies, one character each. A length of 50,000,001
        // gives 12,500,001 and three times 12,500,000; 49,999,999 gives three times 12,500,000 and
        // 12,499,999.
        const qint64 characters = length / 4 + (i < length % 4 ? 1 : 0);
        // The x and the NUL are two characters of the text, so the filler is two shorter and the
        // total stays the same.
        const QString text = behindNul ? QString("'x' || char(0) || printf('%.*c', %1, 'F')").arg(characters - 2)
                                       : QString("printf('%.*c', %1, 'F')").arg(characters);
        // Type, street and email are NULL on purpose: in SQL a number plus NULL is NULL, so a sum
        // over the columns that does not allow for it would lose the whole company.
        statements << QString("INSERT INTO company (id, category, pos, type, firstname, lastname, company, street, "
                              "plz, city, telephone, telefax, mobile, email) VALUES (%1, 2, %1, NULL, '', '', %2, "
                              "NULL, '', '', '', '', '', NULL)")
                          .arg(i + 1)
                          .arg(text);
    }
    return makeDatabase(statements);
}

QStringList TestCompanyImportDB::storedColumn(const QString& column)
{
    return RVLTest::storedColumn("company", column, "pos");
}

// Names, sizes, times and contents of every file in the folder.
QByteArray TestCompanyImportDB::fileState(const QString& folder)
{
    QByteArray state;
    // Hidden files count too, and sorting by name keeps the order the same from call to call.
    // Subfolders are not looked into.
    for (const QFileInfo& info : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden, QDir::Name)) {
        QFile file(info.absoluteFilePath());
        state += info.fileName().toUtf8() + ' ' + QByteArray::number(info.size()) + ' '
                 + info.lastModified().toString(Qt::ISODateWithMs).toUtf8() + ' ';
        // A file that cannot be opened still counts with its name, size and time, but without a
        // hash.
        if (file.open(QIODevice::ReadOnly))
            state += QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1).toHex();
        state += '\n';
    }
    return state;
}

QPushButton* TestCompanyImportDB::button(QWidget* dialog, const char* name)
{
    return dialog->findChild<QPushButton*>(name);
}

void TestCompanyImportDB::clickCheckBox(QTableView* table, int row)
{
    // The check box is no widget but painted by the style inside the cell of column 0, so its
    // place has to be asked of the style. Scrolling comes first because visualRect() gives the
    // position at the current scroll state. The window must be shown before this is called.
    const QModelIndex index = table->model()->index(row, 0);
    table->scrollTo(index);
    QStyleOptionViewItem option;
    option.initFrom(table);
    option.rect = table->visualRect(index);
    // Without this feature the style takes the cell for one without a check box and has no useful
    // rectangle for it.
    option.features |= QStyleOptionViewItem::HasCheckIndicator;
    const QRect check = table->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, table);
    // Cell rectangles are in the viewport's coordinates, so the click goes to the viewport and not
    // to the table.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, check.center());
}

void TestCompanyImportDB::readingTheSource_data()
{
    // The kind is passed to makeFixture(), source to init(), and result is the value init() must
    // return. An empty title means that no box may appear; text is a part the box must contain,
    // not all of it.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("source");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");

    const QString openFailed = "Fehler beim Öffnen der Import-Datenbank:\n";
    // An empty path is the one refusal with -1, and it comes without a box.
    QTest::newRow("empty path") << "empty path" << 0 << -1 << QString() << QString();
    QTest::newRow("missing file") << "missing file" << 1 << -2 << "Datenbankfehler" << openFailed;
    QTest::newRow("folder") << "folder" << 0 << -2 << "Datenbankfehler" << openFailed;
    // The database's text stands on a line of its own, the driver's below it.
    QTest::newRow("not SQLite") << "not SQLite" << 1 << -2 << "Datenbankfehler"
                                << openFailed + "file is not a database\n";
    QTest::newRow("truncated") << "truncated" << 1 << -2 << "Datenbankfehler" << openFailed;
    QTest::newRow("damaged in many places") << "damaged in many places" << 1 << -2 << "Datenbankfehler"
                                            << openFailed + "NULL value in company.street";
    QTest::newRow("no company table") << "no company table" << 0 << -3 << "Datenbankfehler"
                                      << "Tabelle company fehlt";
    QTest::newRow("table name in other case") << "table named Company" << 0 << -3 << "Datenbankfehler"
                                              << "Tabelle company fehlt";
    // This fixture appears twice. Read as a journal it is refused for the missing category, read
    // as a project file it passes the check of its columns and ends with the empty list.
    QTest::newRow("journal without category") << "journal without category" << 1 << -3 << "Datenbankfehler"
                                              << "Tabelle company ungültig";
    QTest::newRow("project needs no category") << "journal without category" << 0 << -5 << "Firmen-Import"
                                               << "Die Firmenliste der Import-Datenbank ist leer.";
    QTest::newRow("missing column") << "without email" << 1 << -3 << "Datenbankfehler" << "Tabelle company ungültig";
    QTest::newRow("failing SELECT") << "project without pos" << 0 << -4 << "SQL Error" << "no such column: pos\n";
    // The file is a good journal, but 2 stands for no kind of source. The result is -4 as for a
    // failing SELECT, but without a box.
    QTest::newRow("unknown source") << "journal" << 2 << -4 << QString() << QString();
    QTest::newRow("empty project") << "empty project" << 0 << -5 << "Firmen-Import"
                                   << "Die Firmenliste der Import-Datenbank ist leer.";
    QTest::newRow("journal without its company list")
        << "journal, no company of category 2" << 1 << -5 << "Firmen-Import"
        << "Die Firmenliste der Import-Datenbank ist leer.";
    // The bound of one company is the one its refusal names: 16 million characters.
    QTest::newRow("texts one past the bound")
        << "texts of 16000001" << 0 << -4 << "Firmen-Import"
        << "Die Texte einer Firma der Import-Datenbank sind zusammen länger als 16 Millionen Zeichen.";
    // The bound itself is allowed: 16,000,000 characters pass and 16,000,001 do not.
    QTest::newRow("texts at the bound") << "texts of 16000000" << 0 << 0 << QString() << QString();
    QTest::newRow("texts one short of the bound") << "texts of 15999999" << 0 << 0 << QString() << QString();
    QTest::newRow("project") << "project" << 0 << 0 << QString() << QString();
    QTest::newRow("journal") << "journal" << 1 << 0 << QString() << QString();
}

void TestCompanyImportDB::readingTheSource()
{
    QFETCH(QString, kind);
    QFETCH(int, source);
    QFETCH(int, result);
    QFETCH(QString, title);
    QFETCH(QString, text);

    const QString path = makeFixture(kind);
    QVERIFY(kind == "empty path" || !path.isEmpty());
    const QString folder = QFileInfo(path).absolutePath();
    // Taken after the fixture is finished and before init() runs, so any difference later comes
    // from the dialog.
    const QByteArray before = fileState(folder);

    RVLModalAnswerer* answerer = RVLModalAnswerer::instance();
    QWidget notAsked;
    QWidget* boxParent = &notAsked;
    if (!title.isEmpty()) {
        // The parent is noted while the box is still open, since the box may be gone once Ok is
        // clicked.
        answerer->answer([&boxParent](QWidget* box) {
            boxParent = box->parentWidget();
            static_cast<QMessageBox*>(box)->button(QMessageBox::Ok)->click();
        });
    }
    // The dialog has an owner here, and still its refusal is expected in a box without a parent.
    QWidget owner;
    RVLCompanyImportDBDialog dialog(m_project, &owner);
    QCOMPARE(dialog.init(path, source), result);

    if (title.isEmpty()) {
        QCOMPARE(answerer->shown().size(), 0);
    } else {
        QCOMPARE(answerer->shown().size(), 1);
        QCOMPARE(answerer->shown().at(0).icon, QMessageBox::Warning);
        QCOMPARE(answerer->shown().at(0).title, title);
        QVERIFY2(answerer->shown().at(0).text.contains(text), qPrintable(answerer->shown().at(0).text));
        QCOMPARE(boxParent, nullptr);
    }
    // The source is closed again and left exactly as it was.
    QVERIFY(!QSqlDatabase::contains("IMPORTDB"));
    if (!path.isEmpty())
        QCOMPARE(fileState(folder), before);
    // The fixtures that succeed hold one company each. After a refusal the table must be empty, so
    // nothing of a refused source stays on offer.
    const int rows = dialog.findChild<QTableView*>("twSelectCompanies")->model()->rowCount();
    QCOMPARE(rows, result == 0 ? 1 : 0);
}

void TestCompanyImportDB::damageNamedInFewLines()
{
    // A box names the first few places a damaged file is broken in, not
    // every one of them, so that it stays on the screen.
    const QString path = makeFixture("damaged in many places");
    QVERIFY(!path.isEmpty());
    RVLModalAnswerer::instance()->answer(QMessageBox::Ok);
    RVLCompanyImportDBDialog dialog(m_project, nullptr);
    QCOMPARE(dialog.init(path, 1), -2);

    QCOMPARE(RVLModalAnswerer::instance()->shown().size(), 1);
    const QStringList lines = RVLModalAnswerer::instance()->shown().at(0).text.split('\n');
    QCOMPARE(lines.first(), QString("Fehler beim Öffnen der Import-Datenbank:"));
    const QString finding = "NULL value in company.street";
    // Twenty rows are broken, but the heading is followed by five findings and nothing else; a
    // sixth line or a trailing line break would fail this comparison.
    QCOMPARE(lines.mid(1), (QStringList{finding, finding, finding, finding, finding}));
}

void TestCompanyImportDB::journalOffersItsCompanyList_data()
{
    QTest::addColumn<bool>("withPos");
    QTest::addColumn<QStringList>("offered");
    // The ids are A 1, B 2, C 3 and the positions C 1, A 2, B 3, so the two orders differ and each
    // row shows which one was used.
    QTest::newRow("in pos order") << true << QStringList{"C", "A", "B"};
    QTest::newRow("in id order without pos") << false << QStringList{"A", "B", "C"};
}

void TestCompanyImportDB::journalOffersItsCompanyList()
{
    QFETCH(bool, withPos);
    QFETCH(QStringList, offered);
    const QString columns =
        "id INTEGER PRIMARY KEY, category INTEGER, " + AddressColumns + (withPos ? ", pos INTEGER" : "");
    // The last two rows carry the categories -2 and 1 and must not show up in either order.
    // Without a pos column all positions are 0, which makes journalRow() leave pos out.
    const QStringList rows = {journalRow(3, 2, withPos ? 1 : 0, "C"), journalRow(1, 2, withPos ? 2 : 0, "A"),
                              journalRow(2, 2, withPos ? 3 : 0, "B"), journalRow(4, -2, withPos ? 4 : 0, "Geschlossen"),
                              journalRow(5, 1, withPos ? 5 : 0, "Andere")};
    const QString path = makeJournal(columns, rows);
    QVERIFY(!path.isEmpty());

    RVLCompanyImportDBDialog dialog(m_project, nullptr);
    QCOMPARE(dialog.init(path, 1), 0);
    QStringList names;
    for (const QStringList& record : dialog.importRecords())
        names.append(record.at(3));
    QCOMPARE(names, offered);
    QAbstractItemModel* table = dialog.findChild<QTableView*>("twSelectCompanies")->model();
    // Eleven address columns and the check box column in front of them. The trade is column 1 and
    // the company name column 4, one more than their index in the record.
    QCOMPARE(table->columnCount(), 12);
    QCOMPARE(table->headerData(4, Qt::Horizontal).toString(), QString("Firma"));
    QCOMPARE(table->index(0, 4).data().toString(), offered.at(0));
    QCOMPARE(table->index(0, 1).data().toString(), "Gewerk " + offered.at(0));
    QVERIFY(!(table->flags(table->index(0, 4)) & Qt::ItemIsEditable));
    // Every company starts out checked, so a user who changes nothing imports the whole list.
    for (int row = 0; row < offered.size(); ++row)
        QVERIFY(dialog.isRowChecked(row));
}

void TestCompanyImportDB::ownProjectFileGivesEveryCompanyTwice()
{
    const QString path = RVLTest::newTempDir() + "/eigen.rvp";
    QVERIFY(m_project->appendCompany("Rohbau") >= 0);
    QVERIFY(m_project->appendCompany("Dach") >= 0);
    RVLSqlTableModel* companies = m_project->modelCompany();
    // The companies must be in the database before the project is saved, as the saved file is the
    // source a few lines below.
    QVERIFY(companies->submitAll(true));
    QCOMPARE(m_project->saveProject(path), 0);

    RVLCompanyImportDBDialog dialog(m_project, nullptr);
    // The source is the file of the project that is open. The import does not look for companies
    // that are already there, so each one is added again at the end, with the positions 3 and 4.
    QCOMPARE(dialog.init(m_project->getFilepath(), 0), 0);
    RVLModalAnswerer::instance()->answer(QMessageBox::Ok);
    button(&dialog, "pbImport")->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(storedColumn("type"), (QStringList{"Rohbau", "Dach", "Rohbau", "Dach"}));
    QCOMPARE(storedColumn("pos"), (QStringList{"1", "2", "3", "4"}));
    QCOMPARE(storedColumn("site_journal_id"), (QStringList{"-1", "-1", "-1", "-1"}));
}

void TestCompanyImportDB::valuesAsTheSourceHasThem()
{
    const QString longName(200, 'L');
    // SQLite converts by column type on writing: the text '2' becomes the number 2 in category,
    // and the number 4020 becomes the text "4020" in plz. The row is therefore found as category
    // 2, and its plz comes back as text.
    const QString path = makeJournal(
        "id INTEGER PRIMARY KEY, category INTEGER, " + AddressColumns + ", pos INTEGER",
        {QString("INSERT INTO company (id, category, pos, type, firstname, lastname, company, street, plz, city, "
                 "telephone, telefax, mobile, email) VALUES (1, '2', 1, NULL, 'Eva', '', '%1', NULL, 4020, '', NULL, "
                 "NULL, NULL, 'eva@bau.at')")
             .arg(longName)});
    RVLCompanyImportDBDialog dialog(m_project, nullptr);
    QCOMPARE(dialog.init(path, 1), 0);
    const QStringList record = dialog.importRecords().at(0);
    // A NULL and an empty text must stay apart in the record: type was NULL and gives a null
    // string, lastname was '' and gives an empty one that is not null.
    QVERIFY(record.at(0).isNull());
    QVERIFY(!record.at(2).isNull());

    RVLModalAnswerer::instance()->answer(QMessageBox::Ok);
    button(&dialog, "pbImport")->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // NULL keeps the new company's own empty value; the columns allow no NULL.
    QCOMPARE(storedColumn("type"), QStringList{""});
    QCOMPARE(storedColumn("street"), QStringList{""});
    QCOMPARE(storedColumn("firstname"), QStringList{"Eva"});
    QCOMPARE(storedColumn("lastname"), QStringList{""});
    QCOMPARE(storedColumn("plz"), QStringList{"4020"});
    // The 200 characters are more than the table shows of a text, so this also proves that the
    // stored name is not the shortened one.
    QCOMPARE(storedColumn("company"), QStringList{longName});
    QCOMPARE(storedColumn("email"), QStringList{"eva@bau.at"});
}

void TestCompanyImportDB::countOfCheckedRows()
{
    // appendCompany() sets the trade and not the company name, which is why the expected names
    // below begin with an empty one.
    QVERIFY(m_project->appendCompany("Bestand") >= 0);
    QVERIFY(m_project->modelCompany()->submitAll(true));
    const QString path = makeProjectFile({{"A", "1"}, {"B", "2"}, {"C", "3"}});

    RVLCompanyImportDBDialog dialog(m_project, nullptr);
    QCOMPARE(dialog.init(path, 0), 0);
    QCOMPARE(dialog.windowTitle(), QString("Zuordnung zur Firmenliste"));
    auto* table = dialog.findChild<QTableView*>("twSelectCompanies");
    // Positions run the other way round than the ids: the list follows pos.
    QCOMPARE(table->model()->index(0, 4).data().toString(), QString("C"));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // The list reads C, B, A, so row 1 is B. Unchecking it leaves C and A, which are added behind
    // the existing company with the positions 2 and 3.
    clickCheckBox(table, 1);
    QVERIFY(!dialog.isRowChecked(1));

    RVLModalAnswerer* answerer = RVLModalAnswerer::instance();
    // Queued before the click, because the click does not return until the box has been answered.
    answerer->answer(QMessageBox::Ok);
    button(&dialog, "pbImport")->click();
    QCOMPARE(answerer->shown().at(0).title, QString("Firmen-Import"));
    QCOMPARE(answerer->shown().at(0).icon, QMessageBox::Information);
    QCOMPARE(answerer->shown().at(0).text, QString("2 Adressen wurden der Firmenliste hinzugefügt."));
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QVERIFY(modifiedProject);
    QCOMPARE(storedColumn("company"), (QStringList{"", "C", "A"}));
    QCOMPARE(storedColumn("pos"), (QStringList{"1", "2", "3"}));
}

void TestCompanyImportDB::nothingChecked()
{
    RVLCompanyImportDBDialog dialog(m_project, nullptr);
    QCOMPARE(dialog.init(makeFixture("project"), 0), 0);
    dialog.show();
    button(&dialog, "pbClearCompanySelection")->click();
    QVERIFY(!dialog.isRowChecked(0));

    RVLModalAnswerer* answerer = RVLModalAnswerer::instance();
    answerer->answer(QMessageBox::Ok);
    button(&dialog, "pbImport")->click();
    QCOMPARE(answerer->shown().at(0).text, QString("Sie haben keine Datensätze zum Import ausgewählt"));
    // With nothing checked the dialog tells so and stays open, so the user can still choose. The
    // project must be unchanged and not marked as modified.
    QVERIFY(dialog.isVisible());
    QCOMPARE(m_project->modelCompany()->rowCount(), 0);
    QVERIFY(!modifiedProject);

    button(&dialog, "pbSelectAllCompanies")->click();
    QVERIFY(dialog.isRowChecked(0));
}

void TestCompanyImportDB::failingSubmitTakesEverythingBack()
{
    // The trigger refuses B, which stands second in the list C, B, A. C is thus tried before the
    // failure, and the test shows that it is taken back too.
    QVERIFY(QSqlQuery(RVLProject::database())
                .exec("CREATE TRIGGER refuse_company BEFORE INSERT ON company WHEN NEW.company = 'B' "
                      "BEGIN SELECT RAISE(ABORT, 'abgelehnt'); END"));
    const QString path = makeProjectFile({{"A", "1"}, {"B", "2"}, {"C", "3"}});
    RVLCompanyImportDBDialog dialog(m_project, nullptr);
    QCOMPARE(dialog.init(path, 0), 0);

    RVLModalAnswerer* answerer = RVLModalAnswerer::instance();
    // Two boxes are expected: the database error first, then the import's own message.
    answerer->answer(QMessageBox::Ok);
    answerer->answer(QMessageBox::Ok);
    button(&dialog, "pbImport")->click();
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(answerer->shown().size(), 2);
    QVERIFY(answerer->shown().at(0).text.contains("Class name: RVLCompanyImportDBDialog"));
    QCOMPARE(answerer->shown().at(0).overWindow, QString("RVLCompanyImportDBDialog"));
    QCOMPARE(answerer->shown().at(1).title, QString("Firmen-Import"));

    RVLSqlTableModel* companies = m_project->modelCompany();
    // Taking back covers the model as well as the database. Rows left pending there would be
    // written with the next submit of the company list.
    QVERIFY(!companies->isDirty());
    QCOMPARE(companies->rowCount(), 0);
    QCOMPARE(storedColumn("company"), QStringList());
    QVERIFY(!modifiedProject);
}

void TestCompanyImportDB::longTextsShownShortened_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");

    // The clef lies outside the basic plane and takes two QChars, a surrogate pair. After 127
    // other characters the cut at 128 would fall inside the pair, so the shown text ends at 127.
    const QString clef = QString::fromUcs4(U"\U0001D11E");
    const QString ellipsis(QChar(0x2026));
    QTest::newRow("2 MB in one line") << QString(2 * 1024 * 1024, 'L') << QString(128, 'L') + ellipsis;
    QTest::newRow("many lines") << QString("Holzbau Ried\nSägewerk\n").repeated(20000) << "Holzbau Ried" + ellipsis;
    QTest::newRow("pair at the cut") << QString(127, 'x') + clef.repeated(10) << QString(127, 'x') + ellipsis;
    QTest::newRow("short stays whole") << "Estrich & Boden" << "Estrich & Boden";
    QTest::newRow("one short of the width") << QString(127, 'w') << QString(127, 'w');
    QTest::newRow("exactly the width") << QString(128, 'w') << QString(128, 'w');
    QTest::newRow("one past the width") << QString(129, 'w') << QString(128, 'w') + ellipsis;
    QTest::newRow("two past the width") << QString(130, 'w') << QString(128, 'w') + ellipsis;
    // The line break is the 129th character. Nothing visible is cut, but something follows the 128
    // that are shown, so the ellipsis is still expected.
    QTest::newRow("the width, then a line break") << QString(128, 'w') + '\n' << QString(128, 'w') + ellipsis;
    QTest::newRow("line break one past the width") << QString(129, 'w') + '\n' << QString(128, 'w') + ellipsis;
    QTest::newRow("line break within the width") << QString(127, 'w') + "\nx" << QString(127, 'w') + ellipsis;
    QTest::newRow("pair one past the width") << QString(127, 'x') + clef << QString(127, 'x') + ellipsis;
}

// A text of megabytes or of many lines is shown shortened in a row of the
// common height, and imported whole.
void TestCompanyImportDB::longTextsShownShortened()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    // The tested text is in the middle, so it is row 1 whichever way the list runs, with an
    // ordinary row 0 to compare its height with.
    const QString path = makeProjectFile({{"Bau", "Rohbau"}, {text, "Estrich"}, {"Holz", "Zimmerei"}});
    QVERIFY(!path.isEmpty());

    RVLCompanyImportDBDialog dialog(m_project, nullptr);
    QCOMPARE(dialog.init(path, 0), 0);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto* table = dialog.findChild<QTableView*>("twSelectCompanies");
    const int row = 1; // the list follows pos, which runs against the ids
    QCOMPARE(table->model()->index(row, 4).data().toString(), shown);
    QCOMPARE(table->rowHeight(row), table->rowHeight(0));
    QVERIFY(table->rowHeight(row) < 3 * table->fontMetrics().height());
    // The column may be as wide as the shortened text and 50 pixels more. A width measured from
    // the full text would be far beyond that.
    QVERIFY(table->columnWidth(4) <= table->fontMetrics().horizontalAdvance(shown) + 50);

    RVLModalAnswerer::instance()->answer(QMessageBox::Ok);
    button(&dialog, "pbImport")->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // The companies are imported in list order, so the long text is the second one stored, and it
    // has to be complete.
    QCOMPARE(storedColumn("company").at(1), text);
}

void TestCompanyImportDB::textsOfAllCompaniesBounded_data()
{
    QTest::addColumn<bool>("journal");
    QTest::addColumn<qint64>("length");
    // SQLite's length() sees one character in each such text, 4 for the whole file, although there
    // are 50,000,001. The refusal must therefore come from the characters counted while reading.
    QTest::addColumn<bool>("behindNul");
    QTest::addColumn<bool>("offered");

    // The bound the refusal names: 50 million characters.
    const qint64 bound = 50000000;
    QTest::newRow("project file, one short of the bound") << false << bound - 1 << false << true;
    QTest::newRow("project file, one past the bound") << false << bound + 1 << false << false;
    QTest::newRow("journal, one past the bound") << true << bound + 1 << false << false;
    QTest::newRow("journal at the bound, more in other categories") << true << bound << false << true;
    // SQLite's length ends at a NUL; the characters read are counted all the same.
    QTest::newRow("project file, one past the bound behind NULs") << false << bound + 1 << true << false;
}

// Each company within its own limit, yet all together too long: refused
// with a box, and nothing offered.
void TestCompanyImportDB::textsOfAllCompaniesBounded()
{
    QFETCH(bool, journal);
    QFETCH(qint64, length);
    QFETCH(bool, behindNul);
    QFETCH(bool, offered);
    const QString path = makeSourceOfText(journal, length, behindNul);
    QVERIFY(!path.isEmpty());
    // Larger than the bound, so SQLite sums the texts before they are read.
    QVERIFY(QFileInfo(path).size() > RVLCompanyImportDBDialog::MaxSourceLength);

    RVLModalAnswerer* answerer = RVLModalAnswerer::instance();
    // A queued answer would be left over when the source is accepted, and cleanup() would report
    // it.
    if (!offered)
        answerer->answer(QMessageBox::Ok);
    RVLCompanyImportDBDialog dialog(m_project, nullptr);
    QCOMPARE(dialog.init(path, journal ? 1 : 0), offered ? 0 : -4);
    // After a refusal there are no rows at all, not the companies that would still have fitted
    // below the bound.
    QCOMPARE(dialog.findChild<QTableView*>("twSelectCompanies")->model()->rowCount(), offered ? 4 : 0);
    QVERIFY(!QSqlDatabase::contains("IMPORTDB"));
    if (offered) {
        QCOMPARE(answerer->shown().size(), 0);
        return;
    }
    QCOMPARE(answerer->shown().size(), 1);
    QCOMPARE(answerer->shown().at(0).title, QString("Firmen-Import"));
    QCOMPARE(answerer->shown().at(0).text,
             QString("Die Texte aller Firmen der Import-Datenbank sind zusammen länger als 50 Millionen Zeichen. "
                     "Eine Firmenliste ist viel kürzer; bitte prüfen Sie, ob Sie die richtige Datei gewählt haben."));
}

void TestCompanyImportDB::memoryRunningOut_data()
{
    QTest::addColumn<QString>("step");
    QTest::addColumn<int>("companies"); // each of 11 texts of 1.45 million characters
    // Compared as a whole with what childMain() prints, so every box text is given in full.
    QTest::addColumn<QStringList>("childSays");

    QTest::newRow("reading the source")
        << "read" << 1
        << QStringList{"RESULT -4 -1",
                       "BOX Firmen-Import: Der Arbeitsspeicher reicht nicht aus, um die Firmen der Import-Datenbank "
                       "zu lesen.",
                       "COMPANIES 0 0"};
    // Summed before it is read, with little memory: no company is read.
    QTest::newRow("source past the bound")
        << "read" << 4
        << QStringList{"RESULT -4 -1",
                       "BOX Firmen-Import: Die Texte aller Firmen der Import-Datenbank sind zusammen länger als 50 "
                       "Millionen Zeichen. Eine Firmenliste ist viel kürzer; bitte prüfen Sie, ob Sie die richtige "
                       "Datei gewählt haben.",
                       "COMPANIES 0 0"};
    // RESULT 0 0 means that reading went well and that the dialog then closed as rejected, after
    // its box about the memory.
    QTest::newRow("importing") << "import" << 1
                               << QStringList{"RESULT 0 0",
                                              "BOX Firmen-Import: Für diesen Import reicht der Arbeitsspeicher "
                                              "nicht. Es wurden keine Firmen importiert; die Firmenliste ist "
                                              "unverändert.",
                                              "COMPANIES 0 0"};
}

// Memory that runs out while a source is read or imported ends the import
// with a box, not the program, and nothing is written.
void TestCompanyImportDB::memoryRunningOut()
{
    QFETCH(QString, step);
    QFETCH(int, companies);
    QFETCH(QStringList, childSays);
    // The limit works on address space, and a sanitizer has reserved more than that from the
    // start, so the child could not run at all.
    if (!RVLTest::AddressSpaceLimitable)
        QSKIP("a sanitizer reserves more address space than the limit leaves");
    // Companies of 15.95 million characters in eleven texts, just within the bound of one company.
    QStringList texts;
    // Eleven times 1,450,000 is 15,950,000, just below 16 million. Four such companies come to
    // 63,800,000 and pass the 50 million for all of them, which the row "source past the bound"
    // relies on.
    for (int field = 0; field < 11; ++field)
        texts << "printf('%.*c', 1450000, 'F')";
    QStringList statements{"CREATE TABLE company (id INTEGER PRIMARY KEY, " + AddressColumns + ", pos INTEGER)"};
    for (int company = 1; company <= companies; ++company)
        statements << QString("INSERT INTO company VALUES (%1, %2, %1)").arg(company).arg(texts.join(", "));
    // The file is written here, without a limit. Only the child, a process of its own, gets short
    // of memory, so the test program itself is not affected.
    const QString path = makeDatabase(statements);
    QVERIFY(!path.isEmpty());
    // The child's alarm ends it first.
    QCOMPARE(RVLTest::childLines({step, path}, ChildSeconds + 30), childSays);
}

void TestCompanyImportDB::manyCompanies_data()
{
    QTest::addColumn<bool>("journal");
    QTest::newRow("project file") << false;
    QTest::newRow("site journal") << true;
}

// Thousands of companies: no widget per row, the check boxes still act as
// the user expects, and the checked ones are imported in list order.
void TestCompanyImportDB::manyCompanies()
{
    QFETCH(bool, journal);
    const int count = 3000;
    QString path;
    if (journal) {
        QStringList rows;
        // Position and id are the same here, so the list starts with "Firma 1".
        for (int i = 1; i <= count; ++i)
            rows.append(journalRow(i, 2, i, QString("Firma %1").arg(i)));
        path = makeJournal("id INTEGER PRIMARY KEY, category INTEGER, " + AddressColumns + ", pos INTEGER", rows);
    } else {
        QList<QPair<QString, QString>> companies;
        // Counted down because makeProjectFile() hands out positions from the highest to the
        // lowest: "Firma 3000" gets 3000 and "Firma 1" gets 1. The list is then the same as the
        // journal's, and the checks below fit both.
        for (int i = count; i >= 1; --i)
            companies.append({QString("Firma %1").arg(i), "Gewerk"});
        path = makeProjectFile(companies);
    }
    QVERIFY(!path.isEmpty());

    RVLCompanyImportDBDialog dialog(m_project, nullptr);
    QCOMPARE(dialog.init(path, journal ? 1 : 0), 0);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto* table = dialog.findChild<QTableView*>("twSelectCompanies");
    QCOMPARE(table->model()->rowCount(), count);
    // The bound is far below the 3000 rows, so a check box widget for each row would fail here.
    QVERIFY(dialog.findChildren<QWidget*>().size() < 100);
    QCOMPARE(table->model()->index(count - 1, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));

    button(&dialog, "pbClearCompanySelection")->click();
    for (int row = 0; row < count; ++row)
        QVERIFY(!dialog.isRowChecked(row));
    button(&dialog, "pbSelectAllCompanies")->click();
    for (int row = 0; row < count; ++row)
        QVERIFY(dialog.isRowChecked(row));
    button(&dialog, "pbClearCompanySelection")->click();
    // The last row is clicked before row 1, yet the import gives "Firma 2" before "Firma 3000":
    // the order is that of the list and not of the clicks. Rows count from 0, so row 1 is "Firma
    // 2".
    clickCheckBox(table, count - 1);
    clickCheckBox(table, 1);
    QVERIFY(dialog.isRowChecked(1));
    QCOMPARE(table->model()->index(1, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));

    RVLModalAnswerer* answerer = RVLModalAnswerer::instance();
    answerer->answer(QMessageBox::Ok);
    button(&dialog, "pbImport")->click();
    QCOMPARE(answerer->shownTexts(), QStringList{"2 Adressen wurden der Firmenliste hinzugefügt."});
    QCOMPARE(storedColumn("company"), (QStringList{"Firma 2", QString("Firma %1").arg(count)}));
}

void TestCompanyImportDB::chooserRouting_data()
{
    QTest::addColumn<QString>("source"); // the chooser's button
    QTest::addColumn<QString>("file");   // the fixture chosen; none: the question is cancelled
    QTest::addColumn<QString>("refusal"); // the box of init() when the file cannot serve
    QTest::addColumn<bool>("import");     // the import window imports, or is cancelled
    QTest::addColumn<int>("outcome");     // the chooser's result; -1: still open
    QTest::addColumn<int>("companies");   // written

    // Stands for a chooser that is still visible. QDialog's own results are 0 and 1, so -1 cannot
    // be mistaken for one of them.
    const int open = -1;
    const int accepted = QDialog::Accepted;
    const int rejected = QDialog::Rejected;
    const QString address = "pbImportExternalData";
    const QString project = "pbImportRavelundData";
    const QString journal = "pbImportSiteJournalData";
    const QString missing = "Tabelle company fehlt";
    const QString empty = "Die Firmenliste der Import-Datenbank ist leer.";
    const QString unopened = "Fehler beim Öffnen der Import-Datenbank";

    QTest::newRow("address file, question cancelled") << address << "" << "" << false << rejected << 0;
    QTest::newRow("address file imported") << address << "address file" << "" << true << accepted << 2;
    QTest::newRow("address file, import cancelled") << address << "address file" << "" << false << rejected << 0;
    QTest::newRow("project file, question cancelled") << project << "" << "" << false << rejected << 0;
    // A refused project file closes the chooser as rejected, while the same file refused as a
    // journal leaves it open for another choice. The rows for both sources differ in just this.
    QTest::newRow("project file not SQLite (-2)") << project << "not SQLite" << unopened << false << rejected << 0;
    QTest::newRow("project file without companies (-3)")
        << project << "no company table" << missing << false << rejected << 0;
    QTest::newRow("project file with an empty list (-5)")
        << project << "empty project" << empty << false << rejected << 0;
    QTest::newRow("project file imported (0)") << project << "project" << "" << true << accepted << 1;
    QTest::newRow("project file, import cancelled (0)") << project << "project" << "" << false << rejected << 0;
    QTest::newRow("journal, question cancelled") << journal << "" << "" << false << rejected << 0;
    QTest::newRow("journal not SQLite (-2)") << journal << "not SQLite" << unopened << false << open << 0;
    QTest::newRow("journal without companies (-3)") << journal << "no company table" << missing << false << open << 0;
    QTest::newRow("journal with an empty list (-5)")
        << journal << "journal, no company of category 2" << empty << false << open << 0;
    QTest::newRow("journal imported (0)") << journal << "journal" << "" << true << accepted << 1;
    QTest::newRow("journal, import cancelled (0)") << journal << "journal" << "" << false << rejected << 0;
}

void TestCompanyImportDB::chooserRouting()
{
    QFETCH(QString, source);
    QFETCH(QString, file);
    QFETCH(QString, refusal);
    QFETCH(bool, import);
    QFETCH(int, outcome);
    QFETCH(int, companies);

    const QString path = file.isEmpty() ? QString() : makeFixture(file);
    QVERIFY(file.isEmpty() || !path.isEmpty());
    RVLCompanyImportSelectDialog chooser(m_project, nullptr);
    chooser.show();
    QVERIFY(QTest::qWaitForWindowExposed(&chooser));

    RVLModalAnswerer* answerer = RVLModalAnswerer::instance();
    // An empty path stands for a file question that the user cancels. It is queued before the
    // click, as the question is opened from within it.
    answerer->answerFileDialog(path);
    QWidget* importParent = nullptr;
    // Three ways to go on: a refusal brings one box to confirm, a good file brings the import
    // window, and a cancelled question brings neither, so nothing is queued for it.
    if (!refusal.isEmpty()) {
        answerer->answer(QMessageBox::Ok);
    } else if (!path.isEmpty()) {
        // Each window is worked from its own event loop, as a user does.
        answerer->answer([&importParent, import](QWidget* window) {
            importParent = window->parentWidget();
            // The timer fires once the window runs its event loop, because the buttons have to be
            // clicked after the window has opened. The inner function copies window and import,
            // since this outer one has returned by then. With window as its context it is dropped
            // if the window goes away first.
            QTimer::singleShot(0, window, [window, import] {
                if (!import) {
                    window->findChild<QPushButton*>("pbCancel")->click();
                    return;
                }
                // The address file goes on to its field assignment first.
                QPushButton* next = window->findChild<QPushButton*>("pbNext");
                // Without pbNext it is the import from a database. Its closing message appears
                // during the click, so the answer is queued beforehand.
                if (!next) {
                    RVLModalAnswerer::instance()->answer(QMessageBox::Ok);
                    window->findChild<QPushButton*>("pbImport")->click();
                    return;
                }
                // The field assignment opens from within the click on pbNext below, so its handler
                // has to be in place before that.
                RVLModalAnswerer::instance()->answer([](QWidget* assignment) {
                    QTimer::singleShot(0, assignment, [assignment] {
                        auto* table = assignment->findChild<QTableWidget*>("twAssignTable");
                        // Entry 4 assigns the file's first column to the company name, the same
                        // entry that screenshot() picks for its company column. The address file
                        // has no other column to assign.
                        qobject_cast<QComboBox*>(table->cellWidget(0, 1))->setCurrentIndex(4);
                        RVLModalAnswerer::instance()->answer(QMessageBox::Ok);
                        assignment->findChild<QPushButton*>("pbImport")->click();
                    });
                });
                next->click();
            });
        });
    }
    // Returns after every window opened from the chooser has closed again, so the checks below see
    // the final state and importParent is still alive while the handler writes to it.
    QTest::mouseClick(chooser.findChild<QPushButton*>(source), Qt::LeftButton);

    QCOMPARE(answerer->pendingAnswers(), 0);
    if (!refusal.isEmpty())
        QVERIFY2(answerer->shownTexts().join('\n').contains(refusal), qPrintable(answerer->shownTexts().join('\n')));
    // The import window belongs to the chooser, unlike the refusal boxes of init(), which have no
    // parent.
    if (!path.isEmpty() && refusal.isEmpty())
        QCOMPARE(importParent, &chooser);
    QCOMPARE(chooser.isVisible(), outcome == -1);
    if (outcome != -1)
        QCOMPARE(chooser.result(), outcome);
    QCOMPARE(storedColumn("company").size(), companies);
    // The stored rows, the model's rows and the flag must agree: a cancelled or refused import
    // leaves no pending rows and does not mark the project as modified.
    QVERIFY(!m_project->modelCompany()->isDirty());
    QCOMPARE(m_project->modelCompany()->rowCount(), companies);
    QCOMPARE(modifiedProject, companies > 0);
}

void TestCompanyImportDB::chooserLooks()
{
    RVLCompanyImportSelectDialog chooser(m_project, nullptr);
    chooser.show();
    QVERIFY(QTest::qWaitForWindowExposed(&chooser));
    // Sources top to bottom, then Abbrechen; no text cut at this platform's
    // fonts.
    int top = -1;
    // The y positions must rise strictly, so two buttons side by side would fail as well as a
    // wrong order. A button narrower than its size hint would cut its text.
    for (const char* name : {"pbImportExternalData", "pbImportRavelundData", "pbImportSiteJournalData", "pbCancel"}) {
        auto* button = chooser.findChild<QPushButton*>(name);
        QVERIFY2(button, name);
        QVERIFY(button->y() > top);
        top = button->y();
        QVERIFY(button->width() >= button->sizeHint().width());
    }
    // Escape closes it as Abbrechen does.
    QTest::keyClick(&chooser, Qt::Key_Escape);
    QVERIFY(!chooser.isVisible());
    QCOMPARE(chooser.result(), int(QDialog::Rejected));
}

void TestCompanyImportDB::screenshot_data()
{
    QTest::addColumn<QString>("window");
    // The value picks the branch in screenshot() and becomes part of the picture's file name, so
    // it must be unique and fit for a file name.
    QTest::newRow("chooser") << "chooser";
    QTest::newRow("address file") << "addressfile";
    QTest::newRow("field assignment") << "fieldassign";
    QTest::newRow("project file") << "projectfile";
    QTest::newRow("project file, long texts, many rows") << "longtexts";
    QTest::newRow("address file, preview cut") << "addresscut";
}

void TestCompanyImportDB::screenshot()
{
    QFETCH(QString, window);
    // Without this variable the rows are skipped, so ordinary runs write no pictures. The folder
    // has to exist, as saving a picture does not create it.
    const QString target = qEnvironmentVariable("RVL_SCREENSHOT_DIR");
    if (target.isEmpty())
        QSKIP("set RVL_SCREENSHOT_DIR to keep a picture of the window");

    // A contact export as a mail program writes it.
    const QString csv = RVLTest::newTempDir() + "/kontakte.csv";
    {
        // The block closes the file and so writes it out before a dialog reads it.
        QFile file(csv);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QString("Firma;Vorname;Nachname;Straße;PLZ;Ort;Telefon;E-Mail\n"
                           "Holzbau Ried GmbH;Anna;Ried;Sägewerkstraße 4;4910;Ried im Innkreis;07752 81234;"
                           "office@holzbau-ried.at\n"
                           "\"Elektro Huber GmbH & Co. KG\";Franz;Huber;Industriezeile 17;4020;Linz;0732 771100;"
                           "f.huber@elektro-huber.at\n"
                           "Estrich & Boden;Maria;Gruber;Am Anger 2;4600;Wels;07242 5566;gruber@estrich.at\n")
                       .toUtf8());
    }
    // Owns the window whichever branch made it, and deletes it also when a check further down
    // leaves the function early.
    std::unique_ptr<QDialog> dialog;
    if (window == "chooser") {
        dialog.reset(new RVLCompanyImportSelectDialog(m_project, nullptr));
    } else if (window == "addressfile") {
        auto* address = new RVLCompanyImportDialog(m_project, csv, nullptr);
        address->findChild<QRadioButton*>("rbSemicolon")->click();
        dialog.reset(address);
    } else if (window == "fieldassign") {
        // This window is not shown; it just splits the file at the semicolons and supplies the
        // records for the field assignment, which is the window in the picture.
        RVLCompanyImportDialog address(m_project, csv, nullptr);
        address.findChild<QRadioButton*>("rbSemicolon")->click();
        auto* assign = new RVLCompanyImportFieldAssignDialog(m_project, address.records(), address.columnCount(), 1,
                                                             nullptr);
        auto* table = assign->findChild<QTableWidget*>("twAssignTable");
        // One entry for each of the eight columns of the file, in their order: Firma 4, Vorname 2,
        // Nachname 3, Straße 5, PLZ 6, Ort 7, Telefon 8, E-Mail 11. The numbers are the places in
        // AddressColumns counted from 1; telefax 9 and mobile 10 are not in the file.
        const int fields[] = {4, 2, 3, 5, 6, 7, 8, 11};
        for (int row = 0; row < 8; ++row)
            qobject_cast<QComboBox*>(table->cellWidget(row, 1))->setCurrentIndex(fields[row]);
        assign->updateAssignedFields();
        assign->flagComboboxItems();
        assign->findChild<QPushButton*>("pbNextRecord")->click();
        dialog.reset(assign);
    } else if (window == "longtexts") {
        QList<QPair<QString, QString>> companies;
        for (int i = 1; i <= 500; ++i)
            companies.append({QString("Holzbau Ried %1 GmbH").arg(i), "Zimmerei"});
        // Index 498 of 500 gets position 2 and index 497 position 3, so both long names are near
        // the top of the list, inside the picture. The first has about 1.16 million characters in
        // one line, the second 300 short lines.
        companies[498].first = QString("Elektro Huber GmbH & Co. KG, Industriezeile 17, 4020 Linz ").repeated(20000);
        companies[497].first = QString("Estrich & Boden\nAm Anger 2\n4600 Wels\n").repeated(100);
        auto* db = new RVLCompanyImportDBDialog(m_project, nullptr);
        QCOMPARE(db->init(makeProjectFile(companies), 0), 0);
        db->findChild<QPushButton*>("pbClearCompanySelection")->click();
        // Checks row 2, the name with many lines, through the model, so the picture shows a
        // checked row among unchecked ones.
        db->findChild<QTableView*>("twSelectCompanies")
            ->model()
            ->setData(db->findChild<QTableView*>("twSelectCompanies")->model()->index(2, 0), Qt::Checked,
                      Qt::CheckStateRole);
        dialog.reset(db);
    } else if (window == "addresscut") {
        const QString wide = RVLTest::newTempDir() + "/breit.csv";
        // A line of 1500 fields, written 1500 times, makes 2.25 million fields, far more than a
        // preview can show.
        QByteArray line;
        for (int column = 0; column < 1500; ++column)
            line += "Feld " + QByteArray::number(column) + ';';
        QVERIFY(RVLTest::writeFile(wide, (line + '\n').repeated(1500)));
        auto* address = new RVLCompanyImportDialog(m_project, wide, nullptr);
        address->findChild<QRadioButton*>("rbSemicolon")->click();
        dialog.reset(address);
    } else {
        // What is left is "projectfile". A new name in screenshot_data() without a branch of its
        // own would end up here too.
        auto* db = new RVLCompanyImportDBDialog(m_project, nullptr);
        QCOMPARE(db->init(makeProjectFile({{"Holzbau Ried GmbH", "Zimmerei"},
                                           {"Elektro Huber GmbH & Co. KG", "Elektroinstallation"},
                                           {"Estrich & Boden", "Estrich"}}),
                          0),
                 0);
        dialog.reset(db);
    }
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    // Lets the event loop run for another 100 ms, so that late layout and painting are done before
    // the picture is taken.
    QTest::qWait(100);
    QVERIFY(dialog->grab().save(target + "/companyimport-" + window + ".png"));
}

// The program is started either as the test or, through childLines(), as the child that runs
// childMain(). The class is declared in a .cpp file, so the output of moc has to be included after
// it.
RVL_TEST_MAIN_WITH_CHILD(TestCompanyImportDB, childMain)
#include "tst_companyimportdb.moc"
