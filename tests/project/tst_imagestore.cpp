/*
 * Feeds generated pictures to an RVLProject and checks what lands in its image table, reading the
 * row by SQL and decoding the stored bytes again. Every test gets a new project and folder from
 * init, and cleanup fails it if a message box was shown. Expected sizes follow one rule: the
 * longer side is brought to the limit and the other side is rounded down. Turning is checked by
 * the colours of four quadrants. The last tests cover deletion, where a picture still referred to
 * in the database stays until a sweep finds it unreferenced.
 */
#include "RVLTestPictures.h"
#include "RVLTestSupport.h"

#include "project/RVLProject.h"
#include "project/RVLSqlTableModel.h"

#include <QBuffer>
#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QPixmap>
#include <QSettings>
#include <QSqlQuery>

// Photos and logos in table image: turned upright by their EXIF orientation,
// brought to the photo size, with a thumbnail; replaced, counted, shrunk,
// refused when they are no sound picture, and deleted only when nothing
// stored refers to them any more.
class TestImageStore : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void storedFromFile_data();
    void storedFromFile();
    void photoSizeSetting();
    void nonAsciiFileName();
    void fromPixmap();
    void refusedFiles_data();
    void refusedFiles();
    void soundFilesAreAccepted_data();
    void soundFilesAreAccepted();

    void exchange_data();
    void exchange();
    void countAndDownsize();
    void downsizeGoesPastUnusablePictures();

    void deletedPictureSurvivesARevert();
    void sweepKeepsLogos();

private:
    // The sizes start out invalid, so an id without a row cannot pass a comparison with a real
    // size.
    struct Row {
        QSize picture;
        QSize thumbnail;
        QString contentType;
        QString thumbnailContentType;
        QByteArray thumbnailBytes;
    };
    Row row(int id);
    QImage storedPicture(int id);
    QString path(const QString& name) const { return m_dir + "/" + name; }

    // Owned by the test: made in init, closed and deleted in cleanup.
    RVLProject* m_project = nullptr;
    QString m_dir;
};

void TestImageStore::init()
{
    m_project = new RVLProject;
    QVERIFY(m_project->createProject());
    m_dir = RVLTest::newTempDir();
    // Comes last, so that boxes from earlier work do not count against this test in cleanup.
    RVLModalAnswerer::instance()->clearShown();
}

void TestImageStore::cleanup()
{
    // Holds every test to silence: one that makes the project show a message fails here, even if
    // its own checks passed.
    QCOMPARE(RVLModalAnswerer::instance()->shownTexts(), QStringList());
    m_project->closeProject();
    delete m_project;
    // Settings outlive the project, so a photo size set by one test would otherwise change the
    // sizes expected by the next.
    QSettings().clear();
}

TestImageStore::Row TestImageStore::row(int id)
{
    QSqlQuery query(RVLProject::database());
    query.prepare("SELECT image_width, image_height, thumbnail_width, thumbnail_height, image_ct, thumbnail_ct, "
                  "thumbnail FROM image WHERE id = :id");
    query.bindValue(":id", id);
    Row result;
    if (query.exec() && query.next()) {
        // The numbers follow the column order of the SELECT; a column added in the middle shifts
        // those after it.
        result.picture = QSize(query.value(0).toInt(), query.value(1).toInt());
        result.thumbnail = QSize(query.value(2).toInt(), query.value(3).toInt());
        result.contentType = query.value(4).toString();
        result.thumbnailContentType = query.value(5).toString();
        result.thumbnailBytes = query.value(6).toByteArray();
    }
    return result;
}


// The stored bytes as a JPEG decoder sees them.
QImage TestImageStore::storedPicture(int id)
{
    // The buffer works on this array without owning it, so the array must outlive the reading.
    QByteArray bytes = m_project->getImageData(id);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // The reader is given no file name or format, so this judges the bytes themselves. Anything
    // but JPEG gives a null image, which fails the callers' checks.
    if (reader.format() != "jpeg")
        return QImage();
    return reader.read();
}

