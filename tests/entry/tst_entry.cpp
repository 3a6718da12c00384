// SPDX-License-Identifier: GPL-3.0-or-later
// Keying, the display refresh and the mode keys: what the keys make available and when.
#include <QtTest>

#include "app/app.h"
#include "entry/entry.h"
#include "support/calc_fixture.h"

using namespace vantoro;
using vantoro::test::CalcFixture;

// Each private slot is a Qt Test function; a slot ending in _data only supplies rows, and QtTest
// runs the test of the same name once per row. It fetches each column with QFETCH, or compares
// against it directly with QTEST.
class TstEntry : public QObject
{
    Q_OBJECT
private slots:
    void autoUnitKeyBlockedOnceADigitIsKeyed_data();
    void autoUnitKeyBlockedOnceADigitIsKeyed();
    void pendingUnitNumberGreysTheKeysThatCannotTakeIt();
    void unitNumberTakesTheSignOfItsEntry();
    void displayCutsAKeyedEntryTo12Characters();
    void refreshTwiceChangesNothing();
    void refreshDuringStartUpKeepsTheFocus();
    void conversionRoundTrip_data();
    void conversionRoundTrip();
    void conversionLeavesTheAutoUnitLegend();
    void conversionWorksWhileANumberIsHalfKeyed();
    void allClearInSecondsModeReturnsToAuto();
    void leadingZeroIsIgnored();
    void digitAfterResultReplacesIt();
    void keyAfterRecalledExponentFormStartsANewNumber_data();
    void keyAfterRecalledExponentFormStartsANewNumber();
    void keyAfterExponentFormResult_data();
    void keyAfterExponentFormResult();
};

// Each row gives a start mode and the keys typed into a fresh calculator, then whether Unit_input
// should end up enabled. The key is available when no number is being keyed: at the start, after
// an operator and after equals. In Unit mode it stays blocked after the unit key until an operator
// is keyed, and in Seconds mode it is never available.
void TstEntry::autoUnitKeyBlockedOnceADigitIsKeyed_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<bool>("available");
    QTest::newRow("auto, fresh") << ModeNo::Auto << "" << true;
    QTest::newRow("auto, digit keyed") << ModeNo::Auto << "5" << false;
    QTest::newRow("auto, operator after the digit") << ModeNo::Auto << "5+" << true;
    QTest::newRow("auto, second operand keyed") << ModeNo::Auto << "5+3" << false;
    QTest::newRow("auto, after equals") << ModeNo::Auto << "5+3=" << true;
    // The 5 has no unit yet, so it is still being keyed.
    QTest::newRow("unit, unit number pending") << ModeNo::Unit << "5" << false;
    // The unit key completes the number, but the key stays blocked until an operator follows.
    QTest::newRow("unit, unit key taken") << ModeNo::Unit << "5h" << false;
    QTest::newRow("unit, operator") << ModeNo::Unit << "5h+" << true;
    QTest::newRow("seconds") << ModeNo::Seconds << "" << false;
}

// The key's enabled flag and the colour of its legend Mode_Key_Label[0] are checked together, so
// the two must always change together: OnColor exactly when the key is enabled.
void TstEntry::autoUnitKeyBlockedOnceADigitIsKeyed()
{
    QFETCH(int, mode);
    QFETCH(QString, keys);
    QFETCH(bool, available);
    CalcFixture f(mode);
    f.keys(keys);
    QCOMPARE(f.c.ui.Unit_input.enabled, available);
    QCOMPARE(f.c.ui.Mode_Key_Label[0].foreColor, available ? OnColor : OffColor);
}

