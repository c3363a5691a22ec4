#pragma once
// Runs of zeros in literals. The exponent forms write them by the hundred ("1e-450" stands
// for a point, 449 zeros and a one), so they are counted a word at a time.
#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace qalcor::engine {

// How many '0' bytes follow one another in `text` from `at` on.
inline std::size_t zerosFrom(std::string_view text, std::size_t at) {
    std::size_t i = at;
    if constexpr (std::endian::native == std::endian::little) {
        constexpr std::uint64_t kEightZeros = 0x3030303030303030;
        for (; i + 8 <= text.size(); i += 8) {
            std::uint64_t word = 0;
            std::memcpy(&word, text.data() + i, sizeof word);
            // The lowest byte that differs is the first in the text.
            if (const std::uint64_t differ = word ^ kEightZeros; differ != 0)
                return i - at + static_cast<std::size_t>(std::countr_zero(differ) / 8);
        }
    }
    while (i < text.size() && text[i] == '0')
        ++i;
    return i - at;
}

}  // namespace qalcor::engine
