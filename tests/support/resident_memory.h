#pragma once
// The process's resident memory, for the tests and benchmarks that watch it.
#include <fstream>
#include <string>

namespace qalcor {

// Resident memory in KiB, from /proc; 0 where there is none.
inline long residentKiB() {
    std::ifstream status("/proc/self/status");
    std::string key;
    long value = 0;
    while (status >> key) {
        if (key == "VmRSS:") {
            status >> value;
            return value;
        }
        status.ignore(1 << 12, '\n');
    }
    return 0;
}

}  // namespace qalcor
