/*
 * Runs RVLProject::compactDB() and checks what it leaves on disk, in the open project and in
 * message boxes. Tests that expect a box queue the answer at RVLModalAnswerer before the call,
 * then read the shown boxes, the global modifiedProject and the files around m_path. A crash and a
 * full disk need a process of their own: the test starts this executable again with --child,
 * compactChild() hooks RVLFileOps::checkpoint and is killed or runs out of space at a named step,
 * and the parent examines what it left. Labels such as s1 and s2 tell the saved state from unsaved
 * work.
 */
#include "RVLProjectFixture.h"
#include "RVLTestSupport.h"

#include "project/RVLFileOps.h"
#include "project/RVLGlobals.h"
#include "project/RVLProject.h"
#include "project/RVLSqlTableModel.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QSqlError>
#include <QSqlQuery>

#include <csignal>
#include <cstdio>
#include <sys/resource.h>
#include <unistd.h>

// Compacting the working copy and saving it, with the size report.
class TestCompact : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init() before each test function and again before each data row; a slot ending
    // in _data fills the table for the slot it is named after.
    void init();
    void sizeText_data();
    void sizeText();
    void sizeWentDown_data();
    void sizeWentDown();
    void compactsAndSaves();
    void leavesWhatASaveLeaves();
    void crashDuringCompaction_data();
    void crashDuringCompaction();
    void diskFullDuringCompaction_data();
    void diskFullDuringCompaction();
    void neverSavedProject();
    void failedSaveIsNoSuccess();
    void silent();

private:
    bool openWithSpace(RVLProject& project);
    // Project file in a new temporary folder, set by init(). Backups, working copy and temporary
    // files are looked for beside it, so a shared folder would mix the results of two tests.
    QString m_path;
};

void TestCompact::init()
{
    m_path = RVLTest::newTempDir() + "/Haus.rvp";
    // The answerer is one instance for the whole process. Boxes or answers left from an earlier
    // test would upset the exact box counts checked below.
    RVLModalAnswerer::instance()->clearShown();
    RVLModalAnswerer::instance()->clearAnswers();
}

