// SPDX-License-Identifier: GPL-3.0-or-later
#include "search/query.h"

#include <cmath>

#include "app/app.h"
#include "engine/basic.h"
#include "engine/duration.h"
#include "engine/engine.h"
#include "engine/messages.h"

namespace vantoro {

namespace {

// unary checks this against the depth, which grows by one for each sign or opening parenthesis.
// Past 32 the parse fails instead of recursing further.
constexpr int DepthCap = 32; // nested parentheses and signs

// Bad is a token's default kind, so next() leaves Bad whenever it reads nothing it knows.
enum class Tok { Operand, Op, Open, Close, End, Bad };

// op is set only for Op, and seconds and count only for Operand. count marks a plain number
// without a unit.
struct Token {
    Tok kind = Tok::Bad;
    int op = 0;
    double seconds = 0;
    bool count = false;
};

// A recursive-descent parser that appends nodes to query_.nodes. Each rule returns the index of
// the node it built, or -1 on failure, and tok_ always holds the first token not yet consumed.
class Parser
{
public:
    explicit Parser(QStringView text) : t_(text) {}

    std::optional<Query> parse()
    {
        next();
        const int root = sum(0);
        // A text with anything left after the sum, with no operand bearing a unit, or with no
        // binary operator is refused. So "1h", "-1h" and "5 + 3" give no query.
        if (root < 0 || tok_.kind != Tok::End || durations_ == 0 || binaries_ == 0)
            return std::nullopt;
        query_.root = root;
        return std::move(query_);
    }

private:
    // Past the end it reads 0, so lookahead never leaves the text. Each character goes through
    // foldDurationChar before it is compared.
    char16_t at(qsizetype i) const { return i < t_.size() ? foldDurationChar(t_[i].unicode()) : 0; }

    void skipBlanks()
    {
        // Only space and tab count as blanks.
        while (at(pos_) == u' ' || at(pos_) == u'\t')
            ++pos_;
    }

    void next()
    {
        skipBlanks();
        tok_ = Token{};
        if (pos_ >= t_.size()) {
            tok_.kind = Tok::End;
            return;
        }
        const char16_t c = at(pos_);
        auto op = [&](int o) {
            tok_.kind = Tok::Op;
            tok_.op = o;
            ++pos_;
        };
        switch (c) {
        case u'+': return op(Op::Add);
        case u'-': return op(Op::Sub);
        case u'*':
        // These are taken as multiplication before any duration is tried, so an x that starts a
        // token is always an operator.
        case u'x':
        case u'X':
        case u'\u00D7': return op(Op::Mul);
        case u'/':
        case u'\u00F7': return op(Op::Div);
        case u'(':
            tok_.kind = Tok::Open;
            ++pos_;
            return;
        case u')':
            tok_.kind = Tok::Close;
            ++pos_;
            return;
        case u'=':
            // Only as the last character: "1h + 30m ="
            ++pos_;
            skipBlanks();
            // Anything but blanks after the '=' makes the token Bad.
            tok_.kind = pos_ >= t_.size() ? Tok::End : Tok::Bad;
            return;
        default: break;
        }
        const std::optional<DurationToken> d = readDurationAt(t_, pos_, {PlainNumber::Seconds, true});
        // A failed read leaves the token Bad and pos_ where it was.
        if (!d)
            return; // Bad
        pos_ += d->length;
        tok_.kind = Tok::Operand;
        tok_.seconds = d->seconds;
        tok_.count = d->plainNumber;
        // Only operands with a unit are counted, and parse needs at least one.
        if (!d->plainNumber)
            ++durations_;
    }

    int add(QueryNode node)
    {
        // Children are always added before their parent, so every node's children have lower
        // indices than the node itself.
        query_.nodes.push_back(node);
        return int(query_.nodes.size()) - 1;
    }

    // sum := product (("+" | "-") product)*
    int sum(int depth)
    {
        int left = product(depth);
        // The loop builds a left-leaning tree: "1h - 20m - 5m" becomes (1h - 20m) - 5m.
        while (left >= 0 && tok_.kind == Tok::Op && (tok_.op == Op::Add || tok_.op == Op::Sub)) {
            const int op = tok_.op;
            next();
            const int right = product(depth);
            // A missing right operand, as in "1h +", fails the whole parse.
            if (right < 0)
                return -1;
            left = binary(op, left, right);
        }
        return left;
    }

