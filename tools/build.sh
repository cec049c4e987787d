#!/usr/bin/env bash
# Configures and builds Ombry: tools/build.sh [BUILD_DIR [CMAKE_OPTION...]] (default: build/).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$here/build}"
shift $(($# > 0 ? 1 : 0))
# The flags are given each time, so that a build without options is the usual one again after the
# test command's build without debug information.
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g -DNDEBUG" "$@" >/dev/null
cmake --build "$build" --parallel "$(nproc)"
