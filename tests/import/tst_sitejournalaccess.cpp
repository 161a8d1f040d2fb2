#include "RVLJournalFixture.h"
#include "RVLProjectFixture.h"
#include "RVLTestPictures.h"
#include "RVLTestSupport.h"

#include "import/RVLSiteJournalDataImport.h"
#include "project/RVLGlobals.h"
#include "project/RVLProject.h"
#include "project/RVLSqlTableModel.h"
#include "project/RVLUserData.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSettings>
#include <QSqlError>
#include <QSqlQuery>

#include <sys/stat.h>

#include <memory>

// Opening a site-journal file: the file question, the companion program's
// lock markers, files that are no journal, the files before and after, the
// project's link keys and the journal models.
class TestSiteJournalAccess : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void lockCheck_data();
    void lockCheck();
    void refusals_data();
    void refusals();
    void earlyEndRestoresTheCursor_data();
    void earlyEndRestoresTheCursor();
    void fileQuestion_data();
    void fileQuestion();
    void journalStaysUntouchedAndLocked();

    void chain_data();
    void chain();
    void chainBackToAVisitedFileStops();
    void successorLink_data();
    void successorLink();

    void metaKeys();
    void failedMetaSubmitKeepsTheOldValue();
    void models_data();
    void models();
    void companiesOfClosedReports();
    void filtersOfOneReportAndDefect();
    void failedReadIsReported();

    void nextVersionOfAJournal();
    void benchmarkJournal();

private:
    // Opens path with the successor check; the result of the engine.
    int open(RVLSiteJournalDataImport& engine, QString& path, QString* nextPath = nullptr, int* minReportId = nullptr,
             bool checkSuccessor = true);
    QStringList metaRows();
    QString journal(const QString& name, const RVLTest::JournalDescription& description = RVLTest::sampleJournal());

    RVLProject* m_project = nullptr;
    QString m_folder;
};

namespace {

RVLModalAnswerer* answerer()
{
    return RVLModalAnswerer::instance();
}

QString native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

bool connectionLeft()
{
    return QSqlDatabase::contains(RVLSiteJournalDataImport::SiteJournalConnection);
}

// Answers the next box with the button of that text, noting whether a
// cursor of the program's own stood over it: a box that waits for the user
// shows the normal pointer.
void answerNotingCursor(const QString& buttonText, bool* cursorAtBox)
{
    answerer()->answer([buttonText, cursorAtBox](QWidget* widget) {
        *cursorAtBox = QApplication::overrideCursor() != nullptr;
        for (QAbstractButton* button : widget->findChildren<QAbstractButton*>()) {
            if (button->text().remove('&') == buttonText) {
                button->click();
                return;
            }
        }
        QFAIL(qPrintable("No button " + buttonText));
    });
}

} // namespace

void TestSiteJournalAccess::init()
{
    m_folder = RVLTest::newTempDir();
    m_project = new RVLProject;
    QVERIFY(m_project->createProject());
    modifiedProject = false;
    answerer()->clearShown();
}

void TestSiteJournalAccess::cleanup()
{
    const int unused = answerer()->pendingAnswers();
    answerer()->clearAnswers();
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    m_project->closeProject();
    delete m_project;
    QSettings().clear();
    QCOMPARE(unused, 0);
}

int TestSiteJournalAccess::open(RVLSiteJournalDataImport& engine, QString& path, QString* nextPath, int* minReportId,
                                bool checkSuccessor)
{
    QString next = "unset";
    int minimum = -99;
    const int result = engine.openSiteJournalDatabase(path, false, checkSuccessor, next, minimum);
    if (nextPath)
        *nextPath = next;
    if (minReportId)
        *minReportId = minimum;
    return result;
}

QStringList TestSiteJournalAccess::metaRows()
{
    QSqlQuery query(RVLProject::database());
    QStringList rows;
    query.exec("SELECT key, value FROM meta ORDER BY key");
    while (query.next())
        rows.append(query.value(0).toString() + '=' + query.value(1).toString());
    return rows;
}

QString TestSiteJournalAccess::journal(const QString& name, const RVLTest::JournalDescription& description)
{
    const QString path = m_folder + '/' + name;
    QString error;
    if (!RVLTest::writeJournal(path, description, &error))
        qWarning("Journal not written: %s", qPrintable(error));
    return path;
}

// --- the companion's lock markers -----------------------------------------------------

