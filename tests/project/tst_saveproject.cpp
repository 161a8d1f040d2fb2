/*
 * Checks saving against real files: which backups a save leaves, how a save under a new name moves
 * the open project, and what survives when a save fails. The tests tell states apart by a label in
 * the project's meta table, written with setLabel() and read back from any project file with
 * readLabel(). Message boxes are answered from a queue, so an answer has to be queued before the
 * call that shows the box. For crashes and a full disk the test program starts itself again as a
 * child, and saveChild() does the save there, so that only the child is killed or limited.
 */
#include "RVLProjectFixture.h"
#include "RVLTestSupport.h"

#include "project/RVLGlobals.h"
#include "project/RVLMainWindowInterface.h"
#include "project/RVLFileOps.h"
#include "project/RVLProject.h"
#include "project/RVLSqlTableModel.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QSignalSpy>
#include <QSqlQuery>

#include <algorithm>
#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

// Saving: backup generations, save as, what a failed save leaves, and that
// neither a crash nor a full disk in the middle of a save loses a state the
// user saved.
class TestSaveProject : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void rotation_data();
    void rotation();
    void saveAsNewProject();
    void saveAsOpenedProject();
    void saveAsOntoExistingFile();
    void saveRetakesTheLock();
    void failedSaveKeepsWork();
    void refusedVersionKeepsTheFile();
    void saveDropsUnusedPictures();
    void crashDuringSave_data();
    void crashDuringSave();
    void diskFull();

private:
    QStringList generations(int count);
    QString m_folder;
    QString m_path;
};

namespace {

// An invalid count removes the key, so that the program's own default applies.
void setBackups(const QVariant& count)
{
    QSettings settings;
    if (count.isValid())
        settings.setValue("File/NumberOfBackups", count);
    else
        settings.remove("File/NumberOfBackups");
}

// The files beside the project; SQLite's journal of the open working copy
// comes and goes with it.
QStringList filesIn(const QString& folder)
{
    // Sorted by name, which lets the tests compare the whole list in one go.
    QStringList names = QDir(folder).entryList(QDir::Files, QDir::Name);
    names.erase(std::remove_if(names.begin(), names.end(), [](const QString& n) { return n.endsWith("-journal"); }),
                names.end());
    return names;
}

bool open(RVLProject& project, const QString& path)
{
    bool report = true;
    return project.openProject(path, report);
}

} // namespace

void TestSaveProject::init()
{
    // Saving and opening need no main window: the quiet default stands in.
    QVERIFY(!mainWindowWidget());
    m_folder = RVLTest::newTempDir();
    m_path = m_folder + "/Haus.rvp";
    // The answerer is shared by all tests, so boxes and answers left from the one before have to
    // go.
    RVLModalAnswerer::instance()->clearShown();
    RVLModalAnswerer::instance()->clearAnswers();
}

void TestSaveProject::cleanup()
{
    QSettings().clear();
    // The hook is static and outlives the test. Left in place, it would run during the next test's
    // save.
    RVLFileOps::checkpoint = nullptr;
}

// Generation 0 is the newest backup, the file ending in ".bak". A generation without a file reads
// as "-".
QStringList TestSaveProject::generations(int count)
{
    QStringList labels;
    for (int k = 0; k < count; ++k)
        labels.append(RVLTest::readLabel(RVLProject::backupName(m_path, k)));
    return labels;
}

