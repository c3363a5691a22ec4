#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <limits>
#include <optional>
#include <span>

#include "engine/adaptive_quadrature.h"
#include "engine/calls_of_x.h"
#include "engine/compensated_sum.h"
#include "engine/expression_parse.h"
#include "engine/function_table.h"
#include "engine/grid_probe.h"
#include "engine/kink_search.h"
#include "engine/level_shape.h"
#include "engine/no_inline.h"

namespace qalcor::engine {

// ---- integration ------------------------------------------------------------

namespace {

// Work units allowed for one integration; keeps the slowest text well within a frame.
// Romberg's levels may take half of it, the adaptive methods what Romberg left.
constexpr std::int64_t kIntegrationBudget = std::int64_t{3} << 21;
constexpr int kFirstConvergenceLevel = 4;
constexpr int kHighestLevel = 40;

// The sample points over [0, 1] in the order Romberg's levels take them: the end points 1
// and 0, then the midpoints of levels 1 to kTabledLevels, level k's 2^(k-1) of them from
// index 2^(k-1) + 1. Each is a dyadic fraction that repeated addition reaches exactly.
constexpr int kTabledLevels = 10;
constexpr auto kUnitPoints = [] {
    std::array<double, (std::size_t{1} << kTabledLevels) + 1> points{};
    points[0] = 1.0;
    std::size_t at = 2;
    for (int k = 1; k <= kTabledLevels; ++k) {
        const double h = 1.0 / static_cast<double>(std::uint64_t{1} << (k - 1));
        for (double p = h * 0.5; p < 1.0; p = p + h)
            points[at++] = p;
    }
    return points;
}();

// The midpoints of level k's panels of width h, reached by repeated addition from L + h/2
// as the classic loop does, handed out a batch at a time. There are 2^(k-1) of them, fewer
// where p reaches U first; the cap only matters where p stops advancing.
class Midpoints {
  public:
    Midpoints(double L, double U, double h, int k)
        : p_(L + h * 0.5), h_(h), U_(U), left_((std::uint64_t{1} << (k - 1)) + 1) {
        // Over [0, 1] the points are the odd multiples of 2^-k, which the additions reach
        // exactly, all 2^(k-1) of them below 1: the first levels' are in the table.
        if (L == 0.0 && U == 1.0) {
            left_ = std::uint64_t{1} << (k - 1);
            exact_ = true;
            if (k <= kTabledLevels) tabled_ = kUnitPoints.data() + left_ + 1;
        }
    }
    // The next batch of at most `room` points, in `buffer` or in the table; empty when done.
    std::span<const double> next(double* buffer, std::size_t room) {
        if (tabled_ != nullptr) {
            const auto n = static_cast<std::size_t>(std::min<std::uint64_t>(room, left_));
            left_ -= n;
            const std::span<const double> batch(tabled_, n);
            tabled_ += n;
            return batch;
        }
        // Locals: stores to buffer might otherwise alias the members.
        double p = p_;
        const double h = h_, U = U_;
        std::size_t n = 0;
        if (exact_) {  // no point can fall short of U or on it
            n = static_cast<std::size_t>(std::min<std::uint64_t>(room, left_));
            // Each point is exact, so adding 4h to every fourth reaches the same points as
            // adding h to each: four lanes a step, which the compiler may pair.
            const double h4 = 4 * h;
            double lanes[4] = {p, p + h, p + 2 * h, p + 3 * h};
            std::size_t i = 0;
            for (; i + 4 <= n; i += 4) {
                for (int j = 0; j < 4; ++j) {
                    buffer[i + static_cast<std::size_t>(j)] = lanes[j];
                    lanes[j] = lanes[j] + h4;
                }
            }
            p = lanes[0];
            for (; i < n; ++i, p = p + h)
                buffer[i] = p;
            left_ -= n;
        } else {
            std::uint64_t left = left_;
            for (; n < room && left > 0 && p < U; ++n, --left, p = p + h)
                buffer[n] = p;
            left_ = left;
        }
        p_ = p;
        return {buffer, n};
    }

