// The photo annex after the compact list: pages, captions, pictures.

#include "PrintTestFixture.h"

#include "print/CText.h"

#include <QPdfWriter>
#include <QPainter>
#include <QPrinter>
#include <QtTest>

using namespace PrintTest;

// Puts defects and photos into a new project, prints them to a PDF and reads that PDF back to
// check the photo annex: page count, captions, and the size and colour of the pictures. Tests
// usually go through photo() for the data and printAnnex() for the print, then look at page text
// or the list of images. Where a test needs its own printer or only one cell, it drives
// RVLPrintDefects directly. The main window is shared by all tests, while project, directory and
// viewer are renewed in init(), and cleanup() closes the project again.
class TestPrintAlbum : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void pageTypes_data();
    void pageTypes();
    void eachPhotoShowsItsOwnPicture();
    void captions();
    void captionsFollowUserOrder();
    void longAndSpecialTexts();
    void storedCountDoesNotDecide();
    void undecodablePhotoLeavesSlotEmpty();
    void repaintNumbersAlike();
    void portraitTailFillsCell();
    void lowResolutionDecodesSmaller();
    void noPhotosNoAnnex();

private:
    // Usable only after init() has set m_dir. A test that compares two prints needs two names, or
    // the second print replaces the first.
    QString pdfPath(const QString& name) const { return m_dir + "/" + name; }
    QString printAnnex(const QString& name = "anhang.pdf");
    // A photo with its texts; the photo_info id.
    int photo(int defectId, const QImage& picture, int pos, const QString& caption = QString(),
              const QString& comment = QString(), const QString& date = QString());

    std::unique_ptr<RVLMainWindow> m_mainWindow;
    Viewer m_viewer;
    QString m_dir;
};

namespace {

// The yellow quarter covers the top left only, so the rest of the picture still shows the given
// colour. At 1000 by 750 it is 500 by 375 pixels.
QImage picture(int width, int height, QRgb colour = qRgb(40, 120, 200))
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    QPainter painter(&image);
    painter.fillRect(0, 0, width / 2, height / 2, Qt::yellow);
    return image;
}

QImage landscape()
{
    return picture(1000, 750);
}

// 600 by 800 is exactly 3:4, the shape that grid pages cut panoramas to, so a portrait loses
// nothing there and pageTypes() can demand its full stored size.
QImage portrait()
{
    return picture(600, 800, qRgb(200, 60, 60));
}

} // namespace

void TestPrintAlbum::initTestCase()
{
    createMainWindow(m_mainWindow);
}

void TestPrintAlbum::cleanupTestCase()
{
    destroyMainWindow(m_mainWindow);
}

void TestPrintAlbum::init()
{
    // When init() fails, Qt Test does not run the test function, so no test starts without an open
    // project.
    QVERIFY(mainWindow->project()->createProject());
    m_dir = RVLTest::newTempDir();
    m_viewer = Viewer();
    m_viewer.install();
}

void TestPrintAlbum::cleanup()
{
    // Runs the event loop briefly, so that events still queued by the print are handled before the
    // answers are counted and the project closes.
    QTest::qWait(20);
    // An answer left over means that a dialog the test had prepared for never opened.
    QCOMPARE(RVLModalAnswerer::instance()->pendingAnswers(), 0);
    RVLModalAnswerer::instance()->clearShown();
    mainWindow->project()->closeProject();
    // Settings outlive the project, so they are cleared here to keep one test from steering the
    // next.
    QSettings().clear();
}

QString TestPrintAlbum::printAnnex(const QString& name)
{
    // photo() and some tests write by SQL, past the models, so the models must be read again
    // before each print. captionsFollowUserOrder() depends on it when it changes pos between two
    // prints.
    reselect();
    const QString path = pdfPath(name);
    // No photos in the list itself, list form 2 (tst_printdetailed.cpp prints form 1), and the
    // annex switched on.
    printPdf(path, false, 2, true);
    return path;
}

