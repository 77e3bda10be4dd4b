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
# A screenshot that cannot be written (a full disk; a device, which is never replaced) fails the
# run with the reason instead of leaving a truncated file behind a success.
err=$3/window_smoke.err
if xvfb-run -a -s "-screen 0 1280x720x24" "$quon" --screenshot /dev/full --frames 1 \
     --data-dir "$3/window_smoke_data" 2>"$err"; then
  echo "a screenshot to /dev/full exited 0" >&2
  exit 1
fi
grep -q "cannot write the screenshot: cannot write '/dev/full'" "$err" || { cat "$err" >&2; exit 1; }
rm -f "$err"
