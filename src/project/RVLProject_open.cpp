#include "project/RVLProject.h"

#include "project/RVLGlobals.h"
#include "project/RVLMainWindowInterface.h"
#include "project/RVLFileOps.h"
#include "project/RVLMessage.h"
#include "project/RVLShared.h"
#include "project/RVLUserData.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace {

const char* const InsertTestRow = "INSERT INTO meta (KEY, VALUE) VALUES('dummy', 'dummy');";
const char* const DeleteTestRow = "DELETE FROM meta WHERE KEY='dummy';";

QString native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

void removeConnection(const QString& name)
{
    {
        QSqlDatabase db = QSqlDatabase::database(name, false);
        if (db.isOpen())
            db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

// SQLite reports another connection's lock as BUSY (5) or LOCKED (6).
bool isLockError(const QSqlError& error)
{
    const QString code = error.nativeErrorCode();
    return code == QLatin1String("5") || code == QLatin1String("6")
           || error.databaseText().contains(QLatin1String("locked"), Qt::CaseInsensitive);
}

// Major and minor number of a version text; false when either is no number.
bool versionNumbers(const QString& version, int* major, int* minor)
{
    const QStringList parts = version.split('.');
    if (parts.size() < 2)
        return false;
    bool ok1 = false;
    bool ok2 = false;
    *major = parts.at(0).toInt(&ok1, 10);
    *minor = parts.at(1).toInt(&ok2, 10);
    return ok1 && ok2;
}

bool isNewerVersion(const QString& fileVersion)
{
    int fileMajor, fileMinor, ownMajor, ownMinor;
    if (!versionNumbers(fileVersion, &fileMajor, &fileMinor) || !versionNumbers("0.1", &ownMajor, &ownMinor))
        return false;
    return fileMajor > ownMajor || (fileMajor == ownMajor && fileMinor > ownMinor);
}

} // namespace

QString RVLProject::checkDbIntegrity(QSqlDatabase db)
{
    QString result;
    {
        QSqlQuery query(db);
        query.prepare("PRAGMA quick_check;");
        query.exec();
        while (query.next()) {
            const QVariant value = query.value(0);
            if (value.canConvert<QString>())
                result += value.toString();
            else
                qCDebug(rvlTrace, "integrity check : [UnknownDataType]\n");
        }
        if (result.isEmpty()) {
            qCDebug(rvlTrace, "integrity check : [NoResult]\n");
            result = "NoResult";
        }
        query.finish();
    }
    if (result != QLatin1String("NoResult"))
        return result;

    // The file could not be read: a write test tells why.
    QSqlQuery write(db);
    if (!write.exec(InsertTestRow))
        return write.lastError().text();
    if (!write.exec(DeleteTestRow))
        return write.lastError().text();
    return QString();
}

// Opens a working copy under its own connection and tries to write the test
// row into it. Only another connection's lock counts as "held": any other
// failure means the file is damaged. For a file that takes the row, *detail
// receives the integrity check's result.
RVLProject::LeftoverState RVLProject::probeWorkingCopy(const QString& workingCopy, QString* detail)
{
    LeftoverState state;
    {
        QSqlDatabase probe = QSqlDatabase::addDatabase("QSQLITE", "KJLLOCK");
        probe.setConnectOptions("QSQLITE_BUSY_TIMEOUT=500");
        probe.setDatabaseName(workingCopy);
        if (!probe.open()) {
            *detail = probe.lastError().text();
            state = LeftoverCannotOpen;
        } else {
            QSqlQuery test(probe);
            if (!test.exec(InsertTestRow)) {
                *detail = test.lastError().text();
                state = isLockError(test.lastError()) ? LeftoverHeld : LeftoverChecked;
            } else if (!test.exec(DeleteTestRow)) {
                *detail = test.lastError().text();
                state = LeftoverUndeletableRow;
            } else {
                test.finish();
                *detail = checkDbIntegrity(probe);
                state = LeftoverChecked;
            }
            test.finish();
            probe.close();
        }
    }
    removeConnection("KJLLOCK");
    return state;
}

// A working copy that cannot be reused is set aside under a name that says
// what it is, never deleted: it may hold the only copy of someone's work.
QString RVLProject::setAsideWorkingCopy(const QString& workingCopy)
{
    const QString aside = RVLFileOps::freeName(
        workingCopy, ".recovered-" + QDateTime::currentDateTime().toString("yyyyMMdd-hhmmss"));
    if (!RVLFileOps::renameNoReplace(workingCopy, aside))
        return QString();
    // A journal left by a crash belongs to the file: SQLite needs it to
    // bring the set-aside copy back to its last committed state.
    if (QFileInfo::exists(workingCopy + "-journal"))
        RVLFileOps::renameNoReplace(workingCopy + "-journal", aside + "-journal");
    RVLFileOps::syncFolder(QFileInfo(workingCopy).path());
    return aside;
}

bool RVLProject::openProject(QString path, bool& reportFailure)
{
    reportFailure = true;
    if (m_valid)
        return false;

    // 2. Existence.
    if (!QFileInfo::exists(path)) {
        RVLMessage::critical(mainWindowWidget(), tr("Dateifehler"),
                             tr("Die Datei\n%1\nexistiert nicht.").arg(native(path)));
        mainWindowInterface()->removeRecentFile(path);
        reportFailure = false;
        return false;
    }

    // Only a regular file is a project: SQLite would wait for ever on a named
    // pipe, and the working copy of a device would fill the disk.
    if (!RVLFileOps::isRegularFile(path)) {
        RVLMessage::critical(mainWindowWidget(), tr("Dateifehler"),
                             tr("Die Working Copy Datei konnte nicht erstellt werden."));
        return false;
    }

    // 3. Preparation.
    const QString workingCopy = path + ".workingcopy";
    const QString userData = path + ".udf";
    m_filepathUserData = userData;
    RVLShared::setBusyCursor();

    const auto fail = [](bool* report = nullptr) {
        if (report)
            *report = false;
        return false;
    };
    // Takes the busy cursor down before a box, as every box of the open does.
    const auto box = [](QMessageBox::Icon icon, QWidget* parent, const QString& title, const QString& text) {
        RVLShared::restoreCursor();
        RVLMessage::show(icon, parent, title, text);
    };

    // 4. A working copy left from an earlier run.
    if (QFileInfo::exists(workingCopy)) {
        enum { Reuse, Discard, SetAside } decision = Reuse;
        QString setAsideReason;
        QString detail;
        const LeftoverState state = probeWorkingCopy(workingCopy, &detail);
        if (state == LeftoverCannotOpen || state == LeftoverUndeletableRow) {
            box(QMessageBox::Warning, nullptr, tr("Datenbankfehler"), detail);
            return fail();
        }
        if (state == LeftoverHeld) {
            // Another running instance holds this project.
            QStringList lines;
            QString text;
            if (QFileInfo::exists(userData) && RVLUserData::read(userData, &lines)) {
                while (lines.size() < 4)
                    lines.append(QString());
                text = tr("Die Datei konnte nicht geöffnet werden, da sie in Bearbeitung ist von\nUser: %1\n"
                          "Computer: %2\nseit dem %3 %4 Uhr.")
                           .arg(lines.at(0), lines.at(1), lines.at(2), lines.at(3));
            } else {
                text = tr("Die Datei konnte nicht geöffnet werden, da sie in Bearbeitung ist.");
            }
            box(QMessageBox::Critical, mainWindowWidget(), tr("Datenbank in Bearbeitung"), text);
            return fail(&reportFailure);
        }
        if (detail != QLatin1String("ok")) {
            decision = SetAside;
            setAsideReason = tr("Die Arbeitskopie ist beschädigt.");
        } else {
            QStringList lines;
            if (!QFileInfo::exists(userData)) {
                decision = Discard; // a plain copy of the project file
            } else if (RVLUserData::read(userData, &lines) && lines.size() >= 2
                       && (lines.at(0) != RVLUserData::userName()
                           || lines.at(1) != RVLUserData::computerName())) {
                decision = SetAside;
                setAsideReason = tr("Die Arbeitskopie stammt von User %1 auf Computer %2.")
                                     .arg(lines.at(0), lines.at(1));
            }
        }

        if (decision == Discard) {
            if (!QFile::remove(workingCopy)) {
                m_filepathUserData.clear();
                box(QMessageBox::Warning, mainWindowWidget(), tr("Dateifehler"),
                    tr("Löschen der Datei\n%1\n fehlgeschlagen.").arg(native(workingCopy)));
                return fail();
            }
        } else if (decision == SetAside) {
            const QString aside = setAsideWorkingCopy(workingCopy);
            if (aside.isEmpty()) {
                m_filepathUserData.clear();
                box(QMessageBox::Warning, mainWindowWidget(), tr("Dateifehler"),
                    tr("Die Arbeitskopie\n%1\nkonnte nicht beiseitegelegt werden.").arg(native(workingCopy)));
                return fail();
            }
            if (QFileInfo::exists(userData) && !QFile::remove(userData)) {
                m_filepathUserData.clear();
                box(QMessageBox::Warning, mainWindowWidget(), tr("Dateifehler"),
                    tr("Löschen der Datei\n%1\n fehlgeschlagen.").arg(native(userData)));
                return fail();
            }
            box(QMessageBox::Information, mainWindowWidget(), tr("Datei öffnen"),
                setAsideReason + "\n"
                    + tr("Sie wurde nicht geöffnet, sondern unverändert gesichert unter\n%1").arg(native(aside)));
            RVLShared::setBusyCursor();
        }
    }

    // 5. Reuse of the last state after a crash of this same user.
    const bool reuse = QFileInfo::exists(workingCopy);
    if (reuse) {
        box(QMessageBox::Information, mainWindowWidget(), tr("Datei öffnen"),
            tr("Die letzte Bearbeitung der Mängel-Datei wurde nicht ordnungsgemäß abgeschlossen.\nDer letzte "
               "Bearbeitungsstand wird geöffnet. Speichern Sie die Datei, wenn Sie diesen Stand behalten wollen."));
        RVLShared::setBusyCursor();
    } else {
        // 6. Version and integrity of the project file.
        bool newer = false;
        bool damaged = false;
        {
            QSqlDatabase test = QSqlDatabase::addDatabase("QSQLITE", "VERSIONTEST");
            test.setDatabaseName(path);
            _database = test;
            if (!test.open()) {
                const QString error = test.lastError().text();
                _database = QSqlDatabase();
                test = QSqlDatabase();
                removeConnection("VERSIONTEST");
                box(QMessageBox::Warning, nullptr, tr("Datenbankfehler"), error);
                return fail();
            }
            QSqlQuery query(test);
            query.exec("PRAGMA locking_mode = EXCLUSIVE");
            query.prepare("SELECT value FROM meta WHERE key = :fileversion");
            query.bindValue(":fileversion", "fileversion");
            QString version;
            if (query.exec() && query.next())
                version = query.value(0).toString();
            query.finish();
            newer = isNewerVersion(version);
            if (!newer)
                damaged = checkDbIntegrity(test) != QLatin1String("ok");
            test.close();
            _database = QSqlDatabase();
            test = QSqlDatabase();
            removeConnection("VERSIONTEST");
        }

        // 7. Outcome of the tests.
        if (newer) {
            box(QMessageBox::Critical, mainWindowWidget(), tr("Datei öffnen"),
                tr("Die Datei kann nicht geöffnet werden, da sie mit einer neueren Programmversion erstellt wurde."));
            return fail(&reportFailure);
        }
        if (damaged) {
            RVLShared::restoreCursor();
            int count = 0;
            const QString backup = getBackupFile4Restore(path, count);
            const QString intro = tr("Die interne Struktur der Mängel-Datenbank ist beschädigt.\nWenn Sie mit dieser "
                                     "Datenbank weiterarbeiten, drohen Datenverluste!\n");
            QMessageBox question(QMessageBox::Critical, tr("Beschädigte Datenbank-Datei"), QString(),
                                 QMessageBox::NoButton, mainWindowWidget());
            QPushButton* accept = nullptr;
            if (!backup.isEmpty()) {
                question.setText(intro
                                 + tr("Das neueste unbeschädigte Backup stammt vom %1.\nSoll dieses Backup "
                                      "wiederhergestellt werden (empfohlen)?")
                                       .arg(QLocale().toString(QFileInfo(backup).lastModified().date(),
                                                               QLocale::ShortFormat)));
                accept = question.addButton(tr("Backup wiederherstellen"), QMessageBox::AcceptRole);
            } else if (count == 0) {
                question.setText(intro + tr("Es existieren keine Backup-Dateien. Wenn sie über Sicherungskopien "
                                            "dieser Datei verfügen, stellen Sie diese wieder her.\n"));
                accept = question.addButton(tr("Abbrechen"), QMessageBox::AcceptRole);
            } else {
                question.setText(intro + tr("Die Backup-Dateien sind ebenfalls beschädigt. Wenn sie über "
                                            "Sicherungskopien dieser Datei verfügen, stellen Sie diese wieder "
                                            "her.\n"));
                accept = question.addButton(tr("Abbrechen"), QMessageBox::AcceptRole);
            }
            QPushButton* openDamaged = question.addButton(tr("Beschädigte Datei öffnen"), QMessageBox::RejectRole);
            question.setEscapeButton(openDamaged);
            RVLMessage::exec(question);
            const bool accepted = question.clickedButton() == accept;

            if (accepted && backup.isEmpty())
                return fail(&reportFailure);
            if (accepted) {
                QString renamedTo;
                QString errorText;
                if (restoreBackupFile(path, backup, renamedTo, errorText) != 0) {
                    RVLMessage::information(mainWindowWidget(), tr("Backup wiederherstellen"),
                                            tr("Die Datei konnte nicht wiederhegestellt werden.\n") + errorText);
                    return fail();
                }
                RVLMessage::information(mainWindowWidget(), tr("Backup wiederherstellen"),
                                        tr("Die Datei wurde erfolgreich wiederhergestellt und wird jetzt "
                                           "geöffnet.\nDie beschädigte Datei wurde umbenannt in %2.")
                                            .replace("%2", native(renamedTo)));
                return openProject(path, reportFailure);
            }
        }

        // 8. Copy.
        if (!RVLFileOps::copyDurably(path, workingCopy)) {
            box(QMessageBox::Critical, mainWindowWidget(), tr("Dateifehler"),
                tr("Die Working Copy Datei konnte nicht erstellt werden."));
            return fail();
        }
    }

    // A copy this open made from the project file holds nothing the user
    // wrote; when the open fails after all, it goes again, so that failed
    // attempts leave the folder as it was. A reused working copy stays.
    bool userDataWritten = false;
    const auto dropFreshCopy = [&] {
        if (reuse)
            return;
        QFile::remove(workingCopy);
        QFile::remove(workingCopy + "-journal");
        if (userDataWritten)
            QFile::remove(userData);
    };

    // 9. Access rights.
    const QFileInfo workingInfo(workingCopy);
    if (!workingInfo.isReadable() || !workingInfo.isWritable())
        QFile::setPermissions(workingCopy, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
    if (!QFileInfo(path).isWritable()) {
        box(QMessageBox::Warning, mainWindowWidget(), tr("Datei-Warnung"),
            tr("Sie haben keine Schreibrechte für die Datei %1.\nWenn Sie die Datei speichern wollen, können Sie "
               "dies nur unter einem anderen Namen oder in einen anderen Ordner.\nWählen Sie hierzu im Menü "
               "'Datei' den Menüpunkt 'Speichern unter'.")
                .arg(native(path)));
        RVLShared::setBusyCursor();
    }

    // 10. The project connection takes and keeps the exclusive lock.
    QString lockError;
    bool openFailed = false;
    if (!openWorkingCopyConnection(workingCopy, &lockError, &openFailed)) {
        RVLShared::restoreCursor();
        dropFreshCopy();
        RVLMessage::warning(nullptr, openFailed ? tr("Datenbankfehler") : QString("SQL Error"), lockError);
        return fail();
    }

    // 11. Who holds the project now.
    userDataWritten = !QFileInfo::exists(userData);
    RVLUserData::write(userData, true);

    // 12. Table test.
    if (!readTablesInfo().contains("rvl")) {
        closeConnection();
        dropFreshCopy();
        box(QMessageBox::Warning, nullptr, tr("Datenbankfehler"), tr("Tabelle RVL fehlt"));
        return fail();
    }

    // 13. Models and state.
    initModels();
    m_valid = true;
    m_newProject = false;
    m_saved = false;
    m_lastSaveFailed = false;
    m_filepath = path;
    m_filepathWorkingCopy = workingCopy;
    getFileVersion();
    modifiedProject = false;
    modifiedCompanies = false;

    // 14. Notification.
    emit projectOpened();
    mainWindowInterface()->updateProjectHeader();
    mainWindowInterface()->updateDataImportMenu();
    // The last state of an unfinished session is work the project file
    // lacks: closing asks to save it, as for any change, rather than
    // dropping it with the working copy.
    if (reuse)
        modifiedProject = true;

    // 15. The automatic update import from the linked site journal runs here
    // once the import exists.

    RVLShared::restoreCursor();
    return true;
}

bool RVLProject::openWorkingCopyConnection(const QString& workingCopy, QString* error, bool* openFailed,
                                           bool flushTestRow)
{
    *openFailed = false;
    _database = QSqlDatabase::addDatabase("QSQLITE", "RVLPROJECT");
    _database.setDatabaseName(workingCopy);
    if (!_database.open()) {
        *openFailed = true;
        *error = _database.lastError().text();
        closeConnection();
        return false;
    }
    QSqlQuery query(_database);
    query.exec("PRAGMA locking_mode = EXCLUSIVE");
    // The test row is gone again at once: its commits need not wait for
    // the disk (nor make it write out a fresh copy).
    QVariant synchronous;
    if (!flushTestRow && query.exec("PRAGMA synchronous") && query.next()) {
        synchronous = query.value(0);
        query.finish();
        query.exec("PRAGMA synchronous = OFF");
    }
    const bool written = query.exec(InsertTestRow) && query.exec(DeleteTestRow);
    if (!written)
        *error = query.lastError().text();
    query.finish();
    if (synchronous.isValid())
        query.exec(QString("PRAGMA synchronous = %1").arg(synchronous.toInt()));
    if (!written) {
        closeConnection();
        return false;
    }
    return true;
}
