#include <algorithm>
#include <array>
#include <cstdint>

#include "engine/exact_folding.h"

#include "engine/expression_lexicon.h"
#include "engine/expression_parse.h"
#include "engine/no_inline.h"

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
// bytes: brackets balance by kind, names are known and opened, every operator and comma
// stands between two values, and a function has its arguments. A value missing beside one
// would otherwise be taken from elsewhere on the value stack, and a malformed text would
// show a value: '(3)pow(4)' was 81, '*(2)(3)' 6, 'pow(2,3,-1)' 4.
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
    // Whether the sequence may hold parts that ExactFolder works out.
    bool mayFold() const { return mayFold_; }
    // Whether the sequence calls log: it may hold log(y)/log(x).
    bool callsLog() const { return logs_; }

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
                    pushValue(literalToken(i, digit));
                    return i + 1;
                }
                double value = 0.0;
                int decimals = 0;
                const std::size_t end = readLiteral(text_, i, value, decimals);
                if (end != kRejected) pushValue(literalToken(i, value, decimals));
                return end;
            }
            case CharClass::Opener:
                multiplyAfterDigit(i);
                openBracket(c);
                return i + 1;
            case CharClass::Closer:
                return closeBracket(c, i + 1) ? i + 1 : kRejected;
            case CharClass::Operator:
                if (i + 1 == text_.size() || !startsValue(classOf(text_[i + 1]))) return kRejected;
                return operatorAt(i, c) ? i + 1 : kRejected;
            case CharClass::Comma:
                return comma(i) ? i + 1 : kRejected;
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
    // An operator with a value after it (checked by the caller); false where no value
    // stands before it either, but for a minus there, which negates.
    bool operatorAt(std::size_t i, char c) {
        if (i == 0 || classOf(text_[i - 1]) == CharClass::Opener) {
            if (c != '-') return false;
            stack_.push_back(operatorToken('~'));
        } else if (c == '+' || c == '-') {
            moveToBracket();
            stack_.push_back(operatorToken(c));
        } else {
            moveWhileProduct();
            stack_.push_back(operatorToken(c));
        }
        return true;
    }
    // A comma at i stands between two values and ends the first argument of a two-argument
    // function.
    bool comma(std::size_t i) {
        if (i == 0 || !endsValue(text_[i - 1])) return false;
        if (i + 1 == text_.size() || !startsValue(classOf(text_[i + 1]))) return false;
        moveToBracket();
        if (stack_.empty() || stack_.back().func < kOneComma) return false;
        stack_.back().func -= kOneComma;
        return true;
    }
    // A known name directly followed by an opener, and that by no closer: a function's
    // bracket holds its arguments.
    std::size_t function(std::size_t i) {
        std::size_t at = i;
        const FunctionInfo* f = matchFunction(text_, at);
        if (f == nullptr || at + 1 >= text_.size() || classOf(text_[at]) != CharClass::Opener ||
            classOf(text_[at + 1]) == CharClass::Closer) {
            return kRejected;
        }
        multiplyAfterDigit(i);
        logs_ = logs_ || f->code == kLogCode;
        stack_.push_back(Token{Token::Function, static_cast<char>(f->arity), f->code, 0.0});
        openBracket(text_[at], kOfFunction + (f->arity - 1) * kOneComma);
        return at + 1;
    }
    // The stack's bracket remembers its kind, which its closer must match, whether it is a
    // function's, and the commas still to come in it, in units of kOneComma.
    static constexpr std::int32_t kOfFunction = 0x100;
    static constexpr std::int32_t kOneComma = 0x200;
    void openBracket(char opener, std::int32_t function = 0) {
        Token bracket = operatorToken('(');
        bracket.func = static_cast<unsigned char>(opener) + function;
        stack_.push_back(bracket);
        ++open_;
    }
    // False when the closer (before `next`) has no opener of its kind, or closes a function's
    // bracket before its second argument, or a value follows the closer of a function's
    // bracket: nothing joins the arguments there, and waiting on the stack the function
    // would take it ('pow(10,-1)3', a subtraction inside and a 3 after, was pow(9,3)). A
    // bracket of its own may be empty: '()5' is 5.
    bool closeBracket(char closer, std::size_t next) {
        moveToBracket();
        if (stack_.empty()) return false;
        const char opener = closer == ')' ? '(' : (closer == ']' ? '[' : '{');
        const std::int32_t bracket = stack_.back().func;
        if ((bracket & ~kOfFunction) != static_cast<unsigned char>(opener)) return false;
        stack_.pop_back();
        --open_;
        return next == text_.size() || (bracket & kOfFunction) == 0 ||
               !startsValue(classOf(text_[next]));
    }
    static bool endsValue(char c) {
        const CharClass kind = classOf(c);
        return kind == CharClass::Literal || kind == CharClass::Closer || kind == CharClass::X;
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
    // An operator or a function: those that take two values leave one, and where both are
    // numbers of the text, or worked out from them, it may be worked out at once.
    void moveTop() {
        const Token& t = stack_.back();
        *out_++ = t;
        if (kTakesTwo[static_cast<unsigned char>(t.op)] && depth_ > 0) {
            --depth_;
            // A value was written before t, so out_[-2] exists. A look at it in a table, and
            // no call here, which would cost the loop more than the look: most are no number.
            mayFold_ = mayFold_ || kMayFoldAfter[static_cast<unsigned char>(out_[-2].op)];
        }
        stack_.pop_back();
    }

    // A number of the text keeps the decimal it stands for.
    static Token literalToken(std::size_t at, double value, int decimals = 0) {
        return Token{Token::Number, 0, ExactFolder::literalReference(at, decimals), value};
    }
    // The op of the value before an operator that takes two values, where that value may
    // be a number of the text, negated or not: numbers (and x) have op 0.
    static constexpr auto kMayFoldAfter = [] {
        std::array<bool, 256> table{};
        table[0] = table['~'] = true;
        return table;
    }();
    // Functions, products and quotients bind before a product or a quotient.
    static constexpr auto kBindsTightly = [] {
        std::array<bool, 256> table{};
        table[1] = table[2] = table['*'] = table['/'] = true;
        return table;
    }();
    void moveWhileProduct() {
        while (!stack_.empty() && kBindsTightly[static_cast<unsigned char>(stack_.back().op)])
            moveTop();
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
    bool mayFold_ = false;  // an operator taking two values followed a number
    bool logs_ = false;
};

// Values a token leaves on the stack less those it takes, by its op: only numbers and x
// have op 0, and they leave one; the tokens of kTakesTwo take two and leave one.
constexpr auto kValuesLeft = [] {
    std::array<signed char, 256> table{};
    for (std::size_t op = 0; op < table.size(); ++op)
        table[op] = kTakesTwo[op] ? -1 : 0;
    table[0] = 1;
    return table;
}();
int valuesLeft(const Token& t) {
    return kValuesLeft[static_cast<unsigned char>(t.op)];
}

// The last token before the value whose last token is `top`: the end of the value before
// it, or nullptr where that value starts the sequence or lies more than kLookBack tokens
// back (a quotient that long is left as it is, so that the pass stays linear).
Token* endOfValueBefore(Token* begin, Token* top) {
    constexpr std::ptrdiff_t kLookBack = 64;
    int needed = 1;
    for (Token* t = top; t > begin && top - t < kLookBack; --t) {
        needed -= valuesLeft(*t);
        if (needed == 0) return t - 1;
    }
    return nullptr;
}

// log(y)/log(x) becomes the ratio's own function on y and x (see kLogRatioCode): the log
// calls keep their places, checking their arguments' domain, and the quotient takes both.
// A pass of its own, run only where the text calls log, and out of line: inlined, it cost
// the compilation of every text registers.
QALCOR_NOINLINE void takeLogRatios(Token* begin, Token* end) {
    // The first quotient of two log calls can stand no earlier: y, log, x, log, /.
    for (Token* t = begin + 4; t < end; ++t) {
        // Only a quotient has op '/': a function's op is its arity, a number's 0.
        if (t->op != '/' || !isLogCall(t[-1])) continue;
        Token* dividend = endOfValueBefore(begin, t - 1);
        if (dividend == nullptr || !isLogCall(*dividend)) continue;
        t[-1].func = dividend->func = kLogArgumentCode;
        *t = Token{Token::Function, 2, kLogRatioCode, 0.0};
    }
}

}  // namespace

