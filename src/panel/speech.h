// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the calculator says to assistive technology, in words: the keys by what they do, the
// display and history lines in words beside the exact display, why a key is unavailable.
// Plain texts from the records; the window layer hands them to the accessibility interfaces.
#include <QString>

#include "engine/state.h"
#include "panel/keys.h"
#include "panel/layout.h"
#include "window/elements.h"

namespace vantoro {

// "Seven", "Plus", "Square root", "Convert H:M:S to seconds", ...; the mode keys follow
// their current captions.
QString keyName(KeyId key, const MainWindowElements &ui);
// The title and display labels by their role; empty for an element without one.
QString elementName(ElementRole role, const MainWindowElements &ui);
// The display in words: "minus 1 hour 30 minutes 0 seconds, plus".
QString spokenValue(const MainWindowElements &ui);
// The display as it reads: sign and value, "-1°30’00.00”", "12.".
QString exactValue(const MainWindowElements &ui);
// Why an unavailable key is unavailable: the mode, or the entry in progress.
QString unavailableText(KeyId key, const CalcState &st);
// A history line in words: "plus 2 seconds"; empty for a separator line.
QString spokenHistoryLine(const QString &line);
bool isHistorySeparator(const QString &line);

} // namespace vantoro