void TestSiteJournalAccess::lockCheck_data()
{
    QTest::addColumn<QString>("workingCopy");
    QTest::addColumn<QString>("userDataName");
    // $USER and $HOST stand for this user and computer; null: no file.
    QTest::addColumn<QString>("userData");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("boxText");
    // Null: COMPUTERNAME as the test found it.
    QTest::addColumn<QByteArray>("computerName");

    const QString sameUser = "Die Duduvidorar-Datei ist im Duduvidorar-Programm zur Bearbeitung geöffnet.\n"
                             "Speichern Sie Ihre Änderungen im Duduvidorar-Programm, bevor Sie fortfahren.\n"
                             "Während des Import-Vorgangs ist kein Speichern des Bautagebuchs möglich!";
    const QString held = "Die Duduvidorar-Datei konnte nicht geöffnet werden, da sie in Bearbeitung ist von\n"
                         "User: %1\nComputer: %2.";
    const QString same = "$USER\n$HOST\n01.02.2026\n10:11\n";
    const QString marker = "Bau.jr2.workingcopy";
    const QByteArray found;
    QTest::newRow("no working copy") << "" << "Bau.udf" << same << "" << 0 << "" << found;
    QTest::newRow("working copy, no user data") << marker << "Bau.udf" << QString() << "" << 0 << "" << found;
    QTest::newRow("user data without lines") << marker << "Bau.udf" << "" << "" << 0 << "" << found;
    QTest::newRow("user data of one line") << marker << "Bau.udf" << "$USER\n" << "" << 0 << "" << found;
    QTest::newRow("same user, go on") << marker << "Bau.udf" << same << "Fortfahren" << 0 << sameUser << found;
    QTest::newRow("same user, CR LF, stop") << marker << "Bau.udf" << "$USER\r\n$HOST\r\n" << "Import abbrechen" << -1
                                            << sameUser << found;
    QTest::newRow("same user, box closed") << marker << "Bau.udf" << "$USER\n$HOST" << "Escape" << -1 << sameUser
                                           << found;
    QTest::newRow("markers in capitals") << "Bau.JR2.WORKINGCOPY" << "Bau.UDF" << " $USER \r\n$HOST\r\n"
                                         << "Fortfahren" << 0 << sameUser << found;
    QTest::newRow("other user") << marker << "Bau.udf" << "Polier\n$HOST\n" << "OK" << -2
                                << held.arg("Polier", "$HOST") << found;
    QTest::newRow("other computer, CR LF") << marker << "Bau.udf" << "$USER\r\nBaucontainer\r\n" << "OK" << -2
                                           << held.arg("$USER", "Baucontainer") << found;
    // COMPUTERNAME names this computer where it is set, as the store does.
    QTest::newRow("computer named by COMPUTERNAME") << marker << "Bau.udf" << "$USER\nBAUPC-7\n" << "Fortfahren" << 0
                                                    << sameUser << QByteArray("BAUPC-7");
    // $LONG: a line of 8 MB. Only the start of the file is read; a first
    // line that runs on past it names nobody.
    QTest::newRow("first line of 8 MB") << marker << "Bau.udf" << "$LONG\n$HOST\n" << "" << 0 << "" << found;
    QTest::newRow("names before 8 MB more") << marker << "Bau.udf" << "$USER\n$HOST\n$LONG\n" << "Fortfahren" << 0
                                            << sameUser << found;
}

void TestSiteJournalAccess::lockCheck()
{
    QFETCH(QString, workingCopy);
    QFETCH(QString, userDataName);
    QFETCH(QString, userData);
    QFETCH(QString, answer);
    QFETCH(int, result);
    QFETCH(QString, boxText);
    const auto fill = [](QString text) {
        return text.replace("$USER", RVLUserData::userName())
            .replace("$HOST", RVLUserData::computerName())
            .replace("$LONG", QString(8 << 20, QChar('x')));
    };
    QFETCH(QByteArray, computerName);
    const QByteArray computer = qgetenv("COMPUTERNAME");
    if (!computerName.isNull())
        qputenv("COMPUTERNAME", computerName);
    const auto restore = qScopeGuard([&computer] {
        if (computer.isNull())
            qunsetenv("COMPUTERNAME");
        else
            qputenv("COMPUTERNAME", computer);
    });

    QString path = journal("Bau.jr2");
    if (!workingCopy.isEmpty())
        QVERIFY(!RVLTest::makeFile(m_folder + '/' + workingCopy).isEmpty());
    if (!userData.isNull()) {
        QFile file(m_folder + '/' + userDataName);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(fill(userData).toUtf8());
    }
    if (answer == "OK")
        answerer()->answer(QMessageBox::Ok);
    else if (answer == "Escape")
        answerer()->answer([](QWidget* box) { QTest::keyClick(box, Qt::Key_Escape); });
    else if (!answer.isEmpty())
        answerer()->answer(answer);

    RVLSiteJournalDataImport engine(m_project);
    QCOMPARE(open(engine, path), result);
    QCOMPARE(connectionLeft(), result == 0);
    if (boxText.isEmpty()) {
        QVERIFY(answerer()->shown().isEmpty());
    } else {
        QCOMPARE(answerer()->shown().size(), 1);
        const RVLShownBox box = answerer()->shown().first();
        QCOMPARE(box.text, fill(boxText));
        QCOMPARE(box.title, QString("Datenimport aus dem Duduvidorar"));
        QCOMPARE(box.icon, QMessageBox::Warning);
    }
    engine.closeSiteJournalDatabase();
    QVERIFY(!connectionLeft());
}

// --- files that are no journal -----------------------------------------------------------

void TestSiteJournalAccess::refusals_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("problem");
    // What the box says first, in the program's words, before the
    // driver's text; empty: nothing before it.
    QTest::addColumn<QString>("meaning");
    // The problem is the database's own text, which stands on a line of
    // its own: run into the driver's sentence it would read as one.
    QTest::addColumn<bool>("ownLine");
    QTest::newRow("text file") << "text" << "file is not a database" << "" << true;
    QTest::newRow("truncated") << "truncated" << "" << "" << false;
    QTest::newRow("damaged") << "damaged" << "database disk image is malformed" << "Die Datei ist beschädigt."
                             << true;
    QTest::newRow("empty") << "empty" << "„company“ fehlt" << "" << false;
    QTest::newRow("without entry_photo") << "noPhotos" << "die Tabelle „entry_photo“ fehlt" << "" << false;
    QTest::newRow("without image_cnt") << "noImageCount"
                                       << "in der Tabelle „entry_progress“ fehlt die Spalte „image_cnt“" << ""
                                       << false;
    QTest::newRow("folder") << "folder" << "keine gewöhnliche Datei" << "" << false;
    QTest::newRow("named pipe") << "pipe" << "keine gewöhnliche Datei" << "" << false;
    QTest::newRow("unfinished change beside it") << "hotJournal" << "nicht abgeschlossene Änderung Bau.jr2-journal"
                                                 << "" << false;
    QTest::newRow("held by a writer") << "writer" << "database is locked"
                                      << "Die Datei wird von einem anderen Programm benutzt." << true;
    QTest::newRow("cannot be locked") << "unlockable" << "not authorized" << "Die Datei kann nicht gesperrt werden."
                                      << true;
}

