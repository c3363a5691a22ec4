#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <random>

#include "engine/expression_parse.h"
#include "engine/function_table.h"

namespace qalcor::engine {
namespace {

double valueOf(const char* text) {
    double result = std::nan("");
    EXPECT_EQ(Integrate(text, 1.0, 0.0, 1e-13, result), 1) << text;
    return result;
}

TEST(Functions, Values) {
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"abs(-2)", 2},
        {"floor(-2.5)", -3},
        {"sqrt(0)", 0},
        {"ln(1)", 0},
        {"exp(0)", 1},
        {"cos(0)", 1},
        {"sin(0)", 0},
        {"atan(0)", 0},
        {"cosh(0)", 1},
        {"sinh(0)", 0},
        {"tanh(0)", 0},
        {"acos(1)", 0},
        {"pow(2,3)", 8},
        {"mod(7,3)", 1},
        {"acot(0)", std::numbers::pi / 2},
        {"acot(1)", std::numbers::pi / 4},
        {"acot((-1))", 3 * std::numbers::pi / 4},
        {"acos(-1)", std::numbers::pi},
        {"mod(7.5,2)", 1.5},
        {"mod(-7,3)", -1},
        {"mod(7,(-3))", 1},
        {"sinh(1)", std::sinh(1.0)},
        {"cosh(1)", std::cosh(1.0)},
        {"tanh(1)", std::tanh(1.0)},
        {"cot(1)", 1 / std::tan(1.0)},
        {"sin[1]", std::sin(1.0)},
        {"sin{1}", std::sin(1.0)},
        {"log(1000)", 3},
        {"sqrt(16)", 4},
        {"asin(1)", std::numbers::pi / 2},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(valueOf(c.text), c.value) << c.text;
}

TEST(Functions, DomainChecksGiveTheirStatus) {
    const struct {
        int code;
        double a, b;
        int status;
    } cases[] = {
        {2, 1.5, 0, 2},
        {3, -2, 0, 3},
        {8, 0, 0, 4},
        {11, 5, 0, 5},
        {11, 5, NAN, 5},
        {12, 0, 0, 6},
        {12, -1, 0, 6},
        {13, 0, 0, 7},
        {17, -1, 0, 8},
        {12, NAN, 0, 6},
        {2, NAN, 0, 0},  // acos lets a NaN through
        {2, -1, 0, 0},
        {3, 1, 0, 0},
        // an overflowed argument: a logarithm or a root of it has digits the double lost
        {12, INFINITY, 0, 6},
        {13, INFINITY, 0, 7},
        {17, INFINITY, 0, 8},
        {14, INFINITY, 0.5, 9},
        {14, -INFINITY, -0.25, 9},
        // where the function saturates, the value is right whatever the size
        {14, INFINITY, 0, 0},
        {14, INFINITY, -1, 0},
        {14, INFINITY, 2, 0},
        {4, INFINITY, 0, 0},
        {19, -INFINITY, 0, 0},
        // sq: no root of order 0, no real root of a negative value of an even or broken order
        {20, 4, 0, 10},
        {20, 4, NAN, 10},
        {20, -8, 2, 10},
        {20, -8, 1.5, 10},
        {20, INFINITY, 3, 10},
        {20, -8, 3, 0},
        {20, -8, -3, 0},
        {20, 0, 3, 0},
        // an order that overflowed: 1 for a positive value, none for 0
        {20, 1e-100, INFINITY, 0},
        {20, 0, INFINITY, 10},
        {20, 0, -INFINITY, 10},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(static_cast<int>(applyFunction(c.code, c.a, c.b).failure), c.status)
            << c.code << " " << c.a;
    }
}

TEST(Functions, NamesAreFoundInFull) {
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"sinh(1)", std::sinh(1.0)}, {"cosh(1)", std::cosh(1.0)}, {"tanh(1)", std::tanh(1.0)}};
    for (const auto& c : cases)
        EXPECT_EQ(valueOf(c.text), c.value);
    EXPECT_EQ(functionsStartingWith('x').size(), 0u);
    EXPECT_EQ(functionsStartingWith('a').size(), 5u);
    EXPECT_STREQ(functionsStartingWith('c')[0].name, "cosh");
}

// A root of an exact power is exact, of any order: 1/b rounds, and the plain power misses
// (1000 to the 1/3 is 9.999999999999998).
TEST(Functions, RootsOfExactPowersAreExact) {
    for (int b = 2; b <= 7; ++b) {
        for (double k = 2; std::pow(k, b) < 0x1p53; k += k < 100 ? 1 : 37) {
            const double kb = std::pow(k, b);
            EXPECT_EQ(applyFunction(20, kb, b).value, k) << k << "^" << b;
            if (b % 2 == 1) {
                EXPECT_EQ(applyFunction(20, -kb, b).value, -k) << -k << "^" << b;
            }
        }
    }
}

// mod is exact whatever the gap between the exponents of its arguments: the same bits as
// the C library's fmod, which steps through the gap a bit at a time.
TEST(Functions, ModIsExactForAnyExponentGap) {
    std::mt19937_64 random(5);
    auto randomDouble = [&] {
        const double mantissa = std::ldexp(static_cast<double>(random() >> 11), -53);
        const int exponent = static_cast<int>(random() % 2100) - 1074;
        return std::ldexp(0.5 + mantissa / 2, exponent) * ((random() & 1) ? -1 : 1);
    };
    for (int i = 0; i < 20000; ++i) {
        const double a = randomDouble(), b = randomDouble();
        const FunctionOutcome out = applyFunction(11, a, b);
        ASSERT_EQ(out.failure, DomainFailure::None);
        ASSERT_EQ(std::bit_cast<std::uint64_t>(out.value),
                  std::bit_cast<std::uint64_t>(std::fmod(a, b)))
            << a << " " << b;
    }
    EXPECT_EQ(applyFunction(11, 1e300, 0.3).value, std::fmod(1e300, 0.3));
    EXPECT_EQ(applyFunction(11, -1e308, 1e-308).value, std::fmod(-1e308, 1e-308));
    EXPECT_EQ(applyFunction(11, 1e308, 5e-324).value, 0.0);
}

}  // namespace
}  // namespace qalcor::engine
