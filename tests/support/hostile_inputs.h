/*
 * Builds named entry texts for stress runs. repeat concatenates a piece a given number of times,
 * and entries pairs each name with its text. The texts are built anew on every call, so a caller
 * that needs them more than once should keep the returned vector.
 */
#pragma once
// Entry texts chosen to break an evaluator: huge, deeply nested, exploding on rewriting,
// or made of bytes that no expression holds. Shared by the tests and the benchmarks.
#include <string>
#include <utility>
#include <vector>

namespace qalcor::hostile {

// Reserves piece.size() * times bytes first, so the loop never reallocates. A count of zero gives
// an empty string, and repeat("1+", 3) gives "1+1+1+".
inline std::string repeat(const std::string& piece, std::size_t times) {
    std::string out;
    out.reserve(piece.size() * times);
    for (std::size_t i = 0; i < times; ++i)
        out += piece;
    return out;
}

// A megabyte sum is 524287 two-byte pieces plus a closing operand, 1048575 bytes in all, so the
// text ends in an operand. nul_inside passes a length of 4 so the zero byte stays inside the
// string instead of ending it.
inline std::vector<std::pair<std::string, std::string>> entries() {
    return {
        {"one_megabyte_sum", repeat("1+", 512 * 1024 - 1) + "1"},
        {"one_megabyte_x", repeat("x+", 512 * 1024 - 1) + "x"},
        {"one_megabyte_garbage", repeat("\xC7"
                                        "e(+",
                                        256 * 1024)},
        {"nested_100k", std::string(100000, '(') + "1" + std::string(100000, ')')},
        {"nested_100k_open", std::string(100000, '(')},
        {"e_plus_999_x100", repeat("e+999", 100)},
        {"one_e_plus_999_x100", repeat("1e+999", 100)},
        {"one_then_10k_zeros", "1" + std::string(10000, '0')},
        {"only_operators", repeat("+-*/", 2500)},
        {"nul_inside", std::string("1+\0"
                                   "2",
                                   4)},
        {"crlf_inside", "1+\r\n2"},
        {"many_logs", repeat("log(2,8)+", 10000) + "1"},
        {"nested_logs_100k", repeat("log(2,", 100000) + "8" + std::string(100000, ')')},
        {"blanks_1mb", "1" + repeat(" \t\xA1\xA1", 256 * 1024) + "+2"},
        {"log_without_comma_late", repeat("1+", 10000) + "log(8)"},
        {"many_points", repeat(".", 10000)},
        {"many_commas", repeat("1,", 10000) + "1"},
        {"function_chain", repeat("sinh(", 5000) + "x" + std::string(5000, ')')},
    };
}

}  // namespace qalcor::hostile
