/*
 * Drives RVLProject::openProject() through prepared folders and checks the result, the report
 * flag, the boxes shown, the state that is open and the files left behind. init() gives each run a
 * new folder and sets m_path to Haus.rvp in it; the working copy (.workingcopy) and the user data
 * (.udf) appear next to that file. Answers to boxes have to be queued before the call that shows
 * them. Where a lock or file rights need another process, a child is started with --child, which
 * ends up in runChild() and reports on standard output.
 */
#include "RVLProjectFixture.h"
#include "RVLTestPictures.h"
#include "RVLTestSupport.h"

#include "project/RVLGlobals.h"
#include "project/RVLFileOps.h"
#include "project/RVLProject.h"
#include "project/RVLSqlTableModel.h"
#include "project/RVLUserData.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QSqlQuery>
#include <QThread>

#include <sys/stat.h>

// Opening a project file: leftovers of earlier runs, versions, damaged
// files and their backups, and the lock of another running instance.
class TestOpenProject : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void scenarios_data();
    void scenarios();
    void openWhileOpenDoesNothing();
    void userDataFile();
    void heldBySecondProcess_data();
    void heldBySecondProcess();
    void writeProtection_data();
    void writeProtection();
    void failedOpensLeaveNoCopies_data();
    void failedOpensLeaveNoCopies();

private:
    // Folder of the current run. The tests compare its whole list of files, so anything placed in
    // it has to show up in the expected names.
    QString m_folder;
    // Path of the project file. Setting it creates nothing; each test decides whether a sound,
    // damaged or missing file is there.
    QString m_path;
};

namespace {

// How scenarios() prepares the folder before it opens the project. The Leftover values put a
// working copy beside a sound project file, and the Damaged values damage the project file itself.
// The values travel through the data table as int, so the enum needs no metatype.
enum Setup {
    Missing,
    Sound,
    LeftoverDamaged,
    LeftoverDamagedNoUserData,
    LeftoverSoundNoUserData,
    LeftoverSameUser,
    LeftoverOtherUser,
    LeftoverOtherComputer,
    Version,
    DamagedSoundBackup,
    DamagedBackupsDamaged,
    DamagedNoBackups,
    TextFile,
    NoHeaderTable,
};

// Writes the five lines that userDataFile() expects from a real open: user, computer, date, time
// and process id. The text is in the local 8-bit encoding, the one in which that test reads the
// names back. The file is closed when the function returns, so the content is on disk for the open
// that follows.
bool writeUserData(const QString& path, const QString& user, const QString& computer)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(QString("%1\n%2\n01.02.2026\n10:11\n4242\n").arg(user, computer).toLocal8Bit());
    return true;
}

// Leaves a working copy as an earlier run would, but with another label. That label later tells
// whether openProject() took the working copy ("leftover") or the project file ("saved").
bool makeLeftover(const QString& path, const QString& label)
{
    const QString workingCopy = path + ".workingcopy";
    if (!QFile::copy(path, workingCopy))
        return false;
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "LEFTOVER");
    db.setDatabaseName(workingCopy);
    bool ok = db.open();
    // The query lives in this inner block, so it is gone before the connection is closed.
    if (ok) {
        QSqlQuery query(db);
        ok = query.exec(QString("UPDATE meta SET value = '%1' WHERE key = 'label'").arg(label));
    }
    db.close();
    // The variable has to let go of the connection before it is removed by name; otherwise Qt
    // warns that it is still in use.
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase("LEFTOVER");
    return ok;
}

// The files of the folder, with the time in a set-aside name replaced by *.
QStringList filesIn(const QString& folder)
{
    // Sorted by name, so the expected lists must be in that order too: "Haus.rvp.01.bak" comes
    // before "Haus.rvp.bak".
    QStringList names = QDir(folder).entryList(QDir::Files, QDir::Name);
    for (QString& name : names)
        name.replace(QRegularExpression("recovered-\\d{8}-\\d{6}"), "recovered-*");
    return names;
}

// Queues the answers in the order in which the boxes will open. "Ok" is passed as the standard
// button and "Escape" rejects the dialog; any other string goes on as text, such as "Abbrechen"
// for the button of that name.
void queueAnswers(const QStringList& answers)
{
    for (const QString& answer : answers) {
        if (answer == "Ok")
            RVLModalAnswerer::instance()->answer(QMessageBox::Ok);
        else if (answer == "Escape")
            RVLModalAnswerer::instance()->answer([](QWidget* widget) { qobject_cast<QDialog*>(widget)->reject(); });
        else
            RVLModalAnswerer::instance()->answer(answer);
    }
}

