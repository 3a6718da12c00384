// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The end of a session: the signals by which a logout, a shutdown or a closed terminal end a
// program (SIGTERM, SIGHUP), and the session manager's request to save before logout.
#include <QObject>
#include <functional>

namespace vantoro {

// Catches SIGTERM and SIGHUP (not a SIGHUP the program was started to ignore, as by nohup).
// Called early: a signal that comes before the event loop runs waits for it.
void catchEndSignals();

// Runs `end` on the event loop, once, when one of those signals came or the session manager
// asks the program to save its data. A second signal before the first is answered ends the
// program at once, as if it were not caught.
void onSessionEnd(QObject *context, std::function<void()> end);

// Runs `save`, once, when the connection to the window system breaks (the X server or the
// Wayland compositor went away). Qt then ends the program itself, right after its warning,
// without returning to the event loop: `save` runs inside that warning and must not touch a
// window.
void onDisplayLost(std::function<void()> save);

} // namespace vantoro
