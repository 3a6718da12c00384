// SPDX-License-Identifier: GPL-3.0-or-later
// The settings file under faults: no write access, a directory in its place, a writer
// killed while writing, and two copies of the program exiting at the same moment.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStringEncoder>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>

#include <csignal>
#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/app.h"
#include "engine/calculator.h"
#include "settings/file_io.h"
#include "settings/ini_text.h"
#include "settings/native_path.h"
#include "settings/settings.h"
#include "support/files.h"

using namespace vantoro;
using vantoro::test::readAll;
using vantoro::test::writeAll;
using namespace Qt::Literals::StringLiterals;

namespace {

// Section that holds the saved position; every test reads or writes key X here, and "Y" beside it.
const QString Xy = QStringLiteral("INIT_XY");
// Section that holds the two mode values; a write to it alone gives a file of just "[INIT_MODE]"
// and the keys written.
const QString ModeSection = QStringLiteral("INIT_MODE");

// The exit's four values.
std::vector<IniEntry> exitEntries(const QString &x, const QString &y, const QString &hms, const QString &his)
{
    // Two keys in each section, in this order. Tests that compare whole files depend on it,
    // because IniText appends a missing section and key in the order they are set.
    return {{Xy, QStringLiteral("X"), x},
            {Xy, QStringLiteral("Y"), y},
            {ModeSection, QStringLiteral("HMS"), hms},
            {ModeSection, QStringLiteral("HIS"), his}};
}

// Builds the bytes a save should leave by running the same IniText edits over a copy of `before`.
// The tests then compare whole files against either result. Both versions in the concurrency tests
// start from the same `before`, so each write fully determines the result whatever the file held.
QByteArray afterWriting(const QByteArray &before, const std::vector<IniEntry> &entries)
{
    // IniText parses the given bytes once; each setValue edits that text, and bytes() returns it
    // with the untouched lines as they were.
    IniText text(before);
    for (const IniEntry &e : entries)
        text.setValue(e.section.toUtf8(), e.key.toUtf8(), e.value.toUtf8());
    return text.bytes();
}

// A file large enough that replacing it takes a while: lines of the user's own around ours.
QByteArray paddedFile()
{
    // The hand-written comment and [NOTES] section come first, so a correct save must carry them
    // over unchanged ahead of the two sections it edits.
    QByteArray bytes = "; kept by hand\n[NOTES]\n";
    // Each line is about 50 bytes, so the file is near 400 KB. Writing it takes long enough that a
    // kill or a size limit lands in the middle.
    for (int i = 0; i < 8000; ++i)
        bytes += "LINE" + QByteArray::number(i) + "=the settings file must never be torn apart\n";
    // All four exit values start at 0, so either version written later differs in every one of
    // them.
    bytes += "[INIT_XY]\nX=0\nY=0\n[INIT_MODE]\nHMS=0\nHIS=0\n";
    return bytes;
}

// Blocks until the child ends and returns its exit status. It returns -1 when waitpid fails or the
// child ended some other way than by exiting, such as by a signal. A test's QCOMPARE(..., 0)
// therefore fails for a crashed child too.
int waitExit(pid_t pid)
{
    // Stays 0 if waitpid fails. The check below then never reads a status that was never filled
    // in.
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

// Whether the child keeps the test's own user or drops to an unprivileged one before running its
// check.
enum class As { Self, Unprivileged };

// Runs `check` in a child process and returns its exit code. An unprivileged child is bound
// by file permissions: as root it becomes the user "nobody", since a read-only directory
// means nothing to root.
int runInChild(const std::function<int()> &check, As as)
{
    // The check runs in a separate process. Dropping privileges, changing resource limits and
    // installing a message handler then never affect the test process or later tests.
    const pid_t pid = fork();
    if (pid == 0) {
        // The group is changed first, because once setuid leaves root the process can no longer
        // change its group. Exit code 100 marks a failed drop apart from the check's own codes 0
        // to 3.
        if (as == As::Unprivileged && geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
            _exit(100);
        // `_exit` ends the child without running exit handlers or static destructors copied from
        // the parent, and without flushing the parent's stdio buffers a second time.
        _exit(check());
    }
    // -1 if fork failed, so the caller's comparison with 0 fails instead of waiting on nothing.
    return pid < 0 ? -1 : waitExit(pid);
}

// A global, because a message handler is a plain function pointer and cannot capture. After fork
// each child counts in its own copy; the parent learns the result only through the child's exit
// code.
int g_writeFailureReports = 0;
// Counts only warnings whose text contains "cannot be written"; other messages pass without
// effect.
void countWriteFailures(QtMsgType type, const QMessageLogContext &, const QString &msg)
{
    if (type == QtWarningMsg && msg.contains(QStringLiteral("cannot be written")))
        ++g_writeFailureReports;
}

} // namespace

// Qt Test drives each private slot as a test, calling init before and cleanup after each one.
// Slots ending in _data fill the table that the slot of the same name reads with QFETCH.
class TstSettingsFaults : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void readOnlyDirectoryKeepsOldFileAndReportsFailure();
    void readOnlyProgramDirectoryMovesSettingsToUserConfig();
    void directoryInPlaceOfFileGivesDefaultsAndReportsFailure();
    void writerKilledInTheMiddleOfWritingLeavesOldFile();
    void fullDiskLeavesOldFileAndReportsFailure();
    void killedWriterLeavesOldOrNewFileComplete();
    void twoCopiesExitingAtOnceLeaveOneCompleteVersion();
    void writableFileInReadOnlyDirectoryIsOverwrittenInPlace();
    void refusedWriteLeavesTheFile_data();
    void refusedWriteLeavesTheFile();
    void directoryNameThatIsNotUtf8();
    void programInDirectoryThatIsNotUtf8();
    void longNamesSaveEveryTime_data();
    void longNamesSaveEveryTime();
    void oddLockFileDoesNotHoldUpTheSave_data();
    void oddLockFileDoesNotHoldUpTheSave();
    void leftoversOfAKilledSaveRemovedAtStart_data();
    void leftoversOfAKilledSaveRemovedAtStart();
    void filesBehindASymbolicLinkAreNotCleanedUp();
    void replaceKeepsOwnerGroupAndMode_data();
    void replaceKeepsOwnerGroupAndMode();
    void inPlaceWriteOnAFullDiskLeavesTheOldFile();
    void homeFromThePasswordDatabase_data();
    void homeFromThePasswordDatabase();
    void onlyThePerUserFolderIsMade_data();
    void onlyThePerUserFolderIsMade();
    void encodingsAndLineForms_data();
    void encodingsAndLineForms();

private:
    // A fresh temporary directory for every test, made in init and deleted in cleanup, so no file
    // from one test is seen by the next.
    std::unique_ptr<QTemporaryDir> m_dir;
    // A directory a test made read-only; cleanup gives back its write bit so the temporary
    // directory can be deleted. Empty when no test set one.
    QString m_readOnly;
};

void TstSettingsFaults::init()
{
    // Replaces the previous test's directory.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // The unprivileged child must reach the directory.
    QVERIFY(chmod(QFile::encodeName(m_dir->path()).constData(), 0755) == 0);
    // Cleared so cleanup only touches a directory that this test made read-only.
    m_readOnly.clear();
}

void TstSettingsFaults::cleanup()
{
    // Without the write bit the files inside could not be removed when m_dir is reset.
    if (!m_readOnly.isEmpty())
        chmod(QFile::encodeName(m_readOnly).constData(), 0755);
    // Deletes the temporary directory and everything in it.
    m_dir.reset();
}

void TstSettingsFaults::readOnlyDirectoryKeepsOldFileAndReportsFailure()
{
    // The directory keeps 0555 while the file stays 0644 and owned by the test's user. For the
    // unprivileged child, neither a new file beside it nor the file itself can be written.
    m_readOnly = m_dir->filePath(QStringLiteral("bin"));
    QVERIFY(QDir().mkpath(m_readOnly));
    const QString path = m_readOnly + QStringLiteral("/VANTORO.INI");
    const QByteArray old = "[INIT_XY]\nX=1530\nY=2595\n[INIT_MODE]\nHMS=2\nHIS=1\n";
    QVERIFY(writeAll(path, old));
    QVERIFY(chmod(QFile::encodeName(path).constData(), 0644) == 0);
    // Made read-only only after the file exists, since nothing could be created in it afterwards.
    QVERIFY(chmod(QFile::encodeName(m_readOnly).constData(), 0555) == 0);

    const int code = runInChild(
        [&] {
        qInstallMessageHandler(countWriteFailures);
        // Reading still works when writing does not.
        if (Ini_Read(Xy, QStringLiteral("X"), path) != QLatin1String("1530"))
            return 1;
        // The four-value save must report failure by returning false.
        if (Ini_Write(exitEntries(QStringLiteral("9"), QStringLiteral("9"), QStringLiteral("0"), QStringLiteral("0")),
                      path))
            return 2;
        // The result of this second failing write is ignored. The test expects one warning over
        // both failures, so the failure is reported once and not at each write.
        Ini_Write(Xy, QStringLiteral("X"), QStringLiteral("8"), path);
        return g_writeFailureReports == 1 ? 0 : 3;
        },
        As::Unprivileged);
    QCOMPARE(code, 0);
    // The old file is untouched byte for byte.
    QCOMPARE(readAll(path), old);
    // Only the settings file is left in the directory: no temporary or lock file remains from the
    // failed attempts.
    QCOMPARE(QDir(m_readOnly).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("VANTORO.INI")});
}

