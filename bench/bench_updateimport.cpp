// The update import of a project filled from a large journal (500 reports,
// 10,000 defects, 5,000 photos) when nothing changed, beside the floor in
// the same run: every journal row and thumbnail and every imported project
// row read once with bare queries. Then the same for one report of 10,000
// defects. Prints both times, their ratio, and how often the update read a
// journal thumbnail at most.
//
// With "companies", a project filled from a journal of 10,000 companies is
// updated from the journal grown to 20,000 (10,000 new ones, nothing
// else), beside the floor of the same inserts: the journal's companies and
// the project's read, the new ones written by one prepared statement in one
// transaction into a copy of the project file. A second floor adds what an
// update must read besides (the project's companies whole, each pair
// compared, the company list read again), and the opening of the journal
// with its checks, which every run does, is timed on its own. Prints the
// times, the ratios and the peak resident memory of the update.
//
//   bench_updateimport [reports defects photos]
//   bench_updateimport companies [existing new]

#include "RVLBench.h"
#include "RVLJournalFixture.h"
#include "RVLTestSupport.h"

#include "import/RVLSiteJournalDataImport.h"
#include "project/RVLGlobals.h"
#include "project/RVLProject.h"
#include "project/RVLShared.h"

#include <QElapsedTimer>
#include <QFile>
#include <QHash>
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

const char* const CompanyFields =
    "type, firstname, lastname, company, street, plz, city, telephone, telefax, mobile, email";

// The floor of the new companies: the journal's companies and the
// project's journal ids read, the companies the project lacks inserted
// with their id, place and journal id by one prepared statement, in one
// transaction, into a copy of the saved project.
//
// With compare, the reads an update cannot do without besides: the
// project's companies are read whole, in the company list's order, and
// each journal company that has a partner is compared with it field by
// field; after the commit the company list is selected again as after
// opening a project (the table in its order, the rows a list reads at
// first).
double floorCompanyInserts(const QString& journal, const QString& projectPath, bool compare)
{
    const QString copy = projectPath + ".floor";
    QFile::remove(copy);
    if (!QFile::copy(projectPath, copy))
        return -1;
    QElapsedTimer timer;
    timer.start();
    bool ok = true;
    int differing = 0;
    {
        QSqlDatabase db = RVLTest::openDatabase(copy, "FLOOR_COMPANIES");
        QSqlQuery query(db);
        query.prepare("ATTACH DATABASE :path AS jrn");
        query.bindValue(":path", journal);
        ok = RVLBench::exec(query) && query.exec("BEGIN EXCLUSIVE TRANSACTION");
        QHash<int, QStringList> known;
        int largestId = 0;
        int largestPos = 0;
        QSqlQuery project(db);
        project.setForwardOnly(true);
        ok = ok
             && project.exec(compare ? QString("SELECT id, pos, site_journal_id, %1 FROM company ORDER BY pos")
                                           .arg(CompanyFields)
                                     : QString("SELECT id, pos, site_journal_id FROM company"));
        while (ok && project.next()) {
            largestId = std::max(largestId, project.value(0).toInt());
            largestPos = std::max(largestPos, project.value(1).toInt());
            QStringList& texts = known[project.value(2).toInt()];
            if (compare) {
                for (int field = 3; field < 14; ++field)
                    texts.append(project.value(field).toString());
            }
        }
        QSqlQuery read(db);
        read.setForwardOnly(true);
        ok = ok
             && read.exec(QString("SELECT id, %1 FROM jrn.company WHERE category = '2' OR category = '-2' ORDER BY id")
                              .arg(CompanyFields));
        QSqlQuery insert(db);
        ok = ok
             && insert.prepare(QString("INSERT INTO company (id, %1, pos, modified, site_journal_id) VALUES (?, ?, ?, "
                                       "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?)")
                                   .arg(CompanyFields));
        const QString empty("");
        while (ok && read.next()) {
            const int sjId = read.value(0).toInt();
            const auto partner = known.constFind(sjId);
            if (partner != known.constEnd()) {
                for (int field = 0; compare && field < 11; ++field) {
                    if (read.value(field + 1).toString() != partner.value().at(field)) {
                        ++differing;
                        break;
                    }
                }
                continue;
            }
            insert.addBindValue(++largestId);
            for (int field = 1; field <= 11; ++field) {
                const QString text = read.value(field).toString();
                insert.addBindValue(text.isNull() ? empty : text);
            }
            insert.addBindValue(++largestPos);
            insert.addBindValue(sjId);
            ok = RVLBench::exec(insert);
        }
        read.finish();
        ok = ok && query.exec("COMMIT TRANSACTION") && query.exec("DETACH DATABASE jrn");
        if (ok && compare) {
            QSqlQuery list(db);
            ok = list.exec("SELECT * FROM company ORDER BY pos");
            for (int row = 0; ok && row < 256 && list.next(); ++row) {
                for (int column = 0; column < list.record().count(); ++column)
                    list.value(column);
            }
        }
    }
    const double ms = RVLBench::msSince(timer);
    RVLTest::removeDatabase("FLOOR_COMPANIES");
    QFile::remove(copy);
    // Nothing differs in this journal but the new companies.
    return ok && differing == 0 ? ms : -1;
}

