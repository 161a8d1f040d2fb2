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
// times, the ratios and the peak resident memory of the update. The time
// the update's summary stands until the test's answerer presses its button
// (it looks every 10 ms) is printed on its own and left out of the
// update's, here and with "defects".
//
// With "defects", a project filled from a journal of 5,000 companies is
// updated from the journal grown by 10 reports of 10,000 defects, each
// naming a company, beside the floor of the same rows inserted bare (the
// companies found by a hash, the ids taken as the generator gives them)
// and beside the same update into a project of 40 companies: a defect's
// look-up of its company must not cost more with more companies. Prints the times, the ratios and the peak resident
// memory of the update.
//
// With "vanished", a project holding one journal company whose name is
// that many characters (1,000,000 by default, words of an address) is
// updated from the journal that lost it: the update asks whether the
// company goes in the project too (answered "Nein"), then sums up. Beside
// it, the floor in the same run: the same update of a company whose name is
// one short line. Prints for both the time until the question was up (its
// box laid out, shown and answered by the answerer, which looks every
// 10 ms) and the whole update's time, the fastest of a few runs each, and
// their ratios.
//
// With "assign", a report the companion exported anew brings a defect that
// pairs with none in the project while the project's defect of that report
// found no partner either: the update shows the window that assigns the
// one to the other. Two cases, each with texts of that many characters
// (1,000,000 by default, words without a line break): the journal defect's
// description, and the project defect's description and correction
// instruction. In the window the answerer opens the project defect's
// Details box and, where the window offers it, the whole text of either
// defect, then imports the journal defect as a new one. Beside each, the
// floor in the same run: the same update with texts of 20 characters.
// Prints the time until the window was up, each box or view from its click
// until it was up (the answerer looks every 10 ms, so a few ms are its
// step), the whole update, the fastest of a few runs each, and their
// ratios to the floor.
//
//   bench_updateimport [reports defects photos]
//   bench_updateimport companies [existing new]
//   bench_updateimport defects [companies defects reports]
//   bench_updateimport vanished [characters]
//   bench_updateimport assign [characters] [runs]

#include "RVLBench.h"
#include "RVLJournalFixture.h"
#include "RVLTestSupport.h"

#include "import/RVLSiteJournalDataImport.h"
#include "project/RVLGlobals.h"
#include "project/RVLProject.h"
#include "project/RVLShared.h"
#include "project/RVLSqlTableModel.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>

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

// The journal of that size written at path; false (said on stderr) when it
// could not be.
bool writeJournal(const QString& path, const RVLTest::LargeJournalSize& size)
{
    QString error;
    if (RVLTest::writeLargeJournal(path, size, &error))
        return true;
    std::fprintf(stderr, "journal not written: %s\n", qPrintable(error));
    return false;
}

// The journal described written at path; false (said on stderr) when it
// could not be.
bool writeDescribed(const QString& path, const RVLTest::JournalDescription& description)
{
    QString error;
    if (RVLTest::writeJournal(path, description, &error))
        return true;
    std::fprintf(stderr, "journal not written: %s\n", qPrintable(error));
    return false;
}

// A project saved at projectPath and filled by the initial import of the
// journal that writeFile writes at journal; false (said on stderr) when a
// step failed.
bool importedProject(RVLProject& project, const QString& projectPath, const QString& journal,
                     const std::function<bool()>& writeFile)
{
    if (!writeFile())
        return false;
    if (!project.createProject() || project.saveProject(projectPath) != 0) {
        std::fprintf(stderr, "project not made\n");
        return false;
    }
    modifiedProject = false;
    RVLModalAnswerer::instance()->answer("OK");
    RVLModalAnswerer::instance()->answer("Jetzt speichern");
    {
        RVLSiteJournalDataImport engine(&project);
        engine.initialImport(false, journal);
    }
    if (RVLModalAnswerer::instance()->pendingAnswers() != 0 || modifiedProject) {
        std::fprintf(stderr, "initial import failed\n");
        return false;
    }
    RVLModalAnswerer::instance()->clearShown();
    return true;
}