void TestSiteJournalAccess::refusals()
{
    QFETCH(QString, kind);
    QFETCH(QString, problem);
    QFETCH(QString, meaning);
    QFETCH(bool, ownLine);

    QString path = m_folder + "/Bau.jr2";
    RVLTest::JournalDescription description = RVLTest::sampleJournal();
    const QString writer = "WRITER";
    std::unique_ptr<RVLTest::PragmaRefusal> refusal;
    if (kind == "text") {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        for (int i = 0; i < 200; ++i)
            file.write("Bautagebuch, Notizen des Poliers\n");
    } else if (kind == "truncated") {
        journal("Bau.jr2");
        QFile file(path);
        QVERIFY(file.size() > 8 * 4096);
        QVERIFY(file.resize(file.size() / 2));
    } else if (kind == "empty") {
        QVERIFY(!RVLTest::makeFile(path).isEmpty());
        QFile file(path);
        QVERIFY(file.resize(0));
    } else if (kind == "noPhotos" || kind == "noImageCount") {
        description.leaveOut.insert(kind == "noPhotos" ? "entry_photo" : "entry_progress.image_cnt");
        journal("Bau.jr2", description);
    } else if (kind == "folder") {
        QVERIFY(QDir().mkpath(path));
    } else if (kind == "pipe") {
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else if (kind == "hotJournal") {
        // The pair as a crash in the middle of a change leaves it: the
        // file and the journal of its unfinished change.
        const QString source = journal("Quelle.jr2");
        {
            QSqlDatabase db = RVLTest::openDatabase(source, writer);
            QSqlQuery query(db);
            // A small cache makes SQLite write changed pages into the file
            // before the end of the change, and complete its journal first.
            QVERIFY(query.exec("PRAGMA cache_size = 2"));
            QVERIFY(query.exec("BEGIN"));
            QVERIFY(query.exec("UPDATE image SET image = randomblob(6000)"));
            QVERIFY(QFile::copy(source, path));
            QVERIFY(QFile::copy(source + "-journal", path + "-journal"));
            QVERIFY(query.exec("ROLLBACK"));
        }
        RVLTest::removeDatabase(writer);
    } else if (kind == "damaged") {
        // The table list on the first page overwritten after the file's
        // header: the file still opens, and its first read fails.
        journal("Bau.jr2");
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.seek(100));
        file.write(QByteArray(400, char(0xA5)));
    } else if (kind == "writer") {
        journal("Bau.jr2");
        QSqlDatabase db = RVLTest::openDatabase(path, writer);
        QSqlQuery query(db);
        QVERIFY(query.exec("PRAGMA locking_mode = EXCLUSIVE"));
        QVERIFY(query.exec("BEGIN EXCLUSIVE"));
    } else if (kind == "unlockable") {
        // A journal like any other, on a connection that cannot switch to
        // the exclusive locking mode.
        journal("Bau.jr2");
        refusal = std::make_unique<RVLTest::PragmaRefusal>("locking_mode");
        if (!refusal->works())
            QSKIP("Qt's SQLite driver uses a SQLite library of its own");
    }
    const QByteArray digest = RVLTest::fileDigest(path);
    const QStringList metaBefore = metaRows();

    // The open may wait for the file: the busy cursor shows from its start
    // (the first events it lets through) until the box, which waits for
    // the user under the normal pointer.
    bool busy = false;
    QMetaObject::invokeMethod(
        qApp,
        [&busy] {
            busy = QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
        },
        Qt::QueuedConnection);
    bool cursorAtBox = true;
    answerer()->answer([&cursorAtBox](QWidget* box) {
        cursorAtBox = QApplication::overrideCursor() != nullptr;
        qobject_cast<QMessageBox*>(box)->button(QMessageBox::Ok)->click();
    });
    RVLSiteJournalDataImport engine(m_project);
    QCOMPARE(open(engine, path), -3);
    RVLTest::removeDatabase(writer);
    refusal.reset();

    QCOMPARE(answerer()->shown().size(), 1);
    const RVLShownBox box = answerer()->shown().first();
    QCOMPARE(box.title, QString("Datenbankfehler"));
    QCOMPARE(box.icon, QMessageBox::Warning);
    QVERIFY2(box.text.contains(native(path)), qPrintable(box.text));
    QVERIFY2(box.text.contains(problem), qPrintable(box.text));
    if (ownLine)
        QVERIFY2(box.text.split('\n').contains(problem), qPrintable(box.text));
    QVERIFY(busy);
    QVERIFY(!cursorAtBox);
    QVERIFY(!QApplication::overrideCursor());
    if (!meaning.isEmpty())
        QVERIFY2(box.text.contains(meaning) && box.text.indexOf(meaning) < box.text.indexOf(problem),
                 qPrintable(box.text));
    QVERIFY(!connectionLeft());
    QCOMPARE(RVLTest::fileDigest(path), digest);
    if (kind == "hotJournal")
        QVERIFY(QFileInfo(path + "-journal").size() > 0);
    QCOMPARE(metaRows(), metaBefore);
    QVERIFY(!modifiedProject);
}

void TestSiteJournalAccess::earlyEndRestoresTheCursor_data()
{
    QTest::addColumn<bool>("update");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("answer");
    for (bool update : {false, true}) {
        const char* run = update ? "update" : "initial import";
        QTest::newRow(qPrintable(QString("%1, held by another user").arg(run))) << update << "other" << "OK";
        QTest::newRow(qPrintable(QString("%1, held here, stopped").arg(run)))
            << update << "same" << "Import abbrechen";
        QTest::newRow(qPrintable(QString("%1, no journal").arg(run))) << update << "text" << "OK";
        QTest::newRow(qPrintable(QString("%1, held by a writer").arg(run))) << update << "writer" << "OK";
    }
}