// Each file is labelled before the save: "s0" for the project, "g0" to "g10" for the backups.
// After it, the lists show which state has moved where.
void TestSaveProject::rotation_data()
{
    QTest::addColumn<QVariant>("backups");
    // Labels of generations 0 to 11 after the first and after the second save.
    QTest::addColumn<QStringList>("afterFirst");
    QTest::addColumn<QStringList>("afterSecond");

    // Generation 11 never has a file, so a rotation that went one step too far would show up
    // there.
    const QStringList untouched{"g0", "g1", "g2", "g3", "g4", "g5", "g6", "g7", "g8", "g9", "g10", "-"};
    QTest::newRow("-1") << QVariant(-1) << untouched << untouched;
    QTest::newRow("0") << QVariant(0) << untouched << untouched;
    // With one backup nothing moves: s0 replaces g0, and the older files are left alone.
    QTest::newRow("1") << QVariant(1)
                       << QStringList{"s0", "g1", "g2", "g3", "g4", "g5", "g6", "g7", "g8", "g9", "g10", "-"}
                       << QStringList{"s1", "g1", "g2", "g3", "g4", "g5", "g6", "g7", "g8", "g9", "g10", "-"};
    // With five backups, generations 0 to 4 take part. The first save puts s0 in front, moves g0
    // to g3 up by one and drops g4; g5 and above lie outside the range and stay. The second save
    // only replaces s0 by s1, so repeated saves of one open project do not push out the older
    // backups.
    QTest::newRow("default 5") << QVariant()
                               << QStringList{"s0", "g0", "g1", "g2", "g3", "g5", "g6", "g7", "g8", "g9", "g10", "-"}
                               << QStringList{"s1", "g0", "g1", "g2", "g3", "g5", "g6", "g7", "g8", "g9", "g10", "-"};
    QTest::newRow("5") << QVariant(5)
                       << QStringList{"s0", "g0", "g1", "g2", "g3", "g5", "g6", "g7", "g8", "g9", "g10", "-"}
                       << QStringList{"s1", "g0", "g1", "g2", "g3", "g5", "g6", "g7", "g8", "g9", "g10", "-"};
    QTest::newRow("11") << QVariant(11)
                        << QStringList{"s0", "g0", "g1", "g2", "g3", "g4", "g5", "g6", "g7", "g8", "g9", "-"}
                        << QStringList{"s1", "g0", "g1", "g2", "g3", "g4", "g5", "g6", "g7", "g8", "g9", "-"};
}

void TestSaveProject::rotation()
{
    QFETCH(QVariant, backups);
    QFETCH(QStringList, afterFirst);
    QFETCH(QStringList, afterSecond);

    QVERIFY(RVLTest::makeProjectFile(m_path, "s0"));
    for (int k = 0; k <= 10; ++k)
        QVERIFY(RVLTest::makeProjectFile(RVLProject::backupName(m_path, k), QString("g%1").arg(k)));
    // The test files come with .udf files beside them. These are removed so that the check at the
    // end finds just the project and its backups.
    for (const QString& name : QDir(m_folder).entryList({"*.udf"}, QDir::Files))
        QFile::remove(m_folder + "/" + name);
    setBackups(backups);

    RVLProject project;
    QVERIFY(open(project, m_path));
    QVERIFY(RVLTest::setLabel(project, "s1"));
    // Raised by hand, so that the check after the save shows the save lowering it.
    modifiedProject = true;
    QCOMPARE(project.saveProject(QString()), 0);
    QVERIFY(!modifiedProject);
    QVERIFY(project.savedProject());
    QCOMPARE(RVLTest::readLabel(m_path), QString("s1"));
    QCOMPARE(generations(12), afterFirst);

    QVERIFY(RVLTest::setLabel(project, "s2"));
    QCOMPARE(project.saveProject(QString()), 0);
    QCOMPARE(RVLTest::readLabel(m_path), QString("s2"));
    QCOMPARE(generations(12), afterSecond);
    QVERIFY(RVLModalAnswerer::instance()->shown().isEmpty());
    QVERIFY(project.closeProject());

    // Nothing but the project and its backups is left beside it.
    for (const QString& name : filesIn(m_folder))
        QVERIFY2(name == "Haus.rvp" || name.endsWith(".bak"), qPrintable(name));
}

void TestSaveProject::saveAsNewProject()
{
    RVLProject project;
    QVERIFY(project.createProject());
    // A new project has its working copy somewhere else at first. The save has to create one
    // beside the new file and remove this one.
    const QString temporary = project.getFilepathWorkingCopy();
    QVERIFY(RVLTest::setLabel(project, "neu"));
    QSignalSpy closed(&project, &RVLProject::projectClosed);
    QSignalSpy opened(&project, &RVLProject::projectOpened);
    // Kept to show that saving under a new name builds the models anew. Code that holds a model
    // pointer must fetch it again after projectClosed and projectOpened.
    RVLSqlTableModel* before = project.modelDefect();
    QCOMPARE(project.saveProject(m_path), 0);
    QCOMPARE(closed.count(), 1);
    QCOMPARE(opened.count(), 1);
    QVERIFY(project.modelDefect() && project.modelDefect() != before);
    QVERIFY(!project.newProject());
    QVERIFY(project.savedProject());
    QCOMPARE(project.getFilepath(), m_path);
    QCOMPARE(project.getFilepathWorkingCopy(), m_path + ".workingcopy");
    QVERIFY(!QFileInfo::exists(temporary));
    QCOMPARE(RVLTest::readLabel(m_path), QString("neu"));
    QCOMPARE(filesIn(m_folder), (QStringList{"Haus.rvp", "Haus.rvp.udf", "Haus.rvp.workingcopy"}));
    QFile userData(m_path + ".udf");
    QVERIFY(userData.open(QIODevice::ReadOnly));
    QCOMPARE(userData.readAll().count('\n'), 4);
    QVERIFY(project.closeProject());
    // Closing removes both the working copy and the .udf file, leaving only the project.
    QCOMPARE(filesIn(m_folder), QStringList{"Haus.rvp"});
}

