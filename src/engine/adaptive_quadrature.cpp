#include "engine/adaptive_quadrature.h"

#include <algorithm>
#include <array>
#include <boost/math/quadrature/gauss.hpp>
#include <boost/math/quadrature/gauss_kronrod.hpp>
#include <boost/math/quadrature/tanh_sinh.hpp>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/compensated_sum.h"
#include "engine/plateau_panel.h"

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
    double fLower, fUpper;  // the integrand at the ends
    double value, error;
    double magnitude;           // the integral of |f| over the panel
    double departure = 0;       // how far its nodes lie from the line through its ends
    bool verified = false;      // its parent's halves agreed with the parent to rounding
    bool stepsLocated = false;  // a staircase's steps, bisected: its value is exact
    bool stepped = false;       // its points show a staircase or a sawtooth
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

// How far v, the integrand at s (a distance from a panel's centre in half-widths, beyond
// the outermost node), lies from the cubic through the four outermost nodes on that side
// (their values, the outermost first), beyond what the cubic's own error there, its
// difference from the quadratic through three of them, explains.
double unexplained(const std::array<double, 4>& values, double s, double v) {
    const auto& a = Kronrod::abscissa();
    const double u[4] = {a[7], a[6], a[5], a[4]};
    const auto through = [&](std::size_t nodes) {
        double p = 0;
        for (std::size_t j = 0; j < nodes; ++j) {
            double w = 1;
            for (std::size_t m = 0; m < nodes; ++m) {
                if (m != j) w *= (s - u[m]) / (u[j] - u[m]);
            }
            p += w * values[j];
        }
        return p;
    };
    const double cubic = through(4), quadratic = through(3);
    return std::max(0.0, std::fabs(v - cubic) - 4 * std::fabs(cubic - quadratic));
}

constexpr int kSliverProbes = 48;

// What a panel's rule may have missed in the sliver between its outermost node on one side
// and that end, which no node sees and which bisection at the same point never shows.
// Where the end's value departs from the cubic through the nodes beside it, the departure
// is looked for in the sliver a point at a time, and the span from the last point that
// still fits to the end counts at the departure's size: a smooth integrand, however steep,
// departs nowhere; a jump on the end itself, which hides no area, shrinks to nothing; a
// kink or a jump inside the sliver keeps its size. Negative when a point failed.
double sliverError(BatchIntegrand& f, const Panel& panel, const double* fs, bool upperEnd) {
    // Left of the centre the nodes are at odd indices, right of it at even ones; the pair of
    // abscissa i is at 2i - 1 and 2i.
    const std::size_t outermost = upperEnd ? 14 : 13;
    const std::array<double, 4> values = {fs[outermost], fs[outermost - 2], fs[outermost - 4],
                                          fs[outermost - 6]};
    const double departure = unexplained(values, 1.0, upperEnd ? panel.fUpper : panel.fLower);
    if (departure == 0) return 0;
    const double centre = 0.5 * (panel.lower + panel.upper);
    const double half = 0.5 * (panel.upper - panel.lower);
    double fits = Kronrod::abscissa()[7], departs = 1.0;
    for (int probe = 0; probe < kSliverProbes; ++probe) {
        if (departure * (1 - fits) * half <= 0x1p-60 * panel.magnitude) break;  // nothing left
        if (departs - fits <= 0.125 * (1 - departs)) break;  // found, to within its size
        const double s = 0.5 * (fits + departs);
        double x = upperEnd ? centre + half * s : centre - half * s;
        if (!(x > panel.lower && x < panel.upper)) break;  // no double left between
        double v = 0;
        if (!f.evaluate(&x, &v, 1)) return -1;
        (unexplained(values, s, v) > 0 ? departs : fits) = s;
    }
    return departure * (1 - fits) * half;
}

// Whether two estimates of a panel's integral, `difference` apart, agree to the rounding of
// sums whose terms come to `magnitude`.
bool agreesToRounding(double difference, double magnitude) {
    return difference <= 0x1p-46 * magnitude;
}

// How far a panel's nodes lie from the line through its ends.
double departureFromLine(const Panel& panel, const double* xs, const double* fs) {
    const double slope = (panel.fUpper - panel.fLower) / (panel.upper - panel.lower);
    double departure = 0;
    for (std::size_t i = 0; i < kKronrodPoints; ++i) {
        const double line = panel.fLower + slope * (xs[i] - panel.lower);
        departure = std::max(departure, std::fabs(fs[i] - line));
    }
    return departure;
}

