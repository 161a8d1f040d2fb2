#include "RVLJournalFixture.h"
#include "RVLTestSupport.h"
#include "RVLProjectFixture.h"
#include "RVLTestPictures.h"

#include "app/RVLApplication.h"
#include "app/RVLGlobals.h"
#include "app/RVLLanguageDialog.h"
#include "app/RVLMainWindow.h"
#include "app/RVLStartup.h"
#include "project/RVLProject.h"
#include "project/RVLSqlTableModel.h"
#include "textaids/RVLSpellChecker.h"
#include "widgets/RVLTableView.h"

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileOpenEvent>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QThread>
#include <QToolButton>

#include <cstdio>
#include <memory>

// Which project start-up opens in place of the empty one: a file the
// desktop sent early, the project a restart left, the command line with its
// connect modes; and the files the desktop sends to the running window.
class TestStartFile : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void failedStartFile_data();
    void failedStartFile();
    void unreadableStartFile();
    void heldProjectInSecondProgram();
    void connectMode102Fails();
    void connectMode101_data();
    void connectMode101();
    void connectMode102Imports();
    void connectMode103Opens_data();
    void connectMode103Opens();
    void pendingDesktopFileThenReopen();
    void emptyReopenKey();
    void restartShowsChosenDefect_data();
    void restartShowsChosenDefect();
    void desktopFileAsksToSave();
    void twoDesktopFiles();
    void desktopFileWaitsForModalDialog();
    void realProgram();

private:
    // Runs start-up with the arguments; the window stays until cleanup.
    bool start(const QStringList& arguments);
    RVLProject* project() const { return m_startup->window()->project(); }
    QStringList recentFiles() const { return QSettings().value("MainWindow/RecentFileList").toStringList(); }

    QString m_folder;
    std::unique_ptr<RVLStartup> m_startup;
};

namespace {

RVLApplication* application()
{
    return static_cast<RVLApplication*>(QCoreApplication::instance());
}

QStringList boxTitles()
{
    QStringList titles;
    for (const RVLShownBox& box : RVLModalAnswerer::instance()->shown())
        titles.append(box.title);
    return titles;
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "<unreadable>";
    return file.readAll();
}

QStringList filesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

void answerAll(const QStringList& answers)
{
    for (const QString& answer : answers) {
        if (answer == "Ok")
            RVLModalAnswerer::instance()->answer(QMessageBox::Ok);
        else
            RVLModalAnswerer::instance()->answer(answer);
    }
}

int visibleColumnCount(RVLMainWindow* window)
{
    auto* table = window->findChild<RVLTableView*>("tvDefects");
    if (!table->model())
        return 0;
    int visible = 0;
    for (int column = 0; column < table->model()->columnCount(); ++column)
        visible += table->isColumnHidden(column) ? 0 : 1;
    return visible;
}

// Child: "hold <project> <stop file>" keeps the project open until the stop
// file appears; "start <path>" runs start-up with the path as its argument
// and tells which boxes came and whether a project is open.
int childMain(const QStringList& arguments)
{
    if (arguments.value(0) == "hold") {
        RVLProject project;
        bool report = true;
        if (!project.openProject(arguments.value(1), report))
            return 1;
        std::printf("OPEN\n");
        std::fflush(stdout);
        for (int i = 0; i < 600 && !QFile::exists(arguments.value(2)); ++i)
            QThread::msleep(100);
        project.closeProject();
        return 0;
    }
    if (arguments.value(0) == "start") {
        QSettings().setValue("Language", 42);
        QSettings().setValue("Country", 82);
        QSettings().setValue("Messages/dontShowDataImportHelpMsg", true);
        for (int i = 0; i < 3; ++i)
            RVLModalAnswerer::instance()->answer(QMessageBox::Ok);
        RVLStartup startup(*application(), {"ravelund", arguments.value(1)});
        const bool started = startup.start();
        std::printf("STARTED %d OPEN %d\n", started, startup.window()->project()->validProject());
        for (const RVLShownBox& box : RVLModalAnswerer::instance()->shown())
            std::printf("BOX %s\n", qPrintable(box.title));
        // What the user finds in the window: the table's columns, and
        // whether "Mangel hinzufügen" adds a defect.
        RVLModalAnswerer::instance()->clearAnswers();
        RVLModalAnswerer::instance()->answer([](QWidget* editor) { static_cast<QDialog*>(editor)->accept(); });
        startup.window()->findChild<QAction*>("actionAddDefect")->trigger();
        RVLSqlTableModel* defects = startup.window()->project()->modelDefect();
        std::printf("COLUMNS %d DEFECTS %d\n", visibleColumnCount(startup.window()),
                    defects ? defects->rowCount() : -1);
        modifiedProject = false;
        startup.finish(0);
        return 0;
    }
    return 99;
}

} // namespace

