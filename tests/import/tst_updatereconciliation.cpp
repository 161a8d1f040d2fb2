/*
 * Runs the update half of the journal import against a project database and checks the resulting
 * rows, counters, questions and answers for all as plain strings. A case describes a journal, lets
 * importJournal fill the project from it, alters the project with SQL through changeProject and
 * the description through a JournalChange, writes the journal file again and opens it with an
 * RVLSiteJournalDataImport. Company cases then go through walkCompanies, photo cases through
 * updatePhotos4Defect, comparePhotos4Defect or updateReport. Answers are queued on the shared
 * modal answerer before the engine runs, and the questions it recorded are read back afterwards
 * with askedLines.
 */
#include "RVLImportTestSupport.h"
#include "RVLJournalFixture.h"
#include "RVLProjectFixture.h"
#include "RVLTestSupport.h"

#include "import/RVLSiteJournalDataImport.h"
#include "project/RVLGlobals.h"
#include "project/RVLMainWindowInterface.h"
#include "project/RVLProject.h"
#include "project/RVLSqlTableModel.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>
#include <functional>

// The edit travels in the data table as a function because it must be applied between the initial
// import and the second writing of the journal. The _data function has returned by then, so a
// lambda stored here must capture its helpers by value.
typedef std::function<void(RVLTest::JournalDescription&)> JournalChange;
// Each entry is a vector of five numbers. The first is the journal id that partners share, the
// fourth a row number in the model of the entry's own source, so an entry can only be resolved
// with that model in the state it had when the list was filled.
typedef QList<QVector<int>> CompanyList;
// Column name to text. A column left out is a case of its own, different from one with an empty
// text.
typedef QHash<QString, QString> CompanyFields;
// QTest::addColumn and QFETCH need these types in Qt's meta type system. The typedefs are needed
// because a macro argument is split at a comma, which a plain QHash<QString, QString> contains.
Q_DECLARE_METATYPE(JournalChange)
Q_DECLARE_METATYPE(CompanyList)
Q_DECLARE_METATYPE(CompanyFields)

// An update brought to the companies and to the photos of a defect: the
// company list and its order, when two companies are the same, what the
// actions of the company walk do with the project's rows, the questions
// with their answers for all further records, and the photos of a defect
// paired by id or, after the app exported its report anew, by their data.
//
// Every case starts from a project filled by the initial import of a small
// journal, changes the project and the journal the way their programs do,
// runs the update step and then runs it once more on a new engine: the
// second run must ask nothing and change nothing.
class TestUpdateReconciliation : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init before and cleanup after each run of a test function, so with a data
    // table once per row: no row sees the project of another.
    void init();
    void cleanup();

    // Qt Test pairs a slot with the one of the same name plus _data: the latter fills the table,
    // the former runs once for each row and fetches the columns by name.
    void sortCompanyList_data();
    void sortCompanyList();
    void compareCompanies_data();
    void compareCompanies();
    void companyList();
    void noCompanyForAMissingJournalCompany();

    void companies_data();
    void companies();
    void questionForm();

    void photos_data();
    void photos();
    void comparePhotos_data();
    void comparePhotos();
    void photosOfManyDefects();

private:
    // The project filled from the journal by the initial import; the
    // journal's path.
    QString importJournal(const RVLTest::JournalDescription& description);
    // Opens whatever stands at m_journal at that moment, so the changed journal must have been
    // written before.
    bool openJournal(RVLSiteJournalDataImport& engine);
    // What the update run does with the company list; false when an action
    // found its input inconsistent or a submit failed.
    bool walkCompanies(RVLSiteJournalDataImport& engine);
    // Runs statements on the project and reads its models again.
    void changeProject(const QStringList& statements);
    int idOf(const QString& sql) const;

    // Made by beginImportTest in init, given back to endImportTest in cleanup and null outside a
    // test run.
    RVLProject* m_project = nullptr;
    QString m_folder;
    // One path for two states of the journal: importJournal writes the first one there, and the
    // tests that change the journal write over it before an engine opens it.
    QString m_journal;
};

namespace {

// One instance serves the whole program, so queued answers and recorded boxes outlive an engine.
// That is why the tests clear the recorded boxes before the second update.
RVLModalAnswerer* answerer()
{
    return RVLModalAnswerer::instance();
}

// The window title that the company questions must carry, checked in companies() and
// questionForm().
const char* const Title = "Datenimport aus dem Duduvidorar";

// The first line of every question shown, and the line naming the company
// of a company question.
QStringList askedLines()
{
    QStringList lines;
    for (const RVLShownBox& box : answerer()->shown()) {
        const QStringList parts = box.text.split('\n');
        // Company questions share the first line "Die Firma", which would not tell one company
        // from another, so the line with the name is taken instead. Each part is a single line, so
        // the anchor matches at the start of a line only. Photo questions have no such line and
        // are known by their first one.
        const QStringList company = parts.filter(QRegularExpression("^Firma: "));
        lines.append(company.isEmpty() ? parts.first() : company.first());
    }
    return lines;
}

// The remaining fields keep their defaults, hence the empty city that the cases with a new company
// expect. Category 2 is the ordinary one in these cases, -2 marks a company of the closed reports.
RVLTest::JournalCompany journalCompany(int id, int category, const QString& type, const QString& name)
{
    RVLTest::JournalCompany company;
    company.id = id;
    company.category = category;
    company.type = type;
    company.company = name;
    return company;
}

// The defect comes without photos; companyId is the id of a JournalCompany, not that of a row in
// the project.
RVLTest::JournalDefect journalDefect(int id, int companyId)
{
    RVLTest::JournalDefect defect;
    defect.id = id;
    defect.description = QString("Mangel %1").arg(id);
    defect.companyId = companyId;
    return defect;
}

// Ordered by the id of the project's row and not by place, so a company that was deleted and
// imported again appears behind the ones that stayed.
QString companyRows()
{
    return "SELECT site_journal_id, pos, modified, delete_on_import, company, city FROM company ORDER BY id";
}

// --- the photo journal -------------------------------------------------------------

// One open report: defect 11 with the photos a and b, defect 12 with c and
// d (same caption and date, other pictures), defect 13 without photos.
const char* const PhotoNames[] = {"a", "b", "c", "d"};

// Picture and thumbnail are drawn from different numbers: photo 101 gets picture 101 and thumbnail
// 2101. PhotoNaming recognises pictures by the bytes of the thumbnail, so two photos with
// different ids must not end up with the same one.
RVLTest::JournalPhoto journalPhoto(int id, const QString& caption, const QDate& date)
{
    RVLTest::JournalPhoto photo;
    photo.id = id;
    photo.caption = caption;
    photo.date = date;
    photo.image = RVLTest::journalPicture(id, QSize(64, 48));
    photo.thumbnail = RVLTest::journalPicture(2000 + id, QSize(16, 12));
    return photo;
}

// PhotoNaming calls this again to learn the original thumbnails, so it has to give the same bytes
// on each call. The defect ids run on from 11 without a gap because photos() and comparePhotos()
// look up a defect as 11 plus its index.
RVLTest::JournalDescription photoJournal()
{
    RVLTest::JournalDescription journal;
    journal.companies = {journalCompany(1, 2, "Maler", "Farbe GmbH")};
    RVLTest::JournalReport report;
    report.id = 1;
    report.number = "B-001";
    report.userId = "AB";
    report.creationDate = QDateTime(QDate(2024, 3, 4), QTime(8, 0));
    report.importVersion = QDateTime(QDate(2024, 3, 4), QTime(18, 0));
    report.inspectionDate = QDate(2024, 3, 4);
    RVLTest::JournalDefect crack = journalDefect(11, 1);
    crack.photos = {journalPhoto(101, "Riss links", QDate(2024, 3, 4)),
                    journalPhoto(102, "Riss rechts", QDate(2024, 3, 4))};
    RVLTest::JournalDefect joint = journalDefect(12, 1);
    joint.photos = {journalPhoto(103, "Fuge", QDate(2024, 3, 5)), journalPhoto(104, "Fuge", QDate(2024, 3, 5))};
    report.defects = {crack, joint, journalDefect(13, 1)};
    journal.reports = {report};
    return journal;
}

// Photos are named by their place in the journal (a to d; "new" for one
// the journal did not have at first), pictures by the photo they came with
// (a' for the new picture of photo a).
struct PhotoNaming {
    // Id in the changed journal to the name of the place. An id that is not found here reads
    // "gone" in photoRows.
    QHash<int, QString> journalPhotos;
    // Bytes of a thumbnail to the name of the picture, for the original pictures and the changed
    // ones alike.
    QHash<QByteArray, QString> thumbnails;

