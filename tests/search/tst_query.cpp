// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include "search/query.h"
#include "support/calc_fixture.h"

using namespace vantoro;
using vantoro::test::CalcFixture;

namespace {

// The calculator's messages, expected as the result text of a failed answer.
const QString DivisionByZero = QStringLiteral("ゼロによる割り算が実行されました");
const QString Overflow = QStringLiteral("桁あふれです");

// One line per row: the query is the row's name.
void answer(const QString &query, const QString &reading, const QString &result, const QString &clock)
{
    // The values follow the column order `answered_data` declares: query, reading, result, clock.
    // Because the row name is the query, each query may appear only once.
    QTest::newRow(query.toUtf8().constData()) << query << reading << result << clock;
}

void failure(const QString &query, const QString &reading, const QString &message)
{
    // The clock column is left empty, which `answered` takes to mean the answer failed.
    answer(query, reading, message, QString());
}

void keyed(const QString &query, const QString &keys)
{
    QTest::newRow(query.toUtf8().constData()) << query << keys;
}

// The display as the answer writes it: without the blanks that pad it and its empty parts.
QString compact(QString display)
{
    // Removes all spaces, then a leading degree sign, then a leading ’. For example, "°  ’ 2.5 ”"
    // becomes "°’2.5”", then "’2.5”", then "2.5”".
    display.remove(QLatin1Char(' '));
    if (display.startsWith(QChar(0x00B0)))
        display.remove(0, 1);
    if (display.startsWith(QChar(0x2019)))
        display.remove(0, 1);
    return display;
}

} // namespace

class TstQuery : public QObject
{
    Q_OBJECT
private slots:
    void answered_data();
    void answered();
    void sameAsKeyed_data();
    void sameAsKeyed();
    void refused_data();
    void refused();
    void precedenceInTheTree();
};

