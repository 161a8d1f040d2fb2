// Appends n defects through the project's row creator, submits once, and
// prints the time per append and per row of the submit. The cost per
// append must not grow with n.

#include "RVLTestSupport.h"

#include "project/RVLProject.h"
#include "project/RVLSqlTableModel.h"

#include <QElapsedTimer>

#include <cstdio>

int main(int argc, char** argv)
{
    RVLTest::prepareEnvironment();
    QApplication app(argc, argv);
    RVLTest::initApplication();

    std::printf("%8s %16s %16s %16s\n", "n", "append us/row", "submit us/row", "lookup us/row");
    for (int n : {1000, 5000, 20000}) {
        RVLProject project;
        if (!project.createProject())
            return 1;
        RVLSqlTableModel* defects = project.modelDefect();

        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < n; ++i) {
            if (project.appendDefect() < 0)
                return 1;
        }
        const double appendUs = timer.nsecsElapsed() / 1000.0 / n;

        timer.restart();
        if (!defects->submitAll(true))
            return 1;
        const double submitUs = timer.nsecsElapsed() / 1000.0 / n;

        // Showing the list: every cell of the status column looks up its status.
        timer.restart();
        const int column = defects->fieldIndex("status_id");
        for (int row = 0; row < defects->rowCount(); ++row)
            defects->data(defects->index(row, column), Qt::DisplayRole);
        const double lookupUs = timer.nsecsElapsed() / 1000.0 / n;

        std::printf("%8d %16.1f %16.1f %16.1f\n", n, appendUs, submitUs, lookupUs);
        project.closeProject();
    }
    RVLTest::cleanupEnvironment();
    return 0;
}