    // Must be built after the change has been applied to the journal: a new export gives the
    // photos new ids, and with the old ones the rows would read "gone".
    explicit PhotoNaming(const RVLTest::JournalDescription& changed)
    {
        const RVLTest::JournalDescription base = photoJournal();
        // Runs on across the defects, so the two photos of defect 12 become c and d. PhotoNames
        // needs one entry for each photo of photoJournal.
        int index = 0;
        for (const RVLTest::JournalDefect& defect : base.reports.first().defects) {
            for (const RVLTest::JournalPhoto& photo : defect.photos)
                thumbnails.insert(photo.thumbnail, PhotoNames[index++]);
        }
        const QList<RVLTest::JournalDefect>& defects = changed.reports.first().defects;
        for (int d = 0; d < defects.size(); ++d) {
            for (int p = 0; p < defects.at(d).photos.size(); ++p) {
                const RVLTest::JournalPhoto& photo = defects.at(d).photos.at(p);
                // The place gives the name: the first photo of the second defect has d = 1 and p =
                // 0, index 2, hence "c". This holds because the first two defects start with two
                // photos each; a third photo or a later defect reads "new".
                const QString name = d < 2 && p < 2 ? PhotoNames[2 * d + p] : "new";
                journalPhotos.insert(photo.id, name);
                // A picture known from the original journal keeps its letter even when its photo
                // moved to another place. Only unknown bytes get a new name: a changed thumbnail
                // of photo a becomes a', the one of an added photo new'.
                if (!thumbnails.contains(photo.thumbnail))
                    thumbnails.insert(photo.thumbnail, name + "'");
            }
        }
    }
};

// The left join keeps a photo row that has no picture, so it shows up in the comparison instead of
// vanishing. The id settles the order of two rows at the same place. comparePhotos replaces the
// text of the condition to read the photos of all defects, so its wording must stay in step with
// that.
QString photoRowsSql(int defectId)
{
    return QString("SELECT p.pos, p.caption, p.date, p.comment, p.site_journal_id, p.delete_on_import, "
                   "p.site_journal_data_modified, i.thumbnail FROM photo_info p LEFT JOIN image i ON i.id = "
                   "p.image_id WHERE p.defect_id = %1 ORDER BY p.pos, p.id")
        .arg(defectId);
}

// The photo rows of a defect with the journal photo and the picture named.
QStringList photoRows(int defectId, const PhotoNaming& naming)
{
    // A failing statement returns its error text as the only row, so the comparison in the test
    // fails and shows the reason.
    QSqlQuery query(RVLProject::database());
    if (!query.exec(photoRowsSql(defectId)))
        return {query.lastError().text()};
    QStringList rows;
    while (query.next()) {
        // The numbers given to value() are positions in the select list of photoRowsSql, 4 being
        // the journal id and 7 the thumbnail. A column added there in the middle shifts them.
        const int sjId = query.value(4).toInt();
        rows.append(QStringList{query.value(0).toString(), query.value(1).toString(), query.value(2).toString(),
                                query.value(3).toString(), naming.journalPhotos.value(sjId, "gone"),
                                query.value(5).toString(), query.value(6).toString(),
                                naming.thumbnails.value(query.value(7).toByteArray(), "?")}
                        .join('|'));
    }
    return rows;
}

} // namespace

// A failed check here keeps Qt Test from running the test function, so the tests need not check
// m_project themselves.
void TestUpdateReconciliation::init()
{
    m_folder = RVLTest::newTempDir();
    m_journal = m_folder + "/Bau.jr2";
    m_project = RVLTest::beginImportTest();
    QVERIFY(m_project);
}

void TestUpdateReconciliation::cleanup()
{
    // The number is kept and checked last because QCOMPARE leaves the function on a failure;
    // checked first, it would leave m_project pointing at the project already given back.
    const int unused = RVLTest::endImportTest(m_project);
    m_project = nullptr;
    QCOMPARE(unused, 0);
}

QString TestUpdateReconciliation::importJournal(const RVLTest::JournalDescription& description)
{
    RVLTest::importJournalFile(m_project, m_journal, description);
    return m_journal;
}

bool TestUpdateReconciliation::openJournal(RVLSiteJournalDataImport& engine)
{
    return RVLTest::openJournalFile(engine, m_journal);
}

// Once sorted, the two entries of one journal id are neighbours with the journal's first, so one
// pass with a look at the next entry decides the action. Take 2 from the journal, 3 from both and
// 5 from the project: 2 is inserted, 3 is updated or skipped, and 5 has lost its journal company
// and goes to deleteCompanyRecord.
bool TestUpdateReconciliation::walkCompanies(RVLSiteJournalDataImport& engine)
{
    CompanyList list;
    // Without a complete list a company could look gone from the journal, so the walk ends here
    // before it has changed a row.
    if (!engine.fillCompanyList(list))
        return false;
    std::sort(list.begin(), list.end(), RVLSiteJournalDataImport::sortCompanyList);
    QHash<int, int> noMap;
    for (int i = 0; i < list.size(); ++i) {
        const QVector<int> entry = list.at(i);
        int result = 0;
        if (entry.at(RVLSiteJournalDataImport::CompanySource) == RVLSiteJournalDataImport::SourceProject) {
            result = engine.deleteCompanyRecord(entry);
        } else if (i + 1 < list.size() && list.at(i + 1).at(0) == entry.at(0)) {
            // Steps over the partner as well. Otherwise the next turn would meet it as a project
            // entry on its own and treat its company as gone from the journal.
            const QVector<int> partner = list.at(++i);
            // A company changed in the project is never overwritten. addSkippedCompany gets the
            // pair instead and notes the name if the data of the two sides differ.
            if (partner.at(RVLSiteJournalDataImport::CompanyModified) != 0)
                engine.addSkippedCompany(entry, partner);
            else
                result = engine.updateCompanyRecord(entry, partner);
        } else {
            result = engine.insertCompanyRecord(entry, noMap);
        }
        // A negative result ends the walk before the submits below, an answer of no does not:
        // deleteCompanyRecord returns 0 for it.
        if (result < 0)
            return false;
    }
    // The submits wait until the last entry is done, because the entries name company rows by
    // number and a submit in between could renumber them. The chain stops at the first submit that
    // fails, and the models after it are not submitted.
    return m_project->modelDeletedCompany()->submitAll(true)
           && m_project->modelImportedClosedReportCompany()->submitAll(true)
           && m_project->modelCompany()->submitAll(true);
}

// The statements go past the models, so each model is read again afterwards; fetch_all is there
// because an SQL model may load its rows in portions and count only the loaded ones. An empty list
// just reloads the models. A failed check ends this function only: the caller goes on, with the
// test already marked as failed.
void TestUpdateReconciliation::changeProject(const QStringList& statements)
{
    QSqlQuery query(RVLProject::database());
    for (const QString& statement : statements)
        QVERIFY2(query.exec(statement), qPrintable(statement + ": " + query.lastError().text()));
    for (RVLSqlTableModel* model :
         {m_project->modelCompany(), m_project->modelDeletedCompany(), m_project->modelImportedClosedReportCompany(),
          m_project->modelDefect(), m_project->modelImageInfo(), m_project->modelDeletedImageInfo()}) {
        QVERIFY(model->select());
        model->fetch_all();
    }
}

// Gives the first column of the first row as a number, so it serves for counts too. The result is
// -1 when the statement fails or finds no row; a NULL reads as 0.
int TestUpdateReconciliation::idOf(const QString& sql) const
{
    QSqlQuery query(RVLProject::database());
    return query.exec(sql) && query.next() ? query.value(0).toInt() : -1;
}

// --- the company list ---------------------------------------------------------------

void TestUpdateReconciliation::sortCompanyList_data()
{
    QTest::addColumn<CompanyList>("list");
    // Entries written as key/source, with 0 for the journal and 1 for the project. walkCompanies
    // finds partners by looking one entry ahead and depends on exactly this order.
    QTest::addColumn<QStringList>("order");

    // Entries: key, source, category, row, modified.
    QTest::newRow("partners side by side, journal first")
        << CompanyList{{7, 1, 0, 0, 0}, {3, 1, 0, 1, 1}, {7, 0, 2, 0, 0}, {5, 0, -2, 1, 0}, {3, 0, 2, 2, 0}}
        << QStringList{"3/0", "3/1", "5/0", "7/0", "7/1"};
    QTest::newRow("the id decides before the source")
        << CompanyList{{5, 0, 2, 0, 0}, {3, 1, 0, 0, 0}} << QStringList{"3/1", "5/0"};
    // For key 2 the category (2 against 0) and the row (8 against 1) would both put the project's
    // entry first; the journal's has to lead all the same.
    QTest::newRow("category, row and modified take no part")
        << CompanyList{{4, 1, 0, 0, 1}, {4, 0, -2, 9, 0}, {2, 0, 2, 8, 0}, {2, 1, 0, 1, 0}}
        << QStringList{"2/0", "2/1", "4/0", "4/1"};
}

void TestUpdateReconciliation::sortCompanyList()
{
    QFETCH(CompanyList, list);
    QFETCH(QStringList, order);
    // std::sort keeps no order among equal elements, so the table has no two entries with the same
    // key and source; their order could not be predicted.
    std::sort(list.begin(), list.end(), RVLSiteJournalDataImport::sortCompanyList);
    QStringList sorted;
    for (const QVector<int>& entry : list)
        sorted.append(QString("%1/%2").arg(entry.at(0)).arg(entry.at(1)));
    QCOMPARE(sorted, order);
}

