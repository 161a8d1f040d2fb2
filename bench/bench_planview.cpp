// A 5000 x 3500 plan with 2,000 markers of all four types and 2,000 marker
// texts, shown in a 1600 x 1000 plan view. Prints, in one run, loading the
// plan's items against reading the same rows with one query each, and a
// full repaint against a repaint of the bare plan picture.

#include "RVLBench.h"
#include "RVLTestSupport.h"

#include "plans/RVLPlanEditor.h"
#include "plans/RVLPlanGraphicsScene.h"
#include "plans/RVLPlanGraphicsView.h"
#include "project/RVLProject.h"
#include "project/RVLSqlTableModel.h"

#include <QElapsedTimer>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

const int Items = 2000;
const QSize PlanSize(5000, 3500);

// A table name cannot be a bound value, so it is put into the SQL text, while the plan id is
// bound. Returns the number of rows, or -1 when the query fails.
int readRows(const char* table)
{
    QSqlQuery query(RVLProject::database());
    query.setForwardOnly(true);
    query.prepare(QString("SELECT * FROM %1 WHERE plan_info_id = :plan").arg(table));
    query.bindValue(":plan", 1);
    if (!query.exec())
        return -1;
    int rows = 0;
    const int columns = query.record().count();
    while (query.next()) {
        // Fetching each column makes the driver deliver the values too, so the yardstick covers
        // reading the data and not just stepping through rows.
        for (int c = 0; c < columns; ++c)
            query.value(c);
        ++rows;
    }
    return rows;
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
    RVLSqlTableModel* defects = project.modelDefect();
    QList<int> defectIds;
    for (int i = 0; i < Items; ++i) {
        const int row = project.appendDefect();
        defects->setData(row, "number", QString::number(i + 1).rightJustified(4, '0'), Qt::EditRole);
        defects->setData(row, "description", QString("Riss im Putz neben der Tür %1").arg(i), Qt::EditRole);
        defects->setData(row, "status_id", 1 + i % 8, Qt::EditRole);
        // The ids are collected in loop order, so defectIds.at(i) later ties marker i and text i
        // to defect i.
        defectIds.append(defects->data(row, "id", Qt::EditRole).toInt());
    }
    if (!defects->submitAll(true))
        return 1;
    // For the 3500 px high plan this gives 3500 / 600 * 0.09 = 0.525. The texts below take scale /
    // 0.09, about 5.83.
    const double scale = PlanSize.height() / 600.0 * 0.09;
    for (int i = 0; i < Items; ++i) {
        // The remainders scatter the markers but keep them on the plan: x stays in 100 to 4899 and
        // y in 100 to 3399, so a text 60 lower still ends up above 3500. Marker 50 lands at x =
        // 150, y = 3150.
        const double x = 100 + (i * 97) % 4800;
        const double y = 100 + (i * 61) % 3300;
        project.appendMarker(1 + i % 4, x, y, scale, (i % 24) * 15.0, "#ffff00", "#000000", 9.0, 160, 512, 1,
                             defectIds.at(i));
        project.appendMarkerText(x, y + 60, scale / 0.09, 0, 0, 0,
                                 QString("<p><span style=\"font-family:'Arial'; font-size:12pt;\">%1: Riss im "
                                         "Putz neben der Tür</span></p>")
                                     .arg(i + 1),
                                 "#000000", i % 8, "Arial", 12, 1, defectIds.at(i));
    }
    // readRows queries the database itself, so the rows must be submitted before anything is
    // timed.
    if (!project.modelMarker()->submitAll(true) || !project.modelMarkerText()->submitAll(true))
        return 1;

    QPixmap plan(PlanSize);
    plan.fill(QColor("#f4f4f0"));

    int loaded = 0;
    // A new ShownPlan is built inside the timed code, so each load starts with an empty scene;
    // building and destroying it count towards the time.
    const double loadMs = RVLBench::fastest(3, [&] {
        RVLBench::ShownPlan shown(&project, plan, defectIds.at(7));
        shown.view.resize(1600, 1000);
        shown.load();
        loaded = shown.scene.items().size();
    });
    int read = 0;
    const double queryMs = RVLBench::fastest(3, [&] { read = readRows("marker") + readRows("marker_text"); });

    RVLBench::ShownPlan full(&project, plan, defectIds.at(7));
    full.load();
    // load() is not called on this one, which leaves the plan picture without markers and texts.
    RVLBench::ShownPlan bare(&project, plan, 0);
    for (RVLBench::ShownPlan* shown : {&full, &bare}) {
        shown->view.resize(1600, 1000);
        shown->view.show();
        // The scale is worked out from the viewport's current size, so fitting has to follow the
        // resize.
        shown->view.fitInView(shown->scene.sceneRect(), Qt::KeepAspectRatio);
    }
    // Pending show, resize and paint events are handled here, so they do not fall into the first
    // timed grab.
    QCoreApplication::processEvents();
    // grab() paints at once into a pixmap, whereas update() would only schedule a repaint and
    // leave nothing to time.
    const double fullMs = RVLBench::fastest(5, [&] { full.view.viewport()->grab(); });
    const double bareMs = RVLBench::fastest(5, [&] { bare.view.viewport()->grab(); });

    std::printf("items in the scene: %d (plan, markers with their parts, texts); rows read: %d\n", loaded, read);
    std::printf("loading markers and texts: %8.1f ms   one query per table: %8.1f ms   ratio %6.1f\n", loadMs,
                queryMs, loadMs / queryMs);
    std::printf("full repaint 1600x1000:    %8.1f ms   bare plan picture:   %8.1f ms   ratio %6.1f\n", fullMs,
                bareMs, fullMs / bareMs);
    project.closeProject();
    RVLTest::cleanupEnvironment();
    return 0;
}
