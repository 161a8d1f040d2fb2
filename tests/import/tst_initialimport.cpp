#include "RVLImportTestSupport.h"
#include "RVLJournalFixture.h"
#include "RVLProjectFixture.h"
#include "RVLTestPictures.h"
#include "RVLTestSupport.h"

#include "import/RVLInitialImportDialog.h"
#include "import/RVLSiteJournalDataImport.h"
#include "project/RVLGlobals.h"
#include "project/RVLMainWindowInterface.h"
#include "project/RVLProject.h"
#include "project/RVLSqlTableModel.h"
#include "widgets/RVLFileDialogHelper.h"
#include "widgets/RVLProgressDialog.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QSettings>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QThread>
#include <QTimer>

// Lets a whole journal description travel in a QVariant, which QTest::addColumn and QFETCH need in
// summary_data() and summary(). It stands at global scope and ahead of those uses, because the
// macro specialises a Qt template.
Q_DECLARE_METATYPE(RVLTest::JournalDescription)

// The initial import from a site journal: the rows it writes, its summary,
// the save before it, the choice of automatic imports, all or nothing when
// a write fails, the refusals, pictures that cannot be read, and the file
// that continues the journal.
class TestInitialImport : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init() before and cleanup() after a test function, and for a test with a _data
    // function around each of its rows. So a row never meets the project or the folder of the row
    // before it.
    void init();
    void cleanup();

    void rows();
    void journalWithoutCompanies();
    void summary_data();
    void summary();
    void progressKeepsTheUserOut();
    void companyMatch_data();
    void companyMatch();
    void companyOfAJournalId();
    void addressesPartedElsewhere_data();
    void addressesPartedElsewhere();
    void manyCompanies_data();
    void manyCompanies();
    void rowsInBlocks();
    void leftoverPhotoBelowTheFirstPlace();

    void saveFirst_data();
    void saveFirst();
    void dialogBoxes();
    void automaticImportMode_data();
    void automaticImportMode();

    void failure_data();
    void failure();
    void transactionRefused_data();
    void transactionRefused();
    void secondImportRefused_data();
    void secondImportRefused();
    void malformedIds_data();
    void malformedIds();
    void unreadablePictures_data();
    void unreadablePictures();
    void picturesAsStored_data();
    void picturesAsStored();
    void picturesCheckedOnThePool();

    void successor_data();
    void successor();
    void successorLinkFails();
    void picturesOfASecondJournal();

private:
    QString journal(const QString& name, const RVLTest::JournalDescription& description);
    // Runs the import of path; fromApp as the app dialog calls it.
    void run(const QString& path, bool fromApp = false);
    // The text of the first information box under Title, or a null string when the run ended
    // without one.
    QString summaryText() const;
    // A journal that names the file continuing it (its highest report id
    // 7) in *nextPath.
    QString chainedJournal(QString* nextPath);

    RVLProject* m_project = nullptr;
    // A new temporary folder for each test row; journals and saved projects are written below it,
    // so the same file names can be used again and again.
    QString m_folder;
};

namespace {

// One answerer serves the whole program, so what it recorded and what is still queued would carry
// over to the next test. That is why init() clears the shown boxes and cleanup() the answers.
RVLModalAnswerer* answerer()
{
    return RVLModalAnswerer::instance();
}

// The two titles differ by the word "dem": message boxes carry Title, the import dialog carries
// DialogTitle. The lists of titles in saveFirst_data() depend on this difference to tell the
// question about saving from the import dialog.
const char* const Title = "Datenimport aus dem Duduvidorar";
const char* const DialogTitle = "Datenimport aus Duduvidorar";

// The main window as the engine sees it: a widget for the boxes, the
// window's save flow (the project file question of the window), and
// counters for the rest.
class StandInWindow : public QWidget, public RVLMainWindowInterface
{
public:
    // Registers itself as the main window, so it has to exist before an import runs; init()
    // creates it right after the project.
    explicit StandInWindow(RVLProject* project)
        : m_project(project)
    {
        registerMainWindow(this);
    }

    QWidget* windowWidget() override { return this; }
    RVLProject* project() const override { return m_project; }
    void updateDataImportMenu() override { ++menuUpdates; }
    void storeDefectTableViewSelectionById() override { ++selectionStored; }
    void resetDefectTableViewSelectionById() override { ++selectionReset; }
    // Returns 0 for a finished save, 1 when the file question was left without a name, and
    // otherwise the project's own result. Only a result of 0 clears modifiedProject, so a
    // cancelled or failed save leaves the project marked as changed. With saveAs false nothing is
    // asked and path stays empty.
    int saveProject(bool saveAs, bool explicitSave) override
    {
        // The two flags are recorded as digits: saveProject(true, true) gives "1 1", the entry
        // successor() looks for. The call is noted before the question, so one that ends without a
        // file name is recorded too.
        saveCalls.append(QString("%1 %2").arg(saveAs).arg(explicitSave));
        QString path;
        if (saveAs) {
            path = RVLFileDialogHelper::getSaveProjectFileName(this, "Datei speichern", m_project->getFilepath());
            if (path.isEmpty())
                return 1;
        }
        const int result = m_project->saveProject(path);
        if (result == 0)
            modifiedProject = false;
        return result;
    }

    // Counters for the calls a run makes on the window. The selection has to be stored before the
    // models change and reset afterwards; rows() expects one of each, and failure() expects the
    // reset after a failed run as well.
    int menuUpdates = 0;
    int selectionStored = 0;
    int selectionReset = 0;
    QStringList saveCalls;

private:
    // Not owned; cleanup() deletes the project after the window.
    RVLProject* m_project;
};

// The window of the running test, set in init() and null again after cleanup(). It is also the
// parent of the progress dialog, which summary() and progressKeepsTheUserOut() use to find it.
StandInWindow* window = nullptr;

// Sets no picture bytes. For such a photo the tests expect the journal to hold journalPicture(id,
// 64 x 48) with the thumbnail journalPicture(1000 + id, 16 x 12): photo 111 has the thumbnail of
// seed 1111.
RVLTest::JournalPhoto photo(int id, const QString& caption, const QDate& date)
{
    RVLTest::JournalPhoto p;
    p.id = id;
    p.caption = caption;
    p.date = date;
    return p;
}

// The sample journal with a company that closed reports keep and that the
// project already has (in the journal with blanks around its fields), one
// that the project lacks, named by a new defect with a photo, and a photo
// whose stored size is wrong.
RVLTest::JournalDescription smallJournal()
{
    // The changes are made on a copy of the sample through the pointers that company(), report()
    // and photo() hand out, so they land in the journal that is returned.
    RVLTest::JournalDescription journal = RVLTest::sampleJournal();
    RVLTest::JournalCompany* tiles = journal.company(3);
    tiles->type = " Dach";
    tiles->company = "Ziegel AG ";
    tiles->city = "\tCelle ";
    journal.company(1)->city = "Aachen ";
    // Copied by value, as the append below may move the list's elements and leave pointers into it
    // dangling. The copy keeps the category of company 4, so company 6 is of the same kind. It
    // differs in being named by defect 15, and rows() expects 6 to be created while 4 appears in
    // neither of its lists of companies.
    RVLTest::JournalCompany glass = *journal.company(4);
    glass.id = 6;
    glass.company = "Glas Neu";
    journal.companies.append(glass);

    RVLTest::JournalDefect pane;
    pane.id = 15;
    pane.description = "Glas gesprungen";
    pane.companyId = 6;
    pane.roomname = "Wohnen";
    pane.roombookNumber = "R-15";
    pane.date = QDate(2024, 5, 2);
    pane.photos = {photo(105, "Scheibe", QDate(2024, 3, 5))};
    journal.report(1)->defects.append(pane);
    // The picture itself is 64 x 48. rows() expects these numbers for photo 102 too, which holds
    // only when the import measures the picture and does not copy the columns.
    journal.photo(102)->imageWidth = 1;
    journal.photo(102)->imageHeight = 1;
    return journal;
}

// Three reports of three defects each, every other defect with a photo.
RVLTest::JournalDescription nineDefects()
{
    // The base of most totals in this file: one company, nine defects, six photos. Tests that
    // change one thing rely on the ids made here, so a change to the numbering has to be followed
    // through their expected rows.
    RVLTest::JournalDescription journal;
    RVLTest::JournalCompany company;
    company.id = 1;
    company.type = "Maler";
    company.company = "Farbe GmbH";
    journal.companies = {company};
    for (int r = 1; r <= 3; ++r) {
        RVLTest::JournalReport report;
        report.id = r;
        report.number = QString("B-%1").arg(r);
        report.userId = "AB";
        report.inspectionDate = QDate(2024, 3, r);
        for (int d = 1; d <= 3; ++d) {
            RVLTest::JournalDefect defect;
            // Report 2 gets defects 21, 22 and 23. A photo has the id of its defect plus 100, so
            // the photos are 111, 113, 121, 123, 131 and 133.
            defect.id = 10 * r + d;
            defect.description = QString("Mangel %1").arg(defect.id);
            defect.companyId = 1;
            // The middle defect of a report stays without a photo, so the import meets defects
            // with and without photos in the same report.
            if (d != 2)
                defect.photos = {photo(100 + defect.id, "Foto", report.inspectionDate)};
            report.defects.append(defect);
        }
        journal.reports.append(report);
    }
    return journal;
}

// A JPEG of 16 x 12 pixels whose header claims width x height.
QByteArray jpegClaiming(int width, int height)
{
    QByteArray bytes = RVLTest::journalPicture(7, QSize(16, 12));
    // FF C0 is the marker of a baseline JPEG's frame header. After it come two bytes of length and
    // one of sample precision, then the height and the width with the high byte first; hence the
    // offsets 5 to 8. A width of 20000 is written as 4E 20, a height of 7500 as 1D 4C. The
    // compressed data stay those of 16 x 12 pixels.
    const int sof = bytes.indexOf(QByteArray("\xFF\xC0", 2));
    // Without the marker there is nothing to patch, and the empty array returned differs from a
    // picture with a false header.
    if (sof < 0)
        return QByteArray();
    bytes[sof + 5] = char(height >> 8);
    bytes[sof + 6] = char(height & 0xFF);
    bytes[sof + 7] = char(width >> 8);
    bytes[sof + 8] = char(width & 0xFF);
    return bytes;
}

// Answers the import dialog. findChildren() returns the boxes in the order of the dialog's
// children: the automatic import first, the update second. The first is clicked first because the
// second is shown only once the first is ticked, as dialogBoxes() checks.
void tickBoxes(QWidget* dialog, bool automatic, bool update)
{
    const QList<QCheckBox*> boxes = dialog->findChildren<QCheckBox*>();
    QCOMPARE(boxes.size(), 2);
    if (automatic)
        boxes.at(0)->click();
    if (update)
        boxes.at(1)->click();
    qobject_cast<QDialog*>(dialog)->accept();
}

} // namespace

// The project comes before the window that points to it. The flag and the list of shown boxes are
// reset last, so that nothing from creating the project counts towards the test.
void TestInitialImport::init()
{
    m_folder = RVLTest::newTempDir();
    m_project = new RVLProject;
    QVERIFY(m_project->createProject());
    window = new StandInWindow(m_project);
    modifiedProject = false;
    answerer()->clearShown();
}

void TestInitialImport::cleanup()
{
    // Read before the queue is cleared and compared only at the end. A failing QCOMPARE returns
    // from the function at once, so placed here it would leave the window and the project behind
    // for the next test.
    const int unused = answerer()->pendingAnswers();
    answerer()->clearAnswers();
    // Override cursors form a stack, so one call would not be enough if a test ended with several
    // of them set.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    // The window goes before the project it points to, and the global pointer is reset so that no
    // later code reaches the deleted widget.
    delete window;
    window = nullptr;
    m_project->closeProject();
    delete m_project;
    // Clears what the run stored in the application's settings, so that a later test starts
    // without it.
    QSettings().clear();
    modifiedProject = false;
    QCOMPARE(unused, 0);
    // Whatever way the import ended, whether finished, refused, cancelled or failed, its named
    // connection to the journal has to be gone. One left over would keep the file open and stand
    // in the way of the next run.
    QVERIFY(!QSqlDatabase::contains(RVLSiteJournalDataImport::SiteJournalConnection));
}

