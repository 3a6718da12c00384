// SPDX-License-Identifier: GPL-3.0-or-later
// The clock display, the clipboard copy, the history window and the About window, as the
// calculator logic drives them (the windows themselves are records here).
#include <QtTest>

#include "app/app.h"
#include "engine/basic.h"
#include "entry/entry.h"
#include "support/blanks.h"
#include "support/calc_fixture.h"

using namespace vantoro;
using vantoro::test::CalcFixture;
using vantoro::test::sp;

namespace {

struct HistoryFixture : CalcFixture {
    using CalcFixture::CalcFixture;
    QList<WindowId> activated;
    void dblClick(int line)
    {
        // His_List_DblClick takes no line argument and works on the current selection, so the line
        // is set in ListIndex first; -1 means no line is selected.
        c.history.ListIndex = line;
        His_List_DblClick(c);
    }
};

} // namespace

// Each slot is one QtTest case; a slot ending in _data supplies rows to the slot of the same name
// without the suffix, which then runs once per row.
class TstClockHistory : public QObject
{
    Q_OBJECT
private slots:
    void timeKeyTogglesTheClock();
    void clockComesUpOnTheSixthIdleTick();
    void anyRefreshEndsTheClock();
    void clipboard_data();
    void clipboard();
    void clipboardLeavesTheClockShown();
    void recall_data();
    void recall();
    void recallCountsTheConvertedText_data();
    void recallCountsTheConvertedText();
    void recallOfNothingChangesNothing();
    void recallAfterResultStartsANewCalculation();
    void recallInAFullHistory();
    void recallInAFullHistoryThenANewLine();
    void historyWindowFollowsTheCalculator();
    void historySurvivesItsCloseCommand();
    void aboutWindow();
};

// T shows the clock taken from the services' clock, blanks the operator and sign fields and runs
// Timer1 at 250; a second T puts back exactly the sign, value, operator and mode text captured
// before, so a keyed entry survives the clock.
void TstClockHistory::timeKeyTogglesTheClock()
{
    CalcFixture f(ModeNo::Seconds);
    f.keys("-12");
    const QString before = f.display() + f.c.ui.MODE.caption;
    Form_keydown(f.c, Vk::T);
    QCOMPARE(f.c.ui.Disp.caption, QStringLiteral("12-08-2026 22:30:15 "));
    QCOMPARE(f.c.ui.MODE.caption, QStringLiteral("NOW"));
    QCOMPARE(f.c.ui.ENZANSI.caption, QString());
    QCOMPARE(f.c.ui.Hugou.caption, QString());
    QCOMPARE(f.c.ui.Timer1.interval, 250);
    QVERIFY(f.c.ui.Timer1.enabled);
    // Moving the recorded clock on by one second and firing one tick shows that each tick rebuilds
    // the display from the clock, not only the key press.
    f.sv.clock = f.sv.clock.addSecs(1);
    timer1_timer(f.c);
    QCOMPARE(f.c.ui.Disp.caption, QStringLiteral("12-08-2026 22:30:16 "));
    Form_keydown(f.c, Vk::T);
    QCOMPARE(f.display() + f.c.ui.MODE.caption, before);
    // Once the clock is gone the interval is back at 65535; anyRefreshEndsTheClock expects the
    // same value.
    QCOMPARE(f.c.ui.Timer1.interval, 65535);
}

// Idle ticks count up from 0 while nothing is keyed: ticks 1 to 5 leave the display alone and the
// sixth switches to the clock, so a different threshold moves the end of this loop.
void TstClockHistory::clockComesUpOnTheSixthIdleTick()
{
    CalcFixture f(ModeNo::Auto);
    const QString shown = f.display();
    for (int tick = 1; tick <= 5; ++tick) {
        timer1_timer(f.c);
        QCOMPARE(f.c.st.IdleTicks, tick);
        QCOMPARE(f.display(), shown);
    }
    timer1_timer(f.c);
    QCOMPARE(f.c.ui.MODE.caption, QStringLiteral("NOW"));
    Nowtime_click(f.c); // Time while the idle clock is shown returns to the value
    // The value comes back unchanged and the idle count restarts at 0, so a fresh run of six ticks
    // is needed before the clock returns.
    QCOMPARE(f.display(), shown);
    QCOMPARE(f.c.st.IdleTicks, 0);
}

