#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <system_error>

#include "engine/expression_lexicon.h"
#include "engine/expression_parse.h"
#include "engine/powers_of_ten.h"
#include "engine/zero_runs.h"

namespace qalcor::engine {

namespace {
// Up to 15 significant digits and 22 decimals: the digits as an integer and the power of
// ten are both exact doubles, so one division rounds correctly (Clinger's fast path).
constexpr const auto& kPowersOfTen = powersOfTen<double, 23>;
static_assert(kPowersOfTen[22] == 1e22);  // every one exact

// A literal beyond the fast path, to the nearest double; out of range, infinite where it
// has a digit that is not zero before the point, else 0.
double readLongLiteral(std::string_view literal, bool wholeDigit) {
    double value = 0.0;
    const auto [end, ec] = std::from_chars(literal.data(), literal.data() + literal.size(), value,
                                           std::chars_format::fixed);
    (void)end;
    if (ec == std::errc::result_out_of_range) {
        return wholeDigit ? std::numeric_limits<double>::infinity() : 0.0;
    }
    return value;
}

// The largest double has 309 digits before the point.
constexpr int kMostWholeDigits = 309;

// The zeros that the literal starts with: most literals, none.
int leadingZeros(std::string_view literal) {
    const auto nonzero =
        std::find_if(literal.begin(), literal.end(), [](char c) { return c != '0'; });
    return static_cast<int>(std::min<std::ptrdiff_t>(nonzero - literal.begin(), INT_MAX));
}

// A literal beyond the fast path, of `count` digits, `decimals` of them after the point and
// `significant` from the first that is not zero (exact while small): its value, and in
// `decimals` kLongLiteral or kNoExactDecimal.
double readBeyondFastPath(std::string_view literal, int count, int significant, int& decimals) {
    // The digits before the point from the first that is not zero: the zeros stop at the
    // point, so a literal of none has no digit there either.
    const int whole = count - decimals;
    const int wholeDigits = whole > 0 ? whole - leadingZeros(literal) : 0;
    // All digits that are not zero lie after the point, the first of them `place` decimals
    // in (while significant is small, the digits cannot have wrapped to 0).
    const int place = significant > 0 && significant <= 17 ? decimals - significant + 1 : 0;
    decimals = place > 450 ? kNoExactDecimal : kLongLiteral;
    if (significant == 0) return 0.0;  // zeros only, as a "0e-999" writes them
    // 10^309 or more is beyond the largest double, and beyond the 325th decimal the value
    // lies below half the smallest: neither reads its digits a second time (pasted runs of
    // exponent forms wrote thousands of such literals).
    if (wholeDigits > kMostWholeDigits) return std::numeric_limits<double>::infinity();
    if (place > 325) return 0.0;
    return readLongLiteral(literal, wholeDigits > 0);
}

}  // namespace

std::size_t readLiteral(std::string_view text, std::size_t begin, double& value, int& decimals) {
    // The fast path in the same pass as the scan. The counts only grow, so the fast path
    // applies when they end within its bounds; the digits wrap only long after the 16th
    // significant one, when they are no longer used.
    std::uint64_t digits = 0;
    int significant = 0, count = 0;
    decimals = 0;
    bool point = false;
    std::size_t i = begin;
    // Leading zeros, on either side of the point, leave the digits at 0: they only count.
    if (i < text.size() && (text[i] == '0' || text[i] == '.')) {
        std::size_t run = zerosFrom(text, i);
        count += static_cast<int>(run);
        i += run;
        if (i < text.size() && text[i] == '.') {
            point = true;
            run = zerosFrom(text, ++i);
            count += static_cast<int>(run);
            decimals += static_cast<int>(run);
            i += run;
        }
    }
    for (; i < text.size(); ++i) {
        const unsigned digit = static_cast<unsigned char>(text[i]) - unsigned{'0'};
        if (digit > 9) {
            if (text[i] != '.') break;
            if (point) return std::string_view::npos;  // '1.2.3' is no number
            point = true;
            continue;
        }
        digits = digits * 10 + digit;
        significant += digits != 0 ? 1 : 0;  // leading zeros are not significant
        decimals += point ? 1 : 0;
        ++count;
    }
    if (count == 0) {
        value = 0.0;  // "." alone is zero (and decimals is still 0)
    } else if (significant <= 15 && decimals <= 22) {
        value = static_cast<double>(digits) / kPowersOfTen[static_cast<std::size_t>(decimals)];
    } else {
        value = readBeyondFastPath(text.substr(begin, i - begin), count, significant, decimals);
    }
    return i;
}

// literal := digits [ '.' digits ], either part may be empty: read to the nearest double.
// The syntax check refuses a run with a second point, so none reaches here.
double ParseNumber(std::string_view literal) {
    double value = 0.0;
    int decimals = 0;
    readLiteral(literal, 0, value, decimals);
    return value;
}

void ExpressionEvaluator::SetText(std::string_view text) {
    text_.assign(text.data(), text.size());
    compiled_ = false;
}

}  // namespace qalcor::engine
