// Benchmarks of the live evaluation, side by side with muparser where its syntax allows.
// Run: build/bench/qalcor_bench --benchmark_repetitions=10 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "adversarial_search.h"
#include "allocation_counter.h"
#include "bench_entries.h"
#include "engine/expression_parse.h"
#include "entry/evaluate_entry.h"
#include "hostile_inputs.h"

#ifdef QALCOR_HAVE_MUPARSER
#include <muParser.h>
#endif

namespace qalcor::bench {
namespace {

// The value of ANS for every evaluation and rewrite here; muparser's ANS variable holds the same
// 1.5, so both engines compute the same value.
constexpr double kAns = 1.5;

// r and ab match the values muparser binds for ans_var (2 and 3); a is defined but no benchmark
// entry uses it. A new store is built on each call.
VariableStore benchStore() {
    VariableStore store;
    const std::pair<const char*, double> variables[] = {{"r", 2.0}, {"a", 0.25}, {"ab", 3.0}};
    for (const auto& [name, value] : variables) {
        store.add(name, value);
    }
    return store;
}

// kAvgIterations divides the allocation difference by the iteration count, so the counter reads as
// allocations per evaluation.
void countAllocations(benchmark::State& state, std::uint64_t before) {
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocationCount() - before),
                                                  benchmark::Counter::kAvgIterations);
}

// The whole live evaluation: rewriting, Integrate over [0, 1], number text.
void evaluateWhole(benchmark::State& state, const BenchEntry& e,
                   const VariableStore& store = benchStore()) {
    // Read before the loop, so the difference counts only what the timed iterations allocate.
    const std::uint64_t before = allocationCount();
    for (auto _ : state) {
        EntryEvaluation out = evaluateEntry(e.entry, store, kAns);
        benchmark::DoNotOptimize(out);
    }
    countAllocations(state, before);
}

// Integrate alone on the rewritten text, against one check, compile and evaluation.
void integrateOnly(benchmark::State& state, const std::string& text) {
    const std::uint64_t before = allocationCount();
    for (auto _ : state) {
        double result = 0;
        // Both the return value and the result go through DoNotOptimize so the integration cannot
        // be dropped as unused.
        benchmark::DoNotOptimize(engine::Integrate(text, 1.0, 0.0, 1e-13, result));
        benchmark::DoNotOptimize(result);
    }
    countAllocations(state, before);
}

void singleEvaluation(benchmark::State& state, const std::string& text) {
    for (auto _ : state) {
        // The evaluator is built inside the loop, so each iteration pays for setting the text, the
        // syntax check, compilation and one evaluation at x = 0.5; the reporter divides the
        // integrate time by this.
        engine::ExpressionEvaluator evaluator;
        evaluator.SetText(text);
        benchmark::DoNotOptimize(evaluator.CheckSyntax());
        evaluator.x = 0.5;
        evaluator.Compile();
        benchmark::DoNotOptimize(evaluator.Evaluate());
    }
}

#ifdef QALCOR_HAVE_MUPARSER
// The nearest equivalent job: parse and evaluate once for a constant, parse once and
// evaluate at the same 33 points for an expression in x.
void muparserJob(benchmark::State& state, const BenchEntry& e) {
    // The parser and the variables are created once; muparser reads the variables through their
    // addresses, so writing x before each Eval changes the point evaluated.
    mu::Parser parser;
    double x = 0, ans = kAns, r = 2.0, ab = 3.0;
    parser.DefineVar("x", &x);
    parser.DefineVar("ANS", &ans);
    parser.DefineVar("r", &r);
    parser.DefineVar("ab", &ab);
    for (auto _ : state) {
        // Set inside the loop so each iteration includes parsing, as ours re-reads the text on
        // every evaluation.
        parser.SetExpr(e.muparser);
        double sum = 0;
        if (e.usesX) {
            // i runs from 0 to 32 inclusive: 33 points, x = 0, 1/32, …, 1.
            for (int i = 0; i <= 32; ++i) {
                x = i / 32.0;
                sum += parser.Eval();
            }
        } else {
            sum = parser.Eval();
        }
        benchmark::DoNotOptimize(sum);
    }
}
#endif