int TestPrintAlbum::photo(int defectId, const QImage& picture, int pos, const QString& caption,
                          const QString& comment, const QString& date)
{
    // addPhoto() gives the id of the image row, while this method returns the id of the photo_info
    // row that belongs to it. The two must not be mixed up: captions and pos are changed by the
    // second, the picture's bytes by the first.
    const int imageId = addPhoto(defectId, picture, pos);
    if (imageId < 0)
        return -1;
    QSqlQuery query(RVLProject::database());
    query.prepare("UPDATE photo_info SET caption=:caption, comment=:comment, date=:date WHERE image_id=:image");
    query.bindValue(":caption", caption);
    query.bindValue(":comment", comment);
    // An empty date is stored as NULL, not as an empty string; captions() uses this for a photo
    // without a date.
    query.bindValue(":date", date.isEmpty() ? QVariant() : QVariant(date));
    query.bindValue(":image", imageId);
    if (!query.exec())
        return -1;
    query.prepare("SELECT id FROM photo_info WHERE image_id=:image");
    query.bindValue(":image", imageId);
    // Without a matching row next() is false and the result is -1, which callers catch by asking
    // for an id above 0.
    return query.exec() && query.next() ? query.value(0).toInt() : -1;
}

void TestPrintAlbum::pageTypes_data()
{
    // One letter for each photo, in the order of pos: L landscape, P portrait, S square, N an
    // upright panorama.
    QTest::addColumn<QString>("orientations");
    // Counts the annex alone; pageTypes() adds one for the list page.
    QTest::addColumn<int>("annexPages");
    // Together they show every page type: 2 14, 3 1, 12 15, 5 10, 13 1,
    // 11, 4 and a single square photo (1).
    QTest::newRow("L L P P L") << "LLPPL" << 2;
    QTest::newRow("L P L") << "LPL" << 2;
    QTest::newRow("P L P P P P") << "PLPPPP" << 2;
    QTest::newRow("L P P P") << "LPPP" << 2;
    QTest::newRow("P P P L") << "PPPL" << 2;
    QTest::newRow("P P") << "PP" << 1;
    // Three landscape photos share one page. captions() builds on this: its six photos make two
    // pages.
    QTest::newRow("L L L") << "LLL" << 1;
    QTest::newRow("square") << "S" << 1;
    QTest::newRow("panoramas") << "NN" << 1;
    QTest::newRow("panorama grid") << "NNNN" << 1;
}

void TestPrintAlbum::pageTypes()
{
    QFETCH(QString, orientations);
    QFETCH(int, annexPages);
    QVERIFY(insertDefect({{"id", 1}, {"number", "0001"}, {"image_cnt", orientations.size()}}));
    QList<QSize> stored;
    for (int i = 0; i < orientations.size(); ++i) {
        const QChar kind = orientations.at(i);
        // The last branch takes every letter other than L, P and S, so N gets the 300 by 900
        // panorama.
        const QImage image = kind == 'L'   ? landscape()
                             : kind == 'P' ? portrait()
                             : kind == 'S' ? picture(700, 700)
                                           : picture(300, 900, qRgb(30, 160, 60));
        stored.append(image.size());
        QVERIFY(photo(1, image, i, QString("Titel %1").arg(i + 1), QString("Kommentar %1").arg(i + 1),
                      "2018-03-05") > 0);
    }
    const QString path = printAnnex();
    keepForLooking(path, QString("album-%1.pdf").arg(orientations));
    QCOMPARE(pages(path), 1 + annexPages);
    QVERIFY(pageNumbersRight(path));
    for (int page = 2; page <= 1 + annexPages; ++page)
        QVERIFY(pageText(path, page).contains("Mängelliste - Anhang Fotos"));
    QVERIFY(!pageText(path, 1).contains("Anhang Fotos"));
    // Every photo once, at no more pixels than stored (panoramas of a grid
    // page are cut to 3:4 first).
    const QList<QStringList> list = images(path);
    // The comparison below goes by index, so the pictures must stand in the PDF in the order the
    // photos were added.
    QCOMPARE(list.size(), orientations.size());
    for (int i = 0; i < list.size(); ++i) {
        // Columns 3 and 4 of a row are the picture's width and height in pixels.
        const QSize drawn(list.at(i).value(3).toInt(), list.at(i).value(4).toInt());
        QVERIFY2(drawn.width() <= stored.at(i).width() && drawn.height() <= stored.at(i).height(),
                 qPrintable(list.at(i).join(' ')));
        // A 300 by 900 panorama cut to 3:4 comes out as 300 by 400, so for N only the upper limit
        // above applies. The other kinds must keep their exact stored size at the printer's normal
        // resolution.
        if (orientations.at(i) != 'N')
            QCOMPARE(drawn, stored.at(i));
    }
}