QString openLabel()
{
    QSqlQuery query(RVLProject::database());
    if (query.exec("SELECT value FROM meta WHERE key = 'label'") && query.next())
        return query.value(0).toString();
    // Equals none of the labels in use, so a failed query cannot pass for an expected state.
    return "?";
}

} // namespace

void TestOpenProject::init()
{
    m_folder = RVLTest::newTempDir();
    m_path = m_folder + "/Haus.rvp";
    RVLModalAnswerer::instance()->clearShown();
    RVLModalAnswerer::instance()->clearAnswers();
}

void TestOpenProject::cleanup()
{
    QSettings().clear();
}

void TestOpenProject::scenarios_data()
{
    QTest::addColumn<int>("setup");
    QTest::addColumn<QString>("version");
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<QStringList>("boxes"); // titles of the boxes shown, in order
    QTest::addColumn<bool>("opened");
    // The value of the report argument after the call: whether the caller should still show a
    // message of its own. It is false where the user has been told enough, as with a missing file,
    // and true after "no table rvl" although a box was shown.
    QTest::addColumn<bool>("reportFailure");
    QTest::addColumn<QString>("label"); // of the state that is open
    QTest::addColumn<QStringList>("files"); // in the folder after a close

    const QStringList plain{"Haus.rvp"};
    QTest::newRow("missing file") << int(Missing) << "" << QStringList{"Ok"} << QStringList{"Dateifehler"} << false
                                  << false << "" << QStringList{};
    QTest::newRow("sound file") << int(Sound) << "" << QStringList{} << QStringList{} << true << true << "saved"
                                << plain;
    QTest::newRow("damaged leftover") << int(LeftoverDamaged) << "" << QStringList{"Ok"}
                                      << QStringList{"Datei öffnen"} << true << true << "saved"
                                      << QStringList{"Haus.rvp", "Haus.rvp.workingcopy.recovered-*"};
    QTest::newRow("damaged leftover, no user data")
        << int(LeftoverDamagedNoUserData) << "" << QStringList{"Ok"} << QStringList{"Datei öffnen"} << true << true
        << "saved" << QStringList{"Haus.rvp", "Haus.rvp.workingcopy.recovered-*"};
    QTest::newRow("sound leftover, no user data") << int(LeftoverSoundNoUserData) << "" << QStringList{}
                                                  << QStringList{} << true << true << "saved" << plain;
    // User and computer both have to match for the leftover to be taken up again. If one of them
    // differs, the project file is opened and the leftover is set aside under a recovered name, as
    // the next two rows show.
    QTest::newRow("sound leftover, same user") << int(LeftoverSameUser) << "" << QStringList{"Ok"}
                                               << QStringList{"Datei öffnen"} << true << true << "leftover" << plain;
    QTest::newRow("sound leftover, other user")
        << int(LeftoverOtherUser) << "" << QStringList{"Ok"} << QStringList{"Datei öffnen"} << true << true << "saved"
        << QStringList{"Haus.rvp", "Haus.rvp.workingcopy.recovered-*"};
    QTest::newRow("sound leftover, other computer")
        << int(LeftoverOtherComputer) << "" << QStringList{"Ok"} << QStringList{"Datei öffnen"} << true << true
        << "saved" << QStringList{"Haus.rvp", "Haus.rvp.workingcopy.recovered-*"};

    // The parts of a version are compared as numbers: 0.10 is newer than 0.1 because 10 is greater
    // than 1. Read as a decimal fraction the two would be equal, and the file would be opened.
    for (const char* newer : {"0.2", "0.10", "1.0"}) {
        QTest::newRow(qPrintable(QString("version %1").arg(newer)))
            << int(Version) << newer << QStringList{"Ok"} << QStringList{"Datei öffnen"} << false << false << ""
            << plain;
    }
    // Besides 0.1 and the older 0.0 these are texts without the form of two numbers and a dot.
    // They do not stop the open.
    for (const char* accepted : {"0.1", "0.0", "1", "abc", ""}) {
        QTest::newRow(qPrintable(QString("version \"%1\"").arg(accepted)))
            << int(Version) << accepted << QStringList{} << QStringList{} << true << true << "saved" << plain;
    }

    // The label "backup" proves that Haus.rvp.bak was taken and not Haus.rvp.01.bak, whose label
    // is "older backup". The damaged file is kept as Haus.ERROR.rvp, and both backups stay.
    QTest::newRow("damaged, backup restored")
        << int(DamagedSoundBackup) << "" << QStringList{"Backup wiederherstellen", "Ok"}
        << QStringList{"Beschädigte Datenbank-Datei", "Backup wiederherstellen"} << true << true << "backup"
        << QStringList{"Haus.ERROR.rvp", "Haus.rvp", "Haus.rvp.01.bak", "Haus.rvp.bak"};
    // Escape declines the backup but still opens the damaged file, unlike "Abbrechen" in the next
    // row. The damage leaves the label readable, so "saved" can be checked.
    QTest::newRow("damaged, backup offer escaped")
        << int(DamagedSoundBackup) << "" << QStringList{"Escape"} << QStringList{"Beschädigte Datenbank-Datei"} << true
        << true << "saved" << QStringList{"Haus.rvp", "Haus.rvp.01.bak", "Haus.rvp.bak"};
    QTest::newRow("damaged, all backups damaged")
        << int(DamagedBackupsDamaged) << "" << QStringList{"Abbrechen"} << QStringList{"Beschädigte Datenbank-Datei"}
        << false << false << "" << QStringList{"Haus.rvp", "Haus.rvp.01.bak", "Haus.rvp.bak"};
    QTest::newRow("damaged, no backups, opened anyway")
        << int(DamagedNoBackups) << "" << QStringList{"Beschädigte Datei öffnen"}
        << QStringList{"Beschädigte Datenbank-Datei"} << true << true << "saved" << plain;
    QTest::newRow("text file") << int(TextFile) << "" << QStringList{"Abbrechen"}
                               << QStringList{"Beschädigte Datenbank-Datei"} << false << false << "" << plain;
    // The copy made by a failed open goes again.
    QTest::newRow("no table rvl") << int(NoHeaderTable) << "" << QStringList{"Ok"} << QStringList{"Datenbankfehler"}
                                  << false << true << "" << plain;
}

