// The defect list PDF with its photo annex: 300 defects with two photos
// each, thumbnails in the list and every photo on album pages, against
// decoding the same stored pictures (thumbnails and photos) once and
// drawing them at their printed sizes with QPdfWriter alone, in the same
// run (medians of 3). Prints the time ratio (also against the annex photos
// alone), the PDF's size against the stored picture bytes, and the peak
// memory and time of the same document in the print preview (its first
// page shown, and every page shown once) against the PDF path's, each run
// in a child process of its own (medians of 3).
// Decides nothing.

#include "RVLModalAnswerer.h"
#include "RVLBench.h"
#include "RVLTestSupport.h"

#include "app/RVLGlobals.h"
#include "app/RVLMainWindow.h"
#include "print/RVLAlbumLayout.h"
#include "print/RVLPrintDefects.h"
#include "project/RVLProject.h"
#include "project/RVLSqlTableModel.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGraphicsView>
#include <QImageReader>
#include <QLineEdit>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>

#include <cstdio>
#include <map>

namespace {

const int Defects = 300;
const int PhotosPerDefect = 2;

using RVLBench::exec;

// Distinct photos at the stored size of the default setting.
QImage picture(int i)
{
    QImage image(i % 3 ? QSize(1000, 750) : QSize(750, 1000), QImage::Format_RGB32);
    image.fill(QColor::fromHsv(i * 37 % 360, 200, 230));
    QPainter painter(&image);
    painter.setPen(QPen(Qt::black, 12));
    for (int k = 0; k < 6; ++k)
        painter.drawEllipse(QRect(50 + k * 40 + i % 50, 80 + k * 30, 400, 300 + i % 100));
    painter.drawText(QRect(0, 0, 600, 100), Qt::AlignCenter, QString("Foto %1").arg(i));
    return image;
}

bool generate(RVLProject* project)
{
    QSqlDatabase db = RVLProject::database();
    QSqlQuery defect(db);
    defect.prepare("INSERT INTO defect (id, number, description, status_id, image_cnt) "
                   "VALUES (:id, :number, :description, 1, :count)");
    QSqlQuery photo(db);
    photo.prepare("INSERT INTO photo_info (id, defect_id, image_id, pos, caption, comment, date) "
                  "VALUES (:id, :defect, :image, :pos, 'Titel', 'Kommentar zum Foto', '2018-03-05')");
    for (int i = 1; i <= Defects; ++i) {
        defect.bindValue(":id", i);
        defect.bindValue(":number", QString("%1").arg(i, 4, 10, QChar('0')));
        defect.bindValue(":description", QString("Riss in der Wand neben der Tür %1").arg(i));
        defect.bindValue(":count", PhotosPerDefect);
        if (!exec(defect))
            return false;
        for (int p = 0; p < PhotosPerDefect; ++p) {
            const int image = project->createImage(QPixmap::fromImage(picture(i * PhotosPerDefect + p)));
            if (image < 0)
                return false;
            photo.bindValue(":id", i * 10 + p);
            photo.bindValue(":defect", i);
            photo.bindValue(":image", image);
            photo.bindValue(":pos", p);
            if (!exec(photo))
                return false;
        }
    }
    return true;
}

// The floor: every picture the engine's PDF holds, each decoded once from
// the stored bytes and drawn at the size it prints at. First the list's
// thumbnails (as stored, 1.6 inches at most, in rows across the page),
// then the annex photos (three to a page, at their annex rectangles).
struct Floor
{
    double ms = 0;
    double photosMs = 0; // the annex photos alone
};

Floor barePictures(const QString& path, qint64* storedBytes)
{
    QElapsedTimer timer;
    timer.start();
    QPdfWriter writer(path);
    writer.setResolution(600);
    writer.setPageSize(QPageSize(QPageSize::A4));
    QPainter painter(&writer);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const int width = painter.viewport().width();
    const int height = painter.viewport().height();
    const auto stored = [](const QString& column) {
        QSqlQuery query(RVLProject::database());
        query.setForwardOnly(true);
        query.prepare(QString("SELECT image.%1 FROM photo_info JOIN image ON image.id=photo_info.image_id "
                              "ORDER BY photo_info.defect_id, photo_info.pos")
                          .arg(column));
        exec(query);
        return query;
    };

    const QSize thumbnailBox(int(1.6 * writer.resolution()), int(1.6 * writer.resolution()));
    QSqlQuery thumbnails = stored("thumbnail");
    QPoint at;
    int rowHeight = 0;
    while (thumbnails.next()) {
        QImage image;
        if (!image.loadFromData(thumbnails.value(0).toByteArray()))
            continue;
        const QSize size = image.size().scaled(thumbnailBox, Qt::KeepAspectRatio);
        if (at.x() + size.width() > width) {
            at = QPoint(0, at.y() + rowHeight + 50);
            rowHeight = 0;
        }
        if (at.y() + size.height() > height) {
            writer.newPage();
            at = QPoint();
        }
        painter.drawImage(QRect(at, size), image);
        at.rx() += size.width() + 50;
        rowHeight = qMax(rowHeight, size.height());
    }
    writer.newPage();

    QElapsedTimer photosTimer;
    photosTimer.start();
    const QSize box(RVLAlbumLayout::landscapeWidth(width), height / 3 - 50);
    QSqlQuery photos = stored("image");
    // Each photo is decoded into the picture kept for its size, as the
    // engine does: a fresh picture per photo can cost a page fault per
    // 4 kB touched when the allocator has given the memory back.
    std::map<std::pair<int, int>, QImage> kept;
    int slot = 0;
    *storedBytes = 0;
    while (photos.next()) {
        QByteArray bytes = photos.value(0).toByteArray();
        *storedBytes += bytes.size();
        QBuffer buffer(&bytes);
        QImageReader reader(&buffer);
        const QSize decoded = reader.size();
        QImage& image = kept[{decoded.width(), decoded.height()}];
        if (!reader.read(&image))
            continue;
        if (slot == 3) {
            writer.newPage();
            slot = 0;
        }
        const QSize size = RVLAlbumLayout::fit(image.size(), box);
        painter.drawImage(QRect(QPoint(0, slot * (box.height() + 50)), size), image);
        ++slot;
    }
    painter.end();
    Floor floor;
    floor.photosMs = photosTimer.nsecsElapsed() / 1e6;
    floor.ms = timer.nsecsElapsed() / 1e6;
    return floor;
}

double enginePdf(RVLProject* project, const QList<QVector<QString>>& rows, const QString& path)
{
    RVLModalAnswerer::instance()->answer([path](QWidget* widget) {
        auto* dialog = qobject_cast<QFileDialog*>(widget);
        dialog->findChild<QLineEdit*>("fileNameEdit")->setText(path);
        static_cast<QDialog*>(dialog)->accept();
    });
    QElapsedTimer timer;
    timer.start();
    RVLPrintDefects engine(project);
    engine.print(RVLFilterDialog::PDF, rows, 1, true, true, false);
    return timer.nsecsElapsed() / 1e6;
}

// The preview of the same document in a window of a screen's size, until
// it has shown its first page, or with everyPage each page once, as a user
// paging through it.
double preview(RVLProject* project, const QList<QVector<QString>>& rows, bool everyPage)
{
    RVLModalAnswerer::instance()->answer([everyPage](QWidget* widget) {
        auto* window = static_cast<QPrintPreviewDialog*>(widget);
        window->resize(1400, 950);
        QApplication::processEvents();
        auto* pages = window->findChild<QPrintPreviewWidget*>();
        auto* view = pages ? pages->findChild<QGraphicsView*>() : nullptr;
        if (view) {
            const int last = everyPage ? pages->pageCount() : 1;
            for (int page = 1; page <= last; ++page) {
                pages->setCurrentPage(page);
                view->viewport()->grab();
            }
        }
        window->reject();
    });
    QElapsedTimer timer;
    timer.start();
    RVLPrintDefects engine(project);
    engine.print(RVLFilterDialog::PrintPreview, rows, 1, true, true, false);
    return timer.nsecsElapsed() / 1e6;
}

// The rows of the printed list, every defect; PDFs are not shown.
QList<QVector<QString>> listRows(RVLProject* project)
{
    project->modelDefect()->select();
    RVLPrintDefects::pdfViewer() = [](const QString&) { return true; };
    QList<QVector<QString>> rows;
    for (int i = 1; i <= Defects; ++i)
        rows.append({QString::number(i), QString("%1").arg(i, 4, 10, QChar('0')), "", "0", "", "2"});
    return rows;
}

// A child process: opens the saved project, makes the PDF or the preview of
// the list once and prints its time and memory (resident before, peak), in
// kB. A process of its own for each run, since memory the allocator keeps
// after one run would hide the next run's peak.
int child(const QStringList& args)
{
    RVLMainWindow window;
    mainWindow = &window;
    RVLProject* project = window.project();
    bool report = true;
    if (!project->openProject(args.value(2), report))
        return 1;
    const QList<QVector<QString>> rows = listRows(project);
    RVLBench::resetPeak();
    const qint64 before = RVLBench::statusKb("VmRSS:");
    const double ms = args.value(1) == "pdf" ? enginePdf(project, rows, args.value(3))
                                             : preview(project, rows, args.value(1) == "paged");
    std::printf("%.1f %lld %lld\n", ms, before, RVLBench::statusKb("VmHWM:"));
    project->closeProject();
    mainWindow = nullptr;
    return 0;
}

struct ChildRun
{
    double ms = 0;
    double peakMb = 0;
    double aboveMb = 0;
};

ChildRun runChild(const QStringList& args)
{
    QProcess process;
    process.start(RVLTest::selfPath(), QStringList{"--child"} + args);
    process.waitForFinished(-1);
    const QStringList figures = QString::fromUtf8(process.readAllStandardOutput()).trimmed().split(' ');
    ChildRun run;
    if (process.exitCode() == 0 && figures.size() == 3) {
        run.ms = figures.at(0).toDouble();
        run.peakMb = figures.at(2).toDouble() / 1024;
        run.aboveMb = (figures.at(2).toDouble() - figures.at(1).toDouble()) / 1024;
    } else {
        std::printf("child failed: %s\n", qPrintable(args.join(' ')));
    }
    return run;
}

} // namespace