  private:
    double p_, h_, U_;
    std::uint64_t left_;
    const double* tabled_ = nullptr;
    bool exact_ = false;
};

// Whether a value may enter the sums: an infinite or undefined value fails the integrand
// as a failed domain check does.
bool finiteValue(double f) {
    return std::fabs(f) <= std::numeric_limits<double>::max();
}

// Adds values to a compensated sum, raises `largest` to their largest magnitude and takes
// them into their level's `shape`, with no test per value; false when a value is infinite or
// NaN (it leaves the sum so too, and only then are the values looked at one by one). Out of
// line, so that the sums stay in registers.
QALCOR_NOINLINE bool accumulate(const double* fs, std::size_t n, CompensatedSum& sum,
                                double& largest, LevelShape& shape) {
    CompensatedSum running = sum;
    LevelShape taken = shape;
    double top = largest;
    takeValues(taken, top, fs, n, [&running](auto... v) { running.add(v...); });
    if (!running.finite() && !std::all_of(fs, fs + n, finiteValue)) return false;
    largest = top;
    sum = running;
    shape = taken;
    return true;
}

// Whether the sequence calls a function whose values jump or turn sharply.
bool hasJumpsOrKinks(std::span<const Token> tokens) {
    return std::any_of(tokens.begin(), tokens.end(), [](const Token& t) {
        if (t.kind != Token::Function) return false;
        const FunctionInfo& function = functionByCode(t.func);
        return function.jumps || function.kinks;
    });
}

// Whether a function whose values jump (floor, mod) takes an argument that depends on x:
// then the integrand may be a staircase or a sawtooth, whose samples can fall so that
// Romberg's sums agree on a wrong value and the probes between them land on the grid's
// curve by chance (floor(106.8*x) showed 53 for 52.90074906367).
bool jumpsWithX(std::span<const Token> tokens) {
    return visitCallsOfX(tokens, [](const FunctionInfo& function, std::size_t, std::size_t) {
        return function.jumps;
    });
}

// Whether the compiled integrand is a polynomial of degree 7 or less: sums, differences and
// products of numbers and at most seven x's. Romberg's estimate is exact for those, however
// the grid falls, so nothing between its points can change it.
bool polynomialRombergIntegratesExactly(std::span<const Token> tokens) {
    int xs = 0;
    for (const Token& t : tokens) {
        if (t.kind == Token::Function || (t.kind == Token::Operator && t.op == '/')) return false;
        xs += t.kind == Token::Variable ? 1 : 0;
    }
    return xs <= 7;
}

enum class RombergOutcome { Converged, Failed, Unsettled };

class ExpressionParse final : private BatchIntegrand {
  public:
    // `scale`, a power of two, multiplies every value, exactly: for values whose sums would
    // overflow, integrated again after `workBefore` units of the budget went to the first try.
    ExpressionParse(std::string_view text, double upper, double lower, double tolerance,
                    double scale = 1.0, std::int64_t workBefore = 0)
        : text_(text),
          upper_(upper),
          lower_(lower),
          tolerance_(tolerance),
          scale_(scale),
          workBefore_(workBefore) {}
    // The same integrand as `compiled`, over [lower, upper]: a piece between kinks, or the
    // scaled second try.
    ExpressionParse(const ExpressionParse& compiled, double upper, double lower, double scale,
                    std::int64_t workBefore)
        : ExpressionParse(compiled.text_, upper, lower, compiled.tolerance_, scale, workBefore) {
        compiled_ = &compiled.evaluator_;
    }

