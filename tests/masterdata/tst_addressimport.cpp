/*
 * Drives the address import of the company list from file to database through its real dialogs,
 * writer and project. Each data row starts with a new project and temporary folder, writes a file
 * or builds records, operates the widgets by object name, and then compares messages, model and
 * stored rows. Modal boxes would block, so their answers are queued in RVLModalAnswerer before the
 * action that opens them, and the cleanup demands that none is left over. Running out of memory
 * during reading is tried in a second process of the same program, which reports through its
 * standard output.
 */
#include "RVLProjectFixture.h"
#include "RVLTestPictures.h"
#include "RVLTestSupport.h"

#include "masterdata/RVLCompanyImportDialog.h"
#include "masterdata/RVLCompanyImportFieldAssignDialog.h"
#include "masterdata/RVLCompanyImportSelectDialog.h"
#include "masterdata/RVLCompanyImportWriter.h"
#include "project/RVLGlobals.h"
#include "project/RVLProject.h"
#include "project/RVLSqlTableModel.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSpinBox>
#include <QHeaderView>
#include <QSqlQuery>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <new>

#include <malloc.h>
#include <sys/stat.h>

using Records = QList<QStringList>;

namespace {

// Used three ways: the child shows it once before the limit applies, the parent expects it in the
// child's output, and the writer test compares it with the box of a failed commit. One constant
// holds all three to the same wording.
const QString OutOfMemory = "Für diesen Import reicht der Arbeitsspeicher nicht. Es wurden keine Firmen importiert; "
                            "die Firmenliste ist unverändert.";


// Child: imports the address file with the address space limited to what it
// holds plus the headroom in MB, from the step the parent names on (before
// the file is read, or before Next makes the records); prints what came of
// it.
int childMain(const QStringList& args)
{
    // Every thread allocates from the one heap under the limit.
    ::mallopt(M_ARENA_MAX, 1);
    // The parent passes step, path and headroom in this order. Of the steps only "reading" is
    // asked for by name; any other value means that the file is read without a limit and the limit
    // applies from the click on Next.
    const QString step = args.value(0);
    const QString path = args.value(1);
    // Shifting by 20 turns MB into bytes: 24 becomes 25,165,824 and 48 becomes 50,331,648.
    const qint64 headroom = args.value(2).toLongLong() << 20;
    RVLProject project;
    if (!project.createProject())
        return 3;
    // Fonts and style are loaded before the limit, as a running program has
    // them.
    {
        // The box carries the very text expected later and is not modal, so that show() returns
        // and processEvents() paints it. It is gone at the end of the block, before anything is
        // limited.
        QMessageBox box(QMessageBox::Warning, "Firmen-Import", OutOfMemory);
        box.setWindowModality(Qt::NonModal);
        box.show();
        QApplication::processEvents();
    }
    // Queued before the dialog exists, because a refusal while reading shows its box from within
    // the constructor. If the records were made after all, the next modal widget would be a dialog
    // and not a box; it is rejected, so the child ends with an output that does not match instead
    // of waiting for a user.
    RVLModalAnswerer::instance()->answer([](QWidget* widget) {
        if (auto* box = qobject_cast<QMessageBox*>(widget))
            box->button(QMessageBox::Ok)->click();
        else
            qobject_cast<QDialog*>(widget)->reject();
    });
    // The constructor below reads the file, so for this step the limit has to be in force before
    // it runs. The other step must get past the constructor unhindered and is limited only after
    // the file was accepted.
    if (step == "reading")
        RVLTest::limitAddressSpace(headroom);
    {
        RVLCompanyImportDialog dialog(&project, path, nullptr);
        // The printed lines are the child's whole report, in the fixed order ACCEPTED, RESULT,
        // STORED, BOX. RESULT is missing when the file was refused. The parent compares the
        // complete list, so an additional line or another order fails the test.
        std::printf("ACCEPTED %d\n", int(dialog.fileAccepted()));
        if (dialog.fileAccepted()) {
            RVLTest::limitAddressSpace(headroom);
            dialog.findChild<QPushButton*>("pbNext")->click();
            std::printf("RESULT %d\n", dialog.result());
        }
    }
    // Done once the dialog is destroyed: counting the rows and printing are not part of the step
    // under trial and must not fail for want of memory themselves.
    RVLTest::limitAddressSpace(-1);
    std::printf("STORED %d\n", RVLTest::storedRows("company"));
    for (const RVLShownBox& box : RVLModalAnswerer::instance()->shown())
        std::printf("BOX %s\n", qPrintable(box.text));
    // Standard output to a pipe is buffered in blocks. Flushing before the project is closed hands
    // the report to the parent even if closing should go wrong; the exit status then tells of that
    // separately.
    std::fflush(stdout);
    project.closeProject();
    return 0;
}

} // namespace

// Companies from an address file: reading with line ends and encodings,
// the quote-aware split into records and fields, the preview, and the field
// assignment that creates the companies as one unit.
class TestAddressImport : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls init() and cleanup() around each data row, not just around each test function,
    // so rows share neither project nor folder.
    void init();
    void cleanup();

    // QtTest pairs the slots by name: a slot ending in _data fills the table, and the slot of the
    // same name without the ending runs once per row. Renaming one of a pair without the other
    // cuts the test off from its rows.
    void initString_data();
    void initString();
    void parse_data();
    void parse();
    void fileToRecords_data();
    void fileToRecords();
    void encodings_data();
    void encodings();
    void toldAfterReading_data();
    void toldAfterReading();
    void previewFollowsSeparator();
    void previewColumnWidths_data();
    void previewColumnWidths();
    void highestLineNumberFits();
    void unreadableFile_data();
    void unreadableFile();
    void manyColumns_data();
    void manyColumns();
    void sizeBound_data();
    void sizeBound();
    void largeFiles_data();
    void largeFiles();
    void recordsPastThePreview_data();
    void recordsPastThePreview();
    void fileWithoutRecords_data();
    void fileWithoutRecords();
    void refusedFileEndsTheImport_data();
    void refusedFileEndsTheImport();
    void tooManyRecords_data();
    void tooManyRecords();
    void memoryRunsOut_data();
    void memoryRunsOut();

    void focusOutTakesTheField();
    void wheelColours();
    void paging();
    void cutToWidth_data();
    void cutToWidth();
    void importFromSecondLine();
    void higherColumnWins();
    void nothingAssigned();
    void cancelWritesNothing_data();
    void cancelWritesNothing();
    void failingSubmitTakesEverythingBack();
    void failedImportKeepsPendingCompanies();
    void importOutOfMemoryWritesNothing();
    void nextRunsTheAssignment_data();
    void nextRunsTheAssignment();

private:
    QString writeFile(const QByteArray& bytes);
    static QComboBox* choice(RVLCompanyImportFieldAssignDialog& dialog, int row);
    static void assign(RVLCompanyImportFieldAssignDialog& dialog, int row, int field);
    static QPushButton* button(QWidget* dialog, const char* name);
    static QTableView* preview(QWidget* dialog);
    static QString previewCell(QWidget* dialog, int row, int column);
    // Answers the next message box with Ok and notes its parent.
    static void pressOk(QWidget** parent);
    int storedCompanies();
    QStringList storedColumn(const QString& column);

    // Owned by the fixture: made in init() and deleted in cleanup(). Dialogs and writers get the
    // bare pointer, so they have to be gone before cleanup; as locals of the test functions they
    // are.
    RVLProject* m_project = nullptr;
    QString m_folder;
};

// Puts project, folder and the two globals into a known state. Several tests read modifiedProject
// to prove that a refused or cancelled import left the project unmarked, which means something
// only if it starts out false.
void TestAddressImport::init()
{
    m_project = new RVLProject;
    QVERIFY(m_project->createProject());
    m_folder = RVLTest::newTempDir();
    modifiedProject = false;
    showToolTips = true;
}

// The first check serves every test: an answer still queued means that a box the test expected
// never appeared. That is why tests may queue answers without counting afterwards whether all were
// used. Answers and noted boxes are then dropped, so that shown() starts empty for the next row,
// and settings stored during the row go too.
void TestAddressImport::cleanup()
{
    QCOMPARE(RVLModalAnswerer::instance()->pendingAnswers(), 0);
    RVLModalAnswerer::instance()->clearAnswers();
    RVLModalAnswerer::instance()->clearShown();
    m_project->closeProject();
    delete m_project;
    QSettings().clear();
}

QString TestAddressImport::writeFile(const QByteArray& bytes)
{
    // Counts on across all tests of the process, so a second file written in the same folder never
    // replaces the first. The name is empty when writing failed; tests with big files check for
    // that before they go on.
    static int count = 0;
    const QString path = m_folder + QString("/adressen%1.csv").arg(++count);
    return RVLTest::writeFile(path, bytes) ? path : QString();
}

// Column 0 of the table shows the record's text and column 1 holds the box with the fields of the
// company list. The row must exist: for a missing one there is no cell widget and the result is
// null.
QComboBox* TestAddressImport::choice(RVLCompanyImportFieldAssignDialog& dialog, int row)
{
    return qobject_cast<QComboBox*>(dialog.findChild<QTableWidget*>("twAssignTable")->cellWidget(row, 1));
}

// Chooses the field in the row's box and leaves the box as a user does, by
// moving on to another widget.
void TestAddressImport::assign(RVLCompanyImportFieldAssignDialog& dialog, int row, int field)
{
    // The choice takes effect when the box loses the focus, hence focus first, then the index,
    // then the focus to a button, which is not clicked by that. Qt sends focus events only within
    // the active window, so tests that rely on this show the dialog and wait for its activation
    // first. The index is the field's place in the list: 0 for none, 4 for "Firma", 6 for the
    // postcode, 7 for the town.
    QComboBox* box = choice(dialog, row);
    box->setFocus();
    box->setCurrentIndex(field);
    button(&dialog, "pbFirstRecord")->setFocus();
}

