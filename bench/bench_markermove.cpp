// Moves the markers and marker texts of one plan entry onto a new picture
// size (RVLProject::repositionMarkers) in a project of 20,000 markers and
// 20,000 marker texts, half of them on that entry, and prints the time
// beside its fair floor measured in the same run: the two UPDATE
// statements in a transaction and both models read again, which leaves the
// file moved and the models showing it. Once with nothing pending, once
// with 1,000 removals of the entry's rows pending in each model, as a
// defect editor under the plan list holds them; the move keeps them
// pending, the floor drops them. Medians of three rounds.

#include "RVLBench.h"
#include "RVLTestSupport.h"

#include "project/RVLProject.h"
#include "project/RVLSqlTableModel.h"

#include <QElapsedTimer>
#include <QModelIndex>
#include <QSqlQuery>

#include <cstdio>

namespace {

const int PerEntry = 10000;
const int Pending = 1000;
const int Rounds = 3;

using RVLBench::exec;

bool populate(RVLProject& project)
{
    QSqlDatabase& db = RVLProject::database();
    project.beginTransaction();
    QSqlQuery marker(db), text(db);
    marker.prepare("INSERT INTO marker (id, type, pos_x, pos_y, scale_factor, transform_point_x, "
                   "transform_point_y, plan_info_id, defect_id) VALUES (:id, 1, 100, 80, 1, 5, 5, :entry, :id)");
    text.prepare("INSERT INTO marker_text (id, pos_x, pos_y, scale_factor, text, plan_info_id, defect_id) "
                 "VALUES (:id, 100, 80, 1, 'T', :entry, :id)");
    for (int id = 1; id <= 2 * PerEntry; ++id) {
        const int entry = id <= PerEntry ? 1 : 2;
        for (QSqlQuery* query : {&marker, &text}) {
            query->bindValue(":id", id);
            query->bindValue(":entry", entry);
            if (!exec(*query))
                return false;
        }
    }
    return project.endTransaction();
}

void removePending(RVLProject& project)
{
    for (RVLSqlTableModel* model : {project.modelMarker(), project.modelMarkerText()}) {
        for (int id = 1; id <= Pending; ++id)
            model->removeRows(model->rowById(id), 1, QModelIndex());
    }
}

// The floor: the statements alone, and the models read again.
bool floorMove(RVLProject& project, double factor)
{
    QSqlQuery query(RVLProject::database());
    project.beginTransaction();
    for (const char* table : {"marker", "marker_text"}) {
        query.prepare(QString("UPDATE %1 SET pos_x = (pos_x + IFNULL(transform_point_x, 0)) * :f "
                              "- IFNULL(transform_point_x, 0), pos_y = (pos_y + IFNULL(transform_point_y, 0)) * :f "
                              "- IFNULL(transform_point_y, 0), scale_factor = scale_factor * :f "
                              "WHERE plan_info_id = 1")
                          .arg(QLatin1String(table)));
        query.bindValue(":f", factor);
        if (!exec(query))
            return false;
    }
    if (!project.endTransaction())
        return false;
    for (RVLSqlTableModel* model : {project.modelMarker(), project.modelMarkerText()}) {
        model->select();
        model->fetch_all();
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    RVLTest::prepareEnvironment();
    QApplication app(argc, argv);
    RVLTest::initApplication();

    RVLProject project;
    if (!project.createProject() || !populate(project))
        return 1;
    for (RVLSqlTableModel* model : {project.modelMarker(), project.modelMarkerText()}) {
        model->select();
        model->fetch_all();
    }

    QList<double> moveMs, floorMs, pendingMoveMs, pendingFloorMs;
    QElapsedTimer timer;
    QSqlError error;
    // Each round halves and then doubles, so that the values stay put.
    for (int i = 0; i < Rounds; ++i) {
        timer.start();
        if (!project.repositionMarkers(1, QSize(1000, 800), QSize(500, 400), &error))
            return 1;
        moveMs.append(RVLBench::msSince(timer));
        timer.start();
        if (!floorMove(project, 2.0))
            return 1;
        floorMs.append(RVLBench::msSince(timer));

        removePending(project);
        timer.start();
        if (!project.repositionMarkers(1, QSize(1000, 800), QSize(500, 400), &error))
            return 1;
        pendingMoveMs.append(RVLBench::msSince(timer));
        if (project.modelMarker()->pendingRows().size() != Pending) {
            std::fprintf(stderr, "the pending removals are gone\n");
            return 1;
        }
        timer.start();
        if (!floorMove(project, 2.0))
            return 1;
        pendingFloorMs.append(RVLBench::msSince(timer));
    }

    std::printf("%d markers and %d marker texts, %d of each on the moved plan entry\n", 2 * PerEntry, 2 * PerEntry,
                PerEntry);
    std::printf("%-52s %10s %24s\n", "", "median ms", "all ms");
    const auto row = [](const char* name, const QList<double>& ms) {
        QStringList all;
        for (double value : ms)
            all.append(QString::number(value, 'f', 1));
        std::printf("%-52s %10.1f %24s\n", name, RVLBench::median(ms), qPrintable(all.join(' ')));
    };
    row("repositionMarkers, nothing pending", moveMs);
    row("floor: two UPDATEs, both models read again", floorMs);
    row("repositionMarkers, 1,000 removals pending in each", pendingMoveMs);
    row("floor, the pending removals dropped", pendingFloorMs);
    std::printf("ratio nothing pending: move / floor: %.2f\n", RVLBench::median(moveMs) / RVLBench::median(floorMs));
    std::printf("ratio removals pending: move / floor: %.2f\n",
                RVLBench::median(pendingMoveMs) / RVLBench::median(pendingFloorMs));

    project.closeProject();
    RVLTest::cleanupEnvironment();
    return 0;
}
