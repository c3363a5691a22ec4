#include "entry/entry_rewriting.h"

#include <gtest/gtest.h>

#include "gbk.h"

namespace qalcor {
namespace {

class EntryRewriting : public ::testing::Test {
  protected:
    void add(const char* name, double value) { EXPECT_NE(store.add(name, value).slot, 0) << name; }
    // Each case's entry, rewritten with ANS 0, is accepted as its text.
    template <typename Cases>
    void expectTexts(const Cases& cases) {
        for (const auto& c : cases) {
            const RewrittenEntry out = rewriteEntry(c.entry, store, 0);
            EXPECT_FALSE(out.refused) << c.entry;
            EXPECT_EQ(out.text, c.text) << c.entry;
        }
    }
    VariableStore store;
};

TEST_F(EntryRewriting, EverySubstitutionIsOneBracketedOperand) {
    add("r", 2);
    add("a", -2);
    add("ab", 3e20);
    const struct {
        std::string entry;
        double ans;
        std::string text;
    } cases[] = {
        {"var_r*3", 0, "(2)*3"},
        {"2*var_a", 0, "2*(-2)"},
        {"1/var_ab", 0, "1/((300000000000000000000))"},
        {"var_abc", 0, "((300000000000000000000))c"},  // the longest live name
        {"var_x", 0, "var_x"},
        {"ANS*2", 5, "(5)*2"},
        {"ans", 5, "ans"},
        {"ANS", 1e15, "((1000000000000000))"},
        {"ANS", -1e-5, "(-(0.00001))"},
        {"ANS*3", 1.0 / 3, "(0.3333333333333333)*3"},  // the double, not the digits shown
        // 17 digits for a subnormal: "5e-324" would be read as the decimal it says.
        {"ANS", 5e-324, "((0." + std::string(323, '0') + "49406564584124654))"},
        {"log(2,8)", 0, "(log(8)/log(2))"},
        {"log(2,8,5)", 0, "(log(8)/log(2))"},
        {"log(2,8)+log(3,9)", 0, "(log(8)/log(2))+(log(9)/log(3))"},
        {"log(2,log(3,9))", 0, "(log((log(9)/log(3)))/log(2))"},
        {"log(2,mod(9,4))", 0, "(log(mod(9,4))/log(2))"},
        // Side by side, each rewritten in place; dropped members and inner brackets of every
        // kind; a logarithm in a dropped member goes with it.
        {"1+log(2,8,5,6)*log([1],{2+x})-3", 0, "1+(log(8)/log(2))*(log({2+x})/log([1]))-3"},
        {"log(2,8,log(9))+log(3,9)", 0, "(log(8)/log(2))+(log(9)/log(3))"},
        {"log(2,(8))log(3,9)x", 0, "(log((8))/log(2))(log(9)/log(3))x"},
        {"2e+003", 0, "(2000)"},
        {"2e+5", 0, "(200000)"},
        {"5e-003", 0, "(0.005)"},
        {"1.5e-1", 0, "(0.15)"},
        {"12.5e+1", 0, "(125)"},
        {"0.5e-2", 0, "(0.005)"},
        {".5e+3", 0, "(500)"},
        {"1e-000", 0, "(1)"},
        {"e+1", 0, "(2.718281828459045)+1"},
        {"x1e+2", 0, "x(100)"},
        {".e+2", 0, ".(2.718281828459045)+2"},  // a mantissa holds a digit
        {gbk("π"), 0, "(3.141592653589793)"},
        {gbk("2π"), 0, "2(3.141592653589793)"},
        {"e", 0, "(2.718281828459045)"},
        {"exp(1)", 0, "(2.718281828459045)xp(1)"},
        {"\xC7"
         "e",
         0,
         "\xC7"
         "e"},  // an "e" that is a trail byte stays
    };
    for (const auto& c : cases) {
        const RewrittenEntry out = rewriteEntry(c.entry, store, c.ans);
        EXPECT_FALSE(out.malformedLog) << c.entry;
        EXPECT_FALSE(out.refused) << c.entry;
        EXPECT_EQ(out.text, c.text) << c.entry;
    }
}

TEST_F(EntryRewriting, TypedFormsFoldBeforeTheEngineSeesThem) {
    const struct {
        const char* entry;
        const char* text;
    } cases[] = {
        {"（1+2）×3÷4", "(1+2)*3/4"},
        {"【1+2】*3", "[1+2]*3"},
        {"3。5·2", "3.5*2"},
        {"1 + 2", "1+2"},
        {"1 2", "1 2"},
        {"1.5 \t .5", "1.5 .5"},
        {"s in(1)", "s in(1)"},
        {"1　+\r\n2", "1+2"},
        {"ＡＮＳ", "(0)"},
        {"你好", "你好"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rewriteEntry(gbk(c.entry), store, 0).text, gbk(c.text)) << c.entry;
    // Names are matched as typed, before the fold.
    add(gbk("Ａ").c_str(), 7);
    EXPECT_EQ(rewriteEntry(gbk("var_Ａ＋1"), store, 0).text, "(7)+1");
}

// An exponent form is one number: its digits with the point moved, which the engine reads
// to the nearest double (a product with a power of ten would round twice).
TEST_F(EntryRewriting, ExponentsBeyondThreeDigitsAreRefused) {
    EXPECT_TRUE(rewriteEntry("1e+1000", store, 0).refused);
    EXPECT_TRUE(rewriteEntry("1.2.3e+1", store, 0).refused);
    EXPECT_TRUE(rewriteEntry("1e-99999999999999999999", store, 0).refused);
    EXPECT_EQ(rewriteEntry("1e+0999", store, 0).text.size(), 1002u);
}

// The forms with "+" are read before those with "-": where they overlap, the "+" form takes
// the digits, and a run starts after the bracket it is written as.
TEST_F(EntryRewriting, ExponentFormsWithPlusAreReadFirst) {
    const struct {
        const char* entry;
        const char* text;
    } cases[] = {
        {"1e-2e+3", "1(2.718281828459045)-(2000)"},
        {"1e+2.5e-3", "(100)(0.0005)"},
        {"1e+2.5e+3", "(100).5(2.718281828459045)+3"},
        {"1e-2.5e-3", "(0.01).5(2.718281828459045)-3"},
        {"3e+2e-1", "(300)(2.718281828459045)-1"},
        {"1e-2e-3", "(0.01)(2.718281828459045)-3"},
        {"1e+1e+1", "(10)(2.718281828459045)+1"},
        {"9e-0.5e+1", "9(2.718281828459045)-(05)"},
        {"1e-1000e+1", "1(2.718281828459045)-(10000)"},  // the "-" form is never read
        {"2e+003*5e-003", "(2000)*(0.005)"},
        {"1.e-0", "(1)"},
    };
    expectTexts(cases);
    EXPECT_TRUE(rewriteEntry("1e-5e+1000", store, 0).refused);
}

TEST_F(EntryRewriting, LargeAnswersAndLongExpansions) {
    EXPECT_EQ(rewriteEntry("ANS", store, 1e300).text, "((1" + std::string(300, '0') + "))");
    std::string many;
    for (int i = 0; i < 100; ++i)
        many += "1e+999*";
    const Text out(rewriteEntry(many + "1", store, 0).text.view());
    EXPECT_EQ(out.size(), 100u * 1003u + 1);
    // The "+" forms alone outgrow the limit, though the "-" forms would shrink the text
    // back: refused, as when the "+" forms are written first.
    std::string shrinking;
    for (int i = 0; i < 699000; ++i)
        shrinking += "1.e-0*";
    EXPECT_TRUE(rewriteEntry(shrinking + "1e+999", store, 0).refused);
    EXPECT_FALSE(rewriteEntry(shrinking + "1e+200", store, 0).refused);
    // Each logarithm writes 7 bytes more than it reads.
    std::string logs;
    for (int i = 0; i < 250000; ++i)
        logs += "log(2,8)";
    EXPECT_EQ(rewriteEntry(logs, store, 0).text.size(), 250000u * 15u);
    for (int i = 0; i < 50000; ++i)
        logs += "log(2,8)";
    EXPECT_TRUE(rewriteEntry(logs, store, 0).refused);
}

// Beyond a few short names they are looked up through a hash: the longest still wins, among
// names alike in their first bytes, of every length, case and script.
TEST_F(EntryRewriting, ReferencesAmongManyNames) {
    const std::string letters = "abcdefghijklmnopqrstuvwxyz";
    for (std::size_t n = 1; n <= 20; ++n)
        add(letters.substr(0, n).c_str(), static_cast<double>(n));
    add("B", 100);
    add(gbk("半径").c_str(), 0.5);
    add(gbk("半").c_str(), 7);
    const struct {
        std::string entry, text;
    } cases[] = {
        {"var_abcdefgz", "(7)z"},
        {"var_az", "(1)z"},
        {"var_b", "var_b"},
        {"var_B*var_abc", "(100)*(3)"},
        {gbk("var_半径*2"), "(0.5)*2"},
        {gbk("var_半x"), "(7)x"},
        {"var_" + letters, "(20)uvwxyz"},
        {"var_", "var_"},
        {"2var_q", "2var_q"},
    };
    expectTexts(cases);
    // Ten thousand references, each found.
    std::string many;
    for (int i = 0; i < 10000; ++i)
        many += "var_abcd+";
    const RewrittenEntry out = rewriteEntry(many + "1", store, 0);
    ASSERT_FALSE(out.refused);
    EXPECT_EQ(out.text.size(), 10000u * 4u + 1);
}

// What the references of one entry may compare is bounded. Names that no reference starts
// like cost nothing however long they are. Names that follow the text for long stretches,
// referred to a quarter of a million times, needed some 80 billion bytes hashed; now the
// entry is refused.
TEST_F(EntryRewriting, ReferencesShareABoundedBudget) {
    std::string references;
    for (int i = 0; i < 250000; ++i)
        references += "var_";
    for (std::size_t n = 10; n <= 4000; n += 10)
        add(std::string(n, 'x').c_str(), 1);
    const RewrittenEntry unlike = rewriteEntry(references, store, 0);
    EXPECT_FALSE(unlike.refused);
    EXPECT_EQ(unlike.text, references);

    for (int k = 1; k <= 400; ++k) {
        std::string name;
        for (int i = 0; i < k; ++i)
            name += "var_";
        add((name + "z").c_str(), 2);
    }
    EXPECT_TRUE(rewriteEntry(references, store, 0).refused);
    EXPECT_EQ(rewriteEntry("var_var_z*3", store, 0).text, "(2)*3");
}

}  // namespace
}  // namespace qalcor
