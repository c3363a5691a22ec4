// The zeros of abs's arguments that lie close together, found to within neighbouring
// doubles, and the lone or absent ones left alone.
#include "engine/kink_search.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

namespace qalcor::engine {
namespace {

KinkSearch search(const char* text, std::size_t allowed = 100000) {
    ExpressionEvaluator e;
    e.SetText(text);
    EXPECT_EQ(e.CheckSyntax(), 1) << text;
    e.Compile();
    return findKinks(e, 0, 1, allowed);
}

TEST(KinkSearch, ZerosCloseTogetherAreFound) {
    const struct {
        const char* text;
        std::vector<double> zeros;
    } cases[] = {
        // in neighbouring panels of the grid: both values beside 0.765625 lie on one side
        {"abs((x-0.7655)*(x-0.7762))", {0.7655, 0.7762}},
        // both between two points of the grid: the parabola through three dips across zero
        {"abs((x-0.5665)*(x-0.5677))", {0.5665, 0.5677}},
        // a cubic's dip, which the first parabola puts above zero
        {"abs((x-0.4241)*(x-0.4771)*(x-0.4783))", {0.4771, 0.4783}},
        // inside another function, and with a lone kink beside them left alone
        {"sqrt(abs(x-0.2))+sin(abs((x-0.31)*(x-0.3101)))", {0.31, 0.3101}},
        // of two arguments, 3e-5 apart; the other zeros of the sine stand alone
        {"abs(sin(32.28*x))*(abs(x-0.292))", {0.29196957747117042, 0.292}},
    };
    for (const auto& c : cases) {
        const KinkSearch found = search(c.text);
        ASSERT_EQ(found.places.size(), c.zeros.size()) << c.text;
        for (std::size_t i = 0; i < c.zeros.size(); ++i)
            EXPECT_NEAR(found.places[i], c.zeros[i], 2e-16) << c.text;
    }
}

TEST(KinkSearch, LoneAbsentOrUnreachableZerosGiveNoPlaces) {
    const struct {
        const char* text;
        std::size_t allowed;
    } cases[] = {
        {"abs(x-0.3)", 100000},              // its kink shows in the samples
        {"abs(x*x+1)", 100000},              // no zero
        {"abs(x*x-0.25+0.0001)", 100000},    // a bottom just clear of zero
        {"abs(sin(1000*x))", 100000},        // more zeros than the integral is split at
        {"abs(sqrt(x-0.5))", 100000},        // the argument fails on part of the grid
        {"abs((x-0.7655)*(x-0.7762))", 40},  // the grid alone needs more evaluations
        {"abs(7)*x", 100000},                // no argument in x
        // zero over a stretch, on every point there: no kink (they were split at, and
        // abs(floor(x+x)) ran out of budget over 32 pieces)
        {"abs(floor(x+x))", 100000},
        {"abs(x-x)+x", 100000},
    };
    for (const auto& c : cases) {
        const KinkSearch found = search(c.text, c.allowed);
        EXPECT_TRUE(found.places.empty()) << c.text;
        EXPECT_LE(found.evaluations, c.allowed) << c.text;
    }
}

}  // namespace
}  // namespace qalcor::engine
