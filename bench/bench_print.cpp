// The compact defect list as PDF of 2,000 defects with two photos each,
// thumbnails in the list, against decoding the same stored thumbnails once
// and drawing them with QPdfWriter alone, in the same run. Prints the time
// ratio, the PDF's size against the stored thumbnail bytes, and the share
// of the counting pass.
//
// Then the detailed list of 300 defects with a plan annex of 20 plans of
// 5000 px (a marker and a marker text per defect): the time per plan page
// (the run with the annex less the run without, over the plans) against
// decoding each stored plan JPEG once and drawing it with QPdfWriter alone.
// Decides nothing.

#include "RVLBench.h"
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
const int PlanDefects = 300;
const int Plans = 20;
const QSize PlanSize(5000, 3536);

using RVLBench::exec;
using RVLBench::msSince;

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

// A4 at 600 dpi, as the engine writes its PDF.
void beginA4(QPdfWriter& writer, QPainter& painter)
{
    writer.setResolution(600);
    writer.setPageSize(QPageSize(QPageSize::A4));
    painter.begin(&writer);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
}

// The stored thumbnails of every defect in print order, decoded once and
// drawn in rows at the size they print at.
double bareThumbnails(const QString& path, qint64* storedBytes)
{
    QElapsedTimer timer;
    timer.start();
    QPdfWriter writer(path);
    QPainter painter;
    beginA4(writer, painter);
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
    return msSince(timer);
}

