/*
 * Each test stores plans and defects, prints the list to a PDF and reads that file back as page
 * texts, image lists or rendered pixels. The rows have to be in the database before printing,
 * because print() reselects the models and then replaces liste.pdf in the test's directory. Page 1
 * holds the defect list in these tests, so plan pages are looked for from page 2 on. One main
 * window serves the whole run, while init() and cleanup() bracket every single test.
 */
#include "PrintTestFixture.h"

#include <QDir>
#include <QFile>

using namespace PrintTest;

// The plan annex as PDF through the filter dialog: which plans get a page,
// in which order, the line below the plan and where the plan is drawn.
class TestPrintPlans : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void plansInOrderOfFirstDefect();
    void planWithoutPicture_data();
    void planWithoutPicture();
    void planCutAfterItsHeader();
    void emptyTextsPrintDash();
    void longNameOfWidePlanShortened();
    void placement_data();
    void placement();
    void markersOfAllDefectsBeyondPicture();

private:
    QString print(bool plansAsAnnex = true);

    // Filled by createMainWindow() once per run; the tests themselves reach the window through
    // mainWindow.
    std::unique_ptr<RVLMainWindow> m_mainWindow;
    Viewer m_viewer;
    QString m_dir;
};

void TestPrintPlans::initTestCase()
{
    createMainWindow(m_mainWindow);
}

void TestPrintPlans::cleanupTestCase()
{
    destroyMainWindow(m_mainWindow);
}

void TestPrintPlans::init()
{
    // A failure here makes QtTest skip the test function, so no test runs with an unset m_dir.
    QVERIFY(startTest(m_viewer, &m_dir));
}

void TestPrintPlans::cleanup()
{
    endTest();
}

// Returns the same path on every call within a test, so a second call replaces the PDF of the
// first. Whatever is wanted from the first PDF must be read before that.
QString TestPrintPlans::print(bool plansAsAnnex)
{
    reselect();
    // A test may have changed plans or markers since these models last read their tables, so they
    // are loaded afresh before the engine uses them.
    mainWindow->project()->modelPlanInfo()->select();
    mainWindow->project()->modelMarker()->select();
    mainWindow->project()->modelMarkerText()->select();
    const QString path = m_dir + "/liste.pdf";
    // Without this, a print that writes nothing would leave the PDF of an earlier call in place
    // and the checks would read that one.
    QFile::remove(path);
    printPdf(path, false, 2, false, plansAsAnnex);
    return path;
}

