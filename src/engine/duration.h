// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading a duration written as text: clock forms (1:30:00, 45:00, 1:30:00.50), unit forms
// (1h30m, 1h 30m 15s, 90min, 1.5h, 45 sec, 2 hr), the display's own form (1°30’00.00”) and
// plain numbers. Full-width characters as an input method types them read as their ASCII
// forms. Pure: a text that is not a duration gives no value, and the caller says why.
#include <QStringView>
#include <optional>

namespace vantoro {

// What a number with no mark of time stands for.
enum class PlainNumber {
    Refused,  // not a duration
    Seconds,  // seconds, as seconds mode reads a number (5400, 12.5, 1.5E-06)
    PackedHms // the packed hours-minutes-seconds digits the H:M:S modes copy (10230.45 is 1:02:30.45)
};

struct DurationSyntax {
    PlainNumber plain = PlainNumber::Seconds;
    bool decimalComma = false; // "1,5h" as 1.5 hours; off where "1,234" may be a thousands separator
};

// Texts longer than this are not read at all: a clipboard or a search box may hold megabytes.
constexpr qsizetype DurationTextCap = 256;

// One whole text as one duration, in seconds, negative after a leading "-". Blanks around it
// and one line end after it are ignored; anything else left over refuses the text.
std::optional<double> readDuration(QStringView text, DurationSyntax syntax = {});

struct DurationToken {
    double seconds = 0;       // never negative: a sign is the caller's
    qsizetype length = 0;     // characters read from the position
    bool plainNumber = false; // a number without a mark of time: the caller decides what it is
};

// The duration or number that starts exactly at pos, read as far as it goes; no value when
// none starts there. A plain number is given as it reads, whatever syntax.plain says.
std::optional<DurationToken> readDurationAt(QStringView text, qsizetype pos, DurationSyntax syntax = {});

// The character as the reader sees it: full-width forms (digits, letters, "：", "－", the
// ideographic space) as their ASCII forms, the minus sign as "-". One character for one, so
// positions in the folded text are positions in the text.
char16_t foldDurationChar(char16_t c);

} // namespace vantoro
