// The main window's defect table on a project of 10,000 defects with
// companies, statuses and dates: opening until the table is painted,
// scrolling page by page to the end with every page painted, and sorting by
// room while keeping the selected defect. Each is timed beside a bare
// QSqlTableModel and QTableView doing the same on the same file in the same
// run, and the ratio is printed.
//
// Then a row whose description has a million characters, scrolled into
// view and painted, against the same table without it.
//
// Then the company column's sample, which every open and import looks for: among 5,000 companies, and among 40
// companies of which one is named with 10,000,000 characters. The floor
// formats each company once and measures the beginning of its text once,
// the least that finds the same widest text.

#include "RVLProjectFixture.h"
#include "RVLTestSupport.h"

#include "app/RVLGlobals.h"
#include "app/RVLMainWindow.h"
#include "project/RVLProject.h"
#include "project/RVLShared.h"
#include "project/RVLSqlTableModel.h"
#include "widgets/RVLTableView.h"

#include "RVLBench.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFontMetrics>
#include <QHeaderView>
#include <QScrollBar>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlTableModel>
#include <QTableView>

#include <cstdio>
#include <functional>

namespace {

// Companies with the ids 1 to count, each with the trade and name given
// for its id.
bool insertCompanies(int count, const std::function<QString(int)>& trade, const std::function<QString(int)>& name)
{
    QSqlQuery query(RVLProject::database());
    query.prepare("INSERT INTO company (id, type, firstname, lastname, company, street, plz, city, telephone, "
                  "telefax, mobile, email, pos) VALUES (:id, :t, 'Max', 'Muster', :c, 'Weg 1', '12345', "
                  "'Stadt', '', '', '', '', :id)");
    for (int id = 1; id <= count; ++id) {
        query.bindValue(":id", id);
        query.bindValue(":t", trade(id));
        query.bindValue(":c", name(id));
        if (!RVLBench::exec(query))
            return false;
    }
    return true;
}

// Saves the project made in the working copy at path and closes it.
bool saveAndClose(RVLProject& project, const QString& path)
{
    const bool saved = project.saveProject(path) == 0;
    project.closeProject();
    QFile::remove(path + ".udf");
    return saved;
}

bool fill(const QString& path)
{
    RVLProject project;
    if (!project.createProject())
        return false;
    {
        QSqlQuery query(RVLProject::database());
        query.exec("BEGIN");
        const QStringList trades = {"Maurer", "Maler", "Elektro", "Sanitär", "Dach"};
        if (!insertCompanies(50, [&trades](int id) { return trades[id % trades.size()]; },
                             [](int id) { return QString("Firma %1 GmbH").arg(id); }))
            return false;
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
    return saveAndClose(project, path);
}

// Page by page to the end, each page painted.
void scrollToEnd(QTableView* view)
{
    QScrollBar* bar = view->verticalScrollBar();
    bar->setValue(0);
    RVLBench::paintNow(view);
    while (bar->value() < bar->maximum()) {
        bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
        RVLBench::paintNow(view);
    }
}

void report(const char* what, double ms, double bareMs)
{
    std::printf("%-28s %9.1f ms   bare %9.1f ms   ratio %5.2f\n", what, ms, bareMs, ms / bareMs);
}

// A project whose companies are named as a site journal brings them; the
// first one, when longName is set, with that many characters.
bool fillCompanies(const QString& path, int companies, int longName)
{
    RVLProject project;
    if (!project.createProject())
        return false;
    {
        QSqlQuery query(RVLProject::database());
        query.exec("BEGIN");
        if (!insertCompanies(companies, [](int) { return QString("Rohbau"); },
                             [longName](int id) {
                                 return id == 1 && longName > 0 ? QString(longName, QChar('W'))
                                                                : QString("Bauunternehmung %1 GmbH & Co. KG").arg(id);
                             }))
            return false;
        query.exec("COMMIT");
    }
    return saveAndClose(project, path);
}

// The least work that finds the widest company text: each formatted once,
// its beginning measured once.
QString widestCompanyFloor(RVLSqlTableModel* companies, const QFont& font)
{
    const QFontMetrics metrics(font);
    QString widest;
    int widestWidth = -1;
    for (int row = 0; row < companies->rowCount(); ++row) {
        const QString text =
            RVLShared::getCompanyFormat(companies, row, "  ").left(RVLTableView::MeasuredSampleLength);
        const int width = metrics.horizontalAdvance(text);
        if (width > widestWidth) {
            widestWidth = width;
            widest = text;
        }
    }
    return widest;
}

void companySample(RVLMainWindow& window, const char* what, int companies, int longName)
{
    const QString path = RVLTest::newTempDir() + "/Firmen.rvp";
    if (!fillCompanies(path, companies, longName) || window.openProject(path, true, true) != 0) {
        std::printf("could not build the company project\n");
        return;
    }
    RVLSqlTableModel* model = window.project()->modelCompany();
    model->fetch_all();
    const QFont font = window.findChild<QTableView*>("tvDefects")->font();
    for (int run = 0; run < 3; ++run) {
        QString sample, floor;
        const double ms = RVLBench::fastest(1, [&] { sample = window.defectColumnSample("company_id"); });
        const double floorMs = RVLBench::fastest(1, [&] { floor = widestCompanyFloor(model, font); });
        std::printf("%-28s %9.1f ms   floor %9.1f ms   ratio %5.2f\n", what, ms, floorMs, ms / floorMs);
        std::printf("  same sample as the floor: %s (%d characters)\n", sample == floor ? "yes" : "no",
                    int(sample.size()));
    }
    window.project()->closeProject();
}

// A project of 200 defects; the description of the hundredth, when
// longText is set, has a million characters over many lines, as a pasted
// report brings it.
bool fillDescriptions(const QString& path, bool longText)
{
    RVLProject project;
    if (!project.createProject())
        return false;
    {
        QSqlQuery query(RVLProject::database());
        query.exec("BEGIN");
        query.prepare("INSERT INTO defect (id, number, description, roomname, priority, status_id) "
                      "VALUES (:id, :n, :d, :r, 'Normal', 1)");
        const QString line = QString("Riss im Putz neben dem Fenster, Fuge offen, Anschluss undicht. ").repeated(10);
        for (int i = 1; i <= 200; ++i) {
            QString text = QString("Mangel %1: Riss im Putz").arg(i);
            if (longText && i == 100) {
                text.clear();
                while (text.size() < 1000000)
                    text += line + "\n";
            }
            query.bindValue(":id", i);
            query.bindValue(":n", QString("%1").arg(i, 4, 10, QChar('0')));
            query.bindValue(":d", text);
            query.bindValue(":r", QString("Raum %1").arg(i));
            if (!RVLBench::exec(query))
                return false;
        }
        query.exec("COMMIT");
    }
    return saveAndClose(project, path);
}

// The row of the hundredth defect scrolled into view and the table painted
// ten times; the fastest of three runs.
double paintLongRow(RVLMainWindow& window, const QString& path)
{
    if (window.openProject(path, true, true) != 0)
        return -1;
    auto* table = window.findChild<QTableView*>("tvDefects");
    RVLSqlTableModel* defects = window.project()->modelDefect();
    const QModelIndex row = defects->index(defects->rowById(100), defects->fieldIndex("description"));
    const double ms = RVLBench::fastest(3, [&] {
        table->scrollToTop();
        RVLBench::paintNow(table);
        table->scrollTo(row, QAbstractItemView::PositionAtCenter);
        for (int i = 0; i < 10; ++i)
            RVLBench::paintNow(table);
    });
    window.project()->closeProject();
    return ms;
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
        RVLBench::paintNow(&view);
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
        RVLBench::paintNow(&view);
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
    RVLBench::paintNow(table);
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
    // The path of a click on the header: the sort reads the model again,
    // and the table brings the chosen row back.
    header->setSortIndicator(room, Qt::AscendingOrder);
    RVLBench::paintNow(table);
    report("sort by room, keep selection", timer.nsecsElapsed() / 1e6, bareSort);
    const int selected = defects->data(table->currentIndex().row(), "id", Qt::EditRole).toInt();
    std::printf("selection kept: %s\n", selected == id ? "yes" : "no");
    window.project()->closeProject();

    // A cell of a long text is painted by what it shows.
    {
        const QString folder = RVLTest::newTempDir();
        const QString shortPath = folder + "/Kurz.rvp";
        const QString longPath = folder + "/Lang.rvp";
        if (fillDescriptions(shortPath, false) && fillDescriptions(longPath, true)) {
            const double plain = paintLongRow(window, shortPath);
            const double longText = paintLongRow(window, longPath);
            std::printf("%-28s %9.1f ms   short %9.1f ms   ratio %5.2f\n", "1M-character row in view", longText, plain,
                        longText / plain);
        } else {
            std::printf("could not build the description projects\n");
        }
    }

    companySample(window, "company sample, 5000", 5000, 0);
    companySample(window, "company sample, 10M name", 40, 10000000);

    mainWindow = nullptr;
    RVLTest::cleanupEnvironment();
    return 0;
}
