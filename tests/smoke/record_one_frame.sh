#!/bin/sh
# A window session recorded for one frame, before its mission has begun, is written with the
# state the mission starts from and replays to it.
# Usage: record_one_frame.sh QUON MAP OUT_DIR
set -eu
quon=$1
out=$3/one_frame.replay.json
rm -f "$out"
xvfb-run -a -s "-screen 0 1280x720x24" "$quon" --map "$2" --record "$out" --frames 1 --data-dir "$3/one_frame_data"
"$quon" replay "$out" >/dev/null
