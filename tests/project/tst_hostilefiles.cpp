#include "RVLTestPictures.h"
#include "RVLTestSupport.h"

#include "project/RVLPictureStore.h"
#include "project/RVLProject.h"

#include <QBuffer>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QImageWriter>
#include <QtEndian>

#include <cstdio>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

// Files a hostile user might choose as a photo, a plan, a PDF plan or a
// project. Each is tried in a child process under an address-space limit,
// a processor-time limit and an alarm clock, so a file that makes the
// program hang or eat memory fails the test instead of the machine: every
// one is refused within bounded memory and leaves nothing stored. How fast
// pictures go in is measured in bench/; the time limits here only catch a
// hang, far above what a busy machine needs.
class TestHostileFiles : public QObject
{
    Q_OBJECT

private slots:
    void pictures_data();
    void pictures();
    void pdfAndProject_data();
    void pdfAndProject();

private:
    QStringList runChild(const QStringList& arguments);
};

namespace {

const qint64 AddressSpace = qint64(2) << 30;

const bool LimitAddressSpace = RVLTest::AddressSpaceLimitable;

// Against hanging only: the largest sound picture below takes a few
// seconds of processor time, and a sanitized build several times that. A
// loop that never ends runs into the processor-time limit; a read that
// blocks for ever, into the alarm.
const int ProcessorSeconds = LimitAddressSpace ? 60 : 180;
const int Seconds = LimitAddressSpace ? 600 : 1200;

int rows(const char* table)
{
    return RVLTest::storedRows(table);
}

// Child: under the limits, hands one file to the store as the parent says
// and tells what came back.
int childMain(const QStringList& args)
{
    if (LimitAddressSpace) {
        struct rlimit limit;
        limit.rlim_cur = limit.rlim_max = rlim_t(AddressSpace);
        ::setrlimit(RLIMIT_AS, &limit);
    }
    struct rlimit processor;
    processor.rlim_cur = processor.rlim_max = rlim_t(ProcessorSeconds);
    ::setrlimit(RLIMIT_CPU, &processor);
    ::alarm(Seconds);
    const QString kind = args.value(0);
    const QString path = args.value(1);
    for (int i = 0; i < 3; ++i)
        RVLModalAnswerer::instance()->answer(QMessageBox::Ok);
    RVLProject project;
    if (kind == "project") {
        bool report = true;
        std::printf("RESULT %d\n", project.openProject(path, report));
    } else {
        if (!project.createProject())
            return 3;
        if (kind == "pdf") {
            std::printf("RESULT %d\n", project.storePdfPlan(path, -1, false, false, -1));
        } else {
            const int photo = project.createImage(path);
            const int plan = project.createPlanFromImage(path, -1, false, -1);
            std::printf("RESULT %d %d\n", photo > 0 ? 1 : photo, plan > 0 ? 1 : plan);
            if (photo > 0)
                std::printf("PHOTO %dx%d\n", project.getImagePixmap(photo).width(),
                            project.getImagePixmap(photo).height());
            if (plan > 0)
                std::printf("PLAN %dx%d\n", project.getPlanSize(plan).width(), project.getPlanSize(plan).height());
        }
        std::printf("ROWS %d %d\n", rows("image"), rows("plan"));
    }
    for (const RVLShownBox& box : RVLModalAnswerer::instance()->shown())
        std::printf("BOX %s\n", qPrintable(box.title));
    std::fflush(stdout);
    if (project.validProject())
        project.closeProject();
    return 0;
}

QByteArray encoded(const QImage& image, const char* format, bool progressive = false)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setProgressiveScanWrite(progressive);
    writer.write(image);
    return bytes;
}

// A small progressive JPEG whose frame header claims side x side pixels.
QByteArray progressiveBomb(quint16 side)
{
    QByteArray bytes = encoded(RVLTest::quadrantPicture(QSize(64, 64)), "JPEG", true);
    const int frame = bytes.indexOf("\xff\xc2");
    if (frame < 0)
        return QByteArray();
    qToBigEndian<quint16>(side, bytes.data() + frame + 5);
    qToBigEndian<quint16>(side, bytes.data() + frame + 7);
    return bytes;
}

// An 8-bit run-length BMP of 4 x 2 pixels whose first run (255 pixels)
// runs far past its row.
QByteArray rleBmpRunPastTheEnd()
{
    const QByteArray pixels = QByteArray::fromHex("ff01" "0001");
    const quint32 offset = 14 + 40 + 2 * 4;
    QByteArray file;
    QDataStream out(&file, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("BM", 2);
    out << quint32(offset + pixels.size()) << quint32(0) << offset;
    // Header: 4 x 2 pixels, one plane, 8 bits, RLE8, two colours.
    out << quint32(40) << qint32(4) << qint32(2) << quint16(1) << quint16(8) << quint32(1)
        << quint32(pixels.size()) << qint32(2835) << qint32(2835) << quint32(2) << quint32(0);
    out << quint32(0) << quint32(0x00ffffff);
    out.writeRawData(pixels.constData(), pixels.size());
    return file;
}

} // namespace

