// Deletes one defect with 10 photos, markers and marker texts through the
// table view's delete button, in a project of 10,000 defects and 20,000
// photo entries, and prints the time beside its fair floor: plain SQL that
// deletes the same rows of a twin defect in one transaction, plus one
// re-read of the shown table (the defect model under the view). The
// question box is answered at once; its time is not counted. Medians of
// three rounds.

#include "RVLBench.h"
#include "RVLTestSupport.h"

#include "app/RVLGlobals.h"
#include "app/RVLMainWindow.h"
#include "project/RVLProject.h"
#include "project/RVLSqlTableModel.h"
#include "widgets/RVLTableView.h"

#include <QElapsedTimer>
#include <QPixmap>
#include <QSqlQuery>
#include <QToolButton>

#include <algorithm>
#include <cstdio>

namespace {

// Everything runs against one open project on the connection RVLProject::database(). populate
// writes the mass of rows, equip then brings six neighbouring defects, 500 to 505, to the same
// load, and main deletes one pair of them per round: the even id through the view, the odd one
// through deleteBySql. These helpers write past the table models, so main has to select the models
// again before the view or rowById can be relied on. A failed step ends the run with exit code 1
// and no figures.
const int Defects = 10000;
const int PhotoEntries = 20000;
const int Rounds = 3;
const int PhotosPerDefect = 10;

using RVLBench::exec;

// Defects 1..Defects; the photo entries go to the first defects two each,
// every one with its own picture id; markers and texts one per defect.
bool populate(RVLProject& project)
{
    QSqlDatabase& db = RVLProject::database();
    project.beginTransaction();
    QSqlQuery defect(db), photo(db), marker(db), text(db);
    defect.prepare("INSERT INTO defect (id, number, description, status_id, image_cnt, site_journal_id, "
                   "imported_report_id) VALUES (:id, :number, 'Riss', 1, 0, :sj, 4)");
    photo.prepare("INSERT INTO photo_info (id, caption, defect_id, image_id, pos) VALUES (:id, 'Foto', :defect, "
                  ":image, :pos)");
    marker.prepare("INSERT INTO marker (type, pos_x, pos_y, plan_info_id, defect_id) VALUES (1, 1, 1, 1, :d)");
    text.prepare("INSERT INTO marker_text (pos_x, pos_y, text, plan_info_id, defect_id) VALUES (1, 1, 'T', 1, :d)");
    for (int id = 1; id <= Defects; ++id) {
        defect.bindValue(":id", id);
        // Padded with zeros to at least four digits: 7 becomes "0007", while 10000 keeps its five.
        defect.bindValue(":number", QString("%1").arg(id, 4, 10, QChar('0')));
        defect.bindValue(":sj", 1000 + id);
        marker.bindValue(":d", id);
        text.bindValue(":d", id);
        if (!exec(defect) || !exec(marker) || !exec(text))
            return false;
    }
    for (int id = 1; id <= PhotoEntries; ++id) {
        photo.bindValue(":id", id);
        // Integer division pairs the entries: ids 1 and 2 give defect 1, ids 3 and 4 defect 2, and
        // 19999 and 20000 defect 10000. PhotoEntries may therefore not exceed twice Defects, or
        // entries would name defects that do not exist.
        photo.bindValue(":defect", (id - 1) / 2 + 1);
        photo.bindValue(":image", 100000 + id);
        photo.bindValue(":pos", id);
        if (!exec(photo))
            return false;
    }
    return project.endTransaction();
}

// Gives a defect 10 photos with stored pictures and more markers and texts.
bool equip(RVLProject& project, int defectId, QList<int>* images)
{
    QSqlDatabase& db = RVLProject::database();
    QSqlQuery query(db);
    // The two entries from populate go first, so that the defect ends up with exactly
    // PhotosPerDefect photos.
    query.prepare("DELETE FROM photo_info WHERE defect_id = :d");
    query.bindValue(":d", defectId);
    if (!exec(query))
        return false;
    QPixmap picture(64, 48);
    picture.fill(Qt::darkCyan);
    for (int i = 0; i < PhotosPerDefect; ++i) {
        const int image = project.createImage(picture);
        if (image < 0)
            return false;
        // The caller keeps the ids because deleteBySql needs them to remove the pictures
        // themselves.
        images->append(image);
        query.prepare("INSERT INTO photo_info (caption, defect_id, image_id, pos) VALUES ('Foto', :d, :i, :p)");
        query.bindValue(":d", defectId);
        query.bindValue(":i", image);
        // Positions from 50000 on lie above the 1 to 20000 that populate gave out.
        query.bindValue(":p", 50000 + i);
        if (!exec(query))
            return false;
    }
    // Four more of each, with the one from populate, make the five markers and five texts named in
    // the printed line.
    for (int i = 0; i < 4; ++i) {
        query.prepare("INSERT INTO marker (type, pos_x, pos_y, plan_info_id, defect_id) VALUES (1, 2, 2, 1, :d)");
        query.bindValue(":d", defectId);
        if (!exec(query))
            return false;
        query.prepare("INSERT INTO marker_text (pos_x, pos_y, text, plan_info_id, defect_id) "
                      "VALUES (2, 2, 'T', 1, :d)");
        query.bindValue(":d", defectId);
        if (!exec(query))
            return false;
    }
    return true;
}

// Takes the picture ids from the caller, since the photo entries that name them are deleted before
// the pictures. Returns true only when every statement and the closing of the transaction
// succeeded.
bool deleteBySql(RVLProject& project, int defectId, const QList<int>& images)
{
    QSqlQuery query(RVLProject::database());
    project.beginTransaction();
    for (const char* statement : {"DELETE FROM marker WHERE defect_id = :d",
                                  "DELETE FROM marker_text WHERE defect_id = :d",
                                  "DELETE FROM photo_info WHERE defect_id = :d"}) {
        query.prepare(statement);
        query.bindValue(":d", defectId);
        if (!exec(query))
            return false;
    }
    for (int image : images) {
        query.prepare("DELETE FROM image WHERE id = :i");
        query.bindValue(":i", image);
        if (!exec(query))
            return false;
    }
    // Must run before the defect's own row is deleted: the SELECT copies its values from that row
    // and would otherwise insert nothing, without an error.
    query.prepare("INSERT INTO deleted_site_journal_defect (site_journal_id, number, imported_report_id, "
                  "restore_on_import) SELECT site_journal_id, number, imported_report_id, 1 FROM defect "
                  "WHERE id = :d");
    query.bindValue(":d", defectId);
    if (!exec(query))
        return false;
    query.prepare("DELETE FROM defect WHERE id = :d");
    query.bindValue(":d", defectId);
    return exec(query) && project.endTransaction();
}

// Sorts its own copy, so the caller's list stays in the order of the rounds. Three values give
// index 1, the middle one; an even count gives the upper of the two middle values. The list must
// not be empty.
double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

} // namespace

