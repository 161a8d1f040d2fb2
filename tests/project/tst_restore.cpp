/*
 * Tests the file side of RVLProject, which works on paths or on a connection handed in and needs
 * no open project. Each test builds small project files in a new folder, damages, locks or labels
 * them, calls one method, and then compares hashes and labels to see which content ended up under
 * which name. Results that the methods return through reference parameters are filled with dummy
 * values first, so that a parameter left untouched is noticed.
 */
#include "RVLProjectFixture.h"
#include "RVLTestSupport.h"

#include "project/RVLProject.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlQuery>

// The integrity check, the search for the newest sound backup, and putting
// a backup in the place of a damaged project file.
class TestRestore : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void integrity_data();
    void integrity();
    void backupSearch_data();
    void backupSearch();
    void restoreNames_data();
    void restoreNames();
    void restoreRefusals();

private:
    // Set anew by init() for every data row, so the fixed names such as Haus.rvp never meet files
    // of another row.
    QString m_folder;
};

namespace {

// A file that cannot be opened gives an empty array, which differs from the hash of any readable
// file, even an empty one.
QByteArray hashOf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1);
}

} // namespace

void TestRestore::init()
{
    m_folder = RVLTest::newTempDir();
}

void TestRestore::cleanup()
{
    // A number of backups stored by one row would otherwise change how far the search goes in the
    // next.
    QSettings().clear();
}

void TestRestore::integrity_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("result"); // "ok", or a part of the text
    QTest::addColumn<bool>("unchanged");
    QTest::newRow("sound") << "sound" << "ok" << true;
    QTest::newRow("damaged page") << "damaged" << "" << true;
    QTest::newRow("text file") << "text" << "file is not a database" << true;
    QTest::newRow("locked by another connection") << "locked" << "locked" << true;
}

void TestRestore::integrity()
{
    QFETCH(QString, kind);
    QFETCH(QString, result);
    QFETCH(bool, unchanged);
    const QString path = m_folder + "/Haus.rvp";
    if (kind == "text") {
        QFile text(path);
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write(QByteArray(5000, 'x'));
    } else {
        QVERIFY(RVLTest::makeProjectFile(path, "s0"));
        if (kind == "damaged")
            QVERIFY(RVLTest::damageDatabase(path));
    }

    QSqlDatabase holder;
    if (kind == "locked") {
        holder = QSqlDatabase::addDatabase("QSQLITE", "HOLDER");
        holder.setDatabaseName(path);
        QVERIFY(holder.open());
        QSqlQuery lock(holder);
        // In this mode SQLite keeps its lock after the insert has been committed, so the file
        // stays locked although the query is gone at the end of the block.
        QVERIFY(lock.exec("PRAGMA locking_mode = EXCLUSIVE"));
        QVERIFY(lock.exec("INSERT INTO meta (key, value) VALUES ('held', 'x')"));
    }
    // Taken after the insert of the lock holder, which itself changes the file.
    const QByteArray before = hashOf(path);

    QString text;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "CHECK");
        db.setConnectOptions("QSQLITE_BUSY_TIMEOUT=0");
        db.setDatabaseName(path);
        // Succeeds even for the text file, because SQLite does not read the content until the
        // first statement. The check itself has to find that out.
        QVERIFY(db.open());
        text = RVLProject::checkDbIntegrity(db);
        db.close();
    }
    QSqlDatabase::removeDatabase("CHECK");
    if (holder.isValid()) {
        holder.close();
        holder = QSqlDatabase();
        QSqlDatabase::removeDatabase("HOLDER");
    }

    if (result == "ok")
        QCOMPARE(text, QString("ok"));
    else
        QVERIFY2(text != "ok" && text.contains(result), qPrintable(text));
    if (unchanged)
        QCOMPARE(hashOf(path), before);
}

// Generation 0 is Haus.rvp.bak, generation 1 is Haus.rvp.01.bak, and so on. The count is the
// number of existing backups examined: with 0 damaged and 1 sound it is 2, and generation 2 is not
// touched any more. Gaps are passed over, so 0, 3 and 7 give 3. At least generations 0 to 7 are
// searched even if the setting is smaller, and a setting of 12 extends this to 11.
void TestRestore::backupSearch_data()
{
    QTest::addColumn<QVariant>("setting");
    QTest::addColumn<QStringList>("backups"); // generation=state, state sound or damaged
    QTest::addColumn<QString>("found");
    QTest::addColumn<int>("count");
    QTest::newRow("only a sound newest") << QVariant() << QStringList{"0=sound"} << "Haus.rvp.bak" << 1;
    QTest::newRow("newest damaged") << QVariant() << QStringList{"0=damaged", "1=sound", "2=sound"}
                                    << "Haus.rvp.01.bak" << 2;
    QTest::newRow("all damaged") << QVariant() << QStringList{"0=damaged", "3=damaged", "7=damaged"} << "" << 3;
    QTest::newRow("none") << QVariant() << QStringList{} << "" << 0;
    QTest::newRow("setting 3 still looks at 8") << QVariant(3) << QStringList{"7=sound"} << "Haus.rvp.07.bak" << 1;
    QTest::newRow("beyond 8 not looked at") << QVariant() << QStringList{"8=sound"} << "" << 0;
    QTest::newRow("setting 12") << QVariant(12) << QStringList{"0=damaged", "11=sound"} << "Haus.rvp.11.bak" << 2;
}

