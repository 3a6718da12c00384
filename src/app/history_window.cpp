// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/app.h"
#include "app/recall.h"
#include "engine/basic.h"
#include "engine/engine.h"
#include "entry/entry.h"

namespace vantoro {

void His_Click(Calculator &c)
{
    // Acts as a toggle on HisShown: a shown window is only hidden, while a hidden one is created
    // if needed, placed and shown, and the entry caption gets the focus either way.
    if (c.st.HisShown != 0) {
        c.history.visible = false;
        c.st.HisShown = 0;
    } else {
        ensureHistoryWindow(c);
        placeHistory(c);
        c.history.visible = true;
        c.st.HisShown = 1;
        // The main window is activated again so that the newly shown history window does not keep
        // the keyboard.
        c.sv.activateWindow(WindowId::Main);
    }
    c.sv.focusEnterCapt();
}

void History_Unload(Calculator &c)
{
    // The lines and their recall data are the calculator's; they outlive the window.
    c.history.loaded = false;
    c.history.visible = false;
    c.st.HisShown = 0;
}

void His_List_DblClick(Calculator &c)
{
    auto &st = c.st;
    const int i = c.history.ListIndex;
    // A ListIndex of -1 (nothing selected) or one past the recorded lines recalls nothing.
    if (i < 0 || i >= st.HisCount)
        return;

    const QString s = st.HisData[i];
    // The first two characters are a prefix: an 'H' in the first marks an H:M:S line, and a '-' in
    // the second marks a negative value.
    QString v = Right(s, s.size() - 2);
    if (s.isEmpty() || Val(v) == 0) {
        showCalculator(c); // separators and zeros recall nothing
        return;
    }
    // An H:M:S line is turned into seconds text first, because enterValue takes seconds in every
    // mode.
    if (s.at(0) == QLatin1Char('H')) {
        ShortText seconds;
        appendHmsToSec(seconds, v);
        v = seconds.view().toString();
    }
    enterValue(c, v, s.at(1) == QLatin1Char('-') ? -1 : 1);
}

} // namespace vantoro
