// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include "engine/duration.h"

using namespace vantoro;

// Lets PlainNumber be used as a QTest column type.
Q_DECLARE_METATYPE(vantoro::PlainNumber)

namespace {

// Rows as one line each: the text is the row's name, its line ends and tabs escaped.
QByteArray rowName(QString text)
{
    // Escapes line ends and tabs so that rows whose text holds them still print as one-line names.
    text.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    text.replace(QLatin1Char('\r'), QLatin1String("\\r"));
    text.replace(QLatin1Char('\t'), QLatin1String("\\t"));
    return text.toUtf8();
}

void accepted(const QString &text, double seconds, PlainNumber plain = PlainNumber::Seconds)
{
    QTest::newRow(rowName(text).constData()) << text << plain << seconds;
}

// The prefix separates this row's name from an accepted row with the same text, such as "1.5E-06"
// in another mode. NaN in the seconds column marks a refusal.
void refused(const QString &text, PlainNumber plain = PlainNumber::Seconds)
{
    QTest::newRow(rowName(QStringLiteral("refused: ") + text).constData()) << text << plain << qQNaN();
}

void token(const QString &name, const QString &text, qsizetype pos, qsizetype length, double seconds, bool plain)
{
    QTest::newRow(name.toUtf8().constData()) << text << pos << length << seconds << plain;
}

} // namespace

class TstDuration : public QObject
{
    Q_OBJECT
private slots:
    void whole_data();
    void whole();
    void atPosition_data();
    void atPosition();
    void decimalComma();
    void longTextsRefusedUnread();
};

void TstDuration::whole_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<PlainNumber>("plain");
    QTest::addColumn<double>("seconds"); // NaN: refused

    // Clock forms: two fields are minutes and seconds, three hours, minutes, seconds.
    accepted("1:30:00", 5400);
    // With two fields, the first is minutes and the second is seconds: "4:45" is 285 seconds, and
    // the first field may go past 59.
    accepted("45:00", 2700);
    accepted("4:45", 285);
    accepted("1:30:00.50", 5400.5);
    accepted("0:00:00.05", 0.05);
    accepted("125:00", 7500);
    // 99999 hours, 59 minutes and 59.99 seconds: 359996400 + 3540 + 59.99.
    accepted("99999:59:59.99", 359999999.99);
    // Each row below breaks one rule: fields after the first need two digits, seconds and minutes
    // stay below 60, there are at most three fields, only the last field takes a fraction, and no
    // field may be empty.
    refused("1:5");
    refused("1:60");
    refused("1:00:60");
    refused("1:00:00:00");
    refused("1:300");
    refused("1.5:00");
    refused(":30");
    refused("1:30:");

    // Unit forms, any case, blanks between amount and unit and between the parts.
    accepted("1h30m", 5400);
    accepted("1h 30m 15s", 5415);
    accepted("90min", 5400);
    accepted("1.5h", 5400);
    accepted("45 sec", 45);
    accepted("2 hr", 7200);
    accepted("2 HOURS 1 Minute", 7260);
    accepted("3 mins 2 secs", 182);
    accepted("1h 15s", 3615);
    accepted("0.5s", 0.5);
    // Units must come in the order hours, minutes, seconds, each at most once. Each amount needs a
    // unit, and the unit word may not run on into letters.
    refused("30m 1h");
    refused("1h 2h");
    refused("1h 30");
    refused("5 hoursx");
    refused("h");

    // The display's own form, with its blanks, and without parts that are empty.
    accepted("1°30’00.00”", 5400);
    accepted("45’00.00”", 2700);
    accepted("5.00”", 5);
    // Blank hour and minute fields count as zero, so "5’05.00”" gives 305 seconds.
    accepted("     ° 5’05.00”", 305);
    accepted("     °  ’ 5.00”", 5);
    accepted("99999°59’59.99”", 359999999.99);
    // The ASCII apostrophe and double quote are read like the display's marks.
    accepted("1°30'15\"", 5415);
    refused("°’”");
    refused("1.5°");
    refused("1’2°");

    // Full-width text as a Japanese input method types it.
    accepted("１：３０：００", 5400);
    accepted("４５：００", 2700);
    accepted("１ｈ３０ｍ", 5400);
    // The full-width minus sign is read as a sign: -1:00 is -60 seconds.
    accepted("－１：００", -60);

    // Signs, blanks and one line end around the text.
    accepted("-1:00:00", -3600);
    accepted("  1:00:00\t", 3600);
    accepted("1:00:00\n", 3600);
    accepted("1:00:00\r\n", 3600);
    accepted("\u3000１ｈ\u3000", 3600);
    // Blanks may surround the text, with at most one trailing line end. A blank between the sign
    // and the digits is refused.
    refused("1:00:00\n\n");
    refused("1:00:00\nx");
    refused("--1:00");
    refused("- 1:00");
    refused("");
    refused(" ");

    // Plain numbers: seconds where they stand for seconds, the packed digits in the H:M:S modes.
    accepted("5400", 5400);
    accepted("-12.5", -12.5);
    accepted("1.5E-06", 1.5e-06);
    accepted(".5", 0.5);
    // Packed digits are read as H:M:S: 10230.45 is 1:02:30.45, or 3600 + 150 + 0.45.
    accepted("10230.45", 3750.45, PlainNumber::PackedHms);
    accepted("123.4", 83.4, PlainNumber::PackedHms);
    accepted(".5", 0.5, PlainNumber::PackedHms);
    accepted("-999995959.99", -359999999.99, PlainNumber::PackedHms);
    // Packed minutes may go past 59: 9900 is 99 minutes, or 5940 seconds.
    accepted("9900", 5940, PlainNumber::PackedHms);
    accepted("１０２３０", 3750, PlainNumber::PackedHms);
    // A clock form is still read as a clock in the packed mode.
    accepted("1:30", 90, PlainNumber::PackedHms);
    // The packed mode refuses an exponent, a third decimal and a tenth integer digit. The Refused
    // mode refuses every plain number.
    refused("1.5E-06", PlainNumber::PackedHms);
    refused("1.234", PlainNumber::PackedHms);
    refused("1000000000", PlainNumber::PackedHms);
    refused("5400", PlainNumber::Refused);
    refused("1.2.3");
    refused("1e999");
    refused("2 + 2");
    refused("abc");
    refused("1:00 1:00");
}