    // product := unary (("×" | "÷") unary)*
    int product(int depth)
    {
        int left = unary(depth);
        // Called from sum, so × and ÷ bind tighter: "1h + 30m × 2" becomes 1h + (30m × 2).
        while (left >= 0 && tok_.kind == Tok::Op && (tok_.op == Op::Mul || tok_.op == Op::Div)) {
            const int op = tok_.op;
            next();
            const int right = unary(depth);
            if (right < 0)
                return -1;
            left = binary(op, left, right);
        }
        return left;
    }

    // unary := ("-" | "+") unary | operand | "(" sum ")"
    int unary(int depth)
    {
        if (depth > DepthCap)
            return -1;
        // A "+" adds no node and a "-" wraps its operand in Negate, so "--1h" gives two Negate
        // nodes. Each sign deepens the recursion by one.
        if (tok_.kind == Tok::Op && (tok_.op == Op::Sub || tok_.op == Op::Add)) {
            const bool negate = tok_.op == Op::Sub;
            next();
            const int inner = unary(depth + 1);
            if (inner < 0 || !negate)
                return inner;
            QueryNode n;
            n.kind = QueryNode::Negate;
            n.left = inner;
            return add(n);
        }
        if (tok_.kind == Tok::Operand) {
            QueryNode n;
            n.seconds = tok_.seconds;
            n.count = tok_.count;
            next();
            return add(n);
        }
        // Parentheses add no node: the inner sum's index is returned as it is. An unclosed
        // parenthesis fails.
        if (tok_.kind == Tok::Open) {
            next();
            const int inner = sum(depth + 1);
            if (inner < 0 || tok_.kind != Tok::Close)
                return -1;
            next();
            return inner;
        }
        return -1;
    }

    int binary(int op, int left, int right)
    {
        // Counted for parse's check that some operation is present.
        ++binaries_;
        QueryNode n;
        n.kind = QueryNode::Binary;
        n.op = op;
        n.left = left;
        n.right = right;
        return add(n);
    }

    // Only a view: the text must outlive the Parser, as it does in readQuery.
    QStringView t_;
    qsizetype pos_ = 0;
    Token tok_;
    Query query_;
    int durations_ = 0;
    int binaries_ = 0;
};

// The calculator's message boxes, caught: the first one is the answer.
class MessageCatcher : public Services
{
public:
    void messageBox(const QString &text) override
    {
        // Only the first message is kept, so the answer reports the earliest failure.
        if (message.isEmpty())
            message = text;
    }
    QString message;
};

// The packed H:M:S text of a number of seconds; no value above the limit.
std::optional<QString> packedHms(double seconds)
{
    ShortText text;
    // A failed conversion becomes nullopt, which value() reports as Msg::Overflow.
    if (!appendSecToHms(text, seconds))
        return std::nullopt;
    return text.view().toString();
}

// A value as the calculator holds it: a packed H:M:S text and a sign.
struct Value {
    QString packed;
    // The sign is kept apart from the packed text, which carries none.
    int sign = 1;
};

// The display form without the blanks that pad it and without its empty parts:
// 1°30’00.00”, 45’00.00”, 5.00”.
QString compactDisplay(const QString &packed)
{
    ShortText display;
    // After the blanks go, a display whose hours were blank starts with the degree mark, and that
    // mark is dropped. A minute mark that then leads is dropped the same way.
    appendHmsDisplay(display, RightAlign(packed, WidthHms));
    QString d = display.view().toString();
    d.remove(QLatin1Char(' '));
    if (d.startsWith(QChar(0x00B0)))
        d.remove(0, 1);
    if (d.startsWith(QChar(0x2019)))
        d.remove(0, 1);
    return d;
}

QString countText(double v)
{
    // Up to 15 significant digits with no trailing zeros: 2.5 gives "2.5" and 3 gives "3".
    return QString::number(v, 'g', 15);
}

// An operand the calculator cannot hold, in the display's marks all the same.
QString beyondLimit(double seconds)
{
    // For 400000 s: h is 111, m is floor(400/60) = 6, and 40 s remain, giving "111°06’40.00”".
    const double h = std::floor(seconds / 3600);
    const double m = std::floor((seconds - h * 3600) / 60);
    return QStringLiteral("%1°%2’%3”")
        .arg(h, 0, 'f', 0)
        .arg(m, 2, 'f', 0, QLatin1Char('0'))
        .arg(seconds - h * 3600 - m * 60, 5, 'f', 2, QLatin1Char('0'));
}

class Evaluator
{
public:
    // catcher_ is declared before c_, so it is constructed before the calculator takes it as its
    // services. The calculator's messages are caught there, not shown.
    explicit Evaluator(const Query &q) : q_(q), c_(catcher_) { startCalculator(c_, ModeNo::Auto); }

