/*
 * Finds the newest project backup that still passes a database check and puts it in the place of a
 * damaged project file. The search walks the generation names from newest to oldest and returns a
 * path, or a null string when none is sound. The restore takes such a path, keeps the damaged file
 * under an ERROR name and reports by return code: 0 done, 1 no path, 2 project file absent, 3
 * damaged file not kept, 4 backup not put in place.
 */
#include "project/RVLProject.h"

#include "project/RVLFileOps.h"
#include "project/RVLShared.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QSqlDatabase>

// Saving rotates backups under these same names, so both sides must agree: for a.rvp, generation 0
// is a.rvp.bak, 3 is a.rvp.03.bak and 12 is a.rvp.12.bak.
QString RVLProject::backupName(const QString& path, int generation)
{
    if (generation == 0)
        return QString("%1.bak").arg(path);
    if (generation < 10)
        return QString("%1.0%2.bak").arg(path).arg(generation);
    return QString("%1.%2.bak").arg(path).arg(generation);
}

QString RVLProject::getBackupFile4Restore(QString path, int& count)
{
    // Counts the backups looked at, the sound one included; generations after it are not counted.
    count = 0;
    // A setting of 3 still searches eight names, so backups kept under a larger setting are found;
    // 12 searches generations 0 to 11.
    const int generations = qMax(QSettings().value("File/NumberOfBackups", 8).toInt(), 8);
    for (int i = 0; i < generations; ++i) {
        const QString name = backupName(path, i);
        if (!QFileInfo::exists(name))
            continue;
        ++count;
        bool sound = false;
        {
            QSqlDatabase test = QSqlDatabase::addDatabase("QSQLITE", "BCKTEST");
            test.setDatabaseName(name);
            if (test.open()) {
                sound = checkDbIntegrity(test) == QLatin1String("ok");
                test.close();
            }
        }
        // Qt wants no QSqlDatabase object left on a connection when it is removed, hence the inner
        // block that ends test first.
        QSqlDatabase::removeDatabase("BCKTEST");
        if (sound)
            return name;
    }
    return QString();
}

int RVLProject::restoreBackupFile(QString path, QString backup, QString& renamedTo, QString& errorText)
{
    errorText.clear();
    renamedTo.clear();
    if (path.isEmpty())
        return 1;
    if (!QFileInfo::exists(path))
        return 2;
    RVLShared::setBusyCursor();

    // Name for the damaged file: Haus.ERROR.rvp, Haus.ERROR.01.rvp, ...
    const QFileInfo info(path);
    const QString fileName = info.fileName();
    const int dot = fileName.lastIndexOf('.');
    const QString suffix = dot < 0 ? QString() : fileName.mid(dot + 1);
    const QString stem = path.left(path.size() - suffix.size() - (dot < 0 ? 0 : 1)) + (dot < 0 ? "" : ".");
    renamedTo = stem + "ERROR." + suffix;
    // exists() follows links and is false for a dangling one, so links are asked for separately to
    // keep their names from being taken.
    for (int i = 1; QFileInfo::exists(renamedTo) || QFileInfo(renamedTo).isSymLink(); ++i) {
        renamedTo = i < 10 ? QString("%1ERROR.0%2.%3").arg(stem).arg(i).arg(suffix)
                           : QString("%1ERROR.%2.%3").arg(stem).arg(i).arg(suffix);
    }

    // The backup is copied beside the damaged file first, so that the
    // project path never stands empty: only a finished copy takes its place.
    const QString copy = RVLFileOps::freeName(path, ".restoring");
    if (!RVLFileOps::copyDurably(backup, copy)) {
        errorText = tr("Fehler beim Kopieren der Backup-Datei %1.").arg(QFileInfo(backup).fileName());
        renamedTo.clear();
        RVLShared::restoreCursor();
        return 4;
    }
    if (!RVLFileOps::linkOrCopy(path, renamedTo)) {
        QFile::remove(copy);
        errorText = tr("Die Datei %1 konnte nicht in %2 umbenannt werden.")
                        .arg(fileName, QFileInfo(renamedTo).fileName());
        RVLShared::restoreCursor();
        return 3;
    }
    // Until this rename the project path holds the damaged file, so on failure dropping the two
    // extra names restores the starting state.
    if (!RVLFileOps::renameReplace(copy, path)) {
        QFile::remove(copy);
        QFile::remove(renamedTo);
        errorText = tr("Fehler beim Kopieren der Backup-Datei %1.").arg(QFileInfo(backup).fileName());
        renamedTo.clear();
        RVLShared::restoreCursor();
        return 4;
    }
    RVLFileOps::syncFolder(info.path());
    RVLShared::restoreCursor();
    return 0;
}