// Writes the description below the test's folder and returns the path. A write error is only a
// warning here, as the function has a path to return; the test then fails in what it expects of
// the import.
QString TestInitialImport::journal(const QString& name, const RVLTest::JournalDescription& description)
{
    const QString path = m_folder + '/' + name;
    QString error;
    if (!RVLTest::writeJournal(path, description, &error))
        qWarning("Journal not written: %s", qPrintable(error));
    return path;
}

// Each call uses an engine of its own, so nothing is remembered from one run to the next.
// initialImport() returns only after its dialogs were answered, and by then the progress dialog
// has to be gone.
void TestInitialImport::run(const QString& path, bool fromApp)
{
    RVLSiteJournalDataImport engine(m_project);
    engine.initialImport(fromApp, path);
    QVERIFY(!engine.progressDialog);
}

// The title alone does not identify the summary, since the question about saving and the box after
// a failed import carry it too. The icon sets the summary apart from the box of a failure.
QString TestInitialImport::summaryText() const
{
    for (const RVLShownBox& box : answerer()->shown()) {
        if (box.title == Title && box.icon == QMessageBox::Information)
            return box.text;
    }
    return QString();
}

// --- what the import writes ---------------------------------------------------------------

void TestInitialImport::rows()
{
    // Before: a company equal to one the journal keeps for closed reports,
    // and a defect with two photos whose list the photo model shows, as
    // the photo list leaves it.
    RVLSqlTableModel* companies = m_project->modelCompany();
    // Matches journal company 3 of smallJournal(), where " Dach", "Ziegel AG " and "\tCelle "
    // differ from these fields only by the blanks around them. The import is expected to map
    // company 3 to this row, whose id is 1, and not to create a second one.
    const int company = m_project->appendCompany("Dach");
    companies->setData(company, "lastname", "Ansprech 3");
    companies->setData(company, "company", "Ziegel AG");
    companies->setData(company, "street", "Hauptstr. 3");
    companies->setData(company, "plz", "12343");
    companies->setData(company, "city", "Celle");
    QVERIFY(companies->submitAll(true));
    QCOMPARE(m_project->appendDefect(), 0);
    QVERIFY(m_project->modelDefect()->submitAll(true));
    // Two photos of the defect that is there already, with no picture behind them. Imported photos
    // have to start at place 1 for their own defects, whatever these two occupy.
    QVERIFY(m_project->appendImageInfo(1, QDate(2024, 1, 2), "alt 1", "", 0, -1) >= 0);
    QVERIFY(m_project->appendImageInfo(1, QDate(2024, 1, 2), "alt 2", "", 0, -1) >= 0);
    QVERIFY(m_project->modelImageInfo()->submitAll(true));
    // From here on the photo model holds only the two rows of defect 1. An import that took a
    // place or a count from the model's visible rows would number the new photos wrongly.
    m_project->modelImageInfo()->setFilter("defect_id = 1");
    QVERIFY(m_project->modelImageInfo()->select());
    // A search left on the shared report model: a report leaves the model
    // once it is submitted.
    m_project->modelImportedReport()->setFilter("number = 'B-002'");
    QVERIFY(m_project->modelImportedReport()->select());
    modifiedProject = false;

    const QString path = journal("Bau.jr2", smallJournal());
    // The pair of answers for a run that succeeds: "OK" accepts the import dialog with its boxes
    // as they are, "Später speichern" closes the summary without saving. Hence exactly two boxes
    // are expected below.
    answerer()->answer("OK");
    answerer()->answer("Später speichern");
    run(path);

    QCOMPARE(answerer()->shown().size(), 2);
    QCOMPARE(answerer()->shown().at(0).title, QString(DialogTitle));
    // Three companies were created: 1 and 2 from the list and 6 from the closed reports; the
    // mapped company 3 is not counted. The five defects are 11, 12, 14, 15 and 21, the three
    // photos 101, 102 and 105.
    QCOMPARE(summaryText(), QString("Es wurden 3 Firmen und 5 Mängel mit 3 Fotos importiert."));
    // The import changes the project in its working copy only; "Später speichern" leaves it marked
    // as changed.
    QVERIFY(modifiedProject);
    QCOMPARE(m_project->metaValue("siteJournalDatabasePath"), QFileInfo(path).absoluteFilePath());
    QVERIFY(m_project->metaValue("automaticImportMode").isNull());
    QVERIFY(window->menuUpdates > 0);
    // Once each for the whole run, not once for each table or report.
    QCOMPARE(window->selectionStored, 1);
    QCOMPARE(window->selectionReset, 1);

    // The journal's list comes in new, blanks kept; of the closed reports'
    // companies the known one is mapped, the unknown one created and the
    // unused one left out.
    QCOMPARE(RVLTest::queryRows("SELECT id, pos, modified, site_journal_id, company FROM company ORDER BY id"),
             (QStringList{"1|1|0|-1|Ziegel AG", "2|2|0|1|Farbe GmbH", "3|3|0|2|Strom KG", "4|4|0|6|Glas Neu"}));
    // The blank after "Aachen" is stored as the journal has it. Blanks are ignored when companies
    // are compared, not when they are written.
    QCOMPARE(RVLTest::queryRows("SELECT type, firstname, lastname, company, street, plz, city, telephone, telefax, mobile, email "
                    "FROM company WHERE id = 2"),
             QStringList{"Maler||Ansprech 1|Farbe GmbH|Hauptstr. 1|12341|Aachen ||||"});
    // The known company gets no row of its own and keeps its own site_journal_id of -1. This table
    // alone remembers that journal company 3 stands for project company 1.
    QCOMPARE(RVLTest::queryRows("SELECT site_journal_id, ravelund_id FROM imported_closed_report_company"), QStringList{"3|1"});

    // The report without defects leaves no trace.
    QCOMPARE(RVLTest::queryRows("SELECT id, site_journal_id, number, locked, user_id, creation_date, exported_by_app, "
                    "import_version, delete_on_import FROM imported_report ORDER BY id"),
             (QStringList{"1|1|B-001|1|AB|2024-03-04T08:00:00.000|0|2024-03-04T18:00:00.000|1",
                          "2|2|B-002|0|CD|2024-03-11T09:30:00.000|0|2024-03-11T17:00:00.000|1"}));

    // Every mapped column; no type-3 entry, no company -1, no photos of a
    // defect whose journal counts none.
    QCOMPARE(RVLTest::queryRows("SELECT id, number, description, quote(company_id), user_id, creation_date, roomname, "
                    "roombook_number, correction_date, imported_report_id, site_journal_id, image_cnt, status_id, "
                    "delete_on_import, site_journal_data_modified FROM defect WHERE id > 1 ORDER BY id"),
             (QStringList{"2|0002|Riss in der Wand|2|AB|2024-03-04|Küche|R-11|2024-04-12|1|11|2|1|1|0",
                          "3|0003|Ziegel lose|1|AB|2024-03-04|Dach|R-12|2024-04-13|1|12|0|1|1|0",
                          "4|0004|Fuge offen|NULL|AB|2024-03-04|Bad|R-14|2024-04-15|1|14|0|1|1|0",
                          "5|0005|Glas gesprungen|4|AB|2024-03-04|Wohnen|R-15|2024-05-02|1|15|1|1|1|0",
                          "6|0006|Steckdose fehlt|3|CD|2024-03-11|Flur|R-21|2024-04-22|2|21|0|1|1|0"}));

    // Each defect's photos from place 1 on, whatever the photo model shows.
    QCOMPARE(RVLTest::queryRows("SELECT defect_id, pos, caption, date, comment, site_journal_id, image_id, delete_on_import, "
                    "site_journal_data_modified FROM photo_info WHERE defect_id > 1 ORDER BY id"),
             (QStringList{"2|1|Riss links|2024-03-04||101|1|1|0", "2|2|Riss rechts|2024-03-04||102|2|1|0",
                          "5|1|Scheibe|2024-03-05||105|3|1|0"}));

    // The pictures as the journal holds them, sizes from the pictures.
    QSqlQuery attach(RVLProject::database());
    // With the journal attached to the project's connection, SQLite can compare the pictures of
    // both files in one query. The path is bound as a value, so quotes in it need no care.
    QVERIFY(attach.prepare("ATTACH DATABASE :path AS jrn"));
    attach.bindValue(":path", path);
    QVERIFY2(attach.exec(), qPrintable(attach.lastError().text()));
    // Each "=" yields 1 when the two values are the same, so "2|1|1|1|1|64|48|16|12" says that
    // picture 2 has the journal's bytes and types. Its size is the measured one, although the
    // journal's columns say 1 x 1 for photo 102.
    const QStringList pictures = RVLTest::queryRows(
        "SELECT i.id, i.image = j.image, i.thumbnail = j.thumbnail, i.image_ct = j.image_ct, "
        "i.thumbnail_ct = j.thumbnail_ct, i.image_width, i.image_height, i.thumbnail_width, i.thumbnail_height "
        "FROM photo_info p JOIN image i ON i.id = p.image_id JOIN jrn.entry_photo e ON e.id = p.site_journal_id "
        "JOIN jrn.image j ON j.id = e.photo_image_id ORDER BY i.id");
    // Possible only because queryRows() has handed over the rows as a list; SQLite refuses to
    // detach a database that a statement is still reading.
    QVERIFY(attach.exec("DETACH DATABASE jrn"));
    QCOMPARE(pictures, (QStringList{"1|1|1|1|1|64|48|16|12", "2|1|1|1|1|64|48|16|12", "3|1|1|1|1|64|48|16|12"}));
    // Three in all, so no picture was stored besides those that the imported photos name.
    QCOMPARE(RVLTest::queryRows("SELECT COUNT(*) FROM image"), QStringList{"3"});
}

void TestInitialImport::journalWithoutCompanies()
{
    // The defects name a company the journal does not list, and the
    // project has a company of its own: the company map is empty, the
    // lookup finds nothing, and no defect points to a company.
    QVERIFY(m_project->appendCompany("Maler") >= 0);
    QVERIFY(m_project->modelCompany()->submitAll(true));
    modifiedProject = false;
    RVLTest::JournalDescription description = nineDefects();
    // The defects keep their company id 1, which now names nothing in the journal. The project's
    // own company also has a low id, so a number carried over unmapped could point to it by
    // mistake.
    description.companies.clear();
    answerer()->answer("OK");
    answerer()->answer("Später speichern");
    run(journal("Bau.jr2", description));
    QCOMPARE(summaryText(), QString("Es wurden 0 Firmen und 9 Mängel mit 6 Fotos importiert."));
    // The one group shows that all nine defects have NULL, and not 0 or -1, in company_id.
    QCOMPARE(RVLTest::queryRows("SELECT quote(company_id), COUNT(*) FROM defect GROUP BY company_id"), QStringList{"NULL|9"});
}

void TestInitialImport::summary_data()
{
    QTest::addColumn<RVLTest::JournalDescription>("description");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("progress");

    // A journal without companies and reports is still a valid import: it ends with a summary of
    // zeros and marks the project as changed, but there is no work for which a progress dialog
    // should appear.
    RVLTest::JournalDescription none;
    QTest::newRow("nothing") << none << "Es wurden 0 Firmen und 0 Mängel mit 0 Fotos importiert." << false;

    RVLTest::JournalDescription one = nineDefects();
    // Cuts the journal down to report 1 with defect 11 and photo 111, so that each of the three
    // counts is 1 and the summary has to use the singular forms.
    one.reports = {one.reports.first()};
    one.reports.first().defects = {one.reports.first().defects.first()};
    QTest::newRow("one each") << one << "Es wurden 1 Firma und 1 Mangel mit 1 Foto importiert." << true;
}