void TestStartFile::init()
{
    QSettings settings;
    settings.clear();
    // German has a dictionary, so start-up shows no warning of its own.
    settings.setValue("Language", 42);
    settings.setValue("Country", 82);
    settings.setValue("Messages/dontShowDataImportHelpMsg", true);
    m_folder = RVLTest::newTempDir();
    RVLModalAnswerer::instance()->clearShown();
    application()->fileOpenPath.clear();
    application()->fileOpenHandled = false;
}

void TestStartFile::cleanup()
{
    RVLModalAnswerer::instance()->clearAnswers();
    if (m_startup) {
        modifiedProject = false;
        m_startup->finish(0);
        m_startup.reset();
    }
    delete spellChecker;
    spellChecker = nullptr;
    modifiedProject = false;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
}

bool TestStartFile::start(const QStringList& arguments)
{
    m_startup.reset(new RVLStartup(*application(), arguments));
    return m_startup->start();
}

void TestStartFile::failedStartFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<QStringList>("boxes");

    QTest::newRow("missing") << "missing" << QStringList{"Ok"} << QStringList{"Dateifehler"};
    // No working copy can be made of a folder; the store leaves it to the
    // open flow to add its general message.
    QTest::newRow("folder") << "folder" << QStringList{"Ok", "Ok"} << QStringList{"Dateifehler", "Fehler"};
    QTest::newRow("damaged, restore declined")
        << "damaged" << QStringList{"Abbrechen"} << QStringList{"Beschädigte Datenbank-Datei"};
    QTest::newRow("held by a second process")
        << "held" << QStringList{"Ok"} << QStringList{"Datenbank in Bearbeitung"};
}

void TestStartFile::failedStartFile()
{
    QFETCH(QString, kind);
    QFETCH(QStringList, answers);
    QFETCH(QStringList, boxes);

    const QString path = m_folder + "/Mängel Liste.rvp";
    const QString stop = RVLTest::newTempDir() + "/stop";
    QProcess holder;
    if (kind == "folder") {
        QVERIFY(QDir().mkpath(path));
    } else if (kind != "missing") {
        QVERIFY(RVLTest::makeProjectFile(path, "saved"));
        QFile::remove(path + ".udf");
    }
    if (kind == "damaged")
        QVERIFY(RVLTest::damageDatabase(path));
    if (kind == "held") {
        holder.start(RVLTest::selfPath(), {"--child", "hold", path, stop});
        QVERIFY(holder.waitForReadyRead(30000));
        QCOMPARE(holder.readLine().trimmed(), QByteArray("OPEN"));
    }
    const QStringList filesBefore = filesIn(m_folder);
    const QByteArray bytesBefore = readAll(path);

    answerAll(answers);
    QVERIFY(start({"ravelund", path}));
    QCOMPARE(RVLModalAnswerer::instance()->pendingAnswers(), 0);
    // Only the open flow's messages, nothing of start-up's own.
    QCOMPARE(boxTitles(), boxes);
    // The window holds a usable new project, as after a start without a
    // file: the table shows its columns and a defect can be added.
    QVERIFY(project()->validProject());
    QVERIFY(project()->newProject());
    QCOMPARE(visibleColumnCount(m_startup->window()), 7);
    RVLModalAnswerer::instance()->answer([](QWidget* editor) { static_cast<QDialog*>(editor)->accept(); });
    m_startup->window()->findChild<QAction*>("actionAddDefect")->trigger();
    QCOMPARE(project()->modelDefect()->rowCount(), 1);
    QCOMPARE(readAll(path), bytesBefore);
    QCOMPARE(filesIn(m_folder), filesBefore);

    if (kind == "held") {
        QFile(stop).open(QIODevice::WriteOnly);
        QVERIFY(holder.waitForFinished(30000));
        QCOMPARE(holder.exitCode(), 0);
    }
}

