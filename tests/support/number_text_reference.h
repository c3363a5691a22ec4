/*
 * Turns a finite double into display text. The digits come from the shortest to_chars form when
 * its 14th to 17th digits sit clear of a halfway point, and otherwise from a long expansion
 * rounded half up to 17 digits. numberToTextBefore then rounds half up to 13 digits and uses
 * exponent form for decimal exponents below -4 or from 13 up, and fixed form otherwise.
 */
#pragma once
// The display conversion as it was before the direct 13-digit conversion: the shortest
// text that reads back, rounded at the 14th digit, with the exact expansion where the
// shortest text cannot tell. Kept to check the direct conversion against, digit for digit.
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace qalcor::reference {

// digits holds the significant digits with no point and no terminator; exponent is the decimal
// exponent of digits[0].
struct DecimalDigits {
    std::array<char, 800> digits;
    int exponent = 0;
};

// Skips a '+' before the exponent, since from_chars rejects a leading plus. For example,
// "1.25e+03" gives the digits 125, exponent 3 and a count of 3.
inline int readScientific(const char* text, const char* end, DecimalDigits& d) {
    int count = 0;
    const char* p = text;
    for (; p < end && *p != 'e'; ++p) {
        if (*p != '.') d.digits[static_cast<std::size_t>(count++)] = *p;
    }
    std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), end, d.exponent);
    return count;
}

// A precision of p yields p+1 digits; the buffer fits the 791 digits of the longest request.
inline DecimalDigits scientificDigits(double magnitude, int precision) {
    std::array<char, 1100> buffer;
    const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude,
                                         std::chars_format::scientific, precision);
    (void)ec;
    DecimalDigits out;
    readScientific(buffer.data(), end, out);
    return out;
}

// Reads only digit `keep` and carries through nines. When every kept digit was 9, digits[0]
// becomes '1', the rest are already '0', and the exponent rises: 9995 kept at 3 becomes 100 with
// exponent plus one.
inline void roundHalfUp(DecimalDigits& d, int keep) {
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

// Index 17 being '5' followed by zeros may be an exact tie, so the value is expanded to 791
// digits, which is enough for a double's exact expansion.
inline DecimalDigits seventeenDigitsHalfUp(double magnitude) {
    DecimalDigits d = scientificDigits(magnitude, 24);
    const bool maybeTie =
        d.digits[17] == '5' &&
        std::all_of(d.digits.begin() + 18, d.digits.begin() + 25, [](char c) { return c == '0'; });
    if (maybeTie) d = scientificDigits(magnitude, 790);
    roundHalfUp(d, 17);
    return d;
}

// Pads to 17 digits and reads digits 14 to 17 as a number. A tail between 4985 and 5015, such as
// 5000, lies too near the 13-digit halfway point to trust, so the function returns false.
inline bool digitsFromShortest(double magnitude, DecimalDigits& d) {
    char buffer[40];
    const auto [end, ec] =
        std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific);
    (void)ec;
    const int count = readScientific(buffer, end, d);
    std::fill(d.digits.begin() + count, d.digits.begin() + 17, '0');
    int tail = 0;
    for (std::size_t i = 13; i < 17; ++i)
        tail = tail * 10 + (d.digits[i] - '0');
    return tail < 4985 || tail > 5015;
}

inline void appendTrimmed(std::string& out, const char* digits, int count) {
    while (count > 0 && digits[count - 1] == '0')
        --count;
    out.append(digits, static_cast<std::size_t>(count));
}

// For example, digits 1234 with exponent 20 give "1.234e+020", since the exponent always takes
// three digits.
inline void appendExponentForm(std::string& out, const DecimalDigits& d) {
    out.push_back(d.digits[0]);
    std::string fraction;
    appendTrimmed(fraction, d.digits.data() + 1, 12);
    if (!fraction.empty()) {
        out.push_back('.');
        out += fraction;
    }
    const int x = d.exponent;
    out.push_back('e');
    out.push_back(x < 0 ? '-' : '+');
    const int a = x < 0 ? -x : x;
    out.push_back(static_cast<char>('0' + a / 100));
    out.push_back(static_cast<char>('0' + a / 10 % 10));
    out.push_back(static_cast<char>('0' + a % 10));
}

// For example, exponent -3 with digits 125 gives "0." then two zeros, which reads "0.00125".
inline void appendFixedForm(std::string& out, const DecimalDigits& d) {
    const int x = d.exponent;
    if (x >= 0) {
        out.append(d.digits.data(), static_cast<std::size_t>(x) + 1);
        std::string fraction;
        appendTrimmed(fraction, d.digits.data() + x + 1, 12 - x);
        if (!fraction.empty()) out += "." + fraction;
        return;
    }
    out += "0.";
    out.append(static_cast<std::size_t>(-x - 1), '0');
    appendTrimmed(out, d.digits.data(), 13);
}

// The display text of a finite value.
inline std::string numberToTextBefore(double value) {
    if (value == 0.0) return "0";
    std::string out;
    if (value < 0) out.push_back('-');
    DecimalDigits d;
    const double magnitude = std::fabs(value);
    // Subnormals skip the shortest form and always take the long expansion.
    if (magnitude < std::numeric_limits<double>::min() || !digitsFromShortest(magnitude, d)) {
        d = seventeenDigitsHalfUp(magnitude);
    }
    roundHalfUp(d, 13);
    if (d.exponent < -4 || d.exponent >= 13) {
        appendExponentForm(out, d);
    } else {
        appendFixedForm(out, d);
    }
    return out;
}

}  // namespace qalcor::reference