QPushButton* TestAddressImport::button(QWidget* dialog, const char* name)
{
    return dialog->findChild<QPushButton*>(name);
}

QTableView* TestAddressImport::preview(QWidget* dialog)
{
    return dialog->findChild<QTableView*>("tableViewPreview");
}

// An index outside the model, a cell without a value and an empty text all come back as an empty
// string here. Where the difference matters, a test asks the model itself, as
// previewFollowsSeparator() does with isValid().
QString TestAddressImport::previewCell(QWidget* dialog, int row, int column)
{
    const QAbstractItemModel* model = preview(dialog)->model();
    return model->data(model->index(row, column)).toString();
}

void TestAddressImport::pressOk(QWidget** parent)
{
    // The pointer is captured by value and written through when the box appears, so the caller's
    // variable has to live until then. The parent is noted while the box is still open, as the box
    // may no longer exist afterwards. The cast is unchecked: this answer is only for places where
    // a message box comes next.
    RVLModalAnswerer::instance()->answer([parent](QWidget* box) {
        *parent = box->parentWidget();
        static_cast<QMessageBox*>(box)->button(QMessageBox::Ok)->click();
    });
}

// Asks the database and not the model, so companies merely pending in the model do not count. A
// failed query gives -1, which no test can mistake for an empty table. A connection sees its own
// open transaction, so the count alone does not prove a commit; tests that need this proof look at
// transactionDepth() as well.
int TestAddressImport::storedCompanies()
{
    QSqlQuery query(RVLProject::database());
    return query.exec("SELECT COUNT(*) FROM company") && query.next() ? query.value(0).toInt() : -1;
}

// Sorted by pos, the place in the company list, so the values can be compared with the order of
// the records in the file.
QStringList TestAddressImport::storedColumn(const QString& column)
{
    return RVLTest::storedColumn("company", column, "pos");
}

// --- reading and parsing -------------------------------------------------------

void TestAddressImport::initString_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("normalised");
    QTest::newRow("empty") << "" << "\n";
    QTest::newRow("no final line feed") << "a,b" << "a,b\n";
    QTest::newRow("final line feed kept") << "a,b\n" << "a,b\n";
    QTest::newRow("two final line feeds") << "a\n\n" << "a\n\n";
    QTest::newRow("CR LF") << "a\r\nb\r\n" << "a\nb\n";
    QTest::newRow("lone CR stays") << "a\rb\rc" << "a\rb\rc\n";
    QTest::newRow("CR CR LF") << "a\r\r\n" << "a\r\n";
}

void TestAddressImport::initString()
{
    QFETCH(QString, text);
    QFETCH(QString, normalised);
    // The dialog reads its file on construction. One plain record lets that pass without a box, so
    // the function can be called on its own; the file's content plays no part in the result.
    RVLCompanyImportDialog dialog(m_project, writeFile("x\n"), nullptr);
    QCOMPARE(dialog.initString(text), normalised);
}

// The texts end in a line feed, as initString() leaves them; the one exception is the empty text,
// which must give no record at all. A line feed outside quotes ends a record, and n separators
// outside quotes make n + 1 fields, so "a;b;" has three.
void TestAddressImport::parse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<Records>("records");
    QTest::addColumn<bool>("endedInsideQuotes");

    QTest::newRow("quoted separator and doubled quotes")
        << "Name,\"Müller, Hans\",\"Straße \"\"A\"\"\"\n" << ","
        << Records{{"Name", "Müller, Hans", "Straße \"A\""}} << false;
    // A quote in the middle of a field switches quoting on as well. In ab"c,d"e the comma lies
    // between the two quotes and is text, the quotes themselves are dropped, and the single field
    // abc,de remains.
    QTest::newRow("quotes inside a field") << "ab\"c,d\"e\n" << "," << Records{{"abc,de"}} << false;
    QTest::newRow("semicolon, last field empty") << "a;b;\n" << ";" << Records{{"a", "b", ""}} << false;
    QTest::newRow("only a semicolon") << ";\n" << ";" << Records{{"", ""}} << false;
    QTest::newRow("comma is text with semicolons") << "a,b;c\n" << ";" << Records{{"a,b", "c"}} << false;
    QTest::newRow("tab") << "a\tb c\t\n" << "\t" << Records{{"a", "b c", ""}} << false;
    QTest::newRow("other separator") << "a|\"b|c\"|d\n" << "|" << Records{{"a", "b|c", "d"}} << false;
    // With the quote as separator nothing is left to quote with: the three quotes in a"b""c,d part
    // four fields, the third of them empty, and the comma is ordinary text.
    QTest::newRow("quote as separator never quotes")
        << "a\"b\"\"c,d\n" << "\"" << Records{{"a", "b", "", "c,d"}} << false;
    QTest::newRow("line feed inside quotes continues the record")
        << "\"Haupt\nstraße\",1\nzwei\n" << "," << Records{{"Haupt\nstraße", "1"}, {"zwei"}} << false;
    QTest::newRow("empty line") << "a\n\nb\n" << "," << Records{{"a"}, {""}, {"b"}} << false;
    QTest::newRow("blanks are kept") << " a , b \n" << "," << Records{{" a ", " b "}} << false;
    QTest::newRow("lone CR is text") << "a\rb,c\n" << "," << Records{{"a\rb", "c"}} << false;
    QTest::newRow("NUL is text") << QString("a") + QChar(0) + "b,c\n" << ","
                                 << Records{{QString("a") + QChar(0) + "b", "c"}} << false;
    // The quote before 24 is never closed, so everything after it, line feeds included, belongs to
    // the second record. That record never ends and is dropped; only the first one is returned,
    // and the flag tells of the loss.
    QTest::newRow("ends inside quotes") << "a,b\nc,\"24 Monitor\nd,e\n" << "," << Records{{"a", "b"}} << true;
    QTest::newRow("quote closed at the very end") << "a,\"b\"\n" << "," << Records{{"a", "b"}} << false;
    QTest::newRow("empty text") << "" << "," << Records{} << false;
}

void TestAddressImport::parse()
{
    QFETCH(QString, text);
    QFETCH(QString, separator);
    QFETCH(Records, records);
    QFETCH(bool, endedInsideQuotes);

    RVLCompanyImportDialog dialog(m_project, writeFile("x\n"), nullptr);
    // The comma is in force from the start and needs no click. Any character without a radio
    // button of its own goes through "Andere", whose line edit takes typing only after its radio
    // button was chosen.
    if (separator == ";") {
        dialog.findChild<QRadioButton*>("rbSemicolon")->click();
    } else if (separator == "\t") {
        dialog.findChild<QRadioButton*>("rbTabStop")->click();
    } else if (separator != ",") {
        dialog.findChild<QRadioButton*>("rbOther")->click();
        QTest::keyClicks(dialog.findChild<QLineEdit*>("leSeparator"), separator);
    }
    QCOMPARE(dialog.separator(), separator.at(0));

    // Called directly with the row's text: neither decoding nor initString() comes before it here.
    // The whole way from the bytes is covered by fileToRecords().
    const Records parsed = dialog.parse(text);
    QCOMPARE(parsed, records);
    // QString compares a null string equal to an empty one, so the comparison above would not
    // notice null fields. The difference counts further on, because Qt writes a null string to the
    // database as NULL.
    for (const QStringList& record : parsed) {
        for (const QString& field : record)
            QVERIFY(!field.isNull());
    }
    // The flag belongs to the most recent split, so it is read after the call to parse(); the file
    // of the constructor was split before and left its own value.
    QCOMPARE(dialog.endedInsideQuotes(), endedInsideQuotes);
}

// Here the bytes take the whole way: decoding, line ends, split. The line ends are settled before
// the split, so a CR LF inside quotes reaches the field as a bare LF as well.
void TestAddressImport::fileToRecords_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<Records>("records");

    QTest::newRow("CR LF") << QByteArray("a,b\r\nc,d\r\n") << Records{{"a", "b"}, {"c", "d"}};
    QTest::newRow("CR LF inside quotes becomes LF")
        << QByteArray("\"x\r\ny\",z\r\n") << Records{{"x\ny", "z"}};
    QTest::newRow("lone CR inside quotes stays")
        << QByteArray("\"x\ry\",z\n") << Records{{"x\ry", "z"}};
    // Without any LF there is no end of a record except the one added at the end. The text is cut
    // at its two commas only: "a", "b\rc" and "d\r".
    QTest::newRow("lone CR lines are one record") << QByteArray("a,b\rc,d\r") << Records{{"a", "b\rc", "d\r"}};
    QTest::newRow("no final line feed") << QByteArray("a,b\nc") << Records{{"a", "b"}, {"c"}};
    // The first line feed ends the record a,b and the second ends an empty one, which counts as a
    // record with one empty field. Files made of nothing but blank lines are treated differently,
    // see fileWithoutRecords_data().
    QTest::newRow("two final line feeds") << QByteArray("a,b\n\n") << Records{{"a", "b"}, {""}};
    // The length 8 is given explicitly, because a QByteArray made from a plain literal would stop
    // at the NUL after the first letter.
    QTest::newRow("NUL byte") << QByteArray("a\0b,c\nd\n", 8)
                              << Records{{QString("a") + QChar(0) + "b", "c"}, {"d"}};
}

void TestAddressImport::fileToRecords()
{
    QFETCH(QByteArray, bytes);
    QFETCH(Records, records);
    RVLCompanyImportDialog dialog(m_project, writeFile(bytes), nullptr);
    QCOMPARE(dialog.records(), records);
}

