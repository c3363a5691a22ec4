#pragma once
// The integration methods for integrands that Romberg's extrapolation cannot settle: a
// kink, a jump, or an infinite slope at an end point. Both come from Boost.Math's
// quadrature (its tanh-sinh integrator, and its Gauss-Kronrod nodes driven by a global
// adaptive loop) and accept a result only when their own error estimate meets the
// tolerance.
#include <cstddef>
#include <cstdint>

namespace qalcor::engine {

// The integrand, evaluated a batch of points at a time. False when a point failed (a
// domain check, a non-finite value) or the evaluation budget is spent: the method gives up.
class BatchIntegrand {
  public:
    virtual bool evaluate(const double* xs, double* fs, std::size_t count) = 0;
    // The value at one point where the integrand may be undefined without failing the
    // integral: the last point between two plateaus, a jump's own, which holds no area.
    enum class Point { Defined, Undefined, Spent };
    virtual Point valueAt(double x, double& f) {
        return evaluate(&x, &f, 1) ? Point::Defined : Point::Spent;
    }
    // The largest magnitude of the values so far: above zero once any sample was not zero.
    virtual double largestMagnitude() const = 0;
    // Whether an integral agrees with what the samples taken before the method ran have
    // shown. A method's own error estimate can be fooled where its nodes miss what lies
    // between them: two jumps whose effects cancel at every node, a kink in the sliver
    // between a panel's end and its outermost node, a peak narrower than the spacing.
    virtual bool plausible(double integral) const = 0;
    // Whether the integrand may jump between any two points (a staircase or a sawtooth in
    // x): a panel's two rules can then agree by chance however its nodes fall.
    virtual bool jumps() const { return false; }
    // Work beyond the evaluations, the passes over many panels, counted toward the same
    // budget; false once it is spent.
    virtual bool charge(std::int64_t units) {
        (void)units;
        return true;
    }

  protected:
    ~BatchIntegrand() = default;
};

// Accepted when the error estimate is within half the tolerance relative to the integral
// (so that the digits shown are right to a unit of their last place), or within the noise
// of double sums where the integral is near zero: 1e-15 of `magnitude`, the integral of
// |f| for the adaptive methods. (The largest |f| would do only where the integral is small
// by cancellation; where it is small because f is a narrow peak, as for pow(x,100000), it
// let the 11th digit go wrong.)
bool withinTolerance(double error, double integral, double magnitude, double tolerance);

struct QuadratureResult {
    bool accepted = false;
    double value = 0.0;
};

// Tanh-sinh: the end points with an infinite slope ('sqrt(x)', 'asin(x)') converge fast.
QuadratureResult integrateTanhSinh(BatchIntegrand& f, double lower, double upper, double tolerance);

// 15-point Gauss-Kronrod panels; the panel with the largest error estimate is bisected
// until the estimates sum to within the tolerance (kinks and jumps inside the interval).
QuadratureResult integrateGlobalKronrod(BatchIntegrand& f, double lower, double upper,
                                        double tolerance);

}  // namespace qalcor::engine