// The Kronrod estimate and its difference from the embedded Gauss rule, from the values fs
// at the nodes xs and at the ends.
Panel kronrodPanel(double lower, double upper, const double* xs, const double* fs, double fLower,
                   double fUpper) {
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
    Panel panel{lower,           upper, fLower, fUpper, k * half, std::fabs((k - g) * half),
                magnitude * half};
    panel.departure = departureFromLine(panel, xs, fs);
    return panel;
}

// The Kronrod rule's own nodes (abscissae of odd index, each of a pair), the Gauss rule's
// (the centre and the pairs of even index), and where each lies in a panel's values `fs`
// (the centre first, then the pairs, left member first).
constexpr std::array<std::size_t, 8> kKronrodOnly = {1, 2, 5, 6, 9, 10, 13, 14};
constexpr std::array<std::size_t, 7> kGaussNodes = {0, 3, 4, 7, 8, 11, 12};
double nodeAbscissa(std::size_t at) {
    const double a = Kronrod::abscissa()[(at + 1) / 2];
    return at % 2 == 1 ? -a : a;
}

// How far the values at the Kronrod rule's own nodes lie from the polynomial of degree six
// through the values at the Gauss nodes, at most: nothing beyond rounding where the
// integrand is such a polynomial on the panel, little where it is smooth, and about a
// step's height where a step lies inside. Two steps placed alike about the centre, which
// make both rules agree by chance, do not hide from it.
double strayFromGaussNodes(const double* fs) {
    using Weights = std::array<std::array<double, kGaussNodes.size()>, kKronrodOnly.size()>;
    static const Weights kLagrange = [] {
        Weights w{};
        for (std::size_t k = 0; k < kKronrodOnly.size(); ++k) {
            const double t = nodeAbscissa(kKronrodOnly[k]);
            for (std::size_t j = 0; j < kGaussNodes.size(); ++j) {
                const double at = nodeAbscissa(kGaussNodes[j]);
                double l = 1;
                for (const std::size_t m : kGaussNodes) {
                    if (m != kGaussNodes[j]) l *= (t - nodeAbscissa(m)) / (at - nodeAbscissa(m));
                }
                w[k][j] = l;
            }
        }
        return w;
    }();
    double stray = 0;
    for (std::size_t k = 0; k < kKronrodOnly.size(); ++k) {
        double p = 0;
        for (std::size_t j = 0; j < kGaussNodes.size(); ++j)
            p += kLagrange[k][j] * fs[kGaussNodes[j]];
        stray = std::max(stray, std::fabs(fs[kKronrodOnly[k]] - p));
    }
    return stray;
}

// The nodes of a panel from left to right: the pairs' left members from the outermost in,
// the centre, the right members from the centre out.
constexpr std::array<std::size_t, kKronrodPoints> kNodesInOrder = {13, 11, 9, 7, 5,  3,  1, 0,
                                                                   2,  4,  6, 8, 10, 12, 14};

// Integrates a panel exactly where its ends and nodes show a few steps of a staircase or
// teeth of a sawtooth (see plateau_panel.h); NotPlateaus leaves its value as it was.
PlateauOutcome settlePlateaus(BatchIntegrand& f, const double* xs, const double* fs, Panel& panel,
                              double span) {
    std::array<double, kKronrodPoints + 2> ordered{}, values{};
    ordered[0] = panel.lower;
    values[0] = panel.fLower;
    for (std::size_t j = 0; j < kKronrodPoints; ++j) {
        ordered[j + 1] = xs[kNodesInOrder[j]];
        values[j + 1] = fs[kNodesInOrder[j]];
    }
    ordered[kKronrodPoints + 1] = panel.upper;
    values[kKronrodPoints + 1] = panel.fUpper;
    PlateauIntegral integral;
    const PlateauOutcome outcome =
        integratePlateaus(f, ordered.data(), values.data(), ordered.size(), span, integral);
    panel.stepped = integral.stepped;
    if (outcome == PlateauOutcome::NotPlateaus && f.jumps()) {
        // Where the integrand may jump, a panel whose steps were not located counts what its
        // nodes show of a step: with a smooth term added, no plateau shows, and two steps in
        // mirrored gaps between the nodes made both rules of a panel and of its halves agree
        // on the line through them (floor(61.6759*x)+x*x lost its 6th digit).
        const double stray = strayFromGaussNodes(fs);
        panel.error = std::max(panel.error, stray * (panel.upper - panel.lower));
    }
    if (outcome == PlateauOutcome::NotPlateaus && panel.stepped) {
        // A staircase's or a sawtooth's panel whose steps were not located: its two rules,
        // which no jump suits, agree only by chance (mod(48.327*x,0.074) had a panel off by
        // 3 % with an estimate of 2e-14 of it); its nodes' departure from the line through
        // its ends counts, until its halves are settled.
        panel.error = std::max(panel.error, panel.departure * (panel.upper - panel.lower));
    }
    if (outcome == PlateauOutcome::Resolved) {
        panel.value = integral.value;
        panel.error = 0;  // each step placed between neighbouring doubles
        panel.magnitude = integral.magnitude;
        panel.departure = 0;  // its points lie on its steps
        panel.stepsLocated = true;
    }
    return outcome;
}