// Item 0 of the codec box is UTF-8 and item 1 the Windows encoding. A byte-order mark outranks the
// choice: the rows with a mark give the same text under both items, and the mark itself does not
// show up in the first field.
void TestAddressImport::encodings_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("codecItem");
    QTest::addColumn<QString>("firstField");

    const QByteArray bom8("\xef\xbb\xbf");
    QTest::newRow("UTF-8") << QString("Müller,Bau\n").toUtf8() << 0 << "Müller";
    QTest::newRow("UTF-8 with BOM") << bom8 + QString("Müller,Bau\n").toUtf8() << 0 << "Müller";
    QTest::newRow("UTF-8 with BOM, Windows chosen") << bom8 + QString("Müller,Bau\n").toUtf8() << 1 << "Müller";
    // The contrast to the row above: without a mark the choice is obeyed, even if it is the wrong
    // one. The ü is C3 BC in UTF-8, and these two bytes read one by one are Ã and ¼.
    QTest::newRow("UTF-8 read as Windows") << QString("Müller,Bau\n").toUtf8() << 1 << QString::fromUtf8("MÃ¼ller");
    // The bytes 80, 84, 93 and 96 are euro sign, quotation marks and dash in windows-1252 but
    // control characters in Latin-1, so this row tells the two encodings apart. The umlauts in the
    // next row have the same codes in both.
    QTest::newRow("windows-1252 euro and quotes")
        << QByteArray("\x80 5 \x84Neu\x93 \x96 Bau,x\n") << 1 << QString::fromUtf8("€ 5 „Neu“ – Bau");
    QTest::newRow("Latin-1 umlauts") << QByteArray("\xc4\xd6\xdc\xe4\xf6\xfc\xdf,x\n") << 1 << "ÄÖÜäöüß";

    // Built by hand as the mark FF FE followed by the low byte and then the high byte of every
    // code unit: ü, U+00FC, becomes FC 00.
    QByteArray utf16le("\xff\xfe");
    for (const QChar c : QString("Müller,Bau\n"))
        utf16le += char(c.unicode() & 0xff), utf16le += char(c.unicode() >> 8);
    QTest::newRow("UTF-16 with BOM") << utf16le << 0 << "Müller";
    QTest::newRow("UTF-16 with BOM, Windows chosen") << utf16le << 1 << "Müller";
}

void TestAddressImport::encodings()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, codecItem);
    QFETCH(QString, firstField);

    RVLCompanyImportDialog dialog(m_project, writeFile(bytes), nullptr);
    // Setting the index that is already current sends no signal, so the rows with item 0 check
    // what the constructor read; the others make the dialog read the file again.
    dialog.findChild<QComboBox*>("cbxCodec")->setCurrentIndex(codecItem);
    QCOMPARE(dialog.records().value(0).value(0), firstField);
    QCOMPARE(previewCell(&dialog, 0, 0), firstField);
    // Back to the first item, the file is read anew as UTF-8.
    dialog.findChild<QComboBox*>("cbxCodec")->setCurrentIndex(0);
    QCOMPARE(dialog.codecName(), QString("UTF-8"));
}

void TestAddressImport::toldAfterReading_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("records");
    QTest::addColumn<QString>("text");
    // Not one blank company.
    QTest::newRow("no records") << QByteArray("\n") << 0 << "Die Datei enthält keine Datensätze.";
    // The inch sign after 24 opens a quote that is never closed and swallows the line after it
    // too. Only the heading line was complete, hence one record and the singular wording.
    QTest::newRow("one record read")
        << QByteArray("Name,Artikel\nBau,24\" Monitor\nHof,Tor\n") << 1
        << "Die Datei endet innerhalb eines Textes in Anführungszeichen. Es wurde 1 Datensatz gelesen; prüfen Sie "
           "die Vorschau.";
    QTest::newRow("three records read")
        << QByteArray("a\nb\nc\n\"d\n") << 3
        << "Die Datei endet innerhalb eines Textes in Anführungszeichen. Es wurden 3 Datensätze gelesen; prüfen Sie "
           "die Vorschau.";
}

// Shows that the box comes once for each reading of the file. It has the given parent and not the
// dialog, which is not on the screen while its constructor runs. What could be read stays usable:
// records and preview hold the complete ones.
void TestAddressImport::toldAfterReading()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, records);
    QFETCH(QString, text);

    QWidget parent;
    RVLModalAnswerer* answerer = RVLModalAnswerer::instance();
    QWidget* boxParent = nullptr;
    // Must precede the next line: the box opens inside the constructor, which returns only after
    // it was answered.
    pressOk(&boxParent);
    RVLCompanyImportDialog dialog(m_project, writeFile(bytes), &parent);
    QCOMPARE(answerer->shown().size(), 1);
    QCOMPARE(answerer->shown().at(0).icon, QMessageBox::Warning);
    QCOMPARE(answerer->shown().at(0).title, QString("Firmen-Import"));
    QCOMPARE(answerer->shown().at(0).text, text);
    QCOMPARE(boxParent, &parent);
    QCOMPARE(dialog.records().size(), records);
    QCOMPARE(preview(&dialog)->model()->rowCount(), records);

    // Reading again in another encoding tells it again; a separator change
    // only splits the same text anew.
    answerer->answer(QMessageBox::Ok);
    dialog.findChild<QComboBox*>("cbxCodec")->setCurrentIndex(1);
    QCOMPARE(answerer->shown().size(), 2);
    dialog.findChild<QRadioButton*>("rbSemicolon")->click();
    QCOMPARE(answerer->shown().size(), 2);
}

// Follows one text through several separators. The preview is as wide as its widest record: split
// by commas the first line has two fields, "Firma;Ort;Land" and "PLZ", split by semicolons it has
// three.
void TestAddressImport::previewFollowsSeparator()
{
    RVLCompanyImportDialog dialog(m_project, writeFile("Firma;Ort;Land,PLZ\nBau;Hof\n\"A;B\"\n"), nullptr);
    // Kept for the whole test, so the dialog has to refill this model on a change of separator and
    // not put another in its place.
    QAbstractItemModel* table = preview(&dialog)->model();
    auto* spin = dialog.findChild<QSpinBox*>("spinBoxFirstRow");
    auto* other = dialog.findChild<QLineEdit*>("leSeparator");
    QVERIFY(!other->isEnabled());
    QCOMPARE(table->rowCount(), 3);
    QCOMPARE(table->columnCount(), 2);
    QCOMPARE(spin->minimum(), 1);
    QCOMPARE(spin->maximum(), 3);
    QVERIFY(!(table->flags(table->index(0, 0)) & Qt::ItemIsEditable));

    dialog.findChild<QRadioButton*>("rbSemicolon")->click();
    QCOMPARE(table->columnCount(), 3);
    QCOMPARE(previewCell(&dialog, 0, 2), QString("Land,PLZ"));
    // Records shorter than the longest leave their cells empty.
    QCOMPARE(previewCell(&dialog, 2, 0), QString("A;B"));
    // A field the record does not have gives no value at all, which is not the same as an empty
    // text; previewCell() could not tell the two apart.
    QVERIFY(!table->index(2, 1).data().isValid());

    // "Andere:" with an empty line edit keeps the separator in force.
    dialog.findChild<QRadioButton*>("rbOther")->click();
    QVERIFY(other->isEnabled());
    QCOMPARE(dialog.separator(), QChar(';'));
    QTest::keyClicks(other, ",");
    QCOMPARE(dialog.separator(), QChar(','));
    QCOMPARE(previewCell(&dialog, 0, 1), QString("PLZ"));
    // Deleting the typed character changes nothing.
    QTest::keyClick(other, Qt::Key_Backspace);
    QCOMPARE(dialog.separator(), QChar(','));
    // Typed here and then left for the comma, the character stays in the line edit. Going back to
    // "Andere" therefore puts the semicolon in force at once, without any typing.
    QTest::keyClicks(other, ";");
    dialog.findChild<QRadioButton*>("rbComma")->click();
    QVERIFY(!other->isEnabled());
    dialog.findChild<QRadioButton*>("rbOther")->click();
    QCOMPARE(dialog.separator(), QChar(';'));
}

// The columns fit the texts of the first records, measured once when the
// preview is filled: a longer text further down does not widen its column
// (so that a thousand columns cost what ten do), and a column the user
// widened keeps its width while the dialog is laid out anew.
void TestAddressImport::previewColumnWidths_data()
{
    QTest::addColumn<int>("columns");
    QTest::newRow("contact export") << 11;
    QTest::newRow("a thousand columns") << 1000;
}

void TestAddressImport::previewColumnWidths()
{
    QFETCH(int, columns);
    // Exactly as many records as the preview shows, so the late text is in the preview, but in its
    // last row, far below the rows that are measured. The early text in the third record is among
    // the measured ones and must fit.
    const int records = RVLCompanyImportDialog::MaxPreviewRows;
    const QString early = "Holzbau Ried GmbH & Co. KG, Sägewerkstraße 4";
    const QString late = QString("Elektro Huber GmbH & Co. KG, Industriezeile 17 ").repeated(4);
    QByteArray text;
    for (int record = 0; record < records; ++record) {
        QStringList fields;
        for (int column = 0; column < columns; ++column)
            fields.append(QString("R%1-%2").arg(record).arg(column));
        if (record == 2) {
            fields[1] = early;
            fields[columns - 1] = early;
        }
        if (record == records - 1)
            fields[1] = late;
        text += fields.join(';').toUtf8() + '\n';
    }
    RVLCompanyImportDialog dialog(m_project, writeFile(text), nullptr);
    dialog.findChild<QRadioButton*>("rbSemicolon")->click();
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    QTableView* view = preview(&dialog);
    QCOMPARE(view->model()->columnCount(), columns);
    // Of the texts in the second and last columns, only the late one is cut;
    // every header fits.
    const QStringList cut = RVLTest::cutTexts(view, {1, columns - 1});
    QCOMPARE(cut.size(), 1);
    QVERIFY2(cut.first().contains(late), qPrintable(cut.first()));

    // The 150 pixels stand for a user's drag. Resizing the dialog and scrolling to the far corner
    // make the view lay itself out and show new cells; neither may set the width of the column
    // back.
    const int widened = view->columnWidth(1) + 150;
    view->horizontalHeader()->resizeSection(1, widened);
    dialog.resize(dialog.width() + 120, dialog.height() + 80);
    QApplication::processEvents();
    view->scrollTo(view->model()->index(records - 1, columns - 1));
    QApplication::processEvents();
    QCOMPARE(view->columnWidth(1), widened);
}