// Keying any digit while the clock is up replaces it with the entry and stops the clock timer and
// idle count, with no Time press needed.
void TstClockHistory::anyRefreshEndsTheClock()
{
    CalcFixture f(ModeNo::Seconds);
    Nowtime_click(f.c);
    f.keys("7");
    // The display is 15 characters here: 13 blanks, the digit and one trailing blank.
    QCOMPARE(f.c.ui.Disp.caption, sp(13) + "7 ");
    QCOMPARE(f.c.ui.Timer1.interval, 65535);
    QCOMPARE(f.c.st.IdleTicks, 0);
}

// Rows give the mode, the keys and the text the C key must leave on the clipboard; the copy is the
// value, not the padded display.
void TstClockHistory::clipboard_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("copied");
    // clang-format off
    QTest::newRow("seconds") << ModeNo::Seconds << "3600" << "3600";
    QTest::newRow("below one second") << ModeNo::Seconds << ".5" << ".5";
    QTest::newRow("negative keeps its minus") << ModeNo::Seconds << "-5" << "-5";
    QTest::newRow("negative result") << ModeNo::Seconds << "5-8=" << "-3";
    // A lone minus with no digit copies as plain 0, the same as when nothing was keyed.
    QTest::newRow("zero after a leading minus") << ModeNo::Seconds << "-" << "0";
    QTest::newRow("nothing keyed") << ModeNo::Seconds << "" << "0";
    // With an operator keyed, the second operand is copied once it is not zero; until then the
    // first operand is copied.
    QTest::newRow("second operand when not zero") << ModeNo::Seconds << "5+3" << "3";
    QTest::newRow("first operand while the second is zero") << ModeNo::Seconds << "5+" << "5";
    // In the H:M:S modes the copy is the packed number, so 1:02:30.45 goes out as 10230.45.
    QTest::newRow("H:M:S as one number") << ModeNo::Auto << "10230.45" << "10230.45";
    // One hour keyed in Unit mode is packed as 1:00:00, that is 10000, and the minus stays in
    // front.
    QTest::newRow("negative H:M:S") << ModeNo::Unit << "-1h" << "-10000";
    // clang-format on
}

// Besides the clipboard text, each row checks that copying leaves the display exactly as it was.
void TstClockHistory::clipboard()
{
    QFETCH(int, mode);
    QFETCH(QString, keys);
    QFETCH(QString, copied);
    CalcFixture f(mode);
    f.keys(keys);
    const QString shown = f.display();
    Form_keydown(f.c, Vk::C);
    QCOMPARE(f.sv.clipboard, copied);
    QCOMPARE(f.display(), shown);
}

// With the clock showing, the copy still takes the keyed 42 rather than the clock text, and the
// clock stays up afterwards.
void TstClockHistory::clipboardLeavesTheClockShown()
{
    CalcFixture f(ModeNo::Seconds);
    f.keys("42");
    Nowtime_click(f.c);
    CLIP_COPY_Click(f.c);
    QCOMPARE(f.sv.clipboard, QStringLiteral("42"));
    QCOMPARE(f.c.ui.MODE.caption, QStringLiteral("NOW"));
}

// recordMode is the mode in which the lines are recorded; ":" and "u" in switchKeys change mode
// before the recall, and entry is the padded text the recall leaves in the entry being keyed.
void TstClockHistory::recall_data()
{
    QTest::addColumn<int>("recordMode");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("switchKeys"); // keys between recording and recall
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("sign");
    // 12345 in H:M:S-Auto is 1:23:45, so seconds mode gets back 3600 + 23·60 + 45 = 5025.
    QTest::newRow("H:M:S line in seconds mode") << 0 << "12345+" << 0 << ":" << sp(9) + " 5025" << 1;
    // clang-format off
    QTest::newRow("H:M:S line in H:M:S-Auto") << 0 << "12345+" << 0 << "" << "    12345.00" << 1;
    // 5400 seconds is 1:30:00, which H:M:S-Auto holds as the packed 13000.00.
    QTest::newRow("seconds line in H:M:S-Auto") << 1 << "5400+" << 0 << ":" << "    13000.00" << 1;
    QTest::newRow("seconds line in seconds mode") << 1 << "5400+" << 0 << "" << sp(10) + "5400" << 1;
    QTest::newRow("negative result line") << 1 << "5-8=" << 2 << "" << sp(12) + " 3" << -1;
    QTest::newRow("into the second operand") << 1 << "7+" << 0 << "" << sp(13) + "7" << 1;
    // clang-format on
}

