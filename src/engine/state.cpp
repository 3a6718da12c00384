// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/state.h"

#include "engine/basic.h"

namespace vantoro {

// Indexed by the Op values 0 to 7; the ninth entry is empty.
const std::array<QString, 9> EnzanSym{QStringLiteral("　"), QStringLiteral("＋"), QStringLiteral("－"),
                                      QStringLiteral("×"),  QStringLiteral("÷"),  QStringLiteral("＝"),
                                      QStringLiteral("％"), QStringLiteral("√"),  QString()};
const std::array<QString, 2> HugouText{QStringLiteral(" "), QStringLiteral("-")};
// ModeCaption and UnitCaption are indexed by ModeNo; the Seconds entry is empty in both.
const std::array<QString, 3> ModeCaption{QStringLiteral("H:M:S-Auto"), QString(), QStringLiteral("H:M:S-Unit")};
const std::array<QString, 3> UnitCaption{QStringLiteral("Auto>Unit"), QString(), QStringLiteral("Unit>Auto")};
const QString HistorySeparatorEntry(21, QChar(0xFFE3));
const QString HistorySeparatorLine = QString(20, QChar(0x2500)) + QChar(0x3000);

// Both operands become blanks ending in "0", the mark before the next history line becomes the
// blank one, and the signs at indices 0 to 2 become positive.
void Entry_Init(CalcState &st)
{
    setBlanksAndDigit(st.Entry[0], WidthSec, QLatin1Char('0'));
    setBlanksAndDigit(st.Entry[1], WidthSec, QLatin1Char('0'));
    assignShared(st.PrevSym, EnzanSym[0]);
    st.EntryIdx = 0;
    st.SaveIdx = 0;
    st.EnzanNo = 0;
    // Sign(3) and Sign(4) are left as they were.
    st.Sign[0] = st.Sign[1] = st.Sign[2] = 1;
    startNewNumber(st);
    st.MinusFirst = 0;
}

} // namespace vantoro
