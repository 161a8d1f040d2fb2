/*
 * Checks how RVLShared turns a company's fields into one line of text, from a model row, from
 * three separate texts and from a map for printing, and how the chosen format is named, saved and
 * restored. The format is static state in RVLShared: three field indexes and two bracket flags,
 * which setFormat() sets in one go. It outlives a test, so cleanup() puts the load values back and
 * clears the settings. init() supplies a new project whose company model the row-based tests use.
 */
#include "RVLTestSupport.h"

#include "project/RVLProject.h"
#include "project/RVLShared.h"
#include "project/RVLSqlTableModel.h"

#include <QSettings>

// The one-line company text in its three forms, with the format's field
// choices and bracket options.
class TestCompanyFormat : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void modelForm_data();
    void modelForm();
    void threeTextForm();
    void printForm_data();
    void printForm();
    void fieldNames();
    void storedFormat();

private:
    static void setFormat(int f1, int f2, int f3, bool b2, bool b3);
    // Owned by the test object: init() creates it for each data row, and cleanup() closes and
    // deletes it.
    RVLProject* m_project = nullptr;
};

// An index of 0 means no field; the tests below use 1 for type, 2 for firstname, 3 for lastname, 4
// for company and 5 for street. There is no bracket flag for field 1.
void TestCompanyFormat::setFormat(int f1, int f2, int f3, bool b2, bool b3)
{
    RVLShared::setCompanyOutputFormatFieldIdx1(f1);
    RVLShared::setCompanyOutputFormatFieldIdx2(f2);
    RVLShared::setCompanyOutputFormatFieldIdx3(f3);
    RVLShared::setCompanyOutputFormatField2InBrackets(b2);
    RVLShared::setCompanyOutputFormatField3InBrackets(b3);
}

void TestCompanyFormat::init()
{
    m_project = new RVLProject;
    QVERIFY(m_project->createProject());
}

void TestCompanyFormat::cleanup()
{
    m_project->closeProject();
    delete m_project;
    // These are the values in force at load. threeTextForm() relies on them, as it compares its
    // first text without setting a format.
    setFormat(0, 4, 1, false, true);
    QSettings().clear();
}

// Empty fields drop out together with their separator, so a lone type gives "(Maler)" without
// leading blanks. If fields 2 and 3 are both bracketed and filled, they share one pair of
// brackets.
void TestCompanyFormat::modelForm_data()
{
    QTest::addColumn<QList<int>>("format"); // three field indexes
    QTest::addColumn<bool>("brackets2");
    QTest::addColumn<bool>("brackets3");
    QTest::addColumn<QStringList>("company"); // type, firstname, lastname, company
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("text");

    // No first field, then the company, then the type in brackets.
    const QList<int> atLoad{0, 4, 1};
    const QStringList full{"Maler", "Karl", "Mustermann", "Farbe & Co"};
    QTest::newRow("at load") << atLoad << false << true << full << "  " << "Farbe & Co  (Maler)";
    QTest::newRow("at load, one blank") << atLoad << false << true << full << " " << "Farbe & Co (Maler)";
    QTest::newRow("at load, no type") << atLoad << false << true << QStringList{"", "", "", "Farbe & Co"} << "  "
                                      << "Farbe & Co";
    QTest::newRow("at load, only type") << atLoad << false << true << QStringList{"Maler", "", "", ""} << "  "
                                        << "(Maler)";
    QTest::newRow("at load, nothing") << atLoad << false << true << QStringList{"", "", "", ""} << "  " << "";
    // Inside the shared bracket a comma precedes the separator, which gives "Karl,  Farbe & Co"
    // with two blanks.
    QTest::newRow("shared bracket") << QList<int>{3, 2, 4} << true << true << full << "  "
                                    << "Mustermann  (Karl,  Farbe & Co)";
    QTest::newRow("shared bracket, one blank") << QList<int>{3, 2, 4} << true << true << full << " "
                                               << "Mustermann (Karl, Farbe & Co)";
    // A comma as separator is not doubled inside the bracket.
    QTest::newRow("shared bracket, comma") << QList<int>{3, 2, 4} << true << true << full << ","
                                           << "Mustermann,(Karl,Farbe & Co)";
    // With field 3 empty or unset, the shared bracket has to close right after field 2.
    QTest::newRow("shared bracket, field 3 empty")
        << QList<int>{3, 2, 4} << true << true << QStringList{"Maler", "Karl", "Mustermann", ""} << "  "
        << "Mustermann  (Karl)";
    QTest::newRow("shared bracket, field 3 unset") << QList<int>{3, 2, 0} << true << true << full << "  "
                                                   << "Mustermann  (Karl)";
    // With field 2 empty, field 3 must open the bracket itself and bring no comma.
    QTest::newRow("field 2 empty, field 3 own bracket")
        << QList<int>{3, 2, 4} << true << true << QStringList{"Maler", "", "Mustermann", "Farbe & Co"} << "  "
        << "Mustermann  (Farbe & Co)";
    QTest::newRow("only field 2 bracketed") << QList<int>{4, 2, 3} << true << false << full << "  "
                                            << "Farbe & Co  (Karl)  Mustermann";
    QTest::newRow("4, 1, 0") << QList<int>{4, 1, 0} << true << true << full << "  " << "Farbe & Co  (Maler)";
    // Indexes 12 and -1 lie outside the list and count as unset, so field 3 with index 4 is left
    // alone and without brackets.
    QTest::newRow("index out of range") << QList<int>{12, -1, 4} << false << false << full << "  " << "Farbe & Co";
}

