/*
 * Creates a new project as an SQLite database in a temporary working copy and takes it down again
 * on close. createProject reserves a file, opens the named connection on it, then runs the schema
 * script and adds the first rows inside one transaction. Once that transaction has been requested,
 * every failure leaves through failCreation, which rolls back and removes the file. m_valid
 * separates the two halves: createProject refuses while it is true, closeProject while it is
 * false. When a project is taken down, the models go before the connection they work on.
 */
#include "project/RVLProject.h"

#include "project/RVLGlobals.h"
#include "project/RVLMainWindowInterface.h"
#include "project/RVLMessage.h"
#include "project/RVLSqlTableModel.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextStream>
#include <QThread>
#include <QVariant>

#include <fcntl.h>
#include <sys/sysinfo.h>
#include <unistd.h>

namespace {

const char* const ConnectionName = "RVLPROJECT";

// New projects and converted PDFs live in a folder of their own below the
// system's temporary folder, made once per run with mode 0700, so no other
// user can see, guess or pre-create the names inside it.
QString privateTempFolder()
{
    static QString folder;
    // The folder is looked up on each call, so one that was deleted during the run is replaced
    // instead of yielding paths in a missing directory.
    if (!folder.isEmpty() && QDir(folder).exists())
        return folder;
    // mkdtemp writes the final name over the six X characters in place, so it needs this writable
    // buffer, which then holds the real path.
    QByteArray pattern = QFile::encodeName(QDir::tempPath() + "/rvl-XXXXXX");
    if (!mkdtemp(pattern.data()))
        return QDir::tempPath();
    folder = QFile::decodeName(pattern);
    qAddPostRoutine([] {
        if (!folder.isEmpty())
            QDir().rmdir(folder); // only when nothing was left in it
    });
    return folder;
}

long uptimeSeconds()
{
    struct sysinfo info;
    // Without an uptime the name merely varies less: findFreeTempFile still adds a random number
    // and tests whether the name is taken.
    if (sysinfo(&info) != 0)
        return 0;
    return info.uptime;
}

// Creates the file and fails when anything (also a link) already stands there.
bool createExclusively(const QString& path)
{
    // O_CREAT with O_EXCL makes the test and the creation one step, so nothing can slip in
    // between. The descriptor is closed at once; SQLite later opens the empty file as a new
    // database.
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                          0600);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

} // namespace

// Returns a reference to the static string, so a caller can assign another path, which the next
// createProject then reads.
QString& RVLProject::schemaPath()
{
    static QString path(":/RVLDatabase/Resources/database_create.sql");
    return path;
}

// The name is only free at the moment of the test and is not reserved; createProject claims it
// through createExclusively.
QString RVLProject::findFreeTempFile(const QString& suffix)
{
    const QString folder = privateTempFolder();
    for (;;) {
        QString name = QString("%1/rvl_temp.%2.%3")
                           .arg(folder)
                           .arg(uptimeSeconds())
                           .arg(QRandomGenerator::global()->bounded(RAND_MAX));
        // A null suffix adds nothing. With uptime 5000, random number 42 and suffix "pdf" the name
        // is rvl_temp.5000.42.pdf.
        if (!suffix.isNull())
            name += "." + suffix;
        // exists() follows links and reports a dangling one as missing, hence the separate link
        // test.
        if (!QFile::exists(name) && !QFileInfo(name).isSymLink())
            return name;
        QThread::msleep(10);
    }
}

void RVLProject::closeConnection()
{
    if (_database.isOpen())
        _database.close();
    // Qt wants no handle left on a connection that is being removed, so the member is replaced by
    // an empty one first.
    _database = QSqlDatabase();
    QSqlDatabase::removeDatabase(ConnectionName);
}

// Takes a half-made new project down again: nothing of it stays open or on disk.
bool RVLProject::failCreation(const QString& workingCopy)
{
    // Also after a failed COMMIT, which leaves the transaction open.
    QSqlQuery rollback(_database);
    rollback.exec("ROLLBACK TRANSACTION");
    // The rollback above bypasses endTransaction, so the bookkeeping is reset by hand; otherwise
    // the next project would start with a stale depth or with marker moves of this one.
    m_transactionDepth = 0;
    m_transactionDoomed = false;
    m_transactionLost = QSqlError();
    m_markerMoves.clear();
    m_committedMarkerMoves.clear();
    destroyModels();
    closeConnection();
    QFile::remove(workingCopy);
    // SQLite names its rollback journal after the database file, so a leftover one is found under
    // this name.
    QFile::remove(workingCopy + "-journal");
    m_valid = false;
    RVLMessage::critical(mainWindowWidget(), tr("interner Fehler"), tr("Datenbank-Initialisierung fehlgeschlagen."));
    // The result is always false, so createProject can return this call directly.
    return false;
}

