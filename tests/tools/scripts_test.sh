#!/usr/bin/env bash
# The start-up command builds only the program and ombry-cli, and every build honours OMBRY_JOBS:
# tools/run.sh and tools/build.sh run over a stand-in cmake, set-up and program that say what they
# were asked. Usage: scripts_test.sh REPO WORK_DIR
set -euo pipefail
repo="$1"
work="$2"
rm -rf "$work"
mkdir -p "$work/bin" "$work/repo/tools" "$work/repo/build/bin"
cp "$repo/tools/run.sh" "$repo/tools/build.sh" "$work/repo/tools/"
printf '#!/usr/bin/env bash\nexit 0\n' >"$work/repo/tools/setup.sh"
printf '#!/usr/bin/env bash\necho "$*" >>"%s/cmake.log"\n' "$work" >"$work/bin/cmake"
printf '#!/usr/bin/env bash\necho "$*" >"%s/ombry.ran"\n' "$work" >"$work/repo/build/bin/ombry"
chmod +x "$work/repo/tools/setup.sh" "$work/bin/cmake" "$work/repo/build/bin/ombry"
failed=0
expect() { # WHAT EXPECTED ACTUAL
  if [ "$2" != "$3" ]; then
    echo "FAIL: $1" >&2
    echo "  expected: $2" >&2
    echo "  actual:   $3" >&2
    failed=1
  fi
}

PATH="$work/bin:$PATH" OMBRY_JOBS=3 "$work/repo/tools/run.sh" "$work/data"
expect "run.sh builds the program and ombry-cli with OMBRY_JOBS jobs" \
  "--build $work/repo/build --parallel 3 --target ombry ombry-cli" "$(sed -n 2p "$work/cmake.log")"
expect "run.sh starts the program on the data folder, created" "$work/data" "$([ -d "$work/data" ] && echo "$work/data")"
expect "run.sh hands the data folder to the program" "$work/data" "$(cat "$work/ombry.ran")"

rm -f "$work/cmake.log"
PATH="$work/bin:$PATH" OMBRY_JOBS= "$work/repo/tools/build.sh" "$work/other" -DOMBRY_WERROR=ON
expect "build.sh builds everything, with a job per core by default" \
  "--build $work/other --parallel $(nproc)" "$(sed -n 2p "$work/cmake.log")"
expect "build.sh hands its options to cmake" "-DOMBRY_WERROR=ON" "$(sed -n 1p "$work/cmake.log" | grep -o -- '-DOMBRY_WERROR=ON')"

if PATH="$work/bin:$PATH" OMBRY_JOBS=many "$work/repo/tools/build.sh" "$work/other" 2>"$work/err"; then
  expect "build.sh refuses OMBRY_JOBS that is not a number" "exit 1" "exit 0"
fi
exit $failed
