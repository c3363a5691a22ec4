#pragma once
// The character classes and small scanners that the syntax check and the compiler share.
#include <string_view>

#include "engine/expression_parse.h"
#include "engine/function_table.h"

namespace qalcor::engine {

inline bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
inline bool isLiteralChar(char c) {
    return isDigit(c) || c == '.';
}
// One past the run of digits and points that starts at `i`, counting its points.
inline std::size_t literalEnd(std::string_view text, std::size_t i, int& points) {
    points = 0;
    for (; i < text.size() && isLiteralChar(text[i]); ++i)
        points += text[i] == '.' ? 1 : 0;
    return i;
}
inline bool isOperator(char c) {
    return c == '+' || c == '-' || c == '*' || c == '/';
}
inline bool isOpener(char c) {
    return c == '(' || c == '[' || c == '{';
}
inline char openerOf(char closer) {
    return closer == ')' ? '(' : (closer == ']' ? '[' : '{');
}

inline Token operatorToken(char op) {
    return Token{Token::Operator, 0.0, op, 0};
}

// Finds the function name at `position` among the names of its first letter.
inline const FunctionInfo* matchFunction(std::string_view text, std::size_t& position) {
    for (const FunctionInfo& f : functionsStartingWith(text[position])) {
        if (MatchName(text, position, f.name)) return &f;
    }
    return nullptr;
}

}  // namespace qalcor::engine
