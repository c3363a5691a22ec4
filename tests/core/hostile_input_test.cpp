// Whatever the user types or pastes ends in a value or "Error".
#include <gtest/gtest.h>

#include <string>

#include "entry/evaluate_entry.h"
#include "hostile_inputs.h"
#include "text/number_text.h"

namespace qalcor {
namespace {

// An error outcome must be exactly kErrorText with succeeded false. Any other outcome must have
// succeeded, be non-empty, be at most 20 bytes long and equal numberToText of its ans, so the
// shown text and the stored answer cannot disagree.
bool isValueOrError(const EntryEvaluation& out) {
    if (out.display == kErrorText) return !out.succeeded;
    return out.succeeded && !out.display.empty() && out.display.size() <= 20 &&
           out.display == numberToText(out.ans);
}

// One store is shared by every entry, and 1.0 is passed as the third argument throughout. On a
// failure, the entry's name and its shown text are streamed.
TEST(HostileInput, EveryEntryEndsInAValueOrError) {
    VariableStore store;
    for (const auto& [name, entry] : hostile::entries()) {
        const EntryEvaluation out = evaluateEntry(entry, store, 1.0);
        EXPECT_TRUE(isValueOrError(out)) << name << ": " << out.display;
    }
}

TEST(HostileInput, KnownOutcomes) {
    VariableStore store;
    const struct {
        const char* name;
        const char* display;
    } expected[] = {
        {"one_megabyte_sum", "524288"},
        {"one_megabyte_x", "262144"},
        {"nested_100k", "1"},
        {"nested_100k_open", "Error"},
        {"one_then_10k_zeros", "Error"},  // infinite
        {"only_operators", "Error"},
        {"nul_inside", "Error"},
        {"crlf_inside", "3"},
        {"many_logs", "30001"},
        {"nested_logs_100k", "Error"},  // the fourth logarithm is of a negative number
        {"blanks_1mb", "3"},
        {"log_without_comma_late", "Error"},
    };
    // The entries are fetched once and scanned linearly for each expected name. A name that
    // matches no entry checks nothing.
    const auto entries = hostile::entries();
    for (const auto& c : expected) {
        for (const auto& [name, entry] : entries) {
            if (name == c.name) {
                EXPECT_EQ(evaluateEntry(entry, store, 1.0).display, c.display) << name;
            }
        }
    }
}

// Each of the 256 single bytes, NUL among them, is evaluated with 4.0 as the third argument. Only
// digits, 'x', 'e' and '.' give a value; every other byte must show Error. ASSERT stops at the
// first byte whose outcome breaks the value-or-error shape.
TEST(HostileInput, EverySingleByte) {
    VariableStore store;
    for (int b = 0; b < 256; ++b) {
        const std::string entry(1, static_cast<char>(b));
        const EntryEvaluation out = evaluateEntry(entry, store, 4.0);
        ASSERT_TRUE(isValueOrError(out)) << b;
        std::string expected = "Error";
        if (b >= '0' && b <= '9') expected = entry;
        if (b == 'x') expected = "0.5";
        if (b == 'e') expected = "2.718281828459";
        if (b == '.') expected = "0";
        EXPECT_EQ(out.display, expected) << b;
    }
}

TEST(HostileInput, HugeVariableValues) {
    VariableStore store;
    // Slots are handed out in order: the first add gets slot 1 and the second, at the next ASSERT,
    // gets slot 2.
    ASSERT_EQ(store.add("a", 1e308).slot, 1);
    // The value's text 1e+308 is read back through a 309-digit literal.
    const EntryEvaluation square = evaluateEntry("var_a*var_a", store, 0);
    EXPECT_TRUE(isValueOrError(square));
    const EntryEvaluation minus = evaluateEntry("var_a-var_a", store, 0);
    EXPECT_TRUE(isValueOrError(minus));
    // A name pasted with digits and blanks is used as typed.
    ASSERT_EQ(store.add("r 2", 3).slot, 2);
    EXPECT_EQ(evaluateEntry("var_r 2*2", store, 0).display, "6");
}

}  // namespace
}  // namespace qalcor
