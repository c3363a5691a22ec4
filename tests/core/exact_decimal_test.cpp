#include "engine/exact_decimal.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <random>
#include <string>
#include <string_view>

#include "engine/expression_parse.h"

namespace qalcor::engine {
namespace {

ExactDecimal dec(std::uint64_t digits, std::int32_t exponent, bool negative = false) {
    return ExactDecimal{digits, exponent, negative};
}

TEST(ExactDecimal, ReadsTheDecimalTypedUpTo15SignificantDigits) {
    struct Case {
        std::string_view text;
        std::optional<ExactDecimal> expected;
    };
    const Case cases[] = {
        {"1.001", dec(1001, -3)},
        {"1.500", dec(15, -1)},
        {"1000", dec(1, 3)},
        {"0.000120", dec(12, -5)},
        {".5", dec(5, -1)},
        {"5.", dec(5, 0)},
        {".", dec(0, 0)},
        {"10.01+3", dec(1001, -2)},  // the literal ends where the text's number does
        {"123456789012345", dec(123456789012345, 0)},
        {"1234567890.12345", dec(123456789012345, -5)},
        // Beyond 15 significant digits the text is taken as its double, as a stored value
        // written out to 17 digits is.
        {"0.3333333333333333", std::nullopt},
        {"1234567890123456", std::nullopt},
        {"100000000000000000001", std::nullopt},
        {"10000000000000000", dec(1, 16)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(readExactDecimal(c.text), c.expected) << c.text;
}

// Runs of zeros are counted a word at a time: every length about a word's, wherever the run
// starts and whatever ends it, reads as it would one zero at a time.
TEST(ExactDecimal, RunsOfZerosOfEveryLengthCount) {
    for (std::size_t n = 0; n <= 40; ++n) {
        const std::string zeros(n, '0');
        const auto e = static_cast<std::int32_t>(n);
        EXPECT_EQ(readExactDecimal("0." + zeros + "25"), dec(25, -e - 2)) << n;
        std::string twoRuns = zeros;
        twoRuns.append(".").append(zeros).append("7+1");
        EXPECT_EQ(readExactDecimal(twoRuns), dec(7, -e - 1)) << n;
        std::uint64_t threeZerosOne = 3;  // 3 * 10^(n+1) + 1, 15 significant digits at most
        for (std::size_t i = 0; i <= n && n <= 13; ++i)
            threeZerosOne *= 10;
        EXPECT_EQ(readExactDecimal("3" + zeros + "1"),
                  n <= 13 ? std::optional(dec(threeZerosOne + 1, 0)) : std::nullopt)
            << n;
        EXPECT_EQ(readExactDecimal("9" + zeros), dec(9, e)) << n;
        EXPECT_EQ(readExactDecimal("." + zeros), dec(0, 0)) << n;
    }
}

TEST(ExactDecimal, OperationsAreExactOrDeclined) {
    struct Case {
        char op;
        ExactDecimal a, b;
        std::optional<ExactDecimal> expected;
    };
    const Case cases[] = {
        {'-', dec(1001, -3), dec(1, 0), dec(1, -3)},
        {'+', dec(1, -1), dec(2, -1), dec(3, -1)},
        {'-', dec(3, -1), dec(3, -1), dec(0, 0)},  // +0, as the doubles give
        {'-', dec(1, 0), dec(1001, -3), dec(1, -3, true)},
        {'*', dec(23, -1), dec(1, 2), dec(23, 1)},
        {'*', dec(1, 0, true), dec(0, 0), dec(0, 0, true)},
        {'/', dec(3, -1), dec(1, -1), dec(3, 0)},
        {'/', dec(1, 0), dec(8, 0), dec(125, -3)},
        {'/', dec(1, 0), dec(3, 0), std::nullopt},  // no finite decimal
        {'/', dec(1, 0), dec(0, 0), std::nullopt},  // the evaluation reports it
        {'+', dec(1, 16), dec(1, 0), dec(10000000000000001, 0)},
        {'+', dec(1, 300), dec(1, -300), std::nullopt},               // 601 digits
        {'*', dec(9999999999, 0), dec(9999999999, 0), std::nullopt},  // 20 digits
    };
    for (const Case& c : cases) {
        EXPECT_EQ(decimalOperation(c.op, c.a, c.b), c.expected)
            << c.a.digits << "e" << c.a.exponent << c.op << c.b.digits << "e" << c.b.exponent;
    }
    EXPECT_EQ(decimalRemainder(dec(3, -1), dec(1, -1)), dec(0, 0));
    EXPECT_EQ(decimalRemainder(dec(773679, 0), dec(75, -4, true)), dec(0, 0));
    EXPECT_EQ(decimalRemainder(dec(7, 0, true), dec(3, 0)), dec(1, 0, true));  // sign of a
    EXPECT_EQ(decimalRemainder(dec(7, 0), dec(0, 0)), std::nullopt);
    // lined up, the dividend passes 64 bits: 98765432109876 mod 0.123456, 10^300 mod 0.3
    EXPECT_EQ(decimalRemainder(dec(98765432109876, 0), dec(123456, -6)), dec(47616, -6));
    EXPECT_EQ(decimalRemainder(dec(5112985, 6, true), dec(95912062, -8)), dec(55563932, -8, true));
    EXPECT_EQ(decimalRemainder(dec(1, 300), dec(3, -1)), dec(1, -1));
    EXPECT_EQ(decimalRemainder(dec(5, -1), dec(1, 30)), dec(5, -1));  // the divisor does
    EXPECT_EQ(decimalPower(dec(11, -1), dec(2, 0)), dec(121, -2));
    EXPECT_EQ(decimalPower(dec(2, 0), dec(5, -1)), std::nullopt);  // not whole
    EXPECT_EQ(decimalPower(dec(2, 0), dec(65, 0)), std::nullopt);  // beyond 64
}

// The inline form: a whole number below 2^50 over a power of ten up to 10^22, carried by
// its double alone.
TEST(ExactDecimal, CompactFormsStayWithinTheirBounds) {
    struct Case {
        char op;
        CompactDecimal a, b;
        std::optional<std::int64_t> whole;
        int decimals;
    };
    constexpr std::int64_t kHalf = std::int64_t{1} << 49;
    const Case cases[] = {
        {'-', {1001, 3}, {1, 0}, 1, 3},
        {'-', {0, 0}, {3, 1}, -3, 1},
        {'*', {23, 1}, {100, 0}, 2300, 1},
        {'*', {kHalf - 1, 0}, {2, 0}, 2 * kHalf - 2, 0},
        {'*', {kHalf, 0}, {2, 0}, std::nullopt, 0},        // 2^50
        {'+', {-kHalf, 0}, {-kHalf, 0}, std::nullopt, 0},  // -2^50
        {'+', {1, 0}, {1, 22}, std::nullopt, 0},           // 10^22 + 1 over 10^22
        {'*', {1, 12}, {1, 11}, std::nullopt, 0},          // 23 decimals
    };
    for (const Case& c : cases) {
        const std::optional<CompactDecimal> r = compactOperation(c.op, c.a, c.b);
        ASSERT_EQ(r.has_value(), c.whole.has_value()) << c.a.whole << c.op << c.b.whole;
        if (r) {
            EXPECT_EQ(r->whole, *c.whole);
            EXPECT_EQ(r->decimals, c.decimals);
        }
    }
    // The double gives the whole number back, at the largest wholes and scales too.
    for (const CompactDecimal d :
         {CompactDecimal{2 * kHalf - 1, 22}, CompactDecimal{-(2 * kHalf - 1), 7},
          CompactDecimal{123456789012345, 15}, CompactDecimal{7, 0}}) {
        const CompactDecimal back = compactOf(compactValue(d), d.decimals);
        EXPECT_EQ(back.whole, d.whole);
    }
    std::mt19937_64 random(20261213);
    for (int i = 0; i < 200000; ++i) {
        const auto whole = static_cast<std::int64_t>(random() % (4 * kHalf)) - 2 * kHalf;
        const int decimals = static_cast<int>(random() % (kMostCompactDecimals + 1));
        ASSERT_EQ(compactOf(compactValue({whole, decimals}), decimals).whole, whole)
            << whole << "e-" << decimals;
    }
}

TEST(ExactDecimal, NearestDoubleRoundsOnce) {
    EXPECT_EQ(nearestDouble(dec(1, -3)), 0.001);
    EXPECT_EQ(nearestDouble(dec(3, -1, true)), -0.3);
    EXPECT_EQ(nearestDouble(dec(10000000000000001, 0)), 1e16);  // ties to even
    EXPECT_EQ(nearestDouble(dec(17976931348623157, 292)), 1.7976931348623157e308);
    EXPECT_EQ(nearestDouble(dec(1, -320)), 1e-320);  // subnormal
    EXPECT_EQ(nearestDouble(dec(1, 400)), std::numeric_limits<double>::infinity());
}

// The compilation works the exact parts out into one number; the floor of the benchmarks
// turns that off and evaluates every operation written.
TEST(ExactDecimal, TheCompilationFoldsExactParts) {
    struct Case {
        std::string_view text;
        std::size_t tokens;  // with the terminator
    };
    const Case cases[] = {
        {"1.001-1", 2},      {"(0.1+0.2)*3-0.9", 2}, {"-1.001+1", 2},
        {"mod(0.3,0.1)", 2}, {"(1.001-1)*x", 4},     {"1/3", 4},
        {"sin(1)+2", 5},
    };
    for (const Case& c : cases) {
        ExpressionEvaluator folding;
        folding.SetText(c.text);
        ASSERT_EQ(folding.CheckSyntax(), 1) << c.text;
        EXPECT_EQ(folding.tokens.size(), c.tokens) << c.text;
    }
    ExpressionEvaluator written;
    written.exactDecimals = false;
    written.SetText("1.001-1");
    ASSERT_EQ(written.CheckSyntax(), 1);
    EXPECT_EQ(written.tokens.size(), 4U);
    ASSERT_EQ(written.Evaluate(), 0);
    EXPECT_EQ(written.result, 1.001 - 1);
}

// An empty bracket of its own is accepted, so an operator may stand in the sequence with
// fewer than two values before it: the fold must not look before the sequence's start.
// Long texts keep the sequence on the heap, where a look before it is caught.
TEST(ExactDecimal, FoldingStaysInsideMalformedSequences) {
    const std::string tail = "+" + std::string(100, '(') + "0" + std::string(100, ')');
    for (const std::string_view head : {"[]*1", "(1+2)*()", "5()*1", "()+()*2", "(1.5*2)-()"}) {
        const std::string text = std::string(head) + tail;
        ExpressionEvaluator folding;
        folding.SetText(text);
        folding.CheckSyntax();
        EXPECT_NE(folding.Evaluate(), 0) << head;
    }
}

}  // namespace
}  // namespace qalcor::engine
