#pragma once
// 10^0 ... 10^(N-1) as a constant table in the type a computation works in: doubles for
// correctly rounded scaling, integers for exact digits.
#include <array>
#include <cstddef>

namespace qalcor::engine {

template <typename T, std::size_t N>
inline constexpr std::array<T, N> powersOfTen = [] {
    std::array<T, N> powers{};
    powers[0] = 1;
    for (std::size_t i = 1; i < N; ++i)  // no product past the last: 10^19 overflows int64
        powers[i] = powers[i - 1] * 10;
    return powers;
}();

}  // namespace qalcor::engine