void TstSettingsFaults::readOnlyProgramDirectoryMovesSettingsToUserConfig()
{
    // The program directory is read-only while the configuration folder is writable by anyone,
    // including the unprivileged child.
    m_readOnly = m_dir->filePath(QStringLiteral("usr/bin"));
    QVERIFY(QDir().mkpath(m_readOnly));
    const QString config = m_dir->filePath(QStringLiteral("home/.config"));
    QVERIFY(QDir().mkpath(config));
    QVERIFY(chmod(QFile::encodeName(config).constData(), 0777) == 0);
    QVERIFY(chmod(QFile::encodeName(m_dir->filePath(QStringLiteral("home"))).constData(), 0755) == 0);
    QVERIFY(chmod(QFile::encodeName(m_readOnly).constData(), 0555) == 0);
    const QString app = m_readOnly + QStringLiteral("/vantoro");

    const int code = runInChild(
        [&] {
        // With no settings file beside the program and no way to create one there, the path moves
        // to a folder named after the program inside the configuration folder.
        const QString path = settingsFilePathFor(app, config);
        if (path != config + QStringLiteral("/vantoro/vantoro.INI"))
            return 1;
        // The write must create the per-program folder under config itself.
        return Ini_Write(ModeSection, QStringLiteral("HMS"), QStringLiteral("1"), path) ? 0 : 2;
        },
        As::Unprivileged);
    QCOMPARE(code, 0);
    // The new file holds only the section and key written.
    QCOMPARE(readAll(config + QStringLiteral("/vantoro/vantoro.INI")), QByteArray("[INIT_MODE]\nHMS=1\n"));

    // A file beside the program, even a read-only one, is still the settings file.
    QVERIFY(chmod(QFile::encodeName(m_readOnly).constData(), 0755) == 0);
    // The directory is opened just long enough to create the file beside the program, then closed
    // again.
    QVERIFY(writeAll(app + QStringLiteral(".INI"), "[INIT_MODE]\nHMS=2\n"));
    QVERIFY(chmod(QFile::encodeName(m_readOnly).constData(), 0555) == 0);
    // The child cannot write the file, yet the path chosen is still the one beside the program,
    // ending in ".INI".
    const int besideCode = runInChild([&] { return settingsFilePathFor(app, config) == app + ".INI" ? 0 : 1; },
                                      As::Unprivileged);
    QCOMPARE(besideCode, 0);
}

void TstSettingsFaults::directoryInPlaceOfFileGivesDefaultsAndReportsFailure()
{
    const QString path = m_dir->filePath(QStringLiteral("VANTORO.INI"));
    // The settings name becomes a directory that is not empty: it holds a subdirectory whose name
    // looks like a settings line. Neither reading nor replacing can treat it as a file.
    QVERIFY(QDir().mkpath(path + QStringLiteral("/HMS=1")));

    Services services;
    // The calculator is built the same way as the program does, then pointed at the directory in
    // place of its settings file.
    Calculator c(services);
    c.st.IniFile = path;
    // Loading from a directory leaves the defaults: mode 0 and position 0.
    Form_Load(c);
    QCOMPARE(c.st.Mode, 0);
    QCOMPARE(c.ui.left, 0.0);

    // A non-default value gives the exit save something to write.
    c.ui.left = 1530;
    // The warning must match the file name, its dot escaped for the regular expression. Qt Test
    // fails the test if the expected warning is not emitted.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("VANTORO\\.INI cannot be written")));
    Unload_Vantoro(c);
    // The save removed or replaced nothing: the directory and its contents are still there.
    QVERIFY(QFileInfo(path).isDir());
    QVERIFY(QFileInfo(path + QStringLiteral("/HMS=1")).isDir());
}

// The writer is stopped by the file size limit after half the new file: SIGXFSZ kills it
// in the middle of its write, as a crash would.
void TstSettingsFaults::writerKilledInTheMiddleOfWritingLeavesOldFile()
{
    const QString path = m_dir->filePath(QStringLiteral("VANTORO.INI"));
    const QByteArray old = paddedFile();
    QVERIFY(writeAll(path, old));

    // A bare fork, not runInChild, because the parent must see the signal that killed the child;
    // waitExit reports only normal exits.
    const pid_t writer = fork();
    QVERIFY(writer >= 0);
    if (writer == 0) {
        // The limit is half the old file's size. A new file of about the same size goes over it
        // part-way through being written.
        const rlimit half{rlim_t(old.size() / 2), rlim_t(old.size() / 2)};
        setrlimit(RLIMIT_FSIZE, &half);
        Ini_Write(exitEntries(QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("1")),
                  path);
        // Only reached if the save ended without the signal. WIFSIGNALED below then fails.
        _exit(0);
    }
    int status = 0;
    QCOMPARE(waitpid(writer, &status, 0), writer);
    // The child died of the signal, not by exiting, which proves the save was cut off mid-write.
    QVERIFY(WIFSIGNALED(status));
    QCOMPARE(WTERMSIG(status), SIGXFSZ);
    // The old file is whole. The new text went to another file that the kill left unfinished.
    QCOMPARE(readAll(path), old);
}