void TestStartFile::unreadableStartFile()
{
    // Rights are not enforced against root, so start-up runs as another user.
    QString program, reason;
    QStringList prefix;
    if (!RVLTest::childCommand(true, &program, &prefix, &reason))
        QSKIP(qPrintable(reason));
    RVLTest::openTempRootToEveryone();
    const QString folder = RVLTest::tempRoot() + "/tmp/unreadable";
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther
                                              | QFile::WriteOther | QFile::ExeOther));
    const QString path = folder + "/x.rvp";
    QVERIFY(RVLTest::makeProjectFile(path, "saved"));
    QFile::remove(path + ".udf");
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
    const QByteArray before = readAll(path);

    QProcess child;
    child.start(program, prefix + QStringList{"--child", "start", path});
    QVERIFY(child.waitForFinished(60000));
    const QStringList lines = QString::fromUtf8(child.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    // The store cannot read the file and leaves the general message to the
    // open flow; a new project takes its place.
    QCOMPARE(lines.join('|'), QString("STARTED 1 OPEN 1|BOX Datenbankfehler|BOX Fehler|COLUMNS 7 DEFECTS 1"));
    QCOMPARE(readAll(path), before);
    QCOMPARE(filesIn(folder), QStringList{"x.rvp"});
}

void TestStartFile::heldProjectInSecondProgram()
{
    // A second program started on a project the first one holds: the lock
    // is reported, and the window is then as usable as after a plain start.
    const QString path = m_folder + "/gehalten.rvp";
    const QString stop = RVLTest::newTempDir() + "/stop";
    QVERIFY(RVLTest::makeProjectFile(path, "held"));
    QFile::remove(path + ".udf");
    QProcess holder;
    holder.start(RVLTest::selfPath(), {"--child", "hold", path, stop});
    QVERIFY(holder.waitForReadyRead(30000));
    QCOMPARE(holder.readLine().trimmed(), QByteArray("OPEN"));

    QProcess second;
    second.start(RVLTest::selfPath(), {"--child", "start", path});
    QVERIFY(second.waitForFinished(60000));
    const QStringList lines = QString::fromUtf8(second.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.join('|'), QString("STARTED 1 OPEN 1|BOX Datenbank in Bearbeitung|COLUMNS 7 DEFECTS 1"));

    QFile(stop).open(QIODevice::WriteOnly);
    QVERIFY(holder.waitForFinished(30000));
    QCOMPARE(holder.exitCode(), 0);
}

void TestStartFile::connectMode102Fails()
{
    // French has no dictionary: a warning would follow if start-up went on,
    // and so would the data-import hint.
    QSettings().setValue("Language", 37);
    QSettings().setValue("Country", 74);
    QSettings().remove("Messages/dontShowDataImportHelpMsg");
    const QString path = m_folder + "/x.rvp";
    const QString journal = m_folder + "/journal.db";
    QVERIFY(RVLTest::makeProjectFile(path, "saved"));
    QFile::remove(path + ".udf");
    QVERIFY(RVLTest::damageDatabase(path));
    QVERIFY(RVLTest::writeFile(journal, "journal"));
    const QByteArray before = readAll(path);

    answerAll({"Abbrechen"});
    QVERIFY(!start({"ravelund", "-connectmode", "102", "-file", path, "-sitejournalfile", journal}));
    QCOMPARE(m_startup->exitCode(), 2);
    QCOMPARE(boxTitles(), QStringList{"Beschädigte Datenbank-Datei"});
    QCOMPARE(readAll(path), before);
    QVERIFY(recentFiles().isEmpty());
}

