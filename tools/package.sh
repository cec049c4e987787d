#!/usr/bin/env bash
# Builds the program and ombry-cli and makes the Debian package of them:
# tools/package.sh [BUILD_DIR [OUT_DIR]] (default build/ and BUILD_DIR/package); prints its path.
# OMBRY_JOBS=N limits the compile jobs.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$here/build}"
out="${2:-$build/package}"
"$here/tools/setup.sh" --package
"$here/tools/build.sh" "$build" --target ombry --target ombry-cli >&2
"$here/tools/make-deb.sh" "$build" "$out"
