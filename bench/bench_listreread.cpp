// A list of 5,008 statuses read again with three rows chosen, one of them
// current, and again with all 5,000 user statuses chosen: a sort by the
// name column, and a submit of a renamed status that moves it. The list
// keeps the chosen rows by their ids. The floor, in the same run on the
// same rows: a bare QSqlTableModel and QTableView doing the same sort or
// submit, then every row fetched and the chosen ids found by one pass over
// the rows, selected (a run of rows as one range) and the current one set:
// the least work that gives the same chosen rows. The ratio shows whether
// a re-read costs the list more than it costs the floor.

#include "RVLBench.h"
#include "RVLTestSupport.h"

#include "project/RVLProject.h"
#include "project/RVLSqlTableModel.h"
#include "widgets/RVLTableView.h"

#include <QApplication>
#include <QHash>
#include <QItemSelectionModel>
#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlTableModel>
#include <QTableView>

#include <cstdio>
#include <functional>

namespace {

const int Statuses = 5000;
// The ids chosen in the run being measured, the last one current.
QList<int> ChosenIds;

// Chooses the rows of the ids, the last one current.
void choose(QTableView* view, const std::function<int(int)>& rowOfId)
{
    QItemSelectionModel* selection = view->selectionModel();
    QList<int> rows;
    for (int id : qAsConst(ChosenIds))
        rows << rowOfId(id);
    std::sort(rows.begin(), rows.end());
    QItemSelection chosen;
    for (int i = 0; i < rows.size(); ++i) {
        const int first = rows.at(i);
        while (i + 1 < rows.size() && rows.at(i + 1) == rows.at(i) + 1)
            ++i;
        chosen.select(view->model()->index(first, 0), view->model()->index(rows.at(i), 0));
    }
    selection->select(chosen, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    selection->setCurrentIndex(view->model()->index(rowOfId(ChosenIds.last()), 1), QItemSelectionModel::NoUpdate);
}

// The floor's way back to the chosen rows after a re-read.
void chooseAgain(QTableView* view, QSqlTableModel* model)
{
    while (model->canFetchMore())
        model->fetchMore();
    const int idColumn = model->fieldIndex("id");
    const QSet<int> chosen(ChosenIds.cbegin(), ChosenIds.cend());
    QHash<int, int> rows;
    for (int row = 0; row < model->rowCount(); ++row) {
        const int id = model->data(model->index(row, idColumn)).toInt();
        if (chosen.contains(id))
            rows.insert(id, row);
    }
    choose(view, [&rows](int id) { return rows.value(id); });
}

// Sorts the view by the name, or renames its current status, moving it,
// and submits.
void reread(QTableView* view, QSqlTableModel* model, bool sort, const std::function<void()>& submit)
{
    static int renamed = 0;
    const int name = model->fieldIndex("status");
    if (sort) {
        view->sortByColumn(name, Qt::DescendingOrder);
        return;
    }
    model->setData(model->index(view->currentIndex().row(), name), QString("A %1").arg(++renamed));
    submit();
}

double floorRun(bool sort)
{
    QTableView view;
    view.setSelectionMode(QAbstractItemView::ExtendedSelection);
    view.resize(480, 300);
    QSqlTableModel model(&view, RVLProject::database());
    model.setTable("status");
    model.setEditStrategy(QSqlTableModel::OnManualSubmit);
    const int name = model.fieldIndex("status");
    model.setSort(name, Qt::AscendingOrder);
    model.select();
    view.setModel(&model);
    view.show();
    chooseAgain(&view, &model);
    RVLBench::paintNow(&view);
    QElapsedTimer timer;
    timer.start();
    reread(&view, &model, sort, [&model] { model.submitAll(); });
    chooseAgain(&view, &model);
    RVLBench::paintNow(&view);
    const double ms = RVLBench::msSince(timer);
    view.setModel(nullptr);
    return ms;
}

double listRun(RVLProject& project, bool sort)
{
    RVLSqlTableModel* statuses = project.modelStatus();
    const int name = statuses->fieldIndex("status");
    statuses->setSort(name, Qt::AscendingOrder);
    statuses->select();
    RVLTableView view;
    view.setSelectionMode(QAbstractItemView::ExtendedSelection);
    view.resize(480, 300);
    view.setModel(statuses);
    view.show();
    statuses->fetch_all();
    choose(&view, [statuses](int id) { return statuses->rowById(id); });
    RVLBench::paintNow(&view);
    QElapsedTimer timer;
    timer.start();
    reread(&view, statuses, sort, [statuses] { statuses->submitAll(true); });
    RVLBench::paintNow(&view);
    const double ms = RVLBench::msSince(timer);
    // The same rows are chosen afterwards, or the figure means nothing.
    QList<int> chosen;
    for (const QModelIndex& index : view.selectionModel()->selectedRows())
        chosen << statuses->data(index.row(), "id", Qt::EditRole).toInt();
    std::sort(chosen.begin(), chosen.end());
    QList<int> expected = ChosenIds;
    std::sort(expected.begin(), expected.end());
    if (chosen != expected) {
        QStringList ids;
        for (int id : chosen)
            ids << QString::number(id);
        std::printf("  (the list lost the chosen rows: %s)\n", qPrintable(ids.join(' ')));
    }
    view.setModel(nullptr);
    return ms;
}

void measure(RVLProject& project, bool sort, const char* chosen)
{
    const QString what =
        QString(sort ? "sort, 5008 statuses" : "submit moving a row, 5008 statuses") + ", " + chosen + " chosen";
    QList<double> ratios;
    for (int run = 0; run < 7; ++run) {
        const double floor = floorRun(sort);
        const double ms = listRun(project, sort);
        ratios << ms / floor;
        std::printf("%-60s %9.1f ms   floor %9.1f ms   ratio %5.2f\n", qPrintable(what), ms, floor, ms / floor);
    }
    std::printf("%-60s median ratio %5.2f\n", qPrintable(what), RVLBench::median(ratios));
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
    if (!RVLBench::addUserStatuses(Statuses) || !project.modelStatus()->select()) {
        std::printf("could not add the statuses\n");
        return 1;
    }
    ChosenIds = {150, 2600, 4900};
    measure(project, true, "3 rows");
    measure(project, false, "3 rows");
    ChosenIds.clear();
    for (int id = 100; id < 100 + Statuses; ++id)
        ChosenIds << id;
    measure(project, true, "5000 rows");
    measure(project, false, "5000 rows");
    project.closeProject();
    return 0;
}
