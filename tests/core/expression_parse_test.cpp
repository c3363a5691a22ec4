#include "engine/expression_parse.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "reference_integrator.h"
#include "text/number_text.h"

namespace qalcor::engine {
namespace {

constexpr double kUnset = -12345.678;

struct Outcome {
    int ok;
    double value;
};

Outcome integrate(const std::string& text) {
    double result = kUnset;
    const int ok = Integrate(text, 1.0, 0.0, 1e-13, result);
    return {ok, result};
}

struct Case {
    const char* text;
    double value;
};

TEST(Integrate, ConstantsComeBackExactly) {
    const Case cases[] = {
        {"2(3)", 6},
        {"-3", -3},
        {"(-3)", -3},
        {"-2*3", -6},
        {"2-3-4", -5},
        {"2/3/4", 2.0 / 3 / 4},
        {"[1+2]*{3}", 9},
        {"()5", 5},
        {"9(3)", 27},
        {"10(3)", 30},
        {".5", 0.5},
        {"5.", 5},
        {".", 0},
        {"0.3", 0.3},
        {"pow(2,(-1))", 0.5},
        {"(((1)))+(sin(2))", 1 + std::sin(2.0)},
        {"3sin(1)", 3 * std::sin(1.0)},
        {"1+2*3", 7},
        {"-2+3", 1},
        {"2*(-3)", -6},
        {"86.7", ParseNumber("86.7")},
        {"1516.63", ParseNumber("1516.63")},
        {"3.141592653589793", 3.141592653589793},
    };
    for (const Case& c : cases) {
        const Outcome out = integrate(c.text);
        EXPECT_EQ(out.ok, 1) << c.text;
        EXPECT_EQ(out.value, c.value) << c.text;
    }
}

TEST(Integrate, IntegratesOverTheUnitInterval) {
    EXPECT_EQ(integrate("x").value, 0.5);
    EXPECT_EQ(integrate("x*x").value, 0.3333333333333333);
    EXPECT_NEAR(integrate("sin(x)").value, 1 - std::cos(1.0), 1e-13);
    EXPECT_NEAR(integrate("exp(x)").value, std::exp(1.0) - 1, 1e-13);
    EXPECT_NEAR(integrate("1/(1+x*x)").value, std::atan(1.0), 1e-13);
}

TEST(Integrate, Rejections) {
    const char* rejected[] = {
        "",
        "5+",
        "+5",
        "5()",
        "(1,2)",
        "sin(1,2)",
        "pow(2)",
        "mod(5)",
        "2*-3",
        "3--2",
        " 1",
        "1e5",
        "pi",
        "X",
        "sin",
        "((1)",
        "(1]",
        "1/0",
        "1/x",
        "x(2)",
        "2x",
        "sin(1)(2)",
        "pow(2,-1)",
        "1\r\n",
        "sin 1",
        "sin1",
        "SIN(1)",
        "sq(4)",
        "acos(1.5)",
        "asin(-2)",
        "cot(0)",
        "mod(5,0)",
        "ln(0)",
        "ln(-1)",
        "log(0)",
        "sqrt(-1)",
        "1/(x-0.5)",
        "\x80",
        "#",
        "1#",
        "1.2.3",
        "..",
        "x+1..5",
        // a function's arguments end at its closing bracket: nothing after it joins them
        "pow(10,-1)3",
        "mod(7,-2)x",
        "pow(2,3)4",
        // every operator and comma stands between two values, and a function has its
        // arguments: a value missing beside one was taken from elsewhere
        "(3)pow(4)",
        "1+(2)mod(7)",
        "pow(2,3,-1)",
        "mod(7,-3,5)",
        "pow((2,3))",
        "(4)pow(,2)",
        "(4)pow(2,*3)",
        "(2)sin()",
        "*(2)(3)",
        "(4)(*3)",
        "(2)(3)*",
        ",5",
    };
    for (const char* text : rejected) {
        const Outcome out = integrate(text);
        EXPECT_EQ(out.ok, 0) << text;
        EXPECT_EQ(out.value, kUnset) << "a failed call leaves the result alone: " << text;
    }
}

// An infinite or undefined value is no result, and a sample that is one fails the
// integrand as a failed domain check does; underflow to zero stays a number.
TEST(Integrate, NonFiniteValuesFail) {
    const char* failing[] = {
        "pow((-8),0.5)", "pow(10,400)", "cosh(1000)", "pow(2,10000000)", "pow(0,(-1))",
        "pow((-8),1/3)", "pow(10,400)*0", "exp(1000)", "x*pow(10,400)", "pow(x-0.5,(-1))",
        // an overflowed value brought back into range would show made-up digits
        "1/ln(cosh(1000))", "1/sqrt(pow(10,400))", "pow(pow(10,400),(-0.5))",
        "log(cosh(1000))/log(cosh(1001))",
        "pow(10,300)/pow(10,310)",  // 1e-10
        "4/pow(10,400)",            // might have been 4/10^308.3, a normal double
    };
    for (const char* text : failing) {
        const Outcome out = integrate(text);
        EXPECT_EQ(out.ok, 0) << text;
        EXPECT_EQ(out.value, kUnset) << text;
    }
    EXPECT_EQ(integrate("pow(10,(-400))").value, 0);
    // below the smallest normal double whatever the divisor's size: underflow, 0
    EXPECT_EQ(integrate("0/pow(10,400)").value, 0);
    EXPECT_EQ(integrate("3.99/pow(10,400)").value, 0);
    EXPECT_NEAR(integrate("1/cosh(1000*x)").value, std::numbers::pi / 2000, 1e-17);
    EXPECT_EQ(integrate("atan(pow(10,400))").value, std::atan(HUGE_VAL));
}

// Values near the largest double whose sums overflow are integrated scaled down by a power
// of two, exactly; an integral beyond the largest double still fails.
TEST(Integrate, ValuesNearTheLargestDoubleIntegrate) {
    const std::string e307 = "1" + std::string(307, '0');  // the engine reads no exponents
    EXPECT_EQ(integrate("9*" + e307 + "+x").value, 9e307);
    EXPECT_DOUBLE_EQ(integrate("6*" + e307 + "*(1+x)").value, 9e307);
    EXPECT_NEAR(integrate("17*" + e307 + "*sqrt(x)").value, 1.7e308 / 3 * 2, 1e308 * 1e-13);
    EXPECT_NEAR(integrate("10*" + e307 + "*abs(x-0.3)").value, 0.29e308, 1e308 * 1e-13);
    EXPECT_EQ(integrate("17*" + e307 + "*(1+x)").ok, 0);  // 2.55e308
}

TEST(Integrate, TextsBeyondTheClassicLimitsAreEvaluated) {
    std::string ones = "1";
    for (int i = 0; i < 51; ++i)
        ones += "+1";  // 103 characters, 103 tokens
    EXPECT_EQ(integrate(ones).value, 52);
    std::string many = "1";
    for (int i = 0; i < 500; ++i)
        many += "+1";
    EXPECT_EQ(integrate(many).value, 501);
    EXPECT_EQ(integrate("100000000000000000000").value, 1e20);  // 21-digit literal
    // A value stack deep enough to leave room for fewer lanes than the first test's 17.
    std::string deepX;
    for (int i = 0; i < 70000; ++i)
        deepX += "1+(";
    deepX += "x" + std::string(70000, ')');
    EXPECT_DOUBLE_EQ(integrate(deepX).value, 70000.5);
    std::string commas;
    for (int i = 0; i < 70000; ++i)
        commas += "1,";
    EXPECT_EQ(integrate(commas + "x").ok, 0);
    std::string deep(200, '(');
    deep += "2" + std::string(200, ')');
    EXPECT_EQ(integrate(deep).value, 2);
    EXPECT_EQ(integrate("1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27,"
                        "28,29,30,31,32,33,34,35,36,37,38,39,40,41,42,43,44,45,46,47,48,49,50,51")
                  .ok,
              0);
}

TEST(Integrate, LiteralsReadToTheNearestDouble) {
    EXPECT_EQ(ParseNumber(""), 0);
    EXPECT_EQ(ParseNumber("."), 0);
    EXPECT_EQ(ParseNumber(".5"), 0.5);
    EXPECT_EQ(ParseNumber("5."), 5);
    EXPECT_EQ(ParseNumber("0.3"), 0.3);
    EXPECT_EQ(ParseNumber("0.999999"), 0.999999);
    EXPECT_EQ(ParseNumber("1.5707963"), 1.5707963);
    EXPECT_EQ(ParseNumber("4055970426028030"), 4055970426028030.0);
    EXPECT_EQ(ParseNumber("3.141592653589793"), 3.141592653589793);
    EXPECT_EQ(ParseNumber("1" + std::string(308, '0')), 1e308);
    EXPECT_EQ(ParseNumber("1" + std::string(308, '0') + ".5"), 1e308);
    EXPECT_TRUE(std::isinf(ParseNumber("1" + std::string(309, '0'))));
    EXPECT_TRUE(std::isinf(ParseNumber("2" + std::string(308, '0'))));
    EXPECT_EQ(ParseNumber("0." + std::string(400, '0') + "1"), 0);
    EXPECT_EQ(ParseNumber("0." + std::string(310, '0') + "1"), 1e-311);  // subnormal
    // Around the largest double, where 310 digits before the point are infinite at once,
    // leading zeros or not: every length as strtod reads it.
    for (const char* lead : {"", "0", "000000"}) {
        for (const char* digits : {"1", "17976931348623157", "9"}) {
            for (std::size_t zeros = 300; zeros <= 312; ++zeros) {
                for (const char* tail : {"", ".5", ".000"}) {
                    const std::string literal = lead + (digits + std::string(zeros, '0')) + tail;
                    EXPECT_EQ(ParseNumber(literal), std::strtod(literal.c_str(), nullptr))
                        << literal;
                }
            }
        }
    }
    // Leading zeros are counted a word at a time: runs of every length about a word's, put
    // where each pattern has a Z.
    for (std::size_t n = 0; n <= 40; ++n) {
        for (const std::string_view pattern :
             {"Z.Z5", ".Z1", "Z12", "Z.Z", "Z0.3Z7", "0.Z123456789012345678"}) {
            std::string literal;
            for (const char c : pattern)
                literal += c == 'Z' ? std::string(n, '0') : std::string(1, c);
            EXPECT_EQ(ParseNumber(literal), std::strtod(literal.c_str(), nullptr)) << literal;
        }
    }
    // Around the smallest double, where digits far after the point are read as 0 at once:
    // every place as strtod reads it.
    for (const char* digits : {"5", "25", "2470328229206232721", "9999999999999999"}) {
        for (std::size_t zeros = 318; zeros <= 330; ++zeros) {
            const std::string literal = "0." + std::string(zeros, '0') + digits;
            EXPECT_EQ(ParseNumber(literal), std::strtod(literal.c_str(), nullptr)) << literal;
        }
    }
}

// Any run of digits with one point reads as strtod reads it, however long, both alone and
// where the compiler reads it as it scans (a finite constant integrates to itself).
TEST(Integrate, LiteralsAgreeWithStrtod) {
    std::mt19937_64 random(11);
    for (int i = 0; i < 20000; ++i) {
        const std::size_t length = 1 + random() % (i % 10 == 0 ? 400 : 25);
        std::string literal;
        for (std::size_t d = 0; d < length; ++d)
            literal += static_cast<char>('0' + random() % (i % 3 == 0 ? 2 : 10));  // zeros too
        if (random() % 4 != 0) literal.insert(random() % (literal.size() + 1), ".");
        const double expected = std::strtod(literal.c_str(), nullptr);
        ASSERT_EQ(ParseNumber(literal), expected) << literal;
        const Outcome compiled = integrate(literal);
        ASSERT_EQ(compiled.ok, std::isfinite(expected) ? 1 : 0) << literal;
        if (compiled.ok) {
            ASSERT_EQ(compiled.value, expected) << literal;
        }
    }
}

// Plain summation left a last-place error in each level's sum that kept large constants
// and integrands from meeting the tolerance; they must now converge, constants exactly.
TEST(Integrate, LargeConstantsAndIntegrandsConverge) {
    std::mt19937_64 random(7);
    for (int i = 0; i < 3000; ++i) {
        const double magnitude = std::pow(10.0, -10 + 22.0 * (random() % 1000) / 1000.0);
        const std::string literal = numberToText(magnitude);
        if (literal.find('e') != std::string::npos) continue;
        double literalValue = ParseNumber(literal);
        const Outcome constant = integrate(literal);
        ASSERT_EQ(constant.ok, 1) << literal;
        ASSERT_EQ(constant.value, literalValue) << literal;
        const Outcome line = integrate("x*1000+" + literal);
        ASSERT_EQ(line.ok, 1) << literal;
        ASSERT_NEAR(line.value, 500 + literalValue, std::fabs(500 + literalValue) * 1e-14)
            << literal;
        const Outcome square = integrate(literal + "*x*x");
        ASSERT_EQ(square.ok, 1) << literal;
        ASSERT_NEAR(square.value, literalValue / 3, literalValue / 3 * 1e-14) << literal;
    }
}

TEST(Integrate, LevelBoundDependsOnTheCost) {
    EXPECT_GE(rombergLevelBound(13), 16);
    EXPECT_EQ(rombergLevelBound(std::int64_t{1} << 40), 5);  // two tests at least
    EXPECT_GE(rombergLevelBound(1), rombergLevelBound(1000));
    // The deepest level L, from 5 to 40, whose next level's 2^(L+1) + 1 samples at this cost
    // still fit half of the 6,291,456 units, counted level by level.
    const auto counted = [](std::int64_t cost) {
        int level = 5;
        while (level < 40 && ((std::int64_t{1} << (level + 1)) + 1) * cost <= 3145728)
            ++level;
        return level;
    };
    std::vector<std::int64_t> costs = {-5, 0, 1, 2, 3, 7, 8, 9, 13, 45, 1000, 3145728};
    for (int shift = 0; shift < 24; ++shift) {
        for (const std::int64_t delta : {-1, 0, 1}) {
            costs.push_back((std::int64_t{1} << shift) + delta);
            costs.push_back(3145728 / ((std::int64_t{1} << shift) + 1) + delta);
        }
    }
    for (const std::int64_t cost : costs)
        EXPECT_EQ(rombergLevelBound(cost), counted(std::max<std::int64_t>(cost, 1))) << cost;
}

// Compiling once and evaluating lanes of x must give the very bits that compiling again at
// every sample, with x written in, gives.
TEST(Integrate, CompilingOnceIsBitIdentical) {
    const char* texts[] = {
        "x",
        "x*x",
        "sin(x)",
        "exp(x)*cos(3x)",
        "1/(1+x*x)",
        "86.7",
        "1516.63",
        "x*1000+1516.63",
        "pow(x,3)-2*x",
        "-x+floor(x*10)",
        "mod(x*7,2)",
        "pow(-8,0.5)",
        "pow(10,400)",
        "tanh(x)/cosh(x)",
        "acot(x)",
        "sqrt(x+1)",
        "ln(x+1)",
        "log(x+2)*asin(x)",
        "1,2",
        "2(x)",
        "(x-0.5)*(x-0.25)",
        "atan(x)*sinh(x)",
        "sqrt(x)",
        "1/x",
        "cot(x+1)",
        // constants, which take a shortcut when compiled once
        "0",
        "-0",
        "0.1",
        "3.3333",
        "2/3",
        "-1/3",
        ".000000000000000000001",
        "1/7*1/7*1/7*1/7*1/7*1/7*1/7*1/7",
        "99999999999999999999999999",
        "123456789.123456789",
        "-2.5*4096",
        "sqrt(2)",
        "ln(3)",
        "pow(2,1000)",
        "pow(2,1001)",
        "pow(2,-1074)",
        "pow(10,300)*5",
        "1-1",
    };
    int compared = 0;
    for (const char* text : texts) {
        const IntegrationReport once = IntegrateWithReport(text, 1.0, 0.0, 1e-13);
        const std::optional<double> every = reference::romberg(text);
        if (once.method == IntegrationMethod::TanhSinh ||
            once.method == IntegrationMethod::GaussKronrod) {
            continue;  // not Romberg's to settle
        }
        ++compared;
        EXPECT_EQ(once.ok, every.has_value()) << text;
        if (once.ok && every) {
            EXPECT_EQ(std::bit_cast<std::uint64_t>(once.value),
                      std::bit_cast<std::uint64_t>(*every))
                << text;
        }
    }
    EXPECT_GE(compared, 35);  // the rest are settled by the adaptive methods
}

// The lane layout belongs to the sequence compiled: an evaluator compiled for a shallow
// sequence and then for a deeper one must lay out its lanes again.
TEST(Integrate, RecompilingLaysOutTheLanesAgain) {
    ExpressionEvaluator evaluator;
    evaluator.SetText("x");
    ASSERT_EQ(evaluator.CheckSyntax(), 1);
    evaluator.Compile();
    double xs[kMaxLanes], out[kMaxLanes];
    for (std::size_t i = 0; i < kMaxLanes; ++i)
        xs[i] = static_cast<double>(i);
    ASSERT_EQ(evaluator.EvaluateLanes(xs, out, evaluator.laneCount()), 0);
    const std::string deep = "x+(x+(x+(x+(x+(x+(x+(x+(x+(x+(x+(x)))))))))))";  // 12 deep
    evaluator.SetText(deep);
    ASSERT_EQ(evaluator.CheckSyntax(), 1);
    evaluator.Compile();
    const std::size_t lanes = evaluator.laneCount();
    ASSERT_EQ(evaluator.EvaluateLanes(xs, out, lanes), 0);
    for (std::size_t i = 0; i < lanes; ++i)
        EXPECT_EQ(out[i], 12.0 * static_cast<double>(i));
    EXPECT_EQ(evaluator.EvaluateLanes(xs, out, lanes + 1), -1);  // more than the rows hold
    evaluator.x = 2;
    EXPECT_EQ(evaluator.Evaluate(), 0);
    EXPECT_EQ(evaluator.result, 24);
}

// The largest sum an evaluation takes, the scale at which it rounds x: products, quotients
// and functions do not count, sums and differences of any sign do.
TEST(ExpressionEvaluator, ReportsTheLargestSum) {
    const struct {
        const char* text;
        double largest;
    } cases[] = {
        {"100000*x", 0.0},     {"cos(x+50000000)", 50000000.5}, {"3486784401-x", 3486784400.75},
        {"-(x)-1000", 1000.5}, {"sqrt(x*x+1)/7", 1.25},
    };
    for (const auto& c : cases) {
        ExpressionEvaluator evaluator;
        evaluator.SetText(c.text);
        ASSERT_EQ(evaluator.CheckSyntax(), 1) << c.text;
        evaluator.Compile();
        const double xs[2] = {0.25, 0.5};
        double out[2], largest = 0;
        ASSERT_EQ(evaluator.EvaluateLanes(xs, out, 2, &largest), 0) << c.text;
        EXPECT_EQ(largest, c.largest) << c.text;
    }
}

// x as the right operand is taken straight from the points, in every lane, in the order
// written; a zero divisor in any lane fails the batch.
TEST(ExpressionEvaluator, LanesTakeXAsTheRightOperand) {
    using Formula = double (*)(double);
    const struct {
        const char* text;
        Formula formula;
        int status;  // of the batch whose lanes include x = 0
    } cases[] = {
        {"7-x", [](double x) { return 7 - x; }, 0},
        {"(3-x)*x+x", [](double x) { return (3 - x) * x + x; }, 0},
        {"-x-x", [](double x) { return -x - x; }, 0},
        {"7/x", [](double x) { return 7 / x; }, 1},
        {"1/(1+x)/x", [](double x) { return 1 / (1 + x) / x; }, 1},
    };
    for (const auto& c : cases) {
        ExpressionEvaluator evaluator;
        evaluator.SetText(c.text);
        ASSERT_EQ(evaluator.CheckSyntax(), 1) << c.text;
        evaluator.Compile();
        const double withZero[3] = {0.75, 0.0, -2.5};
        double out[3];
        EXPECT_EQ(evaluator.EvaluateLanes(withZero, out, 3), c.status) << c.text;
        const double xs[3] = {0.75, -2.5, 1e300};
        ASSERT_EQ(evaluator.EvaluateLanes(xs, out, 3), 0) << c.text;
        for (std::size_t i = 0; i < 3; ++i)
            EXPECT_EQ(out[i], c.formula(xs[i])) << c.text << " at " << xs[i];
    }
}

TEST(Integrate, OtherIntervalsAndZeroBytes) {
    double r = 0;
    EXPECT_EQ(Integrate("x", 2.0, 0.0, 1e-13, r), 1);
    EXPECT_EQ(r, 2.0);
    EXPECT_EQ(Integrate(std::string("2\0+", 3), 1.0, 0.0, 1e-13, r), 1);
    EXPECT_EQ(r, 2.0);
    // Bounds whose panels stop advancing must still end.
    EXPECT_EQ(Integrate("x", 1e300, 1e300 - 1e285, 1e-13, r) >= 0, true);
    EXPECT_EQ(Integrate("1", std::nan(""), 0.0, 1e-13, r) >= 0, true);
}

// A staircase near a pole, two of whose steps lie alike about a panel's centre: both rules
// see one step at the centre and agree to rounding; the result lands far from Romberg's
// sums, is refused, and the panel must be doubted. Before, it showed "Error" or, halved in
// another order, 1.291666931791. The exact value sums the steps between the roots of
// sin(x+3)/cos(x+4) = n.
TEST(Integrate, StepsPlacedAlikeAboutACentre) {
    double r = 0;
    ASSERT_EQ(Integrate("floor((sin((x+3))/cos((4+x))))", 0.7, 0.1, 1e-13, r), 1);
    EXPECT_NEAR(r, 1.291758706419993, 5e-14);
}

// A kink inside a panel whose Kronrod and Gauss estimates agree by chance: the halves'
// disagreement must count. The exact integrals are 2pi - 2 - pi^2/4 and 3pi - 5 - pi^2/4,
// whose 13th digits the chance agreement used to miss.
TEST(Integrate, KinksOnOtherIntervals) {
    const struct {
        double upper, lower, exact;
    } cases[] = {
        {2.0, 0.0, 1.8157842069072468},
        {3.0, -1.0, 1.95737686049704006},
    };
    for (const auto& c : cases) {
        double r = 0;
        ASSERT_EQ(Integrate("asin(sin(x))", c.upper, c.lower, 1e-13, r), 1);
        EXPECT_NEAR(r, c.exact, 5e-14 * c.exact) << "[" << c.lower << ", " << c.upper << "]";
    }
}

// Staircases over [0.1, 0.7] whose first Gauss-Kronrod result held a few panels that claim
// to be exact among hundreds that do not; they showed 1.484983370351, 4.973736293972 and
// 9.61184045089. The exact values sum the steps between the integers' crossings, found by
// bisection in mpmath.
TEST(Integrate, FewExactClaimsAmongManyAreDoubted) {
    const struct {
        const char* text;
        double exact;
    } cases[] = {
        {"floor(cot(tan(x)))", 1.48490226054802},
        {"floor(((3/x)-acot((x+x))))", 4.973833911752553},
        {"floor((-(((x/6.35)-(4/x)))*acot(x)))", 9.611116782580721},
    };
    for (const auto& c : cases) {
        double r = 0;
        ASSERT_EQ(Integrate(c.text, 0.7, 0.1, 1e-13, r), 1) << c.text;
        EXPECT_NEAR(r, c.exact, 5e-14 * c.exact) << c.text;
    }
}

// Staircases of hundreds of steps, sawtooths, and steps over other intervals: each panel
// that shows a few steps has them bisected and is exact. floor(122*x) and floor(1000*x) showed
// "Error" (their halvings ran out of budget), floor(199.534*x+1.983) 101.2501093172 (regular steps
// fooled a panel and its halves alike), pow(pow(x,12),floor(x)) 631.0769230806. The exact
// values sum the steps.
TEST(Integrate, StaircasesAndSawtoothsOfManySteps) {
    const struct {
        const char* text;
        double upper, lower, exact;
    } cases[] = {
        {"floor(122*x)", 1, 0, 60.5},
        {"floor(1000*x)", 1, 0, 499.5},
        {"floor(199.534*x+1.983)", 1, 0, 101.25058386039472},
        {"cosh(cosh(floor(x)))", 3, -1, 27.968816515497679},
        {"sinh(floor(sin(pow(x,10))))", 2, 0, -0.54664691499365955},
        {"floor(pow(x,x))", 1, 0, 0.0},  // 1 only where x*ln(x) rounds away, below 1.3e-18
        // sawtooths: less the common slope of their teeth, their values stand as plateaus
        {"mod(1000*x,1)", 1, 0, 0.5},
        {"mod(x,tanh(4.84))", 1, 0, 0.49987498044363729},
        // a jump whose own point is undefined: 7.1/(0.61-x) at x = 0.61
        {"-(sinh(atan((7.1/(0.61-x)))))", 1, 0, -0.46871650761194316},
    };
    for (const auto& c : cases) {
        double r = 0;
        ASSERT_EQ(Integrate(c.text, c.upper, c.lower, 1e-13, r), 1) << c.text;
        EXPECT_NEAR(r, c.exact, 5e-14 * std::max(1.0, std::fabs(c.exact))) << c.text;
    }
    // Poles narrowed down to a few doubles repeat their points and values, and are no
    // plateau: this integral does not exist.
    double r = 0;
    EXPECT_EQ(Integrate("pow(tan(exp(tan(cosh(x)))),13)", 1, 0, 1e-13, r), 0);
}

// Staircases whose samples, symmetric about the middle, made every Romberg sum stand on the
// same value while the three probes between them landed near the grid's curve: they showed a
// whole number (floor(106.8*x) 53, floor(266.8*x) 133). Exactly, the steps of floor(a*x)
// over [0, 1] sum to n(n-1)/(2a) + n(1-n/a) with n = floor(a).
TEST(Integrate, StaircasesWhoseSamplesAgreeByChance) {
    for (const char* slope : {"86.9", "106.8", "106.9", "246.9", "266.7", "266.8", "266.9"}) {
        const std::string text = std::string("floor(") + slope + "*x)";
        const double a = std::stod(slope);
        const double n = std::floor(a);
        const double exact = n * (n - 1) / (2 * a) + n * (1 - n / a);
        double r = 0;
        ASSERT_EQ(Integrate(text, 1, 0, 1e-13, r), 1) << text;
        EXPECT_NEAR(r, exact, 5e-14 * exact) << text;
    }
    // A jump function of a constant changes nothing: Romberg settles at once.
    const IntegrationReport constantFloor = IntegrateWithReport("floor(2.5)*x", 1, 0, 1e-13);
    EXPECT_EQ(constantFloor.method, IntegrationMethod::Romberg);
    EXPECT_EQ(constantFloor.value, 1.0);
}

// An entry and its integral over [0, 1], worked out apart from the engine.
struct UnitIntegral {
    const char* text;
    double exact;
};

// Each entry settles over [0, 1] within 5e-14 of its exact integral.
void expectExactOverUnit(std::span<const UnitIntegral> cases) {
    for (const UnitIntegral& c : cases) {
        double r = 0;
        ASSERT_EQ(Integrate(c.text, 1, 0, 1e-13, r), 1) << c.text;
        EXPECT_NEAR(r, c.exact, 5e-14 * c.exact) << c.text;
    }
}

// Staircases with a smooth term show no plateau, and two steps in mirrored gaps between a
// panel's nodes made both of its rules, and its halves', agree on the line through them: the
// first three lost their 6th to 8th digits. The exact values (mpmath, between the steps'
// crossings, the literals as their doubles) are those of the integrands as written.
TEST(Integrate, StaircasesWithASmoothTerm) {
    const UnitIntegral cases[] = {
        {"floor(61.6759*x)+x*x", 30.673059223024445},
        {"floor(184.2972*x)+x*x", 91.98250000542602},
        {"floor(75.5383*x)+100*pow(2.718281828459045,5*x)", 2985.533977131643},
        {"floor(345.0004*x)", 172.0002005794776},
    };
    expectExactOverUnit(cases);
}

// One huge value among ordinary ones, at a point where a tiny constant keeps a singularity
// finite, made every other value the same to the staircase test, and the first panel one
// plateau: these showed 14.47 and 11.37. They may show "Error", never a wrong value.
TEST(Integrate, AHugeValueAtOnePointIsNoPlateau) {
    const UnitIntegral cases[] = {
        {"1/sqrt(1-x+1/pow(10,300))", 2.0},
        {"1/sqrt(abs(x-0.5)+1/pow(10,300))", 2.8284271247461903},
    };
    for (const auto& c : cases) {
        double r = 0;
        if (Integrate(c.text, 1, 0, 1e-13, r) == 1) {
            EXPECT_NEAR(r, c.exact, 5e-14 * c.exact) << c.text;
        }
    }
}

// A kinked peak far narrower than the samples' spacing, whose nodes of tanh-sinh, crowded
// toward the ends, were all zero: the method returned 0 with an error of 0, and the check
// against Romberg's unsettled sums let it pass. The integral is 2/k to the double.
TEST(Integrate, APeakBetweenTanhSinhNodesIsLookedFor) {
    const UnitIntegral cases[] = {
        {"pow(2.718281828459045,(-20000)*abs(x-0.354))", 1e-4},
        {"pow(2.718281828459045,(-50000)*abs(x-0.9))", 4e-5},
    };
    expectExactOverUnit(cases);
}

// Two kinks closer together than the samples' spacing look like one smooth curve to Romberg
// and to Gauss-Kronrod alike: these showed 0.1566644333333, 0.08783538333333,
// 0.03222241099183 and 0.6757048874652 (the 6th to 10th digits wrong). Found and integrated
// piece by piece, they are right (mpmath, between the zeros, the literals as doubles).
TEST(Integrate, CloseKinksAreIntegratedPieceByPiece) {
    const UnitIntegral cases[] = {
        {"abs((x-0.7655)*(x-0.7762))", 0.15666484168099998},
        {"abs((x-0.5665)*(x-0.5677))", 0.08783538390933333},
        {"abs((x-0.4241)*(x-0.4771)*(x-0.4783))", 0.03222241102270845},
        {"abs((x-0.8622)*(x-0.8663))+sin(x)", 0.6757049104388603},
        // kinks of two arguments, 3e-5 apart: 0.182452191065 (exactly, 0.1824521910653)
        {"abs(sin(32.28*x))*(abs(x-0.292))", 0.18245219106526148},
        // 47 kinks, too many to split at: Romberg's sums agreed on 0.6360170304181; now the
        // adaptive path takes it, as any integrand with kinks inside
        {"abs(sin(148.971*x))", 0.6360170253080362},
    };
    expectExactOverUnit(cases);
}

// Staircases and sawtooths whose steps all fall alike beside Romberg's last points (2^16/25.1
// is nearly whole): its sums lay 1.7e-4 above the integral, and the exact result of the
// adaptive path was refused for lying more than one step's worth away; they showed "Error".
// Exactly, floor(a*x) sums its steps, and mod(x,c) its whole teeth and the last part.
TEST(Integrate, StepsFallingAlikeBesideThePointsAreAllowedForTogether) {
    const UnitIntegral cases[] = {
        {"floor(25.1*x)", 12.05179282868526},
        {"floor(32.3*x)", 15.653250773993806},
        {"mod(x,0.014)", 0.006976},
        {"mod(x,0.166)", 0.08267600000000001},
    };
    expectExactOverUnit(cases);
}

}  // namespace
}  // namespace qalcor::engine
