// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QHash>
#include <QSet>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QStringEncoder>
#include <algorithm>
#include <optional>

#include <cerrno>
#include <climits>
#include <pwd.h>
#include <unistd.h>

#include "settings/file_io.h"
#include "settings/ini_text.h"
#include "settings/native_path.h"

namespace vantoro {

using namespace settings_io;

namespace {

constexpr qsizetype ValueLength = 15;

// The file's text as the line editor sees it (UTF-8 or ASCII, perhaps behind a UTF-8 byte-order
// mark), and how to turn an edited text back into the file's own bytes. A file written by a
// Windows editor as "Unicode" is UTF-16, mostly behind a byte-order mark; UTF-32 is rarer. Such
// a file is read in its encoding and written back whole in it, with the same mark or none, so
// no file mixes two encodings; one whose bytes would not come back as they were is read as far
// as it goes and never written.
struct FileText {
    QByteArray text;
    std::optional<QStringConverter::Encoding> wide; // the file's encoding when it is UTF-16 or UTF-32
    QByteArray mark;                                // its byte-order mark, if it has one
    bool rewritable = true;                         // false when the bytes would not come back as they were
    QString refusal;                                // why it is not written

    QByteArray bytesOf(const QByteArray &edited) const
    {
        if (!wide)
            return edited;
        QStringEncoder encode(*wide);
        return mark + QByteArray(encode(QString::fromUtf8(edited)));
    }
};

struct WideForm {
    const char *mark;
    qsizetype markSize;
    QStringConverter::Encoding encoding;
};
// UTF-32LE first: its mark begins with UTF-16LE's.
constexpr WideForm WideForms[] = {
    {"\xFF\xFE\x00\x00", 4, QStringConverter::Utf32LE},
    {"\x00\x00\xFE\xFF", 4, QStringConverter::Utf32BE},
    {"\xFF\xFE", 2, QStringConverter::Utf16LE},
    {"\xFE\xFF", 2, QStringConverter::Utf16BE},
};

// The wide encoding of a text without a mark, told by where the zero bytes stand in its first
// characters: an INI file's text is mostly ASCII, each character with zeros in the same places.
std::optional<QStringConverter::Encoding> unmarkedWideEncoding(const QByteArray &b)
{
    struct Pattern {
        int width;
        bool zeroAt[4];
        QStringConverter::Encoding encoding;
    };
    static constexpr Pattern patterns[] = {
        {4, {false, true, true, true}, QStringConverter::Utf32LE},
        {4, {true, true, true, false}, QStringConverter::Utf32BE},
        {2, {false, true}, QStringConverter::Utf16LE},
        {2, {true, false}, QStringConverter::Utf16BE},
    };
    const qsizetype n = std::min<qsizetype>(b.size(), 256);
    for (const Pattern &p : patterns) {
        const qsizetype units = n / p.width;
        if (units == 0)
            continue;
        qsizetype matching = 0;
        for (qsizetype u = 0; u < units; ++u) {
            bool match = true;
            for (int i = 0; i < p.width; ++i)
                match = match && (b.at(u * p.width + i) == 0) == p.zeroAt[i];
            matching += match;
        }
        if (matching * 4 >= units * 3)
            return p.encoding;
    }
    return std::nullopt;
}

FileText decodeFile(const QByteArray &bytes)
{
    FileText t;
    for (const WideForm &f : WideForms) {
        if (bytes.startsWith(QByteArrayView(f.mark, f.markSize))) {
            t.wide = f.encoding;
            t.mark = bytes.left(f.markSize);
            break;
        }
    }
    if (!t.wide && bytes.contains('\0'))
        t.wide = unmarkedWideEncoding(bytes);
    if (!t.wide) {
        t.text = bytes;
        return t;
    }
    const bool utf32 = *t.wide == QStringConverter::Utf32LE || *t.wide == QStringConverter::Utf32BE;
    QStringDecoder decode(*t.wide, QStringDecoder::Flag::Stateless);
    const QString text = decode(QByteArrayView(bytes).sliced(t.mark.size()));
    t.text = text.toUtf8();
    // An odd byte or a lone surrogate would come back changed: such a file is read, not written.
    t.rewritable = !decode.hasError() && t.bytesOf(t.text) == bytes;
    if (!t.rewritable)
        t.refusal = utf32 ? QStringLiteral("its UTF-32 text is not well formed")
                          : QStringLiteral("its UTF-16 text is not well formed");
    return t;
}

// Once per file and process: the user learns that the settings are not kept, and an exit
// is not held up by a dialog for it.
void reportWriteFailure(const QString &file, const QString &reason)
{
    static QSet<QString> reported;
    if (reported.contains(file))
        return;
    reported.insert(file);
    qWarning("vantoro: the settings file %s cannot be written (%s); the settings of this run are not kept.",
             qUtf8Printable(QDir::toNativeSeparators(file)), qUtf8Printable(reason));
}

void reportWrittenInPlace(const QString &file, const QString &reason)
{
    static QSet<QString> reported;
    if (reported.contains(file))
        return;
    reported.insert(file);
    qWarning("vantoro: the settings file %s was overwritten in place instead of being replaced whole (%s).",
             qUtf8Printable(QDir::toNativeSeparators(file)), qUtf8Printable(reason));
}

// The file read in place of a per-user settings file that does not exist yet: the one beside
// an installed program, which is read but never written.
QHash<QString, QString> &readInstead()
{
    static QHash<QString, QString> files;
    return files;
}

ReadResult readSettings(const QString &file, QByteArray &bytes)
{
    const ReadResult r = readFile(file, bytes);
    if (r != ReadResult::Absent)
        return r;
    const auto other = readInstead().constFind(file);
    if (other == readInstead().cend())
        return r;
    // Something beside the program that cannot be read does not keep the user's file from
    // being written.
    if (readFile(*other, bytes) == ReadResult::Read)
        return ReadResult::Read;
    bytes.clear();
    return ReadResult::Absent;
}

QString fileNameOf(const QString &path)
{
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

QString directoryOf(const QString &path)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    return slash <= 0 ? QStringLiteral("/") : path.left(slash);
}

// The running executable as the file system names it. /proc/self/exe gives its bytes, also
// for a directory name that is not UTF-8, where Qt's own answer is empty.
QString executablePath()
{
    QByteArray buf(PATH_MAX, Qt::Uninitialized);
    const ssize_t n = ::readlink("/proc/self/exe", buf.data(), size_t(buf.size()));
    if (n > 0 && n < buf.size())
        return pathFromNative(QByteArrayView(buf.constData(), n));
    return QCoreApplication::applicationFilePath();
}

// $HOME when it is an absolute path, else the user's entry in the password database, as GLib
// does: without HOME a run must neither write at the root of the file system nor nowhere.
QByteArray homeDirectory()
{
    const QByteArray home = qgetenv("HOME");
    if (home.startsWith('/'))
        return home;
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    QByteArray buf(size > 0 ? size : 16384, Qt::Uninitialized);
    struct passwd entry;
    struct passwd *found = nullptr;
    while (::getpwuid_r(::geteuid(), &entry, buf.data(), size_t(buf.size()), &found) == ERANGE
           && buf.size() < (1 << 20))
        buf.resize(buf.size() * 2);
    if (found && found->pw_dir && found->pw_dir[0] == '/')
        return QByteArray(found->pw_dir);
    return {};
}

// The settings files placed in the user's configuration folder: the only files for which a save
// makes missing folders.
QSet<QString> &perUserFiles()
{
    static QSet<QString> files;
    return files;
}

} // namespace

QString App_Path()
{
    const QString exe = executablePath();
    const QString name = fileNameOf(exe);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return directoryOf(exe) + QLatin1Char('/') + (dot < 0 ? name : name.left(dot));
}

QString settingsFilePathFor(const QString &appPath, const QString &userConfigDir, bool installed)
{
    const QString beside = appPath + QStringLiteral(".INI");
    const QString perUser = userConfigDir.isEmpty() ? QString()
                                                    : userConfigDir + QStringLiteral("/vantoro/") + fileNameOf(beside);
    if (!perUser.isEmpty())
        perUserFiles().insert(perUser);
    if (installed) {
        // A file beside an installed program (left by an older version, or put there by an
        // administrator) is still read until the user's own exists; the program directory
        // belongs to the system and is never written.
        if (!perUser.isEmpty() && exists(beside))
            readInstead().insert(perUser, beside);
        return perUser;
    }
    if (exists(beside) || perUser.isEmpty() || isWritableDirectory(directoryOf(beside)))
        return beside;
    return perUser;
}

bool isInstalledProgram(const QString &appPath)
{
#ifdef VANTORO_INSTALLED_MARKER
    // A file that only the installation puts there, relative to the executable's directory.
    return exists(directoryOf(appPath) + QStringLiteral("/" VANTORO_INSTALLED_MARKER));
#else
    Q_UNUSED(appPath);
    return false;
#endif
}

QString userConfigDirectory()
{
    if (QStandardPaths::isTestModeEnabled())
        return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    // The XDG rule: a relative XDG_CONFIG_HOME is invalid and ignored. Taken as bytes, so a
    // home directory that is not UTF-8 is found too.
    const QByteArray xdg = qgetenv("XDG_CONFIG_HOME");
    if (xdg.startsWith('/'))
        return pathFromNative(xdg);
    const QByteArray home = homeDirectory();
    return home.isEmpty() ? QString() : pathFromNative(home) + QStringLiteral("/.config");
}

QString settingsFilePath()
{
    const QString app = App_Path();
    const QString file = settingsFilePathFor(app, userConfigDirectory(), isInstalledProgram(app));
    if (!file.isEmpty())
        removeLeftoverTemporaries(file);
    return file;
}

QString Ini_Read(const QString &section, const QString &key, const QString &file)
{
    const QString absent = QStringLiteral("-");
    QByteArray bytes;
    if (readSettings(file, bytes) != ReadResult::Read)
        return absent;
    const auto value = IniText(decodeFile(bytes).text).value(section.toUtf8(), key.toUtf8());
    if (!value)
        return absent;
    return QString::fromUtf8(*value).left(ValueLength);
}

bool Ini_Write(const std::vector<IniEntry> &entries, const QString &file)
{
    if (file.isEmpty()) {
        reportWriteFailure(file, QStringLiteral("there is no place for it"));
        return false;
    }
    // The per-user folders are made when missing; a program's own folder that is gone (deleted
    // while the program ran) is not made again just to hold the file.
    const QString folder = directoryOf(file);
    if (perUserFiles().contains(file) && !exists(folder)) {
        const QString why = makeDirectory(folder);
        if (!why.isEmpty()) {
            reportWriteFailure(file, why);
            return false;
        }
    }
    const SaveLock lock(file);

    QByteArray old;
    const ReadResult read = readSettings(file, old);
    if (read == ReadResult::Unreadable) {
        // Rewriting it would lose whatever else it holds.
        reportWriteFailure(file, QStringLiteral("it cannot be read"));
        return false;
    }
    const FileText decoded = decodeFile(old);
    IniText text(decoded.text);
    for (const IniEntry &e : entries)
        text.setValue(e.section.toUtf8(), e.key.toUtf8(), e.value.toUtf8());
    if (read == ReadResult::Read && text.bytes() == decoded.text && exists(file))
        return true;
    if (!decoded.rewritable) {
        reportWriteFailure(file, decoded.refusal);
        return false;
    }
    const QByteArray bytes = decoded.bytesOf(text.bytes());
    if (bytes.size() > MaxFileSize) {
        // The next start would refuse it and lose every value.
        reportWriteFailure(file, QStringLiteral("it would grow beyond %1 bytes").arg(MaxFileSize));
        return false;
    }
    const WriteResult written = replaceFile(file, bytes);
    if (!written.ok) {
        reportWriteFailure(file, written.error);
        return false;
    }
    if (written.inPlace)
        reportWrittenInPlace(file, written.inPlaceReason);
    return true;
}

} // namespace vantoro
