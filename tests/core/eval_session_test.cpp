#include "eval_session.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>

#include "entry/entry_rewriting.h"
#include "entry_cases.h"
#include "qalcor_version.h"

namespace qalcor {
namespace {

TEST(EvalSession, CarriesTheAnswerAndReadsVariables) {
    const ParsedArguments parsed = parseEvalArguments({"--var", "r=2", "--var=半径=１.5"});
    ASSERT_EQ(parsed.error, "");
    EvalSession session;
    ASSERT_EQ(session.addVariables(parsed.options), "");
    std::istringstream in("1+2\r\nANS*2\nvar_r*var_半径\n😀\n\xFF\n1+\nπ\n");
    std::ostringstream out, err;
    EXPECT_EQ(session.run(in, out, err), 0);
    EXPECT_EQ(out.str(), "3\n6\n3\nError\nError\nError\n3.14159265359\n");
    EXPECT_EQ(err.str(), "");
}

// A line beyond the working-text bound is "Error", held or not; the lines after it are read
// as usual, the last one without a line break too. The bound counts GBK bytes, as the
// window does: full-width digits take three bytes in UTF-8 and two in GBK.
TEST(EvalSession, OverlongLinesAreErrorsAndTheRestGoesOn) {
    EvalSession session;
    std::string wide;  // 1,100,001 full-width ones and pluses: 4.4 MB of UTF-8, 3.3 MB of GBK
    for (int i = 0; i < 1'100'000; ++i)
        wide += "\xEF\xBC\x91+";  // "１+"
    wide += "\xEF\xBC\x91";
    std::istringstream in("1+2\n" + std::string(kMaxWorkingText + 10, '1') + "\n" +
                          std::string(4 * kMaxWorkingText + 10, '1') + "\n" + wide + "\n4*2");
    std::ostringstream out, err;
    EXPECT_EQ(session.run(in, out, err), 0);
    EXPECT_EQ(out.str(), "3\nError\nError\n1100001\n8\n");
}

// Results that cannot be written (a full disk, a closed pipe) end the run with a message
// and a failure status instead of being lost silently.
TEST(EvalSession, AFailedWriteIsReported) {
    struct Refusing : std::streambuf {
        int overflow(int) override { return traits_type::eof(); }
    } refusing;
    std::ostream out(&refusing);
    std::istringstream in("1+2\n3\n");
    std::ostringstream err;
    EvalSession session;
    EXPECT_EQ(session.run(in, out, err), 1);
    EXPECT_NE(err.str().find("cannot write"), std::string::npos);
}

// The terminal reads every entry exactly as the window does.
TEST(EvalSession, AgreesWithTheWindowOnTheEntryTables) {
    EvalOptions options;
    for (const auto& [name, value] : cases::variables()) {
        char text[32];
        std::snprintf(text, sizeof text, "%.17g", value);
        options.variables.emplace_back(name, text);
    }
    for (const auto& table : {cases::exactness(), cases::typedForms(), cases::accuracy()}) {
        for (const auto& c : table) {
            EvalSession session;
            ASSERT_EQ(session.addVariables(options), "");
            if (c.before != nullptr) session.evaluateLine(c.before);
            EXPECT_EQ(session.evaluateLine(c.entry), c.shown) << c.entry;
        }
    }
}

// A character GBK lacks stands as "?" in names and entries alike, as in the window.
TEST(EvalSession, UnencodableCharactersStandAsQuestionMarks) {
    EvalSession session;
    ASSERT_EQ(session.addVariables(parseEvalArguments({"--var", "r😀=2"}).options), "");
    EXPECT_EQ(session.evaluateLine("var_r😀*3"), "6");
    EXPECT_EQ(session.evaluateLine("var_r🙂*3"), "6");  // the same "?" form
    EXPECT_EQ(session.evaluateLine("😀"), "Error");
    EXPECT_EQ(session.evaluateLine("1+\xFF"), "Error");  // not UTF-8
}

TEST(EvalSession, ValuesAreStoredAsTheyAreShown) {
    EvalSession session;
    ASSERT_EQ(session.addVariables(
                  parseEvalArguments({"--var", "inf=1.#INF", "--var", "half=.5"}).options),
              "");
    EXPECT_EQ(session.evaluateLine("var_inf"), "Error");  // not 1, the digits it starts with
    EXPECT_EQ(session.evaluateLine("var_half"), "0.5");
    for (const char* value : {"abc", "", "nan", "-", "."}) {
        EvalSession bad;
        EXPECT_NE(
            bad.addVariables(parseEvalArguments({"--var", std::string("v=") + value}).options), "")
            << value;
    }
}

TEST(EvalSession, RejectsBadArgumentsAndNames) {
    EXPECT_NE(parseEvalArguments({"--var"}).error, "");
    EXPECT_NE(parseEvalArguments({"--var", "novalue"}).error, "");
    EXPECT_NE(parseEvalArguments({"--frobnicate"}).error, "");
    EXPECT_TRUE(parseEvalArguments({"--help"}).options.help);
    const struct {
        std::vector<std::string> args;
    } bad[] = {{{"--var", "=1"}}, {{"--var", "#已删除#=1"}}, {{"--var", "a=1", "--var", "A=2"}}};
    for (const auto& c : bad) {
        EvalSession session;
        EXPECT_NE(session.addVariables(parseEvalArguments(c.args).options), "");
    }
}

// --version is an option like --help: it mixes with the others, and a bad argument beside it
// is still reported.
TEST(EvalSession, ParsesVersionAndNamesTheProgramAndItsVersion) {
    EXPECT_FALSE(parseEvalArguments({}).options.version);
    const ParsedArguments parsed = parseEvalArguments({"--var", "r=2", "--version"});
    EXPECT_EQ(parsed.error, "");
    EXPECT_TRUE(parsed.options.version);
    EXPECT_FALSE(parsed.options.help);
    EXPECT_NE(parseEvalArguments({"--version", "--frobnicate"}).error, "");
    EXPECT_NE(parseEvalArguments({"--version=1"}).error, "");
    EXPECT_EQ(evalVersion(), std::string("qalcor-eval ") + kVersion + "\n");
    EXPECT_NE(std::string(evalUsage()).find("--version"), std::string::npos);
}

}  // namespace
}  // namespace qalcor