// The same limit with the signal ignored: the write fails as on a full disk.
void TstSettingsFaults::fullDiskLeavesOldFileAndReportsFailure()
{
    const QString path = m_dir->filePath(QStringLiteral("VANTORO.INI"));
    const QByteArray old = paddedFile();
    QVERIFY(writeAll(path, old));

    const int code = runInChild(
        [&] {
        // With the signal ignored, a write past the limit returns an error (EFBIG) instead of
        // ending the process, so the save can notice and report it.
        signal(SIGXFSZ, SIG_IGN);
        const rlimit half{rlim_t(old.size() / 2), rlim_t(old.size() / 2)};
        setrlimit(RLIMIT_FSIZE, &half);
        qInstallMessageHandler(countWriteFailures);
        // The save must return false and leave the old file.
        if (Ini_Write(exitEntries(QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("1")),
                      path))
            return 1;
        // Exactly one failure warning for the one failed save.
        return g_writeFailureReports == 1 ? 0 : 2;
        },
        As::Self);
    QCOMPARE(code, 0);
    QCOMPARE(readAll(path), old);
}

void TstSettingsFaults::killedWriterLeavesOldOrNewFileComplete()
{
    const QString path = m_dir->filePath(QStringLiteral("VANTORO.INI"));
    const QByteArray start = paddedFile();
    QVERIFY(writeAll(path, start));
    // Two versions that differ in every value, so a file mixing them matches neither expected
    // text.
    const auto one = exitEntries(QStringLiteral("1111"), QStringLiteral("1111"), QStringLiteral("1"),
                                 QStringLiteral("1"));
    const auto two = exitEntries(QStringLiteral("2222"), QStringLiteral("2222"), QStringLiteral("2"),
                                 QStringLiteral("0"));
    const QByteArray versionOne = afterWriting(start, one);
    const QByteArray versionTwo = afterWriting(start, two);

    // Twelve rounds, each killing the writer after a different number of completed saves.
    for (int round = 0; round < 12; ++round) {
        int progress[2];
        // The child writes one byte to this pipe after each finished save, so the parent knows how
        // far it got.
        QVERIFY(pipe(progress) == 0);
        const pid_t writer = fork();
        QVERIFY(writer >= 0);
        if (writer == 0) {
            // The child only writes, so it closes its copy of the read end.
            close(progress[0]);
            for (int i = 0;; ++i) {
                // Alternates between the versions, starting with `one`. Each save therefore
                // changes the file, and a kill can land in any part of a save.
                Ini_Write(i % 2 ? two : one, path);
                // If the parent has closed the pipe the write fails, and the child ends instead of
                // looping forever.
                if (write(progress[1], "w", 1) != 1)
                    _exit(1);
            }
        }
        // The parent closes its write end, so the reads below would see end of file if the child
        // died.
        close(progress[1]);
        // Let it complete a few writes, then kill it in the middle of the next one.
        char buf[4];
        // Rounds cycle through waiting for 1, 2 and 3 finished saves. For example, round 4 gives 1
        // + 4 % 3 = 2.
        const ssize_t want = 1 + round % 3;
        ssize_t got = 0;
        while (got < want) {
            // A read may return fewer bytes than asked for, so the loop adds them up until `want`
            // saves have been reported.
            const ssize_t n = read(progress[0], buf, size_t(want - got));
            // Zero or an error means the writer ended before reporting enough saves.
            QVERIFY(n > 0);
            got += n;
        }
        // SIGKILL cannot be caught, so the save in progress gets no chance to finish or tidy up.
        kill(writer, SIGKILL);
        // Reaped so no zombie is left between rounds; the status is of no interest.
        waitExit(writer);
        close(progress[0]);
        // A writer killed while holding its lock leaves the lock file behind: the next
        // writers lock it as it is, and leave it.

        const QByteArray now = readAll(path);
        // Whatever point the kill reached, the file is one version whole, never a mix and never
        // cut short.
        QVERIFY2(now == versionOne || now == versionTwo, qPrintable(QStringLiteral("round %1").arg(round)));
    }
}

void TstSettingsFaults::twoCopiesExitingAtOnceLeaveOneCompleteVersion()
{
    const QString path = m_dir->filePath(QStringLiteral("VANTORO.INI"));
    const QByteArray start = paddedFile();
    QVERIFY(writeAll(path, start));
    const auto first = exitEntries(QStringLiteral("1530"), QStringLiteral("2595"), QStringLiteral("1"),
                                   QStringLiteral("1"));
    const auto second = exitEntries(QStringLiteral("-120"), QStringLiteral("45"), QStringLiteral("2"),
                                    QStringLiteral("0"));
    // Both copies start from the same file and set the same four keys, so the last completed save
    // alone decides the bytes.
    const QByteArray versions[2] = {afterWriting(start, first), afterWriting(start, second)};

    for (int round = 0; round < 6; ++round) {
        int go[2];
        // Both children block on this pipe, so neither starts saving until the parent releases
        // both at once.
        QVERIFY(pipe(go) == 0);
        pid_t copies[2];
        for (int k = 0; k < 2; ++k) {
            copies[k] = fork();
            QVERIFY(copies[k] >= 0);
            if (copies[k] == 0) {
                // Each child closes the write end, so a child whose parent died sees end of file
                // instead of waiting forever.
                close(go[1]);
                char b;
                // Each child takes one of the two bytes the parent writes.
                if (read(go[0], &b, 1) != 1)
                    _exit(1);
                // Three saves each make overlapping saves by the two copies likely.
                for (int i = 0; i < 3; ++i) {
                    // A save refused or failed under contention counts as a failure: exit code 2.
                    if (!Ini_Write(k == 0 ? first : second, path))
                        _exit(2);
                }
                _exit(0);
            }
        }
        close(go[0]);
        // One byte per child; both children are blocked in read until now.
        QCOMPARE(write(go[1], "gg", 2), ssize_t(2));
        // Closed after use so the pipe does not leak into the next round.
        close(go[1]);
        // Both copies must exit with 0, so every one of their six saves succeeded.
        QCOMPARE(waitExit(copies[0]), 0);
        QCOMPARE(waitExit(copies[1]), 0);

        const QByteArray now = readAll(path);
        // Exactly one version remains, complete.
        QVERIFY2(now == versions[0] || now == versions[1], qPrintable(QStringLiteral("round %1").arg(round)));
    }
}

