#!/bin/sh
# Opens the game window under a virtual X server on the splash screen, as a player starts it,
# renders 30 frames and checks the screenshot.
# Usage: screenshot_smoke.sh QUON PNG_CHECK OUT_DIR
set -eu
quon=$1
check=$2
out=$3/window_smoke.png
rm -f "$out"
# Its own data folder, so the test never touches the player's saved game.
xvfb-run -a -s "-screen 0 1280x720x24" "$quon" --screenshot "$out" --frames 30 --data-dir "$3/window_smoke_data"
"$check" "$out" 1280 720
