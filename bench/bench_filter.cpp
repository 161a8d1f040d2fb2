// The filter dialog on 20,000 generated defects, each step against a fair
// floor in the same run:
//  - filtering and ordering by company and by deadline up to the hand-over,
//    against one ordered statement that builds the same rows (the company
//    text and the governing deadline made in SQL, each date formatted once)
//    plus the same state save; the two row lists are compared, so a floor
//    that does less is noticed;
//  - ordering by creation date, against the plain SELECT read row by row;
//  - building the dialog (six lists and the restore), against the six
//    list statements read row by row;
//  - saving a state of 500 list rows.
// Prints medians of three runs and their ratios; decides nothing.

#include "RVLBench.h"
#include "RVLTestSupport.h"

#include "app/RVLGlobals.h"
#include "app/RVLMainWindow.h"
#include "filter/RVLFilterDialog.h"
#include "project/RVLProject.h"
#include "project/RVLSqlTableModel.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QHash>
#include <QListView>
#include <QRadioButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardItemModel>

#include <algorithm>
#include <cstdio>

namespace {

// Besides setting the data size, this is the row count bareSelect expects, so its SELECT must stay
// without a condition.
const int Defects = 20000;
const int Companies = 200;

using RVLBench::exec;

// Fills the tables of the open project inside one transaction, so the inserts share a single
// commit. Every value follows from the loop index alone, which gives each run of the program the
// same data. It returns false at the first insert that fails.
bool generate()
{
    QSqlDatabase db = RVLProject::database();
    db.transaction();
    QSqlQuery company(db);
    // The placeholder :id stands twice, so pos gets the same number as the id, 1001 to 1200.
    company.prepare("INSERT INTO company (id, type, firstname, lastname, company, street, plz, city, telephone, "
                    "telefax, mobile, email, pos) VALUES (:id, :type, '', '', :name, '', '', '', '', '', '', '', :id)");
    for (int i = 1; i <= Companies; ++i) {
        company.bindValue(":id", 1000 + i);
        company.bindValue(":type", QString("Gewerk %1").arg(i % 17));
        // 7919 shares no factor with 1000, so the 200 names all differ and do not follow the ids:
        // 1 gives 919, 2 gives 838, 3 gives 757. Ordering by name therefore has real work to do.
        company.bindValue(":name", QString("Firma %1 GmbH").arg(i * 7919 % 1000));
        if (!exec(company))
            return false;
    }
    QSqlQuery defect(db);
    defect.prepare("INSERT INTO defect (id, number, description, company_id, type, creation_date, roomname, "
                   "roombook_number, priority, correction_date, deadline_1, deadline_2, status_id, reduction, "
                   "image_cnt) VALUES (:id, :number, 'Beschreibung', :company, :type, :created, :room, :book, "
                   ":priority, :corr, :d1, :d2, :status, :reduction, :images)");
    const QDate start(2018, 1, 1);
    for (int i = 0; i < Defects; ++i) {
        defect.bindValue(":id", 100000 + i);
        // Padded with zeros to five digits: the first defect is 00001, the last 20000.
        defect.bindValue(":number", QString("%1").arg(i + 1, 5, 10, QChar('0')));
        // Every tenth defect gets company 0, an id that no company generated here has, so 2,000
        // rows test the case without a company. The others are spread by the factor 31: i = 7
        // gives 217 % 200 = 17, hence company 1018. As multiples of ten are left out, the ids
        // 1001, 1011 and so on up to 1191 get no defect, and 180 companies are in use.
        defect.bindValue(":company", i % 10 == 0 ? QVariant(0) : QVariant(1001 + (i * 31) % Companies));
        defect.bindValue(":type", QString("Typ %1").arg(i % 25));
        defect.bindValue(":created", start.addDays(i % 700));
        defect.bindValue(":room", QString("Raum %1").arg(i % 300));
        defect.bindValue(":book", QString("RB-%1").arg(i % 500));
        defect.bindValue(":priority", QString("P%1").arg(i % 4));
        // The three dates are left NULL at different rhythms, so the kinds of governing deadline
        // mix. For i = 1 only the correction date is set, for i = 5 deadline_1 (5 February 2018)
        // overrides it, for i = 55 deadline_2 overrides both, and i = 3 has no date at all.
        defect.bindValue(":corr", i % 3 == 0 ? QVariant(QVariant::Date) : QVariant(start.addDays(i % 900)));
        defect.bindValue(":d1", i % 5 == 0 ? QVariant(start.addDays(30 + i % 900)) : QVariant(QVariant::Date));
        defect.bindValue(":d2", i % 11 == 0 ? QVariant(start.addDays(60 + i % 900)) : QVariant(QVariant::Date));
        defect.bindValue(":status", 1 + i % 8);
        defect.bindValue(":reduction", i % 2);
        defect.bindValue(":images", i % 4);
        if (!exec(defect))
            return false;
    }
    return db.commit();
}

// Gives the milliseconds for reading every defect once, with no ordering, text building or state
// save. A wrong row count is reported on stderr but does not stop the run.
double bareSelect()
{
    QElapsedTimer timer;
    timer.start();
    QSqlQuery query(RVLProject::database());
    // Has to be set before exec; Qt then need not keep the rows already read for going back.
    query.setForwardOnly(true);
    query.exec("SELECT id, number, company_id, correction_date, deadline_1, deadline_2, image_cnt FROM defect");
    int rows = 0;
    while (query.next()) {
        // The values are thrown away, but fetching each one makes Qt build a QVariant, which is
        // part of the cost of any reader. The bound 7 must match the columns in the SELECT.
        for (int column = 0; column < 7; ++column)
            query.value(column);
        ++rows;
    }
    if (rows != Defects)
        std::fprintf(stderr, "bare select read %d rows\n", rows);
    return timer.nsecsElapsed() / 1e6;
}

// Runs the six statements one after the other, preparation included, and gives their total in
// milliseconds.
double bareLists()
{
    // The first statement is an inner join, so defects with company 0 add nothing to the company
    // list.
    const char* const statements[] = {
        "SELECT DISTINCT company.id, company.type, company.company FROM defect, company "
        "ON company.id=defect.company_id ORDER BY company.company ASC",
        "SELECT DISTINCT status.id, status.status FROM defect, status ON status.id=defect.status_id "
        "ORDER BY status.id ASC",
        "SELECT DISTINCT type from defect ORDER BY type ASC",
        "SELECT DISTINCT roomname from defect ORDER BY roomname ASC",
        "SELECT DISTINCT roombook_number from defect ORDER BY roombook_number ASC",
        "SELECT DISTINCT priority from defect ORDER BY priority ASC"};
    QElapsedTimer timer;
    timer.start();
    for (const char* statement : statements) {
        QSqlQuery query(RVLProject::database());
        query.setForwardOnly(true);
        query.exec(statement);
        while (query.next())
            query.value(0);
    }
    return timer.nsecsElapsed() / 1e6;
}

// The rows of the latest hand-over, set by the function main installs and compared there with the
// rows of the floor.
QList<DefectRow> handedRows;

// Times only the filtering up to the hand-over; building the dialog and choosing the order happen
// before the clock starts. The key must be the object name of a radio button in the dialog, since
// the search result is used unchecked. The hand-over function must already be installed.
double filtered(const char* sortKey)
{
    RVLFilterDialog dialog(mainWindow->project(), 2, mainWindow);
    dialog.findChild<QRadioButton*>(sortKey)->setChecked(true);
    QElapsedTimer timer;
    timer.start();
    dialog.filterDefectRecords(RVLFilterDialog::PDF);
    return RVLBench::msSince(timer);
}

// The company text as the default company format makes it with the
// separator ",": the company, then the trade in brackets.
const char* const CompanyText =
    "CASE WHEN company.id IS NULL THEN '' "
    "WHEN company.company <> '' AND company.type <> '' THEN company.company || ',(' || company.type || ')' "
    "WHEN company.type <> '' THEN '(' || company.type || ')' ELSE ifnull(company.company, '') END";

// One ordered statement that yields the rows as handed to printing, and
// the state save the dialog makes before it hands them over.
double floorOrdered(const char* sortKey, QList<DefectRow>* rows)
{
    // This dialog serves only the state save at the end. It is built before the clock starts and
    // gets the same sort button as in filtered, so that both save the same choice.
    RVLFilterDialog dialog(mainWindow->project(), 2, mainWindow);
    dialog.findChild<QRadioButton*>(sortKey)->setChecked(true);
    // The first date that is not NULL counts, in the same order as the CASE below that yields the
    // marks 2, 1 and 0.
    const QString deadline = "coalesce(deadline_2, deadline_1, correction_date)";
    // SQLite sorts false before true. By company, rows without a company text therefore come last,
    // and within one company those without a deadline come first. By deadline, rows without one
    // come last.
    const QString order = QString(sortKey) == "rbSortByCompany"
                              ? QString("ORDER BY ct = '', lower(ct), %1 IS NOT NULL, %1").arg(deadline)
                              : QString("ORDER BY %1 IS NULL, %1").arg(deadline);
    QElapsedTimer timer;
    timer.start();
    QSqlQuery query(RVLProject::database());
    query.setForwardOnly(true);
    query.prepare(QString("SELECT defect.id, defect.number, %1 AS ct, CASE WHEN deadline_2 IS NOT NULL THEN '2' "
                          "WHEN deadline_1 IS NOT NULL THEN '1' WHEN correction_date IS NOT NULL THEN '0' "
                          "ELSE '' END, %2, defect.image_cnt FROM defect LEFT JOIN company "
                          "ON company.id = defect.company_id %3")
                      .arg(CompanyText, deadline, order));
    exec(query);
    // The generated dates span at most 960 days, so 20,000 rows need far fewer calls of
    // date2String than one each. A missing deadline reads as an empty string and is kept under
    // that key like any other.
    QHash<QString, QString> dateTexts;
    rows->clear();
    while (query.next()) {
        DefectRow row(6);
        row[0] = query.value(0).toString();
        row[1] = query.value(1).toString().trimmed();
        row[2] = query.value(2).toString();
        row[3] = query.value(3).toString();
        const QString iso = query.value(4).toString();
        auto text = dateTexts.constFind(iso);
        if (text == dateTexts.constEnd())
            text = dateTexts.insert(iso, RVLProject::date2String(QDate::fromString(iso, Qt::ISODate)));
        row[4] = *text;
        row[5] = query.value(5).toString();
        rows->append(row);
    }
    dialog.saveFilterStates();
    return RVLBench::msSince(timer);
}

// What the order decides: the company text (case ignored) and the deadline
// of each row in turn. Rows equal in both may stand in either order.
QStringList orderKeys(const QList<DefectRow>& rows)
{
    // A key looks like "firma 919 gmbh,(gewerk 1)|" followed by the formatted deadline. The id is
    // left out on purpose, as it would make ties count as differences.
    QStringList keys;
    for (const DefectRow& row : rows)
        keys.append(row.at(2).toLower() + "|" + row.at(4));
    return keys;
}

// Takes the list by value, so sorting leaves the caller's list alone. The list must not be empty;
// of three values it gives the one at index 1.
double median3(QList<double> values)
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
    // The timing functions reach the project and the dialog's parent through this global, so it
    // must be set before the first of them builds a dialog.
    mainWindow = &window;
    if (!window.project()->createProject() || !generate())
        return 1;
    // The companies were inserted by plain SQL, past the model, so it has to read the table again.
    window.project()->modelCompany()->select();

