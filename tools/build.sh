#!/usr/bin/env bash
# Configures and builds Ombry: tools/build.sh [BUILD_DIR [CMAKE_OPTION... | --target NAME...]]
# (default: build/, every target). OMBRY_JOBS=N limits the compile jobs (default: one per core).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$here/build}"
shift $(($# > 0 ? 1 : 0))
jobs="${OMBRY_JOBS:-$(nproc)}"
if ! [[ "$jobs" =~ ^[1-9][0-9]*$ ]]; then
  echo "OMBRY_JOBS takes a number of jobs, not '$jobs'" >&2
  exit 1
fi
options=()
targets=()
while [ $# -gt 0 ]; do
  if [ "$1" = "--target" ] && [ $# -gt 1 ]; then
    targets+=("$2")
    shift 2
  else
    options+=("$1")
    shift
  fi
done
# The flags are given each time, so that a build without options is the usual one again after the
# test command's build without debug information.
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g -DNDEBUG" ${options[@]+"${options[@]}"} >/dev/null
cmake --build "$build" --parallel "$jobs" ${targets[@]+--target "${targets[@]}"}
