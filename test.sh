#!/usr/bin/env bash
# Installs what is missing, builds everything, runs every test with ctest, then fuzzes the save
# reader, the map loader and the content in the screens.
#   ./test.sh [CTEST ARGS...]
#   ./test.sh --sanitize [CTEST ARGS...]   the tests built with AddressSanitizer and
#        UndefinedBehaviorSanitizer (float-cast-overflow too) in build/sanitize, then a short fuzz
set -euo pipefail
cd "$(dirname "$0")"
sanitize=false
if [ "${1:-}" = --sanitize ]; then
  sanitize=true
  shift
fi
scripts/deps.sh test
werror=OFF
[ -n "${CI:-}" ] && werror=ON

if ! $sanitize; then
  cmake -S . -B build/test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUON_WERROR=$werror >/dev/null
  cmake --build build/test -j"$(nproc)"
  (cd build/test && ctest --output-on-failure -j"$(nproc)" "$@")
  tests/fuzz/run.sh 60
  exit 0
fi

# Any report stops the program, so a test that trips a sanitizer fails. Only leaks inside
# third-party libraries are suppressed, by name (tests/sanitize/lsan.supp). The options reach the
# test programs listed at build time too.
export ASAN_OPTIONS=detect_stack_use_after_return=1:check_initialization_order=1
export LSAN_OPTIONS=suppressions=$PWD/tests/sanitize/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
sanitizers="-fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all -fno-omit-frame-pointer"
cmake -S . -B build/sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUON_WERROR=$werror -DQUON_BUILD_BENCH=OFF \
  -DCMAKE_CXX_FLAGS="$sanitizers" -DCMAKE_EXE_LINKER_FLAGS="$sanitizers" >/dev/null
cmake --build build/sanitize -j"$(nproc)"
(cd build/sanitize && ctest --output-on-failure -j"$(nproc)" "$@")
tests/fuzz/run.sh 15 build/sanitize/fuzz
