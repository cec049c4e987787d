#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, ASan, UBSan) into build-fuzz/, writes small seeds,
# adds the inputs kept in fuzz/seeds/TARGET/ and runs every fuzz/fuzz_*.cpp target for a bounded
# time (default 60 s each), as many at once as there are cores.
# Exits non-zero when a target finds a fault or is not built (list it in fuzz/CMakeLists.txt).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-60}"
out="$here/build-fuzz"
command -v clang++ >/dev/null || { echo "install clang first: sudo apt-get install clang libclang-rt-14-dev" >&2; exit 1; }
# Line tables only (-g1): enough for the file and line of each frame of a finding, in far less time.
cmake -S "$here" -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DOMBRY_FUZZ=ON "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG" >/dev/null
cmake --build "$out" --parallel "${OMBRY_JOBS:-$(nproc)}"

# Seeds: a small folder (a congregation record and a history record) and a small settings file.
seeds="$out/seeds"
mkdir -p "$seeds/startup" "$seeds/settings"
python3 - "$seeds" <<'PY'
import struct, sys
d = sys.argv[1]
cong = bytes(256) + (b"Jakmel".ljust(174, b"\0") + struct.pack("<H", 1)).ljust(256, b"\0")
hist = struct.pack("<HHHH", 833, 1, 12, 1).ljust(64, b"\0")
def chunk(n, b): return bytes([n]) + struct.pack("<H", len(b)) + b
open(d + "/startup/folder", "wb").write(chunk(0, cong) + chunk(6, hist))
open(d + "/settings/ini", "wb").write(b"[Congregation]\r\nNumber=1\r\n[Polis Tit]\r\nWot\xe8=-27\r\nFaceName=Arial\r\n")
PY
# And the inputs of earlier findings, so that every run replays them.
for folder in "$here"/fuzz/seeds/*/; do
  name="$(basename "$folder")"
  mkdir -p "$seeds/$name"
  cp "$folder"* "$seeds/$name/"
done

# Each target runs in a process of its own, as many at a time as there are cores, each for the full time.
fuzz_one() {
  local name="$1" binary="$2"
  if ! "$binary" -max_total_time="$seconds" -max_len=65536 -print_final_stats=0 -artifact_prefix="$out/" \
       "$out/corpus-$name" "$seeds/$name" >"$out/$name.log" 2>&1; then
    echo "fuzz_$name found a fault; see $out/$name.log:" >&2
    tail -n 30 "$out/$name.log" >&2
    return 1
  fi
}

status=0
running=()
for source in "$here"/fuzz/fuzz_*.cpp; do
  target="$(basename "$source" .cpp)"
  name="${target#fuzz_}"
  binary="$out/bin/$target"
  if [ ! -x "$binary" ]; then
    echo "$target is not built: list it in fuzz/CMakeLists.txt" >&2
    status=1
    continue
  fi
  mkdir -p "$out/corpus-$name" "$seeds/$name"
  if [ ${#running[@]} -ge "$(nproc)" ]; then
    wait "${running[0]}" || status=1
    running=("${running[@]:1}")
  fi
  echo "fuzzing $name for ${seconds}s"
  fuzz_one "$name" "$binary" &
  running+=($!)
done
for pid in "${running[@]}"; do
  wait "$pid" || status=1
done
exit $status
