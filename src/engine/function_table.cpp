#include "engine/function_table.h"

#include <array>
#include <cmath>
#include <numbers>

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

FunctionOutcome cotangent(double a, double) {
    const double t = std::tan(a);
    if (t == 0 || std::isnan(t)) return failure(DomainFailure::Cot);
    return value(1 / t);
}

// clang-format off
constexpr FunctionInfo kFunctions[] = {
    // first letter a
    {"abs", 1, 1, [](double a, double) { return value(std::fabs(a)); }},
    {"acos", 2, 1, [](double a, double) {
        return (a < -1 || a > 1) ? failure(DomainFailure::Acos) : value(std::acos(a)); }},
    {"asin", 3, 1, [](double a, double) {
        return (a < -1 || a > 1) ? failure(DomainFailure::Asin) : value(std::asin(a)); }},
    {"atan", 4, 1, [](double a, double) { return value(std::atan(a)); }},
    {"acot", 5, 1, [](double a, double) { return value(arcCotangent(a)); }},
    // c: cosh before cos
    {"cosh", 7, 1, [](double a, double) { return value(std::cosh(a)); }},
    {"cos", 6, 1, [](double a, double) { return value(std::cos(a)); }},
    {"cot", 8, 1, cotangent},
    // e, f, l, m, p
    {"exp", 9, 1, [](double a, double) { return value(std::exp(a)); }},
    {"floor", 10, 1, [](double a, double) { return value(std::floor(a)); }},
    {"ln", 12, 1, [](double a, double) {
        return (a <= 0 || std::isnan(a)) ? failure(DomainFailure::Ln) : value(std::log(a)); }},
    {"log", 13, 1, [](double a, double) {
        return (a <= 0 || std::isnan(a)) ? failure(DomainFailure::Log) : value(std::log10(a)); }},
    // exact, with the quotient truncated and the sign of a
    {"mod", 11, 2, [](double a, double b) {
        return (b == 0 || std::isnan(b)) ? failure(DomainFailure::Mod) : value(std::fmod(a, b)); }},
    {"pow", 14, 2, [](double a, double b) { return value(std::pow(a, b)); }},
    // s: sinh before sin
    {"sinh", 16, 1, [](double a, double) { return value(std::sinh(a)); }},
    {"sin", 15, 1, [](double a, double) { return value(std::sin(a)); }},
    {"sqrt", 17, 1, [](double a, double) {
        return (a < 0 || std::isnan(a)) ? failure(DomainFailure::Sqrt) : value(std::sqrt(a)); }},
    // t: tanh before tan
    {"tanh", 19, 1, [](double a, double) { return value(std::tanh(a)); }},
    {"tan", 18, 1, [](double a, double) { return value(std::tan(a)); }},
};
// clang-format on

// The table indexed by code, for the evaluator's per-token lookup.
constexpr auto kByCode = [] {
    std::array<const FunctionInfo*, 20> index{};
    index.fill(&kFunctions[0]);
    for (const FunctionInfo& f : kFunctions)
        index[static_cast<std::size_t>(f.code)] = &f;
    return index;
}();

// The rows by first letter: where each letter's names begin and end in the table.
constexpr auto kByLetter = [] {
    std::array<std::pair<unsigned char, unsigned char>, 128> index{};
    for (std::size_t i = 0; i < std::size(kFunctions); ++i) {
        auto& range = index[static_cast<unsigned char>(kFunctions[i].name[0])];
        if (range.first == range.second) range.first = static_cast<unsigned char>(i);
        range.second = static_cast<unsigned char>(i + 1);
    }
    return index;
}();

}  // namespace

std::span<const FunctionInfo> functionsStartingWith(char letter) {
    const auto byte = static_cast<unsigned char>(letter);
    if (byte >= kByLetter.size()) return {};
    const auto [first, last] = kByLetter[byte];
    return {kFunctions + first, static_cast<std::size_t>(last - first)};
}

const FunctionInfo& functionByCode(std::int32_t code) {
    return code >= 1 && code <= 19 ? *kByCode[static_cast<std::size_t>(code)] : kFunctions[0];
}

}  // namespace qalcor::engine
