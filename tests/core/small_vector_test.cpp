#include "engine/small_vector.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "engine/expression_parse.h"

namespace qalcor::engine {
namespace {

// Elements pushed and resized across the inline storage, and then across heap blocks, keep
// their values, and an element with default member initializers keeps what was written
// (the heap block is raw storage: nothing is written before the caller writes).
TEST(SmallVector, KeepsItsElementsAsItGrows) {
    SmallVector<Token, 4> tokens;
    for (std::int32_t i = 0; i < 1000; ++i) {
        tokens.push_back(Token{Token::Function, 1, i, 0.5 * i});
        ASSERT_EQ(tokens.size(), static_cast<std::size_t>(i) + 1);
    }
    tokens.resize(100'000);  // one block, written below as the compiler writes its tokens
    tokens[99'999] = Token{Token::Number, 0, 7, 2.5};
    for (std::int32_t i = 0; i < 1000; ++i) {
        const Token& t = tokens[static_cast<std::size_t>(i)];
        ASSERT_EQ(t.kind, Token::Function);
        ASSERT_EQ(t.func, i);
        ASSERT_EQ(t.value, 0.5 * i);
    }
    EXPECT_EQ(tokens.back().value, 2.5);
    tokens.clear();
    tokens.push_back(Token{});
    EXPECT_EQ(tokens.size(), 1u);
    EXPECT_EQ(tokens.front().value, 0.0);

    SmallVector<double, 2> values;
    const double first[] = {1.0, 2.0, 3.0};
    values.assign(first, 3);
    values.push_back(4.0);
    EXPECT_EQ(values[0] + values[1] + values[2] + values[3], 10.0);
}

}  // namespace
}  // namespace qalcor::engine
