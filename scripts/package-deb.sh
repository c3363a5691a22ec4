#!/usr/bin/env bash
# Builds the Debian package (Release, Debian's hardening flags, no tests) with CPack and
# checks it: desktop-file-validate and appstreamcli on the files inside it, then lintian.
# Errors fail the script; warnings are listed. The package lands in the build folder,
# QALCOR_PACKAGE_DIR (default: build-package). QALCOR_JOBS sets the build's parallel jobs
# (default: the number of processors).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${QALCOR_PACKAGE_DIR:-$root/build-package}"
jobs="${QALCOR_JOBS:-$(nproc)}"
bash "$root/scripts/install-deps.sh" package

echo "== build (Release)"
# The flags a Debian package is built with, all hardening included (bindnow, PIE, ...).
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cppflags="$(dpkg-buildflags --get CPPFLAGS)"
cxxflags="$(dpkg-buildflags --get CXXFLAGS)"
ldflags="$(dpkg-buildflags --get LDFLAGS)"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DQALCOR_BUILD_TESTS=OFF -DQALCOR_BUILD_BENCH=OFF -DQALCOR_BUILD_GUI=ON \
      -DCMAKE_CXX_FLAGS="$cppflags $cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" >/dev/null
# Everything CPack's install step wants is built here, so that it builds nothing itself.
cmake --build "$build" -j "$jobs"

echo "== cpack"
rm -f "$build"/qalcor_*.deb
(cd "$build" && cpack -G DEB)
debs=("$build"/qalcor_*.deb)
if [[ ${#debs[@]} -ne 1 || ! -f "${debs[0]}" ]]; then
    echo "error: expected one qalcor_*.deb in $build" >&2
    exit 1
fi
deb="${debs[0]}"
dpkg-deb --info "$deb"
dpkg-deb --contents "$deb"

# The checks read the files as the package installs them.
tree="$(mktemp -d)"
trap 'rm -rf "$tree"' EXIT
dpkg-deb --extract "$deb" "$tree"

echo "== desktop-file-validate"
desktop-file-validate "$tree/usr/share/applications/qalcor.desktop"
echo "valid"

echo "== appstreamcli validate"
appstreamcli validate --no-net --explain "$tree"/usr/share/metainfo/*.metainfo.xml

echo "== lintian"
# Errors fail; warnings and notes are shown. Lintian warns when it runs as root, which
# the package build here does.
lintian --fail-on error --display-info --info "$deb"
echo "Package: $deb"
