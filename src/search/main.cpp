// SPDX-License-Identifier: GPL-3.0-or-later
// vantoro-search: answers duration calculations typed into GNOME Shell's search and KRunner.
// Started by D-Bus activation; ends by itself when no call has come for a while.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusError>
#include <cstdio>

#include "search/service.h"

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("vantoro-search"));
    QCoreApplication::setApplicationVersion(QStringLiteral(VANTORO_VERSION));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Duration calculations for the desktop's search, on D-Bus."));
    parser.addHelpOption();
    parser.addVersionOption();
    // The option takes a value. When it is absent, "10000" applies.
    const QCommandLineOption idle(QStringLiteral("idle-exit"),
                                  QStringLiteral("End after <milliseconds> without a call (default 10000)."),
                                  QStringLiteral("milliseconds"), QStringLiteral("10000"));
    parser.addOption(idle);
    // process() handles --help, --version and unknown options itself, ending the program there.
    parser.process(app);
    bool ok = false;
    const int idleMs = parser.value(idle).toInt(&ok);
    // toInt fails on text such as "10s" or a number beyond int, and zero or less is refused too. A
    // bad argument exits with 2, bus trouble with 1.
    if (!ok || idleMs <= 0) {
        std::fputs("vantoro-search: --idle-exit takes a positive number of milliseconds\n", stderr);
        return 2;
    }

    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        std::fputs("vantoro-search: no session bus\n", stderr);
        return 1;
    }
    vantoro::SearchService service(idleMs);
    // On failure the bus's last error is printed as the reason.
    if (!service.registerOn(bus)) {
        std::fprintf(stderr, "vantoro-search: cannot serve %s on the session bus (%s)\n", vantoro::SearchBusName,
                     qPrintable(bus.lastError().message()));
        return 1;
    }
    // The event loop's return value becomes the exit status.
    return app.exec();
}
