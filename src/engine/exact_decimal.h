#pragma once
// Decimal numbers held exactly, for the parts of an entry that are sums, differences,
// products, quotients, remainders and whole powers of the numbers typed: 1.001-1 is 0.001
// and 0.1+0.2-0.3 is 0, where doubles, which hold neither 1.001 nor 0.1 exactly, would
// show 0.0009999999999999 and 5.551115123126e-017.
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/compact_decimal.h"

namespace qalcor::engine {

// (-1)^negative * digits * 10^exponent, with no trailing zero in digits (0 is 0 * 10^0).
// No member initializers: an array of them is scratch room, written before it is read.
struct ExactDecimal {
    std::uint64_t digits;
    std::int32_t exponent;
    bool negative;
    friend bool operator==(const ExactDecimal&, const ExactDecimal&) = default;
};

// What the literal reader says of a literal beyond a compact decimal: read it exactly when
// folding, or never, its exact decimal lying beyond the range the folding works in.
inline constexpr int kLongLiteral = -1;
inline constexpr int kNoExactDecimal = -2;

// The literal at the start of `text` (digits and at most one point), when it has at most
// 15 significant digits. A longer one is taken as the double it reads as: such texts are
// mostly stored values written out to the 17 digits that give their double back
// (1/3 as 0.3333333333333333), not decimals anybody typed.
std::optional<ExactDecimal> readExactDecimal(std::string_view text);

// a op b for op one of + - * /, exactly; nullopt where the result does not fit 19 digits,
// its exponent would leave the doubles' range, or the quotient has no finite decimal form
// (or divides by zero: that is the evaluation's to report).
std::optional<ExactDecimal> decimalOperation(char op, const ExactDecimal& a, const ExactDecimal& b);
// a mod b with the quotient truncated and the sign of a, as the engine's mod, however
// far apart their exponents; nullopt for b = 0.
std::optional<ExactDecimal> decimalRemainder(const ExactDecimal& a, const ExactDecimal& b);
// a^b for a whole b from 1 to 64; nullopt otherwise or beyond 19 digits.
std::optional<ExactDecimal> decimalPower(const ExactDecimal& a, const ExactDecimal& b);

// The double nearest to d.
double nearestDouble(const ExactDecimal& d);

// d as a compact decimal, where it is one.
std::optional<CompactDecimal> compacted(const ExactDecimal& d);
ExactDecimal expanded(const CompactDecimal& d);

inline ExactDecimal negated(ExactDecimal d) {
    d.negative = !d.negative;
    return d;
}

}  // namespace qalcor::engine
