// Stores 50 generated 4000 x 3000 JPEG photos (half of them with EXIF
// orientation 6) through RVLProject::createImage and prints the time per
// photo and the peak memory, beside ImageMagick's convert doing the same
// work on the same files in the same run: turn upright, fit into 1000
// pixels, JPEG quality 100, and a 240-pixel thumbnail.

#include "RVLTestPictures.h"
#include "RVLBench.h"
#include "RVLTestSupport.h"

#include "project/RVLProject.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QSettings>
#include <QStandardPaths>

#include <sys/resource.h>

#include <cstdio>

namespace {

const int PhotoCount = 50;

// A photo-like picture: smooth light with fine noise, so the JPEG data is
// about as large as a camera's.
QImage generatedPhoto(int seed)
{
    QImage image(4000, 3000, QImage::Format_RGB32);
    QRandomGenerator random{quint32(seed)};
    for (int y = 0; y < image.height(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int noise = int(random.bounded(24u)) - 12;
            line[x] = qRgb(qBound(0, (x * 255) / 4000 + noise, 255), qBound(0, (y * 255) / 3000 + noise, 255),
                           qBound(0, ((x + y + seed * 97) % 512) / 2 + noise, 255));
        }
    }
    return image;
}

// The peak resident memory since the last reset, in MB (Linux).
double peakMegabytes()
{
    return RVLBench::statusKb("VmHWM:") / 1024.0;
}

double childrenPeakMegabytes()
{
    struct rusage usage;
    getrusage(RUSAGE_CHILDREN, &usage);
    return usage.ru_maxrss / 1024.0;
}

} // namespace

int main(int argc, char** argv)
{
    RVLTest::prepareEnvironment();
    QApplication app(argc, argv);
    RVLTest::initApplication();

    const QString dir = RVLTest::newTempDir();
    QStringList files;
    qint64 bytes = 0;
    for (int i = 0; i < PhotoCount; ++i) {
        RVLTest::ExifFields exif;
        exif.orientation = i % 2 == 0 ? 6 : 1;
        const QByteArray jpeg = RVLTest::jpegWithExif(generatedPhoto(i), exif, 92);
        const QString path = QString("%1/photo%2.jpg").arg(dir).arg(i, 2, 10, QChar('0'));
        if (!RVLTest::writeFile(path, jpeg))
            return 1;
        files.append(path);
        bytes += jpeg.size();
    }
    std::printf("%d photos of 4000 x 3000, %.1f MB each on average\n", PhotoCount,
                bytes / 1048576.0 / PhotoCount);

    RVLProject project;
    if (!project.createProject())
        return 1;
    RVLBench::resetPeak();
    const double baseline = peakMegabytes();
    QElapsedTimer timer;
    timer.start();
    for (const QString& file : qAsConst(files)) {
        if (project.createImage(file) < 0) {
            std::fprintf(stderr, "createImage failed for %s\n", qPrintable(file));
            return 1;
        }
    }
    const double storeMs = timer.nsecsElapsed() / 1e6 / PhotoCount;
    const double storePeak = peakMegabytes();
    project.closeProject();

    const QString convert = QStandardPaths::findExecutable("convert");
    if (convert.isEmpty()) {
        std::printf("createImage: %8.1f ms per photo, peak %.0f MB (%.0f MB before the first photo)\n", storeMs,
                    storePeak, baseline);
        std::printf("ImageMagick's convert is not installed; no comparison\n");
        return 0;
    }
    timer.restart();
    for (const QString& file : qAsConst(files)) {
        const QString out = file + ".im.jpg";
        const QString thumb = file + ".im.thumb.jpg";
        const int code = QProcess::execute(convert, {file, "-auto-orient", "-resize", "1000x1000", "-quality", "100",
                                                     "-write", out, "-resize", "240x240", "-quality", "100", thumb});
        if (code != 0) {
            std::fprintf(stderr, "convert failed for %s\n", qPrintable(file));
            return 1;
        }
    }
    const double convertMs = timer.nsecsElapsed() / 1e6 / PhotoCount;
    const double convertPeak = childrenPeakMegabytes();

    std::printf("createImage: %8.1f ms per photo, peak %.0f MB (%.0f MB before the first photo)\n", storeMs,
                storePeak, baseline);
    std::printf("convert:     %8.1f ms per photo, peak %.0f MB per process\n", convertMs, convertPeak);
    std::printf("convert takes %.2f times as long as createImage\n", convertMs / storeMs);
    return 0;
}
