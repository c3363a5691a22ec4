#pragma once
// What one Romberg level's values show beside their sum: the widest step between
// neighbours and the largest second difference. Both are maxima, exact in whatever order
// the comparisons run, so two lanes at a time find what one value at a time finds, to the
// bit. Where the integrand is smooth the steps halve from level to level and the second
// differences shrink to a quarter; at a jump both keep the jump's size.
#include <cmath>
#include <cstddef>
#include <type_traits>

#include "engine/sse2_lanes.h"

namespace qalcor::engine {

struct LevelShape {
    double widest = 0.0;    // the widest step between neighbours
    double sharpest = 0.0;  // the largest second difference
    double last = 0.0;      // the last value so far, and the step to it
    double lastStep = 0.0;
    int seen = 0;  // values so far, counted up to 2

    // One value at a time. A NaN taken here may be lost from the maxima; the caller fails
    // such values by their sum instead.
    void take(double v) {
        if (seen > 0) {
            const double step = v - last;
            const double size = std::fabs(step);
            widest = widest > size ? widest : size;
            if (seen > 1) {
                const double second = std::fabs(step - lastStep);
                sharpest = sharpest > second ? sharpest : second;
            }
            lastStep = step;
        }
        last = v;
        seen = seen < 2 ? seen + 1 : 2;
    }
};

// Takes fs[0..n) into `shape`, raises `largest` to their largest magnitude, and hands every
// value, in order, to `each`: two at a time where it takes two.
template <typename Each>
inline void takeValues(LevelShape& shape, double& largest, const double* fs, std::size_t n,
                       Each&& each) {
    std::size_t i = 0;
    const auto one = [&](double v) {
        const double magnitude = std::fabs(v);
        largest = largest > magnitude ? largest : magnitude;
        shape.take(v);
        each(v);
    };
    for (; i < n && i < 2; ++i)  // the history the lanes read from the values themselves
        one(fs[i]);
#ifdef QALCOR_SSE2_LANES
    if (n >= 4) {
        const __m128d noSign = _mm_castsi128_pd(_mm_set1_epi64x(0x7FFFFFFFFFFFFFFF));
        __m128d top = _mm_set1_pd(largest);
        __m128d widest = _mm_set1_pd(shape.widest);
        __m128d sharpest = _mm_set1_pd(shape.sharpest);
        for (; i + 2 <= n; i += 2) {
            const __m128d v = _mm_loadu_pd(fs + i);
            const __m128d p = _mm_loadu_pd(fs + i - 1);
            const __m128d step = _mm_sub_pd(v, p);
            const __m128d second = _mm_sub_pd(step, _mm_sub_pd(p, _mm_loadu_pd(fs + i - 2)));
            top = _mm_max_pd(top, _mm_and_pd(v, noSign));
            widest = _mm_max_pd(widest, _mm_and_pd(step, noSign));
            sharpest = _mm_max_pd(sharpest, _mm_and_pd(second, noSign));
            if constexpr (std::is_invocable_v<Each&, double, double>) {
                each(fs[i], fs[i + 1]);
            } else {
                each(fs[i]);
                each(fs[i + 1]);
            }
        }
        const auto larger = [](__m128d lanes) {
            const double a = _mm_cvtsd_f64(lanes);
            const double b = _mm_cvtsd_f64(_mm_unpackhi_pd(lanes, lanes));
            return a > b ? a : b;
        };
        largest = larger(top);
        shape.widest = larger(widest);
        shape.sharpest = larger(sharpest);
        shape.last = fs[i - 1];
        shape.lastStep = fs[i - 1] - fs[i - 2];
    }
#endif
    for (; i < n; ++i)
        one(fs[i]);
}

}  // namespace qalcor::engine