void TestSaveProject::saveAsOpenedProject()
{
    QVERIFY(RVLTest::makeProjectFile(m_path, "alt"));
    RVLProject project;
    QVERIFY(open(project, m_path));
    QVERIFY(RVLTest::setLabel(project, "kopie"));
    const QString other = m_folder + "/Kopie.rvp";
    QCOMPARE(project.saveProject(other), 0);
    // The file that was opened keeps its old state, and the unsaved label goes only into the new
    // one. The list below also shows that the old file's working copy is gone.
    QCOMPARE(RVLTest::readLabel(m_path), QString("alt"));
    QCOMPARE(RVLTest::readLabel(other), QString("kopie"));
    QCOMPARE(project.getFilepath(), other);
    QCOMPARE(filesIn(m_folder),
             (QStringList{"Haus.rvp", "Kopie.rvp", "Kopie.rvp.udf", "Kopie.rvp.workingcopy"}));

    // The next plain save goes to the new file and keeps the state before it.
    QVERIFY(RVLTest::setLabel(project, "weiter"));
    QCOMPARE(project.saveProject(QString()), 0);
    QCOMPARE(RVLTest::readLabel(other), QString("weiter"));
    QCOMPARE(RVLTest::readLabel(other + ".bak"), QString("kopie"));
    QVERIFY(project.closeProject());
}

void TestSaveProject::saveAsOntoExistingFile()
{
    QVERIFY(RVLTest::makeProjectFile(m_path, "alt"));
    QFile::remove(m_path + ".udf");
    RVLProject project;
    QVERIFY(project.createProject());
    QVERIFY(RVLTest::setLabel(project, "neu"));
    QCOMPARE(project.saveProject(m_path), 0);
    QCOMPARE(RVLTest::readLabel(m_path), QString("neu"));
    // Saving under a name that is taken replaces that file without keeping its old state as a
    // backup.
    QVERIFY(!QFileInfo::exists(m_path + ".bak"));
    QVERIFY(project.closeProject());
}

void TestSaveProject::saveRetakesTheLock()
{
    QVERIFY(RVLTest::makeProjectFile(m_path, "s0"));
    RVLProject project;
    QVERIFY(open(project, m_path));
    QCOMPARE(project.saveProject(QString()), 0);

    // A second connection plays another program. With a busy timeout of 0 its write is refused at
    // once instead of waiting for the lock.
    QSqlDatabase other = QSqlDatabase::addDatabase("QSQLITE", "OTHER");
    other.setConnectOptions("QSQLITE_BUSY_TIMEOUT=0");
    other.setDatabaseName(project.getFilepathWorkingCopy());
    // Opening succeeds in spite of the lock, because SQLite checks locks when data is read or
    // written.
    QVERIFY(other.open());
    {
        QSqlQuery write(other);
        QVERIFY(!write.exec("INSERT INTO meta (key, value) VALUES ('x', 'y')"));
    }
    other.close();
    // A connection may be removed only when no query and no handle uses it any longer. That is why
    // the query has its own block and the handle is emptied first.
    other = QSqlDatabase();
    QSqlDatabase::removeDatabase("OTHER");
    QVERIFY(project.closeProject());
}

