#pragma once
// The zeros of the arguments of abs, where the integrand has a kink. Samples can step over
// two kinks closer together than their spacing and see a smooth curve:
// abs((x-0.7655)*(x-0.7762)) looks like (x-0.7655)*(x-0.7762) at every sample of Romberg
// and every node of Gauss-Kronrod, and lost its 6th digit. Integrated piece by piece between
// its kinks, the integrand is smooth on every piece.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/expression_parse.h"

namespace qalcor::engine {

// The most kinks an integral is split at; an argument with more zeros in the grid (a fast
// oscillation) is left to the methods as a whole.
inline constexpr std::size_t kMostKinks = 32;

struct KinkSearch {
    std::vector<double> places;  // increasing, strictly inside (lower, upper)
    std::size_t evaluations = 0;
    bool kinksInside = false;  // some argument changed sign on the grid, or dipped across zero
};

// Where the arguments of the abs in the compiled `whole` that depend on x have zeros close
// together in [lower, upper], each place to within neighbouring doubles: sign changes of one
// argument or of two in the same or neighbouring panels of an even grid, and pairs between
// three neighbours of one sign whose parabola dips across zero, once a value there confirms
// it (two zeros closer together than the grid's spacing). No places where an argument fails at a
// point, more than kMostKinks are found, or more than `allowed` evaluations would be needed.
KinkSearch findKinks(const ExpressionEvaluator& whole, double lower, double upper,
                     std::size_t allowed);

}  // namespace qalcor::engine