namespace {

// A saved project whose file holds 3 MB of deleted data.
bool makeProjectWithSpace(const QString& path, const QString& label)
{
    if (!RVLTest::makeProjectFile(path, label))
        return false;
    bool ok = false;
    {
        // The inner scope ends the query and the database handle before removeDatabase(), since Qt
        // wants no open use of a connection when its name is removed.
        QSqlDatabase db = RVLTest::openDatabase(path, "SPACE");
        QSqlQuery query(db);
        ok = query.exec("CREATE TABLE ballast (data BLOB)");
        for (int i = 0; ok && i < 3; ++i) {
            query.prepare("INSERT INTO ballast (data) VALUES (:d)");
            query.bindValue(":d", QByteArray(1024 * 1024, char('a' + i)));
            ok = query.exec();
        }
        // SQLite keeps the pages of deleted rows in the file as free pages, so the file stays
        // above 3 MB until it is compacted.
        ok = ok && query.exec("DELETE FROM ballast");
    }
    RVLTest::removeDatabase("SPACE");
    QFile::remove(path + ".udf");
    return ok;
}

// Files a compaction or a save keeps only while it runs.
QStringList leftovers(const QString& folder)
{
    return QDir(folder).entryList({"*.saving*", "*.compacting*"}, QDir::Files);
}

// Held at file level because the checkpoint functions get nothing but the step name. It is set in
// the child process, so the parent's copy stays empty.
QByteArray stopStep;

void stopHere(const char* step)
{
    // SIGKILL cannot be caught: no destructor runs, no buffer is flushed and no transaction is
    // rolled back, which leaves the files as a sudden crash would.
    if (stopStep == step)
        ::kill(::getpid(), SIGKILL);
}

void setFileSizeLimit(rlim_t bytes)
{
    // Reads the present limits first so that the hard limit is passed back unchanged. An ordinary
    // process may lower a hard limit but not raise it again, and lifting the soft limit to
    // RLIM_INFINITY later depends on the hard one still being unlimited.
    struct rlimit limit;
    ::getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
}

// Child: opens the project, labels it without saving and compacts it,
// killed at a step ("crash") or with files limited to two pages from a step
// on until the first message ("full").
int compactChild(const QStringList& args)
{
    // The arguments after --child are mode, project path, new label and step name, in this order.
    const QString mode = args.value(0);
    const QString path = args.value(1);
    RVLProject project;
    bool report = true;
    // Captured by reference in the answer below, so that a box shown while the project is still
    // opening does not touch the file size limit.
    bool opened = false;
    if (mode == "full") {
        // The disk has room again once the failure is reported.
        RVLModalAnswerer::instance()->answer([&opened](QWidget* box) {
            if (opened)
                setFileSizeLimit(RLIM_INFINITY);
            static_cast<QMessageBox*>(box)->button(QMessageBox::Ok)->click();
        });
    }
    // Answers for further boxes, such as the closing report that follows the file error when the
    // disk is full.
    for (int i = 0; i < 4; ++i)
        RVLModalAnswerer::instance()->answer(QMessageBox::Ok);
    // Returning here makes the parent's test fail in both modes: the crash test sees a normal
    // exit, and the full disk test misses the printed lines.
    if (!project.openProject(path, report) || !RVLTest::setLabel(project, args.value(2)))
        return 3;
    opened = true;
    // Marks the new label as unsaved work. The full disk test expects the flag to be still set
    // after the failed compaction.
    modifiedProject = true;
    stopStep = args.value(3).toLatin1();
    // The hook is installed after opening and labelling, so a checkpoint passed during those steps
    // cannot stop the child too early.
    if (mode == "crash") {
        RVLFileOps::checkpoint = stopHere;
    } else if (mode == "full") {
        ::signal(SIGXFSZ, SIG_IGN);
        // A write past RLIMIT_FSIZE raises SIGXFSZ, which ends the process by default. With the
        // signal ignored, the write fails with an error code instead, and compactDB() has to
        // handle it like any other failed write.
        RVLFileOps::checkpoint = [](const char* step) {
            if (stopStep == step)
                setFileSizeLimit(8192);
        };
    }
    project.compactDB(false);
    // The parent compares these lines word for word, so a change of format here needs the same
    // change in diskFullDuringCompaction().
    std::printf("VALID %d MODIFIED %d\n", project.validProject(), modifiedProject);
    for (const RVLShownBox& box : RVLModalAnswerer::instance()->shown())
        std::printf("BOX %s\n", qPrintable(box.title));
    // Standard output to a pipe is block buffered; flushing here hands the lines over however the
    // process ends afterwards.
    std::fflush(stdout);
    // There is no closeProject() before this return, because the parent still reads the working
    // copy.
    return 0;
}

} // namespace

// The rows fix two rules: sizes are cut, not rounded, and a megabyte starts at 1000 KB of 1024
// bytes. 1,023,999 / 1024 is 999.99 and gives 999 KB, while 1,024,000 / 1024 is exactly 1000 and
// gives 1 MB. 2,047,999 bytes are just under 2000 KB and stay at 1 MB.
void TestCompact::sizeText_data()
{
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("1,023,999") << qint64(1023999) << "999 KB";
    QTest::newRow("1,024,000") << qint64(1024000) << "1 MB";
    QTest::newRow("2,047,999") << qint64(2047999) << "1 MB";
    QTest::newRow("900,000") << qint64(900000) << "878 KB";
    QTest::newRow("0") << qint64(0) << "0 KB";
}

void TestCompact::sizeText()
{
    QFETCH(qint64, bytes);
    QFETCH(QString, text);
    QCOMPARE(RVLProject::sizeText(bytes), text);
}

// The comparison works on the shown texts, not on bytes. Units count before numbers, as 1 MB to
// 878 KB is a decrease although 878 is greater than 1. Numbers compare by value, since "12" would
// sort before "3" as text. Two equal texts are no decrease, even if some bytes were saved.
void TestCompact::sizeWentDown_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::addColumn<bool>("down");
    QTest::newRow("MB to KB") << "1 MB" << "878 KB" << true;
    QTest::newRow("same MB") << "1 MB" << "1 MB" << false;
    QTest::newRow("fewer MB") << "12 MB" << "3 MB" << true;
    QTest::newRow("KB to MB") << "999 KB" << "1 MB" << false;
    QTest::newRow("fewer KB") << "999 KB" << "40 KB" << true;
}

void TestCompact::sizeWentDown()
{
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(bool, down);
    QCOMPARE(RVLProject::sizeWentDown(before, after), down);
}

