#!/usr/bin/env bash
# Sets up, builds and runs every test of Ombry.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$here/tools/setup.sh"
"$here/tools/build.sh"
cd "$here/build"
ctest --output-on-failure --parallel "$(nproc)" --timeout 300
