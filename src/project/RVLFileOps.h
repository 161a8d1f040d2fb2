#ifndef RVLFILEOPS_H
#define RVLFILEOPS_H

// File operations that a project file is trusted to survive: copies that are
// on the disk before anyone relies on them, and renames that never replace
// a file by accident.
//
// Saving writes the working copy to a new file beside the project file,
// flushes it, and only then renames it over the project file, so that at
// every moment the project file is either the old or the new state.

#include <QString>

class QFile;

class RVLFileOps
{
public:
    RVLFileOps() = delete;

    // Copies source to a new file target (which must not exist, nor a link
    // of that name), flushes it to the disk and removes it again when any
    // step fails. A source that is no regular file is refused. *error
    // receives the system's reason.
    static bool copyDurably(const QString& source, const QString& target, QString* error = nullptr);
    // The same, without waiting for the disk: for a copy of a file that is
    // itself on the disk already, which nothing needs after a crash.
    static bool copyUnflushed(const QString& source, const QString& target, QString* error = nullptr);
    // Flushes a file's contents to the disk.
    static bool syncFile(const QString& path);
    // Flushes the folder entry list, so that renames in it survive a crash.
    static bool syncFolder(const QString& folder);
    // Removes a file's name at once and leaves freeing its blocks to a
    // thread of its own: a large file takes the file system a while.
    static bool removeFreeingLater(const QString& path);
    // Renames from to to only when nothing is named to yet. *error
    // receives the system's reason when it fails.
    static bool renameNoReplace(const QString& from, const QString& to, QString* error = nullptr);
    // Replaces to by from, in one step within one file system.
    static bool renameReplace(const QString& from, const QString& to, QString* error = nullptr);
    // Both renames move a file between file systems too (a new project's
    // working copy in a temporary folder on another disk, a project saved
    // onto a USB stick): the file is copied beside the target and flushed,
    // takes the target's name as the rename would, and only then is the
    // source removed. When the source cannot be removed, the move is undone
    // (a replaced target comes back) and fails. Within one file system a
    // rename stays a rename.
    // Makes target a second name of source, or a durable copy where the file
    // system has no hard links.
    static bool linkOrCopy(const QString& source, const QString& target);
    // True when path names a regular file, after following links. A named
    // pipe would block whoever opens it, and a device reads without end.
    static bool isRegularFile(const QString& path);
    // Opens path for reading when it is a regular file; the check is made on
    // the opened file itself, so nothing can be swapped in between.
    static bool openRegularFile(QFile& file, const QString& path);

    // A name beside path that no file has yet: path + suffix, then
    // path + suffix + "-2" and so on.
    static QString freeName(const QString& path, const QString& suffix);

    // Called at the named steps of a save; null outside tests. The crash
    // tests stop a saving child process there.
    static void (*checkpoint)(const char* step);
    static void reach(const char* step)
    {
        if (checkpoint)
            checkpoint(step);
    }

private:
    // renameNoReplace within one file system; errno EXDEV across two.
    static bool placeNoReplace(const QString& from, const QString& to);
    static bool moveAcross(const QString& from, const QString& to, bool replace, QString* error);
    static bool copyFile(const QString& source, const QString& target, bool flush, QString* error);
};

#endif // RVLFILEOPS_H
