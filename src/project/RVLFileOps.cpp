#include "project/RVLFileOps.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <thread>
#include <vector>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

void (*RVLFileOps::checkpoint)(const char* step) = nullptr;

namespace {

QByteArray encoded(const QString& path)
{
    return QFile::encodeName(path);
}

// False, with the system's reason for the error code in *error.
bool failWith(int code, QString* error)
{
    if (error)
        *error = QString::fromLocal8Bit(std::strerror(code));
    return false;
}

bool writeAll(int fd, const char* data, ssize_t size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size_t(size));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        size -= written;
    }
    return true;
}

// Opens a file for reading without waiting for a writer (a named pipe
// would block the open) and keeps the descriptor only for a regular file.
int openRegular(const QString& path)
{
    const int fd = ::open(encoded(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return -1;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        errno = EINVAL;
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

bool syncOpened(const QString& path, int flags)
{
    const int fd = ::open(encoded(path).constData(), O_RDONLY | O_CLOEXEC | flags);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// Flushes a folder's entries; true also where the file system keeps no
// such flush (it writes its entries at once or not at all).
bool syncFolderEntries(const QString& folder)
{
    const int fd = ::open(encoded(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return errno == EACCES;
    const bool ok = ::fsync(fd) == 0 || errno == EINVAL || errno == EOPNOTSUPP || errno == ENOTSUP;
    const int code = errno;
    ::close(fd);
    errno = code;
    return ok;
}

} // namespace

bool RVLFileOps::isRegularFile(const QString& path)
{
    struct stat st;
    return ::stat(encoded(path).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

bool RVLFileOps::openRegularFile(QFile& file, const QString& path)
{
    const int fd = openRegular(path);
    if (fd < 0)
        return false;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    return true;
}

bool RVLFileOps::copyDurably(const QString& source, const QString& target, QString* error)
{
    return copyFile(source, target, true, error);
}

bool RVLFileOps::copyUnflushed(const QString& source, const QString& target, QString* error)
{
    return copyFile(source, target, false, error);
}

bool RVLFileOps::copyFile(const QString& source, const QString& target, bool flush, QString* error)
{
    const auto fail = [error](int code) { return failWith(code, error); };
    const int in = openRegular(source);
    if (in < 0)
        return fail(errno);
    const int out = ::open(encoded(target).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (out < 0) {
        const int code = errno;
        ::close(in);
        return fail(code);
    }
    const auto abandon = [&](int code) {
        ::close(in);
        ::close(out);
        ::unlink(encoded(target).constData());
        return fail(code);
    };

    // The kernel copies without passing the data through this process where
    // it can; otherwise the bytes go through a buffer.
    bool first = true;
    bool kernelCopy = true;
    while (kernelCopy) {
        const ssize_t copied = ::copy_file_range(in, nullptr, out, nullptr, 1 << 20, 0);
        if (copied < 0) {
            if (errno == EINTR)
                continue;
            if (errno != EXDEV && errno != ENOSYS && errno != EOPNOTSUPP && errno != EINVAL)
                return abandon(errno);
            kernelCopy = false;
            break;
        }
        if (copied == 0)
            break;
        if (first) {
            reach("copy-started");
            first = false;
        }
    }
    static const size_t ChunkSize = 1 << 20;
    std::vector<char> buffer(kernelCopy ? 0 : ChunkSize);
    while (!kernelCopy) {
        const ssize_t got = ::read(in, buffer.data(), ChunkSize);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return abandon(errno);
        }
        if (got == 0)
            break;
        if (!writeAll(out, buffer.data(), got))
            return abandon(errno);
        if (first) {
            reach("copy-started");
            first = false;
        }
    }
    if (flush && ::fsync(out) != 0)
        return abandon(errno);
    ::close(in);
    if (::close(out) != 0) {
        const int code = errno;
        ::unlink(encoded(target).constData());
        return fail(code);
    }
    // Keep the source's permissions apart from the bits that only its owner
    // should have had anyway.
    struct stat st;
    if (::stat(encoded(source).constData(), &st) == 0)
        ::chmod(encoded(target).constData(), st.st_mode & 0666);
    return true;
}

bool RVLFileOps::syncFile(const QString& path)
{
    return syncOpened(path, O_NOFOLLOW);
}

bool RVLFileOps::syncFolder(const QString& folder)
{
    return syncOpened(folder, O_DIRECTORY);
}

bool RVLFileOps::removeFreeingLater(const QString& path)
{
    const QByteArray name = encoded(path);
    // Opened first, the file outlives its name until the descriptor is
    // closed; the file system frees its blocks then, in that thread.
    const int fd = ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (::unlink(name.constData()) != 0) {
        const int code = errno;
        if (fd >= 0)
            ::close(fd);
        errno = code;
        return false;
    }
    if (fd >= 0)
        std::thread([fd] { ::close(fd); }).detach();
    return true;
}

bool RVLFileOps::placeNoReplace(const QString& from, const QString& to)
{
    const QByteArray source = encoded(from);
    const QByteArray target = encoded(to);
    // A hard link fails when the name is taken, which a plain rename would
    // silently replace.
    if (::link(source.constData(), target.constData()) == 0) {
        if (::unlink(source.constData()) == 0)
            return true;
        // The file keeps the one name it had rather than two.
        const int code = errno;
        ::unlink(target.constData());
        errno = code;
        return false;
    }
    if (errno == EEXIST || errno == EXDEV)
        return false;
    // A file system without hard links.
    if (QFileInfo::exists(to) || QFileInfo(to).isSymLink()) {
        errno = EEXIST;
        return false;
    }
    return ::rename(source.constData(), target.constData()) == 0;
}

bool RVLFileOps::renameNoReplace(const QString& from, const QString& to, QString* error)
{
    if (placeNoReplace(from, to))
        return true;
    if (errno == EXDEV)
        return moveAcross(from, to, false, error);
    return failWith(errno, error);
}

bool RVLFileOps::renameReplace(const QString& from, const QString& to, QString* error)
{
    if (::rename(encoded(from).constData(), encoded(to).constData()) == 0)
        return true;
    if (errno == EXDEV)
        return moveAcross(from, to, true, error);
    return failWith(errno, error);
}

bool RVLFileOps::moveAcross(const QString& from, const QString& to, bool replace, QString* error)
{
    // A taken name refuses the move before a large file is copied in vain;
    // placing the copy checks again.
    if (!replace && (QFileInfo::exists(to) || QFileInfo(to).isSymLink())) {
        errno = EEXIST;
        return failWith(errno, error);
    }
    const QString folder = QFileInfo(to).absolutePath();
    const QString moving = freeName(to, ".moving");
    if (!copyDurably(from, moving, error))
        return false;
    const auto undo = [&](const QString& kept, bool placed) {
        const int code = errno;
        if (!kept.isEmpty())
            ::rename(encoded(kept).constData(), encoded(to).constData());
        else if (placed)
            ::unlink(encoded(to).constData());
        ::unlink(encoded(moving).constData());
        syncFolderEntries(folder);
        errno = code;
        return failWith(errno, error);
    };

    // A file that the move replaces keeps a second name until the source is
    // gone, so that it can come back.
    QString kept;
    if (replace && (QFileInfo::exists(to) || QFileInfo(to).isSymLink())) {
        kept = freeName(to, ".replaced");
        if (!linkOrCopy(to, kept))
            return undo(QString(), false);
    }
    const bool placed = replace ? ::rename(encoded(moving).constData(), encoded(to).constData()) == 0
                                : placeNoReplace(moving, to);
    if (!placed) {
        const int code = errno;
        if (!kept.isEmpty())
            ::unlink(encoded(kept).constData());
        errno = code;
        return undo(QString(), false);
    }
    // The new name is on the disk before the only other copy goes.
    if (!syncFolderEntries(folder) || ::unlink(encoded(from).constData()) != 0)
        return undo(kept, true);
    if (!kept.isEmpty())
        ::unlink(encoded(kept).constData());
    // Should the removal be lost in a crash, the source only comes back
    // beside a complete copy: nothing to undo any more.
    syncFolderEntries(QFileInfo(from).absolutePath());
    return true;
}

bool RVLFileOps::linkOrCopy(const QString& source, const QString& target)
{
    if (::link(encoded(source).constData(), encoded(target).constData()) == 0)
        return true;
    if (errno == EEXIST)
        return false;
    return copyDurably(source, target);
}

QString RVLFileOps::freeName(const QString& path, const QString& suffix)
{
    QString name = path + suffix;
    for (int i = 2; QFileInfo::exists(name) || QFileInfo(name).isSymLink(); ++i)
        name = QString("%1%2-%3").arg(path, suffix).arg(i);
    return name;
}