// An estimate at or below this share of its panel's integral of |f| is the rounding of the
// panel's sums rather than an error of its rules.
constexpr double kRoundingOfSums = 0x1p-49;
// A disagreement below this share of a panel's integral of |f| may be no more than the noise
// of values that a large power amplifies.
constexpr double kNoiseOfValues = 0x1p-30;

// Takes what the disagreement between a panel and its halves shows into the halves' error
// estimates, and whether it verifies them.
void judgeAgainst(const Panel& whole, std::array<Panel, 2>& halves) {
    // Halves that disagree with their panel by more than its error estimate allowed show that
    // estimate was fooled; each half keeps a share of the disagreement until its own halves
    // settle it. Halves whose estimates claim less than a tenth of the disagreement, the
    // whole's true error near enough, claim more than one halving gives where the integrand
    // has a cusp or a kink inside (their two rules agreed by chance: sqrt(abs(x-0.478)) lost
    // its 12th digit); such halves keep a quarter each, as an error that at least halves per
    // halving would. Halves whose rules agree to rounding, pieces of a staircase or a
    // sawtooth, are let go: a line hides no cusp. Where only one half is curved, the kink is
    // in it, beside a smooth half (sqrt(abs(x-0.32))-abs(sin(21.3*x)) showed 5 units wrong in
    // its 13th digit, its kink's half claiming 2e-18 of an error of 9e-14); it keeps its
    // quarter where the disagreement stands out of the rounding of values that large powers
    // amplify (pow(atan(x),6561) is noisy in its 13th digit).
    const double disagreement = std::fabs(halves[0].value + halves[1].value - whole.value);
    const auto curved = [](const Panel& p) { return !agreesToRounding(p.error, p.magnitude); };
    const bool wholeFooled = disagreement > 10 * whole.error;
    const std::array<bool, 2> bent = {curved(halves[0]), curved(halves[1])};
    const bool oneBent = (bent[0] || bent[1]) && disagreement > kNoiseOfValues * whole.magnitude;
    const bool halvesFooled = disagreement > 10 * (halves[0].error + halves[1].error) &&
                              ((bent[0] && bent[1]) || oneBent);
    // A half whose steps were located is exact and keeps no share.
    if (wholeFooled || halvesFooled) {
        const double share = (wholeFooled ? 0.5 : 0.25) * disagreement;
        for (std::size_t i = 0; i < 2; ++i) {
            if (!halves[i].stepsLocated && (wholeFooled || bent[i]))
                halves[i].error = std::max(halves[i].error, share);
        }
    }
    // Halves that agree with their panel to rounding verify it, but not a staircase's: its
    // regular steps fool a panel and its halves alike (floor(199.534*x+1.983) showed
    // 101.2501093172 for 101.2505838604). A verified half whose own estimate is down at the
    // rounding of its sums counts as exact: over a thousand such halves of an oscillation
    // with a kink added up their rounding past the tolerance, and halving them again only
    // made more of it (cos(173.33*x+0.14)*sqrt(abs(x-0.188)) showed "Error").
    for (Panel& half : halves) {
        half.verified = !whole.stepped && agreesToRounding(disagreement, whole.magnitude);
        if (half.verified && half.error <= kRoundingOfSums * half.magnitude) half.error = 0;
    }
}