    bool run() {
        if (!compile()) return false;
        if (!evaluator_.dependsOnX()) {
            const int status = evaluator_.Evaluate();
            constantValue_ = evaluator_.result;
            constant_ = true;
            if (status != 0 || !std::isfinite(constantValue_)) return false;
            if (isExactUnitConstant()) {
                result_ = constantValue_;
                method_ = IntegrationMethod::Constant;
                return true;
            }
            constantValue_ *= scale_;
        }
        cost_ = std::max<std::int64_t>(evaluator_.evaluationCost(), 1);
        // Jumps and kinks, which samples can step over, are looked at more closely wherever
        // the adaptive path applies; most integrands have neither, and cost one look at their
        // tokens.
        const std::span<const Token> tokens(evaluator_.tokens.data(), evaluator_.tokens.size());
        if (!constant_ && adaptiveMethodsApply() && hasJumpsOrKinks(tokens)) {
            // Such an integrand's sums and probes can all agree by chance: it is left to the
            // adaptive path, which finds its jumps.
            jumpsWithX_ = jumpsWithX(tokens);
            if (piecesAllowed_) {
                // A quarter of the budget at most goes to finding the kinks.
                const std::int64_t room = (kIntegrationBudget / 4 - workSoFar()) / cost_;
                const KinkSearch kinks =
                    findKinks(evaluator_, lower_, upper_,
                              static_cast<std::size_t>(std::max<std::int64_t>(room, 0)));
                spent_ += kinks.evaluations;
                if (!kinks.places.empty()) return integratePieces(kinks.places);
                kinksInside_ = kinks.kinksInside;
            }
        }
        switch (Romberg()) {
            case RombergOutcome::Converged:
                method_ = IntegrationMethod::Romberg;
                return std::isfinite(result_);
            case RombergOutcome::Failed:
                return false;
            case RombergOutcome::Unsettled:
                break;
        }
        if (constant_ || !adaptiveMethodsApply()) return false;
        // Romberg's error shrinks too slowly at a kink, a jump or an infinite slope: end
        // points first, then the general method, each within what the budget has left.
        const struct {
            QuadratureResult (*integrate)(BatchIntegrand&, double, double, double);
            IntegrationMethod name;
        } methods[] = {{integrateTanhSinh, IntegrationMethod::TanhSinh},
                       {integrateGlobalKronrod, IntegrationMethod::GaussKronrod}};
        for (const auto& method : methods) {
            const QuadratureResult q = method.integrate(*this, lower_, upper_, tolerance_);
            if (q.accepted && std::isfinite(q.value)) {
                result_ = q.value;
                method_ = method.name;
                return true;
            }
            if (!ok_) return false;  // a point failed: no method can integrate it
        }
        return false;
    }
    double result() const { return result_; }
    // Whether Romberg's sums overflowed where the values did not: the values scaled down
    // integrate.
    bool overflowed() const { return overflowed_; }
    std::int64_t work() const { return workSoFar(); }
    std::size_t evaluations() const { return spent_; }
    IntegrationMethod method() const { return method_; }

  private:
    // False when the text is no expression.
    bool compile() {
        if (compiled_ != nullptr) {
            // The text is compiled once for all of them: the work of compiling a long text
            // again for each of 33 pieces was charged to no budget (0.25 s an evaluation).
            compiled_->CopyCompiled(evaluator_);
            return true;
        }
        // Read in place: the text outlives the compilation.
        if (!evaluator_.CheckSyntax(text_)) {
            // A text ends at its first zero byte, which no expression holds: only a text
            // refused is looked at for one.
            const std::size_t zero = text_.find('\0');
            if (zero == std::string_view::npos) return false;
            text_ = text_.substr(0, zero);
            if (!evaluator_.CheckSyntax(text_)) return false;
        }
        evaluator_.Compile();
        return true;
    }

    // The integral as the sum of its pieces between the kinks at `places`, each integrated on
    // its own, smooth, within what the budget has left; false when a piece failed.
    bool integratePieces(const std::vector<double>& places) {
        double from = lower_;
        double total = 0;
        for (std::size_t i = 0; i <= places.size(); ++i) {
            const double to = i < places.size() ? places[i] : upper_;
            const std::int64_t before = workSoFar();
            ExpressionParse piece(*this, to, from, scale_, before);
            piece.piecesAllowed_ = false;
            const bool ok = piece.run();
            const auto evaluations = static_cast<std::int64_t>(piece.evaluations());
            spent_ += piece.evaluations();
            bookkeeping_ += piece.work() - before - evaluations * cost_;
            if (!ok) {
                overflowed_ = piece.overflowed();
                return false;
            }
            total += piece.result();
            method_ = std::max(method_, piece.method());
            from = to;
        }
        result_ = total;
        return std::isfinite(total);
    }

