#include "project/RVLProject.h"

#include "project/RVLGlobals.h"
#include "project/RVLMainWindowInterface.h"
#include "project/RVLFileOps.h"
#include "project/RVLMessage.h"
#include "project/RVLShared.h"
#include "project/RVLUserData.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QPushButton>
#include <QSettings>
#include <QSqlError>
#include <QSqlQuery>

#include <cerrno>
#include <cstring>

// Saving, step by step:
//   1. the project connection is closed, so the working copy is a quiet file;
//   2. the working copy is copied into a new file beside the target and
//      flushed to the disk (a full disk fails here, with nothing changed);
//   3. the working copy is opened again and its lock taken back;
//   4. the previous project file gets a second name as the newest backup,
//      and the new file is renamed over the project path in one step;
//   5. the older backups move one generation on.
// At every moment the project path holds a complete state, the old one
// until step 4 and the new one after it.
//
// Compacting writes the new file itself, with VACUUM INTO while the
// connection is still open, and flushes it; step 2 then copies that file
// for the working copy instead, and step 3 follows step 5: the copy takes
// the working copy's name, and the lock is taken, once the project file
// holds the same state. The user waits for the data to reach the disk
// once (VACUUM in place would write the file and its journal, and a save
// copy it again); not for the working copy's copy, since the project file
// already holds everything in it.

namespace {

QString native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

bool sameFile(const QString& a, const QString& b)
{
    const QString ca = QFileInfo(a).canonicalFilePath();
    return !ca.isEmpty() && ca == QFileInfo(b).canonicalFilePath();
}

} // namespace

bool RVLProject::isHeldByAnotherInstance(const QString& projectPath)
{
    const QString workingCopy = projectPath + ".workingcopy";
    QString detail;
    return QFileInfo::exists(workingCopy) && probeWorkingCopy(workingCopy, &detail) == LeftoverHeld;
}

void RVLProject::reopenWorkingCopyAfterError()
{
    QString error;
    bool openFailed = false;
    if (!openWorkingCopyConnection(m_filepathWorkingCopy, &error, &openFailed)) {
        RVLMessage::critical(mainWindowWidget(), tr("Datenbankfehler"), error);
        return;
    }
    m_valid = true;
    // A project that has no file yet stays new, so that it is saved under a name.
    m_newProject = m_filepath.isEmpty();
    initModels();
    emit projectOpened();
    mainWindowInterface()->resetDefectTableViewSelection();
}

int RVLProject::saveProject(QString path)
{
    if (!m_valid)
        return 2;

    // Save as onto the project's own file is a plain save.
    if (!path.isEmpty() && !m_filepath.isEmpty() && sameFile(path, m_filepath))
        path.clear();
    const bool saveAs = !path.isEmpty();
    const QString target = saveAs ? path : m_filepath;

    mainWindowInterface()->storeDefectTableViewSelection();
    // A working copy that refuses even this write is not written out as
    // if it held what the program wrote into it.
    QSqlError error;
    if (!setFileVersion("0.1", &error)) {
        RVLShared::tellRefusedWrite(error, mainWindowWidget(), "RVLProject", "saveProject", __LINE__);
        return 2;
    }

    if (!saveAs && projectFileWriteProtected()) {
        RVLMessage::warning(mainWindowWidget(), tr("Speicher-Fehler"),
                            tr("Sie können die Datei %1 nicht speichern, da sie keine Schreibrechte besitzen.\n"
                               "Wählen Sie im Menü 'Datei' den Menüpunkt 'Speichern unter',\num die Datei unter "
                               "einem anderen Namen oder in einen anderen Ordner zu speichern.\n")
                                .arg(native(m_filepath)));
        return 1;
    }
    if (saveAs && isHeldByAnotherInstance(target)) {
        RVLMessage::critical(mainWindowWidget(), tr("Datenbank in Bearbeitung"),
                             tr("Die Datei\n%1\nkann nicht überschrieben werden, da sie in Bearbeitung ist.")
                                 .arg(native(target)));
        return 2;
    }

    // Pictures that no photo entry or logo uses any more (their rows were
    // removed and the removal submitted) leave the file here, not earlier,
    // so that a revert can still bring a removed photo back.
    removeUnreferencedPictures();
    return writeProjectFile(target, saveAs, QString());
}

