#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <system_error>

#include "engine/expression_lexicon.h"
#include "engine/expression_parse.h"

namespace qalcor::engine {

int MatchName(std::string_view text, std::size_t& position, std::string_view name) {
    if (text.substr(position, name.size()) != name) return 0;
    position += name.size();
    return 1;
}

// literal := digits [ '.' digits ], either part may be empty: read to the nearest double.
// The syntax check refuses a run with a second point, so none reaches here.
double ParseNumber(std::string_view literal) {
    // Up to 15 significant digits and 22 decimals: the digits as an integer and the power of
    // ten are both exact doubles, so one division rounds correctly (Clinger's fast path).
    static constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                              1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                              1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    std::uint64_t digits = 0;
    int significant = 0, decimals = 0;
    bool point = false, anyDigit = false;
    for (const char c : literal) {
        if (c == '.') {
            point = true;
            continue;
        }
        anyDigit = true;
        if (digits != 0 || c != '0') ++significant;
        digits = digits * 10 + static_cast<std::uint64_t>(c - '0');
        decimals += point ? 1 : 0;
        if (significant > 15 || decimals > 22) break;
    }
    if (!anyDigit) return 0.0;  // "." alone is zero
    if (significant <= 15 && decimals <= 22) {
        return static_cast<double>(digits) / kPowersOfTen[decimals];
    }
    double value = 0.0;
    const auto [end, ec] = std::from_chars(literal.data(), literal.data() + literal.size(), value,
                                           std::chars_format::fixed);
    (void)end;
    if (ec == std::errc::result_out_of_range) {
        // Beyond the largest double with a digit before the point; else below the smallest.
        const std::size_t whole = std::min(literal.find('.'), literal.size());
        return literal.find_first_not_of("0.") < whole ? std::numeric_limits<double>::infinity()
                                                       : 0.0;
    }
    return value;
}

void ExpressionEvaluator::SetText(std::string_view text) {
    text_.assign(text.data(), text.size());
}

namespace {

// Checks the character at i and what it starts; returns one past what it checked, or
// npos when the text is no expression. `open` holds the brackets not yet closed.
std::size_t checkAt(std::string_view text, std::size_t i, SmallVector<char, 64>& open) {
    constexpr std::size_t kRejected = std::string_view::npos;
    const char c = text[i];
    if (isOpener(c)) {
        open.push_back(c);
    } else if (c == ')' || c == ']' || c == '}') {
        if (open.empty() || open.back() != openerOf(c)) return kRejected;
        open.pop_back();
    } else if (isOperator(c)) {
        if (i + 1 < text.size() && isOperator(text[i + 1])) return kRejected;
    } else if (isLiteralChar(c)) {
        int points = 0;
        const std::size_t end = literalEnd(text, i, points);
        return points > 1 ? kRejected : end;  // '1.2.3' is no number
    } else if (c != ',' && c != 'x') {
        std::size_t at = i;
        if (functionsStartingWith(c).empty() || !matchFunction(text, at) || at >= text.size() ||
            !isOpener(text[at])) {
            return kRejected;
        }
        open.push_back(text[at]);
        return at + 1;
    }
    return i + 1;
}

}  // namespace

// Brackets balance by kind, no two operators touch, names are known and opened.
int ExpressionEvaluator::CheckSyntax() {
    SmallVector<char, 64> open;
    const std::string_view text(text_.data(), text_.size());
    for (std::size_t i = 0; i < text.size();) {
        i = checkAt(text, i, open);
        if (i == std::string_view::npos) return 0;
    }
    if (!open.empty()) return 0;
    for (char& c : text_) {
        if (c == '[' || c == '{') c = '(';
        if (c == ']' || c == '}') c = ')';
    }
    text_.push_back('#');
    return 1;
}

}  // namespace qalcor::engine