// The halves of a panel at `middle`, from their nodes and the point between them, of an
// interval `span` wide; false when a point failed or the budget is spent.
bool halve(BatchIntegrand& f, const Panel& whole, double middle, double span,
           std::array<Panel, 2>& halves) {
    std::array<double, 2 * kKronrodPoints + 1> xs{}, fs{};
    kronrodNodes(whole.lower, middle, xs.data());
    kronrodNodes(middle, whole.upper, xs.data() + kKronrodPoints);
    xs[2 * kKronrodPoints] = middle;
    if (!f.evaluate(xs.data(), fs.data(), 2 * kKronrodPoints + 1)) return false;
    const double fMiddle = fs[2 * kKronrodPoints];
    halves = {kronrodPanel(whole.lower, middle, xs.data(), fs.data(), whole.fLower, fMiddle),
              kronrodPanel(middle, whole.upper, xs.data() + kKronrodPoints,
                           fs.data() + kKronrodPoints, fMiddle, whole.fUpper)};
    for (std::size_t i = 0; i < 2; ++i) {  // what the slivers at their ends may hide
        const std::size_t at = i * kKronrodPoints;
        switch (settlePlateaus(f, xs.data() + at, fs.data() + at, halves[i], span)) {
            case PlateauOutcome::Resolved:
                continue;  // exact, slivers and all
            case PlateauOutcome::Failed:
                return false;
            case PlateauOutcome::NotPlateaus:
                break;
        }
        for (const bool upperEnd : {false, true}) {
            const double hidden = sliverError(f, halves[i], fs.data() + at, upperEnd);
            if (hidden < 0) return false;
            halves[i].error += hidden;
        }
    }
    judgeAgainst(whole, halves);
    return true;
}

// After a result was refused: a panel whose two rules agree to rounding claims to be exact,
// which holds where its nodes lie on a line or the integrand is a polynomial both rules
// integrate, but two jumps placed alike about the centre fool both rules alike
// (floor(sin(x+3)/cos(4+x)) near its pole). Such a panel, not shown exact by its parent's
// halving, counts its nodes' departure from the line, so that it is halved to find out;
// false when it is not in doubt.
bool inDoubt(const Panel& panel) {
    const double scale = std::max(std::fabs(panel.fLower), std::fabs(panel.fUpper));
    return !panel.verified && agreesToRounding(panel.error, panel.magnitude) &&
           panel.departure > 0x1p-40 * scale;
}
bool doubt(Panel& panel) {
    if (!inDoubt(panel)) return false;
    panel.error = std::max(panel.error, panel.departure * (panel.upper - panel.lower));
    panel.verified = true;  // doubted once: its halves settle it
    return true;
}

// Doubts the panels that `considered` picks, and keeps the heap by their new errors; false
// when none was in doubt.
template <typename Considered>
bool doubtPanels(std::vector<Panel>& panels, Considered considered) {
    bool doubted = false;
    for (Panel& panel : panels) {
        if (considered(panel)) doubted = doubt(panel) || doubted;
    }
    if (doubted) std::make_heap(panels.begin(), panels.end());
    return doubted;
}

// Doubts every panel; false when none is in doubt.
bool doubtExactPanels(std::vector<Panel>& panels) {
    return doubtPanels(panels, [](const Panel&) { return true; });
}

// Before the first result: doubts the panels in doubt whose points hold a value over runs of
// them, a staircase's, which the bisection of their steps settles at little cost, and the
// others too where they are few, one in eight of the panels or fewer: among many that did
// not claim to be exact, their rules may have agreed by chance. Where most claim it, the
// integrand is as regular as its panels, each right by its symmetry, and resolving all of
// them would take more than the budget. False when none was doubted.
bool doubtBeforeFirstResult(std::vector<Panel>& panels) {
    const auto inDoubtCount =
        static_cast<std::size_t>(std::count_if(panels.begin(), panels.end(), inDoubt));
    const bool few = 8 * inDoubtCount <= panels.size();
    return doubtPanels(panels, [few](const Panel& panel) { return panel.stepped || few; });
}