bool RVLProject::projectFileWriteProtected() const
{
    return !m_filepath.isEmpty() && QFileInfo::exists(m_filepath) && !QFileInfo(m_filepath).isWritable();
}

// Steps 1 to 5 of a save that nothing refused. With compactState set, that
// file beside the target already holds the new, compact state.
int RVLProject::writeProjectFile(const QString& target, bool saveAs, const QString& compactState)
{
    const bool compacting = !compactState.isEmpty();
    const bool modifiedBefore = modifiedProject;
    bool busy = false;
    const auto reopenAndFail = [&]() {
        reopenWorkingCopyAfterError();
        if (busy)
            RVLShared::restoreCursor();
        modifiedProject = modifiedBefore;
        m_lastSaveFailed = modifiedBefore;
        return 2;
    };

    // 1. Close the project connection.
    emit projectClosed();
    m_valid = false;
    destroyModels();
    closeConnection();
    RVLFileOps::reach("closed");

    if (target.isEmpty()) {
        QFile::remove(compactState);
        RVLMessage::critical(mainWindowWidget(), tr("interner Fehler"), tr("Dateiname fehlt."));
        return reopenAndFail();
    }
    if (!saveAs) {
        RVLShared::setBusyCursor();
        busy = true;
    }

    // 2. The new state in a new file beside the target.
    const QString folder = QFileInfo(target).absolutePath();
    const QString fresh = compacting ? compactState : RVLFileOps::freeName(target, ".saving");
    QString copyError;
    const auto reportCopyError = [&]() {
        if (busy)
            RVLShared::restoreCursor();
        busy = false;
        if (saveAs)
            RVLMessage::critical(mainWindowWidget(), tr("Dateifehler"),
                                 tr("Fehler beim Kopieren der Working Copy Datei.") + "\n" + copyError);
        else
            RVLMessage::warning(mainWindowWidget(), tr("Dateifehler"),
                                tr("Kopieren der Datei\n%1\n fehlgeschlagen.").arg(native(m_filepathWorkingCopy))
                                    + "\n" + copyError);
    };
    if (!compacting && !RVLFileOps::copyDurably(m_filepathWorkingCopy, fresh, &copyError)) {
        reportCopyError();
        return reopenAndFail();
    }
    // Compacting: the working copy's compact successor, written now so that
    // a full disk fails here, with nothing changed, but only named the
    // working copy once the project file holds the same state (step 4).
    const QString replacement = compacting ? RVLFileOps::freeName(m_filepathWorkingCopy, ".compacting") : QString();
    if (compacting && !RVLFileOps::copyUnflushed(fresh, replacement, &copyError)) {
        QFile::remove(fresh);
        reportCopyError();
        return reopenAndFail();
    }
    if (QFileInfo::exists(target))
        QFile::setPermissions(fresh, QFile::permissions(target));
    RVLFileOps::reach("copied");

    // Save as: the working copy and the user-data file move to the new name.
    QString workingCopy = m_filepathWorkingCopy;
    QString userData = m_filepathUserData;
    if (saveAs) {
        const QString newWorkingCopy = target + ".workingcopy";
        if (QFileInfo::exists(newWorkingCopy) && setAsideWorkingCopy(newWorkingCopy).isEmpty()) {
            QFile::remove(fresh);
            RVLMessage::critical(mainWindowWidget(), tr("Dateifehler"),
                                 tr("Fehler beim Kopieren der Working Copy Datei."));
            return reopenAndFail();
        }
        // Onto another disk the working copy is copied: a stick with room
        // for the new file may have none left for it.
        QString moveError;
        if (!RVLFileOps::renameNoReplace(workingCopy, newWorkingCopy, &moveError)) {
            QFile::remove(fresh);
            RVLMessage::critical(mainWindowWidget(), tr("Dateifehler"),
                                 tr("Fehler beim Kopieren der Working Copy Datei.") + "\n" + moveError);
            return reopenAndFail();
        }
        workingCopy = newWorkingCopy;
        m_filepathWorkingCopy = newWorkingCopy;
        if (!userData.isEmpty()) {
            const QString newUserData = target + ".udf";
            QString moveError;
            if (!QFile::exists(userData) || RVLFileOps::renameReplace(userData, newUserData, &moveError)) {
                userData = newUserData;
                m_filepathUserData = newUserData;
                if (!QFile::exists(userData))
                    RVLUserData::write(userData, false);
            } else {
                QFile::remove(fresh);
                RVLMessage::critical(mainWindowWidget(), tr("Dateifehler"),
                                     tr("Fehler beim Kopieren der User Data Datei.") + "\n" + moveError);
                return reopenAndFail();
            }
        }
    }

    // 3. The working copy is ours again before the files are switched; a
    // compacted one after that, when its successor has taken its name.
    QString reopenError;
    bool openFailed = false;
    bool reopened = false;
    if (!compacting) {
        reopened = openWorkingCopyConnection(workingCopy, &reopenError, &openFailed);
        RVLFileOps::reach("reopened");
    }

    // 4. Switch the project file; a failure here leaves it as it was.
    const int generations = QSettings().value("File/NumberOfBackups", 5).toInt();
    const bool keepPrevious = !saveAs && generations > 0 && QFileInfo::exists(target);
    const QString previous = keepPrevious ? RVLFileOps::freeName(target, ".previous") : QString();
    if (keepPrevious && !RVLFileOps::linkOrCopy(target, previous)) {
        QFile::remove(fresh);
        if (compacting)
            QFile::remove(replacement);
        if (busy)
            RVLShared::restoreCursor();
        busy = false;
        RVLMessage::warning(mainWindowWidget(), tr("Dateifehler"),
                            tr("Umbenennen der Backup-Datei\n%1\n fehlgeschlagen.").arg(native(backupName(target, 0))));
        return reopened ? finishFailedSave(modifiedBefore) : reopenAndFail();
    }
    RVLFileOps::reach("previous-kept");
    if (!RVLFileOps::renameReplace(fresh, target)) {
        QFile::remove(fresh);
        if (compacting)
            QFile::remove(replacement);
        if (!previous.isEmpty())
            QFile::remove(previous);
        if (busy)
            RVLShared::restoreCursor();
        busy = false;
        if (saveAs)
            RVLMessage::critical(mainWindowWidget(), tr("Dateifehler"),
                                 tr("Die Datei\n%1\nkonnte nicht gelöscht werden.").arg(native(target)));
        else
            RVLMessage::warning(mainWindowWidget(), tr("Dateifehler"),
                                tr("Kopieren der Datei\n%1\n fehlgeschlagen.").arg(native(m_filepathWorkingCopy)));
        return reopened ? finishFailedSave(modifiedBefore) : reopenAndFail();
    }
    RVLFileOps::syncFolder(folder);
    RVLFileOps::reach("switched");

    // 5. Backup generations; from here on the save has succeeded, and a
    // backup that cannot be moved is only reported.
    if (!previous.isEmpty())
        rotateBackups(target, previous, generations);
    RVLFileOps::syncFolder(folder);
    RVLFileOps::reach("rotated");
    if (compacting) {
        reopened = replaceWorkingCopy(replacement, workingCopy, target, &reopenError);
        RVLFileOps::reach("reopened");
    }
    if (busy)
        RVLShared::restoreCursor();

    m_filepath = target;
    m_lastSaveFailed = false;
    if (!reopened) {
        RVLMessage::critical(mainWindowWidget(), tr("Datenbankfehler"), reopenError);
        modifiedProject = modifiedBefore;
        return 2;
    }

    if (m_filepathUserData.isEmpty()) {
        m_filepathUserData = target + ".udf";
        RVLUserData::write(m_filepathUserData, false);
    }
    m_valid = true;
    m_newProject = false;
    m_saved = true;
    initModels();
    emit projectOpened();
    mainWindowInterface()->resetDefectTableViewSelection();
    modifiedProject = false;
    return 0;
}

