#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <type_traits>

#include "engine/expression_lexicon.h"
#include "engine/expression_parse.h"
#include "engine/function_table.h"

namespace qalcor::engine {

int ExpressionEvaluator::Evaluate() {
    return EvaluateLanes(&x, &result, 1);
}

namespace {
constexpr std::size_t kLaneStackBudget = std::size_t{1} << 20;  // doubles
}  // namespace

std::size_t ExpressionEvaluator::laneCount() {
    if (lanes_ == 0) {
        lanes_ = std::clamp<std::size_t>(kLaneStackBudget / deepest_, 1, kMaxLanes);
        laneStack_.resize(deepest_ * lanes_);
    }
    return lanes_;
}

namespace {

// The lanes of one step: a count, or kOneLane, whose loops the compiler drops for the single
// points of the adaptive methods (a deep text's point cost 26 instructions a token with a
// loop of one turn at every step).
using OneLane = std::integral_constant<std::size_t, 1>;
constexpr OneLane kOneLane{};

// a and b are different rows, or a row and the points: no lane of one overlaps the other,
// so the loop needs no test for overlap before it runs, which a batch of one lane paid.
template <typename Operation, typename Count>
void eachLane(double* __restrict a, const double* __restrict b, Count count, Operation operation) {
    for (std::size_t i = 0; i < count; ++i)
        a[i] = operation(a[i], b[i]);
}

// Whether a / b has a value. A divisor of 0 or NaN gives none; nor does an infinite one, a
// value that overflowed and lost its size (pow(10,300)/pow(10,310) is 1e-10, not 0),
// unless the dividend is so small that the quotient lies below the smallest normal double
// whatever that size: there it is 0, as any value that small underflows to 0
// (1/cosh(1000*x) keeps its integral, whose samples beyond x = 0.71 are such quotients).
constexpr double kVanishingDividend =
    std::numeric_limits<double>::min() * std::numeric_limits<double>::max();  // 4 - 2^-51
bool ordinaryDivisor(double b) {
    return (b != 0) & (std::fabs(b) <= std::numeric_limits<double>::max());
}
bool quotientKnown(double a, double b) {
    return ordinaryDivisor(b) || (std::isinf(b) && std::fabs(a) < kVanishingDividend);
}

// a / b in every lane, into a; 1 where a lane's quotient has no value.
template <typename Count>
int divideLanes(double* a, const double* b, Count count) {
    bool ordinary = true;  // no branch per lane
    for (std::size_t i = 0; i < count; ++i)
        ordinary = ordinary & ordinaryDivisor(b[i]);
    if (!ordinary) {
        for (std::size_t i = 0; i < count; ++i) {
            if (!quotientKnown(a[i], b[i])) return 1;
        }
    }
    eachLane(a, b, count, std::divides<>());
    return 0;
}

// a op b in every lane, into a; the status of the step.
template <typename Count>
int applyOperator(char op, double* a, const double* b, Count count) {
    switch (op) {
        case '+':
            eachLane(a, b, count, std::plus<>());
            return 0;
        case '-':
            eachLane(a, b, count, std::minus<>());
            return 0;
        case '*':
            eachLane(a, b, count, std::multiplies<>());
            return 0;
        case '/':
            return divideLanes(a, b, count);
        default:
            return -1;
    }
}

// The function in every lane, into a; the domain failure of the first lane that fails.
// Adds the work beyond the flat charge of a call to `extraWork`.
template <typename Count>
int applyFunctionInLanes(const FunctionInfo& function, double* a, const double* b, Count count,
                         std::int64_t& extraWork) {
    if (function.extraWork != nullptr) {
        for (std::size_t i = 0; i < count; ++i)
            extraWork += function.extraWork(a[i], b != nullptr ? b[i] : 0.0);
    }
    for (std::size_t i = 0; i < count; ++i) {
        const FunctionOutcome f = function.apply(a[i], b != nullptr ? b[i] : 0.0);
        if (f.failure != DomainFailure::None) return static_cast<int>(f.failure);
        a[i] = f.value;
    }
    return 0;
}

// The value stack of the lanes: one row per level, as wide as the batch (`count` lanes).
struct LaneRows {
    double* base;
    std::int64_t& extraWork;
    double* largestSum;  // where asked for, raised to the largest |a + b| and |a - b|
    std::size_t depth = 0;
    template <typename Count>
    double* row(std::size_t level, Count count) const {
        return base + level * count;
    }

