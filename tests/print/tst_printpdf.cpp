/*
 * Prints defect lists to PDF and examines the written files from outside: their text, page data,
 * embedded pictures and rendered pages, as well as the message boxes and the viewer calls. A test
 * fills the database, has the models read it again and clicks the PDF button of a filter dialog,
 * mostly through printOnce(). Answers to modal dialogs are queued before the click, in the order
 * in which the dialogs appear. Some tests drive RVLPrintDefects directly, and the one with a file
 * size limit runs in a child process, because the limit holds for a whole process.
 */
#include "PrintTestFixture.h"

#include "RVLTestPictures.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <QSqlRecord>

#include <csignal>
#include <cstdio>
#include <sys/resource.h>

using namespace PrintTest;

// The compact defect list as PDF through the filter dialog's PDF button:
// pages, the three lines of each block, thumbnails, the page frame, and
// what happens when the file cannot be written.
class TestPrintPdf : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void fortyDefects();
    void withoutViewerSaysWhere();
    void blockTexts_data();
    void blockTexts();
    void longNumberMovesDescription_data();
    void longNumberMovesDescription();
    void thumbnailsInPosOrder();
    void thumbnailsContinueOnNextPage();
    void sameThumbnailsAfterSave();
    void eachThumbnailShowsItsOwnPicture_data();
    void eachThumbnailShowsItsOwnPicture();
    void headerAndFooterTexts();
    void logoPlaces_data();
    void logoPlaces();
    void logosAboveHeader();
    void secondRunScalesLogoFromOriginal();
    void oversizedHeaderStillEnds();
    void suffix_data();
    void suffix();
    void proposedName();
    void pathInsideFile();
    void directoryGivesFileErrorThenDialog();
    void fullDiskKeepsEarlierPdf();
    void printDialogCancelled();
    void noRowsWriteNothing();

private:
    QString pdfPath(const QString& name) const { return m_dir + "/" + name; }
    QString printOnce(bool photosInList = false);

    std::unique_ptr<RVLMainWindow> m_mainWindow;
    // Takes the place of the PDF viewer: records the paths it was asked to open and can pretend
    // that no viewer starts.
    Viewer m_viewer;
    // Folder for the printed files, handed out by startTest() before each test. Several tests list
    // it to show that nothing else was left behind.
    QString m_dir;
};

void TestPrintPdf::initTestCase()
{
    createMainWindow(m_mainWindow);
}

void TestPrintPdf::cleanupTestCase()
{
    destroyMainWindow(m_mainWindow);
}

void TestPrintPdf::init()
{
    QVERIFY(startTest(m_viewer, &m_dir));
}

void TestPrintPdf::cleanup()
{
    endTest();
}

// Writes to the same name each time, so a test that prints twice has to rename or remove the first
// file if it still matters. Success is not checked here; that is up to the caller.
QString TestPrintPdf::printOnce(bool photosInList)
{
    reselect();
    const QString path = pdfPath("liste.pdf");
    printPdf(path, photosInList);
    return path;
}

void TestPrintPdf::fortyDefects()
{
    QVERIFY(insertDefects(40));
    const QString path = printOnce();
    QCOMPARE(m_viewer.opened, QStringList{path});
    // Page 1 holds 13 blocks. At 13 a page, three pages take 39 defects and the fortieth needs a
    // fourth.
    QCOMPARE(pages(path), 4);
    // A4 is 210 x 297 mm, which at 72 points to the inch gives 595 x 842.
    QCOMPARE(pdfInfo(path, "Page size"), QString("595 x 842 pts (A4)"));
    QVERIFY(pageNumbersRight(path));
    const QString first = pageText(path, 1);
    QVERIFY(first.contains(QString("Mängelliste")));
    for (int i = 1; i <= 13; ++i)
        QVERIFY2(first.contains(QString("Mangel %1:").arg(i, 4, 10, QChar('0'))), qPrintable(QString::number(i)));
    // Block 14 must be wholly on the next page, so not even its heading may show here.
    QVERIFY(!first.contains("Mangel 0014:"));
    QVERIFY(pageText(path, 4).contains("Mangel 0040:"));
}

void TestPrintPdf::withoutViewerSaysWhere()
{
    // No viewer opens the file: a box tells where it was saved, instead of
    // nothing happening at all.
    QVERIFY(insertDefects(2));
    // The viewer still records the path but reports that it did not start.
    m_viewer.starts = false;
    // Drops boxes from the set-up, since the boxes shown are counted below.
    RVLModalAnswerer::instance()->clearShown();
    reselect();
    const QString path = pdfPath("liste.pdf");
    RVLFilterDialog dialog(mainWindow->project(), 2, mainWindow);
    answerFileDialog(path);
    // Queued after the file dialog's answer, as the box comes up only when the file has been
    // written.
    RVLModalAnswerer::instance()->answer(QMessageBox::Ok);
    dialog.findChild<QPushButton*>("pbPDF")->click();
    QCOMPARE(m_viewer.opened, QStringList{path});
    QCOMPARE(pages(path), 1);
    QStringList texts;
    // Only information boxes count, so an error box instead of the notice would leave the list
    // empty and fail the size check.
    for (const RVLShownBox& box : RVLModalAnswerer::instance()->shown())
        if (box.icon == QMessageBox::Information)
            texts.append(box.text);
    QCOMPARE(texts.size(), 1);
    QVERIFY2(texts.first().contains(QDir::toNativeSeparators(path)), qPrintable(texts.first()));
}

