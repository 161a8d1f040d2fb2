// A list of 5,008 statuses read again with three rows chosen, one of them
// current: a sort by the name column, and a submit of a renamed status
// that moves it. The list keeps the chosen rows by their ids. The floor,
// in the same run on the same rows: a bare QSqlTableModel and QTableView
// doing the same sort or submit, then every row fetched and the three ids
// found by one pass over the rows, selected and the current one set: the
// least work that gives the same chosen rows. The ratio shows whether a
// re-read costs the list more than it costs the floor.

#include "RVLBench.h"
#include "RVLTestSupport.h"

#include "project/RVLProject.h"
#include "project/RVLSqlTableModel.h"
#include "widgets/RVLTableView.h"

#include <QApplication>
#include <QHash>
#include <QItemSelectionModel>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlTableModel>
#include <QTableView>

#include <cstdio>
#include <functional>

namespace {

const int Statuses = 5000;
const QList<int> ChosenIds = {150, 2600, 4900};

// Chooses the rows of the ids, the last one current.
void choose(QTableView* view, const std::function<int(int)>& rowOfId)
{
    QItemSelectionModel* selection = view->selectionModel();
    selection->clearSelection();
    for (int id : ChosenIds)
        selection->select(view->model()->index(rowOfId(id), 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    selection->setCurrentIndex(view->model()->index(rowOfId(ChosenIds.last()), 1), QItemSelectionModel::NoUpdate);
}

// The floor's way back to the chosen rows after a re-read.
void chooseAgain(QTableView* view, QSqlTableModel* model)
{
    while (model->canFetchMore())
        model->fetchMore();
    const int idColumn = model->fieldIndex("id");
    QHash<int, int> rows;
    for (int row = 0; row < model->rowCount(); ++row) {
        const int id = model->data(model->index(row, idColumn)).toInt();
        if (ChosenIds.contains(id))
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
    if (chosen != ChosenIds) {
        QStringList ids;
        for (int id : chosen)
            ids << QString::number(id);
        std::printf("  (the list lost the chosen rows: %s)\n", qPrintable(ids.join(' ')));
    }
    view.setModel(nullptr);
    return ms;
}

void measure(RVLProject& project, bool sort)
{
    const char* what = sort ? "sort, 5008 statuses" : "submit moving a row, 5008 statuses";
    QList<double> ratios;
    for (int run = 0; run < 7; ++run) {
        const double floor = floorRun(sort);
        const double ms = listRun(project, sort);
        ratios << ms / floor;
        std::printf("%-40s %9.1f ms   floor %9.1f ms   ratio %5.2f\n", what, ms, floor, ms / floor);
    }
    std::printf("%-40s median ratio %5.2f\n", what, RVLBench::median(ratios));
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
    measure(project, true);
    measure(project, false);
    project.closeProject();
    return 0;
}
