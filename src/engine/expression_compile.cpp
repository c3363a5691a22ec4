#include "engine/expression_lexicon.h"
#include "engine/expression_parse.h"

namespace qalcor::engine {

void ExpressionEvaluator::Compile() {
    lanes_ = 0;  // the lane layout belongs to the sequence compiled before
    tokens.clear();
    operatorStack_.clear();
    auto& stack = operatorStack_;
    auto moveTop = [&] {
        tokens.push_back(stack.back());
        stack.pop_back();
    };
    auto moveWhileProduct = [&] {
        while (!stack.empty() && (stack.back().kind == Token::Function || stack.back().op == '*' ||
                                  stack.back().op == '/')) {
            moveTop();
        }
    };
    auto moveToBracket = [&] {
        while (!stack.empty() && stack.back().op != '(')
            moveTop();
    };
    auto afterDigit = [&](std::size_t i) { return i > 0 && isDigit(text_[i - 1]); };

    const std::string_view text(text_.data(), text_.size());
    std::size_t i = 0;
    while (i < text.size() && text[i] != '#') {
        const char c = text[i];
        if (isLiteralChar(c)) {
            int points = 0;
            const std::size_t end = literalEnd(text, i, points);
            tokens.push_back(Token{Token::Number, ParseNumber(text.substr(i, end - i)), 0, 0});
            i = end;
            continue;
        }
        if (c == '(') {
            if (afterDigit(i)) {
                moveWhileProduct();
                stack.push_back(operatorToken('*'));
            }
            stack.push_back(operatorToken('('));
        } else if (c == ')') {
            moveToBracket();
            if (!stack.empty()) stack.pop_back();
        } else if (c == '-' && (i == 0 || text[i - 1] == '(')) {
            stack.push_back(operatorToken('~'));
        } else if (c == '+' || c == '-') {
            moveToBracket();
            stack.push_back(operatorToken(c));
        } else if (c == '*' || c == '/') {
            moveWhileProduct();
            stack.push_back(operatorToken(c));
        } else if (c == ',') {
            moveToBracket();
        } else if (c == 'x') {
            tokens.push_back(Token{Token::Variable, 0.0, 0, 0});
        } else if (!functionsStartingWith(c).empty()) {
            if (afterDigit(i)) {
                moveWhileProduct();
                stack.push_back(operatorToken('*'));
            }
            if (const FunctionInfo* f = matchFunction(text, i)) {
                stack.push_back(Token{Token::Function, 0.0, 0, f->code});
                continue;
            }
        }
        ++i;
    }
    while (!stack.empty())
        moveTop();
    tokens.push_back(operatorToken('#'));
}

}  // namespace qalcor::engine