// Each row names only the fields it is about; blockTexts() adds id and number. A dash stands for a
// value that is missing, and a description too long for its line ends in three dots.
void TestPrintPdf::blockTexts_data()
{
    QTest::addColumn<QVariantMap>("defect");
    QTest::addColumn<QString>("pattern"); // a line of page 1 matches it

    QTest::newRow("long description") << QVariantMap{{"description", QString(300, QChar('m'))}}
                                      << "Mangel 0001:\\s+m+ \\.\\.\\.\\s*$";
    QTest::newRow("two paragraphs")
        << QVariantMap{{"description", "<p>Erster Absatz</p><p>Zweiter Absatz</p>"}}
        << "Mangel 0001:\\s+Erster Absatz\\s+Zweiter Absatz";
    QTest::newRow("empty company") << QVariantMap{} << "Firma:\\s+-";
    QTest::newRow("empty room") << QVariantMap{} << "Raum:\\s+-";
    QTest::newRow("no status") << QVariantMap{{"status_id", 0}} << "Status:\\s+-";
    QTest::newRow("empty priority") << QVariantMap{} << "Priorität:\\s+-";
    QTest::newRow("room") << QVariantMap{{"roomname", "Keller"}} << "Raum:\\s+Keller";
    QTest::newRow("priority") << QVariantMap{{"priority", "hoch"}} << "Priorität:\\s+hoch";
    // The second extension has to be printed with its own label even though no first one is set.
    QTest::newRow("only second extension") << QVariantMap{{"deadline_2", "2018-05-07"}}
                                           << "2\\. Nachfrist:\\s+07\\.05\\.2018";
    QTest::newRow("first extension") << QVariantMap{{"correction_date", "2018-03-01"}, {"deadline_1", "2018-04-01"}}
                                     << "1\\. Nachfrist:\\s+01\\.04\\.2018";
    QTest::newRow("no deadline") << QVariantMap{} << "Frist:\\s+-";
}

void TestPrintPdf::blockTexts()
{
    QFETCH(QVariantMap, defect);
    QFETCH(QString, pattern);
    defect["id"] = 1;
    defect["number"] = "0001";
    QVERIFY(insertDefect(defect));
    const QString path = printOnce();
    QVERIFY(pageNumbersRight(path));
    const QString text = pageText(path, 1);
    // With the multiline option the dollar sign matches at the end of any line. The long
    // description needs that, as its line is not the last on the page.
    QVERIFY2(QRegularExpression(pattern, QRegularExpression::MultilineOption).match(text).hasMatch(),
             qPrintable(text));
}

// Numbers longer than the usual four digits, which need more room than the description's normal
// starting place leaves.
void TestPrintPdf::longNumberMovesDescription_data()
{
    QTest::addColumn<QString>("number");
    QTest::newRow("five digits") << "10000";
    QTest::newRow("letters and signs") << "E-12/3";
}

// Reads the position of each word from pdftotext and compares the right edge of the number with
// the left edge of the description. They must not overlap, however wide the number is.
void TestPrintPdf::longNumberMovesDescription()
{
    QFETCH(QString, number);
    QVERIFY(insertDefect({{"id", 1}, {"number", number}, {"description", "Riss"}}));
    const QString path = printOnce();
    const QString boxes = tool("pdftotext", {"-bbox", path, "-"});
    // Captures the left edge, the right edge and the word itself.
    const QRegularExpression word("<word xMin=\"([\\d.]+)\" yMin=\"[\\d.]+\" xMax=\"([\\d.]+)\" "
                                  "yMax=\"[\\d.]+\">([^<]*)</word>");
    // Minus one means not found, so a missing word fails the check after the loop instead of
    // passing as position 0.
    double numberRight = -1, descriptionLeft = -1;
    auto it = word.globalMatch(boxes);
    while (it.hasNext()) {
        const auto match = it.next();
        // Compares only the first three characters, because the printed word also carries the
        // colon: number 10000 is found by its beginning 100.
        if (match.captured(3).startsWith(number.left(3)))
            numberRight = match.captured(2).toDouble();
        if (match.captured(3) == "Riss")
            descriptionLeft = match.captured(1).toDouble();
    }
    QVERIFY2(numberRight > 0 && descriptionLeft > 0, qPrintable(boxes.left(3000)));
    QVERIFY2(descriptionLeft > numberRight, qPrintable(QString("%1 %2").arg(descriptionLeft).arg(numberRight)));
}