// The directory takes no new file, but the file itself may be written: it is overwritten in
// place, every other line kept, and the user told so.
void TstSettingsFaults::writableFileInReadOnlyDirectoryIsOverwrittenInPlace()
{
    // The directory is 0555 but the file is 0666, so the unprivileged child can open the file for
    // writing yet can create nothing beside it.
    m_readOnly = m_dir->filePath(QStringLiteral("bin"));
    QVERIFY(QDir().mkpath(m_readOnly));
    const QString path = m_readOnly + QStringLiteral("/VANTORO.INI");
    const QByteArray old = "; the user's notes\n[INIT_XY]\nX=1530\nY=2595\n[OTHER]\nK=v\n";
    QVERIFY(writeAll(path, old));
    QVERIFY(chmod(QFile::encodeName(path).constData(), 0666) == 0);
    QVERIFY(chmod(QFile::encodeName(m_readOnly).constData(), 0555) == 0);

    const int code = runInChild(
        [&] {
        int inPlaceReports = 0;
        // The handler must be a lambda without captures to convert to a function pointer, so it
        // reaches the local counter through a static pointer that is set before the handler is
        // installed.
        static int *counter = nullptr;
        counter = &inPlaceReports;
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &msg) {
            if (msg.contains(QStringLiteral("overwritten in place")))
                ++*counter;
        });
        // Overwriting in place counts as success.
        if (!Ini_Write(exitEntries(QStringLiteral("9"), QStringLiteral("8"), QStringLiteral("2"), QStringLiteral("1")),
                       path))
            return 1;
        // One "overwritten in place" message for the one save.
        return inPlaceReports == 1 ? 0 : 2;
        },
        As::Unprivileged);
    QCOMPARE(code, 0);
    // X and Y are changed where they stand, the comment and [OTHER] are kept, and the missing
    // section is appended at the end with its keys in the order set.
    QCOMPARE(readAll(path),
             QByteArray("; the user's notes\n[INIT_XY]\nX=9\nY=8\n[OTHER]\nK=v\n[INIT_MODE]\nHMS=2\nHIS=1\n"));
    // Nothing else could be created, and nothing was left behind.
    QCOMPARE(QDir(m_readOnly).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("VANTORO.INI")});
}

void TstSettingsFaults::refusedWriteLeavesTheFile_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("reason");
    // A UTF-16LE mark and "[X]" plus a newline, then one more two-byte unit that the row name
    // calls a lone surrogate.
    QByteArray lone = QByteArray("\xFF\xFE") + QByteArray("[\0X\0]\0\n\0", 8) + QByteArray("\x00\xDC", 2);
    // The mark and "[A]\n" take ten bytes; the eleventh is half a UTF-16 unit.
    QTest::newRow("UTF-16 with an odd last byte") << QByteArray("\xFF\xFE[\0A\0]\0\n\0!", 11) << "UTF-16";
    QTest::newRow("UTF-16 with a lone surrogate") << lone << "UTF-16";
    // Four short keys more would take it over the limit, and the next start would read nothing.
    QByteArray large = "[INIT_XY]\nX=1\n[NOTES]\n";
    // The file totals MaxFileSize - 11 bytes: the 12 bytes subtracted, plus the added newline. The
    // new section header "[INIT_MODE]\n" alone is 12 bytes, so the four values cannot fit under
    // the limit.
    large += QByteArray(settings_io::MaxFileSize - large.size() - 12, 'n') + '\n';
    // The reason is matched in the warning below.
    QTest::newRow("just under the reader's size limit") << large << "would grow beyond";
}

void TstSettingsFaults::refusedWriteLeavesTheFile()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, reason);
    const QString path = m_dir->filePath(QStringLiteral("VANTORO.INI"));
    QVERIFY(writeAll(path, file));
    // The warning must name the file as unwritable and give the row's reason after it.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("cannot be written .*") + reason));
    // Each row's save must fail.
    QVERIFY(!Ini_Write(exitEntries(QStringLiteral("1530"), QStringLiteral("2595"), QStringLiteral("1"),
                                   QStringLiteral("1")),
                       path));
    // A refused save leaves the file byte for byte as it was.
    QCOMPARE(readAll(path), file);
    // Only the size-limit row starts with '['. Its file must still be read, giving X = 1, so a
    // refused save has not made it unreadable.
    if (file.startsWith('['))
        QCOMPARE(Ini_Read(Xy, QStringLiteral("X"), path), QStringLiteral("1"));
}

// A name as the file system has it, not valid UTF-8 (Latin-1 "é"): the file lands there.
void TstSettingsFaults::directoryNameThatIsNotUtf8()
{
    // Built from bytes, not a QString, so the name holds the raw byte 0xE9, which is not valid
    // UTF-8.
    const QByteArray dir = QFile::encodeName(m_dir->path()) + "/caf\xE9";
    QVERIFY(mkdir(dir.constData(), 0755) == 0);
    // The program path is turned into a QString; nativePath below must give back exactly the same
    // bytes.
    const QString app = pathFromNative(dir + "/Calc");
    QCOMPARE(nativePath(app), dir + "/Calc");
    // A configuration folder is passed but never made. The file goes beside the program, so that
    // folder must not appear.
    const QString path = settingsFilePathFor(app, m_dir->filePath(QStringLiteral("config")));
    // The settings name keeps the directory's raw byte.
    QCOMPARE(nativePath(path), dir + "/Calc.INI");
    QVERIFY(
        Ini_Write(exitEntries(QStringLiteral("1530"), QStringLiteral("2595"), QStringLiteral("1"), QStringLiteral("0")),
                  path));
    struct stat st;
    // stat with the raw bytes proves the file was made in the directory with the 0xE9 byte, not
    // under some other spelling.
    QVERIFY(stat((dir + "/Calc.INI").constData(), &st) == 0);
    // A read through the same QString finds the value just written.
    QCOMPARE(Ini_Read(Xy, QStringLiteral("Y"), path), QStringLiteral("2595"));
    // Saving beside the program never made the configuration folder.
    QVERIFY(!QFileInfo::exists(m_dir->filePath(QStringLiteral("config"))));
}

// The running program's own path: a copy of the settings file tests, run from such a directory,
// finds itself and keeps its file beside itself.
void TstSettingsFaults::programInDirectoryThatIsNotUtf8()
{
    // The other settings test program, expected to be built in the same output directory.
    const QString original = QCoreApplication::applicationDirPath() + QStringLiteral("/tst_settings_file");
    if (!QFileInfo::exists(original))
        QSKIP("tst_settings_file is not built beside this test");
    // Bytes 0xC0 and 0xFF never occur in valid UTF-8, so the directory name cannot round-trip
    // through UTF-8.
    const QByteArray dir = QFile::encodeName(m_dir->path()) + "/\xC0\xFF-bin";
    QVERIFY(mkdir(dir.constData(), 0755) == 0);
    const QByteArray copy = dir + "/tst_settings_file";
    {
        // QFile cannot name the copy: its path is not UTF-8.
        const QByteArray program = readAll(original);
        // O_EXCL fails if the copy already exists. 0755 makes it executable for execl.
        const int fd = open(copy.constData(), O_WRONLY | O_CREAT | O_EXCL, 0755);
        QVERIFY(fd >= 0);
        // A single write of the whole program, checked to have written every byte.
        QCOMPARE(write(fd, program.constData(), size_t(program.size())), ssize_t(program.size()));
        close(fd);
    }
    const pid_t pid = fork();
    QVERIFY(pid >= 0);
    if (pid == 0) {
        // The child's test output goes to /dev/null; only its exit status matters.
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        // The argument names the single test function for the Qt Test program to run. Its exit
        // status is 0 only if that function passes.
        execl(copy.constData(), copy.constData(), "locationOfRunningProgram", static_cast<char *>(nullptr));
        // Reached only if execl failed; 127 makes the QCOMPARE below fail.
        _exit(127);
    }
    QCOMPARE(waitExit(pid), 0);
}