// A saved project with 3 MB of deleted data in its working copy.
bool TestCompact::openWithSpace(RVLProject& project)
{
    // The file is saved small, and the ballast goes in after opening. The free space is therefore
    // in the working copy alone, unlike with makeProjectWithSpace(), where the project file itself
    // is large.
    if (!RVLTest::makeProjectFile(m_path, "s0"))
        return false;
    bool report = true;
    if (!project.openProject(m_path, report))
        return false;
    QSqlQuery query(RVLProject::database());
    if (!query.exec("CREATE TABLE ballast (data BLOB)"))
        return false;
    for (int i = 0; i < 3; ++i) {
        query.prepare("INSERT INTO ballast (data) VALUES (:d)");
        query.bindValue(":d", QByteArray(1024 * 1024, 'x'));
        if (!query.exec())
            return false;
    }
    if (!query.exec("DELETE FROM ballast"))
        return false;
    // More defects than a model reads at once: the defect model keeps its
    // statement open until it has read them all.
    for (int id = 1; id <= 600; ++id) {
        if (!query.exec(QString("INSERT INTO defect (id, description) VALUES (%1, '')").arg(id)))
            return false;
    }
    // Ends this function's own statement, which leaves the model's as the open one.
    query.finish();
    // canFetchMore() confirms the precondition: the model still has unread rows, so compactDB()
    // meets a connection with a statement in progress.
    return project.modelDefect()->select() && project.modelDefect()->canFetchMore();
}

void TestCompact::compactsAndSaves()
{
    RVLProject project;
    QVERIFY(openWithSpace(project));
    const qint64 before = QFileInfo(project.getFilepathWorkingCopy()).size();
    // Confirms that the deleted rows still take up space; otherwise the size checks after the
    // compaction would prove nothing.
    QVERIFY(before > 3 * 1024 * 1024);
    // The rows were written by direct SQL, so the flag is set by hand. Seeing it false later shows
    // that compactDB() cleared it.
    modifiedProject = true;
    RVLModalAnswerer::instance()->answer(QMessageBox::Ok);
    project.compactDB(false);
    QCOMPARE(RVLModalAnswerer::instance()->shown().size(), 1);
    const RVLShownBox box = RVLModalAnswerer::instance()->shown().first();
    QCOMPARE(box.title, QString("Datenbank bereinigen"));
    // The expected text is built from the working copy's size before and after, not from the
    // project file's, and it goes through the same sizeText() that has its own test above.
    QCOMPARE(box.text, QString("Die Datenbank wurde erfolgreich bereinigt.\nDie Dateigröße wurde von %1 auf %2 "
                               "reduziert.")
                           .arg(RVLProject::sizeText(before),
                                RVLProject::sizeText(QFileInfo(project.getFilepathWorkingCopy()).size())));
    QVERIFY(!modifiedProject);
    QVERIFY(QFileInfo(m_path).size() < 1024 * 1024);
    QVERIFY(QFileInfo::exists(m_path + ".bak"));
    // A null override cursor means that a wait cursor set during the work was taken back.
    QVERIFY(!QGuiApplication::overrideCursor());
    QVERIFY(project.closeProject());
}

