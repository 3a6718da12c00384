// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Blanks for the expected texts of the display and the history, which pad with them.
#include <QString>

namespace vantoro::test {

inline QString sp(int n)
{
    return QString(n, QLatin1Char(' '));
}

} // namespace vantoro::test
