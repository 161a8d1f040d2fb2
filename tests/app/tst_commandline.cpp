/*
 * Checks RVLCommandLine::decide() first against a table, then against real files. Each table row
 * holds the arguments, the paths taken as existing and the expected request; decide() passes a
 * lookup in those paths as second argument, so no row depends on the disk. realFiles() leaves that
 * argument out and works in a temporary folder. Warnings are compared whole, so their wording and
 * the order of their lines count.
 */
#include "RVLTestSupport.h"

#include "app/RVLCommandLine.h"

#include <QSet>

// The decision start-up takes from its arguments and from what exists on
// disk: which file to open, which connect mode to run, or which warning to
// show instead.
class TestCommandLine : public QObject
{
    Q_OBJECT

private slots:
    // QTestLib pairs this with decide() by the _data suffix and runs decide() once for each row,
    // so the two must be renamed together.
    void decide_data();
    void decide();
    void realFiles();
};

namespace {

// Starts each expected warning; the rows append their lines, separated by a newline with none
// after the last.
const QString lead = "Die vom Duduvidorar Programm übergebenen Parameter sind fehlerhaft:\n\n";

} // namespace

void TestCommandLine::decide_data()
{
    // Names and types must match the QFETCH lines in decide(), and each row streams its values in
    // this order.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("existing");
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("journal");
    QTest::addColumn<QString>("warning");

    // Plain ints, because QTestLib checks each streamed value against the type of its column.
    const int nothing = RVLCommandLine::OpenNothing;
    const int open = RVLCommandLine::OpenFile;
    const int connect = RVLCommandLine::ConnectMode;
    // /p/new.rvp and the relative x.rvp are not in this list, so rows can use them as missing
    // files.
    const QStringList both{"/p/x.rvp", "/p/j.db"};

    // The first entry is the program's name, so this list holds no argument.
    QTest::newRow("no argument") << QStringList{"ravelund"} << both << nothing << "" << 0 << "" << "";
    // Nothing exists here, yet the path is passed on without a warning; only the connect modes
    // check the disk.
    QTest::newRow("one path, missing") << QStringList{"ravelund", "x.rvp"} << QStringList{} << open << "x.rvp"
                                       << 0 << "" << "";
    // A lone argument is the path, even when it reads like an option.
    QTest::newRow("one argument -file") << QStringList{"ravelund", "-file"} << both << open << "-file" << 0 << ""
                                        << "";
    QTest::newRow("one path with blank and umlaut")
        << QStringList{"ravelund", "Mängel Liste.rvp"} << both << open << "Mängel Liste.rvp" << 0 << "" << "";
    QTest::newRow("-file among others")
        << QStringList{"ravelund", "-v", "-file", "x.rvp", "-y"} << both << open << "x.rvp" << 0 << "" << "";
    QTest::newRow("first -file wins")
        << QStringList{"ravelund", "-file", "a.rvp", "-file", "b.rvp"} << both << open << "a.rvp" << 0 << "" << "";
    // With two arguments the lone path rule is off: a.rvp is not taken, and -file stands last with
    // no value after it.
    QTest::newRow("-file without a following argument")
        << QStringList{"ravelund", "a.rvp", "-file"} << both << nothing << "" << 0 << "" << "";
    // Eight entries with the program's name; a complete connect call has seven. The extra x turns
    // it into a plain -file search, hence mode 0 and no warning although neither path exists.
    QTest::newRow("eight arguments: -connectmode ignored, -file search")
        << QStringList{"ravelund", "-connectmode", "103", "-file", "/p/none.rvp", "-sitejournalfile", "/p/no.db", "x"}
        << QStringList{} << open << "/p/none.rvp" << 0 << "" << "";

    // Mode 101 wants a project path that is still free, modes 102 and 103 one that exists; the
    // journal exists for all three.
    QTest::newRow("mode 101") << QStringList{"ravelund", "-connectmode", "101", "-file", "/p/new.rvp",
                                             "-sitejournalfile", "/p/j.db"}
                              << both << connect << "/p/new.rvp" << 101 << "/p/j.db" << "";
    QTest::newRow("mode 102") << QStringList{"ravelund", "-connectmode", "102", "-file", "/p/x.rvp",
                                             "-sitejournalfile", "/p/j.db"}
                              << both << connect << "/p/x.rvp" << 102 << "/p/j.db" << "";
    QTest::newRow("mode 103") << QStringList{"ravelund", "-connectmode", "103", "-file", "/p/x.rvp",
                                             "-sitejournalfile", "/p/j.db"}
                              << both << connect << "/p/x.rvp" << 103 << "/p/j.db" << "";

    // A refused request still reports the mode it read, but leaves path and journal empty even
    // when both were valid.
    QTest::newRow("mode 104, valid paths")
        << QStringList{"ravelund", "-connectmode", "104", "-file", "/p/x.rvp", "-sitejournalfile", "/p/j.db"} << both
        << nothing << "" << 104 << "" << lead + "ungültiger connect Mode: 104";
    // abc is no number and counts as mode 0. The complaints are collected, not cut off at the
    // first: mode, then project, then journal.
    QTest::newRow("-connectmode abc alone")
        << QStringList{"ravelund", "-connectmode", "abc"} << both << nothing << "" << 0 << ""
        << lead + "ungültiger connect Mode: 0\nParameter Ravelund-Datei fehlt.\nParameter Duduvidorar-Datei fehlt.";
    // Unlike a lone -file, this is not taken as a path but goes through the connect checks.
    QTest::newRow("-connectmode as the only argument")
        << QStringList{"ravelund", "-connectmode"} << both << nothing << "" << 0 << ""
        << lead + "ungültiger connect Mode: 0\nParameter Ravelund-Datei fehlt.\nParameter Duduvidorar-Datei fehlt.";
    QTest::newRow("101, new path, no journal")
        << QStringList{"ravelund", "-connectmode", "101", "-file", "/p/new.rvp"} << both << nothing << "" << 101
        << "" << lead + "Parameter Duduvidorar-Datei fehlt.";
    QTest::newRow("101 onto an existing file")
        << QStringList{"ravelund", "-connectmode", "101", "-file", "/p/x.rvp", "-sitejournalfile", "/p/j.db"} << both
        << nothing << "" << 101 << "" << lead + "Die Ravelund-Datei existiert bereits.";
    QTest::newRow("103 without journal")
        << QStringList{"ravelund", "-connectmode", "103", "-file", "/p/x.rvp"} << both << nothing << "" << 103 << ""
        << lead + "Parameter Duduvidorar-Datei fehlt.";
    // The line for a missing journal names its path; the one for a missing project does not.
    QTest::newRow("103, journal missing on disk")
        << QStringList{"ravelund", "-connectmode", "103", "-file", "/p/x.rvp", "-sitejournalfile", "/p/none.db"}
        << both << nothing << "" << 103 << "" << lead + "Die Duduvidorar-Datei /p/none.db existiert nicht.";
    QTest::newRow("102, project missing on disk")
        << QStringList{"ravelund", "-connectmode", "102", "-file", "/p/none.rvp", "-sitejournalfile", "/p/j.db"}
        << both << nothing << "" << 102 << "" << lead + "Die Ravelund-Datei existiert nicht.";
    // Both files exist, but swapped options count as missing: each is expected at its fixed place.
    QTest::newRow("-sitejournalfile before -file")
        << QStringList{"ravelund", "-connectmode", "102", "-sitejournalfile", "/p/j.db", "-file", "/p/x.rvp"} << both
        << nothing << "" << 102 << ""
        << lead + "Parameter Ravelund-Datei fehlt.\nParameter Duduvidorar-Datei fehlt.";
}

