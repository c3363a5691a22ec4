#!/usr/bin/env python3
"""Generates constant entries (one function of random literals, or two literals and an
operator), runs them through qalcor-eval and compares each result with mpmath at 60 digits,
the literals taken as their nearest doubles. A result passes when it equals the true
display text or lies one unit of its 13th digit from it; "Error" passes only where the
true value is undefined or not finite as a double. Sums, differences, products, quotients,
remainders and whole powers of two literals are worked out exactly on the decimals typed:
for them the value of the decimals themselves passes too.
Usage: differential.py [--emulator PROGRAM] QALCOR_EVAL [COUNT] [SEED]
(the emulator runs a cross-built evaluator, e.g. wine64 for the Windows one)"""
import math
from fractions import Fraction
import random
import subprocess
import sys

import mpmath as mp

from true_digits import display

mp.mp.dps = 60
LARGEST = mp.mpf(sys.float_info.max)


def literal(rng):
    """A decimal literal as people type them, with the double it reads as."""
    digits = "".join(rng.choice("0123456789") for _ in range(rng.randint(1, 17)))
    point = rng.randint(0, len(digits))
    text = (digits[:point] + "." + digits[point:]) if rng.random() < 0.7 else digits
    text = text.lstrip("0") or "0"
    if text.startswith("."):
        text = "0" + text
    if rng.random() < 0.2:
        text += "e%s%03d" % (rng.choice("+-"), rng.randint(0, 40))
    value = float(text)
    if rng.random() < 0.3 and value != 0:
        return "(-%s)" % text, -value
    return text, value


def undefined():
    raise ValueError


def acot(v):
    return mp.acot(v) if v >= 0 else mp.pi + mp.acot(v)


def cot(v):
    t = mp.tan(v)
    return undefined() if t == 0 else 1 / t


def fmod(a, b):
    """Exact, in rationals: the quotient of huge by tiny values has hundreds of digits."""
    if b == 0:
        undefined()
    fa, fb = Fraction(float(a)), Fraction(float(b))
    q = fa / fb
    whole = math.floor(q) if q >= 0 else math.ceil(q)
    r = fa - whole * fb
    return mp.mpf(r.numerator) / r.denominator


def power(a, b):
    if a == 0 and b < 0:
        undefined()
    if a < 0 and b != int(b):
        undefined()
    return mp.power(a, b)


def domain(check, f):
    return lambda v: f(v) if check(v) else undefined()


UNARY = {
    "sin": mp.sin, "cos": mp.cos, "tan": mp.tan, "cot": cot, "atan": mp.atan, "acot": acot,
    "asin": domain(lambda v: -1 <= v <= 1, mp.asin),
    "acos": domain(lambda v: -1 <= v <= 1, mp.acos),
    "sinh": mp.sinh, "cosh": mp.cosh, "tanh": mp.tanh, "abs": abs, "floor": mp.floor,
    "sqrt": domain(lambda v: v >= 0, mp.sqrt),
    "ln": domain(lambda v: v > 0, mp.ln),
}


def logarithm(base, v):
    if base <= 0 or v <= 0 or base == 1:
        undefined()
    return mp.ln(v) / mp.ln(base)


def root(a, b):
    """The b-th root of a: real for a negative a only where b is an odd integer."""
    if b == 0 or (a == 0 and b < 0):
        undefined()
    if a < 0:
        if b != int(b) or int(b) % 2 == 0:
            undefined()
        return -mp.power(-a, 1 / b)
    return mp.power(a, 1 / b)


BINARY = {"pow": power, "mod": fmod, "log": logarithm, "sq": root}
OPERATORS = {"+": lambda a, b: a + b, "-": lambda a, b: a - b, "*": lambda a, b: a * b,
             "/": lambda a, b: undefined() if b == 0 else a / b}


def decimal(text):
    """The literal as the decimal typed."""
    return Fraction(text.strip("()"))


def exact_remainder(a, b):
    if b == 0:
        undefined()
    q = a / b
    return a - (math.floor(q) if q >= 0 else math.ceil(q)) * b


def exact_power(a, b):
    if b.denominator != 1 or not 1 <= b <= 64:
        raise ValueError
    return a ** int(b)


EXACT = {"mod": exact_remainder, "pow": exact_power, "+": lambda a, b: a + b,
         "-": lambda a, b: a - b, "*": lambda a, b: a * b,
         "/": lambda a, b: undefined() if b == 0 else a / b}


def on_decimals(name, ta, tb):
    """The value of the decimals typed, where the engine may work it out exactly."""
    def compute():
        value = EXACT[name](decimal(ta), decimal(tb))
        return mp.mpf(value.numerator) / value.denominator
    return compute if name in EXACT else None


def entry(rng):
    kind = rng.random()
    (ta, a), (tb, b) = literal(rng), literal(rng)
    if kind < 0.6:
        name = rng.choice(sorted(UNARY))
        return "%s(%s)" % (name, ta), lambda: UNARY[name](mp.mpf(a)), None
    if kind < 0.8:
        name = rng.choice(sorted(BINARY))
        return ("%s(%s,%s)" % (name, ta, tb), lambda: BINARY[name](mp.mpf(a), mp.mpf(b)),
                on_decimals(name, ta, tb))
    op = rng.choice(sorted(OPERATORS))
    return ("%s%s%s" % (ta, op, tb), lambda: OPERATORS[op](mp.mpf(a), mp.mpf(b)),
            on_decimals(op, ta, tb))


def expected(compute):
    try:
        v = compute()
    except (ValueError, ZeroDivisionError):
        return None
    if not mp.isfinite(v) or abs(v) > LARGEST:
        return None
    return v


def acceptable(shown, v):
    if v is None:
        return shown == "Error"
    if abs(v) < mp.mpf(2) ** -1075:
        return shown in ("0", "Error")  # below the smallest double: underflow to zero
    if shown == "Error":
        return False
    if display(v) == shown:
        return True
    # one unit of the 13th digit either way
    try:
        got = mp.mpf(shown.replace("e+", "e").replace("e-", "e-"))
    except ValueError:
        return False
    if v == 0:
        return abs(got) < mp.mpf("1e-300")
    unit = mp.mpf(10) ** (mp.floor(mp.log10(abs(v))) - 12)
    return abs(got - v) <= 1.5 * unit


def evaluate(command, entries):
    """What the evaluator shows for each entry, one line each."""
    text = "".join(e + "\n" for e in entries)
    return subprocess.run(command, input=text.encode(), capture_output=True,
                          check=True).stdout.decode().split("\n")[:len(entries)]


def main():
    args = sys.argv[1:]
    command = []
    if args[:1] == ["--emulator"]:
        command, args = [args[1]], args[2:]
    command.append(args[0])
    count = int(args[1]) if len(args) > 1 else 2000
    rng = random.Random(int(args[2]) if len(args) > 2 else 20261212)
    cases = [entry(rng) for _ in range(count)]
    shown = evaluate(command, [e for e, _, _ in cases])
    bad = [(e, s, expected(c)) for (e, c, d), s in zip(cases, shown)
           if not acceptable(s, expected(c)) and not (d and acceptable(s, expected(d)))]
    for e, s, v in bad[:40]:
        print("%s\tshown %s\ttrue %s" % (e, s, "Error" if v is None else display(v)))
    print("%d of %d entries wrong" % (len(bad), count))
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
