#!/usr/bin/env bash
# Builds the MS-NRBF reader's libFuzzer target with clang (outside the CMake build) and runs it
# for a bounded time on a seed corpus made here: valid saves, prefixes and damaged copies.
# A crash, leak or sanitizer report fails the run and leaves the input in WORK/crashes.
# Usage: tests/fuzz/run.sh [SECONDS] [WORK_DIR]      (defaults: 60, build/fuzz)
set -euo pipefail
seconds=${1:-60}
root=$(cd "$(dirname "$0")/../.." && pwd)
work=${2:-$root/build/fuzz}
mkdir -p "$work/seeds" "$work/corpus" "$work/crashes"

flags=(-std=c++20 -g -O2 -I"$root/src")
sanitizers=(-fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined)
clang++ "${flags[@]}" "${sanitizers[@]}" "$root/tests/fuzz/nrbf_fuzz.cpp" "$root"/src/progress/nrbf/*.cpp \
  -o "$work/nrbf_fuzz"
clang++ "${flags[@]}" "$root/tests/fuzz/make_seeds.cpp" "$root"/src/progress/nrbf/*.cpp -o "$work/make_seeds"
rm -f "$work"/seeds/*
"$work/make_seeds" "$root/tests/nrbf/fixtures/binaryformatter_save.sav" "$work/seeds"

echo "fuzz: MS-NRBF reader for ${seconds}s"
"$work/nrbf_fuzz" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
  -artifact_prefix="$work/crashes/" "$work/corpus" "$work/seeds" 2>"$work/fuzz.log" || {
  tail -n 60 "$work/fuzz.log" >&2
  echo "fuzz: FAILED; the input is in $work/crashes" >&2
  exit 1
}
grep -E '^stat::number_of_executed_units|^Done' "$work/fuzz.log" || true
echo "fuzz: clean"
