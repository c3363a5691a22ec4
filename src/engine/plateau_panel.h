#pragma once
// Panels of a staircase, integrated exactly. A panel whose points, from left to right,
// climb (or fall) through some values, each held over a run of them, is most likely a few
// steps of a staircase (floor(122*x) has a step in every panel narrower than 1/122).
// Resolving a step by halving the panel takes 31 points a halving, some forty halvings;
// bisecting between the two points around it takes one point a halving, down to
// neighbouring doubles. Two steps placed alike about a panel's centre, which fool its
// Kronrod and Gauss rules alike, are found the same way.
#include <cstddef>

#include "engine/adaptive_quadrature.h"

namespace qalcor::engine {

struct PlateauIntegral {
    double value = 0.0;
    double magnitude = 0.0;  // the integral of |f|
    // Whether the points show a staircase, two neighbours holding one value, or a sawtooth:
    // levels (the values less the teeth's common slope) held over runs of points, or four
    // turns or more between climbing and falling. Set whatever the outcome.
    bool stepped = false;
};

enum class PlateauOutcome { NotPlateaus, Resolved, Failed };

// The most steps resolved in one panel; a panel with more is left to halving.
inline constexpr std::size_t kMostSteps = 64;

// The integral over [xs[0], xs[n-1]] of an integrand with the values fs at the increasing
// points xs, where those values are monotonic, show at least one step and hold every value
// but those at the ends over two points in a row or more: every step is bisected, and a
// value met between two plateaus, once met again, is a plateau of its own. A step nearer an
// end than the rounding of `span`, the width of the whole interval, stands on the end.
// NotPlateaus when the points do not look so, or a value met breaks the order or shows a
// smooth stretch; Failed when a point failed or the budget is spent.
PlateauOutcome integratePlateaus(BatchIntegrand& f, const double* xs, const double* fs,
                                 std::size_t n, double span, PlateauIntegral& out);

}  // namespace qalcor::engine