void TstQuery::answered_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("reading");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("clock");

    answer("1h30m + 45m", "1°30’00.00” + 45’00.00” = 2°15’00.00”", "2°15’00.00”", "2:15:00");
    // A two-part clock reads as minutes and seconds, so "2:15" is 2’15”, not 2 hours 15 minutes.
    answer("2:15 - 0:45", "2’15.00” - 45.00” = 1’30.00”", "1’30.00”", "0:01:30");
    answer("1:30:00 + 45:00", "1°30’00.00” + 45’00.00” = 2°15’00.00”", "2°15’00.00”", "2:15:00");
    answer("90min*3", "1°30’00.00” × 3 = 4°30’00.00”", "4°30’00.00”", "4:30:00");
    answer("4:45+1:23", "4’45.00” + 1’23.00” = 6’08.00”", "6’08.00”", "0:06:08");
    answer("00:15+03:40+22:45", "15.00” + 3’40.00” + 22’45.00” = 26’40.00”", "26’40.00”", "0:26:40");
    // The sum is 180 + 3338 + 2982 + 3686 = 10186 seconds, and 10186 / 30 = 339.53 seconds, shown
    // as 5’39.53”.
    answer("(1:00*3+55:38+49:42+1:01:26)/30", "(1’00.00” × 3 + 55’38.00” + 49’42.00” + 1°01’26.00”) ÷ 30 = 5’39.53”",
           "5’39.53”", "0:05:39.53");
    answer("1h 30m 15s + 1.5h", "1°30’15.00” + 1°30’00.00” = 3°00’15.00”", "3°00’15.00”", "3:00:15");
    answer("45 sec x 2", "45.00” × 2 = 1’30.00”", "1’30.00”", "0:01:30");
    answer("2 hr / 4", "2°00’00.00” ÷ 4 = 30’00.00”", "30’00.00”", "0:30:00");
    answer("2 HOURS ÷ 4", "2°00’00.00” ÷ 4 = 30’00.00”", "30’00.00”", "0:30:00");
    answer("2x3h", "2 × 3°00’00.00” = 6°00’00.00”", "6°00’00.00”", "6:00:00");
    answer("1°30’00.00” + 45’00.00”", "1°30’00.00” + 45’00.00” = 2°15’00.00”", "2°15’00.00”", "2:15:00");
    answer("１：３０：００＋４５：００", "1°30’00.00” + 45’00.00” = 2°15’00.00”", "2°15’00.00”", "2:15:00");
    answer("１ｈ３０ｍ　＋　４５ｍ", "1°30’00.00” + 45’00.00” = 2°15’00.00”", "2°15’00.00”", "2:15:00");
    answer("1,5h + 30m", "1°30’00.00” + 30’00.00” = 2°00’00.00”", "2°00’00.00”", "2:00:00");
    answer("1h + 1h =", "1°00’00.00” + 1°00’00.00” = 2°00’00.00”", "2°00’00.00”", "2:00:00");
    answer("1h + 30", "1°00’00.00” + 30.00” = 1°00’30.00”", "1°00’30.00”", "1:00:30");
    answer("1:30.5 + 1", "1’30.50” + 1.00” = 1’31.50”", "1’31.50”", "0:01:31.50");
    answer("1h / 7", "1°00’00.00” ÷ 7 = 8’34.29”", "8’34.29”", "0:08:34.29");
    // The count is read as 1.13 and the product uses that value: 3600 × 1.13 = 4068 seconds, which
    // is 1°07’48”.
    answer("1h * 1.125", "1°00’00.00” × 1.13 = 1°07’48.00”", "1°07’48.00”", "1:07:48");
    // Time by time multiplies the seconds: 3600 × 3600 = 12,960,000 seconds, which is 3600 hours.
    answer("1h * 1h", "1°00’00.00” × 1°00’00.00” = 3600°00’00.00”", "3600°00’00.00”", "3600:00:00");

    // Precedence and parentheses: the reading groups what keying left to right, or the usual
    // precedence, would group otherwise.
    answer("1h + 30m * 2", "1°00’00.00” + (30’00.00” × 2) = 2°00’00.00”", "2°00’00.00”", "2:00:00");
    answer("(1h + 30m) * 2", "(1°00’00.00” + 30’00.00”) × 2 = 3°00’00.00”", "3°00’00.00”", "3:00:00");
    answer("2h - (30m + 15m)", "2°00’00.00” - (30’00.00” + 15’00.00”) = 1°15’00.00”", "1°15’00.00”", "1:15:00");
    // Here keying order and usual precedence agree, so the reading adds no parentheses.
    answer("1h * 2 + 30m", "1°00’00.00” × 2 + 30’00.00” = 2°30’00.00”", "2°30’00.00”", "2:30:00");
    answer("(1h - 30m) / (2 + 1)", "(1°00’00.00” - 30’00.00”) ÷ (2 + 1) = 10’00.00”", "10’00.00”", "0:10:00");
    answer("-(1h + 30m) + 3h", "-(1°00’00.00” + 30’00.00”) + 3°00’00.00” = 1°30’00.00”", "1°30’00.00”", "1:30:00");

    // Signs.
    answer("30m - 1h", "30’00.00” - 1°00’00.00” = -30’00.00”", "-30’00.00”", "-0:30:00");
    answer("1h - -30m", "1°00’00.00” - -30’00.00” = 1°30’00.00”", "1°30’00.00”", "1:30:00");
    answer("1:00:00.50 - 2:00:01", "1°00’00.50” - 2°00’01.00” = -1°00’00.50”", "-1°00’00.50”", "-1:00:00.50");
    // A zero result reads "0.00”" and its clock form is "0:00:00".
    answer("1h - 1h", "1°00’00.00” - 1°00’00.00” = 0.00”", "0.00”", "0:00:00");

    // Limits and the calculator's messages.
    answer("99999:59:59 + 0", "99999°59’59.00” + 0.00” = 99999°59’59.00”", "99999°59’59.00”", "99999:59:59");
    failure("99999:59:59 + 1", "99999°59’59.00” + 1.00”", Overflow);
    failure("0:00 - 99999:59:59 - 1", "0.00” - 99999°59’59.00” - 1.00”", Overflow);
    failure("100000h + 1h", "100000°00’00.00” + 1°00’00.00”", Overflow);
    failure("1h / 0", "1°00’00.00” ÷ 0", DivisionByZero);
    failure("1h / (30m - 30m)", "1°00’00.00” ÷ (30’00.00” - 30’00.00”)", DivisionByZero);
}

// `failed` must hold exactly when the row expects no clock.
void TstQuery::answered()
{
    QFETCH(QString, query);
    QFETCH(QString, reading);
    QFETCH(QString, result);
    QFETCH(QString, clock);
    const std::optional<QueryAnswer> a = answerQuery(query);
    QVERIFY(a);
    QCOMPARE(a->reading, reading);
    QCOMPARE(a->result, result);
    QCOMPARE(a->clock, clock);
    QCOMPARE(a->failed, clock.isEmpty());
}