int ExpressionEvaluator::CheckSyntax() {
    return CheckSyntax(std::string_view(text_.data(), text_.size()));
}

int ExpressionEvaluator::CheckSyntax(std::string_view text) {
    lanes_ = 0;  // the lane layout belongs to the sequence compiled before
    extraWork_ = 0;
    tokens.clear();
    // A token per byte at most, and the terminator: one allocation for a long text, where
    // doubling left its old blocks for the window's layout to take, and the next keystroke
    // faulted in fresh pages.
    tokens.resize(text.size() + 1);
    operatorStack_.clear();
    compiled_ = true;
    PostfixCompiler compiler(text, tokens.data(), operatorStack_);
    const bool accepted = compiler.run();
    Token* end = compiler.end();
    if (accepted && compiler.callsLog()) takeLogRatios(tokens.data(), end);
    // Apart from the compiler's loop, whose members would otherwise live in memory.
    if (accepted && exactDecimals && compiler.mayFold() &&
        text.size() <= ExactFolder::kLongestText) {
        ExactFolder folder(text, tokens.data());
        Token* folded = folder.foldSequence(end - 1);  // not the terminator
        *folded = operatorToken('#');
        end = folded + 1;
    }
    tokens.resize(static_cast<std::size_t>(end - tokens.data()));
    deepest_ = compiler.deepest();
    readsX_ = accepted && compiler.readsX();
    if (accepted) return 1;
    deepest_ = 1;
    tokens.resize(1);
    tokens[0] = operatorToken('#');  // a rejected text evaluates as malformed
    return 0;
}

void ExpressionEvaluator::CopyPart(std::size_t first, std::size_t last,
                                   ExpressionEvaluator& part) const {
    part.text_.clear();
    part.tokens.assign(tokens.data() + first, last - first);
    part.tokens.push_back(operatorToken('#'));
    part.compiled_ = true;
    part.lanes_ = 0;
    part.deepest_ = deepest_;  // a part's stack is no deeper than the whole's
    part.readsX_ = std::any_of(part.tokens.begin(), part.tokens.end(),
                               [](const Token& t) { return t.kind == Token::Variable; });
    part.extraWork_ = 0;
}

void ExpressionEvaluator::CopyCompiled(ExpressionEvaluator& copy) const {
    copy.text_.clear();
    copy.tokens.assign(tokens.data(), tokens.size());
    copy.compiled_ = compiled_;
    copy.lanes_ = 0;
    copy.deepest_ = deepest_;
    copy.readsX_ = readsX_;
    copy.extraWork_ = 0;
    copy.exactDecimals = exactDecimals;
}

void ExpressionEvaluator::Compile() {
    if (!compiled_) CheckSyntax();
    extraWork_ = 0;
}

}  // namespace qalcor::engine