void TestUpdateReconciliation::compareCompanies_data()
{
    QTest::addColumn<CompanyFields>("a");
    QTest::addColumn<CompanyFields>("b");
    QTest::addColumn<bool>("same");

    // The eleven text columns of a company. Telefax and mobile are empty from the start, so that a
    // missing column can be set against an empty one.
    const CompanyFields full{{"type", "Maler"},       {"firstname", "Anna"},  {"lastname", "Berg"},
                             {"company", "Farbe GmbH"}, {"street", "Weg 1"},   {"plz", "12345"},
                             {"city", "Aachen"},        {"telephone", "0241"}, {"telefax", ""},
                             {"mobile", ""},            {"email", "a@b.de"}};
    auto with = [&full](const QString& field, const QString& value) {
        CompanyFields changed = full;
        changed.insert(field, value);
        return changed;
    };
    QTest::newRow("equal") << full << full << true;
    // White space at either end does not count in the company and in the last name. The trade is
    // compared as it stands, so "Maler " and "Maler" are two trades and make two companies.
    QTest::newRow("blanks around the company") << full << with("company", " Farbe GmbH\t") << true;
    QTest::newRow("a leading blank in the last name") << with("lastname", " Berg") << full << true;
    QTest::newRow("a trailing blank in the trade") << full << with("type", "Maler ") << false;
    QTest::newRow("a leading blank in the trade") << with("type", " Maler") << full << false;
    QTest::newRow("the case of one letter") << full << with("city", "aachen") << false;
    QTest::newRow("the last field differs") << full << with("email", "a@c.de") << false;
    QTest::newRow("two empty records") << CompanyFields() << CompanyFields() << true;
    CompanyFields blank;
    // The trade stays empty while the other ten fields get a blank: since it is compared
    // untrimmed, a blank there would make the two records differ.
    for (const QString& field : full.keys())
        blank.insert(field, field == "type" ? QString("") : QString(" "));
    QTest::newRow("an empty record and eleven blank fields") << CompanyFields() << blank << true;
    // A column that the record does not have counts as an empty text.
    QTest::newRow("a missing field and an empty text") << with("mobile", "") << [&full] {
        CompanyFields fewer = full;
        fewer.remove("mobile");
        return fewer;
    }() << true;
}

void TestUpdateReconciliation::compareCompanies()
{
    QFETCH(CompanyFields, a);
    QFETCH(CompanyFields, b);
    QFETCH(bool, same);
    // Builds the record a model would deliver, with the id as a number and the rest as text. The
    // hash hands out its fields in no fixed order, so the comparison has to find the columns by
    // name and not by position.
    auto record = [](const CompanyFields& fields, int id) {
        QSqlRecord result;
        // Columns that take no part differ on purpose.
        result.append(QSqlField("id", QVariant::Int));
        result.setValue("id", id);
        for (auto it = fields.constBegin(); it != fields.constEnd(); ++it) {
            result.append(QSqlField(it.key(), QVariant::String));
            result.setValue(it.key(), it.value());
        }
        return result;
    };
    QCOMPARE(RVLSiteJournalDataImport::compareCompanies(record(a, 1), record(b, 2)), same);
    // Asked both ways round, since the answer must not depend on which side comes from the
    // journal.
    QCOMPARE(RVLSiteJournalDataImport::compareCompanies(record(b, 3), record(a, 4)), same);
}

void TestUpdateReconciliation::companyList()
{
    RVLTest::JournalDescription journal = RVLTest::sampleJournal();
    importJournal(journal);
    // A company made in the project, one whose id was lost, one changed in
    // the project; a journal company under id 0 could never be told from a
    // company made in the project, and would come in again on every update.
    changeProject({"INSERT INTO company (type, firstname, lastname, company, street, plz, city, telephone, telefax, "
                   "mobile, email, pos, modified, site_journal_id) VALUES ('Putz', '', '', 'Eigen', '', '', '', '', "
                   "'', '', '', 4, 0, -1)",
                   "INSERT INTO company (type, firstname, lastname, company, street, plz, city, telephone, telefax, "
                   "mobile, email, pos, modified, site_journal_id) VALUES ('Putz', '', '', 'Null', '', '', '', '', "
                   "'', '', '', 5, 0, 0)",
                   "UPDATE company SET modified = 1 WHERE site_journal_id = 2"});
    journal.companies.append(journalCompany(0, 2, "Boden", "Ohne Nummer"));
    QVERIFY(RVLTest::writeJournal(m_journal, journal));

    RVLSiteJournalDataImport engine(m_project);
    QVERIFY(openJournal(engine));
    // Companies without a usable journal id get no entry: neither "Eigen" with -1 and "Null" with
    // 0 from the project nor "Ohne Nummer" with 0 from the journal. The 1 at the end of the
    // project's entry for Strom KG comes from the UPDATE above.
    CompanyList list;
    QVERIFY(engine.fillCompanyList(list));
    QStringList entries;
    for (const QVector<int>& entry : list) {
        // Rows named by what stands there.
        const bool journalEntry = entry.at(1) == RVLSiteJournalDataImport::SourceJournal;
        // The row number is looked up in the model of the entry's source, so a wrong number or a
        // mix-up of the two models shows as a wrong name.
        RVLSqlTableModel* model = journalEntry ? engine.sjModelCompany : m_project->modelCompany();
        entries.append(QString("%1/%2/%3/%4/%5")
                           .arg(entry.at(0))
                           .arg(entry.at(1))
                           .arg(entry.at(2))
                           .arg(model->data(entry.at(3), "company", Qt::EditRole).toString())
                           .arg(entry.at(4)));
    }
    // Of the closed reports' companies only the one a locked report names;
    // never one of another category.
    QCOMPARE(entries, (QStringList{"1/0/2/Farbe GmbH/0", "2/0/2/Strom KG/0", "3/0/-2/Ziegel AG/0",
                                   "1/1/0/Farbe GmbH/0", "2/1/0/Strom KG/1", "3/1/0/Ziegel AG/0"}));
    // The filter stays on the journal's model after the list is filled. The row numbers in the
    // list count within it, so it must not change while the list is in use.
    QCOMPARE(engine.sjModelCompany->filter(), QString("category = '2' OR category = '-2'"));
    QVERIFY(answerer()->shown().isEmpty());
}

void TestUpdateReconciliation::noCompanyForAMissingJournalCompany()
{
    // A journal defect without a company never takes one made in the
    // project, which carries -1 where an imported one has its journal id.
    RVLSiteJournalDataImport engine(m_project);
    // appendCompany leaves site_journal_id at -1, as the query below confirms. The second company
    // is set to 0 by hand, so that both values that are no journal id are covered.
    QVERIFY(m_project->appendCompany("Putz") >= 0);
    QVERIFY(m_project->appendCompany("Boden") >= 0);
    QVERIFY(m_project->modelCompany()->submitAll(true));
    QSqlQuery query(RVLProject::database());
    QVERIFY(query.exec("UPDATE company SET site_journal_id = 0 WHERE type = 'Boden'"));
    // The UPDATE went past the model; with no statements this only reads the models again.
    changeProject({});
    QCOMPARE(RVLTest::queryRows("SELECT site_journal_id FROM company ORDER BY id"), (QStringList{"-1", "0"}));
    // A plain search for the value would find "Putz" under -1 and "Boden" under 0 and hand a
    // defect a company it never had.
    QCOMPARE(engine.getRvlCompanyId(-1), -1);
    QCOMPARE(engine.getRvlCompanyId(0), -1);
}

// --- the company walk ---------------------------------------------------------------

