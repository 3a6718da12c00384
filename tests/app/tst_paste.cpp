// SPDX-License-Identifier: GPL-3.0-or-later
// Paste, the recall it shares its path with, and the history list from the keyboard, as the
// calculator logic drives them.
#include <QtTest>

#include "app/app.h"
#include "app/history_keys.h"
#include "app/paste.h"
#include "engine/basic.h"
#include "engine/duration.h"
#include "engine/messages.h"
#include "engine/timetext.h"
#include "support/calc_fixture.h"

using namespace vantoro;
using vantoro::test::CalcFixture;

namespace {

// n blanks, for building padded entry and display texts.
QString sp(int n)
{
    return QString(n, QLatin1Char(' '));
}

// Everything a refused paste must leave as it was, in one comparable list.
QStringList snapshot(const Calculator &c)
{
    const CalcState &st = c.st;
    QStringList s;
    // The first five entries and their signs, then the counters and flags a paste or recall could
    // touch, including the history selection.
    for (int i = 0; i < 5; ++i)
        s << st.Entry[size_t(i)] << QString::number(st.Sign[size_t(i)]);
    for (int v : {st.EntryIdx, st.SaveIdx, st.EnzanNo, st.ResultSign, st.DigitCount, st.KanmaState, st.MinusFirst,
                  st.Mode, st.PushKey, st.HisCount, st.HisNoSelect, st.IdleTicks, c.history.ListIndex})
        s << QString::number(v);
    // The previous symbol, the recorded history data and the list as shown.
    s << st.PrevSym << st.HisData.toList() << c.history.His_List.toList();
    const MainWindowElements &ui = c.ui;
    // For seven display elements the caption, enabled state and colour, then the timer, so a stray
    // refresh or clock change also shows.
    for (const Element *e : {&ui.Disp, &ui.Hugou, &ui.ENZANSI, &ui.MODE, &ui.hms, &ui.Unit_input, &ui.Eq})
        s << e->caption << QString::number(e->enabled) << QString::number(e->foreColor);
    s << QString::number(ui.Timer1.interval) << QString::number(ui.Timer1.enabled);
    return s;
}

// The text goes to pasteText directly, without the clipboard; copyThenPasteGivesTheValueBack goes
// through Paste_Click after a real copy.
void paste(CalcFixture &f, const QString &text)
{
    pasteText(f.c, text);
}

} // namespace

class TstPaste : public QObject
{
    Q_OBJECT
private slots:
    void accepted_data();
    void accepted();
    void refusedChangesNothing_data();
    void refusedChangesNothing();
    void copyThenPasteGivesTheValueBack_data();
    void copyThenPasteGivesTheValueBack();
    void overflow_data();
    void overflow();
    void pasteAfterAResultStartsANewCalculation();
    void pasteDropsAPendingUnitAmount();
    void digitsAfterAPasteFollowTheValue_data();
    void digitsAfterAPasteFollowTheValue();
    void pasteIsTheRecallOfTheSameValue_data();
    void pasteIsTheRecallOfTheSameValue();
    void recallCountsThePackedDigits();
    void recallInAFullHistoryLeavesNoLineSelected();
    void historyFromTheKeyboard();
    void movingSkipsSeparators_data();
    void movingSkipsSeparators();
    void copyOfTheSelectedLine_data();
    void copyOfTheSelectedLine();
};

