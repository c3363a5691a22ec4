#include "engine/expression_lexicon.h"
#include "engine/expression_parse.h"

namespace qalcor::engine {

namespace {

// The shunting-yard conversion of the checked text to postfix tokens.
class PostfixCompiler {
  public:
    PostfixCompiler(std::string_view text, SmallVector<Token, 64>& tokens,
                    SmallVector<Token, 32>& stack)
        : text_(text), tokens_(tokens), stack_(stack) {}

    void run() {
        std::size_t i = 0;
        while (i < text_.size() && text_[i] != '#')
            i = step(i);
        while (!stack_.empty())
            moveTop();
        tokens_.push_back(operatorToken('#'));
    }

  private:
    // Compiles what starts at i; returns where the next step starts.
    std::size_t step(std::size_t i) {
        const char c = text_[i];
        if (isLiteralChar(c)) {
            int points = 0;
            const std::size_t end = literalEnd(text_, i, points);
            tokens_.push_back(Token{Token::Number, ParseNumber(text_.substr(i, end - i)), 0, 0});
            return end;
        }
        if (c == '(') {
            multiplyAfterDigit(i);
            stack_.push_back(operatorToken('('));
        } else if (c == ')') {
            moveToBracket();
            if (!stack_.empty()) stack_.pop_back();
        } else if (c == '-' && (i == 0 || text_[i - 1] == '(')) {
            stack_.push_back(operatorToken('~'));
        } else if (c == '+' || c == '-' || c == ',') {
            moveToBracket();
            if (c != ',') stack_.push_back(operatorToken(c));
        } else if (c == '*' || c == '/') {
            moveWhileProduct();
            stack_.push_back(operatorToken(c));
        } else if (c == 'x') {
            tokens_.push_back(Token{Token::Variable, 0.0, 0, 0});
        } else if (!functionsStartingWith(c).empty()) {
            return function(i);
        }
        return i + 1;
    }
    std::size_t function(std::size_t i) {
        multiplyAfterDigit(i);
        if (const FunctionInfo* f = matchFunction(text_, i)) {
            stack_.push_back(Token{Token::Function, 0.0, 0, f->code});
            return i;
        }
        return i + 1;
    }
    // A number directly before a bracket or a function multiplies it: '2(3)' is 6.
    void multiplyAfterDigit(std::size_t i) {
        if (i == 0 || !isDigit(text_[i - 1])) return;
        moveWhileProduct();
        stack_.push_back(operatorToken('*'));
    }
    void moveTop() {
        tokens_.push_back(stack_.back());
        stack_.pop_back();
    }
    void moveWhileProduct() {
        while (!stack_.empty() && (stack_.back().kind == Token::Function ||
                                   stack_.back().op == '*' || stack_.back().op == '/')) {
            moveTop();
        }
    }
    void moveToBracket() {
        while (!stack_.empty() && stack_.back().op != '(')
            moveTop();
    }

    std::string_view text_;
    SmallVector<Token, 64>& tokens_;
    SmallVector<Token, 32>& stack_;
};

}  // namespace

void ExpressionEvaluator::Compile() {
    lanes_ = 0;  // the lane layout belongs to the sequence compiled before
    extraWork_ = 0;
    tokens.clear();
    operatorStack_.clear();
    PostfixCompiler(std::string_view(text_.data(), text_.size()), tokens, operatorStack_).run();
}

}  // namespace qalcor::engine