void TestSiteJournalAccess::earlyEndRestoresTheCursor()
{
    QFETCH(bool, update);
    QFETCH(QString, kind);
    QFETCH(QString, answer);

    QString path = journal("Bau.jr2");
    const QString writer = "WRITER";
    const auto removeWriter = qScopeGuard([&writer] { RVLTest::removeDatabase(writer); });
    if (kind == "text") {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QByteArray(8192, 'x'));
    } else if (kind == "writer") {
        QSqlDatabase db = RVLTest::openDatabase(path, writer);
        QSqlQuery query(db);
        QVERIFY(query.exec("PRAGMA locking_mode = EXCLUSIVE"));
        QVERIFY(query.exec("BEGIN EXCLUSIVE"));
    } else {
        QVERIFY(!RVLTest::makeFile(path + ".workingcopy").isEmpty());
        QFile file(m_folder + "/Bau.udf");
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write((kind == "other" ? QString("Polier") : RVLUserData::userName()).toUtf8() + '\n'
                   + RVLUserData::computerName().toUtf8() + '\n');
    }
    bool cursorAtBox = true;
    answerNotingCursor(answer, &cursorAtBox);

    RVLSiteJournalDataImport engine(m_project);
    if (update) {
        QVERIFY(engine.storeSiteJournalDatabasePath(path, false));
        modifiedProject = false;
        engine.updateImport(false, RVLSiteJournalDataImport::RequestedUpdate, false);
    } else {
        engine.initialImport(false, path);
    }
    QCOMPARE(answerer()->shown().size(), 1);
    QVERIFY(!cursorAtBox);
    QVERIFY(!QApplication::overrideCursor());
    QVERIFY(!connectionLeft());
}

// --- the file question -------------------------------------------------------------------

void TestSiteJournalAccess::fileQuestion_data()
{
    QTest::addColumn<QString>("situation");
    QTest::addColumn<bool>("choose");
    QTest::newRow("new project, cancelled") << "documents" << false;
    QTest::newRow("new project, journal chosen") << "documents" << true;
    QTest::newRow("no documents folder") << "home" << false;
    QTest::newRow("saved project") << "project" << true;
}

void TestSiteJournalAccess::fileQuestion()
{
    QFETCH(QString, situation);
    QFETCH(bool, choose);

    const QString documents = m_folder + "/Dokumente";
    if (situation != "home")
        QVERIFY(QDir().mkpath(documents));
    RVLTest::setDocumentsFolder(documents);
    QString start = situation == "home" ? QDir::homePath() : documents;
    if (situation == "project") {
        const QString projectPath = m_folder + "/Projekte/Haus.rvp";
        QVERIFY(QDir().mkpath(m_folder + "/Projekte"));
        m_project->closeProject();
        QVERIFY(RVLTest::makeProjectFile(projectPath, "Haus"));
        bool report = false;
        QVERIFY(m_project->openProject(projectPath, report));
        start = m_folder + "/Projekte";
    }
    const QString existing = journal("Vorhanden.JR2");
    const QString missing = m_folder + "/Neu.jr2";

    QString seenFolder;
    QStringList seenFilters;
    answerer()->answerFileDialog(choose ? existing : QString(), [&](QFileDialog* dialog) {
        seenFolder = dialog->directory().absolutePath();
        seenFilters = dialog->nameFilters();
    });
    RVLSiteJournalDataImport engine(m_project);
    QString path = missing;
    QCOMPARE(open(engine, path), choose ? 0 : -1);
    QCOMPARE(seenFolder, QFileInfo(start).absoluteFilePath());
    QCOMPARE(seenFilters, QStringList{"Bautagebücher (*.jr2 *.JR2)"});
    QCOMPARE(answerer()->shown().size(), 1);
    QCOMPARE(answerer()->shown().first().title, QString("Zum Projekt gehöriges Duduvidorar auswählen"));
    QCOMPARE(path, choose ? existing : missing);
    QCOMPARE(connectionLeft(), choose);
    QVERIFY(!QFileInfo::exists(missing));
}

void TestSiteJournalAccess::journalStaysUntouchedAndLocked()
{
    QString path = journal("Bau.jr2");
    const QDateTime modified(QDate(2024, 5, 6), QTime(7, 8, 9));
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(modified, QFileDevice::FileModificationTime));
    }
    const QByteArray digest = RVLTest::fileDigest(path);

    const auto tryWrite = [&path] {
        const QString name = "SECOND";
        bool written = false;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", name);
            db.setConnectOptions("QSQLITE_BUSY_TIMEOUT=0");
            db.setDatabaseName(path);
            written = db.open() && QSqlQuery(db).exec("INSERT INTO meta (key, value) VALUES ('probe', 'x')");
            db.close();
        }
        QSqlDatabase::removeDatabase(name);
        return written;
    };

    RVLSiteJournalDataImport engine(m_project);
    QCOMPARE(open(engine, path), 0);
    QVERIFY(engine.initSiteJournalModels());
    for (RVLSqlTableModel* model :
         {engine.sjModelCompany, engine.sjModelEntry, engine.sjModelEntryProgress, engine.sjModelEntryPhoto})
        QVERIFY(engine.selectSjModel(model, ""));
    bool ok = false;
    engine.getSjCompanyIds4ClosedReports(&ok);
    QVERIFY(ok);
    engine.getSiteJournalMaxReportId();
    engine.getSuccessiveSiteJournalDatabasePath();
    QVERIFY(!tryWrite());
    engine.closeSiteJournalDatabase();

    QCOMPARE(RVLTest::fileDigest(path), digest);
    QCOMPARE(QFileInfo(path).lastModified(), modified);
    QVERIFY(!QFileInfo::exists(path + "-journal"));
    QVERIFY(tryWrite());

    // An engine that goes without closing the journal lets it go too.
    {
        RVLSiteJournalDataImport left(m_project);
        QCOMPARE(open(left, path), 0);
        QVERIFY(!tryWrite());
    }
    QVERIFY(!connectionLeft());
    QVERIFY(tryWrite());
    QVERIFY(answerer()->shown().isEmpty());
}

