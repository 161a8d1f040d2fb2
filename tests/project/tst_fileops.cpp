/*
 * Runs RVLFileOps::renameReplace and renameNoReplace on real files in two folders, one on a
 * different file system from the other, and judges the result by contents, mode, inode and folder
 * listings. init supplies both folders afresh for each test function run, or skips it when no
 * second file system is found. Data rows pick the folder and the function. A guard object that
 * makes a file impossible to remove forces the failure in the last step of a move between file
 * systems.
 */
#include "RVLTestSupport.h"

#include "project/RVLFileOps.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>

namespace {

// A file that cannot be opened gives "-", an empty one gives no bytes, so a comparison can tell a
// missing target from an empty one.
QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("-");
}

// Truncates a file that is already there. The destructor closes the file before the caller goes
// on, so the move that follows finds the bytes in it.
bool write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A failed stat is not reported, so use this only on a path known to exist.
struct stat statOf(const QString& path)
{
    struct stat st = {};
    ::stat(QFile::encodeName(path).constData(), &st);
    return st;
}

// Hidden and system entries are listed too, so that a temporary file left by a move shows up
// whatever its name. Sorting by name lets the result be compared with a fixed list.
QStringList namesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

// While it lives, the file cannot be removed: its folder is closed to a
// user, and for root, whom no folder stops, the file is marked immutable.
class Unremovable
{
public:
    explicit Unremovable(const QString& path)
        : m_path(path)
        , m_folder(QFileInfo(path).absolutePath())
    {
        // Removing a name needs write permission on the folder, not on the file, so mode 0555 is
        // enough. The access check confirms that the mode really keeps this process out.
        if (::geteuid() != 0)
            m_works = ::chmod(QFile::encodeName(m_folder).constData(), 0555) == 0
                      && ::access(QFile::encodeName(m_folder).constData(), W_OK) != 0;
        else
            m_works = setImmutable(true);
    }
    ~Unremovable() { lift(); }
    Unremovable(const Unremovable&) = delete;
    Unremovable& operator=(const Unremovable&) = delete;

    bool works() const { return m_works; }
    // May run twice, once from the test and again from the destructor. Repeating the chmod does no
    // harm, and for root m_works keeps the flag from being cleared a second time.
    void lift()
    {
        if (::geteuid() != 0)
            ::chmod(QFile::encodeName(m_folder).constData(), 0755);
        else if (m_works)
            setImmutable(false);
        m_works = false;
    }

private:
    bool setImmutable(bool on)
    {
        // Read-only is enough for the flag calls, and it has to be: an immutable file cannot be
        // opened for writing, so lifting the flag would fail otherwise.
        const int fd = ::open(QFile::encodeName(m_path).constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return false;
        int flags = 0;
        bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        // Only the one bit changes. The flags read before are written back with it, so other
        // attributes of the file survive both setting and lifting.
        flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        ok = ok && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        ::close(fd);
        return ok;
    }

    QString m_path;
    QString m_folder;
    bool m_works = false;
};

} // namespace

// Moving a file by name, within one file system and between two: what
// arrives, what is left behind, and what a refused move leaves.
class TestFileOps : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void moves_data();
    void moves();
    void takenTargetIsKept_data();
    void takenTargetIsKept();
    void sourceThatStays_data();
    void sourceThatStays();

private:
    // Needs m_there, so it may be called only after init has found the second file system.
    QString folder(const QString& where) const { return where == "other" ? m_there->path() : m_here; }

    QString m_here;
    std::unique_ptr<QTemporaryDir> m_there;
};

void TestFileOps::init()
{
    m_here = RVLTest::newTempDir();
    QString why;
    m_there = RVLTest::folderOnOtherFileSystem(m_here, &why);
    if (!m_there)
        QSKIP(qPrintable("Moves between file systems need two of them: " + why));
}

void TestFileOps::cleanup()
{
    // Destroying the object removes the second folder, so the next test starts with an empty one.
    m_there.reset();
}

void TestFileOps::moves_data()
{
    QTest::addColumn<QString>("where");
    QTest::addColumn<bool>("replace");
    QTest::addColumn<bool>("targetExists");
    QTest::newRow("within one file system") << "same" << false << false;
    QTest::newRow("within one file system, replacing a file") << "same" << true << true;
    QTest::newRow("across, nothing there") << "other" << false << false;
    QTest::newRow("across, replacing nothing") << "other" << true << false;
    QTest::newRow("across, replacing a file") << "other" << true << true;
}

