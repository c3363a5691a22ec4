// The probes between Romberg's grid points: smooth integrands, resolved by the grid, follow
// it; teeth about as many as the samples, which put every sample on a line, do not.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <numbers>

#include "engine/expression_parse.h"
#include "engine/grid_probe.h"

namespace qalcor::engine {
namespace {

struct GridCase {
    const char* name;
    std::function<double(double)> f;
    double lower, upper;
    int level;                // the grid has 2^level panels
    double largestSum = 0.0;  // the largest sum the evaluation takes, where x meets it
};

// The probes' verdict on f over a grid, with the largest magnitude taken from the grid's
// ends and the probes' own values, as the integration's is.
bool follows(const GridCase& c) {
    const std::uint64_t panels = std::uint64_t{1} << c.level;
    const double spacing = (c.upper - c.lower) / static_cast<double>(panels);
    double xs[kGridProbePoints], fs[kGridProbePoints];
    layOutGridProbes(c.lower, spacing, panels, xs);
    double largest = std::max(std::fabs(c.f(c.lower)), std::fabs(c.f(c.upper)));
    for (std::size_t i = 0; i < kGridProbePoints; ++i) {
        EXPECT_GE(xs[i], c.lower);
        EXPECT_LE(xs[i], c.upper);
        fs[i] = c.f(xs[i]);
        largest = std::max(largest, std::fabs(fs[i]));
    }
    return followsGrid(fs, largest, probeStray(c.largestSum, spacing));
}

TEST(GridProbe, SmoothIntegrandsFollowTheirGrid) {
    constexpr double pi = std::numbers::pi;
    const GridCase cases[] = {
        {"sin", [](double x) { return std::sin(x); }, 0, 1, 5},
        {"cubic, exact to rounding", [](double x) { return x * x * x - 2 * x; }, 0, 1, 5},
        {"narrow bell", [](double x) { return std::exp(-100 * (x - 0.5) * (x - 0.5)); }, 0, 1, 8},
        {"near root", [](double x) { return std::sqrt(x + 0.001); }, 0, 1, 12},
        {"tiny scale", [](double x) { return 1e-300 * std::cos(3 * x); }, 0, 1, 6},
        {"long interval", [](double x) { return 1 / (1 + x * x); }, -1, 3, 7},
        {"resolved period", [](double x) { return std::sin(8 * pi * x); }, 0, 1, 7},
        // x beside a large number: the sum's last bit is a staircase 4.8e-7 wide that the
        // probes see and the grid points, exact, do not
        {"rounded argument", [](double x) { return std::exp((3486784401.0 - x) - 3486784401.0); },
         0, 1, 8, 3486784401.0},
        {"rounded argument, finer", [](double x) { return std::cos((x + 5e7) - 5e7); }, 0, 1, 14,
         5e7},
    };
    for (const GridCase& c : cases)
        EXPECT_TRUE(follows(c)) << c.name;
}

TEST(GridProbe, TeethAsManyAsTheSamplesDoNotFollow) {
    constexpr double pi = std::numbers::pi;
    const GridCase cases[] = {
        {"floor(160*x): 5j at j/32", [](double x) { return std::floor(160 * x); }, 0, 1, 5},
        {"floor(64*x)", [](double x) { return std::floor(64 * x); }, 0, 1, 5},
        {"cos(64*pi*x): 1 at every point", [](double x) { return std::cos(64 * pi * x); }, 0, 1, 5},
        {"sawtooth a little narrower than the grid",
         [](double x) { return std::fmod(5.665 * x, 0.172); }, 0, 1, 5},
        {"teeth on a slope", [](double x) { return 1000 * x + std::floor(160 * x); }, 0, 1, 5,
         1160},
        {"teeth a tiny part of the steps", [](double x) { return std::floor(100000 * x); }, 0, 1,
         5},
        {"rough steps: 4 and 5 units by turns",
         [](double x) { return std::floor(145.913 * x - 0.446); }, 0, 1, 5, 146},
        {"on another interval", [](double x) { return std::floor(16 * x); }, 0, 2, 5},
        {"undefined between the points",
         [](double x) {
             return std::floor(32 * x) == 32 * x ? x : std::numeric_limits<double>::quiet_NaN();
         },
         0, 1, 5},
    };
    for (const GridCase& c : cases)
        EXPECT_FALSE(follows(c)) << c.name;
}

// The integrations those grids come from: a wrong value is never shown, either the true
// one or "Error".
TEST(Integrate, TeethAsManyAsTheSamples) {
    const struct {
        const char* text;
        double upper, lower, exact;
    } cases[] = {
        {"floor(16*x)", 2.0, 0.0, 31.0},      {"floor(64*x)", 1.0, 0.0, 31.5},
        {"mod(x,0.031)", 1.0, 0.0, 0.015408}, {"cos(64*3.141592653589793*x)", 1.0, 0.0, 0.0},
        {"floor(160*x)", 1.0, 0.0, 79.5},
    };
    for (const auto& c : cases) {
        double r = 0;
        if (Integrate(c.text, c.upper, c.lower, 1e-13, r) == 1) {
            EXPECT_NEAR(r, c.exact, 1e-12 * std::max(1.0, std::fabs(c.exact))) << c.text;
        }
    }
}

}  // namespace
}  // namespace qalcor::engine
