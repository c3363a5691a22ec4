#include "engine/grid_probe.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace qalcor::engine {

namespace {

// Where the probes stand: the panel at `place` of the interval, the fraction of it (no
// dyadic fraction, which a finer grid would reach), and the weights of the cubic through
// the grid points before and after the panel's ends at that fraction.
struct ProbePlace {
    double place;
    double within;
    double weights[4];
};
constexpr ProbePlace probeAt(double place, double t) {
    return {place,
            t,
            {-t * (t - 1) * (t - 2) / 6, (t + 1) * (t - 1) * (t - 2) / 2,
             -(t + 1) * t * (t - 2) / 2, (t + 1) * t * (t - 1) / 6}};
}
constexpr ProbePlace kPlaces[kGridProbes] = {probeAt(0.1459, 0.381966), probeAt(0.4721, 0.618034),
                                             probeAt(0.8541, 0.276393)};

// Rounding the values' own errors may show, beside their magnitude.
constexpr double kRounding = 0x1p-40;
// What one probe's seven values show: the departure from the cubic and the fourth
// differences beside it.
bool probeFollows(const double* f, const double (&w)[4], double largest, double stray) {
    // f[0..5] at grid points i-2 .. i+3, f[6] at the probe in the panel from i to i+1.
    const double a = f[1], b = f[2], c = f[3], d = f[4];
    const double cubic = w[0] * a + w[1] * b + w[2] * c + w[3] * d;
    const double before = f[0] - 4 * a + 6 * b - 4 * c + d;
    const double after = a - 4 * b + 6 * c - 4 * d + f[5];
    const double step = std::max({std::fabs(b - a), std::fabs(c - b), std::fabs(d - c)});
    const double fourth = std::max(std::fabs(before), std::fabs(after));
    // Where a grid resolves its integrand, differences of higher order are no larger than
    // those of lower order (a kink on a grid point: twice); the rough samples of a
    // staircase's uneven steps double them with every order (steps of 4 and 5 units by
    // turns, floor(145.913*x-0.446): second differences of 1, fourth of 4).
    const double second = std::max({std::fabs(b - 2 * a + f[0]), std::fabs(c - 2 * b + a),
                                    std::fabs(d - 2 * c + b), std::fabs(f[5] - 2 * d + c)});
    // Where x is added to a large number (cot(3486784401-x)), the sum's last bit makes a
    // staircase of its own, which the grid points, exact, never see.
    // (A sum that overflowed leaves the stray unbounded; a step of 0 changes nothing.)
    const double noise = (step > 0 ? stray * step : 0.0) + kRounding * largest;
    if (fourth > 3 * second + noise) return false;
    const double allowed = 0.1 * fourth + noise;
    // A NaN departure does not follow.
    return std::fabs(f[6] - cubic) <= allowed;
}

}  // namespace

void layOutGridProbes(double lower, double spacing, std::uint64_t panels, double* xs) {
    for (const ProbePlace& probe : kPlaces) {
        // The panels' count is a power of two, and the cell a whole number, both exact.
        const auto cell = static_cast<double>(
            static_cast<std::uint64_t>(probe.place * static_cast<double>(panels)));
        xs[0] = lower + (cell - 2) * spacing;
        xs[1] = lower + (cell - 1) * spacing;
        xs[2] = lower + cell * spacing;
        xs[3] = lower + (cell + 1) * spacing;
        xs[4] = lower + (cell + 2) * spacing;
        xs[5] = lower + (cell + 3) * spacing;
        xs[6] = lower + (cell + probe.within) * spacing;
        xs += kProbeStencil;
    }
}

double probeStray(double largestSum, double spacing) {
    return std::isfinite(largestSum) ? 0x1p-52 * largestSum / spacing
                                     : std::numeric_limits<double>::infinity();
}

bool followsGrid(const double* fs, double largest, double stray) {
    for (std::size_t p = 0; p < kGridProbes; ++p) {
        if (!probeFollows(fs + p * kProbeStencil, kPlaces[p].weights, largest, stray)) return false;
    }
    return true;
}

}  // namespace qalcor::engine
