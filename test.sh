#!/usr/bin/env bash
# Installs what is missing, builds everything, runs every test with ctest, then fuzzes the save reader.
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh test
werror=OFF
[ -n "${CI:-}" ] && werror=ON
cmake -S . -B build/test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUON_WERROR=$werror >/dev/null
cmake --build build/test -j"$(nproc)"
cd build/test
ctest --output-on-failure -j"$(nproc)" "$@"
cd ../..
tests/fuzz/run.sh 60
