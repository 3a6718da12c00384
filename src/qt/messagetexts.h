// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>

namespace vantoro {

// What a reader says for a message box's Japanese text, in the user's language; empty where
// the text itself is what is said.
QString spokenMessage(const QString &shown);

} // namespace vantoro
