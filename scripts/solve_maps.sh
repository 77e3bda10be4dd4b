#!/usr/bin/env bash
# Writes each map's stored solutions (maps/NAME.solutions.json beside maps/NAME.json) from
# quon-solve: the fewest-turns exit and the take-everything run.
#   scripts/solve_maps.sh [MAP.json...]     every map of content/maps when none is named
# Each run keeps the devices its file assumed before (none for a new map); EXIT_DEVICES and
# COMPLETE_DEVICES (a --devices SPEC) replace them for the maps named. A map whose file says it is
# not meant to be finished is left alone. A map without a way out is an error: change the map. A
# complete run the search cannot find within its bounds is written as "completeNotFound".
# Bounds: SOLVE_SECONDS (default 60) and SOLVE_MEMORY_KB (default 4000000) per search.
# Needs jq and a built quon-solve and quon (./test.sh builds them; QUON_SOLVE and QUON name others).
set -euo pipefail
cd "$(dirname "$0")/.."
solve=${QUON_SOLVE:-build/test/apps/quon-solve/quon-solve}
quon=${QUON:-build/test/apps/quon/quon}
seconds=${SOLVE_SECONDS:-60}
memory=${SOLVE_MEMORY_KB:-4000000}
command -v jq >/dev/null || { echo "solve_maps.sh: needs jq (apt-get install jq)" >&2; exit 2; }
for tool in "$solve" "$quon"; do
  [ -x "$tool" ] || { echo "solve_maps.sh: no $tool (run ./test.sh first)" >&2; exit 2; }
done

named=("$@")
[ ${#named[@]} -eq 0 ] && named=(content/maps/*.json)
maps=()
for map in "${named[@]}"; do
  case "$map" in *.solutions.json) ;; *) maps+=("$map") ;; esac
done

# The window opens a dialog where the rules only note a first sighting, a help page or a pick-up:
# "ok wait:1" after each token that leaves one open plays the same run on both paths (neither is a
# command to the rules; the wait lets the dialog close before a button is pressed).
with_oks() {  # MAP DEVICES MOVES
  local moves=$3 open
  for _ in $(seq 20); do
    open=$("$quon" play "$1" --devices "$2" --moves "$moves" --trace |
           jq -s --arg m "$moves" '($m | split(" ")) as $tokens | [.[] | .dialog] | to_entries |
             map(select(.value != null and .value != "leave" and $tokens[.key + 1] != "ok")) | first | .key // empty')
    [ -z "$open" ] && { echo "$moves"; return; }
    moves=$(jq -rn --arg m "$moves" --argjson at "$open" '$m | split(" ") | .[:$at + 1] + ["ok", "wait:1"] + .[$at + 1:] | join(" ")')
  done
  echo "solve_maps.sh: $1: a dialog stays open" >&2
  return 1
}

# The run of one goal as the solutions file keeps it; nothing, with the status, when none was found.
run() {  # MAP GOAL DEVICES
  local out status=0
  out=$( (ulimit -v "$memory"; "$solve" "$1" --content content --goal "$2" --devices "$3" --seconds "$seconds" --json) 2>/dev/null) || status=$?
  [ $status -eq 0 ] || return $status
  local moves
  moves=$(with_oks "$1" "$3" "$(jq -r .moves <<<"$out")") || return 1
  jq -c --arg devices "$3" --arg moves "$moves" '{devices: $devices, moves: $moves, turns, alarms, haul}' <<<"$out"
}

for map in "${maps[@]}"; do
  file=${map%.json}.solutions.json
  old='{}'
  [ -f "$file" ] && old=$(cat "$file")
  if [ "$(jq -r '.notMeantToBeFinished // empty' <<<"$old")" != "" ]; then
    echo "$map: not meant to be finished, left alone"
    continue
  fi
  exitDevices=${EXIT_DEVICES-$(jq -r '.exit.devices // ""' <<<"$old")}
  # A run not found keeps its devices only in the words saying why.
  completeDevices=${COMPLETE_DEVICES-$(jq -r '.complete.devices //
    (.completeNotFound // "" | capture("with devices '"'"'(?<d>[^'"'"']*)'"'"'").d) // ""' <<<"$old")}
  status=0
  exitRun=$(run "$map" exit "$exitDevices") || status=$?
  if [ $status -ne 0 ]; then
    echo "$map: no way out with devices '$exitDevices' (quon-solve exit $status): change the map" >&2
    exit 1
  fi
  status=0
  if completeRun=$(run "$map" complete "$completeDevices"); then
    doc=$(jq -n --argjson e "$exitRun" --argjson c "$completeRun" '{exit: $e, complete: $c}')
  else
    status=$?
    case $status in
      3) why="no run takes everything with devices '$completeDevices' within 200 turns" ;;
      4) why="the search for a run that takes everything with devices '$completeDevices' ran past $seconds s" ;;
      134|137) why="the search for a run that takes everything with devices '$completeDevices' ran out of memory ($memory KB)" ;;
      *) echo "$map: quon-solve failed (exit $status)" >&2; exit 1 ;;
    esac
    doc=$(jq -n --argjson e "$exitRun" --arg why "$why" '{exit: $e, completeNotFound: $why}')
  fi
  jq . <<<"$doc" >"$file.tmp" && mv "$file.tmp" "$file"
  echo "$map: exit $(jq -r .exit.turns <<<"$doc") turns, complete $(jq -r '.complete.turns // "not found"' <<<"$doc")"
done