QStringList TestHostileFiles::runChild(const QStringList& arguments)
{
    // The child's alarm ends it first; this only covers a child that
    // cannot even be signalled.
    return RVLTest::childLines(arguments, Seconds + 30);
}

void TestHostileFiles::pictures_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("childSays");

    const QStringList refused{"RESULT -1 -1", "ROWS 0 0"};
    QTest::newRow("progressive JPEG claiming 30000 x 30000") << "jpeg30000" << refused;
    QTest::newRow("progressive JPEG claiming 60000 x 60000") << "jpeg60000" << refused;
    QTest::newRow("one-bit PNG of 19999 x 19999") << "png19999" << refused;
    QTest::newRow("PNG cut at a third") << "pngThird" << refused;
    QTest::newRow("BMP cut at a third") << "bmpThird" << refused;
    QTest::newRow("RLE8 BMP with a run past the end") << "rle8" << refused;
    QTest::newRow("named pipe") << "pipe" << refused;
    QTest::newRow("symbolic link to a device") << "device" << refused;
    // Below the bounds: a camera's photo and a large scanned plan still go in.
    QTest::newRow("photo of 8000 x 6000") << "photo48" << QStringList{"RESULT 1 1", "PHOTO 1000x750", "PLAN 5000x3750",
                                                                     "ROWS 1 1"};
    QTest::newRow("plan of 14000 x 10000") << "plan140" << QStringList{"RESULT 1 1", "PHOTO 1000x714",
                                                                      "PLAN 5000x3571", "ROWS 1 1"};
}

void TestHostileFiles::pictures()
{
    QFETCH(QString, kind);
    QFETCH(QStringList, childSays);
    const QString dir = RVLTest::newTempDir();
    const QString path = dir + "/picture.jpg";
    const QImage picture = RVLTest::quadrantPicture(QSize(300, 200));
    QByteArray bytes;
    if (kind == "jpeg30000" || kind == "jpeg60000") {
        bytes = progressiveBomb(kind == "jpeg30000" ? 30000 : 60000);
    } else if (kind == "png19999") {
        QImage mono(19999, 19999, QImage::Format_Mono);
        mono.fill(0);
        bytes = encoded(mono, "PNG");
    } else if (kind == "pngThird") {
        bytes = encoded(picture, "PNG");
        bytes.truncate(bytes.size() / 3);
    } else if (kind == "bmpThird") {
        bytes = encoded(picture, "BMP");
        bytes.truncate(bytes.size() / 3);
    } else if (kind == "rle8") {
        bytes = rleBmpRunPastTheEnd();
    } else if (kind == "photo48" || kind == "plan140") {
        const QSize size = kind == "photo48" ? QSize(8000, 6000) : QSize(14000, 10000);
        bytes = encoded(RVLTest::quadrantPicture(size, QImage::Format_Grayscale8), "JPEG");
    }
    if (kind == "pipe")
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    else if (kind == "device")
        QVERIFY(QFile::link("/dev/zero", path));
    else
        QVERIFY(!bytes.isEmpty() && RVLTest::writeFile(path, bytes));

    QCOMPARE(runChild({"picture", path}), childSays);
}

void TestHostileFiles::pdfAndProject_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("pipe");
    QTest::addColumn<QStringList>("childSays");
    QTest::newRow("named pipe as PDF") << "pdf" << true << QStringList{"RESULT -1", "ROWS 0 0", "BOX Dateifehler"};
    QTest::newRow("device as PDF") << "pdf" << false << QStringList{"RESULT -1", "ROWS 0 0", "BOX Dateifehler"};
    QTest::newRow("named pipe as project") << "project" << true << QStringList{"RESULT 0", "BOX Dateifehler"};
    QTest::newRow("device as project") << "project" << false << QStringList{"RESULT 0", "BOX Dateifehler"};
}

void TestHostileFiles::pdfAndProject()
{
    QFETCH(QString, kind);
    QFETCH(bool, pipe);
    QFETCH(QStringList, childSays);
    const QString dir = RVLTest::newTempDir();
    const QString path = dir + (kind == "pdf" ? "/Grundriss.pdf" : "/Haus.rvp");
    if (pipe)
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    else
        QVERIFY(QFile::link("/dev/zero", path));
    QCOMPARE(runChild({kind, path}), childSays);
    // Nothing was made beside the file.
    QCOMPARE(QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System).size(), 1);
}

RVL_TEST_MAIN_WITH_CHILD(TestHostileFiles, childMain)
#include "tst_hostilefiles.moc"
