// The sums and maxima each Romberg level takes of its values.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "engine/compensated_sum.h"
#include "engine/level_shape.h"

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

// The lanes find both rounding errors of a pair side by side; the sum must not notice,
// whatever the magnitudes, signs, zeros and infinities.
TEST(CompensatedSum, TwoAtATimeSameBitsAsOneAtATime) {
    std::mt19937_64 random(2468);
    std::uniform_real_distribution<double> mantissa(-1.0, 1.0);
    std::uniform_int_distribution<int> exponent(-1074, 1023);
    const double specials[] = {0.0, -0.0, 0x1p-1074, 1e308, -1e308, INFINITY, -INFINITY};
    for (int round = 0; round < 3000; ++round) {
        std::vector<double> values(std::size_t{2} * static_cast<std::size_t>(1 + round % 40));
        for (double& v : values) {
            v = std::ldexp(mantissa(random),
                           round % 2 == 0 ? exponent(random) % 80 : exponent(random));
            if (random() % 16 == 0) v = specials[random() % std::size(specials)];
        }
        CompensatedSum one, two;
        for (std::size_t i = 0; i < values.size(); i += 2) {
            one.add(values[i]);
            one.add(values[i + 1]);
            two.add(values[i], values[i + 1]);
        }
        ASSERT_EQ(one.finite(), two.finite()) << "round " << round;
        if (std::isnan(one.total())) {
            ASSERT_TRUE(std::isnan(two.total())) << "round " << round;
        } else {
            ASSERT_EQ(std::bit_cast<std::uint64_t>(two.total()),
                      std::bit_cast<std::uint64_t>(one.total()))
                << "round " << round;
        }
    }
}

// The level's maxima one value at a time, as the lanes must find them.
struct Expected {
    double largest = 0, widest = 0, sharpest = 0;
};
Expected oneAtATime(const std::vector<double>& values, Expected e) {
    for (std::size_t i = 0; i < values.size(); ++i) {
        e.largest = std::max(e.largest, std::fabs(values[i]));
        if (i >= 1) e.widest = std::max(e.widest, std::fabs(values[i] - values[i - 1]));
        if (i >= 2) {
            const double second = (values[i] - values[i - 1]) - (values[i - 1] - values[i - 2]);
            e.sharpest = std::max(e.sharpest, std::fabs(second));
        }
    }
    return e;
}

TEST(LevelShape, LanesFindTheMaximaOfOneAtATime) {
    std::mt19937_64 random(777);
    std::uniform_real_distribution<double> value(-4.0, 4.0);
    for (std::size_t n = 0; n <= 11; ++n) {
        for (int round = 0; round < 60; ++round) {
            std::vector<double> values(n);
            for (double& v : values)
                v = value(random);
            // Every place in the level, the first and the last too, may hold the extremes.
            if (n > 0) values[static_cast<std::size_t>(round) % n] = round % 2 == 0 ? 9.0 : -9.0;
            // A level arrives in batches: split it anywhere, the shape must not notice.
            const std::size_t split = n == 0 ? 0 : static_cast<std::size_t>(round) % (n + 1);
            const double startLargest = round % 3 == 0 ? 20.0 : 0.0;
            LevelShape shape;
            double largest = startLargest;
            double sum = 0.0;
            const auto add = [&sum](double v) { sum += v; };
            takeValues(shape, largest, values.data(), split, add);
            takeValues(shape, largest, values.data() + split, n - split, add);
            const Expected expected = oneAtATime(values, {startLargest, 0, 0});
            EXPECT_EQ(largest, expected.largest) << n << " values, round " << round;
            EXPECT_EQ(shape.widest, expected.widest) << n << " values, round " << round;
            EXPECT_EQ(shape.sharpest, expected.sharpest) << n << " values, round " << round;
            double plain = 0.0;
            for (const double v : values)
                plain += v;
            EXPECT_EQ(sum, plain) << "every value, once and in order";
        }
    }
}

}  // namespace
}  // namespace qalcor::engine