void TestPrintAlbum::eachPhotoShowsItsOwnPicture()
{
    // Photos of one size in a row, sizes taking turns, and a third size
    // (panoramas cut to 3:4 on a grid page), each of its own colour.
    const QString orientations = "LLPLPNNNNPLL";
    QVERIFY(insertDefect({{"id", 1}, {"number", "0001"}, {"image_cnt", orientations.size()}}));
    QList<QColor> colours;
    for (int i = 0; i < orientations.size(); ++i) {
        const QChar kind = orientations.at(i);
        // Twelve photos give hues 30 degrees apart: 0, 30, 60 up to 330. The multiplication has to
        // come first, as i divided by 12 would be 0 for each photo in whole numbers.
        colours.append(QColor::fromHsv(i * 360 / orientations.size(), 220, 220));
        const QRgb colour = colours.last().rgb();
        const QImage image = kind == 'L' ? picture(1000, 750, colour)
                             : kind == 'P' ? picture(600, 800, colour)
                                           : picture(300, 900, colour);
        QVERIFY(photo(1, image, i) > 0);
    }
    const QString path = printAnnex();
    const QList<QColor> seen = pictureColours(path);
    QCOMPARE(seen.size(), orientations.size());
    for (int i = 0; i < seen.size(); ++i) {
        // Away from the yellow quarter at the top left.
        const QString message =
            QString("photo %1: %2 instead of %3").arg(i + 1).arg(seen.at(i).name(), colours.at(i).name());
        // Neighbouring colours lie about 95 apart in one channel, half the span from 30 to 220, so
        // a photo that shows its neighbour's picture is far beyond the 24 allowed.
        QVERIFY2(colourOff(seen.at(i), colours.at(i)) <= 24, qPrintable(message));
    }
}

void TestPrintAlbum::captions()
{
    QVERIFY(exec("INSERT INTO company (id, type, firstname, lastname, company, street, plz, city, telephone, telefax, "
                  "mobile, email, pos) VALUES (1, 'Maler', 'Eva', 'Berg', 'Berg Malerei', '', '', '', '', '', '', '', 1)"));
    QVERIFY(insertDefect({{"id", 5}, {"number", "0005"}, {"image_cnt", 3}, {"company_id", 1}}));
    // Defect 6 has no company, so its captions must leave out the company label altogether.
    QVERIFY(insertDefect({{"id", 6}, {"number", "0006"}, {"image_cnt", 3}}));
    QVERIFY(photo(5, landscape(), 0, "Küche", "Riss", "2018-03-05") > 0);
    QVERIFY(photo(5, landscape(), 1, "", "", "2018-03-06") > 0);
    QVERIFY(photo(5, landscape(), 2, "Bad", "", "") > 0);
    for (int i = 0; i < 3; ++i)
        QVERIFY(photo(6, landscape(), i, "Flur", "", "2018-03-07") > 0);
    const QString path = printAnnex();
    // Six landscape photos: two pages of three, after the list page.
    QCOMPARE(pages(path), 3);
    QVERIFY(pageNumbersRight(path));
    const QString first = pageText(path, 2);
    QVERIFY(first.contains("Mängelliste - Anhang Fotos"));
    QVERIFY(first.contains("Foto 1 von 3 zu Mangel 0005:"));
    QVERIFY(first.contains("Fototitel: Küche"));
    // The stored date 2018-03-05 is printed with its German weekday and in German order.
    QVERIFY(first.contains("Datum: Montag, 05.03.2018"));
    QVERIFY(first.contains("Firma: "));
    QVERIFY(first.contains("Berg Malerei"));
    QVERIFY(first.contains("Foto 3 von 3 zu Mangel 0005:"));
    const QString second = pageText(path, 3);
    // Numbering starts again with each defect: the fourth photo of the annex is number 1 of defect
    // 0006. As three photos fill a page, each defect has a page to itself, and the two checks
    // below can rule out texts of defect 0005.
    QVERIFY(second.contains("Foto 1 von 3 zu Mangel 0006:"));
    QVERIFY(!second.contains("Firma:"));
    QVERIFY(!second.contains("Mangel 0005"));
}

