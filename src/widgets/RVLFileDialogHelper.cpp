/*
 * Wraps Qt's static file dialogs so that each starts in a remembered folder and stores the folder
 * of what was picked. The dialog functions follow one path: startPath() joins the kind's folder
 * with the caller's dir, Qt's dialog runs, and setDirectory() writes the result to the settings.
 * The general folder is the fallback for a kind with nothing stored; picking a file reads it but
 * does not change it, which only setDirectory(path) does.
 */
#include "RVLFileDialogHelper.h"

#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace {

const char* const GROUP = "FileDialogPaths";
const char* const KEY_GENERAL = "currentDirectory";

} // namespace

// Stays null until setDirectory(path) is given something that exists; from then on getDirectory()
// answers from it without reading the settings.
QString RVLFileDialogHelper::directory;

// These strings are the names under which the folders lie in the user's settings, so renaming one
// loses the folder remembered under it.
QString RVLFileDialogHelper::settingsKey(RVLFileDialogType kind)
{
    switch (kind) {
    case DBOpenPath:
        return "DBOpenPath";
    case DBSavePath:
        return "DBSavePath";
    case ImageAddPath:
        return "ImageAddPath";
    case ImageAddDirectoryPath:
        return "ImageAddDirectoryPath";
    case PlanAddPath:
        return "PlanAddPath";
    case LogoAddPath:
        return "LogoAddPath";
    case PDFPath:
        return "PDFPath";
    case DefaultPath:
        break;
    }
    return QString();
}

QString RVLFileDialogHelper::documentsDirectory()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The system may name a documents folder that does not exist on disk, hence the test for a
    // real directory.
    if (!documents.isEmpty() && QFileInfo(documents).isDir())
        return documents;
    return QDir::homePath();
}

QString RVLFileDialogHelper::generalDirectory()
{
    QSettings settings;
    if (settings.contains(KEY_GENERAL))
        return settings.value(KEY_GENERAL).toString();
    return documentsDirectory();
}

QDir RVLFileDialogHelper::getDirectory(RVLFileDialogType kind)
{
    // Read before the group is opened, since the general key lies outside it; the result is then
    // the default for a kind with nothing stored.
    QString path = generalDirectory();
    const QString key = settingsKey(kind);
    if (!key.isEmpty()) {
        QSettings settings;
        settings.beginGroup(GROUP);
        path = settings.value(key, path).toString();
    }
    return QDir(QDir::toNativeSeparators(path));
}

QDir RVLFileDialogHelper::getDirectory()
{
    if (!directory.isNull())
        return QDir(directory);
    return QDir(generalDirectory());
}

void RVLFileDialogHelper::setDirectory(const QString& path, RVLFileDialogType kind, bool pathIsDirectory)
{
    if (path.isEmpty())
        return;
    const QString key = settingsKey(kind);
    if (key.isEmpty())
        return;
    const QFileInfo info(path);
    QSettings settings;
    settings.beginGroup(GROUP);
    // A picked file /plans/a.png stores /plans; a picked folder /plans is stored whole, where
    // absolutePath() would give its parent.
    settings.setValue(key, pathIsDirectory ? info.absoluteFilePath() : info.absolutePath());
}

void RVLFileDialogHelper::setDirectory(const QString& path)
{
    if (path.isEmpty())
        return;
    const QFileInfo info(path);
    if (info.isDir())
        directory = path;
    else if (info.exists())
        directory = info.absolutePath();
    // A path that names nothing must not store an empty general folder,
    // which would send every dialog to the working folder.
    if (!directory.isNull())
        QSettings().setValue(KEY_GENERAL, directory);
}

QString RVLFileDialogHelper::startPath(RVLFileDialogType kind, const QString& dir)
{
    const QString folder = getDirectory(kind).absolutePath();
    // With the folder /out, a dir of a.pdf gives /out/a.pdf, so a caller can propose a file name;
    // an absolute dir replaces the folder altogether.
    return dir.isNull() ? folder : QDir(folder).absoluteFilePath(dir);
}

QString RVLFileDialogHelper::getOpenFileName(QWidget* parent, const QString& caption, const QString& dir,
                                             const QString& filter, QString* selectedFilter,
                                             QFileDialog::Options options, RVLFileDialogType kind)
{
    const QString file =
        QFileDialog::getOpenFileName(parent, caption, startPath(kind, dir), filter, selectedFilter, options);
    // A cancelled dialog returns a null string, which setDirectory() ignores, so the folder
    // remembered before stays.
    setDirectory(file, kind, false);
    return file;
}

QStringList RVLFileDialogHelper::getOpenFileNames(QWidget* parent, const QString& caption, const QString& dir,
                                                  const QString& filter, QString* selectedFilter,
                                                  QFileDialog::Options options, RVLFileDialogType kind)
{
    const QStringList files =
        QFileDialog::getOpenFileNames(parent, caption, startPath(kind, dir), filter, selectedFilter, options);
    // The first file stands for the whole selection; the list is empty after a cancel, and first()
    // must not be called then.
    if (!files.isEmpty())
        setDirectory(files.first(), kind, false);
    return files;
}

QString RVLFileDialogHelper::getSaveFileName(QWidget* parent, const QString& caption, const QString& dir,
                                             const QString& filter, QString* selectedFilter,
                                             QFileDialog::Options options, RVLFileDialogType kind)
{
    const QString file =
        QFileDialog::getSaveFileName(parent, caption, startPath(kind, dir), filter, selectedFilter, options);
    setDirectory(file, kind, false);
    return file;
}

QString RVLFileDialogHelper::getExistingDirectory(QWidget* parent, const QString& caption,
                                                  QFileDialog::Options options, RVLFileDialogType kind)
{
    return getExistingDirectory(parent, caption, QString(), options, kind);
}

QString RVLFileDialogHelper::getExistingDirectory(QWidget* parent, const QString& caption, const QString& dir,
                                                  QFileDialog::Options options, RVLFileDialogType kind)
{
    const QString folder = QFileDialog::getExistingDirectory(parent, caption, startPath(kind, dir), options);
    setDirectory(folder, kind, true);
    return folder;
}
