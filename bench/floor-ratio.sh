#!/usr/bin/env bash
# Instructions per evaluation (callgrind, which load does not move) of typical entries,
# beside their floor and its stages. `kept` is the floor with Romberg's sums and level
# shapes added, computed by the engine's own code: no build can drop them without changing
# results, so for an integrand its ratio is a lower bound of `ratio`. Usage: floor-ratio.sh BUILD_DIR [ENTRY...]
set -euo pipefail
build="${1:-build-test}"
program="$build/bench/floor_stages"
per() {  # instructions of one repeat: runs with 201 and 1 repeats, difference / 200
    local runs=()
    for n in 201 1; do
        runs+=("$(valgrind --tool=callgrind --callgrind-out-file=/dev/null "$program" "$1" "$2" "$n" \
                  2>&1 >/dev/null | grep -o 'refs: *[0-9,]*' | tr -dc 0-9)")
    done
    echo $(( (runs[0] - runs[1]) / 200 ))
}
printf '%-24s %8s %8s %6s %6s | %6s %8s %8s %8s %8s\n' entry whole floor ratio kept scan \
       evaluate format rewrite check+compile
entries=("7" "1+2" "(1+2)*3-4/5" "1516.63" "sin(1)+cos(2)*sqrt(3)" "pow(2,10)-mod(7,3)"
         "log(2,8)+log(3,9)" "2e+003*5e-003" "x" "x*x" "sin(x)" "1/(1+x*x)" "sqrt(x)")
if [ $# -gt 1 ]; then entries=("${@:2}"); fi
for e in "${entries[@]}"; do
    w="$(per whole "$e")"; f="$(per floor "$e")"; k="$(per bookkept "$e")"
    printf '%-24s %8d %8d %6.2f %6.2f | %6d %8d %8d %8d %8d\n' "$e" "$w" "$f" \
        "$(awk "BEGIN {print $w/$f}")" "$(awk "BEGIN {print $k/$f}")" \
        "$(per scan "$e")" "$(per evaluate "$e")" \
        "$(per format "$e")" "$(per rewrite "$e")" "$(per check_compile "$e")"
done
