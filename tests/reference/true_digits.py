#!/usr/bin/env python3
"""Prints each entry of the accuracy table with its true display text, computed with mpmath
at 60 digits. Literals, pi and e are taken as their nearest doubles, so that only the
calculator's own work is measured; but sums, differences, products, quotients, remainders
and whole powers of the numbers typed, which the calculator works out on the decimals
themselves, take them as those decimals. Usage: python3 true_digits.py (Debian:
python3-mpmath)."""
from fractions import Fraction
import math
import sys

import mpmath as mp

mp.mp.dps = 60
D = lambda v: mp.mpf(float(v))  # the nearest double of a literal
F = Fraction  # a decimal typed, exactly
X = lambda v: mp.mpf(F(v).numerator) / F(v).denominator  # its value, to 60 digits
PI, E = D(math.pi), D(math.e)


def display(v):
    """The calculator's display form: 13 significant digits, half up, 3-digit exponent."""
    if v == 0:
        return "0"
    sign = "-" if v < 0 else ""
    v = abs(v)
    exp = int(mp.floor(mp.log10(v)))
    digits = int(mp.floor(v / mp.mpf(10) ** (exp - 12) + mp.mpf("0.5")))
    if digits >= 10**13:
        digits //= 10
        exp += 1
    text = str(digits)
    if exp < -4 or exp >= 13:
        frac = text[1:].rstrip("0")
        mant = text[0] + ("." + frac if frac else "")
        return "%s%se%s%03d" % (sign, mant, "-" if exp < 0 else "+", abs(exp))
    if exp >= 0:
        whole, frac = text[: exp + 1], text[exp + 1 :].rstrip("0")
        return sign + whole + ("." + frac if frac else "")
    return sign + "0." + "0" * (-exp - 1) + text.rstrip("0")


def acot(v):
    return mp.acot(v) if v >= 0 else mp.pi + mp.acot(v)


def fmod(a, b):
    """C's fmod: the remainder of the quotient truncated toward zero, exact."""
    return a - mp.floor(abs(a / b)) * mp.sign(a / b) * b


def q(f, *breaks):
    return mp.quad(f, [0, *breaks, 1], maxdegree=10)


