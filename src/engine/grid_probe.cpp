#include "engine/grid_probe.h"

#include <algorithm>
#include <cmath>

namespace qalcor::engine {

namespace {

// Where the probes stand: the panel at `place` of the interval, and the fraction of it
// (no dyadic fraction, which a finer grid would reach).
struct ProbePlace {
    double place;
    double within;
};
constexpr ProbePlace kPlaces[kGridProbes] = {
    {0.1459, 0.381966}, {0.4721, 0.618034}, {0.8541, 0.276393}};

// Rounding the values' own errors may show, beside their magnitude.
constexpr double kRounding = 0x1p-40;
// What rounding inside the integrand may move a probe by, beside the grid's step: where x
// is added to a large number (cot(3486784401-x)), the sum's last bit makes a staircase of
// its own, which the grid points, exact, never see; a staircase between the grid points is
// a good part of a step.
constexpr double kPointRounding = 0x1p-10;

// What one probe's seven values show: the departure from the cubic and the fourth
// differences beside it.
bool probeFollows(const double* f, double t, double largest) {
    // f[0..5] at grid points i-2 .. i+3, f[6] at i + t; the cubic through i-1 .. i+2.
    const double a = f[1], b = f[2], c = f[3], d = f[4];
    const double cubic = -t * (t - 1) * (t - 2) / 6 * a + (t + 1) * (t - 1) * (t - 2) / 2 * b -
                         (t + 1) * t * (t - 2) / 2 * c + (t + 1) * t * (t - 1) / 6 * d;
    const double before = f[0] - 4 * a + 6 * b - 4 * c + d;
    const double after = a - 4 * b + 6 * c - 4 * d + f[5];
    const double step = std::max({std::fabs(b - a), std::fabs(c - b), std::fabs(d - c)});
    const double allowed = 0.5 * std::max(std::fabs(before), std::fabs(after)) +
                           kPointRounding * step + kRounding * largest;
    // A NaN departure does not follow.
    return std::fabs(f[6] - cubic) <= allowed;
}

}  // namespace

void layOutGridProbes(double lower, double spacing, std::uint64_t panels, double* xs) {
    for (const ProbePlace& probe : kPlaces) {
        const auto cell = static_cast<std::uint64_t>(probe.place * static_cast<double>(panels));
        for (int j = -2; j <= 3; ++j)
            *xs++ = lower + static_cast<double>(static_cast<std::int64_t>(cell) + j) * spacing;
        *xs++ = lower + (static_cast<double>(cell) + probe.within) * spacing;
    }
}

bool followsGrid(const double* fs, double largest) {
    for (std::size_t p = 0; p < kGridProbes; ++p) {
        if (!probeFollows(fs + p * kProbeStencil, kPlaces[p].within, largest)) return false;
    }
    return true;
}

}  // namespace qalcor::engine
