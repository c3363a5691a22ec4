#include "engine/exact_decimal.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>

#include "engine/powers_of_ten.h"
#include "engine/zero_runs.h"

namespace qalcor::engine {

namespace {

constexpr std::uint64_t kMost = std::numeric_limits<std::uint64_t>::max();
// Beyond these the double is infinite or zero whatever the digits.
constexpr std::int64_t kLargestExponent = 400;
constexpr std::int64_t kSmallestExponent = -450;

constexpr const auto& kPowersOfTen = powersOfTen<std::uint64_t, 20>;

// digits * 10^exponent with the trailing zeros moved into the exponent; nullopt where the
// exponent leaves the range that matters.
std::optional<ExactDecimal> normalized(std::uint64_t digits, std::int64_t exponent, bool negative) {
    if (digits == 0) return ExactDecimal{0, 0, negative};
    while (digits % 10 == 0) {
        digits /= 10;
        ++exponent;
    }
    if (exponent > kLargestExponent || exponent < kSmallestExponent) return std::nullopt;
    return ExactDecimal{digits, static_cast<std::int32_t>(exponent), negative};
}

// digits * 10^shift, or false where it does not fit.
bool scaleUp(std::uint64_t& digits, std::int64_t shift) {
    if (shift >= static_cast<std::int64_t>(kPowersOfTen.size())) return digits == 0;
    const std::uint64_t power = kPowersOfTen[static_cast<std::size_t>(shift)];
    if (digits > kMost / power) return false;
    digits *= power;
    return true;
}

// The digits of a and b over their common (smaller) exponent.
struct Aligned {
    std::uint64_t a = 0;
    std::uint64_t b = 0;
    std::int32_t exponent = 0;
};
std::optional<Aligned> aligned(const ExactDecimal& a, const ExactDecimal& b) {
    Aligned out{a.digits, b.digits, std::min(a.exponent, b.exponent)};
    if (!scaleUp(out.a, std::int64_t{a.exponent} - out.exponent) ||
        !scaleUp(out.b, std::int64_t{b.exponent} - out.exponent)) {
        return std::nullopt;
    }
    return out;
}

// x y mod m for x, y below m, by doubling: no integer wider than 64 bits, which not every
// compiler this builds with has.
std::uint64_t productModulo(std::uint64_t x, std::uint64_t y, std::uint64_t m) {
    auto add = [m](std::uint64_t p, std::uint64_t q) { return p >= m - q ? p - (m - q) : p + q; };
    std::uint64_t r = 0;
    for (; y != 0; y >>= 1) {
        if ((y & 1) != 0) r = add(r, x);
        x = add(x, x);
    }
    return r;
}

// 10^k mod m, by repeated squaring.
std::uint64_t powerOfTenModulo(std::uint64_t k, std::uint64_t m) {
    std::uint64_t r = 1 % m, base = 10 % m;
    for (; k != 0; k >>= 1) {
        if ((k & 1) != 0) r = productModulo(r, base, m);
        base = productModulo(base, base, m);
    }
    return r;
}

std::optional<ExactDecimal> sum(const ExactDecimal& a, const ExactDecimal& b) {
    const std::optional<Aligned> d = aligned(a, b);
    if (!d) return std::nullopt;
    if (a.negative == b.negative) {
        if (d->a > kMost - d->b) return std::nullopt;
        // Two zeros keep their common sign, as in the doubles.
        return normalized(d->a + d->b, d->exponent, a.negative);
    }
    // A difference that cancels to zero is +0, as in the doubles.
    if (d->a == d->b) return ExactDecimal{0, 0, false};
    return d->a > d->b ? normalized(d->a - d->b, d->exponent, a.negative)
                       : normalized(d->b - d->a, d->exponent, b.negative);
}

std::optional<ExactDecimal> product(const ExactDecimal& a, const ExactDecimal& b) {
    const bool negative = a.negative != b.negative;
    if (a.digits != 0 && b.digits > kMost / a.digits) return std::nullopt;
    return normalized(a.digits * b.digits, std::int64_t{a.exponent} + b.exponent, negative);
}

// Long division, one decimal digit at a time, until nothing is left over; nullopt where
// the quotient's digits would pass 19 first (1/3 never ends).
std::optional<ExactDecimal> quotient(const ExactDecimal& a, const ExactDecimal& b) {
    if (b.digits == 0) return std::nullopt;
    const bool negative = a.negative != b.negative;
    std::uint64_t q = a.digits / b.digits;
    std::uint64_t r = a.digits % b.digits;
    std::int64_t exponent = std::int64_t{a.exponent} - b.exponent;
    while (r != 0) {
        if (q > (kMost - 9) / 10 || r > kMost / 10) return std::nullopt;
        r *= 10;
        q = q * 10 + r / b.digits;
        r %= b.digits;
        --exponent;
    }
    return normalized(q, exponent, negative);
}

}  // namespace

std::optional<ExactDecimal> readExactDecimal(std::string_view text) {
    std::uint64_t digits = 0;
    std::int64_t exponent = 0;
    int significant = 0;
    std::uint64_t zeros = 0;  // trailing zeros not yet taken into the digits
    bool point = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '.') {
            if (point) break;
            point = true;
            continue;
        }
        const auto digit = static_cast<unsigned>(static_cast<unsigned char>(c) - '0');
        if (digit > 9) break;
        if (digit == 0) {
            // Kept apart: they count only if a nonzero digit follows.
            const std::size_t run = zerosFrom(text, i);
            zeros += run;
            if (point) exponent -= static_cast<std::int64_t>(run);
            i += run - 1;
            continue;
        }
        if (point) --exponent;
        if (digits != 0) {
            significant += static_cast<int>(std::min<std::uint64_t>(zeros, 16));
        }
        if (significant + 1 > 15) return std::nullopt;
        if (digits != 0 && !scaleUp(digits, static_cast<std::int64_t>(zeros))) return std::nullopt;
        digits = digits * 10 + digit;
        ++significant;
        zeros = 0;
    }
    // The zeros after the last nonzero digit: before the point they scale the number.
    if (digits == 0) return ExactDecimal{0, 0, false};
    return normalized(digits, exponent + static_cast<std::int64_t>(zeros), false);
}