// The text as the rewrite leaves it, with the same store and ANS as the whole evaluation, so
// integrate and single start past the rewrite step.
std::string rewritten(const BenchEntry& e) {
    return Text(rewriteEntry(e.entry, benchStore(), kAns).text.view());
}

// Lambdas capture table rows by reference, which the static tables keep alive; the rewritten text
// is a local, so it is captured by value.
void registerAll() {
    for (const BenchEntry& e : benchEntries()) {
        benchmark::RegisterBenchmark(("evaluate/" + e.name).c_str(),
                                     [&e](benchmark::State& s) { evaluateWhole(s, e); });
#ifdef QALCOR_HAVE_MUPARSER
        if (!e.muparser.empty()) {
            benchmark::RegisterBenchmark(("muparser/" + e.name).c_str(),
                                         [&e](benchmark::State& s) { muparserJob(s, e); });
        }
#endif
        const std::string text = rewritten(e);
        benchmark::RegisterBenchmark(("integrate/" + e.name).c_str(),
                                     [text](benchmark::State& s) { integrateOnly(s, text); });
        benchmark::RegisterBenchmark(("single/" + e.name).c_str(),
                                     [text](benchmark::State& s) { singleEvaluation(s, text); });
    }
    // Hostile inputs: each must end within 100 ms.
    static const auto hostile = [] {
        // Static so the rows stay alive for the references the lambdas below capture.
        std::vector<BenchEntry> out;
        for (auto& [name, entry] : hostile::entries())
            out.push_back({name, entry, "", false});
        return out;
    }();
    for (const BenchEntry& e : hostile) {
        benchmark::RegisterBenchmark(("hostile/" + e.name).c_str(), [&e](benchmark::State& s) {
            evaluateWhole(s, e);
        })->Unit(benchmark::kMillisecond);
    }
    // A megabyte of references beside 400 names of up to 4,000 bytes, first those that no
    // reference starts like, then also those that follow the references for long stretches.
    static const auto references = [] {
        // 250,000 copies of "var_", 1,000,000 bytes of references.
        BenchEntry e{"references", "", "", false};
        for (int i = 0; i < 250000; ++i)
            e.entry += "var_";
        return e;
    }();
    static const auto unlikeNames = [] {
        // Names of 10, 20, …, 4000 x's: 400 names.
        VariableStore store;
        for (std::size_t n = 10; n <= 4000; n += 10)
            store.add(std::string(n, 'x'), 1);
        return store;
    }();
    static const auto alikeNames = [] {
        // The k-th name is k copies of "var_" and a "z", 4k+1 bytes (up to 1601), so it matches
        // the references for 4k bytes before differing.
        VariableStore store;
        std::string name;
        for (int k = 1; k <= 400; ++k) {
            name += "var_";
            store.add(name + "z", 2);
        }
        return store;
    }();
    benchmark::RegisterBenchmark("hostile/references_unlike_names", [](benchmark::State& s) {
        evaluateWhole(s, references, unlikeNames);
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("hostile/references_alike_names", [](benchmark::State& s) {
        evaluateWhole(s, references, alikeNames);
    })->Unit(benchmark::kMillisecond);
    // The adaptive path: time, and the evaluations it took.
    for (const BenchEntry& e : adaptiveEntries()) {
        benchmark::RegisterBenchmark(("adaptive/" + e.name).c_str(), [&e](benchmark::State& s) {
            // Rewritten outside the timed loop; only the integration is timed.
            const std::string text = rewritten(e);
            engine::IntegrationReport report;
            for (auto _ : s) {
                report = engine::IntegrateWithReport(text, 1.0, 0.0, 1e-13);
                benchmark::DoNotOptimize(report);
            }
            // The counters come from the last iteration's report.
            s.counters["evals"] = static_cast<double>(report.evaluations);
            s.counters["method"] = static_cast<double>(report.method);
        })->Unit(benchmark::kMicrosecond);
    }
    // The slowest entries the search finds, measured again with repetitions.
    if (std::getenv("QALCOR_SKIP_SEARCH") == nullptr) {
        // Any value of QALCOR_SKIP_SEARCH skips this, because the search times every candidate
        // once at registration, before any benchmark runs; static so the captured references stay
        // valid.
        static const std::vector<TimedEntry> slowest = slowestCandidates(8);
        for (std::size_t rank = 0; rank < slowest.size(); ++rank) {
            const TimedEntry& t = slowest[rank];
            // %.70s prints at most 70 characters, and the ellipsis follows only when the entry is
            // longer.
            std::printf("search: #%zu %.2f ms (once): %.70s%s\n", rank + 1, t.milliseconds,
                        t.entry.c_str(), t.entry.size() > 70 ? "…" : "");
            const std::string name = "slowest/" + std::to_string(rank + 1);
            benchmark::RegisterBenchmark(name.c_str(), [&t](benchmark::State& s) {
                const BenchEntry e{"", t.entry, "", true};
                evaluateWhole(s, e);
                s.counters["chars"] = static_cast<double>(t.entry.size());
            })->Unit(benchmark::kMillisecond);
        }
    }
    for (const BenchEntry& e : worstCaseEntries()) {
        benchmark::RegisterBenchmark(("worst/" + e.name).c_str(), [&e](benchmark::State& s) {
            evaluateWhole(s, e);
        })->Unit(benchmark::kMillisecond);
    }
}

// Prints the ratios that the targets are stated in, from the medians (or single runs).
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    // Keeps each run's time in nanoseconds under its function name, from single iteration runs or
    // the median aggregate: the time is in run.time_unit, so a 2.5 ms run becomes 2.5 × 1e9 / 1e3
    // = 2.5e6 ns.
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.run_type == Run::RT_Iteration || median) {
                std::string name = run.run_name.function_name;
                times_[name] = run.GetAdjustedRealTime() *
                               benchmark::GetTimeUnitMultiplier(benchmark::kNanosecond) /
                               benchmark::GetTimeUnitMultiplier(run.time_unit);
            }
        }
    }
    // The geometric mean is the exponential of the mean logarithm: ratios 2 and 0.5 give logs that
    // cancel, so a mean of 1. Entries without a muparser time print NaN and count in neither mean.
    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\n%-12s %12s %12s %8s %12s %8s\n", "entry", "ours ns", "muparser ns", "ratio",
                    "integrate/1", "");
        double logSame = 0, logAll = 0;
        int same = 0, all = 0;
        for (const BenchEntry& e : benchEntries()) {
            const double ours = lookup("evaluate/" + e.name);
            const double theirs = lookup("muparser/" + e.name);
            const double integrate = lookup("integrate/" + e.name);
            const double single = lookup("single/" + e.name);
            // lookup gives -1 for names with no recorded time.
            if (ours < 0) continue;  // filtered out of this run
            const double ratio = theirs > 0 ? ours / theirs : NAN;
            if (theirs > 0) {
                logAll += std::log(ratio);
                ++all;
                if (e.sameJob) {
                    logSame += std::log(ratio);
                    ++same;
                }
            }
            std::printf("%-12s %12.1f %12.1f %8.3f %12.2f %s\n", e.name.c_str(), ours, theirs,
                        ratio, single > 0 ? integrate / single : NAN,
                        e.sameJob ? "" : "(more samples)");
        }
        if (same > 0) {
            std::printf("geometric mean ours/muparser, same job (33 samples): %.4f\n",
                        std::exp(logSame / same));
        }
        if (all > 0)
            std::printf("geometric mean ours/muparser, all: %.4f\n", std::exp(logAll / all));
    }

  private:
    double lookup(const std::string& name) const {
        const auto it = times_.find(name);
        return it == times_.end() ? -1 : it->second;
    }
    // Function name to time in nanoseconds; a later run of the same name replaces the earlier one.
    std::map<std::string, double> times_;
};

}  // namespace
}  // namespace qalcor::bench

int main(int argc, char** argv) {
    // Initialize removes the benchmark flags from argv before registration, and registration must
    // come before RunSpecifiedBenchmarks, which sends every run to the ratio reporter.
    benchmark::Initialize(&argc, argv);
    qalcor::bench::registerAll();
    qalcor::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