void TestStartFile::connectMode101_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<bool>("saved");

    // The import's question, then its summary, whose "Jetzt speichern"
    // writes the imported rows into the new file.
    QTest::newRow("new path") << "new" << QStringList{"Datenimport aus Duduvidorar", "Datenimport aus dem Duduvidorar"}
                              << true;
    // Nothing is replaced: the warning lists the file, and nothing is made.
    QTest::newRow("existing file") << "existing" << QStringList{"Info"} << false;
    QTest::newRow("existing folder") << "folder" << QStringList{"Info"} << false;
    // A path the store cannot write: its message, then no recent entry and
    // no import.
    QTest::newRow("save fails") << "unwritable" << QStringList{"Dateifehler"} << false;
}

void TestStartFile::connectMode101()
{
    QFETCH(QString, kind);
    QFETCH(QStringList, boxes);
    QFETCH(bool, saved);

    QString path = m_folder + "/neu.rvp";
    const QString journal = m_folder + "/Bau.jr2";
    QVERIFY(RVLTest::writeJournal(journal, RVLTest::sampleJournal()));
    if (kind == "existing")
        QVERIFY(RVLTest::writeFile(path, "kept"));
    if (kind == "folder")
        QVERIFY(QDir().mkpath(path));
    if (kind == "unwritable") {
        QVERIFY(RVLTest::writeFile(m_folder + "/file", "x"));
        path = m_folder + "/file/neu.rvp";
    }
    const QStringList filesBefore = filesIn(m_folder);

    if (kind == "new")
        answerAll({"OK", "Jetzt speichern"});
    else
        answerAll({"Ok"});
    QVERIFY(start({"ravelund", "-connectmode", "101", "-file", path, "-sitejournalfile", journal}));
    QCOMPARE(RVLModalAnswerer::instance()->pendingAnswers(), 0);
    QCOMPARE(boxTitles().join('|'), boxes.join('|'));
    if (kind == "existing" || kind == "folder") {
        QCOMPARE(RVLModalAnswerer::instance()->shown().first().text,
                 QString("Die vom Duduvidorar Programm übergebenen Parameter sind fehlerhaft:\n\n"
                         "Die Ravelund-Datei existiert bereits."));
        QCOMPARE(filesIn(m_folder), filesBefore);
        if (kind == "existing")
            QCOMPARE(readAll(path), QByteArray("kept"));
    }
    QVERIFY(project()->validProject());
    QCOMPARE(project()->newProject(), !saved);
    if (saved) {
        QCOMPARE(project()->getFilepath(), path);
        QVERIFY(QFileInfo(path).isFile());
        QCOMPARE(recentFiles(), QStringList{path});
        QCOMPARE(m_startup->window()->windowTitle(), QString("Ravelund-Projekt - neu.rvp"));
        QCOMPARE(RVLModalAnswerer::instance()->shown().last().text,
                 QString("Es wurden 3 Firmen und 4 Mängel mit 2 Fotos importiert."));
        QVERIFY(!modifiedProject);
        // The file itself holds the imported rows and the link.
        QStringList stored;
        {
            QSqlDatabase file = RVLTest::openDatabase(path, "SAVED");
            QSqlQuery query(file);
            query.exec("SELECT (SELECT COUNT(*) FROM defect) || '|' || (SELECT COUNT(*) FROM photo_info) || '|' || "
                       "(SELECT value FROM meta WHERE key = 'siteJournalDatabasePath')");
            while (query.next())
                stored.append(query.value(0).toString());
        }
        RVLTest::removeDatabase("SAVED");
        QCOMPARE(stored, QStringList{"4|2|" + journal});
    } else {
        QVERIFY(recentFiles().isEmpty());
        QVERIFY(project()->metaValue("siteJournalDatabasePath").isNull());
    }
    if (kind == "unwritable") {
        // The failed save held no work of the user's: the new, empty
        // project closes as any does, without a box, its working copy gone.
        const QString workingCopy = project()->getFilepathWorkingCopy();
        RVLModalAnswerer::instance()->clearShown();
        QVERIFY(project()->closeProject());
        QCOMPARE(RVLModalAnswerer::instance()->shown().size(), 0);
        QVERIFY(!QFileInfo::exists(workingCopy));
    }
}