// --- files before and after ----------------------------------------------------------------

void TestSiteJournalAccess::chain_data()
{
    QTest::addColumn<QString>("exportedTo");
    QTest::addColumn<QString>("exportedFrom");
    QTest::addColumn<bool>("counted");
    QTest::addColumn<QString>("successor");    // "", "journal", "folder"
    QTest::addColumn<QString>("predecessor");  // "", "journal", "uncounted", "text"
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("nextPath");
    QTest::addColumn<int>("minReportId");
    QTest::addColumn<QString>("failureBox");

    const QString accept = "Daten aus Vorgängerdatei importieren";
    const QString failed = "Die Vorgängerdatenbank konnte nicht geöffnet werden.\nEs werden nur die Daten der "
                           "Folgedatei importiert.\n\nfile is not a database";
    // The successor's reports follow the 3 of Bau.jr2, the predecessor's 7.
    QTest::newRow("successor") << "%DIR%/Folge.jr2" << "%DIR%/Vor.jr2" << true << "journal" << "journal" << ""
                               << "Bau" << "Folge" << 4 << "";
    QTest::newRow("successor, relative") << "Folge.jr2" << "" << true << "journal" << "" << ""
                                         << "Bau" << "Folge" << 4 << "";
    QTest::newRow("successor moved here") << "/Laufwerk/Projekte/Folge.jr2" << "" << true << "journal" << "" << ""
                                          << "Bau" << "Folge" << 4 << "";
    QTest::newRow("successor of another system") << "C:\\Bau\\Folge.jr2" << "" << true << "journal" << "" << ""
                                                 << "Bau" << "Folge" << 4 << "";
    QTest::newRow("successor is a folder") << "Folge.jr2" << "" << true << "folder" << "" << ""
                                           << "Bau" << "" << -1 << "";
    QTest::newRow("successor, no report counter") << "Folge.jr2" << "Vor.jr2" << false << "journal" << "journal" << ""
                                                  << "Bau" << "" << -1 << "";
    QTest::newRow("successor is the file itself") << "Bau.jr2" << "" << true << "" << "" << ""
                                                  << "Bau" << "" << -1 << "";
    QTest::newRow("predecessor taken") << "Folge.jr2" << "Vor.jr2" << true << "" << "journal" << accept
                                       << "Vor" << "Bau" << 8 << "";
    QTest::newRow("predecessor declined") << "" << "%DIR%/Vor.jr2" << true << "" << "journal" << "Nein"
                                          << "Bau" << "" << -1 << "";
    QTest::newRow("predecessor, no report counter") << "" << "Vor.jr2" << true << "" << "uncounted" << accept
                                                    << "Vor" << "" << -1 << "";
    QTest::newRow("predecessor unreadable") << "" << "Vor.jr2" << true << "" << "text" << accept
                                            << "Bau" << "" << -1 << failed;
    QTest::newRow("predecessor missing") << "" << "Vor.jr2" << true << "" << "" << ""
                                         << "Bau" << "" << -1 << "";
}

void TestSiteJournalAccess::chain()
{
    QFETCH(QString, exportedTo);
    QFETCH(QString, exportedFrom);
    QFETCH(bool, counted);
    QFETCH(QString, successor);
    QFETCH(QString, predecessor);
    QFETCH(QString, answer);
    QFETCH(QString, path);
    QFETCH(QString, nextPath);
    QFETCH(int, minReportId);
    QFETCH(QString, failureBox);

    RVLTest::JournalDescription bau = RVLTest::sampleJournal();
    bau.exportedTo = exportedTo.isEmpty() ? QString() : QString(exportedTo).replace("%DIR%", m_folder);
    bau.exportedFrom = exportedFrom.isEmpty() ? QString() : QString(exportedFrom).replace("%DIR%", m_folder);
    if (!counted)
        bau.entryCounter = -2;
    QString opened = journal("Bau.jr2", bau);
    const auto other = [this](const QString& name, const QString& kind, int counter) {
        RVLTest::JournalDescription description = RVLTest::sampleJournal();
        description.entryCounter = kind == "uncounted" ? -2 : counter;
        if (kind == "journal" || kind == "uncounted")
            journal(name, description);
        else if (kind == "folder")
            QDir().mkpath(m_folder + '/' + name);
        else if (kind == "text")
            QVERIFY(RVLTest::writeFile(m_folder + '/' + name, QByteArray("Notizen des Poliers\n").repeated(100)));
    };
    other("Folge.jr2", successor, 9);
    other("Vor.jr2", predecessor, 7);
    if (!answer.isEmpty())
        answerer()->answer(answer);
    bool cursorAtFailure = false;
    if (!failureBox.isEmpty())
        answerNotingCursor("OK", &cursorAtFailure);

    RVLSiteJournalDataImport engine(m_project);
    QString next;
    int minimum = -99;
    QCOMPARE(open(engine, opened, &next, &minimum), 0);
    QCOMPARE(opened, m_folder + '/' + path + ".jr2");
    QCOMPARE(next, nextPath.isEmpty() ? QString() : m_folder + '/' + nextPath + ".jr2");
    QCOMPARE(minimum, minReportId);
    QCOMPARE(engine.siteJournalPath(), opened);

    const QList<RVLShownBox> shown = answerer()->shown();
    QCOMPARE(shown.size(), int(!answer.isEmpty()) + int(!failureBox.isEmpty()));
    if (!answer.isEmpty()) {
        QCOMPARE(shown.first().icon, QMessageBox::Question);
        QCOMPARE(shown.first().text, QString("Zu der Bautagebuchdatei existiert die Vorgängerdatei\n%1\n.Sollen die "
                                             "Daten dieser Vorgängerdatei ebenfalls importiert werden?\n")
                                         .arg(native(m_folder + "/Vor.jr2")));
    }
    if (!failureBox.isEmpty()) {
        QCOMPARE(shown.last().icon, QMessageBox::Warning);
        QVERIFY2(shown.last().text.startsWith(failureBox), qPrintable(shown.last().text));
        QVERIFY(!cursorAtFailure);
    }
    engine.closeSiteJournalDatabase();
}