// Rows are mode, pasted text, the expected display as sign|value|operator|mode, and DigitCount;
// each mode gets the same texts.
void TstPaste::accepted_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("display"); // sign|value|operator|mode, as vantoro-calc prints
    QTest::addColumn<int>("digitCount");
    // clang-format off
    QTest::newRow("0: 5400") << 0 << QStringLiteral("5400") << QStringLiteral(" |     °54’00.00”|＋|H:M:S-Auto") << 14;
    // -12.5 puts the minus in the sign field and 12.50 seconds in the value.
    QTest::newRow("0: -12.5") << 0 << QStringLiteral("-12.5") << QStringLiteral("-|     °  ’12.50”|＋|H:M:S-Auto") << 14;
    QTest::newRow("0: 10230.45") << 0 << QStringLiteral("10230.45") << QStringLiteral(" |    1°02’30.45”|＋|H:M:S-Auto") << 8;
    QTest::newRow("0: 1:30:00") << 0 << QStringLiteral("1:30:00") << QStringLiteral(" |    1°30’00.00”|＋|H:M:S-Auto") << 8;
    QTest::newRow("0: 1:30:00.50") << 0 << QStringLiteral("1:30:00.50") << QStringLiteral(" |    1°30’00.50”|＋|H:M:S-Auto") << 8;
    QTest::newRow("0: 4:45") << 0 << QStringLiteral("4:45") << QStringLiteral(" |     ° 4’45.00”|＋|H:M:S-Auto") << 14;
    QTest::newRow("0: 1h30m") << 0 << QStringLiteral("1h30m") << QStringLiteral(" |    1°30’00.00”|＋|H:M:S-Auto") << 8;
    QTest::newRow("0: 1h 30m 15s") << 0 << QStringLiteral("1h 30m 15s") << QStringLiteral(" |    1°30’15.00”|＋|H:M:S-Auto") << 8;
    QTest::newRow("0: 90min") << 0 << QStringLiteral("90min") << QStringLiteral(" |    1°30’00.00”|＋|H:M:S-Auto") << 8;
    QTest::newRow("0: 1.5h") << 0 << QStringLiteral("1.5h") << QStringLiteral(" |    1°30’00.00”|＋|H:M:S-Auto") << 8;
    QTest::newRow("0: 1°30’00.00”") << 0 << QStringLiteral("1°30’00.00”") << QStringLiteral(" |    1°30’00.00”|＋|H:M:S-Auto") << 8;
    // Full-width digits, colon and minus are read like their ASCII forms.
    QTest::newRow("0: １：３０：００") << 0 << QStringLiteral("１：３０：００") << QStringLiteral(" |    1°30’00.00”|＋|H:M:S-Auto") << 8;
    QTest::newRow("0: －４５：００") << 0 << QStringLiteral("－４５：００") << QStringLiteral("-|     °45’00.00”|＋|H:M:S-Auto") << 14;
    // A leading blank and a final line end are ignored.
    QTest::newRow("0: blank, 1:00:00, line end") << 0 << QStringLiteral(" 1:00:00\r\n") << QStringLiteral(" |    1°00’00.00”|＋|H:M:S-Auto") << 8;
    QTest::newRow("0: 0") << 0 << QStringLiteral("0") << QStringLiteral(" |     °  ’ 0.00”|＋|H:M:S-Auto") << 13;
    // In seconds mode every form is converted to seconds: the 1:30:00 forms give 5400 and 4:45
    // gives 285.
    QTest::newRow("1: 5400") << 1 << QStringLiteral("5400") << QStringLiteral(" |          5400 |＋|") << 5;
    QTest::newRow("1: -12.5") << 1 << QStringLiteral("-12.5") << QStringLiteral("-|          12.5 |＋|") << 5;
    // Exponent form is accepted in seconds mode only; the H:M:S modes refuse it.
    QTest::newRow("1: 1.5E-06") << 1 << QStringLiteral("1.5E-06") << QStringLiteral(" |       1.5E-06 |＋|") << 8;
    QTest::newRow("1: 10230.45") << 1 << QStringLiteral("10230.45") << QStringLiteral(" |      10230.45 |＋|") << 9;
    QTest::newRow("1: 1:30:00") << 1 << QStringLiteral("1:30:00") << QStringLiteral(" |          5400 |＋|") << 5;
    QTest::newRow("1: 1:30:00.50") << 1 << QStringLiteral("1:30:00.50") << QStringLiteral(" |        5400.5 |＋|") << 7;
    QTest::newRow("1: 4:45") << 1 << QStringLiteral("4:45") << QStringLiteral(" |           285 |＋|") << 4;
    QTest::newRow("1: 1h30m") << 1 << QStringLiteral("1h30m") << QStringLiteral(" |          5400 |＋|") << 5;
    QTest::newRow("1: 1h 30m 15s") << 1 << QStringLiteral("1h 30m 15s") << QStringLiteral(" |          5415 |＋|") << 5;
    QTest::newRow("1: 90min") << 1 << QStringLiteral("90min") << QStringLiteral(" |          5400 |＋|") << 5;
    QTest::newRow("1: 1.5h") << 1 << QStringLiteral("1.5h") << QStringLiteral(" |          5400 |＋|") << 5;
    QTest::newRow("1: 1°30’00.00”") << 1 << QStringLiteral("1°30’00.00”") << QStringLiteral(" |          5400 |＋|") << 5;
    QTest::newRow("1: １：３０：００") << 1 << QStringLiteral("１：３０：００") << QStringLiteral(" |          5400 |＋|") << 5;
    QTest::newRow("1: －４５：００") << 1 << QStringLiteral("－４５：００") << QStringLiteral("-|          2700 |＋|") << 5;
    QTest::newRow("1: blank, 1:00:00, line end") << 1 << QStringLiteral(" 1:00:00\r\n") << QStringLiteral(" |          3600 |＋|") << 5;
    QTest::newRow("1: 0") << 1 << QStringLiteral("0") << QStringLiteral(" |             0 |＋|") << 2;
    QTest::newRow("2: 5400") << 2 << QStringLiteral("5400") << QStringLiteral(" |     °54’00.00”|＋|H:M:S-Unit") << 14;
    QTest::newRow("2: -12.5") << 2 << QStringLiteral("-12.5") << QStringLiteral("-|     °  ’12.50”|＋|H:M:S-Unit") << 14;
    QTest::newRow("2: 10230.45") << 2 << QStringLiteral("10230.45") << QStringLiteral(" |    1°02’30.45”|＋|H:M:S-Unit") << 8;
    QTest::newRow("2: 1:30:00") << 2 << QStringLiteral("1:30:00") << QStringLiteral(" |    1°30’00.00”|＋|H:M:S-Unit") << 8;
    QTest::newRow("2: 1:30:00.50") << 2 << QStringLiteral("1:30:00.50") << QStringLiteral(" |    1°30’00.50”|＋|H:M:S-Unit") << 8;
    QTest::newRow("2: 4:45") << 2 << QStringLiteral("4:45") << QStringLiteral(" |     ° 4’45.00”|＋|H:M:S-Unit") << 14;
    QTest::newRow("2: 1h30m") << 2 << QStringLiteral("1h30m") << QStringLiteral(" |    1°30’00.00”|＋|H:M:S-Unit") << 8;
    QTest::newRow("2: 1h 30m 15s") << 2 << QStringLiteral("1h 30m 15s") << QStringLiteral(" |    1°30’15.00”|＋|H:M:S-Unit") << 8;
    QTest::newRow("2: 90min") << 2 << QStringLiteral("90min") << QStringLiteral(" |    1°30’00.00”|＋|H:M:S-Unit") << 8;
    QTest::newRow("2: 1.5h") << 2 << QStringLiteral("1.5h") << QStringLiteral(" |    1°30’00.00”|＋|H:M:S-Unit") << 8;
    QTest::newRow("2: 1°30’00.00”") << 2 << QStringLiteral("1°30’00.00”") << QStringLiteral(" |    1°30’00.00”|＋|H:M:S-Unit") << 8;
    QTest::newRow("2: １：３０：００") << 2 << QStringLiteral("１：３０：００") << QStringLiteral(" |    1°30’00.00”|＋|H:M:S-Unit") << 8;
    QTest::newRow("2: －４５：００") << 2 << QStringLiteral("－４５：００") << QStringLiteral("-|     °45’00.00”|＋|H:M:S-Unit") << 14;
    QTest::newRow("2: blank, 1:00:00, line end") << 2 << QStringLiteral(" 1:00:00\r\n") << QStringLiteral(" |    1°00’00.00”|＋|H:M:S-Unit") << 8;
    QTest::newRow("2: 0") << 2 << QStringLiteral("0") << QStringLiteral(" |     °  ’ 0.00”|＋|H:M:S-Unit") << 13;
    // clang-format on
}

