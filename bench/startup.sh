#!/usr/bin/env bash
# Start-up under a real X server: from exec to the first window mapped, for an empty Qt main window,
# a window of the board's widgets without data, the program on a fresh folder and the program on the
# large folder, taken in turn RUNS times (default 10); prints the medians and their ratios to the
# empty window.
# Usage: bench/startup.sh [BUILD_DIR [RUNS]]. Needs Xvfb and libx11-dev (Debian packages), and runs
# in a message bus session of its own with dbus-run-session where there is none; the build must hold
# bin/ombry, bin/ombry-cli, bin/bench_empty_window and bin/bench_board_like_window.
set -euo pipefail
# A desktop session has a message bus, which Qt's accessibility joins at start; without one both
# programs would wait for Qt's attempt to start a bus instead.
if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ] && command -v dbus-run-session >/dev/null; then
  exec dbus-run-session -- "$0" "$@"
fi
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$(cd "${1:-$here/build}" && pwd)"
runs="${2:-10}"
program="$build/bin/ombry"
cli="$build/bin/ombry-cli"
empty="$build/bin/bench_empty_window"
like="$build/bin/bench_board_like_window"
for f in "$program" "$cli" "$empty" "$like"; do
  [ -x "$f" ] || { echo "startup.sh: build ombry, ombry-cli and the bench_*_window yardsticks first ($f)" >&2; exit 1; }
done
work="$(mktemp -d)"
xvfb_pid=""
cleanup() {
  [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
cc -O2 -o "$work/map_time" "$here/bench/startup/map_time.c" -lX11

display=""
for n in $(seq 90 130); do
  if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then
    display=":$n"
    break
  fi
done
[ -n "$display" ] || { echo "startup.sh: no free display number" >&2; exit 1; }
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
export DISPLAY="$display"
for _ in $(seq 50); do
  [ -e "/tmp/.X11-unix/X${display#:}" ] && break
  sleep 0.1
done

export OMBRY_TODAY=250106 TZ=UTC LANG=C.UTF-8 XDG_CONFIG_HOME="$work/config"
mkdir -p "$work/fresh" "$work/large" "$work/config"
"$cli" generate --data "$work/large" --year 2025 >/dev/null
# One start of each before the timed ones, so that every run finds the files in the page cache.
(cd "$work/fresh" && "$work/map_time" "$program" >/dev/null)
(cd "$work/large" && "$work/map_time" "$program" >/dev/null)
"$work/map_time" "$empty" >/dev/null
"$work/map_time" "$like" >/dev/null

: >"$work/empty.ns"
: >"$work/like.ns"
: >"$work/fresh.ns"
: >"$work/large.ns"
for _ in $(seq "$runs"); do
  "$work/map_time" "$empty" >>"$work/empty.ns"
  "$work/map_time" "$like" >>"$work/like.ns"
  # A fresh folder each time: the program fills it at its first start.
  rm -rf "$work/fresh" && mkdir "$work/fresh"
  (cd "$work/fresh" && "$work/map_time" "$program") >>"$work/fresh.ns"
  (cd "$work/large" && "$work/map_time" "$program") >>"$work/large.ns"
done

median() { sort -n "$1" | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
e="$(median "$work/empty.ns")"
k="$(median "$work/like.ns")"
f="$(median "$work/fresh.ns")"
l="$(median "$work/large.ns")"
awk -v e="$e" -v k="$k" -v f="$f" -v l="$l" -v n="$runs" 'BEGIN {
  printf "start-up to the first window mapped, medians of %d runs\n", n
  printf "  empty Qt main window  %7.1f ms\n", e / 1e6
  printf "  board-like window     %7.1f ms  %.2fx\n", k / 1e6, k / e
  printf "  fresh folder          %7.1f ms  %.2fx\n", f / 1e6, f / e
  printf "  large folder          %7.1f ms  %.2fx\n", l / 1e6, l / e
}'