void TestUpdateReconciliation::companies_data()
{
    // The first three columns are what a case does: the edit of the journal, the SQL on the
    // project and the answers to queue. The others are what must come out, each compared by its
    // column name in companies().
    QTest::addColumn<JournalChange>("change");
    QTest::addColumn<QStringList>("project");
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QStringList>("deleted");
    QTest::addColumn<QStringList>("closed");
    QTest::addColumn<QStringList>("skipped");
    QTest::addColumn<QStringList>("asked");
    // The two answers for all further records as the engine keeps them, first for companies
    // deleted in the project, then for those gone from the journal: 0 is none given, 1 yes for
    // all, 2 no for all.
    QTest::addColumn<QString>("answersForAll");

    // After the initial import of the sample journal: site_journal_id, pos,
    // modified, delete_on_import, company, city.
    const QString farbe = "1|1|0|1|Farbe GmbH|Aachen";
    const QString strom = "2|2|0|1|Strom KG|Bonn";
    const QString ziegel = "3|3|0|1|Ziegel AG|Celle";
    // The fourth field, delete_on_import, is 1 as long as the user may still be asked about a
    // company that left the journal, and 0 once that was refused.
    const QStringList base{farbe, strom, ziegel};
    const JournalChange none = [](RVLTest::JournalDescription&) {};
    const QStringList nothing;
    // Does what a deletion in the project leaves behind: the company's row is gone and a record
    // keeps its journal id. With restore at 1 the update asks about the company, with 0 it was
    // refused before and stays away silently.
    auto deletedInProject = [](const QList<int>& ids, int restore) {
        QStringList statements;
        for (int id : ids) {
            statements << QString("DELETE FROM company WHERE site_journal_id = %1").arg(id)
                       << QString("INSERT INTO deleted_site_journal_company (site_journal_id, restore_on_import) "
                                  "VALUES (%1, %2)")
                              .arg(id)
                              .arg(restore);
        }
        return statements;
    };
    // Two companies go at once, so that a single answer can be told from one for all further
    // records.
    const JournalChange goneBoth = [](RVLTest::JournalDescription& j) {
        j.removeCompany(1);
        j.removeCompany(2);
    };

    QTest::newRow("unchanged") << none << nothing << nothing << base << nothing << nothing << nothing << nothing
                               << "0|0";
    // The trailing blank of "Aachen " arrives in the project: trimming serves the comparison only,
    // the update copies the text as the journal has it.
    QTest::newRow("changed in the journal")
        << JournalChange([](RVLTest::JournalDescription& j) {
               j.company(1)->company = "Farbe GmbH & Co";
               j.company(1)->city = "Aachen ";
           })
        << nothing << nothing << QStringList{"1|1|0|1|Farbe GmbH & Co|Aachen ", strom, ziegel} << nothing << nothing
        << nothing << nothing << "0|0";
    // The project's version wins: the city stays "Aix", the journal's "Aachen-Ost" is dropped, and
    // the company is reported by name as skipped.
    QTest::newRow("changed in both")
        << JournalChange([](RVLTest::JournalDescription& j) { j.company(1)->city = "Aachen-Ost"; })
        << QStringList{"UPDATE company SET modified = 1, city = 'Aix' WHERE site_journal_id = 1"} << nothing
        << QStringList{"1|1|1|1|Farbe GmbH|Aix", strom, ziegel} << nothing << nothing << QStringList{"Farbe GmbH"}
        << nothing << "0|0";
    // With an empty company name the report falls back on the person, first name and last name
    // joined by a blank.
    QTest::newRow("changed in both, a person")
        << JournalChange([](RVLTest::JournalDescription& j) { j.company(2)->city = "Bonn-Beuel"; })
        << QStringList{"UPDATE company SET modified = 1, company = '', firstname = 'Anna' WHERE site_journal_id = 2"}
        << nothing << QStringList{farbe, "2|2|1|1||Bonn", ziegel} << nothing << nothing
        << QStringList{"Anna Ansprech 2"} << nothing << "0|0";
    // The row is marked as modified but its data equal the journal's, so nothing is lost by
    // leaving it and nothing is reported. The mark stays at 1.
    QTest::newRow("changed in the project to the journal's data")
        << none << QStringList{"UPDATE company SET modified = 1 WHERE site_journal_id = 1"} << nothing
        << QStringList{"1|1|1|1|Farbe GmbH|Aachen", strom, ziegel} << nothing << nothing << nothing << nothing
        << "0|0";
    // Company 3 has category -2. Once imported, such a company is not brought up to date, so the
    // row keeps "Celle".
    QTest::newRow("a company of the closed reports changed in the journal")
        << JournalChange([](RVLTest::JournalDescription& j) { j.company(3)->city = "Celle-Nord"; }) << nothing
        << nothing << base << nothing << nothing << nothing << nothing << "0|0";

    // The new company goes behind the largest place in use, 4 after 3, and takes its journal id 7
    // along.
    QTest::newRow("new in the journal")
        << JournalChange([](RVLTest::JournalDescription& j) { j.companies.append(journalCompany(7, 2, "Boden", "Neu")); })
        << nothing << nothing << QStringList{farbe, strom, ziegel, "7|4|0|1|Neu|"} << nothing << nothing << nothing
        << nothing << "0|0";
    // Company 8 equals Strom KG but for the blanks around its name, so no second row is made. The
    // pair 8|2 records that journal company 8 is the project's company 2.
    QTest::newRow("new for the closed reports, known in the project")
        << JournalChange([](RVLTest::JournalDescription& j) {
               RVLTest::JournalCompany same = *j.company(2);
               same.id = 8;
               same.category = -2;
               same.company = " Strom KG ";
               j.companies.append(same);
               j.report(1)->defects.append(journalDefect(15, 8));
           })
        << nothing << nothing << base << nothing << QStringList{"8|2"} << nothing << nothing << "0|0";
    // No company of the project has these data, so a row of its own is made; it carries the
    // journal id itself and needs no pair in the table for the closed reports.
    QTest::newRow("new for the closed reports, unknown")
        << JournalChange([](RVLTest::JournalDescription& j) {
               j.companies.append(journalCompany(9, -2, "Dach", "Dach Neu"));
               j.report(1)->defects.append(journalDefect(15, 9));
           })
        << nothing << nothing << QStringList{farbe, strom, ziegel, "9|4|0|1|Dach Neu|"} << nothing << nothing
        << nothing << nothing << "0|0";
    // Differs from the case before in the report alone: the defect naming company 9 goes into
    // report 2, which is not locked, so the company is not brought in.
    QTest::newRow("new for the closed reports, named by no locked report")
        << JournalChange([](RVLTest::JournalDescription& j) {
               j.companies.append(journalCompany(9, -2, "Dach", "Dach Neu"));
               j.report(2)->defects.append(journalDefect(25, 9));
           })
        << nothing << nothing << base << nothing << nothing << nothing << nothing << "0|0";

    // The company comes back as a new row, at the end of the list and at place 4, and the record
    // of its deletion is dropped.
    QTest::newRow("deleted by the user: yes")
        << none << deletedInProject({2}, 1) << QStringList{"yes"} << QStringList{farbe, ziegel, "2|4|0|1|Strom KG|Bonn"}
        << nothing << nothing << nothing << QStringList{"Firma: Strom KG"} << "0|0";
    // One question settles both companies. They come back in the order of their journal ids, at
    // places 4 and 5.
    QTest::newRow("deleted by the user: yes for all")
        << none << deletedInProject({1, 2}, 1) << QStringList{"yes all"}
        << QStringList{ziegel, "1|4|0|1|Farbe GmbH|Aachen", "2|5|0|1|Strom KG|Bonn"} << nothing << nothing << nothing
        << QStringList{"Firma: Farbe GmbH"} << "1|0";
    // Each record stays with restore at 0, which keeps a later update from asking again.
    QTest::newRow("deleted by the user: no")
        << none << deletedInProject({1, 2}, 1) << QStringList{"no", "no"} << QStringList{ziegel}
        << QStringList{"1|0", "2|0"} << nothing << nothing << QStringList{"Firma: Farbe GmbH", "Firma: Strom KG"}
        << "0|0";
    QTest::newRow("deleted by the user: no for all")
        << none << deletedInProject({1, 2}, 1) << QStringList{"no all"} << QStringList{ziegel}
        << QStringList{"1|0", "2|0"} << nothing << nothing << QStringList{"Firma: Farbe GmbH"} << "2|0";
    // Closing the question counts as a no and is remembered like one.
    QTest::newRow("deleted by the user: Escape")
        << none << deletedInProject({2}, 1) << QStringList{"escape"} << QStringList{farbe, ziegel}
        << QStringList{"2|0"} << nothing << nothing << QStringList{"Firma: Strom KG"} << "0|0";
    QTest::newRow("deleted by the user, asked before")
        << none << deletedInProject({2}, 0) << nothing << QStringList{farbe, ziegel} << QStringList{"2|0"} << nothing
        << nothing << nothing << "0|0";
    // The yes given for company 2 does not bring in a row for 8: its data equal company 1, so it
    // gets the pair 8|1. The record of 8 stays and only its restore mark drops to 0. The DELETE
    // for 8 finds no row, since the project never had that company; only its record matters here.
    QTest::newRow("deleted by the user, of the closed reports, yes for all")
        << JournalChange([](RVLTest::JournalDescription& j) {
               RVLTest::JournalCompany same = *j.company(1);
               same.id = 8;
               same.category = -2;
               j.companies.append(same);
               j.report(1)->defects.append(journalDefect(15, 8));
           })
        << deletedInProject({2, 8}, 1) << QStringList{"yes all"}
        << QStringList{farbe, ziegel, "2|4|0|1|Strom KG|Bonn"} << QStringList{"8|0"} << QStringList{"8|1"} << nothing
        << QStringList{"Firma: Strom KG"} << "1|0";

    // A company removed because the journal lost it leaves no record in
    // deleted_site_journal_company; such a record stands for a deletion by the user.
    QTest::newRow("gone from the journal: yes")
        << JournalChange([](RVLTest::JournalDescription& j) { j.removeCompany(2); }) << nothing << QStringList{"yes"}
        << QStringList{farbe, ziegel} << nothing << nothing << nothing << QStringList{"Firma: Strom KG"} << "0|0";
    QTest::newRow("gone from the journal: yes for all")
        << goneBoth << nothing << QStringList{"yes all"} << QStringList{ziegel} << nothing << nothing << nothing
        << QStringList{"Firma: Farbe GmbH"} << "0|1";
    // The rows stay, and delete_on_import drops to 0 as the mark that the question was answered.
    QTest::newRow("gone from the journal: no")
        << goneBoth << nothing << QStringList{"no", "no"}
        << QStringList{"1|1|0|0|Farbe GmbH|Aachen", "2|2|0|0|Strom KG|Bonn", ziegel} << nothing << nothing << nothing
        << QStringList{"Firma: Farbe GmbH", "Firma: Strom KG"} << "0|0";
    QTest::newRow("gone from the journal: no for all")
        << goneBoth << nothing << QStringList{"no all"}
        << QStringList{"1|1|0|0|Farbe GmbH|Aachen", "2|2|0|0|Strom KG|Bonn", ziegel} << nothing << nothing << nothing
        << QStringList{"Firma: Farbe GmbH"} << "0|2";
    QTest::newRow("gone from the journal, asked before")
        << goneBoth << QStringList{"UPDATE company SET delete_on_import = 0 WHERE site_journal_id IN (1, 2)"}
        << nothing << QStringList{"1|1|0|0|Farbe GmbH|Aachen", "2|2|0|0|Strom KG|Bonn", ziegel} << nothing << nothing
        << nothing << nothing << "0|0";
    // Changes made in the project protect a company: it is kept without a question, and its
    // delete_on_import stays at 1.
    QTest::newRow("gone from the journal, changed in the project")
        << goneBoth << QStringList{"UPDATE company SET modified = 1 WHERE site_journal_id IN (1, 2)"} << nothing
        << QStringList{"1|1|1|1|Farbe GmbH|Aachen", "2|2|1|1|Strom KG|Bonn", ziegel} << nothing << nothing << nothing
        << nothing << "0|0";
}