bool importedProject(RVLProject& project, const QString& projectPath, const QString& journal,
                     const RVLTest::LargeJournalSize& size)
{
    return importedProject(project, projectPath, journal, [&] { return writeJournal(journal, size); });
}

// Report B-001 of a small journal, holding one defect.
RVLTest::JournalReport oneDefectReport(const RVLTest::JournalDefect& defect)
{
    RVLTest::JournalReport report;
    report.id = 1;
    report.number = "B-001";
    report.userId = "AB";
    report.creationDate = QDateTime(QDate(2024, 5, 6), QTime(8, 0));
    report.importVersion = QDateTime(QDate(2024, 5, 6), QTime(17, 0));
    report.inspectionDate = QDate(2024, 5, 6);
    report.defects = {defect};
    return report;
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
    RVLProject project;
    const QString projectPath = folder + "/Gross.rvp";
    if (!importedProject(project, projectPath, journal, size))
        return figures;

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

// A copy of the saved project beside it, for a floor to write into; empty
// when it could not be made.
QString floorCopy(const QString& projectPath)
{
    const QString copy = projectPath + ".floor";
    QFile::remove(copy);
    return QFile::copy(projectPath, copy) ? copy : QString();
}

// The journal attached as jrn and a transaction begun.
bool attachJournal(const QSqlDatabase& db, const QString& journal)
{
    QSqlQuery query(db);
    query.prepare("ATTACH DATABASE :path AS jrn");
    query.bindValue(":path", journal);
    return RVLBench::exec(query) && query.exec("BEGIN EXCLUSIVE TRANSACTION");
}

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
    const QString copy = floorCopy(projectPath);
    if (copy.isEmpty())
        return -1;
    QElapsedTimer timer;
    timer.start();
    bool ok = true;
    int differing = 0;
    {
        QSqlDatabase db = RVLTest::openDatabase(copy, "FLOOR_COMPANIES");
        QSqlQuery query(db);
        ok = attachJournal(db, journal);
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

// A project filled from a journal of that many companies and nothing
// else; size is that journal's size.
bool companiesOnly(RVLProject& project, const QString& projectPath, const QString& journal, int companies,
                   RVLTest::LargeJournalSize& size)
{
    size.companies = companies;
    size.reports = 0;
    size.defects = 0;
    size.photos = 0;
    if (!importedProject(project, projectPath, journal, size))
        return false;
    if (countCompanies() != companies) {
        std::fprintf(stderr, "initial import failed\n");
        return false;
    }
    return true;
}

// Notes when the first message box comes up.
class BoxShownClock : public QObject
{
public:
    explicit BoxShownClock(const QElapsedTimer& timer)
        : m_timer(timer)
    {
        qApp->installEventFilter(this);
    }
    ~BoxShownClock() override { qApp->removeEventFilter(this); }
    double shownMs = -1;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (shownMs < 0 && event->type() == QEvent::Show && qobject_cast<QMessageBox*>(watched))
            shownMs = RVLBench::msSince(m_timer);
        return false;
    }

private:
    const QElapsedTimer& m_timer;
};

// An update the user asked for, whose summary is answered "Später
// speichern"; its time in ms, and its peak resident memory. The answerer
// looks for boxes every 10 ms: the time the summary stands until it is
// answered is the answerer's, not the update's, and is left out (in
// *waitMs).
double timedUpdate(RVLProject& project, qint64* peakKb, double* waitMs = nullptr)
{
    QElapsedTimer timer;
    double answeredMs = -1;
    RVLModalAnswerer::instance()->answer([&timer, &answeredMs](QWidget* widget) {
        answeredMs = RVLBench::msSince(timer);
        for (QAbstractButton* button : widget->findChildren<QAbstractButton*>()) {
            if (button->text().remove('&') == "Später speichern") {
                button->click();
                return;
            }
        }
        std::fprintf(stderr, "no button \"Später speichern\" in the summary\n");
    });
    RVLBench::resetPeak();
    BoxShownClock clock(timer);
    timer.start();
    {
        RVLSiteJournalDataImport engine(&project);
        engine.updateImport(false, RVLSiteJournalDataImport::RequestedUpdate, false);
    }
    const double ms = RVLBench::msSince(timer);
    *peakKb = RVLBench::statusKb("VmHWM:");
    const double wait = clock.shownMs >= 0 && answeredMs >= clock.shownMs ? answeredMs - clock.shownMs : 0;
    if (waitMs)
        *waitMs = wait;
    return ms - wait;
}

int companies(int existing, int added)
{
    const QString folder = RVLTest::newTempDir();
    const QString journal = folder + "/Firmen.jr2";
    const QString projectPath = folder + "/Firmen.rvp";
    RVLTest::LargeJournalSize size;
    RVLProject project;
    if (!companiesOnly(project, projectPath, journal, existing, size))
        return 1;
    size.companies = existing + added;
    if (!writeJournal(journal, size))
        return 1;

    const double floor1 = floorCompanyInserts(journal, projectPath, false);
    const double compared1 = floorCompanyInserts(journal, projectPath, true);
    const double opened = openAndCheck(&project, journal);
    qint64 peakKb = -1;
    double wait = 0;
    const double update = timedUpdate(project, &peakKb, &wait);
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
    std::printf("  %-44s %10.0f ms\n", "the answerer's wait for the summary (left out)", wait);
    std::printf("  %-44s %10.2f   (target <= 2)\n", "ratio", update / floor);
    std::printf("  %-44s %10.2f\n", "ratio to the floor with the pairs compared", update / compared);
    std::printf("  %-44s %10.2f\n", "the same, with the journal's opening",
                update / (compared + opened));
    std::printf("  %-44s %10.0f MB\n", "peak resident memory", peakKb / 1024.0);
    return 0;
}

// The next id the project's generator hands out for a table, the counter
// read with the table's largest id as the generator reads them; -1 when
// the read failed.
int nextId(QSqlDatabase& db, const char* table)
{
    QSqlQuery query(db);
    if (!query.exec(QString("SELECT MAX((SELECT IFNULL(MAX(id_counter), 0) FROM id_generator WHERE id_table = '%1'), "
                            "(SELECT IFNULL(MAX(id), 0) FROM %1)) + 1")
                        .arg(table))
        || !query.next())
        return -1;
    return query.value(0).toInt();
}

// The generator's counter of a table set to the last id handed out.
bool storeLastId(QSqlDatabase& db, const char* table, int last)
{
    QSqlQuery query(db);
    query.prepare("INSERT OR REPLACE INTO id_generator (id_table, id_counter) VALUES (:table, :last)");
    query.bindValue(":table", table);
    query.bindValue(":last", last);
    return RVLBench::exec(query);
}

// The floor of the new defects: the journal's reports and defects and the
// project's companies by journal id read, each report recorded and each
// defect inserted with its company, by one prepared statement each, in one
// transaction, into a copy of the saved project. The rows are those the
// update stores: ids from the generator in one block per table, counted
// once, and each defect with its number.
double floorDefectInserts(const QString& journal, const QString& projectPath)
{
    const QString copy = floorCopy(projectPath);
    if (copy.isEmpty())
        return -1;
    QElapsedTimer timer;
    timer.start();
    bool ok = true;
    {
        QSqlDatabase db = RVLTest::openDatabase(copy, "FLOOR_DEFECTS");
        QSqlQuery query(db);
        ok = attachJournal(db, journal);
        QHash<int, int> companies;
        QSqlQuery project(db);
        project.setForwardOnly(true);
        ok = ok && project.exec("SELECT id, site_journal_id FROM company WHERE site_journal_id > 0");
        while (ok && project.next())
            companies.insert(project.value(1).toInt(), project.value(0).toInt());
        project.finish();
        int reportId = nextId(db, "imported_report");
        int defectId = nextId(db, "defect");
        ok = ok && reportId > 0 && defectId > 0;
        QSqlQuery report(db);
        QSqlQuery defect(db);
        ok = ok
             && report.prepare("INSERT INTO imported_report (id, site_journal_id, number, locked, user_id, "
                               "creation_date, exported_by_app, import_version, delete_on_import) VALUES (?, ?, ?, ?, "
                               "?, ?, ?, ?, 1)")
             && defect.prepare("INSERT INTO defect (id, number, description, company_id, user_id, creation_date, "
                               "roomname, roombook_number, correction_date, priority, imported_report_id, "
                               "site_journal_id, type, plan_info_id, correction_instruction, image_cnt, status_id, "
                               "reduction, site_journal_data_modified, delete_on_import) VALUES (?, ?, ?, ?, ?, ?, ?, "
                               "?, ?, 'Normal', ?, ?, '', NULL, '', 0, 1, 0, 0, 1)");
        QSqlQuery reports(db);
        reports.setForwardOnly(true);
        ok = ok
             && reports.exec("SELECT id, number, locked, user_id, creation_date, exported_by_app, import_version, "
                             "inspection_date FROM jrn.entry ORDER BY inspection_date");
        QVector<QVariantList> read;
        while (ok && reports.next()) {
            QVariantList values;
            for (int column = 0; column < 8; ++column)
                values.append(reports.value(column));
            read.append(values);
        }
        reports.finish();
        for (const QVariantList& values : qAsConst(read)) {
            const int importedReportId = reportId++;
            report.addBindValue(importedReportId);
            for (int column = 0; ok && column < 7; ++column)
                report.addBindValue(values.at(column));
            ok = ok && RVLBench::exec(report);
            QSqlQuery defects(db);
            defects.setForwardOnly(true);
            defects.prepare("SELECT id, description, company_id, roomname, roombook_number, date FROM "
                            "jrn.entry_progress WHERE type = '4' AND entry_id = ?");
            defects.addBindValue(values.at(0));
            ok = ok && RVLBench::exec(defects);
            while (ok && defects.next()) {
                const int company = companies.value(defects.value(2).toInt(), 0);
                const int id = defectId++;
                defect.addBindValue(id);
                defect.addBindValue(QString("%1").arg(id, 4, 10, QChar('0')));
                defect.addBindValue(defects.value(1));
                defect.addBindValue(company > 0 ? QVariant(company) : QVariant(QVariant::Int));
                defect.addBindValue(values.at(3));
                defect.addBindValue(values.at(7));
                defect.addBindValue(defects.value(3));
                defect.addBindValue(defects.value(4));
                defect.addBindValue(defects.value(5));
                defect.addBindValue(importedReportId);
                defect.addBindValue(defects.value(0));
                ok = RVLBench::exec(defect);
            }
        }
        ok = ok && storeLastId(db, "imported_report", reportId - 1) && storeLastId(db, "defect", defectId - 1)
             && query.exec("COMMIT TRANSACTION") && query.exec("DETACH DATABASE jrn");
    }
    const double ms = RVLBench::msSince(timer);
    RVLTest::removeDatabase("FLOOR_DEFECTS");
    QFile::remove(copy);
    return ok ? ms : -1;
}

int countDefects()
{
    QSqlQuery query(RVLProject::database());
    return query.exec("SELECT COUNT(*) FROM defect WHERE company_id > 0") && query.next() ? query.value(0).toInt()
                                                                                           : -1;
}

struct DefectFigures {
    double floor = -1;
    double update = -1;
    qint64 peakKb = -1;
};

// A project filled from a journal of that many companies and no reports,
// updated from the journal grown by reports with the defects, each naming
// a company.
DefectFigures newDefects(int companies, int defects, int reports)
{
    DefectFigures figures;
    const QString folder = RVLTest::newTempDir();
    const QString journal = folder + "/Maengel.jr2";
    RVLTest::LargeJournalSize size;
    RVLProject project;
    const QString projectPath = folder + "/Maengel.rvp";
    if (!companiesOnly(project, projectPath, journal, companies, size))
        return figures;
    size.reports = reports;
    size.defects = defects;
    if (!writeJournal(journal, size))
        return figures;

    const double floor1 = floorDefectInserts(journal, projectPath);
    const double update = timedUpdate(project, &figures.peakKb);
    const double floor2 = floorDefectInserts(journal, projectPath);
    const int count = countDefects();
    const bool answered = RVLModalAnswerer::instance()->pendingAnswers() == 0
                          && RVLModalAnswerer::instance()->shown().size() == 1;
    RVLModalAnswerer::instance()->clearShown();
    project.closeProject();
    modifiedProject = false;
    if (floor1 < 0 || floor2 < 0 || !answered || count != defects) {
        std::fprintf(stderr, "a run failed: floor %.0f / %.0f ms, %d defects with a company\n", floor1, floor2,
                     count);
        for (const QString& text : RVLModalAnswerer::instance()->shownTexts())
            std::fprintf(stderr, "  %s\n", qPrintable(text));
        return figures;
    }
    figures.floor = std::min(floor1, floor2);
    figures.update = update;
    return figures;
}

// The same update into a project of few companies beside one of many: the
// time a defect takes to find its company must not grow with them.
int defects(int companies, int defects, int reports)
{
    const int few = 40;
    const DefectFigures fewFigures = newDefects(few, defects, reports);
    const DefectFigures manyFigures = newDefects(companies, defects, reports);
    if (fewFigures.update < 0 || manyFigures.update < 0)
        return 1;
    std::printf("defects: %d new in %d reports\n", defects, reports);
    std::printf("  %-44s %10.0f ms\n", "bare inserts (floor)", manyFigures.floor);
    std::printf("  %-44s %10.0f ms\n", qPrintable(QString("updateImport, %1 companies").arg(few)),
                fewFigures.update);
    std::printf("  %-44s %10.0f ms\n", qPrintable(QString("updateImport, %1 companies").arg(companies)),
                manyFigures.update);
    std::printf("  %-44s %10.2f\n", "ratio to the floor", manyFigures.update / manyFigures.floor);
    std::printf("  %-44s %10.2f   (about 1: no cost per company)\n",
                qPrintable(QString("ratio to the update with %1 companies").arg(few)),
                manyFigures.update / fewFigures.update);
    std::printf("  %-44s %10.0f MB\n", "peak resident memory", manyFigures.peakKb / 1024.0);
    return 0;
}

struct VanishedFigures {
    double asked = -1;
    double update = -1;
};

// One update of a project whose only company vanished from the journal;
// the company's name is that many characters.
VanishedFigures vanishedCompany(int characters)
{
    VanishedFigures figures;
    const QString folder = RVLTest::newTempDir();
    const QString journal = folder + "/Firma.jr2";
    const QString projectPath = folder + "/Firma.rvp";
    RVLTest::JournalDescription description;
    RVLTest::JournalCompany company;
    company.id = 1;
    company.type = "Maler";
    const QString words = "Farbe und Putz GmbH & Co. KG Niederlassung Aachen ";
    while (company.company.size() < characters)
        company.company += words;
    company.company.truncate(characters);
    company.city = "Aachen";
    company.pos = 1;
    description.companies = {company};
    // A report that stays, so that the update takes the file for the one
    // the project was filled from.
    RVLTest::JournalDefect defect;
    defect.id = 11;
    defect.description = "Riss in der Wand";
    description.reports = {oneDefectReport(defect)};
    RVLProject project;
    if (!importedProject(project, projectPath, journal, [&] { return writeDescribed(journal, description); }))
        return figures;
    description.companies.clear();
    if (countCompanies() != 1 || !writeDescribed(journal, description)) {
        std::fprintf(stderr, "initial import failed\n");
        return figures;
    }
    RVLModalAnswerer* answerer = RVLModalAnswerer::instance();
    answerer->clearShown();

    QElapsedTimer timer;
    double asked = -1;
    answerer->answer([&timer, &asked](QWidget* widget) {
        asked = RVLBench::msSince(timer);
        for (QAbstractButton* button : widget->findChildren<QAbstractButton*>()) {
            if (button->text().remove('&') == "Nein") {
                button->click();
                return;
            }
        }
        std::fprintf(stderr, "not the question about the company\n");
        widget->close();
    });
    answerer->answer("Später speichern");
    timer.start();
    {
        RVLSiteJournalDataImport engine(&project);
        engine.updateImport(false, RVLSiteJournalDataImport::RequestedUpdate, false);
    }
    const double update = RVLBench::msSince(timer);
    const QList<RVLShownBox> shown = answerer->shown();
    const bool asked1 = shown.size() == 2 && shown.first().icon == QMessageBox::Question
                        && answerer->pendingAnswers() == 0 && countCompanies() == 1;
    answerer->clearAnswers();
    answerer->clearShown();
    project.closeProject();
    modifiedProject = false;
    if (!asked1 || asked < 0) {
        std::fprintf(stderr, "the update did not ask once about the company\n");
        return figures;
    }
    figures.asked = asked;
    figures.update = update;
    return figures;
}

int vanished(int characters)
{
    const int runs = 3;
    VanishedFigures floor;
    VanishedFigures longName;
    for (int run = 0; run < runs; ++run) {
        const VanishedFigures shortOne = vanishedCompany(20);
        const VanishedFigures longOne = vanishedCompany(characters);
        if (shortOne.asked < 0 || longOne.asked < 0)
            return 1;
        if (run == 0 || shortOne.asked < floor.asked)
            floor.asked = shortOne.asked;
        if (run == 0 || shortOne.update < floor.update)
            floor.update = shortOne.update;
        if (run == 0 || longOne.asked < longName.asked)
            longName.asked = longOne.asked;
        if (run == 0 || longOne.update < longName.update)
            longName.update = longOne.update;
    }
    std::printf("vanished company: a name of %d characters, the fastest of %d runs\n", characters, runs);
    std::printf("  %-44s %10.0f ms\n", "question up, a name of 20 characters (floor)", floor.asked);
    std::printf("  %-44s %10.0f ms\n", "question up", longName.asked);
    std::printf("  %-44s %10.2f\n", "ratio", longName.asked / floor.asked);
    std::printf("  %-44s %10.0f ms\n", "whole update, 20 characters (floor)", floor.update);
    std::printf("  %-44s %10.0f ms\n", "whole update", longName.update);
    std::printf("  %-44s %10.2f\n", "ratio", longName.update / floor.update);
    return 0;
}

// A text of that many characters: words without a line break.
QString longWords(int characters)
{
    const QString words = "Riss im Putz der Wand neben der Tür, etwa dreißig Zentimeter lang, ";
    QString text;
    text.reserve(characters + words.size());
    while (text.size() < characters)
        text += words;
    text.truncate(characters);
    return text;
}

QAbstractButton* buttonWithText(QWidget* widget, const QString& text)
{
    for (QAbstractButton* button : widget->findChildren<QAbstractButton*>()) {
        if (button->text().remove('&') == text)
            return button;
    }
    return nullptr;
}

// The answerer's turn for a box or view: noted up, then answered by the
// click on one of its buttons after the answer returned, so that what the
// click opens is answered in its turn.
void clickLater(QWidget* widget, const QString& text)
{
    QTimer::singleShot(0, widget, [widget, text] {
        if (QAbstractButton* button = buttonWithText(widget, text))
            button->click();
        else
            widget->close();
    });
}

struct AssignFigures {
    double window = -1;
    double box = -1;
    double boxWhole = -1;
    double journalWhole = -1;
    double update = -1;
};

// One update that shows the assignment window; the journal defect's
// description, or the project defect's description and correction
// instruction, is that many characters.
AssignFigures assignWindow(int characters, bool projectTexts)
{
    AssignFigures figures;
    const QString folder = RVLTest::newTempDir();
    const QString journal = folder + "/Zuordnen.jr2";
    const QString projectPath = folder + "/Zuordnen.rvp";
    RVLTest::JournalDescription description;
    RVLTest::JournalCompany company;
    company.id = 1;
    company.type = "Maler";
    company.company = "Farbe GmbH";
    company.pos = 1;
    description.companies = {company};
    RVLTest::JournalDefect defect;
    defect.id = 11;
    defect.description = "Riss in der Wand";
    defect.companyId = 1;
    defect.roomname = "Küche";
    description.reports = {oneDefectReport(defect)};
    RVLProject project;
    if (!importedProject(project, projectPath, journal, [&] { return writeDescribed(journal, description); }))
        return figures;
    // The companion exports the report anew, its defect changed so that it
    // pairs with nothing.
    description.reexportReport(1, QDateTime(QDate(2024, 5, 20), QTime(9, 0)));
    RVLTest::JournalDefect& changed = description.reports[0].defects[0];
    changed.description = projectTexts ? QString("Fliesen lose im Flur") : longWords(characters);
    changed.roomname = "Diele";
    bool ok = writeDescribed(journal, description);
    if (ok) {
        const QString text = projectTexts ? longWords(characters) : QString("Riss in der Wand neben");
        QSqlQuery query(RVLProject::database());
        query.prepare("UPDATE defect SET description = :text, correction_instruction = :text");
        query.bindValue(":text", text);
        ok = RVLBench::exec(query) && project.modelDefect()->select();
    }
    if (!ok)
        return figures;
    RVLModalAnswerer* answerer = RVLModalAnswerer::instance();
    answerer->clearShown();

    QElapsedTimer timer;
    double clicked = 0;
    const auto upSinceClick = [&timer, &clicked] { return RVLBench::msSince(timer) - clicked; };
    const QString whole = "Ganzen Text anzeigen";
    answerer->answer([&](QWidget* window) {
        figures.window = RVLBench::msSince(timer);
        QTimer::singleShot(0, window, [&, window] {
            if (QAbstractButton* details = buttonWithText(window, "Details")) {
                clicked = RVLBench::msSince(timer);
                details->click();
            }
            if (QAbstractButton* journalWhole = buttonWithText(window, whole)) {
                clicked = RVLBench::msSince(timer);
                journalWhole->click();
            }
            buttonWithText(window, "Als neuen Mangel importieren")->click();
        });
    });
    // The Details box; its whole text when it offers it.
    answerer->answer([&](QWidget* box) {
        figures.box = upSinceClick();
        if (buttonWithText(box, whole)) {
            clicked = RVLBench::msSince(timer);
            answerer->answer([&](QWidget* view) {
                figures.boxWhole = upSinceClick();
                clickLater(view, "Schließen");
            });
            clickLater(box, whole);
        } else {
            clickLater(box, "Schließen");
        }
    });
    if (!projectTexts) {
        answerer->answer([&](QWidget* view) {
            // The journal defect's whole text, where the window offers it;
            // the summary otherwise.
            if (view->windowTitle() == "Mangel im Duduvidorar") {
                figures.journalWhole = upSinceClick();
                clickLater(view, "Schließen");
                answerer->answer("Später speichern");
            } else {
                clickLater(view, "Später speichern");
            }
        });
    } else {
        answerer->answer("Später speichern");
    }
    timer.start();
    {
        RVLSiteJournalDataImport engine(&project);
        engine.updateImport(false, RVLSiteJournalDataImport::RequestedUpdate, false);
    }
    figures.update = RVLBench::msSince(timer);
    QStringList titles;
    for (const RVLShownBox& box : answerer->shown())
        titles.append(box.title);
    const bool asked = titles.value(0) == "Zuordnen eines Mangels" && titles.value(1) == "Mangel im Ravelund"
                       && answerer->pendingAnswers() == 0 && countDefects() == 2;
    answerer->clearAnswers();
    answerer->clearShown();
    project.closeProject();
    modifiedProject = false;
    if (!asked) {
        std::fprintf(stderr, "the update did not show the assignment window as expected: %s\n",
                     qPrintable(titles.join(", ")));
        figures.update = -1;
    }
    return figures;
}

// The smaller of two figures; a missing one (-1) stays missing.
double faster(double a, double b)
{
    return a < 0 ? b : (b < 0 ? a : std::min(a, b));
}

AssignFigures fastestAssign(int characters, bool projectTexts, int runs)
{
    AssignFigures best;
    for (int run = 0; run < runs; ++run) {
        const AssignFigures one = assignWindow(characters, projectTexts);
        if (one.update < 0)
            return AssignFigures();
        best.window = faster(best.window, one.window);
        best.box = faster(best.box, one.box);
        best.boxWhole = faster(best.boxWhole, one.boxWhole);
        best.journalWhole = faster(best.journalWhole, one.journalWhole);
        best.update = faster(best.update, one.update);
    }
    return best;
}

void printAssignLine(const char* what, double figure, double floor)
{
    if (figure < 0) {
        std::printf("  %-44s %10s\n", what, "-");
        return;
    }
    if (floor < 0) {
        std::printf("  %-44s %10.0f ms\n", what, figure);
        return;
    }
    std::printf("  %-44s %10.0f ms   floor %6.0f ms   ratio %8.2f\n", what, figure, floor, figure / floor);
}

int assign(int characters, int runs)
{
    for (const bool projectTexts : {false, true}) {
        AssignFigures floor;
        AssignFigures longTexts;
        for (int run = 0; run < runs; ++run) {
            const AssignFigures shortOne = fastestAssign(20, projectTexts, 1);
            const AssignFigures longOne = fastestAssign(characters, projectTexts, 1);
            if (shortOne.update < 0 || longOne.update < 0)
                return 1;
            floor.window = faster(floor.window, shortOne.window);
            floor.box = faster(floor.box, shortOne.box);
            floor.update = faster(floor.update, shortOne.update);
            longTexts.window = faster(longTexts.window, longOne.window);
            longTexts.box = faster(longTexts.box, longOne.box);
            longTexts.boxWhole = faster(longTexts.boxWhole, longOne.boxWhole);
            longTexts.journalWhole = faster(longTexts.journalWhole, longOne.journalWhole);
            longTexts.update = faster(longTexts.update, longOne.update);
        }
        std::printf("assignment window: %s of %d characters, the fastest of %d runs (floor: 20 characters)\n",
                    projectTexts ? "the project defect's description and correction instruction"
                                 : "the journal defect's description",
                    characters, runs);
        printAssignLine("window up", longTexts.window, floor.window);
        printAssignLine("Details box up, from its click", longTexts.box, floor.box);
        printAssignLine("its whole text up, from its click", longTexts.boxWhole, -1);
        printAssignLine("the journal defect's whole text up", longTexts.journalWhole, -1);
        printAssignLine("whole update", longTexts.update, floor.update);
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    RVLTest::prepareEnvironment();
    QApplication app(argc, argv);
    RVLTest::initApplication();

    if (argc >= 2 && QByteArray(argv[1]) == "defects") {
        const int companies = argc >= 3 ? QByteArray(argv[2]).toInt() : 5000;
        const int count = argc >= 4 ? QByteArray(argv[3]).toInt() : 10000;
        const int reports = argc >= 5 ? QByteArray(argv[4]).toInt() : 10;
        const int result = defects(companies, count, reports);
        RVLTest::cleanupEnvironment();
        return result;
    }
    if (argc >= 2 && QByteArray(argv[1]) == "vanished") {
        const int result = vanished(argc >= 3 ? QByteArray(argv[2]).toInt() : 1000000);
        RVLTest::cleanupEnvironment();
        return result;
    }
    if (argc >= 2 && QByteArray(argv[1]) == "assign") {
        const int result = assign(argc >= 3 ? QByteArray(argv[2]).toInt() : 1000000,
                                  argc >= 4 ? QByteArray(argv[3]).toInt() : 3);
        RVLTest::cleanupEnvironment();
        return result;
    }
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