void TestPrintAlbum::captionsFollowUserOrder()
{
    QVERIFY(insertDefect({{"id", 1}, {"number", "0001"}, {"image_cnt", 3}}));
    const int a = photo(1, landscape(), 0, "", "Kommentar A");
    const int b = photo(1, landscape(), 1, "", "Kommentar B");
    const int c = photo(1, landscape(), 2, "", "Kommentar C");
    QVERIFY(a > 0 && b > 0 && c > 0);
    // The pattern ties the comment to the number line right before it, with \s+ allowing for the
    // line break between them. Finding both texts somewhere on the page would not prove the order.
    const QRegularExpression firstIsA("Foto 1 von 3 zu Mangel 0001:\\s+Kommentar A");
    QVERIFY(pageText(printAnnex("vorher.pdf"), 2).contains(firstIsA));
    // The user moves C to the front.
    QVERIFY(exec("UPDATE photo_info SET pos=:pos WHERE id=:id", {{"pos", -1}, {"id", c}}));
    const QString text = pageText(printAnnex("nachher.pdf"), 2);
    QVERIFY2(text.contains(QRegularExpression("Foto 1 von 3 zu Mangel 0001:\\s+Kommentar C")), qPrintable(text));
    QVERIFY(text.contains(QRegularExpression("Foto 2 von 3 zu Mangel 0001:\\s+Kommentar A")));
}

void TestPrintAlbum::longAndSpecialTexts()
{
    QVERIFY(insertDefect({{"id", 1}, {"number", "0001"}, {"image_cnt", 3}}));
    QVERIFY(insertDefect({{"id", 2}, {"number", "0002"}, {"image_cnt", 1}}));
    QString words;
    // The word and its blank have 12 characters, so the loop stops at 167 words or 2004
    // characters, and left(2000) below cuts this to exactly 2000.
    while (words.size() < 2000)
        words += "Putzschaden ";
    // A grid page of portraits (their captions in the portrait form) and a
    // page with one landscape photo.
    QVERIFY(photo(1, portrait(), 0, "Wand", "$120 Nachlass", "2018-03-05") > 0);
    QVERIFY(photo(1, portrait(), 1, "Decke", words.left(2000), "2018-03-05") > 0);
    QVERIFY(photo(1, portrait(), 2, "Boden", "", "2018-03-05") > 0);
    QVERIFY(photo(2, landscape(), 0, "Fenster", words.left(2000), "2018-03-05") > 0);
    const QString path = printAnnex();
    keepForLooking(path, "album-texts.pdf");
    QCOMPARE(pages(path), 3);
    QVERIFY(pageNumbersRight(path));
    const QString grid = pageText(path, 2);
    QVERIFY2(grid.contains("$120 Nachlass"), qPrintable(grid));
    // The mark for a shortened text; on this page only the comment of "Decke" is long enough to
    // need it.
    QVERIFY(grid.contains("usw..."));
    // The tail of every portrait caption stays whole.
    QCOMPARE(grid.count("Datum: Montag, 05.03.2018"), 3);
    QVERIFY(grid.contains("Fototitel: Decke"));
    const QString single = pageText(path, 3);
    QVERIFY(single.contains("usw..."));
    QVERIFY(single.contains("Foto 1 von 1 zu Mangel 0002:"));
}

void TestPrintAlbum::storedCountDoesNotDecide()
{
    // Both defects get two photos, but one stores a count that is too low and the other one that
    // is too high. The captions must say 2 for both.
    QVERIFY(insertDefect({{"id", 1}, {"number", "0001"}, {"image_cnt", 0}}));
    QVERIFY(insertDefect({{"id", 2}, {"number", "0002"}, {"image_cnt", 5}}));
    QVERIFY(photo(1, landscape(), 0) > 0);
    QVERIFY(photo(1, landscape(), 1) > 0);
    QVERIFY(photo(2, landscape(), 0) > 0);
    QVERIFY(photo(2, landscape(), 1) > 0);
    const QString path = printAnnex();
    QVERIFY(pageNumbersRight(path));
    QString annex;
    for (int page = 2; page <= pages(path); ++page)
        annex += pageText(path, page);
    QVERIFY(annex.contains("Foto 2 von 2 zu Mangel 0001:"));
    QVERIFY(annex.contains("Foto 2 von 2 zu Mangel 0002:"));
    QVERIFY(!annex.contains("von 5"));
}