    // BatchIntegrand, for the adaptive methods: false once the budget is spent.
    bool evaluate(const double* xs, double* fs, std::size_t count) override {
        return withinBudget(count) && samples(xs, fs, count);
    }
    Point valueAt(double x, double& f) override {
        if (!withinBudget(1)) return Point::Spent;
        ++spent_;
        if (constant_) {
            f = constantValue_;
            return Point::Defined;
        }
        if (evaluator_.EvaluateLanes(&x, &f, 1) != 0 || !finiteValue(f)) return Point::Undefined;
        f *= scale_;
        largest_ = std::max(largest_, std::fabs(f));
        return Point::Defined;
    }
    double largestMagnitude() const override { return largest_; }
    bool jumps() const override { return jumpsWithX_; }
    bool charge(std::int64_t units) override {
        bookkeeping_ += units;
        return workSoFar() <= kIntegrationBudget;
    }
    // Romberg's last trapezoid sums, at a step of 2^-15 or so over [0, 1] for a cheap
    // integrand, lie within a few of their last differences of the integral wherever the
    // integrand is bounded and of bounded variation, even where the extrapolation failed:
    // the error of a sum shrinks with the step, by half or faster, at a jump, a kink or an
    // end point's infinite slope; where the sums stand still on a jump's runs of equal bits,
    // within the jump times the step. A result much further away missed something.
    bool plausible(double integral) const override {
        if (trapezoidsSeen_ < 3) return true;
        const double spread = std::max(std::fabs(trapezoids_[0] - trapezoids_[1]),
                                       std::fabs(trapezoids_[1] - trapezoids_[2]));
        const double off = std::fabs(integral - trapezoids_[0]);
        // A jump moves a trapezoid sum by up to its size times the spacing, and the steps of a
        // staircase can all fall alike beside the points: 2^16/25.1 is nearly whole, and
        // floor(25.1*x)'s 25 steps put its last sums 1.7e-4 above the integral, which one
        // step's worth refused.
        const double jumps = std::max(2 * widestStep_, levelJumps_.total);
        return !(off > 4 * spread + jumps * trapezoidStep_) ||
               withinTolerance(off, integral, largest_ * (upper_ - lower_), tolerance_);
    }

    // The first convergence test always needs the end points and the midpoints of levels 1
    // to 4, 17 samples: they are evaluated together, in one batch. False when one failed.
    bool prefetch() {
        if (constant_) return true;
        const double* xs = prefetchedX_;
        if (lower_ == 0.0 && upper_ == 1.0) {
            xs = kUnitPoints.data();  // the levels' points, in order, with no gaps
            for (int k = 1; k <= kFirstConvergenceLevel + 1; ++k)
                levelBegin_[k] = (std::size_t{1} << (k - 1)) + 1;
            prefetchedCount_ = levelBegin_[kFirstConvergenceLevel + 1];
        } else {
            listPrefetchedPoints();
        }
        if (!samples(xs, prefetchedF_, prefetchedCount_)) return false;
        havePrefetched_ = true;
        return true;
    }
    void listPrefetchedPoints() {
        const double U = upper_, L = lower_;
        prefetchedX_[0] = U;
        prefetchedX_[1] = L;
        prefetchedCount_ = 2;
        double h = U - L;
        for (int k = 1; k <= kFirstConvergenceLevel; ++k, h = h * 0.5) {
            levelBegin_[k] = prefetchedCount_;
            Midpoints points(L, U, h, k);
            double* to = prefetchedX_ + prefetchedCount_;
            for (std::span<const double> batch;
                 !(batch = points.next(to, kPrefetched - prefetchedCount_)).empty();) {
                prefetchedCount_ += batch.size();
                to += batch.size();
            }
        }
        levelBegin_[kFirstConvergenceLevel + 1] = prefetchedCount_;
    }
    // Evaluates n points a batch of lanes at a time (a deep value stack leaves room for
    // fewer lanes); false, with `ok_` cleared, when any of them failed.
    bool evaluateInBatches(const double* xs, double* fs, std::size_t n, double* largestSum) {
        for (std::size_t done = 0; done < n;) {
            const std::size_t batch = std::min(n - done, evaluator_.laneCount());
            if (evaluator_.EvaluateLanes(xs + done, fs + done, batch, largestSum) != 0) {
                ok_ = false;
                return false;
            }
            done += batch;
        }
        if (scale_ != 1.0) {
            for (std::size_t i = 0; i < n; ++i)
                fs[i] *= scale_;
        }
        return true;
    }
    // The values at n points, counted as spent; false, with `ok_` cleared, when any of them
    // failed. `largestSum`, where given, as for EvaluateLanes.
    bool valuesAt(const double* xs, double* fs, std::size_t n, double* largestSum = nullptr) {
        spent_ += n;
        if (!constant_) return evaluateInBatches(xs, fs, n, largestSum);
        std::fill_n(fs, n, constantValue_);  // evaluated once, successfully
        return true;
    }
    // The values at n points; false when any of them failed or is not finite.
    bool samples(const double* xs, double* fs, std::size_t n, double* largestSum = nullptr) {
        if (!valuesAt(xs, fs, n, largestSum)) return false;
        double largest = largest_;  // kept in a register: a failed batch ends the integration
        for (std::size_t i = 0; i < n; ++i) {
            if (!finiteValue(fs[i])) {
                ok_ = false;
                return false;
            }
            const double magnitude = std::fabs(fs[i]);
            largest = magnitude > largest ? magnitude : largest;
        }
        largest_ = largest;
        return true;
    }
    // As samples(), adding the values to `sum` in the same pass.
    bool addSamples(const double* xs, std::size_t n, CompensatedSum& sum, LevelShape& shape) {
        double fs[kMaxLanes];
        if (!valuesAt(xs, fs, n)) return false;
        if (accumulate(fs, n, sum, largest_, shape)) {
            if (jumpsWithX_) levelJumps_.take(fs, n);
            return true;
        }
        ok_ = false;
        return false;
    }