// The spin box gets its maximum from the number of records. Its size hint is worked out from its
// smallest and largest text, so a width of at least the hint leaves room for the five digits of
// 12345.
void TestAddressImport::highestLineNumberFits()
{
    RVLCompanyImportDialog dialog(m_project, writeFile(QByteArray("Firma\n").repeated(12345)), nullptr);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto* spin = dialog.findChild<QSpinBox*>("spinBoxFirstRow");
    QCOMPARE(spin->maximum(), 12345);
    QVERIFY(spin->width() >= spin->sizeHint().width());
}

void TestAddressImport::unreadableFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("missing file") << "missing";
    QTest::newRow("folder") << "folder";
    // Opened as a file, it would wait for a writer for ever.
    QTest::newRow("named pipe") << "pipe";
}

// Path missing, folder and pipe must all end alike: one box, no preview rows, a spin box from 0 to
// 0, and a dialog that says the file was not accepted. The caller has to ask for that, since the
// constructor itself returns normally.
void TestAddressImport::unreadableFile()
{
    QFETCH(QString, kind);
    QString unreadable = m_folder + "/fehlt.csv";
    if (kind == "folder") {
        unreadable = m_folder;
    } else if (kind == "pipe") {
        unreadable = m_folder + "/kontakte.csv";
        // mkfifo() is a C function and wants the path in the encoding of the file system. It
        // returns 0 on success; without this check a failed call would turn the row into a second
        // test of a missing file.
        QCOMPARE(::mkfifo(QFile::encodeName(unreadable).constData(), 0600), 0);
    }
    QWidget parent;
    RVLModalAnswerer* answerer = RVLModalAnswerer::instance();
    QWidget* boxParent = nullptr;
    pressOk(&boxParent);
    RVLCompanyImportDialog missing(m_project, unreadable, &parent);
    QCOMPARE(answerer->shown().size(), 1);
    QCOMPARE(answerer->shown().at(0).title, QString("Dateifehler"));
    QCOMPARE(answerer->shown().at(0).text, QString("Die Datei konnte nicht geöffnet werden."));
    QCOMPARE(boxParent, &parent);
    QCOMPARE(preview(&missing)->model()->rowCount(), 0);
    QCOMPARE(missing.findChild<QSpinBox*>("spinBoxFirstRow")->maximum(), 0);
    QCOMPARE(missing.findChild<QSpinBox*>("spinBoxFirstRow")->minimum(), 0);
    QVERIFY(!missing.fileAccepted());
    if (kind != "missing")
        return;

    // A file that goes away before the encoding is changed ends the dialog.
    const QString path = writeFile("a,b\n");
    RVLCompanyImportDialog dialog(m_project, path, &parent);
    // Changing the encoding reads the file from disk again, so removing it here makes the next
    // change fail. By then the dialog is visible and is itself the parent of the box. A dialog
    // never accepted has the result Rejected from the start, so it is the lost visibility that
    // proves it was ended.
    QVERIFY(QFile::remove(path));
    pressOk(&boxParent);
    dialog.show();
    dialog.findChild<QComboBox*>("cbxCodec")->setCurrentIndex(1);
    QCOMPARE(answerer->shown().last().title, QString("Dateifehler"));
    QCOMPARE(boxParent, &dialog);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
}

// --- files that would cost without bound -----------------------------------------

void TestAddressImport::manyColumns_data()
{
    QTest::addColumn<int>("columns");
    QTest::addColumn<QString>("separator");
    // QtTest compares the type of each value with the type declared for the column. The cast makes
    // a plain int of the constant, while adding 1 in the next row does so by itself.
    QTest::newRow("at the limit") << int(RVLCompanyImportDialog::MaxColumns) << ",";
    QTest::newRow("one past the limit") << RVLCompanyImportDialog::MaxColumns + 1 << ",";
    QTest::newRow("thousands, semicolons") << 5000 << ";";
}

void TestAddressImport::manyColumns()
{
    QFETCH(int, columns);
    QFETCH(QString, separator);
    const int limit = RVLCompanyImportDialog::MaxColumns;
    const int offered = qMin(columns, limit);
    QStringList fields;
    for (int column = 0; column < columns; ++column)
        fields.append(QString("f%1").arg(column));
    const QByteArray line = fields.join(separator).toUtf8() + '\n';
    // The first record has a single field, so the number of columns has to come from the widest
    // record and not from the first. Fields past the limit are dropped when the records are made.
    RVLCompanyImportDialog dialog(m_project, writeFile("kurz\n" + line + line), nullptr);
    if (separator == ";")
        dialog.findChild<QRadioButton*>("rbSemicolon")->click();

    QCOMPARE(dialog.records().size(), 3);
    QCOMPARE(dialog.records().at(1).size(), offered);
    QCOMPARE(dialog.records().at(1).last(), QString("f%1").arg(offered - 1));
    QCOMPARE(dialog.columnCount(), offered);
    QCOMPARE(preview(&dialog)->model()->columnCount(), offered);
    QCOMPARE(dialog.findChild<QLabel*>("lblDataPreview")->text().contains(QString::number(limit)), columns > limit);

    // The assignment offers the same columns, also when told of more, and
    // the last one offered is imported.
    RVLCompanyImportFieldAssignDialog assignment(m_project, dialog.records(), columns, 1, nullptr);
    QCOMPARE(assignment.findChild<QTableWidget*>("twAssignTable")->rowCount(), offered);
    choice(assignment, offered - 1)->setCurrentIndex(4);
    RVLModalAnswerer::instance()->answer(QMessageBox::Ok);
    button(&assignment, "pbImport")->click();
    QCOMPARE(storedColumn("company"), (QStringList{QString("f%1").arg(offered - 1), QString("f%1").arg(offered - 1)}));
}

namespace {

// The refusal of a file past the size bound, which it names.
QString tooLarge()
{
    return QString("Die Datei ist größer als 50 MB und wird nicht gelesen. Adressdateien sind viel kleiner; bitte "
                   "prüfen Sie, ob Sie die richtige Datei gewählt haben.");
}

} // namespace

void TestAddressImport::sizeBound_data()
{
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<bool>("read");
    QTest::newRow("a byte under 50 MB") << qint64(49999999) << true;
    QTest::newRow("50 MB") << qint64(50000000) << true;
    QTest::newRow("a byte over 50 MB") << qint64(50000001) << false;
}

// The bound is the one the refusal names, 50 MB as the user reads it: a
// file of 50,000,000 bytes is read, one byte more is refused.
void TestAddressImport::sizeBound()
{
    QFETCH(qint64, bytes);
    QFETCH(bool, read);
    const QByteArray head("Firma;");
    // Head, filling and line feed add up to the size exactly: for 50,000,000 bytes that is 6 +
    // 49,999,993 + 1. The dialog splits by commas at first, so the semicolon is text and the file
    // is one record with one field.
    const QString path = writeFile(head + QByteArray(int(bytes) - head.size() - 1, 'x') + '\n');
    QVERIFY(!path.isEmpty());
    QCOMPARE(QFileInfo(path).size(), bytes);

    QWidget parent;
    RVLModalAnswerer* answerer = RVLModalAnswerer::instance();
    // Queued only for the row that is refused. An answer queued for an accepted file would stay
    // unused and fail in cleanup().
    if (!read)
        answerer->answer(QMessageBox::Ok);
    RVLCompanyImportDialog dialog(m_project, path, &parent);
    QCOMPARE(answerer->shownTexts(), read ? QStringList() : QStringList{tooLarge()});
    QCOMPARE(dialog.records().size(), read ? 1 : 0);
}

void TestAddressImport::largeFiles_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("records");
    QTest::addColumn<int>("longestField");
    QTest::addColumn<QString>("box");

    const int fieldLimit = RVLCompanyImportDialog::MaxFieldLength;
    QTest::newRow("one byte over the size limit") << "over" << 0 << 0 << tooLarge();
    QTest::newRow("one field of 200,000 characters") << "long field" << 1 << fieldLimit << QString();
    QTest::newRow("quoted field of 200,000 characters") << "long quoted field" << 1 << fieldLimit << QString();
    QTest::newRow("more records than the preview shows") << "many lines" << 3000 << 4 << QString();
}

