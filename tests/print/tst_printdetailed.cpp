#include "PrintTestFixture.h"

#include <QDir>
#include <QFile>

using namespace PrintTest;

// The detailed defect list as PDF through the filter dialog: its fields,
// the plan text, and how a block breaks between pages.
class TestPrintDetailed : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void fields();
    void planText_data();
    void planText();
    void correctionInstructionContinuesOnNextPage();
    void breakBeforeDeadlineLine();
    void descriptionTallerThanPage();

private:
    QString print(bool photosInList = false);

    std::unique_ptr<RVLMainWindow> m_mainWindow;
    Viewer m_viewer;
    QString m_dir;
};

void TestPrintDetailed::initTestCase()
{
    createMainWindow(m_mainWindow);
}

void TestPrintDetailed::cleanupTestCase()
{
    destroyMainWindow(m_mainWindow);
}

void TestPrintDetailed::init()
{
    QVERIFY(startTest(m_viewer, &m_dir));
}

void TestPrintDetailed::cleanup()
{
    endTest();
}

QString TestPrintDetailed::print(bool photosInList)
{
    reselect();
    mainWindow->project()->modelPlanInfo()->select();
    const QString path = m_dir + "/liste.pdf";
    QFile::remove(path);
    printPdf(path, photosInList, 1);
    return path;
}

namespace {

bool matches(const QString& text, const QString& pattern)
{
    return QRegularExpression(pattern, QRegularExpression::MultilineOption).match(text).hasMatch();
}

// Paragraphs "<prefix> 1" to "<prefix> count" as rich text.
QString paragraphs(const QString& prefix, int count)
{
    QString html;
    for (int i = 1; i <= count; ++i)
        html += QString("<p>%1 %2</p>").arg(prefix).arg(i);
    return html;
}

// The first of the labels that appears in the text.
QString firstLabel(const QString& text, const QStringList& labels)
{
    QString first;
    int at = -1;
    for (const QString& label : labels) {
        const int found = text.indexOf(label);
        if (found >= 0 && (at < 0 || found < at)) {
            at = found;
            first = label;
        }
    }
    return first;
}

const QStringList SectionLabels = {"Mangel 0001", "Beseitigungsanweisung:", "Firma:", "Status:", "Plan:", "Priorität:"};

} // namespace

void TestPrintDetailed::fields()
{
    QVERIFY(insertDefect({{"id", 1}, {"number", "0001"}, {"description", "Riss im Putz"},
                          {"correction_instruction", "Neu verputzen"}, {"type", "Putz"},
                          {"creation_date", "2018-03-05"}, {"user_id", "AB"}, {"roomname", "Keller"},
                          {"priority", "hoch"}, {"correction_date", "2018-03-20"}}));
    const QString path = print();
    QVERIFY(pageNumbersRight(path));
    const QString text = pageText(path, 1);
    QVERIFY(text.contains("Mangel 0001"));
    QVERIFY(!text.contains("Mangel 0001:"));
    for (const char* pattern :
         {"Beschreibung:\\s+Riss im Putz", "Beseitigungsanweisung:\\s+Neu verputzen", "Firma:\\s+-", "Typ:\\s+Putz",
          "Status:\\s+Offen", "Erfasst am:\\s+05\\.03\\.2018", "Erfasst von:\\s+AB", "Raum:\\s+Keller",
          "Raumbuch-Nr:\\s+-", "Priorität:\\s+hoch", "Frist:\\s+20\\.03\\.2018", "1\\. Nachfrist:\\s+-",
          "2\\. Nachfrist:\\s+-", "Plan:\\s+-"})
        QVERIFY2(matches(text, pattern), pattern);
}

