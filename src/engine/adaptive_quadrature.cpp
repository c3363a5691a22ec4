#include "engine/adaptive_quadrature.h"

#include <algorithm>
#include <array>
#include <boost/math/quadrature/gauss.hpp>
#include <boost/math/quadrature/gauss_kronrod.hpp>
#include <boost/math/quadrature/tanh_sinh.hpp>
#include <cmath>
#include <vector>

#include "engine/compensated_sum.h"

namespace qalcor::engine {

namespace {

// Thrown through the library's integrator when a point fails, to end it at once.
struct IntegrandFailed {};

// Tanh-sinh's levels double their points; past this many it is not the method that fits.
constexpr std::size_t kTanhSinhRefinements = 8;

constexpr std::size_t kKronrodPoints = 15;
using Kronrod = boost::math::quadrature::gauss_kronrod<double, kKronrodPoints>;
using Gauss = boost::math::quadrature::gauss<double, (kKronrodPoints - 1) / 2>;

struct Panel {
    double lower, upper;
    double value, error;
    bool operator<(const Panel& other) const { return error < other.error; }
};

// The 15 nodes of a panel, mapped from [-1, 1]: the centre first, then pairs.
void kronrodNodes(double lower, double upper, double* xs) {
    const double centre = 0.5 * (lower + upper), half = 0.5 * (upper - lower);
    const auto& abscissa = Kronrod::abscissa();
    xs[0] = centre;
    for (std::size_t i = 1; i < abscissa.size(); ++i) {
        xs[2 * i - 1] = centre - half * abscissa[i];
        xs[2 * i] = centre + half * abscissa[i];
    }
}

// The Kronrod estimate and its difference from the embedded Gauss rule.
Panel kronrodPanel(double lower, double upper, const double* fs) {
    const auto& kronrod = Kronrod::weights();
    const auto& gauss = Gauss::weights();
    double k = fs[0] * kronrod[0];
    double g = fs[0] * gauss[0];  // the seven Gauss points are the centre and every other pair
    for (std::size_t i = 1; i < kronrod.size(); ++i) {
        const double pair = fs[2 * i - 1] + fs[2 * i];
        k += pair * kronrod[i];
        if (i % 2 == 0) g += pair * gauss[i / 2];
    }
    const double half = 0.5 * (upper - lower);
    return {lower, upper, k * half, std::fabs((k - g) * half)};
}

}  // namespace

bool withinTolerance(double error, double integral, double largestMagnitude, double tolerance) {
    return std::isfinite(error) &&
           error <= std::max(0.5 * tolerance * std::fabs(integral), 1e-15 * largestMagnitude);
}

QuadratureResult integrateTanhSinh(BatchIntegrand& f, double lower, double upper,
                                   double tolerance) {
    boost::math::quadrature::tanh_sinh<double> method(kTanhSinhRefinements);
    auto value = [&](double x) {
        double fx = 0.0;
        if (!f.evaluate(&x, &fx, 1)) throw IntegrandFailed{};
        return fx;
    };
    try {
        double error = 0.0;
        const double integral = method.integrate(value, lower, upper, 1e-15, &error);
        return {withinTolerance(error, integral, f.largestMagnitude(), tolerance), integral};
    } catch (const IntegrandFailed&) {
        return {};
    } catch (const std::exception&) {
        return {};  // the library's own evaluation errors
    }
}

QuadratureResult integrateGlobalKronrod(BatchIntegrand& f, double lower, double upper,
                                        double tolerance) {
    std::array<double, 2 * kKronrodPoints> xs{}, fs{};
    kronrodNodes(lower, upper, xs.data());
    if (!f.evaluate(xs.data(), fs.data(), kKronrodPoints)) return {};
    std::vector<Panel> panels{kronrodPanel(lower, upper, fs.data())};  // a heap by error
    double value = panels[0].value, error = panels[0].error;
    for (;;) {
        if (withinTolerance(error, value, f.largestMagnitude(), tolerance)) {
            // The running sums drift: decide on sums taken afresh, and go on from them.
            CompensatedSum values, errors;
            for (const Panel& panel : panels) {
                values.add(panel.value);
                errors.add(panel.error);
            }
            value = values.total();
            error = errors.total();
            if (withinTolerance(error, value, f.largestMagnitude(), tolerance))
                return {true, value};
        }
        std::pop_heap(panels.begin(), panels.end());
        const Panel worst = panels.back();
        panels.pop_back();
        const double middle = 0.5 * (worst.lower + worst.upper);
        if (!(middle > worst.lower && middle < worst.upper)) return {};  // cannot resolve it
        kronrodNodes(worst.lower, middle, xs.data());
        kronrodNodes(middle, worst.upper, xs.data() + kKronrodPoints);
        if (!f.evaluate(xs.data(), fs.data(), 2 * kKronrodPoints)) return {};
        for (const Panel& half : {kronrodPanel(worst.lower, middle, fs.data()),
                                  kronrodPanel(middle, worst.upper, fs.data() + kKronrodPoints)}) {
            panels.push_back(half);
            std::push_heap(panels.begin(), panels.end());
            value += half.value;
            error += half.error;
        }
        value -= worst.value;
        error -= worst.error;
    }
}

}  // namespace qalcor::engine
