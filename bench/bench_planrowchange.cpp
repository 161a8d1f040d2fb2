// The main window on a project of 10,000 defects and 2,000 photo entries
// whose first plan (4000 x 2800 pixels) carries 400 markers and 400 marker
// texts and whose second plan carries 50. Prints, in one run, medians of
// several clicks, each until the plan view has painted:
// - a row change to another defect on the plan shown, against a plain
//   repaint of the same plan view (the floor);
// - a row change to a defect on the other plan, against building that plan
//   anew (planChanged) from the same starting point;
// - building the shown plan anew, as every row change did before, against
//   the same repaint.

#include "RVLBench.h"
#include "RVLTestSupport.h"

#include "app/RVLGlobals.h"
#include "app/RVLMainWindow.h"
#include "plans/RVLPlanGraphicsView.h"
#include "project/RVLProject.h"
#include "project/RVLSqlTableModel.h"

#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QTableView>

#include <cstdio>

namespace {

// Defects 1 to 400 lie on the first plan and 401 to 450 on the second; the other 9,550 have no
// plan and serve to fill the table.
const int Defects = 10000;
// Two entries per defect, so defects 1 to 1000 have photos. The number should stay even, because
// image_cnt is set to 2 for the first half.
const int Photos = 2000;
const int FirstPlanDefects = 400;
const int SecondPlanDefects = 50;
const int Clicks = 15;

using RVLBench::exec;

// A plan drawing: walls, grid and room numbers, so that it compresses and
// decodes like a scanned plan, not like a flat colour.
QString planPicture(const QString& folder, const QString& name, const QSize& size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor("#f6f6f0"));
    QPainter painter(&image);
    // Seeded with the width, so a plan gets the same drawing in every run while the two plans,
    // 4000 and 3000 wide, differ.
    QRandomGenerator random(size.width());
    painter.setPen(QPen(QColor("#b0b8c0"), 1));
    for (int x = 0; x < size.width(); x += 50)
        painter.drawLine(x, 0, x, size.height());
    for (int y = 0; y < size.height(); y += 50)
        painter.drawLine(0, y, size.width(), y);
    painter.setPen(QPen(Qt::black, 8));
    // Odd lines run to the right and even ones down, up to 599 pixels long. What goes past the
    // edge is cut off by the painter.
    for (int i = 0; i < 300; ++i) {
        const QPoint from(random.bounded(size.width()), random.bounded(size.height()));
        painter.drawLine(from, from + (i % 2 ? QPoint(random.bounded(600), 0) : QPoint(0, random.bounded(600))));
    }
    painter.setPen(Qt::darkGray);
    painter.setFont(QFont("Arial", 28));
    for (int i = 0; i < 400; ++i)
        painter.drawText(random.bounded(size.width()), random.bounded(size.height()), QString("R %1").arg(i));
    // Ends the painting before the image is saved; the painter would otherwise stay active on it
    // until the function returns.
    painter.end();
    const QString path = folder + "/" + name + ".jpg";
    return image.save(path, "JPG", 85) ? path : QString();
}

bool addMarkers(RVLProject& project, int planInfoId, int firstDefect, int count, const QSize& plan)
{
    // Follows the height of the plan: 0.42 for 2800 pixels and 0.315 for 2100.
    const double scale = plan.height() / 600.0 * 0.09;
    for (int i = 0; i < count; ++i) {
        // Leaves room at the right and lower edges. On the plan 4000 wide, x lies between 100 and
        // 3799, and marker 19 gives 3743 % 3700 = 43, so x = 143.
        const double x = 100 + (i * 197) % (plan.width() - 300);
        const double y = 100 + (i * 131) % (plan.height() - 300);
        // One marker and one text per defect, on consecutive ids from firstDefect on. The defects
        // must therefore have been stored under just these ids.
        const int defect = firstDefect + i;
        project.appendMarker(1 + i % 4, x, y, scale, (i % 12) * 30.0, "#ffff00", "#000000", 9.0, 160, 512,
                             planInfoId, defect);
        project.appendMarkerText(x + 60, y, plan.height() / 600.0, 0, 0, 0,
                                 QString("<p><span style=\"font-family:'Arial'; font-size:12pt;\">%1: Riss im "
                                         "Putz neben der Tür</span></p>")
                                     .arg(defect, 4, 10, QChar('0')),
                                 "#000000", 0, "Arial", 12, planInfoId, defect);
    }
    // The texts are submitted only if the markers were stored; false tells the caller that one of
    // the two failed.
    return project.modelMarker()->submitAll(true) && project.modelMarkerText()->submitAll(true);
}

