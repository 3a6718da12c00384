// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/recall.h"

#include "engine/basic.h"
#include "engine/engine.h"
#include "engine/messages.h"
#include "entry/entry.h"
#include "panel/panel.h"

namespace vantoro {

namespace {

// The seconds-mode text of v: as it is where it fits the entry, else cut as a computed
// result is; the empty text, after the overflow message, beyond 14 digits.
QString secondsText(Calculator &c, const QString &v)
{
    if (v.size() <= WidthSec + 1 && Val(v) <= MaxSecondsResult)
        return v;
    ShortText text;
    if (appendSecondsResult(text, Val(v)))
        return text.view().toString();
    c.sv.messageBox(Msg::Overflow);
    Init_Button(c);
    return QString();
}

// A unit amount keyed but not yet given its unit cannot take the value: it is dropped, and
// the value goes to the operand the amount was meant for.
void dropUnitAmount(Calculator &c)
{
    auto &st = c.st;
    st.EntryIdx = st.SaveIdx;
    st.SaveIdx = 0;
    st.Sign[2] = 1;
    setBlanks(st.Entry[2], WidthSec);
    unitAmountEnded(c.ui);
}

} // namespace

void enterValue(Calculator &c, const QString &seconds, int sign)
{
    auto &st = c.st;
    if (st.Mode == ModeNo::Unit && st.EntryIdx == 2)
        dropUnitAmount(c);
    QString v = seconds;
    st.Sign[st.EntryIdx] = sign == -1 ? -1 : 1;
    if (st.Mode == ModeNo::Seconds) {
        v = secondsText(c, v);
        st.Entry[st.EntryIdx] = RightAlign(v, WidthSec);
    } else if (st.Mode == ModeNo::Auto || st.Mode == ModeNo::Unit) {
        // The packed text replaces v: its length is what counts as keyed. On overflow the
        // entry is blank and counts as a fresh one, so that a new number can be keyed into it
        // (the seconds text it could not hold would leave room for a digit or two at most).
        v = hmsOrOverflow(c, v);
        st.Entry[st.EntryIdx] = RightAlign(v, WidthHms);
    }
    st.DigitCount = int(v.size());
    st.KanmaState = 0; // a point keyed before belonged to the number replaced
    if (st.EnzanNo == Op::Result)
        st.EnzanNo = Op::None;
    st.HisNoSelect = 1;
    showCalculator(c);
}

void showCalculator(Calculator &c)
{
    c.sv.activateWindow(WindowId::Main);
    DispTm(c);
}

} // namespace vantoro