void TestSaveProject::failedSaveKeepsWork()
{
    QVERIFY(RVLTest::makeProjectFile(m_path, "s0"));
    RVLProject project;
    QVERIFY(open(project, m_path));
    QVERIFY(RVLTest::setLabel(project, "ungesichert"));
    modifiedProject = true;

    // The project file is gone from under the open project: the save puts
    // it back; a folder that has vanished cannot take it.
    const QString elsewhere = m_folder + "/fehlt/Haus.rvp";
    RVLModalAnswerer::instance()->answer(QMessageBox::Ok);
    // Result 2 means that the save failed and the user was told. The project stays open on its old
    // path, still marked as modified.
    QCOMPARE(project.saveProject(elsewhere), 2);
    QCOMPARE(RVLModalAnswerer::instance()->shown().value(0).title, QString("Dateifehler"));
    QVERIFY(project.validProject());
    QVERIFY(modifiedProject);
    QCOMPARE(project.getFilepath(), m_path);
    QCOMPARE(RVLTest::readLabel(m_path), QString("s0"));

    // Closing after the failed save keeps the working copy with the work.
    const QString workingCopy = project.getFilepathWorkingCopy();
    // Closing with unsaved work shows a box naming the working copy, which needs an answer of its
    // own.
    RVLModalAnswerer::instance()->answer(QMessageBox::Ok);
    QVERIFY(project.closeProject());
    QVERIFY(RVLModalAnswerer::instance()->shownTexts().last().contains(QDir::toNativeSeparators(workingCopy)));
    QCOMPARE(RVLTest::readLabel(workingCopy), QString("ungesichert"));

    // And the next open brings the work back.
    RVLModalAnswerer::instance()->answer(QMessageBox::Ok);
    QVERIFY(open(project, m_path));
    QSqlQuery query(RVLProject::database());
    // Read from the open database, since the project file itself still holds s0.
    QVERIFY(query.exec("SELECT value FROM meta WHERE key = 'label'") && query.next());
    QCOMPARE(query.value(0).toString(), QString("ungesichert"));
    QVERIFY(project.closeProject());
}

// The save writes the program's file version into the working copy first;
// a working copy that refuses that write is told once and not written out.
void TestSaveProject::refusedVersionKeepsTheFile()
{
    QVERIFY(RVLTest::makeProjectFile(m_path, "s0"));
    RVLProject project;
    QVERIFY(open(project, m_path));
    QVERIFY(RVLTest::setLabel(project, "ungesichert"));
    QSqlQuery query(RVLProject::database());
    // With 0.0 in place the save has a version to write. This has to happen before updates of the
    // table are refused below, or it would be refused itself.
    QVERIFY(query.exec("UPDATE meta SET value = '0.0' WHERE key = 'fileversion'"));
    QVERIFY(project.modelMeta()->select());
    QVERIFY(RVLTest::refuseWrites("meta", "UPDATE"));
    modifiedProject = true;

    RVLModalAnswerer::instance()->answer(QMessageBox::Ok);
    QCOMPARE(project.saveProject(QString()), 2);
    const QString told = RVLModalAnswerer::instance()->toldOnce(QString(), RVLTest::RefusedText);
    QVERIFY2(told.isEmpty(), qPrintable(told));
    QCOMPARE(RVLTest::readLabel(m_path), QString("s0"));
    QVERIFY(project.validProject());
    QVERIFY(modifiedProject);
    QCOMPARE(RVLTest::queryRows("SELECT value FROM meta WHERE key = 'fileversion'"), QStringList{"0.0"});
    // The model must show the stored value again, not the one that was refused.
    QCOMPARE(project.metaValue("fileversion"), QString("0.0"));
    // Without this the close would treat the project as unsaved and show another box, for which no
    // answer is queued.
    modifiedProject = false;
    QVERIFY(project.closeProject());
    QCOMPARE(RVLModalAnswerer::instance()->pendingAnswers(), 0);
}