// idx is read before the recall, so the check lands on whichever operand was being keyed; the
// recall must also count as keyed digits and set HisNoSelect for the next recorded line.
void TstClockHistory::recall()
{
    QFETCH(int, recordMode);
    QFETCH(QString, keys);
    QFETCH(int, line);
    QFETCH(QString, switchKeys);
    QFETCH(QString, entry);
    QFETCH(int, sign);
    HistoryFixture f(recordMode);
    f.keys(keys);
    f.keys(switchKeys);
    const int idx = f.c.st.EntryIdx;
    f.dblClick(line);
    QCOMPARE(f.c.st.Entry[idx], entry);
    QCOMPARE(f.c.st.Sign[idx], sign);
    QVERIFY(f.c.st.DigitCount > 0);
    QCOMPARE(f.c.st.HisNoSelect, 1);
    // the next recorded line is added without moving the selection
    f.keys("+");
    // The selection stays on the recalled line, and HisNoSelect returns to 0, so only that one new
    // line is skipped.
    QCOMPARE(f.c.history.ListIndex, line);
    QCOMPARE(f.c.st.HisNoSelect, 0);
}

// The recalled value counts as keyed with the length of the text the recall leaves: in the
// H:M:S modes the packed text, which no further digit extends; in seconds mode the number.
void TstClockHistory::recallCountsTheConvertedText_data()
{
    QTest::addColumn<int>("recordMode");
    QTest::addColumn<QString>("record");   // keys that record line 0
    QTest::addColumn<QString>("switchTo"); // keys between recording and recall
    QTest::addColumn<int>("digitCount");
    QTest::addColumn<QString>("then"); // keys after the recall
    QTest::addColumn<QString>("shown");
    // The display without its leading blanks; in an H:M:S mode blanks stand for absent parts.
    QTest::newRow("auto line, auto, digit") << 0 << "1+"
                                            << "" << 13 << "5"
                                            << "°  ’ 1.00”";
    // A point after the recalled 1.00 edits its fraction, giving 1.5 seconds.
    QTest::newRow("auto line, auto, point") << 0 << "1+"
                                            << "" << 13 << ".5"
                                            << "°  ’ 1.5 ”";
    // Here DigitCount 8 is the length of "12345.00", and the 6 keyed next turns the value into
    // 12°34’56.00”.
    QTest::newRow("auto line of hours, auto, digit") << 0 << "12345+"
                                                     << "" << 8 << "6"
                                                     << "12°34’56.00”";
    QTest::newRow("seconds line, auto, digit") << 1 << "15+"
                                               << ":" << 14 << "5"
                                               << "°  ’15.00”";
    QTest::newRow("seconds line, auto, point") << 1 << "15+"
                                               << ":" << 14 << ".5"
                                               << "°  ’15.5 ”";
    QTest::newRow("unit line, auto, digit") << 2 << "1m+"
                                            << "u" << 14 << "5"
                                            << "° 1’00.00”";
    // With Unit mode selected, the digit after a recall begins a new amount waiting for its unit,
    // so only 5 is shown.
    QTest::newRow("auto line, unit, digit starts a unit amount") << 0 << "1+"
                                                                 << "u" << 13 << "5"
                                                                 << "5";
    QTest::newRow("seconds line, unit, digit") << 1 << "15+"
                                               << ":u" << 14 << "5"
                                               << "°  ’15.00”";
    QTest::newRow("unit line, unit, digit") << 2 << "1m+"
                                            << "" << 14 << "5"
                                            << "° 1’00.00”";
    // In seconds mode the recalled 1 takes the 5 keyed after it, giving 15.
    QTest::newRow("auto line, seconds, digit") << 0 << "1+"
                                               << ":" << 2 << "5"
                                               << "15";
    QTest::newRow("auto line, seconds, point") << 0 << "1+"
                                               << ":" << 2 << ".5"
                                               << "1.5";
    QTest::newRow("seconds line, seconds, digit") << 1 << "15+"
                                                  << "" << 2 << "5"
                                                  << "155";
    // "1m" recorded in Unit mode is 60 seconds, so seconds mode shows 60 and then 605.
    QTest::newRow("unit line, seconds, digit") << 2 << "1m+"
                                               << "u:" << 3 << "5"
                                               << "605";
}

