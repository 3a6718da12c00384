// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/messagetexts.h"

#include <QCoreApplication>

#include "engine/messages.h"

namespace vantoro {

namespace {
// Exists only so that Message::tr can translate under the context "Message"; it holds no data.
struct Message {
    Q_DECLARE_TR_FUNCTIONS(Message)
};
} // namespace

// Compares exactly against the engine's paste messages. Any other text gets an empty string, and
// the box then speaks its own text.
QString spokenMessage(const QString &shown)
{
    if (shown == Msg::PasteNothing)
        return Message::tr("Nothing to paste: the clipboard holds no text.");
    if (shown == Msg::PasteTooLong)
        return Message::tr("Not pasted: the clipboard text is too long to be a duration.");
    if (shown == Msg::PasteNoDuration)
        return Message::tr("Not pasted: the clipboard text is not a duration.");
    return {};
}

} // namespace vantoro
