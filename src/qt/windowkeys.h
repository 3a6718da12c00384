// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Keys of the main window that are no calculator key: paste, and the way into the history
// list. A key the key table maps keeps its own action whatever these would say.
#include <Qt>

class QKeyEvent;

namespace vantoro {

enum class WindowKey { None, Paste, History };

// The window key of a key press whose key-table code is `code`.
WindowKey windowKey(int qtKey, Qt::KeyboardModifiers modifiers, int code);
WindowKey windowKey(const QKeyEvent &event, int code);

} // namespace vantoro
