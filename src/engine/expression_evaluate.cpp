#include <algorithm>
#include <cmath>

#include "engine/expression_parse.h"
#include "engine/function_table.h"

namespace qalcor::engine {

int ExpressionEvaluator::Evaluate() {
    return EvaluateLanes(&x, &result, 1);
}

namespace {
constexpr std::size_t kLaneStackBudget = std::size_t{1} << 20;  // doubles

// The deepest the value stack gets; a malformed sequence may claim less than it has.
std::size_t maximumDepth(const SmallVector<Token, 64>& tokens) {
    std::size_t depth = 0, deepest = 0;
    for (const Token& t : tokens) {
        if (t.kind == Token::Number || t.kind == Token::Variable) {
            deepest = std::max(deepest, ++depth);
        } else if (t.kind == Token::Function && functionByCode(t.func).arity == 2) {
            depth = depth > 0 ? depth - 1 : 0;
        } else if (t.kind == Token::Operator && t.op != '~' && t.op != '#') {
            depth = depth > 0 ? depth - 1 : 0;
        }
    }
    return std::max<std::size_t>(deepest, 1);
}
}  // namespace

std::size_t ExpressionEvaluator::laneCount() {
    if (lanes_ == 0) {
        const std::size_t depth = maximumDepth(tokens);
        lanes_ = std::clamp<std::size_t>(kLaneStackBudget / depth, 1, kMaxLanes);
        laneStack_.resize(depth * lanes_);
    }
    return lanes_;
}

int ExpressionEvaluator::EvaluateLanes(const double* xs, double* out, std::size_t count) {
    if (tokens.empty() || tokens.front().op == '#') return -1;
    const std::size_t lanes = laneCount();
    if (count > lanes) return -1;  // the rows hold no more
    double* const base = laneStack_.data();
    std::size_t depth = 0;
    auto row = [&](std::size_t level) { return base + level * lanes; };
    for (const Token& t : tokens) {
        if (t.kind == Token::Number) {
            std::fill_n(row(depth++), count, t.value);
            continue;
        }
        if (t.kind == Token::Variable) {
            std::copy_n(xs, count, row(depth++));
            continue;
        }
        if (t.kind == Token::Function) {
            const FunctionInfo& function = functionByCode(t.func);
            const auto arity = static_cast<std::size_t>(function.arity);
            if (depth < arity) return -1;
            double* a = row(depth - arity);
            const double* b = arity == 2 ? row(depth - 1) : nullptr;
            for (std::size_t i = 0; i < count; ++i) {
                const FunctionOutcome f = function.apply(a[i], b ? b[i] : 0.0);
                if (f.failure != DomainFailure::None) return static_cast<int>(f.failure);
                a[i] = f.value;
            }
            depth -= arity - 1;
            continue;
        }
        if (t.op == '#') break;
        if (t.op == '~') {
            if (depth == 0) return -1;
            double* a = row(depth - 1);
            for (std::size_t i = 0; i < count; ++i)
                a[i] = -a[i];
            continue;
        }
        if (depth < 2) return -1;
        double* a = row(depth - 2);
        const double* b = row(depth - 1);
        --depth;
        switch (t.op) {
            case '+':
                for (std::size_t i = 0; i < count; ++i)
                    a[i] = a[i] + b[i];
                break;
            case '-':
                for (std::size_t i = 0; i < count; ++i)
                    a[i] = a[i] - b[i];
                break;
            case '*':
                for (std::size_t i = 0; i < count; ++i)
                    a[i] = a[i] * b[i];
                break;
            case '/':
                for (std::size_t i = 0; i < count; ++i) {
                    if (b[i] == 0 || std::isnan(b[i])) return 1;
                }
                for (std::size_t i = 0; i < count; ++i)
                    a[i] = a[i] / b[i];
                break;
            default:
                return -1;
        }
    }
    if (depth != 1) return -1;
    std::copy_n(row(0), count, out);
    return 0;
}

bool ExpressionEvaluator::dependsOnX() const {
    return std::any_of(tokens.begin(), tokens.end(),
                       [](const Token& t) { return t.kind == Token::Variable; });
}

std::int64_t ExpressionEvaluator::evaluationCost() const {
    // Roughly nanoseconds per sample on a current x86 core: batched stack steps cost well
    // under one, a call to a mathematical function tens.
    std::int64_t cost = 8;
    for (const Token& t : tokens)
        cost += t.kind == Token::Function ? 20 : 1;
    return cost;
}

}  // namespace qalcor::engine