// The panel to halve next, taken out of the heap: the one with the largest error, or the
// widest, where a result was refused and no panel was left to doubt; the panel whose rules
// agreed by chance may have an estimate too small ever to come first.
Panel takeNext(std::vector<Panel>& panels, bool widest) {
    if (widest) {
        const auto wider = [](const Panel& a, const Panel& b) {
            return a.upper - a.lower < b.upper - b.lower;
        };
        std::iter_swap(std::max_element(panels.begin(), panels.end(), wider), panels.end() - 1);
        const Panel taken = panels.back();
        panels.pop_back();
        std::make_heap(panels.begin(), panels.end());
        return taken;
    }
    std::pop_heap(panels.begin(), panels.end());
    const Panel taken = panels.back();
    panels.pop_back();
    return taken;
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
        // Zero at every node, where the samples before were not: a peak may lie between the
        // nodes (pow(e,(-20000)*abs(x-0.354)) showed 0), which Gauss-Kronrod looks for.
        const bool sawNothing = magnitude == 0 && f.largestMagnitude() > 0;
        return {!sawNothing && withinTolerance(error, integral, magnitude, tolerance) &&
                    f.plausible(integral),
                integral};
    } catch (const IntegrandFailed&) {
        return {};
    } catch (const std::exception&) {
        return {};  // the library's own evaluation errors
    }
}

namespace {

// What the loop does with sums that meet the tolerance: accept them, look again after doubting
// panels before the first result, or halve on after a refusal.
enum class AtTolerance { Accept, LookAgain, HalveOn };

AtTolerance atTolerance(BatchIntegrand& f, std::vector<Panel>& panels, double value, bool& doubting,
                        bool& halveWidest) {
    if (!doubting && doubtBeforeFirstResult(panels)) {
        doubting = true;
        return AtTolerance::LookAgain;
    }
    if (f.plausible(value)) return AtTolerance::Accept;
    // Refused: some panel's rules agreed by chance. Those that claim to be exact are doubted
    // first, and so are the halves that follow, which the same pattern can fool again at half
    // the size (floor(33.055*x-0.862)); with none left to doubt, the widest panel is halved.
    doubting = true;
    halveWidest = !doubtExactPanels(panels);
    return AtTolerance::HalveOn;
}

// The global adaptive loop: panels in a heap by error, and the running sums of their
// values, errors and magnitudes. A panel with a kink inside can have two rules that agree
// about ten times better than either is right (pow(e,(-16.64*abs(x-0.787))) lost its 13th
// digit), so a result that meets the tolerance is refined on to a margin below it, within
// what the budget has left; where that runs out, the result that met it stands.
class GlobalKronrod {
    static constexpr double kMargin = 1.0 / 64;
    // A refusal costs passes over every panel (the sums taken twice, the doubt, the heap):
    // about as much per panel as a few evaluations of a cheap integrand.
    static constexpr std::int64_t kUnitsPerPanelPasses = 24;

  public:
    GlobalKronrod(BatchIntegrand& f, double lower, double upper, double tolerance)
        : f_(f),
          lower_(lower),
          upper_(upper),
          tolerance_(tolerance),
          finest_((upper - lower) / 1024) {}

    QuadratureResult run() {
        if (!start()) return {};
        for (;;) {
            bool halveWidest = false;
            switch (nextStep(halveWidest)) {
                case Step::Done:
                    return {true, value_};
                case Step::LookAgain:
                    continue;
                case Step::Halve:
                    if (halveNext(halveWidest)) continue;
                    [[fallthrough]];
                case Step::Stop:
                    return {settled_.has_value(), settled_.value_or(0.0)};
            }
        }
    }

  private:
    enum class Step { Halve, LookAgain, Done, Stop };

    // What follows the last halving: another, a fresh look at the sums, or the end.
    Step nextStep(bool& halveWidest) {
        // The running sums drift by the rounding of all that was added and taken away: where
        // the panels' errors cannot add up to the running error any more (a large early error
        // left its rounding behind), and before any decision, sums are taken afresh.
        const bool drifted =
            panels_.front().error * static_cast<double>(panels_.size()) < 0.5 * error_;
        if (!drifted && !withinTolerance(error_, value_, magnitude_, tolerance_))
            return Step::Halve;
        takeSumsAfresh();
        // Where the estimates are not to be trusted yet, the worst panel is halved (among
        // equal estimates, all zero say, the widest), until the nodes see what they missed.
        if (!withinTolerance(error_, value_, magnitude_, tolerance_) || peakMayHide())
            return Step::Halve;
        const AtTolerance next = atTolerance(f_, panels_, value_, doubting_, halveWidest);
        if (next == AtTolerance::Accept) {
            if (settled_) return Step::Done;
            settled_ = value_;
            tolerance_ *= kMargin;
            return Step::LookAgain;
        }
        if (!chargePasses()) return Step::Stop;
        takeSumsAfresh();
        return next == AtTolerance::LookAgain ? Step::LookAgain : Step::Halve;
    }