namespace {

// Stored thumbnail sizes of a defect's photos in their order.
QStringList storedThumbnailSizes(int defectId)
{
    QSqlQuery query(RVLProject::database());
    query.prepare("SELECT image.thumbnail_width, image.thumbnail_height FROM photo_info JOIN image ON "
                  "image.id=photo_info.image_id WHERE photo_info.defect_id=:id ORDER BY photo_info.pos");
    query.bindValue(":id", defectId);
    query.exec();
    QStringList sizes;
    while (query.next())
        sizes.append(query.value(0).toString() + "x" + query.value(1).toString());
    return sizes;
}

// Gives width x height for each row of images(), in the same form as storedThumbnailSizes() so
// that the two can be compared directly. Column 0 holds the page, 3 the width and 4 the height.
// Page 0 stands for all pages.
QStringList embeddedSizes(const QList<QStringList>& list, int page = 0)
{
    QStringList sizes;
    for (const QStringList& image : list) {
        if (page == 0 || image.value(0).toInt() == page)
            sizes.append(image.value(3) + "x" + image.value(4));
    }
    return sizes;
}

QImage filled(const QSize& size, const QColor& colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

} // namespace

void TestPrintPdf::thumbnailsInPosOrder()
{
    QVERIFY(insertDefects(2));
    // Added in another order than printed, of three shapes.
    QVERIFY(addPhoto(1, filled(QSize(300, 200), Qt::red), 3) > 0);
    // The positions are 3, 1, 2 in the order of adding, so the green, the blue and then the red
    // picture must be printed. Their different shapes make the order visible in the sizes alone.
    QVERIFY(addPhoto(1, filled(QSize(100, 400), Qt::green), 1) > 0);
    QVERIFY(addPhoto(1, filled(QSize(500, 500), Qt::blue), 2) > 0);
    // A thumbnail that does not decode is left out.
    QVERIFY(exec("INSERT INTO image (id, image, image_ct, image_width, image_height, thumbnail, thumbnail_ct, "
                 "thumbnail_width, thumbnail_height) VALUES (900, 'x', 'JPG', 1, 1, 'kaputt', 'JPG', 1, 1)"));
    // Position 0 puts the broken thumbnail first. Printing therefore has to go on after it, and
    // the expected list is simply the stored one without its first entry.
    QVERIFY(exec("INSERT INTO photo_info (id, defect_id, image_id, pos) VALUES (901, 1, 900, 0)"));
    const QStringList stored = storedThumbnailSizes(1);
    QCOMPARE(stored.size(), 4);
    const QString path = printOnce(true);
    // Equal sizes also show that the thumbnails are embedded with their stored pixels and not
    // scaled for the page.
    QCOMPARE(embeddedSizes(images(path)), stored.mid(1));
    QVERIFY(pageNumbersRight(path));
}

void TestPrintPdf::thumbnailsContinueOnNextPage()
{
    // The ninth block starts low enough that only some rows of its twelve
    // thumbnails fit below it.
    QVERIFY(insertDefects(10));
    for (int i = 0; i < 12; ++i)
        QVERIFY(addPhoto(9, filled(QSize(400, 300), QColor::fromHsv(i * 30, 255, 255)), i) > 0);
    const QString path = printOnce(true);
    keepForLooking(path, "thumbnails.pdf");
    QCOMPARE(pages(path), 2);
    QVERIFY(pageNumbersRight(path));
    const QList<QStringList> list = images(path);
    const int onFirst = embeddedSizes(list, 1).size();
    const int onSecond = embeddedSizes(list, 2).size();
    // How many rows fit on page 1 is left open; what matters is that the thumbnails are split and
    // that none is lost or printed twice.
    QVERIFY2(onFirst > 0 && onSecond > 0, qPrintable(QString("%1 %2").arg(onFirst).arg(onSecond)));
    QCOMPARE(onFirst + onSecond, 12);
    QVERIFY(pageText(path, 1).contains("Mangel 0009:"));
    // The heading is not repeated above the thumbnails carried over, and the next defect follows
    // them on the same page.
    QVERIFY(!pageText(path, 2).contains("Mangel 0009:"));
    QVERIFY(pageText(path, 2).contains("Mangel 0010:"));
}

void TestPrintPdf::sameThumbnailsAfterSave()
{
    QVERIFY(insertDefects(3));
    QVERIFY(addPhoto(2, filled(QSize(400, 300), Qt::red), 0) > 0);
    QVERIFY(addPhoto(3, filled(QSize(300, 400), Qt::blue), 0) > 0);
    const QString first = printOnce(true);
    const QStringList before = embeddedSizes(images(first));
    QCOMPARE(before.size(), 2);
    // Moved out of the way because the second run writes to the same name.
    QVERIFY(QFile::rename(first, pdfPath("vorher.pdf")));

    // Saving returns 0 on success. The thumbnails printed from the saved project must be the same
    // as those from the unsaved one.
    QCOMPARE(mainWindow->project()->saveProject(m_dir + "/projekt.rvp"), 0);
    const QString second = printOnce(true);
    QCOMPARE(embeddedSizes(images(second)), before);
}

void TestPrintPdf::eachThumbnailShowsItsOwnPicture_data()
{
    // How many of the stored thumbnails the counting pass keeps for the
    // painting pass; the others are read again where drawn.
    QTest::addColumn<int>("kept");
    // Minus one leaves the limit as it is; the other values say how many thumbnails, counted in
    // printing order, the limit is made to hold.
    QTest::newRow("all kept") << -1;
    QTest::newRow("none kept") << 0;
    QTest::newRow("the first five kept") << 5;
}

void TestPrintPdf::eachThumbnailShowsItsOwnPicture()
{
    QFETCH(int, kept);
    // Five shapes, more than the pictures kept for decoding: one shape in a
    // row, shapes taking turns, and a shape coming back after the others.
    const QList<QSize> shapes = {QSize(400, 300), QSize(300, 400), QSize(500, 500), QSize(600, 200),
                                 QSize(200, 600)};
    // Each digit is an index into shapes. Photo i goes to defect i % 5 + 1, so the shapes are
    // printed as 0 0 4, then 0 1 3, 0 2 0, 1 3 and 2 4.
    const QString order = "0001201234430";
    QVERIFY(insertDefects(5));
    QList<QColor> colours;
    for (int i = 0; i < order.size(); ++i) {
        // Thirteen hues about 27 degrees apart, so that each picture can be told from the others
        // by its colour.
        colours.append(QColor::fromHsv(i * 360 / order.size(), 220, 220));
        QImage image = filled(shapes.at(order.at(i).digitValue()), colours.last());
        // The temporary painter is destroyed at the end of this statement, so painting is finished
        // before addPhoto() gets the image.
        QPainter(&image).fillRect(0, 0, image.width() / 2, image.height() / 2, Qt::yellow);
        QVERIFY(addPhoto(i % 5 + 1, image, i) > 0);
    }
    // Reads the limit when created and writes it back when destroyed. The checks below return
    // early on failure, and without this the changed limit would stay for the tests that follow.
    struct KeepLimit {
        const qint64 limit = RVLPrintDefects::thumbnailKeepLimit();
        ~KeepLimit() { RVLPrintDefects::thumbnailKeepLimit() = limit; }
    } restored;
    if (kept >= 0) {
        QSqlQuery query(RVLProject::database());
        // Adds up the sizes of the first thumbnails in printing order. The inner query is needed
        // because a LIMIT beside SUM would apply to the single result row. With 0 kept the sum is
        // NULL, which reads as 0.
        QVERIFY(query.exec(QString("SELECT SUM(LENGTH(thumbnail)) FROM (SELECT image.thumbnail FROM photo_info "
                                   "JOIN image ON image.id = photo_info.image_id ORDER BY photo_info.defect_id, "
                                   "photo_info.pos LIMIT %1)")
                               .arg(kept)));
        RVLPrintDefects::thumbnailKeepLimit() = query.next() ? query.value(0).toLongLong() : 0;
    }
    const QString path = printOnce(true);

    // Printed defect by defect, each in photo order.
    QList<QColor> wanted;
    // Undoes the spreading over defects: the first defect has photos 0, 5 and 10, the third 2, 7
    // and 12.
    for (int defect = 0; defect < 5; ++defect) {
        for (int i = defect; i < order.size(); i += 5)
            wanted.append(colours.at(i));
    }
    const QList<QColor> seen = pictureColours(path);
    // Has to come before the loop, which uses the same index for both lists.
    QCOMPARE(seen.size(), wanted.size());
    for (int i = 0; i < seen.size(); ++i) {
        // Away from the yellow quarter at the top left.
        const QString message =
            QString("thumbnail %1: %2 instead of %3").arg(i + 1).arg(seen.at(i).name(), wanted.at(i).name());
        QVERIFY2(colourOff(seen.at(i), wanted.at(i)) <= 24, qPrintable(message));
    }
    QVERIFY(pageNumbersRight(path));
}

void TestPrintPdf::headerAndFooterTexts()
{
    // More than the 13 blocks that fit on one page, so that the frame is also checked on a page
    // after the first.
    QVERIFY(insertDefects(20));
    QVERIFY(exec("UPDATE rvl SET headline_left='Kopf links', headline_center='Kopf Mitte', "
                 "headline_right='Kopf rechts', footer_left='Fuss links', footer_center='Fuss Mitte', "
                 "footer_right='Fuss rechts'"));
    QVERIFY(setLogo(1, filled(QSize(300, 100), Qt::red), 1));
    QVERIFY(setLogo(2, filled(QSize(100, 100), Qt::blue), 3));
    const QString path = printOnce();
    keepForLooking(path, "frame.pdf");
    QVERIFY(pageNumbersRight(path));
    for (int page = 1; page <= pages(path); ++page) {
        const QString text = pageText(path, page);
        // The first six are the texts set above; the last is printed without being set here.
        for (const char* expected : {"Kopf links", "Kopf Mitte", "Kopf rechts", "Fuss links", "Fuss Mitte",
                                     "Fuss rechts", "Tessarin - Software"})
            QVERIFY2(text.contains(expected), expected);
    }
}

namespace {

// Allows each channel to be off by less than 60, so blended edge pixels near the colour still
// count: (200, 50, 50) passes as red, (190, 0, 0) does not.
bool isColour(QRgb pixel, const QColor& colour)
{
    return qAbs(qRed(pixel) - colour.red()) < 60 && qAbs(qGreen(pixel) - colour.green()) < 60
        && qAbs(qBlue(pixel) - colour.blue()) < 60;
}

// Pixels of the colour in the left, middle and right third of a band of a
// page rendered at 50 dpi, and the first row that holds one.
struct Band {
    int thirds[3] = {0, 0, 0};
    // Stays -1 when no pixel has the colour.
    int firstRow = -1;
    QString text() const { return QString("%1 %2 %3").arg(thirds[0]).arg(thirds[1]).arg(thirds[2]); }
};

// Scans the rows from top up to but not including bottom, and stops at the end of the page if that
// comes first.
Band colourBand(const QImage& page, const QColor& colour, int top, int bottom)
{
    Band band;
    for (int y = top; y < bottom && y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            if (isColour(page.pixel(x, y), colour)) {
                // On a page 413 pixels wide, columns 0 to 137 fall into the left third, 138 to 275
                // into the middle and the rest into the right.
                ++band.thirds[qMin(2, 3 * x / page.width())];
                if (band.firstRow < 0)
                    band.firstRow = y;
            }
        }
    }
    return band;
}

} // namespace

