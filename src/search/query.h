// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A search query read as a duration calculation and answered with the calculator's own
// operations. Pure: text in, operations out, then the answer; nothing here logs or reports.
#include <QString>
#include <QStringView>
#include <optional>
#include <vector>

namespace vantoro {

// Queries longer than this get no answer: a search box sends every key typed.
constexpr qsizetype QueryCap = 200;

// The operations a query stands for, as a tree: operands and the four operators of the
// calculator, with the usual precedence and parentheses already applied.
struct QueryNode {
    enum Kind { Operand, Binary, Negate } kind = Operand;
    double seconds = 0; // Operand: its magnitude in seconds
    bool count = false; // Operand: a plain number (a count, or seconds where it is added)
    int op = 0;         // Binary: the calculator's operator number (Op::Add ... Op::Div)
    int left = -1;      // Binary: left operand; Negate: the negated node
    int right = -1;     // Binary: right operand
};

struct Query {
    std::vector<QueryNode> nodes;
    int root = -1;
};

// The operations of a query that is plainly a duration calculation: at least one duration
// and one operator. A lone time, a date, a phone number, plain numbers and words give none.
std::optional<Query> readQuery(QStringView text);

struct QueryAnswer {
    QString reading;     // how it was read, in the display form: 1°30’00.00” + 45’00.00” = 2°15’00.00”
    QString result;      // the result in the display form with its sign, or the calculator's message
    QString clock;       // the result as a plain clock text (2:15:00, -0:30:00.50); empty with a message
    bool failed = false; // overflow or division by zero: result holds the message
};

// The answer the calculator gives, each operation through its own arithmetic in H:M:S mode.
QueryAnswer evaluateQuery(const Query &query);

// readQuery, then evaluateQuery.
std::optional<QueryAnswer> answerQuery(QStringView text);

} // namespace vantoro
