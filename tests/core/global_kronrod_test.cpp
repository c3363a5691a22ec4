// The global Gauss-Kronrod method where a panel's two rules can agree far better than
// either is right: a kink inside a panel.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>

#include "counted_integrand.h"

namespace qalcor::engine {
namespace {

constexpr double kTolerance = 1e-13;

// Kinks whose panels claimed about a tenth of their error: the results met the tolerance
// by their estimates and missed it by several times in fact.
TEST(GlobalKronrod, KinksKeepTheirDigits) {
    const auto peak = [](double a, double c) {
        return CountedIntegrand([a, c](double x) { return std::exp(-a * std::fabs(x - c)); },
                                std::size_t{1} << 20);
    };
    const auto peakIntegral = [](double a, double c) {
        return (1 - std::exp(-a * c)) / a + (1 - std::exp(-a * (1 - c))) / a;
    };
    const auto fold = [](double a, double c) {
        return CountedIntegrand([a, c](double x) { return std::sin(a * std::fabs(x - c)); },
                                std::size_t{1} << 20);
    };
    const auto foldIntegral = [](double a, double c) {
        return (1 - std::cos(a * c)) / a + (1 - std::cos(a * (1 - c))) / a;
    };
    const struct {
        const char* name;
        CountedIntegrand f;
        double exact;
    } cases[] = {
        {"e^-16.64|x-0.787|", peak(16.64, 0.787), peakIntegral(16.64, 0.787)},
        {"e^-23.23|x-0.206|", peak(23.23, 0.206), peakIntegral(23.23, 0.206)},
        {"sin(28.51|x-0.473|)", fold(28.51, 0.473), foldIntegral(28.51, 0.473)},
    };
    for (auto c : cases) {
        const QuadratureResult q = integrateGlobalKronrod(c.f, 0, 1, kTolerance);
        ASSERT_TRUE(q.accepted) << c.name;
        // A tenth of what the tolerance allows: the 13 digits shown hold.
        EXPECT_NEAR(q.value, c.exact, 0.05 * kTolerance * c.exact) << c.name;
    }
}

// Values with noise of 1e-13 of their size, as a large power's rounding gives them: the
// tolerance is met, the margin below it never is, and the result that met the tolerance
// stands once the budget is spent.
TEST(GlobalKronrod, NoiseWithinTheToleranceSettles) {
    CountedIntegrand noisy(
        [](double x) {
            const std::uint64_t bits = std::bit_cast<std::uint64_t>(x) * 0x9E3779B97F4A7C15u;
            const double noise = static_cast<double>(bits >> 11) * 0x1p-52 - 1;  // in [-1, 1)
            return std::exp(x) * (1 + 1e-13 * noise);
        },
        20000);
    const QuadratureResult q = integrateGlobalKronrod(noisy, 0, 1, kTolerance);
    EXPECT_TRUE(q.accepted);
    EXPECT_NEAR(q.value, std::expm1(1.0), kTolerance * std::expm1(1.0));
    EXPECT_GT(noisy.used(), 19000u) << "the margin is sought to the budget's end";
}

// A result refused again and again (a staircase on a curve, as floor(20*x*x) is) costs passes
// over all the panels at every halving. That work counts toward the budget and ends the
// method long before the evaluations would, instead of growing with the panels' square
// (0.14 s for that entry, against a budget meant for a few milliseconds).
TEST(GlobalKronrod, RefusedResultsChargeTheirPassesOverThePanels) {
    constexpr std::size_t kEvaluations = std::size_t{1} << 20;
    CountedIntegrand stairs([](double x) { return std::floor(20 * x * x); }, kEvaluations);
    stairs.refuseEveryResult();
    constexpr std::int64_t kBookkeeping = std::int64_t{3} << 20;
    stairs.allowBookkeeping(kBookkeeping);
    const QuadratureResult q = integrateGlobalKronrod(stairs, 0, 1, kTolerance);
    EXPECT_FALSE(q.accepted);
    EXPECT_GT(stairs.charged(), kBookkeeping);
    EXPECT_LT(stairs.used(), kEvaluations / 8);
}

}  // namespace
}  // namespace qalcor::engine
