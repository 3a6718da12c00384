// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QCommandLineParser>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <malloc.h>
#include <unistd.h>

#include "app/app.h"
#include "app/streams.h"
#include "engine/calculator.h"
#include "qt/artwork.h"
#include "qt/displaystart.h"
#include "qt/fonts.h"
#include "qt/mainwindow.h"
#include "qt/measure.h"
#include "qt/qtservices.h"
#include "qt/sessionend.h"
#include "qt/translations.h"

namespace {

// Exit statuses: --help or --version could not be written; a command line the program does
// not take. (NoDisplayStatus, 3: no display could be opened.)
constexpr int OutputFailed = 1;
constexpr int UsageError = 2;

void describe(QCommandLineParser &parser)
{
    parser.setApplicationDescription(
        QStringLiteral("Vantoro, a desktop calculator for durations in hours, minutes and seconds.\n"
                       "It takes no options but these, and no arguments."));
    parser.addHelpOption();
    parser.addVersionOption();
}

// --help and --version print and end the program. They are answered before QApplication
// connects to the window system, so they work without a display.
bool asksForHelpOrVersion(int argc, char *argv[])
{
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        if (arg == "--")
            break;
        if (arg == "-h" || arg == "--help" || arg == "-?" || arg == "--help-all" || arg == "-v" || arg == "--version")
            return true;
    }
    return false;
}

// --help and --version: the text on standard output, status 1 when it cannot be written.
bool stdoutOpen = true;

[[noreturn]] void printAndExit(const QString &text)
{
    QString failure;
    if (!stdoutOpen)
        failure = QStringLiteral("standard output is closed");
    else if (!vantoro::writeAll(STDOUT_FILENO, text.toUtf8()))
        failure = QStringLiteral("cannot write standard output: ") + QString::fromLocal8Bit(std::strerror(errno));
    if (failure.isEmpty())
        std::exit(0);
    vantoro::writeAll(STDERR_FILENO, (QStringLiteral("vantoro: ") + failure + QLatin1Char('\n')).toUtf8());
    std::exit(OutputFailed);
}

// Ends the process with a usage error for anything the program does not take; otherwise
// answers --help or --version, if asked, and returns.
void readCommandLine(const QCoreApplication &app)
{
    QCommandLineParser parser;
    describe(parser);
    QString error;
    if (!parser.parse(app.arguments()))
        error = parser.errorText();
    else if (!parser.positionalArguments().isEmpty())
        error = QStringLiteral("Unexpected argument '%1'.").arg(parser.positionalArguments().first());
    if (!error.isEmpty()) {
        // Escaped as vantoro-calc escapes its messages: no raw control byte reaches the terminal.
        const QString text = QStringLiteral("vantoro: %1\nTry 'vantoro --help' for more information.\n")
                                 .arg(vantoro::escapedForMessage(error));
        vantoro::writeAll(STDERR_FILENO, text.toUtf8());
        std::exit(UsageError);
    }
    if (parser.isSet(QStringLiteral("version")))
        printAndExit(QCoreApplication::applicationName() + QLatin1Char(' ') + QCoreApplication::applicationVersion()
                     + QLatin1Char('\n'));
    if (parser.isSet(QStringLiteral("help")) || parser.isSet(QStringLiteral("help-all")))
        printAndExit(parser.helpText());
}

} // namespace

int main(int argc, char *argv[])
{
    vantoro::keepOpen(STDIN_FILENO);
    stdoutOpen = vantoro::keepOpen(STDOUT_FILENO);
    vantoro::keepOpen(STDERR_FILENO);
    QCoreApplication::setApplicationName(QStringLiteral("vantoro"));
    QCoreApplication::setApplicationVersion(QStringLiteral(VANTORO_VERSION));
    // Ties the windows to the menu entry and its icon (the Wayland app id).
    QGuiApplication::setDesktopFileName(QStringLiteral(VANTORO_APP_ID));
    if (asksForHelpOrVersion(argc, argv)) {
        QCoreApplication core(argc, argv);
        readCommandLine(core); // prints, then ends the process
        return 0;
    }

#ifdef M_ARENA_MAX
    // One malloc arena for every thread. Qt's helper threads (the window system's event
    // reader, D-Bus) allocate little; an arena of their own would keep its pages.
    mallopt(M_ARENA_MAX, 1);
#endif
    // Before anything else: a logout that comes during start-up waits for the event loop.
    vantoro::catchEndSignals();
    vantoro::watchDisplayOpening();
    QApplication app(argc, argv);
    vantoro::displayOpened();
    if (argc > 1) // what is left once QApplication took the window system's own options
        readCommandLine(app);
    vantoro::installFontSubstitutes();
    vantoro::installTranslations();

    vantoro::QtServices services;
    vantoro::Calculator calc(services);
    vantoro::VantoroWindow window(calc);
    services.attach(&window);
    // The icon is the window manager's, not part of the window: painted at every size it
    // offers it would hold up the first frame, so it follows it.
    vantoro::afterFirstFrame(&window, [] { QApplication::setWindowIcon(vantoro::windowIcon()); });
    vantoro::installMeasuringAids(&window); // installed last, they see the first frame first
    window.start();
    // A logout, a shutdown or a closed terminal saves the settings as the quit key's Yes does.
    vantoro::onSessionEnd(&window, [&window, &calc] {
        if (!window.ended())
            vantoro::saveAndEnd(calc);
    });
    // A window system that goes away (its server ended, the session's compositor crashed)
    // takes the program with it; the settings are saved first.
    vantoro::onDisplayLost([&window, &calc] {
        if (!window.ended())
            vantoro::saveSettingsAtExit(calc);
    });
    return app.exec();
}
