#pragma once
// A compensated sum. Plain repeated addition loses the last bits of each level's midpoint
// sum, enough to keep large integrands from ever meeting a tight tolerance; the running
// error term restores them.
#include <cmath>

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
    // False once an infinity or a NaN was added, or the sum overflowed.
    bool finite() const { return std::isfinite(sum_); }
    // With infinities or NaNs about, the plain sum is what flows on.
    double total() const {
        return std::isfinite(sum_) && std::isfinite(error_) ? sum_ + error_ : sum_;
    }

  private:
    double sum_ = 0.0;
    double error_ = 0.0;
};

}  // namespace qalcor::engine
