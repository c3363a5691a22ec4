#include <algorithm>

#include "engine/expression_lexicon.h"
#include "engine/expression_parse.h"

// The compiler's steps are small and called from many places; flattening them into its
// loop saves a call and its register traffic per step.
#if defined(__GNUC__)
#define QALCOR_FLATTEN [[gnu::flatten]]
#else
#define QALCOR_FLATTEN
#endif

namespace qalcor::engine {

namespace {

// Checks the text and converts it to postfix tokens (shunting-yard) in one pass over its
// bytes: brackets balance by kind, no two operators touch, names are known and opened.
class PostfixCompiler {
  public:
    // `out` has room for a token per byte of the text and the terminator: every token
    // written stands for bytes of its own (a literal, x, an operator, a function's name, or
    // the bracket after which juxtaposition implies a product; brackets write none).
    PostfixCompiler(std::string_view text, Token* out, SmallVector<Token, 32>& stack)
        : text_(text), out_(out), stack_(stack) {}
    // One past the last token written.
    Token* end() const { return out_; }

    // The deepest the value stack gets in the sequence written so far (at least 1); a
    // malformed sequence may claim less than it has.
    std::size_t deepest() const { return std::max<std::size_t>(deepest_, 1); }
    bool readsX() const { return readsX_; }

    // False when the text is no expression.
    QALCOR_FLATTEN bool run() {
        for (std::size_t i = 0; i < text_.size();) {
            i = step(i);
            if (i == kRejected) return false;
        }
        if (open_ != 0) return false;
        while (!stack_.empty())
            moveTop();
        *out_++ = operatorToken('#');  // leaves the depth as it is
        return true;
    }

  private:
    static constexpr std::size_t kRejected = std::string_view::npos;

