#!/usr/bin/env bash
# Configures and builds Ombry: tools/build.sh [BUILD_DIR [CMAKE_OPTION...]] (default: build/).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$here/build}"
shift $(($# > 0 ? 1 : 0))
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build "$build" --parallel "$(nproc)"