int main(int argc, char** argv)
{
    RVLTest::prepareEnvironment();
    QApplication app(argc, argv);
    RVLTest::initApplication();

    RVLMainWindow window;
    mainWindow = &window;
    RVLProject& project = *window.project();
    if (!project.createProject() || !populate(project))
        return 1;
    // Pairs of twins: the button deletes one, plain SQL the other.
    QList<QList<int>> images;
    // Index i belongs to defect 500 + i, which is how the rounds find a twin's pictures again.
    for (int i = 0; i < 2 * Rounds; ++i) {
        images.append(QList<int>());
        if (!equip(project, 500 + i, &images.last()))
            return 1;
    }
    for (RVLSqlTableModel* model : {project.modelDefect(), project.modelImageInfo(), project.modelMarker(),
                                    project.modelMarkerText(), project.modelDeletedDefect()}) {
        model->select();
        model->fetch_all();
    }

    RVLTableView view;
    view.setModel(project.modelDefect());
    view.resize(800, 600);
    // Found by its object name; findChild gives nullptr when no QToolButton below the view bears
    // it, so a renaming there must be followed here.
    auto* deleteButton = view.findChild<QToolButton*>("deleteButton");

    QList<double> buttonMs, sqlMs, floorMs;
    for (int round = 0; round < Rounds; ++round) {
        const int viaButton = 500 + 2 * round;
        const int viaSql = viaButton + 1;

        RVLSqlTableModel* defects = project.modelDefect();
        // The row is looked up by id in each round, because earlier deletions shift the rows.
        // ClearAndSelect leaves no other defect selected.
        view.selectionModel()->setCurrentIndex(defects->index(defects->rowById(viaButton), 1),
                                               QItemSelectionModel::ClearAndSelect);
        QElapsedTimer timer;
        qint64 answered = 0;
        // Registered before the click, which does not return until the question has been answered.
        // The lambda refers to timer and answered, which live until the end of the round.
        RVLModalAnswerer::instance()->answer([&](QWidget* box) {
            answered = timer.nsecsElapsed();
            qobject_cast<QMessageBox*>(box)->button(QMessageBox::Yes)->click();
        });
        timer.start();
        deleteButton->click();
        // Counts from the moment the answerer got the box until the click returned: answered at 12
        // ms and returned at 95 ms gives 83 ms. The time before the answer, the building of the
        // box included, is left out.
        buttonMs.append((timer.nsecsElapsed() - answered) / 1e6);
        // Without this check, a click that deleted nothing would pass as a very fast one.
        if (defects->rowById(viaButton) >= 0) {
            std::fprintf(stderr, "the defect was not deleted\n");
            return 1;
        }

        timer.restart();
        if (!deleteBySql(project, viaSql, images.at(2 * round + 1)))
            return 1;
        sqlMs.append(timer.nsecsElapsed() / 1e6);
        // The timer runs on, so the floor includes the SQL: 4 ms of SQL and 30 ms of reading give
        // 34 ms. The re-read also removes the twin from the model, which did not see the plain
        // SQL, before the next round.
        defects->select();
        defects->fetch_all();
        floorMs.append(timer.nsecsElapsed() / 1e6);
    }

    // The marker counts are those before the first deletion: 10,000 and four more for each of six
    // defects, 10,024.
    std::printf("%d defects, %d photo entries, %d markers, %d marker texts; deleting one defect with %d photos, "
                "5 markers, 5 texts and its site-journal record\n",
                Defects, PhotoEntries, Defects + 4 * 2 * Rounds, Defects + 4 * 2 * Rounds, PhotosPerDefect);
    std::printf("%-28s %10s %10s\n", "", "median ms", "all ms");
    const auto row = [](const char* name, const QList<double>& ms) {
        QStringList all;
        for (double value : ms)
            all.append(QString::number(value, 'f', 1));
        std::printf("%-28s %10.1f %10s\n", name, median(ms), qPrintable(all.join(' ')));
    };
    row("delete button", buttonMs);
    row("plain SQL, one transaction", sqlMs);
    row("SQL + re-read of the table", floorMs);
    // Both ratios divide one median by another; they are not medians of the ratios of single
    // rounds.
    std::printf("ratio button / SQL: %.1f\n", median(buttonMs) / median(sqlMs));
    std::printf("ratio button / (SQL + re-read of the table): %.2f\n", median(buttonMs) / median(floorMs));

    project.closeProject();
    // Cleared while the window still exists, since it is destroyed only when main returns.
    mainWindow = nullptr;
    RVLTest::cleanupEnvironment();
    return 0;
}
