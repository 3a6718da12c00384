// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/windowkeys.h"

#include <QKeyEvent>

#include "panel/keys.h"

namespace vantoro {

WindowKey windowKey(int qtKey, Qt::KeyboardModifiers modifiers, int code)
{
    // Shift with keypad 0 reports Insert: the digit stays a digit.
    if (keyForKeyboard(code))
        return WindowKey::None;
    const Qt::KeyboardModifiers mods = modifiers & ~Qt::KeypadModifier;
    if ((qtKey == Qt::Key_V && mods == Qt::ControlModifier) || (qtKey == Qt::Key_Insert && mods == Qt::ShiftModifier)
        || qtKey == Qt::Key_Paste)
        return WindowKey::Paste;
    // F6 moves between the panes of a window, or its windows, on every desktop.
    if (qtKey == Qt::Key_F6 && mods == Qt::NoModifier)
        return WindowKey::History;
    return WindowKey::None;
}

WindowKey windowKey(const QKeyEvent &event, int code)
{
    return windowKey(event.key(), event.modifiers(), code);
}

} // namespace vantoro
