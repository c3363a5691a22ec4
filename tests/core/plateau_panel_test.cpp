// A staircase's panels integrated by bisecting their steps: exact where the points show a
// few steps held over runs of points, and left alone, at little cost, where they do not.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "counted_integrand.h"
#include "engine/plateau_panel.h"

namespace qalcor::engine {
namespace {

struct Panel17 {
    std::vector<double> xs, fs;
};

// 17 evenly spaced points over [lower, upper] and the integrand's values there.
Panel17 pointsOf(const std::function<double(double)>& f, double lower, double upper) {
    Panel17 p;
    for (int i = 0; i <= 16; ++i) {
        const double x = i == 16 ? upper : lower + (upper - lower) * i / 16;
        p.xs.push_back(x);
        p.fs.push_back(f(x));
    }
    return p;
}

PlateauOutcome integrate(CountedIntegrand& f, const std::function<double(double)>& g, double lower,
                         double upper, PlateauIntegral& out) {
    const Panel17 p = pointsOf(g, lower, upper);
    return integratePlateaus(f, p.xs.data(), p.fs.data(), p.xs.size(), upper - lower, out);
}

TEST(PlateauPanel, StaircasesAndSawtoothsAreIntegratedExactly) {
    const struct {
        const char* name;
        std::function<double(double)> f;
        double lower, upper, exact;
    } cases[] = {
        {"one step", [](double x) { return x < 0.3 ? 1.0 : 2.0; }, 0, 1, 1.7},
        // the last step, to -3, stands on the upper end
        {"falling steps", [](double x) { return -std::floor(6 * x); }, 0, 0.5, -0.5},
        // no point falls on the plateau of 1: it is found when a value met lies between
        // its two neighbours'
        {"a step hidden between points",
         [](double x) { return x < 0.4 ? 0.0 : (x < 0.41 ? 1.0 : 2.0); }, 0, 1, 1.19},
        {"a step on the upper end holds no area", [](double x) { return std::floor(x); }, 2, 3,
         2.0},
        {"a step on the lower end holds no area", [](double x) { return x <= 2 ? 5.0 : 1.0; }, 2, 3,
         1.0},
        {"a step just beside an end", [](double x) { return x < 1e-18 ? 1.0 : 0.0; }, 0, 1, 0.0},
        // teeth of one slope: less the slope, the values stand as plateaus
        {"a sawtooth", [](double x) { return std::fmod(3 * x, 1.0); }, 0, 1, 0.5},
        {"a sawtooth falling", [](double x) { return std::fmod(-20 * x, 1.0); }, 0, 0.2, -0.1},
        // undefined on the jump's own point, which holds no area
        {"a jump undefined on its point",
         [](double x) {
             return x == 0.61 ? std::numeric_limits<double>::quiet_NaN() : (x < 0.61 ? -1 : 1);
         },
         0.5, 0.7, -0.02},
    };
    for (const auto& c : cases) {
        CountedIntegrand f(c.f, 10000);
        PlateauIntegral out;
        ASSERT_EQ(integrate(f, c.f, c.lower, c.upper, out), PlateauOutcome::Resolved) << c.name;
        EXPECT_NEAR(out.value, c.exact, 4e-16 * std::max(1.0, std::fabs(c.exact))) << c.name;
        EXPECT_LE(f.used(), 60u * 12) << c.name;  // one point a halving, down to the doubles
    }
}

TEST(PlateauPanel, OtherIntegrandsAreLeftAloneCheaply) {
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        const char* name;
        std::function<double(double)> f;
        std::size_t mostEvaluations;
    } cases[] = {
        {"smooth", [](double x) { return x * x; }, 0},
        {"constant", [](double) { return 3.0; }, 0},
        {"a step up and one down", [](double x) { return x > 0.3 && x < 0.7 ? 1.0 : 0.0; }, 0},
        {"not finite", [](double x) { return x < 0.5 ? 0.0 : nan; }, 0},
        // flat to the doubles on both sides, climbing smoothly between two points
        {"a saturated transition", [](double x) { return std::tanh(2000 * (x - 0.52)); }, 8},
        // a plateau, then a smooth climb: every point tried between them shows a new value
        {"a plateau beside a slope", [](double x) { return x < 0.5 ? 0.0 : x * x; }, 0},
        // one value far above the rest, at an end or inside, makes no other value the same
        {"a climb to a huge end", [](double x) { return 1 / std::sqrt(1 - x + 1e-300); }, 0},
        {"a huge value inside", [](double x) { return 1 / std::sqrt(std::fabs(x - 0.5) + 1e-300); },
         0},
    };
    for (const auto& c : cases) {
        CountedIntegrand f(c.f, 10000);
        PlateauIntegral out;
        EXPECT_EQ(integrate(f, c.f, 0, 1, out), PlateauOutcome::NotPlateaus) << c.name;
        EXPECT_LE(f.used(), c.mostEvaluations) << c.name;
    }
}

TEST(PlateauPanel, PointsThatCoincideAreNoPlateau) {
    // A pole narrowed down to a few doubles: the points repeat, and so do their values.
    const double x0 = 0.48326213423524145;
    std::vector<double> xs, fs;
    for (int i = 0; i < 17; ++i) {
        xs.push_back(i < 8 ? x0 : std::nextafter(x0, 1.0));
        fs.push_back(i < 8 ? -1e178 : -1e172);
    }
    CountedIntegrand f([](double x) { return -1 / (x - 0.4832621342352416); }, 100);
    PlateauIntegral out;
    EXPECT_EQ(integratePlateaus(f, xs.data(), fs.data(), xs.size(), 1.0, out),
              PlateauOutcome::NotPlateaus);
}

TEST(PlateauPanel, ASpentBudgetFails) {
    const auto g = [](double x) { return std::floor(3 * x); };
    CountedIntegrand f(g, 10);
    PlateauIntegral out;
    EXPECT_EQ(integrate(f, g, 0, 1, out), PlateauOutcome::Failed);
}

}  // namespace
}  // namespace qalcor::engine
