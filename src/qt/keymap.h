// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QChar>
#include <Qt>
#include <optional>

class QKeyEvent;

namespace vantoro {

// A code that no row of the key tables matches.
constexpr int UnmappedKey = 0;

// The Windows-style key code (Vk, panel/keys.h) of a Qt key event. Keypad digits,
// operators and point count only as keys of the numeric keypad (Qt::KeypadModifier, or a
// keypad keysym as the native virtual key), so the main row's digits and operator
// characters map to nothing the key table acts on. A keypad key is the calculator's key
// whatever Num Lock says: with Num Lock off the keypad reports Home, End, the arrows and
// so on, and those still enter the digit or point printed on the key. Home, End and
// Delete of the editing block keep their own actions.
int windowsKeyCode(int qtKey, Qt::KeyboardModifiers modifiers, quint32 nativeVirtualKey = 0);
int windowsKeyCode(const QKeyEvent &event);

// The other way, for simulated typing: how Qt reports the key a person types for a
// character of a key script. Digits and + - * / . = are keys of the numeric keypad, as the
// key table has them; letters and space are on the main keyboard. nullopt for a character
// with no such key.
struct TypedKey {
    int qtKey;
    Qt::KeyboardModifiers modifiers;
};
std::optional<TypedKey> typedKey(QChar ch);

} // namespace vantoro