void TestRestore::backupSearch()
{
    QFETCH(QVariant, setting);
    QFETCH(QStringList, backups);
    QFETCH(QString, found);
    QFETCH(int, count);
    const QString path = m_folder + "/Haus.rvp";
    for (const QString& backup : backups) {
        const int generation = backup.section('=', 0, 0).toInt();
        const QString name = RVLProject::backupName(path, generation);
        QVERIFY(RVLTest::makeProjectFile(name, QString::number(generation)));
        QFile::remove(name + ".udf");
        if (backup.endsWith("damaged"))
            QVERIFY(RVLTest::damageDatabase(name));
    }
    if (setting.isValid())
        QSettings().setValue("File/NumberOfBackups", setting);

    RVLProject project;
    // A count of 0 is a valid result, so the start value has to be a different one.
    int counted = -1;
    const QString result = project.getBackupFile4Restore(path, counted);
    QCOMPARE(result, found.isEmpty() ? QString() : m_folder + "/" + found);
    QCOMPARE(counted, count);
    // The search opens candidates under this connection name and must remove it, whether or not a
    // sound backup was found.
    QVERIFY(!QSqlDatabase::contains("BCKTEST"));
}

void TestRestore::restoreNames_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("existing");
    QTest::addColumn<QString>("renamed");
    QTest::newRow("first") << "Haus.rvp" << QStringList{} << "Haus.ERROR.rvp";
    QTest::newRow("second") << "Haus.rvp" << QStringList{"Haus.ERROR.rvp"} << "Haus.ERROR.01.rvp";
    // Holds ten names, the plain one and 01 to 09, so the next free number is 10.
    QStringList nine{"Haus.ERROR.rvp"};
    for (int i = 1; i <= 9; ++i)
        nine.append(QString("Haus.ERROR.0%1.rvp").arg(i));
    QTest::newRow("tenth") << "Haus.rvp" << nine << "Haus.ERROR.10.rvp";
    // Only the suffix of the file name may be changed, not the same text in the folder name.
    QTest::newRow("folder with the suffix") << "alt.rvp/Haus.rvp" << QStringList{} << "alt.rvp/Haus.ERROR.rvp";
    QTest::newRow("no suffix") << "Haus" << QStringList{} << "HausERROR.";
}

void TestRestore::restoreNames()
{
    QFETCH(QString, file);
    QFETCH(QStringList, existing);
    QFETCH(QString, renamed);
    const QString path = m_folder + "/" + file;
    QDir().mkpath(QFileInfo(path).path());
    // The file is a sound database; "damaged" is just its label, which later tells it apart from
    // the backup.
    QVERIFY(RVLTest::makeProjectFile(path, "damaged"));
    QVERIFY(RVLTest::makeProjectFile(m_folder + "/backup.rvp", "backup"));
    // Empty files are enough here, because only the names have to be taken.
    for (const QString& name : existing) {
        QFile marker(m_folder + "/" + name);
        QVERIFY(marker.open(QIODevice::WriteOnly));
    }
    const QByteArray backupHash = hashOf(m_folder + "/backup.rvp");

    RVLProject project;
    QString renamedTo = "x";
    QString errorText = "x";
    QCOMPARE(project.restoreBackupFile(path, m_folder + "/backup.rvp", renamedTo, errorText), 0);
    QCOMPARE(renamedTo, m_folder + "/" + renamed);
    QVERIFY(errorText.isEmpty());
    // The old content must survive under the new name, the backup must be copied and not moved,
    // and the intermediate ".restoring" file must be gone.
    QCOMPARE(RVLTest::readLabel(renamedTo), QString("damaged"));
    QCOMPARE(hashOf(path), backupHash);
    QCOMPARE(hashOf(m_folder + "/backup.rvp"), backupHash);
    QVERIFY(!QFileInfo::exists(path + ".restoring"));
}

// The return value tells the reason: 1 for an empty path, 2 for a project file that does not
// exist, 4 for a backup that could not be copied.
void TestRestore::restoreRefusals()
{
    RVLProject project;
    QString renamedTo = "x";
    QString errorText = "x";
    QCOMPARE(project.restoreBackupFile(QString(), "b", renamedTo, errorText), 1);
    // Both texts are cleared even when the call is refused at once.
    QVERIFY(renamedTo.isEmpty() && errorText.isEmpty());
    // The backup "b" does not exist here either, so the 2 shows that the project file is checked
    // first.
    QCOMPARE(project.restoreBackupFile(m_folder + "/fehlt.rvp", "b", renamedTo, errorText), 2);

    // A backup that cannot be read leaves the damaged file where it is.
    const QString path = m_folder + "/Haus.rvp";
    QVERIFY(RVLTest::makeProjectFile(path, "damaged"));
    // The copy has to fail before the project file is renamed; otherwise the user would be left
    // with no file under the original name. The message names the backup without its folder.
    QCOMPARE(project.restoreBackupFile(path, m_folder + "/nicht-da.bak", renamedTo, errorText), 4);
    QCOMPARE(errorText, QString("Fehler beim Kopieren der Backup-Datei nicht-da.bak."));
    QCOMPARE(RVLTest::readLabel(path), QString("damaged"));
    QVERIFY(!QFileInfo::exists(m_folder + "/Haus.ERROR.rvp"));
}

RVL_TEST_MAIN(TestRestore)
#include "tst_restore.moc"
