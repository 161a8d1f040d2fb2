#include "RVLProjectFixture.h"
#include "RVLTestSupport.h"

#include "project/RVLGlobals.h"
#include "project/RVLProject.h"
#include "project/RVLSqlTableModel.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QSqlQuery>

// Compacting the working copy and saving it, with the size report.
class TestCompact : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void sizeText_data();
    void sizeText();
    void sizeWentDown_data();
    void sizeWentDown();
    void compactsAndSaves();
    void neverSavedProject();
    void failedSaveIsNoSuccess();
    void silent();

private:
    bool openWithSpace(RVLProject& project);
    QString m_path;
};

void TestCompact::init()
{
    m_path = RVLTest::newTempDir() + "/Haus.rvp";
    RVLModalAnswerer::instance()->clearShown();
    RVLModalAnswerer::instance()->clearAnswers();
}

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
    query.finish();
    return project.modelDefect()->select() && project.modelDefect()->canFetchMore();
}

void TestCompact::compactsAndSaves()
{
    RVLProject project;
    QVERIFY(openWithSpace(project));
    const qint64 before = QFileInfo(project.getFilepathWorkingCopy()).size();
    QVERIFY(before > 3 * 1024 * 1024);
    modifiedProject = true;
    RVLModalAnswerer::instance()->answer(QMessageBox::Ok);
    project.compactDB(false);
    QCOMPARE(RVLModalAnswerer::instance()->shown().size(), 1);
    const RVLShownBox box = RVLModalAnswerer::instance()->shown().first();
    QCOMPARE(box.title, QString("Datenbank bereinigen"));
    QCOMPARE(box.text, QString("Die Datenbank wurde erfolgreich bereinigt.\nDie Dateigröße wurde von %1 auf %2 "
                               "reduziert.")
                           .arg(RVLProject::sizeText(before),
                                RVLProject::sizeText(QFileInfo(project.getFilepathWorkingCopy()).size())));
    QVERIFY(!modifiedProject);
    QVERIFY(QFileInfo(m_path).size() < 1024 * 1024);
    QVERIFY(QFileInfo::exists(m_path + ".bak"));
    QVERIFY(!QGuiApplication::overrideCursor());
    QVERIFY(project.closeProject());
}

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
    QVERIFY(QDir().rmdir(m_path));
    RVLModalAnswerer::instance()->answer(QMessageBox::Ok);
    QVERIFY(project.closeProject());
}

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

RVL_TEST_MAIN(TestCompact)
#include "tst_compact.moc"