// The letters name the quadrants top left, top right, bottom left, bottom right. A clockwise turn
// of RGBW brings the bottom left B to the top left and R to its right, hence BRWG. Sizes are those
// after turning: 2000 x 1500 becomes 1500 x 2000, then 750 x 1000, with a thumbnail of 180 x 240.
void TestImageStore::storedFromFile_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("orientation");
    QTest::addColumn<bool>("motorola");
    QTest::addColumn<QSize>("stored");
    QTest::addColumn<QSize>("thumbnail");
    QTest::addColumn<QString>("quadrants");

    QTest::newRow("orientation 6 turns clockwise")
        << "jpeg" << QSize(2000, 1500) << 6 << false << QSize(750, 1000) << QSize(180, 240) << "BRWG";
    QTest::newRow("orientation 6, Motorola byte order")
        << "jpeg" << QSize(2000, 1500) << 6 << true << QSize(750, 1000) << QSize(180, 240) << "BRWG";
    QTest::newRow("orientation 8 turns counter-clockwise")
        << "jpeg" << QSize(1600, 1200) << 8 << false << QSize(750, 1000) << QSize(180, 240) << "GWRB";
    QTest::newRow("orientation 3 turns half round")
        << "jpeg" << QSize(1200, 800) << 3 << false << QSize(1000, 666) << QSize(240, 159) << "WBGR";
    // 2000 * 1000 / 3000 is 666.67, stored as 666. The thumbnail follows from the reduced picture:
    // 666 * 240 / 1000 is 159.84, so 159, where the full size would give 160.
    QTest::newRow("3000x2000 rounds down")
        << "jpeg" << QSize(3000, 2000) << 0 << false << QSize(1000, 666) << QSize(240, 159) << "RGBW";
    QTest::newRow("4001x3001 decoded reduced")
        << "jpeg" << QSize(4001, 3001) << 1 << false << QSize(1000, 750) << QSize(240, 180) << "RGBW";
    // The four mirrored values are not applied, neither the mirroring nor the quarter turn that 5
    // and 7 include: size and colours stay as they were.
    for (int mirrored : {2, 4, 5, 7})
        QTest::addRow("mirrored orientation %d is stored as loaded", mirrored)
            << "jpeg" << QSize(600, 400) << mirrored << false << QSize(600, 400) << QSize(240, 160) << "RGBW";
    QTest::newRow("small PNG is not enlarged, its thumbnail is")
        << "png" << QSize(100, 50) << 0 << false << QSize(100, 50) << QSize(240, 120) << "RGBW";
    QTest::newRow("TIFF") << "tiff" << QSize(1200, 600) << 0 << false << QSize(1000, 500) << QSize(240, 120)
                          << "RGBW";
    QTest::newRow("BMP") << "bmp" << QSize(300, 200) << 0 << false << QSize(300, 200) << QSize(240, 160) << "RGBW";
}

void TestImageStore::storedFromFile()
{
    QFETCH(QString, format);
    QFETCH(QSize, size);
    QFETCH(int, orientation);
    QFETCH(bool, motorola);
    QFETCH(QSize, stored);
    QFETCH(QSize, thumbnail);
    QFETCH(QString, quadrants);

    const QImage picture = RVLTest::quadrantPicture(size);
    const QString file = path("photo." + format);
    // Only JPEG files get EXIF fields here; for the other formats the orientation and byte order
    // columns have no effect.
    if (format == "jpeg") {
        RVLTest::ExifFields exif;
        exif.orientation = orientation;
        exif.motorolaByteOrder = motorola;
        QVERIFY(RVLTest::writeFile(file, RVLTest::jpegWithExif(picture, exif)));
    } else {
        QVERIFY(picture.save(file, format.toLatin1().constData()));
    }

    const int id = m_project->createImage(file);
    QVERIFY(id > 0);
    const Row stored_ = row(id);
    QCOMPARE(stored_.picture, stored);
    QCOMPARE(stored_.thumbnail, thumbnail);
    // Expected for every row, PNG, TIFF and BMP included: the store encodes anew as JPEG instead
    // of keeping the file's format.
    QCOMPARE(stored_.contentType, QString("image/jpeg"));
    QCOMPARE(stored_.thumbnailContentType, QString("image/jpeg"));

    const QImage image = storedPicture(id);
    QCOMPARE(image.size(), stored);
    QCOMPARE(RVLTest::quadrantColours(image), quadrants);
    const QImage thumb = m_project->getImageThumbnailPixmap(id).toImage();
    QCOMPARE(thumb.size(), thumbnail);
    QCOMPARE(RVLTest::quadrantColours(thumb), quadrants);
}

