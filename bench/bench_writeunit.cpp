// Stores thousands of pending marker and marker-text rows through the write
// unit (RVLWriteUnit::submit) in a project of 10,000 markers and 10,000
// marker texts, and prints the time beside its fair floor measured in the
// same run: a plain transaction around the two models' submitAll. Then the
// same change refused at its last row (a trigger's RAISE(ROLLBACK), as a
// full disk undoes the whole transaction): the unit, which puts every
// pending row back, beside a transaction whose submits fail the same way,
// rolled back, with the two models read again. Medians of three rounds.

#include "RVLBench.h"
#include "RVLTestSupport.h"

#include "project/RVLProject.h"
#include "project/RVLSqlTableModel.h"
#include "project/RVLWriteUnit.h"

#include <QAbstractButton>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QSqlQuery>
#include <QWidget>

#include <cstdio>

namespace {

const int Stored = 10000;
const int Changed = 3000;
const int Added = 2000;
const int Rounds = 3;

using RVLBench::exec;

bool populate(RVLProject& project)
{
    QSqlDatabase& db = RVLProject::database();
    project.beginTransaction();
    QSqlQuery marker(db), text(db);
    marker.prepare("INSERT INTO marker (id, type, pos_x, pos_y, plan_info_id, defect_id) "
                   "VALUES (:id, 1, 1, 1, 1, :id)");
    text.prepare("INSERT INTO marker_text (id, pos_x, pos_y, text, plan_info_id, defect_id) "
                 "VALUES (:id, 1, 1, 'T', 1, :id)");
    for (int id = 1; id <= Stored; ++id) {
        marker.bindValue(":id", id);
        text.bindValue(":id", id);
        if (!exec(marker) || !exec(text))
            return false;
    }
    return project.endTransaction();
}

// Makes the change pending: Changed rows moved in each model, Added new
// rows in each. round makes every round's values new.
void makePending(RVLProject& project, int round)
{
    RVLSqlTableModel* markers = project.modelMarker();
    RVLSqlTableModel* texts = project.modelMarkerText();
    for (int id = 1; id <= Changed; ++id) {
        markers->setDataById(id, "pos_x", 10.0 + round, Qt::EditRole);
        texts->setDataById(id, "pos_x", 10.0 + round, Qt::EditRole);
    }
    // The ids of the new rows are written in one transaction.
    project.beginTransaction();
    for (int i = 0; i < Added; ++i) {
        project.appendMarker(1, i, round, 1.0, 0, "#ff0000", "#000000", 9, 0, 0, 1, i);
        project.appendMarkerText(i, round, 1.0, 0, 0, 0, "T", "#000000", 0, "Arial", 12, 1, i);
    }
    project.endTransaction();
}

bool floorSubmit(RVLProject& project)
{
    QSqlError error;
    project.beginTransaction();
    const bool ok = project.modelMarker()->submitAll(true) && project.modelMarkerText()->submitAll(true);
    return project.endTransaction(ok, &error);
}

// The floor of a refusal: the submits fail, the transaction is rolled back
// and the models are read again, as the file has them.
void floorRefused(RVLProject& project)
{
    QSqlError error;
    project.beginTransaction();
    const bool ok = project.modelMarker()->submitAll(true) && project.modelMarkerText()->submitAll(true);
    project.endTransaction(ok, &error);
    for (RVLSqlTableModel* model : {project.modelMarker(), project.modelMarkerText()}) {
        model->select();
        model->fetch_all();
    }
}

bool refuseLastText(bool on)
{
    QSqlQuery query(RVLProject::database());
    if (!on)
        return query.exec("DROP TRIGGER temp.refuse_last");
    // The last text a round appends is the last its submit writes.
    return query.exec("CREATE TEMP TRIGGER refuse_last BEFORE INSERT ON marker_text WHEN NEW.defect_id = "
                      + QString::number(Added - 1) + " BEGIN SELECT RAISE(ROLLBACK, 'refused'); END");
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
    RVLSqlTableModel* markers = project.modelMarker();
    RVLSqlTableModel* texts = project.modelMarkerText();
    for (RVLSqlTableModel* model : {markers, texts}) {
        model->select();
        model->fetch_all();
    }
    QWidget window;
    // The refusals' boxes are answered at once; their time is not counted.
    qint64 answered = 0;
    QElapsedTimer timer;
    const auto answerBox = [&] {
        RVLModalAnswerer::instance()->answer([&](QWidget* box) {
            answered = timer.nsecsElapsed();
            qobject_cast<QMessageBox*>(box)->button(QMessageBox::Ok)->click();
            answered = timer.nsecsElapsed() - answered;
        });
    };

    QList<double> unitMs, floorMs, refusedUnitMs, refusedFloorMs;
    int round = 0;
    for (int i = 0; i < Rounds; ++i) {
        makePending(project, ++round);
        timer.start();
        if (!RVLWriteUnit::submit(&project, {markers, texts}, {&window, "Bench", "unit", __LINE__}))
            return 1;
        unitMs.append(RVLBench::msSince(timer));

        makePending(project, ++round);
        timer.start();
        if (!floorSubmit(project))
            return 1;
        floorMs.append(RVLBench::msSince(timer));

        makePending(project, ++round);
        if (!refuseLastText(true))
            return 1;
        answerBox();
        timer.start();
        if (RVLWriteUnit::submit(&project, {markers, texts}, {&window, "Bench", "unit", __LINE__}))
            return 1;
        refusedUnitMs.append((timer.nsecsElapsed() - answered) / 1e6);
        if (markers->pendingRows().size() != Changed + Added) {
            std::fprintf(stderr, "the refused rows are not pending again\n");
            return 1;
        }
        timer.start();
        floorRefused(project);
        refusedFloorMs.append(RVLBench::msSince(timer));
        if (!refuseLastText(false))
            return 1;
    }

    std::printf("%d stored markers and %d marker texts; a change of %d moved and %d new rows in each model\n", Stored,
                Stored, Changed, Added);
    std::printf("%-44s %10s %24s\n", "", "median ms", "all ms");
    const auto row = [](const char* name, const QList<double>& ms) {
        QStringList all;
        for (double value : ms)
            all.append(QString::number(value, 'f', 1));
        std::printf("%-44s %10.1f %24s\n", name, RVLBench::median(ms), qPrintable(all.join(' ')));
    };
    row("stored through the unit", unitMs);
    row("transaction + submitAll of both", floorMs);
    row("refused, through the unit (rows back)", refusedUnitMs);
    row("refused, transaction + rollback + re-read", refusedFloorMs);
    std::printf("ratio stored: unit / floor: %.2f\n", RVLBench::median(unitMs) / RVLBench::median(floorMs));
    std::printf("ratio refused: unit / floor: %.2f\n", RVLBench::median(refusedUnitMs) / RVLBench::median(refusedFloorMs));

    project.closeProject();
    RVLTest::cleanupEnvironment();
    return 0;
}