    RombergOutcome Romberg();
    // At the last level the budget allows, one test that held counts where the estimates
    // converge at a smooth integrand's pace, their differences shrinking 64-fold or more (a
    // kink's shrink 4-fold, a jump's 2-fold): an oscillation of 240 periods, sin(1500*x),
    // held at level 16 by 4.8e-17 after 1.2e-14, and showed "Error".
    bool lastPaced(int k, double difference, double differenceBefore) {
        return difference * 64 <= differenceBefore && (k >= levelBound() || !levelFits(k + 1));
    }
    // Whether a trapezoid sum of finite values overflowed: the caller scales them down.
    bool overflows(double T) {
        overflowed_ = !std::isfinite(T);
        return overflowed_;
    }
    // Level k's estimate R beside the one before, Rp: where Romberg ends, how; `heldBefore`
    // says whether the test held at the level before, and then at this one, and
    // `lastDifference` how far apart the estimates tested last were, and then these.
    std::optional<RombergOutcome> test(int k, double R, double Rp, bool smooth, bool& heldBefore,
                                       double& lastDifference) {
        const double difference = std::fabs(R - Rp);
        const double differenceBefore = lastDifference;
        lastDifference = difference;
        const bool held = withinTolerance(difference, R, largest_, tolerance_);
        if (held && smooth &&
            (constant_ || heldBefore || lastPaced(k, difference, differenceBefore))) {
            if (const auto settled = settleOn(R, k, trapezoidStep_)) return settled;
        }
        heldBefore = held;
        if (k >= levelBound()) return RombergOutcome::Unsettled;
        return std::nullopt;
    }
    // An estimate R of level k (grid spacing s) that held twice on a smooth level: settled
    // where the probes follow the grid; failed where a probe failed. Once the integrand left
    // the grid between its points, finer grids can fall on its teeth alike again
    // (floor(149.475*x+1.683) at 65 points): no estimate is accepted any more, and the
    // levels go on for the sums the adaptive methods' results are checked against.
    std::optional<RombergOutcome> settleOn(double R, int k, double s) {
        if (leftTheGrid_ || jumpsWithX_ || kinksInside_) return std::nullopt;
        if (followsBetween(k, s)) {
            result_ = R;
            return RombergOutcome::Converged;
        }
        if (!ok_) return RombergOutcome::Failed;
        leftTheGrid_ = true;
        return std::nullopt;
    }
    // Whether a level's shape is a smooth integrand's beside the level before: its widest
    // step shrank, and it is no staircase. Takes the shape in for the next level.
    bool smoothLevel(const LevelShape& shape) {
        const double negligible = 0x1p-46 * largest_;
        const bool steady = shape.widest <= 0.75 * widestStep_ || shape.widest <= negligible;
        const bool stepped = shape.sharpest >= 0.5 * shape.widest &&
                             shape.sharpest > 0.6 * sharpest_ && shape.sharpest > negligible;
        widestStep_ = shape.widest;
        sharpest_ = shape.sharpest;
        return steady && !stepped;
    }
    // Romberg settles from the level after the first test on, when the grid is probed.
    static_assert((std::uint64_t{1} << (kFirstConvergenceLevel + 1)) >= kFewestProbedPanels);
    // Whether the integrand follows level k's samples (spacing s) between them; a constant
    // and a polynomial of low degree do. A failed probe fails the integration, as any sample
    // would.
    bool followsBetween(int k, double s) {
        if (constant_ || polynomialRombergIntegratesExactly(
                             {evaluator_.tokens.data(), evaluator_.tokens.size()}))
            return true;
        double xs[kGridProbePoints], fs[kGridProbePoints];
        layOutGridProbes(lower_, s, std::uint64_t{1} << k, xs);
        double largestSum = 0;
        if (!samples(xs, fs, kGridProbePoints, &largestSum)) return false;
        return followsGrid(fs, largest_, probeStray(largestSum * scale_, s));
    }
    bool endValues(double& fU, double& fL);
    bool midpointSum(int k, double h, CompensatedSum& sum, LevelShape& shape);