void TestAddressImport::largeFiles()
{
    QFETCH(QString, kind);
    QFETCH(int, records);
    QFETCH(int, longestField);
    QFETCH(QString, box);

    QString path;
    if (kind == "over") {
        // Sparse: nothing of it is read.
        path = writeFile("a,b\n");
        QFile file(path);
        QVERIFY(file.resize(RVLCompanyImportDialog::MaxFileBytes + 1));
    } else if (kind == "long field") {
        path = writeFile(QByteArray(200000, 'x') + ",b\n");
    } else if (kind == "long quoted field") {
        // The quoted text has 100,000 x, a line feed, a doubled quote and 100,000 y, which is
        // 200,002 characters once the doubled quote has become one. The cut to the longest field
        // allowed has to work across both, and the closing quote must still be found, or the
        // record would not be complete.
        path = writeFile('"' + QByteArray(100000, 'x') + "\n\"\"" + QByteArray(100000, 'y') + "\",b\n");
    } else {
        QByteArray lines;
        for (int i = 1; i <= records; ++i)
            lines += QByteArray::number(i) + ",Bau\n";
        path = writeFile(lines);
    }
    QVERIFY(!path.isEmpty());

    QWidget parent;
    RVLModalAnswerer* answerer = RVLModalAnswerer::instance();
    if (!box.isEmpty())
        answerer->answer(QMessageBox::Ok);
    RVLCompanyImportDialog dialog(m_project, path, &parent);
    QCOMPARE(answerer->shownTexts(), box.isEmpty() ? QStringList() : QStringList{box});
    QCOMPARE(dialog.records().size(), records);
    int longest = 0;
    for (const QStringList& record : dialog.records()) {
        for (const QString& field : record)
            longest = qMax(longest, field.size());
    }
    QCOMPARE(longest, longestField);
    // The preview stops at its row limit while the spin box and the label speak of all records: of
    // 3000, each can be chosen as the first to import although only the first rows are shown.
    const int previewRows = qMin(records, int(RVLCompanyImportDialog::MaxPreviewRows));
    QCOMPARE(preview(&dialog)->model()->rowCount(), previewRows);
    QCOMPARE(dialog.findChild<QSpinBox*>("spinBoxFirstRow")->maximum(), records);
    QCOMPARE(dialog.findChild<QLabel*>("lblDataPreview")->text(),
             previewRows < records ? QString("Datenvorschau: die ersten %1 von %2 Datensätzen").arg(previewRows).arg(records)
                                   : QString("Datenvorschau"));
    if (records == 0)
        return;

    // Every record becomes a company, in file order; a field cut when read
    // is still longer than the company name and counted as cut.
    RVLCompanyImportFieldAssignDialog assignment(m_project, dialog.records(), dialog.columnCount(), 0, nullptr);
    choice(assignment, 0)->setCurrentIndex(4);
    answerer->answer(QMessageBox::Ok);
    // 128 characters is what the company name holds. The import always reports the number of
    // companies; a second box follows only if texts were cut, so a second answer is queued only
    // then.
    if (longestField > 128)
        answerer->answer(QMessageBox::Ok);
    button(&assignment, "pbImport")->click();
    QCOMPARE(storedCompanies(), records);
    const QStringList companies = storedColumn("company");
    if (kind == "many lines") {
        QCOMPARE(companies.first(), QString("1"));
        QCOMPARE(companies.last(), QString::number(records));
        // Committed, while the company list is still read only as far as
        // shown: a new transaction can begin, and its rollback keeps them.
        QVERIFY(m_project->modelCompany()->canFetchMore());
        QCOMPARE(m_project->transactionDepth(), 0);
        QSqlQuery transaction(RVLProject::database());
        // SQLite refuses BEGIN while a transaction is open on the connection. That it succeeds
        // shows the import was committed, and the count after ROLLBACK shows that the companies
        // were not part of this new transaction.
        QVERIFY(transaction.exec("BEGIN TRANSACTION"));
        QVERIFY(transaction.exec("ROLLBACK TRANSACTION"));
        QCOMPARE(storedCompanies(), records);
    } else {
        QCOMPARE(companies.first().size(), 128);
        QCOMPARE(answerer->shownTexts().last(),
                 QString("Für 1 Adressfelder wurden Texte gekürzt, da sie für die Firmenliste zu lang waren."));
    }
}

// A file of blanks and line breaks alone has no records, although an empty line among others
// counts as one. Without this distinction the last row would offer several blank companies for
// import.
void TestAddressImport::fileWithoutRecords_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("0 bytes") << QByteArray();
    QTest::newRow("only a UTF-8 byte-order mark") << QByteArray("\xef\xbb\xbf");
    QTest::newRow("only a UTF-16 byte-order mark") << QByteArray("\xff\xfe");
    QTest::newRow("only a line break") << QByteArray("\n");
    QTest::newRow("only CR LF") << QByteArray("\r\n");
    QTest::newRow("blanks and line breaks") << QByteArray(" \n\t\r\n\n");
}

void TestAddressImport::fileWithoutRecords()
{
    QFETCH(QByteArray, bytes);
    RVLModalAnswerer* answerer = RVLModalAnswerer::instance();
    answerer->answer(QMessageBox::Ok);
    RVLCompanyImportDialog dialog(m_project, writeFile(bytes), nullptr);
    QCOMPARE(answerer->shownTexts(), QStringList{"Die Datei enthält keine Datensätze."});
    QVERIFY(!dialog.fileAccepted());
    QVERIFY(dialog.records().isEmpty());
    QCOMPARE(preview(&dialog)->model()->rowCount(), 0);
    QCOMPARE(dialog.findChild<QSpinBox*>("spinBoxFirstRow")->maximum(), 0);

    // A separator change finds no record either, and an assignment of the
    // (no) records imports nothing.
    dialog.findChild<QRadioButton*>("rbSemicolon")->click();
    QVERIFY(dialog.records().isEmpty());
    RVLCompanyImportFieldAssignDialog assignment(m_project, dialog.records(), dialog.columnCount(), 0, nullptr);
    answerer->answer(QMessageBox::Ok);
    button(&assignment, "pbImport")->click();
    QCOMPARE(storedCompanies(), 0);
    QVERIFY(!modifiedProject);
}

// A file that cannot serve is told about, and the import ends with the box:
// no dialog follows, the chooser closes, nothing is written.
void TestAddressImport::refusedFileEndsTheImport_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("box");

    const QString noRecords = "Die Datei enthält keine Datensätze.";
    QTest::newRow("0 bytes") << "file" << QByteArray() << noRecords;
    QTest::newRow("blanks and line breaks") << "file" << QByteArray(" \n\t\r\n\n") << noRecords;
    QTest::newRow("open quote before the first record ends")
        << "file" << QByteArray("Firma,\"Bau\nHof,Linz\n") << QString("Die Datei endet innerhalb eines Textes in "
                                                                     "Anführungszeichen und enthält keinen vollständigen "
                                                                     "Datensatz.");
    QTest::newRow("over the size limit") << "sparse" << QByteArray() << tooLarge();
    QTest::newRow("named pipe") << "pipe" << QByteArray() << "Die Datei konnte nicht geöffnet werden.";
}

void TestAddressImport::refusedFileEndsTheImport()
{
    QFETCH(QString, kind);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, box);

    // One company is stored beforehand, so "nothing written" can be told from "everything lost":
    // at the end exactly this one must be in the table and in the model, with no change pending.
    QVERIFY(m_project->appendCompany("Bestand") >= 0);
    QVERIFY(m_project->modelCompany()->submitAll(true));
    QString path;
    if (kind == "pipe") {
        path = m_folder + "/kontakte.csv";
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else {
        path = writeFile(bytes);
        if (kind == "sparse")
            QVERIFY(QFile(path).resize(RVLCompanyImportDialog::MaxFileBytes + 1));
    }

    RVLCompanyImportSelectDialog chooser(m_project, nullptr);
    chooser.show();
    QVERIFY(QTest::qWaitForWindowExposed(&chooser));
    RVLModalAnswerer* answerer = RVLModalAnswerer::instance();
    // The counter runs on over the whole program, so its value before the click is kept and
    // compared. A window for which no answer was queued would raise it.
    const int unexpected = answerer->unexpectedCount();
    // Answers are used in the order they are queued: first the question for the file, then the box
    // with the refusal.
    answerer->answerFileDialog(path);
    QWidget* boxParent = nullptr;
    pressOk(&boxParent);
    button(&chooser, "pbImportExternalData")->click();

    // The file question and the box, and no window after them.
    QCOMPARE(answerer->pendingAnswers(), 0);
    QCOMPARE(answerer->unexpectedCount(), unexpected);
    QCOMPARE(answerer->shown().size(), 2);
    QCOMPARE(answerer->shown().last().icon, QMessageBox::Warning);
    QCOMPARE(answerer->shown().last().text, box);
    // The box belongs to the chooser, the only window the user has seen so far. Had the address
    // dialog come up first, the box would hang on that instead.
    QCOMPARE(boxParent, &chooser);
    QVERIFY(!chooser.isVisible());
    QCOMPARE(chooser.result(), int(QDialog::Rejected));
    QCOMPARE(storedCompanies(), 1);
    QCOMPARE(m_project->modelCompany()->rowCount(), 1);
    QVERIFY(!m_project->modelCompany()->isDirty());
    QVERIFY(!modifiedProject);
}

// More records than any address list is refused before they are made;
// split by another separator, the same text may pass the limit as well.
void TestAddressImport::tooManyRecords_data()
{
    QTest::addColumn<int>("records");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<bool>("acceptedSplitByQuotes");

    const int limit = RVLCompanyImportDialog::MaxRecords;
    QTest::newRow("at the limit") << limit << true << false;
    QTest::newRow("one past the limit") << limit + 1 << false << false;
    QTest::newRow("below, past it split by quotes") << limit - 1 << true << true;
}

void TestAddressImport::tooManyRecords()
{
    QFETCH(int, records);
    QFETCH(bool, accepted);
    QFETCH(bool, acceptedSplitByQuotes);

    // The last record holds a quoted line feed: split by quotes, one more.
    const QByteArray lines = QByteArray("Bau\n").repeated(records - 1) + "\"Hof\nLinz\"\n";
    const QString box = "Die Datei enthält mehr als 1.000.000 Datensätze und wird nicht gelesen. Adressdateien sind "
                        "viel kleiner; bitte prüfen Sie, ob Sie die richtige Datei gewählt haben.";
    RVLModalAnswerer* answerer = RVLModalAnswerer::instance();
    if (!accepted)
        answerer->answer(QMessageBox::Ok);
    RVLCompanyImportDialog dialog(m_project, writeFile(lines), nullptr);
    QCOMPARE(answerer->shownTexts(), accepted ? QStringList() : QStringList{box});
    QCOMPARE(dialog.fileAccepted(), accepted);
    QCOMPARE(dialog.tooManyRecords(), !accepted);
    QCOMPARE(dialog.findChild<QSpinBox*>("spinBoxFirstRow")->maximum(), accepted ? records : 0);
    if (!accepted) {
        QVERIFY(dialog.records().isEmpty());
        return;
    }

    // The dialog is shown so that its visibility can tell the outcomes apart. Its result is
    // Rejected in both: after a refusal because it was ended, otherwise because nothing has been
    // accepted yet.
    dialog.show();
    if (!acceptedSplitByQuotes)
        answerer->answer(QMessageBox::Ok);
    dialog.findChild<QRadioButton*>("rbOther")->click();
    // The click before changes nothing while the line edit is empty. Typing the quote splits the
    // text anew, and this is where the limit is checked a second time and the dialog may end
    // itself.
    QTest::keyClicks(dialog.findChild<QLineEdit*>("leSeparator"), "\"");
    QCOMPARE(answerer->shownTexts(), acceptedSplitByQuotes ? QStringList() : QStringList{box});
    QCOMPARE(dialog.isVisible(), acceptedSplitByQuotes);
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(dialog.recordCount(), acceptedSplitByQuotes ? records + 1 : 0);
    QCOMPARE(storedCompanies(), 0);
}

