#!/usr/bin/env bash
# After the screenshot runs, every picture the help page beside the program shows is there.
# usage: help_pictures.sh HELP_PAGE
set -euo pipefail
page=$1
dir=$(dirname "$page")
count=0 missing=0
while read -r src; do
  count=$((count + 1))
  if [[ ! -s "$dir/$src" ]]; then
    echo "missing: $dir/$src" >&2
    missing=$((missing + 1))
  fi
done < <(grep -o 'src="[^"]*"' "$page" | sed 's/^src="//; s/"$//' | sort -u)
echo "$count pictures, $missing missing"
[[ $count -gt 0 && $missing -eq 0 ]]
