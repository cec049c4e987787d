#!/usr/bin/env bash
# Sets up, builds and runs every test of Ombry, gate after gate, stopping at the first failure:
# set-up, build with -Werror, formatting, the test suite, the suite again under ASan+UBSan, fuzzing.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
jobs="${OMBRY_JOBS:-$(nproc)}"
fuzz_seconds="${OMBRY_FUZZ_SECONDS:-30}"
started=$SECONDS
times=()

gate() {
  local name="$1"
  shift
  local from=$SECONDS
  echo "=== $name"
  if ! "$@"; then
    echo "=== FAILED: $name (after $((SECONDS - started)) s)" >&2
    exit 1
  fi
  times+=("$(printf '%-15s %5d s' "$name" $((SECONDS - from)))")
  echo "=== $name passed in $((SECONDS - from)) s"
}

suite() {
  (cd "$1" && ctest --output-on-failure --parallel "$jobs" --timeout 300)
}

gate setup "$here/tools/setup.sh" --test
# The first build is the warning gate at -O2, without debug information: nothing reads it here, and
# it costs a third of the compile time and most of the link time.
gate build "$here/tools/build.sh" "$here/build" -DOMBRY_WERROR=ON -DOMBRY_SANITIZE=OFF \
  "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g0 -DNDEBUG"
gate format "$here/tools/format-check.sh"
gate tests suite "$here/build"
# The sanitizer build leaves the benchmarks out (the first build compiles them), is unoptimised
# with line tables only and compiles the libraries and the suites as unity batches: a third of the
# compile time, and the sanitizers see just as much (the first build compiles every file on its
# own). Warnings
# are the first build's gate: gcc's instrumentation gives false maybe-uninitialized warnings here.
gate sanitize-build "$here/tools/build.sh" "$here/build-sanitize" -DOMBRY_SANITIZE=ON -DOMBRY_BENCH=OFF \
  -DOMBRY_WERROR=OFF -DOMBRY_UNITY=ON -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1
gate sanitize suite "$here/build-sanitize"
gate fuzz "$here/fuzz/run.sh" "$fuzz_seconds"

printf '%s\n' "${times[@]}"
echo "All gates passed in $((SECONDS - started)) s."
