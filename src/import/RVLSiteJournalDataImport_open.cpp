#include "import/RVLSiteJournalDataImport.h"

#include "project/RVLFileOps.h"
#include "project/RVLGlobals.h"
#include "project/RVLMessage.h"
#include "project/RVLProject.h"
#include "project/RVLShared.h"
#include "project/RVLSqlTableModel.h"
#include "project/RVLUserData.h"
#include "project/RVLWriteUnit.h"
#include "widgets/RVLFileDialogHelper.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QIcon>
#include <QPushButton>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

struct RequiredTable {
    const char* name;
    QStringList columns;
};

// What the imports read of a journal; a file without any of it is no
// journal. The company list position is read only where it exists.
const QList<RequiredTable>& requiredTables()
{
    static const QList<RequiredTable> tables = {
        {"company",
         {"id", "category", "type", "firstname", "lastname", "company", "street", "plz", "city", "telephone",
          "telefax", "mobile", "email"}},
        {"entry",
         {"id", "number", "locked", "user_id", "creation_date", "exported_by_app", "import_version",
          "inspection_date"}},
        {"entry_progress",
         {"id", "entry_id", "type", "description", "company_id", "roomname", "roombook_number", "date",
          "image_cnt"}},
        {"entry_photo", {"id", "relation_id", "type", "caption", "date", "photo_image_id"}},
        {"image",
         {"id", "image", "image_ct", "image_width", "image_height", "thumbnail", "thumbnail_ct", "thumbnail_width",
          "thumbnail_height"}},
        {"meta", {"key", "value"}},
        {"id_generator", {"id_table", "id_counter"}},
    };
    return tables;
}

// The file of that name in folder; the companion program's marker files
// may differ from the journal's name in case only ("Bau.JR2.workingcopy").
QString fileBeside(const QDir& folder, const QString& name)
{
    const QString exact = folder.filePath(name);
    if (QFileInfo::exists(exact))
        return exact;
    const QStringList entries =
        folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return folder.filePath(entry);
    }
    return QString();
}

QString journalErrorText(const QString& path, const QString& problem)
{
    return RVLSiteJournalDataImport::tr("Die Duduvidorar-Datei\n%1\nkann nicht gelesen werden.\n\n%2")
        .arg(QDir::toNativeSeparators(path), problem);
}

// The box ends the open: the busy cursor goes before it and stays off.
void showJournalError(const QString& path, const QString& problem)
{
    RVLShared::restoreCursor();
    RVLMessage::warning(nullptr, RVLSiteJournalDataImport::tr("Datenbankfehler"), journalErrorText(path, problem));
}

QString notAFile()
{
    return RVLSiteJournalDataImport::tr("Es ist keine gewöhnliche Datei.");
}

// The driver's text says what went wrong in English only; the user first
// reads what it means for the file.
QString explainedError(const QSqlError& error)
{
    // SQLite's primary result codes: busy, locked, corrupt.
    const int code = error.nativeErrorCode().toInt() & 0xFF;
    QString meaning;
    if (code == 5 || code == 6)
        meaning = RVLSiteJournalDataImport::tr("Die Datei wird von einem anderen Programm benutzt. Schließen Sie es "
                                               "oder warten Sie, bis es die Datei freigibt, und versuchen Sie es "
                                               "dann noch einmal.");
    else if (code == 11)
        meaning = RVLSiteJournalDataImport::tr("Die Datei ist beschädigt.");
    const QString text = RVLShared::sqlErrorText(error);
    return meaning.isEmpty() ? text : meaning + "\n\n" + text;
}

} // namespace

const char* const RVLSiteJournalDataImport::InitialImportIcon =
    ":/RVLMainWindow/Resources/icon-datenimport-initial-import.ico";
const char* const RVLSiteJournalDataImport::UpdateImportIcon =
    ":/RVLMainWindow/Resources/icon-datenimport-update-import.ico";

void RVLSiteJournalDataImport::setUpBox(QMessageBox& box, const QString& title, const char* windowIcon,
                                        QMessageBox::Icon icon, const QString& text)
{
    box.setWindowTitle(title);
    box.setWindowIcon(QIcon(windowIcon));
    box.setIcon(icon);
    box.setText(text);
}

void RVLSiteJournalDataImport::showSiteJournalError(const QSqlError& error)
{
    showSiteJournalError(RVLShared::sqlErrorText(error));
}

void RVLSiteJournalDataImport::showSiteJournalError(const QString& problem)
{
    // A run says its failure once, in its own box.
    if (runActive)
        failImport(journalErrorText(sjPath, problem));
    else
        showJournalError(sjPath, problem);
}

// --- opening -------------------------------------------------------------------------

