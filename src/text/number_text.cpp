#include "text/number_text.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <system_error>

namespace qalcor {

namespace {

// ---- numberToText -------------------------------------------------------

Text specialValueText(double value) {
    const auto bits = std::bit_cast<std::uint64_t>(value);
    const bool negative = (bits >> 63) != 0;
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    const std::uint64_t quietBit = std::uint64_t{1} << 51;
    const char* sign = negative ? "-" : "";
    if (fraction == 0) return negative ? "-1.#INF" : "1.#INF";
    if (negative && fraction == quietBit) return "-1.#IND";
    if (fraction & quietBit) return Text(sign) + "1.#QNAN";
    return Text(sign) + "1.#SNAN";
}

// Decimal digits of a magnitude, d0 being the digit of 10^exponent.
struct DecimalDigits {
    std::array<char, 800> digits;  // filled by whoever makes the digits
    int exponent = 0;
};

// Reads to_chars' scientific form (d.ddd…e±x) into d; returns how many digits it holds.
int readScientific(const char* text, const char* end, DecimalDigits& d) {
    int count = 0;
    const char* p = text;
    for (; p < end && *p != 'e'; ++p) {
        if (*p != '.') d.digits[static_cast<std::size_t>(count++)] = *p;
    }
    std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), end, d.exponent);
    return count;
}

DecimalDigits scientificDigits(double magnitude, int precision) {
    std::array<char, 1100> buffer;
    const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude,
                                         std::chars_format::scientific, precision);
    (void)ec;
    DecimalDigits out;
    readScientific(buffer.data(), end, out);
    return out;
}

// Keeps the first `keep` digits, adding one unit to the last of them, with its carry,
// when the next digit is 5 or more. Nines carried all the way become 1 and a higher
// exponent.
void roundHalfUp(DecimalDigits& d, int keep) {
    if (d.digits[static_cast<std::size_t>(keep)] < '5') return;
    int i = keep - 1;
    while (i >= 0 && d.digits[static_cast<std::size_t>(i)] == '9') {
        d.digits[static_cast<std::size_t>(i--)] = '0';
    }
    if (i >= 0) {
        ++d.digits[static_cast<std::size_t>(i)];
    } else {
        d.digits[0] = '1';
        ++d.exponent;
    }
}

// The digits of the exact value far enough to round at the 17th digit half up.
// Rounding at 25 digits can only hide an exact tie at the 18th digit, and only when
// digits 19 to 25 come out as zeros; then the exact expansion decides.
DecimalDigits seventeenDigitsHalfUp(double magnitude) {
    DecimalDigits d = scientificDigits(magnitude, 24);
    const bool maybeTie =
        d.digits[17] == '5' &&
        std::all_of(d.digits.begin() + 18, d.digits.begin() + 25, [](char c) { return c == '0'; });
    if (maybeTie) d = scientificDigits(magnitude, 790);
    roundHalfUp(d, 17);
    return d;
}

// The shortest text that reads back as a normal double lies within half a unit in the
// last place of it, at most 11 units of the 17th significant digit. Rounding that text at
// the 14th digit so gives the display digits, unless its 14th to 17th digits lie within
// reach of the midpoint 5000, where only the exact expansion can tell.
bool digitsFromShortest(double magnitude, DecimalDigits& d) {
    char buffer[40];
    const auto [end, ec] =
        std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific);
    (void)ec;
    const int count = readScientific(buffer, end, d);
    std::fill(d.digits.begin() + count, d.digits.begin() + 17, '0');
    int tail = 0;  // digits 14 to 17 as a number
    for (std::size_t i = 13; i < 17; ++i)
        tail = tail * 10 + (d.digits[i] - '0');
    return tail < 4985 || tail > 5015;
}

// Writes the display form of 13 significant digits, the first of them the digit of
// 10^exponent, at `out` (20 bytes at most); returns one past what it wrote.
char* writeDisplayForm(char* out, const char* digits, int exponent) {
    int count = 13;  // the digits up to the last that is not zero
    if (std::memcmp(digits + 5, "00000000", 8) == 0) count = 5;  // a short number: skip ahead
    while (count > 1 && digits[count - 1] == '0')
        --count;
    const auto copy = [&out](const char* from, int n) { out = std::copy(from, from + n, out); };
    if (exponent < -4 || exponent >= 13) {
        *out++ = digits[0];
        if (count > 1) {
            *out++ = '.';
            copy(digits + 1, count - 1);
        }
        const int a = exponent < 0 ? -exponent : exponent;
        *out++ = 'e';
        *out++ = exponent < 0 ? '-' : '+';
        *out++ = static_cast<char>('0' + a / 100);
        *out++ = static_cast<char>('0' + a / 10 % 10);
        *out++ = static_cast<char>('0' + a % 10);
    } else if (exponent >= 0) {
        copy(digits, exponent + 1);
        if (count > exponent + 1) {
            *out++ = '.';
            copy(digits + exponent + 1, count - exponent - 1);
        }
    } else {
        *out++ = '0';
        *out++ = '.';
        out = std::fill_n(out, -exponent - 1, '0');
        copy(digits, count);
    }
    return out;
}