void TestInitialImport::summary()
{
    QFETCH(RVLTest::JournalDescription, description);
    QFETCH(QString, text);
    QFETCH(bool, progress);

    // A timer with interval 0 fires whenever events are processed, so it looks at the window
    // during the run without the engine knowing. It can notice the progress dialog only if the
    // import lets events through while it works. The result is kept once true, because the dialog
    // is gone again before the run ends.
    bool progressShown = false;
    QTimer watch;
    connect(&watch, &QTimer::timeout, [&progressShown] {
        progressShown = progressShown || window->findChild<RVLProgressDialog*>();
    });
    watch.start(0);
    answerer()->answer("OK");
    answerer()->answer("Später speichern");
    run(journal("Bau.jr2", description));
    QCOMPARE(summaryText(), text);
    QCOMPARE(progressShown, progress);
    QVERIFY(!window->findChild<RVLProgressDialog*>());
    QVERIFY(modifiedProject);
}

void TestInitialImport::progressKeepsTheUserOut()
{
    // While the run holds row numbers, the window takes no input.
    QStringList seen;
    QTimer watch;
    connect(&watch, &QTimer::timeout, [&seen] {
        auto* progress = qobject_cast<RVLProgressDialog*>(QApplication::activeModalWidget());
        // Each look is noted as whether the dialog's parent is the window and as the number of its
        // modality. With the duplicates removed, one remaining entry means that the dialog was the
        // same at each look, from the first to the last.
        if (progress && progress->isVisible())
            seen.append(QString("%1 %2").arg(progress->parentWidget() == window).arg(progress->windowModality()));
    });
    watch.start(0);
    answerer()->answer("OK");
    answerer()->answer("Später speichern");
    run(journal("Bau.jr2", nineDefects()));
    QVERIFY(!seen.isEmpty());
    seen.removeDuplicates();
    QCOMPARE(seen, QStringList{QString("1 %1").arg(Qt::WindowModal)});
}

// --- the lookups of journal companies -----------------------------------------------------

namespace {

// The eleven columns that make up an address, in the order in which the tests give their values. A
// position in such a list is a position here: in {"Dach", "", "", "Ziegel AG", "", "", "Celle"}
// index 3 is the company and index 6 the city.
const QStringList AddressFields{"type",      "firstname", "lastname", "company", "street", "plz",
                                "city",      "telephone", "telefax",  "mobile",  "email"};

// A project company with the address fields given in order (the rest
// empty); its id.
int projectCompany(RVLProject& project, const QStringList& values)
{
    // The row is only appended: the id can be read at once, but the caller has to submit the model
    // before the company is in the database. appendCompany() takes the type, which is why the loop
    // starts at field 1.
    RVLSqlTableModel* model = project.modelCompany();
    const int row = project.appendCompany(values.value(0));
    for (int field = 1; field < values.size(); ++field)
        model->setData(row, AddressFields.at(field), values.at(field));
    return model->data(row, "id", Qt::EditRole).toInt();
}

} // namespace

void TestInitialImport::companyMatch_data()
{
    // The project holds, in this order: Dach/Ziegel AG/Celle, the same
    // again, and Dach/Ziegel AG/Celle with an e-mail address.
    QTest::addColumn<QStringList>("journal");
    QTest::addColumn<int>("expected");
    // Rows 1 and 2 of the project are equal, and the lookup has to return 1, the earlier one. -1
    // in the other rows stands for no match.
    QTest::newRow("blanks around the fields, the earlier of two equal rows")
        << QStringList{" Dach", "", "", "Ziegel AG ", "", "", "\tCelle "} << 1;
    QTest::newRow("a field differing in case") << QStringList{"Dach", "", "", "Ziegel ag", "", "", "Celle"} << -1;
    QTest::newRow("an empty field matches only an empty one")
        << QStringList{"Dach", "", "", "Ziegel AG", "", "", "Celle", "", "", "", "info@ziegel.de"} << 3;
    QTest::newRow("a field the project lacks")
        << QStringList{"Dach", "", "", "Ziegel AG", "", "", "Celle", "", "", "0170"} << -1;
}

void TestInitialImport::companyMatch()
{
    QFETCH(QStringList, journal);
    QFETCH(int, expected);

    const QStringList tiles{"Dach", "", "", "Ziegel AG", "", "", "Celle"};
    // The ids 1, 2 and 3 follow from the project being new, and the expected values of the data
    // rows are these ids.
    QCOMPARE(projectCompany(*m_project, tiles), 1);
    QCOMPARE(projectCompany(*m_project, tiles), 2);
    // Seven values and three empty ones put the address at index 10, which is the e-mail field.
    QCOMPARE(projectCompany(*m_project, tiles + QStringList{"", "", "", "info@ziegel.de"}), 3);
    QVERIFY(m_project->modelCompany()->submitAll(true));

    // A journal row as the journal model gives it: NULL where nothing is
    // stored.
    QSqlRecord record;
    // value() gives an empty string past the end of the list, so a data row may stop at its last
    // filled field. The remaining columns stay NULL and have to match the project's empty texts.
    for (int field = 0; field < AddressFields.size(); ++field) {
        QSqlField column(AddressFields.at(field), QVariant::String);
        const QString value = journal.value(field);
        if (!value.isEmpty())
            column.setValue(value);
        record.append(column);
    }
    RVLSiteJournalDataImport engine(m_project);
    // The lookup works on the project's companies alone; no journal is open here.
    QCOMPARE(engine.scanCompanies4SiteJournalCompany(record), expected);
}

void TestInitialImport::companyOfAJournalId()
{
    // Journal company 7 came in as a project company and is also recorded
    // as a closed report's company; 8 only as the latter.
    const int imported = projectCompany(*m_project, {"Maler"});
    const int other = projectCompany(*m_project, {"Elektro"});
    QVERIFY(m_project->modelCompany()->setDataById(imported, "site_journal_id", 7));
    QVERIFY(m_project->modelCompany()->submitAll(true));
    QVERIFY(m_project->appendImportedClosedReportCompany(7, other) >= 0);
    QVERIFY(m_project->appendImportedClosedReportCompany(8, other) >= 0);
    QVERIFY(m_project->modelImportedClosedReportCompany()->submitAll(true));

    RVLSiteJournalDataImport engine(m_project);
    // For id 7 both sources have an answer and they differ; the project company that carries the
    // journal's id wins over the closed report's entry. Id 8 is found in the second source only,
    // and id 9 in neither, which gives -1.
    QCOMPARE(engine.getRvlCompanyId(7), imported);
    QCOMPARE(engine.getRvlCompanyId(8), other);
    QCOMPARE(engine.getRvlCompanyId(9), -1);
}

void TestInitialImport::addressesPartedElsewhere_data()
{
    // The type and first name of the closed report's company; the journal's
    // own list has "X\x1fY" and "Z", the other texts being the same.
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("firstname");
    QTest::addColumn<bool>("same");
    QTest::newRow("the same texts") << QString("X\x1fY") << QString("Z") << true;
    // Were the fields joined with a unit separator before comparing, both addresses would read X,
    // Y, Z with one separator between each two and would count as equal. In the literals Y and Z
    // end the escape \x1f, as they are not hexadecimal digits.
    QTest::newRow("a unit separator a text further") << QString("X") << QString("Y\x1fZ") << false;
}

// A company the journal keeps for a closed report stands for a company of
// the list only where each of the eleven texts is the same: a control
// character inside a text does not let two addresses run together.
void TestInitialImport::addressesPartedElsewhere()
{
    QFETCH(QString, type);
    QFETCH(QString, firstname);
    QFETCH(bool, same);

    RVLTest::JournalDescription description;
    RVLTest::JournalCompany listed;
    listed.id = 1;
    listed.type = "X\x1fY";
    listed.firstname = "Z";
    listed.company = "Bau GmbH";
    listed.city = "Celle";
    // Starts as an equal address and then takes the type and first name of the data row. Category
    // -2 makes it a company kept for closed reports, and the defect below names it, so the import
    // has to map it or create it.
    RVLTest::JournalCompany kept = listed;
    kept.id = 2;
    kept.category = -2;
    kept.type = type;
    kept.firstname = firstname;
    description.companies = {listed, kept};
    RVLTest::JournalReport report;
    report.id = 1;
    report.number = "B-1";
    report.locked = 1;
    report.inspectionDate = QDate(2024, 3, 1);
    RVLTest::JournalDefect defect;
    defect.id = 10;
    defect.description = "Riss";
    defect.companyId = 2;
    report.defects = {defect};
    description.reports = {report};

    answerer()->answer("OK");
    answerer()->answer("Später speichern");
    run(journal("Bau.jr2", description));

    // Read from the database and not assumed, so that both branches compare with the row the
    // listed company really got.
    const QString listedId = RVLTest::queryRows("SELECT id FROM company WHERE site_journal_id = 1").value(0);
    QVERIFY(!listedId.isEmpty());
    // Equal texts: journal company 2 leads to the row of company 1, through one mapping entry, and
    // the defect points to that row.
    if (same) {
        QCOMPARE(RVLTest::queryRows("SELECT site_journal_id, ravelund_id FROM imported_closed_report_company"),
                 QStringList{"2|" + listedId});
        QCOMPARE(RVLTest::queryRows("SELECT company_id FROM defect"), QStringList{listedId});
        return;
    }
    // Different texts: there is no mapping, and company 2 gets a row of its own. section('|', 1)
    // drops the id from the row, and section('|', 0, 0) takes just the id, which the defect has to
    // name.
    QCOMPARE(RVLTest::queryRows("SELECT COUNT(*) FROM imported_closed_report_company"), QStringList{"0"});
    const QStringList keptRow = RVLTest::queryRows("SELECT id, type, firstname FROM company WHERE site_journal_id = 2");
    QCOMPARE(keptRow.size(), 1);
    QCOMPARE(keptRow.first().section('|', 1), type + '|' + firstname);
    QCOMPARE(RVLTest::queryRows("SELECT company_id FROM defect"), QStringList{keptRow.first().section('|', 0, 0)});
}

void TestInitialImport::manyCompanies_data()
{
    // 600 companies are enough for the company model still to have rows to fetch when the import
    // is done; the test checks that state with canFetchMore().
    QTest::addColumn<int>("listed");
    QTest::addColumn<bool>("closedReports");
    QTest::newRow("600 of the list") << 600 << false;
    QTest::newRow("600 and those of a closed report") << 600 << true;
}

