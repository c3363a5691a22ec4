// The sums and maxima each Romberg level takes of its values.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "engine/compensated_sum.h"
#include "engine/sample_extremes.h"

namespace qalcor::engine {
namespace {

double compensatedTotal(const std::vector<double>& values) {
    CompensatedSum sum;
    for (const double v : values)
        sum.add(v);
    return sum.total();
}

TEST(CompensatedSum, RestoresWhatPlainAdditionLoses) {
    const struct {
        std::vector<double> values;
        double exact;
    } cases[] = {
        {{1e16, 1.0, -1e16}, 1.0},
        {{1.0, 1e100, 1.0, -1e100}, 2.0},
        {{0.1, 0.2, -0.3}, 0x1p-55},  // the doubles' exact sum; plainly 0x1p-54
        {{0x1p53, 1.0, 1.0, 1.0, 1.0, -0x1p53}, 4.0},
        {{-0.0, -0.0}, 0.0},
    };
    for (const auto& c : cases) {
        const double total = compensatedTotal(c.values);
        EXPECT_EQ(total, c.exact) << c.values.size() << " values";
    }
}

// The rounding error of each addition is exact whichever way it is found, so the sum must
// agree to the bit with the comparison of magnitudes it replaced.
double neumaierTotal(const std::vector<double>& values) {
    double sum = 0.0, error = 0.0;
    for (const double v : values) {
        const double t = sum + v;
        error += std::fabs(sum) >= std::fabs(v) ? (sum - t) + v : (v - t) + sum;
        sum = t;
    }
    return sum + error;
}

TEST(CompensatedSum, SameBitsAsComparingMagnitudes) {
    std::mt19937_64 random(12345);
    std::uniform_real_distribution<double> mantissa(-1.0, 1.0);
    std::uniform_int_distribution<int> exponent(-60, 60);
    for (int round = 0; round < 2000; ++round) {
        std::vector<double> values(1 + round % 200);
        for (double& v : values)
            v = std::ldexp(mantissa(random), exponent(random));
        const double expected = neumaierTotal(values);
        ASSERT_EQ(std::bit_cast<std::uint64_t>(compensatedTotal(values)),
                  std::bit_cast<std::uint64_t>(expected))
            << "round " << round;
    }
}

// The maxima one value at a time, as the lanes must find them.
SampleExtremes oneAtATime(const std::vector<double>& values, double before, SampleExtremes e) {
    for (const double v : values) {
        e.largest = std::max(e.largest, std::fabs(v));
        e.widest = std::max(e.widest, std::fabs(v - before));
        before = v;
    }
    return e;
}

TEST(SampleExtremes, LanesFindTheMaximaOfOneAtATime) {
    std::mt19937_64 random(777);
    std::uniform_real_distribution<double> value(-4.0, 4.0);
    for (std::size_t n = 0; n <= 11; ++n) {
        for (int round = 0; round < 50; ++round) {
            std::vector<double> values(n);
            for (double& v : values)
                v = value(random);
            // Every place in the level, the first and the last too, may hold the extremes.
            if (n > 0) values[static_cast<std::size_t>(round) % n] = round % 2 == 0 ? 9.0 : -9.0;
            const double before = value(random);
            const SampleExtremes start{round % 3 == 0 ? 20.0 : 0.0, round % 5 == 0 ? 30.0 : 0.0};
            SampleExtremes lanes = start;
            double sum = 0.0;
            widenExtremes(lanes, values.data(), n, before, [&sum](double v) { sum += v; });
            const SampleExtremes expected = oneAtATime(values, before, start);
            EXPECT_EQ(lanes.largest, expected.largest) << n << " values, round " << round;
            EXPECT_EQ(lanes.widest, expected.widest) << n << " values, round " << round;
            double plain = 0.0;
            for (const double v : values)
                plain += v;
            EXPECT_EQ(sum, plain) << "every value, once and in order";
        }
    }
}

}  // namespace
}  // namespace qalcor::engine
