#!/usr/bin/env bash
# Renders res/ombry.svg into the PNG icons of the hicolor sizes under res/icons/ (committed, so that a
# build needs no SVG renderer). Run it after editing the SVG; rsvg-convert is in librsvg2-bin.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
for size in 16 22 24 32 48 64 128 256; do
  out="$here/res/icons/${size}x${size}/ombry.png"
  mkdir -p "$(dirname "$out")"
  rsvg-convert --width "$size" --height "$size" --output "$out" "$here/res/ombry.svg"
done