void TestFileOps::moves()
{
    QFETCH(QString, where);
    QFETCH(bool, replace);
    QFETCH(bool, targetExists);
    const QString source = m_here + "/Haus.rvp.workingcopy";
    const QString target = folder(where) + "/Kopie.rvp.workingcopy";
    QVERIFY(write(source, "saved state"));
    // These bits make 0640. A fresh file would commonly get another mode, such as 0644 under umask
    // 022, so the check of the target's mode shows that a copy takes the mode over.
    QVERIFY(QFile::setPermissions(source, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    if (targetExists)
        QVERIFY(write(target, "former file"));
    // Taken before the move, because afterwards the source has no name left to look up.
    const struct stat before = statOf(source);

    QVERIFY(replace ? RVLFileOps::renameReplace(source, target) : RVLFileOps::renameNoReplace(source, target));
    QCOMPARE(contents(target), QByteArray("saved state"));
    QVERIFY(!QFileInfo::exists(source));
    QCOMPARE(statOf(target).st_mode & 0777, mode_t(0640));
    // Nothing else is left in either folder.
    QCOMPARE(namesIn(folder(where)), QStringList{"Kopie.rvp.workingcopy"});
    if (where == "other")
        QCOMPARE(namesIn(m_here), QStringList());
    else
        // Within one file system the file keeps its place on the disk: a
        // rename, not a copy.
        QCOMPARE(statOf(target).st_ino, before.st_ino);
}

void TestFileOps::takenTargetIsKept_data()
{
    QTest::addColumn<QString>("where");
    QTest::newRow("within one file system") << "same";
    QTest::newRow("across") << "other";
}

void TestFileOps::takenTargetIsKept()
{
    QFETCH(QString, where);
    const QString source = m_here + "/a.udf";
    const QString target = folder(where) + "/b.udf";
    QVERIFY(write(source, "new"));
    QVERIFY(write(target, "standing"));

    QVERIFY(!RVLFileOps::renameNoReplace(source, target));
    QCOMPARE(contents(source), QByteArray("new"));
    QCOMPARE(contents(target), QByteArray("standing"));
    // Within one file system both files share a folder, so both names are expected; across, the
    // target folder holds b.udf alone.
    QCOMPARE(namesIn(folder(where)), where == "other" ? QStringList{"b.udf"} : (QStringList{"a.udf", "b.udf"}));

    // The refusal was the taken name's alone.
    QVERIFY(QFile::remove(target));
    QVERIFY(RVLFileOps::renameNoReplace(source, target));
    QCOMPARE(contents(target), QByteArray("new"));
    QVERIFY(!QFileInfo::exists(source));
}

void TestFileOps::sourceThatStays_data()
{
    QTest::addColumn<bool>("replace");
    QTest::newRow("no replace") << false;
    QTest::newRow("replacing a file") << true;
}

void TestFileOps::sourceThatStays()
{
    QFETCH(bool, replace);
    const QString source = m_here + "/Haus.rvp.workingcopy";
    // Always on the other file system: there a move has to copy first and remove the source
    // afterwards, so it can fail halfway.
    const QString target = m_there->path() + "/Haus.rvp.workingcopy";
    QVERIFY(write(source, "only copy"));
    if (replace)
        QVERIFY(write(target, "former file"));
    // Listed after the former file is written: one name when replacing, none otherwise. Any extra
    // name after the failed move is a leftover.
    const QStringList targetFolderBefore = namesIn(m_there->path());
    // Locks only after the source is written, and closes only its folder; the target's folder
    // stays writable, so the copy can succeed and the removal fail. As a local object it also
    // lifts the lock when a failed check returns early.
    Unremovable lock(source);
    if (!lock.works())
        QSKIP("This file system cannot keep a file from being removed");

    // A move that cannot remove its source is undone: no second copy, and
    // a replaced file back in its place.
    QVERIFY(!(replace ? RVLFileOps::renameReplace(source, target) : RVLFileOps::renameNoReplace(source, target)));
    QCOMPARE(contents(source), QByteArray("only copy"));
    QCOMPARE(contents(target), replace ? QByteArray("former file") : QByteArray("-"));
    QCOMPARE(namesIn(m_there->path()), targetFolderBefore);
    QCOMPARE(namesIn(m_here), QStringList{"Haus.rvp.workingcopy"});

    // The same move must succeed once the lock is gone, which shows that the lock alone caused the
    // refusal.
    lock.lift();
    QVERIFY(replace ? RVLFileOps::renameReplace(source, target) : RVLFileOps::renameNoReplace(source, target));
    QCOMPARE(contents(target), QByteArray("only copy"));
    QVERIFY(!QFileInfo::exists(source));
}

RVL_TEST_MAIN(TestFileOps)
#include "tst_fileops.moc"
