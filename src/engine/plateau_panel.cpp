#include "engine/plateau_panel.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace qalcor::engine {

namespace {

// Whether v lies strictly between a and b, in either order.
bool strictlyBetween(double v, double a, double b) {
    return a < b ? (a < v && v < b) : (b < v && v < a);
}

// The steps the values climb or fall through, where they do so monotonically and hold
// every value over two points in a row or more, but for the values at the ends (a step in
// the sliver beside an end, or on it); 0 when they do not. A smooth stretch holds no value
// twice, even where it flattens to a limit in the doubles beside it (tanh of a large
// argument is 1 over runs of points, and climbs to it over others).
std::size_t visibleSteps(const double* fs, std::size_t n) {
    std::size_t steps = 0;
    std::size_t run = 1;  // points holding the current value so far
    int direction = 0;
    for (std::size_t i = 1; i < n; ++i) {
        if (fs[i] == fs[i - 1]) {
            ++run;
            continue;
        }
        const bool heldEnough = run >= 2 || i == 1;
        if (!heldEnough || !std::isfinite(fs[i]) || !std::isfinite(fs[i - 1])) return 0;
        const int d = fs[i] > fs[i - 1] ? 1 : -1;
        if (direction != 0 && d != direction) return 0;
        direction = d;
        ++steps;
        run = 1;
    }
    return steps;
}

// One step still to be found: the integrand is `left` at `lo` and `right` at `hi`. A value
// is confirmed once it was met at two points: a plateau holds it over a stretch, a smooth
// stretch never twice.
struct Bracket {
    double lo, hi, left, right;
    bool leftConfirmed = true, rightConfirmed = true;
};

// The brackets still to bisect between two points, the leftmost last.
struct Pending {
    Bracket brackets[kMostSteps + 1];
    std::size_t count = 0;
};

// Bisects b down to neighbouring doubles. A value met between its two is a plateau of its
// own, to be confirmed: the part right of it waits in `pending`, the bisection goes on in
// the part left of it. A value met between two that are not both confirmed shows a smooth
// stretch (tanh climbing between two runs of 1 and -1), and the panel is left to halving.
PlateauOutcome bisect(BatchIntegrand& f, Bracket& b, Pending& pending, std::size_t most) {
    for (;;) {
        double middle = b.lo + 0.5 * (b.hi - b.lo);
        if (!(middle > b.lo && middle < b.hi)) return PlateauOutcome::Resolved;
        double v = 0;
        if (!f.evaluate(&middle, &v, 1)) return PlateauOutcome::Failed;
        if (v == b.left) {
            b.lo = middle;
            b.leftConfirmed = true;
        } else if (v == b.right) {
            b.hi = middle;
            b.rightConfirmed = true;
        } else if (strictlyBetween(v, b.left, b.right) && b.leftConfirmed && b.rightConfirmed &&
                   pending.count < most) {
            pending.brackets[pending.count++] = {middle, b.hi, v, b.right, false, true};
            b.hi = middle;
            b.right = v;
            b.rightConfirmed = false;
        } else {
            return PlateauOutcome::NotPlateaus;
        }
    }
}

// Where a bisected step stands: between neighbouring doubles, as near as the doubles can
// place it. A step nearer an end than `rounding` is taken to stand on the end and to hold
// no area: floor(x) at 3 over [2, 3], or floor(pow(x,x)), which is 1 only where x*ln(x)
// rounds away beside 1, below x = 1.3e-18.
double placeStep(const Bracket& b, double lower, double upper, double rounding) {
    if (b.lo - lower <= rounding) return lower;
    if (upper - b.hi <= rounding) return upper;
    return b.hi;
}

// Adds the plateau of value v from `from` to `to` to the integral.
void addPlateau(PlateauIntegral& out, double v, double from, double to) {
    out.value += v * (to - from);
    out.magnitude += std::fabs(v) * (to - from);
}

}  // namespace

PlateauOutcome integratePlateaus(BatchIntegrand& f, const double* xs, const double* fs,
                                 std::size_t n, double span, PlateauIntegral& out) {
    // Points that coincide in the doubles hold one value for want of room, not as a plateau
    // does (a pole narrowed down to a few doubles: pow(tan(exp(tan(cosh(x)))),13)).
    if (n < 2 || std::adjacent_find(xs, xs + n, std::greater_equal<>()) != xs + n)
        return PlateauOutcome::NotPlateaus;
    const std::size_t visible = visibleSteps(fs, n);
    if (visible == 0) return PlateauOutcome::NotPlateaus;
    // Steps hidden between two points are found too, a few.
    const std::size_t most = std::min(kMostSteps, 2 * visible + 8);
    out = {};
    double from = xs[0];  // where the current plateau starts
    std::size_t steps = 0;
    Pending pending;
    for (std::size_t i = 1; i < n; ++i) {
        if (fs[i] == fs[i - 1]) continue;
        pending.brackets[pending.count++] = {xs[i - 1], xs[i], fs[i - 1], fs[i]};
        while (pending.count > 0) {
            Bracket b = pending.brackets[--pending.count];
            if (const PlateauOutcome o = bisect(f, b, pending, most); o != PlateauOutcome::Resolved)
                return o;
            if (++steps > most) return PlateauOutcome::NotPlateaus;
            const double at = placeStep(b, xs[0], xs[n - 1], 0x1p-52 * span);
            addPlateau(out, b.left, from, at);
            from = at;
        }
    }
    addPlateau(out, fs[n - 1], from, xs[n - 1]);
    return PlateauOutcome::Resolved;
}

}  // namespace qalcor::engine