void TestSaveProject::saveDropsUnusedPictures()
{
    RVLProject project;
    QVERIFY(project.createProject());
    QSqlQuery query(RVLProject::database());
    for (int i = 0; i < 3; ++i) {
        QVERIFY(query.exec("INSERT INTO image (image, image_ct, image_width, image_height, thumbnail, thumbnail_ct, "
                           "thumbnail_width, thumbnail_height) VALUES (x'ffd8', 'image/jpeg', 1, 1, x'ffd8', "
                           "'image/jpeg', 1, 1)"));
    }
    // Picture 1 belongs to a photo, 2 is the logo, 3 was left by a photo
    // that was never kept.
    QVERIFY(project.appendImageInfo(1, QDate(), "Riss", "", 1, -1) >= 0);
    QVERIFY(project.modelImageInfo()->submitAll(true));
    QVERIFY(query.exec("UPDATE rvl SET logo_image_id = 2"));
    // Ends the statement, so that it holds nothing on the working copy while the save closes and
    // copies it.
    query.finish();
    QCOMPARE(project.saveProject(m_path), 0);

    // Looks into the written file over a connection of its own, because the project's connection
    // shows the working copy.
    QSqlDatabase saved = QSqlDatabase::addDatabase("QSQLITE", "SAVED");
    saved.setDatabaseName(m_path);
    QVERIFY(saved.open());
    QStringList ids;
    {
        QSqlQuery images(saved);
        QVERIFY(images.exec("SELECT id FROM image ORDER BY id"));
        while (images.next())
            ids.append(images.value(0).toString());
    }
    saved.close();
    saved = QSqlDatabase();
    QSqlDatabase::removeDatabase("SAVED");
    QCOMPARE(ids, (QStringList{"1", "2"}));
    QVERIFY(project.closeProject());
}

// --- a save that is killed -------------------------------------------------------------

namespace {

QByteArray stopStep;

// SIGKILL cannot be caught, so no destructor runs and no buffer is written out. Whatever is on
// disk at that step is all the next start will find.
void stopHere(const char* step)
{
    if (stopStep == step)
        ::kill(::getpid(), SIGKILL);
}

// Child: opens the project, labels it and saves it, stopping (killed) at a
// step, or filling the disk from a step on.
int saveChild(const QStringList& args)
{
    const QString mode = args.value(0);
    const QString path = args.value(1);
    RVLProject project;
    bool report = true;
    // Queued in advance for the boxes that opening and saving may show, as nobody can answer them
    // in the child.
    for (int i = 0; i < 3; ++i)
        RVLModalAnswerer::instance()->answer(QMessageBox::Ok);
    if (!project.openProject(path, report))
        return 3;
    RVLTest::setLabel(project, args.value(2));
    modifiedProject = true;
    if (mode == "crash") {
        stopStep = args.value(3).toLatin1();
        RVLFileOps::checkpoint = stopHere;
    } else if (mode == "full") {
        // Files may not grow past half the working copy from here on.
        struct rlimit limit;
        // Ignoring the signal below matters as well: by default, growing past the limit would end
        // the process, whereas now the write fails with an error that the save has to handle.
        limit.rlim_cur = limit.rlim_max = rlim_t(QFileInfo(project.getFilepathWorkingCopy()).size() / 2);
        ::signal(SIGXFSZ, SIG_IGN);
        // The limit starts at the step "closed", so opening and labelling the project are not
        // affected. The hook captures nothing and gets the number through the environment variable
        // set below, before the save begins.
        RVLFileOps::checkpoint = [](const char* step) {
            if (QByteArray(step) == "closed") {
                struct rlimit l;
                ::getrlimit(RLIMIT_FSIZE, &l);
                // Only the soft limit is lowered; the hard one stays as getrlimit() returned it.
                l.rlim_cur = rlim_t(qgetenv("RVL_FILE_LIMIT").toLongLong());
                ::setrlimit(RLIMIT_FSIZE, &l);
            }
        };
        qputenv("RVL_FILE_LIMIT", QByteArray::number(qulonglong(limit.rlim_cur)));
    }
    const int result = project.saveProject(QString());
    // The tests compare this line word for word, so its form must not change without them.
    std::printf("SAVE %d VALID %d MODIFIED %d\n", result, project.validProject(), modifiedProject);
    for (const RVLShownBox& box : RVLModalAnswerer::instance()->shown())
        std::printf("BOX %s\n", qPrintable(box.title));
    std::fflush(stdout);
    return 0;
}

// A project of many pages, so that copying it takes more than one chunk.
bool makeLargeProject(const QString& path, const QString& label)
{
    if (!RVLTest::makeProjectFile(path, label))
        return false;
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "LARGE");
    db.setDatabaseName(path);
    bool ok = db.open();
    if (ok) {
        QSqlQuery query(db);
        ok = query.exec("CREATE TABLE ballast (data BLOB)");
        db.transaction();
        // Twelve blobs of 512 KiB make about 6 MiB. One transaction around them spares a write to
        // disk after each row.
        for (int i = 0; ok && i < 12; ++i) {
            query.prepare("INSERT INTO ballast (data) VALUES (:d)");
            query.bindValue(":d", QByteArray(512 * 1024, char('a' + i)));
            ok = query.exec();
        }
        ok = db.commit() && ok;
    }
    db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase("LARGE");
    QFile::remove(path + ".udf");
    return ok;
}

} // namespace

