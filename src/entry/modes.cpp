// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/basic.h"
#include "engine/engine.h"
#include "entry/entry.h"
#include "panel/panel.h"

namespace vantoro {

namespace {

// Turns the three unit keys (hours, minutes and seconds, in table order) on or off together.
void setUnitKeys(MainWindowElements &ui, bool on)
{
    for (int u = 0; u < 3; ++u)
        setKeyAvailable(ui, unitKey(u), on);
}

// Percent and root are offered only in seconds mode: HMS_Down turns them on when entering it, and
// every other mode change in this file turns them off.
void setPercentRoot(MainWindowElements &ui, bool on)
{
    setKeyAvailable(ui, KeyId::Percent, on);
    setKeyAvailable(ui, KeyId::Root, on);
}

// The conversions of an entry, written in its own storage.
void entryToHms(Calculator &c, QString &entry)
{
    ShortText text;
    // The entry's value, read as seconds, becomes its packed H:M:S text; what happens when the
    // value is too large is left to hmsOrOverflow.
    hmsOrOverflow(c, text, Val(entry));
    assignText(entry, text.view());
}

void entryToSeconds(QString &entry)
{
    ShortText text;
    // appendHmsToSec writes the seconds as a number text with a leading blank, so the entry
    // becomes a seconds entry.
    appendHmsToSec(text, entry);
    assignText(entry, text.view());
}

} // namespace

// Both operand entries are converted on each switch; the unit buffer Entry[2] is left as it is.
void HMS_Down(Calculator &c)
{
    auto &st = c.st;
    auto &ui = c.ui;
    pressKey(c, KeyId::Convert);

    if (st.Mode == ModeNo::Seconds) {
        ui.hms.caption = QStringLiteral("HMS>S");
        // SaveMode was set by the other branch on the way in, so this returns to Auto or Unit.
        st.Mode = st.SaveMode;
        entryToHms(c, st.Entry[0]);
        entryToHms(c, st.Entry[1]);
        setPercentRoot(ui, false);
        setKeyAvailable(ui, KeyId::AutoUnit, true);
        // Returning to unit mode restores its key set, unit keys on and the point off, as
        // Unit_Down sets them.
        if (st.SaveMode == ModeNo::Unit) {
            setUnitKeys(ui, true);
            setKeyAvailable(ui, KeyId::Point, false);
        }
    } else {
        ui.hms.caption = QStringLiteral("S>HMS");
        st.SaveMode = st.Mode;
        // The auto/unit key's legend is chosen by the mode being left (index 2 for Unit, 0
        // otherwise); that key is made unavailable below while seconds are shown.
        ui.Mode_Key_Label[0].caption = UnitCaption[st.Mode == ModeNo::Unit ? 2 : 0];
        st.Mode = ModeNo::Seconds;
        entryToSeconds(st.Entry[0]);
        entryToSeconds(st.Entry[1]);
        setPercentRoot(ui, true);
        setKeyAvailable(ui, KeyId::AutoUnit, false);
        setKeyAvailable(ui, KeyId::Point, true);
        setUnitKeys(ui, false);
    }
    // The convert key's legend is Mode_Key_Label[1] in the key table; it follows the caption set
    // in either branch.
    ui.Mode_Key_Label[1].caption = ui.hms.caption;
    DispTm(c);
}

// Any mode other than Auto goes to Auto.
void Unit_Down(Calculator &c)
{
    auto &st = c.st;
    auto &ui = c.ui;
    pressKey(c, KeyId::AutoUnit);

    if (st.Mode == ModeNo::Auto) {
        st.Mode = ModeNo::Unit;
        DispTm(c);
        setUnitKeys(ui, true);
        setKeyAvailable(ui, KeyId::Point, false);
        setKeyAvailable(ui, KeyId::AutoUnit, true);
        setPercentRoot(ui, false);
    } else {
        st.Mode = ModeNo::Auto;
        setKeyAvailable(ui, KeyId::AutoUnit, true);
        setUnitKeys(ui, false);
        // Leaving unit mode gives the operator and equals legends OnColor, as unitAmountEnded
        // does.
        setOperatorLegends(ui, OnColor);
        setKeyAvailable(ui, KeyId::Point, true);
        setFore(ui.Eq_label, OnColor);
        setPercentRoot(ui, false);
        DispTm(c);
    }
}

} // namespace vantoro
