// The update import of a project filled from a large journal (500 reports,
// 10,000 defects, 5,000 photos) when nothing changed, beside the floor in
// the same run: every journal row and thumbnail and every imported project
// row read once with bare queries. Then the same for one report of 10,000
// defects. Prints both times, their ratio, and how often the update read a
// journal thumbnail at most.
//
//   bench_updateimport [reports defects photos]

#include "RVLBench.h"
#include "RVLJournalFixture.h"
#include "RVLTestSupport.h"

#include "import/RVLSiteJournalDataImport.h"
#include "project/RVLGlobals.h"
#include "project/RVLProject.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>
#include <cstdio>

namespace {

// Reads every row and every column of a statement; the number of rows.
qint64 readAll(const QSqlDatabase& db, const QString& sql)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.prepare(sql)) {
        std::fprintf(stderr, "%s\n%s\n", qPrintable(query.lastError().text()), qPrintable(sql));
        return -1;
    }
    if (!RVLBench::exec(query))
        return -1;
    qint64 rows = 0;
    qint64 bytes = 0;
    const int columns = query.record().count();
    while (query.next()) {
        ++rows;
        for (int c = 0; c < columns; ++c)
            bytes += query.value(c).toByteArray().size();
    }
    return bytes >= 0 ? rows : -1;
}

// The floor: what an update must at least look at. The project's rows are
// read from its saved file, which holds what its locked working copy holds.
double floorRead(const QString& journal, const QString& projectPath)
{
    QElapsedTimer timer;
    timer.start();
    bool ok = true;
    {
        QSqlDatabase jrn = RVLTest::openDatabase(journal, "FLOOR_JRN");
        for (const char* sql : {"SELECT * FROM company", "SELECT * FROM entry", "SELECT * FROM entry_progress",
                                "SELECT * FROM entry_photo", "SELECT id, thumbnail FROM image"})
            ok = ok && readAll(jrn, sql) >= 0;
        QSqlDatabase project = RVLTest::openDatabase(projectPath, "FLOOR_RVP");
        for (const char* sql : {"SELECT * FROM company", "SELECT * FROM imported_report", "SELECT * FROM defect",
                                "SELECT * FROM photo_info", "SELECT id, thumbnail FROM image"})
            ok = ok && readAll(project, sql) >= 0;
    }
    RVLTest::removeDatabase("FLOOR_JRN");
    RVLTest::removeDatabase("FLOOR_RVP");
    const double ms = RVLBench::msSince(timer);
    return ok ? ms : -1;
}

struct Figures {
    double floor = -1;
    double update = -1;
    int mostReads = 0;
    int thumbnailsRead = 0;
};

Figures measure(const RVLTest::LargeJournalSize& size)
{
    Figures figures;
    const QString folder = RVLTest::newTempDir();
    const QString journal = folder + "/Gross.jr2";
    QString error;
    if (!RVLTest::writeLargeJournal(journal, size, &error)) {
        std::fprintf(stderr, "journal not written: %s\n", qPrintable(error));
        return figures;
    }
    RVLProject project;
    const QString projectPath = folder + "/Gross.rvp";
    if (!project.createProject() || project.saveProject(projectPath) != 0)
        return figures;
    modifiedProject = false;
    RVLModalAnswerer::instance()->answer("OK");
    RVLModalAnswerer::instance()->answer("Jetzt speichern");
    {
        RVLSiteJournalDataImport engine(&project);
        engine.initialImport(false, journal);
    }
    if (RVLModalAnswerer::instance()->pendingAnswers() != 0 || modifiedProject) {
        std::fprintf(stderr, "initial import failed\n");
        return figures;
    }
    RVLModalAnswerer::instance()->clearShown();

    const double floor1 = floorRead(journal, projectPath);
    QElapsedTimer timer;
    timer.start();
    {
        // Nothing changed: the automatic update shows nothing.
        RVLSiteJournalDataImport engine(&project);
        engine.updateImport(false, RVLSiteJournalDataImport::AutomaticUpdate, false);
        figures.update = RVLBench::msSince(timer);
        figures.thumbnailsRead = engine.sjThumbnailReads.size();
        for (int reads : engine.sjThumbnailReads)
            figures.mostReads = std::max(figures.mostReads, reads);
    }
    const double floor2 = floorRead(journal, projectPath);
    if (!RVLModalAnswerer::instance()->shown().isEmpty() || modifiedProject) {
        std::fprintf(stderr, "the update changed something or asked\n");
        for (const QString& text : RVLModalAnswerer::instance()->shownTexts())
            std::fprintf(stderr, "  %s\n", qPrintable(text));
        figures.update = -1;
    }
    RVLModalAnswerer::instance()->clearShown();
    project.closeProject();
    modifiedProject = false;
    figures.floor = std::min(floor1, floor2);
    return figures;
}

void print(const char* name, const RVLTest::LargeJournalSize& size, const Figures& figures)
{
    std::printf("%s: %d reports, %d defects, %d photos\n", name, size.reports, size.defects, size.photos);
    std::printf("  %-34s %10.0f ms\n", "bare reads (floor)", figures.floor);
    std::printf("  %-34s %10.0f ms\n", "updateImport, nothing changed", figures.update);
    std::printf("  %-34s %10.2f   (target <= 3)\n", "ratio", figures.update / figures.floor);
    std::printf("  %-34s %10d   (target <= 2), %d thumbnails read\n", "most reads of one thumbnail",
                figures.mostReads, figures.thumbnailsRead);
}

} // namespace

int main(int argc, char** argv)
{
    RVLTest::prepareEnvironment();
    QApplication app(argc, argv);
    RVLTest::initApplication();

    RVLTest::LargeJournalSize size;
    if (argc == 4) {
        size.reports = QByteArray(argv[1]).toInt();
        size.defects = QByteArray(argv[2]).toInt();
        size.photos = QByteArray(argv[3]).toInt();
    }
    const Figures many = measure(size);
    RVLTest::LargeJournalSize single = size;
    single.reports = 1;
    const Figures one = measure(single);
    if (many.update < 0 || one.update < 0 || many.floor < 0 || one.floor < 0) {
        std::fprintf(stderr, "a run failed: %.0f %.0f %.0f %.0f\n", many.floor, many.update, one.floor, one.update);
        return 1;
    }
    print("many reports", size, many);
    print("one report", single, one);
    RVLTest::cleanupEnvironment();
    return 0;
}
