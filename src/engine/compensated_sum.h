#pragma once
// A compensated sum. Plain repeated addition loses the last bits of each level's midpoint
// sum, enough to keep large integrands from ever meeting a tight tolerance; the running
// error term restores them.
#include <cmath>

#include "engine/sse2_lanes.h"

namespace qalcor::engine {

class CompensatedSum {
  public:
    // Knuth's two-sum finds the rounding error of sum_ + v exactly, as Neumaier's
    // comparison of magnitudes does, so the sums are the same to the bit; with no branch it
    // costs no mispredicted jump where the values change sign.
    void add(double v) {
        const double t = sum_ + v;
        const double vPart = t - sum_;
        error_ += (sum_ - (t - vPart)) + (v - vPart);
        sum_ = t;
    }
    // a, then b, to the bit as add(a) and add(b): the sums follow one another, but both
    // rounding errors are found side by side, two lanes at a time.
    void add(double a, double b) {
#ifdef QALCOR_SSE2_LANES
        const double t1 = sum_ + a;
        const double t2 = t1 + b;
        const __m128d before = _mm_set_pd(t1, sum_);
        const __m128d after = _mm_set_pd(t2, t1);
        const __m128d vPart = _mm_sub_pd(after, before);
        const __m128d error = _mm_add_pd(_mm_sub_pd(before, _mm_sub_pd(after, vPart)),
                                         _mm_sub_pd(_mm_set_pd(b, a), vPart));
        error_ += _mm_cvtsd_f64(error);
        error_ += _mm_cvtsd_f64(_mm_unpackhi_pd(error, error));
        sum_ = t2;
#else
        add(a);
        add(b);
#endif
    }
    // False once an infinity or a NaN was added, or the sum overflowed.
    bool finite() const {
        return std::isfinite(sum_);
    }
    // With infinities or NaNs about, the plain sum is what flows on.
    double total() const {
        return std::isfinite(sum_) && std::isfinite(error_) ? sum_ + error_ : sum_;
    }

  private:
    double sum_ = 0.0;
    double error_ = 0.0;
};

}  // namespace qalcor::engine
