// An address file of 10,000 companies through the company import, each step
// against the least work that gives the same result, in the same run:
//  - reading: the dialog built (read, split, preview filled) and shown,
//    against reading and splitting the file alone; also one change of the
//    separator while the preview is shown;
//  - importing: the field assignment's import of all records into a project
//    (all eleven fields, one unit), against inserting the same rows bare with
//    one prepared statement in one transaction, and against that insert with
//    the company list read back into the project's model.
// Prints the fastest of a few runs and the ratios; decides nothing.

#include "RVLBench.h"
#include "RVLTestSupport.h"

#include "masterdata/RVLCompanyImportDialog.h"
#include "masterdata/RVLCompanyImportFieldAssignDialog.h"
#include "project/RVLProject.h"
#include "project/RVLSqlTableModel.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTableWidget>

#include <cstdio>

namespace {

const int Records = 10000;
const int Runs = 3;

// A contact export as mail programs write it: a header line, quoted names
// with commas, and now and then a line feed inside quotes.
QString writeAddressFile(const QString& path)
{
    QByteArray text = "Gewerk,Vorname,Nachname,Firma,Straße,PLZ,Ort,Telefon,Fax,Handy,E-Mail\r\n";
    for (int i = 0; i < Records; ++i) {
        text += QString("Gewerk %1,Vorname%2,Nachname%3,\"Bau %4, GmbH & Co. KG\",\"Hauptstraße %5%6\",%7,"
                        "Stadt %8,+43 732 %9,+43 732 %9-9,+43 660 %9,info%4@bau%1.at\r\n")
                    .arg(i % 23)
                    .arg(i)
                    .arg(i * 7)
                    .arg(i * 13 % 5000)
                    .arg(i % 200)
                    .arg(i % 50 == 0 ? "\nHof 2" : "")
                    .arg(1000 + i % 9000)
                    .arg(i % 300)
                    .arg(100000 + i)
                    .toUtf8();
    }
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
        return QString();
    return path;
}

double parseAlone(RVLCompanyImportDialog& dialog, const QString& path, int* records)
{
    return RVLBench::fastest(Runs, [&] { *records = dialog.parse(dialog.readFromFile(path, "UTF-8")).size(); });
}

double readAndShow(RVLProject* project, const QString& path)
{
    return RVLBench::fastest(Runs, [&] {
        RVLCompanyImportDialog dialog(project, path, nullptr);
        dialog.show();
        QApplication::processEvents();
    });
}

double separatorChange(RVLProject* project, const QString& path)
{
    RVLCompanyImportDialog dialog(project, path, nullptr);
    dialog.show();
    QApplication::processEvents();
    auto* semicolon = dialog.findChild<QRadioButton*>("rbSemicolon");
    auto* comma = dialog.findChild<QRadioButton*>("rbComma");
    bool toSemicolon = true;
    return RVLBench::fastest(Runs, [&] {
        (toSemicolon ? semicolon : comma)->click();
        toSemicolon = !toSemicolon;
        QApplication::processEvents();
    });
}

// Notes when the first message box of the import comes up: the import is
// done then, and answering the box is no part of it.
class BoxWatch : public QObject
{
public:
    QElapsedTimer timer;
    double shownAtMs = -1;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && shownAtMs < 0 && qobject_cast<QMessageBox*>(watched))
            shownAtMs = RVLBench::msSince(timer);
        return false;
    }
};

// The rows of the open project's company table; -1 when they cannot be
// counted.
int storedCompanies()
{
    QSqlQuery query(RVLProject::database());
    return query.exec("SELECT COUNT(*) FROM company") && query.next() ? query.value(0).toInt() : -1;
}

// The import of every record but the header, in a fresh project each time,
// up to its closing message.
double import(const QList<QStringList>& records, int columns)
{
    double best = 1e300;
    for (int run = 0; run < Runs; ++run) {
        RVLProject project;
        if (!project.createProject())
            return -1;
        RVLCompanyImportFieldAssignDialog dialog(&project, records, columns, 1, nullptr);
        auto* table = dialog.findChild<QTableWidget*>("twAssignTable");
        for (int row = 0; row < columns; ++row)
            qobject_cast<QComboBox*>(table->cellWidget(row, 1))->setCurrentIndex(row + 1);
        RVLModalAnswerer::instance()->answer(QMessageBox::Ok);
        BoxWatch watch;
        qApp->installEventFilter(&watch);
        watch.timer.start();
        dialog.findChild<QPushButton*>("pbImport")->click();
        qApp->removeEventFilter(&watch);
        // The list reads its rows lazily after an import: the table says
        // what was written.
        const int stored = storedCompanies();
        if (stored != Records)
            std::fprintf(stderr, "import wrote %d companies\n", stored);
        best = std::min(best, watch.shownAtMs);
        project.closeProject();
    }
    return best;
}

// The same rows with one prepared statement in one transaction; with
// readBack, the company list is then read into the project's model, as the
// import leaves it.
double bareInsert(const QList<QStringList>& records, bool readBack)
{
    return RVLBench::fastest(Runs, [&] {
        RVLProject project;
        if (!project.createProject())
            return;
        {
            QSqlDatabase db = RVLProject::database();
            db.transaction();
            QSqlQuery insert(db);
            insert.prepare("INSERT INTO company (id, type, firstname, lastname, company, street, plz, city, "
                           "telephone, telefax, mobile, email, pos, modified, site_journal_id, delete_on_import) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, -1, 1)");
            for (int i = 1; i < records.size(); ++i) {
                insert.addBindValue(i);
                for (const QString& field : records.at(i))
                    insert.addBindValue(field);
                insert.addBindValue(i);
                if (!RVLBench::exec(insert))
                    return;
            }
            db.commit();
        }
        if (readBack) {
            project.modelCompany()->select();
            project.modelCompany()->fetch_all();
        }
        project.closeProject();
    });
}

} // namespace

int main(int argc, char** argv)
{
    RVLTest::prepareEnvironment();
    QApplication app(argc, argv);
    RVLTest::initApplication();

    const QString path = writeAddressFile(RVLTest::newTempDir() + "/adressen.csv");
    if (path.isEmpty())
        return 1;
    RVLProject project;
    if (!project.createProject())
        return 1;

    RVLCompanyImportDialog probe(&project, path, nullptr);
    const QList<QStringList> records = probe.records();
    const int columns = probe.columnCount();
    int parsed = 0;
    const double parseMs = parseAlone(probe, path, &parsed);
    const double showMs = readAndShow(&project, path);
    const double switchMs = separatorChange(&project, path);
    // The runs below make projects of their own, on the one connection.
    project.closeProject();
    const double importMs = import(records, columns);
    const double bareMs = bareInsert(records, false);
    const double readBackMs = bareInsert(records, true);

    std::printf("address file of %d records (%d with the header line), %d columns\n", Records, parsed, columns);
    std::printf("%-44s %10.1f ms\n", "read and split alone", parseMs);
    std::printf("%-44s %10.1f ms  (%.2fx)\n", "dialog built with its preview, and shown", showMs, showMs / parseMs);
    std::printf("%-44s %10.1f ms  (%.2fx)\n", "separator changed, preview filled again", switchMs,
                switchMs / parseMs);
    std::printf("%-44s %10.1f ms\n", "bare insert in one transaction", bareMs);
    std::printf("%-44s %10.1f ms  (%.2fx)\n", "bare insert, company list read back", readBackMs,
                readBackMs / bareMs);
    std::printf("%-44s %10.1f ms  (%.2fx)\n", "import of all records (eleven fields)", importMs, importMs / bareMs);
    RVLTest::cleanupEnvironment();
    return 0;
}
