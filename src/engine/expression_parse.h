#pragma once
// The expression engine: syntax check, compilation of infix text to postfix tokens,
// evaluation at any number of values of x at once, and the integration over an interval.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/small_vector.h"

namespace qalcor::engine {

// 16 bytes: a 1 MB entry compiles to a million of them.
struct Token {
    enum Kind : std::uint8_t { Number = 0, Operator = 1, Function = 2, Variable = 3 };
    std::uint8_t kind = Number;
    char op = 0;            // Operator: + - * / ~ ( ; '#' ends the sequence. Function: arity
    std::int32_t func = 0;  // Function code
    double value = 0.0;     // Number
};
static_assert(sizeof(Token) == 16);

// The most values that one lane evaluation takes.
inline constexpr std::size_t kMaxLanes = 64;

class ExpressionEvaluator {
  public:
    void SetText(std::string_view text);
    // 1 accept, 0 reject. Checks and compiles the text to postfix tokens in one pass, so
    // an accepted text is compiled already; a rejected one evaluates as malformed.
    int CheckSyntax();
    // The same for `text` in place of the one set: it is read during the call only, and not
    // copied first.
    int CheckSyntax(std::string_view text);
    // Compiles the text, unless CheckSyntax has; `x` is read at evaluation.
    void Compile();
    // Evaluates at `x` into `result`: 0 success, -1 malformed, 1 division by zero, or the
    // DomainFailure of a function. It is the lane evaluation with one lane.
    int Evaluate();

    // Evaluates at `count` values of x at once, each lane exactly as Evaluate would. Returns
    // 0 when every lane succeeded, else the status of a failed lane; -1 for more values than
    // laneCount(). Where `largestSum` is given, it is raised to the largest magnitude of any
    // sum or difference taken: the scale at which the evaluation rounds x.
    int EvaluateLanes(const double* xs, double* out, std::size_t count,
                      double* largestSum = nullptr);
    // How many values one EvaluateLanes call takes: up to 32, fewer for a deep value stack.
    std::size_t laneCount();
    // Makes `part` evaluate what tokens [first, last) of this compiled sequence leave on the
    // value stack, one value: the argument of one of its functions.
    void CopyPart(std::size_t first, std::size_t last, ExpressionEvaluator& part) const;
    // Makes `copy` evaluate as if it had compiled this text itself, without reading the
    // text again.
    void CopyCompiled(ExpressionEvaluator& copy) const;

    double x = 0.0;
    double result = 0.0;
    // Whether the compilation works out the exact decimal of operations on numbers of the
    // text (1.001-1 is 0.001); without, each is left to the doubles, as written.
    bool exactDecimals = true;
    SmallVector<Token, 64> tokens;  // ends with the terminator

    bool dependsOnX() const { return readsX_; }
    // Work units of one evaluation, for the integration's budget.
    std::int64_t evaluationCost() const;
    // Work units beyond evaluationCost() that the evaluations since the last compile took:
    // library paths whose cost depends on the values (a remainder across a wide exponent
    // gap, the trigonometric functions of huge arguments).
    std::int64_t extraWork() const { return extraWork_; }

  private:
    SmallVector<char, 128> text_;
    SmallVector<Token, 32> operatorStack_;
    SmallVector<double, 256> laneStack_;  // one row of lanes per stack level
    std::size_t lanes_ = 0;               // 0 until the compiled sequence is laid out
    bool compiled_ = false;               // tokens hold the current text's sequence
    std::size_t deepest_ = 1;             // the compiled sequence's deepest value stack
    bool readsX_ = false;                 // the compiled sequence holds x
    std::int64_t extraWork_ = 0;
};

// The literal parser of a run of digits and at most one point: the nearest double.
double ParseNumber(std::string_view literal);

// How an integration ended: the method that settled it and the evaluations it took.
enum class IntegrationMethod { None, Constant, Romberg, TanhSinh, GaussKronrod };
struct IntegrationReport {
    bool ok = false;
    double value = 0.0;
    std::size_t evaluations = 0;
    IntegrationMethod method = IntegrationMethod::None;
};
IntegrationReport IntegrateWithReport(std::string_view text, double upper, double lower,
                                      double tolerance);

// Integrates the expression in x over [lower, upper]. Returns 1 and writes `result` on
// success; returns 0 and leaves `result` untouched otherwise.
int Integrate(std::string_view text, double upper, double lower, double tolerance, double& result);

// The deepest Romberg level that an expression of this cost may reach; depends only on
// the text, so the same entry always gives the same answer.
int rombergLevelBound(std::int64_t evaluationCost);

}  // namespace qalcor::engine