#ifdef __SIZEOF_INT128__
__extension__ typedef unsigned __int128 Wide;

constexpr int kDirectPowers = 22;
constexpr auto kWidePowersOfTen = [] {
    std::array<Wide, kDirectPowers + 1> powers{};
    Wide power = 1;
    for (Wide& p : powers) {
        p = power;
        power *= 10;
    }
    return powers;
}();

constexpr auto kDigitPairs = [] {
    std::array<char, 200> pairs{};
    for (std::size_t i = 0; i < 100; ++i) {
        pairs[2 * i] = static_cast<char>('0' + i / 10);
        pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
    }
    return pairs;
}();

// The 13 decimal digits of `value`, two at a time in 32-bit arithmetic.
void writeThirteenDigits(std::uint64_t value, char* digits) {
    auto low = static_cast<std::uint32_t>(value % 100000000);   // digits 5 to 12
    auto high = static_cast<std::uint32_t>(value / 100000000);  // digits 0 to 4
    const auto pair = [](std::uint32_t v) { return &kDigitPairs[std::size_t{2} * (v % 100)]; };
    for (int i = 11; i >= 5; i -= 2, low /= 100)
        std::memcpy(digits + i, pair(low), 2);
    for (int i = 3; i >= 1; i -= 2, high /= 100)
        std::memcpy(digits + i, pair(high), 2);
    digits[0] = static_cast<char>('0' + high);
}

// The display digits straight from the double's bits, for magnitudes from about 1e-10 to
// 1e34 (false elsewhere). With the magnitude scaled by 10^p to 13 digits before the point,
// m 2^e 10^p = whole + rest / unit exactly in 128 bits. Rounding half up at the 17th digit
// and then at the 13th rounds up exactly when rest / unit is at least 0.49995 (digits 14 to
// 17 rounded half up reach 5000, or carry into the 13th), so one comparison of integers
// keeps the two-step rounding without writing the 17 digits.
bool directDigits(double magnitude, char* digits, int& exponentOut) {
    const auto bits = std::bit_cast<std::uint64_t>(magnitude);
    const int biased = static_cast<int>(bits >> 52);
    if (biased == 0) return false;  // subnormal
    const std::uint64_t m = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
    const int e = biased - 1075;
    // floor(log10(2^(biased - 1023))): the decimal exponent or one less.
    int exponent = ((biased - 1023) * 78913) >> 18;
    constexpr std::uint64_t kThirteenDigits = 10000000000000;
    for (;;) {
        const int p = 12 - exponent;
        if (p < -kDirectPowers || p > kDirectPowers) return false;
        Wide whole = 0, rest = 0, unit = 0;
        if (p >= 0) {
            // The magnitude is below 1e14 < 2^52, so e < 0, and m 10^p < 2^127.
            const Wide n = Wide{m} * kWidePowersOfTen[static_cast<std::size_t>(p)];
            const int shift = -e;
            whole = n >> shift;
            unit = Wide{1} << shift;
            rest = n & (unit - 1);
        } else {
            const Wide n = e >= 0 ? Wide{m} << e : Wide{m};
            unit = kWidePowersOfTen[static_cast<std::size_t>(-p)] << (e >= 0 ? 0 : -e);
            whole = n / unit;
            rest = n - whole * unit;
        }
        if (whole >= kThirteenDigits) {  // the estimate was one short
            ++exponent;
            continue;
        }
        auto kept = static_cast<std::uint64_t>(whole) + (rest * 20000 >= unit * 9999 ? 1 : 0);
        if (kept == kThirteenDigits) {
            kept /= 10;
            ++exponent;
        }
        writeThirteenDigits(kept, digits);
        exponentOut = exponent;
        return true;
    }
}
#else
bool directDigits(double, char*, int&) {
    return false;
}
#endif

