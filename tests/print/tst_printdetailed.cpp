#include "PrintTestFixture.h"

#include <QDir>
#include <QFile>

using namespace PrintTest;

// The detailed defect list as PDF through the filter dialog: its fields,
// the plan text, the number line, and how a block breaks between pages.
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
    void numberOnOneLine_data();
    void numberOnOneLine();
    void correctionInstructionContinuesOnNextPage();
    void breakBeforeDeadlineLine();
    void textTallerThanPage_data();
    void textTallerThanPage();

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

struct Word {
    QRectF box;
    QString text;
};

// The words of a page with their boxes, as pdftotext places them.
QList<Word> words(const QString& path, int page)
{
    const QString boxes =
        tool("pdftotext", {"-bbox", "-f", QString::number(page), "-l", QString::number(page), path, "-"});
    const QRegularExpression word("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" "
                                  "yMax=\"([\\d.]+)\">([^<]*)</word>");
    QList<Word> result;
    auto it = word.globalMatch(boxes);
    while (it.hasNext()) {
        const auto match = it.next();
        result.append({QRectF(QPointF(match.captured(1).toDouble(), match.captured(2).toDouble()),
                              QPointF(match.captured(3).toDouble(), match.captured(4).toDouble())),
                       match.captured(5)});
    }
    return result;
}

QRectF firstBox(const QList<Word>& list, const QString& text)
{
    for (const Word& word : list) {
        if (word.text == text)
            return word.box;
    }
    return QRectF();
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
    keepForLooking(path, "detailed-fields.pdf");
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

void TestPrintDetailed::numberOnOneLine_data()
{
    QTest::addColumn<QString>("number");
    QTest::newRow("five digits") << "10000";
    // Far wider than the label "Mangel 9999: ".
    QTest::newRow("long with signs") << "E-2018/12345-77";
}

void TestPrintDetailed::numberOnOneLine()
{
    QFETCH(QString, number);
    QVERIFY(insertDefect({{"id", 1}, {"number", number}, {"description", "Riss"}}));
    const QList<Word> list = words(print(), 1);
    const QRectF label = firstBox(list, "Mangel");
    const QRectF whole = firstBox(list, number);
    const QRectF description = firstBox(list, "Beschreibung:");
    QVERIFY2(!label.isNull() && !whole.isNull() && !description.isNull(), qPrintable(number));
    QVERIFY(qAbs(whole.top() - label.top()) < 1);
    QVERIFY(whole.bottom() <= description.top());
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
    QVERIFY(!second.contains("Mangel"));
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
                keepForLooking(path, "detailed-break.pdf");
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

void TestPrintDetailed::textTallerThanPage_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("label");
    QTest::newRow("description") << "description" << "Beschreibung:";
    QTest::newRow("correction instruction") << "correction_instruction" << "Beseitigungsanweisung:";
}

void TestPrintDetailed::textTallerThanPage()
{
    QFETCH(QString, column);
    QFETCH(QString, label);
    QVERIFY(insertDefect({{"id", 1}, {"number", "0001"}, {column, paragraphs("Zeile", 400)}}));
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
    QCOMPARE(all.count(label), 2);
    QVERIFY(all.contains("Mangel 0002"));
    keepForLooking(path, column == "description" ? "detailed.pdf" : "detailed-instruction.pdf");
}

RVL_TEST_MAIN(TestPrintDetailed)

#include "tst_printdetailed.moc"
