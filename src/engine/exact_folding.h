#pragma once
// Works out, in the postfix sequence the compilation wrote, the parts of it that are
// sums, differences, products, quotients, remainders and whole powers of numbers of the
// text, exactly in decimal, and writes each as one number: the double evaluation would
// round each operand first, and a difference would show those roundings as digits.
#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

#include "engine/exact_decimal.h"
#include "engine/expression_parse.h"

namespace qalcor::engine {

class ExactFolder {
  public:
    // `begin` is where the sequence compiled from `text` starts.
    ExactFolder(std::string_view text, Token* begin) : text_(text), begin_(begin) {}

    // The func of the number token of the literal at `at` in the text: its compact form's
    // decimals (from the literal reader, -1 where it has none), or where it starts.
    static std::int32_t literalReference(std::size_t at, int decimals) {
        if (decimals >= 0) return decimals;
        if (decimals == kNoExactDecimal) return kNoDecimal;
        // Wraps beyond kLongestText, whose texts are not folded.
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(at) +
                                         std::uint32_t{kLiteralAt});
    }

    // Folds the sequence written from `begin` to `end` in place; returns its new end.
    Token* foldSequence(Token* end);

  private:
    bool foldCompact(const Token& t, Token*& end) const;
    bool foldExact(const Token& t, Token*& end);
    std::int32_t referenceTo(const ExactDecimal& r);
    std::optional<ExactDecimal> decimalOf(const Token& t) const;
    bool exactOperandBefore(Token*& end, ExactDecimal& d) const;

    // A number token's func tells the exact decimal it stands for: 0 to 22, the decimals
    // of its compact form; from kLiteralAt, where its literal starts in the text, plus
    // kLiteralAt; below 0, minus its room among the numbers worked out; kNoDecimal, none.
    // The rooms make a stack, since a fold takes the last numbers written.
    static constexpr std::int32_t kLiteralAt = 32;
    static constexpr std::int32_t kFoldedRooms = 8;
    static constexpr std::int32_t kNoDecimal = std::numeric_limits<std::int32_t>::min();

  public:
    // The longest text whose literals' places fit their tokens.
    static constexpr std::size_t kLongestText =
        static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max() - kLiteralAt);

  private:
    std::string_view text_;
    Token* begin_;
    std::array<ExactDecimal, kFoldedRooms> rooms_;  // written before read
    std::int32_t used_ = 0;
};

}  // namespace qalcor::engine