void TstClockHistory::recallCountsTheConvertedText()
{
    QFETCH(int, recordMode);
    QFETCH(QString, record);
    QFETCH(QString, switchTo);
    QFETCH(int, digitCount);
    QFETCH(QString, then);
    QFETCH(QString, shown);
    HistoryFixture f(recordMode);
    f.keys(record);
    f.keys(switchTo);
    f.dblClick(0);
    QCOMPARE(f.c.st.DigitCount, digitCount);
    f.keys(then);
    QCOMPARE(f.disp().trimmed(), shown);
}

void TstClockHistory::recallOfNothingChangesNothing()
{
    HistoryFixture f(ModeNo::Seconds);
    f.c.ui.Disp.caption = QStringLiteral("marker");
    f.dblClick(-1); // empty list, nothing selected
    QCOMPARE(f.c.ui.Disp.caption, QStringLiteral("marker"));
    f.dblClick(0);
    QCOMPARE(f.c.ui.Disp.caption, QStringLiteral("marker"));

    // "5-5=9" records the two operands, the zero result and a separator, and leaves 9 keyed as a
    // new entry.
    f.keys("5-5=9");
    const auto entries = f.c.st.Entry;
    for (int line : {2, 3}) { // the zero result and the separator
        f.c.ui.Disp.caption = QStringLiteral("marker");
        f.dblClick(line);
        // Recalling a zero result or a separator leaves the entries as they were but still
        // refreshes the display, which replaces the planted text with the keyed 9.
        QCOMPARE(f.c.st.Entry, entries);
        QCOMPARE(f.c.ui.Disp.caption, sp(13) + "9 "); // only refreshed
    }
}

// After a finished calculation a recall drops the operator, so EnzanNo is 0 and the operator field
// holds a full-width blank; the recalled 2 plus 1 then gives 3.
void TstClockHistory::recallAfterResultStartsANewCalculation()
{
    HistoryFixture f(ModeNo::Seconds);
    f.keys("2*3=");
    f.dblClick(0);
    QCOMPARE(f.c.st.EnzanNo, 0);
    QCOMPARE(f.c.ui.ENZANSI.caption, QStringLiteral("　"));
    f.keys("+1=");
    QCOMPARE(f.c.ui.Disp.caption, sp(13) + "3 ");
}

void TstClockHistory::recallInAFullHistory()
{
    HistoryFixture f(ModeNo::Seconds);
    for (int i = 1; i <= 42; ++i)
        f.keys(QString::number(i) + "+");
    QCOMPARE(f.lines().size(), 41);
    QVERIFY(f.lines().first().endsWith(QStringLiteral(" 2")));
    for (int line : {0, 20, 40}) {
        f.keys("c");
        f.dblClick(line);
        QCOMPARE(Val(f.c.st.Entry[1]), double(line + 2));
    }
}

// A full history is filled again without its oldest line: after a recall the line that follows
// is added with no line selected, the recalled one included.
void TstClockHistory::recallInAFullHistoryThenANewLine()
{
    // Mode 1 is seconds mode; 41 lines fill the history exactly.
    HistoryFixture f(1);
    for (int i = 1; i <= 41; ++i)
        f.keys(QString::number(i) + "+");
    f.dblClick(20);
    f.keys("+");
    QCOMPARE(f.lines().size(), 41);
    // -1 means no line at all is selected after the 42nd line pushed out the oldest.
    QCOMPARE(f.c.history.ListIndex, -1);
    // The next line is recorded as usual and selected as the last one, 40.
    f.keys("1+");
    QCOMPARE(f.c.history.ListIndex, 40); // the flag lasts one line
}