void TstSettingsFaults::longNamesSaveEveryTime_data()
{
    // With ".INI" added, the names are 250, 252, 254 and 255 bytes long.
    QTest::addColumn<int>("nameLength"); // of the executable, without ".INI"
    QTest::addColumn<int>("pathLength"); // of the directory, 0 for the temporary one
    // The last row, 251 + ".INI", reaches 255 bytes, the usual limit for one name on Linux file
    // systems.
    for (int n : {246, 248, 250, 251})
        QTest::newRow(qPrintable(QStringLiteral("name of %1").arg(n))) << n << 0;
    // A 4060-byte directory plus "/vvvvvvv.INI" makes a path of 4072 bytes.
    QTest::newRow("path near PATH_MAX") << 7 << 4060;
}

void TstSettingsFaults::longNamesSaveEveryTime()
{
    QFETCH(int, nameLength);
    QFETCH(int, pathLength);
    QByteArray dir = QFile::encodeName(m_dir->path());
    while (dir.size() < pathLength) {
        // Components of at most 200 bytes, less one for the slash, so the last one ends the path
        // at exactly pathLength. Example: from 4000 bytes, it adds '/' and 59 'd's to reach 4060.
        dir += '/' + QByteArray(std::min<qsizetype>(200, pathLength - dir.size() - 1), 'd');
        // The last 40 bytes of the path are shown if mkdir fails.
        QVERIFY2(mkdir(dir.constData(), 0755) == 0, dir.right(40).constData());
    }
    // The directory is used as raw bytes, then converted once for the API.
    const QString path = pathFromNative(dir + '/' + QByteArray(nameLength, 'v') + ".INI");
    // Three saves, so saving works again once a file of that long name exists.
    for (int round = 0; round < 3; ++round) {
        const QString x = QString::number(1000 + round);
        // Each round writes a new value: 1000, 1001, 1002.
        QVERIFY2(Ini_Write(exitEntries(x, x, QStringLiteral("1"), QStringLiteral("0")), path),
                 qPrintable(QStringLiteral("save %1").arg(round + 1)));
        // Each save is read back before the next one.
        QCOMPARE(Ini_Read(Xy, QStringLiteral("X"), path), x);
    }
    // Nothing but the file is left: no temporary, no lock.
    DIR *d = opendir(dir.constData());
    QVERIFY(d);
    QByteArrayList names;
    // readdir, not QDir, lists the directory by its raw bytes.
    while (const dirent *e = readdir(d))
        if (qstrcmp(e->d_name, ".") && qstrcmp(e->d_name, ".."))
            names << e->d_name;
    closedir(d);
    // Only the settings file: no temporary file and no lock file, whatever their names.
    QCOMPARE(names.size(), 1);
}

void TstSettingsFaults::oddLockFileDoesNotHoldUpTheSave_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("a directory") << "directory";
    QTest::newRow("garbage") << "garbage";
    QTest::newRow("a dangling symbolic link") << "dangling";
    QTest::newRow("a symbolic link to another file") << "link";
    QTest::newRow("a live process's id") << "live";
    QTest::newRow("held by a copy that does not let go") << "held";
    QTest::newRow("a FIFO") << "fifo";
    QTest::newRow("another program's, beside a linked settings file") << "linked";
}

// Whatever stands where the lock goes, the save goes ahead within a fraction of a second (the
// time is printed; tests assert no times) and still replaces the file whole.
void TstSettingsFaults::oddLockFileDoesNotHoldUpTheSave()
{
    QFETCH(QString, kind);
    const QString path = m_dir->filePath(QStringLiteral("VANTORO.INI"));
    // The lock's path beside the settings file, used unless the row changes it.
    QString lock = path + QStringLiteral(".lock");
    // A file outside the settings, used to show that a link standing as the lock does not lead the
    // save to change it.
    const QString other = m_dir->filePath(QStringLiteral("other.txt"));
    if (kind == QLatin1String("linked")) {
        // The settings file is a link into a folder of notes, where another program keeps its lock.
        const QString target = m_dir->filePath(QStringLiteral("notes/calc.ini"));
        QVERIFY(QDir().mkpath(m_dir->filePath(QStringLiteral("notes"))));
        QVERIFY(writeAll(target, paddedFile()));
        QVERIFY(QFile::link(target, path));
        // For this row the lock that matters sits beside the link's target, and another program's
        // content is put there.
        lock = target + QStringLiteral(".lock");
    } else {
        QVERIFY(writeAll(path, paddedFile()));
    }
    QVERIFY(writeAll(other, "not ours\n"));
    pid_t holder = -1;
    if (kind == QLatin1String("linked")) {
        // Content written by another program, which must survive the save.
        QVERIFY(writeAll(lock, "12345\n"));
    } else if (kind == QLatin1String("fifo")) {
        // A FIFO would block whoever opens it for reading or writing with no one at the other end.
        QVERIFY(mkfifo(QFile::encodeName(lock).constData(), 0644) == 0);
    } else if (kind == QLatin1String("directory")) {
        // A directory, not empty, so it cannot simply be replaced by a file.
        QVERIFY(QDir().mkpath(lock + QStringLiteral("/sub")));
    } else if (kind == QLatin1String("garbage")) {
        // 13 bytes with control characters and no process id to parse.
        QVERIFY(writeAll(lock, QByteArray("\x01\x02 garbage\n\n\n", 13)));
    } else if (kind == QLatin1String("dangling")) {
        // A link to a name that does not exist.
        QVERIFY(QFile::link(m_dir->filePath(QStringLiteral("nowhere")), lock));
    } else if (kind == QLatin1String("link")) {
        // Links to `other`, whose content is checked unchanged at the end.
        QVERIFY(QFile::link(other, lock));
    } else if (kind == QLatin1String("live")) {
        // This test process's own id, name and host: a process that is alive and does not let go
        // during the save.
        QVERIFY(writeAll(lock, QByteArray::number(getpid()) + "\ntst_settings_faults\n"
                                   + QSysInfo::machineHostName().toUtf8() + "\n"));
    } else {
        // The child reports over this pipe when it holds the lock.
        int ready[2];
        QVERIFY(pipe(ready) == 0);
        holder = fork();
        QVERIFY(holder >= 0);
        if (holder == 0) {
            // The child creates the lock file, takes an exclusive flock on it and keeps it until
            // it is killed.
            const int fd = open(QFile::encodeName(lock).constData(), O_RDWR | O_CREAT, 0644);
            // Any failure ends the child without writing to the pipe; the parent's read then fails
            // instead of hanging.
            if (fd < 0 || flock(fd, LOCK_EX) != 0 || write(ready[1], "r", 1) != 1)
                _exit(1);
            // Sleeps until a signal comes; the parent's SIGKILL ends it after the save.
            pause();
            _exit(0);
        }
        char b;
        // The save starts only once the lock is surely held.
        QCOMPARE(read(ready[0], &b, 1), ssize_t(1));
        close(ready[0]);
        close(ready[1]);
    }

    const auto entries = exitEntries(QStringLiteral("1530"), QStringLiteral("2595"), QStringLiteral("1"),
                                     QStringLiteral("1"));
    QElapsedTimer timer;
    timer.start();
    // Timed but not asserted; the time is only printed.
    const bool written = Ini_Write(entries, path);
    qInfo("save with %s in place of the lock: %lld ms", qPrintable(kind), timer.elapsed());
    // The holder is ended only after the save, so it held the lock for the save's whole length.
    if (holder > 0) {
        kill(holder, SIGKILL);
        waitExit(holder);
    }
    QVERIFY(written);
    // The whole padded file, with the four new values. For the linked row the read follows the
    // link to the target.
    QCOMPARE(readAll(path), afterWriting(paddedFile(), entries));
    // A link standing as the lock led nowhere: the file it points to is unchanged.
    QCOMPARE(readAll(other), QByteArray("not ours\n"));
    // Whatever stood there was not made by this save, and stays.
    struct stat st;
    // lstat does not follow links, so a dangling link still counts as there. Whatever stood as the
    // lock still exists after the save.
    QVERIFY(lstat(QFile::encodeName(lock).constData(), &st) == 0);
    if (kind == QLatin1String("fifo"))
        QVERIFY(S_ISFIFO(st.st_mode));
    if (kind == QLatin1String("linked"))
        QCOMPARE(readAll(lock), QByteArray("12345\n"));
}

