/*
 * Checks the print texts, dates and line breaking of the engine by calling it directly, without
 * printing anything. Project, engine and painter are created once, shared by the tests and taken
 * down in an order that respects who uses whom. Expected widths are given as sample texts and
 * measured with the very painter handed to the engine, so the data rows need no pixel figures.
 */
#include "RVLTestSupport.h"

#include "app/RVLGlobals.h"
#include "print/RVLPrintDefects.h"
#include "print/RVLPrintTexts.h"
#include "project/RVLConfig.h"
#include "project/RVLProject.h"

#include <QDate>
#include <QFontInfo>
#include <QImage>
#include <QPainter>

// The print texts, the dates of the printed pages, and how texts are broken
// into lines and shortened to one.
class TestPrintTexts : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void printTexts();
    void fontsResolveToLiberationSans();
    void breakLine_data();
    void breakLine();
    void clipText_data();
    void clipText();
    void getDate4Language_data();
    void getDate4Language();
    void reformatDate();

private:
    // Widths in the test are widths of sample texts in the painter's font;
    // "a|b" adds the widths of a and b.
    int widthOf(const QString& texts)
    {
        int width = 0;
        for (const QString& text : texts.split('|'))
            width += m_painter->boundingRect(QRect(), RVLPrintDefects::SINGLE_LINE_FLAGS, text).width();
        return width;
    }

    RVLProject* m_project = nullptr;
    RVLPrintDefects* m_engine = nullptr;
    QImage m_device;
    QPainter* m_painter = nullptr;
};

void TestPrintTexts::initTestCase()
{
    m_project = new RVLProject;
    QVERIFY(m_project->createProject());
    m_engine = new RVLPrintDefects(m_project);
    m_device = QImage(2000, 200, QImage::Format_RGB32);
    m_painter = new QPainter(&m_device);
    // The texts are measured in this font, for the expected widths as well as inside the engine.
    m_painter->setFont(RVLConfig::self()->contentsFont);
}

void TestPrintTexts::cleanupTestCase()
{
    // The painter works on m_device and has to let go of it first; the engine goes before the
    // project it was built with.
    m_painter->end();
    delete m_painter;
    delete m_engine;
    m_project->closeProject();
    delete m_project;
}

void TestPrintTexts::printTexts()
{
    // The placeholders come back unfilled; the current page and the page count are not put in
    // here.
    QCOMPARE(RVLPrintTexts::text(1), QString("Seite ${page.cur}/${page.count}"));
    QCOMPARE(RVLPrintTexts::text(2), QString(" ..."));
    QCOMPARE(RVLPrintTexts::text(8), QString("Priorität: "));
    QCOMPARE(RVLPrintTexts::text(15), RVLPrintTexts::text(5));
    // The highest number in the table, as 29 already counts as outside.
    QCOMPARE(RVLPrintTexts::text(28), QString("Beschreibung: "));
    const QString notice = RVLPrintTexts::text(0);
    QVERIFY(notice.contains("Tessarin - Software"));
    QVERIFY(notice.contains("www.tessarin-software.de"));
#ifdef QT_NO_DEBUG
    // A number outside the table is a programming error; released builds
    // give an empty text instead of reading past the table.
    QVERIFY(RVLPrintTexts::text(29).isEmpty());
    QVERIFY(RVLPrintTexts::text(-1).isEmpty());
#endif
}

void TestPrintTexts::fontsResolveToLiberationSans()
{
    // The measuring tests below assume the metric twin of Arial.
    QCOMPARE(QFontInfo(RVLConfig::self()->contentsFont).family(), QString("Liberation Sans"));
    QCOMPARE(QFontInfo(RVLConfig::self()->contentsBoldFont).family(), QString("Liberation Sans"));
}