std::optional<ExactDecimal> decimalOperation(char op, const ExactDecimal& a,
                                             const ExactDecimal& b) {
    switch (op) {
        case '+':
            return sum(a, b);
        case '-':
            return sum(a, negated(b));
        case '*':
            return product(a, b);
        case '/':
            return quotient(a, b);
        default:
            return std::nullopt;
    }
}

std::optional<ExactDecimal> decimalRemainder(const ExactDecimal& a, const ExactDecimal& b) {
    if (b.digits == 0) return std::nullopt;
    if (const std::optional<Aligned> d = aligned(a, b)) {
        return normalized(d->a % d->b, d->exponent, a.negative);
    }
    // Lined up, one of them passes 64 bits. If it is b, a is below it and its own remainder;
    // if it is a, A 10^k mod B comes from A mod B and 10^k mod B. Left to the doubles, a
    // divisor's rounding times a large quotient showed wrong digits (mod(98765432109876,
    // 0.123456) gave 0.05057827162426 for 0.047616).
    if (a.exponent < b.exponent) return a;
    const std::uint64_t shift = static_cast<std::uint64_t>(std::int64_t{a.exponent} - b.exponent);
    const std::uint64_t r =
        productModulo(a.digits % b.digits, powerOfTenModulo(shift, b.digits), b.digits);
    return normalized(r, b.exponent, a.negative);
}

std::optional<ExactDecimal> decimalPower(const ExactDecimal& a, const ExactDecimal& b) {
    if (b.negative || b.exponent < 0 || b.digits == 0) return std::nullopt;
    std::uint64_t n = b.digits;
    if (!scaleUp(n, b.exponent) || n > 64) return std::nullopt;
    ExactDecimal result = a;
    for (std::uint64_t i = 1; i < n; ++i) {
        const std::optional<ExactDecimal> next = product(result, a);
        if (!next) return std::nullopt;
        result = *next;
    }
    return result;
}

std::optional<CompactDecimal> compacted(const ExactDecimal& d) {
    // A compact form's whole number has no sign of zero: -0 (as in (-3)*0) keeps its own.
    if (d.digits == 0 && d.negative) return std::nullopt;
    std::uint64_t digits = d.digits;
    int decimals = -d.exponent;
    if (d.exponent > 0) {  // a whole number: its zeros go into the digits
        if (!scaleUp(digits, d.exponent)) return std::nullopt;
        decimals = 0;
    }
    if (decimals > kMostCompactDecimals || digits >= static_cast<std::uint64_t>(kCompactBound))
        return std::nullopt;
    const auto whole = static_cast<std::int64_t>(digits);
    return CompactDecimal{d.negative ? -whole : whole, decimals};
}

ExactDecimal expanded(const CompactDecimal& d) {
    const bool negative = d.whole < 0;
    const auto digits = static_cast<std::uint64_t>(negative ? -d.whole : d.whole);
    // Without its trailing zeros ('0.0000001000' is 1e-7): kept, they would cost digits
    // when it is lined up with a larger number, and decline operations that fit. Its
    // exponent, 0 to -22, is always in range.
    return *normalized(digits, -d.decimals, negative);
}

double nearestDouble(const ExactDecimal& d) {
    double value = 0.0;
    // Both factors exact in a double: one rounding, the right one.
    constexpr std::uint64_t kExactInDouble = std::uint64_t{1} << 53;
    if (d.digits < kExactInDouble && d.exponent >= -22 && d.exponent <= 22) {
        constexpr const auto& kPowers = powersOfTen<double, 23>;
        const auto digits = static_cast<double>(d.digits);
        value = d.exponent >= 0 ? digits * kPowers[static_cast<std::size_t>(d.exponent)]
                                : digits / kPowers[static_cast<std::size_t>(-d.exponent)];
    } else {
        // 20 digits, the "e" and a signed exponent of at most 11 characters.
        std::array<char, 40> text{};
        char* const last = text.data() + text.size();
        char* end = std::to_chars(text.data(), last - 12, d.digits).ptr;
        *end = 'e';
        end = std::to_chars(end + 1, last, d.exponent).ptr;
        // Out of range gives ERANGE and leaves value as it is: infinite or zero then.
        const std::from_chars_result read = std::from_chars(text.data(), end, value);
        if (read.ec == std::errc::result_out_of_range) {
            value = d.exponent > 0 ? std::numeric_limits<double>::infinity() : 0.0;
        }
    }
    return d.negative ? -value : value;
}

}  // namespace qalcor::engine
