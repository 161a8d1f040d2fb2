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
    const auto fail = [error](int code) {
        if (error)
            *error = QString::fromLocal8Bit(std::strerror(code));
        return false;
    };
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

bool RVLFileOps::renameNoReplace(const QString& from, const QString& to)
{
    // A hard link fails when the name is taken, which a plain rename would
    // silently replace.
    if (::link(encoded(from).constData(), encoded(to).constData()) == 0) {
        ::unlink(encoded(from).constData());
        return true;
    }
    if (errno == EEXIST)
        return false;
    if (QFileInfo::exists(to) || QFileInfo(to).isSymLink())
        return false;
    return ::rename(encoded(from).constData(), encoded(to).constData()) == 0;
}

bool RVLFileOps::renameReplace(const QString& from, const QString& to)
{
    return ::rename(encoded(from).constData(), encoded(to).constData()) == 0;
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