    int handed = 0;
    // Takes the place of printing, so the measured time ends with the rows handed over. It holds a
    // reference to the local counter and may therefore be called only while main runs.
    RVLFilterDialog::printHandOver() = [&handed](RVLProject*, QObject*, RVLFilterDialog::OutputType,
                                                 const QList<DefectRow>& rows, int, bool, bool, bool) {
        handed = rows.size();
        handedRows = rows;
    };

    // Warm the file cache and the company model.
    bareSelect();
    filtered("rbSortByCreationDate");

    std::printf("%d defects, %d companies; medians of 3\n\n", Defects, Companies);
    std::printf("%-34s %10s %10s %8s\n", "step", "ms", "floor ms", "ratio");
    for (const char* key : {"rbSortByCompany", "rbSortByDeadline"}) {
        QList<double> ms, floorMs;
        QList<DefectRow> floorRows;
        for (int run = 0; run < 3; ++run) {
            // Floor and dialog take turns, so a slow phase of the machine touches both. Each call
            // replaces the rows of the one before, and the comparison below sees those of the
            // third run.
            floorMs.append(floorOrdered(key, &floorRows));
            ms.append(filtered(key));
        }
        const bool same = orderKeys(floorRows) == orderKeys(handedRows);
        std::printf("%-34s %10.1f %10.1f %8.2f   (%d rows%s)\n", key, median3(ms), median3(floorMs),
                    median3(ms) / median3(floorMs), handed, same ? "" : ", NOT THE SAME ORDER AS THE FLOOR");
    }
    {
        QList<double> ms, bare;
        for (int run = 0; run < 3; ++run) {
            bare.append(bareSelect());
            ms.append(filtered("rbSortByCreationDate"));
        }
        std::printf("%-34s %10.1f %10.1f %8.2f   (%d rows; floor: the plain SELECT)\n", "rbSortByCreationDate",
                    median3(ms), median3(bare), median3(ms) / median3(bare), handed);
    }

