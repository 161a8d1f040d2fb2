// The company imports at the scale of the largest sources they accept, each
// against the least work that gives the same companies, measured in the
// same run:
//  - an address file of 1,000,000 short records (under the file size
//    limit): the dialog built with its preview and shown, the field
//    assignment built, and the import of every record up to its closing
//    message;
//  - another project file of 100,000 companies: the selection window read
//    and shown, and the import of every company up to its closing message;
//  - the floor of the address file: the same rows inserted bare with one
//    prepared statement in one transaction into a new project (reading and
//    splitting the file left out);
//  - the floor of the project file: the least work that takes its
//    companies from the file, read with one forward-only statement and
//    inserted bare in one transaction (as the site journal's floor), and
//    beside it the bare inserts alone.
// The clock stops when the import's closing message is answered; the
// companies stored and listed are checked afterwards.
// Every case runs in a process of its own (this program started again with
// "--case"), so that its peak resident memory (VmHWM) is its own. Prints
// each run, the fastest and the ratios; decides nothing.
//
// bench_companyimportscale [runs]   (3 runs when not given)
// bench_companyimportscale --fixtures <folder>   writes the two files there,
//   for running one case by hand (--case address|source <file>,
//   address-floor|source-floor, source-read-floor <file>, or
//   address-floor-read-back|source-floor-read-back for the floor with the
//   company list read back whole), say under a profiler.

#include "RVLBench.h"
#include "RVLTestSupport.h"

#include "masterdata/RVLCompanyImportDBDialog.h"
#include "masterdata/RVLCompanyImportDialog.h"
#include "masterdata/RVLCompanyImportFieldAssignDialog.h"
#include "project/RVLProject.h"
#include "project/RVLSqlTableModel.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTimer>

#include <cstdio>