void TestPrintDetailed::planText_data()
{
    QTest::addColumn<QVariant>("name");
    QTest::addColumn<QVariant>("index");
    QTest::addColumn<QString>("pattern");
    QTest::newRow("name and index") << QVariant("EG") << QVariant("2") << "Plan:\\s+EG Index 2";
    QTest::newRow("name only") << QVariant("EG") << QVariant() << "Plan:\\s+EG\\s";
    QTest::newRow("index only") << QVariant() << QVariant("2") << "Plan:\\s+Index 2";
    QTest::newRow("none") << QVariant() << QVariant() << "Plan:\\s+-";
}

void TestPrintDetailed::planText()
{
    QFETCH(QVariant, name);
    QFETCH(QVariant, index);
    QFETCH(QString, pattern);
    QVERIFY(exec("INSERT INTO plan_info (id, plan_name, plan_index, plan_id, pos) VALUES (7, :name, :index, 0, 1)",
                 {{"name", name}, {"index", index}}));
    QVERIFY(insertDefect({{"id", 1}, {"number", "0001"}, {"plan_info_id", 7}}));
    const QString text = pageText(print(), 1);
    QVERIFY2(matches(text, pattern), qPrintable(text));
}

void TestPrintDetailed::correctionInstructionContinuesOnNextPage()
{
    // A description that leaves too little room for the instruction below it.
    QVERIFY(insertDefect({{"id", 1}, {"number", "0001"}, {"description", paragraphs("Absatz", 50)},
                          {"correction_instruction", paragraphs("Schritt", 25)}}));
    const QString path = print();
    QVERIFY(pageNumbersRight(path));
    QVERIFY(pages(path) >= 2);
    const QString second = pageText(path, 2);
    QCOMPARE(firstLabel(second, SectionLabels), QString("Beseitigungsanweisung:"));
    QVERIFY(!pageText(path, 1).contains("Beseitigungsanweisung:"));
    QVERIFY(pageText(path, 1).contains("Absatz 50"));
}

void TestPrintDetailed::breakBeforeDeadlineLine()
{
    QVERIFY(insertDefect({{"id", 1}, {"number", "0001"}, {"priority", "hoch"}}));
    QVERIFY(addPhoto(1, QImage(400, 300, QImage::Format_RGB32), 0) > 0);
    // Longer descriptions push the break into earlier sections; the first
    // length that breaks before the deadline line is looked for.
    bool found = false;
    for (int count = 40; count < 75 && !found; ++count) {
        QVERIFY(exec("UPDATE defect SET description=:text WHERE id=1", {{"text", paragraphs("Zeile", count)}}));
        const QString path = print(true);
        if (pages(path) < 2)
            continue;
        const QString second = pageText(path, 2);
        const QString first = firstLabel(second, SectionLabels);
        if (first.isEmpty() || first == "Priorität:") {
            QVERIFY(pageNumbersRight(path));
            if (first == "Priorität:") {
                found = true;
                QVERIFY(!second.contains("Mangel 0001"));
                // Its thumbnail follows the line on that page.
                QCOMPARE(images(path).size(), 1);
                QCOMPARE(images(path).first().value(0), QString("2"));
            }
            continue;
        }
        break;
    }
    QVERIFY(found);
}

void TestPrintDetailed::descriptionTallerThanPage()
{
    QVERIFY(insertDefect({{"id", 1}, {"number", "0001"}, {"description", paragraphs("Zeile", 400)}}));
    QVERIFY(insertDefect({{"id", 2}, {"number", "0002"}}));
    const QString path = print();
    QVERIFY(pageNumbersRight(path));
    QString all;
    for (int page = 1; page <= pages(path); ++page)
        all += pageText(path, page);
    for (int i = 1; i <= 400; ++i)
        QVERIFY2(matches(all, QString("Zeile %1$").arg(i)) || matches(all, QString("Zeile %1\\s").arg(i)),
                 qPrintable(QString::number(i)));
    QCOMPARE(all.count("Mangel 0001"), 1);
    QVERIFY(all.contains("Mangel 0002"));
    keepForLooking(path, "detailed.pdf");
}

RVL_TEST_MAIN(TestPrintDetailed)

#include "tst_printdetailed.moc"