void TstPaste::accepted()
{
    QFETCH(int, mode);
    QFETCH(QString, text);
    QFETCH(QString, display);
    QFETCH(int, digitCount);
    CalcFixture f(mode);
    f.keys(mode == ModeNo::Unit ? "7s+" : "7+");
    const QStringList lines = f.lines();
    paste(f, text);
    QCOMPARE(f.display(), display);
    QCOMPARE(f.c.st.DigitCount, digitCount);
    QCOMPARE(f.c.st.EntryIdx, 1); // the entry being keyed
    QCOMPARE(f.sv.messages, QStringList());
    // The history records nothing, and the next line it records is left unselected.
    QCOMPARE(f.lines(), lines);
    QCOMPARE(f.c.st.HisNoSelect, 1);
    QCOMPARE(f.c.history.ListIndex, 0);
    f.keys("+"); // records the pasted value
    QCOMPARE(f.c.st.HisCount, 2);
    QCOMPARE(f.c.history.ListIndex, 0);
}

// Each refusal is tried in all three modes with keys that leave a calculation half done, so
// anything the refusal touched would show in the snapshot.
void TstPaste::refusedChangesNothing_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    // One character over DurationTextCap is enough to be refused as too long.
    const QString tooLong = QString(DurationTextCap + 1, QLatin1Char('1'));
    for (int mode : {0, 1, 2}) {
        const QByteArray m = "mode " + QByteArray::number(mode) + ": ";
        QTest::newRow((m + "a word").constData()) << mode << "12+3"
                                                  << "three" << Msg::PasteNoDuration;
        QTest::newRow((m + "two numbers").constData()) << mode << "12+3"
                                                       << "3:45 4:12" << Msg::PasteNoDuration;
        QTest::newRow((m + "a sum").constData()) << mode << "12"
                                                 << "2 + 2" << Msg::PasteNoDuration;
        QTest::newRow((m + "two line ends").constData()) << mode << "12+3"
                                                         << "1:00\n\n"
                                                         << Msg::PasteNoDuration;
        QTest::newRow((m + "empty clipboard or a picture").constData()) << mode << "12+3"
                                                                        << "" << Msg::PasteNothing;
        // Blanks of any kind, including a tab, the ideographic space and a line end, count as
        // nothing to paste.
        QTest::newRow((m + "blanks only").constData()) << mode << "9*"
                                                       << " \t\u3000\n"
                                                       << Msg::PasteNothing;
        QTest::newRow((m + "megabytes").constData())
            << mode << "12+3" << QString(1 << 20, QLatin1Char('1')) << Msg::PasteTooLong;
        QTest::newRow((m + "just over the cap").constData()) << mode << "12+3" << tooLong << Msg::PasteTooLong;
        // After a result the refused text must not start a new calculation either.
        QTest::newRow((m + "after a result").constData()) << mode << "2*3="
                                                          << "x" << Msg::PasteNoDuration;
    }
    // In the H:M:S modes exponent form and a third decimal place are refused.
    QTest::newRow("H:M:S: a seconds number in exponent form") << 0 << "12+3"
                                                              << "1.5E-06" << Msg::PasteNoDuration;
    QTest::newRow("H:M:S: three decimals") << 2 << "12+3"
                                           << "1.234" << Msg::PasteNoDuration;
    // "12+3" in Unit mode leaves 3 waiting for its unit; a refused paste must keep that pending
    // amount.
    QTest::newRow("unit amount pending") << 2 << "12+3"
                                         << "abc" << Msg::PasteNoDuration;
}