// Opening the journal as every run does, with its checks; the fastest of a
// few.
double openAndCheck(RVLProject* project, const QString& journal)
{
    return RVLBench::fastest(3, [&] {
        RVLSiteJournalDataImport engine(project);
        QString path = journal;
        QString next;
        int lowest = -1;
        engine.openSiteJournalDatabase(path, false, false, next, lowest);
        engine.closeSiteJournalDatabase();
        RVLShared::restoreCursor();
    });
}

int countCompanies()
{
    QSqlQuery query(RVLProject::database());
    return query.exec("SELECT COUNT(*) FROM company") && query.next() ? query.value(0).toInt() : -1;
}

int companies(int existing, int added)
{
    const QString folder = RVLTest::newTempDir();
    const QString journal = folder + "/Firmen.jr2";
    RVLTest::LargeJournalSize size;
    size.companies = existing;
    size.reports = 0;
    size.defects = 0;
    size.photos = 0;
    QString error;
    if (!RVLTest::writeLargeJournal(journal, size, &error)) {
        std::fprintf(stderr, "journal not written: %s\n", qPrintable(error));
        return 1;
    }
    RVLProject project;
    const QString projectPath = folder + "/Firmen.rvp";
    if (!project.createProject() || project.saveProject(projectPath) != 0)
        return 1;
    modifiedProject = false;
    RVLModalAnswerer::instance()->answer("OK");
    RVLModalAnswerer::instance()->answer("Jetzt speichern");
    {
        RVLSiteJournalDataImport engine(&project);
        engine.initialImport(false, journal);
    }
    if (RVLModalAnswerer::instance()->pendingAnswers() != 0 || modifiedProject || countCompanies() != existing) {
        std::fprintf(stderr, "initial import failed\n");
        return 1;
    }
    size.companies = existing + added;
    if (!RVLTest::writeLargeJournal(journal, size, &error)) {
        std::fprintf(stderr, "journal not written: %s\n", qPrintable(error));
        return 1;
    }
    RVLModalAnswerer::instance()->clearShown();

    const double floor1 = floorCompanyInserts(journal, projectPath, false);
    const double compared1 = floorCompanyInserts(journal, projectPath, true);
    const double opened = openAndCheck(&project, journal);
    RVLModalAnswerer::instance()->answer("Später speichern");
    RVLBench::resetPeak();
    QElapsedTimer timer;
    timer.start();
    {
        RVLSiteJournalDataImport engine(&project);
        engine.updateImport(false, RVLSiteJournalDataImport::RequestedUpdate, false);
    }
    const double update = RVLBench::msSince(timer);
    const qint64 peakKb = RVLBench::statusKb("VmHWM:");
    const double floor2 = floorCompanyInserts(journal, projectPath, false);
    const double compared2 = floorCompanyInserts(journal, projectPath, true);
    const int count = countCompanies();
    const bool answered = RVLModalAnswerer::instance()->pendingAnswers() == 0
                          && RVLModalAnswerer::instance()->shown().size() == 1;
    project.closeProject();
    modifiedProject = false;
    if (floor1 < 0 || floor2 < 0 || compared1 < 0 || compared2 < 0 || !answered || count != existing + added) {
        std::fprintf(stderr, "a run failed: floor %.0f / %.0f ms, %d companies\n", floor1, floor2, count);
        for (const QString& text : RVLModalAnswerer::instance()->shownTexts())
            std::fprintf(stderr, "  %s\n", qPrintable(text));
        return 1;
    }
    const double floor = std::min(floor1, floor2);
    const double compared = std::min(compared1, compared2);
    std::printf("companies: %d in the project, %d new in the journal\n", existing, added);
    std::printf("  %-44s %10.0f ms\n", "bare inserts (floor)", floor);
    std::printf("  %-44s %10.0f ms\n", "bare inserts, pairs compared, list read again", compared);
    std::printf("  %-44s %10.0f ms\n", "journal opened and checked (part of the run)", opened);
    std::printf("  %-44s %10.0f ms\n", "updateImport", update);
    std::printf("  %-44s %10.2f   (target <= 2)\n", "ratio", update / floor);
    std::printf("  %-44s %10.2f\n", "ratio to the floor with the pairs compared", update / compared);
    std::printf("  %-44s %10.2f\n", "the same, with the journal's opening",
                update / (compared + opened));
    std::printf("  %-44s %10.0f MB\n", "peak resident memory", peakKb / 1024.0);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    RVLTest::prepareEnvironment();
    QApplication app(argc, argv);
    RVLTest::initApplication();

    if (argc >= 2 && QByteArray(argv[1]) == "companies") {
        const int existing = argc >= 3 ? QByteArray(argv[2]).toInt() : 10000;
        const int added = argc >= 4 ? QByteArray(argv[3]).toInt() : 10000;
        const int result = companies(existing, added);
        RVLTest::cleanupEnvironment();
        return result;
    }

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
