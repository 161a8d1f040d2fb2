/*
 * Pins the fixed values of the RVLConfig instance: margins, image and plan sizes, and the print
 * fonts. Each test fetches the shared object through self() and reads its public members or the
 * class constants without changing them. The last test leaves the stored values and asks the
 * platform which face it really uses for them.
 */
#include "RVLTestSupport.h"

#include "project/RVLConfig.h"

#include <QFontInfo>

class TestConfig : public QObject
{
    Q_OBJECT

private slots:
    void sameInstanceOwnedByApplication();
    void margins();
    void sizeDefaults();
    void fonts_data();
    void fonts();
    void boldContentsFontDiffersOnlyInWeight();
    void arialResolvesToMetricCompatibleFace();
};

void TestConfig::sameInstanceOwnedByApplication()
{
    RVLConfig* config = RVLConfig::self();
    QVERIFY(config);
    QCOMPARE(RVLConfig::self(), config);
    // As a QObject child of the application, the instance is destroyed with it and must not be
    // deleted by its users.
    QCOMPARE(config->parent(), QCoreApplication::instance());
}

void TestConfig::margins()
{
    const RVLConfig* config = RVLConfig::self();
    QCOMPARE(config->leftMargin, 15);
    QCOMPARE(config->rightMargin, 15);
    QCOMPARE(config->topMargin, 10);
    QCOMPARE(config->bottomMargin, 10);
    // The members and the constants are compared separately, so a member that no longer starts at
    // its default is noticed.
    QCOMPARE(RVLConfig::DefaultLeftMargin, 15);
    QCOMPARE(RVLConfig::DefaultRightMargin, 15);
    QCOMPARE(RVLConfig::DefaultTopMargin, 10);
    QCOMPARE(RVLConfig::DefaultBottomMargin, 10);
}

void TestConfig::sizeDefaults()
{
    QCOMPARE(RVLConfig::DefaultImageSize, 1000);
    QCOMPARE(RVLConfig::DefaultPlanSize, 5000);
}

void TestConfig::fonts_data()
{
    QTest::addColumn<QFont>("font");
    QTest::addColumn<int>("pointSize");
    QTest::addColumn<int>("weight");

    const RVLConfig* config = RVLConfig::self();
    // Header, footer and copyright descriptions carry a blank before the size.
    QTest::newRow("header") << config->headerFont << 10 << int(QFont::Bold);
    QTest::newRow("title") << config->titleFont << 17 << int(QFont::Bold);
    QTest::newRow("contents") << config->contentsFont << 9 << int(QFont::Normal);
    QTest::newRow("contents bold") << config->contentsBoldFont << 9 << int(QFont::Bold);
    QTest::newRow("footer") << config->footerFont << 7 << int(QFont::Normal);
    QTest::newRow("copyright") << config->copyrightFont << 5 << int(QFont::Normal);
}

void TestConfig::fonts()
{
    QFETCH(QFont, font);
    QFETCH(int, pointSize);
    QFETCH(int, weight);
    // family() returns the requested name, so this holds on a machine without Arial too.
    QCOMPARE(font.family(), QStringLiteral("Arial"));
    QCOMPARE(font.pointSize(), pointSize);
    // Qt reports -1 for the pixel size when a font was set in points.
    QCOMPARE(font.pixelSize(), -1);
    QCOMPARE(font.weight(), weight);
    QCOMPARE(font.styleHint(), QFont::AnyStyle);
    QVERIFY(!font.italic());
    QVERIFY(!font.underline());
    QVERIFY(!font.strikeOut());
    QVERIFY(!font.fixedPitch());
}

void TestConfig::boldContentsFontDiffersOnlyInWeight()
{
    const RVLConfig* config = RVLConfig::self();
    QFont bold = config->contentsBoldFont;
    QVERIFY(bold != config->contentsFont);
    // After taking over the normal weight, the copy must equal the contents font, which covers all
    // other attributes at once.
    bold.setWeight(config->contentsFont.weight());
    QCOMPARE(bold, config->contentsFont);
}

// Print-outs are laid out for Arial's widths; without Arial the platform's
// font matching must find the metric-compatible Liberation Sans, or lines
// and columns of the printed lists break differently.
void TestConfig::arialResolvesToMetricCompatibleFace()
{
    // QFontInfo describes the font that was matched, whereas QFont::family() would just repeat the
    // request.
    const QString family = QFontInfo(RVLConfig::self()->contentsFont).family();
    QVERIFY2(family == QLatin1String("Arial") || family == QLatin1String("Liberation Sans"),
             qPrintable(QStringLiteral("Arial resolves to %1").arg(family)));
}

RVL_TEST_MAIN(TestConfig)
#include "tst_config.moc"