void TestOpenProject::scenarios()
{
    QFETCH(int, setup);
    QFETCH(QString, version);
    QFETCH(QStringList, answers);
    QFETCH(QStringList, boxes);
    QFETCH(bool, opened);
    QFETCH(bool, reportFailure);
    QFETCH(QString, label);
    QFETCH(QStringList, files);

    const QString workingCopy = m_path + ".workingcopy";
    const QString userData = m_path + ".udf";
    // Every other case starts from a sound project file labelled "saved", which the switch then
    // changes or surrounds with more files.
    if (setup != Missing && setup != TextFile)
        QVERIFY(RVLTest::makeProjectFile(m_path, "saved"));
    switch (setup) {
    case LeftoverDamaged:
    case LeftoverDamagedNoUserData:
        QVERIFY(makeLeftover(m_path, "leftover"));
        // Damages the working copy, not the project file, so the project itself can still be
        // opened.
        QVERIFY(RVLTest::damageDatabase(workingCopy));
        if (setup == LeftoverDamaged)
            QVERIFY(writeUserData(userData, RVLUserData::userName(), RVLUserData::computerName()));
        break;
    case LeftoverSoundNoUserData:
        QVERIFY(makeLeftover(m_path, "leftover"));
        break;
    case LeftoverSameUser:
    case LeftoverOtherUser:
    case LeftoverOtherComputer:
        QVERIFY(makeLeftover(m_path, "leftover"));
        // One name at most is made wrong, so a mismatch of user and one of computer are tested
        // apart from each other.
        QVERIFY(writeUserData(userData, setup == LeftoverOtherUser ? "jemand" : RVLUserData::userName(),
                              setup == LeftoverOtherComputer ? "anderswo" : RVLUserData::computerName()));
        break;
    case Version:
        QVERIFY(RVLTest::setFileVersion(m_path, version));
        break;
    case DamagedSoundBackup:
        // The backups are made before the project file is damaged, and their labels differ, so the
        // label after the open tells which file was restored.
        QVERIFY(RVLTest::makeProjectFile(m_path + ".bak", "backup"));
        QVERIFY(RVLTest::makeProjectFile(m_path + ".01.bak", "older backup"));
        QVERIFY(RVLTest::damageDatabase(m_path));
        break;
    case DamagedBackupsDamaged:
        QVERIFY(RVLTest::makeProjectFile(m_path + ".bak", "backup"));
        QVERIFY(RVLTest::makeProjectFile(m_path + ".01.bak", "older backup"));
        for (const QString& file : {m_path, m_path + ".bak", m_path + ".01.bak"})
            QVERIFY(RVLTest::damageDatabase(file));
        break;
    case DamagedNoBackups:
        QVERIFY(RVLTest::damageDatabase(m_path));
        break;
    // The braces end the life of the QFile here, which flushes and closes it before openProject()
    // reads the file.
    case TextFile: {
        QFile text(m_path);
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("Mängelliste\nRiss in der Wand\n");
        break;
    }
    case NoHeaderTable:
        QVERIFY(RVLTest::dropHeaderTable(m_path));
        break;
    default:
        break;
    }
    // Fixtures leave no user data or working copy unless the case wants one.
    for (const QString& name : QDir(m_folder).entryList(QDir::Files)) {
        // Just the four cases that wrote a .udf file themselves keep it. In "sound leftover, no
        // user data", for example, one left by making the project file would change the outcome.
        if (name.endsWith(".udf") && setup != LeftoverDamaged && setup != LeftoverSameUser
            && setup != LeftoverOtherUser && setup != LeftoverOtherComputer)
            QFile::remove(m_folder + "/" + name);
    }

    RVLProject project;
    queueAnswers(answers);
    // Starts as true, so the rows that expect false prove that openProject() cleared it.
    bool report = true;
    const bool result = project.openProject(m_path, report);
    // With no answer left over and the titles equal to the expected list, each answer met its box
    // and no further box appeared.
    QCOMPARE(RVLModalAnswerer::instance()->pendingAnswers(), 0);
    QStringList titles;
    for (const RVLShownBox& box : RVLModalAnswerer::instance()->shown())
        titles.append(box.title);
    QCOMPARE(titles, boxes);
    QCOMPARE(result, opened);
    QCOMPARE(report, reportFailure);
    QCOMPARE(project.validProject(), opened);
    // Connections with these two names must be gone after the call, whether or not the project was
    // opened.
    QVERIFY(!QSqlDatabase::contains("KJLLOCK"));
    QVERIFY(!QSqlDatabase::contains("VERSIONTEST"));
    if (opened) {
        // A reused working copy holds work the file lacks.
        QCOMPARE(modifiedProject, setup == LeftoverSameUser);
        // This flag lives outside both the project and the test class, so a value left as true
        // would reach the next row.
        modifiedProject = false;
        QCOMPARE(openLabel(), label);
        QCOMPARE(project.getFilepath(), m_path);
        QCOMPARE(project.getFilepathWorkingCopy(), workingCopy);
        QVERIFY(!project.newProject());
        QVERIFY(project.modelDefect());
        // Opening must leave no row with this key in the project's data.
        QSqlQuery dummy(RVLProject::database());
        QVERIFY(dummy.exec("SELECT COUNT(*) FROM meta WHERE key = 'dummy'") && dummy.next());
        QCOMPARE(dummy.value(0).toInt(), 0);
        QVERIFY(project.closeProject());
    } else {
        QVERIFY(!project.modelDefect());
        QVERIFY(!QSqlDatabase::contains("RVLPROJECT"));
    }
    // Compared after the close, when the working copy and the user data have to be gone. Copies
    // set aside, backups and the ERROR file are what may remain.
    QCOMPARE(filesIn(m_folder), files);
}