int RVLSiteJournalDataImport::openSiteJournalDatabase(QString& path, bool fromApp, bool checkSuccessor,
                                                      QString& nextPath, int& minReportId)
{
    nextPath = QString("");
    minReportId = -1;

    if (path.isEmpty() || !QFileInfo::exists(path) || fromApp) {
        const QString chosen = chooseSiteJournalFile(path, fromApp);
        if (chosen.isEmpty())
            return -1;
        path = chosen;
    }
    // A file that the companion program holds keeps the open waiting up to
    // the busy timeout; the caller takes the cursor down again. Every box
    // on the way waits for the user under the normal pointer.
    RVLShared::setBusyCursor();
    if (!RVLFileOps::isRegularFile(path)) {
        showJournalError(path, notAFile());
        return -3;
    }
    const int lock = checkSiteJournalLock(path);
    if (lock != 0)
        return lock;
    QString problem;
    if (!openSiteJournalConnection(path, &problem)) {
        showJournalError(path, problem);
        return -3;
    }
    if (!checkSuccessor)
        return 0;

    const auto readFailed = [this] {
        closeSiteJournalDatabase();
        return -3;
    };
    bool failed = false;
    const QString successor = resolveChainPath(readSjMeta("exportedTo", &failed));
    if (failed)
        return readFailed();
    if (!successor.isEmpty()) {
        // Without the report counter the successor's share of the reports
        // is unknown: the open file is then imported alone.
        const int max = readSjMaxReportId(&failed);
        if (failed)
            return readFailed();
        if (max >= 0) {
            nextPath = successor;
            minReportId = max + 1;
        }
        return 0;
    }

    const QString predecessor = resolveChainPath(readSjMeta("exportedFrom", &failed));
    if (failed)
        return readFailed();
    if (predecessor.isEmpty())
        return 0;
    QMessageBox question(mainWindowWidget());
    setUpBox(question, messageTitle, InitialImportIcon, QMessageBox::Question,
             tr("Zu der Bautagebuchdatei existiert die Vorgängerdatei\n%1\n.Sollen die Daten dieser "
                "Vorgängerdatei ebenfalls importiert werden?\n")
                 .arg(QDir::toNativeSeparators(predecessor)));
    QPushButton* importPredecessor =
        question.addButton(tr("Daten aus Vorgängerdatei importieren"), QMessageBox::AcceptRole);
    question.addButton(tr("Nein"), QMessageBox::RejectRole);
    RVLShared::restoreCursor();
    RVLMessage::exec(question);
    RVLShared::setBusyCursor();
    if (question.clickedButton() != importPredecessor)
        return 0;

    const QString chosen = path;
    closeSiteJournalDatabase();
    if (openSiteJournalConnection(predecessor, &problem)) {
        const int max = readSjMaxReportId(&failed);
        if (failed)
            return readFailed();
        path = predecessor;
        if (max >= 0) {
            nextPath = chosen;
            minReportId = max + 1;
        }
        return 0;
    }
    QMessageBox failure(mainWindowWidget());
    setUpBox(failure, messageTitle, InitialImportIcon, QMessageBox::Warning,
             tr("Die Vorgängerdatenbank konnte nicht geöffnet werden.\nEs werden nur die Daten der Folgedatei "
                "importiert.\n\n")
                 + problem);
    failure.setStandardButtons(QMessageBox::Ok);
    RVLShared::restoreCursor();
    RVLMessage::exec(failure);
    RVLShared::setBusyCursor();
    if (!openSiteJournalConnection(chosen, &problem)) {
        showJournalError(chosen, problem);
        return -3;
    }
    return 0;
}

QString RVLSiteJournalDataImport::chooseSiteJournalFile(const QString& path, bool fromApp)
{
    QString start;
    if (fromApp)
        start = path;
    else if (!project->getFilepath().isEmpty())
        start = QFileInfo(project->getFilepath()).absolutePath();
    if (start.isEmpty())
        start = RVLFileDialogHelper::documentsDirectory();
    return QFileDialog::getOpenFileName(mainWindowWidget(), tr("Zum Projekt gehöriges Duduvidorar auswählen"), start,
                                        tr("Bautagebücher (*.jr2 *.JR2)"));
}

