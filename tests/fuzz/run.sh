#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (outside the CMake build), the MS-NRBF reader's and the
# map loader's, and runs each for a bounded time on a seed corpus made here: valid saves, prefixes
# and damaged copies for the first, the shipped maps for the second.
# A crash, leak or sanitizer report fails the run and leaves the input in WORK/crashes/TARGET.
# Usage: tests/fuzz/run.sh [SECONDS] [WORK_DIR]      (defaults: 60 per target, build/fuzz)
set -euo pipefail
seconds=${1:-60}
root=$(cd "$(dirname "$0")/../.." && pwd)
work=${2:-$root/build/fuzz}
mkdir -p "$work/seeds/nrbf" "$work/seeds/map" "$work/corpus/nrbf" "$work/corpus/map" \
         "$work/crashes/nrbf" "$work/crashes/map"

flags=(-std=c++20 -g -O2 -I"$root/src" -DQUON_SOURCE_DIR="\"$root\"")
# Clang's undefined group already holds float-cast-overflow; it is named so that no one drops it.
sanitizers=(-fsanitize=fuzzer,address,undefined,float-cast-overflow -fno-sanitize-recover=undefined,float-cast-overflow)
map_sources=("$root"/src/level/{content,content_error,hub_description,json_reader,map_description,map_loader,note_catalogue,story_description}.cpp
             "$root"/src/devices/*.cpp "$root"/src/engine/{bounded_file,printable}.cpp)
# The two builds take about a minute each: side by side.
clang++ "${flags[@]}" "${sanitizers[@]}" "$root/tests/fuzz/nrbf_fuzz.cpp" "$root"/src/progress/nrbf/*.cpp \
  -o "$work/nrbf_fuzz" &
nrbf_build=$!
clang++ "${flags[@]}" "${sanitizers[@]}" "$root/tests/fuzz/map_fuzz.cpp" "${map_sources[@]}" -o "$work/map_fuzz" &
map_build=$!
clang++ "${flags[@]}" "$root/tests/fuzz/make_seeds.cpp" "$root"/src/progress/nrbf/*.cpp -o "$work/make_seeds"
wait "$nrbf_build"
wait "$map_build"

rm -f "$work"/seeds/nrbf/* "$work"/seeds/map/*
"$work/make_seeds" "$root/tests/nrbf/fixtures/binaryformatter_save.sav" "$work/seeds/nrbf"
cp "$root"/content/maps/*.json "$work/seeds/map/"

# Runs one target; its extra libFuzzer flags follow the name.
fuzz() {
  local target=$1 what=$2
  shift 2
  echo "fuzz: $what for ${seconds}s"
  "$work/${target}_fuzz" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 "$@" \
    -artifact_prefix="$work/crashes/$target/" "$work/corpus/$target" "$work/seeds/$target" \
    2>"$work/$target.log" || {
    tail -n 60 "$work/$target.log" >&2
    echo "fuzz: FAILED; the input is in $work/crashes/$target" >&2
    exit 1
  }
  grep -E '^stat::number_of_executed_units|^Done' "$work/$target.log" || true
}

fuzz nrbf "MS-NRBF reader"
fuzz map "map loader" -dict="$root/tests/fuzz/map.dict"
echo "fuzz: clean"
