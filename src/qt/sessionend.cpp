// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/sessionend.h"

#include <QGuiApplication>
#include <QSessionManager>
#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>
#include <utility>

namespace vantoro {

namespace {

// A signal handler may do next to nothing: it writes a byte into this pipe, and the event
// loop, woken by it, does the work.
int endPipe[2] = {-1, -1};
volatile std::sig_atomic_t endPending = 0;

void onEndSignal(int signo)
{
    const int saved = errno;
    if (endPending) {
        std::signal(signo, SIG_DFL);
        std::raise(signo);
    }
    endPending = 1;
    const char byte = char(signo);
    [[maybe_unused]] const ssize_t written = ::write(endPipe[1], &byte, 1);
    errno = saved;
}

std::function<void()> displayLostSave;
QtMessageHandler handlerBeforeDisplayLost = nullptr;

// Qt has no signal for a broken connection: its window system plugins warn and end the
// process (exit(1) for X11, _exit for Wayland). Their warning is the last moment to save.
bool tellsOfBrokenConnection(const QString &text)
{
    return text.startsWith(QLatin1String("The X11 connection broke"))
           || text.startsWith(QLatin1String("The Wayland connection broke"))
           || text.startsWith(QLatin1String("The Wayland connection experienced a fatal error"));
}

void watchForBrokenConnection(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type != QtDebugMsg && displayLostSave && tellsOfBrokenConnection(text)) {
        const std::function<void()> save = std::exchange(displayLostSave, nullptr);
        save();
    }
    if (handlerBeforeDisplayLost)
        handlerBeforeDisplayLost(type, context, text);
    else
        qt_message_output(type, context, text);
}

} // namespace

void catchEndSignals()
{
    if (endPipe[0] >= 0 || ::pipe2(endPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return; // without the pipe the signals keep their default action
    struct sigaction action = {};
    action.sa_handler = onEndSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signo : {SIGTERM, SIGHUP}) {
        struct sigaction was = {};
        if (::sigaction(signo, nullptr, &was) == 0 && was.sa_handler == SIG_IGN)
            continue;
        ::sigaction(signo, &action, nullptr);
    }
}

void onSessionEnd(QObject *context, std::function<void()> end)
{
    auto once = std::make_shared<std::function<void()>>(std::move(end));
    const auto run = [once] {
        if (*once) {
            const std::function<void()> f = std::move(*once);
            *once = nullptr;
            f();
        }
    };
    if (endPipe[0] >= 0) {
        auto *notifier = new QSocketNotifier(endPipe[0], QSocketNotifier::Read, context);
        QObject::connect(notifier, &QSocketNotifier::activated, context, [notifier, run] {
            char bytes[16];
            while (::read(endPipe[0], bytes, sizeof bytes) > 0) {
            }
            notifier->setEnabled(false);
            run();
        });
    }
#ifndef QT_NO_SESSIONMANAGER
    QObject::connect(qGuiApp, &QGuiApplication::commitDataRequest, context, [run](QSessionManager &) { run(); });
#endif
}

void onDisplayLost(std::function<void()> save)
{
    displayLostSave = std::move(save);
    handlerBeforeDisplayLost = qInstallMessageHandler(watchForBrokenConnection);
}

} // namespace vantoro
