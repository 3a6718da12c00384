// SPDX-License-Identifier: GPL-3.0-or-later
// Times vantoro-search from the desktop's side of the bus: cold start through D-Bus activation
// to the first answer (GNOME Shell's two calls), warm queries as GNOME Shell and KRunner send
// them, and the service's peak memory. Prints one JSON object. Run on a private session bus
// whose XDG_DATA_DIRS holds the service's activation file.
//   search_client COLD_RUNS WARM_QUERIES
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QThread>
#include <csignal>
#include <cstdio>

namespace {

const QString Name = QStringLiteral("io.github.vantoro.Vantoro.SearchProvider");
const QString GnomePath = QStringLiteral("/io/github/vantoro/Vantoro/SearchProvider");
const QString GnomeIface = QStringLiteral("org.gnome.Shell.SearchProvider2");
const QString RunnerPath = QStringLiteral("/io/github/vantoro/Vantoro/Runner");
const QString RunnerIface = QStringLiteral("org.kde.krunner1");

// Queries as they grow key by key, the way a search box sends them.
const QStringList Typed{QStringLiteral("1"),           QStringLiteral("1h"),
                        QStringLiteral("1h3"),         QStringLiteral("1h30"),
                        QStringLiteral("1h30m"),       QStringLiteral("1h30m +"),
                        QStringLiteral("1h30m + 4"),   QStringLiteral("1h30m + 45"),
                        QStringLiteral("1h30m + 45m"), QStringLiteral("(1:00*3+55:38+49:42+1:01:26)/30")};

QDBusMessage call(const QString &path, const QString &iface, const QString &method, const QVariantList &args)
{
    QDBusMessage m = QDBusMessage::createMethodCall(Name, path, iface, method);
    m.setArguments(args);
    const QDBusMessage reply = QDBusConnection::sessionBus().call(m, QDBus::Block, 5000);
    if (reply.type() != QDBusMessage::ReplyMessage) {
        std::fprintf(stderr, "search_client: %s failed: %s\n", qPrintable(method), qPrintable(reply.errorMessage()));
        std::exit(1);
    }
    return reply;
}

// GNOME Shell's calls for one keystroke: the result ids, then the metas of those shown.
void gnomeQuery(const QString &text)
{
    const QStringList terms = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const QStringList ids =
        call(GnomePath, GnomeIface, QStringLiteral("GetInitialResultSet"), {terms}).arguments().value(0).toStringList();
    if (!ids.isEmpty())
        call(GnomePath, GnomeIface, QStringLiteral("GetResultMetas"), {ids});
}

uint servicePid()
{
    return QDBusConnection::sessionBus().interface()->servicePid(Name).value();
}

void stopService()
{
    const uint pid = servicePid();
    if (pid != 0)
        ::kill(pid_t(pid), SIGTERM);
    while (QDBusConnection::sessionBus().interface()->isServiceRegistered(Name).value())
        QThread::msleep(1);
}

qint64 peakRssKiB(uint pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

// Time the process has been on a processor, in nanoseconds (the scheduler's own count).
qint64 cpuNs(uint pid)
{
    QFile stat(QStringLiteral("/proc/%1/schedstat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    return stat.readAll().split(' ').value(0).toLongLong();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int coldRuns = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 20;
    const int warmQueries = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 2000;

    QJsonArray cold;
    for (int i = 0; i < coldRuns; ++i) {
        stopService();
        QElapsedTimer t;
        t.start();
        gnomeQuery(QStringLiteral("1h30m + 45m"));
        cold.append(double(t.nsecsElapsed()) / 1e6);
    }

    gnomeQuery(QStringLiteral("1h30m + 45m"));
    const uint pid = servicePid();
    QElapsedTimer t;
    t.start();
    qint64 cpu = cpuNs(pid);
    for (int i = 0; i < warmQueries; ++i)
        gnomeQuery(Typed[i % Typed.size()]);
    const double gnomeUs = double(t.nsecsElapsed()) / 1e3 / warmQueries;
    const double gnomeCpuUs = double(cpuNs(pid) - cpu) / 1e3 / warmQueries;
    t.restart();
    cpu = cpuNs(pid);
    for (int i = 0; i < warmQueries; ++i)
        call(RunnerPath, RunnerIface, QStringLiteral("Match"), {Typed[i % Typed.size()]});
    const double runnerUs = double(t.nsecsElapsed()) / 1e3 / warmQueries;
    const double runnerCpuUs = double(cpuNs(pid) - cpu) / 1e3 / warmQueries;
    const qint64 rss = peakRssKiB(pid);
    stopService();

    QJsonObject out{{QStringLiteral("cold_ms"), cold},
                    {QStringLiteral("gnome_keystroke_us"), gnomeUs},
                    {QStringLiteral("krunner_match_us"), runnerUs},
                    {QStringLiteral("gnome_keystroke_service_cpu_us"), gnomeCpuUs},
                    {QStringLiteral("krunner_match_service_cpu_us"), runnerCpuUs},
                    {QStringLiteral("peak_rss_kib"), rss}};
    std::fputs(QJsonDocument(out).toJson(QJsonDocument::Compact).constData(), stdout);
    std::fputs("\n", stdout);
    return 0;
}