// The companion program keeps a working copy beside a journal it has open
// and names its user and computer in the user-data file. Only the marker
// files tell; the exclusive lock of the connection is what really protects
// the read.
int RVLSiteJournalDataImport::checkSiteJournalLock(const QString& path)
{
    const QFileInfo journal(path);
    const QDir folder = journal.absoluteDir();
    if (fileBeside(folder, journal.fileName() + ".workingcopy").isEmpty())
        return 0;
    QString userDataName = journal.fileName();
    const int dot = userDataName.lastIndexOf('.');
    userDataName = (dot >= 0 ? userDataName.left(dot + 1) : userDataName + '.') + "udf";
    const QString userData = fileBeside(folder, userDataName);
    QFile file;
    if (userData.isEmpty() || !RVLFileOps::openRegularFile(file, userData))
        return 0;
    // The two names stand at the start; a file whose lines run on past
    // what any name takes names nobody, whatever else it holds.
    const QByteArray start = file.read(UserDataReadLimit);
    file.close();
    const QList<QByteArray> lines = start.split('\n');
    if (lines.size() < 3 && start.size() >= UserDataReadLimit)
        return 0;
    const QString user = QString::fromUtf8(lines.value(0)).trimmed();
    const QString computer = QString::fromUtf8(lines.value(1)).trimmed();
    // A file that names nobody locks nothing.
    if (user.isEmpty() || computer.isEmpty())
        return 0;

    QMessageBox box(mainWindowWidget());
    RVLShared::restoreCursor();
    if (user == RVLUserData::userName() && computer == RVLUserData::computerName()) {
        setUpBox(box, messageTitle, InitialImportIcon, QMessageBox::Warning,
                 tr("Die Duduvidorar-Datei ist im Duduvidorar-Programm zur Bearbeitung geöffnet.\nSpeichern Sie "
                    "Ihre Änderungen im Duduvidorar-Programm, bevor Sie fortfahren.\nWährend des Import-Vorgangs "
                    "ist kein Speichern des Bautagebuchs möglich!"));
        QPushButton* goOn = box.addButton(tr("Fortfahren"), QMessageBox::AcceptRole);
        box.addButton(tr("Import abbrechen"), QMessageBox::RejectRole);
        RVLMessage::exec(box);
        if (box.clickedButton() != goOn)
            return -1;
        RVLShared::setBusyCursor();
        return 0;
    }
    setUpBox(box, messageTitle, InitialImportIcon, QMessageBox::Warning,
             tr("Die Duduvidorar-Datei konnte nicht geöffnet werden, da sie in Bearbeitung ist von\nUser: "
                "%1\nComputer: %2.")
                 .arg(RVLShared::shortened(user), RVLShared::shortened(computer)));
    box.setStandardButtons(QMessageBox::Ok);
    RVLMessage::exec(box);
    RVLShared::setBusyCursor();
    return -2;
}

bool RVLSiteJournalDataImport::openSiteJournalConnection(const QString& path, QString* problem)
{
    closeSiteJournalDatabase();
    if (!RVLFileOps::isRegularFile(path)) {
        *problem = notAFile();
        return false;
    }
    sjPath = QFileInfo(path).absoluteFilePath();
    sjDatabase = QSqlDatabase::addDatabase("QSQLITE", SiteJournalConnection);
    // Read-only: a missing file is never created, and nothing of the
    // companion's file can change through this connection.
    sjDatabase.setConnectOptions(QString("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=%1").arg(BusyTimeout));
    sjDatabase.setDatabaseName(sjPath);
    if (sjDatabase.open())
        *problem = checkSiteJournalContent();
    else
        *problem = explainedError(sjDatabase.lastError());
    if (!problem->isEmpty()) {
        closeSiteJournalDatabase();
        return false;
    }
    visitedPaths.append(QFileInfo(sjPath).canonicalFilePath());
    return true;
}

QString RVLSiteJournalDataImport::checkSiteJournalContent()
{
    QSqlQuery query(sjDatabase);
    if (!query.exec("PRAGMA locking_mode = EXCLUSIVE") || !query.next()
        || query.value(0).toString().compare("exclusive", Qt::CaseInsensitive) != 0) {
        // The database's text below the sentence, not run into it.
        const QString refusal = tr("Die Datei kann nicht gesperrt werden.");
        const QString error = RVLShared::sqlErrorText(query.lastError());
        return error.isEmpty() ? refusal : refusal + '\n' + error;
    }
    // The first read takes the lock that the connection keeps from now on.
    if (!query.exec("PRAGMA quick_check")) {
        QString text = explainedError(query.lastError());
        // SQLite must first roll back what the companion left unfinished,
        // which a read-only connection may not do.
        const QString journal = sjPath + "-journal";
        if (QFileInfo::exists(journal))
            text = tr("Neben der Datei liegt die nicht abgeschlossene Änderung %1. Öffnen Sie die Datei zuerst "
                      "im Duduvidorar-Programm.")
                       .arg(QFileInfo(journal).fileName())
                   + "\n\n" + text;
        return text;
    }
    QStringList findings;
    while (query.next() && findings.size() < 5)
        findings.append(query.value(0).toString());
    if (findings != QStringList{"ok"})
        return tr("Die Datei ist beschädigt:\n%1").arg(findings.join('\n'));
    query.finish();

    for (const RequiredTable& table : requiredTables()) {
        const QSqlRecord record = sjDatabase.record(table.name);
        if (record.isEmpty())
            return tr("Die Datei ist kein Duduvidorar: die Tabelle „%1“ fehlt.").arg(table.name);
        for (const QString& column : table.columns) {
            if (record.indexOf(column) < 0)
                return tr("Die Datei ist kein Duduvidorar: in der Tabelle „%1“ fehlt die Spalte „%2“.")
                    .arg(table.name, column);
        }
    }
    return checkSiteJournalIds();
}