void TestCompanyFormat::modelForm()
{
    QFETCH(QList<int>, format);
    QFETCH(bool, brackets2);
    QFETCH(bool, brackets3);
    QFETCH(QStringList, company);
    QFETCH(QString, separator);
    QFETCH(QString, text);

    RVLSqlTableModel* companies = m_project->modelCompany();
    // appendCompany() takes the type and returns the new row; the other three fields are set
    // through the model by column name.
    const int row = m_project->appendCompany(company.at(0));
    companies->setData(row, "firstname", company.at(1));
    companies->setData(row, "lastname", company.at(2));
    companies->setData(row, "company", company.at(3));
    setFormat(format.at(0), format.at(1), format.at(2), brackets2, brackets3);
    QCOMPARE(RVLShared::getCompanyFormat(companies, row, separator), text);
}

// The texts are passed in the order company, lastname, type. Under the load format the lastname is
// not used, so it must not show up in the result.
void TestCompanyFormat::threeTextForm()
{
    QCOMPARE(RVLShared::getCompanyFormat("Farbe & Co", "Mustermann", "Maler", " "), QString("Farbe & Co (Maler)"));
    setFormat(5, 4, 0, false, false); // street is not among the three texts
    QCOMPARE(RVLShared::getCompanyFormat("Farbe & Co", "Mustermann", "Maler", " "), QString("Farbe & Co"));
    // A null model and a negative row must both give an empty text instead of being read.
    QCOMPARE(RVLShared::getCompanyFormat(nullptr, 0, " "), QString());
    QCOMPARE(RVLShared::getCompanyFormat(m_project->modelCompany(), -1, " "), QString());
}

// The line break applies where a bracketed field 3 follows an unbracketed field 2. Fields 1 and 2
// are joined by a comma and a blank even with lineBreak set, and so is a shared bracket to field
// 1.
void TestCompanyFormat::printForm_data()
{
    QTest::addColumn<QList<int>>("format");
    QTest::addColumn<bool>("brackets2");
    QTest::addColumn<bool>("brackets3");
    QTest::addColumn<bool>("lineBreak");
    QTest::addColumn<QString>("text");
    QTest::newRow("line break") << QList<int>{0, 4, 1} << false << true << true << "Farbe & Co\n(Maler)";
    QTest::newRow("blank") << QList<int>{0, 4, 1} << false << true << false << "Farbe & Co (Maler)";
    QTest::newRow("field 1 and 2") << QList<int>{3, 4, 0} << false << false << true << "Mustermann, Farbe & Co";
    QTest::newRow("shared bracket") << QList<int>{3, 2, 4} << true << true << true
                                    << "Mustermann, (Karl, Farbe & Co)";
    // Index 5 has no entry in the map and counts as an empty field, so neither a line break nor a
    // blank comes before the bracket.
    QTest::newRow("key missing") << QList<int>{0, 5, 1} << false << true << true << "(Maler)";
}

