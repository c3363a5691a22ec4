#!/usr/bin/env python3
"""Runs the same generated entries through two evaluators (the Linux one and the Windows
one under Wine) and fails on any line where they differ: constants of every function,
integrands over every function and magnitude, trigonometric arguments up to 1e+308, and
typed forms the codec must read alike.
Usage: platforms_agree.py FIRST_EVAL SECOND_EVAL [--emulator PROGRAM] [COUNT] [SEED]
(the emulator runs the second one)"""
import random
import sys

from differential import BINARY, UNARY, entry, evaluate

MAGNITUDES = ["1e-308", "1e-100", "1e-020", "0.001", "0.5", "3", "1e+005", "1e+010",
              "1e+015", "1e+022", "1e+100", "1e+300"]
TYPED = ["（1＋2）×3", "2²", "¹+¹", "１２÷４", "3。5*2", "2−1", "sin（π／6）", "半径", "1 2",
         "log(2,8)+log(3,log(2,512))", "var_a²", "2e+003*5e-003", "ANS*2", "1.#INF", "-1.#IND"]


def integrand(rng):
    name = rng.choice(sorted(UNARY) + sorted(BINARY))
    scale = rng.choice(MAGNITUDES)
    inner = rng.choice(["x*%s" % scale, "x+%s" % scale, "x", "%s/(x+0.5)" % scale])
    if name in BINARY:
        return "%s(%s,%s)" % (name, inner, rng.choice(MAGNITUDES + ["x", "0.3"]))
    return "%s(%s)" % (name, inner)


def trigonometric(rng):
    digits = "".join(rng.choice("0123456789") for _ in range(rng.randint(1, 17)))
    exponent = rng.randint(0, 308)
    return "%s(%s.%se+%03d)" % (rng.choice(["sin", "cos", "tan", "cot"]), digits[0],
                                digits[1:] or "0", exponent)


def main():
    args = sys.argv[1:]
    first, second = [args[0]], [args[1]]
    args = args[2:]
    if args[:1] == ["--emulator"]:
        second, args = [args[1]] + second, args[2:]
    count = int(args[0]) if args else 3000
    rng = random.Random(int(args[1]) if len(args) > 1 else 936)
    entries = list(TYPED)
    while len(entries) < count:
        kind = rng.random()
        if kind < 0.5:
            entries.append(entry(rng)[0])
        elif kind < 0.8:
            entries.append(integrand(rng))
        else:
            entries.append(trigonometric(rng))
    a, b = evaluate(first, entries), evaluate(second, entries)
    differ = [(e, x, y) for e, x, y in zip(entries, a, b) if x != y]
    for e, x, y in differ[:40]:
        print("%s\t%s\t%s" % (e, x, y))
    print("%d of %d entries differ" % (len(differ), len(entries)))
    return 1 if differ or len(a) != len(b) else 0


if __name__ == "__main__":
    sys.exit(main())