// After a compaction, once the project file holds the compact state: its
// copy takes the working copy's place and is opened. Nothing waits for that
// copy to reach the disk. The project file holds all it holds, and an
// unfinished working copy left by a crash fails the check at the next
// opening and is set aside, never used. The old copy goes first and the new
// one gets its name by a link, not by a rename over it: replacing a file
// makes the file system write the new one out at once, and so would the
// flushing commit of the lock's test row.
bool RVLProject::replaceWorkingCopy(const QString& replacement, const QString& workingCopy, const QString& target,
                                    QString* error)
{
    if (!RVLFileOps::removeFreeingLater(workingCopy) || !RVLFileOps::renameNoReplace(replacement, workingCopy)) {
        QFile::remove(replacement);
        // The old copy, if still there, holds the same state, only not
        // compacted; without it a copy of the project file takes its place.
        if (!QFileInfo::exists(workingCopy))
            RVLFileOps::copyDurably(target, workingCopy);
    }
    RVLFileOps::reach("workingcopy-replaced");
    bool openFailed = false;
    return openWorkingCopyConnection(workingCopy, error, &openFailed, false);
}

// The connection is open again but the project file was not switched.
int RVLProject::finishFailedSave(bool modifiedBefore)
{
    m_valid = true;
    m_newProject = m_filepath.isEmpty();
    initModels();
    emit projectOpened();
    mainWindowInterface()->resetDefectTableViewSelection();
    modifiedProject = modifiedBefore;
    m_lastSaveFailed = modifiedBefore;
    return 2;
}

