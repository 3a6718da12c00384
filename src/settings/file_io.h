// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading, locking and replacing the settings file with the file system's own calls, on the
// path's real bytes (see native_path.h), relative to the file's directory so that a path
// near PATH_MAX still works. Internal to the settings module.
#include <QByteArray>
#include <QString>

namespace vantoro::settings_io {

// A settings file holds four short lines; anything far larger is not ours to load into
// memory, and is neither read nor written.
constexpr qint64 MaxFileSize = 16 * 1024 * 1024;

enum class ReadResult { Read, Absent, Unreadable };

// The whole file, or why not: Absent when there is no file (nor a dangling link), Unreadable
// when there is one that cannot be read or is not a plain file of at most MaxFileSize bytes.
ReadResult readFile(const QString &file, QByteArray &bytes);

// Held while one copy of the program reads, changes and replaces the file, so that two copies
// exiting together do not mix their values. It is an advisory lock on "<file>.lock", which the
// system releases when its holder dies: no lock is ever stale. Waiting for it is bounded by a
// fraction of a second; a lock file that cannot be used (a directory, a symbolic link, a FIFO,
// a directory without write access) is not waited for at all. Without the lock the file is
// still replaced whole, so it is never torn. Only a lock file this lock created is removed
// again; one that was there before (another program's, a user's, one left by a killed save)
// is locked as it is and left in place.
class SaveLock
{
public:
    explicit SaveLock(const QString &file);
    ~SaveLock();
    SaveLock(const SaveLock &) = delete;
    SaveLock &operator=(const SaveLock &) = delete;

private:
    int m_fd = -1;
    int m_dir = -1;
    bool m_created = false;
    QByteArray m_name;
};

struct WriteResult {
    bool ok = false;
    bool inPlace = false; // the file was overwritten instead of replaced, for `inPlaceReason`
    QString inPlaceReason;
    QString error;
};

// Writes `bytes` as the file: a new file in the same directory, with the old one's owner, group
// and mode, that then takes the old one's place (a crash leaves the old file or the new one).
// Where that cannot be done but the file itself can be written (the directory takes no new
// file, a new file could not keep the owner, a sticky directory refuses the replace), it is
// overwritten in place; then the part that grows the file is written first, so that a full
// disk is found before any old byte has changed, and a failure leaves the old text. A
// symbolic link is followed, as an editor would. The temporary file is named by
// temporaryName().
WriteResult replaceFile(const QString &file, const QByteArray &bytes);

// Creates the directory `dir` and its parents where missing (new ones readable by the user
// alone, as the per-user configuration folders are). The reason when it cannot, naming the
// folder that could not be made or entered; empty on success.
QString makeDirectory(const QString &dir);

// The hidden name of a new file that is written for `name` before it takes its place:
// ".~vantoro-save-", sixteen hexadecimal digits of a hash of the name, "-", six random
// letters or digits, ".tmp". It is 42 bytes long whatever the length of `name`.
QByteArray temporaryName(const QByteArray &name);

// Removes what a save killed between writing its new file and putting it in place left
// behind: plain files in the directory of `file` (the folder itself, never a symbolic link's
// target) whose names temporaryName() gives for this file, owned by this user and older than
// any save still running. Nothing else is ever removed.
void removeLeftoverTemporaries(const QString &file);

// Whether something (a file, directory or link) exists at the path.
bool exists(const QString &path);
// Whether the path is a directory this process may create files in.
bool isWritableDirectory(const QString &path);

} // namespace vantoro::settings_io
