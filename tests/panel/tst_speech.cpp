// SPDX-License-Identifier: GPL-3.0-or-later
// The calculator in words, from the records alone: no window, no display.
#include <QtTest>

#include "panel/speech.h"
#include "support/calc_fixture.h"

using namespace vantoro;
using vantoro::test::CalcFixture;

// Registers these enums with Qt's metatype system so they can serve as data columns and be read
// with `QFETCH`.
Q_DECLARE_METATYPE(vantoro::ElementRole)
Q_DECLARE_METATYPE(vantoro::KeyId)

class TstSpeech : public QObject
{
    Q_OBJECT
private slots:
    void displayInWords_data();
    void displayInWords();
    void displayTexts_data();
    void displayTexts();
    void whyUnavailable_data();
    void whyUnavailable();
    void historyLinesInWords();
};

// Auto mode reads keyed digits as hours, minutes and seconds. So "13000+" is 1 hour 30 minutes 0
// seconds, and the pending operator is spoken after a comma. In unit mode a bare "5" is spoken
// with ", awaiting unit". The exact column is the display's own text with its padding kept.
void TstSpeech::displayInWords_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("spoken");
    QTest::addColumn<QString>("exact");
    // clang-format off
    QTest::newRow("start") << ModeNo::Auto << "" << "0 hours 0 minutes 0 seconds" << u"°  ’    0”"_qs;
    QTest::newRow("H:M:S with operator") << ModeNo::Auto << "13000+" << "1 hour 30 minutes 0 seconds, plus" << u"1°30’00.00”"_qs;
    QTest::newRow("negative H:M:S-Unit") << ModeNo::Unit << "-1h30m+" << "minus 1 hour 30 minutes 0 seconds, plus" << u"-1°30’00.00”"_qs;
    QTest::newRow("hundredths") << ModeNo::Auto << "2.5" << "0 hours 0 minutes 2.5 seconds" << u"°  ’ 2.5 ”"_qs;
    QTest::newRow("negative seconds result") << ModeNo::Seconds << "5-10=" << "minus 5 seconds, equals" << "-5";
    QTest::newRow("one second") << ModeNo::Seconds << "1" << "1 second" << "1";
    QTest::newRow("keyed point") << ModeNo::Seconds << "12." << "12 seconds" << "12.";
    QTest::newRow("fraction of a second") << ModeNo::Seconds << ".5*" << "0.5 seconds, times" << ".5";
    QTest::newRow("amount waiting for its unit") << ModeNo::Unit << "5" << "5, awaiting unit" << "5";
    QTest::newRow("percent") << ModeNo::Seconds << "50%" << "5000 seconds, percent" << "5000";
    // clang-format on
}

// Checks the spoken and exact forms of the same display, then checks that the display element's
// accessible name is its spoken value.
void TstSpeech::displayInWords()
{
    QFETCH(int, mode);
    QFETCH(QString, keys);
    CalcFixture f(mode);
    f.keys(keys);
    QTEST(spokenValue(f.c.ui), "spoken");
    QTEST(exactValue(f.c.ui), "exact");
    QCOMPARE(elementName(ElementRole::Display, f.c.ui), spokenValue(f.c.ui));
}

// One row per element role. `ElementRole::None` must give an empty name.
void TstSpeech::displayTexts_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<ElementRole>("role");
    QTest::addColumn<QString>("name");
    // clang-format off
    QTest::newRow("mode auto") << ModeNo::Auto << "" << ElementRole::Mode << "Mode: H:M:S, automatic input";
    QTest::newRow("mode unit") << ModeNo::Unit << "" << ElementRole::Mode << "Mode: H:M:S, unit input";
    QTest::newRow("mode seconds") << ModeNo::Seconds << "" << ElementRole::Mode << "Mode: seconds";
    QTest::newRow("no sign") << ModeNo::Seconds << "5" << ElementRole::Sign << "No sign";
    QTest::newRow("minus sign") << ModeNo::Seconds << "-5" << ElementRole::Sign << "Sign: minus";
    QTest::newRow("no operator") << ModeNo::Seconds << "5" << ElementRole::Operator << "No operator";
    QTest::newRow("operator") << ModeNo::Seconds << "5/" << ElementRole::Operator << "Operator: divided by";
    QTest::newRow("minimise") << ModeNo::Auto << "" << ElementRole::Minimise << "Minimise";
    QTest::newRow("focus panel") << ModeNo::Auto << "" << ElementRole::FocusPanel << "Calculator keyboard";
    QTest::newRow("no role") << ModeNo::Auto << "" << ElementRole::None << "";
    // clang-format on
}

void TstSpeech::displayTexts()
{
    QFETCH(int, mode);
    QFETCH(QString, keys);
    QFETCH(ElementRole, role);
    CalcFixture f(mode);
    f.keys(keys);
    QTEST(elementName(role, f.c.ui), "name");
}

// The reason changes with its cause: the mode itself, a unit-mode number still waiting for its
// unit, or a number being keyed while Auto/Unit is pressed.
void TstSpeech::whyUnavailable_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<KeyId>("key");
    QTest::addColumn<QString>("why");
    // clang-format off
    QTest::newRow("unit key in H:M:S-Auto") << ModeNo::Auto << "" << KeyId::Minutes << "unavailable in this mode";
    QTest::newRow("operator while 45 waits for its unit") << ModeNo::Unit << "45" << KeyId::Add << "unavailable until the number gets its unit";
    QTest::newRow("conversion while 45 waits") << ModeNo::Unit << "45" << KeyId::Convert << "unavailable until the number gets its unit";
    QTest::newRow("Auto/Unit after a digit") << ModeNo::Auto << "5" << KeyId::AutoUnit << "unavailable while a number is being keyed";
    QTest::newRow("Auto/Unit in seconds mode") << ModeNo::Seconds << "5" << KeyId::AutoUnit << "unavailable in this mode";
    // clang-format on
}

// First confirms that the key's region really is disabled in this `ui`, so the text is tested only
// against a real unavailable state.
void TstSpeech::whyUnavailable()
{
    QFETCH(int, mode);
    QFETCH(QString, keys);
    QFETCH(KeyId, key);
    CalcFixture f(mode);
    f.keys(keys);
    QVERIFY(!keyRow(key).region.of(f.c.ui).enabled);
    QTEST(unavailableText(key, f.c.st), "why");
}

// In seconds mode, ":" is the conversion key, after which 13000 reads as 1 hour 30 minutes. A
// separator adds to the count only when it is spoken as empty, so a separator given words fails
// the count.
void TstSpeech::historyLinesInWords()
{
    CalcFixture f(ModeNo::Seconds);
    f.keys(QStringLiteral("1+2=5-8=:13000+20000="));
    QStringList names;
    int separators = 0;
    for (const QString &line : f.lines()) {
        if (isHistorySeparator(line))
            separators += spokenHistoryLine(line).isEmpty();
        else
            names << spokenHistoryLine(line);
    }
    QCOMPARE(names, (QStringList{QStringLiteral("1 second"), QStringLiteral("plus 2 seconds"),
                                 QStringLiteral("equals 3 seconds"), QStringLiteral("5 seconds"),
                                 QStringLiteral("minus 8 seconds"), QStringLiteral("equals minus 3 seconds"),
                                 QStringLiteral("1 hour 30 minutes 0 seconds"),
                                 QStringLiteral("plus 2 hours 0 minutes 0 seconds"),
                                 QStringLiteral("equals 3 hours 30 minutes 0 seconds")}));
    QCOMPARE(separators, 3);
}

QTEST_APPLESS_MAIN(TstSpeech)
#include "tst_speech.moc"