void RVLProject::rotateBackups(const QString& target, const QString& previous, int generations)
{
    const auto warnDelete = [](const QString& file) {
        RVLMessage::warning(mainWindowWidget(), tr("Dateifehler"),
                            tr("Löschen der Backup-Datei\n%1\n fehlgeschlagen.").arg(native(file)));
    };
    const auto warnRename = [](const QString& file) {
        RVLMessage::warning(mainWindowWidget(), tr("Dateifehler"),
                            tr("Umbenennen der Backup-Datei\n%1\n fehlgeschlagen.").arg(native(file)));
    };

    if (m_saved) {
        // Saved before in this session: only the newest backup is replaced.
        const QString newest = backupName(target, 0);
        if (QFileInfo::exists(newest) && !RVLFileOps::removeFreeingLater(newest))
            warnDelete(newest);
    } else {
        const QString oldest = backupName(target, generations - 1);
        if (QFileInfo::exists(oldest) && !RVLFileOps::removeFreeingLater(oldest))
            warnDelete(oldest);
        for (int k = generations - 1; k >= 1; --k) {
            const QString from = backupName(target, k - 1);
            if (QFileInfo::exists(from) && !RVLFileOps::renameNoReplace(from, backupName(target, k)))
                warnRename(from);
        }
    }
    // A previous state that cannot become the newest backup stays where it
    // is rather than being thrown away.
    if (!RVLFileOps::renameNoReplace(previous, backupName(target, 0)))
        warnRename(backupName(target, 0));
}

// --- compaction -----------------------------------------------------------------------

QString RVLProject::sizeText(qint64 bytes)
{
    if (bytes >= 1024000)
        return QString("%1 MB").arg(bytes / 1024000);
    return QString("%1 KB").arg(bytes / 1024);
}

bool RVLProject::sizeWentDown(const QString& before, const QString& after)
{
    const bool beforeMB = before.endsWith("MB");
    const bool afterMB = after.endsWith("MB");
    if (beforeMB && !afterMB)
        return true;
    if (beforeMB != afterMB)
        return false;
    return after.split(' ').first().toLongLong() < before.split(' ').first().toLongLong();
}