// ---- textToNumber / textToInt ---------------------------------------------

std::size_t skipBlanks(TextView t, std::size_t at) {
    while (at < t.size() && isBlank(t[at]))
        ++at;
    return at;
}

constexpr long long kExponentCap = 5201;

}  // namespace

Text numberToText(double value) {
    if (!std::isfinite(value)) return specialValueText(value);
    if (value == 0.0) return "0";
    char text[24];
    char* out = text;
    if (value < 0) *out++ = '-';
    const double magnitude = std::fabs(value);
    // Whole numbers below 10^13, the answer of most typed entries, show as they are.
    if (magnitude < 1e13) {
        auto whole = static_cast<std::uint64_t>(magnitude);
        if (static_cast<double>(whole) == magnitude) {
            char reversed[13];
            int count = 0;
            do {
                reversed[count++] = static_cast<char>('0' + whole % 10);
                whole /= 10;
            } while (whole != 0);
            while (count > 0)
                *out++ = reversed[--count];
            return Text(text, out);
        }
    }
    char digits[13];
    int exponent = 0;
    if (!directDigits(magnitude, digits, exponent)) {
        DecimalDigits d;
        // Subnormals carry fewer digits than their shortest text suggests.
        if (magnitude < std::numeric_limits<double>::min() || !digitsFromShortest(magnitude, d)) {
            d = seventeenDigitsHalfUp(magnitude);
        }
        roundHalfUp(d, 13);
        std::copy_n(d.digits.begin(), 13, digits);
        exponent = d.exponent;
    }
    out = writeDisplayForm(out, digits, exponent);
    return Text(text, out);
}

Text exactNumberText(double value) {
    if (!std::isfinite(value)) return specialValueText(value);
    if (value == 0.0) return "0";
    char text[32];
    // A subnormal's shortest text can lie a hundredth away from it (5e-324 for
    // 4.940656458412e-324), and a text of few digits is read as the decimal it says; 17
    // digits lie within a unit of the 17th of any double.
    const auto [end, ec] =
        std::fabs(value) < std::numeric_limits<double>::min()
            ? std::to_chars(text, text + sizeof text, value, std::chars_format::scientific, 16)
            : std::to_chars(text, text + sizeof text, value);
    return ec == std::errc{} ? Text(text, end) : numberToText(value);
}

char foldedCharacter(unsigned char lead, unsigned char trail) {
    if (lead == 0xA3) return trail >= 0xA1 && trail <= 0xFE ? static_cast<char>(trail - 128) : 0;
    if (lead != 0xA1) return 0;
    switch (trail) {
        case 0xA1:  // ideographic space
            return ' ';
        case 0xA3:  // 。, typed for the decimal point
            return '.';
        case 0xA4:  // ·, the middle dot of products
        case 0xC1:  // ×
        case 0xEE:  // ☆
        case 0xEF:  // ★
            return '*';
        case 0xAB:  // ～ has its own code outside the A3 row
            return '~';
        case 0xC2:  // ÷
            return '/';
        case 0xBE:  // 【 and 】, what a Chinese layout types for [ and ]
            return '[';
        case 0xBF:
            return ']';
        default:
            return 0;
    }
}

std::optional<double> specialTextValue(TextView text) {
    constexpr std::uint64_t kSign = std::uint64_t{1} << 63;
    constexpr std::uint64_t kExponent = std::uint64_t{0x7FF} << 52;
    constexpr std::uint64_t kQuiet = std::uint64_t{1} << 51;
    const struct {
        TextView text;
        std::uint64_t bits;
    } forms[] = {
        {"1.#INF", kExponent},
        {"-1.#INF", kSign | kExponent},
        {"-1.#IND", kSign | kExponent | kQuiet},
        {"1.#QNAN", kExponent | kQuiet},
        {"-1.#QNAN", kSign | kExponent | kQuiet | 1},
        {"1.#SNAN", kExponent | 1},
        {"-1.#SNAN", kSign | kExponent | 1},
    };
    for (const auto& form : forms) {
        if (text == form.text) return std::bit_cast<double>(form.bits);
    }
    return std::nullopt;
}

Text foldFullWidth(TextView text) {
    Text out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (!isLeadByte(lead)) {
            out.push_back(text[i]);
            continue;
        }
        if (i + 1 >= text.size()) break;  // a lone lead byte at the end is dropped
        const auto trail = static_cast<unsigned char>(text[++i]);
        const char folded = foldedCharacter(lead, trail);
        if (folded != 0) {
            out.push_back(folded);
        } else {
            out.push_back(static_cast<char>(lead));
            out.push_back(static_cast<char>(trail));
        }
    }
    return out;
}