// Afterwards the project is as after a save: the file and the working copy
// hold the same compact state, the working copy is locked against a second
// instance, the previous file is the newest backup, and nothing is left.
void TestCompact::leavesWhatASaveLeaves()
{
    QVERIFY(makeProjectWithSpace(m_path, "s1"));
    RVLProject project;
    bool report = true;
    QVERIFY(project.openProject(m_path, report));
    // From here s1 is in the project file and s2 in the working copy alone, so the labels read
    // later show which state ended up in the file and which in the backup.
    QVERIFY(RVLTest::setLabel(project, "s2"));
    modifiedProject = true;
    RVLModalAnswerer::instance()->answer(QMessageBox::Ok);
    project.compactDB(false);
    QCOMPARE(RVLModalAnswerer::instance()->shownTexts().size(), 1);
    QVERIFY(RVLModalAnswerer::instance()->shownTexts().first().contains("reduziert"));

    const QString workingCopy = project.getFilepathWorkingCopy();
    QVERIFY(QFileInfo(m_path).size() < 1024 * 1024);
    QVERIFY(QFileInfo(workingCopy).size() < 1024 * 1024);
    QCOMPARE(RVLTest::readLabel(m_path), QString("s2"));
    QCOMPARE(RVLTest::readLabel(m_path + ".bak"), QString("s1"));
    QCOMPARE(RVLProject::checkDbIntegrity(RVLProject::database()), QString("ok"));
    QSqlQuery label(RVLProject::database());
    QVERIFY(label.exec("SELECT value FROM meta WHERE key = 'label'") && label.next());
    QCOMPARE(label.value(0).toString(), QString("s2"));
    // An unfinished SELECT would hold a read lock of its own, and the refused write below could
    // then come from this query instead of the project's lock.
    label.finish();
    QVERIFY(leftovers(QFileInfo(m_path).path()).isEmpty());
    {
        QSqlDatabase other = QSqlDatabase::addDatabase("QSQLITE", "OTHER");
        // The write is meant to fail on a lock, so it waits 100 ms instead of Qt's default of five
        // seconds.
        other.setConnectOptions("QSQLITE_BUSY_TIMEOUT=100");
        other.setDatabaseName(workingCopy);
        QVERIFY(other.open());
        QSqlQuery write(other);
        QVERIFY(!write.exec("UPDATE meta SET value = 'x' WHERE key = 'label'"));
    }
    RVLTest::removeDatabase("OTHER");
    QVERIFY(!modifiedProject);
    QVERIFY(project.validProject());

    // The project goes on as after a save.
    QVERIFY(RVLTest::setLabel(project, "s3"));
    QCOMPARE(project.saveProject(QString()), 0);
    QCOMPARE(RVLTest::readLabel(m_path), QString("s3"));
    QVERIFY(project.closeProject());
}

// The names must match what the code under test passes to RVLFileOps::checkpoint. For a name that
// is not reached, the child runs to its end and the check for a crash exit fails.
void TestCompact::crashDuringCompaction_data()
{
    QTest::addColumn<QString>("step");
    for (const char* step : {"compacting", "compacted", "closed", "workingcopy-replaced", "copied", "reopened",
                             "previous-kept", "switched", "rotated"})
        QTest::newRow(step) << step;
}

// Killed at any step, the project file is whole, old or compact, and the
// next opening finds the state the compaction was saving.
void TestCompact::crashDuringCompaction()
{
    QFETCH(QString, step);
    QVERIFY(makeProjectWithSpace(m_path, "s1"));
    QProcess child;
    child.start(RVLTest::selfPath(), {"--child", "crash", m_path, "s2", step});
    QVERIFY(child.waitForFinished(60000));
    // Proves that the step was reached, as a child that finished or returned early exits normally.
    QCOMPARE(child.exitStatus(), QProcess::CrashExit);

    // Read before the project is opened again, so that the file is seen just as the crash left it.
    // Which label is right depends on whether the step comes before or after the new file takes
    // the old one's place.
    const QString label = RVLTest::readLabel(m_path);
    QVERIFY2(label == "s1" || label == "s2", qPrintable(label));
    {
        QSqlDatabase file = RVLTest::openDatabase(m_path, "FILE");
        QCOMPARE(RVLProject::checkDbIntegrity(file), QString("ok"));
    }
    RVLTest::removeDatabase("FILE");

    RVLProject project;
    bool report = true;
    RVLModalAnswerer::instance()->answer(QMessageBox::Ok);
    QVERIFY(project.openProject(m_path, report));
    QSqlQuery query(RVLProject::database());
    QVERIFY(query.exec("SELECT value FROM meta WHERE key = 'label'") && query.next());
    // The file may still say s1 here; the unsaved s2 must then have come from what the crash left
    // beside it.
    QCOMPARE(query.value(0).toString(), QString("s2"));
    query.finish();
    QCOMPARE(project.saveProject(QString()), 0);
    QVERIFY(project.closeProject());
    QCOMPARE(RVLTest::readLabel(m_path), QString("s2"));
}

// The limit starts at the named step and hits the file written next. The title of the first box
// shows which write failed: SQL Error for the compact file, Dateifehler for the copy of the
// working copy.
void TestCompact::diskFullDuringCompaction_data()
{
    QTest::addColumn<QString>("step");
    QTest::addColumn<QString>("firstBox");
    QTest::newRow("compact file") << "compacting" << "SQL Error";
    QTest::newRow("working copy") << "compacted" << "Dateifehler";
}

