// SPDX-License-Identifier: GPL-3.0-or-later
// Whole calculations keyed as a user keys them: results, signs, marks and messages.
#include <QtTest>

#include "support/blanks.h"
#include "support/calc_fixture.h"

using namespace vantoro;
using vantoro::test::CalcFixture;
using vantoro::test::sp;

namespace {

// The seconds display: the number right-aligned in 14 places and a blank.
QString secs(const QString &number)
{
    // Pads on the left so the number ends in column 14, then adds a trailing blank. For example,
    // "3" becomes 13 blanks, "3" and a blank, which is 15 characters. A 14-character number gets
    // no padding, so an overflow's sp(15) has the same width.
    return sp(14 - int(number.size())) + number + QLatin1Char(' ');
}
// The H:M:S display of a 12-character packed text.
QString hms(const QString &packed)
{
    // Splits the 12 packed characters into five for hours, two for minutes and five for seconds
    // with hundredths, and puts a mark after each. For example, "    21500.00" becomes "
    // 2°15’00.00”".
    return packed.left(5) + QChar(0x00B0) + packed.mid(5, 2) + QChar(0x2019) + packed.right(5) + QChar(0x201D);
}

// The message that the overflow rows expect. The percent rows expect a different message, which
// ends in a period.
const QString Overflow = QStringLiteral("桁あふれです");

} // namespace

// Each private slot runs as a test, and each "_data" slot supplies the rows for the slot of the
// same name.
class TstCalculation : public QObject
{
    Q_OBJECT
private slots:
    void keyed_data();
    void keyed();
    void repeatedEqualsChangesNothing();
    void overflowResetsTheCalculation();
    void firstOperationOverflowKeepsSignsValid();
    void historyLinesOfACalculation();
    void historyLinesInHmsModes();
    void historyKeepsTheLast41Lines();
    void allClearSeparators();
    void clearEntry();
};