// The names have to match those the save passes to the checkpoint. A name that never comes up lets
// the child end normally, and the check for a crash then fails.
void TestSaveProject::crashDuringSave_data()
{
    QTest::addColumn<QString>("step");
    for (const char* step : {"closed", "copy-started", "copied", "reopened", "previous-kept", "switched", "rotated"})
        QTest::newRow(step) << step;
}

void TestSaveProject::crashDuringSave()
{
    QFETCH(QString, step);
    QVERIFY(makeLargeProject(m_path, "s0"));
    // A first save gives the project its newest backup.
    {
        // This save runs in a child of its own too and leaves s1 in the project and s0 in the
        // backup, the state the killed save starts from.
        QProcess first;
        first.start(RVLTest::selfPath(), {"--child", "save", m_path, "s1"});
        QVERIFY(first.waitForFinished(60000));
        QVERIFY(first.readAllStandardOutput().startsWith("SAVE 0"));
    }
    QCOMPARE(RVLTest::readLabel(m_path), QString("s1"));

    QProcess child;
    child.start(RVLTest::selfPath(), {"--child", "crash", m_path, "s2", step});
    QVERIFY(child.waitForFinished(60000));
    QCOMPARE(child.exitStatus(), QProcess::CrashExit);

    // The project file is always whole: the state before the save or the new one.
    const QString label = RVLTest::readLabel(m_path);
    QVERIFY2(label == "s1" || label == "s2", qPrintable(label));
    // The backup may lag behind or be renewed already, depending on the step, but it has to be a
    // whole file in either case.
    QVERIFY2(RVLTest::readLabel(m_path + ".bak") == "s0" || RVLTest::readLabel(m_path + ".bak") == "s1",
             qPrintable(RVLTest::readLabel(m_path + ".bak")));

    // Opening again gives the newest state: the working copy of the killed
    // session is this user's, so it comes back.
    RVLProject project;
    RVLModalAnswerer::instance()->answer(QMessageBox::Ok);
    QVERIFY(open(project, m_path));
    QSqlQuery query(RVLProject::database());
    QVERIFY(query.exec("SELECT value FROM meta WHERE key = 'label'") && query.next());
    // The label s2 was in the working copy before the save began, so it comes back even when the
    // child was killed at the first step.
    QCOMPARE(query.value(0).toString(), QString("s2"));
    // Files left by the killed save must not stand in the way of the next one.
    QCOMPARE(project.saveProject(QString()), 0);
    QVERIFY(project.closeProject());
    QCOMPARE(RVLTest::readLabel(m_path), QString("s2"));
}

void TestSaveProject::diskFull()
{
    QVERIFY(makeLargeProject(m_path, "s0"));
    QVERIFY(RVLTest::makeProjectFile(m_path + ".bak", "b0"));
    QFile::remove(m_path + ".bak.udf");
    // Describes each project and backup file by name, size and label. The working copy is left
    // out, as it may change.
    const auto snapshot = [this] {
        QStringList state;
        for (const QString& name : QDir(m_folder).entryList({"*.rvp", "*.bak"}, QDir::Files))
            state.append(name + "=" + QString::number(QFileInfo(m_folder + "/" + name).size()) + ":"
                         + RVLTest::readLabel(m_folder + "/" + name));
        return state;
    };
    const QStringList before = snapshot();

    QProcess child;
    child.start(RVLTest::selfPath(), {"--child", "full", m_path, "s1"});
    QVERIFY(child.waitForFinished(60000));
    // The child has to end by itself here: a full disk is an error to be reported, not a crash.
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    const QStringList lines = QString::fromUtf8(child.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    // The save failed with 2, and the project in the child is still open and still marked as
    // modified.
    QCOMPARE(lines.value(0), QString("SAVE 2 VALID 1 MODIFIED 1"));
    QCOMPARE(lines.value(1), QString("BOX Dateifehler"));
    // Neither the project nor its backup b0 has changed, and no partly written project or backup
    // file was left under a new name.
    QCOMPARE(snapshot(), before);
}

RVL_TEST_MAIN_WITH_CHILD(TestSaveProject, saveChild)
#include "tst_saveproject.moc"
