#!/usr/bin/env bash
# Makes the Debian package of an already built BUILD_DIR into OUT_DIR and prints its path:
# tools/make-deb.sh BUILD_DIR OUT_DIR (tools/package.sh builds first; the package test calls this).
set -euo pipefail
build="$1"
out="$2"
rm -rf "$out"
mkdir -p "$out"
(cd "$build" && cpack -G DEB -B "$out" >"$out/cpack.log" 2>&1) || {
  cat "$out/cpack.log" >&2
  exit 1
}
rm -rf "$out/_CPack_Packages"
ls "$out"/*.deb