// Keys in auto mode write hours, minutes and seconds as digits, so 1h30m is "13000". The
// calculator works left to right, so "/30" divides the whole running total, which is what the
// query's parentheses group.
void TstQuery::sameAsKeyed_data()
{
    // Queries whose order is the keys' order give what the calculator shows for the keys.
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("keys"); // H:M:S-Auto

    keyed("1h30m + 45m", "13000+4500=");
    keyed("90min*3", "13000*3=");
    keyed("4:45+1:23", "445+123=");
    keyed("00:15+03:40+22:45", "15+340+2245=");
    keyed("(1:00*3+55:38+49:42+1:01:26)/30", "100*3+5538+4942+10126/30=");
    keyed("30m - 1h", "3000-10000=");
    keyed("1h / 7", "10000/7=");
    keyed("2 hr / 4", "20000/4=");
    keyed("1h * 1h", "10000*10000=");
    keyed("1:00:00.50 - 2:00:01", "10000.5-20001=");
    keyed("99999:59:59 + 1", "999995959+1=");
    keyed("0:00 - 99999:59:59 - 1", "0-999995959-1=");
    keyed("1h / 0", "10000/0=");
}

// If the keyed calculation raised messages, the query must fail with the first message as its
// result. Otherwise the result must equal the sign caption, trimmed, followed by the compacted
// display.
void TstQuery::sameAsKeyed()
{
    QFETCH(QString, query);
    QFETCH(QString, keys);
    CalcFixture f(0);
    f.keys(keys);
    const std::optional<QueryAnswer> a = answerQuery(query);
    QVERIFY(a);
    if (!f.sv.messages.isEmpty()) {
        QVERIFY(a->failed);
        QCOMPARE(a->result, f.sv.messages.first());
        return;
    }
    const QString sign = f.c.ui.Hugou.caption.trimmed();
    QCOMPARE(a->result, sign + compact(f.disp()));
}

void TstQuery::refused_data()
{
    QTest::addColumn<QString>("query");
    const QStringList queries{
        "12:30",          "16:9",       "16:9 + 1",     "2024-01-05", "555-1234", "2+2",
        "2 x 3",          "hello",      "1h",           "-1h",        "1h +",     "+ 1h",
        "(1h + 2h",       "1h + 2h)",   "1h + 2h = 3h", "1h30 + 5",   "1h = 2h",  "what is 1h + 2h",
        "1h + 2h please", "1:5 + 1:00", "1h + ()",      "",           "   ",      "1h + 2h =="};
    for (const QString &q : queries)
        QTest::newRow(q.toUtf8().constData()) << q;
    // Appends " + 1s" until the text is longer than `QueryCap`, so it is just past the cap.
    QString longQuery = QStringLiteral("1h");
    while (longQuery.size() <= QueryCap)
        longQuery += QStringLiteral(" + 1s");
    QTest::newRow("longer than the cap") << longQuery;
    // Forty parentheses on each side of a valid sum.
    QTest::newRow("nested too deep") << QString(40, QLatin1Char('(')) + "1h + 1h" + QString(40, QLatin1Char(')'));
}

void TstQuery::refused()
{
    QFETCH(QString, query);
    // `readQuery` must return an empty optional for every one of these rows.
    QVERIFY(!readQuery(query));
}

void TstQuery::precedenceInTheTree()
{
    // The query reader gives operations, not text: 1h + 30m × 2 is an addition whose right
    // operand is the product.
    const std::optional<Query> q = readQuery(u"1h + 30m * 2");
    QVERIFY(q);
    // Nodes live in one flat vector, and `root`, `left` and `right` are indices into it.
    const QueryNode &root = q->nodes[size_t(q->root)];
    QCOMPARE(root.kind, QueryNode::Binary);
    QCOMPARE(root.op, Op::Add);
    const QueryNode &right = q->nodes[size_t(root.right)];
    QCOMPARE(right.op, Op::Mul);
    // The plain 2 is marked as a count rather than a duration, and its value 2.0 is held in
    // `seconds`.
    QCOMPARE(q->nodes[size_t(right.right)].count, true);
    QCOMPARE(q->nodes[size_t(right.right)].seconds, 2.0);
}

QTEST_APPLESS_MAIN(TstQuery)
#include "tst_query.moc"
