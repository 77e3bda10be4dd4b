#!/usr/bin/env bash
# Installs what is missing, builds Release and starts the game. Extra arguments go to the game,
# and paths in them are read from the folder it was started in.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
"$root/scripts/deps.sh" run
cmake -S "$root" -B "$root/build/release" -DCMAKE_BUILD_TYPE=Release -DQUON_BUILD_TESTS=OFF -DQUON_BUILD_BENCH=OFF >/dev/null
cmake --build "$root/build/release" --target quon -j"$(nproc)"
exec "$root/build/release/apps/quon/quon" "$@"