void TestInitialImport::manyCompanies()
{
    QFETCH(int, listed);
    QFETCH(bool, closedReports);

    // The project's companies take places 1 and 7.
    const int first = projectCompany(*m_project, {"Dach", "", "", "Ziegel AG", "", "", "Celle"});
    const int second = projectCompany(*m_project, {"Maler"});
    // With place 7 as the highest, the new companies have to begin at 8. Counting the two rows
    // would give 3 and so tell a wrong rule from the right one.
    QVERIFY(m_project->modelCompany()->setDataById(second, "pos", 7));
    QVERIFY(m_project->modelCompany()->submitAll(true));

    RVLTest::JournalDescription description;
    for (int i = 1; i <= listed; ++i) {
        RVLTest::JournalCompany company;
        company.id = 1000 + i;
        company.type = "Gewerk";
        company.company = QString("Firma %1").arg(i);
        description.companies.append(company);
    }
    RVLTest::JournalReport report;
    report.id = 1;
    report.number = "B-1";
    report.locked = 1;
    report.inspectionDate = QDate(2024, 3, 1);
    // Only the first and the last company of the list are named by defects, 1001 and 1600, which
    // is enough to notice ids that slip by one somewhere in the block.
    QList<int> named{1001, 1000 + listed};
    if (closedReports) {
        // Gone from the list: one new, one with the same address, one as
        // the project's first company.
        for (int id : {51, 52, 53}) {
            RVLTest::JournalCompany company;
            company.id = id;
            company.category = -2;
            // 51 and 52 have the same address, "Elektro" and "Strom GmbH", so 51 is created and 52
            // has to be mapped to it within the same run. 53 equals the project's first company
            // apart from the blank after "Dach".
            company.type = id == 53 ? "Dach " : "Elektro";
            company.company = id == 53 ? "Ziegel AG" : "Strom GmbH";
            company.city = id == 53 ? "Celle" : "";
            description.companies.append(company);
            named.append(id);
        }
    }
    for (int id : qAsConst(named)) {
        RVLTest::JournalDefect defect;
        // The defect for company 1001 is 1101, and the one for company 51 is 151; the expected
        // list of defects is built from this.
        defect.id = 100 + id;
        defect.description = QString("Mangel der Firma %1").arg(id);
        defect.companyId = id;
        report.defects.append(defect);
    }
    description.reports = {report};
    const QString path = journal("Bau.jr2", description);

    // total_changes() counts the rows a SQLite connection has inserted, updated and deleted since
    // it was opened. The difference of two readings is therefore the number of row changes the
    // import made.
    const auto changes = [] { return RVLTest::queryRows("SELECT total_changes()").value(0).toInt(); };
    const int changesBefore = changes();
    answerer()->answer("OK");
    answerer()->answer("Später speichern");
    run(path);
    // Of the three closed-report companies only 51 adds a row, so 601 companies are created in the
    // second case.
    const int created = listed + (closedReports ? 1 : 0);
    QCOMPARE(summaryText(), QString("Es wurden %1 Firmen und %2 Mängel mit 0 Fotos importiert.")
                                .arg(created)
                                .arg(named.size()));

    // Consecutive ids and places after the project's, in the journal's
    // order.
    QStringList expected;
    // The first entry is "3|8|1001|0": the id after the project's 2, the place after its 7. In the
    // second case the last one, for i = 600, is "603|608|51|0", the closed report's company after
    // the whole list.
    for (int i = 0; i < created; ++i)
        expected.append(QString("%1|%2|%3|0")
                            .arg(second + 1 + i)
                            .arg(8 + i)
                            .arg(i < listed ? 1001 + i : 51));
    QCOMPARE(RVLTest::queryRows("SELECT id, pos, site_journal_id, modified FROM company WHERE id > " +
                                QString::number(second) + " ORDER BY id"),
             expected);
    QCOMPARE(RVLTest::queryRows("SELECT company, telefax FROM company WHERE site_journal_id = 1001"),
             QStringList{"Firma 1|"});
    QStringList closed;
    if (closedReports)
        closed = QStringList{QString("52|%1").arg(second + 1 + listed), QString("53|%1").arg(first)};
    // 52 leads to the row created for 51, id 603, and 53 to the project's first company, id 1. For
    // 51 itself no entry is expected, since it became a project company with its own journal id.
    QCOMPARE(RVLTest::queryRows("SELECT site_journal_id, ravelund_id FROM imported_closed_report_company "
                                "ORDER BY id"),
             closed);
    QStringList defects{QString("1101|%1").arg(second + 1), QString("%1|%2").arg(1100 + listed).arg(second + listed)};
    if (closedReports)
        defects << QString("151|%1").arg(second + 1 + listed) << QString("152|%1").arg(second + 1 + listed)
                << QString("153|%1").arg(first);
    QCOMPARE(RVLTest::queryRows("SELECT site_journal_id, company_id FROM defect ORDER BY id"), defects);

    // The ids are taken in one block: one row written per company, not a
    // counter written for each of them besides.
    QVERIFY2(changes() - changesBefore < listed + 50, qPrintable(QString::number(changes() - changesBefore)));

    // Committed, while the company list is still read only as far as shown:
    // a new transaction can begin, and rolling it back keeps the companies.
    QVERIFY(m_project->modelCompany()->canFetchMore());
    // SQLite does not allow a transaction inside another, so the BEGIN below would fail if the
    // import had left one open. The ROLLBACK then shows that the companies do not hang on an
    // unfinished transaction: all of them and the project's two are still counted.
    QCOMPARE(m_project->transactionDepth(), 0);
    QSqlQuery transaction(RVLProject::database());
    QVERIFY2(transaction.exec("BEGIN TRANSACTION"), qPrintable(transaction.lastError().text()));
    QVERIFY(transaction.exec("ROLLBACK TRANSACTION"));
    QCOMPARE(RVLTest::queryRows("SELECT COUNT(*) FROM company"), QStringList{QString::number(created + 2)});
}

namespace {

// What the project holds before the import, the same in every project of a
// test: a stored defect, one appended and not submitted yet, and a photo
// entry left over from a defect that is gone, whose id the first imported
// defect takes.
void leftoversBeforeImport(RVLProject& project)
{
    // The dates are fixed because rowsInBlocks() compares two databases in full; dates taken from
    // the clock could differ between them. This defect gets id 1, the pending one 2, and so the
    // first imported defect 3, the id that the photo entry below already names.
    QVERIFY(project.appendDefect() >= 0);
    QVERIFY(project.modelDefect()->setData(0, "creation_date", QDate(2024, 1, 2)));
    QVERIFY(project.modelDefect()->submitAll(true));
    const int pending = project.appendDefect();
    QVERIFY(pending >= 0);
    QVERIFY(project.modelDefect()->setData(pending, "creation_date", QDate(2024, 1, 3)));
    QSqlQuery query(RVLProject::database());
    // Written past the models, because an entry for a defect that does not exist is wanted. The
    // photo model therefore has to be selected again to know the row.
    QVERIFY2(query.exec("INSERT INTO photo_info (id, caption, comment, date, defect_id, image_id, pos) "
                        "VALUES (50, 'alt', '', '2024-01-02', 3, NULL, 4)"),
             qPrintable(query.lastError().text()));
    QVERIFY(project.modelImageInfo()->select());
    modifiedProject = false;
}

} // namespace

void TestInitialImport::rowsInBlocks()
{
    // Three reports of three defects with 15 photos, one of whose pictures
    // is refused.
    RVLTest::JournalDescription description = nineDefects();
    // Each defect gets one more photo: 6 + 9 = 15 photos, the new ones numbered from 511 to 533.
    // Defect 22, which had none, now has photo 522 only.
    for (RVLTest::JournalReport& report : description.reports) {
        for (RVLTest::JournalDefect& defect : report.defects)
            defect.photos.append(photo(500 + defect.id, "Detail", report.inspectionDate));
    }
    // Photo 522 is refused, so 14 photos are imported, and defect 22 ends up without one. Ids and
    // places after it must not show a gap that the comparison below would not have.
    description.photo(522)->image = jpegClaiming(20000, 7500);
    const QString path = journal("Bau.jr2", description);
    leftoversBeforeImport(*m_project);

    QString error;
    // Counting starts after the leftovers were created, so the ids requested for them are not
    // among the three lines expected below.
    QVERIFY2(RVLTest::countIdRequests(&error), qPrintable(error));
    answerer()->answer("OK");
    answerer()->answer("Später speichern");
    run(path);
    QCOMPARE(summaryText(), QString("Es wurden 1 Firma und 9 Mängel mit 14 Fotos importiert.\n\n1 Foto wurde nicht "
                                    "übernommen, weil sein Bild nicht gelesen werden konnte."));

    // One block of ids for the reports and one for the defects; the photo
    // entries' one report at a time, as their pictures pass or fail.
    QCOMPARE(RVLTest::idRequests(), (QStringList{"defect|1", "imported_report|1", "photo_info|3"}));
    // The models read what was written: the pending defect with the others.
    QCOMPARE(m_project->modelDefect()->rowCount(), 11);
    // 14 imported photos and the leftover entry. In the same way the 11 defects are nine imported
    // ones and the two that were there before.
    QCOMPARE(m_project->modelImageInfo()->rowCount(), 15);
    QCOMPARE(m_project->modelImportedReport()->rowCount(), 3);
    QVERIFY(!m_project->modelDefect()->isDirty());
    // The dump is kept as text because the project is closed and created anew below, which takes
    // this database away.
    const QStringList written = RVLTest::databaseDump(RVLProject::database());

    // The same journal appended row by row through the project's models
    // into a project that holds the same: the same rows, ids and places,
    // to the last column. Its companies come from an import of the journal
    // without its reports, the link to the file with them.
    QVERIFY(m_project->closeProject());
    QVERIFY(m_project->createProject());
    leftoversBeforeImport(*m_project);
    RVLTest::JournalDescription companiesOnly = description;
    companiesOnly.reports.clear();
    // Written to the same path as before, so that the link stored in the project is the same text
    // in both databases. The import of this shortened journal creates the companies and the link,
    // but no reports, defects or photos.
    QVERIFY(RVLTest::writeJournal(path, companiesOnly));
    answerer()->answer("OK");
    answerer()->answer("Später speichern");
    run(path);
    // The whole journal is put back under the same name, for the rows to be appended from it
    // through the models.
    QVERIFY(RVLTest::writeJournal(path, description));
    {
        RVLSiteJournalDataImport engine(m_project);
        QVERIFY(RVLTest::openJournalFile(engine, path));
        QList<RVLTest::ModelAppend> appends;
        // One append for each report, in the journal's order, which decides the ids.
        for (const RVLTest::JournalReport& report : qAsConst(description.reports)) {
            RVLTest::ModelAppend append;
            append.reportId = report.id.toInt();
            appends.append(append);
        }
        // Photo 522 is named as the one to leave out, as the import refused its picture. The rest
        // of the comparison rests on this helper appending row by row what the import wrote in
        // blocks.
        QVERIFY2(RVLTest::appendThroughModels(m_project, engine, description, appends, {522}, &error),
                 qPrintable(error));
        // Closed by hand, since this engine did not go through initialImport(); cleanup() checks
        // that the connection is gone.
        engine.closeSiteJournalDatabase();
    }
    QCOMPARE(RVLTest::databaseDump(RVLProject::database()), written);
}

void TestInitialImport::leftoverPhotoBelowTheFirstPlace()
{
    // A photo entry left over at place -2 under the id the first imported
    // defect takes: that defect is stored with its photo after it, and the
    // summary counts only stored defects.
    QSqlQuery query(RVLProject::database());
    // The project is empty, so the first imported defect gets id 1, the one named here. A place
    // counted on from -2 would be -1; the expected place of the new photo is 1.
    QVERIFY2(query.exec("INSERT INTO photo_info (id, caption, comment, date, defect_id, image_id, pos) "
                        "VALUES (50, 'alt', '', '2024-01-02', 1, NULL, -2)"),
             qPrintable(query.lastError().text()));
    QVERIFY(m_project->modelImageInfo()->select());
    answerer()->answer("OK");
    answerer()->answer("Später speichern");
    run(journal("Bau.jr2", nineDefects()));
    QCOMPARE(summaryText(), QString("Es wurden 1 Firma und 9 Mängel mit 6 Fotos importiert."));
    QCOMPARE(RVLTest::queryRows("SELECT COUNT(*) FROM defect"), QStringList{"9"});
    // image_cnt is 1 although two entries name the defect: the count covers the photo that came
    // with it, not the leftover.
    QCOMPARE(RVLTest::queryRows("SELECT d.site_journal_id, d.image_cnt, p.caption, p.pos FROM defect d "
                                "JOIN photo_info p ON p.defect_id = d.id WHERE d.id = 1 ORDER BY p.pos"),
             (QStringList{"11|1|alt|-2", "11|1|Foto|1"}));
}

// --- the save before the import ------------------------------------------------------------