// Memory that runs out while the file is read or its records are made ends
// the import with a box, not the program; nothing is written. Tried in a
// child process under an address-space limit, with headroom far below what
// the step needs.
void TestAddressImport::memoryRunsOut_data()
{
    QTest::addColumn<QString>("step");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("headroomMb");

    // 16 MB of text, 32 MB more once decoded.
    QTest::newRow("reading the file") << "reading" << QByteArray("Bau,Linz,4020,0732 771100\n").repeated(600000)
                                      << 24;
    // Short records: 4 MB of text, over 100 MB once made.
    QTest::newRow("making the records")
        << "records" << QByteArray("a,b\n").repeated(RVLCompanyImportDialog::MaxRecords) << 48;
}

void TestAddressImport::memoryRunsOut()
{
    QFETCH(QString, step);
    QFETCH(QByteArray, bytes);
    QFETCH(int, headroomMb);
#if defined(__SANITIZE_ADDRESS__)
    QSKIP("the sanitizer reserves more address space than the limit leaves");
#endif

    const QString path = writeFile(bytes);
    QVERIFY(!path.isEmpty());
    QProcess child;
    // The program starts itself again with a first argument that leads to childMain() instead of
    // the tests. A process of its own keeps the limit away from the remaining tests, and a crash
    // there becomes an exit status that can be checked.
    child.start(RVLTest::selfPath(), {"--child", step, path, QString::number(headroomMb)});
    // Against a hang only.
    QVERIFY(child.waitForFinished(300000));
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    // Any other code means the trial did not take place: childMain() returns 3 if it could not
    // create a project.
    QCOMPARE(child.exitCode(), 0);
    // Dropping empty parts removes the one after the last line feed. The child prints in its local
    // 8-bit encoding and the text is read as UTF-8 here, so the umlauts match only where the two
    // are the same.
    const QStringList out = QString::fromUtf8(child.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    // While reading, the file is not accepted and Next is never reached, hence no RESULT. While
    // making the records, the file was accepted, and the 0 after RESULT is QDialog::Rejected.
    const QStringList expected = step == "reading"
                                     ? QStringList{"ACCEPTED 0", "STORED 0", "BOX " + OutOfMemory}
                                     : QStringList{"ACCEPTED 1", "RESULT 0", "STORED 0", "BOX " + OutOfMemory};
    QCOMPARE(out, expected);
}

// --- field assignment ----------------------------------------------------------

void TestAddressImport::focusOutTakesTheField()
{
    RVLCompanyImportFieldAssignDialog dialog(m_project, Records{{"a", "b", "c", "d", "e", "f"}}, 6, 0, nullptr);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    QVERIFY(QTest::qWaitForWindowActive(&dialog));

    const int company = 4;
    QCOMPARE(choice(dialog, 2)->currentText(), QString());
    assign(dialog, 2, company);
    QVERIFY(dialog.checkComboboxItem(company));
    assign(dialog, 4, company);
    // Row 3 (index 2) lost the field to row 5 and shows an empty box.
    QCOMPARE(choice(dialog, 2)->currentIndex(), 0);
    QCOMPARE(choice(dialog, 2)->currentText(), QString());
    QCOMPARE(choice(dialog, 4)->currentText(), QString("Firma"));
    for (int row = 0; row < 6; ++row) {
        QCOMPARE(choice(dialog, row)->itemData(company, Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::blue));
        QCOMPARE(choice(dialog, row)->itemData(1, Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::black));
    }

    // "nicht zuordnen" shows an empty box and frees the field in all lists.
    assign(dialog, 4, 0);
    QCOMPARE(choice(dialog, 4)->currentText(), QString());
    QVERIFY(!dialog.checkComboboxItem(company));
    for (int row = 0; row < 6; ++row)
        QCOMPARE(choice(dialog, row)->itemData(company, Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::black));
}

void TestAddressImport::wheelColours()
{
    RVLCompanyImportFieldAssignDialog dialog(m_project, Records{{"a", "b"}}, 2, 0, nullptr);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    assign(dialog, 0, 2); // "Vorname" in the first column

    // Box 0 holds field 2, so the wheel in box 1 passes a free field, the taken one and another
    // free one. The colour of the closed box follows the item it currently shows, before anything
    // is assigned.
    QComboBox* box = choice(dialog, 1);
    const auto turn = [box](int steps) {
        // A notch of the wheel is 120 in Qt's unit. The minus sign turns it towards the user,
        // which moves the box one item down the list.
        RVLTest::turnWheelThroughWindow(box, box->rect().center(), QPoint(0, -120 * steps));
    };
    turn(1);
    QCOMPARE(box->currentIndex(), 1);
    QVERIFY(box->styleSheet().contains("black"));
    turn(1);
    QCOMPARE(box->currentIndex(), 2);
    QVERIFY(box->styleSheet().contains("blue"));
    // The field moves only when the box is left.
    QCOMPARE(choice(dialog, 0)->currentIndex(), 2);
    turn(1);
    QCOMPARE(box->currentIndex(), 3);
    QVERIFY(box->styleSheet().contains("black"));
    // The wheel gave the box the keyboard; as a user does, the dialog is
    // closed before it goes.
    dialog.reject();
}

void TestAddressImport::paging()
{
    const Records records{{"Firma", "Ort", "PLZ"}, {"Bau"}, {"Hof", "Linz", "4020"}};
    // Whatever the first record to import, the first record is shown.
    RVLCompanyImportFieldAssignDialog dialog(m_project, records, 3, 2, nullptr);
    auto* table = dialog.findChild<QTableWidget*>("twAssignTable");
    auto* label = dialog.findChild<QLabel*>("lblActRowIdx");
    // Takes the record number as the label shows it, counted from 1, while shownRecord() counts
    // from 0. A failing QCOMPARE leaves only this lambda but is recorded as a failure of the test
    // all the same.
    const auto shows = [&](int number, const QStringList& fields) {
        QCOMPARE(dialog.shownRecord(), number - 1);
        QCOMPARE(label->text(), QString("Angezeigter Datensatz der Import-Datei: %1").arg(number));
        // A record without the field leaves no item in the cell, written as "-" here. After the
        // full first record this proves that paging to the short second one removes the old texts
        // instead of leaving them behind.
        for (int row = 0; row < 3; ++row)
            QCOMPARE(table->item(row, 0) ? table->item(row, 0)->text() : QString("-"), fields.at(row));
    };
    shows(1, {"Firma", "Ort", "PLZ"});
    // Paging goes round: back from the first record leads to the last, and forward from the last
    // to the first. Both ends are stepped over here.
    button(&dialog, "pbPrevRecord")->click();
    shows(3, {"Hof", "Linz", "4020"});
    button(&dialog, "pbNextRecord")->click();
    shows(1, {"Firma", "Ort", "PLZ"});
    button(&dialog, "pbNextRecord")->click();
    shows(2, {"Bau", "-", "-"});
    button(&dialog, "pbNextRecord")->click();
    button(&dialog, "pbFirstRecord")->click();
    shows(1, {"Firma", "Ort", "PLZ"});
}

// The width counts code points, not QString's 16-bit units. Sixteen clefs are 32 units and still
// fit a width of 16, and fifteen x with one clef are 17 units and stay whole, so a cut never
// leaves half a pair behind.
void TestAddressImport::cutToWidth_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("cut");
    QTest::addColumn<bool>("wasCut");

    const QString clef = QString::fromUcs4(U"\U0001D11E"); // one code point, two code units
    QTest::newRow("short") << "Bau" << 16 << "Bau" << false;
    QTest::newRow("exactly the width") << QString(16, 'x') << 16 << QString(16, 'x') << false;
    QTest::newRow("postcode of 20") << QString(20, '9') << 16 << QString(16, '9') << true;
    QTest::newRow("name of 200") << QString(200, 'n') << 128 << QString(128, 'n') << true;
    QTest::newRow("pairs within the width") << clef.repeated(16) << 16 << clef.repeated(16) << false;
    QTest::newRow("pairs cut between pairs") << clef.repeated(20) << 16 << clef.repeated(16) << true;
    QTest::newRow("pair at the edge stays whole") << QString(15, 'x') + clef + "yz" << 16 << QString(15, 'x') + clef
                                                  << true;
}

void TestAddressImport::cutToWidth()
{
    QFETCH(QString, text);
    QFETCH(int, width);
    QFETCH(QString, cut);
    QFETCH(bool, wasCut);
    // The text is passed by reference and shortened in place; the return value says whether
    // anything was lost. The import needs this to count the cut fields, so text and value are both
    // checked.
    QCOMPARE(RVLCompanyImportFieldAssignDialog::cutToWidth(text, width), wasCut);
    QCOMPARE(text, cut);
}