void TestOpenProject::openWhileOpenDoesNothing()
{
    QVERIFY(RVLTest::makeProjectFile(m_path, "saved"));
    RVLProject project;
    QVERIFY(project.createProject());
    // Starts as false here, the reverse of the other tests, so the true below is proof that the
    // refused call set it.
    bool report = false;
    QVERIFY(!project.openProject(m_path, report));
    QVERIFY(report);
    // The project created first is still the open one, and no working copy was made for the file
    // that was refused.
    QVERIFY(project.newProject());
    QCOMPARE(filesIn(m_folder), QStringList{"Haus.rvp"});
    QVERIFY(project.closeProject());
}

void TestOpenProject::userDataFile()
{
    QVERIFY(RVLTest::makeProjectFile(m_path, "saved"));
    RVLProject project;
    bool report = false;
    QVERIFY(project.openProject(m_path, report));
    // Read while the project is open, because closing it removes the file.
    QFile file(m_path + ".udf");
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray content = file.readAll();
    QVERIFY(content.endsWith('\n'));
    const QList<QByteArray> lines = content.split('\n');
    QCOMPARE(lines.size(), 6); // five lines and the empty rest after the last line feed
    QCOMPARE(QString::fromLocal8Bit(lines.at(0)), RVLUserData::userName());
    QCOMPARE(QString::fromLocal8Bit(lines.at(1)), RVLUserData::computerName());
    QCOMPARE(lines.at(4).toLongLong(), QCoreApplication::applicationPid());

    // The working copy is locked: another connection cannot write it.
    QSqlDatabase other = QSqlDatabase::addDatabase("QSQLITE", "OTHER");
    // Qt waits several seconds for a busy SQLite database by default. With 0 the insert fails at
    // once.
    other.setConnectOptions("QSQLITE_BUSY_TIMEOUT=0");
    other.setDatabaseName(m_path + ".workingcopy");
    QVERIFY(other.open());
    QSqlQuery write(other);
    // The open above still succeeds, since SQLite touches the lock no earlier than the first real
    // access. The refused write is therefore the proof.
    QVERIFY(!write.exec("INSERT INTO meta (key, value) VALUES ('x', 'y')"));
    write.finish();
    other.close();
    other = QSqlDatabase();
    QSqlDatabase::removeDatabase("OTHER");

    QVERIFY(project.closeProject());
    QCOMPARE(filesIn(m_folder), QStringList{"Haus.rvp"});
}

