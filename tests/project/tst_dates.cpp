/*
 * Checks RVLProject's conversion between dates and text, which follows the default QLocale. The
 * tests with tables set that locale from their row before converting, and cleanup() sets it back
 * to German because it applies to the whole process.
 */
#include "RVLTestSupport.h"

#include "project/RVLProject.h"

#include <QDate>

class TestDates : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }

    void date2String_data();
    void date2String();
    void string2Date_data();
    void string2Date();
    void emptyAndInvalid();
};

// 5 March has a one-digit day and month that differ, so the texts show the order, the leading
// zeros and the four-digit year together.
void TestDates::date2String_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("text");
    QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany) << "05.03.2024";
    QTest::newRow("Swiss German") << QLocale(QLocale::German, QLocale::Switzerland) << "05.03.2024";
    QTest::newRow("French") << QLocale(QLocale::French, QLocale::France) << "05.03.2024";
    QTest::newRow("Spanish") << QLocale(QLocale::Spanish, QLocale::Spain) << "05/03/2024";
    QTest::newRow("British") << QLocale(QLocale::English, QLocale::UnitedKingdom) << "05/03/2024";
    QTest::newRow("US") << QLocale(QLocale::English, QLocale::UnitedStates) << "03/05/2024";
    QTest::newRow("Australian") << QLocale(QLocale::English, QLocale::Australia) << "05/03/2024";
}

void TestDates::date2String()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, text);
    QLocale::setDefault(locale);
    QCOMPARE(RVLProject::date2String(QDate(2024, 3, 5)), text);
    // Reading the text back in the same locale must return the same date.
    QCOMPARE(RVLProject::string2Date(text), QDate(2024, 3, 5));
}

// Text in another notation gives an invalid date rather than a guess: slashes and ISO form fail in
// German, and "31/01/2024" fails in US English because 31 is read as the month.
void TestDates::string2Date_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("date");
    const QLocale german(QLocale::German, QLocale::Germany);
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    QTest::newRow("German, points") << german << "05.03.2024" << QDate(2024, 3, 5);
    QTest::newRow("German, slashes") << german << "05/03/2024" << QDate();
    QTest::newRow("German, ISO") << german << "2024-03-05" << QDate();
    QTest::newRow("German, 31 February") << german << "31.02.2016" << QDate();
    QTest::newRow("US") << us << "03/05/2024" << QDate(2024, 3, 5);
    QTest::newRow("US, day first") << us << "31/01/2024" << QDate();
}

void TestDates::string2Date()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, text);
    QFETCH(QDate, date);
    QLocale::setDefault(locale);
    QCOMPARE(RVLProject::string2Date(text), date);
}

void TestDates::emptyAndInvalid()
{
    QVERIFY(!RVLProject::string2Date(QString()).isValid());
    QVERIFY(!RVLProject::string2Date("").isValid());
    QVERIFY(RVLProject::date2String(QDate()).isEmpty());
    // February 2024 has 29 days, so this QDate is already invalid when built and must give an
    // empty text like the null date.
    QVERIFY(RVLProject::date2String(QDate(2024, 2, 30)).isEmpty());
}

RVL_TEST_MAIN(TestDates)
#include "tst_dates.moc"