// Each row gives a mode, a key string, and the expected sign caption, display caption, operator
// mark and messages. The row names show how the keys are used: 'r' takes a root, ':' converts,
// 'h', 'm' and 's' are unit keys, 'a' clears all and 'c' clears the entry.
void TstCalculation::keyed_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("sign");
    QTest::addColumn<QString>("disp");
    QTest::addColumn<QString>("mark");
    QTest::addColumn<QStringList>("messages");
    const QStringList none;
    const QString eq = QStringLiteral("＝");

    // seconds mode
    // clang-format off
    QTest::newRow("1 + 2 =") << ModeNo::Seconds << "1+2=" << " " << secs("3") << eq << none;
    // The point counts as one of the 14 characters, so only 13 threes follow it.
    QTest::newRow("1 / 3 =") << ModeNo::Seconds << "1/3=" << " " << secs("." + QString(13, QLatin1Char('3'))) << eq << none;
    // Division by zero shows 0 and reports its own message rather than the overflow message.
    QTest::newRow("5 / 0 =") << ModeNo::Seconds << "5/0=" << " " << secs("0") << eq << QStringList{QStringLiteral("ゼロによる割り算が実行されました")};
    // Operators have no precedence: 5+3 gives 8 first, then 8*2 gives 16.
    QTest::newRow("left to right") << ModeNo::Seconds << "5+3*2=" << " " << secs("16") << eq << none;
    QTest::newRow("chained result shown with the new operator") << ModeNo::Seconds << "5+3*" << " " << secs("8") << "×" << none;
    // A minus keyed right after plus replaces the operator, so the sum is 5-3.
    QTest::newRow("minus after plus replaces it") << ModeNo::Seconds << "5+-3=" << " " << secs("2") << eq << none;
    // The display always holds the magnitude; the sign caption carries the minus. Here -5+3 shows
    // "-" and 2.
    QTest::newRow("leading minus") << ModeNo::Seconds << "-5+3=" << "-" << secs("2") << eq << none;
    QTest::newRow("minus twice is positive") << ModeNo::Seconds << "--5" << " " << secs("5") << "　" << none;
    QTest::newRow("plus alone does nothing") << ModeNo::Seconds << "+" << " " << secs("0") << "　" << none;
    QTest::newRow("minus alone sets the sign") << ModeNo::Seconds << "-" << "-" << secs("0") << "　" << none;
    QTest::newRow("negative result") << ModeNo::Seconds << "5-8=" << "-" << secs("3") << eq << none;
    QTest::newRow("operator after a zero result") << ModeNo::Seconds << "5-5=+2=" << " " << secs("2") << eq << none;
    // Percent multiplies the entry by 100 and discards the pending "50+", so 20 becomes 2000.
    QTest::newRow("percent drops the pending addition") << ModeNo::Seconds << "50+20%" << " " << secs("2000") << "％" << none;
    QTest::newRow("percent of a fraction") << ModeNo::Seconds << ".25%" << " " << secs("25") << "％" << none;
    QTest::newRow("percent never takes the first operand's sign") << ModeNo::Seconds << "-5+20%" << " " << secs("2000") << "％" << none;
    QTest::newRow("percent of a negative number") << ModeNo::Seconds << "-5%" << "-" << secs("500") << "％" << none;
    // 14 nines times 100 needs 16 digits, so the display falls back to 0 and the percent mark
    // stays.
    QTest::newRow("percent overflow") << ModeNo::Seconds << "99999999999999%" << " " << secs("0") << "％" << QStringList{QStringLiteral("桁あふれです.")};
    QTest::newRow("percent to 1E+15 overflows") << ModeNo::Seconds << "10000000000000%" << " " << secs("0") << "％" << QStringList{QStringLiteral("桁あふれです.")};
    QTest::newRow("root") << ModeNo::Seconds << "16r" << " " << secs("4") << "√" << none;
    // The square root of 2 is cut, not rounded, to 14 characters: "1." plus 12 digits.
    QTest::newRow("long root cut to 14 characters") << ModeNo::Seconds << "2r" << " " << secs("1.414213562373") << "√" << none;
    QTest::newRow("tiny root keeps its exponent") << ModeNo::Seconds << ".0000000000001r" << " " << secs("3.162277E-07") << "√" << none;
    // The refusal leaves the sign and the entry in place and clears the mark.
    QTest::newRow("root of a negative number is refused") << ModeNo::Seconds << "-4r" << "-" << secs("4") << "　" << QStringList{QStringLiteral("負の数の平方根は求められません")};
    QTest::newRow("seconds overflow") << ModeNo::Seconds << "99999999999999+1=" << " " << sp(15) << eq << QStringList{Overflow};
    // The limit is checked on the value, not on the text length: 1E+15 is five characters but too
    // large.
    QTest::newRow("1E+15 overflows though its text is short") << ModeNo::Seconds << "10000000000000*100=" << " " << sp(15) << eq << QStringList{Overflow};
    QTest::newRow("largest seconds result") << ModeNo::Seconds << "99999999999998+1=" << " " << secs("99999999999999") << eq << none;
    // 3-5= gives -2, then "5+3%" drops the pending addition and gives 300. Keying 7 starts a new
    // positive entry, and = with no operator shows it unchanged.
    QTest::newRow("equals without an operator keeps the sign") << ModeNo::Seconds << "3-5=5+3%7=" << " " << secs("7") << eq << none;
    QTest::newRow("point first") << ModeNo::Seconds << ".5" << " " << secs(".5") << "　" << none;
    // The second point is ignored, so the digits join as 1.23.
    QTest::newRow("second point ignored") << ModeNo::Seconds << "1.2.3" << " " << secs("1.23") << "　" << none;
    QTest::newRow("fifteenth character ignored") << ModeNo::Seconds << "123456789012345" << " " << secs("12345678901234") << "　" << none;
    // After 13 digits the point is refused, and the 4 then fills the 14th place.
    QTest::newRow("point refused after 13 characters") << ModeNo::Seconds << "1234567890123.4" << " " << secs("12345678901234") << "　" << none;
    // A digit after a negative result starts a positive entry. Compare the H:M:S row where a point
    // keeps the sign.
    QTest::newRow("digit after a result starts positive") << ModeNo::Seconds << "1-3=4" << " " << secs("4") << "　" << none;

    // H:M:S-Auto
    QTest::newRow("1:30:00 + 45:00 =") << ModeNo::Auto << "13000+4500=" << " " << hms("    21500.00") << eq << none;
    // 1:00:00 minus 2:00:00 is -1:00:00: the sign caption shows "-" and the display shows 1:00:00.
    QTest::newRow("1:00:00 - 2:00:00 =") << ModeNo::Auto << "10000-20000=" << "-" << hms("    10000.00") << eq << none;
    QTest::newRow("1 hour times 2") << ModeNo::Auto << "10000*2=" << " " << hms("    20000.00") << eq << none;
    QTest::newRow("1 hour divided by 4") << ModeNo::Auto << "10000/4=" << " " << hms("     1500.00") << eq << none;
    // 99999:59:59 plus 1 second needs 100000 hours, more than the nine integer places hold, so the
    // display blanks.
    QTest::newRow("H:M:S overflow") << ModeNo::Auto << "999995959+1=" << " " << hms(sp(12)) << eq << QStringList{Overflow};
    QTest::newRow("negative H:M:S overflow resets") << ModeNo::Auto << "-999995959-1=" << " " << hms(sp(12)) << eq << QStringList{Overflow};
    // Keyed digits are read as packed H:M:S, so 12345 is 1:23:45.
    QTest::newRow("digits fill from the right") << ModeNo::Auto << "12345" << " " << hms("    12345.00") << "　" << none;
    // Until the second decimal is keyed, its place stays blank.
    QTest::newRow("point and decimal") << ModeNo::Auto << "123.4" << " " << hms("      123.4 ") << "　" << none;
    QTest::newRow("point first") << ModeNo::Auto << ".5" << " " << hms("        0.5 ") << "　" << none;
    QTest::newRow("tenth integer digit ignored") << ModeNo::Auto << "1234567890" << " " << hms("123456789.00") << "　" << none;
    QTest::newRow("decimals after nine digits") << ModeNo::Auto << "123456789.12" << " " << hms("123456789.12") << "　" << none;
    QTest::newRow("third decimal ignored") << ModeNo::Auto << "1.234" << " " << hms("        1.23") << "　" << none;
    QTest::newRow("zero after the point") << ModeNo::Auto << ".05" << " " << hms("        0.05") << "　" << none;
    // At start-up the display shows a bare 0. The all-clear key shows "0.00" instead.
    QTest::newRow("start-up display") << ModeNo::Auto << "" << " " << hms(sp(11) + "0") << "　" << none;
    QTest::newRow("all-clear display") << ModeNo::Auto << "a" << " " << hms("        0.00") << "　" << none;
    QTest::newRow("point after a negative result keeps the sign") << ModeNo::Auto << "1-2=.5" << "-" << hms("        0.5 ") << "　" << none;

    // H:M:S-Unit
    QTest::newRow("1 h 30 m + 45 m =") << ModeNo::Unit << "1h30m+45m=" << " " << hms("    21500.00") << eq << none;
    // Minutes above 59 carry into hours: 90 minutes is 1:30:00.
    QTest::newRow("90 minutes") << ModeNo::Unit << "90m" << " " << hms("    13000.00") << "　" << none;
    // 4000 seconds is 1 hour, 6 minutes and 40 seconds.
    QTest::newRow("4000 seconds") << ModeNo::Unit << "4000s" << " " << hms("    10640.00") << "　" << none;
    QTest::newRow("minutes then seconds") << ModeNo::Unit << "30m15s" << " " << hms("     3015.00") << "　" << none;
    QTest::newRow("hours, minutes, seconds") << ModeNo::Unit << "1h30m15s" << " " << hms("    13015.00") << "　" << none;
    // A number with no unit key yet is shown in the seconds form, even in this mode.
    QTest::newRow("pending unit number") << ModeNo::Unit << "25" << " " << secs("25") << "　" << none;
    QTest::newRow("leading minus and units") << ModeNo::Unit << "-1h30m" << "-" << hms("    13000.00") << "　" << none;
    // 400000 hours is refused with the overflow message, and the display stays at 0.
    QTest::newRow("more than 99999 hours refused") << ModeNo::Unit << "400000h" << " " << hms("        0.00") << "　" << QStringList{Overflow};
    QTest::newRow("unit number after a result starts positive") << ModeNo::Unit << "1h-2h=2h" << " " << hms("    20000.00") << "　" << none;
    QTest::newRow("zero after a unit key ignored") << ModeNo::Unit << "1h0" << " " << hms("    10000.00") << "　" << none;
    // 99999:59:59 plus one more second passes the limit, so the display blanks.
    QTest::newRow("sum above the limit resets") << ModeNo::Unit << "99999h59m59s1s" << " " << hms(sp(12)) << "　" << QStringList{Overflow};
    QTest::newRow("unit key without a number") << ModeNo::Unit << "h" << " " << hms(sp(11) + "0") << "　" << none;

    // conversion
    QTest::newRow("H:M:S to seconds") << ModeNo::Auto << "13000:" << " " << secs("5400") << "　" << none;
    QTest::newRow("and back") << ModeNo::Auto << "13000::" << " " << hms("    13000.00") << "　" << none;
    QTest::newRow("result converted stays the result") << ModeNo::Seconds << "5400=:" << " " << hms("    13000.00") << eq << none;
    // The pending first operand carries over as 3600 seconds, and 3600 plus 1800 gives 5400.
    QTest::newRow("pending operation goes on in the new mode") << ModeNo::Auto << "10000+:1800=" << " " << secs("5400") << eq << none;
    // clang-format on
}

