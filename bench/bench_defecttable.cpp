// The main window's defect table on a project of 10,000 defects with
// companies, statuses and dates: opening until the table is painted,
// scrolling page by page to the end with every page painted, and sorting by
// room while keeping the selected defect. Each is timed beside a bare
// QSqlTableModel and QTableView doing the same on the same file in the same
// run, and the ratio is printed.

#include "RVLProjectFixture.h"
#include "RVLTestSupport.h"

#include "app/RVLGlobals.h"
#include "app/RVLMainWindow.h"
#include "project/RVLProject.h"
#include "project/RVLSqlTableModel.h"

#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QScrollBar>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlTableModel>
#include <QTableView>

#include <cstdio>

namespace {

bool fill(const QString& path)
{
    RVLProject project;
    if (!project.createProject())
        return false;
    {
        QSqlQuery query(RVLProject::database());
        query.exec("BEGIN");
        query.prepare("INSERT INTO company (id, type, firstname, lastname, company, street, plz, city, telephone, "
                      "telefax, mobile, email, pos) VALUES (:id, :t, 'Max', 'Muster', :c, 'Weg 1', '12345', "
                      "'Stadt', '', '', '', '', :id)");
        const QStringList trades = {"Maurer", "Maler", "Elektro", "Sanitär", "Dach"};
        for (int i = 1; i <= 50; ++i) {
            query.bindValue(":id", i);
            query.bindValue(":t", trades[i % trades.size()]);
            query.bindValue(":c", QString("Firma %1 GmbH").arg(i));
            if (!query.exec())
                return false;
        }
        query.prepare("INSERT INTO defect (id, number, description, company_id, creation_date, roomname, "
                      "priority, correction_date, status_id) VALUES (:id, :n, :d, :c, :cd, :r, 'Normal', :kd, :s)");
        for (int i = 1; i <= 10000; ++i) {
            query.bindValue(":id", i);
            query.bindValue(":n", QString("%1").arg(i, 4, 10, QChar('0')));
            query.bindValue(":d", QString("<p>Mangel %1: Riss im Putz, Fuge offen, Anschluss undicht.</p>").arg(i));
            query.bindValue(":c", 1 + i % 50);
            query.bindValue(":cd", QDate(2024, 1, 1).addDays(i % 300).toString(Qt::ISODate));
            query.bindValue(":r", QString("Raum %1").arg((i * 7919) % 997, 3, 10, QChar('0')));
            query.bindValue(":kd", QDate(2024, 6, 1).addDays(i % 200).toString(Qt::ISODate));
            query.bindValue(":s", 1 + i % 8);
            if (!query.exec())
                return false;
        }
        query.exec("COMMIT");
    }
    const bool saved = project.saveProject(path) == 0;
    project.closeProject();
    QFile::remove(path + ".udf");
    return saved;
}

void paintNow(QTableView* view)
{
    view->viewport()->repaint();
    QCoreApplication::processEvents();
}

// Page by page to the end, each page painted.
void scrollToEnd(QTableView* view)
{
    QScrollBar* bar = view->verticalScrollBar();
    bar->setValue(0);
    paintNow(view);
    while (bar->value() < bar->maximum()) {
        bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
        paintNow(view);
    }
}

void report(const char* what, double ms, double bareMs)
{
    std::printf("%-28s %9.1f ms   bare %9.1f ms   ratio %5.2f\n", what, ms, bareMs, ms / bareMs);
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

    QElapsedTimer timer;
    // The bare model and view on the same file.
    double bareOpen, bareScroll, bareSort;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "BARE");
        db.setDatabaseName(path);
        QTableView view;
        view.resize(1000, 700);
        view.show();
        timer.start();
        db.open();
        auto* model = new QSqlTableModel(&view, db);
        model->setTable("defect");
        model->select();
        while (model->canFetchMore())
            model->fetchMore();
        view.setModel(model);
        view.setSortingEnabled(true);
        view.setSelectionBehavior(QAbstractItemView::SelectRows);
        paintNow(&view);
        bareOpen = timer.nsecsElapsed() / 1e6;

        timer.restart();
        scrollToEnd(&view);
        bareScroll = timer.nsecsElapsed() / 1e6;

        view.selectRow(5000);
        const int id = model->data(model->index(5000, 0)).toInt();
        timer.restart();
        view.sortByColumn(model->fieldIndex("roomname"), Qt::AscendingOrder);
        while (model->canFetchMore())
            model->fetchMore();
        for (int row = 0; row < model->rowCount(); ++row)
            if (model->data(model->index(row, 0)).toInt() == id) {
                view.selectRow(row);
                break;
            }
        paintNow(&view);
        bareSort = timer.nsecsElapsed() / 1e6;
        view.setModel(nullptr);
        delete model;
        db.close();
    }
    QSqlDatabase::removeDatabase("BARE");

    RVLMainWindow window;
    mainWindow = &window;
    window.resize(1600, 700);
    window.show();
    window.init();
    auto* table = window.findChild<QTableView*>("tvDefects");
    timer.restart();
    if (window.openProject(path, true, true) != 0)
        return 1;
    paintNow(table);
    report("open to painted table", timer.nsecsElapsed() / 1e6, bareOpen);

    timer.restart();
    scrollToEnd(table);
    report("scroll page by page", timer.nsecsElapsed() / 1e6, bareScroll);

    RVLSqlTableModel* defects = window.project()->modelDefect();
    table->selectRow(5000);
    table->setCurrentIndex(defects->index(5000, 1));
    const int id = defects->data(5000, "id", Qt::EditRole).toInt();
    const int room = defects->fieldIndex("roomname");
    QHeaderView* header = table->horizontalHeader();
    timer.restart();
    // The path of a click on the header: remember, sort, reselect.
    header->setSortIndicator(room, Qt::AscendingOrder);
    emit header->sectionClicked(room);
    paintNow(table);
    report("sort by room, keep selection", timer.nsecsElapsed() / 1e6, bareSort);
    const int selected = defects->data(table->currentIndex().row(), "id", Qt::EditRole).toInt();
    std::printf("selection kept: %s\n", selected == id ? "yes" : "no");

    window.project()->closeProject();
    mainWindow = nullptr;
    RVLTest::cleanupEnvironment();
    return 0;
}
