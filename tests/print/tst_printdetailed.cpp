#include "PrintTestFixture.h"

#include <QDir>
#include <QFile>
#include <QProcess>

using namespace PrintTest;

// The detailed defect list as PDF through the filter dialog: its fields,
// the plan text, the number line, how a block breaks between pages, and
// its texts inside their cells in every language.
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
    void textsInsideTheirCells_data();
    void textsInsideTheirCells();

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

// The room-book number of the defect the child prints, in the form of the
// numbers the program offers.
const char* const RoombookNumber = "EG-001";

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

// The frames of a page as drawn: the page rendered without smoothing, so a
// frame's pixels have exactly its grey and nothing else has.
struct Frames {
    static const int Dpi = 200;
    QImage page;

    bool isFrame(int x, int y) const
    {
        return page.valid(x, y) && colourOff(page.pixelColor(x, y), Qt::gray) <= 8;
    }
    // A row of a horizontal frame line through x: frame pixels at least
    // 20 pixels to both sides (text is never frame grey, and vertical
    // lines are a few pixels wide).
    bool horizontalAt(int x, int y) const
    {
        for (int dx = -20; dx <= 20; ++dx) {
            if (!isFrame(x + dx, y))
                return false;
        }
        return true;
    }
    // The nearest horizontal line through x from y on in the direction
    // step (+1 down, -1 up): its row nearest to y, or -1.
    int lineFrom(int x, int y, int step) const
    {
        for (; y >= 0 && y < page.height(); y += step) {
            if (horizontalAt(x, y))
                return y;
        }
        return -1;
    }
    // The columns of the vertical frame lines between two horizontal lines
    // through x, each line as its leftmost column. Text may cover a line,
    // but never all of it: the frame keeps a blank margin above and below
    // the texts.
    QVector<int> verticalLines(int x, int top, int bottom) const
    {
        while (top < bottom && horizontalAt(x, top))
            ++top;
        while (bottom > top && horizontalAt(x, bottom))
            --bottom;
        QVector<int> columns;
        for (int column = 0; column < page.width(); ++column) {
            for (int y = top; y <= bottom; ++y) {
                if (isFrame(column, y)) {
                    if (columns.isEmpty() || columns.last() + 1 < column)
                        columns.append(column);
                    break;
                }
            }
        }
        return columns;
    }
};

Frames renderFrames(const QString& path, int page)
{
    const QString prefix = RVLTest::newTempDir() + "/page";
    tool("pdftoppm", {"-r", QString::number(Frames::Dpi), "-aa", "no", "-aaVector", "no", "-png", "-f",
                      QString::number(page), "-l", QString::number(page), "-singlefile", path, prefix});
    return {QImage(prefix + ".png")};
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

void TestPrintDetailed::textsInsideTheirCells_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("date");
    QTest::newRow("German") << "de_DE" << "28.12.2026";
    QTest::newRow("English (UK)") << "en_GB" << "28/12/2026";
    QTest::newRow("English (US)") << "en_US" << "12/28/2026";
    QTest::newRow("Spanish") << "es_ES" << "28/12/2026";
}