// Alignment 1 is left, 2 centre, 3 right. When both logos ask for the same place the first one
// gets it: the second moves to the right of a centred one, and to the left side if both want the
// right. A blueThird of -1 is not looked at.
void TestPrintPdf::logoPlaces_data()
{
    QTest::addColumn<int>("align1");
    QTest::addColumn<int>("align2"); // 0: no second logo
    QTest::addColumn<int>("redThird");
    QTest::addColumn<int>("blueThird");

    QTest::newRow("left") << 1 << 0 << 0 << -1;
    QTest::newRow("centre") << 2 << 0 << 1 << -1;
    QTest::newRow("right") << 3 << 0 << 2 << -1;
    QTest::newRow("two centred") << 2 << 2 << 1 << 2;
    QTest::newRow("two right") << 3 << 3 << 2 << 0;
}

void TestPrintPdf::logoPlaces()
{
    QFETCH(int, align1);
    QFETCH(int, align2);
    QFETCH(int, redThird);
    QFETCH(int, blueThird);
    QVERIFY(insertDefects(2));
    QVERIFY(setLogo(1, filled(QSize(200, 100), Qt::red), align1));
    if (align2)
        QVERIFY(setLogo(2, filled(QSize(200, 100), Qt::blue), align2));
    const QString path = printOnce();
    QVERIFY(pageNumbersRight(path));
    const QImage page = renderPage(path, 1);
    QVERIFY(!page.isNull());
    // The header band: from the top margin to a third of the page.
    const Band red = colourBand(page, Qt::red, 0, page.height() / 3);
    // Checks both ways: the expected third must hold more than 50 pixels of the colour and the
    // others at most 50. A logo reaching well into a neighbouring third fails too.
    for (int third = 0; third < 3; ++third)
        QVERIFY2((red.thirds[third] > 50) == (third == redThird), qPrintable(red.text()));
    if (align2) {
        const Band blue = colourBand(page, Qt::blue, 0, page.height() / 3);
        for (int third = 0; third < 3; ++third)
            QVERIFY2((blue.thirds[third] > 50) == (third == blueThird), qPrintable(blue.text()));
    }
}