// A plan drawing: a grid of walls, rooms with numbers and a title block.
QImage planPicture(int i)
{
    QImage image(PlanSize, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(QPen(Qt::black, 14));
    for (int x = 100; x < PlanSize.width() - 100; x += 450 + i * 7)
        painter.drawLine(x, 100, x, PlanSize.height() - 400);
    for (int y = 100; y < PlanSize.height() - 400; y += 380 + i * 5)
        painter.drawLine(100, y, PlanSize.width() - 100, y);
    QFont font = painter.font();
    font.setPixelSize(60);
    painter.setFont(font);
    painter.setPen(QPen(Qt::darkGray, 3));
    for (int r = 0; r < 80; ++r)
        painter.drawText(QPoint(200 + (r * 613) % 4500, 250 + (r * 389) % 2800), QString("Raum %1.%2").arg(i).arg(r));
    painter.setPen(QPen(Qt::black, 6));
    painter.drawRect(QRect(PlanSize.width() - 1700, PlanSize.height() - 350, 1600, 300));
    font.setPixelSize(120);
    painter.setFont(font);
    painter.drawText(QRect(PlanSize.width() - 1700, PlanSize.height() - 350, 1600, 300), Qt::AlignCenter,
                     QString("Grundriss %1").arg(i));
    return image;
}

bool generatePlans(RVLProject* project, const QString& dir)
{
    QSqlDatabase db = RVLProject::database();
    QList<int> planIds;
    for (int i = 1; i <= Plans; ++i) {
        const QString file = dir + QString("/plan%1.jpg").arg(i);
        if (!planPicture(i).save(file, "JPEG", 90))
            return false;
        const int id = project->createPlanFromImage(file, 5000, false, -1);
        if (id < 0)
            return false;
        planIds.append(id);
    }
    db.transaction();
    QSqlQuery info(db);
    info.prepare("INSERT INTO plan_info (id, plan_name, plan_index, date, plan_id, pos) "
                 "VALUES (:id, :name, 'B', '2018-03-05', :plan, :id)");
    for (int i = 1; i <= Plans; ++i) {
        info.bindValue(":id", i);
        info.bindValue(":name", QString("Grundriss %1").arg(i));
        info.bindValue(":plan", planIds.at(i - 1));
        if (!exec(info))
            return false;
    }
    QSqlQuery defect(db);
    defect.prepare("INSERT INTO defect (id, number, description, correction_instruction, status_id, roomname, "
                   "priority, correction_date, plan_info_id, image_cnt) VALUES (:id, :number, :description, "
                   "'Neu verputzen und streichen', 1, 'Raum 1', 'hoch', '2018-03-05', :plan, 0)");
    QSqlQuery marker(db);
    marker.prepare("INSERT INTO marker (type, pos_x, pos_y, scale_factor, rotation_angle, color1, color2, linewidth, "
                   "transform_point_x, transform_point_y, plan_info_id, defect_id) "
                   "VALUES (1, :x, :y, 0.5, 0, '#ff0000', '#000000', 9, 0, 0, :plan, :defect)");
    QSqlQuery text(db);
    text.prepare("INSERT INTO marker_text (pos_x, pos_y, scale_factor, rotation_angle, transform_point_x, "
                 "transform_point_y, text, color, text_properties, font_family, font_size, plan_info_id, "
                 "defect_id) VALUES (:x, :y, 3, 0, 0, 0, :text, '#000000', 0, 'Arial', 12, :plan, :defect)");
    for (int i = 1; i <= PlanDefects; ++i) {
        const int plan = (i - 1) % Plans + 1;
        const double x = 300 + (i * 797) % 4200, y = 300 + (i * 457) % 2600;
        defect.bindValue(":id", i);
        defect.bindValue(":number", QString("%1").arg(i, 4, 10, QChar('0')));
        defect.bindValue(":description", QString("Riss in der Wand neben der Tür %1, Putz lose").arg(i));
        defect.bindValue(":plan", plan);
        marker.bindValue(":x", x);
        marker.bindValue(":y", y);
        marker.bindValue(":plan", plan);
        marker.bindValue(":defect", i);
        text.bindValue(":x", x);
        text.bindValue(":y", y + 300);
        text.bindValue(":text", QString("<p>Mangel %1</p>").arg(i));
        text.bindValue(":plan", plan);
        text.bindValue(":defect", i);
        if (!exec(defect) || !exec(marker) || !exec(text))
            return false;
    }
    return db.commit();
}

// Every stored plan decoded once and drawn into the page body with
// QPdfWriter alone, one plan per page.
double barePlans(const QString& path)
{
    QElapsedTimer timer;
    timer.start();
    QPdfWriter writer(path);
    QPainter painter;
    beginA4(writer, painter);
    const QSize page = painter.viewport().size();
    for (int i = 1; i <= Plans; ++i) {
        if (i > 1)
            writer.newPage();
        QSqlQuery query(RVLProject::database());
        query.prepare("SELECT plan.plan FROM plan_info JOIN plan ON plan.id=plan_info.plan_id WHERE plan_info.id=:id");
        query.bindValue(":id", i);
        if (!exec(query) || !query.next())
            continue;
        QImage plan;
        if (!plan.loadFromData(query.value(0).toByteArray()))
            continue;
        const QSize size = plan.size().scaled(page, Qt::KeepAspectRatio);
        painter.drawImage(QRect(QPoint(0, 0), size), plan);
    }
    painter.end();
    return msSince(timer);
}

QString lastTiming;

void captureTiming(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (QByteArray(context.category) == "ravelund.print.timing")
        lastTiming = message;
    else if (type != QtDebugMsg)
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

double enginePdf(RVLProject* project, const QList<QVector<QString>>& rows, const QString& path, int printMode = 2,
                 bool photosInList = true, bool plansAsAnnex = false)
{
    RVLModalAnswerer::instance()->answer([path](QWidget* widget) {
        auto* dialog = qobject_cast<QFileDialog*>(widget);
        dialog->findChild<QLineEdit*>("fileNameEdit")->setText(path);
        static_cast<QDialog*>(dialog)->accept();
    });
    QElapsedTimer timer;
    timer.start();
    RVLPrintDefects engine(project);
    engine.print(RVLFilterDialog::PDF, rows, printMode, photosInList, false, plansAsAnnex);
    return msSince(timer);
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
    RVLPrintDefects::pdfViewer() = [](const QString&) { return true; };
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

    // The detailed list with its plan annex, in a project of its own.
    project->closeProject();
    if (!project->createProject() || !generatePlans(project, dir))
        return 1;
    project->modelDefect()->select();
    project->modelPlanInfo()->select();
    project->modelMarker()->select();
    project->modelMarkerText()->select();
    QList<QVector<QString>> planRows;
    for (int i = 1; i <= PlanDefects; ++i)
        planRows.append({QString::number(i), QString("%1").arg(i, 4, 10, QChar('0')), "", "0", "05.03.2018", "1"});
    barePlans(dir + "/warmplans.pdf");
    const double barePlanRun = barePlans(dir + "/bareplans.pdf");
    const double listOnly = enginePdf(project, planRows, dir + "/detailed.pdf", 1, false, false);
    const QString listTiming = lastTiming;
    const double withPlans = enginePdf(project, planRows, dir + "/detailedplans.pdf", 1, false, true);
    const double perPlanPage = (withPlans - listOnly) / Plans;
    const double barePerPlan = barePlanRun / Plans;

    std::printf("\n%d defects, detailed list, plan annex of %d plans of %dx%d px\n\n", PlanDefects, Plans,
                PlanSize.width(), PlanSize.height());
    std::printf("%-46s %10.0f ms\n", "detailed list PDF without annex (engine)", listOnly);
    std::printf("%-46s %10.0f ms\n", "detailed list PDF with plan annex (engine)", withPlans);
    std::printf("%-46s %10.0f ms\n", "per plan page (engine, both passes)", perPlanPage);
    std::printf("%-46s %10.0f ms\n", "per plan, decoded once, QPdfWriter alone", barePerPlan);
    std::printf("%-46s %10.2f\n", "ratio", perPlanPage / barePerPlan);
    std::printf("%-46s %10.1f MB\n", "engine PDF with plans",
                QFileInfo(dir + "/detailedplans.pdf").size() / 1e6);
    std::printf("%-46s %10.1f MB\n", "QPdfWriter-alone PDF", QFileInfo(dir + "/bareplans.pdf").size() / 1e6);
    std::printf("%-46s %s\n", "passes without annex", qPrintable(listTiming));
    std::printf("%-46s %s\n", "passes with annex", qPrintable(lastTiming));

    window.project()->closeProject();
    mainWindow = nullptr;
    RVLTest::cleanupEnvironment();
    return 0;
}