// A refusal shows exactly one message, leaves the snapshot identical and still puts the keyboard
// focus back on the calculator once.
void TstPaste::refusedChangesNothing()
{
    QFETCH(int, mode);
    QFETCH(QString, keys);
    QFETCH(QString, text);
    QFETCH(QString, message);
    CalcFixture f(mode);
    f.keys(keys);
    const QStringList before = snapshot(f.c);
    const int focus = f.sv.focusCount;
    paste(f, text);
    QCOMPARE(snapshot(f.c), before);
    QCOMPARE(f.sv.messages, QStringList{message});
    QCOMPARE(f.sv.focusCount, focus + 1); // the keyboard back on the calculator
}

// Rows leave a value in each mode, including results, exponent form and the largest H:M:S-Unit
// value.
void TstPaste::copyThenPasteGivesTheValueBack_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("keys");
    QTest::newRow("H:M:S-Auto") << 0 << "10230.45";
    QTest::newRow("H:M:S-Auto, negative result") << 0 << "1-10230.45=";
    QTest::newRow("H:M:S-Auto, hours") << 0 << "9995959";
    QTest::newRow("seconds") << 1 << "5400";
    QTest::newRow("seconds, fraction") << 1 << ".5";
    QTest::newRow("seconds, negative") << 1 << "5-12.25=";
    // 1/3/1000000 is small enough to be shown in exponent form.
    QTest::newRow("seconds, exponent form") << 1 << "1/3/1000000=";
    QTest::newRow("seconds, 14 digits") << 1 << "99999999999999";
    QTest::newRow("H:M:S-Unit") << 2 << "1h2m30s";
    QTest::newRow("H:M:S-Unit, largest") << 2 << "99999h59m59s";
}