void TestPrintAlbum::undecodablePhotoLeavesSlotEmpty()
{
    QVERIFY(insertDefect({{"id", 1}, {"number", "0001"}, {"image_cnt", 3}}));
    QVERIFY(photo(1, landscape(), 0, "Eins") > 0);
    // Calls addPhoto() itself because the update below needs the id of the image row, which
    // photo() does not return.
    const int broken = addPhoto(1, landscape(), 1);
    QVERIFY(broken > 0);
    QVERIFY(exec("UPDATE image SET image=:bytes WHERE id=:id", {{"bytes", QByteArray("kein Bild")}, {"id", broken}}));
    QVERIFY(photo(1, landscape(), 2, "Drei") > 0);
    const QString path = printAnnex();
    QCOMPARE(pages(path), 2);
    QVERIFY(pageNumbersRight(path));
    QCOMPARE(images(path).size(), 2);
    const QString text = pageText(path, 2);
    QVERIFY(text.contains("Fototitel: Eins"));
    QVERIFY(text.contains("Fototitel: Drei"));
    // A photo that does not load is not counted.
    QVERIFY(text.contains("Foto 2 von 3 zu Mangel 0001:"));
    // The total still includes the broken photo: "Eins" is 1 of 3 and "Drei" is 2 of 3, so number
    // 3 does not appear.
    QVERIFY(!text.contains("Foto 3 von 3"));
}