void TestInitialImport::saveFirst_data()
{
    // "new" is a project never saved, "saved" one that has a file, and "unmodified" at the end
    // clears the flag for changes. The answers are short words that saveFirst() turns into clicks
    // and file names, given in the order of the boxes in titles. "imported" means that the import
    // dialog was reached.
    QTest::addColumn<QString>("project");
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<bool>("imported");

    const QString file = "Datei";
    QTest::newRow("never saved, Save") << "new" << QStringList{"Save", "name"}
                                       << QStringList{"Neues Projekt", "Projekt speichern", DialogTitle} << true;
    QTest::newRow("never saved, Cancel") << "new" << QStringList{"Cancel"} << QStringList{"Neues Projekt"} << false;
    QTest::newRow("never saved, no name") << "new" << QStringList{"Save", "no name"}
                                          << QStringList{"Neues Projekt", "Projekt speichern"} << false;
    // The store tells why, then the run that the save failed.
    QTest::newRow("never saved, save fails")
        << "new" << QStringList{"Save", "vanishing folder", "Ok", "Ok"}
        << QStringList{"Neues Projekt", "Projekt speichern", "Dateifehler", "Fehler"} << false;
    QTest::newRow("saved, save") << "saved" << QStringList{"Speichern und Starten des Imports"}
                                 << QStringList{Title, DialogTitle} << true;
    QTest::newRow("saved, Abbrechen") << "saved" << QStringList{"Abbrechen"} << QStringList{Title} << false;
    QTest::newRow("saved, box closed") << "saved" << QStringList{"Escape"} << QStringList{Title} << false;
    QTest::newRow("unmodified, never saved") << "new unmodified" << QStringList{} << QStringList{DialogTitle}
                                             << true;
    QTest::newRow("unmodified, saved") << "saved unmodified" << QStringList{} << QStringList{DialogTitle} << true;
}

void TestInitialImport::saveFirst()
{
    QFETCH(QString, project);
    QFETCH(QStringList, answers);
    QFETCH(QStringList, titles);
    QFETCH(bool, imported);

    const QString projectPath = m_folder + "/Haus.rvp";
    // The label tells which state is in the file: "before" was saved, "changed" exists in the
    // working copy only. After the run the label read from the file shows whether the import saved
    // first.
    if (project.startsWith("saved")) {
        QVERIFY(RVLTest::setLabel(*m_project, "before"));
        QCOMPARE(m_project->saveProject(projectPath), 0);
        QVERIFY(RVLTest::setLabel(*m_project, "changed"));
    }
    const bool modified = !project.endsWith("unmodified");
    // Set after the steps above, which change and save the project, so that the flag has the value
    // the data row asks for.
    modifiedProject = modified;
    const QString path = journal("Bau.jr2", nineDefects());

    const QString newPath = m_folder + "/Neu.rvp";
    const QString vanishing = m_folder + "/weg";
    // The folder has to exist when the file question comes up; the answer removes it afterwards.
    QVERIFY(QDir().mkpath(vanishing));
    for (const QString& answer : answers) {
        if (answer == "Save")
            answerer()->answer(QMessageBox::Save);
        else if (answer == "Cancel")
            answerer()->answer(QMessageBox::Cancel);
        else if (answer == "Ok")
            answerer()->answer(QMessageBox::Ok);
        else if (answer == "name")
            answerer()->answerFileDialog(m_folder + "/Neu");
        else if (answer == "no name")
            answerer()->answerFileDialog(QString());
        else if (answer == "Escape")
            answerer()->answer([](QWidget* box) { QTest::keyClick(box, Qt::Key_Escape); });
        else if (answer == "vanishing folder")
            // The folder is gone between the question and the save.
            answerer()->answer([vanishing](QWidget* widget) {
                auto* dialog = qobject_cast<QFileDialog*>(widget);
                QVERIFY(dialog);
                // Finds the line edit by the object name it has in Qt's own file dialog, so this
                // answer needs that dialog and not one of the platform.
                dialog->findChild<QLineEdit*>("fileNameEdit")->setText(vanishing + "/Neu.rvp");
                // accept() is protected in QFileDialog but public in QDialog. The call through the
                // base class is virtual and so still runs the file dialog's own version, with its
                // check of the name.
                static_cast<QDialog*>(dialog)->accept();
                // Deleted after the dialog accepted the name and before the save starts, so the
                // failure arises in the save itself and not in the question.
                QVERIFY(QDir(vanishing).removeRecursively());
            });
        else
            answerer()->answer(answer);
    }
    // The import dialog is cancelled: what counts is that it came.
    bool journalOpenAtDialog = false;
    if (imported)
        answerer()->answer([&journalOpenAtDialog](QWidget* dialog) {
            // By the time the import dialog shows, the journal is open and the save is done, hence
            // the flag is clear. The dialog is rejected, so that the checks below find no imported
            // rows and no link.
            journalOpenAtDialog = QSqlDatabase::contains(RVLSiteJournalDataImport::SiteJournalConnection);
            QVERIFY(!modifiedProject);
            qobject_cast<QDialog*>(dialog)->reject();
        });
    run(path);

    QStringList shown;
    for (const RVLShownBox& box : answerer()->shown())
        shown.append(box.title);
    // Compares number, order and titles of the boxes at once; a box too many or a save question
    // for an unmodified project would show up here.
    QCOMPARE(shown, titles);
    QCOMPARE(journalOpenAtDialog, imported);
    if (project == "new" && imported) {
        QCOMPARE(m_project->getFilepath(), newPath);
        QVERIFY(QFileInfo(newPath).isFile());
    }
    // A save that was cancelled or failed must not leave the project with a file: it still counts
    // as new.
    if (project == "new" && !imported)
        QVERIFY(m_project->newProject());
    if (project == "saved")
        QCOMPARE(RVLTest::readLabel(projectPath), QString(imported ? "changed" : "before"));
    if (answers.contains("vanishing folder")) {
        // The store kept the working copy of the failed save and says so
        // when the project closes.
        answerer()->answer(QMessageBox::Ok);
        QVERIFY(m_project->closeProject());
    }
    // Nothing of the journal came in, and nothing was linked.
    QVERIFY(m_project->metaValue("siteJournalDatabasePath").isNull());
    // Reaching the dialog means that changes were saved before, so the flag is clear. When the run
    // stopped earlier, the changes are still unsaved and the flag has to stay as it was.
    QCOMPARE(modifiedProject, modified && !imported);
}

void TestInitialImport::dialogBoxes()
{
    RVLInitialImportDialog dialog("Text");
    // Shown because isVisible() is false for the boxes of a dialog that is not on screen, which
    // would make the checks of the hidden second box worthless.
    dialog.show();
    const QList<QCheckBox*> boxes = dialog.findChildren<QCheckBox*>();
    QCOMPARE(boxes.size(), 2);
    QCheckBox* automatic = boxes.at(0);
    QCheckBox* update = boxes.at(1);
    QCOMPARE(dialog.windowTitle(), QString(DialogTitle));
    QVERIFY(!dialog.windowFlags().testFlag(Qt::WindowContextHelpButtonHint));
    QVERIFY(!update->isVisible());

    automatic->click();
    QVERIFY(update->isVisible());
    QVERIFY(!update->isChecked());
    // Ticked so that unticking the first box has something to undo. The second box then has to be
    // hidden and also count as not ticked, and it must come back empty when the first is ticked
    // again.
    update->click();
    QVERIFY(dialog.automaticImportChecked() && dialog.automaticUpdateImportChecked());
    automatic->click();
    QVERIFY(!update->isVisible());
    QVERIFY(!dialog.automaticUpdateImportChecked());
    automatic->click();
    QVERIFY(update->isVisible());
    QVERIFY(!update->isChecked());
}

void TestInitialImport::automaticImportMode_data()
{
    QTest::addColumn<bool>("automatic");
    QTest::addColumn<bool>("update");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    // Both boxes store 2, the first alone 1. In these two rows the value before differs from the
    // one after, so a mode that was not written is noticed. With neither box ticked nothing is
    // written: a stored 1 stays, and an empty text stands for no mode at all.
    QTest::newRow("both") << true << true << "1" << "2";
    QTest::newRow("first") << true << false << "0" << "1";
    QTest::newRow("neither, mode kept") << false << false << "1" << "1";
    QTest::newRow("neither, no mode") << false << false << "" << "";
}

void TestInitialImport::automaticImportMode()
{
    QFETCH(bool, automatic);
    QFETCH(bool, update);
    QFETCH(QString, before);
    QFETCH(QString, after);

    // An empty value leaves the project without a mode, which is different from storing 0.
    if (!before.isEmpty())
        QVERIFY(m_project->setAutomaticImportFlag(before.toInt()));
    modifiedProject = false;
    answerer()->answer([automatic, update](QWidget* dialog) { tickBoxes(dialog, automatic, update); });
    answerer()->answer("Später speichern");
    run(journal("Bau.jr2", nineDefects()));
    QCOMPARE(m_project->metaValue("automaticImportMode"), after.isEmpty() ? QString() : after);
}

// --- all or nothing ---------------------------------------------------------------------------

void TestInitialImport::failure_data()
{
    QTest::addColumn<QString>("trigger");
    // The count is taken before the row goes in: with six defects stored the seventh is stopped,
    // in the last report, when two reports are already written. In the same way the second trigger
    // stops the third picture. The last one has no condition and stops the very first report.
    QTest::newRow("7th defect") << "BEFORE INSERT ON defect WHEN (SELECT COUNT(*) FROM defect) >= 6";
    QTest::newRow("3rd picture") << "BEFORE INSERT ON image WHEN (SELECT COUNT(*) FROM image) >= 2";
    QTest::newRow("imported report") << "BEFORE INSERT ON imported_report";
}

void TestInitialImport::failure()
{
    QFETCH(QString, trigger);

    // Gives the project a file whose digest can be compared after the run.
    QCOMPARE(m_project->saveProject(m_folder + "/Haus.rvp"), 0);
    modifiedProject = false;
    QSqlQuery create(RVLProject::database());
    // RAISE(ABORT) takes back only the statement that fired the trigger and leaves the transaction
    // open. The rows written before it disappear only if the import rolls back itself, which is
    // what is tested here.
    QVERIFY2(create.exec("CREATE TRIGGER stop " + trigger + " BEGIN SELECT RAISE(ABORT, 'Testabbruch'); END"),
             qPrintable(create.lastError().text()));
    // Taken after the trigger was created, so that the trigger itself makes no difference to the
    // dump.
    const QStringList before = RVLTest::databaseDump(RVLProject::database());
    const QByteArray file = RVLTest::fileDigest(m_project->getFilepath());

    // Both boxes are ticked so that there is a mode to store; it must be missing afterwards
    // together with the rows and the link.
    answerer()->answer([](QWidget* dialog) { tickBoxes(dialog, true, true); });
    answerer()->answer(QMessageBox::Ok);
    run(journal("Bau.jr2", nineDefects()));

    const QList<RVLShownBox> shown = answerer()->shown();
    QCOMPARE(shown.size(), 2);
    const RVLShownBox box = shown.last();
    QCOMPARE(box.title, QString(Title));
    QCOMPARE(box.icon, QMessageBox::Critical);
    QVERIFY2(box.text.startsWith("Der Datenimport ist fehlgeschlagen. Es wurde nichts importiert.\n\n"),
             qPrintable(box.text));
    // The database's own message has to reach the user, not just the statement that the import
    // failed.
    QVERIFY2(box.text.contains("Testabbruch"), qPrintable(box.text));
    QCOMPARE(RVLTest::databaseDump(RVLProject::database()), before);
    QCOMPARE(RVLTest::fileDigest(m_project->getFilepath()), file);
    QVERIFY(m_project->metaValue("siteJournalDatabasePath").isNull());
    QVERIFY(m_project->metaValue("automaticImportMode").isNull());
    QCOMPARE(RVLTest::queryRows("SELECT COUNT(*) FROM image"), QStringList{"0"});
    // The models read their tables again: nothing of the run is left in them.
    QCOMPARE(m_project->modelDefect()->rowCount(), 0);
    QCOMPARE(m_project->modelImageInfo()->rowCount(), 0);
    QCOMPARE(m_project->modelCompany()->rowCount(), 0);
    QCOMPARE(m_project->modelImportedReport()->rowCount(), 0);
    QVERIFY(!modifiedProject);
    // The selection is reset after a failure as well, since the models were read again and the
    // window's view would otherwise have lost it.
    QCOMPARE(window->selectionReset, 1);
}