namespace {

// Up to 24 significant digits of a decimal, and the power of ten of the digit just after
// the last kept one.
struct DecimalMantissa {
    char significant[24];
    int kept = 0;
    long long pointShift = 0;
    bool seenDigit = false;
};

// Reads digits with at most one point from `at`; returns one past them.
std::size_t readMantissa(TextView t, std::size_t at, DecimalMantissa& m) {
    bool seenPoint = false;
    for (; at < t.size(); ++at) {
        const char c = t[at];
        if (c == '.' && !seenPoint) {
            seenPoint = true;
            continue;
        }
        if (!isDigit(c)) break;
        m.seenDigit = true;
        if (m.kept == 0 && c == '0') {
            m.pointShift -= seenPoint ? 1 : 0;  // a leading zero counts only after the point
        } else if (m.kept < 24) {
            m.significant[m.kept++] = c;
            m.pointShift -= seenPoint ? 1 : 0;
        } else if (!seenPoint) {
            ++m.pointShift;  // ignored digits still count for the magnitude
        }
    }
    return at;
}

// The exponent written after the mantissa ("e", "E", "d" or "D", a sign, digits), capped;
// 0 when there is none.
long long readExponent(TextView t, std::size_t at) {
    if (at >= t.size() || (t[at] != 'e' && t[at] != 'E' && t[at] != 'd' && t[at] != 'D')) {
        return 0;
    }
    std::size_t e = at + 1;
    bool negative = false;
    if (e < t.size() && (t[e] == '+' || t[e] == '-')) negative = t[e++] == '-';
    long long exponent = 0;
    for (; e < t.size() && isDigit(t[e]); ++e)
        exponent = std::min(exponent * 10 + (t[e] - '0'), kExponentCap + 1);
    exponent = std::min(exponent, kExponentCap);
    return negative ? -exponent : exponent;
}

// digits x 10^scale, correctly rounded; beyond the range infinity or zero.
double scaledDigits(const DecimalMantissa& m, long long scale) {
    char buffer[64];
    std::memcpy(buffer, m.significant, static_cast<std::size_t>(m.kept));
    char* p = buffer + m.kept;
    *p++ = 'e';
    const auto [end, ec] = std::to_chars(p, buffer + sizeof buffer, scale);
    (void)ec;
    double magnitude = 0.0;
    const auto parsed = std::from_chars(buffer, end, magnitude, std::chars_format::scientific);
    if (parsed.ec == std::errc::result_out_of_range) {
        // Too small rounds to zero, too large is infinite: decide by the magnitude's exponent.
        magnitude = (scale + m.kept > 0) ? std::numeric_limits<double>::infinity() : 0.0;
    }
    return magnitude;
}

}  // namespace

double parseDecimalPrefix(TextView t) {
    std::size_t at = skipBlanks(t, 0);
    bool negative = false;
    if (at < t.size() && (t[at] == '+' || t[at] == '-')) negative = t[at++] == '-';
    DecimalMantissa m;
    at = readMantissa(t, at, m);
    if (!m.seenDigit) return 0.0;
    const long long exponent = readExponent(t, at);
    if (m.kept == 0) return negative ? -0.0 : 0.0;
    const double magnitude = scaledDigits(m, m.pointShift + exponent);
    return negative ? -magnitude : magnitude;
}

double textToNumber(TextView text) {
    return parseDecimalPrefix(foldFullWidth(text));
}

std::int32_t textToInt(TextView text) {
    const Text t = foldFullWidth(text);
    std::size_t at = skipBlanks(t, 0);
    bool negative = false;
    if (at < t.size() && (t[at] == '+' || t[at] == '-')) negative = t[at++] == '-';
    std::uint32_t value = 0;
    for (; at < t.size() && isDigit(t[at]); ++at) {
        value = value * 10u + static_cast<std::uint32_t>(t[at] - '0');
    }
    if (negative) value = 0u - value;
    return static_cast<std::int32_t>(value);
}

std::int32_t truncateToInt(double value) {
    if (std::isnan(value)) return 0;
    const double t = std::trunc(value);
    if (t >= 2147483647.0) return std::numeric_limits<std::int32_t>::max();
    if (t <= -2147483648.0) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(t);
}

}  // namespace qalcor