CASES = [
    # literals magnified by the functions
    ("sin(4055970426028030)", mp.sin(D(4055970426028030))),
    ("ln(0.999999)", mp.log(D("0.999999"))),
    ("tan(1.5707963)", mp.tan(D("1.5707963"))),
    ("mod(773679,(-0.0075))", X(F(773679) - math.trunc(F(773679) / F("-0.0075")) * F("-0.0075"))),
    ("0.1+0.2", D("0.1") + D("0.2")),
    # the decimals typed, worked out exactly (in rationals)
    ("1.001-1", X(F("1.001") - 1)),
    ("(1.001-1)*1000", X((F("1.001") - 1) * 1000)),
    ("0.1+0.2-0.3", X(F("0.1") + F("0.2") - F("0.3"))),
    ("-1.001+1", X(-F("1.001") + 1)),
    ("1+(-1.001)", X(1 - F("1.001"))),
    ("(1+0.000000000000001)-1", X(F("1e-15"))),
    ("1e+016+1-1e+016", X(F(10**16) + 1 - F(10**16))),
    ("floor(2.3*100)", X(F(math.floor(F("2.3") * 100)))),
    ("floor(0.3/0.1)", X(F(math.floor(F("0.3") / F("0.1"))))),
    ("mod(0.3,0.1)", X(F("0.3") - math.trunc(F("0.3") / F("0.1")) * F("0.1"))),
    ("mod((-0.3),0.1)", X(F("-0.3") - math.trunc(F("-0.3") / F("0.1")) * F("0.1"))),
    ("pow(1.1,2)-1.21", X(F("1.1") ** 2 - F("1.21"))),
    ("0.3/0.1-3", X(F("0.3") / F("0.1") - 3)),
    ("4.35*100-435", X(F("4.35") * 100 - 435)),
    ("(1.001-1)*x", X((F("1.001") - 1) / 2)),
    ("1/3*3-1", mp.mpf(0)),  # 1/3 has no finite decimal: the doubles give 1 for 1/3*3
    ("(1.001-1)*π", X(F("1.001") - 1) * PI),
    ("123456.789*1000", D("123456.789") * 1000),
    ("(12345678901+0.0000001000)-12345678901", X(F("0.0000001000"))),
    ("mod(43614442839.6167,0.0000007000)",
     X(F("43614442839.6167") - math.trunc(F("43614442839.6167") / F("0.0000007")) * F("0.0000007"))),
    ("mod(91081893448164900000000,2010000000000)",
     X(F(91081893448164900000000) % F(2010000000000))),
    ("mod((-813571788129338000),(-(-52188510558200)))",
     X(-(F(813571788129338000) % F(52188510558200)))),
    ("mod(98765432109876,0.123456)", X(F(98765432109876) % F("0.123456"))),
    ("mod(123456789,0.0000000000013)", X(F(123456789) % F("0.0000000000013"))),
    ("mod((-5112985000000),0.95912062)", X(-(F(5112985000000) % F("0.95912062")))),
    ("mod(50543.655039130,0.126021462360505)",
     X(F("50543.655039130") % F("0.126021462360505"))),
    # 5^3 is 125 and 6^3 216 exactly: the logarithms are whole
    ("log(5,125)-3", mp.mpf(0)),
    ("floor(log(5,125))", mp.mpf(3)),
    ("mod(log(6,216),1)", mp.mpf(0)),
    ("atan(pow((-3)*0*7.5,(-1)))", -mp.pi / 2),  # the limit from below: 1/(-0) is -inf
    # acot over its range
    ("acot(0)", acot(0)),
    ("acot(1)", acot(1)),
    ("acot((-1))", acot(-1)),
    ("acot(0.000001)", acot(D("0.000001"))),
    ("acot(1000000)", acot(D(1000000))),
    ("acot((-1000000))", acot(D(-1000000))),
    ("acot(47419250)", acot(D(47419250))),
    ("acot((-47419250))", acot(D(-47419250))),
    ("acot(1e+300)", acot(D("1e300"))),
    ("acot((-1e+300))", acot(D("-1e300"))),
    ("acot(1e-300)", acot(D("1e-300"))),
    ("acot((-1e-300))", acot(D("-1e-300"))),
    # roots of any order, where 1/b's rounding moves a power by up to |ln a / b| units
    ("sq(1.12205e-259,3)", D("1.12205e-259") ** (1 / mp.mpf(3))),
    ("sq(4.42059e+233,7)", D("4.42059e+233") ** (1 / mp.mpf(7))),
    ("sq(1e+300,3)", D("1e300") ** (1 / mp.mpf(3))),
    ("sq((-32),5)", -(mp.mpf(32) ** (1 / mp.mpf(5)))),
    ("sq(1e-100,1e+300)", D("1e-100") ** (1 / D("1e300"))),
    ("sq(x,3)", mp.mpf(3) / 4),
    # end-point roots and infinite slopes
    ("sqrt(x)", q(mp.sqrt)),
    ("asin(x)", q(mp.asin)),
    ("sqrt(1-x*x)", q(lambda x: mp.sqrt(1 - x * x))),
    ("pow(x,0.3)", q(lambda x: x ** D("0.3"))),
    ("0.000001*sqrt(x)", D("0.000001") * q(mp.sqrt)),
    ("1000000000*sqrt(x)", D("1000000000") * q(mp.sqrt)),
    # kinks and jumps inside
    ("sqrt(abs(x-0.5))", q(lambda x: mp.sqrt(abs(x - D("0.5"))), D("0.5"))),
    ("abs(x-0.3)", q(lambda x: abs(x - D("0.3")), D("0.3"))),
    ("floor(9*x)", sum(mp.mpf(k) / 9 for k in range(9))),
    ("mod(x,0.6)", q(lambda x: fmod(x, D("0.6")), D("0.6"))),
    ("mod(x,0.42)", q(lambda x: fmod(x, D("0.42")), D("0.42"), 2 * D("0.42"))),
    ("mod(x,0.48)", q(lambda x: fmod(x, D("0.48")), D("0.48"), 2 * D("0.48"))),
    # jumps whose effects cancel at the first panel's nodes, or whose places have runs of
    # equal bits, and kinks in the sliver beside a panel's end
    ("mod(x,0.35)", q(lambda x: fmod(x, D("0.35")), D("0.35"), 2 * D("0.35"))),
    ("mod(x,0.487)", q(lambda x: fmod(x, D("0.487")), D("0.487"), 2 * D("0.487"))),
    ("abs(x-0.499)", q(lambda x: abs(x - D("0.499")), D("0.499"))),
    ("abs(x-0.001)", q(lambda x: abs(x - D("0.001")), D("0.001"))),
    ("abs(sin(9.43*x))", q(lambda x: abs(mp.sin(D("9.43") * x)), *[k * PI / D("9.43") for k in (1, 2, 3)])),
    # staircases whose sums at 9, 17 and 33 points agree by chance while their steps shrink
    ("floor(10.52*x+0.298)", q(lambda x: mp.floor(D("10.52") * x + D("0.298")), *[(n - D("0.298")) / D("10.52") for n in range(1, 11)])),
    ("floor(21.537*x+1.734)", q(lambda x: mp.floor(D("21.537") * x + D("1.734")), *[(n - D("1.734")) / D("21.537") for n in range(2, 24)])),
    # two teeth placed alike about a panel's centre, which both of its rules miss alike
    ("mod(x,0.216)", q(lambda x: fmod(x, D("0.216")), *[k * D("0.216") for k in (1, 2, 3, 4)])),
    ("mod(x,0.023)", q(lambda x: fmod(x, D("0.023")), *[k * D("0.023") for k in range(1, 44)])),
    ("floor(33.055*x-0.862)", q(lambda x: mp.floor(D("33.055") * x - D("0.862")), *[(n + D("0.862")) / D("33.055") for n in range(0, 33)])),
    # about as many teeth as Romberg's samples, which then lie on a line
    ("floor(64*x)", mp.mpf("31.5")),
    ("floor(31.981*x+0.796)", q(lambda x: mp.floor(D("31.981") * x + D("0.796")), *[(n - D("0.796")) / D("31.981") for n in range(1, 33)])),
    ("mod(5.665*x,0.172)", q(lambda x: fmod(D("5.665") * x, D("0.172")), *[k * D("0.172") / D("5.665") for k in range(1, 33)])),
    ("mod(14.378*x,0.436)", q(lambda x: fmod(D("14.378") * x, D("0.436")), *[k * D("0.436") / D("14.378") for k in range(1, 33)])),
    # a few Gauss-Kronrod panels that claim to be exact among many that do not
    ("floor(38.157*x-1.470)", q(lambda x: mp.floor(D("38.157") * x - D("1.470")), *[(n + D("1.470")) / D("38.157") for n in range(-1, 37)])),
    ("mod(10.686*x,1.039)", q(lambda x: fmod(D("10.686") * x, D("1.039")), *[k * D("1.039") / D("10.686") for k in range(1, 11)])),
    # staircases of hundreds of steps, and regular steps that fool a panel and its halves alike
    ("floor(122*x)", mp.mpf("60.5")),
    ("floor(1000*x)", mp.mpf("499.5")),
    ("floor(199.534*x+1.983)", q(lambda x: mp.floor(D("199.534") * x + D("1.983")), *[(n - D("1.983")) / D("199.534") for n in range(2, 202)])),
    # sawtooths of hundreds of teeth: less the teeth's common slope, plateaus
    ("mod(1000*x,1)", mp.mpf("0.5")),
    ("mod(100*x,0.3)", (lambda a, b: (mp.floor(a / b) * b * b / 2 + (a - mp.floor(a / b) * b) ** 2 / 2) / a)(mp.mpf(100), D("0.3"))),
    # a zigzag of six kinks, whose levels less one slope change over runs: no sawtooth
    ("asin(sin(19.36*x))", q(lambda x: mp.asin(mp.sin(D("19.36") * x)), *[(mp.pi / 2 + k * mp.pi) / D("19.36") for k in range(0, 7)])),
    # cusps and kinks inside a panel, where the panel's two rules agree by chance
    ("sqrt(abs(x-0.478))", q(lambda x: mp.sqrt(abs(x - D("0.478"))), D("0.478"))),
    ("pow(abs(x-0.081),0.3)", q(lambda x: abs(x - D("0.081")) ** D("0.3"), D("0.081"))),
    ("asin(sin(7.15*x))", q(lambda x: mp.asin(mp.sin(D("7.15") * x)), *[(mp.pi / 2 + k * mp.pi) / D("7.15") for k in (0, 1)])),
    # kinks whose panels' rules agree about ten times better than either is right
    ("pow(e,(-16.64*abs(x-0.787)))", q(lambda x: E ** (-D("16.64") * abs(x - D("0.787"))), D("0.787"))),
    ("pow(e,(-23.230*abs(x-0.206)))", q(lambda x: E ** (-D("23.230") * abs(x - D("0.206"))), D("0.206"))),
    ("sin(28.510*abs(x-0.473))", q(lambda x: mp.sin(D("28.510") * abs(x - D("0.473"))), D("0.473"))),
    ("abs(pow(e,2.301*x)-8.2569)", q(lambda x: abs(E ** (D("2.301") * x) - D("8.2569")),
                                     mp.log(D("8.2569")) / (D("2.301") * mp.log(E)))),
    # a kink beside a smooth half, which only the kink's half shows
    ("sqrt(abs(x-0.32))-abs(sin(21.3*x))",
     q(lambda x: mp.sqrt(abs(x - D("0.32"))) - abs(mp.sin(D("21.3") * x)),
       *sorted([D("0.32")] + [k * mp.pi / D("21.3") for k in range(1, 7)]))),
    ("pow(e,x)*abs(sin(19.24*x))+abs(x-0.522)",
     q(lambda x: E ** x * abs(mp.sin(D("19.24") * x)) + abs(x - D("0.522")),
       *sorted([D("0.522")] + [k * mp.pi / D("19.24") for k in range(1, 7)]))),
    # oscillations with a kink, whose many panels' estimates come down to their rounding
    ("cos(274.28*x+0.63)*(sqrt(abs(x-0.244)))",
     q(lambda x: mp.cos(D("274.28") * x + D("0.63")) * mp.sqrt(abs(x - D("0.244"))),
       *sorted(set([D("0.244")] + [mp.mpf(k) / 128 for k in range(1, 128)])))),
    ("abs(x-0.360)*(sin(285.93*x+2.83))",
     q(lambda x: abs(x - D("0.360")) * mp.sin(D("285.93") * x + D("2.83")),
       *sorted(set([D("0.360")] + [mp.mpf(k) / 128 for k in range(1, 128)])))),
    # a peak 1e-20 wide at the start, whose early estimates leave their rounding in the sums
    ("acot(abs((x-1783)+7e+022*x))", mp.quad(lambda x: acot(abs((x - 1783) + D("7e22") * x)),
     [0, 1783 / (D("7e22") + 1), mp.mpf("1e-18"), mp.mpf("1e-12"), mp.mpf("1e-6"), 1])),
    ("pow(e,(-1000000*pow(x-0.3,2)))", q(lambda x: E ** (-1000000 * (x - D("0.3")) ** 2), D("0.29"), D("0.3"), D("0.31"))),
    ("0.000000001*abs(x-0.3)", D("0.000000001") * q(lambda x: abs(x - D("0.3")), D("0.3"))),
    # narrow peaks at an end point
    ("pow(x,10000)", 1 / mp.mpf(10001)),
    ("pow(x,100000)", 1 / mp.mpf(100001)),
    ("pow(x,1000000)", 1 / mp.mpf(1000001)),
    ("sqrt(x)*pow(x,50000)", 1 / mp.mpf("50001.5")),
    # arguments one C library reduces badly
    ("cos(1e+010)", mp.cos(D("1e10"))),
    ("cos(1e+022)", mp.cos(D("1e22"))),
    ("sin(1e+300)", mp.sin(D("1e300"))),
    # small and periodic
    ("pow(10,(-9))*sin(6.61*x)", D("1e-9") * (1 - mp.cos(D("6.61"))) / D("6.61")),
    ("pow(sin(16*π*x),2)", q(lambda x: mp.sin(16 * PI * x) ** 2, *[mp.mpf(k) / 16 for k in range(1, 16)])),
    ("abs(sin(16*π*x))", q(lambda x: abs(mp.sin(16 * PI * x)), *[mp.mpf(k) / 16 for k in range(1, 16)])),
    # oscillations whose estimates settle only at Romberg's last level
    ("sin(1500*x)", (1 - mp.cos(1500)) / 1500),
    ("cos(2500*x)", mp.sin(2500) / 2500),
    # smooth integrands keep their digits
    ("x*x", mp.mpf(1) / 3),
    ("sin(x)", 1 - mp.cos(1)),
    ("1/(1+x)", mp.log(2)),
    ("pow(e,x)", q(lambda x: E**x)),
    ("1/(1+x*x)", mp.atan(1)),
]

def check(header):
    """Every case's true text is the one the C++ table expects for it."""
    text = open(header, encoding="utf-8").read()
    missing = [(e, display(v)) for e, v in CASES
               if '"%s", "%s"}' % (e.replace("\\", "\\\\"), display(v)) not in text]
    for e, shown in missing:
        print("%s\t%s: not in %s" % (e, shown, header))
    return 1 if missing else 0


if __name__ == "__main__":
    if len(sys.argv) > 2 and sys.argv[1] == "--check":
        sys.exit(check(sys.argv[2]))
    for entry, value in CASES:
        print("%s\t%s" % (entry, display(value)))