bool fill(const QString& path)
{
    const QString folder = RVLTest::newTempDir();
    RVLProject project;
    if (!project.createProject())
        return false;
    const QSize firstSize(4000, 2800), secondSize(3000, 2100);
    const int firstPlan = project.createPlanFromImage(planPicture(folder, "EG", firstSize), 4000, false, -1);
    const int secondPlan = project.createPlanFromImage(planPicture(folder, "OG", secondSize), 4000, false, -1);
    if (firstPlan < 0 || secondPlan < 0)
        return false;
    RVLSqlTableModel* entries = project.modelPlanInfo();
    // The id comes from the row just appended, before the submit below. It names the plan's entry
    // in the list, which is not the same as the id of the plan itself; the defects store both.
    const int firstEntry = entries->data(project.appendPlanInfo(firstPlan, "EG", "a", QDate(2024, 1, 2)), "id",
                                         Qt::EditRole).toInt();
    const int secondEntry = entries->data(project.appendPlanInfo(secondPlan, "OG", "a", QDate(2024, 1, 2)), "id",
                                          Qt::EditRole).toInt();
    if (!entries->submitAll(true))
        return false;
    QPixmap photo(64, 48);
    photo.fill(Qt::darkCyan);
    // One small image serves all 2,000 entries, so the project gets many photo rows without the
    // cost of many pictures.
    const int image = project.createImage(photo);
    if (image < 0)
        return false;

    // The 12,000 inserts below run in one transaction; committing them one by one would make the
    // preparation far slower.
    project.beginTransaction();
    QSqlQuery defect(RVLProject::database());
    // The ids are given here and not left to the database, because the markers, the photo entries
    // and the clicks all count on defects 1 to 10000.
    defect.prepare("INSERT INTO defect (id, number, description, company_id, creation_date, roomname, priority, "
                   "correction_date, status_id, plan_id, plan_info_id, image_cnt) VALUES (:id, :n, :d, 0, :cd, "
                   ":r, 'Normal', :kd, :s, :p, :pi, :ic)");
    for (int id = 1; id <= Defects; ++id) {
        // Id 400 is the last on the first plan, 401 to 450 are on the second, and from 451 on both
        // plan columns get 0.
        const bool first = id <= FirstPlanDefects;
        const bool second = !first && id <= FirstPlanDefects + SecondPlanDefects;
        defect.bindValue(":id", id);
        defect.bindValue(":n", QString("%1").arg(id, 4, 10, QChar('0')));
        defect.bindValue(":d", QString("<p>Mangel %1: Riss im Putz, Fuge offen.</p>").arg(id));
        defect.bindValue(":cd", QDate(2024, 1, 1).addDays(id % 300).toString(Qt::ISODate));
        defect.bindValue(":r", QString("Raum %1").arg(id % 97));
        defect.bindValue(":kd", QDate(2024, 6, 1).addDays(id % 200).toString(Qt::ISODate));
        defect.bindValue(":s", 1 + id % 8);
        defect.bindValue(":p", first ? firstPlan : second ? secondPlan : 0);
        defect.bindValue(":pi", first ? firstEntry : second ? secondEntry : 0);
        // Has to agree with the photo entries inserted below: the ids up to 1000 get two each, the
        // others none.
        defect.bindValue(":ic", id <= Photos / 2 ? 2 : 0);
        if (!exec(defect))
            return false;
    }
    QSqlQuery photoEntry(RVLProject::database());
    photoEntry.prepare("INSERT INTO photo_info (caption, defect_id, image_id, pos) VALUES ('Foto', :d, :i, :p)");
    for (int i = 0; i < Photos; ++i) {
        // Whole-number division gives two entries per defect: 0 and 1 go to defect 1, 1998 and
        // 1999 to defect 1000.
        photoEntry.bindValue(":d", 1 + i / 2);
        photoEntry.bindValue(":i", image);
        photoEntry.bindValue(":p", i + 1);
        if (!exec(photoEntry))
            return false;
    }
    if (!project.endTransaction())
        return false;
    // The defects were inserted past the model, so it is read again before the project is used
    // further.
    project.modelDefect()->select();
    if (!addMarkers(project, firstEntry, 1, FirstPlanDefects, firstSize)
        || !addMarkers(project, secondEntry, FirstPlanDefects + 1, SecondPlanDefects, secondSize))
        return false;
    // saveProject reports success as 0. The project is closed afterwards, so the main window opens
    // the saved file as a user would.
    const bool saved = project.saveProject(path) == 0;
    project.closeProject();
    QFile::remove(path + ".udf");
    return saved;
}

