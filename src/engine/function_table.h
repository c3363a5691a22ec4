#pragma once
// The engine's named functions, one row each: name, code, arity, and the code that computes
// the value with its domain check. Names are grouped by first letter in the order they are
// tried, longer names before their prefixes.
#include <array>
#include <cstdint>
#include <span>
#include <utility>

namespace qalcor::engine {

// Why a function has no value at its argument; the numbers are the evaluation's status.
enum class DomainFailure : int {
    None = 0,
    Acos = 2,      // |a| > 1
    Asin = 3,      // |a| > 1
    Cot = 4,       // tan(a) is 0 or NaN
    Mod = 5,       // divisor 0 or NaN
    Ln = 6,        // a <= 0, infinite or NaN
    Log = 7,       // a <= 0, infinite or NaN
    Sqrt = 8,      // a < 0, infinite or NaN
    Pow = 9,       // a infinite and 0 < |b| < 1
    Root = 10,     // b 0 or NaN, a infinite or NaN, or a negative and b no odd integer
    LogBase = 11,  // a logarithm's base is 1: its log is 0
};

// Codes run from 1 to kFunctionCodes - 1.
inline constexpr std::int32_t kFunctionCodes = 23;
// log(y)/log(x), the form of a logarithm to a base, compiles to the ratio's own function
// on y and x, whose logs are taken there (their domain checked where the logs stood): a
// whole-number result is found exactly (log(5,125) gave 2.9999999999999996, so
// log(5,125)-3 showed -4.4e-16 and floor(log(5,125)) 2).
inline constexpr std::int32_t kLogCode = 13;
inline constexpr std::int32_t kLogArgumentCode = 21;
inline constexpr std::int32_t kLogRatioCode = 22;

// Where a function's value of exact decimals is an exact decimal too, and how to get it.
enum class ExactForm : std::uint8_t { None, Remainder, Power };

struct FunctionOutcome {
    DomainFailure failure;
    double value;
};

struct FunctionInfo {
    const char* name;
    std::int32_t code;  // 1 to kFunctionCodes - 1
    int arity;          // values taken from the value stack
    // `a` is the first argument (the only one for one-argument functions), `b` the second.
    FunctionOutcome (*apply)(double a, double b);
    // Work units beyond the flat charge of a call where the arguments make the library work
    // harder (nullptr: never): the integration's budget counts what is really done.
    std::int32_t (*extraWork)(double a, double b) = nullptr;
    // Whether the values jump wherever the argument crosses a step (floor, mod): sampled
    // at a few points, such a function can pass for a smooth one.
    bool jumps = false;
    // Whether the value turns sharply where the argument crosses zero (abs): the integrand
    // has a kink there, which samples on either side can miss.
    bool kinks = false;
    // Worked out at compilation for arguments that are exact decimals (mod(0.3,0.1) is 0,
    // where the doubles give 0.1 less a rounding).
    ExactForm exact = ExactForm::None;
};

namespace detail {
// The rows by code (unknown codes give the first row), and where each first letter's rows
// begin and end; read inline, since the compiler and the evaluator look up every name and
// function token.
extern const std::array<const FunctionInfo*, kFunctionCodes> kRowByCode;
extern const std::array<std::pair<unsigned char, unsigned char>, 128> kRowsByLetter;
extern const FunctionInfo* const kRows;
}  // namespace detail

// Names that begin with `letter`, longer names before their prefixes; empty when none.
inline std::span<const FunctionInfo> functionsStartingWith(char letter) {
    const auto byte = static_cast<unsigned char>(letter);
    if (byte >= detail::kRowsByLetter.size()) return {};
    const auto [first, last] = detail::kRowsByLetter[byte];
    return {detail::kRows + first, static_cast<std::size_t>(last - first)};
}
inline const FunctionInfo& functionByCode(std::int32_t code) {
    return *detail::kRowByCode[code >= 1 && code < kFunctionCodes ? static_cast<std::size_t>(code)
                                                                  : 0];
}

inline FunctionOutcome applyFunction(std::int32_t code, double a, double b) {
    return functionByCode(code).apply(a, b);
}

}  // namespace qalcor::engine