    // Applies one token to the rows; the status of the step (the terminator is 0).
    template <typename Count>
    int apply(const Token& t, const double* xs, Count count) {
        switch (t.kind) {
            case Token::Number:
                std::fill_n(row(depth++, count), count, t.value);
                return 0;
            case Token::Variable:
                std::copy_n(xs, count, row(depth++, count));
                return 0;
            case Token::Function: {
                const FunctionInfo& function = functionByCode(t.func);
                const auto arity = static_cast<std::size_t>(function.arity);
                if (depth < arity) return -1;
                const double* b = arity == 2 ? row(depth - 1, count) : nullptr;
                depth -= arity - 1;
                return applyFunctionInLanes(function, row(depth - 1, count), b, count, extraWork);
            }
            default:
                break;
        }
        if (t.op == '#') return 0;
        if (t.op == '~') {
            if (depth == 0) return -1;
            double* a = row(depth - 1, count);
            for (std::size_t i = 0; i < count; ++i)
                a[i] = -a[i];
            return 0;
        }
        if (depth < 2) return -1;
        --depth;
        return combine(t.op, row(depth, count), count);
    }

    // x and the operator after it in one step: the operator takes x from the points, with no
    // row of its own. In a long sum of x's, copying them to rows was half the work.
    template <typename Count>
    int applyWithX(char op, const double* xs, Count count) {
        if (depth == 0) return -1;
        return combine(op, xs, count);
    }

  private:
    // The top row op b, into the top row.
    template <typename Count>
    int combine(char op, const double* b, Count count) {
        const int status = applyOperator(op, row(depth - 1, count), b, count);
        if (largestSum != nullptr && (op == '+' || op == '-')) {
            const double* a = row(depth - 1, count);
            for (std::size_t i = 0; i < count; ++i)
                *largestSum = std::max(*largestSum, std::fabs(a[i]));
        }
        return status;
    }
};

bool isArithmetic(const Token& t) {
    return t.kind == Token::Operator && kTakesTwo[static_cast<unsigned char>(t.op)];
}

// The compiled sequence in `count` lanes: the status, and the value in the bottom row.
template <typename Count>
int evaluateSequence(const Token* t, LaneRows& shared, const double* xs, Count count) {
    LaneRows rows = shared;  // a local, whose depth may stay in a register
    // The sequence ends with its terminator, so the token after any other is there.
    for (;; ++t) {
        int status = 0;
        if (t->kind == Token::Variable && isArithmetic(t[1])) {
            ++t;
            status = rows.applyWithX(t->op, xs, count);
        } else {
            status = rows.apply(*t, xs, count);
        }
        if (status != 0) return status;
        if (t->kind == Token::Operator && t->op == '#') break;
    }
    return rows.depth == 1 ? 0 : -1;
}

}  // namespace

int ExpressionEvaluator::EvaluateLanes(const double* xs, double* out, std::size_t count,
                                       double* largestSum) {
    if (tokens.empty() || tokens.front().op == '#') return -1;
    if (count == 1) {
        // One value per level, in consecutive doubles (not one per 512 bytes across a
        // megabyte for a deep text), and no lane layout to work out for a constant.
        if (laneStack_.size() < deepest_) laneStack_.resize(deepest_);
        LaneRows rows{laneStack_.data(), extraWork_, largestSum};
        const int status = evaluateSequence(tokens.data(), rows, xs, kOneLane);
        if (status == 0) *out = *rows.row(0, kOneLane);
        return status;
    }
    if (count > laneCount()) return -1;  // the rows hold no more
    LaneRows rows{laneStack_.data(), extraWork_, largestSum};
    const int status = evaluateSequence(tokens.data(), rows, xs, count);
    if (status == 0) std::copy_n(rows.row(0, count), count, out);
    return status;
}

std::int64_t ExpressionEvaluator::evaluationCost() const {
    // Roughly nanoseconds per sample on a current x86 core: batched stack steps cost well
    // under one, a call to a mathematical function tens.
    std::int64_t cost = 8;
    for (const Token& t : tokens)
        // a logarithm's ratio, the quotient it stands for
        cost += t.kind == Token::Function && t.func != kLogRatioCode ? 20 : 1;
    return cost;
}

}  // namespace qalcor::engine