// The copied text pasted after all clear must rebuild the same sign and display and the same
// value, now in entry 0, and copying again must give the same text.
void TstPaste::copyThenPasteGivesTheValueBack()
{
    QFETCH(int, mode);
    QFETCH(QString, keys);
    CalcFixture f(mode);
    f.keys(keys);
    const int idx = f.c.st.EntryIdx;
    // The entry is trimmed and later compared through Val, so only its value has to match.
    const QString entry = f.c.st.Entry[size_t(idx)].trimmed();
    const QString shown = f.c.ui.Hugou.caption + f.c.ui.Disp.caption;
    Form_keydown(f.c, Vk::C);
    const QString copied = f.sv.clipboard;
    f.keys("a"); // all clear
    Paste_Click(f.c);
    QCOMPARE(f.sv.messages, QStringList());
    QCOMPARE(f.c.ui.Hugou.caption + f.c.ui.Disp.caption, shown);
    QCOMPARE(Val(f.c.st.Entry[0]), Val(entry));
    // and the value goes on as the copy it was
    Form_keydown(f.c, Vk::C);
    QCOMPARE(f.sv.clipboard, copied);
}

// Rows paste a value just past each mode's limit after "5 +" and give the result of then keying 2
// =.
void TstPaste::overflow_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<double>("result"); // of 5 + the paste + 2 =
    QTest::newRow("H:M:S-Auto, 100000 hours") << 0 << "100000:00:00" << sp(12) << 7.0;
    // 99999:59:59 is the largest H:M:S value, so 0.01 second more overflows.
    QTest::newRow("H:M:S-Auto, just over") << 0 << "99999:59:59.01" << sp(12) << 7.0;
    QTest::newRow("H:M:S-Unit, in minutes") << 2 << "6000000min" << sp(12) << 7.0;
    // Seconds mode holds 14 digits, so a 15th digit, or a half beyond the largest 14-digit number,
    // overflows.
    QTest::newRow("seconds, 15 digits") << 1 << "123456789012345" << sp(14) << 7.0;
    QTest::newRow("seconds, just over 14 digits") << 1 << "99999999999999.5" << sp(14) << 7.0;
    // The sign is taken before the value, as a recall takes it.
    QTest::newRow("seconds, negative") << 1 << "-100000000000000" << sp(14) << 3.0;
}

// The entry is blanked to its width, 12 in H:M:S and 14 in seconds, and the + stays pending, so 5
// + 2 = gives 7; in the negative row the minus taken before the overflow stays, so the 2 becomes
// -2 and the result 3.
void TstPaste::overflow()
{
    QFETCH(int, mode);
    QFETCH(QString, text);
    QFETCH(QString, entry);
    QFETCH(double, result);
    CalcFixture f(mode);
    const QString unit = mode == ModeNo::Unit ? "s" : "";
    f.keys("5" + unit + "+");
    paste(f, text);
    QCOMPARE(f.sv.messages, QStringList{Msg::Overflow});
    // As for a recall: the entry being keyed is cleared, the calculation goes on.
    QCOMPARE(f.c.st.EntryIdx, 1);
    QCOMPARE(f.c.st.Entry[1], entry);
    QCOMPARE(f.c.st.DigitCount, 0);
    QCOMPARE(f.c.st.EnzanNo, 1);
    QCOMPARE(f.c.st.PushKey, 0);
    f.keys("2" + unit + "=");
    // H:M:S results are packed, so hmsSeconds turns them into seconds before the comparison.
    QCOMPARE(mode == 1 ? Val(f.c.st.Entry[0]) : hmsSeconds(f.c.st.Entry[0]), result);
}