    {
        // Measured once each, without a median, and the floor goes first.
        const double bare = bareLists();
        QElapsedTimer timer;
        timer.start();
        RVLFilterDialog dialog(mainWindow->project(), 2, mainWindow);
        const double ms = timer.nsecsElapsed() / 1e6;
        std::printf("%-34s %10.1f %10.1f %8.1f\n", "dialog with six lists", ms, bare, ms / bare);
    }

    {
        // 500 checked list entries: every room-book number.
        RVLFilterDialog dialog(mainWindow->project(), 2, mainWindow);
        dialog.findChild<QCheckBox*>("cbRoombookNo")->setChecked(true);
        auto* list = qobject_cast<QStandardItemModel*>(dialog.findChild<QListView*>("lvSelectionList")->model());
        // The entries are checked before the clock starts, so the work this sets off in the dialog
        // is not counted as saving.
        for (int row = 0; row < list->rowCount(); ++row)
            list->item(row)->setCheckState(Qt::Checked);
        QElapsedTimer timer;
        timer.start();
        dialog.saveFilterStates();
        const double ms = timer.nsecsElapsed() / 1e6;

        // The same rows written bare in one transaction.
        QSqlDatabase db = RVLProject::database();
        timer.restart();
        db.transaction();
        QSqlQuery query(db);
        // Removes the state the dialog has just saved, so the bare run also pays for deleting
        // existing rows. The new rows all share one key and differ only in their value.
        query.exec("DELETE FROM filter_state");
        query.prepare("INSERT INTO filter_state (key, value) VALUES (:key, :value)");
        for (int row = 0; row < list->rowCount(); ++row) {
            query.bindValue(":key", "RoombookNoList");
            query.bindValue(":value", list->item(row)->text());
            query.exec();
        }
        // The commit belongs inside the measured time, because that is where SQLite completes the
        // write.
        db.commit();
        const double bare = timer.nsecsElapsed() / 1e6;
        std::printf("%-34s %10.1f %10.1f %8.1f   (%d list rows)\n", "save of the state", ms, bare, ms / bare,
                    list->rowCount());
    }

    window.project()->closeProject();
    // The window lives until main returns, so the global is cleared before it can point to a
    // destroyed object.
    mainWindow = nullptr;
    RVLTest::cleanupEnvironment();
    return 0;
}
