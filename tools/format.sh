#!/usr/bin/env bash
# Formats the sources with the project's .clang-format (clang-format 14, Debian's clang-format package).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
command -v clang-format >/dev/null || { echo "install clang-format first: sudo apt-get install clang-format" >&2; exit 1; }
find "$here/src" "$here/tests" "$here/fuzz" "$here/bench" -name '*.cpp' -o -name '*.h' | xargs clang-format -i
