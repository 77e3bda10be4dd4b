#!/usr/bin/env bash
# Installs what is missing, builds Release and starts the game. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh run
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DQUON_BUILD_TESTS=OFF -DQUON_BUILD_BENCH=OFF >/dev/null
cmake --build build/release --target quon -j"$(nproc)"
exec build/release/apps/quon/quon "$@"
