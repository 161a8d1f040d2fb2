// The compact defect list as PDF of 2,000 defects with two photos each,
// thumbnails in the list, against decoding the same stored thumbnails once
// and drawing them with QPdfWriter alone, in the same run. Prints the time
// ratio, the PDF's size against the stored thumbnail bytes, and the share
// of the counting pass. Decides nothing.

#include "RVLModalAnswerer.h"
#include "RVLTestSupport.h"

#include "app/RVLGlobals.h"
#include "app/RVLMainWindow.h"
#include "print/RVLPrintDefects.h"
#include "project/RVLProject.h"
#include "project/RVLSqlTableModel.h"

#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPainter>
#include <QPdfWriter>
#include <QSqlError>
#include <QSqlQuery>

#include <cstdio>

namespace {

const int Defects = 2000;
const int PhotosPerDefect = 2;
const int Pictures = 200;

bool exec(QSqlQuery& query)
{
    if (!query.exec()) {
        std::fprintf(stderr, "%s\n", qPrintable(query.lastError().text()));
        return false;
    }
    return true;
}

// Distinct pictures, so no two thumbnails are the same image.
QImage picture(int i)
{
    QImage image(i % 3 ? QSize(800, 600) : QSize(600, 800), QImage::Format_RGB32);
    image.fill(QColor::fromHsv(i * 37 % 360, 200, 230));
    QPainter painter(&image);
    painter.setPen(QPen(Qt::black, 12));
    painter.drawEllipse(QRect(100 + i % 50, 100, 400, 300 + i % 100));
    painter.drawText(QRect(0, 0, 600, 100), Qt::AlignCenter, QString("Bild %1").arg(i));
    return image;
}

bool generate(RVLProject* project)
{
    QList<int> images;
    for (int i = 0; i < Pictures; ++i) {
        const int id = project->createImage(QPixmap::fromImage(picture(i)));
        if (id < 0)
            return false;
        images.append(id);
    }
    QSqlDatabase db = RVLProject::database();
    db.transaction();
    QSqlQuery defect(db);
    defect.prepare("INSERT INTO defect (id, number, description, status_id, roomname, priority, correction_date, "
                   "image_cnt) VALUES (:id, :number, :description, 1, 'Raum 1', 'hoch', '2018-03-05', :count)");
    QSqlQuery photo(db);
    photo.prepare("INSERT INTO photo_info (id, defect_id, image_id, pos) VALUES (:id, :defect, :image, :pos)");
    for (int i = 1; i <= Defects; ++i) {
        defect.bindValue(":id", i);
        defect.bindValue(":number", QString("%1").arg(i, 4, 10, QChar('0')));
        defect.bindValue(":description", QString("Riss in der Wand neben der Tür %1").arg(i));
        defect.bindValue(":count", PhotosPerDefect);
        if (!exec(defect))
            return false;
        for (int p = 0; p < PhotosPerDefect; ++p) {
            photo.bindValue(":id", i * 10 + p);
            photo.bindValue(":defect", i);
            photo.bindValue(":image", images.at((i * PhotosPerDefect + p) % Pictures));
            photo.bindValue(":pos", p);
            if (!exec(photo))
                return false;
        }
    }
    return db.commit();
}

// The stored thumbnails of every defect in print order, decoded once and
// drawn in rows at the size they print at.
double bareThumbnails(const QString& path, qint64* storedBytes)
{
    QElapsedTimer timer;
    timer.start();
    QPdfWriter writer(path);
    writer.setResolution(600);
    writer.setPageSize(QPageSize(QPageSize::A4));
    QPainter painter(&writer);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QSize box(960, 960);
    const int width = painter.viewport().width();
    const int height = painter.viewport().height();
    QSqlQuery query(RVLProject::database());
    query.setForwardOnly(true);
    query.prepare("SELECT image.thumbnail FROM photo_info JOIN image ON image.id=photo_info.image_id "
                  "ORDER BY photo_info.defect_id, photo_info.pos");
    exec(query);
    int x = 0, y = 0, rowHeight = 0;
    *storedBytes = 0;
    while (query.next()) {
        const QByteArray bytes = query.value(0).toByteArray();
        *storedBytes += bytes.size();
        QImage thumbnail;
        if (!thumbnail.loadFromData(bytes))
            continue;
        const QSize size = thumbnail.size().scaled(box, Qt::KeepAspectRatio);
        if (x + size.width() > width) {
            x = 0;
            y += rowHeight + 100;
            rowHeight = 0;
        }
        if (y + size.height() > height) {
            writer.newPage();
            y = 0;
        }
        painter.drawImage(QRect(x, y, size.width(), size.height()), thumbnail);
        x += size.width() + 100;
        rowHeight = qMax(rowHeight, size.height());
    }
    painter.end();
    return timer.nsecsElapsed() / 1e6;
}

QString lastTiming;

void captureTiming(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (QByteArray(context.category) == "ravelund.print.timing")
        lastTiming = message;
    else if (type != QtDebugMsg)
        std::fprintf(stderr, "%s\n", qPrintable(message));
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
    engine.print(RVLFilterDialog::PDF, rows, 2, true, false, false);
    return timer.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    RVLTest::prepareEnvironment();
    QApplication app(argc, argv);
    RVLTest::initApplication();
    RVLMainWindow window;
    mainWindow = &window;
    RVLProject* project = window.project();
    if (!project->createProject() || !generate(project))
        return 1;
    project->modelDefect()->select();
    RVLPrintDefects::pdfViewer() = [](const QString&) {};
    QLoggingCategory::setFilterRules("ravelund.print.timing.debug=true");
    qInstallMessageHandler(captureTiming);

    QList<QVector<QString>> rows;
    for (int i = 1; i <= Defects; ++i)
        rows.append({QString::number(i), QString("%1").arg(i, 4, 10, QChar('0')), "", "0", "05.03.2018", "2"});

    const QString dir = RVLTest::newTempDir();
    qint64 storedBytes = 0;
    bareThumbnails(dir + "/warm.pdf", &storedBytes); // warms the file cache
    const double bare = bareThumbnails(dir + "/bare.pdf", &storedBytes);
    const double engine = enginePdf(project, rows, dir + "/liste.pdf");
    const qint64 pdfBytes = QFileInfo(dir + "/liste.pdf").size();
    const qint64 barePdfBytes = QFileInfo(dir + "/bare.pdf").size();

    std::printf("%d defects, %d photos each, thumbnails in the list\n\n", Defects, PhotosPerDefect);
    std::printf("%-46s %10.0f ms\n", "compact list PDF (engine)", engine);
    std::printf("%-46s %10.0f ms\n", "thumbnails decoded once, QPdfWriter alone", bare);
    std::printf("%-46s %10.2f\n", "ratio", engine / bare);
    std::printf("%-46s %10.1f MB\n", "engine PDF", pdfBytes / 1e6);
    std::printf("%-46s %10.1f MB\n", "QPdfWriter-alone PDF", barePdfBytes / 1e6);
    std::printf("%-46s %10.1f MB\n", "stored thumbnail bytes", storedBytes / 1e6);
    std::printf("%-46s %10.2f\n", "engine PDF / stored thumbnails", double(pdfBytes) / storedBytes);
    std::printf("%-46s %s\n", "passes", qPrintable(lastTiming));

    window.project()->closeProject();
    mainWindow = nullptr;
    RVLTest::cleanupEnvironment();
    return 0;
}
