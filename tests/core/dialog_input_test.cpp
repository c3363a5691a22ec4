/*
 * Tests the variable dialog's input rules. It covers which typed characters each box accepts, how
 * the value box text is normalised on losing focus, and that storedValueOf reads the infinity and
 * NaN texts back so that numberToText shows them unchanged. Full-width input is built through
 * gbk().
 */
#include "variables/dialog_input.h"

#include <gtest/gtest.h>

#include "gbk.h"
#include "text/number_text.h"

namespace qalcor {
namespace {

// The full-width digit and the ideograph pass the name box but not the value box. Backspace and
// other control characters pass both boxes.
TEST(DialogInput, TypedCharacterFilters) {
    const struct {
        char32_t c;
        bool name, value;
    } cases[] = {
        {U'0', false, true}, {U'9', false, true},   {U'a', true, false},  {U'e', true, false},
        {U'+', true, false}, {U'-', true, true},    {U'.', true, true},   {U' ', true, false},
        {U'\b', true, true}, {U'\x16', true, true}, {U'半', true, false}, {U'１', true, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(nameBoxAcceptsTyped(c.c), c.name) << static_cast<unsigned>(c.c);
        EXPECT_EQ(valueBoxAcceptsTyped(c.c), c.value) << static_cast<unsigned>(c.c);
    }
}

// Only the leading number is kept: "1.2.3" stops at the second point, "-3.5e2x" reads the exponent
// and then stops, and an 18-digit value takes the 13-digit display form.
TEST(DialogInput, ValueBoxNormalisation) {
    const struct {
        std::string text;
        const char* normal;
    } cases[] = {
        {"1.50", "1.5"},
        {"0", ""},
        {"-", ""},
        {"", ""},
        {"1.2.3", "1.2"},
        {"abc", ""},
        {"-3.5e2x", "-350"},
        {"007", "7"},
        {gbk("１２"), "12"},  // pasted full-width digits are kept, not emptied into 0
        {gbk("－１．５０"), "-1.5"},
        {"123456789012345678", "1.234567890123e+017"},
        {"1e400", "1.#INF"},
        {"1.#INF", "1.#INF"},  // a value shown as infinite stays so
        {"-1.#IND", "-1.#IND"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(normalisedValueText(c.text), c.normal) << c.text;
}

// What is stored is what the box shows: its special forms read back bit for bit.
TEST(DialogInput, StoredValueIsTheShownValue) {
    for (const char* shown : {"1.#INF", "-1.#INF", "-1.#IND", "1.#QNAN", "-1.#QNAN", "1.#SNAN"}) {
        const std::optional<double> value = storedValueOf(shown);
        ASSERT_TRUE(value) << shown;
        EXPECT_EQ(numberToText(*value), shown);
    }
    EXPECT_EQ(storedValueOf("2.5"), 2.5);
    // Leading blanks are skipped and a point may follow the sign, so " -.5e1x" reads -0.5 × 10 =
    // -5.
    EXPECT_EQ(storedValueOf(" -.5e1x"), -5.0);
    EXPECT_EQ(storedValueOf(gbk("１．５")), 1.5);
    // None of these has a digit after the optional sign and point, so none yields a value; "nan"
    // is not one of the special forms.
    for (const char* none : {"", "abc", "nan", "-", ".", "e5"}) {
        EXPECT_FALSE(storedValueOf(none)) << none;
    }
}

}  // namespace
}  // namespace qalcor