// --- a second program instance ------------------------------------------------------

namespace {

// Child: opens the project, says so, and holds it until told to stop.
int holdProject(const QStringList& args)
{
    RVLProject project;
    bool report = true;
    if (!project.openProject(args.value(0), report)) {
        std::printf("FAILED\n");
        return 1;
    }
    std::printf("OPEN\n");
    // Output to a pipe is buffered. Without the flush the parent would wait for OPEN while the
    // child waits for the stop file.
    std::fflush(stdout);
    QFile stop(args.value(1));
    // Looks every 100 ms, at most 600 times, so the child ends after about a minute even if the
    // parent died without creating the stop file.
    for (int i = 0; i < 600 && !stop.exists(); ++i)
        QThread::msleep(100);
    project.closeProject();
    return 0;
}

// Entry point of the child process, called with the arguments after --child. "hold" takes a
// project path and a stop file, "open" takes a project path and, if wanted, "save". Missing
// arguments read as empty strings through value(), and an unknown command returns 2.
int runChild(const QStringList& args)
{
    if (args.value(0) == "hold")
        return holdProject(args.mid(1));
    if (args.value(0) == "open") {
        // Opens as the (possibly unprivileged) user, answering every box
        // with Ok, and tells what happened.
        for (int i = 0; i < 4; ++i)
            RVLModalAnswerer::instance()->answer(QMessageBox::Ok);
        RVLProject project;
        bool report = true;
        const bool opened = project.openProject(args.value(1), report);
        // These lines are the protocol that writeProtection() compares word for word: the result
        // and the report flag first, then one line for each box, and the working copy and the save
        // when the project was opened.
        std::printf("RESULT %d %d\n", opened, report);
        for (const RVLShownBox& box : RVLModalAnswerer::instance()->shown())
            std::printf("BOX %s\n", qPrintable(box.title));
        if (opened) {
            const QFileInfo workingCopy(project.getFilepathWorkingCopy());
            std::printf("WORKINGCOPY %d %d\n", workingCopy.isReadable(), workingCopy.isWritable());
            if (args.value(2) == "save")
                std::printf("SAVE %d\n", project.saveProject(QString()));
            project.closeProject();
        }
        return 0;
    }
    return 2;
}

} // namespace

void TestOpenProject::heldBySecondProcess_data()
{
    QTest::addColumn<bool>("withUserData");
    QTest::newRow("with user data") << true;
    QTest::newRow("user data gone") << false;
}