// Builds a fresh fixture in the row's mode and feeds it the keys. It then compares the display,
// the sign caption and the mark captions, and the messages the fixture recorded.
void TstCalculation::keyed()
{
    QFETCH(int, mode);
    QFETCH(QString, keys);
    QFETCH(QString, sign);
    QFETCH(QString, disp);
    QFETCH(QString, mark);
    QFETCH(QStringList, messages);
    CalcFixture f(mode);
    f.keys(keys);
    QCOMPARE(f.c.ui.Disp.caption, disp);
    QCOMPARE(f.c.ui.Hugou.caption, sign);
    QCOMPARE(f.c.ui.ENZANSI.caption, mark);
    QCOMPARE(f.sv.messages, messages);
}

void TstCalculation::repeatedEqualsChangesNothing()
{
    // Checks that a repeated equals key neither repeats the last operation nor adds history lines.
    CalcFixture f(ModeNo::Seconds);
    f.keys("7*6=");
    const QString shown = f.display();
    const auto lines = f.lines();
    f.keys("==");
    QCOMPARE(f.display(), shown);
    QCOMPARE(f.lines(), lines);
}

// After an overflow, the first entry is 12 blanks, EnzanNo reads 5, and a new sum starts from
// zero. For example, 5+3 then shows 0:00:08.00.
void TstCalculation::overflowResetsTheCalculation()
{
    CalcFixture f(ModeNo::Auto);
    f.keys("999995959+1=");
    QCOMPARE(f.c.st.Entry[0], QString(12, QLatin1Char(' ')));
    QCOMPARE(f.c.st.EnzanNo, 5);
    // the calculation goes on from zero
    f.keys("5+3=");
    QCOMPARE(f.disp(), hms("        8.00"));
}

