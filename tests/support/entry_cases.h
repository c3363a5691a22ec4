#pragma once
// Whole entries and what the result box shows for them, in UTF-8, shared by the core's
// tests and the terminal evaluator's, so that both read an entry the same way. Each case
// first evaluates `before` (when set) so that ANS holds its value.
#include <utility>
#include <vector>

namespace qalcor::cases {

struct EntryCase {
    const char* before;  // an entry evaluated first, for ANS; nullptr for none
    const char* entry;
    const char* shown;
};

// The variables every case may refer to, in slot order.
inline std::vector<std::pair<const char*, double>> variables() {
    return {{"a", 2},        {"ab", 3}, {"big", 2e20}, {"neg", -5},
            {"tiny", 2e-20}, {"Ａ", 7}, {"半径", 1.5}};
}

// Substituted values are whole operands, whatever their sign or form, next to any operator.
inline std::vector<EntryCase> exactness() {
    return {
        {"1e+015", "1/ANS", "1e-015"},
        {nullptr, "2/1e+003", "0.002"},
        {nullptr, "1/var_big", "5e-021"},
        {nullptr, "2/log(2,8)", "0.6666666666667"},
        {nullptr, "log(2,sqrt(16))", "2"},
        {nullptr, "log(2,log(3,9))", "1"},
        {nullptr, "log(log(2,4),log(3,81))", "2"},
        {nullptr, "2e+5*3", "600000"},
        {nullptr, "1e-5+1", "1.00001"},
        {nullptr, "5e-0", "5"},
        {nullptr, "2π", "6.28318530718"},
        {"-5", "2*ANS", "-10"},
        {nullptr, "var_ab", "3"},
        {nullptr, "var_a*var_ab", "6"},
        {nullptr, "e+1", "3.718281828459"},
        // what stays as it was
        {nullptr, "log(2,8)", "3"},
        {nullptr, "log(2,8)+log(3,9)", "5"},
        {nullptr, "log(2,8,5)", "3"},
        {nullptr, "2e+003", "2000"},
        {nullptr, "5e-003", "0.005"},
        {nullptr, "2e+5", "200000"},
        {nullptr, "π", "3.14159265359"},
        {nullptr, "e", "2.718281828459"},
        {nullptr, "exp(1)", "Error"},
        {nullptr, "π2", "Error"},
        {"3", "ans", "Error"},
        {"3", "2ANS", "6"},
        {"1/3", "ANS*3", "1"},  // the answer is the double, not the 13 digits shown
        {"1e+015", "ANS", "1e+015"},
        {nullptr, "var_nobody", "Error"},
        // negative and exponent-form values after each operator
        {"-5", "1+ANS", "-4"},
        {"-5", "1-ANS", "6"},
        {"-5", "10/ANS", "-2"},
        {"-5", "ANS*ANS", "25"},
        {"-5", "-ANS", "5"},
        {"-5", "pow(ANS,2)", "25"},
        {nullptr, "1-var_neg", "6"},
        {nullptr, "2/var_neg", "-0.4"},
        {nullptr, "var_neg*var_neg", "25"},
        {"1e+015", "2*ANS", "2e+015"},
        {"1e+015", "ANS/ANS", "1"},
        {"1e-015", "1/ANS", "1e+015"},
        {"1e-015", "2*ANS", "2e-015"},
        {nullptr, "1/var_tiny", "5e+019"},
        {nullptr, "1-var_tiny", "1"},
        {"-2e+020", "1/ANS", "-5e-021"},
        {"-2e+020", "3-ANS", "2e+020"},
        // exponent forms of one to four digits
        {nullptr, "1e+1", "10"},
        {nullptr, "1e+12", "1000000000000"},
        {nullptr, "1e+123", "1e+123"},
        {nullptr, "1e+0123", "1e+123"},
        {nullptr, "1e+1234", "Error"},
        // a value that overflowed, brought back into range, has no digits left
        {nullptr, "1/ln(cosh(1000))", "Error"},
        {nullptr, "log(pow(10,400),10)", "Error"},
        {nullptr, "1/sqrt(1e+400)", "Error"},
        {nullptr, "atan(1e+400)", "1.570796326795"},
        {nullptr, "pow(10,300)/pow(10,310)", "Error"},
        {nullptr, "sinh(500)/sinh(800)", "Error"},
        {nullptr, "0/cosh(1000)", "0"},
        {nullptr, "1/cosh(1000*x)", "0.001570796326795"},
        {nullptr, "1e-1", "0.1"},
        {nullptr, "2.5e-3", "0.0025"},
        {nullptr, "1e-0300", "1e-300"},
        {nullptr, "2e+x", "5.936563656918"},  // no exponent form: 2·e plus the integral of x
    };
}

// The forms a Chinese input method and pasted text bring: full-width characters, × ÷ · 。,
// the minus sign U+2212 and blanks.
inline std::vector<EntryCase> typedForms() {
    return {
        {nullptr, "（1+2）*3", "9"},
        {nullptr, "１＋２", "3"},
        {nullptr, "2×3", "6"},
        {nullptr, "6÷2", "3"},
        {nullptr, "2·3", "6"},
        {nullptr, "3。5*2", "7"},
        {nullptr, "ｌｏｇ（2，8）", "3"},
        {nullptr, "ｐｏｗ［2，10］", "1024"},
        {nullptr, "−5+1", "-4"},
        {nullptr, "1 + 2", "3"},
        {nullptr, "sin( 1 )", "0.8414709848079"},
        {nullptr, "1　+　2", "3"},
        {nullptr, "2*\n3", "6"},
        {nullptr, "\t1+2 ", "3"},
        {nullptr, "mod(7, 3)", "1"},
        {nullptr, "1 2", "Error"},
        {nullptr, "1.5 .5", "Error"},
        {nullptr, "s in(1)", "Error"},
        {nullptr, "AN S", "Error"},
        {nullptr, "var_Ａ", "7"},
        {nullptr, "var_半径*2", "3"},
        {"4", "ＡＮＳ", "4"},
        {nullptr, "ｘ*ｘ", "0.3333333333333"},
        {nullptr, "ｅ", "2.718281828459"},
        {nullptr, "你好", "Error"},
        {nullptr, "1+😀", "Error"},
        {nullptr, "ｑ(1)", "Error"},
    };
}

// True display texts from tests/reference/true_digits.py (mpmath at 60 digits, literals
// taken as their nearest doubles): literals magnified by functions, acot over its range,
// values that are not finite, and integrands with end-point roots, kinks, jumps, narrow
// peaks, small scales and periods that fall on the first samples.
inline std::vector<EntryCase> accuracy() {
    return {
        {nullptr, "sin(4055970426028030)", "-0.5632302594323"},
        {nullptr, "ln(0.999999)", "-1.000000500029e-006"},
        {nullptr, "tan(1.5707963)", "37320539.63435"},
        // 0.0075 divides 773679 exactly; their doubles leave 2.863187464897e-011.
        {nullptr, "mod(773679,(-0.0075))", "0"},
        {nullptr, "0.1+0.2", "0.3"},
        // Sums, products, quotients, remainders and whole powers of the decimals typed are
        // exact: their doubles would show the roundings of 1.001, 0.1 or 2.3.
        {nullptr, "1.001-1", "0.001"},
        {nullptr, "(1.001-1)*1000", "1"},
        {nullptr, "0.1+0.2-0.3", "0"},
        {nullptr, "-1.001+1", "-0.001"},
        {nullptr, "1+(-1.001)", "-0.001"},
        {nullptr, "(1+0.000000000000001)-1", "1e-015"},
        {nullptr, "1e+016+1-1e+016", "1"},
        {nullptr, "floor(2.3*100)", "230"},
        {nullptr, "floor(0.3/0.1)", "3"},
        {nullptr, "mod(0.3,0.1)", "0"},
        {nullptr, "mod((-0.3),0.1)", "0"},
        {nullptr, "pow(1.1,2)-1.21", "0"},
        {nullptr, "0.3/0.1-3", "0"},
        {nullptr, "4.35*100-435", "0"},
        {nullptr, "(1.001-1)*x", "0.0005"},
        {nullptr, "1/3*3-1", "0"},
        {nullptr, "(1.001-1)*π", "0.00314159265359"},
        {nullptr, "123456.789*1000", "123456789"},
        // Trailing zeros typed take no digits from the exact forms.
        {nullptr, "(12345678901+0.0000001000)-12345678901", "1e-007"},
        {nullptr, "mod(43614442839.6167,0.0000007000)", "6e-007"},
        {nullptr, "mod(91081893448164900000000,2010000000000)", "1674900000000"},
        {nullptr, "mod((-813571788129338000),(-(-52188510558200)))", "-5097037558200"},
        // Lined up with the divisor's decimals, the dividend passes 64 bits.
        {nullptr, "mod(98765432109876,0.123456)", "0.047616"},
        {nullptr, "mod(123456789,0.0000000000013)", "1e-012"},
        {nullptr, "mod((-5112985000000),0.95912062)", "-0.55563932"},
        {nullptr, "mod(50543.655039130,0.126021462360505)", "0.1011087398991"},
        // A logarithm to a base of which the value is a whole power is that whole number.
        {nullptr, "log(5,125)-3", "0"},
        {nullptr, "floor(log(5,125))", "3"},
        {nullptr, "mod(log(6,216),1)", "0"},
        {nullptr, "log(3,1/3)+1", "0"},  // 1/3 as the double 3^-1 gives
        {nullptr, "log(1,5)", "Error"},
        // The remainder is exactly 0, so the quotient has no value.
        {nullptr, "1/mod(90500000000000000,0.010)", "Error"},
        // A product worked out keeps the sign of its zero, as the doubles do: 1/(-0).
        {nullptr, "atan(pow((-3)*0*7.5,(-1)))", "-1.570796326795"},
        {nullptr, "acot(0)", "1.570796326795"},
        {nullptr, "acot(1)", "0.7853981633974"},
        {nullptr, "acot((-1))", "2.356194490192"},
        {nullptr, "acot(0.000001)", "1.570795326795"},
        {nullptr, "acot(1000000)", "9.999999999997e-007"},
        {nullptr, "acot((-1000000))", "3.14159165359"},
        {nullptr, "acot(47419250)", "2.108848199834e-008"},
        {nullptr, "acot((-47419250))", "3.141592632501"},
        {nullptr, "acot(1e+300)", "1e-300"},
        {nullptr, "acot((-1e+300))", "3.14159265359"},
        {nullptr, "acot(1e-300)", "1.570796326795"},
        {nullptr, "acot((-1e-300))", "1.570796326795"},
        {nullptr, "sq(1.12205e-259,3)", "4.82322368325e-087"},
        {nullptr, "sq(4.42059e+233,7)", "2.387403070738e+033"},
        {nullptr, "sq(1e+300,3)", "1e+100"},
        {nullptr, "sq((-32),5)", "-2"},
        {nullptr, "sq(1e-100,1e+300)", "1"},
        {nullptr, "sq(x,3)", "0.75"},
        {nullptr, "sqrt(x)", "0.6666666666667"},
        {nullptr, "asin(x)", "0.5707963267949"},
        {nullptr, "sqrt(1-x*x)", "0.7853981633974"},
        {nullptr, "pow(x,0.3)", "0.7692307692308"},
        {nullptr, "0.000001*sqrt(x)", "6.666666666667e-007"},
        {nullptr, "1000000000*sqrt(x)", "666666666.6667"},
        {nullptr, "sqrt(abs(x-0.5))", "0.471404520791"},
        {nullptr, "abs(x-0.3)", "0.29"},
        {nullptr, "floor(9*x)", "4"},
        {nullptr, "mod(x,0.6)", "0.26"},
        {nullptr, "mod(x,0.42)", "0.1892"},
        {nullptr, "mod(x,0.48)", "0.2312"},
        // jumps that cancel at the first panel's nodes or stand on runs of equal bits, kinks
        // in the sliver beside a panel's end, a peak between Romberg's first samples
        {nullptr, "mod(x,0.35)", "0.1675"},
        {nullptr, "mod(x,0.487)", "0.237507"},
        {nullptr, "abs(x-0.499)", "0.250001"},
        {nullptr, "abs(x-0.001)", "0.499001"},
        {nullptr, "abs(sin(9.43*x))", "0.6362686781353"},
        // staircases whose sums at 9, 17 and 33 points agree by chance while their steps shrink
        {nullptr, "floor(10.52*x+0.298)", "5.055133079848"},
        {nullptr, "floor(21.537*x+1.734)", "12.00255374472"},
        // two teeth placed alike about a panel's centre, which both of its rules miss alike
        {nullptr, "mod(x,0.216)", "0.10256"},
        {nullptr, "mod(x,0.023)", "0.011434"},
        // the same pattern again in the halves of a doubted panel
        {nullptr, "floor(33.055*x-0.862)", "15.16605657238"},
        // about as many teeth as Romberg's samples, which then lie on a line
        {nullptr, "floor(64*x)", "31.5"},
        {nullptr, "floor(31.981*x+0.796)", "16.28667021044"},
        {nullptr, "mod(5.665*x,0.172)", "0.08584368932039"},
        {nullptr, "mod(14.378*x,0.436)", "0.2178518570038"},
        // a few Gauss-Kronrod panels that claim to be exact among many that do not
        {nullptr, "floor(38.157*x-1.470)", "17.10805356815"},
        {nullptr, "mod(10.686*x,1.039)", "0.5092095264832"},
        // staircases of hundreds of steps, and regular steps that fool a panel and its halves
        {nullptr, "floor(122*x)", "60.5"},
        {nullptr, "floor(1000*x)", "499.5"},
        {nullptr, "floor(199.534*x+1.983)", "101.2505838604"},
        // sawtooths of hundreds of teeth: less the teeth's common slope, plateaus
        {nullptr, "mod(1000*x,1)", "0.5"},
        {nullptr, "mod(100*x,0.3)", "0.1499"},
        // a zigzag of six kinks, whose levels less one slope change over runs: no sawtooth
        {nullptr, "asin(sin(19.36*x))", "0.006729162118702"},
        // cusps and kinks inside a panel, where the panel's two rules agree by chance
        {nullptr, "sqrt(abs(x-0.478))", "0.4717468019075"},
        {nullptr, "pow(abs(x-0.081),0.3)", "0.7185490054486"},
        {nullptr, "asin(sin(7.15*x))", "0.05254319662163"},
        // kinks whose panels' rules agree about ten times better than either is right
        {nullptr, "pow(e,(-16.64*abs(x-0.787)))", "0.1184561109415"},
        {nullptr, "pow(e,(-23.230*abs(x-0.206)))", "0.08573607578358"},
        {nullptr, "sin(28.510*abs(x-0.473))", "0.0760727329402"},
        {nullptr, "abs(pow(e,2.301*x)-8.2569)", "4.490516837552"},
        // a kink beside a smooth half, which only the kink's half shows
        {nullptr, "sqrt(abs(x-0.32))-abs(sin(21.3*x))", "-0.1519952225585"},
        {nullptr, "pow(e,x)*abs(sin(19.24*x))+abs(x-0.522)", "1.319665611671"},
        // oscillations with a kink, whose many panels' estimates come down to their rounding
        {nullptr, "cos(274.28*x+0.63)*(sqrt(abs(x-0.244)))", "-0.004222227521092"},
        {nullptr, "abs(x-0.360)*(sin(285.93*x+2.83))", "-0.003335961813375"},
        {nullptr, "pow(e,(-1000000*pow(x-0.3,2)))", "0.001772453850906"},
        {nullptr, "acot(abs((x-1783)+7e+022*x))", "8.869833552173e-022"},
        {nullptr, "0.000000001*abs(x-0.3)", "2.9e-010"},
        {nullptr, "pow(x,10000)", "9.99900009999e-005"},
        {nullptr, "pow(x,100000)", "9.999900001e-006"},
        {nullptr, "pow(x,1000000)", "9.99999000001e-007"},
        {nullptr, "sqrt(x)*pow(x,50000)", "1.9999400018e-005"},
        {nullptr, "cos(1e+010)", "0.8731196226769"},
        {nullptr, "cos(1e+022)", "0.5232147853951"},
        {nullptr, "sin(1e+300)", "-0.8178819121159"},
        {nullptr, "pow(10,(-9))*sin(6.61*x)", "8.007606805896e-012"},
        {nullptr, "pow(sin(16*π*x),2)", "0.5"},
        {nullptr, "abs(sin(16*π*x))", "0.6366197723676"},
        {nullptr, "sin(1500*x)", "0.0007401782683425"},
        {nullptr, "cos(2500*x)", "-0.00026005100943"},
        {nullptr, "x*x", "0.3333333333333"},
        {nullptr, "sin(x)", "0.4596976941319"},
        {nullptr, "1/(1+x)", "0.6931471805599"},
        {nullptr, "pow(e,x)", "1.718281828459"},
        {nullptr, "1/(1+x*x)", "0.7853981633974"},
        {nullptr, "1.2.3", "Error"},
        {nullptr, "pow(10,400)", "Error"},
        {nullptr, "cosh(1000)", "Error"},
        {nullptr, "pow(2,10000000)", "Error"},
        {nullptr, "pow(0,(-1))", "Error"},
        {nullptr, "pow((-8),1/3)", "Error"},
        {nullptr, "ln(x)", "Error"},
        {nullptr, "1/x", "Error"},
        {nullptr, "sqrt(x-0.5)", "Error"},
        {nullptr, "pow(10,(-400))", "0"},
    };
}

}  // namespace qalcor::cases
