#!/usr/bin/env bash
# Draws icons/qalcor.svg at 16, 32, 48, 64, 128 and 256 pixels into icons/qalcor-SIZE.png,
# the files the program embeds, and packs them into icons/qalcor.ico for the Windows .exe. Run after changing the SVG; needs rsvg-convert
# (Debian's librsvg2-bin), which it installs when missing.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
if ! command -v rsvg-convert >/dev/null; then
    apt-get update && DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends librsvg2-bin
fi
for size in 16 32 48 64 128 256; do
    rsvg-convert -w "$size" -h "$size" "$root/icons/qalcor.svg" -o "$root/icons/qalcor-$size.png"
done
python3 "$root/scripts/make-ico.py" "$root/icons/qalcor.ico" \
    "$root"/icons/qalcor-{16,32,48,64,128,256}.png
echo "Wrote $root/icons/qalcor-{16,32,48,64,128,256}.png and $root/icons/qalcor.ico"