void TestAddressImport::importFromSecondLine()
{
    // A company there already: the new ones follow it in the list.
    QVERIFY(m_project->appendCompany("Bestand") >= 0);
    QVERIFY(m_project->modelCompany()->submitAll(true));

    Records records{{"Firma", "PLZ", "Ort"}};
    for (int i = 1; i <= 9; ++i)
        records.append({QString("Firma %1").arg(i), QString("1000%1").arg(i), QString("Ort %1").arg(i)});
    // Two records with two texts each that are too long: names of 200 and 130 characters against
    // 128, postcodes of 20 and 17 against 16. That makes the 4 cut fields in the second box. The
    // other record here also lacks its third field.
    records[3] = QStringList{QString(200, 'F'), QString(20, '1'), "Linz"};
    records[7] = QStringList{QString(130, 'G'), QString(17, '2')};

    RVLCompanyImportFieldAssignDialog dialog(m_project, records, 3, 1, nullptr);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    assign(dialog, 0, 4); // Firma
    assign(dialog, 1, 6); // PLZ
    assign(dialog, 2, 7); // Stadt

    RVLModalAnswerer* answerer = RVLModalAnswerer::instance();
    // Two boxes follow each other, first the number of companies added, then the number of cut
    // fields; each needs its own answer.
    answerer->answer(QMessageBox::Ok);
    answerer->answer(QMessageBox::Ok);
    button(&dialog, "pbImport")->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(answerer->shownTexts(),
             (QStringList{"9 Adressen wurden der Firmenliste hinzugefügt.",
                          "Für 4 Adressfelder wurden Texte gekürzt, da sie für die Firmenliste zu lang waren."}));
    QCOMPARE(answerer->shown().at(0).title, QString("Import von Adressen"));
    QVERIFY(modifiedProject);

    QCOMPARE(storedCompanies(), 10);
    const QStringList companies = storedColumn("company");
    // The company stored beforehand has an empty text in this column, since appendCompany() does
    // not put its argument there. It takes index 0 as the heading line does in the records, which
    // is not imported, so from 1 on both lists have the same index for the same company.
    QCOMPARE(companies.at(0), QString(""));
    QCOMPARE(companies.at(1), QString("Firma 1"));
    QCOMPARE(companies.at(3), QString(128, 'F'));
    QCOMPARE(companies.at(7), QString(128, 'G'));
    QCOMPARE(storedColumn("plz").at(3), QString(16, '1'));
    QCOMPARE(storedColumn("plz").at(7), QString(16, '2'));
    // A record without the column gives an empty text, never NULL.
    QCOMPARE(storedColumn("city").at(7), QString(""));
    // The new companies go on counting behind the one already there, without a gap and in file
    // order.
    QCOMPARE(storedColumn("pos"), (QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}));
    QCOMPARE(storedColumn("type").count(""), 9);
    QVERIFY(!m_project->modelCompany()->isDirty());
    QCOMPARE(m_project->modelCompany()->rowCount(), 10);
    // The ids came from the generator: a company added afterwards gets a
    // free one.
    QVERIFY(m_project->appendCompany("Danach") >= 0);
    QVERIFY(m_project->modelCompany()->submitAll(true));
    QCOMPARE(storedCompanies(), 11);
}

void TestAddressImport::higherColumnWins()
{
    RVLCompanyImportFieldAssignDialog dialog(m_project, Records{{"links", "rechts"}}, 2, 0, nullptr);
    // Both boxes hold "Firma": the second has not been left yet.
    choice(dialog, 0)->setCurrentIndex(4);
    choice(dialog, 1)->setCurrentIndex(4);
    RVLModalAnswerer::instance()->answer(QMessageBox::Ok);
    // Without a change of focus neither box has given up the field, so the conflict reaches the
    // import itself. The columns are taken in order and the later one prevails: one company with
    // the text of the right column, not two.
    button(&dialog, "pbImport")->click();
    QCOMPARE(storedColumn("company"), QStringList{"rechts"});
}

void TestAddressImport::nothingAssigned()
{
    RVLCompanyImportFieldAssignDialog dialog(m_project, Records{{"a"}}, 1, 0, nullptr);
    dialog.show();
    RVLModalAnswerer* answerer = RVLModalAnswerer::instance();
    answerer->answer(QMessageBox::Ok);
    button(&dialog, "pbImport")->click();
    QCOMPARE(answerer->shown().at(0).title, QString("fehlerhafte Zuordnung der Felder"));
    QCOMPARE(answerer->shown().at(0).text, QString("Sie haben keine Felder der Firmenliste ausgewählt!"));
    // The dialog stays open after this message, so that the user can make the missing choice.
    // Nothing may have been appended to the model by then.
    QVERIFY(dialog.isVisible());
    QCOMPARE(m_project->modelCompany()->rowCount(), 0);
    QVERIFY(!modifiedProject);
}

void TestAddressImport::cancelWritesNothing_data()
{
    QTest::addColumn<bool>("closeButton");
    QTest::newRow("Abbrechen") << false;
    QTest::newRow("close button") << true;
}

void TestAddressImport::cancelWritesNothing()
{
    QFETCH(bool, closeButton);
    RVLCompanyImportFieldAssignDialog dialog(m_project, Records{{"a"}, {"b"}}, 1, 0, nullptr);
    // With a field chosen the import would have something to write, so an empty list afterwards is
    // due to cancelling and not to a missing assignment.
    choice(dialog, 0)->setCurrentIndex(4);
    dialog.show();
    if (closeButton)
        dialog.close();
    else
        button(&dialog, "pbCancel")->click();
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(m_project->modelCompany()->rowCount(), 0);
    QVERIFY(!m_project->modelCompany()->isDirty());
    QCOMPARE(storedCompanies(), 0);
    QVERIFY(!modifiedProject);
}

void TestAddressImport::failingSubmitTakesEverythingBack()
{
    QVERIFY(m_project->appendCompany("Bestand") >= 0);
    QVERIFY(m_project->modelCompany()->submitAll(true));
    // The third new company is refused: the two before it must go as well.
    QVERIFY(QSqlQuery(RVLProject::database())
                .exec("CREATE TRIGGER refuse_company BEFORE INSERT ON company WHEN NEW.company = 'C' "
                      "BEGIN SELECT RAISE(ABORT, 'abgelehnt'); END"));

    RVLCompanyImportFieldAssignDialog dialog(m_project, Records{{"A"}, {"B"}, {"C"}, {"D"}}, 1, 0, nullptr);
    choice(dialog, 0)->setCurrentIndex(4);
    dialog.show();
    RVLModalAnswerer* answerer = RVLModalAnswerer::instance();
    // One answer for the error box with the database's message and one for the plain statement
    // that nothing was imported.
    answerer->answer(QMessageBox::Ok);
    answerer->answer(QMessageBox::Ok);
    button(&dialog, "pbImport")->click();

    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(answerer->shown().size(), 2);
    QCOMPARE(answerer->shown().at(0).icon, QMessageBox::Critical);
    QVERIFY(answerer->shown().at(0).text.contains("abgelehnt"));
    QVERIFY(answerer->shown().at(0).text.contains("Class name: RVLCompanyImportFieldAssignDialog"));
    QVERIFY(answerer->shown().at(0).text.contains("Function name: slot_pbImport_clicked"));
    QCOMPARE(answerer->shown().at(0).overWindow, QString("RVLCompanyImportFieldAssignDialog"));
    QCOMPARE(answerer->shown().at(1).title, QString("Import von Adressen"));
    QCOMPARE(answerer->shown().at(1).text,
             QString("Es wurden keine Firmen importiert; die Firmenliste ist unverändert."));

    RVLSqlTableModel* companies = m_project->modelCompany();
    QVERIFY(!companies->isDirty());
    QCOMPARE(companies->rowCount(), 1);
    QCOMPARE(storedCompanies(), 1);
    QCOMPARE(m_project->transactionDepth(), 0);
    QVERIFY(!modifiedProject);
    // A later submit of the shared model writes nothing of the import.
    QVERIFY(QSqlQuery(RVLProject::database()).exec("DROP TRIGGER refuse_company"));
    // The model is shared by the whole project. Had rows of the import stayed pending in it, this
    // submit would store them now that the trigger is gone, and the count would rise above 1.
    QVERIFY(companies->submitAll(true));
    QCOMPARE(storedCompanies(), 1);
}

// The master-data list holds a changed and a new company pending when its
// import is refused as a full disk refuses it: the import is gone, and
// both companies are still pending, for the list's OK to store.
void TestAddressImport::failedImportKeepsPendingCompanies()
{
    RVLSqlTableModel* companies = m_project->modelCompany();
    const int kept = m_project->appendCompany("Bestand");
    QVERIFY(kept >= 0);
    QVERIFY(companies->submitAll(true));
    // Both companies are remembered by id because a row number is only a place in the model, which
    // a refused import fills and empties again. The new company has its id from the start, before
    // it is stored.
    const int keptId = companies->data(kept, "id", Qt::EditRole).toInt();
    companies->setData(kept, "company", "Bestand GmbH", Qt::EditRole);
    const int added = m_project->appendCompany("Neu");
    QVERIFY(added >= 0);
    companies->setData(added, "company", "Neu KG", Qt::EditRole);
    const int addedId = companies->data(added, "id", Qt::EditRole).toInt();
    // RAISE(ROLLBACK) ends the whole transaction inside SQLite, unlike the ABORT in the test
    // above, so the writer finds none left to roll back. As a TEMP trigger it lives in the schema
    // temp, which is why it is dropped under that name.
    QVERIFY(QSqlQuery(RVLProject::database())
                .exec("CREATE TEMP TRIGGER refuse_company BEFORE INSERT ON company WHEN NEW.company = 'Bau 7' "
                      "BEGIN SELECT RAISE(ROLLBACK, 'abgelehnt'); END"));
    const QStringList before = RVLTest::databaseDump(RVLProject::database());

    RVLCompanyImportWriter writer(m_project);
    // The writer asks the function for the text of each company and field. This one ignores the
    // field, so every field of a company has the same text and the trigger meets "Bau 7" in the
    // middle of the ten.
    writer.setSource(10, [](int company, int) { return QString("Bau %1").arg(company); });
    QVERIFY(!writer.commit());
    // The dump covers the content of the database, so it shows more than a count would: the
    // changed company still has its old name there, and the new name exists only in the model.
    QCOMPARE(RVLTest::databaseDump(RVLProject::database()), before);
    QCOMPARE(m_project->transactionDepth(), 0);
    QCOMPARE(companies->rowCount(), 2);
    QCOMPARE(companies->dataById(keptId, "company", Qt::EditRole).toString(), QString("Bestand GmbH"));
    QCOMPARE(companies->dataById(addedId, "company", Qt::EditRole).toString(), QString("Neu KG"));
    QCOMPARE(companies->pendingRows().size(), 2);

    QVERIFY(QSqlQuery(RVLProject::database()).exec("DROP TRIGGER temp.refuse_company"));
    QVERIFY(companies->submitAll(true));
    QCOMPARE(RVLTest::queryRows("SELECT company FROM company ORDER BY id"), QStringList({"Bestand GmbH", "Neu KG"}));
}

