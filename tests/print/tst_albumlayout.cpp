// Page geometry of the photo annex, checked without a printer.

#include "RVLTestSupport.h"

#include "print/RVLAlbumLayout.h"
#include "print/RVLPrintDefects.h"

#include <QImage>
#include <QtTest>

// Most tests feed plain sizes and flags to the layout functions and check the rectangles and page
// types that come back, so a failure points at arithmetic and not at a printer or font. The
// letters L and P in the data rows stand for landscape and portrait, and portraitSlot() holds the
// key from page type to letters.
class TestAlbumLayout : public QObject
{
    Q_OBJECT

private slots:
    void groupPages_data();
    void groupPages();
    void cropImage_data();
    void cropImage();
    void landscapeWidthIsExact();
    void tallPortraitBox();
    void slotsStayOnThePage_data();
    void slotsStayOnThePage();
    void gridSettlesInOneAttempt();
    void sameCellsOnTwoPortraits();
};

void TestAlbumLayout::groupPages_data()
{
    QTest::addColumn<QString>("orientations");
    QTest::addColumn<QString>("types");
    // Read the expected types through the table in portraitSlot(): LLPPL becomes type 2 (LL) and
    // then type 14 (PPL). The order of the photos is kept, which is why LP is type 3 but PL is
    // type 12.
    QTest::newRow("L L P P L") << "LLPPL"
                               << "2 14";
    QTest::newRow("L P L") << "LPL"
                           << "3 1";
    QTest::newRow("P L P P P P") << "PLPPPP"
                                 << "12 15";
    QTest::newRow("L P P P") << "LPPP"
                             << "5 10";
    QTest::newRow("P P P L") << "PPPL"
                             << "13 1";
    QTest::newRow("P P") << "PP"
                         << "11";
    QTest::newRow("square") << "L"
                            << "1";
    QTest::newRow("L L L L") << "LLLL"
                             << "4 1";
    QTest::newRow("L L P") << "LLP"
                           << "2 10";
    // No photos must give no page at all, so the joined list of types is empty.
    QTest::newRow("none") << ""
                          << "";
}

void TestAlbumLayout::groupPages()
{
    QFETCH(QString, orientations);
    QFETCH(QString, types);
    QVector<bool> portrait;
    // Any letter other than P counts as landscape.
    for (QChar ch : orientations)
        portrait.append(ch == 'P');
    QStringList got;
    int photos = 0;
    for (const RVLAlbumLayout::Page& page : RVLAlbumLayout::groupPages(portrait)) {
        got.append(QString::number(page.type));
        photos += page.count;
    }
    QCOMPARE(got.join(' '), types);
    // The page counts must add up to the input, so that a photo dropped or placed twice fails even
    // when the types look right.
    QCOMPARE(photos, portrait.size());
}

void TestAlbumLayout::cropImage_data()
{
    QTest::addColumn<QSize>("input");
    QTest::addColumn<QRect>("band");
    QTest::newRow("landscape") << QSize(1500, 1000) << QRect(0, 0, 1500, 1000);
    // A ratio of 1.34 is slightly above 4:3 and still has to stay uncut.
    QTest::newRow("ratio 1.34") << QSize(1000, 1340) << QRect(0, 0, 1000, 1340);
    QTest::newRow("square") << QSize(1000, 1000) << QRect(0, 0, 1000, 1000);
    // The cut keeps 1000 * 4 / 3 = 1333 rows, centred: (1500 - 1333) / 2 = 83 rows go at the top
    // and 84 at the bottom.
    QTest::newRow("tall") << QSize(1000, 1500) << QRect(0, 83, 1000, 1333);
}

void TestAlbumLayout::cropImage()
{
    QFETCH(QSize, input);
    QFETCH(QRect, band);
    // Rows of the picture carry their number, so the band can be checked.
    QImage picture(input, QImage::Format_RGB32);
    // One colour channel ends at 255, so the row number is split: row 1415, the last of the "tall"
    // band, is stored as red 135 and green 5, and 135 + 256 * 5 gives 1415 again. The checks read
    // column 0, which the step of 50 includes.
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); x += 50)
            picture.setPixel(x, y, qRgb(y % 256, y / 256, 0));
    }
    const QImage cut = RVLPrintDefects::cropImage(picture);
    QCOMPARE(cut.size(), band.size());
    QCOMPARE(qRed(cut.pixel(0, 0)) + 256 * qGreen(cut.pixel(0, 0)), band.top());
    QCOMPARE(qRed(cut.pixel(0, cut.height() - 1)) + 256 * qGreen(cut.pixel(0, cut.height() - 1)), band.bottom());
    QVERIFY(RVLPrintDefects::cropImage(QImage()).isNull());
}