void TestInitialImport::transactionRefused_data()
{
    RVLTest::addTransactionRefusals();
}

// The database's text stands on a line of its own below the step that
// failed, and the driver's on the next: run into one another they would
// read as one sentence.
void TestInitialImport::transactionRefused()
{
    // "how" chooses what stands in the way of the transaction, "step" is the action the box has to
    // name and "problem" the database's text for it.
    QFETCH(QString, how);
    QFETCH(QString, step);
    QFETCH(QString, problem);

    QCOMPARE(m_project->saveProject(m_folder + "/Haus.rvp"), 0);
    modifiedProject = false;
    const QString path = journal("Bau.jr2", nineDefects());
    // Only after the project was saved and the journal written, so that neither of them meets the
    // obstacle.
    QVERIFY(RVLTest::obstructTransactions(how));
    answerer()->answer([](QWidget* dialog) { tickBoxes(dialog, true, true); });
    answerer()->answer(QMessageBox::Ok);
    run(path);
    // Lifted before the first check, because a failing check leaves the function and the obstacle
    // would then be there for the query below and for cleanup().
    RVLTest::freeTransactions();

    const RVLShownBox box = answerer()->shown().last();
    QCOMPARE(box.icon, QMessageBox::Critical);
    QVERIFY2(RVLTest::problemOnItsOwnLine(box.text, step, problem), qPrintable(box.text));
    QCOMPARE(RVLTest::queryRows("SELECT COUNT(*) FROM defect"), QStringList{"0"});
}

// --- refusals ------------------------------------------------------------------------------------

void TestInitialImport::secondImportRefused_data()
{
    // A link of either kind, to a journal or to an app file, has to keep a project from a second
    // initial import.
    QTest::addColumn<QString>("key");
    QTest::newRow("site journal") << "siteJournalDatabasePath";
    QTest::newRow("app file") << "appImportlDatabasePath";
}

void TestInitialImport::secondImportRefused()
{
    QFETCH(QString, key);
    const QString linked = m_folder + "/Erstes.jr2";
    // Only the link is stored; a file of that name is never created here. The refusal therefore
    // rests on the link alone, and its text names the linked file and not the one just chosen.
    QVERIFY(m_project->storeMetaValue(key, linked));
    modifiedProject = false;
    const QStringList before = RVLTest::databaseDump(RVLProject::database());

    // One answer is enough, as the refusal comes before the import dialog.
    answerer()->answer(QMessageBox::Ok);
    run(journal("Bau.jr2", nineDefects()));

    QCOMPARE(answerer()->shown().size(), 1);
    const RVLShownBox box = answerer()->shown().first();
    QCOMPARE(box.title, QString(Title));
    QCOMPARE(box.icon, QMessageBox::Warning);
    QVERIFY2(box.text.contains(QDir::toNativeSeparators(linked)), qPrintable(box.text));
    QCOMPARE(RVLTest::databaseDump(RVLProject::database()), before);
    QVERIFY(!modifiedProject);
}

void TestInitialImport::malformedIds_data()
{
    // Statements run on the sample journal after its tables lost their
    // constraints; the problem the refusal names, or empty when the journal
    // is sound and imports. Rows: report 2, 1, 3; defects 21, 11, 12, the
    // type-3 entry 13, 14 and the type-3 entry 31; photos 103, 101, 102 and
    // the type-1 photo 104.
    QTest::addColumn<QString>("statements");
    QTest::addColumn<QString>("problem");
    // Rows are counted from 1 in the order in which the table stores them, not by id: report 1
    // stands in row 2, because report 2 was written first. Rows of types the import skips are
    // counted as well, so defect 14 is row 5, behind entry 13.
    const QString bad = "Die Datei ist fehlerhaft: in der Tabelle „%1“ hat die Spalte „%2“ in Zeile %3 den "
                        "ungültigen Wert %4.";
    QTest::newRow("report id text") << "UPDATE entry SET id = 'B-1' WHERE id = 1"
                                    << bad.arg("entry", "id", "2", "„B-1“");
    // Within the SQL text a doubled quote stands for one, so the stored id is 1' OR '1'='1, just
    // as the message shows it.
    QTest::newRow("report id that reads as SQL") << "UPDATE entry SET id = '1'' OR ''1''=''1' WHERE id = 1"
                                                 << bad.arg("entry", "id", "2", "„1' OR '1'='1“");
    QTest::newRow("report id real") << "UPDATE entry SET id = 1.5 WHERE id = 1" << bad.arg("entry", "id", "2", "„1.5“");
    QTest::newRow("report id 0") << "UPDATE entry SET id = 0 WHERE id = 3" << bad.arg("entry", "id", "3", "„0“");
    // 4294967297 is 2 to the power of 32 plus 1. Cut down to 32 bits it would read as 1, the id of
    // another report, and would look like a sound value.
    QTest::newRow("report id beyond an int") << "UPDATE entry SET id = 4294967297 WHERE id = 3"
                                             << bad.arg("entry", "id", "3", "„4294967297“");
    QTest::newRow("duplicate report id")
        << "UPDATE entry SET id = 1 WHERE id = 3"
        << "Die Datei ist fehlerhaft: in der Tabelle „entry“ haben die Zeilen 2 und 3 in der Spalte „id“ denselben "
           "Wert 1.";
    QTest::newRow("defect's report NULL") << "UPDATE entry_progress SET entry_id = NULL WHERE id = 12"
                                          << bad.arg("entry_progress", "entry_id", "3", "(leer)");
    QTest::newRow("defect's report missing")
        << "UPDATE entry_progress SET entry_id = 9 WHERE id = 12"
        << "Die Datei ist fehlerhaft: in der Tabelle „entry_progress“ nennt die Spalte „entry_id“ in Zeile 3 den "
           "Bericht 9, den es in der Tabelle „entry“ nicht gibt.";
    // All defects share the id 11, but only the first pair is reported: defects 21 and 11, which
    // stand in rows 1 and 2.
    QTest::newRow("defect ids all equal")
        << "UPDATE entry_progress SET id = 11 WHERE type = 4"
        << "Die Datei ist fehlerhaft: in der Tabelle „entry_progress“ haben die Zeilen 1 und 2 in der Spalte „id“ "
           "denselben Wert 11.";
    QTest::newRow("defect id blob") << "UPDATE entry_progress SET id = x'0b' WHERE id = 14"
                                    << bad.arg("entry_progress", "id", "5", "(Binärdaten)");
    QTest::newRow("photo count negative") << "UPDATE entry_progress SET image_cnt = -1 WHERE id = 11"
                                          << bad.arg("entry_progress", "image_cnt", "2", "„-1“");
    // 2 to the power of 32 plus 2; cut to 32 bits it would be 2, a believable number of photos.
    QTest::newRow("photo count huge") << "UPDATE entry_progress SET image_cnt = 4294967298 WHERE id = 11"
                                      << bad.arg("entry_progress", "image_cnt", "2", "„4294967298“");
    QTest::newRow("photo count text") << "UPDATE entry_progress SET image_cnt = 'zwei' WHERE id = 11"
                                      << bad.arg("entry_progress", "image_cnt", "2", "„zwei“");
    QTest::newRow("photo count NULL") << "UPDATE entry_progress SET image_cnt = NULL WHERE id = 11"
                                      << bad.arg("entry_progress", "image_cnt", "2", "(leer)");
    // printf repeats the x 60 times, which makes a text of 66 characters. The message shows the
    // first 40, "Maler " with its blank and 34 times x, and then an ellipsis.
    QTest::newRow("company id text of a defect")
        << "UPDATE entry_progress SET company_id = 'Maler ' || printf('%.60c', 'x') WHERE id = 14"
        << bad.arg("entry_progress", "company_id", "5", "„Maler " + QString(34, 'x') + "…“");
    // The photos are stored as 103, 101, 102, so changing 102 to 101 makes rows 2 and 3 equal.
    QTest::newRow("photo ids equal")
        << "UPDATE entry_photo SET id = 101 WHERE id = 102"
        << "Die Datei ist fehlerhaft: in der Tabelle „entry_photo“ haben die Zeilen 2 und 3 in der Spalte „id“ "
           "denselben Wert 101.";
    QTest::newRow("photo's defect real") << "UPDATE entry_photo SET relation_id = 11.5 WHERE id = 102"
                                         << bad.arg("entry_photo", "relation_id", "3", "„11.5“");
    QTest::newRow("photo's picture NULL") << "UPDATE entry_photo SET photo_image_id = NULL WHERE id = 103"
                                          << bad.arg("entry_photo", "photo_image_id", "1", "(leer)");
    QTest::newRow("company id NULL") << "UPDATE company SET id = NULL WHERE id = 2"
                                     << bad.arg("company", "id", "2", "(leer)");
    QTest::newRow("company ids equal")
        << "UPDATE company SET id = 3 WHERE id = 4"
        << "Die Datei ist fehlerhaft: in der Tabelle „company“ haben die Zeilen 3 und 4 in der Spalte „id“ "
           "denselben Wert 3.";
    // Read by its id, the photo would be stored with the other's picture.
    QTest::newRow("picture ids equal")
        << "UPDATE image SET id = 101 WHERE id = 102"
        << "Die Datei ist fehlerhaft: in der Tabelle „image“ haben die Zeilen 2 und 3 in der Spalte „id“ "
           "denselben Wert 101.";
    // What the import never reads may be anything; a defect without a
    // company may say so with NULL.
    QTest::newRow("sound: rows of other types")
        << "UPDATE entry_progress SET id = 'Notiz', entry_id = NULL, image_cnt = -5 WHERE type = 3; "
           "UPDATE entry_photo SET id = 101, relation_id = 'x' WHERE type = 1; "
           "UPDATE company SET id = 1 WHERE category = 1"
        << QString();
    QTest::newRow("sound: defect without company") << "UPDATE entry_progress SET company_id = NULL WHERE id = 14"
                                                   << QString();
    // Picture 104 belongs to a photo of another type only.
    QTest::newRow("sound: pictures no photo names share an id") << "UPDATE image SET id = 104 WHERE id = 103"
                                                                << QString();
}

void TestInitialImport::malformedIds()
{
    QFETCH(QString, statements);
    QFETCH(QString, problem);

    const QString path = journal("Bau.jr2", RVLTest::sampleJournal());
    QString error;
    // Split at "; ", so one data row can change several tables; the statements themselves must not
    // contain that sequence.
    QVERIFY2(RVLTest::changeJournalLoosely(path, statements.split("; "), &error), qPrintable(error));
    // Taken after the change, so it is the state the import finds. Both branches end with
    // comparing it: the journal is read and never written.
    const QByteArray digest = RVLTest::fileDigest(path);
    const QStringList before = RVLTest::databaseDump(RVLProject::database());

    // The sound rows change nothing in what is imported, so all of them lead to the same counts
    // and the same four defects as the unchanged sample.
    if (problem.isEmpty()) {
        answerer()->answer("OK");
        answerer()->answer("Später speichern");
        run(path);
        QCOMPARE(summaryText(), QString("Es wurden 3 Firmen und 4 Mängel mit 2 Fotos importiert."));
        QCOMPARE(RVLTest::queryRows("SELECT site_journal_id FROM defect ORDER BY site_journal_id"),
                 (QStringList{"11", "12", "14", "21"}));
    } else {
        answerer()->answer(QMessageBox::Ok);
        run(path);
        // A single box: the journal is checked before the import dialog is shown, so the user is
        // not asked about a file that cannot be imported.
        QCOMPARE(answerer()->shown().size(), 1);
        const RVLShownBox box = answerer()->shown().first();
        QCOMPARE(box.title, QString("Datenbankfehler"));
        QCOMPARE(box.text, "Die Duduvidorar-Datei\n" + QDir::toNativeSeparators(path)
                               + "\nkann nicht gelesen werden.\n\n" + problem);
        QCOMPARE(RVLTest::databaseDump(RVLProject::database()), before);
        QVERIFY(m_project->metaValue("siteJournalDatabasePath").isNull());
        QVERIFY(!modifiedProject);
    }
    QCOMPARE(RVLTest::fileDigest(path), digest);
}

