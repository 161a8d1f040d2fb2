// The initial import of a large journal (500 reports, 10,000 defects, 5,000
// photos of about 150 KB) into a new project, through the engine with its
// questions answered, beside the floor in the same run: the same rows and
// pictures copied into a new project by bare SQL in one transaction
// (INSERT ... SELECT from the attached journal). Prints both times, their
// ratio and the peak resident memory of the import, and a digest of every
// row the project holds afterwards (pictures by their hashes, the
// journal's path left out), for comparing what two builds store.
//
// The pictures are checked on the global thread pool, as many at once as it
// has threads: all cores unless the fourth argument says how many (on a
// shared machine, the cores that are free). The load average before the
// run is printed beside the figures.
//
// With "companies", the journal holds nothing but a long company list
// (20,000 companies of the journal's list by default), and the floor is
// the journal's companies read and written into a new project by bare
// prepared inserts in one transaction.
//
//   bench_initialimport [reports defects photos [threads]]
//   bench_initialimport companies [count]

#include "RVLBench.h"
#include "RVLJournalFixture.h"
#include "RVLProjectFixture.h"
#include "RVLTestSupport.h"

#include "import/RVLSiteJournalDataImport.h"
#include "project/RVLGlobals.h"
#include "project/RVLProject.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlQuery>
#include <QThreadPool>

#include <cstdio>
#include <functional>