    QueryAnswer answer()
    {
        QueryAnswer a;
        const std::optional<Value> v = value(q_.root);
        // The reading is built even on failure. A failed answer still shows the query as read,
        // with the first caught message as its result.
        a.reading = reading(q_.root, false);
        if (!v) {
            a.failed = true;
            a.result = catcher_.message;
            return a;
        }
        const QString view = RightAlign(v->packed, WidthHms);
        // A zero result never shows a minus sign, whatever the sign says.
        const bool negative = v->sign < 0 && hmsSeconds(view) != 0;
        a.result = (negative ? QStringLiteral("-") : QString()) + compactDisplay(v->packed);
        a.reading += QStringLiteral(" = ") + a.result;
        a.clock = clockText(view, negative);
        return a;
    }

private:
    std::optional<Value> value(int index)
    {
        // Operands are evaluated left before right, so the first caught message comes from the
        // leftmost failing part.
        const QueryNode &n = q_.nodes[size_t(index)];
        switch (n.kind) {
        case QueryNode::Operand: {
            std::optional<QString> packed = packedHms(n.seconds);
            if (!packed) {
                // An operand beyond the limit fails with the same message as an overflowing
                // operation.
                catcher_.messageBox(Msg::Overflow);
                return std::nullopt;
            }
            return Value{*packed, 1};
        }
        case QueryNode::Negate: {
            std::optional<Value> v = value(n.left);
            if (v)
                v->sign = -v->sign;
            return v;
        }
        case QueryNode::Binary: {
            const std::optional<Value> a = value(n.left);
            if (!a)
                return std::nullopt;
            const std::optional<Value> b = value(n.right);
            if (!b)
                return std::nullopt;
            ShortText out;
            // Every operation runs in Auto mode, whatever state the previous Calc_Exec left
            // behind.
            c_.st.Mode = ModeNo::Auto;
            Calc_Exec(c_, n.op, a->packed, b->packed, a->sign, b->sign, out);
            // Calc_Exec reports trouble only through the catcher. Any caught message ends the
            // evaluation.
            if (!catcher_.message.isEmpty())
                return std::nullopt;
            return Value{out.view().toString(), c_.st.ResultSign};
        }
        }
        return std::nullopt;
    }