namespace {

const QString AnnexTitle = "Mängelliste - Anhang Pläne";

// With the multiline option a $ in the pattern matches at the end of any line, so a pattern ending
// in \s*$ checks that the line ends there, not the whole page text. The start is not anchored.
bool matches(const QString& text, const QString& pattern)
{
    return QRegularExpression(pattern, QRegularExpression::MultilineOption).match(text).hasMatch();
}

// Defects 1, 2, ... created on consecutive days, on the given plans.
bool insertDefectsOnPlans(const QList<int>& planInfoIds)
{
    // The list {7, 4, 7} gives defects 0001, 0002 and 0003 of 1, 2 and 3 March 2018 on plans 7, 4
    // and 7. The first insert that fails ends the loop, and earlier ones stay.
    for (int i = 0; i < planInfoIds.size(); ++i) {
        if (!insertDefect({{"id", i + 1},
                           {"number", QString("%1").arg(i + 1, 4, 10, QChar('0'))},
                           {"creation_date", QDate(2018, 3, 1).addDays(i).toString(Qt::ISODate)},
                           {"plan_info_id", planInfoIds.at(i)}}))
            return false;
    }
    return true;
}

// The images listed on a page.
int imagesOnPage(const QString& path, int page)
{
    int count = 0;
    // The first entry of an image row is its page. A row without entries yields 0, which matches
    // no page counted from 1.
    for (const QStringList& image : images(path))
        count += image.value(0).toInt() == page;
    return count;
}

// The bounding box of the pixels close to the colour.
QRect regionOf(const QImage& page, const QColor& colour)
{
    // Starts as a null rectangle, which |= replaces by the first pixel found. If no pixel matches
    // it stays null, and callers detect that with isValid().
    QRect box;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            const QColor pixel = page.pixelColor(x, y);
            // Each channel may differ by up to 39, which absorbs the blending at edges and small
            // colour shifts: for pure blue, (39, 39, 216) still counts and (40, 0, 255) does not.
            if (qAbs(pixel.red() - colour.red()) < 40 && qAbs(pixel.green() - colour.green()) < 40
                && qAbs(pixel.blue() - colour.blue()) < 40)
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

// The bounding box of the dark pixels, such as those of text.
QRect darkRegion(const QImage& page)
{
    QRect box;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            // qGray() gives blue little weight: pure blue comes to 39 and so counts as dark. A
            // caller looking for text must cut a blue plan out of the image first.
            if (qGray(page.pixel(x, y)) < 100)
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

} // namespace

void TestPrintPlans::plansInOrderOfFirstDefect()
{
    QVERIFY(addPlan(m_dir, 4, QSize(1200, 800), "Erdgeschoss", "B", "2018-02-01") > 0);
    QVERIFY(addPlan(m_dir, 7, QSize(1200, 800), "Obergeschoss", "C", "2018-02-02") > 0);
    QVERIFY(addPlan(m_dir, 9, QSize(1200, 800), "Keller") > 0);
    // Plan 7 leads through defect 1 although plan 4 has the lower id. Defect 3 must not give plan
    // 7 a second page, and plan 9 has no defect at all.
    QVERIFY(insertDefectsOnPlans({7, 4, 7}));
    // On none of the stored plans, so it adds a row to the list on page 1 but no page to the
    // annex.
    QVERIFY(insertDefect({{"id", 4}, {"number", "0004"}, {"creation_date", "2018-03-10"}, {"plan_info_id", 0}}));
    const QString path = print();
    QCOMPARE(pages(path), 3);
    QVERIFY(pageNumbersRight(path));
    QVERIFY(!pageText(path, 1).contains(AnnexTitle));
    QVERIFY(pageText(path, 1).contains("0004"));
    const QString seven = pageText(path, 2);
    const QString four = pageText(path, 3);
    QVERIFY(seven.contains(AnnexTitle));
    QVERIFY(four.contains(AnnexTitle));
    QVERIFY2(matches(seven, "Plan:\\s+Obergeschoss\\s+Index:\\s+C\\s+Datum:\\s+02\\.02\\.2018"), qPrintable(seven));
    QVERIFY2(matches(four, "Plan:\\s+Erdgeschoss\\s+Index:\\s+B\\s+Datum:\\s+01\\.02\\.2018"), qPrintable(four));
    QVERIFY(!seven.contains("Keller") && !four.contains("Keller"));
    // Two images in total and one on each plan page leave none for the list page.
    QCOMPARE(images(path).size(), 2);
    QCOMPARE(imagesOnPage(path, 2), 1);
    QCOMPARE(imagesOnPage(path, 3), 1);
    keepForLooking(path, "plans.pdf");

    // Without the annex the list stands alone.
    const QString alone = print(false);
    QCOMPARE(pages(alone), 1);
    QVERIFY(images(alone).isEmpty());
}

void TestPrintPlans::planWithoutPicture_data()
{
    // The :plan value is what addPlan() returns, the id of the row in table plan. It is not the
    // plan_info id that the defects refer to.
    QTest::addColumn<QString>("statement");
    QTest::newRow("picture row gone") << "DELETE FROM plan WHERE id=:plan";
    QTest::newRow("picture unreadable") << "UPDATE plan SET plan=X'FFD8FFE000104A46' WHERE id=:plan";
    QTest::newRow("no picture row") << "UPDATE plan_info SET plan_id=0 WHERE plan_id=:plan";
}

void TestPrintPlans::planWithoutPicture()
{
    QFETCH(QString, statement);
    QVERIFY(addPlan(m_dir, 7, QSize(800, 800), "Obergeschoss") > 0);
    const int gone = addPlan(m_dir, 4, QSize(800, 800), "Erdgeschoss");
    QVERIFY(gone > 0);
    QVERIFY(addPlan(m_dir, 9, QSize(800, 800), "Keller") > 0);
    QVERIFY(exec(statement, {{"plan", gone}}));
    // The plan without a picture sits between two good ones, so Keller on page 3 shows that it is
    // passed over without leaving an empty page.
    QVERIFY(insertDefectsOnPlans({7, 4, 9}));
    const QString path = print();
    QCOMPARE(pages(path), 3);
    QVERIFY(pageNumbersRight(path));
    QVERIFY(pageText(path, 2).contains("Obergeschoss"));
    QVERIFY(pageText(path, 3).contains("Keller"));
    QCOMPARE(images(path).size(), 2);
}

void TestPrintPlans::planCutAfterItsHeader()
{
    // Whether a plan gets a page is read from its picture's header, so a
    // picture whose data breaks off later still gets its page, and the page
    // count in every footer agrees with the pages printed.
    QVERIFY(addPlan(m_dir, 7, QSize(800, 800), "Obergeschoss") > 0);
    const int cut = addPlan(m_dir, 4, QSize(800, 800), "Erdgeschoss");
    QVERIFY(cut > 0);
    // Keeps the first third of the stored bytes: enough for the header, not for the whole picture.
    QVERIFY(exec("UPDATE plan SET plan=substr(plan, 1, length(plan) / 3) WHERE id=:plan", {{"plan", cut}}));
    QVERIFY(insertDefectsOnPlans({7, 4}));
    const QString path = print();
    QCOMPARE(pages(path), 3);
    QVERIFY(pageNumbersRight(path));
    QVERIFY(pageText(path, 3).contains("Erdgeschoss"));
}

void TestPrintPlans::emptyTextsPrintDash()
{
    // Name and date are null and the index is an empty string, so both kinds of missing text are
    // covered.
    QVERIFY(addPlan(m_dir, 7, QSize(800, 600), QVariant(), "", QVariant()) > 0);
    QVERIFY(insertDefectsOnPlans({7}));
    const QString path = print();
    QCOMPARE(pages(path), 2);
    const QString text = pageText(path, 2);
    QVERIFY2(matches(text, "Plan:\\s+-\\s+Index:\\s+-\\s+Datum:\\s+-\\s*$"), qPrintable(text));
}

void TestPrintPlans::longNameOfWidePlanShortened()
{
    // Seven full copies of 16 characters and "Lang" make 116, and the ending brings it to 120.
    // ENDE can appear on the page only if the name was printed to its very end.
    const QString name = QString("Langer Planname ").repeated(8).left(116) + "ENDE";
    QCOMPARE(name.size(), 120);
    QVERIFY(addPlan(m_dir, 7, QSize(3000, 1000), name, "A-12", "2018-03-05") > 0);
    QVERIFY(insertDefectsOnPlans({7}));
    const QString path = print();
    QCOMPARE(pages(path), 2);
    const QString text = pageText(path, 2);
    // The name has to stay on one line and end in the ellipsis, while index and date still follow
    // in full.
    QVERIFY2(matches(text, "Plan:\\s+Langer Planname[^\\n]*\\.\\.\\.\\s+Index:\\s+A-12\\s+Datum:\\s+05\\.03\\.2018\\s*$"),
             qPrintable(text));
    QVERIFY(!text.contains("ENDE"));
    // Shortened to its room, about half the line, not further.
    const QString shown =
        QRegularExpression("Plan:\\s+(Langer Planname[^\\n]*) \\.\\.\\.").match(text).captured(1);
    // A failed match captures an empty text, so it fails here too instead of passing unnoticed.
    QVERIFY2(shown.size() > 35, qPrintable(shown));
}

void TestPrintPlans::placement_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("centred");
    // The tall plan is limited by the height of the page and leaves room at both sides; the wide
    // one is limited by the width.
    QTest::newRow("tall plan, centred") << QSize(600, 1600) << true;
    QTest::newRow("wide plan, full width") << QSize(1800, 600) << false;
}

void TestPrintPlans::placement()
{
    QFETCH(QSize, size);
    QFETCH(bool, centred);
    QVERIFY(addPlan(m_dir, 7, size, "Plan") > 0);
    QVERIFY(insertDefectsOnPlans({7}));
    const QString path = print();
    QCOMPARE(pages(path), 2);
    const QImage page = renderPage(path, 2);
    QVERIFY(!page.isNull());
    const QRect plan = regionOf(page, Qt::blue);
    QVERIFY(plan.isValid());
    // A4 at 50 dpi: 413 px wide, margins of 15 mm (30 px) on both sides.
    const int left = plan.left();
    // QRect::right() is the last column inside the box, hence the extra 1: with 413 columns and a
    // right edge at 382, 30 columns remain.
    const int right = page.width() - 1 - plan.right();
    if (centred) {
        QVERIFY2(left > 60 && qAbs(left - right) <= 2, qPrintable(QString("%1 %2").arg(left).arg(right)));
        // Compares the proportions by cross-multiplying, so nothing is lost to integer division.
        // For 600 x 1600 the allowance is 12 times the height: a plan 480 px high should be 180 px
        // wide and may be off by less than 3.6 px.
        QVERIFY(qAbs(plan.width() * size.height() - plan.height() * size.width()) < plan.height() * 2 * size.width() / 100);
    } else {
        QVERIFY2(qAbs(left - 30) <= 2 && qAbs(right - 30) <= 2, qPrintable(QString("%1 %2").arg(left).arg(right)));
    }
    // The text line lies below the plan.
    const QRect textBelow = darkRegion(page.copy(0, plan.bottom() + 1, page.width(), 40));
    QVERIFY(textBelow.isValid());
}

void TestPrintPlans::markersOfAllDefectsBeyondPicture()
{
    QVERIFY(addPlan(m_dir, 7, QSize(1000, 1000), "Plan") > 0);
    QVERIFY(insertDefectsOnPlans({7}));
    // A second defect on the plan that is not listed, its marker far to
    // the right of the picture.
    QVERIFY(insertDefect({{"id", 2}, {"number", "0002"}, {"plan_info_id", 7}}));
    RVLProject* project = mainWindow->project();
    project->modelMarker()->select();
    project->appendMarker(1, 3000, 300, 1.0, 0.0, "#ff0000", "#ff0000", 9.0, 0, 0, 7, 2);
    QVERIFY(project->modelMarker()->submitAll(true));
    project->appendMarkerText(3000, 900, 3.0, 0, 0, 0, "<p>Mangel 0002</p>", "#000000", 0, "Arial", 12, 7, 2);
    QVERIFY(project->modelMarkerText()->submitAll(true));

    reselect();
    project->modelPlanInfo()->select();
    const QString path = m_dir + "/liste.pdf";
    // The engine is given no path; it gets one from the file dialog, so the answer has to be in
    // place before print() opens it.
    answerFileDialog(path);
    RVLPrintDefects engine(project);
    // The rows are passed by hand instead of through the filter dialog, which keeps defect 2 out
    // of the list while its marker stays on the plan.
    engine.print(RVLFilterDialog::PDF, {{"1", "0001", "", "0", "01.03.2018", "1"}}, 2, false, false, true);
    QCOMPARE(pages(path), 2);
    QVERIFY(!pageText(path, 1).contains("0002"));
    const QImage page = renderPage(path, 2);
    const QRect plan = regionOf(page, Qt::blue);
    const QRect marker = regionOf(page, Qt::red);
    QVERIFY(plan.isValid());
    QVERIFY(marker.isValid());
    // The picture takes about a third of the drawn width, the marker lies
    // to its right, and both stay on the page.
    QVERIFY(marker.left() > plan.right());
    // Between the margins 353 px remain, half of them 176. A picture 1000 wide next to a marker at
    // 3000 should take roughly 118.
    QVERIFY2(plan.width() < (page.width() - 60) / 2, qPrintable(QString::number(plan.width())));
    QVERIFY(marker.right() <= page.width() - 30);
    keepForLooking(path, "plan-markers.pdf");
}

RVL_TEST_MAIN(TestPrintPlans)
#include "tst_printplans.moc"