// A paste after = starts over as a recall does: the operator is cleared to a full-width blank, and
// -4 + 1 = gives -3.
void TstPaste::pasteAfterAResultStartsANewCalculation()
{
    CalcFixture f(1);
    f.keys("2*3=");
    paste(f, "-4");
    QCOMPARE(f.c.st.EnzanNo, 0);
    QCOMPARE(f.display(), "-|" + sp(12) + " 4 |　|" + f.c.ui.MODE.caption);
    f.keys("+1=");
    QCOMPARE(f.c.ui.Disp.caption, sp(12) + " 3 ");
    QCOMPARE(f.c.ui.Hugou.caption, QStringLiteral("-"));
}

// "1h+5" leaves 5 waiting for a unit in entry 2 with = disabled; the paste discards it, blanks
// entry 2, returns to entry 1 and re-enables = in OnColor, so = gives 1:00:00 + 0:30:00, packed
// 13000.00.
void TstPaste::pasteDropsAPendingUnitAmount()
{
    CalcFixture f(2);
    f.keys("1h+5"); // 5 of a unit still to come
    QCOMPARE(f.c.st.EntryIdx, 2);
    QVERIFY(!f.c.ui.Eq.enabled);
    paste(f, "0:30:00");
    QCOMPARE(f.c.st.EntryIdx, 1);
    QCOMPARE(f.c.st.Entry[2], sp(14));
    QVERIFY(f.c.ui.Eq.enabled);
    QCOMPARE(f.c.ui.Eq_label.foreColor, OnColor);
    f.keys("=");
    QCOMPARE(f.c.st.Entry[0].trimmed(), QStringLiteral("13000.00"));
}

// Rows give the keys before 1:00:00 is pasted and the display after a 3 is keyed.
void TstPaste::digitsAfterAPasteFollowTheValue_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("keys"); // before the paste of 1:00:00
    QTest::addColumn<QString>("disp"); // after it and the digit 3
    QTest::newRow("H:M:S-Auto") << 0 << ""
                                << "   10°00’03.00”";
    QTest::newRow("H:M:S-Auto, a point keyed before") << 0 << "5."
                                                      << "   10°00’03.00”";
    // In seconds mode the paste gives 3600 and the 3 makes 36003; the point keyed earlier is not
    // carried over.
    QTest::newRow("seconds, a point keyed before") << 1 << "5."
                                                   << "         36003 ";
}

void TstPaste::digitsAfterAPasteFollowTheValue()
{
    QFETCH(int, mode);
    QFETCH(QString, keys);
    QFETCH(QString, disp);
    CalcFixture f(mode);
    f.keys(keys);
    paste(f, "1:00:00");
    f.keys("3");
    QCOMPARE(f.disp(), disp);
}

// Each row names a history line and the text a paste would need for the same value; recall and
// paste must then leave identical state.
void TstPaste::pasteIsTheRecallOfTheSameValue_data()
{
    QTest::addColumn<int>("recordMode");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("switchKeys"); // after all clear, before the recall or paste
    QTest::addColumn<QString>("text");       // the value of the line
    // clang-format off
    QTest::newRow("H:M:S line, H:M:S-Auto") << 0 << "12345+" << 0 << "" << "1:23:45";
    QTest::newRow("H:M:S line, seconds") << 0 << "12345+" << 0 << ":" << "1:23:45";
    QTest::newRow("H:M:S line, H:M:S-Unit") << 0 << "12345+" << 0 << "u" << "1h23m45s";
    QTest::newRow("seconds line, H:M:S-Auto") << 1 << "5400+" << 0 << ":" << "5400s";
    QTest::newRow("seconds result line, seconds") << 1 << "5000+400=" << 2 << "" << "5400";
    QTest::newRow("negative result line, H:M:S-Auto") << 1 << "1-91=" << 2 << ":" << "-1m30s";
    // 360000000 seconds is 100000 hours, over the H:M:S limit, so both paths must end in the same
    // overflow.
    QTest::newRow("seconds line beyond the limits, H:M:S-Auto") << 1 << "360000000+" << 0 << ":" << "100000h";
    // clang-format on
}