void RVLProject::compactDB(bool silent)
{
    if (!m_valid)
        return;
    const QString title = tr("Datenbank bereinigen");
    if (!silent && (m_newProject || m_filepath.isEmpty())) {
        RVLMessage::information(mainWindowWidget(), title,
                                tr("Das Projekt wurde noch nicht gespeichert.\nSpeichern Sie es zuerst unter einem "
                                   "Namen, dann kann die Datenbank bereinigt werden."));
        return;
    }

    RVLShared::setBusyCursor();
    const QIcon icon(":/RVLMainWindow/Resources/icon-datei-datenbank.ico");
    QMessageBox progress(QMessageBox::NoIcon, title,
                         tr("Die Datenbank wird jetzt bereinigt.\nDieser Vorgang kann für größere Datenbanken "
                            "mehrere Minuten dauern.\n\nUnterbrechen Sie diesen Vorgang nicht und schalten Sie "
                            "den Computer nicht aus.\n"),
                         QMessageBox::NoButton, mainWindowWidget());
    if (!silent) {
        progress.setWindowIcon(icon);
        QPushButton* nothing = progress.addButton(QString(), QMessageBox::AcceptRole);
        nothing->setMaximumHeight(0);
        progress.setWindowModality(Qt::NonModal);
        progress.show();
        // The pause below blocks painting: the box must be on screen with
        // its text before it, not as an empty frame.
        RVLShared::paintNow(&progress);
        mainWindowInterface()->mySleep(5000);
    }

    const QString before = sizeText(QFileInfo(m_filepathWorkingCopy).size());
    // A project file that cannot be written keeps its size; only the
    // working copy is compacted then, in place, and the save says why.
    const bool intoNewFile = !silent && !projectFileWriteProtected();
    QString compactState;
    if (intoNewFile) {
        // What a save changes in the working copy before it is written out.
        mainWindowInterface()->storeDefectTableViewSelection();
        QSqlError error;
        if (!setFileVersion("0.1", &error)) {
            progress.hide();
            RVLShared::tellRefusedWrite(error, mainWindowWidget(), "RVLProject", "compactDB", __LINE__);
            return;
        }
        removeUnreferencedPictures();
        compactState = RVLFileOps::freeName(m_filepath, ".saving");
    }
    // VACUUM refuses to run while a model still reads its rows lazily.
    finishModelQueries();
    QSqlQuery vacuum(_database);
    bool vacuumed;
    QString vacuumError;
    if (intoNewFile) {
        // The new file is flushed before anything relies on it.
        RVLFileOps::reach("compacting");
        vacuum.prepare("VACUUM INTO :file");
        vacuum.bindValue(":file", compactState);
        vacuumed = vacuum.exec();
        vacuumError = vacuum.lastError().text();
        vacuum.finish();
        if (vacuumed && !RVLFileOps::syncFile(compactState)) {
            vacuumed = false;
            vacuumError = QString::fromLocal8Bit(std::strerror(errno));
        }
        if (!vacuumed)
            QFile::remove(compactState);
        else
            RVLFileOps::reach("compacted");
    } else {
        vacuumed = vacuum.exec("VACUUM");
        vacuumError = vacuum.lastError().text();
    }
    if (!vacuumed && !silent) {
        progress.hide();
        QApplication::processEvents();
        RVLShared::restoreCursor();
        RVLMessage::warning(nullptr, "SQL Error", vacuumError);
        RVLMessage::critical(mainWindowWidget(), title,
                             tr("Aufgrund eines SQL-Fehlers konnte die Datenbank nicht bereinigt werden."));
        return;
    }
    if (!silent) {
        progress.hide();
        QApplication::processEvents();
    }
    const QString after = sizeText(QFileInfo(intoNewFile ? compactState : m_filepathWorkingCopy).size());

    if (!silent) {
        const int saved = intoNewFile ? writeProjectFile(m_filepath, false, compactState) : saveProject(QString());
        if (saved != 0) {
            // The working copy may be compact, the project file is not: say
            // so, and leave the project marked as changed.
            RVLShared::restoreCursor();
            RVLMessage::critical(mainWindowWidget(), title,
                                 tr("Beim Speichern des Projekts ist ein Fehler aufgetreten!\nDie Datenbank konnte "
                                    "nicht bereinigt werden.\n"));
            QApplication::processEvents();
            return;
        }
    }
    modifiedProject = false;
    RVLShared::restoreCursor();
    if (!silent) {
        QMessageBox done(QMessageBox::Information, title,
                         sizeWentDown(before, after)
                             ? tr("Die Datenbank wurde erfolgreich bereinigt.\nDie Dateigröße wurde von %1 auf %2 "
                                  "reduziert.")
                                   .arg(before, after)
                             : tr("Die Datenbank wurde erfolgreich bereinigt.\n"),
                         QMessageBox::Ok, mainWindowWidget());
        done.setWindowIcon(icon);
        RVLMessage::exec(done);
    }
}