void TestOpenProject::heldBySecondProcess()
{
    QFETCH(bool, withUserData);
    QVERIFY(RVLTest::makeProjectFile(m_path, "saved"));
    const QString stop = m_folder + "/stop";
    QProcess holder;
    holder.start(RVLTest::selfPath(), {"--child", "hold", m_path, stop});
    // OPEN is printed once openProject() has returned, so the file is certainly held from here on.
    // Without this wait the two processes would race for it.
    QVERIFY(holder.waitForReadyRead(30000));
    QCOMPARE(holder.readLine().trimmed(), QByteArray("OPEN"));
    // With the user data gone the lock alone has to stop the second open. The file serves just to
    // name the user in the message.
    if (!withUserData)
        QVERIFY(QFile::remove(m_path + ".udf"));

    QFile workingCopy(m_path + ".workingcopy");
    QVERIFY(workingCopy.open(QIODevice::ReadOnly));
    // The refused open must not change a byte of the holder's working copy. It is compared with
    // this content further down.
    const QByteArray before = workingCopy.readAll();
    workingCopy.close();

    RVLProject project;
    RVLModalAnswerer::instance()->answer(QMessageBox::Ok);
    bool report = true;
    QVERIFY(!project.openProject(m_path, report));
    // The box has already told the user, so the caller is not to add a message.
    QVERIFY(!report);
    // value(0) gives an empty entry when no box was shown, so the test fails on the title instead
    // of reading past the list.
    const RVLShownBox box = RVLModalAnswerer::instance()->shown().value(0);
    QCOMPARE(box.title, QString("Datenbank in Bearbeitung"));
    if (withUserData) {
        QVERIFY(box.text.startsWith("Die Datei konnte nicht geöffnet werden, da sie in Bearbeitung ist von\nUser: "
                                    + RVLUserData::userName() + "\nComputer: " + RVLUserData::computerName()));
        QVERIFY(box.text.endsWith(" Uhr."));
    } else {
        QCOMPARE(box.text, QString("Die Datei konnte nicht geöffnet werden, da sie in Bearbeitung ist."));
    }

    // The holder's files are untouched, and it still works.
    QVERIFY(workingCopy.open(QIODevice::ReadOnly));
    QCOMPARE(workingCopy.readAll(), before);
    workingCopy.close();
    // The refused open must neither delete the holder's user data nor write new data where it was
    // missing.
    QCOMPARE(QFileInfo::exists(m_path + ".udf"), withUserData);

    // Save as onto the held file is refused before anything is deleted.
    RVLProject other;
    QVERIFY(other.createProject());
    RVLModalAnswerer::instance()->answer(QMessageBox::Ok);
    // The result 2 differs from the 1 that saving to a read-only file gives in writeProtection().
    QCOMPARE(other.saveProject(m_path), 2);
    QCOMPARE(RVLTest::readLabel(m_path), QString("saved"));
    QVERIFY(QFileInfo::exists(m_path + ".workingcopy"));
    QVERIFY(other.closeProject());

    // Opening the temporary for writing creates the empty stop file. The child finds it at its
    // next look and closes the project.
    QFile(stop).open(QIODevice::WriteOnly);
    QVERIFY(holder.waitForFinished(30000));
    QCOMPARE(holder.exitCode(), 0);
    // The holder removes its working copy on closing, and copes with user data that has already
    // been deleted.
    QCOMPARE(filesIn(m_folder), (QStringList{"Haus.rvp", "stop"}));
}

void TestOpenProject::writeProtection_data()
{
    QTest::addColumn<bool>("fileWritable");
    QTest::addColumn<bool>("folderWritable");
    QTest::addColumn<QStringList>("childSays");
    QTest::addColumn<QStringList>("files");
    // A read-only project file opens with a warning, and a plain save is refused.
    QTest::newRow("read-only file") << false << true
                                    << QStringList{"RESULT 1 1", "BOX Datei-Warnung", "WORKINGCOPY 1 1", "SAVE 1"}
                                    << QStringList{"Haus.rvp"};
    // Without a working copy nothing opens, and the caller adds its own message.
    QTest::newRow("read-only folder") << true << false << QStringList{"RESULT 0 1", "BOX Dateifehler"}
                                      << QStringList{"Haus.rvp"};
}