void TestCommandLine::decide()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, existing);
    QFETCH(int, action);
    QFETCH(QString, path);
    QFETCH(int, mode);
    QFETCH(QString, journal);
    QFETCH(QString, warning);

    // Paths are matched as exact strings, without resolving relative ones.
    const QSet<QString> onDisk(existing.begin(), existing.end());
    const RVLCommandLine::Request request
        = RVLCommandLine::decide(arguments, [&onDisk](const QString& p) { return onDisk.contains(p); });
    // A failed QCOMPARE leaves the function, so a wrong action is reported before the fields that
    // follow from it.
    QCOMPARE(int(request.action), action);
    QCOMPARE(request.path, path);
    QCOMPARE(request.connectMode, mode);
    QCOMPARE(request.siteJournalPath, journal);
    QCOMPARE(request.warning, warning);
}

void TestCommandLine::realFiles()
{
    // Without a stand-in the decision looks at the disk; a folder counts as
    // existing, so mode 101 refuses to create a project in its place.
    const QString folder = RVLTest::newTempDir();
    // The journal must exist, so that the folder in the project's place is the only reason to
    // refuse.
    QFile journal(folder + "/j.db");
    QVERIFY(journal.open(QIODevice::WriteOnly));
    journal.close();
    QDir(folder).mkdir("taken.rvp");

    const RVLCommandLine::Request onFolder = RVLCommandLine::decide(
        {"ravelund", "-connectmode", "101", "-file", folder + "/taken.rvp", "-sitejournalfile", folder + "/j.db"});
    QCOMPARE(int(onFolder.action), int(RVLCommandLine::OpenNothing));
    QCOMPARE(onFolder.warning, lead + "Die Ravelund-Datei existiert bereits.");

    // The same call with a free name goes through, which shows that the folder alone caused the
    // refusal above.
    const RVLCommandLine::Request fresh = RVLCommandLine::decide(
        {"ravelund", "-connectmode", "101", "-file", folder + "/new.rvp", "-sitejournalfile", folder + "/j.db"});
    QCOMPARE(int(fresh.action), int(RVLCommandLine::ConnectMode));
    QVERIFY(fresh.warning.isEmpty());
}

RVL_TEST_MAIN(TestCommandLine)
#include "tst_commandline.moc"
