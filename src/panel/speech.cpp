// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/speech.h"

#include <QCoreApplication>

namespace vantoro {

namespace {

// Exists only to give tr() the translation context "Speech".
struct Speech {
    Q_DECLARE_TR_FUNCTIONS(Speech)
};

// "05" as "5", "45.00" as "45", ".5" as "0.5", blanks as "0".
QString spokenNumber(QString n)
{
    n = n.trimmed();
    // Trailing zeros are stripped only when there is a decimal point and no exponent. "45.00"
    // becomes "45." and then "45", while "100" is kept whole.
    if (n.contains(QLatin1Char('.')) && !n.contains(QLatin1Char('E'))) {
        while (n.endsWith(QLatin1Char('0')))
            n.chop(1);
        if (n.endsWith(QLatin1Char('.')))
            n.chop(1);
    }
    int lead = 0;
    // A zero is dropped only while a digit follows it, so "05" gives "5", "000" keeps its last "0"
    // and "0.5" is left alone.
    while (lead + 1 < n.size() && n.at(lead) == QLatin1Char('0') && n.at(lead + 1).isDigit())
        ++lead;
    n.remove(0, lead);
    if (n.startsWith(QLatin1Char('.')))
        n.prepend(QLatin1Char('0'));
    // A blank, or a lone "." that chopped to nothing, is spoken as "0".
    return n.isEmpty() ? QStringLiteral("0") : n;
}

enum class Unit { Hour, Minute, Second };

QString amount(const QString &number, Unit unit)
{
    const QString n = spokenNumber(number);
    // Singular applies only when the normalised number is exactly "1", so "01" and "1.00" both
    // take it.
    const bool one = n == QLatin1String("1");
    switch (unit) {
    case Unit::Hour: return (one ? Speech::tr("%1 hour") : Speech::tr("%1 hours")).arg(n);
    case Unit::Minute: return (one ? Speech::tr("%1 minute") : Speech::tr("%1 minutes")).arg(n);
    // Seconds leaves the switch, so every path returns.
    case Unit::Second: break;
    }
    return (one ? Speech::tr("%1 second") : Speech::tr("%1 seconds")).arg(n);
}

QString operatorWord(const QString &mark)
{
    // The mark is trimmed first. Any mark not matched returns empty, which callers read as no
    // operator.
    const QString m = mark.trimmed();
    if (m == u"＋")
        return Speech::tr("plus");
    if (m == u"－")
        return Speech::tr("minus");
    if (m == u"×")
        return Speech::tr("times");
    if (m == u"÷")
        return Speech::tr("divided by");
    if (m == u"＝")
        return Speech::tr("equals");
    if (m == u"％")
        return Speech::tr("percent");
    if (m == u"√")
        return Speech::tr("square root");
    return {};
}

// A duration in the H:M:S form of the display and the history ("  1°30’00.00”") in words,
// or an empty text when `text` is not in that form.
QString spokenHms(const QString &text)
{
    const qsizetype degree = text.indexOf(QChar(0x00B0)), prime = text.indexOf(QChar(0x2019)),
                    close = text.indexOf(QChar(0x201D));
    // All three markers must be present and in order; a missing one is -1 and fails these tests.
    // For "  1°30’00.00”", the parts are "  1", "30" and "00.00", which give 1 hour, 30 minutes
    // and 0 seconds.
    if (degree < 0 || prime < degree || close < prime)
        return {};
    // The second argument tells translators what the three placeholders hold.
    return Speech::tr("%1 %2 %3", "hours, minutes, seconds")
        .arg(amount(text.left(degree), Unit::Hour), amount(text.mid(degree + 1, prime - degree - 1), Unit::Minute),
             amount(text.mid(prime + 1, close - prime - 1), Unit::Second));
}

QString withSign(const QString &value, bool negative)
{
    return negative ? Speech::tr("minus %1", "a negative value").arg(value) : value;
}

} // namespace

QString keyName(KeyId key, const MainWindowElements &ui)
{
    switch (key) {
    // The two mode keys name what they would do now.
    case KeyId::Convert:
        // The caption tells which way the next conversion goes, so the name changes with the mode.
        return ui.hms.caption.startsWith(QLatin1Char('S')) ? Speech::tr("Convert seconds to H:M:S")
                                                           : Speech::tr("Convert H:M:S to seconds");
    case KeyId::AutoUnit:
        if (ui.Unit_input.caption.startsWith(QLatin1String("Auto")))
            return Speech::tr("Switch to unit input");
        if (ui.Unit_input.caption.startsWith(QLatin1String("Unit")))
            return Speech::tr("Switch to automatic input");
        // A caption beginning with neither word falls through to the table's name.
        break;
    default: break;
    }
    // Translated in the "Key" context, the one the table's spokenName texts belong to.
    return QCoreApplication::translate("Key", keyRow(key).spokenName);
}

QString elementName(ElementRole role, const MainWindowElements &ui)
{
    switch (role) {
    case ElementRole::Title: return ui.Title.caption;
    case ElementRole::Minimise: return Speech::tr("Minimise");
    case ElementRole::DisplayBack: return Speech::tr("Display");
    case ElementRole::Display: return spokenValue(ui);
    case ElementRole::Mode: {
        const QString m = ui.MODE.caption.trimmed();
        if (m == QLatin1String("NOW"))
            return Speech::tr("Mode: clock");
        if (m == QLatin1String("H:M:S-Auto"))
            return Speech::tr("Mode: H:M:S, automatic input");
        if (m == QLatin1String("H:M:S-Unit"))
            return Speech::tr("Mode: H:M:S, unit input");
        // An empty caption is read as seconds mode. Any other unknown caption is spoken as it
        // stands.
        return m.isEmpty() ? Speech::tr("Mode: seconds") : Speech::tr("Mode: %1").arg(m);
    }
    case ElementRole::Sign:
        return ui.Hugou.caption.trimmed() == QLatin1String("-") ? Speech::tr("Sign: minus") : Speech::tr("No sign");
    case ElementRole::Operator: {
        const QString w = operatorWord(ui.ENZANSI.caption);
        return w.isEmpty() ? Speech::tr("No operator") : Speech::tr("Operator: %1").arg(w);
    }
    case ElementRole::FocusPanel: return Speech::tr("Calculator keyboard");
    case ElementRole::None: break;
    }
    return {};
}

QString spokenValue(const MainWindowElements &ui)
{
    const QString &d = ui.Disp.caption;
    // In clock mode the display is read as shown, without sign or operator.
    if (ui.MODE.caption == QLatin1String("NOW"))
        return Speech::tr("Clock, %1").arg(d.trimmed());

    QString value = spokenHms(d);
    // In seconds mode, "12." normalises to "12" and reads "12 seconds".
    if (value.isEmpty()) {
        if (ui.MODE.caption.startsWith(QLatin1String("H:M:S"))) // an amount waiting for its unit key
            value = Speech::tr("%1, awaiting unit").arg(spokenNumber(d));
        else
            value = amount(d, Unit::Second);
    }
    value = withSign(value, ui.Hugou.caption.trimmed() == QLatin1String("-"));
    const QString op = operatorWord(ui.ENZANSI.caption);
    return op.isEmpty() ? value : Speech::tr("%1, %2", "value, operator").arg(value, op);
}

QString exactValue(const MainWindowElements &ui)
{
    const QString sign = ui.Hugou.caption.trimmed();
    return sign + ui.Disp.caption.trimmed();
}

QString unavailableText(KeyId key, const CalcState &st)
{
    const bool operatorKey = key >= KeyId::Add && key <= KeyId::Divide;
    // The entry-in-progress reasons are tested before the general mode reason, so a key that fits
    // both gets the more specific text.
    if (st.EntryIdx == 2 && st.Mode == ModeNo::Unit && (operatorKey || key == KeyId::Equals || key == KeyId::Convert))
        return Speech::tr("unavailable until the number gets its unit");
    if (key == KeyId::AutoUnit && st.DigitCount > 0 && st.Mode != ModeNo::Seconds)
        return Speech::tr("unavailable while a number is being keyed");
    return Speech::tr("unavailable in this mode");
}

bool isHistorySeparator(const QString &line)
{
    // Separator lines begin with the box-drawing character U+2500.
    return line.startsWith(QChar(0x2500));
}

QString spokenHistoryLine(const QString &line)
{
    if (isHistorySeparator(line))
        return {};
    // The first two characters carry the operator mark and the rest the number. The minus removed
    // is the first one in the number, which only spaces can precede.
    const QString mark = line.left(2);
    QString number = line.mid(2);
    const bool negative = number.trimmed().startsWith(QLatin1Char('-'));
    if (negative)
        number.remove(number.indexOf(QLatin1Char('-')), 1);
    QString value = spokenHms(number);
    if (value.isEmpty())
        value = amount(number, Unit::Second);
    value = withSign(value, negative);
    const QString op = operatorWord(mark);
    // History lines put the operator before the value, the reverse of spokenValue.
    return op.isEmpty() ? value : Speech::tr("%1 %2", "operator, value").arg(op, value);
}

} // namespace vantoro
