#!/usr/bin/env bash
# Installs the Debian packages a task needs, only those missing, through sudo when not root.
# Usage: scripts/deps.sh run|test
set -euo pipefail

# Building and running the game; the tests and benchmarks add their libraries and tools (the
# package test validates the desktop files and builds the .deb).
run_packages=(cmake g++ make pkg-config libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
              nlohmann-json3-dev fonts-dejavu-core)
test_packages=("${run_packages[@]}" libgtest-dev libbenchmark-dev xvfb xauth mono-mcs mono-runtime clang
               libclang-rt-dev desktop-file-utils appstream dpkg-dev groff-base python3)

case "${1:-}" in
  run) wanted=("${run_packages[@]}") ;;
  test) wanted=("${test_packages[@]}") ;;
  *) echo "usage: $0 run|test" >&2; exit 2 ;;
esac

missing=()
for p in "${wanted[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing missing packages: ${missing[*]}"
sudo=()
[ "$(id -u)" -ne 0 ] && sudo=(sudo)
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