void TestUpdateReconciliation::companies()
{
    QFETCH(JournalChange, change);
    QFETCH(QStringList, project);
    QFETCH(QStringList, answers);

    RVLTest::JournalDescription journal = RVLTest::sampleJournal();
    importJournal(journal);
    changeProject(project);
    change(journal);
    QVERIFY(RVLTest::writeJournal(m_journal, journal));
    // quote() keeps a NULL apart from a number or an empty text, so a company_id that was silently
    // cleared or set to 0 would be noticed.
    const QStringList defects = RVLTest::queryRows("SELECT id, quote(company_id) FROM defect ORDER BY id");

    const auto state = [] {
        return QStringList{RVLTest::queryRows(companyRows()).join(", "),
                           RVLTest::queryRows("SELECT site_journal_id, restore_on_import FROM deleted_site_journal_company "
                                  "ORDER BY id")
                               .join(", "),
                           RVLTest::queryRows("SELECT site_journal_id, ravelund_id FROM imported_closed_report_company ORDER BY "
                                  "id")
                               .join(", ")};
    };
    // Taken after the project was changed and before the walk, so that the check of
    // modifiedProject below measures what the walk wrote and not the preparation.
    const QStringList start = state();
    {
        // The engine lives in a block of its own, so its answers for all further records are gone
        // before the second update starts.
        RVLSiteJournalDataImport engine(m_project);
        QVERIFY(openJournal(engine));
        // The answers must be queued before the walk, which meets its questions in the middle of
        // the run, and they are used up in this order.
        for (const QString& answer : answers)
            RVLTest::answerUpdateQuestion(answer);
        QVERIFY(walkCompanies(engine));

        QTEST(RVLTest::queryRows(companyRows()), "rows");
        QTEST(RVLTest::queryRows("SELECT site_journal_id, restore_on_import FROM deleted_site_journal_company ORDER BY id"),
              "deleted");
        QTEST(RVLTest::queryRows("SELECT site_journal_id, ravelund_id FROM imported_closed_report_company ORDER BY id"),
              "closed");
        QTEST(engine.skippedCompanies, "skipped");
        QTEST(askedLines(), "asked");
        QTEST(QString("%1|%2").arg(engine.answerReimportDeletedCompanies).arg(engine.answerDeleteVanishedCompanies),
              "answersForAll");
        // An answer left over means that an expected question was never put.
        QCOMPARE(answerer()->pendingAnswers(), 0);
        for (const RVLShownBox& box : answerer()->shown()) {
            QCOMPARE(box.title, QString(Title));
            QCOMPARE(box.icon, QMessageBox::Question);
        }
        // Whatever the walk wrote, a marker included, leaves the project
        // modified.
        QCOMPARE(modifiedProject, state() != start);
    }

    // A removed company leaves its defects' company as it was; the defect
    // list shows none for them.
    QCOMPARE(RVLTest::queryRows("SELECT id, quote(company_id) FROM defect ORDER BY id"), defects);
    RVLSqlTableModel* defectModel = m_project->modelDefect();
    QVERIFY(defectModel->select());
    defectModel->fetch_all();
    for (int row = 0; row < defectModel->rowCount(); ++row) {
        // The edit role gives the stored number, the display role the name that the relation finds
        // for it. The two must agree: a name appears exactly when the company's row still exists.
        const int companyId = defectModel->data(row, "company_id", Qt::EditRole).toInt();
        const bool exists = idOf(QString("SELECT id FROM company WHERE id = %1").arg(companyId)) > 0;
        QCOMPARE(!defectModel->data(row, "company_id", Qt::DisplayRole).toString().isEmpty(), exists);
    }

    // Asked once: a second update over the same state asks nothing and
    // changes nothing.
    const QStringList before = state();
    // The answerer still holds the boxes of the first run, which would make the check below fail.
    answerer()->clearShown();
    RVLSiteJournalDataImport again(m_project);
    QVERIFY(openJournal(again));
    QVERIFY(walkCompanies(again));
    QVERIFY(answerer()->shown().isEmpty());
    QCOMPARE(state(), before);
}

void TestUpdateReconciliation::questionForm()
{
    // A company gone from the journal, named with every field; a '%' of its
    // own stays as it is.
    importJournal(RVLTest::sampleJournal());
    // Journal id 77 is meant to be one the journal does not have, so the row stands for a vanished
    // company. The "%1" in the name guards the way the text is put together: with chained calls of
    // arg the next value, the street, would land inside the name.
    changeProject({"UPDATE company SET type = 'Maler', firstname = 'Anna', lastname = 'Berg', company = '100%1 Farbe', "
                   "street = 'Weg 1', plz = '12345', city = 'Aachen', telephone = '0241 1', telefax = '0241 2', "
                   "mobile = '0170 3', email = 'a@farbe.de', site_journal_id = 77 WHERE site_journal_id = 1"});
    RVLSiteJournalDataImport engine(m_project);
    QVERIFY(openJournal(engine));
    // The entry needs a row number of the model, not the id of the database row.
    const int row = m_project->modelCompany()->rowById(idOf("SELECT id FROM company WHERE site_journal_id = 77"));
    QVERIFY(row >= 0);

    QStringList seen;
    // Runs while the question is open, so the box can be looked at from inside. Capturing seen by
    // reference is fine because deleteCompanyRecord returns only after the box has closed.
    answerer()->answer([&seen](QWidget* widget) {
        auto* box = qobject_cast<QMessageBox*>(widget);
        QVERIFY(box);
        seen << box->windowTitle() << QString::number(box->icon()) << QString::number(box->windowIcon().isNull())
             << QString::number(box->parentWidget() == RVLTest::standInMainWindow()) << box->checkBox()->text()
             << QString::number(box->checkBox()->isChecked()) << box->defaultButton()->text();
        for (QAbstractButton* button : box->buttons())
            seen << button->text() + "/" + QString::number(box->buttonRole(button));
        // Ends the box without pressing a button, which has to count as a no; without it the call
        // below would go on waiting for an answer.
        box->reject();
    });
    // The entry is built by hand in the order of the company list: key, source, category, row,
    // modified. The result is 0 although nothing was deleted, since a refusal is no error.
    QCOMPARE(engine.deleteCompanyRecord({77, RVLSiteJournalDataImport::SourceProject, 0, row, 0}), 0);
    // The yes-no values read as 0 and 1: the window icon is not missing, the parent is the main
    // window, and the check box starts unticked. The default button is the one that keeps the
    // company, so a hasty Enter deletes nothing.
    QCOMPARE(seen, (QStringList{Title, QString::number(QMessageBox::Question), "0", "1",
                                "Alle weiteren gelöschten Firmen genauso behandeln", "0", "Nein",
                                QString("Firma im Ravelund löschen/%1").arg(QMessageBox::AcceptRole),
                                QString("Nein/%1").arg(QMessageBox::RejectRole)}));
    QCOMPARE(answerer()->shown().first().text,
             QString("Die Firma\n\nGewerk: Maler\nVorname: Anna\nNachname: Berg\nFirma: 100%1 Farbe\nStraße: Weg 1\n"
                     "PLZ: 12345\nStadt: Aachen\nTelefon: 0241 1\nFax: 0241 2\nMobil: 0170 3\nE-Mail: a@farbe.de\n\n"
                     "wurde im Duduvidorar gelöscht.\nSoll diese Firma auch im Ravelund gelöscht werden?\n"));
    // A refusal counts as a change too, because the mark that the question was answered has to be
    // saved with the project.
    QVERIFY(modifiedProject);
    // Read through the model, since this test submits nothing to the database.
    QCOMPARE(m_project->modelCompany()->data(row, "delete_on_import", Qt::EditRole).toInt(), 0);
}

// --- the photos of a defect -----------------------------------------------------------

