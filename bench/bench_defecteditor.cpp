// The defect editor opened on a defect of a project with many companies,
// from construction until it is shown with its events handled, then
// closed. Against the floor measured in the same run: the same editor
// opened on a project without companies, plus a bare QComboBox filled with
// the same company texts one entry at a time and shown. Also the opening
// time at smaller company counts, which grows with the count as the floor
// does. Prints the fastest of a few runs; decides nothing.

#include "RVLBench.h"
#include "RVLTestSupport.h"

#include "app/RVLGlobals.h"
#include "app/RVLMainWindow.h"
#include "defects/RVLDefectEditor.h"
#include "plans/RVLPlanGraphicsScene.h"
#include "project/RVLProject.h"
#include "project/RVLShared.h"
#include "project/RVLSqlTableModel.h"

#include <QComboBox>
#include <QSettings>
#include <QSqlError>

#include <cstdio>

namespace {


// Companies as an address file or a site journal brings them: a trade, a
// contact and a firm name of ordinary length, no two alike.
bool addCompanies(RVLProject* project, int from, int count)
{
    const QStringList trades = {"Maurer", "Maler", "Elektro", "Sanitär", "Dachdecker", "Fliesenleger"};
    const auto text = [&](int company, int field) -> QString {
        const int n = from + company;
        switch (field) {
        case 0:
            return trades.at(n % trades.size());
        case 1:
            return "Anna";
        case 2:
            return QString("Schäfer-%1").arg(n);
        case 3:
            return QString("Bauunternehmung Nummer %1 GmbH & Co. KG").arg(n);
        default:
            return QString();
        }
    };
    RVLSqlTableModel* companies = project->modelCompany();
    QSqlError error;
    project->beginTransaction();
    if (!project->insertCompanies(count, text, companies->maxPos() + 1, error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error.text()));
        project->rollbackTransaction();
        return false;
    }
    if (!project->endTransaction())
        return false;
    return companies->select();
}

QStringList companyTexts(RVLProject* project)
{
    RVLSqlTableModel* companies = project->modelCompany();
    companies->fetch_all();
    QStringList texts;
    for (int row = 0; row < companies->rowCount(); ++row)
        texts.append(RVLShared::getCompanyFormat(companies, row, " "));
    return texts;
}

} // namespace

int main(int argc, char** argv)
{
    RVLTest::prepareEnvironment();
    QApplication app(argc, argv);
    RVLTest::initApplication();
    // The number of runs of which the fastest counts (3 unless given).
    const int runs = argc > 1 ? qMax(1, QByteArray(argv[1]).toInt()) : 3;
    QSettings().setValue("Language", int(QLocale::German));

    RVLMainWindow window;
    mainWindow = &window;
    window.resize(1200, 700);
    window.show();
    window.init();
    RVLProject* project = window.project();
    RVLSqlTableModel* defects = project->modelDefect();
    const int row = project->appendDefect();
    const int defectId = defects->data(row, "id", Qt::EditRole).toInt();
    if (!defects->submitAll(true)) {
        std::printf("could not store the defect\n");
        return 1;
    }
    RVLPlanGraphicsScene scene;
    modifiedProject = false;

    int listed = 0;
    const auto openEditor = [&] {
        RVLDefectEditor editor(defects->index(defects->rowById(defectId), 0), project, defects, &scene, defectId,
                               &window);
        editor.show();
        QCoreApplication::processEvents();
        listed = editor.findChild<QComboBox*>("cbxCompany")->count();
        editor.reject();
    };

    const double empty = RVLBench::fastest(runs, openEditor);
    std::printf("%6d companies: editor %9.1f ms\n", 0, empty);

    int companies = 0;
    for (const int count : {250, 500, 1000, 2000, 5000}) {
        if (!addCompanies(project, companies, count - companies))
            return 1;
        companies = count;
        const double ms = RVLBench::fastest(runs, openEditor);
        std::printf("%6d companies: editor %9.1f ms  (%d entries listed)\n", count, ms, listed);
        if (count != 5000)
            continue;

        const QStringList texts = companyTexts(project);
        const double bare = RVLBench::fastest(runs, [&] {
            QComboBox box;
            for (const QString& text : texts)
                box.addItem(text);
            box.show();
            QCoreApplication::processEvents();
        });
        const double floor = empty + bare;
        std::printf("floor: editor without companies %.1f ms + bare QComboBox with %d texts %.1f ms = %.1f ms\n",
                    empty, texts.size(), bare, floor);
        std::printf("editor with %d companies %.1f ms, ratio %.2f\n", count, ms, ms / floor);
    }
    std::printf("peak resident memory %lld kB\n", static_cast<long long>(RVLBench::statusKb("VmHWM:")));

    modifiedProject = false;
    project->closeProject();
    mainWindow = nullptr;
    RVLTest::cleanupEnvironment();
    return 0;
}
