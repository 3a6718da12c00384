// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/history_keys.h"

#include <algorithm>

#include "app/app.h"
#include "engine/engine.h"

namespace vantoro {

namespace {

// The nearest line that is no separator, from `from` on in steps of `step` (1 or -1),
// not going past `limit`; -1 when there is none.
int valueLineFrom(const Calculator &c, int from, int step, int limit)
{
    for (int i = from; step > 0 ? i <= limit : i >= limit; i += step)
        if (!isSeparatorLine(c, i))
            return i;
    return -1;
}

// Services that only note whether a message box would have been shown.
class Silent : public Services
{
public:
    void messageBox(const QString &) override { reported = true; }
    bool reported = false;
};

} // namespace

bool isSeparatorLine(const Calculator &c, int line)
{
    return line >= 0 && line < c.history.His_List.size() && c.history.His_List[line] == HistorySeparatorLine;
}

void historyFromKeyboard(Calculator &c)
{
    if (c.st.HisShown == 0) {
        ensureHistoryWindow(c);
        placeHistory(c);
        c.history.visible = true;
        c.st.HisShown = 1;
    }
    const int i = c.history.ListIndex;
    if (i < 0 || i >= c.st.HisCount || isSeparatorLine(c, i))
        c.history.ListIndex = valueLineFrom(c, c.st.HisCount - 1, -1, 0); // the newest value
    c.sv.activateWindow(WindowId::History);
}

void historyToCalculator(Calculator &c)
{
    c.sv.activateWindow(WindowId::Main);
    c.sv.focusEnterCapt();
}

void moveHistorySelection(Calculator &c, HistoryMove move, int pageLines)
{
    const int last = c.st.HisCount - 1;
    if (last < 0)
        return;
    const int i = std::clamp(c.history.ListIndex, -1, last);
    const int page = std::max(1, pageLines - 1); // a page keeps one line of the last in view
    int to = -1;
    switch (move) {
    case HistoryMove::Up: to = i < 0 ? valueLineFrom(c, last, -1, 0) : valueLineFrom(c, i - 1, -1, 0); break;
    case HistoryMove::Down: to = valueLineFrom(c, i + 1, 1, last); break;
    case HistoryMove::First: to = valueLineFrom(c, 0, 1, last); break;
    case HistoryMove::Last: to = valueLineFrom(c, last, -1, 0); break;
    case HistoryMove::PageUp: {
        const int target = i < 0 ? last : std::max(0, i - page);
        to = valueLineFrom(c, target, -1, 0);
        if (to < 0)
            to = valueLineFrom(c, target, 1, std::max(i, 0));
        break;
    }
    case HistoryMove::PageDown: {
        const int target = std::min(last, i + page);
        to = valueLineFrom(c, target, 1, last);
        if (to < 0)
            to = valueLineFrom(c, target, -1, std::max(i, 0));
        break;
    }
    }
    if (to >= 0)
        c.history.ListIndex = to; // at either end the selection stays
}

QString historyLineCopyText(const Calculator &c)
{
    const int i = c.history.ListIndex;
    if (i < 0 || i >= c.st.HisCount || isSeparatorLine(c, i))
        return QString();
    // The recall itself, on a copy of the calculator: what it stores is what "C" copies.
    Silent silent;
    Calculator probe(silent);
    probe.st = c.st;
    probe.ui = c.ui;
    probe.history = c.history;
    probe.st.HisNoSelect = 0; // set again by a recall that stores a value
    His_List_DblClick(probe);
    if (silent.reported || probe.st.HisNoSelect == 0)
        return QString(); // beyond the limits, or a line that recalls nothing
    // "C" takes the second operand when it holds a number; the recall wrote the one keyed.
    if (probe.st.EntryIdx == 0)
        probe.st.Entry[1].clear();
    return clipboardText(probe.st);
}

void copyHistoryLine(Calculator &c)
{
    const QString text = historyLineCopyText(c);
    if (text.isEmpty())
        return;
    c.sv.clipboardClear();
    c.sv.clipboardSetText(text);
}

} // namespace vantoro