namespace {

// What the import writes, in SQL: the journal's list of companies, the
// reports that have defects, the defects with their company and report,
// the pictures and the photo entries, each defect's photos from place 1.
const char* const FloorStatements[] = {
    "INSERT INTO company (type, firstname, lastname, company, street, plz, city, telephone, telefax, mobile, "
    "email, pos, modified, site_journal_id, delete_on_import) SELECT ifnull(type, ''), ifnull(firstname, ''), "
    "ifnull(lastname, ''), ifnull(company, ''), ifnull(street, ''), ifnull(plz, ''), ifnull(city, ''), "
    "ifnull(telephone, ''), ifnull(telefax, ''), ifnull(mobile, ''), ifnull(email, ''), "
    "row_number() OVER (ORDER BY rowid), 0, id, 1 FROM jrn.company WHERE category = '2'",
    "INSERT INTO imported_report (site_journal_id, number, locked, user_id, creation_date, exported_by_app, "
    "import_version, delete_on_import) SELECT id, number, locked, user_id, creation_date, exported_by_app, "
    "import_version, 1 FROM jrn.entry e WHERE EXISTS (SELECT 1 FROM jrn.entry_progress p WHERE p.entry_id = e.id "
    "AND p.type = '4') ORDER BY inspection_date",
    "INSERT INTO defect (description, company_id, type, user_id, creation_date, number, roomname, roombook_number, "
    "plan_info_id, image_cnt, correction_instruction, priority, correction_date, status_id, reduction, "
    "site_journal_data_modified, imported_report_id, site_journal_id, delete_on_import) SELECT p.description, "
    "c.id, '', e.user_id, e.inspection_date, '', p.roomname, p.roombook_number, NULL, "
    "(SELECT COUNT(*) FROM jrn.entry_photo f WHERE f.relation_id = p.id AND f.type = '2' AND p.image_cnt > 0), "
    "'', 'Normal', p.date, 1, 0, 0, r.id, p.id, 1 FROM jrn.entry_progress p JOIN jrn.entry e ON e.id = p.entry_id "
    "JOIN imported_report r ON r.site_journal_id = e.id LEFT JOIN company c ON c.site_journal_id = p.company_id "
    "WHERE p.type = '4' ORDER BY e.inspection_date, p.rowid",
    "UPDATE defect SET number = printf('%04d', id)",
    "INSERT INTO image (id, image, image_ct, image_width, image_height, thumbnail, thumbnail_ct, thumbnail_width, "
    "thumbnail_height) SELECT i.id, i.image, i.image_ct, i.image_width, i.image_height, i.thumbnail, "
    "i.thumbnail_ct, i.thumbnail_width, i.thumbnail_height FROM jrn.image i JOIN jrn.entry_photo f ON "
    "f.photo_image_id = i.id JOIN jrn.entry_progress p ON p.id = f.relation_id WHERE f.type = '2' AND "
    "p.type = '4' AND p.image_cnt > 0",
    "INSERT INTO photo_info (caption, comment, date, defect_id, image_id, pos, site_journal_data_modified, "
    "site_journal_id, delete_on_import) SELECT f.caption, '', f.date, d.id, f.photo_image_id, "
    "row_number() OVER (PARTITION BY d.id ORDER BY f.rowid), 0, f.id, 1 FROM jrn.entry_photo f JOIN defect d ON "
    "d.site_journal_id = f.relation_id JOIN jrn.image i ON i.id = f.photo_image_id WHERE f.type = '2' AND "
    "d.image_cnt > 0",
};

bool exec(QSqlQuery& query, const QString& sql)
{
    if (!query.prepare(sql))
        return RVLBench::exec(query);
    return RVLBench::exec(query);
}

// Runs a floor's statements on a new project with the journal attached,
// in one transaction, and gives the time they took.
double onAttachedJournal(const QString& journal, const std::function<bool(QSqlQuery&)>& statements)
{
    RVLProject project;
    if (!project.createProject())
        return -1;
    QElapsedTimer timer;
    timer.start();
    bool ok;
    {
        QSqlQuery query(RVLProject::database());
        query.prepare("ATTACH DATABASE :path AS jrn");
        query.bindValue(":path", journal);
        ok = RVLBench::exec(query) && exec(query, "BEGIN EXCLUSIVE TRANSACTION") && statements(query);
        ok = ok && exec(query, "COMMIT TRANSACTION") && exec(query, "DETACH DATABASE jrn");
    }
    const double ms = RVLBench::msSince(timer);
    project.closeProject();
    return ok ? ms : -1;
}

// The floor: the copy in SQL alone.
double floorCopy(const QString& journal)
{
    return onAttachedJournal(journal, [](QSqlQuery& query) {
        bool ok = true;
        for (const char* statement : FloorStatements)
            ok = ok && exec(query, statement);
        return ok;
    });
}

const char* const CompanyFields =
    "type, firstname, lastname, company, street, plz, city, telephone, telefax, mobile, email";

// The floor of the company list: every company read from the attached
// journal and inserted with its id, place and journal id by one prepared
// statement.
double floorInserts(const QString& journal)
{
    return onAttachedJournal(journal, [](QSqlQuery&) {
        QSqlQuery read(RVLProject::database());
        read.setForwardOnly(true);
        bool ok = read.prepare(QString("SELECT id, %1 FROM jrn.company WHERE category = '2' ORDER BY rowid")
                                   .arg(CompanyFields))
                  && RVLBench::exec(read);
        QSqlQuery insert(RVLProject::database());
        ok = ok
             && insert.prepare(QString("INSERT INTO company (id, %1, pos, modified, site_journal_id) VALUES (?, ?, ?, "
                                       "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?)")
                                   .arg(CompanyFields));
        int rows = 0;
        const QString empty("");
        while (ok && read.next()) {
            ++rows;
            insert.addBindValue(rows);
            for (int field = 1; field <= 11; ++field) {
                const QString text = read.value(field).toString();
                insert.addBindValue(text.isNull() ? empty : text);
            }
            insert.addBindValue(rows);
            insert.addBindValue(read.value(0).toInt());
            ok = RVLBench::exec(insert);
        }
        read.finish();
        return ok;
    });
}

int count(const char* table)
{
    QSqlQuery query(RVLProject::database());
    return query.exec(QString("SELECT COUNT(*) FROM %1").arg(table)) && query.next() ? query.value(0).toInt() : -1;
}

// Every row of the open project, the journal's path left out.
QByteArray storedDigest(const QString& journal)
{
    QCryptographicHash digest(QCryptographicHash::Sha1);
    for (QString line : RVLTest::databaseDump(RVLProject::database()))
        digest.addData(line.replace(journal, "journal").toUtf8() + '\n');
    return digest.result().toHex().left(12);
}

// The import as a user runs it: the dialog confirmed, the summary answered.
double engineImport(const QString& journal, qint64* peakKb, QString* rows, QByteArray* stored)
{
    RVLProject project;
    if (!project.createProject())
        return -1;
    modifiedProject = false;
    RVLModalAnswerer::instance()->answer("OK");
    RVLModalAnswerer::instance()->answer("Später speichern");
    RVLBench::resetPeak();
    QElapsedTimer timer;
    timer.start();
    {
        RVLSiteJournalDataImport engine(&project);
        engine.initialImport(false, journal);
    }
    const double ms = RVLBench::msSince(timer);
    *peakKb = RVLBench::statusKb("VmHWM:");
    *rows = QString("%1 companies, %2 reports, %3 defects, %4 photos, %5 pictures")
                .arg(count("company"))
                .arg(count("imported_report"))
                .arg(count("defect"))
                .arg(count("photo_info"))
                .arg(count("image"));
    *stored = storedDigest(journal);
    const bool answered = RVLModalAnswerer::instance()->pendingAnswers() == 0;
    project.closeProject();
    modifiedProject = false;
    return answered ? ms : -1;
}

} // namespace