void TestAlbumLayout::landscapeWidthIsExact()
{
    // Both results are exactly seven tenths of the argument, so a value that loses a pixel to
    // rounding fails.
    QCOMPARE(RVLAlbumLayout::landscapeWidth(100), 70);
    QCOMPARE(RVLAlbumLayout::landscapeWidth(4410), 3087);
}

void TestAlbumLayout::tallPortraitBox()
{
    // A ratio of 1.5 raises the box from 1000 to 1119, a ratio of 1.3 leaves it at 1000, and a
    // ratio of 3 runs into the limit passed as third argument.
    QCOMPARE(RVLAlbumLayout::portraitBoxHeight(1000, QSize(1000, 1500), 5000), 1119);
    QCOMPARE(RVLAlbumLayout::portraitBoxHeight(1000, QSize(1000, 1300), 5000), 1000);
    // A panorama leaves room for one caption line below the box.
    QCOMPARE(RVLAlbumLayout::portraitBoxHeight(1000, QSize(1000, 3000), 1500), 1500);
}

namespace {

// An A4 page at 600 dpi with the default margins and fonts.
RVLAlbumLayout::Measures a4()
{
    RVLAlbumLayout::Measures m;
    m.A = 4251;
    m.T = 900;
    m.B = 5500;
    // E is the last row that still belongs to the body, 900 + 5500 - 1 = 6399, so checks against
    // it use <= with bottom().
    m.E = m.T + m.B - 1;
    m.H = 75;
    m.H2 = 37;
    m.W = 110;
    m.W2 = 55;
    m.c = 60;
    return m;
}

// A caption of `chars` characters of 30 pixels in rows of c.
RVLAlbumLayout::CaptionMeasure captions(QVector<int> chars, int c = 60)
{
    // Both values are captured by copy because the returned function outlives this call.
    return [chars, c](int slot, int width) {
        // value() gives 0 for a slot beyond the list, which then counts as a slot without caption.
        const int length = chars.value(slot) * 30;
        // Text without any width gets a height of c per pixel of its length, as if the column were
        // one pixel wide. An empty caption takes no room.
        if (length == 0 || width <= 0)
            return QSize(0, length ? c * length : 0);
        // Rounds up to whole rows: 120 characters are 3600 pixels, and at width 1000 (3600 + 999)
        // / 1000 gives 4 rows, 240 pixels high.
        const int rows = (length + width - 1) / width;
        return QSize(qMin(length, width), rows * c);
    };
}

// Must agree with the string lengths in portraitSlot(), because the slot loop runs up to this
// count and indexes those strings.
int photoCount(int type)
{
    switch (type) {
    case 1:
    case 10:
        return 1;
    case 2:
    case 3:
    case 11:
    case 12:
        return 2;
    case 15:
        return 4;
    default:
        return 3;
    }
}

// The orientation a slot of a type must have.
bool portraitSlot(int type, int slot)
{
    static const QMap<int, QString> kinds = {{1, "L"},   {2, "LL"},  {3, "LP"},   {4, "LLL"},  {5, "LPP"},  {10, "P"},
                                             {11, "PP"}, {12, "PL"}, {13, "PPP"}, {14, "PPL"}, {15, "PPPP"}};
    // A type that is not in the table yields an empty string, and at() may not be called on that.
    return kinds.value(type).at(slot) == 'P';
}

} // namespace

void TestAlbumLayout::slotsStayOnThePage_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QSize>("landscape");
    QTest::addColumn<QSize>("portrait");
    QTest::addColumn<int>("captionLength");
    const QList<int> types = {1, 2, 3, 4, 5, 10, 11, 12, 13, 14, 15};
    for (int type : types) {
        // No caption, a caption of a few rows, and one of 60000 pixels that needs 15 rows even
        // across the full page width.
        for (int length : {0, 120, 2000}) {
            QTest::addRow("%d 4:3 3:4 caption %d", type, length) << type << QSize(1000, 750) << QSize(750, 1000) << length;
            // 999 x 1000 is a portrait by a single pixel.
            QTest::addRow("%d square caption %d", type, length) << type << QSize(1000, 1000) << QSize(999, 1000) << length;
            QTest::addRow("%d panorama 1:3 caption %d", type, length) << type << QSize(1000, 750) << QSize(500, 1500) << length;
        }
    }
}