namespace {

// Peak resident memory of this program so far, in kB. VmHWM starts afresh
// with the program; getrusage's ru_maxrss would keep the resident size the
// parent had when it started this process.
long peakKb()
{
    return long(RVLBench::statusKb("VmHWM:"));
}

// The figures of the case this process runs, taken when its clock stops
// (the checks afterwards read more than the import does).
double caseMs = -1;
long casePeakKb = 0;

void stopClock(const QElapsedTimer& timer)
{
    caseMs = RVLBench::msSince(timer);
    casePeakKb = peakKb();
}

const int AddressRecords = 1000000;
const int SourceCompanies = 100000;

// Short records as a phone list writes them: company, town, phone.
QList<QStringList> addressRows()
{
    QList<QStringList> rows;
    rows.reserve(AddressRecords);
    for (int i = 0; i < AddressRecords; ++i)
        rows.append({QString("Bau %1").arg(i), QString("Ort %1").arg(i % 500), QString("0732 %1").arg(100000 + i)});
    return rows;
}

QList<QStringList> sourceRows()
{
    QList<QStringList> rows;
    rows.reserve(SourceCompanies);
    for (int i = 0; i < SourceCompanies; ++i)
        rows.append({QString("Gewerk %1").arg(i % 40), "Eva", QString("Ried %1").arg(i),
                     QString("Holzbau Ried %1 GmbH").arg(i), QString("Sägewerkstraße %1").arg(i % 300),
                     QString::number(1000 + i % 9000), "Ried im Innkreis", "07752 81234", "07752 81235",
                     "0660 1234567", QString("office%1@holzbau-ried.at").arg(i)});
    return rows;
}

QString writeAddressFile(const QString& path)
{
    QByteArray text;
    for (const QStringList& row : addressRows())
        text += row.join(';').toUtf8() + '\n';
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
        return QString();
    return path;
}

// Inserts the rows as companies of the file's connection in one
// transaction: the eleven texts from the first fields on.
bool insertBare(QSqlDatabase db, const QList<QStringList>& rows)
{
    db.transaction();
    QSqlQuery insert(db);
    insert.prepare("INSERT INTO company (id, type, firstname, lastname, company, street, plz, city, "
                   "telephone, telefax, mobile, email, pos, modified, site_journal_id, delete_on_import) "
                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, -1, 1)");
    const QString empty("");
    for (int i = 0; i < rows.size(); ++i) {
        insert.addBindValue(i + 1);
        for (int field = 0; field < 11; ++field)
            insert.addBindValue(rows.at(i).value(field, empty));
        insert.addBindValue(i + 1);
        if (!RVLBench::exec(insert))
            return false;
    }
    return db.commit();
}

QString writeSourceProject(const QString& path)
{
    if (!RVLTest::createSchemaDatabase(path))
        return QString();
    bool ok = false;
    {
        QSqlDatabase db = RVLTest::openDatabase(path, "SOURCE");
        ok = insertBare(db, sourceRows());
        db.close();
    }
    RVLTest::removeDatabase("SOURCE");
    return ok ? path : QString();
}

// After the clock: the import wrote every company, and the project's
// company list has them all.
bool storedCompanies(RVLProject& project, int expected)
{
    QSqlQuery count(RVLProject::database());
    const int stored = count.exec("SELECT COUNT(*) FROM company") && count.next() ? count.value(0).toInt() : -1;
    project.modelCompany()->fetch_all();
    const int listed = project.modelCompany()->rowCount();
    project.closeProject();
    if (stored == expected && listed == expected)
        return true;
    std::fprintf(stderr, "import wrote %d companies, the list has %d\n", stored, listed);
    return false;
}

// The address file through both dialogs as the user goes: preview, Next,
// assignment of company, town and phone, import up to the closing message.
bool runAddressImport(const QString& path)
{
    RVLProject project;
    if (!project.createProject())
        return false;
    QElapsedTimer timer;
    timer.start();
    RVLCompanyImportDialog dialog(&project, path, nullptr);
    dialog.findChild<QRadioButton*>("rbSemicolon")->click();
    dialog.show();
    QApplication::processEvents();
    RVLModalAnswerer::instance()->answer([](QWidget* widget) {
        auto* assign = qobject_cast<RVLCompanyImportFieldAssignDialog*>(widget);
        if (!assign)
            return;
        QTimer::singleShot(0, assign, [assign] {
            auto* table = assign->findChild<QTableWidget*>("twAssignTable");
            const int fields[] = {4, 7, 8};
            for (int row = 0; row < 3; ++row)
                qobject_cast<QComboBox*>(table->cellWidget(row, 1))->setCurrentIndex(fields[row]);
            RVLModalAnswerer::instance()->answer(QMessageBox::Ok);
            assign->findChild<QPushButton*>("pbImport")->click();
        });
    });
    dialog.findChild<QPushButton*>("pbNext")->click();
    stopClock(timer);
    return storedCompanies(project, AddressRecords);
}

bool runSourceImport(const QString& path)
{
    RVLProject project;
    if (!project.createProject())
        return false;
    QElapsedTimer timer;
    timer.start();
    RVLCompanyImportDBDialog dialog(&project, nullptr);
    if (dialog.init(path, 0) != 0)
        return false;
    dialog.show();
    QApplication::processEvents();
    RVLModalAnswerer::instance()->answer(QMessageBox::Ok);
    dialog.findChild<QPushButton*>("pbImport")->click();
    stopClock(timer);
    return storedCompanies(project, SourceCompanies);
}

// The companies of a project file read with one forward-only statement and
// inserted bare into the open project, in one transaction: the least work
// that takes them from the file.
bool readAndInsertBare(const QString& source)
{
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "READ");
        db.setConnectOptions("QSQLITE_OPEN_READONLY");
        db.setDatabaseName(source);
        QSqlQuery read(db);
        read.setForwardOnly(true);
        ok = db.open()
             && read.prepare("SELECT type, firstname, lastname, company, street, plz, city, telephone, telefax, "
                             "mobile, email FROM company ORDER BY pos")
             && RVLBench::exec(read);
        QSqlDatabase project = RVLProject::database();
        project.transaction();
        QSqlQuery insert(project);
        ok = ok
             && insert.prepare("INSERT INTO company (id, type, firstname, lastname, company, street, plz, city, "
                               "telephone, telefax, mobile, email, pos, modified, site_journal_id, "
                               "delete_on_import) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, -1, 1)");
        const QString empty("");
        for (int row = 1; ok && read.next(); ++row) {
            insert.addBindValue(row);
            for (int field = 0; field < 11; ++field) {
                const QString text = read.value(field).toString();
                insert.addBindValue(text.isNull() ? empty : text);
            }
            insert.addBindValue(row);
            ok = RVLBench::exec(insert);
        }
        ok = ok && !read.lastError().isValid() && project.commit();
        read.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase("READ");
    return ok;
}

bool runReadFloor(const QString& source)
{
    RVLProject project;
    if (!project.createProject())
        return false;
    QElapsedTimer timer;
    timer.start();
    if (!readAndInsertBare(source))
        return false;
    stopClock(timer);
    project.closeProject();
    return true;
}

// The floor: the rows are made before the clock starts, as the imports get
// theirs from the file.
bool runFloor(const QList<QStringList>& rows, bool readBack)
{
    RVLProject project;
    if (!project.createProject())
        return false;
    QElapsedTimer timer;
    timer.start();
    if (!insertBare(RVLProject::database(), rows))
        return false;
    if (readBack) {
        project.modelCompany()->select();
        project.modelCompany()->fetch_all();
    }
    stopClock(timer);
    project.closeProject();
    return true;
}

