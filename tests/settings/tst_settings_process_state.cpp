// SPDX-License-Identifier: GPL-3.0-or-later
// What a save leaves of the process's own state: the umask is read without being changed
// (another thread creating a file at that moment would get mode 0666), and no descriptor is
// left open when listing the folder fails. This program puts its own umask() and fdopendir()
// in front of the C library's to watch and to fail them.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <cerrno>
#include <dirent.h>
#include <dlfcn.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "settings/file_io.h"
#include "settings/settings.h"

namespace {
std::atomic<int> g_umaskCalls{0};
std::atomic<bool> g_failFdopendir{false};

int openDescriptors()
{
    return int(
        QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot).size());
}
} // namespace

extern "C" mode_t umask(mode_t mask)
{
    ++g_umaskCalls;
    return mode_t(syscall(SYS_umask, mask));
}

extern "C" DIR *fdopendir(int fd)
{
    if (g_failFdopendir) {
        errno = ENOMEM;
        return nullptr;
    }
    using Real = DIR *(*)(int);
    static const auto real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "fdopendir"));
    return real(fd);
}

using namespace vantoro;

class TstSettingsProcessState : public QObject
{
    Q_OBJECT

private slots:
    void newFileTakesTheUmaskWithoutChangingIt_data();
    void newFileTakesTheUmaskWithoutChangingIt();
    void failedFolderListingLeavesNoDescriptor();
};

void TstSettingsProcessState::newFileTakesTheUmaskWithoutChangingIt_data()
{
    QTest::addColumn<int>("mask");
    QTest::addColumn<int>("mode");
    QTest::newRow("022") << 022 << 0644;
    QTest::newRow("077") << 077 << 0600;
    QTest::newRow("002") << 002 << 0664;
}

void TstSettingsProcessState::newFileTakesTheUmaskWithoutChangingIt()
{
    QFETCH(int, mask);
    QFETCH(int, mode);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const mode_t saved = ::umask(mode_t(mask));
    g_umaskCalls = 0;
    const QString path = dir.filePath(QStringLiteral("VANTORO.INI"));
    const bool written = Ini_Write(QStringLiteral("INIT_MODE"), QStringLiteral("HMS"), QStringLiteral("1"), path);
    const int calls = g_umaskCalls;
    ::umask(saved);
    QVERIFY(written);
    QCOMPARE(calls, 0);
    struct stat st;
    QVERIFY(stat(QFile::encodeName(path).constData(), &st) == 0);
    QCOMPARE(int(st.st_mode & 07777), mode);
}

void TstSettingsProcessState::failedFolderListingLeavesNoDescriptor()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("VANTORO.INI"));
    const int before = openDescriptors();
    g_failFdopendir = true;
    settings_io::removeLeftoverTemporaries(path);
    g_failFdopendir = false;
    QCOMPARE(openDescriptors(), before);
}

QTEST_GUILESS_MAIN(TstSettingsProcessState)
#include "tst_settings_process_state.moc"
