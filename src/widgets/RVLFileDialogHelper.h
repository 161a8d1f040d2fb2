#ifndef RVLFILEDIALOGHELPER_H
#define RVLFILEDIALOGHELPER_H

// The open and save dialogs of the program, each started in the folder that
// was last used for its kind. Kinds 1 to 7 remember their folder in the
// settings group "FileDialogPaths", so it survives restarts; kind 0 stands
// for the general folder and stores nothing.
//
// The general folder is "currentDirectory" when that is set, else the
// documents folder when it exists, else the home folder. Remembered folders
// are read afresh for every dialog and handed on without testing that they
// still exist: the dialog falls back by itself.

#include <QDir>
#include <QFileDialog>
#include <QString>
#include <QStringList>

class QWidget;

class RVLFileDialogHelper
{
public:
    enum RVLFileDialogType {
        DefaultPath = 0,
        DBOpenPath = 1,
        DBSavePath = 2,
        ImageAddPath = 3,
        ImageAddDirectoryPath = 4,
        PlanAddPath = 5,
        LogoAddPath = 6,
        PDFPath = 7
    };

    static QString getOpenFileName(QWidget* parent, const QString& caption, const QString& dir,
                                   const QString& filter, QString* selectedFilter, QFileDialog::Options options,
                                   RVLFileDialogType kind);
    static QStringList getOpenFileNames(QWidget* parent, const QString& caption, const QString& dir,
                                        const QString& filter, QString* selectedFilter,
                                        QFileDialog::Options options, RVLFileDialogType kind);
    static QString getSaveFileName(QWidget* parent, const QString& caption, const QString& dir,
                                   const QString& filter, QString* selectedFilter, QFileDialog::Options options,
                                   RVLFileDialogType kind);
    static QString getExistingDirectory(QWidget* parent, const QString& caption, QFileDialog::Options options,
                                        RVLFileDialogType kind);
    static QString getExistingDirectory(QWidget* parent, const QString& caption, const QString& dir,
                                        QFileDialog::Options options, RVLFileDialogType kind);

    // The user's documents folder, or the home folder where there is none.
    static QString documentsDirectory();
    // The folder in which a dialog of the kind starts.
    static QDir getDirectory(RVLFileDialogType kind);
    // The general folder: the one set by setDirectory(path) in this run, or
    // the general folder from the settings.
    static QDir getDirectory();
    // Remembers the folder of path (or path itself when it is a folder) for
    // kinds 1 to 7; an empty path, kind 0 and unknown kinds store nothing.
    static void setDirectory(const QString& path, RVLFileDialogType kind, bool pathIsDirectory);
    // Remembers the general folder: the folder of an existing file or an
    // existing folder; anything else keeps the folder remembered so far.
    static void setDirectory(const QString& path);

private:
    RVLFileDialogHelper() = delete;

    static QString generalDirectory();
    // Where a dialog of the kind starts: its folder, joined with dir unless
    // dir is null.
    static QString startPath(RVLFileDialogType kind, const QString& dir);
    // The key of the kind in "FileDialogPaths"; empty for kind 0 and values
    // outside 1 to 7.
    static QString settingsKey(RVLFileDialogType kind);

    static QString directory;
};

#endif // RVLFILEDIALOGHELPER_H
