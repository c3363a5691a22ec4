// The instructions of one entry's evaluation beside its floor, for bench/floor-ratio.sh:
// run under callgrind with two repeat counts, the difference per repeat is one evaluation.
// The floor of an entry is what no evaluator can skip: reading the text once, evaluating
// the compiled postfix at the samples the integral needs, and writing the 13 digits of the
// value shown. `bookkept` adds to the floor what the integration cannot drop without
// changing a result or an outcome: each of Romberg's samples added in order to a
// compensated sum and taken into its level's shape (the widest step, the largest second
// difference).
// Usage: floor_stages MODE TEXT REPEATS, MODE one of whole, floor, bookkept, scan,
// check_compile, evaluate, format, rewrite, number_text.
#include <bit>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/compensated_sum.h"
#include "engine/expression_parse.h"
#include "engine/level_shape.h"
#include "entry/evaluate_entry.h"
#include "text/number_text.h"

namespace {

using namespace qalcor;

volatile double sink = 0;

int scan(std::string_view text) {
    int classes = 0;
    for (const char c : text)
        classes += (c >= '0' && c <= '9') ? 1 : (c == '(' ? 2 : 3);
    return classes;
}

void format(double value) {
    char buffer[32];
    const auto end =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 12).ptr;
    sink = sink + static_cast<double>(end - buffer);
}

enum class Mode {
    Whole,
    Floor,
    Bookkept,
    Scan,
    CheckCompile,
    Evaluate,
    Format,
    Rewrite,
    NumberText
};

// The mode named, read once so that no comparison of names is counted per repeat.
std::optional<Mode> modeNamed(std::string_view name) {
    constexpr std::pair<std::string_view, Mode> kModes[] = {{"whole", Mode::Whole},
                                                            {"floor", Mode::Floor},
                                                            {"bookkept", Mode::Bookkept},
                                                            {"scan", Mode::Scan},
                                                            {"check_compile", Mode::CheckCompile},
                                                            {"evaluate", Mode::Evaluate},
                                                            {"format", Mode::Format},
                                                            {"rewrite", Mode::Rewrite},
                                                            {"number_text", Mode::NumberText}};
    for (const auto& [n, mode] : kModes) {
        if (n == name) return mode;
    }
    return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) return 2;
    const std::optional<Mode> named = modeNamed(argv[1]);
    if (!named) return 2;
    const Mode mode = *named;
    const VariableStore store;
    const Text text(rewriteEntry(argv[2], store, 1.5).text.view());
    const int repeats = std::atoi(argv[3]);
    // The samples the integral takes, at the points of its first levels.
    const engine::IntegrationReport report = engine::IntegrateWithReport(text, 1, 0, 1e-13);
    std::vector<double> xs(report.evaluations == 0 ? 1 : report.evaluations);
    for (std::size_t i = 0; i < xs.size(); ++i)
        xs[i] = static_cast<double>(i) / static_cast<double>(xs.size());
    std::vector<double> fs(xs.size());
    engine::ExpressionEvaluator compiled;
    compiled.exactDecimals = false;  // the floor evaluates every operation written
    compiled.SetText(text);
    compiled.CheckSyntax();
    compiled.Compile();
    auto evaluateSamples = [&] {
        const std::size_t lanes = compiled.laneCount();
        for (std::size_t done = 0; done < xs.size(); done += lanes) {
            const std::size_t n = std::min(lanes, xs.size() - done);
            compiled.EvaluateLanes(xs.data() + done, fs.data() + done, n);
        }
        sink = sink + fs[0];
    };
    // The sums and shapes of Romberg's samples, 2^L + 1 of them for L levels, as the
    // integration keeps them; what the probes between them and the adaptive methods keep
    // is left out, so that this stays below what any build keeping them does. A constant
    // keeps none.
    const std::size_t summed =
        report.evaluations < 3 ? report.evaluations : std::bit_floor(report.evaluations - 1) + 1;
    auto bookkeep = [&] {
        engine::CompensatedSum sum;
        engine::LevelShape shape;
        double largest = 0;
        engine::takeValues(shape, largest, fs.data(), summed, [&sum](auto... v) { sum.add(v...); });
        sink = sink + sum.total() + shape.widest + shape.sharpest + largest;
    };
    for (int i = 0; i < repeats; ++i) {
        switch (mode) {
            case Mode::Whole:
                sink = sink + evaluateEntry(argv[2], store, 1.5).ans;
                break;
            case Mode::Floor:
                sink = sink + scan(argv[2]);
                evaluateSamples();
                format(report.value);
                break;
            case Mode::Bookkept:
                sink = sink + scan(argv[2]);
                evaluateSamples();
                bookkeep();
                format(report.value);
                break;
            case Mode::Scan:
                sink = sink + scan(argv[2]);
                break;
            case Mode::Evaluate:
                evaluateSamples();
                break;
            case Mode::Format:
                format(1.0 / 3 + i);
                break;
            case Mode::CheckCompile: {
                engine::ExpressionEvaluator e;
                e.SetText(text);
                e.CheckSyntax();
                e.Compile();
                sink = sink + static_cast<double>(e.tokens.size());
                break;
            }
            case Mode::Rewrite:
                sink = sink + static_cast<double>(rewriteEntry(argv[2], store, 1.5).text.size());
                break;
            case Mode::NumberText:
                sink = sink + static_cast<double>(numberToText(1.0 / 3 + i).size());
                break;
        }
    }
    std::printf("%g\n", static_cast<double>(sink));
    return 0;
}