void TestStartFile::connectMode102Imports()
{
    const QString path = m_folder + "/Haus.rvp";
    QVERIFY(RVLTest::makeProjectFile(path, "saved"));
    QFile::remove(path + ".udf");
    const QString journal = m_folder + "/Bau.jr2";
    QVERIFY(RVLTest::writeJournal(journal, RVLTest::sampleJournal()));

    answerAll({"OK", "Später speichern"});
    QVERIFY(start({"ravelund", "-connectmode", "102", "-file", path, "-sitejournalfile", journal}));
    QCOMPARE(RVLModalAnswerer::instance()->pendingAnswers(), 0);
    QCOMPARE(boxTitles(), (QStringList{"Datenimport aus Duduvidorar", "Datenimport aus dem Duduvidorar"}));
    QCOMPARE(RVLModalAnswerer::instance()->shown().last().text,
             QString("Es wurden 3 Firmen und 4 Mängel mit 2 Fotos importiert."));
    QCOMPARE(project()->getFilepath(), path);
    QCOMPARE(recentFiles(), QStringList{path});
    QCOMPARE(project()->metaValue("siteJournalDatabasePath"), journal);
    QCOMPARE(project()->modelDefect()->rowCount(), 4);
    // Saved later: the file is as it was, the window knows the changes.
    QVERIFY(modifiedProject);
    QCOMPARE(RVLTest::readLabel(path), QString("saved"));
    // The import menu offers the update now.
    QVERIFY(!m_startup->window()->findChild<QAction*>("actionInitialDataImport")->isVisible());
    QVERIFY(m_startup->window()->findChild<QAction*>("actionUpdateDataImport")->isVisible());
}

void TestStartFile::connectMode103Opens_data()
{
    QTest::addColumn<int>("automaticImport");
    QTest::newRow("no automatic import") << 0;
    QTest::newRow("full update on opening") << 2;
}

void TestStartFile::connectMode103Opens()
{
    QFETCH(int, automaticImport);
    const QString path = m_folder + "/Haus.rvp";
    QVERIFY(RVLTest::makeProjectFile(path, "saved"));
    QFile::remove(path + ".udf");
    const QString journal = m_folder + "/Bau.jr2";
    RVLTest::JournalDescription description = RVLTest::sampleJournal();
    QVERIFY(RVLTest::writeJournal(journal, description));
    answerAll({"OK", "Jetzt speichern"});
    QVERIFY(start({"ravelund", "-connectmode", "102", "-file", path, "-sitejournalfile", journal}));
    QCOMPARE(RVLModalAnswerer::instance()->pendingAnswers(), 0);
    if (automaticImport != 0) {
        QVERIFY(project()->setAutomaticImportFlag(automaticImport));
        QCOMPARE(project()->saveProject(QString()), 0);
    }
    QVERIFY(!modifiedProject);
    QVERIFY(project()->closeProject());
    m_startup.reset();
    RVLModalAnswerer::instance()->clearShown();

    // The companion changed a company and shows the project: 103 opens it
    // and asks nothing; only a project set to import on opening updates
    // itself, as at every open.
    description.company(1)->company = "Farbe & Lack GmbH";
    QVERIFY(RVLTest::writeJournal(journal, description));
    if (automaticImport != 0)
        answerAll({"Später speichern"});
    QVERIFY(start({"ravelund", "-connectmode", "103", "-file", path, "-sitejournalfile", journal}));
    QCOMPARE(RVLModalAnswerer::instance()->pendingAnswers(), 0);
    QCOMPARE(project()->getFilepath(), path);
    QCOMPARE(recentFiles().value(0), path);
    const bool updated = RVLTest::queryRows("SELECT company FROM company").contains("Farbe & Lack GmbH");
    if (automaticImport == 0) {
        QCOMPARE(boxTitles(), QStringList());
        QVERIFY(!updated);
        QVERIFY(!modifiedProject);
    } else {
        QCOMPARE(boxTitles(), QStringList{"Datenimport aus dem Duduvidorar"});
        QCOMPARE(RVLModalAnswerer::instance()->shown().last().text, QString("Die Daten wurden aktualisiert."));
        QVERIFY(updated);
        QVERIFY(modifiedProject);
    }
}