// Memory that runs out while the companies are made or written takes back
// all of them, whatever source gave them.
void TestAddressImport::importOutOfMemoryWritesNothing()
{
    QVERIFY(m_project->appendCompany("Bestand") >= 0);
    QVERIFY(m_project->modelCompany()->submitAll(true));
    RVLSqlTableModel* companies = m_project->modelCompany();
    RVLCompanyImportWriter writer(m_project);
    // Stands for memory running out in the middle of the work: the exception comes from the
    // source, after hundreds of companies and within the fields of one. commit() has to catch it,
    // take everything back and return false.
    writer.setSource(1000, [](int company, int field) {
        if (company == 700 && field == 4)
            throw std::bad_alloc();
        return QString("Bau %1").arg(company);
    });
    QVERIFY(!writer.commit());
    QCOMPARE(storedCompanies(), 1);
    QCOMPARE(m_project->transactionDepth(), 0);
    QVERIFY(!companies->isDirty());
    QCOMPARE(companies->rowCount(), 1);

    QWidget parent;
    QWidget* boxParent = nullptr;
    pressOk(&boxParent);
    // Telling the user is a step apart from commit(), and the writer keeps the reason in between.
    // For lack of memory one box with the plain text is shown, without the class and function
    // names that a database error brings.
    writer.reportFailure(&parent, "Import von Adressen", "RVLCompanyImportFieldAssignDialog", "slot_pbImport_clicked",
                         1);
    QCOMPARE(RVLModalAnswerer::instance()->shownTexts(), QStringList{OutOfMemory});
    QCOMPARE(RVLModalAnswerer::instance()->shown().at(0).title, QString("Import von Adressen"));
    QCOMPARE(boxParent, &parent);

    // The project goes on as before: the next import is written whole.
    RVLCompanyImportWriter next(m_project);
    next.setSource(3, [](int company, int) { return QString("Holz %1").arg(company); });
    QVERIFY(next.commit());
    QCOMPARE(storedCompanies(), 4);
    QCOMPARE(companies->rowCount(), 4);
}

// The preview makes only its records; what it says of the file, and what the
// assignment offers and imports, still covers every record.
void TestAddressImport::recordsPastThePreview_data()
{
    QTest::addColumn<QByteArray>("late");
    QTest::addColumn<int>("records");
    QTest::addColumn<int>("columns");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("box");

    const int preview = RVLCompanyImportDialog::MaxPreviewRows;
    const int total = preview + 200;
    // Only the first place is filled here, so %2 moves up as the next one to replace. Each row
    // then fills in its own total with a further arg().
    const QString shown = QString("Datenvorschau: die ersten %1 von %2 Datensätzen").arg(preview);
    QTest::newRow("widest record") << QByteArray("a,b,c\n") << total << 3 << shown.arg(total) << QString();
    QByteArray wide;
    // Each field is followed by a comma, so the record has one empty field beyond the numbered
    // ones. All from the limit on are dropped, and the last one offered is the one numbered limit
    // - 1.
    for (int field = 0; field < RVLCompanyImportDialog::MaxColumns + 5; ++field)
        wide += "f" + QByteArray::number(field) + ",";
    QTest::newRow("more fields than offered")
        << QByteArray(wide + "\n") << total << int(RVLCompanyImportDialog::MaxColumns)
        << shown.arg(total) + QString("; die ersten %1 Felder jedes Datensatzes (nur diese können zugeordnet werden)")
                                  .arg(RVLCompanyImportDialog::MaxColumns)
        << QString();
    // The open record is lost and only the lines before it count, hence one record less than in
    // the other rows. Those have a single field, so one column is left.
    QTest::newRow("ends inside quotes")
        << QByteArray("\"offen\n") << total - 1 << 1 << shown.arg(total - 1)
        << QString("Die Datei endet innerhalb eines Textes in Anführungszeichen. Es wurden %1 Datensätze gelesen; "
                   "prüfen Sie die Vorschau.")
               .arg(total - 1);
}

void TestAddressImport::recordsPastThePreview()
{
    QFETCH(QByteArray, late);
    QFETCH(int, records);
    QFETCH(int, columns);
    QFETCH(QString, label);
    QFETCH(QString, box);

    // The record of interest comes last, well after the preview's.
    const int before = RVLCompanyImportDialog::MaxPreviewRows + 199;
    QByteArray lines;
    for (int i = 1; i <= before; ++i)
        lines += QByteArray::number(i) + "\n";
    RVLModalAnswerer* answerer = RVLModalAnswerer::instance();
    if (!box.isEmpty())
        answerer->answer(QMessageBox::Ok);
    RVLCompanyImportDialog dialog(m_project, writeFile(lines + late), nullptr);
    QCOMPARE(answerer->shownTexts(), box.isEmpty() ? QStringList() : QStringList{box});
    QCOMPARE(dialog.recordCount(), records);
    QCOMPARE(dialog.columnCount(), columns);
    QCOMPARE(preview(&dialog)->model()->columnCount(), columns);
    QCOMPARE(dialog.findChild<QSpinBox*>("spinBoxFirstRow")->maximum(), records);
    QCOMPARE(dialog.findChild<QLabel*>("lblDataPreview")->text(), label);

    // The last column offered is imported from the record that has it.
    RVLCompanyImportFieldAssignDialog assignment(m_project, dialog.records(), dialog.columnCount(), 0, nullptr);
    QCOMPARE(assignment.findChild<QTableWidget*>("twAssignTable")->rowCount(), columns);
    choice(assignment, columns - 1)->setCurrentIndex(4);
    answerer->answer(QMessageBox::Ok);
    button(&assignment, "pbImport")->click();
    const QStringList companies = storedColumn("company");
    QCOMPARE(companies.size(), records);
    // One column means the late record was the open quote and is gone; the last company is then
    // the last numbered line. Otherwise it is the late record's field in the last column offered.
    const QString expected = columns == 1 ? QString::number(records)
                                          : QString(late.trimmed().split(',').at(columns - 1));
    QCOMPARE(companies.last(), expected);
    // The earlier records have only their first field, so the last column gives them an empty
    // name: all but the late one. They still become companies and are not skipped.
    QCOMPARE(companies.count(QString()), columns == 1 ? 0 : records - 1);
}

void TestAddressImport::nextRunsTheAssignment_data()
{
    QTest::addColumn<bool>("import");
    QTest::newRow("imported") << true;
    QTest::newRow("assignment cancelled") << false;
}

void TestAddressImport::nextRunsTheAssignment()
{
    QFETCH(bool, import);
    RVLCompanyImportDialog dialog(m_project, writeFile("Firma;Ort\nBau;Hof\nHolz;Linz\n"), nullptr);
    dialog.findChild<QRadioButton*>("rbSemicolon")->click();
    // The spin box counts lines from 1, so 2 leaves out the heading; the assignment dialog gets
    // the same choice as an index from 0.
    dialog.findChild<QSpinBox*>("spinBoxFirstRow")->setValue(2);

    RVLModalAnswerer* answerer = RVLModalAnswerer::instance();
    bool addressDialogHidden = false;
    // The boxes of the assignment come from its own event loop, not from
    // within the answer.
    std::function<void(QWidget*)> answerAssignment = [&](QWidget* widget) {
        // The address dialog itself waits modal while it makes the records
        // under the busy cursor: the answer is kept for the assignment.
        if (widget == &dialog) {
            // An answer is used up by the widget it is given to. Without queuing it again, the
            // assignment dialog would open with no answer left.
            answerer->answer(answerAssignment);
            return;
        }
        auto* assignment = qobject_cast<RVLCompanyImportFieldAssignDialog*>(widget);
        QVERIFY(assignment);
        addressDialogHidden = !dialog.isVisible();
        QCOMPARE(assignment->findChild<QTableWidget*>("twAssignTable")->rowCount(), 2);
        // The timer fires once the assignment's event loop runs, with the dialog as context, so it
        // does not fire after that is gone. The pointer is captured by value because the variable
        // ends with the enclosing function.
        QTimer::singleShot(0, assignment, [assignment, import] {
            if (!import) {
                button(assignment, "pbCancel")->click();
                return;
            }
            choice(*assignment, 0)->setCurrentIndex(4);
            choice(*assignment, 1)->setCurrentIndex(7);
            RVLModalAnswerer::instance()->answer(QMessageBox::Ok);
            button(assignment, "pbImport")->click();
        });
    };
    answerer->answer(answerAssignment);
    // exec() returns only when the dialog ends, so the click on Next has to be queued before and
    // is carried out by the event loop that exec() starts.
    QTimer::singleShot(0, &dialog, [&dialog] { button(&dialog, "pbNext")->click(); });
    const int result = dialog.exec();

    QVERIFY(addressDialogHidden);
    // The outcome of the assignment becomes that of the address dialog: cancelling there does not
    // lead back to the preview but ends the import as a whole.
    QCOMPARE(result, int(import ? QDialog::Accepted : QDialog::Rejected));
    QCOMPARE(storedColumn("company"), import ? (QStringList{"Bau", "Holz"}) : QStringList());
    QCOMPARE(storedColumn("city"), import ? (QStringList{"Hof", "Linz"}) : QStringList());
}

// Supplies main() and ties the two roles of this program together: normally it runs the tests, and
// with the argument that memoryRunsOut() passes it runs childMain() with the rest of the
// arguments.
RVL_TEST_MAIN_WITH_CHILD(TestAddressImport, childMain)
#include "tst_addressimport.moc"
