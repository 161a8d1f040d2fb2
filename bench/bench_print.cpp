// The compact defect list as PDF of 2,000 defects with two photos each,
// thumbnails in the list, against its fair floor in the same run: the same
// labels, values, frames and thumbnails drawn in one pass with QPdfWriter,
// each thumbnail decoded once (a single pass cannot know the page count, so
// the floor's page line has none). Prints the time ratio, the share of the
// engine's counting pass, and the page count and a text checksum of the
// engine's PDF, so that two builds can be compared.
//
// Then the detailed list of 300 defects with a plan annex of 20 plans of
// 5000 px (a marker and a marker text per defect): the time per plan page
// (the run with the annex less the run without, over the plans) against
// decoding each stored plan JPEG once and drawing it with QPdfWriter alone.
//
// Medians of three runs; decides nothing. With the argument "compact" it
// runs the compact list alone.

#include "RVLBench.h"
#include "RVLModalAnswerer.h"
#include "RVLTestSupport.h"

#include "app/RVLGlobals.h"
#include "app/RVLMainWindow.h"
#include "print/RVLPrintDefects.h"
#include "print/RVLPrintTexts.h"
#include "project/RVLConfig.h"
#include "project/RVLProject.h"
#include "project/RVLSqlTableModel.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPainter>
#include <QPdfWriter>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextDocument>

#include <cstdio>

namespace {

// 2,000 defects with two photos make 4,000 photo rows over 200 stored pictures, so each picture is
// used 20 times.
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
    // Every third picture is upright, so the lists have to lay out both orientations side by side.
    QImage image(i % 3 ? QSize(800, 600) : QSize(600, 800), QImage::Format_RGB32);
    // 37 and 360 share no factor, so hues repeat only after 360 pictures, more than the 200 made
    // here. Picture 10 gets 370 % 360 = 10.
    image.fill(QColor::fromHsv(i * 37 % 360, 200, 230));
    QPainter painter(&image);
    painter.setPen(QPen(Qt::black, 12));
    // The ellipse reaches at most x = 549 and y = 499, so it fits the 600 px wide upright pictures
    // as well as the wide ones.
    painter.drawEllipse(QRect(100 + i % 50, 100, 400, 300 + i % 100));
    painter.drawText(QRect(0, 0, 600, 100), Qt::AlignCenter, QString("Bild %1").arg(i));
    return image;
}

// Pictures go through the project's createImage, while defects and photo rows are written by plain
// SQL past the models. The caller therefore has to select the defect model again before using it.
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
    // One transaction spans all 6,000 inserts, which spares a commit for each row. The result of
    // that single commit is the function's result.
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
        // The stored count is set by hand and has to match the number of photo rows the inner loop
        // adds.
        defect.bindValue(":count", PhotosPerDefect);
        if (!exec(defect))
            return false;
        for (int p = 0; p < PhotosPerDefect; ++p) {
            // Ids stay unique as long as a defect has no more than ten photos: defect 7 gets 70
            // and 71.
            photo.bindValue(":id", i * 10 + p);
            photo.bindValue(":defect", i);
            // Neighbouring defects take consecutive pictures and wrap at the end: defect 1 gets
            // pictures 2 and 3, defect 100 gets 0 and 1.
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
    // Resolution and page size must be set before the painter begins, because begin() opens the
    // first page with them.
    writer.setResolution(600);
    writer.setPageSize(QPageSize(QPageSize::A4));
    painter.begin(&writer);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
}

