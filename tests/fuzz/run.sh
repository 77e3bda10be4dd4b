#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (outside the CMake build), the MS-NRBF reader's, the
# map loader's and the content one's (a map briefed and played, a sprite, a sound: content_fuzz.cpp),
# and runs each for a bounded time on a seed corpus made here: valid saves, prefixes and damaged
# copies for the first, the shipped maps for the second, the shipped maps, sprites and sounds,
# each behind the byte that says which, for the third.
# A crash, leak or sanitizer report fails the run and leaves the input in WORK/crashes/TARGET.
# Usage: tests/fuzz/run.sh [SECONDS] [WORK_DIR]      (defaults: 60 per target, build/fuzz)
set -euo pipefail
seconds=${1:-60}
root=$(cd "$(dirname "$0")/../.." && pwd)
work=${2:-$root/build/fuzz}
for target in nrbf map content; do
  mkdir -p "$work/seeds/$target" "$work/corpus/$target" "$work/crashes/$target"
done

flags=(-std=c++20 -g -O2 -I"$root/src" -DQUON_SOURCE_DIR="\"$root\"")
# Clang's undefined group already holds float-cast-overflow; it is named so that no one drops it.
sanitizers=(-fsanitize=fuzzer,address,undefined,float-cast-overflow -fno-sanitize-recover=undefined,float-cast-overflow)
# The whole content layer but the animations, which move the engine's scene objects.
map_sources=("$root"/src/content/devices/*.cpp "$root"/src/engine/{bounded_file,geometry,printable}.cpp)
for source in "$root"/src/content/*.cpp; do
  [ "$(basename "$source")" = motion.cpp ] || map_sources+=("$source")
done
# The two small builds take about a minute each: side by side, and beside the content fuzzer's.
clang++ "${flags[@]}" "${sanitizers[@]}" "$root/tests/fuzz/nrbf_fuzz.cpp" "$root"/src/nrbf/*.cpp \
  -o "$work/nrbf_fuzz" &
nrbf_build=$!
clang++ "${flags[@]}" "${sanitizers[@]}" "$root/tests/fuzz/map_fuzz.cpp" "${map_sources[@]}" -o "$work/map_fuzz" &
map_build=$!
# Meanwhile the content fuzzer builds most of the game, incrementally (content.mk). At -O1 to build
# sooner; without UBSan's function check, which clang 14 cannot build beside the fuzzer's
# coverage in coroutines (the GCC sanitizer build has no such check either).
sdl=(sdl2 SDL2_image SDL2_mixer SDL2_ttf)
make -s -f "$root/tests/fuzz/content.mk" -j"$(nproc)" ROOT="$root" OUT="$work" CXX=clang++ \
  FLAGS="-std=c++20 -g -O1 -I$root/src -DQUON_SOURCE_DIR='\"$root\"' $(pkg-config --cflags "${sdl[@]}") ${sanitizers[*]} -fno-sanitize=function" \
  LIBS="$(pkg-config --libs "${sdl[@]}")"
clang++ "${flags[@]}" "$root/tests/fuzz/make_seeds.cpp" "$root"/src/nrbf/*.cpp -o "$work/make_seeds"
wait "$nrbf_build"
wait "$map_build"
rm -f "$work"/seeds/nrbf/* "$work"/seeds/map/* "$work"/seeds/content/*
"$work/make_seeds" "$root/tests/nrbf/fixtures/binaryformatter_save.sav" "$work/seeds/nrbf"
cp "$root"/content/maps/*.json "$work/seeds/map/"
seed() {  # seed KIND-BYTE FILE...
  local kind=$1 file
  shift
  for file in "$@"; do { printf '%s' "$kind"; cat "$file"; } >"$work/seeds/content/$kind-$(basename "$file")"; done
}
seed m "$root"/content/maps/*.json
seed s "$root"/content/sprites/*.svg
seed a "$root"/content/sounds/*.wav "$root"/content/music/*.ogg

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
# nanosvg inside SDL2_image loses a little on some bad sprites (tests/sanitize/lsan.supp names
# it); the slow unwinder finds its frame through SDL's, which keep no frame pointers.
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}fast_unwind_on_malloc=0" \
LSAN_OPTIONS="suppressions=$root/tests/sanitize/lsan.supp:print_suppressions=0" \
  fuzz content "content in the screens" -dict="$root/tests/fuzz/map.dict"
echo "fuzz: clean"
