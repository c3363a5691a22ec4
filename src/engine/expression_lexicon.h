#pragma once
// The character classes and small scanners of the one pass that checks and compiles.
#include <array>
#include <cstdint>
#include <string_view>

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
std::size_t readLiteral(std::string_view text, std::size_t begin, double& value);

inline Token operatorToken(char op) {
    return Token{Token::Operator, op, 0, 0.0};
}

// Finds the function name at `position` among the names of its first letter and advances
// past it.
inline const FunctionInfo* matchFunction(std::string_view text, std::size_t& position) {
    for (const FunctionInfo& f : functionsStartingWith(text[position])) {
        if (MatchName(text, position, f.name)) return &f;
    }
    return nullptr;
}

}  // namespace qalcor::engine