// One case in this process; prints "<ms> <peak kB>".
int runCase(const QString& name, const QString& path)
{
    bool ok = false;
    if (name == "source-read-floor")
        ok = runReadFloor(path);
    else if (name.contains("floor"))
        ok = runFloor(name.startsWith("address") ? addressRows() : sourceRows(), name.endsWith("read-back"));
    else
        ok = name == "address" ? runAddressImport(path) : runSourceImport(path);
    std::printf("%.1f %ld\n", ok ? caseMs : -1.0, casePeakKb);
    return ok ? 0 : 1;
}

struct Figures {
    double ms = 1e300;
    long peakKb = 0;
    QList<double> all;
};

Figures measure(const QString& name, const QString& path, int runs)
{
    Figures figures;
    for (int run = 0; run < runs; ++run) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(), {"--case", name, path});
        if (!child.waitForFinished(-1) || child.exitCode() != 0) {
            std::fprintf(stderr, "case %s failed\n", qPrintable(name));
            continue;
        }
        const QList<QByteArray> out = child.readAllStandardOutput().trimmed().split(' ');
        const double ms = out.value(0).toDouble();
        figures.all.append(ms);
        figures.ms = std::min(figures.ms, ms);
        figures.peakKb = std::max(figures.peakKb, out.value(1).toLong());
    }
    return figures;
}

QString runsText(const QList<double>& all)
{
    QStringList texts;
    for (double ms : all)
        texts.append(QString::number(ms, 'f', 0));
    return texts.join(", ");
}

} // namespace

int main(int argc, char** argv)
{
    RVLTest::prepareEnvironment();
    QApplication app(argc, argv);
    RVLTest::initApplication();

    const QStringList arguments = app.arguments();
    if (arguments.value(1) == "--case") {
        const int result = runCase(arguments.value(2), arguments.value(3));
        RVLTest::cleanupEnvironment();
        return result;
    }

    if (arguments.value(1) == "--fixtures") {
        const QString folder = arguments.value(2);
        const bool ok = !writeAddressFile(folder + "/adressen.csv").isEmpty()
                        && !writeSourceProject(folder + "/quelle.rvp").isEmpty();
        RVLTest::cleanupEnvironment();
        return ok ? 0 : 1;
    }

    const int runs = qMax(1, arguments.value(1, "3").toInt());
    const QString folder = RVLTest::newTempDir();
    const QString addressFile = writeAddressFile(folder + "/adressen.csv");
    const QString sourceFile = writeSourceProject(folder + "/quelle.rvp");
    if (addressFile.isEmpty() || sourceFile.isEmpty())
        return 1;

    // The floor of the address file leaves out reading and splitting the
    // file, the stricter floor; that of the project file reads it, as the
    // journal's floor does.
    const struct {
        const char* title;
        const char* importCase;
        const char* floorCase;
        const char* floorTitle;
        // Shown beside, with its ratio to the floor; none when empty.
        const char* otherCase;
        const char* otherTitle;
        QString path;
    } scales[] = {
        {"address file of 1,000,000 records", "address", "address-floor", "bare inserts of the records (floor)", "",
         "", addressFile},
        {"project file of 100,000 companies", "source", "source-read-floor",
         "read from the file, inserted bare (floor)", "source-floor", "bare inserts of the records", sourceFile},
    };
    std::printf("%d runs each, every run in a process of its own; fastest run, peak of all runs\n", runs);
    const auto print = [](const char* title, const Figures& figures, const Figures& floor) {
        std::printf("  %-42s %9.0f ms  peak %6.0f MB  runs %s  (%.2fx)\n", title, figures.ms, figures.peakKb / 1024.0,
                    qPrintable(runsText(figures.all)), figures.ms / floor.ms);
    };
    for (const auto& scale : scales) {
        const Figures import = measure(scale.importCase, scale.path, runs);
        const Figures floor = measure(scale.floorCase, scale.path, runs);
        std::printf("%s (%.1f MB), all in one transaction\n", scale.title, QFile(scale.path).size() / 1e6);
        print(scale.floorTitle, floor, floor);
        if (*scale.otherCase) {
            const Figures other = measure(scale.otherCase, scale.path, runs);
            print(scale.otherTitle, other, floor);
            print("import, shown and written", import, floor);
            std::printf("  %-42s %.2fx\n", "import against the other", import.ms / other.ms);
        } else {
            print("import, shown and written", import, floor);
        }
    }
    RVLTest::cleanupEnvironment();
    return 0;
}