void TestSiteJournalAccess::chainBackToAVisitedFileStops()
{
    RVLTest::JournalDescription first = RVLTest::sampleJournal();
    first.exportedTo = "Zwei.jr2";
    RVLTest::JournalDescription second = RVLTest::sampleJournal();
    second.exportedTo = "Eins.jr2";
    second.exportedFrom = "Eins.jr2";
    second.entryCounter = 9;
    QString one = journal("Eins.jr2", first);
    const QString two = journal("Zwei.jr2", second);

    RVLSiteJournalDataImport engine(m_project);
    QString next;
    int minimum = -1;
    QCOMPARE(open(engine, one, &next, &minimum), 0);
    QCOMPARE(next, two);
    QCOMPARE(minimum, 4);

    // The same action goes on with the successor, which names the first file
    // both as its successor and as its predecessor.
    QString path = next;
    QCOMPARE(open(engine, path, &next, &minimum), 0);
    QCOMPARE(path, two);
    QCOMPARE(next, QString());
    QCOMPARE(minimum, -1);
    QVERIFY(!engine.check4successiveSiteJournalDatabase());
    QVERIFY(answerer()->shown().isEmpty());
    QCOMPARE(engine.getSiteJournalDatabasePath(false), QString());
    engine.closeSiteJournalDatabase();
}

void TestSiteJournalAccess::successorLink_data()
{
    QTest::addColumn<QString>("successor");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("linked");
    QTest::newRow("OK") << "journal" << "OK" << true;
    QTest::newRow("Abbrechen") << "journal" << "Abbrechen" << false;
    QTest::newRow("no successor") << "" << "" << false;
    QTest::newRow("journal without report counter") << "uncounted" << "" << false;
}

void TestSiteJournalAccess::successorLink()
{
    QFETCH(QString, successor);
    QFETCH(QString, answer);
    QFETCH(bool, linked);

    RVLTest::JournalDescription bau = RVLTest::sampleJournal();
    bau.exportedTo = "Folge.jr2";
    if (successor == "uncounted")
        bau.entryCounter = -2;
    QString path = journal("Bau.jr2", bau);
    const QString next = m_folder + "/Folge.jr2";
    if (!successor.isEmpty())
        journal("Folge.jr2");

    RVLSiteJournalDataImport engine(m_project);
    QCOMPARE(open(engine, path, nullptr, nullptr, false), 0);
    QVERIFY(engine.storeSiteJournalDatabasePath(path, false));
    QVERIFY(engine.storeLowestSiteJournalReportId("2"));
    modifiedProject = false;
    if (!answer.isEmpty())
        answerer()->answer(answer);
    QCOMPARE(engine.check4successiveSiteJournalDatabase(), linked);

    QCOMPARE(answerer()->shown().size(), int(!answer.isEmpty()));
    if (!answer.isEmpty()) {
        const RVLShownBox box = answerer()->shown().first();
        QCOMPARE(box.title, QString("Duduvidorar Folgedatei gefunden"));
        QCOMPARE(box.icon, QMessageBox::Information);
        QVERIFY(box.text.endsWith("nicht mehr möglich.\n\n" + native(next)));
    }
    QCOMPARE(engine.getSiteJournalDatabasePath(false), linked ? next : path);
    QCOMPARE(engine.getLowestSiteJournalReportId(), linked ? 4 : 2);
    QCOMPARE(modifiedProject, linked);
    engine.closeSiteJournalDatabase();
}

// --- the project's link ----------------------------------------------------------------------

void TestSiteJournalAccess::metaKeys()
{
    RVLSiteJournalDataImport engine(m_project);
    QCOMPARE(engine.getSiteJournalDatabasePath(false), QString());
    QCOMPARE(engine.getLowestSiteJournalReportId(), -1);

    QVERIFY(engine.storeSiteJournalDatabasePath("/bau/eins.jr2", false));
    QVERIFY(engine.storeSiteJournalDatabasePath("/bau/zwei.jr2", false));
    QVERIFY(engine.storeSiteJournalDatabasePath("/app/export.jr2", true));
    QVERIFY(engine.storeLowestSiteJournalReportId("12"));
    QVERIFY(engine.storeLowestSiteJournalReportId("13"));
    QCOMPARE(metaRows().filter(QRegularExpression("^(site|app)")),
             (QStringList{"appImportlDatabasePath=/app/export.jr2", "siteJournalDatabasePath=/bau/zwei.jr2",
                          "siteJournalMinReportId=13"}));
    QCOMPARE(engine.getSiteJournalDatabasePath(false), QString("/bau/zwei.jr2"));
    QCOMPARE(engine.getSiteJournalDatabasePath(true), QString("/app/export.jr2"));
    QCOMPARE(engine.getLowestSiteJournalReportId(), 13);
    QVERIFY(engine.storeLowestSiteJournalReportId("keine Zahl"));
    QCOMPARE(engine.getLowestSiteJournalReportId(), 0);
    // The stores leave the flag to their callers.
    QVERIFY(!modifiedProject);
}

