// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Paste: a duration written as text becomes the entry being keyed, as a recalled history
// line of the same value would.
#include <QString>
#include <optional>

#include "engine/calculator.h"

namespace vantoro {

// Why a text cannot be pasted.
enum class PasteRefusal { Nothing, TooLong, NoDuration };

// The seconds a pasted text stands for in `mode` (a plain number as that mode's "C" key
// copies it: seconds, or the packed H:M:S digits), or why it is refused.
struct PastedValue {
    std::optional<double> seconds;
    PasteRefusal refusal = PasteRefusal::NoDuration;
};
PastedValue readPasted(const QString &text, int mode);

// The message a refused paste shows.
const QString &pasteRefusalMessage(PasteRefusal refusal);

// The text pasted into the calculator; a refused text changes nothing but shows why.
void pasteText(Calculator &c, const QString &text);
// The same with the clipboard's text: Ctrl+V, Shift+Insert and the display's menu.
void Paste_Click(Calculator &c);

} // namespace vantoro