    // Over [0, 1] every trapezoid sum of a constant c is c itself (the compensated sums of
    // 2^k copies are exact, the panel widths powers of two), so every estimate is c and
    // the first test converges on c. Zero keeps its sign only through the loop, so it
    // takes the long way. Constants beyond about 2e307 would overflow in the loop's sums;
    // they come back as themselves, as they do in exact arithmetic.
    bool isExactUnitConstant() const {
        const double c = constantValue_;
        return upper_ == 1.0 && lower_ == 0.0 && std::isfinite(c) && c != 0.0;
    }
    // The adaptive methods map [lower, upper] onto their nodes; an interval that is not
    // finite, or too narrow beside its own magnitude to hold distinct nodes, is left to
    // Romberg alone. The calculator's interval, [0, 1], always qualifies.
    bool adaptiveMethodsApply() const {
        const double width = upper_ - lower_;
        return std::isfinite(width) && width > 0 &&
               width > 0x1p-20 * std::max(std::fabs(lower_), std::fabs(upper_));
    }
    // Most integrals converge at the first tests, so the bound is worked out on demand.
    int levelBound() {
        if (levelBound_ == 0) levelBound_ = rombergLevelBound(cost_);
        return levelBound_;
    }

    std::string_view text_;
    const ExpressionEvaluator* compiled_ = nullptr;  // the text's compilation, where it was
    double upper_, lower_, tolerance_;
    double scale_;
    std::int64_t workBefore_;
    bool overflowed_ = false;
    ExpressionEvaluator evaluator_;
    bool ok_ = true;
    bool constant_ = false;
    double constantValue_ = 0.0;
    int levelBound_ = 0;
    double result_ = 0.0;
    IntegrationMethod method_ = IntegrationMethod::None;
    double largest_ = 0.0;       // the largest magnitude sampled
    double trapezoids_[3] = {};  // Romberg's last trapezoid sums, the latest first
    int trapezoidsSeen_ = 0;
    double trapezoidStep_ = 0.0;  // the spacing of the last sum's points
    double widestStep_ = 0.0;     // the widest step between neighbours of the latest level
    double sharpest_ = 0.0;       // its largest second difference
    bool leftTheGrid_ = false;    // a probe found the integrand off Romberg's grid
    bool jumpsWithX_ = false;     // a jump function of x: Romberg never settles
    // The jumps of the latest level's values, in order, taken where the integrand jumps: half
    // the variation of their steps, which a jump between two values adds twice its size to
    // and a smooth slope little.
    struct Jumps {
        double total = 0.0, last = 0.0, lastStep = 0.0;
        int seen = 0;
        void take(const double* fs, std::size_t n) {
            for (std::size_t i = 0; i < n; ++i) {
                const double step = fs[i] - last;
                if (seen >= 2) total += 0.5 * std::fabs(step - lastStep);
                lastStep = step;
                last = fs[i];
                seen = seen < 2 ? seen + 1 : 2;
            }
        }
    } levelJumps_;
    bool kinksInside_ = false;   // kinks inside, not split at: Romberg never settles
    bool piecesAllowed_ = true;  // false in a piece between kinks: it is split no further
    void recordTrapezoid(double T) {
        trapezoids_[2] = trapezoids_[1];
        trapezoids_[1] = trapezoids_[0];
        trapezoids_[0] = T;
        ++trapezoidsSeen_;
    }
    std::size_t spent_ = 0;         // evaluations so far
    std::int64_t cost_ = 1;         // work units of one evaluation, before the values' own
    std::int64_t bookkeeping_ = 0;  // work units charged beyond the evaluations
    // Whether `count` more evaluations fit the budget, at the flat cost of each.
    bool withinBudget(std::size_t count) const {
        return workSoFar() + static_cast<std::int64_t>(count) * cost_ <= kIntegrationBudget;
    }
    // The work done so far: the flat cost of every evaluation and what the values added.
    std::int64_t workSoFar() const {
        return workBefore_ + static_cast<std::int64_t>(spent_) * cost_ + evaluator_.extraWork() +
               bookkeeping_;
    }
    // Whether level k's 2^(k-1) samples, at the work per sample seen so far, still fit
    // within Romberg's half of the budget.
    bool levelFits(int k) const {
        const std::int64_t perSample = workSoFar() / std::max<std::int64_t>(spent_, 1);
        return workSoFar() + (std::int64_t{1} << (k - 1)) * perSample <= kIntegrationBudget / 2;
    }
    // The end points and levels 1 to 4: 17 samples over [0, 1]; where p stops advancing
    // each level may take one more.
    static constexpr std::size_t kPrefetched = 2 + 2 + 3 + 5 + 9;
    double prefetchedX_[kPrefetched];
    double prefetchedF_[kPrefetched];
    std::size_t prefetchedCount_ = 0;
    std::size_t levelBegin_[kFirstConvergenceLevel + 2] = {};
    bool havePrefetched_ = false;
};

// The ends' values; false when one failed or is not finite.
bool ExpressionParse::endValues(double& fU, double& fL) {
    if (havePrefetched_) {
        fU = prefetchedF_[0];
        fL = prefetchedF_[1];
        return true;
    }
    const double xs[2] = {upper_, lower_};
    double fs[2];
    if (!samples(xs, fs, 2)) return false;
    fU = fs[0];
    fL = fs[1];
    return true;
}

// The compensated sum of level k's midpoint values (panels of width h); false when a
// sample failed.
bool ExpressionParse::midpointSum(int k, double h, CompensatedSum& sum, LevelShape& shape) {
    // The first levels' few values, checked when they were taken, are summed here inline:
    // a call of accumulate() per level costs more than it saves (about 140 instructions).
    if (havePrefetched_ && k <= kFirstConvergenceLevel) {
        const double* fs = prefetchedF_ + levelBegin_[k];
        const std::size_t n = levelBegin_[k + 1] - levelBegin_[k];
        CompensatedSum running = sum;  // in registers: the values' stores may not alias it
        if (k < kFirstConvergenceLevel) {
            // No test reads the shape of a level before the first test's.
            for (std::size_t i = 0; i < n; ++i)
                running.add(fs[i]);
        } else {
            double largest = largest_;  // already holds them
            takeValues(shape, largest, fs, n, [&running](auto... v) { running.add(v...); });
        }
        sum = running;
        return true;
    }
    double buffer[kMaxLanes];
    levelJumps_ = {};
    Midpoints points(lower_, upper_, h, k);
    const std::size_t room = constant_ ? kMaxLanes : evaluator_.laneCount();
    for (std::span<const double> xs; !(xs = points.next(buffer, room)).empty();) {
        if (!addSamples(xs.data(), xs.size(), sum, shape)) return false;
    }
    return true;
}

namespace {

// The trapezoid sums extrapolated to Simpson (S), Boole (C) and Romberg (R) estimates.
class Extrapolation {
  public:
    explicit Extrapolation(double firstTrapezoid) : T_(firstTrapezoid) {}

