#pragma once
// The largest magnitude among a level's values and the widest step between neighbours.
// Both are maxima, exact in whatever order the comparisons run, so two lanes at a time
// find what one value at a time finds, to the bit.
#include <cmath>
#include <cstddef>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define QALCOR_SSE2_EXTREMES 1
#endif

namespace qalcor::engine {

struct SampleExtremes {
    double largest = 0.0;  // the largest magnitude
    double widest = 0.0;   // the widest step between neighbours

    // v's magnitude and its step from `before`. A NaN taken here may be lost from the
    // maxima; the caller fails such values by their sum instead.
    void widen(double v, double before) {
        const double magnitude = std::fabs(v);
        largest = largest > magnitude ? largest : magnitude;
        const double step = std::fabs(v - before);
        widest = widest > step ? widest : step;
    }
};

// Widens `e` by fs[0..n), `before` being the value ahead of fs[0], and hands every value,
// in order, to `each`.
template <typename Each>
inline void widenExtremes(SampleExtremes& e, const double* fs, std::size_t n, double before,
                          Each&& each) {
    if (n == 0) return;
    e.widen(fs[0], before);
    each(fs[0]);
    std::size_t i = 1;
#ifdef QALCOR_SSE2_EXTREMES
    if (n >= 3) {
        const __m128d noSign = _mm_castsi128_pd(_mm_set1_epi64x(0x7FFFFFFFFFFFFFFF));
        __m128d largest = _mm_set1_pd(e.largest);
        __m128d widest = _mm_set1_pd(e.widest);
        for (; i + 2 <= n; i += 2) {
            const __m128d v = _mm_loadu_pd(fs + i);
            const __m128d step = _mm_sub_pd(v, _mm_loadu_pd(fs + i - 1));
            largest = _mm_max_pd(largest, _mm_and_pd(v, noSign));
            widest = _mm_max_pd(widest, _mm_and_pd(step, noSign));
            each(fs[i]);
            each(fs[i + 1]);
        }
        const double lanes[4] = {
            _mm_cvtsd_f64(largest), _mm_cvtsd_f64(_mm_unpackhi_pd(largest, largest)),
            _mm_cvtsd_f64(widest), _mm_cvtsd_f64(_mm_unpackhi_pd(widest, widest))};
        e.largest = lanes[0] > lanes[1] ? lanes[0] : lanes[1];
        e.widest = lanes[2] > lanes[3] ? lanes[2] : lanes[3];
    }
#endif
    for (; i < n; ++i) {
        e.widen(fs[i], fs[i - 1]);
        each(fs[i]);
    }
}

}  // namespace qalcor::engine