void TestStartFile::pendingDesktopFileThenReopen()
{
    const QString sent = m_folder + "/gesendet.rvp";
    const QString reopened = m_folder + "/neu gestartet.rvp";
    const QString onCommandLine = m_folder + "/kommandozeile.rvp";
    for (const QString& path : {sent, reopened, onCommandLine})
        QVERIFY(RVLTest::makeProjectFile(path, QFileInfo(path).baseName()));
    // The desktop's file arrived before the window listened.
    QFileOpenEvent event(sent);
    QVERIFY(QCoreApplication::sendEvent(application(), &event));
    QSettings().setValue("File/ReopenFilename", reopened);

    QVERIFY(start({"ravelund", "-file", onCommandLine}));
    QVERIFY(RVLModalAnswerer::instance()->shown().isEmpty());
    QVERIFY(application()->fileOpenHandled);
    // Both were opened in turn; the reopened one stays, the command line is
    // not read, and the key is used once.
    QCOMPARE(project()->getFilepath(), reopened);
    QCOMPARE(recentFiles(), (QStringList{reopened, sent}));
    QVERIFY(!QSettings().contains("File/ReopenFilename"));
}

void TestStartFile::emptyReopenKey()
{
    // A project that was never saved leaves an empty path for the restart.
    const QString onCommandLine = m_folder + "/kommandozeile.rvp";
    QVERIFY(RVLTest::makeProjectFile(onCommandLine, "cmd"));
    QSettings().setValue("File/ReopenFilename", QString());

    QVERIFY(start({"ravelund", onCommandLine}));
    QVERIFY(RVLModalAnswerer::instance()->shown().isEmpty());
    QVERIFY(project()->validProject());
    QVERIFY(project()->newProject());
    QVERIFY(recentFiles().isEmpty());
    QVERIFY(!QSettings().contains("File/ReopenFilename"));
}

void TestStartFile::restartShowsChosenDefect_data()
{
    // The defect chosen before the restart: one of the saved project, or
    // one added since, which the restart's close discards ("Verwerfen").
    QTest::addColumn<bool>("discarded");
    QTest::newRow("saved defect") << false;
    QTest::newRow("added defect, discarded") << true;
}

