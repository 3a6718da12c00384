// SPDX-License-Identifier: GPL-3.0-or-later
// The end of a session as a desktop ends the real program: SIGTERM at logout or shutdown,
// SIGHUP when its terminal goes. The settings are saved as the quit key's Yes saves them.
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>

namespace {

// Whether the process has a handler of its own for the signal (its caught set in /proc).
bool catches(qint64 pid, int signo)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("SigCgt:"))
            return (line.mid(7).trimmed().toULongLong(nullptr, 16) >> (signo - 1)) & 1;
    }
    return false;
}

// A copy of the program in a folder of its own, which keeps its settings file beside it.
bool copyProgramWithSettings(const QTemporaryDir &dir, const QByteArray &settings, QString &program, QString &ini)
{
    program = dir.filePath(QStringLiteral("vantoro"));
    ini = dir.filePath(QStringLiteral("vantoro.INI"));
    QFile f(ini);
    return QFile::copy(QStringLiteral(VANTORO), program) && f.open(QIODevice::WriteOnly)
           && f.write(settings) == settings.size();
}

} // namespace

class TstSessionEnd : public QObject
{
    Q_OBJECT
private slots:
    void signalSavesTheSettings_data();
    void signalSavesTheSettings();
    void displayLossSavesTheSettings();
};

void TstSessionEnd::signalSavesTheSettings_data()
{
    QTest::addColumn<int>("signo");
    QTest::newRow("SIGTERM") << int(SIGTERM);
    QTest::newRow("SIGHUP") << int(SIGHUP);
}

void TstSessionEnd::signalSavesTheSettings()
{
    QFETCH(int, signo);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QString program, ini;
    QVERIFY(copyProgramWithSettings(dir, "[INIT_MODE]\nHMS=2\n", program, ini));

    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("HOME"), dir.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(program, {});
    QVERIFY(p.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(catches(p.processId(), signo) || p.state() != QProcess::Running, 20000);
    QCOMPARE(p.state(), QProcess::Running);
    ::kill(pid_t(p.processId()), signo);
    QVERIFY(p.waitForFinished(20000));
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QCOMPARE(p.exitCode(), 0);

    QFile f(ini);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray saved = f.readAll();
    QVERIFY2(saved.contains("[INIT_XY]\nX=") && saved.contains("\nY="), saved.constData());
    QVERIFY2(saved.contains("[INIT_MODE]\nHMS=2\nHIS=0\n"), saved.constData());
}

// The X server goes away under the running program (a crashed or ended session): Qt ends the
// program itself, and the settings are saved before it does.
void TstSessionEnd::displayLossSavesTheSettings()
{
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (xvfb.isEmpty())
        QSKIP("Xvfb is not installed");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QString program, ini;
    QVERIFY(copyProgramWithSettings(dir, "[INIT_MODE]\nHMS=1\n", program, ini));

    // A private X server; it writes its display number to standard output once it listens.
    QProcess server;
    server.start(xvfb,
                 {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"), QStringLiteral("tcp"),
                  QStringLiteral("-screen"), QStringLiteral("0"), QStringLiteral("640x480x24")});
    QVERIFY(server.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(server.canReadLine() || server.state() != QProcess::Running, 20000);
    const QByteArray display = server.readLine().trimmed();
    QVERIFY2(!display.isEmpty(), "Xvfb gave no display number");

    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("DISPLAY"), QLatin1Char(':') + QString::fromLatin1(display));
    env.insert(QStringLiteral("VANTORO_FIRST_FRAME"), QStringLiteral("print"));
    // Under AddressSanitizer: libxkbcommon-x11 copies names of known length with strndup from
    // buffers without a final NUL, which strict string checks report as a read past the end.
    if (env.contains(QStringLiteral("ASAN_OPTIONS")))
        env.insert(QStringLiteral("ASAN_OPTIONS"),
                   env.value(QStringLiteral("ASAN_OPTIONS"))
                       .replace(QStringLiteral("strict_string_checks=1"), QStringLiteral("strict_string_checks=0")));
    env.insert(QStringLiteral("HOME"), dir.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const QString frameNote = dir.filePath(QStringLiteral("first-frame"));
    p.setStandardOutputFile(frameNote);
    p.start(program, {});
    QVERIFY(p.waitForStarted());
    const auto drawn = [&frameNote] {
        QFile note(frameNote);
        return note.open(QIODevice::ReadOnly) && note.readAll().contains("first-frame");
    };
    QTRY_VERIFY_WITH_TIMEOUT(drawn() || p.state() != QProcess::Running, 20000);
    QCOMPARE(p.state(), QProcess::Running);
    server.terminate();
    QVERIFY(server.waitForFinished(20000));
    QVERIFY(p.waitForFinished(20000));

    QFile f(ini);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray saved = f.readAll();
    QVERIFY2(saved.contains("[INIT_XY]\nX=") && saved.contains("\nY="), saved.constData());
    QVERIFY2(saved.contains("[INIT_MODE]\nHMS=1\nHIS=0\n"), saved.constData());
}

QTEST_GUILESS_MAIN(TstSessionEnd)
#include "tst_session_end.moc"