// The compact list in one drawing pass: per defect its three framed lines
// (number and description read from its HTML; company and room; status,
// priority and deadline) and its thumbnails, decoded once and drawn at the
// size they print at; each page with the title and a page line.
double floorCompact(const QString& path, const QList<QVector<QString>>& rows, int* pages)
{
    // The clock starts before the writer and the queries exist, so the floor pays for reading,
    // decoding, drawing and writing the file.
    QElapsedTimer timer;
    timer.start();
    const RVLConfig* config = RVLConfig::self();
    QPdfWriter writer(path);
    writer.setResolution(600);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(config->leftMargin, config->topMargin, config->rightMargin, config->bottomMargin),
                          QPageLayout::Millimeter);
    QPainter painter(&writer);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    // The viewport is the page less its margins in device units, so all coordinates below start at
    // 0 inside the margins.
    const int width = painter.viewport().width();
    const int height = painter.viewport().height();
    // Integer division makes this 8 device units; a cell is two of them higher than its text line
    // and indents its text by the same amount.
    const int pt = 600 / 72;
    const QFont bold = config->contentsBoldFont;
    const QFont plain = config->contentsFont;
    // Passing the writer makes the metrics count in its 600 dpi units; without it they would be
    // those of the screen and far too small.
    const int line = QFontMetrics(plain, &writer).height();
    const int titleLine = QFontMetrics(config->titleFont, &writer).height();
    const int footerLine = QFontMetrics(config->copyrightFont, &writer).height();
    // At 600 dpi this is a square of 1.6 inches, the largest space a thumbnail may fill.
    const QSize box(960, 960);
    const int column = width / 3;
    const QPen frame(Qt::gray, 4);

    QSqlQuery defects(RVLProject::database());
    defects.setForwardOnly(true);
    // The defects are walked in step with the given rows, so rows must be in ascending id order
    // too. The left join keeps a defect without a matching status, which would otherwise shift all
    // later ones by a row.
    defects.prepare("SELECT defect.description, defect.roomname, defect.priority, status.status FROM defect "
                    "LEFT JOIN status ON status.id = defect.status_id ORDER BY defect.id");
    exec(defects);
    QSqlQuery thumbnails(RVLProject::database());
    thumbnails.setForwardOnly(true);
    // Sorted by defect first, so the photos can be merged into the defect loop in one forward pass
    // instead of one query per defect.
    thumbnails.prepare("SELECT photo_info.defect_id, image.thumbnail FROM photo_info JOIN image "
                       "ON image.id = photo_info.image_id ORDER BY photo_info.defect_id, photo_info.pos");
    exec(thumbnails);
    bool moreThumbnails = thumbnails.next();

    int page = 1;
    const auto header = [&] {
        painter.setFont(config->titleFont);
        painter.drawText(QPointF(0, titleLine), RVLPrintTexts::text(16));
    };
    // The page number is captured by reference and read when the footer is drawn, so this has to
    // run before page is raised.
    const auto footer = [&] {
        painter.setFont(config->copyrightFont);
        painter.drawText(QPointF(width / 2, height - footerLine / 4), QString("Seite %1").arg(page));
    };
    // y is the top of the frame, but drawText takes a baseline, hence the added line height. An
    // empty value is shown as a dash, so a field without content still prints something.
    const auto cell = [&](int x, int y, int w, const QString& label, const QString& value) {
        painter.setPen(frame);
        painter.drawRect(QRect(x, y, w, line + 2 * pt));
        painter.setPen(Qt::black);
        painter.setFont(bold);
        // The label is measured in the bold font it is drawn with, so the plain value starts right
        // where it ends.
        const int labelWidth = QFontMetrics(bold, &writer).horizontalAdvance(label);
        painter.drawText(QPointF(x + 2 * pt, y + line), label);
        painter.setFont(plain);
        painter.drawText(QPointF(x + 2 * pt + labelWidth, y + line), value.isEmpty() ? QString(" - ") : value);
    };
    header();
    int y = 2 * titleLine;
    const int bottom = height - 2 * footerLine;
    for (const QVector<QString>& row : rows) {
        if (!defects.next())
            break;
        const int id = row.at(0).toInt();
        QVector<QImage> pictures;
        // The thumbnail query always stands on the first photo not yet used. Its photos are taken
        // while they belong to this defect, and the first of the next defect stays current for the
        // next round. This relies on both queries ascending by defect id and on every photo's
        // defect being in rows.
        while (moreThumbnails && thumbnails.value(0).toInt() == id) {
            QImage picture;
            // A thumbnail that cannot be decoded is left out and takes no space in the row.
            if (picture.loadFromData(thumbnails.value(1).toByteArray()))
                pictures.append(picture);
            moreThumbnails = thumbnails.next();
        }
        int rowHeight = 0;
        // The tallest scaled thumbnail sets the row's height. A 4:3 picture becomes 960 x 720 and
        // a 3:4 one 720 x 960, so a pair of both needs 960. Without photos it stays 0.
        for (const QImage& picture : pictures)
            rowHeight = qMax(rowHeight, picture.size().scaled(box, Qt::KeepAspectRatio).height());
        // This must equal what y advances by below: three cells, one line before the pictures, the
        // pictures and one line after them. If the two drift apart, blocks run into the footer or
        // break too early.
        const int block = 3 * (line + 2 * pt) + 2 * line + rowHeight;
        // The whole block is checked before any of it is drawn, so a defect is not split over two
        // pages. The old page gets its footer before newPage(), since afterwards it can no longer
        // be drawn on.
        if (y + block > bottom) {
            footer();
            writer.newPage();
            ++page;
            header();
            y = 2 * titleLine;
        }
        QTextDocument description;
        // Parsing the HTML is part of the floor's work, although only the plain text is drawn.
        description.setHtml(defects.value(0).toString());
        cell(0, y, width, RVLPrintTexts::text(4) + " " + row.at(1) + ": ", description.toPlainText());
        y += line + 2 * pt;
        cell(0, y, 2 * column, RVLPrintTexts::text(5), row.at(2));
        cell(2 * column, y, column, RVLPrintTexts::text(6), defects.value(1).toString());
        y += line + 2 * pt;
        cell(0, y, column, RVLPrintTexts::text(7), defects.value(3).toString());
        cell(column, y, column, RVLPrintTexts::text(8), defects.value(2).toString());
        cell(2 * column, y, column, RVLPrintTexts::text(9), row.at(4));
        y += line + 2 * pt + line;
        int x = 0;
        for (const QImage& picture : pictures) {
            const QSize size = picture.size().scaled(box, Qt::KeepAspectRatio);
            // Pictures share a bottom edge: in a row 960 high, one of height 720 starts 240 lower.
            painter.drawImage(QRect(x, y + rowHeight - size.height(), size.width(), size.height()), picture);
            x += size.width() + line;
        }
        y += rowHeight + line;
    }
    // The loop writes a footer only when it leaves a page, so the last page gets its own here.
    footer();
    // Ending the painter completes the PDF, so it has to happen before the time is read.
    painter.end();
    *pages = page;
    return msSince(timer);
}