int main(int argc, char** argv)
{
    RVLTest::prepareEnvironment();
    QApplication app(argc, argv);
    RVLTest::initApplication();

    RVLTest::LargeJournalSize size;
    const bool companies = argc >= 2 && QByteArray(argv[1]) == "companies";
    if (companies) {
        size.companies = argc == 3 ? QByteArray(argv[2]).toInt() : 20000;
        size.reports = 0;
        size.defects = 0;
        size.photos = 0;
    } else if (argc == 4 || argc == 5) {
        size.reports = QByteArray(argv[1]).toInt();
        size.defects = QByteArray(argv[2]).toInt();
        size.photos = QByteArray(argv[3]).toInt();
        if (argc == 5)
            QThreadPool::globalInstance()->setMaxThreadCount(QByteArray(argv[4]).toInt());
    }
    const auto floorCopyOf = companies ? floorInserts : floorCopy;
    const QString journal = RVLTest::newTempDir() + "/Gross.jr2";
    QString error;
    QElapsedTimer written;
    written.start();
    if (!RVLTest::writeLargeJournal(journal, size, &error)) {
        std::fprintf(stderr, "journal not written: %s\n", qPrintable(error));
        return 1;
    }
    std::printf("journal: %d companies, %d reports, %d defects, %d photos, %.0f MB, written in %.1f s\n",
                size.companies, size.reports, size.defects, size.photos, QFile(journal).size() / 1048576.0, RVLBench::msSince(written) / 1000);

    QByteArray loadBefore = "unknown";
    QFile loadAverage("/proc/loadavg");
    if (loadAverage.open(QIODevice::ReadOnly))
        loadBefore = loadAverage.readAll().split(' ').mid(0, 3).join(' ');
    // The floor twice around the import, so that neither profits alone
    // from the journal in the disk cache; the faster floor counts.
    const double floor1 = floorCopyOf(journal);
    qint64 peakKb = -1;
    QString rows;
    QByteArray stored;
    const double import = engineImport(journal, &peakKb, &rows, &stored);
    const double floor2 = floorCopyOf(journal);
    if (floor1 < 0 || floor2 < 0 || import < 0) {
        std::fprintf(stderr, "a run failed\n");
        return 1;
    }
    const double floor = std::min(floor1, floor2);
    std::printf("imported: %s\n", qPrintable(rows));
    std::printf("stored rows: %s\n", stored.constData());
    std::printf("%-28s %10d   (load average before: %s)\n", "picture threads",
                QThreadPool::globalInstance()->maxThreadCount(), loadBefore.constData());
    std::printf("%-28s %10.0f ms\n", companies ? "bare inserts (floor)" : "bare SQL copy (floor)", floor);
    std::printf("%-28s %10.0f ms\n", "initialImport", import);
    std::printf("%-28s %10.2f   (target <= 2)\n", "ratio", import / floor);
    std::printf("%-28s %10.0f MB (target < %d)\n", "peak resident memory", peakKb / 1024.0, companies ? 500 : 300);
    RVLTest::cleanupEnvironment();
    return 0;
}