void TestPrintDetailed::textsInsideTheirCells()
{
    // The labels are translated, the cells keep their widths: each text
    // item of the block, above all each deadline with its label, stays
    // inside the frame of its cell, and the room-book number is printed
    // whole beside its label.
    QFETCH(QString, locale);
    QFETCH(QString, date);
    const QString path = m_dir + "/liste-" + locale + ".pdf";
    QProcess child;
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(RVLTest::selfPath(), {"--child", "language", locale, path});
    QVERIFY(child.waitForFinished(120000));
    QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, child.readAll().constData());
    keepForLooking(path, "detailed-" + locale + ".pdf");

    const Frames frames = renderFrames(path, 1);
    QVERIFY(!frames.page.isNull());
    const double scale = Frames::Dpi / 72.0;
    const QList<Word> list = words(path, 1);
    // The block's frames reach from the first horizontal line to the last.
    int tableTop = -1;
    int tableBottom = -1;
    for (int y = 0; y < frames.page.height(); ++y) {
        for (int x = 20; x < frames.page.width() - 20; x += 10) {
            if (frames.horizontalAt(x, y)) {
                tableTop = tableTop < 0 ? y : tableTop;
                tableBottom = y;
                break;
            }
        }
    }
    QVERIFY(tableTop >= 0 && tableBottom > tableTop);

    int checked = 0;
    int dates = 0;
    int numbers = 0;
    QRect previousCell;
    QString previousText;
    for (const Word& word : list) {
        const QRectF box(word.box.topLeft() * scale, word.box.bottomRight() * scale);
        const QPoint centre = box.center().toPoint();
        if (centre.y() <= tableTop || centre.y() >= tableBottom)
            continue;
        ++checked;
        const QString what = QString("\"%1\" at %2,%3").arg(word.text).arg(centre.x()).arg(centre.y());
        const int top = frames.lineFrom(centre.x(), centre.y(), -1);
        const int bottom = frames.lineFrom(centre.x(), centre.y(), 1);
        QVERIFY2(top >= 0 && bottom >= 0, qPrintable(what + " outside the frames"));
        QVERIFY2(box.top() >= top && box.bottom() <= bottom, qPrintable(what + " runs out of its line"));
        const QVector<int> lines = frames.verticalLines(centre.x(), top, bottom);
        int left = -1;
        int right = -1;
        for (int line : lines) {
            QVERIFY2(line < box.left() + 1 || line > box.right() - 1, qPrintable(what + " crosses a frame"));
            if (line < box.left())
                left = line;
            else if (right < 0)
                right = line;
        }
        QVERIFY2(left >= 0 && right >= 0, qPrintable(what + " runs out of the frames"));
        const QRect cell(QPoint(left, top), QPoint(right, bottom));
        // A date or the room-book number is whole and shares its cell with
        // its label.
        if (word.text == date || word.text == RoombookNumber) {
            if (word.text == date)
                ++dates;
            else
                ++numbers;
            QVERIFY2(previousText.endsWith(':') && previousCell == cell, qPrintable(what));
        }
        previousCell = cell;
        previousText = word.text;
    }
    QVERIFY(checked > 0);
    // Recorded on, deadline and two extended deadlines.
    QCOMPARE(dates, 4);
    QCOMPARE(numbers, 1);
}

namespace {

// The child: the detailed list of one defect with every field filled,
// printed in a language as the program shows it after a start in it.
// Arguments: "language", the locale's name and the PDF to write.
int childMain(const QStringList& arguments)
{
    if (arguments.size() < 3 || arguments.at(0) != "language")
        return 2;
    const QLocale locale(arguments.at(1));
    QSettings settings;
    settings.setValue("Language", int(locale.language()));
    settings.setValue("Country", int(locale.country()));
    QLocale::setDefault(locale);
    RVLTest::installTranslators();

    std::unique_ptr<RVLMainWindow> window;
    createMainWindow(window);
    Viewer viewer;
    if (!startTest(viewer))
        return 3;
    const QString day = "2026-12-28";
    if (!exec("INSERT INTO plan_info (id, plan_name, plan_index, plan_id, pos) VALUES (7, 'EG Nord', '3', 0, 1)")
        || !insertDefect({{"id", 1}, {"number", "0001"}, {"description", "Riss im Putz"},
                          {"correction_instruction", "Neu verputzen"}, {"type", "Putz"}, {"creation_date", day},
                          {"user_id", "AB"}, {"roomname", "Keller"}, {"roombook_number", RoombookNumber},
                          {"priority", "hoch"}, {"plan_info_id", 7}, {"correction_date", day},
                          {"deadline_1", day}, {"deadline_2", day}}))
        return 4;
    reselect();
    mainWindow->project()->modelPlanInfo()->select();
    printPdf(arguments.at(2), false, 1);
    const bool answered = RVLModalAnswerer::instance()->pendingAnswers() == 0;
    mainWindow->project()->closeProject();
    destroyMainWindow(window);
    return answered && QFileInfo::exists(arguments.at(2)) ? 0 : 5;
}

} // namespace

RVL_TEST_MAIN_WITH_CHILD(TestPrintDetailed, childMain)

#include "tst_printdetailed.moc"