// The overflow happens on the first operation, and Sign[0] must still be 1 afterwards. Otherwise
// the later 5-9 would not show "-" and 4.
void TstCalculation::firstOperationOverflowKeepsSignsValid()
{
    CalcFixture f(ModeNo::Seconds);
    f.keys("99999999999999*99+");
    QCOMPARE(f.sv.messages, QStringList{Overflow});
    QCOMPARE(f.c.st.Sign[0], 1);
    f.keys("5-9=");
    QCOMPARE(f.c.ui.Hugou.caption, QStringLiteral("-"));
    QCOMPARE(f.disp(), secs("4"));
}

void TstCalculation::historyLinesOfACalculation()
{
    CalcFixture f(ModeNo::Seconds);
    f.keys("1+2=");
    // Each line is a full-width mark followed by the value right-aligned in 20 columns. After the
    // equals line comes a separator: 20 box-drawing characters and an ideographic space.
    const QStringList expected{
        QStringLiteral("　") + sp(19) + "1",
        QStringLiteral("＋") + sp(19) + "2",
        QStringLiteral("＝") + sp(19) + "3",
        QString(20, QChar(0x2500)) + QChar(0x3000),
    };
    QCOMPARE(f.lines(), expected);
    // The recall data starts with a mode letter and a blank. Result lines have one more position
    // for the sign, as in "S  3" and "S- 3".
    QCOMPARE(f.c.st.HisData[0], QStringLiteral("S 1"));
    QCOMPARE(f.c.st.HisData[2], QStringLiteral("S  3"));
    QCOMPARE(f.c.st.HisData[3], QStringLiteral("S ") + QString(21, QChar(0xFFE3)));

    CalcFixture g(ModeNo::Seconds);
    g.keys("5+-3=5-8=");
    QCOMPARE(g.lines().at(1), QStringLiteral("－") + sp(19) + "3"); // the replaced operator's mark
    // The negative result puts "-" after the mark, and the magnitude ends in the same column.
    QCOMPARE(g.lines().at(6), QStringLiteral("＝ -") + sp(17) + "3");
    QCOMPARE(g.c.st.HisData[6], QStringLiteral("S- 3"));
}

