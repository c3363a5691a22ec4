#pragma once
// An integrand from a function, with a budget of evaluations, for driving the adaptive
// methods without the expression engine.
#include <cmath>
#include <cstddef>
#include <functional>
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
    bool plausible(double) const override { return true; }
    std::size_t used() const { return used_; }

  private:
    std::function<double(double)> f_;
    std::size_t budget_;
    std::size_t used_ = 0;
};

}  // namespace qalcor::engine