// A disk that fills while the compact file or the working copy's new copy
// is written changes nothing: the project file, its backups and the unsaved
// work stay, and no file is left.
void TestCompact::diskFullDuringCompaction()
{
    QFETCH(QString, step);
    QFETCH(QString, firstBox);
    QVERIFY(makeProjectWithSpace(m_path, "s1"));
    const qint64 size = QFileInfo(m_path).size();
    QProcess child;
    child.start(RVLTest::selfPath(), {"--child", "full", m_path, "s2", step});
    QVERIFY(child.waitForFinished(60000));
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    const QStringList lines = QString::fromUtf8(child.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    // The project stays usable, the work still counts as unsaved, and the error is followed by the
    // compaction's own report.
    QCOMPARE(lines, (QStringList{"VALID 1 MODIFIED 1", "BOX " + firstBox, "BOX Datenbank bereinigen"}));
    QCOMPARE(QFileInfo(m_path).size(), size);
    QCOMPARE(RVLTest::readLabel(m_path), QString("s1"));
    // The folder is new for each row, so a backup here could only come from a save that had gone
    // too far.
    QVERIFY(!QFileInfo::exists(m_path + ".bak"));
    QVERIFY(leftovers(QFileInfo(m_path).path()).isEmpty());
    // The working copy the child left behind still holds its work.
    QCOMPARE(RVLTest::readLabel(m_path + ".workingcopy"), QString("s2"));
}

// A created project has no file to save to. One box says so, and modifiedProject has to stay set
// because nothing was stored.
void TestCompact::neverSavedProject()
{
    RVLProject project;
    QVERIFY(project.createProject());
    modifiedProject = true;
    RVLModalAnswerer::instance()->answer(QMessageBox::Ok);
    project.compactDB(false);
    QCOMPARE(RVLModalAnswerer::instance()->shown().size(), 1);
    QVERIFY(RVLModalAnswerer::instance()->shownTexts().first().startsWith("Das Projekt wurde noch nicht gespeichert."));
    QVERIFY(modifiedProject);
    QVERIFY(!QGuiApplication::overrideCursor());
    QVERIFY(project.closeProject());
}

void TestCompact::failedSaveIsNoSuccess()
{
    RVLProject project;
    QVERIFY(openWithSpace(project));
    // Where the project file stood there is now a folder: the save cannot
    // put the new state there.
    QVERIFY(QFile::remove(m_path));
    QVERIFY(QDir().mkpath(m_path));
    modifiedProject = true;
    // Two boxes are expected, the file error and then the compaction's report, so two answers are
    // queued.
    RVLModalAnswerer::instance()->answer(QMessageBox::Ok);
    RVLModalAnswerer::instance()->answer(QMessageBox::Ok);
    project.compactDB(false);
    QStringList titles;
    for (const RVLShownBox& box : RVLModalAnswerer::instance()->shown())
        titles.append(box.title);
    QCOMPARE(titles, (QStringList{"Dateifehler", "Datenbank bereinigen"}));
    QVERIFY(RVLModalAnswerer::instance()->shownTexts().last().startsWith("Beim Speichern des Projekts"));
    QVERIFY(modifiedProject);
    QVERIFY(project.validProject());
    QVERIFY(!QGuiApplication::overrideCursor());
    // rmdir() removes nothing but an empty folder, so this also shows that the failed save put no
    // file into it.
    QVERIFY(QDir().rmdir(m_path));
    // The project still counts as modified, so closing may ask about it.
    RVLModalAnswerer::instance()->answer(QMessageBox::Ok);
    QVERIFY(project.closeProject());
}

// With true, no answer is queued and no box may appear. The working copy shrinks, while the
// project file, which had no ballast in it, keeps its size.
void TestCompact::silent()
{
    RVLProject project;
    QVERIFY(openWithSpace(project));
    const qint64 fileBefore = QFileInfo(m_path).size();
    modifiedProject = true;
    project.compactDB(true);
    QVERIFY(RVLModalAnswerer::instance()->shown().isEmpty());
    QVERIFY(!modifiedProject);
    QVERIFY(QFileInfo(project.getFilepathWorkingCopy()).size() < 1024 * 1024);
    QCOMPARE(QFileInfo(m_path).size(), fileBefore);
    QVERIFY(project.closeProject());
}

// compactChild is the entry point for the runs started with --child. The moc file is included
// below because the Q_OBJECT class is defined in this source file.
RVL_TEST_MAIN_WITH_CHILD(TestCompact, compactChild)
#include "tst_compact.moc"