// In Unit mode, "12" keyed without a unit disables hms, Eq and the Enzan keys, and greys their
// legends and Mode_Key_Label[1]. Keying a unit then restores them all.
void TstEntry::pendingUnitNumberGreysTheKeysThatCannotTakeIt()
{
    CalcFixture f(ModeNo::Unit);
    f.keys("12");
    auto &ui = f.c.ui;
    QVERIFY(!ui.hms.enabled);
    QVERIFY(!ui.Eq.enabled);
    // The keys are checked at indices 1 to 4, while their legends are checked at indices 0 to 3.
    for (int i = 1; i <= 4; ++i)
        QVERIFY(!ui.Enzan[i].enabled);
    for (int i = 0; i <= 3; ++i)
        QCOMPARE(ui.Enzan_Label[i].foreColor, OffColor);
    QCOMPARE(ui.Eq_label.foreColor, OffColor);
    QCOMPARE(ui.Mode_Key_Label[1].foreColor, OffColor);
    // an operator is ignored while the number is pending
    f.keys("+");
    // The operator leaves no trace: EnzanNo stays 0 and the history lines stay empty.
    QCOMPARE(f.c.st.EnzanNo, 0);
    QVERIFY(f.lines().isEmpty());

    // With "12" then "m", the unit takes the number, and keys and legends come back on. Slot 2 is
    // reset to 14 spaces with sign 1, ready for the next pending number.
    f.keys("m");
    QVERIFY(ui.hms.enabled && ui.Eq.enabled && ui.Enzan[1].enabled);
    QCOMPARE(ui.Eq_label.foreColor, OnColor);
    QCOMPARE(ui.Enzan_Label[3].foreColor, OnColor);
    QCOMPARE(f.c.st.Entry[2], QString(14, QLatin1Char(' ')));
    QCOMPARE(f.c.st.Sign[2], 1);
}

// A minus keyed before the first digit in Unit mode belongs to the pending number. Keying "-1"
// puts the entry in slot 2 (EntryIdx 2, SaveIdx 0) with Sign[2] set to -1, and Hugou shows "-".
void TstEntry::unitNumberTakesTheSignOfItsEntry()
{
    CalcFixture f(ModeNo::Unit);
    f.keys("-1");
    QCOMPARE(f.c.st.EntryIdx, 2);
    QCOMPARE(f.c.st.SaveIdx, 0);
    QCOMPARE(f.c.st.Sign[2], -1);
    QCOMPARE(f.c.ui.Hugou.caption, QStringLiteral("-"));
}

// "        1.00" is 8 spaces plus the 4 characters of 1.00, which makes 12 characters.
void TstEntry::displayCutsAKeyedEntryTo12Characters()
{
    CalcFixture f(ModeNo::Auto);
    f.keys("1");
    QCOMPARE(f.c.st.Entry[0], QStringLiteral("        1.00"));
}

// DispTm must be repeatable: calling it twice after "12.3" leaves the entries and the display as
// they were. It also leaves Timer1 enabled at interval 65535.
void TstEntry::refreshTwiceChangesNothing()
{
    CalcFixture f(ModeNo::Auto);
    f.keys("12.3");
    const auto st = f.c.st.Entry;
    const QString shown = f.display();
    DispTm(f.c);
    DispTm(f.c);
    QCOMPARE(f.c.st.Entry, st);
    QCOMPARE(f.display(), shown);
    QCOMPARE(f.c.ui.Timer1.interval, 65535);
    QVERIFY(f.c.ui.Timer1.enabled);
}

// The focus count stays 0 through construction and becomes 1 only once a key is typed.
void TstEntry::refreshDuringStartUpKeepsTheFocus()
{
    CalcFixture f(ModeNo::Auto);
    QCOMPARE(f.sv.focusCount, 0); // start-up refreshes while loading
    f.keys("1");
    QCOMPARE(f.sv.focusCount, 1);
}

// modeBack is the mode after the round trip, and unitKeys says whether the H keys end up enabled.
// From Auto, two presses lead to Seconds and back to 0. From Unit, they lead back to 2 with the
// unit keys enabled. Starting in Seconds, one press gives 0.
void TstEntry::conversionRoundTrip_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("modeBack");
    QTest::addColumn<bool>("unitKeys");
    QTest::newRow("from auto") << ModeNo::Auto << 0 << false;
    QTest::newRow("from unit") << ModeNo::Unit << 2 << true;
    QTest::newRow("starting in seconds") << ModeNo::Seconds << 0 << false;
}

