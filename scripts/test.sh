#!/usr/bin/env bash
# Builds everything from scratch and runs every test: the normal build, the Windows build
# of the Qt-free part under Wine, the same suite under AddressSanitizer and
# UndefinedBehaviorSanitizer, and a short run of each fuzzer.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/scripts/install-deps.sh" test
export QT_QPA_PLATFORM=offscreen
jobs="$(nproc)"

echo "== format"
sources=()
while IFS= read -r -d '' f; do sources+=("$f"); done < <(
    find "$root/src" "$root/tools" "$root/tests" "$root/bench" "$root/fuzz" \
         \( -name '*.cpp' -o -name '*.h' \) -print0)
clang-format --dry-run --Werror "${sources[@]}"

echo "== normal build (warnings are errors)"
rm -rf "$root/build-test"
cmake -S "$root" -B "$root/build-test" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DQALCOR_WERROR=ON -DQALCOR_BUILD_BENCH=ON
cmake --build "$root/build-test" -j "$jobs"
ctest --test-dir "$root/build-test" --output-on-failure -j "$jobs"

echo "== Windows build under Wine (the Qt-free part), and the same digits as on Linux"
bash "$root/scripts/test-windows.sh" "$root/build-test"

echo "== clang-tidy (every layer, the terminal evaluator, the tests and the benchmarks)"
run-clang-tidy -p "$root/build-test" -j "$jobs" -quiet -extra-arg=-Wno-unknown-warning-option \
    "$root/src/(text|engine|variables|entry|handlers|startup|gui)/.*\.cpp$" \
    "$root/tools/.*\.cpp$" "$root/bench/.*\.cpp$" "$root/tests/.*\.cpp$" \
    > "$root/build-test/clang-tidy.log" 2>&1 || { cat "$root/build-test/clang-tidy.log"; exit 1; }

echo "== sanitizer build"
rm -rf "$root/build-asan"
cmake -S "$root" -B "$root/build-asan" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQALCOR_SANITIZE=ON \
      -DQALCOR_WERROR=ON
cmake --build "$root/build-asan" -j "$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
    LSAN_OPTIONS=suppressions="$root/tests/lsan.supp" \
    ctest --test-dir "$root/build-asan" --output-on-failure -j "$jobs"

if [[ -x "$root/fuzz/run-fuzzers.sh" || -f "$root/fuzz/run-fuzzers.sh" ]]; then
    echo "== fuzz smoke"
    bash "$root/fuzz/run-fuzzers.sh" "${QALCOR_FUZZ_SECONDS:-20}"
fi
echo "All tests passed."