void RVLSiteJournalDataImport::closeSiteJournalDatabase()
{
    // The models and statements hold the connection; it can only go once
    // they are gone.
    destroySiteJournalModels();
    pictureStatements = PictureStatements();
    if (sjDatabase.isValid())
        sjDatabase.close();
    sjDatabase = QSqlDatabase();
    sjPath.clear();
    if (QSqlDatabase::contains(SiteJournalConnection)) {
        {
            QSqlDatabase left = QSqlDatabase::database(SiteJournalConnection, false);
            left.close();
        }
        QSqlDatabase::removeDatabase(SiteJournalConnection);
    }
}

// --- files before and after --------------------------------------------------------

bool RVLSiteJournalDataImport::visited(const QString& path) const
{
    return visitedPaths.contains(QFileInfo(path).canonicalFilePath());
}

// A stored path may come from another computer: relative to the journal's
// folder, or absolute somewhere that does not exist here, in which case the
// file of that name beside the journal is taken.
QString RVLSiteJournalDataImport::resolveChainPath(const QString& stored) const
{
    if (stored.isEmpty() || sjPath.isEmpty())
        return QString();
    const QDir folder = QFileInfo(sjPath).absoluteDir();
    static const QRegularExpression windowsAbsolute("^([A-Za-z]:[\\\\/]|\\\\\\\\)");
    QStringList candidates;
    if (QDir::isAbsolutePath(stored))
        candidates.append(stored);
    else if (!windowsAbsolute.match(stored).hasMatch())
        candidates.append(folder.filePath(QString(stored).replace('\\', '/')));
    const QString name = stored.section(QRegularExpression("[/\\\\]"), -1);
    if (!name.isEmpty())
        candidates.append(folder.filePath(name));
    for (const QString& candidate : qAsConst(candidates)) {
        if (!RVLFileOps::isRegularFile(candidate))
            continue;
        // A chain that leads back to a file of this action ends there.
        if (visited(candidate))
            return QString();
        return QFileInfo(candidate).absoluteFilePath();
    }
    return QString();
}

bool RVLSiteJournalDataImport::check4successiveSiteJournalDatabase()
{
    bool failed = false;
    const QString successor = resolveChainPath(readSjMeta("exportedTo", &failed));
    if (failed || successor.isEmpty())
        return false;
    const int max = readSjMaxReportId(&failed);
    if (failed || max < 0)
        return false;

    QMessageBox box(mainWindowWidget());
    setUpBox(box, tr("Duduvidorar Folgedatei gefunden"), UpdateImportIcon, QMessageBox::Information,
             tr("Für das mit dem Ravelund Projekt verknüpfte Duduvidorar wurde seit dem letzten Import eine "
                "Folgedatei angelegt.\nDas Ravelund Projekt wird jetzt mit dieser Folgedatei verknüpft.\nIm "
                "Anschluss werden die Daten der Folgedatei importiert.\nEin Import von Daten aus der "
                "Ursprungsdatei des Bautagebuchs ist dann nicht mehr möglich.")
                 + "\n\n" + QDir::toNativeSeparators(successor));
    box.addButton(tr("OK"), QMessageBox::AcceptRole);
    QPushButton* cancel = box.addButton(tr("Abbrechen"), QMessageBox::RejectRole);
    RVLMessage::exec(box);
    if (box.clickedButton() == cancel)
        return false;
    // The link and the first report to take from the new file go together:
    // the one without the other would take the old file's reports again.
    RVLSqlTableModel* meta = project->modelMeta();
    const bool linked = RVLWriteUnit::run(
        project, {meta},
        [&](QSqlError* error) {
            if (storeSiteJournalDatabasePath(successor, false)
                && storeLowestSiteJournalReportId(QString::number(max + 1)))
                return true;
            if (meta)
                *error = meta->lastError();
            return false;
        },
        {mainWindowWidget(), "RVLSiteJournalDataImport", __func__, __LINE__});
    if (!linked)
        return false;
    modifiedProject = true;
    return true;
}
