#include "engine/function_table.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>

#include "engine/trigonometry.h"

namespace qalcor::engine {

namespace {

constexpr FunctionOutcome value(double v) {
    return {DomainFailure::None, v};
}
constexpr FunctionOutcome failure(DomainFailure why) {
    return {why, 0.0};
}

// acot's range is (0, pi): pi/2 - atan(v) near zero, where it does not cancel, and atan(1/v)
// (plus pi for negative v) beyond, where pi/2 - atan(v) would lose the digits of a small
// result.
double arcCotangent(double v) {
    if (std::fabs(v) <= 1) return std::numbers::pi / 2 - std::atan(v);
    return v > 0 ? std::atan(1 / v) : std::numbers::pi + std::atan(1 / v);
}

// fmod(a, b), exact as fmod is (the quotient truncated, the sign of a), in time that does
// not grow with the gap between the exponents: the library's loop takes a step per bit of
// the gap, about half a millisecond for mod(1e+300,0.3). With a = ma 2^ea and b = mb 2^eb
// (53-bit integers), the remainder is (ma 2^(ea-eb) mod mb) 2^eb, and 2^(ea-eb) mod mb
// comes from repeated squaring.
double exactRemainder(double a, double b) {
#ifdef __SIZEOF_INT128__
    const double x = std::fabs(a), y = std::fabs(b);
    if (!std::isfinite(x) || !std::isfinite(y) || y == 0 || x < y) return std::fmod(a, b);
    int ex = 0, ey = 0;
    const double fx = std::frexp(x, &ex), fy = std::frexp(y, &ey);
    if (ex - ey < 64) return std::fmod(a, b);  // few steps: the library is fast here
    __extension__ typedef unsigned __int128 Wide;
    const auto mx = static_cast<std::uint64_t>(std::ldexp(fx, 53));
    const auto my = static_cast<std::uint64_t>(std::ldexp(fy, 53));
    std::uint64_t power = 1, base = 2 % my;
    for (int gap = ex - ey; gap > 0; gap >>= 1) {
        if (gap & 1) power = static_cast<std::uint64_t>(Wide{power} * base % my);
        base = static_cast<std::uint64_t>(Wide{base} * base % my);
    }
    const auto r = static_cast<std::uint64_t>(Wide{mx % my} * power % my);
    return std::copysign(std::ldexp(static_cast<double>(r), ey - 53), a);
#else
    return std::fmod(a, b);
#endif
}

// The remainder's work: the library's loop steps through an exponent gap below 64 a bit at
// a time (about two units a bit); beyond it the squaring costs about two hundred units
// whatever the gap. Measured on the slowest entries the search of the benchmarks finds.
std::int32_t remainderWork(double a, double b) {
    int ea = 0, eb = 0;
    std::frexp(a, &ea);
    std::frexp(b, &eb);
    const int gap = ea - eb;
    if (gap <= 0) return 0;
    return gap < 64 ? 2 * gap : 200;
}

// An infinite argument is a value that overflowed, of unknown size beyond about 1e308. A
// function that saturates there (atan, tanh) is right to its last digit whatever that
// size; a logarithm or a root would bring it back into range with digits the double never
// held, and what follows could show them (1/ln(cosh(1000)) showed 0 for 0.001, and
// 1/sqrt(1e+400) 0 for 1e-200).
bool shrinksOverflow(double a, double exponent) {
    return std::isinf(a) && exponent != 0 && std::fabs(exponent) < 1;
}

// MinGW's pow loses up to about 60 units in the last place for large exponents (its long
// double one stays within one); glibc's rounds correctly and MSVC's is close. The long
// double path costs about seven times as much, so it is taken only where it is needed.
double power(double a, double b) {
#if defined(__MINGW32__)
    return static_cast<double>(std::pow(static_cast<long double>(a), static_cast<long double>(b)));
#else
    return std::pow(a, b);
#endif
}

// The long reduction of a huge trigonometric argument, in work units (about a nanosecond
// each) beyond the flat charge of a call.
std::int32_t trigonometricWork(double a, double) {
    return std::fabs(a) >= kLongReductionFrom ? 40 : 0;
}

// The b-th root of a, a^(1/b). 1/b rounds, which moves the power by up to |ln a / b| units
// in the last place (5e-14 of sq(1e+300,3)); one step of Newton's method on ln(r^b) = ln a
// takes that back out. A large order magnifies the rounding of r itself in r^b, so the step
// takes the logarithm of the ratio rather than its first-order part (r = 1 is right for
// sq(1.565e+041,8.7e+020), whose r^b is 1), and of the ratio itself, which may lie far
// below 1 (sq(1e-100,1e+300)). A negative a has a real root only of an odd integer order.
FunctionOutcome root(double a, double b) {
    if (b == 0 || std::isnan(b) || !std::isfinite(a)) return failure(DomainFailure::Root);
    // An order that overflowed: a positive a's root is 1 whatever its size, 0's has none.
    if (std::isinf(b)) return a > 0 ? value(1.0) : failure(DomainFailure::Root);
    if (a < 0 && std::fabs(std::fmod(b, 2.0)) != 1) return failure(DomainFailure::Root);
    const double magnitude = std::fabs(a);
    if (b == 2) return value(std::copysign(std::sqrt(magnitude), a));
    double r = power(magnitude, 1 / b);
    if (std::isnormal(r) && std::isnormal(magnitude)) {
        const double back = power(r, b);
        const double ratio = magnitude / back;
        if (std::isnormal(back) && std::isnormal(ratio)) r += r * (std::log(ratio) / b);
    }
    return value(std::copysign(r, a));
}

bool logDomain(double a) {
    return a > 0 && std::isfinite(a);
}

// log(y)/log(x), made exact where x to a whole power n is y: the quotient of two rounded
// logs lands a few units off n (log(5,125) gave 2.9999999999999996).
FunctionOutcome logRatio(double y, double x) {
    const double base = std::log10(x);
    if (base == 0) return failure(DomainFailure::LogBase);
    const double q = std::log10(y) / base;
    const double n = std::nearbyint(q);
    if (q != n && std::fabs(q - n) <= 8 * std::numeric_limits<double>::epsilon() * std::fabs(n) &&
        power(x, n) == y) {
        return value(n);
    }
    return value(q);
}

// Two powers and a division: about twice a call's flat charge beyond it.
std::int32_t rootWork(double, double) {
    return 40;
}

FunctionOutcome cotangent(double a, double) {
    const double t = tangent(a);
    if (t == 0 || std::isnan(t)) return failure(DomainFailure::Cot);
    return value(1 / t);
}

// clang-format off
constexpr FunctionInfo kFunctions[] = {
    // first letter a
    {"abs", 1, 1, [](double a, double) { return value(std::fabs(a)); }, nullptr, false, true},
    {"acos", 2, 1, [](double a, double) {
        return (a < -1 || a > 1) ? failure(DomainFailure::Acos) : value(std::acos(a)); }},
    {"asin", 3, 1, [](double a, double) {
        return (a < -1 || a > 1) ? failure(DomainFailure::Asin) : value(std::asin(a)); }},
    {"atan", 4, 1, [](double a, double) { return value(std::atan(a)); }},
    {"acot", 5, 1, [](double a, double) { return value(arcCotangent(a)); }},
    // c: cosh before cos
    {"cosh", 7, 1, [](double a, double) { return value(std::cosh(a)); }},
    {"cos", 6, 1, [](double a, double) { return value(cosine(a)); }, trigonometricWork},
    {"cot", 8, 1, cotangent, trigonometricWork},
    // e, f, l, m, p; log before ln, as every two-argument logarithm is written with two
    {"exp", 9, 1, [](double a, double) { return value(std::exp(a)); }},
    {"floor", 10, 1, [](double a, double) { return value(std::floor(a)); }, nullptr, true},
    {"log", kLogCode, 1, [](double a, double) {
        return logDomain(a) ? value(std::log10(a)) : failure(DomainFailure::Log); }},
    {"ln", 12, 1, [](double a, double) {
        return logDomain(a) ? value(std::log(a)) : failure(DomainFailure::Ln); }},
    // exact, with the quotient truncated and the sign of a
    {"mod", 11, 2, [](double a, double b) {
        return (b == 0 || std::isnan(b)) ? failure(DomainFailure::Mod) : value(exactRemainder(a, b)); }, remainderWork, true, false,
        ExactForm::Remainder},
    {"pow", 14, 2, [](double a, double b) {
        return shrinksOverflow(a, b) ? failure(DomainFailure::Pow) : value(power(a, b)); },
        nullptr, false, false, ExactForm::Power},
    // s: sinh before sin, sqrt before sq
    {"sinh", 16, 1, [](double a, double) { return value(std::sinh(a)); }},
    {"sin", 15, 1, [](double a, double) { return value(sine(a)); }, trigonometricWork},
    {"sqrt", 17, 1, [](double a, double) {
        return (a < 0 || !std::isfinite(a)) ? failure(DomainFailure::Sqrt) : value(std::sqrt(a)); }},
    {"sq", 20, 2, root, rootWork},
    // t: tanh before tan
    {"tanh", 19, 1, [](double a, double) { return value(std::tanh(a)); }},
    {"tan", 18, 1, [](double a, double) { return value(tangent(a)); }, trigonometricWork},
    // no names to type: what log(y)/log(x) compiles to
    {"#log argument", kLogArgumentCode, 1, [](double a, double) {
        return logDomain(a) ? value(a) : failure(DomainFailure::Log); }},
    {"#log ratio", kLogRatioCode, 2, logRatio},
};
// clang-format on

}  // namespace

// The table indexed by code, for the evaluator's per-token lookup.
constexpr std::array<const FunctionInfo*, kFunctionCodes> detail::kRowByCode = [] {
    std::array<const FunctionInfo*, kFunctionCodes> index{};
    index.fill(&kFunctions[0]);
    for (const FunctionInfo& f : kFunctions)
        index[static_cast<std::size_t>(f.code)] = &f;
    return index;
}();

// The rows by first letter: where each letter's names begin and end in the table.
constexpr std::array<std::pair<unsigned char, unsigned char>, 128> detail::kRowsByLetter = [] {
    std::array<std::pair<unsigned char, unsigned char>, 128> index{};
    for (std::size_t i = 0; i < std::size(kFunctions); ++i) {
        auto& range = index[static_cast<unsigned char>(kFunctions[i].name[0])];
        if (range.first == range.second) range.first = static_cast<unsigned char>(i);
        range.second = static_cast<unsigned char>(i + 1);
    }
    return index;
}();

constexpr const FunctionInfo* detail::kRows = kFunctions;

}  // namespace qalcor::engine