// Both fixtures get the same keys, all clear, mode switch, "7+" and selected line, so only recall
// versus paste differs; snapshots and messages must match.
void TstPaste::pasteIsTheRecallOfTheSameValue()
{
    QFETCH(int, recordMode);
    QFETCH(QString, keys);
    QFETCH(int, line);
    QFETCH(QString, switchKeys);
    QFETCH(QString, text);
    CalcFixture recalled(recordMode), pasted(recordMode);
    for (CalcFixture *f : {&recalled, &pasted}) {
        f->keys(keys);
        f->keys("a" + switchKeys + "7+");
        f->c.history.ListIndex = line;
    }
    His_List_DblClick(recalled.c);
    paste(pasted, text);
    QCOMPARE(snapshot(pasted.c), snapshot(recalled.c));
    QCOMPARE(pasted.sv.messages, recalled.sv.messages);
}

// 5025 seconds is 1:23:45, which H:M:S-Auto recalls as the packed 12345.00.
void TstPaste::recallCountsThePackedDigits()
{
    CalcFixture f(1);
    f.keys("5025+");
    f.keys(":"); // to H:M:S
    f.c.history.ListIndex = 0;
    His_List_DblClick(f.c);
    QCOMPARE(f.c.st.Entry[1], QStringLiteral("    12345.00"));
    QCOMPARE(f.c.st.DigitCount, 8); // "12345.00", not the 5 of " 5025"
}

// 41 lines fill the list; the line recorded after the recall pushes out the oldest and is left
// unselected, and the line after it is selected again.
void TstPaste::recallInAFullHistoryLeavesNoLineSelected()
{
    CalcFixture f(1);
    for (int i = 1; i <= 41; ++i)
        f.keys(QString::number(i) + "+");
    QCOMPARE(f.c.st.HisCount, 41);
    f.c.history.ListIndex = 20;
    His_List_DblClick(f.c);
    f.keys("+"); // a 42nd line: the list is filled again without its first
    QCOMPARE(f.c.history.ListIndex, -1);
    f.keys("1+");
    QCOMPARE(f.c.history.ListIndex, 40); // lines recorded after that are selected again
}

// "1+2=3+4=" records eight lines: 1, 2, the result 3, a separator, 3, 4, the result 7 and a
// separator.
void TstPaste::historyFromTheKeyboard()
{
    CalcFixture f(1);
    f.keys("1+2=3+4=");
    QCOMPARE(f.c.st.HisShown, 0);
    f.c.history.ListIndex = 7; // the separator
    historyFromKeyboard(f.c);
    QCOMPARE(f.c.st.HisShown, 1); // shown, as the history key would
    QVERIFY(f.c.history.visible);
    QCOMPARE(f.c.history.ListIndex, 6); // the newest value
    QCOMPARE(f.sv.activated.last(), WindowId::History);
    f.c.history.ListIndex = 1;
    historyFromKeyboard(f.c);
    QCOMPARE(f.c.history.ListIndex, 1); // a selected line stays selected
    QCOMPARE(f.c.st.HisShown, 1);
    // historyToCalculator activates the main window but leaves the history visible.
    historyToCalculator(f.c);
    QCOMPARE(f.sv.activated.last(), WindowId::Main);
    QVERIFY(f.c.history.visible);

    // With no lines the window is still shown, nothing is selected, and a move has nothing to land
    // on.
    CalcFixture empty(1);
    historyFromKeyboard(empty.c);
    QVERIFY(empty.c.history.visible);
    QCOMPARE(empty.c.history.ListIndex, -1);
    moveHistorySelection(empty.c, HistoryMove::Down, 10);
    QCOMPARE(empty.c.history.ListIndex, -1);
}