void TstCalculation::historyLinesInHmsModes()
{
    CalcFixture f(ModeNo::Auto);
    f.keys("12345+12345=");
    // In the H:M:S modes the value is shown in the display form. Its recall data uses "H" and the
    // packed text.
    QCOMPARE(f.lines().at(1), QStringLiteral("＋") + sp(7) + QStringLiteral("1°23’45.00”"));
    QCOMPARE(f.c.st.HisData[1], QStringLiteral("H     12345.00"));
    QCOMPARE(f.lines().at(2), QStringLiteral("＝") + sp(7) + QStringLiteral("2°47’30.00”"));

    CalcFixture p(ModeNo::Seconds);
    p.keys("50+20%");
    // Right after the percent key, the last line carries the pending plus mark with 2000. Once the
    // sum goes on, the next line shows the percent mark.
    QCOMPARE(p.lines().last(), QStringLiteral("＋") + sp(16) + "2000");
    p.keys("+1=");
    QCOMPARE(p.lines().at(2), QStringLiteral("％") + sp(16) + "2000");
}

void TstCalculation::historyKeepsTheLast41Lines()
{
    // The keys make 24 lines first and then 24 more, 48 in all. Keeping 41 drops the first seven,
    // so the line for "8+" comes first.
    CalcFixture f(ModeNo::Seconds);
    for (int i = 1; i <= 21; ++i)
        f.keys(QString::number(i) + "+"); // one line each
    f.keys("1=");                         // 3 more: 24 lines
    for (int i = 0; i < 6; ++i)
        f.keys("1+1="); // 4 each: 48 lines
    QCOMPARE(f.lines().size(), 41);
    QCOMPARE(f.c.st.HisCount, 41);
    // The first seven lines went; line k and its recall data still belong together.
    QCOMPARE(f.lines().at(0), QStringLiteral("＋") + sp(19) + "8");
    QCOMPARE(f.c.st.HisData[0], QStringLiteral("S 8"));
    // Each line except a separator must end with the value in its recall data. This shows that
    // lines and data were dropped together.
    for (int k = 0; k < 41; ++k) {
        const QString data = f.c.st.HisData[k];
        if (!data.endsWith(QChar(0xFFE3)))
            QVERIFY2(f.lines().at(k).endsWith(data.mid(2).trimmed()), qPrintable(QString::number(k)));
    }
    QCOMPARE(f.c.history.ListIndex, 40);
}

void TstCalculation::allClearSeparators()
{
    // All-clear on an empty history adds nothing. After an operand it adds a separator. After a
    // finished sum it adds a second separator, so the last two lines match.
    CalcFixture f(ModeNo::Seconds);
    f.keys("a");
    QVERIFY(f.lines().isEmpty());
    f.keys("1+a");
    QCOMPARE(f.lines().size(), 2);
    QCOMPARE(f.lines().last(), QString(20, QChar(0x2500)) + QChar(0x3000));
    f.keys("1+2=a");
    QCOMPARE(f.lines().size(), 7);
    QCOMPARE(f.lines().at(5), f.lines().at(6));
}

void TstCalculation::clearEntry()
{
    // 'c' clears only the entry being keyed: 3 is replaced by 4, and 5+4 gives 9.
    CalcFixture f(ModeNo::Seconds);
    f.keys("5+3c4=");
    QCOMPARE(f.disp(), secs("9"));

    CalcFixture g(ModeNo::Seconds);
    g.keys("5+3c");
    QCOMPARE(g.c.ui.ENZANSI.caption, QStringLiteral("＋"));
    QCOMPARE(g.c.st.Entry[0], QStringLiteral("5"));
    QCOMPARE(g.disp(), secs("0"));

    CalcFixture h(ModeNo::Seconds);
    // Clearing the entry after a negative result also resets the sign caption to a blank.
    h.keys("5-8=c");
    QCOMPARE(h.c.ui.Hugou.caption, QStringLiteral(" "));
    QCOMPARE(h.disp(), secs("0"));
}

QTEST_APPLESS_MAIN(TstCalculation)
#include "tst_calculation.moc"
