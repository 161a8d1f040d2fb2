// Builds a project of about 300 MB (10,000 defects, 2,000 photos), then
// times opening it and a plain save, each beside the time `cp` takes to copy
// the same file in the same run, and a compaction beside its floor: VACUUM
// INTO a new file of the same working copy and flushing it to the disk.
// Compaction runs three times on fresh free space (photos deleted each
// round); prints the median.

#include "RVLProjectFixture.h"
#include "RVLTestSupport.h"

#include "app/RVLGlobals.h"
#include "project/RVLFileOps.h"
#include "project/RVLProject.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <unistd.h>

namespace {

QByteArray noiseJpeg(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    QRandomGenerator random(42);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x)
            line[x] = random.generate() | 0xff000000u;
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 85);
    return bytes;
}

bool fill(const QString& path)
{
    RVLProject project;
    if (!project.createProject())
        return false;
    {
    QSqlQuery query(RVLProject::database());
    query.exec("BEGIN");
    const QByteArray photo = noiseJpeg(470, 330);
    const QByteArray thumbnail = noiseJpeg(240, 171);
    query.prepare("INSERT INTO image (image, image_ct, image_width, image_height, thumbnail, thumbnail_ct, "
                  "thumbnail_width, thumbnail_height) VALUES (:i, 'image/jpeg', 1000, 666, :t, 'image/jpeg', 240, 159)");
    for (int i = 0; i < 2000; ++i) {
        query.bindValue(":i", photo);
        query.bindValue(":t", thumbnail);
        if (!query.exec())
            return false;
    }
    query.prepare("INSERT INTO defect (id, number, description, status_id, creation_date) "
                  "VALUES (:id, :n, :d, 1, '2026-12-14')");
    for (int i = 1; i <= 10000; ++i) {
        query.bindValue(":id", i);
        query.bindValue(":n", QString("%1").arg(i, 4, 10, QChar('0')));
        query.bindValue(":d", QString("<p>Mangel %1: Riss im Putz, Fuge offen, Anschluss undicht.</p>").arg(i));
        if (!query.exec())
            return false;
    }
    query.prepare("INSERT INTO photo_info (id, caption, defect_id, image_id, pos) VALUES (:id, 'Foto', :d, :i, 1)");
    for (int i = 1; i <= 2000; ++i) {
        query.bindValue(":id", i);
        query.bindValue(":d", i * 5);
        query.bindValue(":i", i);
        if (!query.exec())
            return false;
    }
    query.exec("COMMIT");
    }
    const bool saved = project.saveProject(path) == 0;
    project.closeProject();
    QFile::remove(path + ".udf");
    return saved;
}

double timeCp(const QString& path)
{
    const QString target = path + ".cp";
    QFile::remove(target);
    QElapsedTimer timer;
    timer.start();
    QProcess::execute("cp", {path, target});
    QProcess::execute("sync", {target});
    const double ms = timer.nsecsElapsed() / 1e6;
    QFile::remove(target);
    return ms;
}

void settle()
{
    ::sync();
    QThread::msleep(1000);
}

// The operation's time must be read before the yardstick runs: the order in
// which a call's arguments are evaluated is unspecified.
void report(const char* what, double ms, double cpMs)
{
    std::printf("%-12s %10.0f ms   cp %8.0f ms   ratio %5.2f\n", what, ms, cpMs, ms / cpMs);
}

} // namespace

int main(int argc, char** argv)
{
    RVLTest::prepareEnvironment();
    QApplication app(argc, argv);
    RVLTest::initApplication();

    const QString path = RVLTest::newTempDir() + "/Gross.rvp";
    if (!fill(path)) {
        std::printf("could not build the project\n");
        return 1;
    }
    std::printf("project: %.0f MB\n", QFileInfo(path).size() / 1048576.0);
    timeCp(path); // warm the cache the same way for both

    RVLProject project;
    bool report_ = true;
    QElapsedTimer timer;
    double elapsed = 0;
    timer.start();
    if (!project.openProject(path, report_))
        return 1;
    elapsed = timer.nsecsElapsed() / 1e6;
    report("open", elapsed, timeCp(path));

    RVLTest::setLabel(project, "changed");
    timer.restart();
    if (project.saveProject(QString()) != 0)
        return 1;
    elapsed = timer.nsecsElapsed() / 1e6;
    report("plain save", elapsed, timeCp(path));

    // Three rounds, each with photos deleted so that compaction has
    // something to do.
    QList<double> compactMs, floorMs;
    for (int round = 0; round < 3; ++round) {
        {
            QSqlQuery query(RVLProject::database());
            const int from = 2000 - 150 * (round + 1);
            query.exec(QString("DELETE FROM photo_info WHERE id > %1").arg(from));
            query.exec(QString("DELETE FROM image WHERE id > %1").arg(from));
        }
        const QString scratch = path + ".floor";
        QFile::remove(scratch);
        // VACUUM waits for no statement: the models read to their ends first.
        project.finishModelQueries();
        // Each timed run starts with nothing of an earlier one still on
        // its way to the disk, nor files still being freed.
        settle();
        timer.restart();
        QSqlQuery vacuum(RVLProject::database());
        vacuum.prepare("VACUUM INTO :file");
        vacuum.bindValue(":file", scratch);
        if (!vacuum.exec() || !RVLFileOps::syncFile(scratch)) {
            std::printf("VACUUM INTO failed: %s\n", qPrintable(vacuum.lastError().text()));
            return 1;
        }
        floorMs.append(timer.nsecsElapsed() / 1e6);
        vacuum.finish();
        QFile::remove(scratch);

        RVLModalAnswerer::instance()->answer(QMessageBox::Ok);
        settle();
        timer.restart();
        project.compactDB(false);
        compactMs.append(timer.nsecsElapsed() / 1e6);
    }
    std::sort(compactMs.begin(), compactMs.end());
    std::sort(floorMs.begin(), floorMs.end());
    std::printf("%-12s %10.0f ms   VACUUM INTO + sync %8.0f ms   ratio %5.2f   (medians of 3)\n", "compaction",
                compactMs.at(1), floorMs.at(1), compactMs.at(1) / floorMs.at(1));
    std::printf("after compaction: %.0f MB\n", QFileInfo(path).size() / 1048576.0);
    for (const RVLShownBox& box : RVLModalAnswerer::instance()->shown())
        std::printf("message: %s\n", qPrintable(box.text));

    project.closeProject();
    RVLTest::cleanupEnvironment();
    return 0;
}