void TestImageStore::photoSizeSetting()
{
    // Must be set before the picture is stored. With 500 as the limit, 2000 * 500 / 3000 is
    // 333.33, hence a height of 333.
    QSettings().setValue("Foto/Imagesize", 500);
    const QString file = path("big.jpg");
    QVERIFY(RVLTest::writeFile(file, RVLTest::jpegWithExif(RVLTest::quadrantPicture(QSize(3000, 2000)), {})));
    const int id = m_project->createImage(file);
    QCOMPARE(row(id).picture, QSize(500, 333));
}

void TestImageStore::nonAsciiFileName()
{
    const QString file = path(QString::fromUtf8("Küche Ä.jpg"));
    // Names reach libexif as the file system spells them, not as Latin-1.
    QVERIFY(QFile::encodeName(file) != file.toLatin1());
    RVLTest::ExifFields exif;
    exif.orientation = 6;
    exif.dateTimeOriginal = "2021:03:04 16:05:06";
    QVERIFY(RVLTest::writeFile(file, RVLTest::jpegWithExif(RVLTest::quadrantPicture(QSize(800, 600)), exif)));

    const int id = m_project->createImage(file);
    // The swapped sides show that the EXIF data was found under this name; had it not been read,
    // the picture would have stayed 800 x 600.
    QCOMPARE(row(id).picture, QSize(600, 800));
    QCOMPARE(RVLTest::quadrantColours(storedPicture(id)), QString("BRWG"));
    QCOMPARE(RVLProject::getExifDateTime(file), QDateTime(QDate(2021, 3, 4), QTime(16, 5, 6)));
}

void TestImageStore::fromPixmap()
{
    // Edited pictures are stored at their own size: no limit, no EXIF.
    const QPixmap pixmap = QPixmap::fromImage(RVLTest::quadrantPicture(QSize(1500, 1000)));
    const int id = m_project->createImage(pixmap);
    QVERIFY(id > 0);
    QCOMPARE(row(id).picture, QSize(1500, 1000));
    QCOMPARE(row(id).thumbnail, QSize(240, 160));
    QCOMPARE(RVLTest::quadrantColours(storedPicture(id)), QString("RGBW"));

    // A null pixmap is refused and leaves no row behind, so the count stays at the one picture
    // stored above.
    QCOMPARE(m_project->createImage(QPixmap()), -1);
    QCOMPARE(RVLTest::storedRows("image"), 1);
}