void TestStartFile::restartShowsChosenDefect()
{
    // A saved project of sixty defects, the table scrolled down and to its
    // right end, a defect far down chosen by a click; then Spanish chosen
    // and the program restarted at once. The new program opens the project
    // with that defect chosen, in view at the height where it stood, the
    // table at its right end. A chosen defect the close discarded is gone:
    // the table opens as any open does, its first defect chosen and shown
    // on its plan; the arrow keys go on either way.
    QFETCH(bool, discarded);
    QVERIFY(start({"ravelund"}));
    RVLMainWindow* window = m_startup->window();
    for (int i = 0; i < 60; ++i) {
        const int row = project()->appendDefect();
        QVERIFY(row >= 0);
        project()->modelDefect()->setData(row, "description", QString("Riss im Putz neben dem Fenster, Nummer %1").arg(i));
    }
    QVERIFY(project()->modelDefect()->submitAll(true));
    QVERIFY(RVLTest::putDefectsOnPlan(*project()));
    const QString path = m_folder + "/Bau.rvp";
    QCOMPARE(project()->saveProject(path), 0);
    modifiedProject = false;
    QVERIFY(QTest::qWaitForWindowExposed(window));
    auto* table = window->findChild<RVLTableView*>("tvDefects");
    QScrollBar* down = table->verticalScrollBar();
    QScrollBar* sideways = table->horizontalScrollBar();
    QTRY_VERIFY(sideways->maximum() > 0 && down->maximum() > 30);
    RVLSqlTableModel* defects = project()->modelDefect();
    if (discarded) {
        // The add button, the editor's OK.
        RVLModalAnswerer::instance()->answer([](QWidget* editor) { qobject_cast<QDialog*>(editor)->accept(); });
        QTest::mouseClick(table->findChild<QToolButton*>("addButton"), Qt::LeftButton);
        QCOMPARE(RVLModalAnswerer::instance()->pendingAnswers(), 0);
        QCOMPARE(defects->rowCount(), 61);
        QVERIFY(modifiedProject);
        QCoreApplication::processEvents();
    }
    sideways->setValue(0);
    down->setValue(30);
    QCoreApplication::processEvents();
    const int row = discarded ? table->currentIndex().row() : down->value() + 6;
    if (!discarded) {
        RVLTest::clickThroughWindow(table->viewport(),
                                    table->visualRect(defects->index(row, defects->fieldIndex("number"))).center());
    }
    QCOMPARE(table->currentIndex().row(), row);
    const int chosen = RVLTest::currentId(table);
    const int height = table->rowViewportPosition(row);
    sideways->setValue(sideways->maximum());
    QCoreApplication::processEvents();

    bool restarted = false;
    const auto original = RVLLanguageDialog::restartFunction();
    RVLLanguageDialog::restartFunction() = [&restarted] { restarted = true; };
    RVLModalAnswerer::instance()->answer("Jetzt neu starten");
    if (discarded)
        RVLModalAnswerer::instance()->answer(QMessageBox::Discard);
    {
        RVLLanguageDialog dialog(window);
        dialog.project = project();
        dialog.show();
        QTest::mouseClick(dialog.findChild<QRadioButton*>("radioButtonLangSpanish"), Qt::LeftButton);
        QTest::mouseClick(dialog.findChild<QPushButton*>("pbOk"), Qt::LeftButton);
    }
    RVLLanguageDialog::restartFunction() = original;
    QCOMPARE(RVLModalAnswerer::instance()->pendingAnswers(), 0);
    QVERIFY(restarted);
    m_startup->finish(0);
    m_startup.reset();
    // The road is the project's: the new program speaks the language the
    // test runs in.
    QSettings().setValue("Language", 42);
    QSettings().setValue("Country", 82);

    QVERIFY(start({"ravelund"}));
    QCOMPARE(project()->getFilepath(), path);
    window = m_startup->window();
    table = window->findChild<RVLTableView*>("tvDefects");
    QCOMPARE(project()->modelDefect()->rowCount(), 60);
    sideways = table->horizontalScrollBar();
    down = table->verticalScrollBar();
    if (discarded) {
        QCOMPARE(table->currentIndex().row(), 0);
        QVERIFY(RVLTest::currentId(table) != chosen);
        QTRY_VERIFY(table->widths()->firstPaintDone());
        QCoreApplication::processEvents();
        QCOMPARE(sideways->value(), 0);
        QCOMPARE(down->value(), 0);
    } else {
        QCOMPARE(RVLTest::currentId(table), chosen);
        const auto seen = [&] {
            return qPrintable(QString("scrolled %1 of %2; the chosen defect in row %3 at %4 px (%5 at %6 px before)")
                                  .arg(sideways->value()).arg(sideways->maximum()).arg(table->currentIndex().row())
                                  .arg(table->rowViewportPosition(table->currentIndex().row())).arg(row).arg(height));
        };
        QTRY_VERIFY2(sideways->maximum() > 0 && sideways->value() == sideways->maximum(), seen());
        QVERIFY2(table->rowViewportPosition(table->currentIndex().row()) == height, seen());
    }
    QString shown = RVLTest::chosenDefectShown(window);
    QVERIFY2(shown.isEmpty(), qPrintable(shown));
    const QString keys = RVLTest::downGoesOn(table);
    QVERIFY2(keys.isEmpty(), qPrintable(keys));
    shown = RVLTest::chosenDefectShown(window);
    QVERIFY2(shown.isEmpty(), qPrintable(shown));
}

void TestStartFile::desktopFileAsksToSave()
{
    const QString path = m_folder + "/a.rvp";
    QVERIFY(RVLTest::makeProjectFile(path, "a"));
    QVERIFY(start({"ravelund"}));
    modifiedProject = true;

    RVLModalAnswerer::instance()->answer(QMessageBox::Cancel);
    QFileOpenEvent event(path);
    QVERIFY(QCoreApplication::sendEvent(application(), &event));
    QCOMPARE(RVLModalAnswerer::instance()->pendingAnswers(), 0);
    QCOMPARE(boxTitles(), QStringList{"Projekt geändert"});
    QVERIFY(project()->validProject());
    QVERIFY(project()->newProject());
    QVERIFY(modifiedProject);
    QVERIFY(!application()->fileOpenHandled);
    QVERIFY(recentFiles().isEmpty());

    // Discard: the file replaces the changed project.
    RVLModalAnswerer::instance()->answer(QMessageBox::Discard);
    QVERIFY(QCoreApplication::sendEvent(application(), &event));
    QCOMPARE(project()->getFilepath(), path);
    QVERIFY(application()->fileOpenHandled);
}