void TestPrintPdf::logosAboveHeader()
{
    QVERIFY(insertDefects(2));
    QVERIFY(exec("UPDATE rvl SET headline_left='Kopftext'"));
    // The logo stands right and the header text left, so only their heights on the page are
    // compared.
    QVERIFY(setLogo(1, filled(QSize(200, 100), Qt::red), 3));
    // The text's top in rendered rows (50 dpi) and the logo's first row.
    const auto measure = [this](int* textTop, int* logoTop) {
        const QString path = printOnce();
        const QString boxes = tool("pdftotext", {"-bbox", path, "-"});
        const QRegularExpression word("yMin=\"([\\d.]+)\" xMax=\"[\\d.]+\" yMax=\"[\\d.]+\">Kopftext<");
        *textTop = int(word.match(boxes).captured(1).toDouble() * 50 / 72);
        const QImage page = renderPage(path, 1);
        *logoTop = colourBand(page, Qt::red, 0, page.height() / 3).firstRow;
        // Removed so that the next run cannot be measured on this file.
        QFile::remove(path);
    };
    int textTop = 0, logoTop = 0;
    measure(&textTop, &logoTop);
    // A missing text gives 0 and a missing logo -1, so either fails here and does not pass as an
    // order.
    QVERIFY2(textTop > 0 && logoTop > textTop, qPrintable(QString("%1 %2").arg(textTop).arg(logoTop)));
    // The first measurement ran without this setting and found the logo below the text; switched
    // off, the order must turn round.
    QSettings().setValue("Logo/printLogosUnderHeader", false);
    measure(&textTop, &logoTop);
    QVERIFY2(logoTop > 0 && textTop > logoTop, qPrintable(QString("%1 %2").arg(textTop).arg(logoTop)));
}