// The history window is created hidden by the first recorded line, shown by L beside the
// calculator, hidden and brought back with minimising, and closed by His_Click.
void TstClockHistory::historyWindowFollowsTheCalculator()
{
    CalcFixture f(ModeNo::Seconds);
    QVERIFY(!f.c.history.loaded);
    f.keys("1+");
    QVERIFY(f.c.history.loaded); // created hidden with the first line
    QVERIFY(!f.c.history.visible);

    f.c.ui.left = 1500;
    f.c.ui.top = 900;
    Form_keydown(f.c, Vk::L);
    QVERIFY(f.c.history.visible);
    QCOMPARE(f.c.st.HisShown, 1);
    // It opens 3500 right of the calculator at the same top: 1500 + 3500 = 5000.
    QCOMPARE(f.c.history.left, 5000.0);
    QCOMPARE(f.c.history.top, 900.0);

    // Minimising hides the window but keeps HisShown at 1, which is what lets Form_Resize show it
    // again on the restore.
    Iconize_Click(f.c);
    QVERIFY(!f.c.history.visible);
    QCOMPARE(f.c.st.HisShown, 1);
    f.c.ui.minimised = false;
    Form_Resize(f.c);
    QVERIFY(f.c.history.visible);

    // His_Click closes it here and clears HisShown, so a later restore would not bring it back.
    His_Click(f.c);
    QVERIFY(!f.c.history.visible);
    QCOMPARE(f.c.st.HisShown, 0);
}

void TstClockHistory::historySurvivesItsCloseCommand()
{
    HistoryFixture f(ModeNo::Seconds);
    f.keys("1+2=");
    His_Click(f.c);
    History_Unload(f.c); // the window's own close command
    QCOMPARE(f.c.st.HisShown, 0);
    QVERIFY(!f.c.history.visible);
    f.keys("3*");
    His_Click(f.c);
    QVERIFY(f.c.history.visible);
    QCOMPARE(f.lines().size(), 5);
    QCOMPARE(f.c.st.HisCount, 5);
    f.keys("c");
    f.dblClick(1);
    QCOMPARE(Val(f.c.st.Entry[1]), 2.0);
}

// The About window opens 3500 right of and 1000 below the calculator: 300 + 3500 = 3800 and 600 +
// 1000 = 1600.
void TstClockHistory::aboutWindow()
{
    CalcFixture f(ModeNo::Auto);
    f.c.ui.left = 300;
    f.c.ui.top = 600;
    Form_keydown(f.c, Vk::A);
    QVERIFY(f.c.about.loaded);
    QCOMPARE(f.c.about.ABOUTBOX_TITLE, QStringLiteral("Vantoro"));
    QCOMPARE(f.c.about.ABOUTBOX_VER, QStringLiteral("Ver. 4.2"));
    QCOMPARE(f.c.about.AboutBox_For, QStringLiteral("For Windows95/98,WindowsNT"));
    QCOMPARE(f.c.about.left, 3800.0);
    QCOMPARE(f.c.about.top, 1600.0);
    // A second About press closes it, so the key toggles the window.
    About_Click(f.c);
    QVERIFY(!f.c.about.loaded);

    f.c.ui.left = 1000;
    // Reopened with the calculator at 1000 it lands at 4500, so its position is worked out afresh
    // on each opening.
    About_Click(f.c);
    QCOMPARE(f.c.about.left, 4500.0);
    OK_Click(f.c);
    QCOMPARE(f.c.st.AboutShown, 0);
    About_Click(f.c);
    About_Unload(f.c); // its close command
    About_Click(f.c);  // one press opens it again
    QVERIFY(f.c.about.loaded);
    // Exiting the calculator unloads the About window with it.
    Unload_Vantoro(f.c);
    QVERIFY(!f.c.about.loaded);
}

QTEST_APPLESS_MAIN(TstClockHistory)
#include "tst_clock_history.moc"
