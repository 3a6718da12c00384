// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/displaystart.h"

#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <cstdlib>
#include <unistd.h>
#include <utility>

#include "app/streams.h"

namespace vantoro {

namespace {

// One Qt message held back while the display opens, with the context parts from which a
// QMessageLogContext is rebuilt when it is finally passed on.
struct HeldMessage {
    QtMsgType type;
    const char *file, *function, *category; // Qt's own static texts
    int line;
    QString text;
};

// The handler installed before holdMessage, which displayOpened puts back; null means Qt's default
// output.
QtMessageHandler previousHandler = nullptr;
QList<HeldMessage> held;

// The variable that names the display of a window system plugin, and how it was set.
QString displayVariable(const QString &platform)
{
    // A plugin name starting with "wayland" is judged by WAYLAND_DISPLAY, any other by DISPLAY.
    const bool wayland = platform.startsWith(QLatin1String("wayland"));
    const char *name = wayland ? "WAYLAND_DISPLAY" : "DISPLAY";
    const QString value = qEnvironmentVariable(name);
    if (value.isEmpty() && wayland)
        return QStringLiteral("the Wayland display \"wayland-0\" (WAYLAND_DISPLAY is not set)");
    if (value.isEmpty())
        return QStringLiteral("DISPLAY is not set");
    return QStringLiteral("the display \"%1\" named by %2 refused the connection")
        .arg(escapedForMessage(value), QLatin1String(name));
}

// The window system plugins Qt tried, as its messages name them.
QStringList triedPlatforms(const QString &fatal)
{
    // Collects each distinct quoted plugin name from the held messages and then the fatal text, in
    // first-seen order; two messages both naming "xcb" give just ["xcb"].
    static const QRegularExpression named(QStringLiteral("platform plugin \"([^\"]*)\""));
    QStringList platforms;
    QStringList texts;
    for (const HeldMessage &m : held)
        texts << m.text;
    texts << fatal;
    for (const QString &text : texts) {
        for (const QRegularExpressionMatch &m : named.globalMatch(text)) {
            if (!platforms.contains(m.captured(1)))
                platforms << m.captured(1);
        }
    }
    return platforms;
}

[[noreturn]] void endWithoutDisplay(const QString &fatal)
{
    const QStringList platforms = triedPlatforms(fatal);
    QStringList reasons;
    bool display = false;
    // Only xcb and Wayland plugins depend on a display variable; any other plugin leaves `display`
    // false and adds no reason.
    for (const QString &platform : platforms) {
        if (platform == QLatin1String("xcb") || platform.startsWith(QLatin1String("wayland"))) {
            reasons << displayVariable(platform);
            display = true;
        }
    }
    QString text;
    // When no plugin is named at all, the message still blames the display and falls back to
    // reporting DISPLAY as xcb would.
    if (display || platforms.isEmpty()) {
        if (reasons.isEmpty())
            reasons << displayVariable(QStringLiteral("xcb"));
        text = QStringLiteral("vantoro: no display could be opened: %1.\n").arg(reasons.join(QStringLiteral("; ")));
    } else {
        // Another window system (one named in QT_QPA_PLATFORM) failed: Qt's own words say why.
        for (const HeldMessage &m : held)
            text += escapedForMessage(m.text) + QLatin1Char('\n');
        text += QStringLiteral("vantoro: the window system \"%1\" could not be started.\n")
                    .arg(escapedForMessage(platforms.join(QStringLiteral("\", \""))));
    }
    text += QStringLiteral("vantoro is a desktop program and needs a graphical session; for calculations on the "
                           "command line use vantoro-calc (vantoro-calc --help).\n");
    writeAll(STDERR_FILENO, text.toUtf8());
    // std::_Exit ends the process at once, without atexit handlers or static destructors.
    std::_Exit(NoDisplayStatus); // nothing of the half-made application is left to tidy
}

void holdMessage(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    // A fatal message is never stored: it ends the program here.
    if (type == QtFatalMsg)
        endWithoutDisplay(text);
    held.append({type, context.file, context.function, context.category, context.line, text});
}

} // namespace

void watchDisplayOpening()
{
    // Clearing first keeps messages of an earlier watch out of this one's replay.
    held.clear();
    previousHandler = qInstallMessageHandler(holdMessage);
}

void displayOpened()
{
    qInstallMessageHandler(previousHandler);
    // The exchange leaves `held` empty for any later watch while the copy is replayed in arrival
    // order.
    const QList<HeldMessage> messages = std::exchange(held, {});
    for (const HeldMessage &m : messages) {
        const QMessageLogContext context(m.file, m.line, m.function, m.category);
        // Without an earlier handler, qt_message_output writes each message as Qt's default
        // handling would.
        if (previousHandler)
            previousHandler(m.type, context, m.text);
        else
            qt_message_output(m.type, context, m.text);
    }
}

} // namespace vantoro
