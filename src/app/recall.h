// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A value put into the entry being keyed from outside the keys: the history recall and the
// paste take the same path, so a pasted value behaves as a recalled line of the same value.
#include <QString>

#include "engine/calculator.h"

namespace vantoro {

// `seconds` (a number text, as Str$ or a seconds-mode entry writes it) with `sign` (1 or -1)
// becomes the entry being keyed in the current mode's text form and counts as keyed, with no
// point pending; a shown result is replaced, a pending unit amount dropped, and the next recorded line left
// unselected. Beyond the mode's limits the overflow message is shown and the entry is
// cleared. Ends with the calculator in front and the display refreshed.
void enterValue(Calculator &c, const QString &seconds, int sign);

// The calculator in front and its display refreshed: how a recall ends.
void showCalculator(Calculator &c);

} // namespace vantoro
