// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The history list from the keyboard: a key of the calculator takes the user into the list,
// the list's own keys move through its lines (over the separators), recall and copy a line,
// and Escape goes back.
#include <QString>

#include "engine/calculator.h"

namespace vantoro {

enum class HistoryMove { Up, Down, PageUp, PageDown, First, Last };

// The history window shown, if it was not, with a line selected, and made the active window.
void historyFromKeyboard(Calculator &c);
// Back to the calculator; the history window stays as it is.
void historyToCalculator(Calculator &c);
// The selection moved; `pageLines` is how many lines the list shows at once.
void moveHistorySelection(Calculator &c, HistoryMove move, int pageLines);
// What "C" would copy once the selected line were recalled; empty where the line recalls
// nothing (a separator, a zero, a value beyond the mode's limits) or none is selected.
QString historyLineCopyText(const Calculator &c);
// That text put on the clipboard; the clipboard is left alone where there is none.
void copyHistoryLine(Calculator &c);
bool isSeparatorLine(const Calculator &c, int line);

} // namespace vantoro