void TstDuration::whole()
{
    QFETCH(QString, text);
    QFETCH(PlainNumber, plain);
    QFETCH(double, seconds);
    const std::optional<double> read = readDuration(text, {plain});
    if (qIsNaN(seconds)) {
        // When a refused row is accepted, the failure message shows the value that was read.
        QVERIFY2(!read, qPrintable(QString::number(read.value_or(0))));
        return;
    }
    QVERIFY(read);
    QCOMPARE(*read, seconds);
}

void TstDuration::atPosition_data()
{
    // Positions and lengths count UTF-16 units of the original text, with one unit for each
    // full-width character.
    QTest::addColumn<QString>("text");
    QTest::addColumn<qsizetype>("pos");
    QTest::addColumn<qsizetype>("length"); // 0: nothing starts there
    QTest::addColumn<double>("seconds");
    QTest::addColumn<bool>("plain");

    token("clock before an operator", "1:30:00+45:00", 0, 7, 5400, false);
    token("clock after an operator", "1:30:00+45:00", 8, 5, 2700, false);
    token("units stop before a bare number", "1h 30 + 2", 0, 2, 3600, false);
    token("units stop before an operator letter", "1h x 3", 0, 2, 3600, false);
    // Blanks that no following unit uses are not counted in the token, so it ends after "30m".
    token("units end at blanks they do not use", "1h 30m  + 1", 0, 6, 5400, false);
    // The plain column is true only when the token is a bare number and has no clock or unit form.
    token("number before an operator letter", "2x3h", 0, 1, 2, true);
    token("units after an operator letter", "2x3h", 2, 2, 10800, false);
    token("number with exponent", "1.5E-06*2", 0, 7, 1.5e-06, true);
    token("display form in a sum", "1°30’00.00”+45’00.00”", 12, 9, 2700, false);
    // Each full-width character counts as one position, so the minutes token starts at 3 and is 2
    // long.
    token("full-width keeps positions", "１ｈ＋２ｍ", 3, 2, 120, false);
    token("nothing at an operator", "1+2", 1, 0, 0, false);
    token("nothing past the end", "1", 1, 0, 0, false);
    token("nothing at a word", "abc", 0, 0, 0, false);
    // A malformed clock gives no token at all, not a shorter one.
    token("malformed clock", "1:5+2", 0, 0, 0, false);
}

void TstDuration::atPosition()
{
    QFETCH(QString, text);
    QFETCH(qsizetype, pos);
    QFETCH(qsizetype, length);
    QFETCH(double, seconds);
    QFETCH(bool, plain);
    const std::optional<DurationToken> read = readDurationAt(text, pos);
    if (length == 0) {
        QVERIFY(!read);
        return;
    }
    QVERIFY(read);
    QCOMPARE(read->length, length);
    QCOMPARE(read->seconds, seconds);
    QCOMPARE(read->plainNumber, plain);
}

void TstDuration::decimalComma()
{
    // Only where asked: elsewhere "1,5" may be a thousands separator or a list.
    QCOMPARE(readDuration(u"1,5h", {PlainNumber::Seconds, true}), std::optional<double>(5400));
    QCOMPARE(readDuration(u"1:00,5", {PlainNumber::Seconds, true}), std::optional<double>(60.5));
    QVERIFY(!readDuration(u"1,5h"));
    QVERIFY(!readDuration(u"1,5"));
}

void TstDuration::longTextsRefusedUnread()
{
    // A text exactly DurationTextCap long is read. One more leading blank makes it refused, though
    // trimming would remove that blank, so the length is checked before any reading.
    const QString padded = QString(DurationTextCap - 4, QLatin1Char(' ')) + QStringLiteral("1:00");
    QCOMPARE(readDuration(padded), std::optional<double>(60));
    QVERIFY(!readDuration(QLatin1Char(' ') + padded));
    QVERIFY(!readDuration(QString(10'000'000, QLatin1Char('1'))));
}

QTEST_APPLESS_MAIN(TstDuration)
#include "tst_duration.moc"
