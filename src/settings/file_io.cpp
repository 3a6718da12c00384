// SPDX-License-Identifier: GPL-3.0-or-later
// QFile, QSaveFile and QLockFile would be the natural tools, but each falls short here:
// they take the path as a QString and cannot name a directory that is not valid UTF-8;
// QSaveFile's temporary name (the file name plus seven characters) does not fit beside a
// name of 250 characters, it offers no way to recognise its leftovers, and it gives the new
// file the saving user as owner; and QLockFile waits for lock files it cannot judge
// (garbage, a directory, another live process's id) and removes lock files it did not make.
#include "settings/file_io.h"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QThread>
#include <algorithm>
#include <chrono>

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "settings/native_path.h"

namespace vantoro::settings_io {

namespace {

// How long a save waits for another copy of the program that is saving the same file: a save
// takes milliseconds.
constexpr auto LockWait = std::chrono::milliseconds(250);
// A temporary file older than this belongs to no running save.
constexpr int LeftoverAgeSeconds = 60;
constexpr int SuffixLength = 6;
// A file name no person gives a file: hidden, a marker, a hash of the settings file's name (so
// that two settings files in one folder never take each other's), a random part, ".tmp".
constexpr char TemporaryMarker[] = ".~vantoro-save-";
constexpr char TemporaryEnd[] = ".tmp";
constexpr int HashLength = 16;

// The directory part (at least "/" or ".") and the last component of a path.
struct Split {
    QByteArray dir, name;
};
Split split(const QByteArray &path)
{
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0)
        return {QByteArrayLiteral("."), path};
    return {slash == 0 ? QByteArrayLiteral("/") : path.left(slash), path.mid(slash + 1)};
}

// The directory, open for the *at calls; -1 on failure.
int openDirectory(const QByteArray &dir)
{
    return ::open(dir.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

class Fd
{
public:
    explicit Fd(int fd = -1) : m_fd(fd) {}
    ~Fd()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Fd(const Fd &) = delete;
    Fd &operator=(const Fd &) = delete;
    int get() const { return m_fd; }
    void reset(int fd)
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = fd;
    }
    int release()
    {
        const int fd = m_fd;
        m_fd = -1;
        return fd;
    }

private:
    int m_fd;
};

long nameMax(int dirFd)
{
    const long n = ::fpathconf(dirFd, _PC_NAME_MAX);
    return n > 0 ? n : 255;
}

// The stem of the lock name: the file name itself where "<name>.lock" still fits the file
// system's name limit, else a short name made from it, the same for every copy of the program.
QByteArray lockStemFor(const QByteArray &name, int dirFd)
{
    if (name.size() + 1 + SuffixLength <= nameMax(dirFd))
        return name;
    return ".vantoro-" + QCryptographicHash::hash(name, QCryptographicHash::Sha1).toHex().left(16);
}

QByteArray temporaryPrefix(const QByteArray &name)
{
    return TemporaryMarker + QCryptographicHash::hash(name, QCryptographicHash::Sha1).toHex().left(HashLength) + '-';
}

bool isTemporaryName(const QByteArray &entry, const QByteArray &prefix)
{
    const qsizetype endLength = qsizetype(sizeof TemporaryEnd - 1);
    if (entry.size() != prefix.size() + SuffixLength + endLength || !entry.startsWith(prefix)
        || !entry.endsWith(TemporaryEnd))
        return false;
    for (qsizetype i = prefix.size(); i < prefix.size() + SuffixLength; ++i) {
        const char c = entry.at(i);
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
            return false;
    }
    return true;
}

bool writeAll(int fd, const QByteArray &bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

QString lastError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

// A symbolic link is replaced by its target, as an editor saving through it would do.
QByteArray resolved(const QByteArray &path)
{
    struct stat st;
    if (::lstat(path.constData(), &st) != 0 || !S_ISLNK(st.st_mode))
        return path;
    char *real = ::realpath(path.constData(), nullptr);
    if (!real)
        return path;
    const QByteArray target(real);
    std::free(real);
    return target;
}

bool writeAllAt(int fd, const char *data, qsizetype size, off_t offset)
{
    while (size > 0) {
        const ssize_t n = ::pwrite(fd, data, size_t(size), offset);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = ENOSPC;
            return false;
        }
        data += n;
        size -= n;
        offset += n;
    }
    return true;
}

bool readAllAt(int fd, QByteArray &bytes, qsizetype size)
{
    bytes.resize(size);
    qsizetype done = 0;
    while (done < size) {
        const ssize_t n = ::pread(fd, bytes.data() + done, size_t(size - done), off_t(done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

// Overwrites the file itself: the fallback where it cannot be replaced. The old text is kept
// until the new one is sure to fit: what grows the file is written first, beyond the old end,
// and taken away again when the disk is full; only then are the old bytes overwritten. Should
// that still fail, the old text is put back.
WriteResult overwrite(int dirFd, const QByteArray &name, const QByteArray &bytes, const QString &reason)
{
    WriteResult r;
    Fd fd(::openat(dirFd, name.constData(), O_RDWR | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
    struct stat st;
    QByteArray old;
    if (fd.get() < 0 || ::fstat(fd.get(), &st) != 0) {
        r.error = lastError();
        return r;
    }
    if (!S_ISREG(st.st_mode) || st.st_size > MaxFileSize) {
        r.error = QStringLiteral("it is not a plain file");
        return r;
    }
    if (!readAllAt(fd.get(), old, qsizetype(st.st_size))) {
        r.error = lastError();
        return r;
    }
    const qsizetype keep = std::min(old.size(), bytes.size());
    if (bytes.size() > old.size()
        && !writeAllAt(fd.get(), bytes.constData() + keep, bytes.size() - keep, off_t(keep))) {
        r.error = lastError();
        // Nothing of the old text has changed yet: only what was added is taken away.
        if (::ftruncate(fd.get(), off_t(old.size())) != 0)
            qWarning("vantoro: %s could not be set back to its old length", name.constData());
        return r;
    }
    if (!writeAllAt(fd.get(), bytes.constData(), keep, 0) || ::ftruncate(fd.get(), off_t(bytes.size())) != 0
        || ::fsync(fd.get()) != 0) {
        r.error = lastError();
        const int saved = errno;
        if (!writeAllAt(fd.get(), old.constData(), old.size(), 0) || ::ftruncate(fd.get(), off_t(old.size())) != 0)
            qWarning("vantoro: %s could not be set back to its old text", name.constData());
        errno = saved;
        return r;
    }
    r.ok = true;
    r.inPlace = true;
    r.inPlaceReason = reason;
    return r;
}

} // namespace

ReadResult readFile(const QString &file, QByteArray &bytes)
{
    const QByteArray path = nativePath(file);
    struct stat st;
    if (path.isEmpty() || ::lstat(path.constData(), &st) != 0)
        return errno == ENOENT || path.isEmpty() ? ReadResult::Absent : ReadResult::Unreadable;
    Fd fd(::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (fd.get() < 0 || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > MaxFileSize)
        return ReadResult::Unreadable;
    bytes.clear();
    bytes.reserve(qsizetype(st.st_size));
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(fd.get(), buf, sizeof buf);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return ReadResult::Unreadable;
        if (n == 0)
            break;
        bytes.append(buf, n);
        if (bytes.size() > MaxFileSize) // grown since it was measured
            return ReadResult::Unreadable;
    }
    return ReadResult::Read;
}

SaveLock::SaveLock(const QString &file)
{
    const Split where = split(resolved(nativePath(file)));
    m_dir = openDirectory(where.dir);
    if (m_dir < 0)
        return;
    m_name = lockStemFor(where.name, m_dir) + ".lock";
    const auto until = std::chrono::steady_clock::now() + LockWait;
    for (;;) {
        // O_NOFOLLOW: a symbolic link in place of the lock is not followed to some other file.
        bool created = true;
        Fd fd(
            ::openat(m_dir, m_name.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0644));
        if (fd.get() < 0 && errno == EEXIST) {
            // Someone else's file, or a lock of a copy saving now: used as it is, if it is a
            // plain file (a FIFO or device is not even opened), and never removed.
            created = false;
            struct stat st;
            if (::fstatat(m_dir, m_name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
                if (errno == ENOENT)
                    continue; // removed by its holder just now
                return;
            }
            if (!S_ISREG(st.st_mode))
                return;
            fd.reset(::openat(m_dir, m_name.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK));
            if (fd.get() < 0 && errno == ENOENT)
                continue;
        }
        struct stat held, now;
        if (fd.get() < 0 || ::fstat(fd.get(), &held) != 0 || !S_ISREG(held.st_mode))
            return; // not a file we can lock: go on without
        if (::flock(fd.get(), LOCK_EX | LOCK_NB) == 0) {
            // The holder before us may have removed the file as we opened it: lock the one in place.
            if (::fstatat(m_dir, m_name.constData(), &now, AT_SYMLINK_NOFOLLOW) == 0 && held.st_dev == now.st_dev
                && held.st_ino == now.st_ino) {
                m_fd = fd.release();
                m_created = created;
                return;
            }
            continue;
        }
        if (errno != EWOULDBLOCK || std::chrono::steady_clock::now() >= until)
            return;
        QThread::msleep(5);
    }
}

SaveLock::~SaveLock()
{
    if (m_fd >= 0) {
        // Our own lock file is removed while still held, so that a waiting copy finds a fresh
        // file; and only while it is still the one in place.
        struct stat held, now;
        if (m_created && ::fstat(m_fd, &held) == 0
            && ::fstatat(m_dir, m_name.constData(), &now, AT_SYMLINK_NOFOLLOW) == 0 && held.st_dev == now.st_dev
            && held.st_ino == now.st_ino)
            ::unlinkat(m_dir, m_name.constData(), 0);
        ::close(m_fd);
    }
    if (m_dir >= 0)
        ::close(m_dir);
}

QByteArray temporaryName(const QByteArray &name)
{
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QByteArray temp = temporaryPrefix(name);
    for (int i = 0; i < SuffixLength; ++i)
        temp += alphabet[QRandomGenerator::global()->bounded(int(sizeof alphabet - 1))];
    return temp + TemporaryEnd;
}

WriteResult replaceFile(const QString &file, const QByteArray &bytes)
{
    WriteResult r;
    const Split where = split(resolved(nativePath(file)));
    Fd dir(openDirectory(where.dir));
    if (dir.get() < 0) {
        r.error = lastError();
        return r;
    }
    struct stat old;
    const bool hadFile = ::fstatat(dir.get(), where.name.constData(), &old, 0) == 0;
    if (hadFile && ::faccessat(dir.get(), where.name.constData(), W_OK, AT_EACCESS) != 0) {
        r.error = lastError();
        return r;
    }

    QByteArray temp;
    Fd out;
    // A new file gets the mode the umask leaves of 0666 from the kernel itself; a replacing one
    // is private until it has the old file's mode.
    const mode_t createMode = hadFile ? 0600 : 0666;
    for (int attempt = 0; attempt < 100 && out.get() < 0; ++attempt) {
        temp = temporaryName(where.name);
        out.reset(
            ::openat(dir.get(), temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, createMode));
        if (out.get() < 0 && errno != EEXIST)
            break;
    }
    if (out.get() < 0) {
        if (hadFile && (errno == EACCES || errno == EPERM))
            return overwrite(dir.get(), where.name, bytes,
                             QStringLiteral("its folder does not let a new file be made"));
        r.error = lastError();
        return r;
    }
    const auto discard = [&] {
        ::close(out.release());
        ::unlinkat(dir.get(), temp.constData(), 0);
    };

    if (hadFile) {
        // The replacing file keeps the old one's owner and group (a run as root must not take
        // the file away from its owner); where it cannot, the file is written in place instead.
        struct stat made;
        if (::fstat(out.get(), &made) != 0) {
            r.error = lastError();
            discard();
            return r;
        }
        if ((made.st_uid != old.st_uid || made.st_gid != old.st_gid)
            && ::fchown(out.get(), old.st_uid, old.st_gid) != 0) {
            discard();
            return overwrite(dir.get(), where.name, bytes,
                             QStringLiteral("a new file could not keep its owner and group"));
        }
        // After fchown, which clears the set-user-ID and set-group-ID bits.
        if (::fchmod(out.get(), old.st_mode & 07777) != 0) {
            r.error = lastError();
            discard();
            return r;
        }
    }
    const bool written = writeAll(out.get(), bytes) && ::fsync(out.get()) == 0;
    const int closed = ::close(out.release());
    if (!written || closed != 0) {
        r.error = lastError();
        ::unlinkat(dir.get(), temp.constData(), 0);
        return r;
    }
    if (::renameat(dir.get(), temp.constData(), dir.get(), where.name.constData()) != 0) {
        const int err = errno;
        ::unlinkat(dir.get(), temp.constData(), 0);
        // A sticky directory refuses to replace another user's file that we may write.
        if (hadFile && (err == EPERM || err == EACCES))
            return overwrite(dir.get(), where.name, bytes, QStringLiteral("its folder does not let it be replaced"));
        errno = err;
        r.error = lastError();
        return r;
    }
    r.ok = true;
    return r;
}

QString makeDirectory(const QString &path)
{
    const QByteArray dir = nativePath(path);
    for (qsizetype pos = 1; pos <= dir.size(); ++pos) {
        if (pos < dir.size() && dir.at(pos) != '/')
            continue;
        const QByteArray part = dir.left(pos);
        struct stat st;
        if (::mkdir(part.constData(), 0700) != 0 && errno != EEXIST)
            return QStringLiteral("the folder %1 cannot be made: %2").arg(pathFromNative(part), lastError());
        if (::stat(part.constData(), &st) != 0)
            return QStringLiteral("the folder %1 cannot be entered: %2").arg(pathFromNative(part), lastError());
        if (!S_ISDIR(st.st_mode))
            return QStringLiteral("%1 is not a folder").arg(pathFromNative(part));
    }
    return {};
}

void removeLeftoverTemporaries(const QString &file)
{
    // The folder of the name as given: through a symbolic link a save writes in the target's
    // folder, which belongs to someone else's order and is not cleaned.
    const Split where = split(nativePath(file));
    const int dirFd = openDirectory(where.dir);
    if (dirFd < 0)
        return;
    DIR *dir = ::fdopendir(dirFd); // owns dirFd from here on
    if (!dir) {
        ::close(dirFd);
        return;
    }
    const QByteArray prefix = temporaryPrefix(where.name);
    const time_t now = ::time(nullptr);
    while (const dirent *e = ::readdir(dir)) {
        const QByteArray entry(e->d_name);
        if (!isTemporaryName(entry, prefix))
            continue;
        struct stat st;
        if (::fstatat(dirFd, e->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode) && st.st_nlink == 1
            && st.st_uid == ::geteuid() && now - st.st_mtime > LeftoverAgeSeconds)
            ::unlinkat(dirFd, e->d_name, 0);
    }
    ::closedir(dir);
}

bool exists(const QString &path)
{
    struct stat st;
    return ::lstat(nativePath(path).constData(), &st) == 0;
}

bool isWritableDirectory(const QString &path)
{
    const QByteArray p = nativePath(path);
    struct stat st;
    return ::stat(p.constData(), &st) == 0 && S_ISDIR(st.st_mode) && ::access(p.constData(), W_OK | X_OK) == 0;
}

} // namespace vantoro::settings_io