    // Checks and compiles what starts at i; returns where the next step starts.
    std::size_t step(std::size_t i) {
        const char c = text_[i];
        switch (classOf(c)) {
            case CharClass::Literal: {
                if (i + 1 == text_.size() || classOf(text_[i + 1]) != CharClass::Literal) {
                    // One digit, or a point alone (zero): what readLiteral would read.
                    const double digit = c == '.' ? 0.0 : static_cast<double>(c - '0');
                    pushValue(Token{Token::Number, 0, 0, digit});
                    return i + 1;
                }
                double value = 0.0;
                const std::size_t end = readLiteral(text_, i, value);
                if (end != kRejected) pushValue(Token{Token::Number, 0, 0, value});
                return end;
            }
            case CharClass::Opener:
                multiplyAfterDigit(i);
                openBracket(c);
                return i + 1;
            case CharClass::Closer:
                return closeBracket(c, i + 1) ? i + 1 : kRejected;
            case CharClass::Operator:
                if (i + 1 < text_.size() && classOf(text_[i + 1]) == CharClass::Operator) {
                    return kRejected;
                }
                operatorAt(i, c);
                return i + 1;
            case CharClass::Comma:
                moveToBracket();
                return i + 1;
            case CharClass::X:
                pushValue(Token{Token::Variable, 0, 0, 0.0});
                readsX_ = true;
                return i + 1;
            case CharClass::Letter:
                return function(i);
            case CharClass::Rejected:
                break;
        }
        return kRejected;
    }
    void operatorAt(std::size_t i, char c) {
        if (c == '-' && (i == 0 || classOf(text_[i - 1]) == CharClass::Opener)) {
            stack_.push_back(operatorToken('~'));
        } else if (c == '+' || c == '-') {
            moveToBracket();
            stack_.push_back(operatorToken(c));
        } else {
            moveWhileProduct();
            stack_.push_back(operatorToken(c));
        }
    }
    // A known name directly followed by an opener.
    std::size_t function(std::size_t i) {
        std::size_t at = i;
        const FunctionInfo* f = matchFunction(text_, at);
        if (f == nullptr || at >= text_.size() || classOf(text_[at]) != CharClass::Opener) {
            return kRejected;
        }
        multiplyAfterDigit(i);
        stack_.push_back(Token{Token::Function, 0, f->code, 0.0});
        openBracket(text_[at]);
        return at + 1;
    }
    // The stack's bracket remembers its kind, which its closer must match.
    void openBracket(char opener) {
        Token bracket = operatorToken('(');
        bracket.func = static_cast<unsigned char>(opener);
        stack_.push_back(bracket);
        ++open_;
    }
    // False when the closer has no opener of its kind, or a value follows (at `next`) the
    // closer of a function's bracket: nothing joins the arguments there, and waiting on the
    // stack the function would take it ('pow(10,-1)3', a subtraction inside and a 3 after,
    // was pow(9,3)).
    bool closeBracket(char closer, std::size_t next) {
        moveToBracket();
        if (stack_.empty()) return false;
        const char opener = closer == ')' ? '(' : (closer == ']' ? '[' : '{');
        if (stack_.back().func != static_cast<unsigned char>(opener)) return false;
        stack_.pop_back();
        --open_;
        return next == text_.size() || stack_.empty() || stack_.back().kind != Token::Function ||
               !startsValue(classOf(text_[next]));
    }
    static bool startsValue(CharClass kind) {
        constexpr unsigned kValueStarts = 1U << static_cast<unsigned>(CharClass::Literal) |
                                          1U << static_cast<unsigned>(CharClass::Opener) |
                                          1U << static_cast<unsigned>(CharClass::X) |
                                          1U << static_cast<unsigned>(CharClass::Letter);
        return ((kValueStarts >> static_cast<unsigned>(kind)) & 1U) != 0;
    }
    // A number directly before a bracket or a function multiplies it: '2(3)' is 6.
    void multiplyAfterDigit(std::size_t i) {
        if (i == 0 || !isDigit(text_[i - 1])) return;
        moveWhileProduct();
        stack_.push_back(operatorToken('*'));
    }
    // A number or x: one value more on the value stack.
    void pushValue(const Token& t) {
        *out_++ = t;
        deepest_ = std::max(deepest_, ++depth_);
    }
    // An operator or a function: those that take two values leave one.
    void moveTop() {
        const Token& t = stack_.back();
        *out_++ = t;
        const bool takesTwo =
            t.kind == Token::Function ? functionByCode(t.func).arity == 2 : t.op != '~';
        if (takesTwo && depth_ > 0) --depth_;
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
    Token* out_;
    SmallVector<Token, 32>& stack_;
    std::size_t open_ = 0;  // brackets not yet closed
    std::size_t depth_ = 0;
    std::size_t deepest_ = 0;
    bool readsX_ = false;
};

}  // namespace

int ExpressionEvaluator::CheckSyntax() {
    lanes_ = 0;  // the lane layout belongs to the sequence compiled before
    extraWork_ = 0;
    tokens.clear();
    // A token per byte at most, and the terminator: one allocation for a long text, where
    // doubling left its old blocks for the window's layout to take, and the next keystroke
    // faulted in fresh pages.
    tokens.resize(text_.size() + 1);
    operatorStack_.clear();
    compiled_ = true;
    PostfixCompiler compiler(std::string_view(text_.data(), text_.size()), tokens.data(),
                             operatorStack_);
    const bool accepted = compiler.run();
    tokens.resize(static_cast<std::size_t>(compiler.end() - tokens.data()));
    deepest_ = compiler.deepest();
    readsX_ = accepted && compiler.readsX();
    if (accepted) return 1;
    deepest_ = 1;
    tokens.resize(1);
    tokens[0] = operatorToken('#');  // a rejected text evaluates as malformed
    return 0;
}

void ExpressionEvaluator::Compile() {
    if (!compiled_) CheckSyntax();
    extraWork_ = 0;
}

}  // namespace qalcor::engine
