#include "engine/kink_search.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

#include "engine/calls_of_x.h"
#include "engine/function_table.h"

namespace qalcor::engine {

namespace {

// The grid's panels: finer than Romberg's first grid that can settle, so that a sign change
// between its samples shows here.
constexpr std::size_t kGridPanels = 64;
// Parabolas tried on one dip before it counts as staying on its side.
constexpr int kDipRefinements = 8;

// Tokens [first, last) of a compiled sequence: the argument of a function.
struct ArgumentRange {
    std::size_t first, last;
};

// The arguments of the functions with kinks whose value depends on x.
std::vector<ArgumentRange> kinkArguments(std::span<const Token> tokens) {
    std::vector<ArgumentRange> out;
    visitCallsOfX(tokens, [&out](const FunctionInfo& function, std::size_t first, std::size_t at) {
        if (function.kinks) out.push_back({first, at});
        return false;
    });
    return out;
}

// The values of one argument, counted against what the search may spend.
class ArgumentValues {
  public:
    ArgumentValues(ExpressionEvaluator& g, std::size_t& spent, std::size_t allowed)
        : g_(g), spent_(spent), allowed_(allowed) {}

    // False when a value failed, is not finite, or the evaluations ran out.
    bool at(const double* xs, double* vs, std::size_t n) {
        if (spent_ + n > allowed_) return false;
        spent_ += n;
        for (std::size_t done = 0; done < n;) {
            const std::size_t batch = std::min(n - done, g_.laneCount());
            if (g_.EvaluateLanes(xs + done, vs + done, batch) != 0) return false;
            done += batch;
        }
        return std::all_of(vs, vs + n, [](double v) { return std::isfinite(v); });
    }
    bool at(double x, double& v) { return at(&x, &v, 1); }

