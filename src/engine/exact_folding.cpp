#include "engine/exact_folding.h"

#include <array>
#include <cmath>

#include "engine/expression_lexicon.h"
#include "engine/function_table.h"

namespace qalcor::engine {

namespace {

// The operators whose results of compact decimals are worked out inline.
constexpr auto kCompactOperators = [] {
    std::array<bool, 256> table{};
    table['+'] = table['-'] = table['*'] = true;
    return table;
}();

bool isCompact(const Token& t) {
    return t.kind == Token::Number &&
           static_cast<std::uint32_t>(t.func) <= std::uint32_t{kMostCompactDecimals};
}

std::optional<ExactDecimal> exactly(const Token& t, const ExactDecimal& a, const ExactDecimal& b) {
    if (t.kind == Token::Operator) return decimalOperation(t.op, a, b);
    switch (functionByCode(t.func).exact) {
        case ExactForm::Remainder:
            return decimalRemainder(a, b);
        case ExactForm::Power:
            return decimalPower(a, b);
        case ExactForm::None:
            break;
    }
    return std::nullopt;
}

}  // namespace

Token* ExactFolder::foldSequence(Token* end) {
    // Every fold takes only the tokens just before it, so one pass does, writing behind
    // what it reads. An accepted sequence may still lack an operand ('[]*1' is '1 *',
    // '()+()' is '+'): the first two tokens stay where they are, so that no fold looks
    // before the sequence's start.
    if (end - begin_ < 2) return end;
    Token* from = begin_ + 2;
    while (from != end && !kTakesTwo[static_cast<unsigned char>(from->op)])
        ++from;  // the values before the first operator stay where they are
    Token* out = from;
    for (const Token* in = from; in != end; ++in) {
        // Both operands are numbers, negated or not, only where the last one is.
        const bool folded = kTakesTwo[static_cast<unsigned char>(in->op)] &&
                            (out[-1].kind == Token::Number || out[-1].op == '~') &&
                            (foldCompact(*in, out) || foldExact(*in, out));
        if (!folded) *out++ = *in;
    }
    return out;
}

// Where the operator `t` and its operands, which end at `end`, make an exact decimal,
// they are replaced by its number and `end` moves back. The common case first: two compact
// numbers and + - or *.
bool ExactFolder::foldCompact(const Token& t, Token*& end) const {
    if (!kCompactOperators[static_cast<unsigned char>(t.op)]) return false;
    const Token& right = end[-1];
    if (&right == begin_) return false;  // a malformed sequence: nothing before it
    Token& left = end[-2];
    if (!isCompact(left) || !isCompact(right)) return false;
    const std::optional<CompactDecimal> r = compactOperation(t.op, compactOf(left.value, left.func),
                                                             compactOf(right.value, right.func));
    if (!r) return false;
    left.func = r->decimals;  // left stays a number
    left.value = compactValue(*r);
    --end;
    return true;
}

bool ExactFolder::foldExact(const Token& t, Token*& end) {
    Token* start = end;
    ExactDecimal b{}, a{};
    if (!exactOperandBefore(start, b) || !exactOperandBefore(start, a)) return false;
    const std::optional<ExactDecimal> r = exactly(t, a, b);
    if (!r) return false;
    const double value = nearestDouble(*r);
    if (!std::isfinite(value)) return false;
    // The operands were the last numbers worked out, if any: their rooms are free again.
    for (const Token* used = end; used != start;) {
        --used;
        if (used_ > 0 && used->kind == Token::Number && used->func == -used_) --used_;
    }
    *start = Token{Token::Number, 0, referenceTo(*r), value};
    end = start + 1;
    return true;
}

// What a number worked out refers to: its compact form, a room, or nothing.
std::int32_t ExactFolder::referenceTo(const ExactDecimal& r) {
    if (const std::optional<CompactDecimal> c = compacted(r)) return c->decimals;
    // Without room the number is kept as its double: later steps then round as usual.
    if (used_ == kFoldedRooms) return kNoDecimal;
    rooms_[static_cast<std::size_t>(used_++)] = r;
    return -used_;
}

std::optional<ExactDecimal> ExactFolder::decimalOf(const Token& t) const {
    if (t.func == kNoDecimal) return std::nullopt;
    if (t.func < 0) return rooms_[static_cast<std::size_t>(-t.func - 1)];
    if (t.func <= kMostCompactDecimals) return expanded(compactOf(t.value, t.func));
    return readExactDecimal(text_.substr(static_cast<std::size_t>(t.func - kLiteralAt)));
}

// The exact decimal of the operand that ends at `end`, a number, negated any number of
// times or not at all; moves `end` to where it starts.
bool ExactFolder::exactOperandBefore(Token*& end, ExactDecimal& d) const {
    Token* at = end;
    bool negate = false;  // '-(-0.5)' negates twice
    for (; at != begin_ && at[-1].kind == Token::Operator && at[-1].op == '~'; --at)
        negate = !negate;
    if (at == begin_ || at[-1].kind != Token::Number) return false;
    --at;
    const std::optional<ExactDecimal> e = decimalOf(*at);
    if (!e) return false;
    d = negate ? negated(*e) : *e;
    end = at;
    return true;
}

}  // namespace qalcor::engine