// Paints twice with one engine, first coarsely and then finely. The second result must keep the
// sharp stripes, which it can only do if the logo is scaled from the stored picture and not from
// the small copy of the first run.
void TestPrintPdf::secondRunScalesLogoFromOriginal()
{
    QVERIFY(insertDefects(2));
    // Black and white stripes of 8 pixels: a copy scaled down to a few
    // pixels and up again keeps only grey.
    QImage stripes(1600, 400, QImage::Format_RGB32);
    for (int x = 0; x < stripes.width(); ++x) {
        for (int y = 0; y < stripes.height(); ++y)
            stripes.setPixel(x, y, (x / 8) % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
    }
    QVERIFY(setLogo(1, stripes, 1));
    reselect();

    // Made here only to be the engine's parent; its buttons are not used.
    RVLFilterDialog dialog(mainWindow->project(), 2, mainWindow);
    RVLPrintDefects engine(mainWindow->project(), &dialog);
    // The save dialog cancelled: the engine has its rows but painted nothing.
    answerFileDialog(QString());
    engine.print(RVLFilterDialog::PDF, {{"1", "0001", "", "0", "", "0"}}, 2, false, false, false);
    const auto run = [&engine](int resolution, const QString& path) {
        auto* printer = new QPrinter(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(path);
        printer->setResolution(resolution);
        printer->setPageSize(QPageSize(QPageSize::A4));
        engine.sl_PrintPreview(printer); // the engine deletes its printer
    };
    // At 36 dpi, 25 mm are about 35 rows and, at the logo's 4:1 shape, some 140 columns. That is
    // too few for 200 stripes, so a copy kept from this run would be grey.
    run(36, pdfPath("grob.pdf"));
    run(600, pdfPath("fein.pdf"));
    const QList<QStringList> list = images(pdfPath("fein.pdf"));
    QCOMPARE(list.size(), 1);
    // 25 mm at 600 dpi: 590 rows.
    QCOMPARE(list.first().value(4), QString("590"));
    const QString prefix = RVLTest::newTempDir() + "/logo";
    // pdfimages numbers its output from 000, so the only picture in the file becomes logo-000.png.
    tool("pdfimages", {"-png", pdfPath("fein.pdf"), prefix});
    const QImage logo(prefix + "-000.png");
    QVERIFY(!logo.isNull());
    int black = 0, white = 0;
    // Counts along the middle row. Nearly black and nearly white pixels must each make up over a
    // fifth of it; the grey of a coarse copy counts as neither.
    for (int x = 0; x < logo.width(); ++x) {
        const int grey = qGray(logo.pixel(x, logo.height() / 2));
        black += grey < 40;
        white += grey > 215;
    }
    QVERIFY2(black > logo.width() / 5 && white > logo.width() / 5, qPrintable(QString("%1 %2").arg(black).arg(white)));
    QVERIFY(m_viewer.opened.isEmpty());
}

// Header text of 80 lines and a very tall logo leave hardly any room for blocks. Printing must
// still come to an end, which is shown by printOnce() returning, and must lose no defect.
void TestPrintPdf::oversizedHeaderStillEnds()
{
    QVERIFY(insertDefects(30));
    QStringList lines;
    for (int i = 1; i <= 80; ++i)
        lines.append(QString("Kopfzeile %1").arg(i));
    QVERIFY(exec("UPDATE rvl SET headline_left=:text", {{"text", lines.join('\n')}}));
    QVERIFY(setLogo(1, filled(QSize(100, 400), Qt::red), 1));
    QSettings().setValue("Logo/LogoPrintHeight", 99);
    const QString path = printOnce();
    QVERIFY(QFile::exists(path));
    QVERIFY(pageNumbersRight(path));
    QString all;
    // The texts of all pages are joined because it does not matter here on which page a block
    // lands.
    for (int page = 1; page <= pages(path); ++page)
        all += pageText(path, page);
    for (int i = 1; i <= 30; ++i)
        QVERIFY2(all.contains(QString("Mangel %1:").arg(i, 4, 10, QChar('0'))), qPrintable(QString::number(i)));
}

// The ending is recognised in any case and then kept as typed. Another ending is not replaced but
// gets .pdf added.
void TestPrintPdf::suffix_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");
    QTest::newRow("no suffix") << "liste" << "liste.pdf";
    QTest::newRow("capital suffix") << "liste.PDF" << "liste.PDF";
    QTest::newRow("other suffix") << "liste.txt" << "liste.txt.pdf";
}

void TestPrintPdf::suffix()
{
    QFETCH(QString, typed);
    QFETCH(QString, written);
    QVERIFY(insertDefects(1));
    reselect();
    printPdf(pdfPath(typed));
    QCOMPARE(m_viewer.opened, QStringList{pdfPath(written)});
    QCOMPARE(pages(pdfPath(written)), 1);
    // Nothing but the PDF is left in the folder.
    QCOMPARE(QDir(m_dir).entryList(QDir::Files | QDir::Hidden), QStringList{written});
}

void TestPrintPdf::proposedName()
{
    QVERIFY(insertDefects(1));
    QVERIFY(exec("UPDATE rvl SET projectname='Bau/Haus: A'"));
    QSettings().setValue("FileDialogPaths/PDFPath", m_dir);
    reselect();
    QString proposed;
    RVLFilterDialog dialog(mainWindow->project(), 2, mainWindow);
    // The empty path cancels the dialog after the proposed name has been read.
    answerFileDialog(QString(), &proposed);
    dialog.findChild<QPushButton*>("pbPDF")->click();
    // Slash and colon each become an underscore, as the project name would otherwise point into
    // another folder or be refused by some file systems. The spaces are kept.
    QCOMPARE(proposed, m_dir + "/" + QString("Bau_Haus_ A -  Mängelliste.pdf"));
    QVERIFY(m_viewer.opened.isEmpty());
    QVERIFY(QDir(m_dir).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

// A regular file stands where the path needs a folder, so writing fails whatever rights the user
// running the test has.
void TestPrintPdf::pathInsideFile()
{
    QVERIFY(insertDefects(3));
    QFile regular(pdfPath("datei"));
    QVERIFY(regular.open(QIODevice::WriteOnly));
    regular.close();
    reselect();
    RVLFilterDialog dialog(mainWindow->project(), 2, mainWindow);
    answerFileDialog(pdfPath("datei/liste.pdf"));
    // Starts as true, so the check below also fails if the box never ran the lambda.
    bool busyUnderBox = true;
    RVLModalAnswerer::instance()->answer([&busyUnderBox](QWidget* widget) {
        // Read while the box is open: the user must not face a question under a waiting cursor.
        busyUnderBox = cursorBusy();
        static_cast<QDialog*>(widget)->done(QMessageBox::Ok);
    });
    dialog.findChild<QPushButton*>("pbPDF")->click();
    const QList<RVLShownBox> boxes = RVLModalAnswerer::instance()->shown();
    QVERIFY(!boxes.isEmpty());
    QCOMPARE(boxes.last().icon, QMessageBox::Critical);
    QCOMPARE(boxes.last().text, QString("Die PDF-Datei %1 konnte nicht geschrieben werden.").arg(pdfPath("datei/liste.pdf")));
    QVERIFY(!busyUnderBox);
    QVERIFY(m_viewer.opened.isEmpty());
}

void TestPrintPdf::directoryGivesFileErrorThenDialog()
{
    QVERIFY(insertDefects(3));
    // The name typed below is x. Only with the ending added does it hit this folder, so the check
    // for a usable file has to look at the completed name.
    QVERIFY(QDir(m_dir).mkdir("x.pdf"));
    reselect();
    RVLFilterDialog dialog(mainWindow->project(), 2, mainWindow);
    QStringList busy;
    answerFileDialog(pdfPath("x"), nullptr, &busy);
    bool busyUnderBox = true;
    RVLModalAnswerer::instance()->answer([&busyUnderBox](QWidget* widget) {
        busyUnderBox = cursorBusy();
        static_cast<QDialog*>(widget)->done(QMessageBox::Ok);
    });
    QString proposedAgain;
    // Third in the queue: after the error box the save dialog must come up again, and this time it
    // gets a name that can be written.
    answerFileDialog(pdfPath("y"), &proposedAgain, &busy);
    dialog.findChild<QPushButton*>("pbPDF")->click();

    RVLShownBox fileError;
    for (const RVLShownBox& box : RVLModalAnswerer::instance()->shown()) {
        if (box.title == "Dateifehler")
            fileError = box;
    }
    QCOMPARE(fileError.icon, QMessageBox::Critical);
    QVERIFY(fileError.text.contains(pdfPath("x.pdf")));
    QVERIFY(!busyUnderBox);
    QVERIFY(busy.isEmpty());
    // The dialog offers the completed name again, not the x that was typed.
    QCOMPARE(proposedAgain, pdfPath("x.pdf"));
    QCOMPARE(m_viewer.opened, QStringList{pdfPath("y.pdf")});
    QVERIFY(QFileInfo(pdfPath("x.pdf")).isDir());
}

namespace {

// Child: a project of 40 defects printed as PDF with the file size limited
// below what the PDF needs.
int fullDiskChild(const QStringList& args)
{
    RVLProject project;
    if (!project.createProject() || !insertDefects(40))
        return 3;
    project.modelDefect()->select();
    QList<QVector<QString>> rows;
    for (int id = 1; id <= 40; ++id)
        rows.append({QString::number(id), QString::number(id), "", "0", "", "0"});
    // The default action of this signal would end the process at the first write past the limit.
    // Ignored, it lets the write fail with an error that the engine can report.
    std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limit;
    ::getrlimit(RLIMIT_FSIZE, &limit);
    // Lowers only the soft limit, to 4096 bytes. It comes after the project has been filled, as
    // the database's own files would be held to it too.
    limit.rlim_cur = 4096;
    ::setrlimit(RLIMIT_FSIZE, &limit);
    QStringList opened;
    RVLPrintDefects::pdfViewer() = [&opened](const QString& path) {
        opened.append(path);
        return true;
    };
    answerFileDialog(args.value(0));
    RVLModalAnswerer::instance()->answer(QMessageBox::Ok);
    {
        // The inner block destroys the engine before the report is written, so whatever its
        // destructor does is done by then.
        RVLPrintDefects engine(&project);
        engine.print(RVLFilterDialog::PDF, rows, 2, false, false, false);
    }
    for (const RVLShownBox& box : RVLModalAnswerer::instance()->shown())
        std::printf("BOX %s\n", qPrintable(box.text));
    std::printf("OPENED %d\n", int(opened.size()));
    // _Exit() does not flush the C streams, so without this the lines could be lost when the
    // output is a pipe.
    std::fflush(stdout);
    std::_Exit(0);
}

} // namespace

void TestPrintPdf::fullDiskKeepsEarlierPdf()
{
    const QString path = pdfPath("liste.pdf");
    const QByteArray earlier = "%PDF-1.4 frühere Liste %%EOF\n";
    // Only has to be recognisable afterwards; it need not be a PDF that opens.
    QVERIFY(RVLTest::writeFile(path, earlier));
    QProcess child;
    child.start(RVLTest::selfPath(), {"--child", "fulldisk", path});
    QVERIFY(child.waitForFinished(120000));
    const QString output = QString::fromUtf8(child.readAllStandardOutput());
    // The child's error output is added to the message, because its failure would otherwise leave
    // no trace here.
    QVERIFY2(output.contains(QString("BOX Die PDF-Datei %1 konnte nicht geschrieben werden.").arg(path)),
             qPrintable(output + child.readAllStandardError()));
    QVERIFY(output.contains("OPENED 0"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The earlier list must survive byte for byte, which rules out writing straight into the
    // existing file.
    QCOMPARE(file.readAll(), earlier);
    QCOMPARE(QDir(m_dir).entryList(QDir::Files | QDir::Hidden), QStringList{"liste.pdf"});
}

void TestPrintPdf::printDialogCancelled()
{
    QVERIFY(insertDefects(3));
    reselect();
    // A print file written without a folder would land in the current directory, so that is
    // compared as well as the test's own folder.
    const QStringList before = QDir::current().entryList(QDir::Files);
    bool busyUnderDialog = true;
    QString dialogClass;
    RVLModalAnswerer::instance()->answer([&](QWidget* widget) {
        busyUnderDialog = cursorBusy();
        // The class name shows that it was really the print dialog that was cancelled and not some
        // message box.
        dialogClass = widget->metaObject()->className();
        static_cast<QDialog*>(widget)->reject();
    });
    RVLFilterDialog dialog(mainWindow->project(), 2, mainWindow);
    dialog.findChild<QPushButton*>("pbPrint")->click();
    QCOMPARE(dialogClass, QString("QPrintDialog"));
    QVERIFY(!busyUnderDialog);
    // The cursor must also be back to normal after the cancelling, not only while the dialog was
    // open.
    QVERIFY(!cursorBusy());
    QCOMPARE(QDir::current().entryList(QDir::Files), before);
    QVERIFY(QDir(m_dir).entryList(QDir::Files | QDir::Hidden).isEmpty());
    QVERIFY(m_viewer.opened.isEmpty());
}

void TestPrintPdf::noRowsWriteNothing()
{
    // No save dialog comes up (an unexpected one would fail the test).
    RVLPrintDefects engine(mainWindow->project());
    engine.print(RVLFilterDialog::PDF, {}, 2, true, false, false);
    QCOMPARE(engine.pages(), 0);
    QVERIFY(m_viewer.opened.isEmpty());
    QVERIFY(!cursorBusy());
}

namespace {

// Chooses the child's task by the word after --child and passes on the remaining arguments, here
// the PDF path. An unknown or missing word gives 2, which differs from the 3 of a failed set-up.
int child(const QStringList& args)
{
    if (args.value(0) == "fulldisk")
        return fullDiskChild(args.mid(1));
    return 2;
}

} // namespace

RVL_TEST_MAIN_WITH_CHILD(TestPrintPdf, child)

#include "tst_printpdf.moc"
