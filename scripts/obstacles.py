#!/usr/bin/env python3
"""Which of a map's obstacles its best runs never have to deal with: each locked door that has a
key, each droid, turret, radar, mine, trap and train is taken off the map in turn and the map
solved again; an obstacle whose removal leaves both the quickest exit and the take-everything run
as they were (turns and alarms), and lets no run without one of the devices they use, guards nothing.

    scripts/obstacles.py [--solve QUON_SOLVE] MAP.json...   (default: every map with stored runs)

A report for the designer, not a test: a patrol that only decorates a corner is sometimes meant.
"""
import json
import pathlib
import subprocess
import sys
import tempfile

LISTS = ("droids", "blocks1", "mines5")
WALL_KINDS = ("blocked",)


def solve(tool, path, content, goal, devices):
    out = subprocess.run([tool, str(path), "--content", str(content), "--goal", goal, "--devices", devices,
                          "--seconds", "20", "--json"], capture_output=True, text=True, check=False)
    if out.returncode not in (0, 3):
        return None
    d = json.loads(out.stdout)
    return (d["turns"], d["alarms"]) if d.get("solved") else "none"


def one_less(devices):
    """Each device spec with one of its devices left out."""
    items = [d for d in devices.split(",") if d]
    return [",".join(items[:k] + items[k + 1:]) for k in range(len(items))]


def obstacles(m):
    keyed = {k["tile"] for k in m.get("keyTileConnections", [])}
    for lst in LISTS:
        for i, e in enumerate(m.get(lst, [])):
            if e.get("droidType") == "blocked" and e["index"] not in keyed:
                continue  # a wall
            yield lst, i, e


def without(m, lst, i):
    out = json.loads(json.dumps(m))
    removed = out[lst][i]
    if lst == "droids":
        # A trap's gun line is found by its list position: switch the entry off instead.
        removed["active"] = False
    else:
        del out[lst][i]
        out["keyTileConnections"] = [k for k in out.get("keyTileConnections", []) if k["tile"] != removed["index"]]
    return out


def main(argv):
    tool = "build/test/apps/quon-solve/quon-solve"
    if argv[:1] == ["--solve"]:
        tool, argv = argv[1], argv[2:]
    root = pathlib.Path(__file__).resolve().parent.parent
    content = root / "content"
    maps = [pathlib.Path(a) for a in argv] or sorted(
        p for p in (content / "maps").glob("*.json") if not p.name.endswith(".solutions.json"))
    idle = 0
    for path in maps:
        runs_path = path.with_name(path.stem + ".solutions.json")
        if not runs_path.exists():
            continue
        runs = json.loads(runs_path.read_text())
        if "exit" not in runs:
            continue
        m = json.loads(path.read_text())
        goals = [("exit", runs["exit"])] + ([("complete", runs["complete"])] if "complete" in runs else [])
        stored = {g: (r["turns"], r["alarms"]) for g, r in goals}
        for lst, i, e in obstacles(m):
            with tempfile.NamedTemporaryFile("w", suffix=".json", delete=False) as f:
                json.dump(without(m, lst, i), f)
            try:
                after = {g: solve(tool, f.name, content, g, r["devices"]) for g, r in goals}
                # An obstacle that makes a device necessary is dealt with by that device: with it
                # gone, some run does without that one.
                fewer = [solve(tool, f.name, content, g, spec) for g, r in goals for spec in one_less(r["devices"])]
            finally:
                pathlib.Path(f.name).unlink()
            if all(after[g] == stored[g] for g, _ in goals) and all(b == "none" for b in fewer):
                idle += 1
                print(f"{path.name}: {e['droidType']} at ({e['xpos']}, {e['ypos']}) (/{lst}/{i}) changes no best run")
    print(f"{idle} obstacles change no best run")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
