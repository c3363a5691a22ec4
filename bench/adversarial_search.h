#pragma once
// The search for the slowest entries: integrands over every function and every magnitude
// from 1e-308 to 1e+308, single terms and texts of up to 10,000 characters, each timed once;
// the slowest go into the benchmark suite.
#include <cstddef>
#include <string>
#include <vector>

namespace qalcor::bench {

struct TimedEntry {
    std::string entry;
    double milliseconds;
};

std::vector<std::string> adversarialCandidates();
// Times every candidate once and returns the `keep` slowest, slowest first.
std::vector<TimedEntry> slowestCandidates(std::size_t keep);

}  // namespace qalcor::bench