void TestUpdateReconciliation::photos_data()
{
    QTest::addColumn<JournalChange>("change");
    QTest::addColumn<QStringList>("project");
    // Index of the defect in the report, 0 to 2, for the journal ids 11 to 13.
    QTest::addColumn<int>("defect");
    // Handed to updatePhotos4Defect: false pairs the photos by id, true by thumbnail or by caption
    // and date.
    QTest::addColumn<bool>("exportedAnew");
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QStringList>("deleted");
    // updated, imported, removed, skipped, unreadable.
    QTest::addColumn<QString>("counts");
    QTest::addColumn<QStringList>("asked");
    // First the answer for photos gone from the journal, then the one for photos deleted by the
    // user: the other way round than in the company cases.
    QTest::addColumn<QString>("answersForAll");
    // Whether a second update by ids asks nothing and changes nothing.
    QTest::addColumn<bool>("settled");

    // pos, caption, date, comment, journal photo, delete_on_import,
    // site_journal_data_modified, picture.
    const QString a = "1|Riss links|2024-03-04||a|1|0|a";
    const QString b = "2|Riss rechts|2024-03-04||b|1|0|b";
    const JournalChange none = [](RVLTest::JournalDescription&) {};
    const QStringList nothing;
    // Gives report 1 a later export time and its photos new ids. A change that uses it must reach
    // the photos by their place afterwards, because a number such as 101 no longer finds them.
    const JournalChange reexport = [](RVLTest::JournalDescription& j) {
        j.reexportReport(1, QDateTime(QDate(2024, 3, 20), QTime(9, 0)));
    };
    const auto removeB = [](RVLTest::JournalDescription& j) { j.reports[0].defects[0].photos.removeLast(); };
    // Formatted by the project's own function, so the expected questions follow the date format
    // that the program uses.
    const QString date = RVLProject::date2String(QDate(2024, 3, 4));
    const QString goneB = QString("Das Foto \"Riss rechts\" vom %1 wurde im Duduvidorar aus dem Mangel entfernt.")
                              .arg(date);
    const QString deletedB = QString("Das Foto \"Riss rechts\" vom %1 wurde im Ravelund gelöscht.").arg(date);
    // The order matters: the picture is found through the photo's row, so it has to go first. The
    // record is then made from the defect, which is still there.
    const QStringList userDeletedB{
        "DELETE FROM image WHERE id = (SELECT image_id FROM photo_info WHERE site_journal_id = 102)",
        "DELETE FROM photo_info WHERE site_journal_id = 102",
        "INSERT INTO deleted_site_journal_photo_info (defect_id, site_journal_id, restore_on_import) SELECT id, "
        "102, 1 FROM defect WHERE site_journal_id = 11"};

    QTest::newRow("paired by id") << none << nothing << 0 << false << nothing << QStringList{a, b} << nothing
                                  << "0|0|0|0|0" << nothing << "0|0" << true;
    QTest::newRow("caption and date changed in the journal")
        << JournalChange([](RVLTest::JournalDescription& j) {
               j.photo(101)->caption = "Riss links oben";
               j.photo(101)->date = QDate(2024, 3, 6);
           })
        << nothing << 0 << false << nothing << QStringList{"1|Riss links oben|2024-03-06||a|1|0|a", b} << nothing
        << "1|0|0|0|0" << nothing << "0|0" << true;
    // Captions are compared as they stand, unlike the names of companies: a single trailing blank
    // makes an update.
    QTest::newRow("a caption that differs in a blank")
        << JournalChange([](RVLTest::JournalDescription& j) { j.photo(102)->caption = "Riss rechts "; }) << nothing
        << 0 << false << nothing << QStringList{a, "2|Riss rechts |2024-03-04||b|1|0|b"} << nothing << "1|0|0|0|0"
        << nothing << "0|0" << true;

    // The rows still name a and b although the photos have new ids, so the new ids were stored.
    // Taking over an id alone does not count as an update.
    QTest::newRow("exported anew") << reexport << nothing << 0 << true << nothing << QStringList{a, b} << nothing
                                   << "0|0|0|0|0" << nothing << "0|0" << true;
    // The new thumbnail rules out a match by picture, so caption and date make the pair, and the
    // entry then takes over the new picture.
    QTest::newRow("exported anew, paired by caption and date")
        << JournalChange([reexport](RVLTest::JournalDescription& j) {
               reexport(j);
               j.changeThumbnail(j.reports[0].defects[0].photos[0].id);
           })
        << nothing << 0 << true << nothing << QStringList{"1|Riss links|2024-03-04||a|1|0|a'", b} << nothing
        << "1|0|0|0|0" << nothing << "0|0" << true;
    // The reverse case: caption and date both changed, the picture makes the pair, and the entry
    // takes over the new texts.
    QTest::newRow("exported anew, paired by the thumbnail")
        << JournalChange([reexport](RVLTest::JournalDescription& j) {
               reexport(j);
               j.reports[0].defects[0].photos[0].caption = "Links";
               j.reports[0].defects[0].photos[0].date = QDate(2024, 3, 1);
           })
        << nothing << 0 << true << nothing << QStringList{"1|Links|2024-03-01||a|1|0|a", b} << nothing
        << "1|0|0|0|0" << nothing << "0|0" << true;
    // Caption and date fit both photos, so the thumbnail has to tell them apart; otherwise c and d
    // could change places.
    QTest::newRow("exported anew, two photos of one caption and date")
        << reexport << nothing << 1 << true << nothing
        << QStringList{"1|Fuge|2024-03-05||c|1|0|c", "2|Fuge|2024-03-05||d|1|0|d"} << nothing << "0|0|0|0|0"
        << nothing << "0|0" << true;
    // The journal now lists d before c (named by their places, c and d
    // change names): each entry keeps its picture and takes the id of the
    // journal photo that has it.
    QTest::newRow("exported anew, two photos of one caption and date, the other way round")
        << JournalChange([reexport](RVLTest::JournalDescription& j) {
               reexport(j);
               j.reports[0].defects[1].photos.swapItemsAt(0, 1);
           })
        << nothing << 1 << true << nothing
        << QStringList{"1|Fuge|2024-03-05||d|1|0|c", "2|Fuge|2024-03-05||c|1|0|d"} << nothing << "0|0|0|0|0"
        << nothing << "0|0" << true;
    // Caption and picture both differ, so the entry finds no partner. It stays, and the journal's
    // photo comes in as a new one at place 3. The case does not settle: the old entry keeps an id
    // the journal no longer has and delete_on_import at 1, so an update by ids would ask about it.
    QTest::newRow("exported anew, a photo left alone: nothing goes")
        << JournalChange([reexport](RVLTest::JournalDescription& j) {
               reexport(j);
               j.reports[0].defects[0].photos[1].caption = "Anders";
               j.changeThumbnail(j.reports[0].defects[0].photos[1].id);
           })
        << nothing << 0 << true << nothing
        << QStringList{a, "2|Riss rechts|2024-03-04||gone|1|0|b", "3|Anders|2024-03-04||b|1|0|b'"} << nothing
        << "0|1|0|0|0" << nothing << "0|0" << false;

    // Caption and picture changed in the journal, but the user's own caption protects the whole
    // entry: it keeps its old picture as well and counts as skipped.
    QTest::newRow("changed by the user")
        << JournalChange([](RVLTest::JournalDescription& j) {
               j.photo(101)->caption = "Riss links oben";
               j.changeThumbnail(101);
           })
        << QStringList{"UPDATE photo_info SET site_journal_data_modified = 1, caption = 'Eigen' WHERE "
                       "site_journal_id = 101"}
        << 0 << false << nothing << QStringList{"1|Eigen|2024-03-04||a|1|1|a", b} << nothing << "0|0|0|1|0" << nothing
        << "0|0" << true;

    QTest::newRow("gone from the journal: yes")
        << JournalChange(removeB) << nothing << 0 << false << QStringList{"yes"} << QStringList{a} << nothing
        << "0|0|1|0|0" << QStringList{goneB} << "0|0" << true;
    QTest::newRow("gone from the journal: no")
        << JournalChange(removeB) << nothing << 0 << false << QStringList{"no"}
        << QStringList{a, "2|Riss rechts|2024-03-04||gone|0|0|b"} << nothing << "0|0|0|0|0" << QStringList{goneB}
        << "0|0" << true;
    // One question covers both photos, yet both are counted as removed.
    QTest::newRow("gone from the journal: yes for all")
        << JournalChange([](RVLTest::JournalDescription& j) { j.reports[0].defects[0].photos.clear(); }) << nothing
        << 0 << false << QStringList{"yes all"} << nothing << nothing << "0|0|2|0|0"
        << QStringList{QString("Das Foto \"Riss links\" vom %1 wurde im Duduvidorar aus dem Mangel entfernt.")
                           .arg(date)}
        << "1|0" << true;
    // The question fills in a wording for the empty caption and the NULL date. In the expected
    // row, the empty fields between the place and "gone" are caption, date and comment.
    QTest::newRow("gone from the journal, without caption and date")
        << JournalChange(removeB)
        << QStringList{"UPDATE photo_info SET caption = '', date = NULL WHERE site_journal_id = 102"} << 0 << false
        << QStringList{"no"} << QStringList{a, "2||||gone|0|0|b"} << nothing << "0|0|0|0|0"
        << QStringList{"Das Foto \"Ohne Titel\" vom 'Ohne Datum' wurde im Duduvidorar aus dem Mangel entfernt."}
        << "0|0" << true;
    QTest::newRow("gone from the journal, asked before")
        << JournalChange(removeB) << QStringList{"UPDATE photo_info SET delete_on_import = 0 WHERE site_journal_id = 102"}
        << 0 << false << nothing << QStringList{a, "2|Riss rechts|2024-03-04||gone|0|0|b"} << nothing << "0|0|0|0|0"
        << nothing << "0|0" << true;

    // The photo comes back with its picture and counts as imported. Its place is 2 again, as the
    // largest place left is 1.
    QTest::newRow("deleted by the user: yes")
        << none << userDeletedB << 0 << false << QStringList{"yes"} << QStringList{a, b} << nothing << "0|1|0|0|0"
        << QStringList{deletedB} << "0|0" << true;
    QTest::newRow("deleted by the user: no")
        << none << userDeletedB << 0 << false << QStringList{"no"} << QStringList{a} << QStringList{"102|0"}
        << "0|0|0|0|0" << QStringList{deletedB} << "0|0" << true;
    QTest::newRow("deleted by the user: no for all")
        << none << userDeletedB << 0 << false << QStringList{"no all"} << QStringList{a} << QStringList{"102|0"}
        << "0|0|0|0|0" << QStringList{deletedB} << "0|2" << true;
    // replaceInStrings changes the list it is called on, hence the copy. It turns
    // restore_on_import in the record from 1 to 0, the state after an earlier refusal.
    QTest::newRow("deleted by the user, asked before")
        << none << QStringList(userDeletedB).replaceInStrings("102, 1 FROM", "102, 0 FROM") << 0 << false << nothing
        << QStringList{a} << QStringList{"102|0"} << "0|0|0|0|0" << nothing << "0|0" << true;
    // With the photo gone on both sides there is nothing to ask; the record of the deletion is of
    // no more use and is dropped.
    QTest::newRow("deleted by the user, gone from the journal too")
        << JournalChange(removeB) << userDeletedB << 0 << false << nothing << QStringList{a} << nothing << "0|0|0|0|0"
        << nothing << "0|0" << true;

    // The new place is the largest one plus one, 6 after 5, and not the number of photos plus one,
    // which would give 3.
    QTest::newRow("new in the journal, after the largest place")
        << JournalChange([](RVLTest::JournalDescription& j) {
               j.reports[0].defects[0].photos.append(journalPhoto(150, "Neu", QDate(2024, 3, 7)));
           })
        << QStringList{"UPDATE photo_info SET pos = 5 WHERE site_journal_id = 102"} << 0 << false << nothing
        << QStringList{a, "5|Riss rechts|2024-03-04||b|1|0|b", "6|Neu|2024-03-07||new|1|0|new'"} << nothing
        << "0|1|0|0|0" << nothing << "0|0" << true;
    // The largest place is -2, and one more would be -1. A new photo never goes below the first
    // place, so it gets 1.
    QTest::newRow("new in the journal, after places below the first")
        << JournalChange([](RVLTest::JournalDescription& j) {
               j.reports[0].defects[0].photos.append(journalPhoto(150, "Neu", QDate(2024, 3, 7)));
           })
        << QStringList{"UPDATE photo_info SET pos = -3 WHERE site_journal_id = 101",
                       "UPDATE photo_info SET pos = -2 WHERE site_journal_id = 102"}
        << 0 << false << nothing
        << QStringList{"-3|Riss links|2024-03-04||a|1|0|a", "-2|Riss rechts|2024-03-04||b|1|0|b",
                       "1|Neu|2024-03-07||new|1|0|new'"}
        << nothing << "0|1|0|0|0" << nothing << "0|0" << true;
    QTest::newRow("a new thumbnail")
        << JournalChange([](RVLTest::JournalDescription& j) { j.changeThumbnail(101); }) << nothing << 0 << false
        << nothing << QStringList{"1|Riss links|2024-03-04||a|1|0|a'", b} << nothing << "1|0|0|0|0" << nothing
        << "0|0" << true;
    // The entry first by place pairs; the other one, asked about before,
    // stays as it is.
    QTest::newRow("two entries of one journal photo")
        << none
        << QStringList{"UPDATE photo_info SET delete_on_import = 0 WHERE site_journal_id = 101",
                       "INSERT INTO photo_info (defect_id, pos, caption, date, comment, image_id, site_journal_id, "
                       "delete_on_import, site_journal_data_modified) SELECT defect_id, 0, 'Kopie', date, comment, "
                       "image_id, site_journal_id, 0, 0 FROM photo_info WHERE site_journal_id = 101"}
        << 0 << false << nothing
        << QStringList{"0|Riss links|2024-03-04||a|0|0|a", "1|Riss links|2024-03-04||a|0|0|a", b} << nothing
        << "1|0|0|0|0" << nothing << "0|0" << true;
    // The new thumbnail makes the picture due for replacement, but the image data are no picture.
    // The entry keeps its old picture and thumbnail and counts as skipped, the fourth number, not
    // as unreadable, the fifth.
    QTest::newRow("a new picture that fails the checks")
        << JournalChange([](RVLTest::JournalDescription& j) {
               j.changeThumbnail(101);
               j.photo(101)->image = QByteArray("kein Bild");
           })
        << nothing << 0 << false << nothing << QStringList{a, b} << nothing << "0|0|0|1|0" << nothing << "0|0"
        << true;
}