void TstEntry::conversionRoundTrip()
{
    QFETCH(int, mode);
    QFETCH(int, modeBack);
    QFETCH(bool, unitKeys);
    CalcFixture f(mode);
    f.keys(":");
    // ':' toggles between seconds and H:M:S: Seconds goes to Auto, and any other mode goes to
    // Seconds.
    QCOMPARE(f.c.st.Mode, mode == ModeNo::Seconds ? ModeNo::Auto : ModeNo::Seconds);
    QCOMPARE(f.c.ui.hms.caption, mode == ModeNo::Seconds ? QStringLiteral("HMS>S") : QStringLiteral("S>HMS"));
    QCOMPARE(f.c.ui.Mode_Key_Label[1].caption, f.c.ui.hms.caption);
    if (mode != ModeNo::Seconds) {
        // While in Seconds mode, PER and ROOT are available and Unit_input is not. The second ':'
        // is typed only for the rows that start outside Seconds.
        QVERIFY(f.c.ui.PER.enabled && f.c.ui.ROOT.enabled && !f.c.ui.Unit_input.enabled);
        f.keys(":");
    }
    QCOMPARE(f.c.st.Mode, modeBack);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(f.c.ui.H[i].enabled, unitKeys);
    // The H keys and kanma are opposites: in Unit mode the H keys are on and kanma is off, and in
    // Auto mode the reverse.
    QCOMPARE(f.c.ui.kanma.enabled, !unitKeys);
    QVERIFY(!f.c.ui.PER.enabled && !f.c.ui.ROOT.enabled && f.c.ui.Unit_input.enabled);
}

// After ':' from Unit mode, legend 0 reads "Unit>Auto" and is greyed, and the MODE caption is
// empty.
void TstEntry::conversionLeavesTheAutoUnitLegend()
{
    CalcFixture f(ModeNo::Unit);
    f.keys(":");
    QCOMPARE(f.c.ui.Mode_Key_Label[0].caption, QStringLiteral("Unit>Auto"));
    QCOMPARE(f.c.ui.Mode_Key_Label[0].foreColor, OffColor);
    QCOMPARE(f.c.ui.MODE.caption, QString());
}

// The conversion takes the half-keyed number as it stands. With "130" read as 1 minute 30 seconds,
// the result is " 90", and DigitCount becomes 3.
void TstEntry::conversionWorksWhileANumberIsHalfKeyed()
{
    CalcFixture f(ModeNo::Auto);
    f.keys("130");
    QVERIFY(f.c.ui.hms.enabled);
    f.keys(":");
    QCOMPARE(f.c.st.Entry[0], QStringLiteral(" 90"));
    QCOMPARE(f.c.st.DigitCount, 3);
}

// Keying ':', 'a', ':' from Unit mode ends in mode 0, which is Auto and not Unit.
void TstEntry::allClearInSecondsModeReturnsToAuto()
{
    CalcFixture f(ModeNo::Unit);
    f.keys(":a:");
    QCOMPARE(f.c.st.Mode, 0);
    QCOMPARE(f.c.ui.MODE.caption, QStringLiteral("H:M:S-Auto"));
}

// In Seconds mode, a lone leading 0 changes Entry[0] but does not even redraw the display, which
// the marker caption shows. Typing "00.0" after it leaves ".0".
void TstEntry::leadingZeroIsIgnored()
{
    CalcFixture f(ModeNo::Seconds);
    f.c.ui.Disp.caption = QStringLiteral("marker");
    f.keys("0");
    QCOMPARE(f.c.ui.Disp.caption, QStringLiteral("marker")); // not even refreshed
    QCOMPARE(f.c.st.Entry[0], QString(14, QLatin1Char(' ')) + QLatin1Char('0'));
    f.keys("00.0");
    QCOMPARE(f.c.st.Entry[0], QStringLiteral(".0"));

    // Zeros keyed after a point keyed first in H:M:S-Auto and a conversion count as no digit:
    // they stop growing the entry once the display is full of them.
    CalcFixture g(ModeNo::Auto);
    // The keys are '.' then ':' then forty zeros. The display holds 14 zeros plus a space, and
    // Entry[0] is capped at 28 characters. A 5 then starts the entry afresh as "5".
    g.keys(".:" + QString(40, QLatin1Char('0')));
    QCOMPARE(g.disp(), QString(14, QLatin1Char('0')) + QLatin1Char(' '));
    QVERIFY(g.c.st.Entry[0].size() <= 2 * 14);
    g.keys("5");
    QCOMPARE(g.c.st.Entry[0], QStringLiteral("5"));
}

