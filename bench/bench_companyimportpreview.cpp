// The address-file dialog with its preview for a file of many columns,
// against the same dialog for a file of few columns and the same size, in
// the same run:
//  - wide: 1,000 records of 1,000 fields;
//  - narrow: records of 11 fields (a contact export), as many as make the
//    same number of bytes.
// The clock runs from building the dialog (reading, splitting, preview) to
// its first showing on the screen. Each file runs in a process of its own
// (this program started again with "--case"), which first shows the dialog
// for a small file, so that fonts and style are loaded before the clock
// starts, and whose peak resident memory (VmHWM) is its own. Prints every
// run, the fastest, the peak and the ratio; decides nothing.
//
// bench_companyimportpreview [runs]   (3 runs when not given)

#include "RVLBench.h"
#include "RVLTestSupport.h"

#include "masterdata/RVLCompanyImportDialog.h"
#include "project/RVLProject.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>

#include <cstdio>

namespace {

const int WideRecords = 1000;
const int WideFields = 1000;
const int NarrowFields = 11;

// Fields of eight characters, as "R0012-34": record and field number.
QByteArray field(int record, int column)
{
    return QByteArray::number(10000 + record % 10000).right(4).prepend('R') + '-'
           + QByteArray::number(100 + column % 100).right(2);
}

QByteArray record(int number, int fields)
{
    QByteArray line;
    for (int column = 0; column < fields; ++column) {
        if (column > 0)
            line += ',';
        line += field(number, column);
    }
    return line + '\n';
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Builds the dialog for the file and shows it; the milliseconds until it is
// on the screen.
double showDialog(RVLProject* project, const QString& path)
{
    QElapsedTimer timer;
    timer.start();
    RVLCompanyImportDialog dialog(project, path, nullptr);
    dialog.show();
    QApplication::processEvents();
    return RVLBench::msSince(timer);
}

// One file in this process; prints "<ms> ... <peak kB>".
int runCase(const QString& path, int runs)
{
    RVLProject project;
    if (!project.createProject())
        return 1;
    const QString small = RVLTest::newTempDir() + "/klein.csv";
    if (!writeFile(small, record(0, NarrowFields).repeated(20)))
        return 1;
    showDialog(&project, small);
    for (int run = 0; run < runs; ++run)
        std::printf("%.1f ", showDialog(&project, path));
    std::printf("%lld\n", RVLBench::statusKb("VmHWM:"));
    project.closeProject();
    return 0;
}

struct Figures {
    double ms = 1e300;
    long long peakKb = 0;
    QStringList runs;
};

Figures measure(const QString& path, int runs)
{
    Figures figures;
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {"--case", path, QString::number(runs)});
    if (!child.waitForFinished(-1) || child.exitCode() != 0) {
        std::fprintf(stderr, "case %s failed\n", qPrintable(path));
        return figures;
    }
    QList<QByteArray> out = child.readAllStandardOutput().trimmed().split(' ');
    figures.peakKb = out.takeLast().toLongLong();
    for (const QByteArray& ms : out) {
        figures.ms = std::min(figures.ms, ms.toDouble());
        figures.runs.append(QString::number(ms.toDouble(), 'f', 0));
    }
    return figures;
}

} // namespace

int main(int argc, char** argv)
{
    RVLTest::prepareEnvironment();
    QApplication app(argc, argv);
    RVLTest::initApplication();

    const QStringList arguments = app.arguments();
    if (arguments.value(1) == "--case") {
        const int result = runCase(arguments.value(2), arguments.value(3).toInt());
        RVLTest::cleanupEnvironment();
        return result;
    }
    const int runs = qMax(1, arguments.value(1, "3").toInt());

    QByteArray wide;
    for (int number = 0; number < WideRecords; ++number)
        wide += record(number, WideFields);
    QByteArray narrow;
    for (int number = 0; narrow.size() < wide.size(); ++number)
        narrow += record(number, NarrowFields);
    const QString folder = RVLTest::newTempDir();
    const QString widePath = folder + "/breit.csv";
    const QString narrowPath = folder + "/schmal.csv";
    if (!writeFile(widePath, wide) || !writeFile(narrowPath, narrow))
        return 1;

    const Figures narrowFigures = measure(narrowPath, runs);
    const Figures wideFigures = measure(widePath, runs);
    std::printf("address-file dialog built and shown; %d runs each, fastest and peak\n", runs);
    std::printf("  %-44s %8.0f ms  peak %5.0f MB  runs %s\n",
                qPrintable(QString("%1 fields x %2 records, %3 MB (floor)")
                               .arg(NarrowFields)
                               .arg(narrow.count('\n'))
                               .arg(narrow.size() / 1e6, 0, 'f', 1)),
                narrowFigures.ms, narrowFigures.peakKb / 1024.0, qPrintable(narrowFigures.runs.join(", ")));
    std::printf("  %-44s %8.0f ms  peak %5.0f MB  runs %s  (%.2fx)\n",
                qPrintable(QString("%1 fields x %2 records, %3 MB")
                               .arg(WideFields)
                               .arg(WideRecords)
                               .arg(wide.size() / 1e6, 0, 'f', 1)),
                wideFigures.ms, wideFigures.peakKb / 1024.0, qPrintable(wideFigures.runs.join(", ")),
                wideFigures.ms / narrowFigures.ms);
    RVLTest::cleanupEnvironment();
    return 0;
}