void TestUpdateReconciliation::photos()
{
    QFETCH(JournalChange, change);
    QFETCH(QStringList, project);
    QFETCH(int, defect);
    QFETCH(bool, exportedAnew);
    QFETCH(QStringList, answers);
    QFETCH(bool, settled);

    RVLTest::JournalDescription journal = photoJournal();
    importJournal(journal);
    // Looked up by the original journal id, before the journal changes: a row's defect 1 is
    // journal defect 12.
    const int rvlDefectId = idOf(QString("SELECT id FROM defect WHERE site_journal_id = %1").arg(11 + defect));
    QVERIFY(rvlDefectId > 0);
    changeProject(project);
    change(journal);
    QVERIFY(RVLTest::writeJournal(m_journal, journal));
    // Read from the changed journal by place, so it is the id in the file that the engine opens,
    // also after a new export.
    const int sjDefectId = journal.reports.first().defects.at(defect).id;
    const PhotoNaming naming(journal);

    // Searches that other windows left on the shared models.
    RVLSqlTableModel* photoModel = m_project->modelImageInfo();
    RVLSqlTableModel* deletedModel = m_project->modelDeletedImageInfo();
    // This search hides "Riss rechts", and the one below hides the records of deleted photos. An
    // engine that read the shared models as it finds them would import photos twice or miss a
    // deletion.
    photoModel->setFilter("caption = 'Riss links'");
    QVERIFY(photoModel->select());
    deletedModel->setFilter("defect_id = -1");
    QVERIFY(deletedModel->select());

    // Counts pictures that no photo uses. The NULLs must be left out of the inner list: NOT IN
    // against a list with a NULL is never true, so the count would be 0 whatever was left over.
    const auto orphans = [] {
        return RVLTest::queryRows("SELECT COUNT(*) FROM image WHERE id NOT IN (SELECT image_id FROM photo_info WHERE image_id "
                      "IS NOT NULL)");
    };
    {
        RVLSiteJournalDataImport engine(m_project);
        QVERIFY(openJournal(engine));
        for (const QString& answer : answers)
            RVLTest::answerUpdateQuestion(answer);
        // The method reports through these three counters, so they start at 0 here and again for
        // the second run.
        int updated = 0;
        int imported = 0;
        int removed = 0;
        QCOMPARE(engine.updatePhotos4Defect(sjDefectId, rvlDefectId, exportedAnew, updated, imported, removed), 0);
        // Checked on top of the return value, because the engine keeps a failure and its text in
        // itself.
        QVERIFY2(!engine.importFailed(), qPrintable(engine.importFailure));

        QTEST(photoRows(rvlDefectId, naming), "rows");
        QTEST(RVLTest::queryRows("SELECT site_journal_id, restore_on_import FROM deleted_site_journal_photo_info ORDER BY id"),
              "deleted");
        QTEST(QString("%1|%2|%3|%4|%5")
                  .arg(updated)
                  .arg(imported)
                  .arg(removed)
                  .arg(engine.skippedPhotoCount)
                  .arg(engine.unreadablePhotos),
              "counts");
        QTEST(askedLines(), "asked");
        QTEST(QString("%1|%2").arg(engine.answerRemoveVanishedPhotos).arg(engine.answerReimportDeletedPhotos),
              "answersForAll");
        QCOMPARE(answerer()->pendingAnswers(), 0);
        // A replaced or removed picture goes with its entry.
        QCOMPARE(orphans(), QStringList{"0"});
    }
    QCOMPARE(photoModel->filter(), QString("caption = 'Riss links'"));
    // Setting the filter back is not enough: the rows must have been read again as well, so their
    // number is compared with a fresh count in the database.
    QCOMPARE(photoModel->rowCount(), idOf("SELECT COUNT(*) FROM photo_info WHERE caption = 'Riss links'"));
    QCOMPARE(deletedModel->filter(), QString("defect_id = -1"));
    QCOMPARE(deletedModel->rowCount(), 0);
    if (!settled)
        return;

    // The next update pairs by id, asks nothing and changes nothing.
    const QStringList before = photoRows(rvlDefectId, naming);
    answerer()->clearShown();
    RVLSiteJournalDataImport again(m_project);
    QVERIFY(openJournal(again));
    int updated = 0;
    int imported = 0;
    int removed = 0;
    // Run by ids even where the first update was for a new export. It finds the pairs only because
    // that update stored the journal's new ids.
    QCOMPARE(again.updatePhotos4Defect(sjDefectId, rvlDefectId, false, updated, imported, removed), 0);
    QVERIFY(answerer()->shown().isEmpty());
    QCOMPARE(photoRows(rvlDefectId, naming), before);
    QCOMPARE(updated + imported + removed, 0);
}

void TestUpdateReconciliation::comparePhotos_data()
{
    QTest::addColumn<JournalChange>("change");
    QTest::addColumn<QStringList>("project");
    QTest::addColumn<int>("defect");
    // The answer of the comparison: 1 when the photos of both sides pair up completely, 0 when
    // they do not or there are none, -1 for an id that cannot be used.
    QTest::addColumn<int>("result");

    const JournalChange reexport = [](RVLTest::JournalDescription& j) {
        j.reexportReport(1, QDateTime(QDate(2024, 3, 20), QTime(9, 0)));
    };
    QTest::newRow("the same photos") << reexport << QStringList() << 0 << 1;
    QTest::newRow("two of one caption and date") << reexport << QStringList() << 1 << 1;
    // Two empty sides prove nothing about the two defects being the same, so the result is 0 and
    // not 1.
    QTest::newRow("no photos on either side") << reexport << QStringList() << 2 << 0;
    QTest::newRow("one photo more in the journal")
        << JournalChange([reexport](RVLTest::JournalDescription& j) {
               reexport(j);
               j.reports[0].defects[0].photos.append(journalPhoto(150, "Neu", QDate(2024, 3, 7)));
           })
        << QStringList() << 0 << 0;
    QTest::newRow("a photo without partner")
        << JournalChange([reexport](RVLTest::JournalDescription& j) {
               reexport(j);
               j.reports[0].defects[0].photos[1].caption = "Anders";
               j.changeThumbnail(j.reports[0].defects[0].photos[1].id);
           })
        << QStringList() << 0 << 0;
    // Both journal photos would pair with the first project photo, whose
    // caption and date they share.
    QTest::newRow("a project photo pairs once")
        << JournalChange([reexport](RVLTest::JournalDescription& j) {
               reexport(j);
               // Trace: c pairs with the project's c. The changed d fits c by caption and date,
               // but c is taken, and it fits the project's d neither by caption, now "Andere", nor
               // by picture. One photo is left over, so the result is 0.
               j.changeThumbnail(j.reports[0].defects[1].photos[1].id);
           })
        << QStringList{"UPDATE photo_info SET caption = 'Andere' WHERE site_journal_id = 104"} << 1 << 0;
    QTest::newRow("a negative id") << reexport << QStringList() << -1 << -1;
}