void TestCompanyFormat::printForm()
{
    QFETCH(QList<int>, format);
    QFETCH(bool, brackets2);
    QFETCH(bool, brackets3);
    QFETCH(bool, lineBreak);
    QFETCH(QString, text);
    setFormat(format.at(0), format.at(1), format.at(2), brackets2, brackets3);
    const QMap<QString, QString> fields{
        {"type", "Maler"}, {"firstname", "Karl"}, {"lastname", "Mustermann"}, {"company", "Farbe & Co"}};
    QCOMPARE(RVLShared::getCompanyPrintFormat(fields, lineBreak), text);
    QCOMPARE(RVLShared::getCompanyPrintFormat({}, lineBreak), QString());
}

// Valid indexes run from 0 to 11, and others are treated like 0. The way back from name to index
// is case-sensitive: "Company" is unknown and gives 0.
void TestCompanyFormat::fieldNames()
{
    QCOMPARE(RVLShared::getCompanyFieldByIndex(0), QString("empty"));
    QCOMPARE(RVLShared::getCompanyFieldByIndex(11), QString("email"));
    QCOMPARE(RVLShared::getCompanyFieldByIndex(12), QString("empty"));
    QCOMPARE(RVLShared::getListIdxByCompanyField("company"), 4);
    QCOMPARE(RVLShared::getListIdxByCompanyField("Company"), 0);
    QCOMPARE(RVLShared::getListIdxByCompanyField("empty"), 0);
    // Unlike getCompanyFieldByIndex(), the output field names are an empty string for an unset or
    // invalid index, not the word "empty".
    setFormat(0, 12, -1, false, true);
    QCOMPARE(RVLShared::getCompanyFormatOutputFieldName1(), QString());
    QCOMPARE(RVLShared::getCompanyFormatOutputFieldName2(), QString());
    QCOMPARE(RVLShared::getCompanyFormatOutputFieldName3(), QString());
}

void TestCompanyFormat::storedFormat()
{
    // The settings hold column names, not numbers. The invalid index 12 is therefore stored as
    // "empty" and comes back as 0.
    setFormat(3, 12, 2, true, false);
    RVLShared::saveCompanyOutputFormatToSettings();
    {
        QSettings settings;
        QCOMPARE(settings.value("MasterDataDialog/CompanyOutputFormats/FormatField1").toString(), QString("lastname"));
        QCOMPARE(settings.value("MasterDataDialog/CompanyOutputFormats/FormatField2").toString(), QString("empty"));
        QCOMPARE(settings.value("MasterDataDialog/CompanyOutputFormats/FormatField3").toString(), QString("firstname"));
        // Replaces the stored name by an unknown one, to show that restoring falls back to index 0
        // for it.
        settings.setValue("MasterDataDialog/CompanyOutputFormats/FormatField2", "no column");
    }
    // Changes the format in memory, so that the values compared next can only come from the
    // settings.
    setFormat(0, 4, 1, false, true);
    RVLShared::restoreCompanyOutputFormatFromSettings();
    QCOMPARE(RVLShared::companyOutputFormatFieldIdx1(), 3);
    QCOMPARE(RVLShared::companyOutputFormatFieldIdx2(), 0);
    QCOMPARE(RVLShared::companyOutputFormatFieldIdx3(), 2);
    QCOMPARE(RVLShared::companyOutputFormatField2InBrackets(), true);
    QCOMPARE(RVLShared::companyOutputFormatField3InBrackets(), false);

    // The format in memory is now 3, 0, 2 with the flags swapped. Getting 0, 4, 1 back shows that
    // missing keys bring the defaults instead of leaving the old values.
    QSettings().clear();
    RVLShared::restoreCompanyOutputFormatFromSettings();
    QCOMPARE(RVLShared::companyOutputFormatFieldIdx1(), 0);
    QCOMPARE(RVLShared::companyOutputFormatFieldIdx2(), 4);
    QCOMPARE(RVLShared::companyOutputFormatFieldIdx3(), 1);
    QCOMPARE(RVLShared::companyOutputFormatField2InBrackets(), false);
    QCOMPARE(RVLShared::companyOutputFormatField3InBrackets(), true);
}

RVL_TEST_MAIN(TestCompanyFormat)
#include "tst_companyformat.moc"