void TstSettingsFaults::leftoversOfAKilledSaveRemovedAtStart_data()
{
    // "*" stands for a temporary name of the settings file, "@" for its name.
    QTest::addColumn<QByteArray>("entry");
    // Whether the entry is aged an hour before the check.
    QTest::addColumn<bool>("old");
    // Make the entry as a directory instead of a file.
    QTest::addColumn<bool>("directory");
    // Whether the start-up clean-up is expected to delete it.
    QTest::addColumn<bool>("removed");
    QTest::newRow("left by a killed save") << QByteArray("*") << true << false << true;
    // A fresh temporary, possibly of a save in progress, stays.
    QTest::newRow("of a save running now") << QByteArray("*") << false << false << false;
    // Even an aged directory with a temporary's name stays.
    QTest::newRow("a directory of that name") << QByteArray("*") << true << true << false;
    QTest::newRow("a user's backup") << QByteArray("@.backup") << true << false << false;
    QTest::newRow("a user's file of six more characters") << QByteArray("@.orig12") << true << false << false;
    QTest::newRow("a user's hidden file") << QByteArray(".@.tmp") << true << false << false;
    // A temporary of another settings file beside it is not ours to remove.
    QTest::newRow("another settings file's") << QByteArray("Other.INI*") << true << false << false;
}

// At start (the call of settingsFilePath()), beside this test program.
void TstSettingsFaults::leftoversOfAKilledSaveRemovedAtStart()
{
    QFETCH(QByteArray, entry);
    QFETCH(bool, old);
    QFETCH(bool, directory);
    QFETCH(bool, removed);
    // This call may already clean up; the entry is made only after it, so the second call below is
    // the one under test.
    const QString file = settingsFilePath();
    QVERIFY(!file.isEmpty());
    const QString dir = QFileInfo(file).absolutePath();
    const QByteArray name = QFile::encodeName(QFileInfo(file).fileName());
    entry.replace('@', name);
    // The '*' rows take a temporary's name: of the entry's prefix when there is one, otherwise of
    // the settings file's name.
    if (entry.endsWith('*'))
        entry = settings_io::temporaryName(entry.size() > 1 ? entry.chopped(1) : name);
    const QString p = dir + '/' + QFile::decodeName(entry);
    // The entry must not exist already, or the result would say nothing about the clean-up.
    QVERIFY(!QFileInfo::exists(p));
    QVERIFY(directory ? QDir().mkpath(p) : writeAll(p, "[INIT_XY]\nX="));
    // Removes the entry whether or not the test passes, so nothing is left beside the test
    // program.
    const auto cleanUp = qScopeGuard([&] { directory ? QDir(p).removeRecursively() : QFile::remove(p); });
    if (old) {
        // Both access and modification times are set an hour back.
        const timespec times[2] = {{time(nullptr) - 3600, 0}, {time(nullptr) - 3600, 0}};
        QVERIFY(utimensat(AT_FDCWD, QFile::encodeName(p).constData(), times, 0) == 0);
    }
    // Calling it again gives the same path and runs the start-up clean-up.
    QCOMPARE(settingsFilePath(), file);
    // Present afterwards exactly when the row expects it kept.
    QCOMPARE(QFileInfo::exists(p), !removed);
}

// A settings file that is a link into a folder of the user's notes: the clean-up at start does
// not reach into that folder, and a save leaves nothing there but its new text.
void TstSettingsFaults::filesBehindASymbolicLinkAreNotCleanedUp()
{
    const QString notes = m_dir->filePath(QStringLiteral("notes"));
    QVERIFY(QDir().mkpath(notes));
    const QString target = notes + QStringLiteral("/calc.ini");
    const QString link = m_dir->filePath(QStringLiteral("vantoro.INI"));
    QVERIFY(writeAll(target, "[INIT_MODE]\nHMS=1\n"));
    QVERIFY(QFile::link(target, link));
    // A backup and a temporary name of the target file, both aged below, so that they would look
    // like leftovers if they were beside the settings name.
    const QStringList own{QStringLiteral("calc.ini.backup"), QFile::decodeName(settings_io::temporaryName("calc.ini"))};
    for (const QString &name : own) {
        QVERIFY(writeAll(notes + '/' + name, "mine\n"));
        const timespec times[2] = {{time(nullptr) - 3600, 0}, {time(nullptr) - 3600, 0}};
        QVERIFY(utimensat(AT_FDCWD, QFile::encodeName(notes + '/' + name).constData(), times, 0) == 0);
    }
    // The clean-up is given the link's path and must not follow it into the notes folder.
    settings_io::removeLeftoverTemporaries(link);
    // Saving through the link edits the target.
    QVERIFY(Ini_Write(ModeSection, QStringLiteral("HMS"), QStringLiteral("2"), link));
    // Only the two files of the user and the settings file remain: no temporary and no lock from
    // the save.
    QStringList left = QDir(notes).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    QStringList wanted = own + QStringList{QStringLiteral("calc.ini")};
    left.sort();
    wanted.sort();
    QCOMPARE(left, wanted);
    // The target holds the new value only.
    QCOMPARE(readAll(target), QByteArray("[INIT_MODE]\nHMS=2\n"));
    // The link is still a link; the save did not put a regular file in its place.
    QVERIFY(QFileInfo(link).isSymLink());
}

void TstSettingsFaults::replaceKeepsOwnerGroupAndMode_data()
{
    QTest::addColumn<int>("folderMode");
    // The same number is used as user id and group id.
    QTest::addColumn<int>("fileOwner"); // and group
    QTest::addColumn<int>("fileMode");
    QTest::addColumn<bool>("byRoot"); // else by the user "nobody"
    // Whether the save keeps the inode, meaning it overwrote the file in place, or made a new
    // file.
    QTest::addColumn<bool>("inPlace");
    QTest::newRow("root saves a user's file") << 0755 << 65534 << 0640 << true << false;
    // A mode with the set-group-id bit, which the replacing file must carry too.
    QTest::newRow("root saves a user's file with odd bits") << 0755 << 65534 << 02660 << true << false;
    // The unprivileged user can write the file but does not own it, so only overwriting in place
    // keeps owner and group.
    QTest::newRow("a user saves another's shared file") << 0777 << 0 << 0666 << false << true;
    // In a sticky folder a user cannot remove or rename over another user's file, so the save must
    // overwrite it in place.
    QTest::newRow("a user saves a shared file in a sticky folder") << 01777 << 0 << 0666 << false << true;
    // Its own file in a sticky folder can be replaced.
    QTest::newRow("a user saves its own file in a sticky folder") << 01777 << 65534 << 0644 << false << false;
}