void TestUpdateReconciliation::comparePhotos()
{
    QFETCH(JournalChange, change);
    QFETCH(QStringList, project);
    QFETCH(int, defect);
    QFETCH(int, result);

    RVLTest::JournalDescription journal = photoJournal();
    importJournal(journal);
    changeProject(project);
    // Replacing the condition by 1 makes it true for each row, so this holds the photos of all
    // defects and a change to a neighbouring defect would show too.
    const QStringList before = RVLTest::queryRows(photoRowsSql(0).replace("p.defect_id = 0", "1"));
    change(journal);
    QVERIFY(RVLTest::writeJournal(m_journal, journal));
    // For the case with a negative id only the journal's side is invalid; the project's id 1 is an
    // ordinary number, so the -1 comes from the journal id.
    const int rvlDefectId =
        defect < 0 ? 1 : idOf(QString("SELECT id FROM defect WHERE site_journal_id = %1").arg(11 + defect));
    const int sjDefectId = defect < 0 ? -1 : journal.reports.first().defects.at(defect).id;

    RVLSiteJournalDataImport engine(m_project);
    QVERIFY(openJournal(engine));
    QCOMPARE(engine.comparePhotos4Defect(sjDefectId, rvlDefectId), result);
    // A comparison changes nothing and leaves the photo model as it was.
    QCOMPARE(RVLTest::queryRows(photoRowsSql(0).replace("p.defect_id = 0", "1")), before);
    // changeProject left the model without a filter and fully loaded, and the comparison must hand
    // it back that way.
    QCOMPARE(m_project->modelImageInfo()->filter(), QString());
    QCOMPARE(m_project->modelImageInfo()->rowCount(), idOf("SELECT COUNT(*) FROM photo_info"));
    QVERIFY(answerer()->shown().isEmpty());
}

// A report of many defects, its photos brought up to date in one walk:
// what changed for one defect is done for that defect only, and the
// records of deleted photos act on the defect they belong to.
void TestUpdateReconciliation::photosOfManyDefects()
{
    RVLTest::JournalDescription journal = photoJournal();
    RVLTest::JournalReport& report = journal.reports.first();
    report.defects.removeLast();
    // Replaces the defect without photos by four with two photos each. A photo's id is ten times
    // the defect's plus 1 or 2, so 152 is the second photo of defect 15.
    for (int id = 13; id <= 16; ++id) {
        RVLTest::JournalDefect defect = journalDefect(id, 1);
        defect.photos = {journalPhoto(10 * id + 1, QString("Foto %1").arg(10 * id + 1), QDate(2024, 3, 4)),
                         journalPhoto(10 * id + 2, QString("Foto %1").arg(10 * id + 2), QDate(2024, 3, 4))};
        report.defects.append(defect);
    }
    importJournal(journal);
    // The record copies the defect and the journal id from the photo's row, so for each photo this
    // statement has to run before the one that deletes the row.
    const QString deletedRecord = "INSERT INTO deleted_site_journal_photo_info (defect_id, site_journal_id, "
                                  "restore_on_import) SELECT defect_id, site_journal_id, 1 FROM photo_info WHERE "
                                  "site_journal_id = %1";
    const QString deletePhoto = "DELETE FROM photo_info WHERE site_journal_id = %1";
    // 13 and 14: a photo deleted by the user; 16: a photo changed by the
    // user.
    changeProject({deletedRecord.arg(131), deletePhoto.arg(131), deletedRecord.arg(142), deletePhoto.arg(142),
                   "UPDATE photo_info SET site_journal_data_modified = 1 WHERE site_journal_id = 161",
                   "DELETE FROM image WHERE id NOT IN (SELECT image_id FROM photo_info)"});
    // 11: a caption; 12: a picture; 14: the photo the user deleted; 15: a
    // photo gone; 16: the caption of the photo the user changed.
    journal.photo(101)->caption = "Riss links oben";
    journal.changeThumbnail(104);
    journal.defect(14)->photos.removeLast();
    // Photo 152 still has its entry in the project, so this one leads to a question. Photo 142,
    // removed from defect 14 above, was deleted in the project as well and must not.
    journal.defect(15)->photos.removeLast();
    journal.photo(161)->caption = "Neu";
    QVERIFY(RVLTest::writeJournal(m_journal, journal));

    // Defect, journal photo, caption, delete_on_import, and whether the
    // picture is the journal's.
    const auto rows = [&journal] {
        QStringList lines;
        QSqlQuery query(RVLProject::database());
        if (!query.exec("SELECT d.site_journal_id, p.site_journal_id, p.caption, p.delete_on_import, i.thumbnail FROM "
                        "photo_info p JOIN defect d ON d.id = p.defect_id LEFT JOIN image i ON i.id = p.image_id "
                        "ORDER BY d.site_journal_id, p.pos"))
            return QStringList{query.lastError().text()};
        while (query.next()) {
            // The lambda holds the journal by reference and so compares with its changed state. A
            // photo that the journal no longer has gives no partner here and reads "other".
            const RVLTest::JournalPhoto* photo = journal.photo(query.value(1).toInt());
            lines.append(QString("%1|%2|%3|%4|%5")
                             .arg(query.value(0).toInt())
                             .arg(query.value(1).toInt())
                             .arg(query.value(2).toString())
                             .arg(query.value(3).toInt())
                             .arg(photo && photo->thumbnail == query.value(4).toByteArray() ? "same" : "other"));
        }
        return lines;
    };
    const QString date = RVLProject::date2String(QDate(2024, 3, 4));
    // updateReport takes the report's id in the journal and the id of the project's own row for
    // it, which is looked up here.
    const int importedReportId = idOf("SELECT id FROM imported_report WHERE site_journal_id = 1");
    {
        RVLSiteJournalDataImport engine(m_project);
        QVERIFY(openJournal(engine));
        // The defects are walked in the order of the report: the no meets photo 131 of defect 13,
        // deleted by the user, and the yes photo 152 of defect 15, gone from the journal. Another
        // order of the walk would swap the two answers.
        RVLTest::answerUpdateQuestion("no");
        RVLTest::answerUpdateQuestion("yes");
        int unused = 0;
        // Collects the five counters checked below; the one passed before them is taken but not
        // compared.
        QList<int> c{0, 0, 0, 0, 0};
        QCOMPARE(engine.updateReport(false, 1, importedReportId, false, unused, c[0], c[1], c[2], c[3], c[4]), 0);
        QVERIFY2(!engine.importFailed(), qPrintable(engine.importFailure));
        QCOMPARE(rows(), QStringList({"11|101|Riss links oben|1|same", "11|102|Riss rechts|1|same",
                                      "12|103|Fuge|1|same", "12|104|Fuge|1|same", "13|132|Foto 132|1|same",
                                      "14|141|Foto 141|1|same", "15|151|Foto 151|1|same",
                                      "16|161|Foto 161|1|same", "16|162|Foto 162|1|same"}));
        QCOMPARE(askedLines(),
                 QStringList({QString("Das Foto \"Foto 131\" vom %1 wurde im Ravelund gelöscht.").arg(date),
                              QString("Das Foto \"Foto 152\" vom %1 wurde im Duduvidorar aus dem Mangel entfernt.")
                                  .arg(date)}));
        // Photos updated, defects imported, photos imported, defects
        // deleted, photos deleted.
        QCOMPARE(c, QList<int>({2, 0, 0, 0, 1}));
        // The skipped one is photo 161: the journal calls it "Neu", but the user changed the
        // entry, so it still reads "Foto 161" in the rows above.
        QCOMPARE(engine.skippedPhotoCount, 1);
        // Of the two records only the refused one is left, now with 0. That of photo 142 went
        // without a question, since the journal dropped the photo too.
        QCOMPARE(RVLTest::queryRows("SELECT d.site_journal_id, r.site_journal_id, r.restore_on_import FROM "
                                    "deleted_site_journal_photo_info r JOIN defect d ON d.id = r.defect_id"),
                 QStringList{"13|131|0"});
        QCOMPARE(answerer()->pendingAnswers(), 0);
    }

    // The next update asks nothing and changes nothing.
    const QStringList before = rows();
    answerer()->clearShown();
    RVLSiteJournalDataImport again(m_project);
    QVERIFY(openJournal(again));
    int unused = 0;
    QList<int> c{0, 0, 0, 0, 0};
    QCOMPARE(again.updateReport(false, 1, importedReportId, false, unused, c[0], c[1], c[2], c[3], c[4]), 0);
    QVERIFY(answerer()->shown().isEmpty());
    QCOMPARE(rows(), before);
    // The refusal for 131 and the removal of 152 are settled, so none of the five counters moves.
    QCOMPARE(c, QList<int>({0, 0, 0, 0, 0}));
}

// The class with Q_OBJECT stands in a source file instead of a header, so its moc output has to be
// included here, after the class is complete.
RVL_TEST_MAIN(TestUpdateReconciliation)
#include "tst_updatereconciliation.moc"