void TestInitialImport::unreadablePictures_data()
{
    QTest::addColumn<QStringList>("bad");
    QTest::addColumn<QString>("text");
    // One photo fewer than the six of nineDefects(). All nine defects stay, since a picture that
    // cannot be read costs the photo and not its defect.
    const QString one = "Es wurden 1 Firma und 9 Mängel mit 5 Fotos importiert.\n\n1 Foto wurde nicht übernommen, "
                        "weil sein Bild nicht gelesen werden konnte.";
    QTest::newRow("text file") << QStringList{"text"} << one;
    QTest::newRow("truncated JPEG") << QStringList{"truncated"} << one;
    QTest::newRow("30000 x 30000") << QStringList{"huge"} << one;
    // Within the bounds by its header, but with the data of 16 x 12.
    QTest::newRow("16 x 12 claiming 20000 x 7500") << QStringList{"claims"} << one;
    QTest::newRow("picture row missing") << QStringList{"missing"} << one;
    QTest::newRow("three") << QStringList{"text", "huge", "truncated"}
                           << "Es wurden 1 Firma und 9 Mängel mit 3 Fotos importiert.\n\n3 Fotos wurden nicht "
                              "übernommen, weil ihre Bilder nicht gelesen werden konnten.";
}

void TestInitialImport::unreadablePictures()
{
    QFETCH(QStringList, bad);
    QFETCH(QString, text);

    RVLTest::JournalDescription description = nineDefects();
    // The kinds of damage are given to the photos in this order. For {"text", "huge", "truncated"}
    // they hit 111, 113 and 121, and 123, 131 and 133 are left as the expected rows.
    const QList<int> photoIds{111, 113, 121, 123, 131, 133};
    QList<int> left;
    for (int i = 0; i < bad.size(); ++i) {
        RVLTest::JournalPhoto* p = description.photo(photoIds.at(i));
        const QByteArray good = RVLTest::journalPicture(p->id, QSize(64, 48));
        if (bad.at(i) == "text")
            p->image = "Bautagebuch, Notizen des Poliers\n";
        else if (bad.at(i) == "truncated")
            p->image = good.left(good.size() / 2);
        else if (bad.at(i) == "huge")
            p->image = jpegClaiming(30000, 30000);
        else if (bad.at(i) == "claims")
            p->image = jpegClaiming(20000, 7500);
        else if (bad.at(i) == "missing")
            p->imageId = 999;
    }
    for (int i = bad.size(); i < photoIds.size(); ++i)
        left.append(photoIds.at(i));
    const QString path = journal("Bau.jr2", description);
    if (bad.contains("missing")) {
        // The photo names a picture the file does not hold.
        {
            // The braces end the database handle and its query before the connection is removed;
            // Qt complains about a connection that is removed while handles to it still exist.
            QSqlDatabase db = RVLTest::openDatabase(path, "EDIT");
            QVERIFY(QSqlQuery(db).exec("DELETE FROM image WHERE id = 999"));
            db.close();
        }
        RVLTest::removeDatabase("EDIT");
    }

    answerer()->answer("OK");
    answerer()->answer("Später speichern");
    run(path);
    QCOMPARE(summaryText(), text);
    QStringList expected;
    for (int id : left)
        expected.append(QString::number(id));
    QCOMPARE(RVLTest::queryRows("SELECT site_journal_id FROM photo_info ORDER BY site_journal_id"), expected);
    QCOMPARE(RVLTest::queryRows("SELECT COUNT(*) FROM image"), QStringList{QString::number(left.size())});
    // The counts in the defects have to follow the photos really stored: a refused photo must not
    // be counted in image_cnt.
    QCOMPARE(RVLTest::queryRows("SELECT SUM(image_cnt) FROM defect"), QStringList{QString::number(left.size())});
}

void TestInitialImport::picturesAsStored_data()
{
    QTest::addColumn<QString>("change");
    // The picture and the thumbnail stored for the changed photo; a null
    // thumbnail: one made anew from the photo.
    QTest::addColumn<QByteArray>("image");
    QTest::addColumn<QString>("imageCt");
    QTest::addColumn<QByteArray>("thumbnail");
    QTest::addColumn<QString>("thumbnailCt");
    QTest::addColumn<QSize>("thumbnailSize");

    const QByteArray photo = RVLTest::journalPicture(111, QSize(64, 48));
    const QByteArray thumbnail = RVLTest::journalPicture(1111, QSize(16, 12));
    const QByteArray png = RVLTest::quadrantPng(QSize(64, 48));
    QTest::newRow("as the journal holds it") << "" << photo << "image/jpeg" << thumbnail << "image/jpeg" << QSize(16, 12);
    // The expected bytes are the bare JPEG: what follows its end is cut off and not stored.
    QTest::newRow("4 MB after the JPEG") << "trailing" << photo << "image/jpeg" << thumbnail << "image/jpeg"
                                         << QSize(16, 12);
    // The type is taken from the bytes and not from the journal's column, so "image/png" is stored
    // although the journal says image/jpeg.
    QTest::newRow("PNG labelled image/jpeg") << "png" << png << "image/png" << thumbnail << "image/jpeg"
                                             << QSize(16, 12);
    QTest::newRow("sizes in the columns wrong") << "sizes" << photo << "image/jpeg" << thumbnail << "image/jpeg"
                                                << QSize(16, 12);
    // A thumbnail this large is replaced by one made from the photo. 240 x 180 is the photo's 64 x
    // 48 enlarged 3.75 times, with the proportions kept. The new one is a JPEG, though the
    // replaced one was a PNG.
    QTest::newRow("thumbnail of 3000 x 3000") << "large thumbnail" << photo << "image/jpeg" << QByteArray()
                                              << "image/jpeg" << QSize(240, 180);
    QTest::newRow("4 MB after the thumbnail") << "trailing thumbnail" << photo << "image/jpeg" << thumbnail
                                              << "image/jpeg" << QSize(16, 12);
    // A sound photo keeps its place when its thumbnail does not decode.
    QTest::newRow("thumbnail a text") << "text thumbnail" << photo << "image/jpeg" << QByteArray() << "image/jpeg"
                                      << QSize(240, 180);
    QTest::newRow("thumbnail empty") << "empty thumbnail" << photo << "image/jpeg" << QByteArray() << "image/jpeg"
                                     << QSize(240, 180);
    QTest::newRow("thumbnail half a JPEG") << "half thumbnail" << photo << "image/jpeg" << QByteArray()
                                           << "image/jpeg" << QSize(240, 180);
}

void TestInitialImport::picturesAsStored()
{
    QFETCH(QString, change);
    QFETCH(QByteArray, image);
    QFETCH(QString, imageCt);
    QFETCH(QByteArray, thumbnail);
    QFETCH(QString, thumbnailCt);
    QFETCH(QSize, thumbnailSize);

    RVLTest::JournalDescription description = nineDefects();
    RVLTest::JournalPhoto* p = description.photo(111);
    // 4 << 20 is 4194304 bytes, or 4 MB, far more than the small pictures it is appended to.
    const QByteArray junk(4 << 20, 'x');
    if (change == "trailing") {
        p->image = RVLTest::journalPicture(111, QSize(64, 48)) + junk;
    } else if (change == "png") {
        p->image = RVLTest::quadrantPng(QSize(64, 48));
        p->imageCt = "image/jpeg";
    } else if (change == "sizes") {
        // False sizes for both pictures, whose bytes stay untouched; the import has to measure
        // them and store 64 x 48 and 16 x 12.
        p->imageWidth = 20000;
        p->imageHeight = 7500;
        p->thumbnailWidth = 12000;
        p->thumbnailHeight = 12000;
    } else if (change == "large thumbnail") {
        p->thumbnail = RVLTest::quadrantPng(QSize(3000, 3000));
        p->thumbnailCt = "image/png";
    } else if (change == "trailing thumbnail") {
        p->thumbnail = RVLTest::journalPicture(1111, QSize(16, 12)) + junk;
    } else if (change == "text thumbnail") {
        p->thumbnail = "Vorschau folgt\n";
        // The columns claim an ordinary thumbnail, so that only decoding the bytes can show that
        // there is none.
        p->thumbnailWidth = 16;
        p->thumbnailHeight = 12;
    } else if (change == "empty thumbnail") {
        // An empty array that is not null, which Qt keeps apart: the journal is to hold a
        // thumbnail of no bytes.
        p->thumbnail = QByteArray("");
        p->thumbnailWidth = 16;
        p->thumbnailHeight = 12;
    } else if (change == "half thumbnail") {
        const QByteArray whole = RVLTest::journalPicture(1111, QSize(16, 12));
        p->thumbnail = whole.left(whole.size() / 2);
    }
    const QString path = journal("Bau.jr2", description);

    answerer()->answer("OK");
    answerer()->answer("Später speichern");
    run(path);
    QCOMPARE(summaryText(), QString("Es wurden 1 Firma und 9 Mängel mit 6 Fotos importiert."));
    const auto stored = [] {
        QSqlQuery query(RVLProject::database());
        query.exec("SELECT image, image_ct, image_width, image_height, thumbnail, thumbnail_ct, thumbnail_width, "
                   "thumbnail_height, image.id FROM image JOIN photo_info ON image.id = image_id "
                   "WHERE photo_info.site_journal_id = 111");
        QSqlRecord record;
        // Without a row the record stays empty, which the caller checks before it compares values.
        // The record is a copy, so it can be used after the query is gone.
        if (query.next())
            record = query.record();
        return record;
    };
    const QSqlRecord row = stored();
    QVERIFY(!row.isEmpty());
    QCOMPARE(row.value("image").toByteArray(), image);
    QCOMPARE(row.value("image_ct").toString(), imageCt);
    QCOMPARE(QSize(row.value("image_width").toInt(), row.value("image_height").toInt()), QSize(64, 48));
    const QByteArray storedThumbnail = row.value("thumbnail").toByteArray();
    // A null array in the data row stands for a thumbnail made anew. Its bytes depend on the JPEG
    // encoder, so it is judged by size and colours and not byte by byte.
    if (thumbnail.isNull()) {
        // Made from the photo: its white quarter at the top left, its
        // colour elsewhere.
        const QImage made = QImage::fromData(storedThumbnail, "JPEG");
        QCOMPARE(made.size(), thumbnailSize);
        const QImage original = QImage::fromData(image);
        // At 3.75 times the size, pixel 20, 20 lies at about 5, 5 in the photo, inside its white
        // quarter. The point 20 pixels from the lower right corner lies about 5 pixels from the
        // photo's, which is why the colours are taken there.
        QVERIFY(qGray(made.pixel(20, 20)) > 240);
        const QColor madeColour = made.pixelColor(made.width() - 20, made.height() - 20);
        const QColor photoColour = original.pixelColor(original.width() - 5, original.height() - 5);
        // JPEG loses some accuracy, so the hues may differ by up to 9 degrees. The limit on the
        // grey value rules out a thumbnail that is white at this place too.
        QVERIFY2(qAbs(madeColour.hue() - photoColour.hue()) < 10 && qGray(madeColour.rgb()) < 230,
                 qPrintable(madeColour.name() + " " + photoColour.name()));
    } else {
        QCOMPARE(storedThumbnail, thumbnail);
    }
    QCOMPARE(row.value("thumbnail_ct").toString(), thumbnailCt);
    QCOMPARE(QSize(row.value("thumbnail_width").toInt(), row.value("thumbnail_height").toInt()), thumbnailSize);

    // An update finds the photo as the journal has it: the picture stays,
    // and nothing is said.
    const QStringList pictures = RVLTest::queryRows("SELECT id, length(image), hex(thumbnail) FROM image ORDER BY id");
    modifiedProject = false;
    // Clears the two boxes of the import, as the update is expected to show none of its own.
    answerer()->clearShown();
    RVLSiteJournalDataImport engine(m_project);
    // No path is passed: the update goes by the link that the import stored in the project.
    engine.updateImport(false, RVLSiteJournalDataImport::AutomaticUpdate, false);
    QVERIFY2(answerer()->shown().isEmpty(), qPrintable(answerer()->shownTexts().join("\n")));
    // Compares the length of the picture and all bytes of the thumbnail. A thumbnail that the
    // import made anew must not look to the update like a change in the journal.
    QCOMPARE(RVLTest::queryRows("SELECT id, length(image), hex(thumbnail) FROM image ORDER BY id"), pictures);
    QVERIFY(!modifiedProject);
}

