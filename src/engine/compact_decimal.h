#pragma once
// A compact decimal is whole / 10^decimals with |whole| below 2^50 and decimals from 0 to
// 22: its double (one rounding of the quotient of two exact doubles) gives the whole number
// back, so a number token's double alone carries it. Most numbers typed, and most made from
// them, are; their sums, differences and products are worked out here, inline, since the
// compilation does it for nearly every entry with an operator between two numbers.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>

#include "engine/powers_of_ten.h"

namespace qalcor::engine {

inline constexpr int kMostCompactDecimals = 22;
inline constexpr std::int64_t kCompactBound = std::int64_t{1} << 50;

struct CompactDecimal {
    std::int64_t whole;
    int decimals;
};

namespace detail {
inline constexpr const auto& kCompactScales = powersOfTen<double, kMostCompactDecimals + 1>;
inline constexpr const auto& kWholeScales = powersOfTen<std::int64_t, 19>;

inline bool multiplied(std::int64_t a, std::int64_t b, std::int64_t& out) {
#if defined(__GNUC__)
    return !__builtin_mul_overflow(a, b, &out);
#else
    constexpr std::int64_t kMost = std::numeric_limits<std::int64_t>::max();
    const std::int64_t size = a < 0 ? -a : a;  // |a| < 2^50 here
    if (a != 0 && (b > kMost / size || b < -(kMost / size))) return false;
    out = a * b;
    return true;
#endif
}
}  // namespace detail

inline double compactValue(const CompactDecimal& d) {
    return static_cast<double>(d.whole) /
           detail::kCompactScales[static_cast<std::size_t>(d.decimals)];
}

// The compact decimal whose double is `value`: the scaled value lies within a quarter of
// its whole number, below 2^50, where adding and taking away 1.5 * 2^52 rounds it to that
// whole number (the doubles there are a unit apart).
inline CompactDecimal compactOf(double value, int decimals) {
    const double scaled = value * detail::kCompactScales[static_cast<std::size_t>(decimals)];
    constexpr double kRounder = 0x1.8p52;
    return {static_cast<std::int64_t>((scaled + kRounder) - kRounder), decimals};
}

// a op b for op one of + - *, where the result is compact; nullopt otherwise.
inline std::optional<CompactDecimal> compactOperation(char op, const CompactDecimal& a,
                                                      const CompactDecimal& b) {
    std::int64_t whole = 0;
    int decimals = 0;
    if (op == '*') {
        if (!detail::multiplied(a.whole, b.whole, whole)) return std::nullopt;
        // A zero of negative sign stays to the general form, which keeps it, as doubles do.
        if (whole == 0 && (a.whole < 0) != (b.whole < 0)) return std::nullopt;
        decimals = a.decimals + b.decimals;
    } else {
        // Over the larger count of decimals; below 2^62 each, the sum cannot overflow.
        decimals = std::max(a.decimals, b.decimals);
        const auto scale = [decimals](const CompactDecimal& d, std::int64_t& out) {
            const std::size_t shift = static_cast<std::size_t>(decimals - d.decimals);
            constexpr std::int64_t kBound = std::int64_t{1} << 62;
            return shift < detail::kWholeScales.size() &&
                   detail::multiplied(d.whole, detail::kWholeScales[shift], out) && out < kBound &&
                   out > -kBound;
        };
        std::int64_t x = 0, y = 0;
        if (!scale(a, x) || !scale(b, y)) return std::nullopt;
        whole = op == '+' ? x + y : x - y;
    }
    // |whole| < 2^50 in one comparison: the shifted value is below 2^51 - 1 only then.
    constexpr auto kSpan = static_cast<std::uint64_t>(2 * kCompactBound - 2);
    if (decimals > kMostCompactDecimals ||
        static_cast<std::uint64_t>(whole) + static_cast<std::uint64_t>(kCompactBound - 1) > kSpan)
        return std::nullopt;
    return CompactDecimal{whole, decimals};
}

}  // namespace qalcor::engine