// Prints a time beside its floor in columns of fixed width. The ratio is time by floor, so 90 ms
// against 30 ms gives 3.00; a floor of 0 would give no usable number.
void report(const char* what, double ms, const char* floorName, double floorMs)
{
    std::printf("%-44s %8.1f ms   %-26s %8.1f ms   ratio %5.2f\n", what, ms, floorName, floorMs, ms / floorMs);
}

} // namespace

int main(int argc, char** argv)
{
    RVLTest::prepareEnvironment();
    QApplication app(argc, argv);
    RVLTest::initApplication();

    const QString path = RVLTest::newTempDir() + "/Gross.rvp";
    if (!fill(path)) {
        std::printf("could not build the project\n");
        return 1;
    }

    RVLMainWindow window;
    // Set before the window is shown and a project opened, so that code using the global finds
    // this window from the start.
    mainWindow = &window;
    window.resize(1600, 1000);
    window.show();
    window.init();
    if (window.openProject(path, true, true) != 0)
        return 1;
    auto* table = window.findChild<QTableView*>("tvDefects");
    auto* view = window.findChild<RVLPlanGraphicsView*>("gvPlan");
    RVLSqlTableModel* defects = window.project()->modelDefect();
    // The clicks land in one column throughout, so that nothing but the row changes between them.
    const int description = defects->fieldIndex("description");
    QCoreApplication::processEvents();

    // Until the view has painted what changed.
    auto settle = [] { QCoreApplication::processEvents(); };
    auto click = [&](int id) {
        // The defect is looked up by id, as its row depends on the order in the model. The index
        // comes from the defect model, so the table has to show that model directly; a view does
        // not accept an index of another one.
        table->setCurrentIndex(defects->index(defects->rowById(id), description));
        settle();
    };
    // Runs the given step and returns its milliseconds. The steps below end with settle(),
    // directly or through click(), so their painting is included.
    auto timed = [](auto&& run) {
        QElapsedTimer timer;
        timer.start();
        run();
        return RVLBench::msSince(timer);
    };

    // Two untimed clicks load the first plan and bring the window to rest. Ids 1 and 2 are not
    // used by the timed clicks.
    click(1);
    click(2);
    QList<double> samePlan, repaint, otherPlan, otherBuilt, sameBuilt;
    for (int i = 0; i < Clicks; ++i) {
        // Gives ids from 3 to 399: 3, 40, 77 and so on, and for i = 11 it is 3 + 407 % 397 = 13.
        // Stopping at 399 keeps onFirst + 1, clicked at the end of the round, on the first plan
        // too.
        const int onFirst = 3 + (i * 37) % (FirstPlanDefects - 3);
        samePlan << timed([&] { click(onFirst); });
        // update() merely asks for a paint, which settle() then carries out. No row changes, so
        // this is the cost of drawing alone.
        repaint << timed([&] {
            view->viewport()->update();
            settle();
        });
        // The current row is passed again, so the plan already shown is built once more without a
        // change of selection.
        sameBuilt << timed([&] {
            window.planChanged(table->currentIndex().row());
            settle();
        });
        // Takes ids from 401 on, 401 to 415 with 15 clicks. The remainder keeps them on the second
        // plan even with more than 50 clicks.
        const int onSecond = FirstPlanDefects + 1 + i % SecondPlanDefects;
        otherPlan << timed([&] { click(onSecond); });
        // Goes back to the first plan untimed, so that building the second one starts from the
        // same state as the click before it did.
        click(onFirst);
        otherBuilt << timed([&] {
            // Builds the second plan while the table stays on onFirst, so the time leaves out the
            // work of a row change.
            window.planChanged(defects->rowById(onSecond));
            settle();
        });
        // The view still shows the second plan here although the table stands on a defect of the
        // first. Clicking the next defect is a real row change and brings the first plan back for
        // the next round.
        click(onFirst + 1);
    }
    // The last click went to a defect of the first plan, so these are that plan's items.
    const int items = view->scene()->items().size();
    std::printf("main window 1600 x 1000, plan view %d x %d; %d defects, %d photo entries; plan 1: %d items in "
                "the scene; medians of %d clicks\n",
                view->width(), view->height(), Defects, Photos, items, Clicks);
    report("row change on the plan shown", RVLBench::median(samePlan), "repaint of the plan view",
           RVLBench::median(repaint));
    report("row change to the other plan", RVLBench::median(otherPlan), "building that plan anew",
           RVLBench::median(otherBuilt));
    report("building the shown plan anew (before)", RVLBench::median(sameBuilt), "repaint of the plan view",
           RVLBench::median(repaint));

    window.project()->closeProject();
    // Cleared after the project is closed but before the window is destroyed at the end of main,
    // so the global does not point to a window that is gone.
    mainWindow = nullptr;
    RVLTest::cleanupEnvironment();
    return 0;
}
