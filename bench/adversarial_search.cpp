#include "adversarial_search.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "entry/evaluate_entry.h"

namespace qalcor::bench {

namespace {

const char* const kUnary[] = {"abs",   "acos", "asin", "atan", "acot", "cosh", "cos",  "cot",
                              "floor", "ln",   "log",  "sinh", "sin",  "sqrt", "tanh", "tan"};
const char* const kMagnitudes[] = {"1e-308", "1e-300", "1e-100", "1e-020", "0.00001", "1",
                                   "100000", "1e+020", "1e+100", "1e+300", "1e+308"};

// The parts one after another, in one string.
template <typename... Parts>
std::string joined(const Parts&... parts) {
    std::string out;
    (out += ... += parts);
    return out;
}

std::string repeatedUpTo(const std::string& head, const std::string& piece, std::size_t limit) {
    std::string out = head;
    while (out.size() + piece.size() <= limit)
        out += piece;
    return out;
}

}  // namespace

std::vector<std::string> adversarialCandidates() {
    std::vector<std::string> out;
    for (const char* m : kMagnitudes) {
        const std::string M(m);
        for (const char* f : kUnary) {
            const std::string term = std::string(f) + "(x*" + M + ")";
            out.push_back(term);
            out.push_back("sqrt(x)+" + term);  // Romberg cannot settle it: the adaptive path
            out.push_back("abs(x-0.3)*" + term);
            out.push_back(repeatedUpTo("sqrt(x)", "+" + term, 10000));
        }
        for (const char* n : kMagnitudes) {
            const std::string N(n);
            out.push_back(joined("mod(x*", M, ",", N, ")"));
            out.push_back(joined("sqrt(x)+mod(x*", M, ",", N, ")"));
            out.push_back(joined("pow(x*", M, ",", N, ")"));
            out.push_back(joined("sqrt(x)+pow(x+", M, ",x*", N, ")"));
            out.push_back(joined("sqrt(x)+sq(x*", M, ",", N, ")"));
        }
        out.push_back(repeatedUpTo("sqrt(x)", "+mod(x*" + M + ",0.3)", 10000));
        out.push_back(repeatedUpTo("x", "*sin(x*" + M + ")", 10000));
    }
    // Staircases and sawtooths of hundreds to tens of thousands of steps, whose steps the
    // adaptive path bisects one point at a time
    for (const char* k : {"137.3", "1000", "3163.7", "10000", "31623.1"}) {
        const std::string K(k);
        out.push_back("floor(" + K + "*x)");
        out.push_back("floor(" + K + "*x)*sqrt(x)");
        out.push_back(joined("cosh(floor(", K, "*x+0.5)/", K, ")"));
        out.push_back("mod(" + K + "*x,1)");
    }
    // Staircases on curves, whose every result the samples taken before refuse, so that the
    // adaptive path halves on with passes over all its panels at each halving
    for (const char* k : {"20", "42", "75", "137.3", "1000", "3163.7"}) {
        const std::string K(k);
        out.push_back("floor(" + K + "*x*x)");
        out.push_back("floor(" + K + "*x*x*x)");
        out.push_back("floor(" + K + "*sin(3*x))");
        out.push_back("mod(" + K + "*x*x,1)");
        out.push_back("sqrt(x)+floor(" + K + "*x*x)");
    }
    // Kinks close together, found and integrated piece by piece, and oscillations whose
    // zeros crowd the grid
    for (const char* k : {"60.1", "90.3", "100", "150.7", "201.1", "1000"}) {
        const std::string K(k);
        out.push_back("abs(sin(" + K + "*x))");
        out.push_back("abs(sin(" + K + "*x)*(x-0.3))+sqrt(x)");
    }
    // Poles of tan and cot among arguments below the long reduction's range, where the
    // adaptive path crowds its points at every pole and each point there cancels to the long
    // reduction (found by the fuzzer: x/3cot(x/852e-4-732959+0))
    for (const char* k : {"11.7", "117", "1170"}) {
        const std::string K(k);
        out.push_back("cot(" + K + "*x-732959)");
        out.push_back("x*tan(" + K + "*x-732959)");
        out.push_back("x*cot(" + K + "*x+823000)");
        out.push_back("sqrt(abs(sin(" + K + "*x-732959)))");
    }
    out.push_back("x/3cot(x/852e-4-732959+0)");
    out.push_back("abs((x-0.5)*(x-0.5001))");
    out.push_back(repeatedUpTo("x", "+abs((x-0.5)*(x-0.5001)*(x-0.7))", 10000));
    out.push_back(repeatedUpTo("x", "+abs(sin(90.3*x))", 10000));
    // Texts padded to the limit with literals that fold to one number but are each read as
    // a thousand digits: a text integrated piece by piece between 32 kinks, 33 times over
    // (with an overflowing term, twice that), and texts that spend the whole budget
    std::string kinks = "abs(";
    for (int j = 0; j < 32; ++j) {  // a zero in every other panel of the kink search's grid
        char zero[16];
        std::snprintf(zero, sizeof zero, "%.7f", (2 * j + 1) / 128.0);  // exact
        kinks += std::string(j == 0 ? "(x-" : "*(x-") + zero + ")";
    }
    kinks += ")";
    std::string pairs = "abs((x-0.011)*(x-0.012))";
    for (int i = 2; i <= 16; ++i) {
        const std::string d = std::to_string(i / 100.0).substr(0, 4);
        pairs += joined("+abs((x-", d, "1)*(x-", d, "2))");
    }
    for (const std::string& head :
         {kinks, kinks + "+pow(x,8)*1.7e+308", pairs, std::string("mod(x*1e-300,1e-308)"),
          std::string("cot(11.7*x-732959)")}) {
        out.push_back(repeatedUpTo(head + "+(0e-999", "+0e-999", 9999) + ")");
    }
    // Products nested thousands deep, whose single points (tanh-sinh's nodes, the kink
    // search's bisections) each walk a stack as deep as the text
    const auto nested = [](const std::string& inner, std::size_t depth) {
        std::string text;
        for (std::size_t i = 0; i < depth; ++i)
            text += "x*(";
        return text + inner + std::string(depth, ')');
    };
    out.push_back("abs(" + nested("(x-0.80266)*(x-0.81828)*(x-0.83391)*(x-0.84953)", 2485) + ")");
    out.push_back(nested("sqrt(x)", 2498));
    out.push_back(nested("cot(11.7*x-732959)", 2490));
    // Long texts of every other kind
    out.push_back(repeatedUpTo("1", "e+999", 10000));
    out.push_back(repeatedUpTo("log(2,", "log(2,", 9990) + "8" + std::string(1665, ')'));
    out.push_back(repeatedUpTo("sqrt(x)", "*sinh(x)", 10000));
    return out;
}

std::vector<TimedEntry> slowestCandidates(std::size_t keep) {
    const VariableStore store;
    std::vector<TimedEntry> timed;
    for (const std::string& entry : adversarialCandidates()) {
        const auto start = std::chrono::steady_clock::now();
        const EntryEvaluation out = evaluateEntry(entry, store, 1.5);
        const auto stop = std::chrono::steady_clock::now();
        (void)out;
        timed.push_back({entry, std::chrono::duration<double, std::milli>(stop - start).count()});
    }
    std::sort(timed.begin(), timed.end(), [](const TimedEntry& a, const TimedEntry& b) {
        return a.milliseconds > b.milliseconds;
    });
    timed.resize(std::min(keep, timed.size()));
    return timed;
}

}  // namespace qalcor::bench
