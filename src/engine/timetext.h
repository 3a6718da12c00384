// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The text forms of time values and their conversions. Pure: nothing here reports or
// touches the calculator; a caller that needs a report gets "no value" and reports.
#include <QString>
#include <optional>

#include "engine/limits.h"
#include "window/text.h"

namespace vantoro {

// Every text is added to a ShortText the caller holds: the key actions write several of
// these on every key, and a buffer on the stack costs no allocation.

// Seconds of a packed H:M:S text (Hms_To_Sec), as a number text with its leading blank.
void appendHmsToSec(ShortText &out, QStringView text);
// Val(Hms_To_Sec(text)), without the text between.
double hmsSeconds(QStringView text);

// Packed H:M:S text of a number of seconds, not negative (Sec_To_Hms); for a text, pass the
// number it reads as: Sec_To_Hms(Str$(x)) is appendSecToHms(out, ValOfStr(x)). False, and
// nothing added, above MaxSec.
bool appendSecToHms(ShortText &out, double v);

// The display form of a 12-character packed H:M:S view: hours, degree mark, minutes, prime,
// seconds and the closing quotation mark. The display and the history lines both show it.
void appendHmsDisplay(ShortText &out, QStringView view);

// The result text of seconds mode for a computed number: leading blank and at most 14
// characters. Returns the sign of the value after tiny magnitudes are cut, or nullopt
// (nothing added) on overflow.
std::optional<int> appendSecondsResult(ShortText &out, double r);

} // namespace vantoro