bool RVLProject::createProject()
{
    if (m_valid)
        return false;
    m_filepathUserData.clear();

    const QString workingCopy = findFreeTempFile(QString());
    if (!createExclusively(workingCopy)) {
        RVLMessage::critical(mainWindowWidget(), tr("Datenbankfehler"),
                             tr("Die temporäre Datei\n%1\nkonnte nicht angelegt werden.")
                                 .arg(QDir::toNativeSeparators(workingCopy)));
        return false;
    }

    if (QSqlDatabase::contains(ConnectionName))
        closeConnection();
    _database = QSqlDatabase::addDatabase("QSQLITE", ConnectionName);
    _database.setDatabaseName(workingCopy);
    if (!_database.open()) {
        // The text is fetched before closeConnection, which replaces _database and with it the
        // last error.
        const QString error = _database.lastError().text();
        closeConnection();
        QFile::remove(workingCopy);
        RVLMessage::critical(mainWindowWidget(), tr("Datenbankfehler"), error);
        return false;
    }

    QSqlQuery pragma(_database);
    // In this mode SQLite keeps its file locks between transactions, which shuts other processes
    // out of the working copy.
    pragma.exec("PRAGMA locking_mode = EXCLUSIVE");

    beginTransaction();
    QFile schema(schemaPath());
    if (!schema.open(QIODevice::ReadOnly | QIODevice::Text))
        return failCreation(workingCopy);
    const QString text = QTextStream(&schema).readAll();
    // The driver runs one statement per exec, so the script is cut at each semicolon. It must
    // therefore hold none inside literals, comments or trigger bodies. The blank piece after the
    // last semicolon is skipped.
    for (const QString& piece : text.split(';')) {
        const QString statement = piece.trimmed();
        if (statement.isEmpty())
            continue;
        QSqlQuery query(_database);
        if (!query.exec(statement))
            return failCreation(workingCopy);
    }

    if (!initTableStatus())
        return failCreation(workingCopy);
    initModels();
    m_fileVersion = "0.1";

    if (m_modelMeta->appendRow({{"key", "fileversion"}, {"value", "0.1"}}) < 0 || !m_modelMeta->submitAll(true))
        return failCreation(workingCopy);

    // logo_image_id starts as a null integer, stored as NULL, while logo2_image_id starts as 0.
    const QHash<QString, QVariant> header{
        {"id", 1},
        {"projectname", tr("Neues Projekt")},
        {"projectnumber", QString("")},
        {"logo_image_id", QVariant(QVariant::Int)},
        {"logo_align", 2},
        {"logo2_image_id", 0},
        {"logo2_align", 0},
        {"headline_left", tr("Neues Projekt")},
        {"headline_center", QString("")},
        {"headline_right", QString("")},
        {"footer_left", tr("Tessarin")},
        {"footer_center", tr("Ravelund")},
        {"footer_right", tr("www.tessarin-software.de")},
        {"email_subject", QString("")},
        {"email_body", QString("")},
        {"project_data_modified", 0},
    };
    if (m_modelRVL->appendRow(header) < 0 || !m_modelRVL->submitAll(true))
        return failCreation(workingCopy);

    if (!endTransaction())
        return failCreation(workingCopy);

    mainWindowInterface()->updateProjectHeader();
    // The project counts as open only after the commit. The empty m_filepath set below means there
    // is no project file yet, which closeProject does not treat as a missing one.
    m_valid = true;
    m_newProject = true;
    m_saved = false;
    m_lastSaveFailed = false;
    m_filepath = QString("");
    m_filepathWorkingCopy = workingCopy;
    emit projectOpened();
    // Cleared after the signal, so changes made by directly connected receivers while opening do
    // not mark the new project as modified.
    modifiedProject = false;
    modifiedCompanies = false;
    mainWindowInterface()->updateDataImportMenu();
    return true;
}

// False means either that no project was open or that the working copy could not be deleted; in
// the second case the project is closed all the same.
bool RVLProject::closeProject()
{
    if (!m_valid)
        return false;
    // Receivers are told while m_valid, the models and the connection still stand, so they can
    // still read from the project.
    emit projectClosed();
    m_valid = false;
    destroyModels();
    closeConnection();

    // The working copy is the only copy of the work while the project file
    // is gone or the last save did not reach it.
    const bool fileMissing = !m_filepath.isEmpty() && !QFileInfo::exists(m_filepath);
    if (fileMissing || m_lastSaveFailed) {
        RVLMessage::warning(mainWindowWidget(), tr("Dateifehler"),
                            tr("Das Projekt wurde nicht gespeichert. Die Arbeitskopie mit dem letzten "
                               "Bearbeitungsstand bleibt erhalten unter\n%1")
                                .arg(QDir::toNativeSeparators(m_filepathWorkingCopy)));
        // Here the user data file is only forgotten, not deleted as it is on the normal way out.
        m_filepathUserData.clear();
        return true;
    }

    if (!QFile::remove(m_filepathWorkingCopy)) {
        RVLMessage::warning(mainWindowWidget(), tr("Dateifehler"),
                            tr("Löschen der Datei\n%1\n fehlgeschlagen.")
                                .arg(QDir::toNativeSeparators(m_filepathWorkingCopy)));
        return false;
    }
    if (!m_filepathUserData.isEmpty())
        QFile::remove(m_filepathUserData);
    m_filepathUserData.clear();
    return true;
}