void TestAlbumLayout::slotsStayOnThePage()
{
    QFETCH(int, type);
    QFETCH(QSize, landscape);
    QFETCH(QSize, portrait);
    QFETCH(int, captionLength);
    const RVLAlbumLayout::Measures m = a4();
    const int n = photoCount(type);
    QVector<QSize> pictures;
    for (int i = 0; i < n; ++i) {
        const QSize size = portraitSlot(type, i) ? portrait : landscape;
        // Types that crop get the size after the cut, so the proportion check below compares with
        // what is really placed.
        pictures.append(RVLAlbumLayout::cropsPictures(type) ? RVLAlbumLayout::cropRect(size).size() : size);
    }
    const QVector<RVLAlbumLayout::Slot> placed =
        RVLAlbumLayout::layout(type, m, pictures, captions({captionLength, captionLength / 2, captionLength, 10}));
    // The result has four entries for every type tested; those past the photo count must have an
    // empty photo.
    QCOMPARE(placed.size(), 4);
    for (int i = 0; i < 4; ++i) {
        const RVLAlbumLayout::Slot& slot = placed.at(i);
        if (i >= n) {
            QVERIFY(slot.photo.isEmpty());
            continue;
        }
        const QString where = QString("slot %1 photo %2,%3 %4x%5 cell %6,%7 %8x%9")
                                  .arg(i)
                                  .arg(slot.photo.x())
                                  .arg(slot.photo.y())
                                  .arg(slot.photo.width())
                                  .arg(slot.photo.height())
                                  .arg(slot.cell.x())
                                  .arg(slot.cell.y())
                                  .arg(slot.cell.width())
                                  .arg(slot.cell.height());
        QVERIFY2(!slot.photo.isEmpty(), qPrintable(where));
        QVERIFY2(slot.photo.left() >= 0 && slot.photo.right() <= m.A - 1, qPrintable(where));
        QVERIFY2(slot.photo.top() >= m.T && slot.photo.bottom() <= m.E, qPrintable(where));
        QVERIFY2(slot.cell.bottom() <= m.E, qPrintable(where));
        // A full-height cell that ends one row above its photo's last row
        // starts one row above the photo.
        QVERIFY2(slot.cell.top() >= m.T - 1, qPrintable(where));
        // The photo keeps the picture's proportion.
        const QSize picture = pictures.at(i);
        // Cross products compare the proportions without dividing. One pixel more in the photo's
        // width shifts the result by the picture's height, and one in its height by the picture's
        // width, so the bound allows about one pixel of rounding. For a 750 x 1000 picture, a
        // photo of 1000 x 1333 gives 250 and passes, while 1000 x 1331 gives 1750 and fails.
        const qint64 skew = qint64(slot.photo.width()) * picture.height() - qint64(slot.photo.height()) * picture.width();
        QVERIFY2(qAbs(skew) <= qMax(picture.width(), picture.height()), qPrintable(where));
        // Photos and cells of different slots do not overlap.
        for (int j = 0; j < i; ++j) {
            QVERIFY2(!slot.photo.intersects(placed.at(j).photo), qPrintable(where));
            QVERIFY2(!slot.photo.intersects(placed.at(j).cell), qPrintable(where));
        }
    }
}

void TestAlbumLayout::gridSettlesInOneAttempt()
{
    // Short captions and wide photos: nothing is narrowed.
    const RVLAlbumLayout::Measures m = a4();
    int calls = 0;
    const auto measure = [&calls](int, int width) {
        ++calls;
        return QSize(qMin(width, 600), 120);
    };
    const QVector<QSize> pictures(4, QSize(1500, 2000));
    const QVector<RVLAlbumLayout::Slot> placed = RVLAlbumLayout::layout(15, m, pictures, measure);
    // One measurement per slot means that the first column widths were accepted; another attempt
    // would raise the count.
    QCOMPARE(calls, 4);
    for (const RVLAlbumLayout::Slot& slot : placed)
        QCOMPARE(slot.cell.size(), QSize(600, 120));
    // The bottom cells end on the row above the body's last row.
    QCOMPARE(placed.at(2).cell.bottom(), m.E - 1);
    QCOMPARE(placed.at(3).photo.right(), m.A - 1);
}

void TestAlbumLayout::sameCellsOnTwoPortraits()
{
    const RVLAlbumLayout::Measures m = a4();
    const QVector<RVLAlbumLayout::Slot> placed =
        RVLAlbumLayout::layout(11, m, {QSize(750, 1000), QSize(600, 1000)}, captions({400, 20}));
    // The captions are 12000 and 600 pixels long, yet both cells must take the same size.
    QCOMPARE(placed.at(0).cell.size(), placed.at(1).cell.size());
    // More than one row high, so the long caption has really wrapped.
    QVERIFY(placed.at(0).cell.height() > m.c);
    // bottom() is the photo's last row, so H2 = 37 leaves 36 free rows between photo and cell.
    QCOMPARE(placed.at(0).cell.top(), placed.at(0).photo.bottom() + m.H2);
}

RVL_TEST_MAIN(TestAlbumLayout)
#include "tst_albumlayout.moc"