void TestStartFile::twoDesktopFiles()
{
    const QString first = m_folder + "/erste.rvp";
    const QString second = m_folder + "/zweite.rvp";
    QVERIFY(RVLTest::makeProjectFile(first, "first"));
    QVERIFY(RVLTest::makeProjectFile(second, "second"));
    QVERIFY(start({"ravelund"}));

    QFileOpenEvent firstEvent(first);
    QVERIFY(QCoreApplication::sendEvent(application(), &firstEvent));
    QCOMPARE(project()->getFilepath(), first);
    QFileOpenEvent secondEvent(second);
    QVERIFY(QCoreApplication::sendEvent(application(), &secondEvent));
    QCOMPARE(project()->getFilepath(), second);
    QCOMPARE(recentFiles(), (QStringList{second, first}));
    QVERIFY(RVLModalAnswerer::instance()->shown().isEmpty());
}

void TestStartFile::desktopFileWaitsForModalDialog()
{
    const QString path = m_folder + "/später.rvp";
    QVERIFY(RVLTest::makeProjectFile(path, "later"));
    QVERIFY(start({"ravelund"}));

    bool openedUnderDialog = true;
    RVLModalAnswerer::instance()->answer([&](QWidget* widget) {
        QFileOpenEvent event(path);
        QCoreApplication::sendEvent(application(), &event);
        QCoreApplication::processEvents();
        openedUnderDialog = project()->getFilepath() == path;
        static_cast<QDialog*>(widget)->accept();
    });
    QDialog dialog(m_startup->window());
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    // Still waiting as the dialog's run returns to its caller.
    QVERIFY(!openedUnderDialog);
    QVERIFY(project()->newProject());
    QTRY_COMPARE(project()->getFilepath(), path);
    QCOMPARE(recentFiles(), QStringList{path});
}

void TestStartFile::realProgram()
{
    const QString program = qEnvironmentVariable("RVL_PROGRAM");
    QVERIFY2(QFileInfo(program).isExecutable(), qPrintable(program));
    const QString home = RVLTest::newTempDir();
    const QString config = home + "/config";
    const QString settingsFile = config + "/Tessarin - Software/Tessarin Ravelund.conf";
    {
        QSettings seeded(settingsFile, QSettings::IniFormat);
        seeded.setValue("Language", 42);
        seeded.setValue("Country", 82);
        seeded.setValue("Messages/dontShowDataImportHelpMsg", true);
        seeded.setValue("MainWindow/RecentFileList", QStringList{m_folder + "/older.rvp"});
    }
    const QString path = m_folder + "/x.rvp";
    QVERIFY(RVLTest::makeProjectFile(path, "x"));
    QFile::remove(path + ".udf");
    const QByteArray before = readAll(path);

    QProcess ravelund;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("HOME", home);
    environment.insert("XDG_CONFIG_HOME", config);
    environment.insert("XDG_DATA_HOME", home + "/data");
    ravelund.setProcessEnvironment(environment);
    ravelund.start(program, {"-file", path});
    QVERIFY(ravelund.waitForStarted());

    // The program runs until its window is closed; the test stops it once
    // the project is open.
    QStringList recent;
    for (int i = 0; i < 600 && ravelund.state() == QProcess::Running; ++i) {
        recent = QSettings(settingsFile, QSettings::IniFormat).value("MainWindow/RecentFileList").toStringList();
        if (recent.value(0) == path)
            break;
        QTest::qWait(100);
    }
    ravelund.terminate();
    QVERIFY(ravelund.waitForFinished(30000));

    QCOMPARE(recent, (QStringList{path, m_folder + "/older.rvp"}));
    QCOMPARE(readAll(config + "/Tessarin - Software/RVLAppPathPellora.txt"),
             QFileInfo(program).canonicalFilePath().toUtf8() + "\n");
    QCOMPARE(readAll(path), before);
}

RVL_TEST_MAIN_WITH_APP(TestStartFile, RVLApplication, childMain)
#include "tst_startfile.moc"
