// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/paste.h"

#include <cmath>

#include "app/recall.h"
#include "engine/basic.h"
#include "engine/duration.h"
#include "engine/messages.h"
#include "engine/state.h"

namespace vantoro {

PastedValue readPasted(const QString &text, int mode)
{
    // The length cap is checked before trimming, so an oversized text is refused as TooLong even
    // when it is all blanks.
    if (text.size() > DurationTextCap)
        return {std::nullopt, PasteRefusal::TooLong};
    if (text.trimmed().isEmpty())
        return {std::nullopt, PasteRefusal::Nothing};
    DurationSyntax syntax;
    // Only Seconds mode reads a bare number as seconds; the other modes read it as packed H:M:S
    // digits, as their "C" key copies it.
    syntax.plain = mode == ModeNo::Seconds ? PlainNumber::Seconds : PlainNumber::PackedHms;
    // NoDuration is carried along in every case, but it counts only when readDuration gives no
    // value.
    return {readDuration(text, syntax), PasteRefusal::NoDuration};
}

const QString &pasteRefusalMessage(PasteRefusal refusal)
{
    switch (refusal) {
    case PasteRefusal::Nothing: return Msg::PasteNothing;
    case PasteRefusal::TooLong: return Msg::PasteTooLong;
    case PasteRefusal::NoDuration: break;
    }
    // NoDuration and any value the switch does not name fall through to the same message.
    return Msg::PasteNoDuration;
}

void pasteText(Calculator &c, const QString &text)
{
    const PastedValue pasted = readPasted(text, c.st.Mode);
    // When the paste is refused, the entry and state stay untouched; only the message and the
    // focus change.
    if (!pasted.seconds) {
        c.sv.messageBox(pasteRefusalMessage(pasted.refusal));
        c.sv.focusEnterCapt();
        return;
    }
    const double x = *pasted.seconds;
    // The number text a recalled H:M:S line or result line gives; a zero has no sign.
    enterValue(c, Str(std::fabs(x)), x < 0 ? -1 : 1);
}

void Paste_Click(Calculator &c)
{
    // The clipboard text takes the same path as any other pasted text, refusals included.
    pasteText(c, c.sv.clipboardText());
}

} // namespace vantoro
