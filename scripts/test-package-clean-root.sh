#!/usr/bin/env bash
# Installs the package into a fresh minimal Debian 12 root (debootstrap --variant=minbase)
# with apt-get and no recommended packages, and checks there that the package brings all
# it needs: qalcor-eval answers (ASCII and full-width input), `qalcor --version` answers
# without a display, the window starts offscreen and lasts until it is stopped, the
# window's Chinese text font resolves to a CJK font, and fontconfig lists one.
# Needs root and the network to the Debian mirror; takes minutes, so scripts/test.sh
# does not run it.
# Usage: test-package-clean-root.sh [qalcor_*.deb]  (default: the one in build-package,
# made by scripts/package-deb.sh). QALCOR_DEBIAN_MIRROR overrides the mirror;
# QALCOR_KEEP_ROOT=1 keeps the root for a look afterwards.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
mirror="${QALCOR_DEBIAN_MIRROR:-http://deb.debian.org/debian}"

deb="${1:-}"
if [[ -z "$deb" ]]; then
    debs=("$root"/build-package/qalcor_*.deb)
    deb="${debs[0]}"
fi
if [[ ! -f "$deb" ]]; then
    echo "error: no package at '$deb'; build one with scripts/package-deb.sh" >&2
    exit 1
fi
if [[ "$(id -u)" -ne 0 ]]; then
    echo "error: debootstrap and chroot need root" >&2
    exit 1
fi
if ! command -v debootstrap >/dev/null; then
    apt-get update && DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends debootstrap
fi

started=$SECONDS
lap=$SECONDS
stage() {
    echo "   ($((SECONDS - lap)) s)"
    lap=$SECONDS
    echo "== $*"
}

target="$(mktemp -d "${TMPDIR:-/var/tmp}/qalcor-clean-root.XXXXXX")"
chmod 755 "$target"  # the root's "/": users inside (apt's _apt) must reach it
cleanup() {
    local status=$?
    if mountpoint -q "$target/proc"; then umount "$target/proc" || umount -l "$target/proc"; fi
    # Never delete through a mount that is still there.
    if findmnt -rn -o TARGET | grep -q "^$target/"; then
        echo "warning: something is still mounted under $target; left in place" >&2
    elif [[ "${QALCOR_KEEP_ROOT:-0}" == 1 ]]; then
        echo "root kept at $target"
    else
        rm -rf --one-file-system "$target"
    fi
    rm -f "$target".*.log
    echo "total: $((SECONDS - started)) s"
    exit "$status"
}
trap cleanup EXIT

echo "== debootstrap --variant=minbase bookworm ($mirror)"
debootstrap --variant=minbase bookworm "$target" "$mirror" >"$target.debootstrap.log" 2>&1 || {
    tail -20 "$target.debootstrap.log" >&2
    exit 1
}
mount -t proc proc "$target/proc"
cp /etc/resolv.conf "$target/etc/resolv.conf"
cp "$deb" "$target/tmp/"
name="$(basename "$deb")"

# Runs a command inside the root with a plain environment and no display.
in_root() {
    chroot "$target" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root \
        LANG=C.UTF-8 DEBIAN_FRONTEND=noninteractive "$@"
}
expect() {  # expect WHAT WANTED GOT
    if [[ "$3" != "$2" ]]; then
        echo "FAIL: $1: expected '$2', got '$3'" >&2
        exit 1
    fi
    echo "ok: $1: $3"
}

stage "apt-get install --no-install-recommends ./$name"
in_root apt-get update -q >/dev/null
if ! in_root sh -c "cd /tmp && apt-get install -y -q --no-install-recommends ./$name" \
        >"$target.apt.log" 2>&1; then
    cat "$target.apt.log" >&2
    exit 1
fi
grep -E 'newly installed' "$target.apt.log"
in_root dpkg -s qalcor | grep -E '^(Status|Version|Depends):'

stage "qalcor-eval"
expect "qalcor-eval --version" "qalcor-eval 1.0" "$(in_root qalcor-eval --version)"
expect "echo 1+2 | qalcor-eval" "3" "$(echo 1+2 | in_root qalcor-eval)"
# Full-width input goes through the GBK conversion, which needs glibc's gconv modules.
expect "full-width （1＋2）×3" "9" "$(echo '（1＋2）×3' | in_root qalcor-eval)"
expect "integral of x*x" "0.3333333333333" "$(echo 'x*x' | in_root qalcor-eval)"

stage "qalcor"
expect "qalcor --version (no display)" "qalcor 1.0" "$(in_root qalcor --version)"
expect "qalcor --version (offscreen)" "qalcor 1.0" \
    "$(in_root QT_QPA_PLATFORM=offscreen qalcor --version)"
for f in /usr/share/applications/qalcor.desktop /usr/share/icons/hicolor/scalable/apps/qalcor.svg \
         /usr/share/icons/hicolor/48x48/apps/qalcor.png /usr/share/man/man1/qalcor.1.gz \
         /usr/share/doc/qalcor/copyright; do
    [[ -f "$target$f" ]] || { echo "FAIL: $f is not installed" >&2; exit 1; }
done
echo "ok: desktop entry, icons, manual page and copyright installed"

# The window under the offscreen platform: it must still be running when the timeout
# stops it (status 124), not have crashed or quit. Qt's font matching is logged to see
# which family the window's Chinese text gets.
set +e
in_root QT_QPA_PLATFORM=offscreen QT_LOGGING_RULES='qt.text.font.match=true' \
    timeout 5 qalcor >"$target.qalcor.log" 2>&1
status=$?
set -e
if [[ $status -ne 124 ]]; then
    echo "FAIL: qalcor ended with status $status before the timeout:" >&2
    grep -v '^qt.text.font\|^ ' "$target.qalcor.log" >&2 || true
    exit 1
fi
echo "ok: the window ran offscreen for 5 s until stopped"
cjk="$(awk '/looking for best foundry for family .(Noto Sans CJK SC|WenQuanYi Zen Hei)./ {
                family = $0; sub(/.*family ./, "", family); sub(/. \[.*/, "", family); want = 1; next }
            /request:/ { want = 0 }
            want && /found a match/ { print family; exit }' "$target.qalcor.log")"
echo "   other messages: $(grep -v '^qt.text.font\|^ \|^$' "$target.qalcor.log" | tr '\n' ' ')"
if [[ -z "$cjk" ]]; then
    echo "FAIL: the window's Chinese text found no CJK font" >&2
    exit 1
fi
echo "ok: the window's Chinese text is drawn with $cjk"

stage "fonts (fontconfig's tools installed only for this listing)"
in_root apt-get install -y -q --no-install-recommends fontconfig >/dev/null
matched="$(in_root fc-match 'Noto Sans CJK SC')"
echo "fc-match 'Noto Sans CJK SC': $matched"
chinese="$(in_root fc-list :lang=zh family | sort)"
echo "fc-list :lang=zh:"
echo "$chinese" | sed 's/^/   /'
if [[ -z "$chinese" ]]; then
    echo "FAIL: no font for Chinese" >&2
    exit 1
fi
stage "all checks passed"
