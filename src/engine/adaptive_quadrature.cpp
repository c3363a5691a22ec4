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
    double magnitude;  // the integral of |f| over the panel
    // The largest error first; among equal errors (all zero where every sample was) the
    // widest, so that such panels are halved in turn.
    bool operator<(const Panel& other) const {
        return error != other.error ? error < other.error
                                    : upper - lower < other.upper - other.lower;
    }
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
    double magnitude = std::fabs(fs[0]) * kronrod[0];
    for (std::size_t i = 1; i < kronrod.size(); ++i) {
        const double pair = fs[2 * i - 1] + fs[2 * i];
        k += pair * kronrod[i];
        magnitude += (std::fabs(fs[2 * i - 1]) + std::fabs(fs[2 * i])) * kronrod[i];
        if (i % 2 == 0) g += pair * gauss[i / 2];
    }
    const double half = 0.5 * (upper - lower);
    return {lower, upper, k * half, std::fabs((k - g) * half), magnitude * half};
}

}  // namespace

bool withinTolerance(double error, double integral, double magnitude, double tolerance) {
    return std::isfinite(error) &&
           error <= std::max(0.5 * tolerance * std::fabs(integral), 1e-15 * magnitude);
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
        double error = 0.0, magnitude = 0.0;
        const double integral = method.integrate(value, lower, upper, 1e-15, &error, &magnitude);
        return {withinTolerance(error, integral, magnitude, tolerance), integral};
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
    // Zero at every node while other samples were not: a peak narrower than the nodes'
    // spacing may lie between them (pow(x,1000000) near 1), so the panels are halved until
    // they are a thousandth of the interval before a zero counts.
    const double finest = (upper - lower) / 1024;
    const auto peakMayHide = [&](const Panel& widest, double total) {
        return total == 0 && f.largestMagnitude() > 0 && widest.upper - widest.lower > finest;
    };
    double value = panels[0].value, error = panels[0].error, magnitude = panels[0].magnitude;
    for (;;) {
        if (withinTolerance(error, value, magnitude, tolerance)) {
            // The running sums drift: decide on sums taken afresh, and go on from them.
            CompensatedSum values, errors, magnitudes;
            for (const Panel& panel : panels) {
                values.add(panel.value);
                errors.add(panel.error);
                magnitudes.add(panel.magnitude);
            }
            value = values.total();
            error = errors.total();
            magnitude = magnitudes.total();
            if (withinTolerance(error, value, magnitude, tolerance) &&
                !peakMayHide(panels.front(), magnitude))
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
            magnitude += half.magnitude;
        }
        value -= worst.value;
        error -= worst.error;
        magnitude -= worst.magnitude;
    }
}

}  // namespace qalcor::engine
