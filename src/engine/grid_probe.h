#pragma once
// Probes of what an integrand does between Romberg's evenly spaced points. A staircase or
// sawtooth with about as many teeth as there are samples can put every sample on a smooth
// curve: floor(160*x) at the points j/32 is 5j, a line, and Romberg's sums of it agree on
// 80 where the integral is 79.5. Off the grid such an integrand leaves the curve by the
// size of its teeth, where a smooth one stays within the error of a cubic through its
// neighbouring samples, a small part of their fourth difference.
#include <cstddef>
#include <cstdint>

namespace qalcor::engine {

inline constexpr std::size_t kGridProbes = 3;
// Per probe: six grid points around it, then the probe itself.
inline constexpr std::size_t kProbeStencil = 7;
inline constexpr std::size_t kGridProbePoints = kGridProbes * kProbeStencil;
// The coarsest grid probed, Romberg's first that can settle: each probe's grid points then
// stay a panel or more inside the ends, where the interval's rounding cannot move them out.
inline constexpr std::uint64_t kFewestProbedPanels = 32;

// The points to evaluate for a grid of `panels` (a power of two, at least
// kFewestProbedPanels) panels of width `spacing` from `lower`: kGridProbePoints of them.
void layOutGridProbes(double lower, double spacing, std::uint64_t panels, double* xs);

// Whether the values at those points follow the grid: at every probe, the value departs from
// the cubic through the four grid values around it by no more than a tenth of the larger
// fourth difference beside it (a smooth integrand's departure is under a fortieth of it),
// the rounding of values of magnitude `largest`, and what the grid's step there changes
// over `stray` grid spacings, as far as the evaluation's rounding of x may move a probe;
// and the grid resolves the integrand: its fourth differences there are no larger than
// three times its second.
bool followsGrid(const double* fs, double largest, double stray);

// How far, in grid spacings, an evaluation whose largest sum or difference is `largestSum`
// may move a probe's point: a sum of size M rounds the x in it by up to M * 2^-53, and the
// probes' points, unlike the grid's, are not exact in it. Unbounded where the sum overflowed.
double probeStray(double largestSum, double spacing);

}  // namespace qalcor::engine
