#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, ASan, UBSan), writes small seeds and runs each
# target for a bounded time (default 60 s). Exits non-zero when a target finds a crash.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-60}"
out="$here/build-fuzz"
mkdir -p "$out"
flags=(-std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all -I"$here/src" -I"$here/res")
store=("$here"/src/store/*.cpp "$here"/src/platform/{Clock,Codec,MemoryFiles}.cpp)

clang++ "${flags[@]}" "$here/fuzz/fuzz_startup.cpp" "${store[@]}" -o "$out/fuzz_startup"
clang++ "${flags[@]}" "$here/fuzz/fuzz_settings.cpp" "${store[@]}" -o "$out/fuzz_settings"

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

status=0
for target in startup settings; do
  mkdir -p "$out/corpus-$target"
  echo "fuzzing $target for ${seconds}s"
  if ! "$out/fuzz_$target" -max_total_time="$seconds" -max_len=65536 -print_final_stats=0 \
       "$out/corpus-$target" "$seeds/$target" >"$out/$target.log" 2>&1; then
    echo "fuzz_$target found a fault; see $out/$target.log" >&2
    status=1
  fi
done
exit $status