void TestInitialImport::picturesCheckedOnThePool()
{
    // Six photos: one whose thumbnail is larger than the box and one whose
    // thumbnail does not decode get theirs made anew; the others keep the
    // journal's.
    RVLTest::JournalDescription description = nineDefects();
    description.photo(113)->thumbnail = RVLTest::quadrantPng(QSize(3000, 3000));
    description.photo(121)->thumbnail = QByteArray("Vorschau folgt\n");
    const QString path = journal("Bau.jr2", description);

    answerer()->answer("OK");
    answerer()->answer("Später speichern");
    // The engine is kept here and not used through run(), because its counters are read after the
    // import.
    RVLSiteJournalDataImport engine(m_project);
    engine.initialImport(false, path);
    QCOMPARE(summaryText(), QString("Es wurden 1 Firma und 9 Mängel mit 6 Fotos importiert."));

    // Every photo decoded once, none on the import's own thread, and only
    // the two whose thumbnails are made anew at the size of one.
    int decodes = 0;
    // Adds up the decodes of all threads. Six for six photos means that checking a picture and
    // making its thumbnail share one decode.
    for (int count : engine.pictureDecodes.byThread)
        decodes += count;
    QCOMPARE(decodes, 6);
    QVERIFY(!engine.pictureDecodes.byThread.contains(QThread::currentThreadId()));
    QCOMPARE(engine.pictureDecodes.forThumbnails, 2);

    // The pictures stored byte for byte as the journal holds them.
    const auto hex = [](const QByteArray& bytes) { return QString::fromLatin1(bytes.toHex().toUpper()); };
    QStringList expected;
    for (int id : {111, 113, 121, 123, 131, 133}) {
        // For the two thumbnails made anew only the size is compared, since their bytes come from
        // the encoder; the others have to be the journal's bytes.
        const bool made = id == 113 || id == 121;
        expected.append(QString("%1|%2|%3").arg(id).arg(
            hex(RVLTest::journalPicture(id, QSize(64, 48))),
            made ? QString("240x180") : hex(RVLTest::journalPicture(1000 + id, QSize(16, 12)))));
    }
    // The width of 240 tells the two kinds apart in the query, as the journal's own thumbnails are
    // 16 wide. The result is text in the form of the expected list.
    QCOMPARE(RVLTest::queryRows("SELECT p.site_journal_id, hex(i.image), CASE WHEN i.thumbnail_width = 240 THEN "
                                "i.thumbnail_width || 'x' || i.thumbnail_height ELSE hex(i.thumbnail) END FROM "
                                "photo_info p JOIN image i ON i.id = p.image_id ORDER BY p.site_journal_id"),
             expected);
}

// --- the file that continues the journal --------------------------------------------------------

void TestInitialImport::successor_data()
{
    // "project" is "saved" or "new" as in saveFirst_data(), "answer" is the reply to the summary,
    // and "chained" says whether the project ends up linked to the next file.
    QTest::addColumn<QString>("project");
    QTest::addColumn<bool>("fromApp");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("chained");

    QTest::newRow("OK") << "saved" << false << "OK" << true;
    QTest::newRow("Abbrechen") << "saved" << false << "Abbrechen" << false;
    QTest::newRow("from the app") << "saved" << true << "Später speichern" << false;
    QTest::newRow("never saved, named") << "new" << false << "OK" << true;
    // The user accepts the next file but gives no name for the project that was never saved:
    // without a saved project there is no link to the next file.
    QTest::newRow("never saved, no name") << "new" << false << "OK, no name" << false;
}

void TestInitialImport::successor()
{
    QFETCH(QString, project);
    QFETCH(bool, fromApp);
    QFETCH(QString, answer);
    QFETCH(bool, chained);

    const QString projectPath = m_folder + "/Haus.rvp";
    if (project == "saved")
        QCOMPARE(m_project->saveProject(projectPath), 0);
    modifiedProject = false;
    QString nextPath;
    const QString path = chainedJournal(&nextPath);

    // Called as the app dialog does, the run asks for the file first, so the first answer goes to
    // a file dialog and not to the import dialog.
    if (fromApp)
        answerer()->answerFileDialog(path);
    else
        answerer()->answer("OK");
    if (answer == "OK, no name") {
        answerer()->answer("OK");
        answerer()->answerFileDialog(QString());
    } else {
        answerer()->answer(answer);
    }
    // The name for a new project is asked only after "OK" in the summary, so this answer has to be
    // queued last.
    if (project == "new" && answer == "OK")
        answerer()->answerFileDialog(projectPath);
    run(path, fromApp);

    const QString text = summaryText();
    // The offer to go on stands in the text whatever the user then answers; only a run from the
    // app leaves it out, although the journal names a next file there too.
    QCOMPARE(text.endsWith("\n\nKlicken Sie auf 'OK', um die importierten Daten zu speichern und im Anschluss die "
                           "Folgedatei des Bautagebuchs zu importieren."),
             !fromApp);
    const QString key = fromApp ? "appImportlDatabasePath" : "siteJournalDatabasePath";
    QCOMPARE(m_project->metaValue(key), QFileInfo(chained ? nextPath : path).absoluteFilePath());
    // The highest report id of the imported journal is 7, so the next file is to be read from
    // report 8 on. Without the link no such limit is stored.
    QCOMPARE(m_project->metaValue("siteJournalMinReportId"), chained ? QString("8") : QString());
    QCOMPARE(modifiedProject, !chained);
    // Only a project without a file goes through the window's save, and it is recorded even when
    // no name was given. A project that has a file is saved without that call.
    QCOMPARE(window->saveCalls, project == "new" ? QStringList{"1 1"} : QStringList{});
    if (chained) {
        // Saved after the link: the file holds it.
        QString stored;
        {
            // Reads the saved file over a connection of its own, because the project's connection
            // would also show changes that were not saved. The handle has to be gone before
            // removeDatabase().
            QSqlDatabase saved = RVLTest::openDatabase(projectPath, "SAVED");
            QSqlQuery query(saved);
            if (query.exec("SELECT value FROM meta WHERE key = 'siteJournalMinReportId'") && query.next())
                stored = query.value(0).toString();
        }
        RVLTest::removeDatabase("SAVED");
        QCOMPARE(stored, QString("8"));
        QCOMPARE(m_project->getFilepath(), projectPath);
    }
}

QString TestInitialImport::chainedJournal(QString* nextPath)
{
    *nextPath = journal("Folge.jr2", nineDefects());
    // Both files hold the same reports. Only the first names a successor and has the counter 7
    // from which the limit of 8 is derived.
    RVLTest::JournalDescription first = nineDefects();
    first.exportedTo = *nextPath;
    first.entryCounter = 7;
    return journal("Bau.jr2", first);
}

void TestInitialImport::successorLinkFails()
{
    // The next file's lowest report id cannot be stored: the project stays
    // linked to the imported file, in the models as in the saved file.
    const QString projectPath = m_folder + "/Haus.rvp";
    QCOMPARE(m_project->saveProject(projectPath), 0);
    modifiedProject = false;
    QSqlQuery create(RVLProject::database());
    // The trigger fires for this one key, so the path to the next file can still be written. It
    // has to be taken back when the report id fails, or the project would name the next file
    // without its limit.
    QVERIFY2(create.exec("CREATE TRIGGER stop BEFORE INSERT ON meta WHEN NEW.key = 'siteJournalMinReportId' "
                         "BEGIN SELECT RAISE(ABORT, 'Testabbruch'); END"),
             qPrintable(create.lastError().text()));
    QString nextPath;
    const QString path = chainedJournal(&nextPath);

    // In order: the import dialog, the summary with its offer, and the box that tells of the
    // failed link.
    answerer()->answer("OK");
    answerer()->answer("OK");
    answerer()->answer(QMessageBox::Ok);
    run(path);

    const RVLShownBox box = answerer()->shown().last();
    QCOMPARE(box.icon, QMessageBox::Critical);
    QVERIFY2(box.text.contains(QDir::toNativeSeparators(QFileInfo(nextPath).absoluteFilePath())),
             qPrintable(box.text));
    // metaValue() asks the project and the query below asks the database; the two must not
    // disagree after the link was taken back.
    QCOMPARE(m_project->metaValue("siteJournalDatabasePath"), QFileInfo(path).absoluteFilePath());
    QVERIFY(m_project->metaValue("siteJournalMinReportId").isNull());
    QCOMPARE(RVLTest::queryRows("SELECT value FROM meta WHERE key = 'siteJournalDatabasePath'"),
             QStringList{QFileInfo(path).absoluteFilePath()});
    // Only the link failed. The import before it was finished and stays.
    QCOMPARE(RVLTest::queryRows("SELECT COUNT(*) FROM defect"), QStringList{"9"});
}

void TestInitialImport::picturesOfASecondJournal()
{
    // A run that goes on with the next file reads that file's pictures.
    RVLTest::JournalDescription description = nineDefects();
    const QString first = journal("Bau.jr2", description);
    // The second journal has the same ids but another picture and thumbnail for photo 111, so a
    // picture kept from the first file would be noticed.
    description.changeThumbnail(111);
    description.photo(111)->image = RVLTest::journalPicture(4711, QSize(64, 48));
    const QString second = journal("Folge.jr2", description);

    RVLSiteJournalDataImport engine(m_project);
    QByteArray pictures[2];
    QByteArray thumbnails[2];
    int index = 0;
    // One engine goes through both files; opening, preparing the models, reading and closing
    // follow each other in this order for each of them.
    for (const QString& file : {first, second}) {
        QString path = file;
        QString nextPath;
        int minReportId = -1;
        QCOMPARE(engine.openSiteJournalDatabase(path, false, false, nextPath, minReportId), 0);
        QVERIFY(engine.initSiteJournalModels());
        QString ct, thumbnailCt;
        int width = 0, height = 0, thumbnailWidth = 0, thumbnailHeight = 0;
        QCOMPARE(engine.readSjImage(111, pictures[index], ct, width, height, thumbnails[index], thumbnailCt,
                                    thumbnailWidth, thumbnailHeight),
                 0);
        QByteArray thumbnail;
        // The thumbnail can also be read alone, over the database handle, and has to be the one
        // that came with the picture.
        QCOMPARE(engine.readThumbnail(engine.sjDatabase, 111, thumbnail), 0);
        QCOMPARE(thumbnail, thumbnails[index]);
        engine.closeSiteJournalDatabase();
        // The model of the closed file has to be gone. Were it kept, the next round could read
        // photo 111 from the first journal.
        QVERIFY(!engine.sjModelEntryPhoto);
        ++index;
    }
    QCOMPARE(pictures[1], description.photo(111)->image);
    QCOMPARE(thumbnails[1], description.photo(111)->thumbnail);
    // The two comparisons above cover the second file only; these show that the first round really
    // returned something else.
    QVERIFY(pictures[0] != pictures[1]);
    QVERIFY(thumbnails[0] != thumbnails[1]);
    QVERIFY(answerer()->shown().isEmpty());
}

// The .moc file is included after this line because the class with Q_OBJECT is defined in this
// source file and not in a header; without it the test's meta-object would be missing.
RVL_TEST_MAIN(TestInitialImport)
#include "tst_initialimport.moc"