namespace {

// Encodes in memory, so that data rows can carry whole files as bytes and cut them where they
// like.
QByteArray encoded(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

} // namespace

void TestImageStore::refusedFiles_data()
{
    QTest::addColumn<QByteArray>("bytes");

    const QByteArray jpeg = RVLTest::jpegWithExif(RVLTest::quadrantPicture(QSize(800, 600)), {});
    const QByteArray png = encoded(RVLTest::quadrantPicture(QSize(800, 600)), "PNG");
    QTest::newRow("empty file") << QByteArray();
    QTest::newRow("text named .jpg") << QByteArray("Mängelliste\nRaum 1.04: Riss im Putz\n");
    QTest::newRow("JPEG cut in the middle of its data") << jpeg.left(jpeg.size() / 2);
    // The last two bytes of a JPEG are its end marker. All picture data is still there, so this
    // row asks for the marker itself, not just for a picture that decodes.
    QTest::newRow("JPEG cut before its end marker") << jpeg.left(jpeg.size() - 2);
    QTest::newRow("JPEG cut inside its header") << jpeg.left(300);
    QTest::newRow("PNG cut short") << png.left(png.size() / 2);
    QTest::newRow("PNG header claiming 100000 x 100000") << RVLTest::pngHeaderOnly(100000, 100000);
    // One pixel beyond the limit; the row of 20000 pixels among the accepted files marks its other
    // side. Only the width matters, so the pixels are left unset.
    QTest::newRow("PNG wider than 20000 pixels")
        << encoded(QImage(20001, 2, QImage::Format_Grayscale8), "PNG");
}

void TestImageStore::refusedFiles()
{
    QFETCH(QByteArray, bytes);
    // Every row uses the same .jpg name, so the refusal has to come from the content.
    const QString file = path("photo.jpg");
    QVERIFY(RVLTest::writeFile(file, bytes));

    // The photo list names the file in its own message; the store stays silent.
    QCOMPARE(m_project->createImage(file), -1);
    // Plans from pictures must refuse the same files, and neither call may leave a row in its
    // table.
    QCOMPARE(m_project->createPlanFromImage(file, -1, false, -1), -1);
    QCOMPARE(RVLTest::storedRows("image"), 0);
    QCOMPARE(RVLTest::storedRows("plan"), 0);
    QCOMPARE(m_project->createImage(path("missing.jpg")), -1);
}

void TestImageStore::soundFilesAreAccepted_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QSize>("stored");

    const QImage picture = RVLTest::quadrantPicture(QSize(1200, 900));
    const QByteArray jpeg = RVLTest::jpegWithExif(picture, {});
    // The counterpart of the cut files: a missing end marker is refused, but extra bytes after it
    // are not.
    QTest::newRow("bytes after the end marker") << jpeg + QByteArray(500, 'x') << QSize(1000, 750);

    QByteArray progressive;
    QBuffer buffer(&progressive);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "JPEG");
    writer.setProgressiveScanWrite(true);
    QVERIFY(writer.write(picture));
    QTest::newRow("progressive, several scans") << progressive << QSize(1000, 750);

    // The length is given because the data contains zero bytes, at the first of which a plain
    // string would end.
    QTest::newRow("GIF of one red pixel")
        << QByteArray("GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\x00\x00\x00\x00\x00"
                      ",\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00;",
                      35)
        << QSize(1, 1);
    // 2 * 1000 / 20000 is 0.1, which rounds down to nothing; the height is expected to be kept at
    // 1.
    QTest::newRow("PNG exactly 20000 pixels wide")
        << encoded(QImage(20000, 2, QImage::Format_Grayscale8), "PNG") << QSize(1000, 1);
}

void TestImageStore::soundFilesAreAccepted()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QSize, stored);
    const QString file = path("photo.jpg");
    QVERIFY(RVLTest::writeFile(file, bytes));
    const int id = m_project->createImage(file);
    QVERIFY(id > 0);
    QCOMPARE(row(id).picture, stored);
}

void TestImageStore::exchange_data()
{
    QTest::addColumn<bool>("resize");
    QTest::addColumn<bool>("existing");
    QTest::addColumn<int>("result");
    QTest::addColumn<QSize>("stored");

    QTest::newRow("kept at its own size") << false << true << 0 << QSize(1600, 1200);
    QTest::newRow("resized to the photo size") << true << true << 0 << QSize(1000, 750);
    // The stored size here is that of the picture already present: a failed exchange must not
    // touch another row.
    QTest::newRow("id without a row") << false << false << -1 << QSize(400, 300);
}

