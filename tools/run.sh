#!/usr/bin/env bash
# Sets up, builds and starts Ombry on a data folder (default: the current folder). Only the program
# and ombry-cli are built, not the tests and benchmarks; OMBRY_JOBS=N limits the compile jobs.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
data="$(pwd)"
if [ $# -gt 0 ]; then
  mkdir -p "$1"
  data="$(cd "$1" && pwd)"
fi
"$here/tools/setup.sh"
"$here/tools/build.sh" "$here/build" --target ombry --target ombry-cli
exec "$here/build/bin/ombry" "$data"
