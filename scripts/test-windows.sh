#!/usr/bin/env bash
# Cross-builds the Qt-free layers, qalcor-eval.exe and the core tests for Windows with
# MinGW-w64 (static runtime) and runs them under Wine, the terminal evaluator's process
# tests and the mpmath comparison included; then the same 3,000 generated entries go through
# the Linux and the Windows evaluator, which must show the same text for each.
# Usage: test-windows.sh [LINUX_BUILD_DIR]   (default build-test, which must hold qalcor-eval)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
linux_build="$(cd "${1:-$root/build-test}" && pwd)"
build="$root/build-windows"

wine="$(command -v wine64 || echo /usr/lib/wine/wine64)"
wineserver="$(command -v wineserver || echo /usr/lib/wine/wineserver)"
[[ -x "$wine" && -x "$wineserver" ]] || { echo "wine64 is missing (scripts/install-deps.sh test)" >&2; exit 1; }

rm -rf "$build"
mkdir -p "$build/boost"
# Boost.Math is header-only: the cross compiler gets Debian's headers and nothing else of
# /usr/include.
ln -s /usr/include/boost "$build/boost/boost"

# A prefix of our own, no prompts for Mono or Gecko, and one wine server kept running for
# all the test processes, so that each starts in milliseconds rather than seconds.
export WINEPREFIX="$build/wineprefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export LANG=C.UTF-8
mkdir -p "$WINEPREFIX"
"$wineserver" -p
trap '"$wineserver" -k 2>/dev/null || true' EXIT
"$wine" wineboot --init >/dev/null 2>&1 || true

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
      -DCMAKE_BUILD_TYPE=Release -DQALCOR_BUILD_GUI=OFF -DQALCOR_WERROR=ON \
      -DBoost_INCLUDE_DIR="$build/boost" -DQALCOR_HOST_EVAL="$linux_build/tools/qalcor-eval"
cmake --build "$build" -j "$(nproc)"
# A test whose Wine process fails to start is tried once more; a real failure fails twice.
ctest --test-dir "$build" --output-on-failure -j "$(nproc)" --repeat until-pass:2
