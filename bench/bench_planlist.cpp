// The plan list with 20 plans of 5000 x 3500 pixels, each with 2,000
// markers and 2,000 marker texts. Prints, in one run, the time from a
// change of the current row to the repainted preview against its fair
// floor: decoding the plan at the size the preview shows
// (QImageReader::setScaledSize) and showing the same markers and texts as
// plain Qt graphics items in a view of the same size and render hints, from
// rows already in memory. Also the time against decoding the stored JPEG in full, and the
// time per row change and the growth of resident memory while browsing all
// 20 plans twice.

#include "RVLBench.h"
#include "RVLTestSupport.h"

#include "plans/RVLMarkerItem.h"
#include "plans/RVLPlanGraphicsView.h"
#include "plans/RVLPlanInfoDialog.h"
#include "project/RVLProject.h"
#include "project/RVLSqlTableModel.h"
#include "widgets/RVLTableView.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QGraphicsItemGroup>
#include <QGraphicsPathItem>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QGraphicsView>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>
#include <QSqlQuery>

#include <algorithm>
#include <cstdio>

namespace {

// The plans share one set of marker positions, so a row change swaps the plan picture while the
// number of items stays the same.
const int Plans = 20;
const int Items = 2000;
const QSize PlanSize(5000, 3500);

double residentMb()
{
    // The VmRSS line of the Linux process status is in kilobytes, so 204800 becomes 200 MB.
    return RVLBench::statusKb("VmRSS:") / 1024.0;
}

// A drawn plan: walls and a grid, so its JPEG is not trivially small.
QImage drawnPlan(int number)
{
    QImage image(PlanSize, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(QPen(Qt::lightGray, 2));
    // One line every 50 pixels gives 100 vertical and 70 horizontal lines.
    for (int x = 0; x < PlanSize.width(); x += 50)
        painter.drawLine(x, 0, x, PlanSize.height());
    for (int y = 0; y < PlanSize.height(); y += 50)
        painter.drawLine(0, y, PlanSize.width(), y);
    painter.setPen(QPen(Qt::black, 14));
    // The remainders keep the rooms inside the picture: the right edge is at most 4399 + 500 =
    // 4899 and the lower edge at most 2999 + 400 = 3399. The number shifts the rooms by 41 pixels
    // per plan, so the first one starts at x = 100 on plan 0 and at 141 on plan 1.
    for (int i = 0; i < 60; ++i)
        painter.drawRect(QRect(100 + (i * 373 + number * 41) % 4300, 100 + (i * 211) % 2900, 500, 400));
    painter.setFont(QFont("Arial", 60));
    painter.drawText(200, 200, QString("Grundriss %1").arg(number));
    return image;
}

// Where an item sits, in plan pixels and degrees. It is filled by position from a query, so the
// order of the fields must stay that of PlacementColumns; swapping two of them would still compile
// and draw the items in wrong places.
struct Placement
{
    double scale, rotation, originX, originY, x, y;

    // The item keeps these values apart and combines them when it is drawn, so the order of the
    // four calls does not matter.
    void apply(QGraphicsItem* item) const
    {
        item->setScale(scale);
        item->setRotation(rotation);
        item->setTransformOriginPoint(originX, originY);
        item->setPos(x, y);
    }
};

// One marker as the floor needs it, already converted from the database. It is filled by position:
// the type, color1 as fill, color2 as outline, the line width, then the placement.
struct MarkerRow
{
    int type;
    QColor fill, outline;
    double lineWidth;
    Placement placement;
};

// One marker text as the floor needs it, filled by position like MarkerRow, with the HTML before
// the placement.
struct TextRow
{
    QString html;
    Placement placement;
};

// Reads six columns in a row starting at first, from the record the query stands on. The marker
// query passes 4 and uses columns 4 to 9; the text query passes 1 and uses 1 to 6.
Placement placementOf(const QSqlQuery& query, int first)
{
    return {query.value(first).toDouble(),     query.value(first + 1).toDouble(), query.value(first + 2).toDouble(),
            query.value(first + 3).toDouble(), query.value(first + 4).toDouble(), query.value(first + 5).toDouble()};
}

// Both queries for the floor insert this list at their end, and placementOf reads it by position.
// A new column put in front of it in a query also needs a new first index.
const char* const PlacementColumns = "scale_factor, rotation_angle, transform_point_x, transform_point_y, pos_x, pos_y";

// The floor: the plan decoded at the size the view shows it, scaled back
// into plan pixels, and the same markers (their path items) and texts as
// plain graphics items.
void showPlain(QGraphicsView& view, const QByteArray& data, const QList<MarkerRow>& markers,
               const QList<TextRow>& texts)
{
    QGraphicsScene* scene = view.scene();
    // Deletes the items of the run before. As the caller's clock is already running, this clearing
    // counts towards the floor, just as replacing the old plan counts towards the dialog's time.
    scene->clear();
    // The reader holds a pointer to the buffer and reads from it until read() is done, so the
    // buffer is declared before it and outlives it.
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    // The largest size with the plan's proportions that fits the viewport: 5000 x 3500 in a
    // viewport of 800 x 700 gives 800 x 560.
    const QSize shown = size.scaled(view.viewport()->size(), Qt::KeepAspectRatio);
    // Must be set before read(), so that the image comes out at the small size and no full-size
    // picture is built first.
    reader.setScaledSize(shown);
    QGraphicsPixmapItem* picture = scene->addPixmap(QPixmap::fromImage(reader.read()));
    // Stretches the small picture back to the plan's own size, because the markers and texts are
    // placed in plan pixels. With 800 pixels shown of 5000 the factor is 6.25.
    picture->setTransform(
        QTransform::fromScale(double(size.width()) / shown.width(), double(size.height()) / shown.height()));
    for (const MarkerRow& row : markers) {
        auto* marker = new QGraphicsItemGroup;
        auto* shape = new QGraphicsPathItem(createMarkerShapePath(row.type));
        // Types 2 and 4 are drawn without an outline; the other types use the row's outline colour
        // and line width.
        shape->setPen(row.type == 2 || row.type == 4 ? QPen(Qt::NoPen) : QPen(row.outline, row.lineWidth));
        shape->setBrush(row.fill);
        marker->addToGroup(shape);
        auto* status = new QGraphicsPathItem(createMarkerStatusPath(row.type));
        status->setPen(Qt::NoPen);
        status->setBrush(QColor(Qt::red));
        marker->addToGroup(status);
        // Type 4 has a second shape, so its group holds three paths where the other types hold
        // two.
        if (row.type == 4) {
            auto* cross = new QGraphicsPathItem(createMarkerShapePath2(row.type));
            cross->setBrush(QColor(Qt::black));
            marker->addToGroup(cross);
        }
        // Comes after the paths were added. addToGroup keeps a path where it stands in the scene,
        // so with a group already scaled and moved the paths would be converted to stay at the
        // origin and not follow the placement.
        row.placement.apply(marker);
        scene->addItem(marker);
    }
    for (const TextRow& row : texts) {
        QGraphicsTextItem* text = scene->addText(QString());
        text->setHtml(row.html);
        row.placement.apply(text);
        // The width is measured without a limit first. Texts wider than 200 wrap at 200, while
        // narrower ones keep their natural width through -1. The limit is in the item's own units,
        // before its scale.
        text->setTextWidth(text->boundingRect().width() > 200 ? 200 : -1);
    }
    // Markers and texts can reach beyond the plan, so the rectangle is taken from the items and
    // not from the picture; fitInView then shows them in full.
    scene->setSceneRect(scene->itemsBoundingRect());
    view.fitInView(scene->sceneRect(), Qt::KeepAspectRatio);
    // repaint() paints before it returns, which update() would not, so the caller's clock includes
    // the drawing.
    view.viewport()->repaint();
}

} // namespace

int main(int argc, char** argv)
{
    RVLTest::prepareEnvironment();
    QApplication app(argc, argv);
    RVLTest::initApplication();

    RVLProject project;
    if (!project.createProject())
        return 1;
    const QString folder = RVLTest::newTempDir();
    RVLSqlTableModel* plans = project.modelPlanInfo();
    QList<int> planInfoIds;
    QList<int> planIds;
    for (int p = 0; p < Plans; ++p) {
        const QString file = folder + QString("/plan%1.png").arg(p);
        if (!drawnPlan(p).save(file, "PNG", 1))
            return 1;
        // The picture goes through the project from a file, as a plan does. The file is deleted at
        // the end of the round, so the temporary folder holds one plan at a time.
        const int planId = project.createPlanFromImage(file, -1, false, -1);
        const int row = project.appendPlanInfo(planId, QString("Plan %1").arg(p, 2, 10, QChar('0')), "", QDate());
        if (planId < 0 || row < 0)
            return 1;
        planInfoIds.append(plans->data(row, "id", Qt::EditRole).toInt());
        planIds.append(planId);
        if (!plans->submitAll(true))
            return 1;
        QFile::remove(file);
    }

    RVLSqlTableModel* defects = project.modelDefect();
    QList<int> defectIds;
    for (int i = 0; i < Items; ++i) {
        const int row = project.appendDefect();
        defects->setData(row, "number", QString::number(i + 1), Qt::EditRole);
        defects->setData(row, "description", QString("Riss im Putz %1").arg(i), Qt::EditRole);
        defects->setData(row, "status_id", 1 + i % 8, Qt::EditRole);
        defectIds.append(defects->data(row, "id", Qt::EditRole).toInt());
    }
    if (!defects->submitAll(true))
        return 1;
    // The first plan's rows through the project, the other plans' as copies
    // made in SQL (appending 80,000 rows through the models takes long).
    const double scale = PlanSize.height() / 600.0 * 0.09;
    for (int i = 0; i < Items; ++i) {
        const double x = 100 + (i * 97) % 4800;
        const double y = 100 + (i * 61) % 3300;
        // The angle grows in steps of 15 degrees from 0 to 345 and starts again every 24 markers,
        // so the drawing includes rotated shapes.
        project.appendMarker(1 + i % 4, x, y, scale, (i % 24) * 15.0, "#ffff00", "#000000", 9.0, 160, 512,
                             planInfoIds.at(0), defectIds.at(i));
        project.appendMarkerText(x, y + 60, scale / 0.09, 0, 0, 0, QString("<p>%1: Riss im Putz</p>").arg(i + 1),
                                 "#000000", i % 8, "Arial", 12, planInfoIds.at(0), defectIds.at(i));
    }
    if (!project.modelMarker()->submitAll(true) || !project.modelMarkerText()->submitAll(true))
        return 1;
    // The column names are asked from the database and not written here, so a column added to
    // either table is copied too. Leaving out id lets the database give each copy a new one, and
    // plan_info_id is set by the copy itself.
    for (const char* table : {"marker", "marker_text"}) {
        QSqlQuery columns(RVLProject::database());
        if (!columns.exec(QString("PRAGMA table_info(%1)").arg(table)))
            return 1;
        QStringList copied;
        while (columns.next())
            if (columns.value(1).toString() != "id" && columns.value(1).toString() != "plan_info_id")
                copied.append(columns.value(1).toString());
        const QString list = copied.join(", ");
        // Starts at 1, as plan 0 holds the originals. The 19 rounds add 2,000 rows each per table,
        // 76,000 in both together.
        for (int p = 1; p < Plans; ++p) {
            QSqlQuery copy(RVLProject::database());
            // The same list names the target and the source columns, so they match in order, and
            // the new plan's id fills the last one. The condition picks the rows of the first plan
            // alone; without it, each round would also copy the copies made before.
            copy.prepare(QString("INSERT INTO %1 (%2, plan_info_id) SELECT %2, :plan FROM %1 WHERE plan_info_id = :first")
                             .arg(table, list));
            copy.bindValue(":plan", planInfoIds.at(p));
            copy.bindValue(":first", planInfoIds.at(0));
            if (!RVLBench::exec(copy))
                return 1;
        }
    }
    // The copies were written past the models, which show them only after reading the tables
    // again.
    project.modelMarker()->select();
    project.modelMarkerText()->select();

    // Decoding alone: the stored bytes of plan 0, read once.
    const QByteArray stored = project.getPlanData(planIds.at(0));
    const double decodeMs = RVLBench::fastest(3, [&] {
        QPixmap pixmap;
        pixmap.loadFromData(stored);
    });
    // The same plan through the project, reading included, to tell the cost of fetching it from
    // the cost of decoding it.
    const double readAndDecodeMs = RVLBench::fastest(3, [&] { project.getPlanPixmap(planIds.at(0)); });

    RVLPlanInfoDialog dialog(&project, -1, nullptr);
    dialog.init();
    dialog.resize(1600, 1000);
    dialog.show();
    // Lets the first layout and paint happen now, so they do not fall into the first timed row
    // change.
    QCoreApplication::processEvents();
    auto* table = dialog.findChild<RVLTableView*>("tvPlanInfo");
    auto* view = dialog.findChild<RVLPlanGraphicsView*>("gvPlan");
    // The time covers what the row change does before setCurrentRow returns, plus one forced
    // paint. No events are handled here, so work put off to the event loop would not be counted.
    const auto showRow = [&](int row) {
        QElapsedTimer timer;
        timer.start();
        table->setCurrentRow(row);
        view->viewport()->repaint();
        return RVLBench::msSince(timer);
    };

    // The floor's rows, read before it is timed, as the dialog's models
    // hold theirs.
    QList<MarkerRow> markerRows;
    QList<TextRow> textRows;
    {
        QSqlQuery query(RVLProject::database());
        query.prepare(QString("SELECT type, color1, color2, linewidth, %1 FROM marker WHERE plan_info_id = :plan")
                          .arg(PlacementColumns));
        query.bindValue(":plan", planInfoIds.at(0));
        if (!RVLBench::exec(query))
            return 1;
        while (query.next())
            markerRows.append({query.value(0).toInt(), QColor(query.value(1).toString()),
                               QColor(query.value(2).toString()), query.value(3).toDouble(), placementOf(query, 4)});
        query.prepare(QString("SELECT text, %1 FROM marker_text WHERE plan_info_id = :plan").arg(PlacementColumns));
        query.bindValue(":plan", planInfoIds.at(0));
        if (!RVLBench::exec(query))
            return 1;
        while (query.next())
            textRows.append({query.value(0).toString(), placementOf(query, 1)});
    }
    const QByteArray otherStored = project.getPlanData(planIds.at(1));
    QGraphicsScene plainScene;
    QGraphicsView plainView(&plainScene);
    // Drawn as the preview draws (antialiased), so that only the items differ.
    plainView.setRenderHints(view->renderHints());
    // The floor decodes to the size of its viewport, so a view of another size would decode and
    // paint another number of pixels than the preview.
    plainView.resize(view->size());
    plainView.show();
    // The view gets its final layout here; showPlain depends on the viewport size from its first
    // call on.
    QCoreApplication::processEvents();

    // Row 0 against row 1 and back: each change loads a plan. The floor
    // alternates the same way, each run beside one of the dialog's.
    QList<double> rowChanges, floors;
    // The untimed change to row 1 makes sure that the timed one really changes the plan; setting
    // row 0 while it is current would load nothing. The floor draws the other plan first for the
    // same reason. Its rows serve both plans, as the copies have the same contents.
    for (int i = 0; i < 3; ++i) {
        showRow(1);
        rowChanges.append(showRow(0));
        showPlain(plainView, otherStored, markerRows, textRows);
        QElapsedTimer timer;
        timer.start();
        showPlain(plainView, stored, markerRows, textRows);
        floors.append(RVLBench::msSince(timer));
    }
    const double rowChangeMs = RVLBench::median(rowChanges);
    const double floorMs = RVLBench::median(floors);
    // Row 0 was shown last in both views, so the two counts are for the same plan.
    const int itemsShown = view->scene()->items().size();
    // The four marker types occur 500 times each: 1,500 groups with two paths and 500 with three
    // make 6,500 items. With 2,000 texts and the picture that is 8,501.
    const int plainItemsShown = plainScene.items().size();

    const double rssBefore = residentMb();
    double browseMs = 0;
    double rssAfterFirst = 0;
    for (int pass = 0; pass < 2; ++pass) {
        for (int row = 0; row < Plans; ++row) {
            // Row 0 is current at the start, so a pass runs from row 1 to 19 and ends on row 0, as
            // 20 % 20 = 0. Each step is thereby a real change, in the second pass too.
            const int next = (row + 1) % Plans;
            const double ms = showRow(next);
            // The second pass alone is timed, after each plan has been shown once; the first
            // serves the memory figures.
            if (pass == 1)
                browseMs += ms;
        }
        if (pass == 0)
            rssAfterFirst = residentMb();
    }
    const double rssAfter = residentMb();

    std::printf("plans: %d of %dx%d, each with %d markers and %d texts; items in the preview: %d\n", Plans,
                PlanSize.width(), PlanSize.height(), Items, Items, itemsShown);
    std::printf("decoding the stored JPEG (%.1f MB): %8.1f ms   with reading it from the file: %8.1f ms\n",
                stored.size() / 1048576.0, decodeMs, readAndDecodeMs);
    std::printf("floor: scaled decode and %d plain items, repainted (medians of 3): %8.1f ms\n", plainItemsShown,
                floorMs);
    std::printf("row change to repainted preview (median of 3):  %8.1f ms   ratio to the floor: %5.2f   "
                "to decoding alone: %5.2f\n",
                rowChangeMs, rowChangeMs / floorMs, rowChangeMs / decodeMs);
    std::printf("browsing %d plans: %8.1f ms per row change   ratio to the floor: %5.2f   to decoding alone: %5.2f\n",
                Plans, browseMs / Plans, browseMs / Plans / floorMs, browseMs / Plans / decodeMs);
    // The growth of the second pass is the telling one: memory taken once, on first showing a
    // plan, appears in the first pass, while memory lost at each change appears in both.
    std::printf("resident memory: %.0f MB before browsing, %.0f MB after one pass, %.0f MB after two "
                "(growth %.0f MB, second pass %.0f MB)\n",
                rssBefore, rssAfterFirst, rssAfter, rssAfter - rssBefore, rssAfter - rssAfterFirst);
    // The dialog works on the project, so it is closed before the project is.
    dialog.close();
    project.closeProject();
    RVLTest::cleanupEnvironment();
    return 0;
}
