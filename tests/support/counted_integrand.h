#pragma once
// An integrand from a function, with a budget of evaluations, for driving the adaptive
// methods without the expression engine.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <utility>

#include "engine/adaptive_quadrature.h"

namespace qalcor::engine {

class CountedIntegrand final : public BatchIntegrand {
  public:
    CountedIntegrand(std::function<double(double)> f, std::size_t budget)
        : f_(std::move(f)), budget_(budget) {}
    bool evaluate(const double* xs, double* fs, std::size_t count) override {
        if (used_ + count > budget_) return false;
        used_ += count;
        for (std::size_t i = 0; i < count; ++i)
            fs[i] = f_(xs[i]);
        return true;
    }
    Point valueAt(double x, double& f) override {
        if (!evaluate(&x, &f, 1)) return Point::Spent;
        return std::isfinite(f) ? Point::Defined : Point::Undefined;
    }
    double largestMagnitude() const override { return 0; }
    bool plausible(double) const override { return !refuses_; }
    bool charge(std::int64_t units) override {
        charged_ += units;
        return charged_ <= bookkeepingBudget_;
    }
    std::size_t used() const { return used_; }
    // Refuses every result, as where the samples taken before disagree with it.
    void refuseEveryResult() { refuses_ = true; }
    // The work beyond the evaluations allowed, and what was charged.
    void allowBookkeeping(std::int64_t units) { bookkeepingBudget_ = units; }
    std::int64_t charged() const { return charged_; }

  private:
    std::function<double(double)> f_;
    std::size_t budget_;
    std::size_t used_ = 0;
    bool refuses_ = false;
    std::int64_t bookkeepingBudget_ = std::numeric_limits<std::int64_t>::max();
    std::int64_t charged_ = 0;
};

}  // namespace qalcor::engine
