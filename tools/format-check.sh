#!/usr/bin/env bash
# Fails, naming each file, when a source under src tests fuzz bench is not formatted as
# .clang-format says (tools/format.sh formats them).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
command -v clang-format >/dev/null || { echo "install clang-format first: sudo apt-get install clang-format" >&2; exit 1; }
cd "$here"
# One clang-format for many files (starting one per file takes longer than the check itself); each
# place that needs formatting is a line "FILE:LINE:COLUMN: error: ..." on stderr.
status=0
report="$(find src tests fuzz bench -type f \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z |
          xargs -0 -n 100 clang-format --dry-run --Werror 2>&1 >/dev/null)" || status=$?
if [ "$status" -ne 0 ]; then
  unformatted="$(grep -oE '^[^:]+\.(cpp|h):[0-9]+:[0-9]+: error' <<<"$report" | cut -d: -f1 | sort -u || true)"
  if [ -z "$unformatted" ]; then
    echo "clang-format failed:" >&2
    echo "$report" >&2
    exit 1
  fi
  echo "not formatted (run tools/format.sh):" >&2
  sed 's/^/  /' <<<"$unformatted" >&2
  exit 1
fi
echo "every source is formatted"