void TestImageStore::exchange()
{
    QFETCH(bool, resize);
    QFETCH(bool, existing);
    QFETCH(int, result);
    QFETCH(QSize, stored);

    const int id = m_project->createImage(QPixmap::fromImage(RVLTest::quadrantPicture(QSize(400, 300))));
    QVERIFY(id > 0);
    QSqlQuery query(RVLProject::database());
    // A made-up type serves as a marker: finding it again afterwards shows that an exchange leaves
    // this column alone.
    QVERIFY(query.exec(QString("UPDATE image SET image_ct = 'image/x-kept' WHERE id = %1").arg(id)));

    // Turning 1200 x 1600 by 90 degrees gives 1600 x 1200 with the quadrants BRWG, so the new
    // picture differs from the old one in both size and colours.
    QImage turned = RVLTest::quadrantPicture(QSize(1200, 1600)).transformed(QTransform().rotate(90));
    QCOMPARE(m_project->exchangeImage(existing ? id : id + 100, QPixmap::fromImage(turned), resize), result);
    QCOMPARE(row(id).picture, stored);
    QCOMPARE(row(id).contentType, QString("image/x-kept"));
    QCOMPARE(RVLTest::storedRows("image"), 1);
    if (result == 0) {
        QCOMPARE(row(id).thumbnail, QSize(240, 180));
        QCOMPARE(RVLTest::quadrantColours(storedPicture(id)), QString("BRWG"));
    }
    // The id exists in every row of the data, so this refusal is due to the null pixmap alone.
    QCOMPARE(m_project->exchangeImage(id, QPixmap(), false), -1);
}

void TestImageStore::countAndDownsize()
{
    // The three lie around the limit of 1000: exactly on it, one pixel wider, and higher while
    // narrower. Only a side above the limit counts, so the first is left out.
    const int exact = m_project->createImage(QPixmap::fromImage(RVLTest::quadrantPicture(QSize(1000, 400))));
    const int wider = m_project->createImage(QPixmap::fromImage(RVLTest::quadrantPicture(QSize(1001, 400))));
    const int higher = m_project->createImage(QPixmap::fromImage(RVLTest::quadrantPicture(QSize(800, 1200))));

    // The 99 stands for earlier content of the list: found ids are appended after it, and the
    // returned count covers only those found.
    QList<int> ids{99};
    QCOMPARE(m_project->countImagesWithHigherResolution(1000, ids), 2);
    QCOMPARE(ids, QList<int>({99, wider, higher}));
    // The 99 has no row, and downsizeImages would count it as a failure instead of returning 0.
    ids.removeFirst();

    const QByteArray thumbnailBefore = row(higher).thumbnailBytes;
    QCOMPARE(m_project->downsizeImages(1000, ids), 0);
    QCOMPARE(row(exact).picture, QSize(1000, 400));
    // 400 * 1000 / 1001 is 399.6, so 399; for the higher picture 800 * 1000 / 1200 is 666.67, so
    // 666.
    QCOMPARE(row(wider).picture, QSize(1000, 399));
    QCOMPARE(row(higher).picture, QSize(666, 1000));
    QCOMPARE(storedPicture(higher).size(), QSize(666, 1000));
    QCOMPARE(RVLTest::quadrantColours(storedPicture(higher)), QString("RGBW"));
    // Shrinking rewrites the picture only; the thumbnail keeps its very bytes.
    QCOMPARE(row(higher).thumbnailBytes, thumbnailBefore);

    QList<int> none;
    QCOMPARE(m_project->countImagesWithHigherResolution(1000, none), 0);
    QVERIFY(none.isEmpty());
}

void TestImageStore::downsizeGoesPastUnusablePictures()
{
    const int first = m_project->createImage(QPixmap::fromImage(RVLTest::quadrantPicture(QSize(2000, 1000))));
    const int broken = m_project->createImage(QPixmap::fromImage(RVLTest::quadrantPicture(QSize(2000, 1000))));
    const int last = m_project->createImage(QPixmap::fromImage(RVLTest::quadrantPicture(QSize(2000, 1000))));
    QSqlQuery query(RVLProject::database());
    query.prepare("UPDATE image SET image = :bytes WHERE id = :id");
    // Only the bytes are spoilt. The row still records 2000 x 1000, and must do so afterwards, as
    // a picture that cannot be shrunk is left as it is.
    query.bindValue(":bytes", QByteArray("no picture"));
    query.bindValue(":id", broken);
    QVERIFY(query.exec());

    // An undecodable picture and an id without a row are counted; the
    // others are shrunk all the same.
    QCOMPARE(m_project->downsizeImages(500, {first, broken, last + 1, last}), 2);
    QCOMPARE(row(first).picture, QSize(500, 250));
    QCOMPARE(row(broken).picture, QSize(2000, 1000));
    QCOMPARE(row(last).picture, QSize(500, 250));
}