// Run as root (as CI does): the files of another user are made by chown.
void TstSettingsFaults::replaceKeepsOwnerGroupAndMode()
{
    QFETCH(int, folderMode);
    QFETCH(int, fileOwner);
    QFETCH(int, fileMode);
    QFETCH(bool, byRoot);
    QFETCH(bool, inPlace);
    if (geteuid() != 0)
        QSKIP("needs root to make files of other users (CI runs the tests as root)");
    const QString folder = m_dir->filePath(QStringLiteral("shared"));
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(chmod(QFile::encodeName(folder).constData(), mode_t(folderMode)) == 0);
    const QByteArray path = QFile::encodeName(folder + QStringLiteral("/VANTORO.INI"));
    QVERIFY(writeAll(QFile::decodeName(path), "; shared\n[INIT_MODE]\nHMS=1\n"));
    // Owner and group are both set to fileOwner, as the column says.
    QVERIFY(chown(path.constData(), uid_t(fileOwner), gid_t(fileOwner)) == 0);
    QVERIFY(chmod(path.constData(), mode_t(fileMode)) == 0);
    struct stat before, after;
    // Owner, group, mode and inode before the save, compared afterwards.
    QVERIFY(stat(path.constData(), &before) == 0);

    const int code = runInChild(
        [&] {
        // A handler that drops every message, so in-place saves and other notices produce no
        // output and no failure.
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
        return Ini_Write(ModeSection, QStringLiteral("HMS"), QStringLiteral("2"), QFile::decodeName(path)) ? 0 : 1;
        },
        byRoot ? As::Self : As::Unprivileged);
    QCOMPARE(code, 0);
    // The comment line is kept and only HMS changes.
    QCOMPARE(readAll(QFile::decodeName(path)), QByteArray("; shared\n[INIT_MODE]\nHMS=2\n"));
    QVERIFY(stat(path.constData(), &after) == 0);
    QCOMPARE(after.st_uid, before.st_uid);
    QCOMPARE(after.st_gid, before.st_gid);
    // The whole mode is compared, special bits included.
    QCOMPARE(after.st_mode, before.st_mode);
    // Same inode exactly for the rows marked in place.
    QCOMPARE(after.st_ino == before.st_ino, inPlace);
    // Nothing else is left in the shared folder.
    QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("VANTORO.INI")});
}

// A folder that takes no new file on a disk that fills up during the write (the file size limit,
// its signal ignored): the file keeps its old text, and the failure is reported.
void TstSettingsFaults::inPlaceWriteOnAFullDiskLeavesTheOldFile()
{
    m_readOnly = m_dir->filePath(QStringLiteral("bin"));
    QVERIFY(QDir().mkpath(m_readOnly));
    const QString path = m_readOnly + QStringLiteral("/VANTORO.INI");
    // No newline at the end. The new text, with the added section and values, is well over four
    // bytes longer than this.
    const QByteArray old = "; notes\n[INIT_XY]\nX=0\nY=0\n[OTHER]\nlast=line";
    QVERIFY(writeAll(path, old));
    QVERIFY(chmod(QFile::encodeName(path).constData(), 0666) == 0);
    QVERIFY(chmod(QFile::encodeName(m_readOnly).constData(), 0555) == 0);

    const int code = runInChild(
        [&] {
        signal(SIGXFSZ, SIG_IGN);
        // The limit lets the file grow by only four bytes, so an in-place write of the longer text
        // fails part-way.
        const rlimit limit{rlim_t(old.size() + 4), rlim_t(old.size() + 4)};
        setrlimit(RLIMIT_FSIZE, &limit);
        qInstallMessageHandler(countWriteFailures);
        // The in-place save must fail and report it.
        if (Ini_Write(exitEntries(QStringLiteral("1530"), QStringLiteral("2595"), QStringLiteral("1"),
                                  QStringLiteral("1")),
                      path))
            return 1;
        return g_writeFailureReports == 1 ? 0 : 2;
        },
        As::Unprivileged);
    QCOMPARE(code, 0);
    // The old text is still whole after the failed in-place write.
    QCOMPARE(readAll(path), old);
}

void TstSettingsFaults::homeFromThePasswordDatabase_data()
{
    // "-" means the variable is unset; empty means set to nothing.
    QTest::addColumn<QByteArray>("home"); // "-" unset
    QTest::addColumn<bool>("fromDatabase");
    QTest::newRow("HOME unset") << QByteArray("-") << true;
    QTest::newRow("HOME empty") << QByteArray("") << true;
    QTest::newRow("HOME relative") << QByteArray("home") << true;
    // Only an absolute HOME is used as it is.
    QTest::newRow("HOME absolute") << QByteArray("/srv/calc") << false;
}

void TstSettingsFaults::homeFromThePasswordDatabase()
{
    QFETCH(QByteArray, home);
    QFETCH(bool, fromDatabase);
    // The password database entry of the user the test runs as, which gives the expected home when
    // HOME is not usable.
    const passwd *entry = getpwuid(geteuid());
    QVERIFY(entry && entry->pw_dir);
    const QByteArray savedHome = qgetenv("HOME"), savedXdg = qgetenv("XDG_CONFIG_HOME");
    const bool hadHome = qEnvironmentVariableIsSet("HOME"), hadXdg = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
    // The environment of the test process is put back for later tests. XDG_CONFIG_HOME is restored
    // only if it was set before; otherwise it stays unset.
    const auto restore = qScopeGuard([&] {
        hadHome ? qputenv("HOME", savedHome) : qunsetenv("HOME");
        if (hadXdg)
            qputenv("XDG_CONFIG_HOME", savedXdg);
    });
    // Unset so the configuration folder must come from HOME or the database.
    qunsetenv("XDG_CONFIG_HOME");
    home == "-" ? qunsetenv("HOME") : qputenv("HOME", home);
    // Either way the folder is ".config" under the chosen home.
    const QString expected = QFile::decodeName(fromDatabase ? QByteArray(entry->pw_dir) : home) + "/.config";
    QCOMPARE(userConfigDirectory(), expected);
}

void TstSettingsFaults::onlyThePerUserFolderIsMade_data()
{
    QTest::addColumn<QString>("config");   // the user's configuration folder, in the temporary directory
    // The program's folder exists when the path is chosen but is deleted before the save.
    QTest::addColumn<bool>("programGone"); // the program's folder is deleted while it runs
    QTest::addColumn<QString>("reason");   // in the failure report; empty when the file is written
    QTest::newRow("per-user folders made") << "home/.config" << false << "";
    QTest::newRow("program folder gone") << "home/.config" << true << "No such file or directory";
    // "plain" is a regular file (made below), so "plain/.config" cannot be created.
    QTest::newRow("a file in place of a folder") << "plain/.config" << false << "plain is not a folder";
}