    // The first panel, the whole interval; false when a point failed.
    bool start() {
        std::array<double, kKronrodPoints + 2> xs{}, fs{};  // the nodes and the ends
        kronrodNodes(lower_, upper_, xs.data());
        xs[kKronrodPoints] = lower_;
        xs[kKronrodPoints + 1] = upper_;
        if (!f_.evaluate(xs.data(), fs.data(), kKronrodPoints + 2)) return false;
        // The whole interval's slivers are left to the check against the samples taken
        // before, which include its ends: a staircase symmetric about the centre
        // (floor(146*x)) is exact in the first panel, though its ends' steps are far from
        // any cubic, and its halves would take more evaluations than the budget has.
        panels_.push_back(kronrodPanel(lower_, upper_, xs.data(), fs.data(), fs[kKronrodPoints],
                                       fs[kKronrodPoints + 1]));
        if (settlePlateaus(f_, xs.data(), fs.data(), panels_[0], upper_ - lower_) ==
            PlateauOutcome::Failed)
            return false;
        value_ = panels_[0].value;
        error_ = panels_[0].error;
        magnitude_ = panels_[0].magnitude;
        return true;
    }
    // Charges a refusal's passes over the panels; false once the budget is spent. Without
    // it a staircase on a curve (floor(20*x*x)), refused at every halving, costs the
    // panels' square.
    bool chargePasses() {
        return f_.charge(kUnitsPerPanelPasses * static_cast<std::int64_t>(panels_.size()));
    }
    void takeSumsAfresh() {
        CompensatedSum values, errors, magnitudes;
        for (const Panel& panel : panels_) {
            values.add(panel.value);
            errors.add(panel.error);
            magnitudes.add(panel.magnitude);
        }
        value_ = values.total();
        error_ = errors.total();
        magnitude_ = magnitudes.total();
    }
    // Zero at every node while other samples were not: a peak narrower than the nodes'
    // spacing may lie between them (pow(x,1000000) near 1), so the panels are halved until
    // they are a thousandth of the interval before a zero counts.
    bool peakMayHide() const {
        const Panel& widest = panels_.front();
        return magnitude_ == 0 && f_.largestMagnitude() > 0 &&
               widest.upper - widest.lower > finest_;
    }
    // Replaces the worst panel (or the widest) by its halves; false when it cannot be
    // halved any more or a point failed.
    bool halveNext(bool widest) {
        const Panel worst = takeNext(panels_, widest);
        const double middle = 0.5 * (worst.lower + worst.upper);
        if (!(middle > worst.lower && middle < worst.upper)) return false;  // cannot resolve it
        std::array<Panel, 2> halves{};
        if (!halve(f_, worst, middle, upper_ - lower_, halves)) return false;
        if (doubting_) std::for_each(halves.begin(), halves.end(), doubt);
        for (const Panel& half : halves) {
            panels_.push_back(half);
            std::push_heap(panels_.begin(), panels_.end());
            value_ += half.value;
            error_ += half.error;
            magnitude_ += half.magnitude;
        }
        value_ -= worst.value;
        error_ -= worst.error;
        magnitude_ -= worst.magnitude;
        return true;
    }

    BatchIntegrand& f_;
    double lower_, upper_, tolerance_, finest_;
    std::vector<Panel> panels_;
    double value_ = 0, error_ = 0, magnitude_ = 0;
    bool doubting_ = false;          // once a result was refused, or doubted before the first
    std::optional<double> settled_;  // the value that met the tolerance asked for
};

}  // namespace

QuadratureResult integrateGlobalKronrod(BatchIntegrand& f, double lower, double upper,
                                        double tolerance) {
    return GlobalKronrod(f, lower, upper, tolerance).run();
}

}  // namespace qalcor::engine