void TestPrintTexts::breakLine_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("widthOf"); // the width is that of this sample text
    QTest::addColumn<QStringList>("lines");

    QTest::newRow("blank stays at the line's end") << "abc def" << "abc " << QStringList{"abc ", "def"};
    QTest::newRow("exact width fits") << "abc" << "abc" << QStringList{"abc"};
    QTest::newRow("line break") << "abc\ndef" << "abc def ghi" << QStringList{"abc", "def"};
    QTest::newRow("empty line dropped") << "abc\n\ndef" << "abc def ghi" << QStringList{"abc", "def"};
    // An empty line at the very start is kept, unlike the one in the middle of the text in the row
    // before.
    QTest::newRow("leading line break") << "\nabc" << "abc def ghi" << QStringList{"", "abc"};
    // The blank after the line break becomes a line of its own, although " def" would fit into the
    // width.
    QTest::newRow("blanks around a line break") << "abc \n def" << "abc def ghi" << QStringList{"abc ", " ", "def"};
    // A word is not split, so a returned line can be wider than the width asked for.
    QTest::newRow("word wider than the width") << "abcdefghij kl" << "abcd" << QStringList{"abcdefghij", " kl"};
    // " kl" above fits and stays together, while " Mängel" is too wide and leaves its blank on a
    // line alone.
    QTest::newRow("umlaut inside a word") << QString("Mängel Mängel") << QString("Mä")
                                          << QStringList{QString("Mängel"), " ", QString("Mängel")};
    QTest::newRow("empty text") << "" << "abc" << QStringList{};
}

void TestPrintTexts::breakLine()
{
    QFETCH(QString, text);
    QFETCH(QString, widthOf);
    QFETCH(QStringList, lines);
    // The fetched variable hides the method of the same name, hence this->.
    QCOMPARE(m_engine->breakLine(*m_painter, this->widthOf(widthOf), text), lines);
}

void TestPrintTexts::clipText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("widthOf");
    QTest::addColumn<QString>("clipped");

    // One blank stands in for the missing text, followed by the ellipsis with its own leading
    // blank.
    QTest::newRow("empty text") << "" << "abc def ghi" << "  ...";
    QTest::newRow("not even a blank fits") << "" << " ..." << " ...";
    // The ellipsis marks the dropped second line, even though "abc" itself has room enough.
    QTest::newRow("first of several lines") << "abc\ndef" << "abc def ghi" << "abc ...";
    QTest::newRow("shortened by characters") << "abcdef" << "abc| ..." << "abc ...";
    // The ellipsis is returned whole even where it is wider than the room, so callers cannot rely
    // on the result fitting.
    QTest::newRow("width below the ellipsis") << "abcdef" << "." << " ...";
}

void TestPrintTexts::clipText()
{
    QFETCH(QString, text);
    QFETCH(QString, widthOf);
    QFETCH(QString, clipped);
    QCOMPARE(m_engine->clipText2SingleLineRectWidth(*m_painter, this->widthOf(widthOf), text), clipped);
}

void TestPrintTexts::getDate4Language_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("text");
    QTest::newRow("German") << QLocale(QLocale::German, QLocale::Austria) << "05.03.2018";
    QTest::newRow("Spanish") << QLocale(QLocale::Spanish, QLocale::Spain) << "05/03/2018";
    QTest::newRow("British") << QLocale(QLocale::English, QLocale::UnitedKingdom) << "05/03/2018";
    QTest::newRow("US") << QLocale(QLocale::English, QLocale::UnitedStates) << "03/05/2018";
    QTest::newRow("Australian") << QLocale(QLocale::English, QLocale::Australia) << "05/03/2018";
    // French gets the dotted form of the German row, not slashes.
    QTest::newRow("French") << QLocale(QLocale::French, QLocale::France) << "05.03.2018";
}

void TestPrintTexts::getDate4Language()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, text);
    const QLocale previous;
    QLocale::setDefault(locale);
    const QString result = m_engine->getDate4Language(QDate(2018, 3, 5));
    // Put back before the comparison, which returns on failure; reformatDate() below relies on a
    // German default locale.
    QLocale::setDefault(previous);
    QCOMPARE(result, text);
}

void TestPrintTexts::reformatDate()
{
    QCOMPARE(QLocale().language(), QLocale::German);
    QCOMPARE(m_engine->reformatDate(QString("2018-03-05")), QString("Montag, 05.03.2018"));
    // A text that is not in ISO form gives a null string, as does a null text.
    QVERIFY(m_engine->reformatDate(QString("05.03.2018")).isNull());
    QVERIFY(m_engine->reformatDate(QString()).isNull());
    QCOMPARE(m_engine->reformatDate(QDate(2018, 3, 5)), QString("Montag, 05.03.2018"));
}

RVL_TEST_MAIN(TestPrintTexts)

#include "tst_printtexts.moc"
