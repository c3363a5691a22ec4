#!/usr/bin/env bash
# Whole-process CPU time (user + system) of qalcor-eval and of the muparser reference
# program on the same 200,000 typical lines, alternated, median of N runs each; and the
# instruction counts under callgrind. Usage: terminal-vs-muparser.sh BUILD_DIR [RUNS]
set -euo pipefail
build="${1:-build-test}"
runs="${2:-5}"
lines="$(mktemp)"
trap 'rm -f "$lines"' EXIT
python3 - "$lines" <<'PY'
import random, sys
rng = random.Random(1)
forms = ["{a}+{b}", "{a}*{b}-{c}", "({a}+{b})*{c}/{d}", "sin({a})+cos({b})", "sqrt({a})*{b}",
         "pow({a},2)-{b}", "{a}/{b}+{c}*{d}-{a}", "ANS*{a}+{b}", "abs({a}-{b})*{c}"]
with open(sys.argv[1], "w") as f:
    for i in range(200000):
        v = {k: "%.*f" % (rng.randint(0, 3), rng.uniform(0.5, 999)) for k in "abcd"}
        f.write(rng.choice(forms).format(**v) + "\n")
PY
cpu() {  # user+system seconds of one run
    /usr/bin/time -f "%U %S" "$@" < "$lines" > /dev/null 2> >(tail -1 | awk '{print $1+$2}' > /tmp/cpu.$$)
    wait; cat /tmp/cpu.$$
}
ours=(); theirs=()
for _ in $(seq "$runs"); do
    ours+=("$(cpu "$build/tools/qalcor-eval")")
    theirs+=("$(cpu "$build/bench/muparser_lines")")
done
median() { printf '%s\n' "$@" | sort -g | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
o="$(median "${ours[@]}")"; t="$(median "${theirs[@]}")"
echo "CPU seconds (median of $runs): qalcor-eval $o, muparser program $t, ratio $(awk "BEGIN {print $o/$t}")"
if command -v valgrind >/dev/null; then
    head -20000 "$lines" > "$lines.20k"
    count() { valgrind --tool=callgrind --callgrind-out-file=/dev/null "$@" < "$lines.20k" 2>&1 >/dev/null |
              grep -o 'refs: *[0-9,]*' | tr -dc 0-9; }
    oi="$(count "$build/tools/qalcor-eval")"; ti="$(count "$build/bench/muparser_lines")"
    echo "instructions on 20,000 lines: qalcor-eval $oi, muparser program $ti, ratio $(awk "BEGIN {print $oi/$ti}")"
    rm -f "$lines.20k"
fi
