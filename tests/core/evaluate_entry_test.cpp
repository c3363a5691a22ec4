#include "entry/evaluate_entry.h"

#include <gtest/gtest.h>

#include <cmath>

#include "entry_cases.h"
#include "gbk.h"
#include "hostile_inputs.h"

namespace qalcor {
namespace {

class EvaluateEntry : public ::testing::Test {
  protected:
    void add(const char* name, double value) { EXPECT_NE(store.add(name, value).slot, 0) << name; }
    // Types the entry and returns what the result box shows, carrying ans.
    Text show(const std::string& entry) {
        last = evaluateEntry(entry, store, ans);
        ans = last.ans;
        return last.display;
    }
    VariableStore store;
    double ans = 0.0;
    EntryEvaluation last;
};

TEST_F(EvaluateEntry, ShowsValuesAndErrors) {
    const struct {
        std::string entry;
        const char* display;
    } cases[] = {
        {"1+2", "3"},
        {"x", "0.5"},
        {"x*x", "0.3333333333333"},
        {"1/3", "0.3333333333333"},
        {"log(2,8)", "3"},
        {"log(2,8)+log(3,9)", "5"},
        {"2e+003", "2000"},
        {"5e-003", "0.005"},
        {"2e+5", "200000"},
        {gbk("π"), "3.14159265359"},
        {"e", "2.718281828459"},
        {"e*1000000000", "2718281828.459"},
        {"exp(1)", "Error"},
        {"ans", "Error"},
        {"", "Error"},
        {"1/0", "Error"},
        {"1\r\n2", "Error"},
        {"sq(4,2)", "2"},
        {"sq((-8),2)", "Error"},  // no real root of an even order
        {"sq(2,0)", "Error"},
        {"86.7", "86.7"},
        {"1516.63", "1516.63"},
        {"pow(10,400)", "Error"},  // no infinity or NaN is ever shown
    };
    for (const auto& c : cases)
        EXPECT_EQ(show(c.entry), c.display) << c.entry;
}

TEST_F(EvaluateEntry, AnswerFollowsOnlySuccessfulEvaluations) {
    EXPECT_EQ(show("1"), "1");
    EXPECT_EQ(show("1+"), "Error");
    EXPECT_EQ(ans, 1);
    EXPECT_EQ(show("1+2"), "3");
    EXPECT_EQ(ans, 3);
    EXPECT_EQ(show("1/3"), "0.3333333333333");
    EXPECT_EQ(ans, 1.0 / 3);
    EXPECT_EQ(show("ANS*3"), "1");
    ans = 1e15;
    EXPECT_EQ(show("ANS"), "1e+015");
    EXPECT_EQ(ans, 1e15);
    ans = 5;
    EXPECT_EQ(show("ANS*2"), "10");
    EXPECT_EQ(show("1/0"), "Error");
    EXPECT_EQ(show("ANS"), "10");
}

// ANS and a variable stand for the doubles they hold, not for the 13 digits shown: a chain
// of entries shows what the same steps typed in one entry show (true digits from mpmath).
TEST_F(EvaluateEntry, AnswersAndVariablesCarryTheirWholeValue) {
    const struct {
        const char* first;
        const char* then;
        const char* inOneEntry;
        const char* display;
    } cases[] = {
        {"1/3", "ANS*3", "(1/3)*3", "1"},  // 0.9999999999999 from the digits shown
        {"sqrt(2)", "ANS*ANS", "sqrt(2)*sqrt(2)", "2"},
        {"π", "sin(ANS)", "sin(π)", "1.224646799147e-016"},  // -2.067615256e-013 from them
        {"2/3", "ANS-0.6666666666666666", "2/3-0.6666666666666666", "0"},
        {"1e-300/3", "ANS*3e+300", "1e-300/3*3e+300", "1"},
    };
    for (const auto& c : cases) {
        show(gbk(c.first));
        EXPECT_EQ(show(c.then), c.display) << c.first << ", " << c.then;
        EXPECT_EQ(show(gbk(c.inOneEntry)), c.display) << c.inOneEntry;
    }
    add("t", 1.0 / 7);  // as 更新 stores the answer of 1/7
    EXPECT_EQ(show("var_t*7"), "1");
}

// A subnormal's shortest text lies up to a hundredth from it (5e-324 for 4.94e-324), and
// a product of such a text with a typed number was worked out as the decimals it says.
TEST_F(EvaluateEntry, SubnormalAnswersAndVariablesCarryTheirWholeValue) {
    const struct {
        double held;
        const char* entry;
        const char* display;  // true digits from mpmath
    } cases[] = {
        {1.23e-320, "ANS*1e+300", "1.230223458145e-020"},
        {1.23e-320, "ANS/1e-300", "1.230223458145e-020"},
        {1e-321, "ANS*1e+300", "9.980126045993e-022"},
        {2.5e-323, "ANS*1e+300", "2.470328229206e-023"},
        {5e-324, "ANS*1e+300", "4.940656458412e-024"},
        {-5e-324, "ANS*1e+300", "-4.940656458412e-024"},
        {1.23e-320, "ANS*3", "3.690670374434e-320"},
        {1.23e-320, "ANS", "1.230223458145e-320"},
    };
    for (const auto& c : cases) {
        ans = c.held;
        EXPECT_EQ(show(c.entry), c.display) << c.held << ", " << c.entry;
    }
    add("s", 5e-324);
    EXPECT_EQ(show("var_s*1e+300"), "4.940656458412e-024");
    EXPECT_EQ(show("var_s"), "4.940656458412e-324");
}

TEST_F(EvaluateEntry, MalformedLogarithmKeepsTheAnswerAndSelects) {
    ans = 7;
    EXPECT_EQ(show("2+log(2,8"), "Error");
    EXPECT_EQ(ans, 7);
    ASSERT_TRUE(last.selection);
    EXPECT_EQ(*last.selection, (EntrySelection{2, 4}));
    EXPECT_EQ(show("log(8)"), "Error");
    EXPECT_EQ(*last.selection, (EntrySelection{0, 4}));
}

TEST_F(EvaluateEntry, Variables) {
    add("r", 2);
    add("a", 2);
    add("ab", 3);
    EXPECT_EQ(show("var_r*3"), "6");
    EXPECT_EQ(show("var_ab"), "3");  // the longest name, not a followed by "b"
    store.tombstone(1);
    EXPECT_EQ(show("var_r"), "Error");
    store.tombstone(3);
    EXPECT_EQ(show("var_ab"), "Error");  // not a's value followed by "b"
}

class EntryTables : public EvaluateEntry {
  protected:
    void SetUp() override {
        for (const auto& [name, value] : cases::variables())
            add(gbk(name).c_str(), value);
    }
    void check(const std::vector<cases::EntryCase>& table) {
        for (const auto& c : table) {
            ans = 0.0;
            if (c.before != nullptr) show(gbk(c.before));
            EXPECT_EQ(show(gbk(c.entry)), c.shown) << c.entry;
        }
    }
};

TEST_F(EntryTables, SubstitutionsAreWholeOperands) {
    check(cases::exactness());
}

TEST_F(EntryTables, EveryDigitShownIsRight) {
    check(cases::accuracy());
}

// The integral is 0; what is shown must lie within the noise of double sums over the
// integrand's magnitude, 1e-15 of 1e9.
TEST_F(EvaluateEntry, NearZeroIntegralOfALargeIntegrand) {
    const Text shown = show(gbk("pow(10,9)*cos(8*π*x)"));
    ASSERT_NE(shown, "Error");
    EXPECT_LE(std::fabs(ans), 1e-6) << shown;
}

TEST_F(EntryTables, TypedFormsReadAsTheirAsciiForms) {
    check(cases::typedForms());
}

// The mark falls on the entry's own "log(", as typed, whatever the substitutions and folds
// before it did to the length of the text.
TEST_F(EntryTables, MalformedLogarithmMarksTheTypedLog) {
    const struct {
        double ans;
        const char* entry;
        EntrySelection mark;
    } table[] = {
        {0, "log(8)", {0, 4}},
        {0, "log", {0, 3}},
        {0, "log8", {0, 4}},
        {0, "2+log(2,8", {2, 4}},
        {0, "log(,8)", {0, 4}},
        {0, "1+log(2,)", {2, 4}},
        {0, "log(2,8)+log(3)", {9, 4}},
        {0, "log(2,log(8))", {6, 4}},
        {0, "log(log(8),2)", {4, 4}},
        {12.5, "ANS+log(2", {4, 4}},
        {1e15, "ANS+ANS+log(2", {8, 4}},
        {0, "var_ab+log(2", {7, 4}},
        {0, "var_big*2+log(2", {10, 4}},
        {0, "ｌｏｇ（8）", {0, 8}},
        {0, "１＋ｌｏｇ（8）", {4, 8}},
        {0, "1 +  log (8)", {5, 5}},
        {0, "π+log(2", {3, 4}},
    };
    for (const auto& c : table) {
        ans = c.ans;
        EXPECT_EQ(show(gbk(c.entry)), "Error") << c.entry;
        EXPECT_EQ(ans, c.ans) << c.entry;
        ASSERT_TRUE(last.selection) << c.entry;
        EXPECT_EQ(*last.selection, c.mark) << c.entry;
    }
}

// A variable whose value shows as a special text refers to nothing that can be computed.
TEST_F(EvaluateEntry, NonFiniteValuesShowError) {
    add("inf", HUGE_VAL);
    EXPECT_EQ(show("var_inf"), "Error");
    ans = HUGE_VAL;
    EXPECT_EQ(show("ANS"), "Error");
}

// Numbers near the top of the double range read back through their 309-digit expansion
// and come out as themselves, not as infinity or NaN.
TEST_F(EvaluateEntry, LargestNumbersSurviveTheirExpansion) {
    ans = 1e308;
    EXPECT_EQ(show("ANS"), "1e+308");
    EXPECT_EQ(show("1.797693134862e+308"), "1.797693134862e+308");
    EXPECT_EQ(show("-ANS"), "-1.797693134862e+308");
    add("big", 1.5e308);
    EXPECT_EQ(show("var_big"), "1.5e+308");
    EXPECT_EQ(show("var_big*10"), "Error");  // infinite
}

// Exponent forms grow 200-fold; a working text beyond the bound is "Error", not gigabytes.
TEST_F(EvaluateEntry, WorkingTextsAreBounded) {
    using hostile::repeat;
    EXPECT_NE(show(repeat("1e-300+", 10000) + "0"), "Error");  // 3 MB of digits: evaluated
    EXPECT_EQ(show(repeat("1e-300+", 14000) + "0"), "Error");  // 4.2 MB: beyond the bound
    EXPECT_EQ(show(repeat("1e+999*", 5000) + "0"), "Error");
    EXPECT_EQ(show(std::string(kMaxWorkingText / 2, 'e')), "Error");  // 38 MB: refused at once
    add("r", -1.234567890123e-100);  // 5 bytes of reference become 22
    EXPECT_EQ(show(repeat("var_r+", 500000) + "0"), "Error");
    EXPECT_EQ(show("0." + std::string(kMaxWorkingText - 2, '1')),
              "0.1111111111111");  // at the bound
    EXPECT_EQ(show(std::string(kMaxWorkingText + 1, '1')), "Error");
    EXPECT_EQ(show("1+" + std::string(kMaxWorkingText, '0')), "Error");
}

// References are found in one pass whatever the number of variables.
TEST_F(EvaluateEntry, ManyVariablesAndLongEntries) {
    for (int i = 0; i < 10000; ++i)
        add(("v" + std::to_string(i)).c_str(), i);
    EXPECT_EQ(show(hostile::repeat("var_v9999+", 100000) + "0"), "999900000");
}

TEST_F(EvaluateEntry, ZeroByteEndsTheEntry) {
    EXPECT_EQ(show(std::string("12\0+", 4)), "12");
}

}  // namespace
}  // namespace qalcor