    // Takes level k's trapezoid sum Tn; R from level 3 on.
    std::optional<double> next(int k, double Tn) {
        const double Sn = Tn + (Tn - T_) * 0.3333333333333333;
        std::optional<double> R;
        if (k >= 2) {
            const double Cn = Sn + (Sn - Sp_) * 0.06666666666666667;
            if (k >= 3) R = Cn + (Cn - Cp_) * 0.015873015873015872;
            Cp_ = Cn;
        }
        Sp_ = Sn;
        T_ = Tn;
        return R;
    }
    double trapezoid() const { return T_; }

  private:
    double T_, Sp_ = 0, Cp_ = 0;
};

}  // namespace

// Trapezoid sums refined level by level and extrapolated. A failed sample makes the whole
// integration fail, so it stops at once: no later sample could change that outcome. An
// integrand in x is accepted only when two successive differences of R meet the tolerance,
// so that 17 samples that all fall on zeros of a periodic integrand, or two estimates that
// agree by chance at a jump, are not taken for convergence; a constant is exact at the first
// test.
RombergOutcome ExpressionParse::Romberg() {
    double h = upper_ - lower_;
    double fU = 0, fL = 0;
    if (!prefetch() || !endValues(fU, fL) || overflows((fL + fU) * h * 0.5)) {
        return RombergOutcome::Failed;
    }
    Extrapolation table((fL + fU) * h * 0.5);
    double Rp = 0;
    bool heldBefore = false;
    double lastDifference = 0;
    for (int k = 1;; ++k, h = h * 0.5) {
        // The first two tests are due whatever the cost: no integrand settles with fewer.
        if (k > kFirstConvergenceLevel + 1 && !levelFits(k)) return RombergOutcome::Unsettled;
        CompensatedSum sum;
        LevelShape shape;
        if (!midpointSum(k, h, sum, shape)) return RombergOutcome::Failed;
        // Steps that did not shrink show a jump between two points. Where the jumps' places
        // have runs of zero or one bits, the new points of several levels in a row fall on
        // the sides they fell on before, the sums stand still and the estimates agree on a
        // wrong value (mod(x,0.487) settled on 0.2374765625 for 0.237507). While a
        // staircase's steps span several units, whole steps can still shrink from level to
        // level (3, 2, 1); but then its second differences are as large as its steps and
        // keep their size, where a smooth integrand's are far smaller than its steps, or
        // shrink by half or more (a kink on a sample point): with 33 samples the sums of
        // floor(10.52*x+0.298) stood at 5 for 5.055133.
        const bool smooth = smoothLevel(shape);
        const double Tk = (sum.total() * h + table.trapezoid()) * 0.5;
        if (overflows(Tk)) return RombergOutcome::Failed;
        recordTrapezoid(Tk);
        trapezoidStep_ = h * 0.5;
        const std::optional<double> R = table.next(k, Tk);
        if (!R) continue;
        if (k >= kFirstConvergenceLevel) {
            if (const auto ended = test(k, *R, Rp, smooth, heldBefore, lastDifference)) {
                return *ended;
            }
        }
        Rp = *R;
    }
}

}  // namespace

int rombergLevelBound(std::int64_t evaluationCost) {
    // The first level that can settle an integrand, then every level L whose next level's
    // 2^(L+1) + 1 samples fit Romberg's half of the budget: 2^(L+1) <= half / cost - 1.
    const std::int64_t cost = std::max<std::int64_t>(evaluationCost, 1);
    const std::int64_t room = kIntegrationBudget / 2 / cost - 1;
    const int widest = room < 1 ? 0 : std::bit_width(static_cast<std::uint64_t>(room));
    return std::clamp(widest - 1, kFirstConvergenceLevel + 1, kHighestLevel);
}

IntegrationReport IntegrateWithReport(std::string_view text, double upper, double lower,
                                      double tolerance) {
    ExpressionParse work(text, upper, lower, tolerance);
    bool ok = work.run();
    if (!ok && work.overflowed()) {
        // Every value a 2^64th, exactly, and the integral back up: 9e+307+x overflowed its
        // first sum, f(0) + f(1). Both tries share one budget.
        constexpr double kDown = 0x1p-64, kUp = 0x1p64;
        ExpressionParse scaled(work, upper, lower, kDown, work.work());
        ok = scaled.run() && std::isfinite(scaled.result() * kUp);
        return {ok, ok ? scaled.result() * kUp : 0.0, work.evaluations() + scaled.evaluations(),
                ok ? scaled.method() : IntegrationMethod::None};
    }
    return {ok, ok ? work.result() : 0.0, work.evaluations(),
            ok ? work.method() : IntegrationMethod::None};
}

int Integrate(std::string_view text, double upper, double lower, double tolerance, double& result) {
    const IntegrationReport report = IntegrateWithReport(text, upper, lower, tolerance);
    if (!report.ok) return 0;
    result = report.value;
    return 1;
}

}  // namespace qalcor::engine
