#!/bin/sh
# quon edit opens the map editor's window on a shipped map (a screenshot of its frames), and
# refuses a map the loader refuses (exit 1) and the flags it does not take (exit 2), saying why.
# Usage: edit_smoke.sh QUON PNG_CHECK MAP OUT_DIR
set -eu
quon=$1
check=$2
map=$3
out=$4/edit_smoke.png
data=$4/edit_smoke_data
rm -f "$out"
xvfb-run -a -s "-screen 0 1280x720x24" "$quon" edit "$map" --screenshot "$out" --frames 10 --data-dir "$data"
"$check" "$out" 1280 720
err=$4/edit_smoke.err
status=0
"$quon" edit "$4/no_such_map.json" --frames 1 --data-dir "$data" 2>"$err" || status=$?
[ "$status" = 1 ] || { echo "a missing map exited $status" >&2; exit 1; }
grep -q "no_such_map.json: no such file" "$err" || { cat "$err" >&2; exit 1; }
status=0
"$quon" edit --scene StartScreen 2>"$err" || status=$?
[ "$status" = 2 ] || { echo "edit --scene exited $status" >&2; exit 1; }
grep -q "quon edit: the map to edit is its first argument" "$err" || { cat "$err" >&2; exit 1; }
rm -f "$err"
