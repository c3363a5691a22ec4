#pragma once
// The character classes and small scanners of the one pass that checks and compiles.
#include <array>
#include <cstdint>
#include <string_view>

#include "engine/exact_decimal.h"
#include "engine/expression_parse.h"
#include "engine/function_table.h"

namespace qalcor::engine {

inline bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// What a byte can start; everything else is no expression.
enum class CharClass : std::uint8_t {
    Rejected,
    Literal,   // a digit or the point
    Opener,    // ( [ {
    Closer,    // ) ] }
    Operator,  // + - * /
    Comma,
    X,
    Letter,  // may start a function name
};

inline constexpr auto kCharClass = [] {
    std::array<CharClass, 256> table{};
    for (char c = '0'; c <= '9'; ++c)
        table[static_cast<unsigned char>(c)] = CharClass::Literal;
    table['.'] = CharClass::Literal;
    for (const char c : {'(', '[', '{'})
        table[static_cast<unsigned char>(c)] = CharClass::Opener;
    for (const char c : {')', ']', '}'})
        table[static_cast<unsigned char>(c)] = CharClass::Closer;
    for (const char c : {'+', '-', '*', '/'})
        table[static_cast<unsigned char>(c)] = CharClass::Operator;
    table[','] = CharClass::Comma;
    for (char c = 'a'; c <= 'z'; ++c)
        table[static_cast<unsigned char>(c)] = CharClass::Letter;
    table['x'] = CharClass::X;
    return table;
}();

inline CharClass classOf(char c) {
    return kCharClass[static_cast<unsigned char>(c)];
}

// Reads the run of digits and points at `begin` to the nearest double (ParseNumber is this
// with the whole text); returns one past it, or npos when it holds a second point.
// `decimals` is the count of digits after the point where value times 10^decimals is the
// whole number of the digits, below 10^15 (a compact decimal); kLongLiteral where the
// literal is longer, and kNoExactDecimal where even its exact decimal lies beyond the range
// that the folding works in (its first digit that is not zero beyond the 450th decimal).
std::size_t readLiteral(std::string_view text, std::size_t begin, double& value, int& decimals);

inline bool isLogCall(const Token& t) {
    return t.kind == Token::Function && t.func == kLogCode;
}

inline Token operatorToken(char op) {
    return Token{Token::Operator, op, 0, 0.0};
}

// The ops of the tokens that take two values: + - * / and the functions of two arguments,
// whose op is their arity (1 or 2); numbers and x have op 0.
inline constexpr auto kTakesTwo = [] {
    std::array<bool, 256> table{};
    table[2] = table['+'] = table['-'] = table['*'] = table['/'] = true;
    return table;
}();

// Finds the function name at `position` among the names of its first letter and advances
// past it.
inline const FunctionInfo* matchFunction(std::string_view text, std::size_t& position) {
    const char* at = text.data() + position;
    const std::size_t room = text.size() - position;
    for (const FunctionInfo& f : functionsStartingWith(*at)) {
        std::size_t k = 1;  // the first letter chose the rows
        while (f.name[k] != '\0' && k < room && at[k] == f.name[k])
            ++k;
        if (f.name[k] == '\0') {
            position += k;
            return &f;
        }
    }
    return nullptr;
}

}  // namespace qalcor::engine
