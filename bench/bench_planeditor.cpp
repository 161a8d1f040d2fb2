// The plan editor on a 5000 x 3500 plan with 2,000 defects, each with a
// marker and a marker text. Prints, in one run, OK after every marker was
// moved against 2,000 position updates through one prepared statement, each
// committed alone, and opening the editor against loading the plan into
// the scene.

#include "RVLBench.h"
#include "RVLTestSupport.h"

#include "app/RVLGlobals.h"
#include "plans/RVLMarkerItem.h"
#include "plans/RVLPlanEditor.h"
#include "plans/RVLPlanGraphicsScene.h"
#include "plans/RVLPlanGraphicsView.h"
#include "project/RVLProject.h"
#include "project/RVLSqlTableModel.h"

#include <QElapsedTimer>
#include <QPushButton>
#include <QSqlQuery>

#include <cstdio>
#include <memory>

namespace {

// One defect, one marker and one marker text are made per item, so this is also the number of
// positions OK has to store.
const int Items = 2000;
const QSize PlanSize(5000, 3500);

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
        defects->setData(row, "number", QString::number(i + 1), Qt::EditRole);
        // The id is read from the model row before the rows are submitted; the markers below refer
        // to the defects by these ids, in the same order.
        defectIds.append(defects->data(row, "id", Qt::EditRole).toInt());
    }
    if (!defects->submitAll(true))
        return 1;
    // For a height of 3500 this is 3500 / 600 * 0.09 = 0.525. The texts take the same value
    // without the 0.09, about 5.83.
    const double scale = PlanSize.height() / 600.0 * 0.09;
    for (int i = 0; i < Items; ++i) {
        // The remainder keeps x between 100 and 4899 and y between 100 and 3399, inside the plan;
        // the text 60 pixels lower ends at 3459 at most. Item 50 gives 4850 % 4800 = 50, so x =
        // 150.
        const double x = 100 + (i * 97) % 4800;
        const double y = 100 + (i * 61) % 3300;
        project.appendMarker(1 + i % 4, x, y, scale, 0, "#ffff00", "#000000", 9.0, 160, 512, 1, defectIds.at(i));
        project.appendMarkerText(x, y + 60, scale / 0.09, 0, 0, 0, QString("<p>%1: Riss im Putz</p>").arg(i + 1),
                                 "#000000", 0, "Arial", 12, 1, defectIds.at(i));
    }
    // The defects were submitted first, so the rows written here refer to defects already stored.
    if (!project.modelMarker()->submitAll(true) || !project.modelMarkerText()->submitAll(true))
        return 1;
    QPixmap plan(PlanSize);
    plan.fill(QColor("#f4f4f0"));

    // Loading the plan as every caller does before it opens the editor.
    QElapsedTimer timer;
    RVLBench::ShownPlan caller(&project, plan, defectIds.first());
    timer.start();
    caller.load();
    const double loadMs = RVLBench::msSince(timer);

    timer.restart();
    auto editor = std::make_unique<RVLPlanEditor>(&caller.scene, &project, 1, plan, defectIds.first(), true, false,
                                                  nullptr);
    editor->show();
    // show() posts the first paint as an event. Handling events before the clock is read puts that
    // paint into the opening time.
    QCoreApplication::processEvents();
    const double openMs = RVLBench::msSince(timer);

    // Every marker moved, as a drag of the whole selection would.
    const QList<RVLMarkerItem*> markers = caller.scene.markerItems();
    // Moved before the restart, so the time for OK holds the storing and not the moving.
    for (RVLMarkerItem* marker : markers)
        marker->moveBy(25, 15);
    timer.restart();
    // click() runs the connected slots before it returns, so the next line reads the time after OK
    // has done its work.
    editor->findChild<QPushButton*>("pbOk")->click();
    const double okMs = RVLBench::msSince(timer);
    // Has to be read before the editor is destroyed on the next line. The markers belong to the
    // caller's scene and are still needed for the updates below.
    const bool accepted = editor->result() == QDialog::Accepted;
    editor.reset();

    QSqlQuery update(RVLProject::database());
    update.prepare("UPDATE marker SET pos_x = :x, pos_y = :y WHERE id = :id");
    timer.restart();
    int updated = 0;
    for (RVLMarkerItem* marker : markers) {
        // One pixel beyond the item's position, so that the statement writes a new value even
        // where OK has already stored the moved one.
        update.bindValue(":x", marker->pos().x() + 1);
        update.bindValue(":y", marker->pos().y() + 1);
        update.bindValue(":id", marker->markerId);
        // Failed updates are left out, so the printed count tells whether the comparison rests on
        // the full number of statements.
        updated += update.exec() ? 1 : 0;
    }
    const double statementMs = RVLBench::msSince(timer);

    std::printf("markers moved: %d, OK accepted: %s, statements run: %d\n", int(markers.size()),
                accepted ? "yes" : "no", updated);
    // A ratio below 1 means that OK stored the markers faster than the single updates did.
    std::printf("OK after moving all markers: %8.1f ms   prepared updates, each committed: %8.1f ms   ratio %6.2f\n",
                okMs, statementMs, okMs / statementMs);
    std::printf("opening the editor:          %8.1f ms   loading the plan into the scene: %8.1f ms   ratio %6.2f\n",
                openMs, loadMs, openMs / loadMs);
    project.closeProject();
    RVLTest::cleanupEnvironment();
    return 0;
}