// Rows start at a line, apply one move with the given page size and name the line that must end up
// selected; a separator is never where a move stops.
void TstPaste::movingSkipsSeparators_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("move");
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("to");
    // Lines: 0 "1", 1 "2", 2 "=3", 3 separator, 4 "4", 5 "5", 6 "=9", 7 separator, 8 "6".
    using M = HistoryMove;
    // clang-format off
    QTest::newRow("down over a separator") << 2 << int(M::Down) << 5 << 4;
    QTest::newRow("up over a separator") << 4 << int(M::Up) << 5 << 2;
    QTest::newRow("down at the last line stays") << 8 << int(M::Down) << 5 << 8;
    QTest::newRow("up at the first line stays") << 0 << int(M::Up) << 5 << 0;
    QTest::newRow("home") << 6 << int(M::First) << 5 << 0;
    QTest::newRow("end") << 0 << int(M::Last) << 5 << 8;
    QTest::newRow("page down onto a separator goes on") << 0 << int(M::PageDown) << 4 << 4;
    QTest::newRow("page up onto a separator goes on") << 8 << int(M::PageUp) << 3 << 6;
    QTest::newRow("page down past the end") << 5 << int(M::PageDown) << 10 << 8;
    QTest::newRow("page up past the start") << 5 << int(M::PageUp) << 10 << 0;
    // With nothing selected, Down goes to the first line and Up to the last.
    QTest::newRow("none selected, down") << -1 << int(M::Down) << 5 << 0;
    QTest::newRow("none selected, up") << -1 << int(M::Up) << 5 << 8;
    QTest::newRow("from a separator, down") << 3 << int(M::Down) << 5 << 4;
    // clang-format on
}

void TstPaste::movingSkipsSeparators()
{
    QFETCH(int, from);
    QFETCH(int, move);
    QFETCH(int, page);
    QFETCH(int, to);
    CalcFixture f(1);
    // "1+2=4+5=6+" records the nine lines listed above.
    f.keys("1+2=4+5=6+");
    QCOMPARE(f.c.st.HisCount, 9);
    f.c.history.ListIndex = from;
    moveHistorySelection(f.c, HistoryMove(move), page);
    QCOMPARE(f.c.history.ListIndex, to);
}

// Rows give the selected line and the text copyHistoryLine must put on the clipboard in the
// current mode; an empty copied means the clipboard must stay "before".
void TstPaste::copyOfTheSelectedLine_data()
{
    QTest::addColumn<int>("recordMode");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("switchKeys");
    QTest::addColumn<QString>("copied"); // empty: the clipboard is left alone
    // clang-format off
    QTest::newRow("H:M:S line in H:M:S-Auto") << 0 << "10230.45+" << 0 << "" << "10230.45";
    // 1:02:30.45 is 3600 + 120 + 30.45 = 3750.45 seconds.
    QTest::newRow("H:M:S line in seconds mode") << 0 << "10230.45+" << 0 << ":" << "3750.45";
    // 5400 seconds is 1:30:00, copied in Unit mode as the packed 13000.
    QTest::newRow("seconds line in H:M:S-Unit") << 1 << "5400+" << 0 << ":u" << "13000";
    QTest::newRow("negative result line") << 1 << "1-91=" << 2 << "" << "-90";
    QTest::newRow("after a result, not the old second operand") << 1 << "2+5=" << 0 << "" << "2";
    // A separator, a zero result, a value beyond H:M:S and no selection all leave the clipboard
    // untouched.
    QTest::newRow("separator") << 1 << "1+2=" << 3 << "" << "";
    QTest::newRow("zero line") << 1 << "5-5=" << 2 << "" << "";
    QTest::newRow("beyond the limits of H:M:S") << 1 << "360000000+" << 0 << ":" << "";
    QTest::newRow("nothing selected") << 1 << "1+2=" << -1 << "" << "";
    // clang-format on
}

// The clipboard is seeded with "before" and the messages cleared so that an untouched clipboard
// and a silent copy can be seen; the snapshot shows the calculator itself is unchanged.
void TstPaste::copyOfTheSelectedLine()
{
    QFETCH(int, recordMode);
    QFETCH(QString, keys);
    QFETCH(int, line);
    QFETCH(QString, switchKeys);
    QFETCH(QString, copied);
    CalcFixture f(recordMode);
    f.keys(keys);
    f.keys(switchKeys);
    f.c.history.ListIndex = line;
    f.sv.clipboard = QStringLiteral("before");
    f.sv.messages.clear();
    const QStringList before = snapshot(f.c);
    copyHistoryLine(f.c);
    QCOMPARE(f.sv.clipboard, copied.isEmpty() ? QStringLiteral("before") : copied);
    QCOMPARE(snapshot(f.c), before); // the calculator itself is not touched
    QCOMPARE(f.sv.messages, QStringList());
}

QTEST_GUILESS_MAIN(TstPaste)
#include "tst_paste.moc"
