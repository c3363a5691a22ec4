#pragma once
// A reference for the engine's Romberg path, written plainly: the text is compiled afresh at
// every sample with x written into it as a number, each sample is evaluated alone, and the
// trapezoid sums, extrapolations and stop are those of the engine. Where the engine settles
// an integrand by Romberg, both must agree bit for bit.
#include <cmath>
#include <optional>
#include <string>
#include <string_view>

#include "engine/adaptive_quadrature.h"
#include "engine/compensated_sum.h"
#include "engine/expression_parse.h"

namespace qalcor::reference {

// The value at x, compiled afresh for that x alone with x written into the sequence as a
// number; nullopt where it fails or is not finite.
inline std::optional<double> valueAt(std::string_view text, double x) {
    engine::ExpressionEvaluator evaluator;
    evaluator.SetText(text);
    if (!evaluator.CheckSyntax()) return std::nullopt;
    evaluator.Compile();
    for (engine::Token& token : evaluator.tokens) {
        if (token.kind == engine::Token::Variable) token = {engine::Token::Number, 0, 0, x};
    }
    if (evaluator.Evaluate() != 0 || !std::isfinite(evaluator.result)) return std::nullopt;
    return evaluator.result;
}

// Romberg over [0, 1] as the engine runs it, up to `highestLevel`.
inline std::optional<double> romberg(std::string_view text, int highestLevel = 16) {
    engine::ExpressionEvaluator check;
    check.SetText(text);
    if (!check.CheckSyntax()) return std::nullopt;
    check.Compile();
    const bool constant = !check.dependsOnX();
    double largest = 0;
    auto f = [&](double x) {
        const auto v = valueAt(text, x);
        if (v) largest = std::max(largest, std::fabs(*v));
        return v;
    };
    const auto fU = f(1.0), fL = f(0.0);
    if (!fU || !fL) return std::nullopt;
    if (constant && *fU != 0) return *fU;  // a constant is its own integral
    double h = 1.0, T = (*fL + *fU) * h * 0.5, Sp = 0, Cp = 0, Rp = 0;
    bool heldBefore = false;
    for (int k = 1; k <= highestLevel; ++k) {
        engine::CompensatedSum sum;
        const std::uint64_t cap = (std::uint64_t{1} << (k - 1)) + 1;
        std::uint64_t taken = 0;
        for (double p = h * 0.5; p < 1.0 && taken < cap; p = p + h, ++taken) {
            const auto v = f(p);
            if (!v) return std::nullopt;
            sum.add(*v);
        }
        const double Tn = (sum.total() * h + T) * 0.5;
        const double Sn = Tn + (Tn - T) * 0.3333333333333333;
        if (k >= 2) {
            const double Cn = Sn + (Sn - Sp) * 0.06666666666666667;
            if (k == 2) {
                Cp = Cn;
            } else {
                const double Rn = Cn + (Cn - Cp) * 0.015873015873015872;
                if (k >= 4) {
                    const bool held =
                        engine::withinTolerance(std::fabs(Rn - Rp), Rn, largest, 1e-13);
                    if (held && (constant || heldBefore)) return Rn;
                    heldBefore = held;
                }
                Rp = Rn;
                Cp = Cn;
            }
        }
        h = h * 0.5;
        Sp = Sn;
        T = Tn;
    }
    return std::nullopt;
}

}  // namespace qalcor::reference
