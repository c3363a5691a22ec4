/*
 * Builds three fixed tables of benchmark entries, each a function-local static made on first call
 * and returned by reference, so benchmarks registered elsewhere can keep references into them for
 * the whole run. Each row gives a name, the text typed into the calculator, the nearest muparser
 * expression (empty when there is none) and whether x is used. The long rows are generated by two
 * helpers that pad a pattern up to a length bound without ever cutting a piece.
 */
#include "bench_entries.h"

namespace qalcor::bench {

namespace {

// Appends whole copies of piece while the total stays within length, so the result is the largest
// whole number of pieces that fits: "+x" for 96 gives 48 copies, and after "sqrt(x)" that makes
// the 103 characters of never_plus_103.
std::string repeated(const std::string& piece, std::size_t length) {
    std::string out;
    while (out.size() + piece.size() <= length)
        out += piece;
    return out;
}

// Grows the opening and closing runs in step, checking each round that one more pair plus inner
// still fits, so the text stays balanced and within length: "(", "1", ")" for 10000 stops at 4999
// pairs, 9999 characters.
std::string nested(const std::string& open, const std::string& inner, const std::string& close,
                   std::size_t length) {
    std::string left, right;
    while (left.size() + right.size() + open.size() + close.size() + inner.size() <= length) {
        left += open;
        right += close;
    }
    return left + inner + right;
}

}  // namespace

const std::vector<BenchEntry>& benchEntries() {
    // Rows whose fifth field is false take more samples than the 33 muparser evaluates; the
    // reporter marks them "(more samples)" and leaves them out of the same-job mean. The muparser
    // column spells the same value in its own syntax, such as log(2,8) as log(8)/log(2) and var_r
    // as r.
    static const std::vector<BenchEntry> entries = {
        {"digit", "7", "7", false},
        {"sum", "1+2", "1+2", false},
        {"mixed", "(1+2)*3-4/5", "(1+2)*3-4/5", false},
        {"decimal", "1516.63", "1516.63", false},
        {"functions", "sin(1)+cos(2)*sqrt(3)", "sin(1)+cos(2)*sqrt(3)", false},
        {"pow", "pow(2,10)-mod(7,3)", "2^10-(7-3*2)", false},
        {"log2arg", "log(2,8)+log(3,9)", "log(8)/log(2)+log(9)/log(3)", false},
        {"exponent", "2e+003*5e-003", "2e3*5e-3", false},
        {"pi_e", "\xA6\xD0*e", "_pi*_e", false},
        {"ans_var", "ANS*var_r+var_ab", "ANS*r+ab", false},
        {"const100",
         "(1.5+2.25)*(3.125-4.0625)/(5.5+6.75)+sin(0.5)*cos(0.25)-sqrt(16.5)+abs(-7.75)*(8+9)/10.5",
         "(1.5+2.25)*(3.125-4.0625)/(5.5+6.75)+sin(0.5)*cos(0.25)-sqrt(16.5)+abs(-7.75)*(8+9)/10.5",
         false},
        {"x", "x", "x", true},
        {"x_square", "x*x", "x*x", true},
        {"x_sin", "sin(x)", "sin(x)", true, false},
        {"x100",
         "(x*x+2.5*x-1.25)/(x+3.5)+sin(x*0.5)*cos(x*0.25)-sqrt(x+16.5)+abs(x-7.75)*(x+9)/(10.5+x)",
         "(x*x+2.5*x-1.25)/(x+3.5)+sin(x*0.5)*cos(x*0.25)-sqrt(x+16.5)+abs(x-7.75)*(x+9)/(10.5+x)",
         true, false},
        // a polynomial, which the first convergence test already accepts
        {"x100poly",
         "(x*x+2.5*x-1.25)*(x+3.5)-(x*x*x-0.5*x)*(2.25*x+1.5)+x*x*x*x*0.125-(x+16.5)*(x-7.75)*(x+9)"
         "/10.5",
         "(x*x+2.5*x-1.25)*(x+3.5)-(x*x*x-0.5*x)*(2.25*x+1.5)+x*x*x*x*0.125-(x+16.5)*(x-7.75)*(x+9)"
         "/10.5",
         true},
        {"x_slow", "sqrt(x+0.001)", "sqrt(x+0.001)", true, false},
        {"x_never", "sqrt(x)", "sqrt(x)", true, false},
    };
    // The static lives for the program, so the references that registered lambdas capture stay
    // valid.
    return entries;
}

const std::vector<BenchEntry>& adaptiveEntries() {
    // Every row here has an empty muparser text, so no muparser benchmark is registered for it,
    // and all use x.
    static const std::vector<BenchEntry> entries = {
        {"sqrt", "sqrt(x)", "", true},
        {"asin", "asin(x)", "", true},
        {"quarter_circle", "sqrt(1-x*x)", "", true},
        {"kink", "abs(x-0.3)", "", true},
        {"root_kink", "sqrt(abs(x-0.5))", "", true},
        {"steps", "floor(9*x)", "", true},
        {"jumps", "mod(x,0.42)", "", true},
        {"periodic_kinks", "abs(sin(16*\xA6\xD0*x))", "", true},
        // staircases whose panels have their steps bisected
        {"stairs_137", "floor(137.3*x)", "", true},
        {"stairs_regular", "floor(199.534*x+1.983)", "", true},
        {"stairs_1000", "floor(1000*x)", "", true},
    };
    return entries;
}

const std::vector<BenchEntry>& worstCaseEntries() {
    // Lengths follow from the helpers: "log(2,8)+" is 9 characters, 1111 copies fill 9999, and the
    // trailing "1" makes exactly 10,000; "1e-999+" fits 1428 times for 9997 characters in all.
    static const std::vector<BenchEntry> entries = {
        // 103 characters that never converge, so they run to the level bound
        {"never_sinh_103", "sqrt(x)" + repeated("+sinh(x)", 96), "", true},
        {"never_plus_103", "sqrt(x)" + repeated("+x", 96), "", true},
        {"never_inner_103", "sqrt(x" + repeated("+x", 96) + ")", "", true},
        {"never_pow_103", "abs(x-0.3)" + repeated("*pow(x,0.3)", 93), "", true},
        {"never_mod_103", "sqrt(x)" + repeated("+mod(x,0.3)", 96), "", true},
        {"never_acos_103", "sqrt(x)" + repeated("+acos(x)", 96), "", true},
        {"exp999_10k", repeated("1e+999", 10000), "", false},
        {"exp999_100", repeated("e+999", 500), "", false},
        {"exp999_2000", repeated("e+999", 10000), "", false},
        // every exponent form a literal of a thousand digits: 1.4 MB to read
        {"expsum_10k", repeated("1e-999+", 9999) + "1", "", false},
        {"zeros_10k", "1" + std::string(9999, '0'), "", false},
        {"brackets_10k", nested("(", "1", ")", 10000), "", false},
        {"sum_10k", repeated("1+", 9998) + "1", "", false},
        {"xsum_10k", repeated("x+", 9998) + "sqrt(x)", "", true},
        {"log_10k", repeated("log(2,8)+", 10000) + "1", "", false},
        {"var_10k", repeated("var_r+", 10000) + "1", "", false},
        {"pi_10k", repeated("\xA6\xD0+", 10000) + "1", "", false},
        {"never_10k", repeated("sinh(x)*", 9990) + "sqrt(x)", "", true},
        // huge arguments: every call of every sample a long reduction or a remainder across
        // 2,000 bits of exponents, until the budget ends it
        {"tan_huge_10k", "sqrt(x)" + repeated("+tan(x*1e+300)", 9990), "", true},
        {"mod_gap_10k", "sqrt(x)" + repeated("+mod(x*1e+300,1e-300)", 9990), "", true},
        {"pow_nested_10k", nested("pow(x,", "x", ")", 10000), "", true},
    };
    return entries;
}

}  // namespace qalcor::bench