// After "1h-2h=" the result is negative. The digit 2 starts a new pending unit number in slot 2,
// so Entry[0] is left empty. The digit also resets both signs to 1 and EnzanNo to 0.
void TstEntry::digitAfterResultReplacesIt()
{
    CalcFixture f(ModeNo::Unit);
    f.keys("1h-2h=");
    QCOMPARE(f.c.st.Sign[0], -1);
    f.keys("2");
    QCOMPARE(f.c.st.Entry[0], QString());
    QCOMPARE(f.c.st.Sign[0], 1);
    QCOMPARE(f.c.st.Sign[2], 1);
    QCOMPARE(f.c.st.EnzanNo, 0);
}

// The expressions are evaluated left to right. For example, 9+1/8 is 10/8 = 1.25, which is plain,
// so the 7 is appended to give 1.257. In contrast, 9+1/9100779 is 10/9100779, which is in exponent
// form, so it is replaced.
void TstEntry::keyAfterRecalledExponentFormStartsANewNumber_data()
{
    QTest::addColumn<QString>("recalled"); // what the history line's value is made of
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("sign");
    // clang-format off
    QTest::newRow("digit") << "9+1/9100779=" << "7" << "7" << 1;
    QTest::newRow("zero") << "9+1/9100779=" << "0" << "0" << 1;
    QTest::newRow("point") << "9+1/9100779=" << ".5" << ".5" << 1;
    QTest::newRow("point into an exponent without a point") << "1/100000=" << ".5" << ".5" << 1;
    // A recalled negative value does not pass its sign on: the new 3 is positive.
    QTest::newRow("negative value") << "-1/100000=" << "3" << "3" << 1;
    QTest::newRow("plain value is still extended") << "9+1/8=" << "7" << "          1.257" << 1;
    // clang-format on
}

// A recalled small value is in exponent form (1.098807E-06); a digit appended to it would
// land in the exponent and make it 1.098807E-067.
void TstEntry::keyAfterRecalledExponentFormStartsANewNumber()
{
    QFETCH(QString, recalled);
    QFETCH(QString, keys);
    QFETCH(QString, entry);
    QFETCH(int, sign);
    CalcFixture f(ModeNo::Seconds);
    f.keys(recalled);
    f.c.history.ListIndex = int(f.lines().size()) - 2; // the result line, above its separator
    // Double-clicking the selected history line recalls its value into the entry.
    His_List_DblClick(f.c);
    f.keys(keys);
    QCOMPARE(f.c.st.Entry[0], entry);
    QCOMPARE(f.c.st.Sign[0], sign);
    // The display must show only the new number, with no trace of the recalled exponent form.
    QCOMPARE(f.disp().trimmed(), entry.trimmed());
}

// A result shown in exponent form is not being keyed: a 0 keeps it and its "＝", as a 0 keeps
// .25 after 1/4=; another digit or the point replaces it as any result.
void TstEntry::keyAfterExponentFormResult_data()
{
    // mark is the ENZANSI caption: the full-width "＝" stays after a 0, and a full-width space
    // replaces it after a digit or a point.
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("mark");
    QTest::newRow("zero after exponent form") << "1/9100779=0"
                                              << "1.098807E-07"
                                              << "＝";
    QTest::newRow("zero after plain form") << "1/4=0"
                                           << ".25"
                                           << "＝";
    QTest::newRow("digit") << "1/9100779=7"
                           << "7"
                           << "　";
    QTest::newRow("point") << "1/9100779=.5"
                           << ".5"
                           << "　";
}

void TstEntry::keyAfterExponentFormResult()
{
    QFETCH(QString, keys);
    QFETCH(QString, shown);
    QFETCH(QString, mark);
    CalcFixture f(1);
    f.keys(keys);
    QCOMPARE(f.disp().trimmed(), shown);
    QCOMPARE(f.c.ui.ENZANSI.caption, mark);
}

// QTEST_APPLESS_MAIN creates no QApplication, so these tests read the calculator's ui and st
// fields rather than widgets.
QTEST_APPLESS_MAIN(TstEntry)
#include "tst_entry.moc"
