#!/usr/bin/env bash
# Installs what building, running and testing need on Debian 12, and nothing when it is
# already there. Usage: install-deps.sh [run|test|package]
set -euo pipefail

profile="${1:-test}"
packages=(g++ cmake ninja-build pkg-config libgtest-dev libboost-dev
          qt6-base-dev libgl-dev qt6-qpa-plugins fonts-noto-cjk fontconfig
          qt6-translations-l10n)
if [[ "$profile" == test ]]; then
    packages+=(time python3-mpmath clang-format clang-tidy libbenchmark-dev libmuparser-dev clang-14
               libfuzzer-14-dev libclang-rt-14-dev llvm-14 xvfb dbus-x11
               g++-mingw-w64-x86-64-posix wine64 googletest)
fi
if [[ "$profile" == package ]]; then
    # dpkg-dev: dpkg-shlibdeps, which CPack runs for the package's Depends; the rest check
    # the package and its desktop files.
    packages+=(dpkg-dev desktop-file-utils appstream lintian)
fi

missing=()
for p in "${packages[@]}"; do
    status="$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)"
    [[ "$status" == "install ok installed" ]] || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing: ${missing[*]}"
as_root=()
if [[ "$(id -u)" -ne 0 ]]; then
    if command -v sudo >/dev/null; then
        as_root=(sudo)
    else
        echo "error: missing packages (${missing[*]}) and not root; run as root or install sudo" >&2
        exit 1
    fi
fi
export DEBIAN_FRONTEND=noninteractive
if ! "${as_root[@]}" apt-get update; then
    echo "error: apt-get update failed; check the network and /etc/apt/sources.list" >&2
    exit 1
fi
if ! "${as_root[@]}" apt-get install -y --no-install-recommends "${missing[@]}"; then
    echo "error: could not install: ${missing[*]}" >&2
    exit 1
fi
