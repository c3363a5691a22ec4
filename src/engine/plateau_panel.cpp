#include "engine/plateau_panel.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <functional>

namespace qalcor::engine {

namespace {

// The common slope of a sawtooth's teeth, taken off the values so that they stand as
// plateaus (mod(1000*x,1) is 1000*x less a plateau of whole numbers), and the rounding that
// taking it off leaves, within which two values are the same. A staircase's slope is 0,
// and its values are the same only when they are equal.
struct Tilt {
    double slope = 0.0;
    double origin = 0.0;  // where the slope is taken from: the panel's left end
    double climb = 0.0;   // what the slope climbs across the panel
    // The rounding of two levels is that of their values and of the slope's part, and a value
    // is no larger than its level and the climb: the pair's own sizes, not the panel's
    // largest, since one huge value (1/sqrt(1-x+1e-300) at 1) made every other value the
    // same and the panel one plateau.
    bool same(double a, double b) const {
        return a == b ||
               (slope != 0.0 &&
                std::fabs(a - b) <= 0x1p-44 * (std::max(std::fabs(a), std::fabs(b)) + 2 * climb));
    }
    // Whether v lies between a and b, in either order, and is the same as neither.
    bool strictlyBetween(double v, double a, double b) const {
        return !same(v, a) && !same(v, b) && (a < b ? (a < v && v < b) : (b < v && v < a));
    }
    double level(double x, double f) const { return f - slope * (x - origin); }
};

// The most points a panel's tilt is taken from.
constexpr std::size_t kMostPoints = 64;

// The median of the slopes between neighbouring points: a sawtooth's teeth, which hold
// most of the pairs, share it; its drops are the few pairs far from it.
Tilt tiltOf(const double* xs, const double* fs, std::size_t n) {
    if (n < 3 || n > kMostPoints) return {};
    std::array<double, kMostPoints> slopes{};
    for (std::size_t i = 1; i < n; ++i)
        slopes[i - 1] = (fs[i] - fs[i - 1]) / (xs[i] - xs[i - 1]);
    const auto middle = slopes.begin() + static_cast<std::ptrdiff_t>((n - 1) / 2);
    std::nth_element(slopes.begin(), middle, slopes.begin() + static_cast<std::ptrdiff_t>(n - 1));
    const double slope = *middle;
    if (slope == 0.0 || !std::isfinite(slope)) return {};
    // Taken from the panel's left end, the slope's part of a level is no larger than what it
    // climbs across the panel, and so is its rounding.
    return {slope, xs[0], std::fabs(slope) * (xs[n - 1] - xs[0])};
}

// The values less the tilt, in `buffer` where the tilt has a slope; the values themselves
// where it has none.
const double* levelsOf(const double* xs, const double* fs, std::size_t n, const Tilt& tilt,
                       std::array<double, kMostPoints>& buffer) {
    if (tilt.slope == 0.0) return fs;
    for (std::size_t i = 0; i < n; ++i)
        buffer[i] = tilt.level(xs[i], fs[i]);
    return buffer.data();
}

// The steps the values climb or fall through, where they do so monotonically and hold
// every value over two points in a row or more, but for the values at the ends (a step in
// the sliver beside an end, or on it); 0 when they do not. A smooth stretch holds no value
// twice, even where it flattens to a limit in the doubles beside it (tanh of a large
// argument is 1 over runs of points, and climbs to it over others).
std::size_t visibleSteps(const double* fs, std::size_t n, const Tilt& tilt) {
    std::size_t steps = 0;
    std::size_t run = 1;  // points holding the current value so far
    int direction = 0;
    for (std::size_t i = 1; i < n; ++i) {
        if (tilt.same(fs[i], fs[i - 1])) {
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

// Where the integrand is undefined at `middle`: the step stands there when the doubles on
// either side hold the plateaus on either side, and the panel is left to halving else.
PlateauOutcome undefinedBetween(BatchIntegrand& f, const Tilt& tilt, Bracket& b, double middle) {
    const double below = std::nextafter(middle, b.lo), above = std::nextafter(middle, b.hi);
    double fBelow = 0, fAbove = 0;
    const BatchIntegrand::Point left = f.valueAt(below, fBelow);
    if (left == BatchIntegrand::Point::Spent) return PlateauOutcome::Failed;
    const BatchIntegrand::Point right = f.valueAt(above, fAbove);
    if (right == BatchIntegrand::Point::Spent) return PlateauOutcome::Failed;
    if (left != BatchIntegrand::Point::Defined || right != BatchIntegrand::Point::Defined ||
        !tilt.same(tilt.level(below, fBelow), b.left) ||
        !tilt.same(tilt.level(above, fAbove), b.right))
        return PlateauOutcome::NotPlateaus;
    b.lo = below;
    b.hi = middle;
    return PlateauOutcome::Resolved;
}

// Bisects b down to neighbouring doubles. A value met between its two is a plateau of its
// own, to be confirmed: the part right of it waits in `pending`, the bisection goes on in
// the part left of it. A value met between two that are not both confirmed shows a smooth
// stretch (tanh climbing between two runs of 1 and -1), and the panel is left to halving.
// The last double between two plateaus may be undefined, the jump's own point
// (-(sinh(atan(7.1/(0.61-x)))) at 0.61), which holds no area; anywhere else an undefined
// point leaves the panel to halving.
PlateauOutcome bisect(BatchIntegrand& f, const Tilt& tilt, Bracket& b, Pending& pending,
                      std::size_t most) {
    for (;;) {
        const double middle = b.lo + 0.5 * (b.hi - b.lo);
        if (!(middle > b.lo && middle < b.hi)) return PlateauOutcome::Resolved;
        double fm = 0;
        switch (f.valueAt(middle, fm)) {
            case BatchIntegrand::Point::Defined:
                break;
            case BatchIntegrand::Point::Spent:
                return PlateauOutcome::Failed;
            case BatchIntegrand::Point::Undefined:
                return undefinedBetween(f, tilt, b, middle);
        }
        const double v = tilt.level(middle, fm);
        if (tilt.same(v, b.left)) {
            b.lo = middle;
            b.leftConfirmed = true;
        } else if (tilt.same(v, b.right)) {
            b.hi = middle;
            b.rightConfirmed = true;
        } else if (tilt.strictlyBetween(v, b.left, b.right) && b.leftConfirmed &&
                   b.rightConfirmed && pending.count < most) {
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

// Adds the plateau of level v from `from` to `to` to the integral: the integrand there is
// v + slope * (x - origin), a line, whose magnitude is split where it crosses zero.
void addPlateau(PlateauIntegral& out, const Tilt& tilt, double v, double from, double to) {
    const double width = to - from;
    if (tilt.slope == 0.0) {
        out.value += v * width;
        out.magnitude += std::fabs(v) * width;
        return;
    }
    const double a = v + tilt.slope * (from - tilt.origin), b = v + tilt.slope * (to - tilt.origin);
    out.value += 0.5 * (a + b) * width;
    if ((a < 0) == (b < 0)) {
        out.magnitude += 0.5 * std::fabs(a + b) * width;
    } else {
        const double root = from + width * (std::fabs(a) / (std::fabs(a) + std::fabs(b)));
        out.magnitude += 0.5 * (std::fabs(a) * (root - from) + std::fabs(b) * (to - root));
    }
}

// Whether the points show a staircase, two neighbours holding one value, or a sawtooth:
// `visible` steps of their levels held over runs of points, or four turns or more between
// climbing and falling.
bool showsSteps(const double* fs, std::size_t n, const Tilt& tilt, std::size_t visible) {
    if (std::adjacent_find(fs, fs + n) != fs + n) return true;
    // A sawtooth's levels climb or fall by single pairs between runs: a zigzag's, by every
    // pair of its other slope (asin(sin(19.36*x))), is no sawtooth.
    if (tilt.slope != 0.0 && visible > 0) return true;
    // Teeth narrower than the points' spacing hold no level twice, but climb and drop by
    // turns: four turns or more in a panel.
    std::size_t turns = 0;
    double last = 0.0;
    for (std::size_t i = 1; i < n; ++i) {
        const double step = fs[i] - fs[i - 1];
        if (step == 0.0) continue;
        if (last != 0.0 && (step > 0) != (last > 0)) ++turns;
        last = step;
    }
    return turns >= 4;
}

}  // namespace

PlateauOutcome integratePlateaus(BatchIntegrand& f, const double* xs, const double* fs,
                                 std::size_t n, double span, PlateauIntegral& out) {
    out = {};
    const Tilt tilt = tiltOf(xs, fs, n);
    std::array<double, kMostPoints> buffer{};
    const double* us = levelsOf(xs, fs, n, tilt, buffer);
    const std::size_t visible = visibleSteps(us, n, tilt);
    out.stepped = showsSteps(fs, n, tilt, visible);
    // Points that coincide in the doubles hold one value for want of room, not as a plateau
    // does (a pole narrowed down to a few doubles: pow(tan(exp(tan(cosh(x)))),13)).
    if (n < 2 || std::adjacent_find(xs, xs + n, std::greater_equal<>()) != xs + n)
        return PlateauOutcome::NotPlateaus;
    if (visible == 0) return PlateauOutcome::NotPlateaus;
    // Steps hidden between two points are found too, a few.
    const std::size_t most = std::min(kMostSteps, 2 * visible + 8);
    double from = xs[0];  // where the current plateau starts
    std::size_t steps = 0;
    Pending pending;
    for (std::size_t i = 1; i < n; ++i) {
        if (tilt.same(us[i], us[i - 1])) continue;
        pending.brackets[pending.count++] = {xs[i - 1], xs[i], us[i - 1], us[i]};
        while (pending.count > 0) {
            Bracket b = pending.brackets[--pending.count];
            if (const PlateauOutcome o = bisect(f, tilt, b, pending, most);
                o != PlateauOutcome::Resolved)
                return o;
            if (++steps > most) return PlateauOutcome::NotPlateaus;
            const double at = placeStep(b, xs[0], xs[n - 1], 0x1p-52 * span);
            addPlateau(out, tilt, b.left, from, at);
            from = at;
        }
    }
    addPlateau(out, tilt, us[n - 1], from, xs[n - 1]);
    return PlateauOutcome::Resolved;
}

}  // namespace qalcor::engine