void TestSiteJournalAccess::failedMetaSubmitKeepsTheOldValue()
{
    RVLSiteJournalDataImport engine(m_project);
    QVERIFY(engine.storeSiteJournalDatabasePath("/bau/eins.jr2", false));
    QSqlQuery query(RVLProject::database());
    QVERIFY(query.exec("CREATE TRIGGER refuse BEFORE UPDATE ON meta BEGIN SELECT RAISE(ABORT, 'nein'); END"));

    QVERIFY(!engine.storeSiteJournalDatabasePath("/bau/zwei.jr2", false));
    QCOMPARE(engine.getSiteJournalDatabasePath(false), QString("/bau/eins.jr2"));
    QVERIFY(metaRows().contains("siteJournalDatabasePath=/bau/eins.jr2"));
}

// --- the journal models -----------------------------------------------------------------------

void TestSiteJournalAccess::models_data()
{
    QTest::addColumn<int>("member");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QList<int>>("ids");

    // The sample holds a company of category 1, entries of type 3 and a
    // photo of type 1 besides what the filters let through.
    QTest::newRow("company") << 0 << 15 << "company" << "category = '2' OR category = '-2'" << QList<int>{1, 2, 3, 4};
    QTest::newRow("entry") << 1 << 12 << "entry" << "" << QList<int>{1, 2, 3};
    QTest::newRow("entry_progress") << 2 << 13 << "entry_progress" << "type = '4'" << QList<int>{21, 11, 12, 14};
    QTest::newRow("entry_photo") << 3 << 14 << "entry_photo" << "type = '2'" << QList<int>{103, 101, 102};
}

void TestSiteJournalAccess::models()
{
    QFETCH(int, member);
    QFETCH(int, kind);
    QFETCH(QString, table);
    QFETCH(QString, filter);
    QFETCH(QList<int>, ids);

    QString path = journal("Bau.jr2");
    RVLSiteJournalDataImport engine(m_project);
    QCOMPARE(open(engine, path), 0);
    QVERIFY(engine.initSiteJournalModels());
    RVLSqlTableModel* models[] = {engine.sjModelCompany, engine.sjModelEntry, engine.sjModelEntryProgress,
                                  engine.sjModelEntryPhoto};
    RVLSqlTableModel* model = models[member];
    QCOMPARE(int(model->kind), kind);
    QCOMPARE(model->objectName(), QString());
    QCOMPARE(model->tableName(), table);
    QCOMPARE(model->filter(), filter);
    QCOMPARE(model->editStrategy(), QSqlTableModel::OnManualSubmit);
    QList<int> read;
    for (int row = 0; row < model->rowCount(); ++row)
        read.append(model->data(row, "id", Qt::EditRole).toInt());
    // Reports come in the order of their inspection dates.
    if (table != "entry") {
        std::sort(read.begin(), read.end());
        std::sort(ids.begin(), ids.end());
    }
    QCOMPARE(read, ids);

    // A second call on the same engine builds them anew.
    QVERIFY(engine.initSiteJournalModels());
    QCOMPARE(engine.sjModelEntry->rowCount(), 3);
    engine.closeSiteJournalDatabase();
    QVERIFY(!engine.sjModelEntry && !engine.sjModelCompany);
    QVERIFY(!engine.sjModelEntryProgress && !engine.sjModelEntryPhoto);
}

void TestSiteJournalAccess::companiesOfClosedReports()
{
    QString path = journal("Bau.jr2");
    RVLSiteJournalDataImport engine(m_project);
    QCOMPARE(open(engine, path), 0);
    bool ok = false;
    QList<int> ids = engine.getSjCompanyIds4ClosedReports(&ok);
    QVERIFY(ok);
    std::sort(ids.begin(), ids.end());
    // Defects of the locked report name companies 1 and 3 (and none); its
    // entry of type 3 names company 2, the open report's defect company 2.
    QCOMPARE(ids, (QList<int>{1, 3}));
    engine.closeSiteJournalDatabase();
}

void TestSiteJournalAccess::filtersOfOneReportAndDefect()
{
    // A journal whose ids are not all whole numbers is refused when it is
    // opened; the filters are built from ints all the same, so that no text
    // of the file ever becomes part of a statement.
    QString path = journal("Bau.jr2");
    RVLSiteJournalDataImport engine(m_project);
    QCOMPARE(open(engine, path), 0);
    QVERIFY(engine.initSiteJournalModels());
    QVERIFY(engine.selectSjModel(engine.sjModelEntryProgress, RVLSiteJournalDataImport::sjDefectFilter4Report(1)));
    QCOMPARE(engine.sjModelEntryProgress->rowCount(), 3);
    QVERIFY(engine.selectSjModel(engine.sjModelEntryProgress,
                                 RVLSiteJournalDataImport::sjDefectFilter4Report(QString("1' OR '1'='1").toInt())));
    QCOMPARE(engine.sjModelEntryProgress->rowCount(), 0);
    QVERIFY(engine.selectSjModel(engine.sjModelEntryPhoto, RVLSiteJournalDataImport::sjPhotoFilter4Defect(11)));
    QCOMPARE(engine.sjModelEntryPhoto->rowCount(), 2);
    engine.closeSiteJournalDatabase();
}