void TestImageStore::deletedPictureSurvivesARevert()
{
    RVLSqlTableModel* photos = m_project->modelImageInfo();
    const int defectRow = m_project->appendDefect();
    const int defectId = m_project->modelDefect()->data(defectRow, "id", Qt::EditRole).toInt();
    // The defect is submitted first, so that its row is stored before a photo entry refers to it.
    QVERIFY(m_project->modelDefect()->submitAll(true));
    const int imageId = m_project->createImage(QPixmap::fromImage(RVLTest::quadrantPicture(QSize(300, 200))));
    const int photoRow = m_project->appendImageInfo(defectId, QDate(2024, 5, 6), "Riss", QString(), imageId, -1);
    QVERIFY(photos->submitAll(true));

    // The photo list: picture deleted, photo entry removed but not yet
    // submitted, then the user backs out.
    QVERIFY(photos->removeRows(photoRow, 1));
    // The removal is pending in the model only, so the database still refers to the picture.
    // deleteImage then reports success but keeps it, which is what lets the revert bring back a
    // complete photo.
    QVERIFY(m_project->deleteImage(imageId));
    photos->revertAll();
    QCOMPARE(photos->data(photos->rowById(photos->data(0, "id", Qt::EditRole).toInt()), "image_id", Qt::EditRole)
                 .toInt(),
             imageId);
    QVERIFY(!m_project->getImagePixmap(imageId).isNull());

    // This time the removal is submitted: the picture goes with the sweep.
    QVERIFY(photos->removeRows(0, 1));
    QVERIFY(m_project->deleteImage(imageId));
    // Still there, as the removal has not been submitted. Only after submitAll is the reference
    // gone from the database, and the sweep can take the picture.
    QVERIFY(!m_project->getImagePixmap(imageId).isNull());
    QVERIFY(photos->submitAll(true));
    QVERIFY(m_project->removeUnreferencedPictures());
    QVERIFY(m_project->getImagePixmap(imageId).isNull());

    // A picture that nothing refers to goes at once.
    const int loose = m_project->createImage(QPixmap::fromImage(RVLTest::quadrantPicture(QSize(300, 200))));
    QVERIFY(m_project->deleteImage(loose));
    QCOMPARE(RVLTest::storedRows("image"), 0);
    // An id without a row counts as deleted, so deleting twice is no error.
    QVERIFY(m_project->deleteImage(12345));
}

void TestImageStore::sweepKeepsLogos()
{
    const QPixmap pixmap = QPixmap::fromImage(RVLTest::quadrantPicture(QSize(300, 200)));
    const int logo = m_project->createImage(pixmap);
    const int logo2 = m_project->createImage(pixmap);
    const int loose = m_project->createImage(pixmap);
    QSqlQuery query(RVLProject::database());
    // Without a WHERE clause this sets the logos in every row of the table.
    query.prepare("UPDATE rvl SET logo_image_id = :a, logo2_image_id = :b");
    query.bindValue(":a", logo);
    query.bindValue(":b", logo2);
    QVERIFY(query.exec());

    // Reports success for a logo in use, though the picture stays. The loose picture is never
    // passed to deleteImage, so its absence at the end is the work of the sweep alone.
    QVERIFY(m_project->deleteImage(logo));
    QVERIFY(m_project->deleteImage(logo2));
    QVERIFY(m_project->removeUnreferencedPictures());
    QVERIFY(!m_project->getImagePixmap(logo).isNull());
    QVERIFY(!m_project->getImagePixmap(logo2).isNull());
    QVERIFY(m_project->getImagePixmap(loose).isNull());
}

RVL_TEST_MAIN(TestImageStore)
#include "tst_imagestore.moc"