void TestPrintAlbum::repaintNumbersAlike()
{
    QVERIFY(insertDefect({{"id", 1}, {"number", "0001"}, {"image_cnt", 3}}));
    for (int i = 0; i < 3; ++i)
        QVERIFY(photo(1, landscape(), i) > 0);
    reselect();
    RVLFilterDialog dialog(mainWindow->project(), 2, mainWindow);
    RVLPrintDefects engine(mainWindow->project(), &dialog);
    // An empty name is what a file dialog gives when it is cancelled. The PDFs of this test come
    // from sl_PrintPreview() below, which gets its own printer.
    answerFileDialog(QString());
    // The row starts with the defect's id and number and ends with its number of photos, 3 here
    // and 5 in lowResolutionDecodesSmaller().
    engine.print(RVLFilterDialog::PDF, {{"1", "0001", "", "0", "", "3"}}, 2, false, true, false);
    // One engine paints twice. A photo counter that ran on from the first pass would number the
    // second PDF 4 to 6.
    for (const QString name : {"eins.pdf", "zwei.pdf"}) {
        // Must come from new, and a fresh one for each pass, because the engine takes ownership.
        auto* printer = new QPrinter(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(pdfPath(name));
        printer->setPageSize(QPageSize(QPageSize::A4));
        engine.sl_PrintPreview(printer); // the engine deletes its printer
        const QString text = pageText(pdfPath(name), 2);
        for (int k = 1; k <= 3; ++k)
            QVERIFY2(text.contains(QString("Foto %1 von 3 zu Mangel 0001:").arg(k)), qPrintable(name));
        QVERIFY(pageNumbersRight(pdfPath(name)));
    }
}

void TestPrintAlbum::portraitTailFillsCell()
{
    reselect();
    RVLPrintDefects engine(mainWindow->project());
    // The order matters: number line, comment, title, date, company. The height below is worked
    // out from entries 2, 3 and 4, which form the tail.
    QList<CText> lines;
    for (const QString& text : {QString("Foto 1 von 1 zu Mangel 0001:"), QString("Kopfkommentar"),
                                QString("Fototitel: ") + QString("Sehr langer Titel ").repeated(6),
                                QString("Datum: Montag, 05.03.2018"), QString("Firma: Berg")})
        lines.append(CText(text));
    const QString text = engine.cell2str4DfcyPortrait(lines, 0);
    const QString path = pdfPath("zelle.pdf");
    {
        // Writer and painter live in a block of their own, so the PDF is finished and closed
        // before pdftotext reads it.
        QPdfWriter writer(path);
        writer.setResolution(600);
        QPainter painter(&writer);
        QFont font("Liberation Sans");
        font.setPointSize(7);
        // The font has to be set before breakLine() and boundingRect(), which measure with this
        // painter.
        painter.setFont(font);
        // Two inches at 600 dpi, too narrow for the title of more than 100 characters, so the tail
        // has a title of several rows.
        const int width = 1200;
        // Exactly the tail's rows (each row starts on the last of the one
        // above).
        QStringList tail = engine.breakLine(painter, width, lines.at(2).text);
        tail += engine.breakLine(painter, width, lines.at(3).text + ", " + lines.at(4).text);
        int height = 0;
        // Each row adds its height less one, since it shares a pixel row with the next. Three rows
        // of 70 would give 207, and the one added in the call below makes the 208 they really
        // cover.
        for (const QString& row : tail)
            height += painter.boundingRect(QRect(0, 0, width, 0), RVLPrintDefects::WRAP_FLAGS, row).height() - 1;
        engine.drawCell4Portrait(painter, QRect(100, 100, width, height + 1), text);
    }
    const QString drawn = tool("pdftotext", {path, "-"});
    QVERIFY2(drawn.contains("Datum: Montag, 05.03.2018, Firma: Berg"), qPrintable(drawn));
    QVERIFY(drawn.contains("Fototitel: Sehr"));
    // The cell has room for the tail only, so the number line and the comment at the head must
    // give way.
    QVERIFY2(!drawn.contains("Foto 1 von 1") && !drawn.contains("Kopfkommentar"), qPrintable(drawn));
}

void TestPrintAlbum::lowResolutionDecodesSmaller()
{
    QVERIFY(insertDefect({{"id", 1}, {"number", "0001"}, {"image_cnt", 4}}));
    // A grid page, whose panoramas are cut to 3:4 before they shrink, and
    // a page of one landscape photo.
    for (int i = 0; i < 4; ++i)
        QVERIFY(photo(1, picture(300, 900), i) > 0);
    QVERIFY(photo(1, landscape(), 4) > 0);
    reselect();
    RVLFilterDialog dialog(mainWindow->project(), 2, mainWindow);
    RVLPrintDefects engine(mainWindow->project(), &dialog);
    answerFileDialog(QString());
    engine.print(RVLFilterDialog::PDF, {{"1", "0001", "", "0", "", "5"}}, 2, false, true, false);
    auto* printer = new QPrinter(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(pdfPath("grob.pdf"));
    // At 36 dpi an A4 page is only about 298 pixels wide, so a landscape photo of 1000 pixels has
    // to shrink.
    printer->setResolution(36);
    printer->setPageSize(QPageSize(QPageSize::A4));
    engine.sl_PrintPreview(printer);
    const QList<QStringList> list = images(pdfPath("grob.pdf"));
    QCOMPARE(list.size(), 5);
    // About 250 pixels of printable width at 36 dpi.
    const int landscapeWidth = list.at(4).value(3).toInt();
    QVERIFY2(landscapeWidth > 100 && landscapeWidth < 200, qPrintable(list.at(4).join(' ')));
    for (int i = 0; i < 4; ++i) {
        const int width = list.at(i).value(3).toInt();
        const int height = list.at(i).value(4).toInt();
        // For 3:4 the difference is 0, as with 90 by 120; the 4 allows for rounding by one pixel.
        // A panorama shrunk without the cut, say 40 by 120, would be off by 200.
        QVERIFY2(width < 130 && qAbs(3 * height - 4 * width) <= 4, qPrintable(list.at(i).join(' ')));
    }
}

void TestPrintAlbum::noPhotosNoAnnex()
{
    QVERIFY(insertDefects(2));
    const QString path = printAnnex();
    // Only the list page: without photos there must not be an empty annex page either.
    QCOMPARE(pages(path), 1);
    QVERIFY(pageNumbersRight(path));
}

// The class with Q_OBJECT is defined in a .cpp file, so the moc output has to be included after it
// or the program does not link.
RVL_TEST_MAIN(TestPrintAlbum)
#include "tst_printalbum.moc"
