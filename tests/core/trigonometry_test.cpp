/*
 * Checks the engine's sine, cosine and tangent three ways: against correctly rounded reference
 * rows that run from 1e-300 to the largest double; against exact symmetry, range and special-value
 * rules on 20,000 seeded arguments; and through evaluateEntry, where the entry's text must show
 * the true leading digits of large-argument results. The first two tests call the engine functions
 * directly. The third passes GBK entry text, an empty VariableStore and 0.0 to the evaluator and
 * compares only the display string.
 */
#include "engine/trigonometry.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

#include "entry/evaluate_entry.h"
#include "gbk.h"

namespace qalcor {
namespace {

using engine::cosine;
using engine::sine;
using engine::tangent;

// Distance in units in the last place; huge across a change of sign.
std::int64_t ulpsApart(double a, double b) {
    // Equal values give zero at once, and this includes +0 and -0, which compare equal even though
    // their bit patterns differ.
    if (a == b) return 0;
    // Any disagreement in sign gets the largest distance, so a wrong sign fails every bound of 1
    // or 2 below, however small the two values are.
    if (std::signbit(a) != std::signbit(b)) return std::numeric_limits<std::int64_t>::max();
    // For non-negative doubles the bit pattern read as a signed integer grows with the value, so
    // subtracting patterns counts the representable doubles between them; 1.0 and the next double
    // up are 1 apart.
    const auto ia = std::bit_cast<std::int64_t>(std::fabs(a));
    const auto ib = std::bit_cast<std::int64_t>(std::fabs(b));
    // Both patterns come from fabs and so are non-negative and below 2^63, and the
    // larger-minus-smaller difference cannot overflow.
    return ia > ib ? ia - ib : ib - ia;
}

// The correctly rounded values, from mpmath at 3,000 bits. The rows include the arguments
// one C library reduces badly (1e+10 onwards), the largest double, and the double closest
// to a multiple of pi/2 (its cosine is about 5e-19), and the closest among those the short
// reduction takes.
TEST(Trigonometry, WithinAUnitOfTheTrueValueForEveryMagnitude) {
    // Each row holds an argument and its three reference results, written as hexadecimal floats so
    // they are exact bit patterns.
    const struct {
        double x, sin, cos, tan;
    } rows[] = {
        {1e10, -0x1.f334c7896a4e3p-2, 0x1.bf098901c931ap-1, -0x1.1de000f443f50p-1},
        {1e15, 0x1.b76f88136cebap-1, -0x1.06c154609d33fp-1, -0x1.ac23600a95be4p+0},
        {1e22, -0x1.b453ab76bf397p-1, 0x1.0be2cef01c8f4p-1, -0x1.a0f79c1b6b257p+0},
        {1e300, -0x1.a2c16b010e385p-1, -0x1.2699022adc4c1p-1, 0x1.6be411f37ac77p+0},
        {-1e22, 0x1.b453ab76bf397p-1, 0x1.0be2cef01c8f4p-1, 0x1.a0f79c1b6b257p+0},
        {0x1.fffffffffffffp+1023, 0x1.452fc98b34e97p-8, -0x1.fffe62ecfab75p-1,
         -0x1.4530cfe729484p-8},
        {0x1.6ac5b262ca1ffp+849, 0x1.0000000000000p+0, -0x1.14ae72e6ba22fp-61,
         -0x1.d9ba9a7975636p+60},
        {1e-300, 0x1.56e1fc2f8f359p-997, 0x1.0000000000000p+0, 0x1.56e1fc2f8f359p-997},
        {0.5, 0x1.eaee8744b05f0p-2, 0x1.c1528065b7d50p-1, 0x1.17b4f5bf3474ap-1},
        {1, 0x1.aed548f090ceep-1, 0x1.14a280fb5068cp-1, 0x1.8eb245cbee3a6p+0},
        {0x1.921fb54442d18p+0, 0x1.0000000000000p+0, 0x1.1a62633145c07p-54, 0x1.d02967c31cdb5p+53},
        {0x1.921fb54442d18p+1, 0x1.1a62633145c07p-53, -0x1.0000000000000p+0,
         -0x1.1a62633145c07p-53},
        {0x1.2d97c7f3321d2p+2, -0x1.0000000000000p+0, -0x1.a79394c9e8a0ap-53,
         0x1.3570efd768923p+52},
        {0x1.6c6cbc45dc8dep+5, 0x1.0000000000000p+0, -0x1.6d61b58c99c43p-61,
         -0x1.66b9ebc4850c6p+60},  // the closest to a multiple below 2^19 quarter turns
        {1e5, 0x1.24daa9c527e96p-5, -0x1.ffac3841b3da7p-1, -0x1.250a9d503313dp-5},
        {710, 0x1.f9bd0303f6fafp-15, 0x1.fffffff063930p-1, 0x1.f9bd03136287dp-15},
        {0x1.0000000000000p+64, 0x1.82a353118793dp-6, -0x1.ffdb7fa3fe34dp-1, -0x1.82bee572e2ac9p-6},
        {123456789, 0x1.faf0521c8dc5cp-1, 0x1.1f4077c91589fp-3, 0x1.c3c92fa621ffcp+2},
        {0x1.5e5d0b6a8c3e0p+22, -0x1.9dfb8f344d16fp-1, 0x1.2d4496b20f02ap-1, -0x1.5fc7479b80f7fp+0},
    };
    // Sine and cosine must land within one unit in the last place of the reference, and tangent
    // within two; a failing row reports its argument.
    for (const auto& r : rows) {
        EXPECT_LE(ulpsApart(sine(r.x), r.sin), 1) << r.x;
        EXPECT_LE(ulpsApart(cosine(r.x), r.cos), 1) << r.x;
        EXPECT_LE(ulpsApart(tangent(r.x), r.tan), 2) << r.x;
    }
}

// Unlike the table above, symmetry is checked with exact equality, bit for bit, and not with a
// tolerance.
TEST(Trigonometry, SymmetriesAndTheEdges) {
    // The fixed seed makes the 20,000 arguments the same on every run, so a failure can be
    // reproduced.
    std::mt19937_64 random(7);
    // Exponents drawn from [-40, 300) give positive x between 1e-40 and about 1e300, so magnitudes
    // of every size are sampled and negatives come only from negating x.
    std::uniform_real_distribution<double> exponent(-40, 300);
    for (int i = 0; i < 20000; ++i) {
        const double x = std::pow(10.0, exponent(random));
        EXPECT_EQ(sine(-x), -sine(x));
        EXPECT_EQ(cosine(-x), cosine(x));
        EXPECT_EQ(tangent(-x), -tangent(x));
        // Even for huge arguments the results must never leave [-1, 1], which a poorly reduced
        // argument could otherwise break.
        EXPECT_LE(std::fabs(sine(x)), 1.0);
        EXPECT_LE(std::fabs(cosine(x)), 1.0);
    }
    // The bit patterns are compared because -0.0 == 0.0 would pass even if the sign of zero were
    // lost.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(sine(-0.0)), std::bit_cast<std::uint64_t>(-0.0));
    // The smallest subnormal must give a cosine of exactly 1.0, not a value one unit below it.
    EXPECT_EQ(cosine(5e-324), 1.0);
    for (const double bad :
         {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
          std::numeric_limits<double>::quiet_NaN()}) {
        // Each of the three inputs must give a NaN with its sign bit set, not merely any NaN, for
        // all three functions.
        EXPECT_TRUE(std::isnan(sine(bad)) && std::signbit(sine(bad)));
        EXPECT_TRUE(std::isnan(cosine(bad)) && std::signbit(cosine(bad)));
        EXPECT_TRUE(std::isnan(tangent(bad)) && std::signbit(tangent(bad)));
    }
}

TEST(Trigonometry, LargeArgumentsShowTheirTrueDigits) {
    const struct {
        const char *entry, *shown;
    } cases[] = {
        {"cos(1e+010)", "0.8731196226769"},  // one library's reduction shows ...6831
        {"cos(1e+022)", "0.5232147853951"},  // and a negative value here
        {"sin(1e+022)", "-0.8522008497672"}, {"tan(1e+015)", "-1.672414782128"},
        {"cot(1e+300)", "0.7035075643976"},  {"sin(4055970426028030)", "-0.5632302594323"},
    };
    // An empty store is enough here, since none of these entries names a variable.
    const VariableStore store;
    for (const auto& c : cases) {
        // Entries are converted to GBK before evaluation, and the comparison is on the display
        // text alone.
        EXPECT_EQ(evaluateEntry(gbk(c.entry), store, 0.0).display, c.shown) << c.entry;
    }
}

}  // namespace
}  // namespace qalcor
