#include "RVLTestSupport.h"
#include "RVLProjectFixture.h"

#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>

// The desktop entry and the project file type that let the file manager
// open a project with the program.
class TestDesktopFiles : public QObject
{
    Q_OBJECT

private slots:
    void desktopEntryIsValid();
    void projectFileType_data();
    void projectFileType();
};

namespace {

QString dataFile(const QString& name)
{
    return qEnvironmentVariable("RVL_TEST_SOURCE_DIR") + "/../data/" + name;
}

// The type the child's MIME database gives a file; "name" matches by name
// only, anything else also by content.
int childMain(const QStringList& arguments)
{
    QMimeDatabase database;
    const QMimeDatabase::MatchMode mode
        = arguments.value(0) == "name" ? QMimeDatabase::MatchExtension : QMimeDatabase::MatchDefault;
    QTextStream(stdout) << database.mimeTypeForFile(arguments.value(1), mode).name() << Qt::flush;
    return 0;
}

QString run(const QString& program, const QStringList& arguments, const QProcessEnvironment& environment,
            int* exitCode)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForFinished(60000))
        return "timeout";
    *exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return QString::fromLocal8Bit(process.readAll());
}

} // namespace

void TestDesktopFiles::desktopEntryIsValid()
{
    const QString validate = QStandardPaths::findExecutable("desktop-file-validate");
    QVERIFY2(!validate.isEmpty(), "desktop-file-validate (desktop-file-utils) is missing");
    int exitCode = -1;
    const QString output
        = run(validate, {dataFile("ravelund.desktop")}, QProcessEnvironment::systemEnvironment(), &exitCode);
    QVERIFY2(exitCode == 0 && output.trimmed().isEmpty(), qPrintable(output));

    QFile entry(dataFile("ravelund.desktop"));
    QVERIFY(entry.open(QIODevice::ReadOnly | QIODevice::Text));
    const QStringList lines = QString::fromUtf8(entry.readAll()).split('\n');
    // %f: the file manager passes one file as the only argument, which the
    // program opens as a project.
    QVERIFY(lines.contains("Exec=ravelund %f"));
    QVERIFY(lines.contains("MimeType=application/x-ravelund-project;"));
}

void TestDesktopFiles::projectFileType_data()
{
    QTest::addColumn<QString>("match");
    QTest::addColumn<QString>("file");
    QTest::newRow("name only") << "name" << "x.rvp";
    QTest::newRow("a real project") << "content" << "real.rvp";
}

void TestDesktopFiles::projectFileType()
{
    QFETCH(QString, match);
    QFETCH(QString, file);

    const QString update = QStandardPaths::findExecutable("update-mime-database");
    QVERIFY2(!update.isEmpty(), "update-mime-database (shared-mime-info) is missing");
    const QString dataHome = RVLTest::newTempDir();
    QVERIFY(QDir().mkpath(dataHome + "/mime/packages"));
    QVERIFY(QFile::copy(dataFile("ravelund-project.xml"), dataHome + "/mime/packages/ravelund-project.xml"));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    int exitCode = -1;
    const QString output = run(update, {dataHome + "/mime"}, environment, &exitCode);
    QVERIFY2(exitCode == 0, qPrintable(output));

    QString path = file;
    if (match != "name") {
        path = RVLTest::newTempDir() + "/" + file;
        QVERIFY(RVLTest::makeProjectFile(path, "mime"));
    }
    // Without the type file the name means nothing.
    const QString unknown = run(RVLTest::selfPath(), {"--child", match, path}, environment, &exitCode);
    QVERIFY2(unknown != "application/x-ravelund-project", qPrintable(unknown));

    // The child's test set-up gives it a data home of its own, so the type
    // reaches it through the data folders searched after it.
    environment.insert("XDG_DATA_DIRS", dataHome + ":/usr/local/share:/usr/share");
    const QString type = run(RVLTest::selfPath(), {"--child", match, path}, environment, &exitCode);
    QCOMPARE(exitCode, 0);
    QCOMPARE(type, QString("application/x-ravelund-project"));
}

RVL_TEST_MAIN_WITH_CHILD(TestDesktopFiles, childMain)
#include "tst_desktopfiles.moc"
