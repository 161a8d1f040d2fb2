// The status list opened on a project with the eight default statuses and
// on one with 5,000 user statuses: from the dialog's construction to its
// painted table, its widths fitted to the widest name. The floor, in the
// same run on the same rows: a bare QSqlTableModel and QTableView over the
// status table, every row fetched and painted, and every name's beginning
// measured once, the least that finds the same widest name. The ratio
// shows whether the list's cost grows with its rows as the floor does.

#include "RVLBench.h"
#include "RVLTestSupport.h"

#include "defects/RVLStatusDialog.h"
#include "project/RVLProject.h"
#include "project/RVLSqlTableModel.h"
#include "widgets/RVLTableView.h"

#include <QApplication>
#include <QFontMetrics>
#include <QSqlQuery>
#include <QSqlTableModel>
#include <QTableView>

#include <cstdio>

namespace {

QString widestNameFloor(QSqlTableModel* model, const QFont& font)
{
    const QFontMetrics metrics(font);
    const int column = model->fieldIndex("status");
    QString widest;
    int widestWidth = -1;
    for (int row = 0; row < model->rowCount(); ++row) {
        const QString text = model->data(model->index(row, column)).toString().left(RVLTableView::MeasuredSampleLength);
        const int width = metrics.horizontalAdvance(text);
        if (width > widestWidth) {
            widestWidth = width;
            widest = text;
        }
    }
    return widest;
}

double openFloor()
{
    QTableView view;
    view.resize(480, 300);
    view.show();
    QElapsedTimer timer;
    timer.start();
    QSqlTableModel model(&view, RVLProject::database());
    model.setTable("status");
    model.select();
    while (model.canFetchMore())
        model.fetchMore();
    view.setModel(&model);
    widestNameFloor(&model, view.font());
    RVLBench::paintNow(&view);
    const double ms = RVLBench::msSince(timer);
    view.setModel(nullptr);
    return ms;
}

double openList(RVLProject& project)
{
    QElapsedTimer timer;
    timer.start();
    RVLStatusDialog dialog(&project, nullptr);
    dialog.init();
    dialog.show();
    auto* table = dialog.findChild<QTableView*>("tvStatus");
    RVLBench::paintNow(table);
    const double ms = RVLBench::msSince(timer);
    dialog.close();
    return ms;
}

void measure(RVLProject& project, const char* what)
{
    for (int run = 0; run < 3; ++run) {
        const double floor = openFloor();
        const double ms = openList(project);
        std::printf("%-32s %9.1f ms   floor %9.1f ms   ratio %5.2f\n", what, ms, floor, ms / floor);
    }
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
    measure(project, "status list, 8 statuses");
    if (!RVLBench::addUserStatuses(5000) || !project.modelStatus()->select()) {
        std::printf("could not add the statuses\n");
        return 1;
    }
    measure(project, "status list, 5008 statuses");
    project.closeProject();
    return 0;
}
