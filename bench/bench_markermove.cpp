// Moves the markers and marker texts of one plan entry onto a new picture
// size (RVLProject::repositionMarkers) in a project of 20,000 markers and
// 20,000 marker texts, half of them on that entry, and prints the time
// beside its fair floor measured in the same run: the two UPDATE
// statements in a transaction and both models read again, which leaves the
// file moved and the models showing it. Once with nothing pending, once
// with 1,000 removals of the entry's rows pending in each model, as a
// defect editor under the plan list holds them; the move keeps them
// pending, the floor drops them. Medians of three rounds.
//
// Then the shrinking of 500 plan pictures, 20 markers and 20 texts on
// each plan (RVLProject::downsizePlans, a transaction per plan) beside the
// same shrinking of the same plans without markers: the markers cost their
// statements and one reading of the models, not one per plan.

#include "RVLBench.h"
#include "RVLTestSupport.h"

#include "project/RVLProject.h"
#include "project/RVLSqlTableModel.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QImage>
#include <QModelIndex>
#include <QSqlQuery>

#include <cstdio>

namespace {

const int PerEntry = 10000;
const int Pending = 1000;
const int Rounds = 3;
const int Plans = 500;
const int ItemsPerPlan = 20;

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

// Plans stored directly, a small picture each with one plan entry, and
// ItemsPerPlan markers and texts on each when withItems.
bool populatePlans(RVLProject& project, bool withItems, QList<int>* ids)
{
    QImage picture(200, 150, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "JPEG");
    QSqlDatabase& db = RVLProject::database();
    project.beginTransaction();
    QSqlQuery plan(db), entry(db), marker(db), text(db);
    plan.prepare("INSERT INTO plan (id, plan, plan_ct, plan_width, plan_height, thumbnail, thumbnail_ct, "
                 "thumbnail_width, thumbnail_height) VALUES (:id, :plan, 'image/jpeg', 200, 150, :plan, "
                 "'image/jpeg', 200, 150)");
    entry.prepare("INSERT INTO plan_info (id, plan_name, plan_id, pos) VALUES (:id, 'EG', :id, :id)");
    marker.prepare("INSERT INTO marker (id, type, pos_x, pos_y, scale_factor, plan_info_id, defect_id) "
                   "VALUES (:id, 1, 100, 80, 1, :entry, :id)");
    text.prepare("INSERT INTO marker_text (id, pos_x, pos_y, scale_factor, text, plan_info_id, defect_id) "
                 "VALUES (:id, 100, 80, 1, 'T', :entry, :id)");
    int item = 0;
    for (int id = 1; id <= Plans; ++id) {
        plan.bindValue(":id", id);
        plan.bindValue(":plan", jpeg);
        entry.bindValue(":id", id);
        if (!exec(plan) || !exec(entry))
            return false;
        ids->append(id);
        for (int i = 0; withItems && i < ItemsPerPlan; ++i) {
            ++item;
            for (QSqlQuery* query : {&marker, &text}) {
                query->bindValue(":id", item);
                query->bindValue(":entry", id);
                if (!exec(*query))
                    return false;
            }
        }
    }
    if (!project.endTransaction())
        return false;
    for (RVLSqlTableModel* model : {project.modelPlanInfo(), project.modelMarker(), project.modelMarkerText()}) {
        model->select();
        model->fetch_all();
    }
    return true;
}

// One shrinking of all plans in a new project; its time in ms, or -1.
double downsizeRound(bool withItems)
{
    RVLProject project;
    QList<int> ids;
    if (!project.createProject() || !populatePlans(project, withItems, &ids))
        return -1;
    QElapsedTimer timer;
    timer.start();
    const int failed = project.downsizePlans(100, ids);
    const double ms = RVLBench::msSince(timer);
    project.closeProject();
    return failed == 0 ? ms : -1;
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

    QList<double> downsizeMs, downsizeFloorMs;
    for (int i = 0; i < Rounds; ++i) {
        downsizeMs.append(downsizeRound(true));
        downsizeFloorMs.append(downsizeRound(false));
        if (downsizeMs.last() < 0 || downsizeFloorMs.last() < 0)
            return 1;
    }
    std::printf("\n%d plans shrunk, %d markers and %d texts on each\n", Plans, ItemsPerPlan, ItemsPerPlan);
    row("downsizePlans, markers moved along", downsizeMs);
    row("floor: downsizePlans of the same plans without markers", downsizeFloorMs);
    std::printf("ratio shrinking: with markers / without: %.2f\n",
                RVLBench::median(downsizeMs) / RVLBench::median(downsizeFloorMs));

    RVLTest::cleanupEnvironment();
    return 0;
}