int main(int argc, char** argv)
{
    RVLTest::prepareEnvironment();
    QApplication app(argc, argv);
    RVLTest::initApplication();
    const QStringList arguments = app.arguments().mid(1);
    if (arguments.value(0) == "--child") {
        const int result = child(arguments);
        RVLTest::cleanupEnvironment();
        return result;
    }
    RVLMainWindow window;
    mainWindow = &window;
    RVLProject* project = window.project();
    if (!project->createProject() || !generate(project))
        return 1;
    const QList<QVector<QString>> rows = listRows(project);

    const QString dir = RVLTest::newTempDir();
    qint64 storedBytes = 0;
    barePictures(dir + "/warm.pdf", &storedBytes); // warms the file cache
    QList<double> bareMs, barePhotosMs, engineMs;
    for (int run = 0; run < 3; ++run) {
        const Floor floor = barePictures(dir + QString("/bare%1.pdf").arg(run), &storedBytes);
        bareMs.append(floor.ms);
        barePhotosMs.append(floor.photosMs);
        engineMs.append(enginePdf(project, rows, dir + QString("/liste%1.pdf").arg(run)));
    }
    const double bare = RVLBench::median(bareMs);
    const double barePhotos = RVLBench::median(barePhotosMs);
    const double engine = RVLBench::median(engineMs);
    const qint64 pdfBytes = QFileInfo(dir + "/liste0.pdf").size();
    const qint64 barePdfBytes = QFileInfo(dir + "/bare0.pdf").size();

    // The preview against the PDF path, each run in a process of its own:
    // medians of three, alternating.
    const QString saved = dir + "/Album.rvp";
    if (project->saveProject(saved) != 0 || !project->closeProject())
        return 1;
    QList<double> pdfPeak, previewPeak, pagedPeak, pdfAbove, previewAbove, pagedAbove, pdfMs, previewMs, pagedMs;
    for (int run = 0; run < 3; ++run) {
        const ChildRun pdf = runChild({"pdf", saved, dir + QString("/peak%1.pdf").arg(run)});
        pdfPeak.append(pdf.peakMb);
        pdfAbove.append(pdf.aboveMb);
        pdfMs.append(pdf.ms);
        const ChildRun shown = runChild({"preview", saved});
        previewPeak.append(shown.peakMb);
        previewAbove.append(shown.aboveMb);
        previewMs.append(shown.ms);
        const ChildRun paged = runChild({"paged", saved});
        pagedPeak.append(paged.peakMb);
        pagedAbove.append(paged.aboveMb);
        pagedMs.append(paged.ms);
    }

    std::printf("%d defects, %d photos each: detailed list with thumbnails, photo annex\n\n", Defects,
                PhotosPerDefect);
    std::printf("medians of 3\n");
    std::printf("%-46s %10.0f ms\n", "list and annex PDF (engine)", engine);
    std::printf("%-46s %10.0f ms\n", "pictures decoded once, QPdfWriter alone", bare);
    std::printf("%-46s %10.2f\n", "ratio", engine / bare);
    std::printf("%-46s %10.0f ms\n", "of which the annex photos", barePhotos);
    std::printf("%-46s %10.2f\n", "ratio to the annex photos alone", engine / barePhotos);
    std::printf("%-46s %10.1f MB\n", "engine PDF", pdfBytes / 1e6);
    std::printf("%-46s %10.1f MB\n", "QPdfWriter-alone PDF", barePdfBytes / 1e6);
    std::printf("%-46s %10.1f MB\n", "stored picture bytes", storedBytes / 1e6);
    std::printf("%-46s %10.2f\n", "engine PDF / stored pictures", double(pdfBytes) / storedBytes);
    std::printf("\nmedians of 3, each run in a process of its own: peak, peak above the memory resident before\n");
    std::printf("%-46s %8.1f MB %8.1f MB %8.0f ms\n", "print preview, first page shown",
                RVLBench::median(previewPeak), RVLBench::median(previewAbove), RVLBench::median(previewMs));
    std::printf("%-46s %8.1f MB %8.1f MB %8.0f ms\n", "print preview, every page shown once",
                RVLBench::median(pagedPeak), RVLBench::median(pagedAbove), RVLBench::median(pagedMs));
    std::printf("%-46s %8.1f MB %8.1f MB %8.0f ms\n", "PDF of the same document (floor)", RVLBench::median(pdfPeak),
                RVLBench::median(pdfAbove), RVLBench::median(pdfMs));
    std::printf("%-46s %8.2f    %8.2f    %8.2f\n", "ratio, first page shown",
                RVLBench::median(previewPeak) / RVLBench::median(pdfPeak),
                RVLBench::median(previewAbove) / RVLBench::median(pdfAbove),
                RVLBench::median(previewMs) / RVLBench::median(pdfMs));
    std::printf("%-46s %8.2f    %8.2f    %8.2f\n", "ratio, every page shown once",
                RVLBench::median(pagedPeak) / RVLBench::median(pdfPeak),
                RVLBench::median(pagedAbove) / RVLBench::median(pdfAbove),
                RVLBench::median(pagedMs) / RVLBench::median(pdfMs));

    mainWindow = nullptr;
    RVLTest::cleanupEnvironment();
    return 0;
}