    // The query as read, grouped where the grouping differs from keying it left to right.
    QString reading(int index, bool countContext) const
    {
        // With countContext true, a plain number reads as a count; otherwise it reads as a
        // duration.
        const QueryNode &n = q_.nodes[size_t(index)];
        switch (n.kind) {
        case QueryNode::Operand: {
            // As the calculator holds it: a count with more than two decimals is rounded too.
            const std::optional<QString> packed = packedHms(n.seconds);
            // In "1h × 2", the 2 reads as "2" and the 1h as its compact display.
            if (n.count && countContext)
                return countText(packed ? hmsSeconds(RightAlign(*packed, WidthHms)) : n.seconds);
            return packed ? compactDisplay(*packed) : beyondLimit(n.seconds);
        }
        case QueryNode::Negate: {
            const QString inner = reading(n.left, countContext);
            // Only a binary operand is parenthesized: "-(1h + 5m)" keeps its parentheses, while
            // "-(30m)" reads as "-30’00.00”".
            const bool group = q_.nodes[size_t(n.left)].kind == QueryNode::Binary;
            return QStringLiteral("-") + (group ? QStringLiteral("(") + inner + QStringLiteral(")") : inner);
        }
        case QueryNode::Binary: {
            // Indexed by the op value, so the table relies on Add, Sub, Mul and Div taking 1 to 4
            // in that order.
            static const QString marks[] = {QString(), QStringLiteral(" + "), QStringLiteral(" - "),
                                            QStringLiteral(" × "), QStringLiteral(" ÷ ")};
            const bool product = n.op == Op::Mul || n.op == Op::Div;
            // A plain number is a count where it multiplies or divides, or where it is added
            // only to counts; added to a duration it is seconds.
            const bool counts = product || (!hasDuration(n.left) && !hasDuration(n.right));
            const QueryNode &l = q_.nodes[size_t(n.left)];
            // Grouped where keying left to right would group otherwise (any operation on the
            // right), and where the usual precedence would (a sum on the left of × or ÷): the
            // reading then means the same both ways.
            const bool groupLeft = product && l.kind == QueryNode::Binary && (l.op == Op::Add || l.op == Op::Sub);
            // Any operation on the right is grouped: "1h + 30m × 2" reads "1°00’00.00” +
            // (30’00.00” × 2)". The calculator, keyed left to right, would otherwise compute (1h +
            // 30m) × 2.
            const bool groupRight = q_.nodes[size_t(n.right)].kind == QueryNode::Binary;
            return grouped(reading(n.left, counts), groupLeft) + marks[n.op]
                   + grouped(reading(n.right, counts), groupRight);
        }
        }
        return {};
    }

    bool hasDuration(int index) const
    {
        // True when any operand below this node has a unit.
        const QueryNode &n = q_.nodes[size_t(index)];
        switch (n.kind) {
        case QueryNode::Operand: return !n.count;
        case QueryNode::Negate: return hasDuration(n.left);
        case QueryNode::Binary: return hasDuration(n.left) || hasDuration(n.right);
        }
        return false;
    }

    static QString grouped(const QString &text, bool group)
    {
        return group ? QStringLiteral("(") + text + QStringLiteral(")") : text;
    }

    // H:MM:SS, the hundredths only when they are not zero.
    static QString clockText(const QString &view, bool negative)
    {
        // Fields are cut by position from the right-aligned view: hours are everything before the
        // last 7 characters, minutes the 2 after them, seconds the last 5. For 1 h, 2 min and 5.5
        // s this gives "1:02:05.50".
        const int h = int(Val(view.left(WidthHms - 7)));
        const int m = int(Val(view.mid(WidthHms - 7, 2)));
        const double s = Val(view.right(5));
        const int whole = int(s);
        const int hundredths = int(std::lround((s - whole) * 100));
        QString t = QStringLiteral("%1%2:%3:%4")
                        .arg(negative ? QStringLiteral("-") : QString())
                        .arg(h)
                        .arg(m, 2, 10, QLatin1Char('0'))
                        .arg(whole, 2, 10, QLatin1Char('0'));
        if (hundredths != 0)
            t += QStringLiteral(".%1").arg(hundredths, 2, 10, QLatin1Char('0'));
        return t;
    }

    // A reference: the Query must outlive the Evaluator, as it does within evaluateQuery.
    const Query &q_;
    MessageCatcher catcher_;
    Calculator c_;
};

} // namespace

std::optional<Query> readQuery(QStringView text)
{
    // Texts longer than QueryCap are refused before any parsing, which bounds the parser's work.
    if (text.size() > QueryCap)
        return std::nullopt;
    return Parser(text).parse();
}

QueryAnswer evaluateQuery(const Query &query)
{
    return Evaluator(query).answer();
}

std::optional<QueryAnswer> answerQuery(QStringView text)
{
    // Gives nullopt only when the text is not a query. A query whose calculation fails still
    // yields an answer, with failed set.
    const std::optional<Query> q = readQuery(text);
    if (!q)
        return std::nullopt;
    return evaluateQuery(*q);
}

} // namespace vantoro