  private:
    ExpressionEvaluator& g_;
    std::size_t& spent_;
    std::size_t allowed_;
};

bool negative(double v) {
    return v < 0;
}

// A zero between a and b (either may be the larger), where the argument is ga at a and of
// the other sign at b: the bracket halved down to neighbouring doubles. False when a value
// failed.
bool zeroBetween(ArgumentValues& g, double a, double ga, double b, double& zero) {
    for (;;) {
        const double middle = a + 0.5 * (b - a);
        if (middle == a || middle == b) {
            zero = b;
            return true;
        }
        double gm = 0;
        if (!g.at(middle, gm)) return false;
        if (gm == 0) {
            zero = middle;
            return true;
        }
        if (negative(gm) == negative(ga)) {
            a = middle;
            ga = gm;
        } else {
            b = middle;
        }
    }
}

// Three points of one sign, the middle one nearest zero.
struct Dip {
    double xl, gl, xm, gm, xr, gr;
};

// Where the argument crosses zero inside a dip, found by parabolas through three points
// around its bottom; false when the parabola stays on the points' side, or a value failed.
bool dipCrossesZero(ArgumentValues& g, Dip d, double& crossing, double& value) {
    const double side = d.gm > 0 ? 1.0 : -1.0;
    for (int step = 0; step < kDipRefinements; ++step) {
        const double d1 = (d.gm - d.gl) / (d.xm - d.xl);
        const double d2 = (d.gr - d.gm) / (d.xr - d.xm);
        const double curvature = (d2 - d1) / (d.xr - d.xl);
        if (!(side * curvature > 0)) return false;  // no bottom toward zero
        const double vertex = 0.5 * (d.xl + d.xm) - d1 / (2 * curvature);
        const double lowest =
            d.gl + d1 * (vertex - d.xl) + curvature * (vertex - d.xl) * (vertex - d.xm);
        // A parabola whose bottom is no lower than the points has nothing to find; one that
        // stays clear of zero may still be wrong about a cubic's dip (two zeros close together
        // beside a third), and the next parabola, through its bottom's value, is tried.
        if (side * lowest >= side * d.gm) return false;
        if (!(vertex > d.xl && vertex < d.xr) || vertex == d.xm) return false;
        double gv = 0;
        if (!g.at(vertex, gv)) return false;
        if (side * gv <= 0) {
            crossing = vertex;
            value = gv;
            return true;
        }
        const bool lower = side * gv < side * d.gm;  // the new bottom
        if (vertex < d.xm) {
            d = lower ? Dip{d.xl, d.gl, vertex, gv, d.xm, d.gm}
                      : Dip{vertex, gv, d.xm, d.gm, d.xr, d.gr};
        } else {
            d = lower ? Dip{d.xm, d.gm, vertex, gv, d.xr, d.gr}
                      : Dip{d.xl, d.gl, d.xm, d.gm, vertex, gv};
        }
    }
    return false;
}

using Grid = std::array<double, kGridPanels + 1>;

// A zero of one argument in a panel of the grid: between two points whose values differ in
// sign, or on the panel's left point.
struct SignChange {
    std::size_t argument, panel;
    bool onPoint;
    double left;  // the argument at the panel's left point
};

// A zero on a point counts where the values beside it differ in sign: an argument that is
// zero over a stretch (floor(2*x) below 0.5, or x-x) has no kink there.
void signChanges(std::size_t argument, const Grid& vs, std::vector<SignChange>& changes) {
    const auto differ = [](double a, double b) {
        return a != 0 && b != 0 && negative(a) != negative(b);
    };
    for (std::size_t j = 0; j < kGridPanels; ++j) {
        if (j > 0 && vs[j] == 0 && differ(vs[j - 1], vs[j + 1])) {
            changes.push_back({argument, j, true, vs[j]});
        } else if (differ(vs[j], vs[j + 1])) {
            changes.push_back({argument, j, false, vs[j]});
        }
    }
}

// Pairs of zeros between two points of the grid, where three neighbours of one sign dip
// toward zero. False when a value failed.
bool zerosInDips(ArgumentValues& g, const Grid& xs, const Grid& vs, std::vector<double>& places) {
    for (std::size_t j = 1; j < kGridPanels; ++j) {
        const double a = vs[j - 1], b = vs[j], c = vs[j + 1];
        const bool oneSide = (a > 0 && b > 0 && c > 0) || (a < 0 && b < 0 && c < 0);
        if (!oneSide || std::fabs(b) > std::fabs(a) || std::fabs(b) > std::fabs(c)) continue;
        double crossing = 0, value = 0;
        if (!dipCrossesZero(g, {xs[j - 1], a, xs[j], b, xs[j + 1], c}, crossing, value)) continue;
        if (value == 0) {
            places.push_back(crossing);
            continue;
        }
        double zero = 0;
        if (!zeroBetween(g, xs[j - 1], a, crossing, zero)) return false;
        places.push_back(zero);
        if (!zeroBetween(g, xs[j + 1], c, crossing, zero)) return false;
        places.push_back(zero);
    }
    return true;
}

// What the search may still spend: the evaluations so far, and how many it may take.
struct Spending {
    std::size_t& spent;
    std::size_t allowed;
};

// The zeros of the sign changes in the same or neighbouring panels as another, of one
// argument or of two: two kinks within Romberg's first spacing that can settle. A lone
// zero's kink shows in the samples and is left to the methods. False when a value failed.
bool closeZeros(const ExpressionEvaluator& whole, const std::vector<ArgumentRange>& arguments,
                const Grid& xs, std::vector<SignChange>& changes, Spending spending,
                std::vector<double>& places) {
    std::stable_sort(changes.begin(), changes.end(),
                     [](const SignChange& a, const SignChange& b) { return a.panel < b.panel; });
    ExpressionEvaluator g;
    for (std::size_t c = 0; c < changes.size(); ++c) {
        const SignChange& change = changes[c];
        const bool close = (c > 0 && change.panel - changes[c - 1].panel <= 1) ||
                           (c + 1 < changes.size() && changes[c + 1].panel - change.panel <= 1);
        if (!close) continue;
        const std::size_t j = change.panel;
        if (change.onPoint) {
            places.push_back(xs[j]);
            continue;
        }
        whole.CopyPart(arguments[change.argument].first, arguments[change.argument].last, g);
        ArgumentValues values(g, spending.spent, spending.allowed);
        double zero = 0;
        if (!zeroBetween(values, xs[j], change.left, xs[j + 1], zero)) return false;
        places.push_back(zero);
    }
    return true;
}

}  // namespace

KinkSearch findKinks(const ExpressionEvaluator& whole, double lower, double upper,
                     std::size_t allowed) {
    KinkSearch out;
    // Most integrands have no abs: their arguments' list stays empty and unallocated.
    const std::span<const Token> tokens(whole.tokens.data(), whole.tokens.size());
    const std::vector<ArgumentRange> arguments = kinkArguments(tokens);
    if (arguments.empty()) return out;
    Grid xs{};
    for (std::size_t j = 0; j <= kGridPanels; ++j) {
        xs[j] = j == kGridPanels ? upper
                                 : lower + (upper - lower) * static_cast<double>(j) /
                                               static_cast<double>(kGridPanels);
    }
    // Each argument's values on the grid, its sign changes, and the pairs hidden in dips.
    std::vector<double> places;
    std::vector<SignChange> changes;
    ExpressionEvaluator g;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        whole.CopyPart(arguments[i].first, arguments[i].last, g);
        ArgumentValues values(g, out.evaluations, allowed);
        Grid vs{};
        if (!values.at(xs.data(), vs.data(), xs.size()) || !zerosInDips(values, xs, vs, places))
            return out;
        signChanges(i, vs, changes);
        out.kinksInside = out.kinksInside || !changes.empty() || !places.empty();
        if (places.size() + changes.size() > 4 * kMostKinks) return out;
    }
    if (!closeZeros(whole, arguments, xs, changes, {out.evaluations, allowed}, places)) return out;
    std::sort(places.begin(), places.end());
    places.erase(std::unique(places.begin(), places.end()), places.end());
    places.erase(std::remove_if(places.begin(), places.end(),
                                [&](double x) { return !(x > lower && x < upper); }),
                 places.end());
    if (places.size() <= kMostKinks) out.places = std::move(places);
    return out;
}

}  // namespace qalcor::engine