void TestSiteJournalAccess::failedReadIsReported()
{
    QString path = journal("Bau.jr2");
    RVLSiteJournalDataImport engine(m_project);
    QCOMPARE(open(engine, path), 0);
    QVERIFY(engine.initSiteJournalModels());
    answerer()->answer(QMessageBox::Ok);
    QVERIFY(!engine.selectSjModel(engine.sjModelEntryProgress, "no_such_column = 1"));
    QCOMPARE(answerer()->shown().size(), 1);
    QCOMPARE(answerer()->shown().first().title, QString("Datenbankfehler"));
    QVERIFY(answerer()->shown().first().text.startsWith("Die Duduvidorar-Datei\n" + native(path) + "\nkann nicht"));
    engine.closeSiteJournalDatabase();
}

// --- the journals of the import tests -------------------------------------------------------

namespace {

QList<int> column(RVLSqlTableModel* model, const QString& name)
{
    QList<int> values;
    for (int row = 0; row < model->rowCount(); ++row)
        values.append(model->data(row, name, Qt::EditRole).toInt());
    std::sort(values.begin(), values.end());
    return values;
}

QByteArray thumbnailOfPhoto(QSqlDatabase db, int photoId)
{
    QSqlQuery query(db);
    query.prepare("SELECT thumbnail FROM image INNER JOIN entry_photo ON image.id = entry_photo.photo_image_id "
                  "WHERE entry_photo.id = :id");
    query.bindValue(":id", photoId);
    return query.exec() && query.next() ? query.value(0).toByteArray() : QByteArray();
}

} // namespace

void TestSiteJournalAccess::nextVersionOfAJournal()
{
    RVLTest::JournalDescription description = RVLTest::sampleJournal();
    QString path = journal("Bau.jr2", description);
    RVLSiteJournalDataImport engine(m_project);
    QCOMPARE(open(engine, path), 0);
    const QByteArray thumbnail = thumbnailOfPhoto(engine.sjDatabase, 103);
    QVERIFY(!thumbnail.isEmpty());
    engine.closeSiteJournalDatabase();

    RVLTest::JournalReport added;
    added.id = 4;
    added.number = "B-004";
    added.inspectionDate = QDate(2024, 3, 25);
    RVLTest::JournalDefect defect;
    defect.id = 41;
    defect.description = "Tür klemmt";
    added.defects.append(defect);
    description.reports.append(added);
    description.defect(21)->description = "Steckdose lose";
    QVERIFY(description.removeDefect(12));
    QVERIFY(description.removeCompany(2));
    const QDateTime exported(QDate(2024, 4, 2), QTime(12, 0));
    QVERIFY(description.reexportReport(1, exported));
    QVERIFY(description.changeThumbnail(103));
    journal("Bau.jr2", description);

    QCOMPARE(open(engine, path), 0);
    QVERIFY(engine.initSiteJournalModels());
    QCOMPARE(column(engine.sjModelEntry, "id"), (QList<int>{1, 2, 3, 4}));
    QCOMPARE(column(engine.sjModelCompany, "id"), (QList<int>{1, 3, 4}));
    // Report 1's two remaining defects and its photos under new ids.
    QCOMPARE(column(engine.sjModelEntryProgress, "id"), (QList<int>{21, 41, 42, 44}));
    QCOMPARE(column(engine.sjModelEntryPhoto, "id"), (QList<int>{103, 105, 107}));
    QVERIFY(engine.selectSjModel(engine.sjModelEntryProgress, RVLSiteJournalDataImport::sjDefectFilter4Report(1)));
    QCOMPARE(column(engine.sjModelEntryProgress, "id"), (QList<int>{42, 44}));
    QCOMPARE(engine.sjModelEntry->data(0, "import_version", Qt::EditRole).toDateTime(), exported);
    QCOMPARE(engine.getSiteJournalMaxReportId(), 4);
    const QByteArray changed = thumbnailOfPhoto(engine.sjDatabase, 103);
    QVERIFY(!changed.isEmpty() && changed != thumbnail);
    QVERIFY(!QImage::fromData(changed).isNull());
    engine.closeSiteJournalDatabase();
}

void TestSiteJournalAccess::benchmarkJournal()
{
    // The journal of the benchmarks, small.
    RVLTest::LargeJournalSize size;
    size.companies = 3;
    size.reports = 4;
    size.defects = 10;
    size.photos = 5;
    size.photoBytes = 20000;
    QString path = m_folder + "/Gross.jr2";
    QString error;
    QVERIFY2(RVLTest::writeLargeJournal(path, size, &error), qPrintable(error));

    RVLSiteJournalDataImport engine(m_project);
    QCOMPARE(open(engine, path), 0);
    QVERIFY(engine.initSiteJournalModels());
    QCOMPARE(engine.sjModelCompany->rowCount(), 3);
    QCOMPARE(engine.sjModelEntry->rowCount(), 4);
    QCOMPARE(engine.sjModelEntryProgress->rowCount(), 10);
    QCOMPARE(engine.sjModelEntryPhoto->rowCount(), 5);
    QSqlQuery query(engine.sjDatabase);
    QVERIFY(query.exec("SELECT COUNT(DISTINCT image), COUNT(DISTINCT thumbnail), MIN(LENGTH(image)), "
                       "MAX(LENGTH(image)), SUM(image_cnt) FROM image, (SELECT SUM(image_cnt) AS image_cnt "
                       "FROM entry_progress)"));
    QVERIFY(query.next());
    QCOMPARE(query.value(0).toInt(), 5);
    QCOMPARE(query.value(1).toInt(), 5);
    QVERIFY2(query.value(2).toInt() > 15000 && query.value(3).toInt() < 25000, qPrintable(query.value(2).toString()));
    QCOMPARE(query.value(4).toInt(), 25);
    bool ok = false;
    QVERIFY(!engine.getSjCompanyIds4ClosedReports(&ok).isEmpty());
    QVERIFY(ok);
    engine.closeSiteJournalDatabase();
}

RVL_TEST_MAIN(TestSiteJournalAccess)
#include "tst_sitejournalaccess.moc"