void TstSettingsFaults::onlyThePerUserFolderIsMade()
{
    QFETCH(QString, config);
    QFETCH(bool, programGone);
    QFETCH(QString, reason);
    // Made for every row; only the third row's path goes through it.
    QVERIFY(writeAll(m_dir->filePath(QStringLiteral("plain")), "a file\n"));
    // A program folder that is there at start keeps the file beside the program; one that is
    // not sends it to the user's folder.
    const QString bin = m_dir->filePath(QStringLiteral("bin"));
    if (programGone)
        QVERIFY(QDir().mkpath(bin));
    // With bin absent, the path goes to the configuration folder; with bin present it stays beside
    // the program.
    const QString path = settingsFilePathFor(bin + QStringLiteral("/vantoro"), m_dir->filePath(config));
    QCOMPARE(path, programGone ? bin + QStringLiteral("/vantoro.INI")
                               : m_dir->filePath(config) + QStringLiteral("/vantoro/vantoro.INI"));
    if (programGone)
        QVERIFY(QDir(bin).removeRecursively());
    if (!reason.isEmpty())
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("cannot be written \\(.*")
                                                              + QRegularExpression::escape(reason)));
    // Succeeds only in the row with no reason.
    QCOMPARE(Ini_Write(ModeSection, QStringLiteral("HMS"), QStringLiteral("2"), path), reason.isEmpty());
    if (reason.isEmpty()) {
        QCOMPARE(readAll(path), QByteArray("[INIT_MODE]\nHMS=2\n"));
        // Made readable by the user alone, as per-user configuration folders are.
        struct stat st;
        QVERIFY(stat(QFile::encodeName(m_dir->filePath(config)).constData(), &st) == 0);
        // Only the permission bits are compared; the folder made for the user has mode 0700.
        QCOMPARE(st.st_mode & 0777, mode_t(0700));
    }
    // The save never makes the program's folder: in the first and third rows it never existed, and
    // in the second it stays deleted.
    QVERIFY(!QFileInfo::exists(bin));
}

void TstSettingsFaults::encodingsAndLineForms_data()
{
    // QStringEncoder writes no byte-order mark unless asked, so rows that want one add it
    // themselves.
    const auto encode = [](QStringConverter::Encoding e, const char *text) {
        QStringEncoder to(e);
        return QByteArray(to(QString::fromUtf8(text)));
    };
    using E = QStringConverter;
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("readsX");
    // After writing X=5; an empty value means the save must be refused.
    QTest::addColumn<QByteArray>("afterX5"); // the file after X=5 is written; empty: not written
    // CRLF endings and the mark are kept in UTF-32LE.
    QTest::newRow("UTF-32LE") << "\xFF\xFE\0\0"_ba + encode(E::Utf32LE, "[INIT_XY]\r\nX=1\r\n") << "1"
                              << "\xFF\xFE\0\0"_ba + encode(E::Utf32LE, "[INIT_XY]\r\nX=5\r\n");
    QTest::newRow("UTF-32BE") << "\0\0\xFE\xFF"_ba + encode(E::Utf32BE, "[INIT_XY]\nX=1\n") << "1"
                              << "\0\0\xFE\xFF"_ba + encode(E::Utf32BE, "[INIT_XY]\nX=5\n");
    QTest::newRow("UTF-16LE without a mark")
        << encode(E::Utf16LE, "[INIT_XY]\r\nX=1\r\n") << "1" << encode(E::Utf16LE, "[INIT_XY]\r\nX=5\r\n");
    // "-" is what these rows expect Ini_Read to return when X is not in the file. X=5 is appended
    // after Y, in the file's own encoding and endings.
    QTest::newRow("UTF-16BE without a mark, key added")
        << encode(E::Utf16BE, "[INIT_XY]\nY=1\n") << "-" << encode(E::Utf16BE, "[INIT_XY]\nY=1\nX=5\n");
    QTest::newRow("UTF-32LE without a mark")
        << encode(E::Utf32LE, "[INIT_XY]\nX=1\n") << "1" << encode(E::Utf32LE, "[INIT_XY]\nX=5\n");
    // Both marks stay in place and the text after them is edited.
    QTest::newRow("doubled UTF-8 mark") << "\xEF\xBB\xBF\xEF\xBB\xBF[INIT_XY]\nX=1\n"_ba
                                        << "1"
                                        << "\xEF\xBB\xBF\xEF\xBB\xBF[INIT_XY]\nX=5\n"_ba;
    // A file whose lines end in CR but whose last line ends in LF keeps every ending as it was.
    QTest::newRow("CR endings, the last one LF") << "[INIT_XY]\rX=1\rY=2\n"_ba
                                                 << "1"
                                                 << "[INIT_XY]\rX=5\rY=2\n"_ba;
    // The new line gets CR, the ending of the file's other lines, even though the last line before
    // it ends in LF.
    QTest::newRow("CR endings, the last one LF, key added") << "[INIT_XY]\rY=1\rZ=2\n"_ba
                                                            << "-"
                                                            << "[INIT_XY]\rY=1\rZ=2\nX=5\r"_ba;
    // The new key goes after the empty line and before [NEXT], with a CR ending.
    QTest::newRow("CR endings, an empty LF line after the section") << "[INIT_XY]\rY=1\rZ=2\r\n\n[NEXT]\r"_ba
                                                                    << "-"
                                                                    << "[INIT_XY]\rY=1\rZ=2\r\n\nX=5\r[NEXT]\r"_ba;
    // The comment behind the value is not part of it, and the rewrite keeps it.
    QTest::newRow("comment behind the value") << "[INIT_XY]\nX=2 ; comment\n"_ba
                                              << "2"
                                              << "[INIT_XY]\nX=5 ; comment\n"_ba;
    // Blanks before the comment leave the value empty. The new value takes the place of the empty
    // one, and the two spaces and the comment remain.
    QTest::newRow("comment behind an empty value") << "[INIT_XY]\nX=  ; none yet\n"_ba
                                                   << ""
                                                   << "[INIT_XY]\nX=5  ; none yet\n"_ba;
    QTest::newRow("comment behind a tab") << "[INIT_XY]\nX=2\t# note\n"_ba
                                          << "2"
                                          << "[INIT_XY]\nX=5\t# note\n"_ba;
    // A stray last byte after the UTF-16 text: X still reads as 1, but the file is not written.
    QTest::newRow("UTF-16 without a mark, odd length")
        << encode(E::Utf16LE, "[INIT_XY]\nX=1\n") + 'x' << "1" << QByteArray();
}

// Files of forms the reader recognises are read and written back in their own form; one it
// cannot read safely is read as far as it goes and left as it is.
void TstSettingsFaults::encodingsAndLineForms()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, readsX);
    QFETCH(QByteArray, afterX5);
    const QString path = m_dir->filePath(QStringLiteral("VANTORO.INI"));
    QVERIFY(writeAll(path, file));
    // What the reader makes of the file, checked before any write.
    QCOMPARE(Ini_Read(Xy, QStringLiteral("X"), path), readsX);
    if (afterX5.isEmpty())
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("cannot be written")));
    // The save returns true exactly when the row gives a text to expect.
    QCOMPARE(Ini_Write(Xy, QStringLiteral("X"), QStringLiteral("5"), path), !afterX5.isEmpty());
    // A refused save leaves the file as it was; otherwise the row's exact bytes.
    QCOMPARE(readAll(path), afterX5.isEmpty() ? file : afterX5);
}

// Runs the tests with a QCoreApplication and no GUI.
QTEST_GUILESS_MAIN(TstSettingsFaults)
#include "tst_settings_faults.moc"