// A plan drawing: a grid of walls, rooms with numbers and a title block.
QImage planPicture(int i)
{
    QImage image(PlanSize, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(QPen(Qt::black, 14));
    // The spacing grows with the plan number, from 457 px for plan 1 to 590 px for plan 20, so no
    // two plans have the same grid.
    for (int x = 100; x < PlanSize.width() - 100; x += 450 + i * 7)
        painter.drawLine(x, 100, x, PlanSize.height() - 400);
    // The grid stops 400 px above the bottom edge, which leaves room for the title block that
    // starts 350 px above it.
    for (int y = 100; y < PlanSize.height() - 400; y += 380 + i * 5)
        painter.drawLine(100, y, PlanSize.width() - 100, y);
    QFont font = painter.font();
    // A size in pixels keeps the lettering independent of the resolution the image reports.
    font.setPixelSize(60);
    painter.setFont(font);
    painter.setPen(QPen(Qt::darkGray, 3));
    // The remainders spread the labels over x from 200 to 4699 and y from 250 to 3049, clear of
    // the title block. Label 10 sits at 1830, 1340.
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

// Each plan is saved as a JPEG in dir and imported from there; the plan records, defects, markers
// and texts then follow by SQL in one transaction. As in generate(), the models know nothing of
// these rows until they are selected again.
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
    // The placeholder :id appears twice, so one bound value fills both the id and the position.
    info.prepare("INSERT INTO plan_info (id, plan_name, plan_index, date, plan_id, pos) "
                 "VALUES (:id, :name, 'B', '2018-03-05', :plan, :id)");
    for (int i = 1; i <= Plans; ++i) {
        info.bindValue(":id", i);
        info.bindValue(":name", QString("Grundriss %1").arg(i));
        // Plan records count from 1 and the list from 0, so record 1 takes the first imported
        // plan.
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
        // Defects go round the plans in turn: defect 20 lands on plan 20 and defect 21 on plan 1
        // again, which makes 15 on each.
        const int plan = (i - 1) % Plans + 1;
        // Markers stay within x 300 to 4499 and y 300 to 2899, so the text 300 lower still lies on
        // the 3536 px high plan.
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
    // beginA4 sets no margins, so this is the page body within the writer's default ones.
    const QSize page = painter.viewport().size();
    for (int i = 1; i <= Plans; ++i) {
        // The painter has already opened the first page, so a new one is needed only from the
        // second plan on.
        if (i > 1)
            writer.newPage();
        QSqlQuery query(RVLProject::database());
        query.prepare("SELECT plan.plan FROM plan_info JOIN plan ON plan.id=plan_info.plan_id WHERE plan_info.id=:id");
        query.bindValue(":id", i);
        // A plan that cannot be read or decoded is skipped after its page was begun, which leaves
        // that page empty and the others in place.
        if (!exec(query) || !query.next())
            continue;
        QImage plan;
        if (!plan.loadFromData(query.value(0).toByteArray()))
            continue;
        // A 5000 x 3536 plan on an upright page is limited by the width, so it fills the upper
        // part of the body at about 0.71 of the width in height.
        const QSize size = plan.size().scaled(page, Qt::KeepAspectRatio);
        painter.drawImage(QRect(QPoint(0, 0), size), plan);
    }
    painter.end();
    return msSince(timer);
}

// The message handler is a plain function and cannot carry state, so it leaves the engine's latest
// timing line here. Each new one replaces the last, so a caller has to copy it before the next
// run.
QString lastTiming;

void captureTiming(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    // Timing lines are kept, other debug output is dropped, and warnings and errors still reach
    // stderr.
    if (QByteArray(context.category) == "ravelund.print.timing")
        lastTiming = message;
    else if (type != QtDebugMsg)
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

// Returns the time of one engine run in milliseconds. The defaults give the compact list with
// photos; the detailed runs pass mode 1 and switch the photos off.
double enginePdf(RVLProject* project, const QList<QVector<QString>>& rows, const QString& path, int printMode = 2,
                 bool photosInList = true, bool plansAsAnnex = false)
{
    // The save dialog would ask before it replaces a file.
    QFile::remove(path);
    // The answer is registered before print() because the save dialog is modal and blocks inside
    // that call. It enters the path in the name field of Qt's own file dialog and accepts it.
    RVLModalAnswerer::instance()->answer([path](QWidget* widget) {
        auto* dialog = qobject_cast<QFileDialog*>(widget);
        dialog->findChild<QLineEdit*>("fileNameEdit")->setText(path);
        // accept() is protected in QFileDialog but public in QDialog; being virtual, the call
        // through the base still runs the file dialog's own version.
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
    // The global points at a local object, so both regular ends of main set it back to null.
    mainWindow = &window;
    RVLProject* project = window.project();
    if (!project->createProject() || !generate(project))
        return 1;
    // The defects were inserted past the model, which has to read them anew.
    project->modelDefect()->select();
    // Replaces the step that would show each finished PDF with one that only reports success, so
    // no viewer opens during the runs.
    RVLPrintDefects::pdfViewer() = [](const QString&) { return true; };
    // The engine's timing lines are debug messages of this category and reach captureTiming only
    // while the category is enabled.
    QLoggingCategory::setFilterRules("ravelund.print.timing.debug=true");
    qInstallMessageHandler(captureTiming);

    QList<QVector<QString>> rows;
    // Field 0 is the defect id, 1 its number, 2 the company and 4 the deadline, as floorCompact
    // reads them. The company is empty, so the floor prints a dash for it.
    for (int i = 1; i <= Defects; ++i)
        rows.append({QString::number(i), QString("%1").arg(i, 4, 10, QChar('0')), "", "0", "05.03.2018", "2"});

    const QString dir = RVLTest::newTempDir();
    int floorPages = 0;
    floorCompact(dir + "/warm.pdf", rows, &floorPages); // warms the file cache
    QList<double> floorMs, engineMs;
    QStringList timings;
    // Floor and engine take turns, so a slow spell of the machine is likelier to hit both. Each
    // run overwrites its file, and the facts printed below come from the last one.
    for (int run = 0; run < 3; ++run) {
        floorMs.append(floorCompact(dir + "/floor.pdf", rows, &floorPages));
        engineMs.append(enginePdf(project, rows, dir + "/liste.pdf"));
        timings.append(lastTiming);
    }
    const double engine = RVLBench::median(engineMs);
    const double floor = RVLBench::median(floorMs);

    std::printf("%d defects, %d photos each, thumbnails in the list; medians of 3\n\n", Defects, PhotosPerDefect);
    std::printf("%-46s %10.0f ms\n", "compact list PDF (engine)", engine);
    std::printf("%-46s %10.0f ms\n", "the same drawn in one pass (floor)", floor);
    std::printf("%-46s %10.2f\n", "ratio", engine / floor);
    std::printf("%-46s %s\n", "engine PDF", RVLBench::pdfFacts(dir + "/liste.pdf").constData());
    std::printf("%-46s %d pages\n", "floor PDF", floorPages);
    std::printf("%-46s %10.1f MB\n", "engine PDF size", QFileInfo(dir + "/liste.pdf").size() / 1e6);
    std::printf("%-46s %10.1f MB\n", "floor PDF size", QFileInfo(dir + "/floor.pdf").size() / 1e6);
    for (const QString& timing : timings)
        std::printf("%-46s %s\n", "passes", qPrintable(timing));

    // "compact" ends here, for profiling the list alone.
    if (app.arguments().contains("compact")) {
        window.project()->closeProject();
        mainWindow = nullptr;
        RVLTest::cleanupEnvironment();
        return 0;
    }

    // The detailed list with its plan annex, in a project of its own.
    project->closeProject();
    // A fresh project has none of the first part's defects, so generatePlans can number its own
    // from 1 again.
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
    QList<double> perPlanMs, barePerPlanMs;
    QString listTiming;
    for (int run = 0; run < 3; ++run) {
        barePerPlanMs.append(barePlans(dir + "/bareplans.pdf") / Plans);
        const double listOnly = enginePdf(project, planRows, dir + "/detailed.pdf", 1, false, false);
        // Copied now, because the run with the annex overwrites lastTiming.
        listTiming = lastTiming;
        const double withPlans = enginePdf(project, planRows, dir + "/detailedplans.pdf", 1, false, true);
        // Subtracting the list alone leaves the cost of the annex: 9,000 ms with plans and 3,000
        // ms without would give 300 ms for each of the 20 plans.
        perPlanMs.append((withPlans - listOnly) / Plans);
    }
    const double perPlanPage = RVLBench::median(perPlanMs);
    const double barePerPlan = RVLBench::median(barePerPlanMs);

    std::printf("\n%d defects, detailed list, plan annex of %d plans of %dx%d px; medians of 3\n\n", PlanDefects,
                Plans, PlanSize.width(), PlanSize.height());
    std::printf("%-46s %10.0f ms\n", "per plan page (engine, both passes)", perPlanPage);
    std::printf("%-46s %10.0f ms\n", "per plan, decoded once, QPdfWriter alone", barePerPlan);
    std::printf("%-46s %10.2f\n", "ratio", perPlanPage / barePerPlan);
    std::printf("%-46s %s\n", "engine PDF with plans", RVLBench::pdfFacts(dir + "/detailedplans.pdf").constData());
    std::printf("%-46s %10.1f MB\n", "engine PDF with plans, size",
                QFileInfo(dir + "/detailedplans.pdf").size() / 1e6);
    std::printf("%-46s %10.1f MB\n", "QPdfWriter-alone PDF size", QFileInfo(dir + "/bareplans.pdf").size() / 1e6);
    std::printf("%-46s %s\n", "passes without annex", qPrintable(listTiming));
    // The last engine run was one with the annex, so lastTiming still holds its line.
    std::printf("%-46s %s\n", "passes with annex", qPrintable(lastTiming));

    window.project()->closeProject();
    mainWindow = nullptr;
    RVLTest::cleanupEnvironment();
    return 0;
}
