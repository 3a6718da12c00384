// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/duration.h"

#include <array>
#include <cmath>

#include "engine/basic.h"
#include "engine/limits.h"
#include "engine/timetext.h"

namespace vantoro {

char16_t foldDurationChar(char16_t c)
{
    // The compatibility mappings (NFKC) that can occur in a duration, one character each:
    // the full-width ASCII block and the ideographic space; and the minus sign of typesetting.
    if (c < 0x80)
        return c;
    // The full-width block sits 0xFEE0 above ASCII: full-width "５" (U+FF15) folds to "5" (U+0035),
    // and "：" (U+FF1A) folds to ":".
    if (c >= 0xFF01 && c <= 0xFF5E)
        return char16_t(c - 0xFEE0);
    if (c == 0x3000)
        return u' ';
    if (c == 0x2212)
        return u'-';
    return c;
}

namespace {

constexpr qsizetype NumberCap = 40; // digits and point of one number; longer is no duration

bool isDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

bool isLetter(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// Ranks of the units and marks: hours before minutes before seconds.
enum Rank { Hours = 0, Minutes = 1, Seconds = 2, NoRank = 3 };
// Seconds per unit, indexed by Rank; NoRank is never used as an index, since both callers stop on
// it first.
constexpr std::array<double, 3> RankSeconds{3600.0, 60.0, 1.0};

struct Number {
    double value = 0;
    qsizetype end = 0;
    int intDigits = 0;
    int fracDigits = 0;
    bool point = false;
};

class Reader
{
public:
    Reader(QStringView text, DurationSyntax syntax) : t_(text), syntax_(syntax) {}

    // Outside the text at() gives 0, which no test here accepts, so every scan stops at either end
    // without a bounds check of its own.
    char16_t at(qsizetype i) const { return i >= 0 && i < t_.size() ? foldDurationChar(t_[i].unicode()) : 0; }

    qsizetype skipBlanks(qsizetype i) const
    {
        while (at(i) == u' ' || at(i) == u'\t')
            ++i;
        return i;
    }

    // Digits with an optional decimal point, or a point and digits; an exponent when asked.
    std::optional<Number> number(qsizetype i, bool exponent = false) const
    {
        // Val reads this folded ASCII copy, so full-width digits count as digits; a run of more
        // than NumberCap digits gives no number rather than a shortened one.
        std::array<char16_t, NumberCap + 8> ascii{};
        qsizetype n = 0;
        Number num;
        qsizetype p = i;
        auto put = [&](char16_t c) {
            if (n >= NumberCap)
                return false;
            ascii[size_t(n++)] = c;
            return true;
        };
        while (isDigit(at(p))) {
            if (!put(at(p++)))
                return std::nullopt;
            ++num.intDigits;
        }
        const char16_t sep = at(p);
        // A comma is a decimal point only with decimalComma and a digit after it: "1,5" then reads
        // 1.5, and otherwise the number stops at the comma with 1.
        if ((sep == u'.' || (sep == u',' && syntax_.decimalComma)) && isDigit(at(p + 1))) {
            num.point = true;
            put(u'.');
            ++p;
            while (isDigit(at(p))) {
                if (!put(at(p++)))
                    return std::nullopt;
                ++num.fracDigits;
            }
        } else if (sep == u'.' && num.intDigits > 0) {
            num.point = true; // "5." as keyed
            put(u'.');
            ++p;
        }
        if (num.intDigits + num.fracDigits == 0)
            return std::nullopt;
        // The exponent is taken only when a digit follows "e" and its optional sign: "1.5E-06"
        // reads whole, while "2e" and "2e+" stop before the "e".
        if (exponent && (at(p) == u'e' || at(p) == u'E')) {
            qsizetype q = p + 1;
            if (at(q) == u'+' || at(q) == u'-')
                ++q;
            if (isDigit(at(q))) {
                put(u'E');
                for (qsizetype k = p + 1; k < q; ++k)
                    put(at(k));
                p = q;
                while (isDigit(at(p)))
                    if (!put(at(p++)))
                        return std::nullopt;
            }
        }
        num.value = Val(QStringView(ascii.data(), n));
        num.end = p;
        return num;
    }

    // The order of the tries matters: a colon after the first number makes a clock, a mark makes
    // the display form, a unit word makes the unit form, and only then is it a plain number, so
    // "90min" is never read as the plain 90.
    std::optional<DurationToken> token(qsizetype pos) const
    {
        const char16_t first = at(pos);
        if (displayMark(first) != NoRank)
            return display(pos);
        const std::optional<Number> num = number(pos);
        if (!num)
            return std::nullopt;
        const char16_t next = at(num->end);
        if (next == u':')
            return clock(pos, *num);
        if (displayMark(next) != NoRank)
            return display(pos);
        if (const std::optional<DurationToken> units = unitForm(pos))
            return units;
        const std::optional<Number> plain = number(pos, true);
        // A second point right after the number, as in "5..", refuses it too.
        if (at(plain->end) == u'.')
            return std::nullopt; // "1.2.3": no number ends here
        return DurationToken{plain->value, plain->end - pos, true};
    }

private:
    static Rank displayMark(char16_t c)
    {
        switch (c) {
        case u'\u00B0': return Hours;
        case u'\u2019':
        case u'\u2032':
        case u'\'': return Minutes;
        case u'\u201D':
        case u'\u2033':
        case u'"': return Seconds;
        default: return NoRank;
        }
    }

    // H:MM:SS or M:SS, an optional fraction on the last field; the fields after the first
    // have two digits and stay below 60.
    std::optional<DurationToken> clock(qsizetype pos, const Number &lead) const
    {
        if (lead.point)
            return std::nullopt;
        std::array<double, 3> fields{lead.value, 0, 0};
        int count = 1;
        qsizetype p = lead.end;
        while (at(p) == u':' && count < 3) {
            // Each later field is exactly two digits, at most 59: "1:5" and "1:60" are refused.
            if (!isDigit(at(p + 1)) || !isDigit(at(p + 2)))
                return std::nullopt;
            const int v = (at(p + 1) - u'0') * 10 + (at(p + 2) - u'0');
            if (v > 59)
                return std::nullopt;
            fields[size_t(count++)] = v;
            p += 3;
        }
        // A fourth field or a third digit, as in "1:02:03:04" or "1:305", refuses the whole clock.
        if (at(p) == u':' || isDigit(at(p)))
            return std::nullopt;
        double fraction = 0;
        // The fraction must begin with its point: "1:30.5" adds 0.5, while "1:30." is refused
        // because no digit follows the point.
        if (at(p) == u'.' || (at(p) == u',' && syntax_.decimalComma)) {
            const std::optional<Number> f = number(p);
            if (!f || f->intDigits != 0)
                return std::nullopt;
            fraction = f->value;
            p = f->end;
        }
        // Three fields are hours, minutes and seconds; two are minutes and seconds with an
        // unbounded lead: "1:30:00.50" is 5400.5, "45:00" is 2700, "125:00" is 7500.
        double seconds = count == 3 ? fields[0] * 3600 + fields[1] * 60 + fields[2] : fields[0] * 60 + fields[1];
        seconds += fraction;
        return DurationToken{seconds, p - pos, false};
    }

    // The display's form: hours and "°", minutes and "’", seconds and "”", in that order, each
    // part optional; blanks pad a part as the display pads it.
    std::optional<DurationToken> display(qsizetype pos) const
    {
        double seconds = 0;
        int lastRank = -1;
        bool anyNumber = false;
        qsizetype p = pos;
        qsizetype end = pos;
        while (true) {
            qsizetype q = lastRank < 0 ? p : skipBlanks(p);
            // A part may be its mark alone, with no number before it; later parts may follow
            // blanks.
            const std::optional<Number> num = number(q);
            if (num)
                q = num->end;
            const Rank mark = displayMark(at(q));
            // Marks must rise in rank, and reading stops at the first that does not, so "30’1°"
            // reads only "30’".
            if (mark == NoRank || int(mark) <= lastRank)
                break;
            if (num && mark != Seconds && num->point)
                return std::nullopt; // hours and minutes are whole
            if (num) {
                seconds += num->value * RankSeconds[size_t(mark)];
                anyNumber = true;
            }
            lastRank = mark;
            p = end = q + 1;
        }
        // Marks with no numbers, such as "°’”", are no duration. By contrast, "1°30’00.00”" gives
        // 3600 + 1800 + 0 = 5400.
        if (!anyNumber)
            return std::nullopt;
        return DurationToken{seconds, end - pos, false};
    }

    // The match is exact and ignores case: "H" and "Min" are units, "ms" and "hs" are not.
    static Rank unitWord(QStringView word)
    {
        static constexpr std::array<std::pair<const char16_t *, Rank>, 15> words{{
            {u"h", Hours},
            {u"hr", Hours},
            {u"hrs", Hours},
            {u"hour", Hours},
            {u"hours", Hours},
            {u"m", Minutes},
            {u"min", Minutes},
            {u"mins", Minutes},
            {u"minute", Minutes},
            {u"minutes", Minutes},
            {u"s", Seconds},
            {u"sec", Seconds},
            {u"secs", Seconds},
            {u"second", Seconds},
            {u"seconds", Seconds},
        }};
        for (const auto &[w, rank] : words)
            if (word.compare(QStringView(w), Qt::CaseInsensitive) == 0)
                return rank;
        return NoRank;
    }

    // Amounts each followed by a unit, hours before minutes before seconds: 1h30m, 1h 30m 15s.
    std::optional<DurationToken> unitForm(qsizetype pos) const
    {
        double seconds = 0;
        int lastRank = -1;
        qsizetype p = pos;
        qsizetype end = pos;
        while (true) {
            const qsizetype start = lastRank < 0 ? p : skipBlanks(p);
            const std::optional<Number> num = number(start);
            if (!num)
                break;
            // Blanks may stand between an amount and its unit, as in "45 sec".
            const qsizetype w = skipBlanks(num->end);
            qsizetype e = w;
            // Words of up to eight letters are compared; a ninth letter makes the word no unit.
            std::array<char16_t, 8> word{};
            bool longWord = false;
            while (isLetter(at(e))) {
                if (e - w < qsizetype(word.size()))
                    word[size_t(e - w)] = at(e);
                else
                    longWord = true;
                ++e;
            }
            const Rank rank = longWord ? NoRank : unitWord(QStringView(word.data(), e - w));
            // Units must rise in rank: "30m 1h" and "1h 2h" stop after their first part, and
            // readDuration then refuses the rest.
            if (rank == NoRank || int(rank) <= lastRank)
                break;
            // Any unit may take a fraction: "1.5h" is 5400 seconds, and "1h30m" is 3600 + 1800.
            seconds += num->value * RankSeconds[size_t(rank)];
            lastRank = rank;
            p = end = e;
        }
        if (lastRank < 0)
            return std::nullopt;
        return DurationToken{seconds, end - pos, false};
    }

    QStringView t_;
    DurationSyntax syntax_;
};

bool isBlank(char16_t c)
{
    return c == u' ' || c == u'\t';
}

// The packed H:M:S digits as the copy key writes them in the H:M:S modes: hours, two digits
// of minutes, two of seconds, at most two decimals; written without trailing zeros.
std::optional<double> packedSeconds(QStringView text)
{
    std::array<char16_t, WidthHms> packed{};
    qsizetype intDigits = 0, fracDigits = 0;
    bool point = false;
    std::array<char16_t, WidthHms> digits{};
    // Missing decimals read as zeros: "5" packs as 5.00, and "12.5" as 12.50.
    std::array<char16_t, 2> decimals{u'0', u'0'};
    for (QChar ch : text) {
        const char16_t c = foldDurationChar(ch.unicode());
        if (c == u'.' && !point) {
            point = true;
        } else if (isDigit(c) && !point && intDigits < WidthHms - 3) {
            digits[size_t(intDigits++)] = c;
        } else if (isDigit(c) && point && fracDigits < 2) {
            decimals[size_t(fracDigits++)] = c;
        } else {
            // A second point, a sign, an exponent, a blank, more whole digits than fit before the
            // point, or a third decimal refuses the text.
            return std::nullopt;
        }
    }
    // The 12-character view: the whole digits right-aligned before the point and two decimals.
    packed.fill(u' ');
    // For example, "10230.45" packs right-aligned before ".45"; hmsSeconds takes the last five
    // characters "30.45" as seconds, the two before them "02" as minutes, and the rest, 1, as
    // hours, giving 3750.45.
    const qsizetype lead = WidthHms - 3 - intDigits;
    for (qsizetype k = 0; k < intDigits; ++k)
        packed[size_t(lead + k)] = digits[size_t(k)];
    packed[WidthHms - 3] = u'.';
    packed[WidthHms - 2] = decimals[0];
    packed[WidthHms - 1] = decimals[1];
    return hmsSeconds(QStringView(packed.data(), WidthHms));
}

} // namespace

std::optional<DurationToken> readDurationAt(QStringView text, qsizetype pos, DurationSyntax syntax)
{
    // A position outside the text, and so any empty text, gives no value.
    if (pos < 0 || pos >= text.size())
        return std::nullopt;
    return Reader(text, syntax).token(pos);
}

std::optional<double> readDuration(QStringView text, DurationSyntax syntax)
{
    // The cap is checked before trimming, so blanks count toward it.
    if (text.size() > DurationTextCap)
        return std::nullopt;
    auto last = [&]() { return text.isEmpty() ? u'\0' : foldDurationChar(text.back().unicode()); };
    // Blanks, then at most one line end (CRLF, LF or CR), then blanks again are trimmed: "5 \r\n"
    // reads as 5, but "5\n\n" keeps a line end and is refused.
    while (isBlank(last()))
        text.chop(1);
    if (text.endsWith(u"\r\n"))
        text.chop(2);
    else if (last() == u'\n' || last() == u'\r')
        text.chop(1);
    while (isBlank(last()))
        text.chop(1);
    qsizetype pos = 0;
    while (pos < text.size() && isBlank(foldDurationChar(text[pos].unicode())))
        ++pos;
    double sign = 1;
    // There is one minus, folded, so the typeset and full-width minus count too; there is no plus,
    // and "--5" is refused.
    if (pos < text.size() && foldDurationChar(text[pos].unicode()) == u'-') {
        sign = -1;
        ++pos;
    }
    const std::optional<DurationToken> token = readDurationAt(text, pos, syntax);
    // The token must reach exactly to the trimmed end: "1h30m x" is refused.
    if (!token || pos + token->length != text.size())
        return std::nullopt;
    double seconds = token->seconds;
    if (token->plainNumber) {
        if (syntax.plain == PlainNumber::Refused)
            return std::nullopt;
        // Packed mode reads the digits again instead of taking the token's value, so "10230.45"
        // becomes 3750.45; a plain number with an exponent is refused here.
        if (syntax.plain == PlainNumber::PackedHms) {
            const std::optional<double> packed = packedSeconds(text.mid(pos));
            if (!packed)
                return std::nullopt;
            seconds = *packed;
        }
    }
    if (!std::isfinite(seconds))
        return std::nullopt;
    return sign * seconds;
}

} // namespace vantoro