void TestOpenProject::writeProtection()
{
    QFETCH(bool, fileWritable);
    QFETCH(bool, folderWritable);
    QFETCH(QStringList, childSays);
    QFETCH(QStringList, files);

    // Rights are not enforced against root, so the open runs as another user.
    QString program;
    QStringList prefix;
    QString reason;
    // Without a way to run as another user the test is skipped, because the rights would prove
    // nothing.
    if (!RVLTest::childCommand(true, &program, &prefix, &reason))
        QSKIP(qPrintable(reason));
    RVLTest::openTempRootToEveryone();
    // The file has to be made before the rights are taken away, as a read-only folder would not
    // accept it.
    QVERIFY(RVLTest::makeProjectFile(m_path, "saved"));
    const auto everyone = [](bool write) {
        QFile::Permissions rights = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
        if (write)
            rights |= QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
        return rights;
    };
    QVERIFY(QFile::setPermissions(m_path, everyone(fileWritable)));
    // The execute right stays in both cases. Without it the child could not reach the file inside
    // the folder at all, and the open would fail for another reason.
    QVERIFY(QFile::setPermissions(m_folder, everyone(folderWritable) | QFile::ExeOwner | QFile::ExeGroup
                                                | QFile::ExeOther));

    QProcess child;
    child.start(program, prefix + QStringList{"--child", "open", m_path, "save"});
    QVERIFY(child.waitForFinished(60000));
    // The owner gets the write right back before the comparisons, since a failed one leaves the
    // function at once and would leave a folder whose files cannot be deleted.
    QFile::setPermissions(m_folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QStringList lines = QString::fromUtf8(child.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines, childSays);
    QCOMPARE(RVLTest::readLabel(m_path), QString("saved"));
    QCOMPARE(filesIn(m_folder), files);
}

// Three contents that fail at different points. The text file gets past the damage box because the
// answer is to open it anyway, and then fails with an SQL error.
void TestOpenProject::failedOpensLeaveNoCopies_data()
{
    QTest::addColumn<QString>("content");
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<QStringList>("boxes");
    QTest::newRow("text file, opened anyway")
        << "text" << QStringList{"Beschädigte Datei öffnen", "Ok"}
        << QStringList{"Beschädigte Datenbank-Datei", "SQL Error"};
    // SQLite takes a zero-byte file for a valid empty database, so no damage box comes up and the
    // first failure is the SQL error.
    QTest::newRow("zero-byte file") << "empty" << QStringList{"Ok"} << QStringList{"SQL Error"};
    QTest::newRow("no table rvl") << "noHeader" << QStringList{"Ok"} << QStringList{"Datenbankfehler"};
}

void TestOpenProject::failedOpensLeaveNoCopies()
{
    QFETCH(QString, content);
    QFETCH(QStringList, answers);
    QFETCH(QStringList, boxes);
    if (content == "noHeader") {
        QVERIFY(RVLTest::makeProjectFile(m_path, "saved"));
        QVERIFY(RVLTest::dropHeaderTable(m_path));
        // The folder is compared with Haus.rvp alone, so user data left by making the file has to
        // go first.
        QFile::remove(m_path + ".udf");
    } else {
        QVERIFY(RVLTest::writeFile(m_path, content == "text" ? QByteArray("Mängelliste\nRiss in der Wand\n")
                                                             : QByteArray()));
    }
    // Three attempts in a row: each fails the same way and leaves the folder
    // as it found it.
    for (int attempt = 0; attempt < 3; ++attempt) {
        // init() runs once for all three attempts, so the boxes of the previous attempt have to be
        // cleared here.
        RVLModalAnswerer::instance()->clearShown();
        // A new object for each attempt, destroyed at the end of the round, so what carries over
        // is what the failed open left on disk or in the process.
        RVLProject project;
        queueAnswers(answers);
        bool report = true;
        QVERIFY(!project.openProject(m_path, report));
        QCOMPARE(RVLModalAnswerer::instance()->pendingAnswers(), 0);
        QStringList titles;
        for (const RVLShownBox& box : RVLModalAnswerer::instance()->shown())
            titles.append(box.title);
        QCOMPARE(titles, boxes);
        QCOMPARE(filesIn(m_folder), QStringList{"Haus.rvp"});
    }
}

// Names runChild() as the function for a start with --child; without that argument the tests run.
RVL_TEST_MAIN_WITH_CHILD(TestOpenProject, runChild)
#include "tst_openproject.moc"
