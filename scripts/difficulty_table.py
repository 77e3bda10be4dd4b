#!/usr/bin/env python3
"""The difficulty table of content/README.md: per map, in the intended order of play, its kinds,
the devices its stored runs need, its par (the quickest exit's turns), the take-everything run's
turns and alarms, and the states quon-solve expands to find that run again within its turns.

    scripts/difficulty_table.py [--solve QUON_SOLVE] [--content DIR] --write   writes the table
    scripts/difficulty_table.py [--solve QUON_SOLVE] [--content DIR] --check   exits 1 when the
                                                                               README's is stale
QUON_SOLVE defaults to build/test/apps/quon-solve/quon-solve. After a change to a map, its stored
solutions (scripts/solve_maps.sh) or the search, run it with --write.
"""
import json
import pathlib
import statistics
import subprocess
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import economy  # noqa: E402  (the intended order of play lives there)

BEGIN = "<!-- the difficulty table: scripts/difficulty_table.py --write -->"
END = "<!-- end of the difficulty table -->"
KIND_NAMES = {
    "robot": "patrol", "alerted": "alerted", "fastalerted": "fast", "hunter": "hunter", "turret": "turret",
    "mine": "mine", "droidRadar": "radar", "droidDisguise": "disguised", "trap": "trap", "train": "train",
    "blocked": "door", "secretCard": "hidden",
}


def kinds_of(m):
    found = []
    for lst in economy.LISTS:
        for e in m.get(lst, []):
            name = KIND_NAMES.get(e.get("droidType", "robot"))
            if name == "door" and e.get("isBlockFull") and not any(
                    k["tile"] == e["index"] for k in m.get("keyTileConnections", [])):
                name = None  # a full block without a key is a wall
            if e.get("active", True) and name and name not in found:
                found.append(name)
    return found


def expanded(solve, content, path, run):
    out = subprocess.run([solve, str(path), "--content", str(content), "--goal", "complete", "--devices",
                          run["devices"], "--max-turns", str(run["turns"]), "--json"],
                         capture_output=True, text=True, check=False)
    if out.returncode != 0:
        raise economy.Fault(f"{path}: quon-solve exit {out.returncode}: {out.stderr.strip()}")
    return json.loads(out.stdout)["expanded"]


def table(solve, content):
    files = economy.map_files(content)
    order = [(f"tutorial {i + 1}", name)
             for i, name in enumerate(economy.load(content / "story.json").get("tutorialMaps", []))]
    for c in range(1, 8):
        order += [(f"{c}-{r['mapIndex']}" + (" main" if r.get("isMain") else ""), r["map"])
                  for r in economy.campaign_rooms(content, c)]
    lines = ["| Map | Title | Size | Kinds | Devices (exit; all) | Par | All: turns | All: alarms | States |",
             "|---|---|---|---|---|---|---|---|---|"]
    per_campaign = {}
    for place, name in order:
        path = files[name]
        m = economy.load(path)
        runs = economy.load(path.with_name(path.stem + ".solutions.json"))
        exit_run, all_run = runs["exit"], runs["complete"]
        states = expanded(solve, content, path, all_run)
        per_campaign.setdefault(place.split("-")[0] if "-" in place else "tutorial", []).append(states)
        need = f"{exit_run['devices'] or '-'}; {all_run['devices'] or '-'}"
        lines.append(f"| {place} {name} | {m.get('title', name)} | {m['XSize']}x{m['YSize']} | "
                     f"{', '.join(kinds_of(m)) or '-'} | {need} | {exit_run['turns']} | {all_run['turns']} | "
                     f"{all_run['alarms']} | {states} |")
    lines.append("")
    lines.append("Median states per campaign: " + ", ".join(
        f"{c} {int(statistics.median(v))}" for c, v in per_campaign.items()) + ".")
    return "\n".join(lines)


def main(argv):
    solve = "build/test/apps/quon-solve/quon-solve"
    content = pathlib.Path(__file__).resolve().parent.parent / "content"
    mode = None
    args = list(argv)
    while args:
        a = args.pop(0)
        if a == "--solve" and args:
            solve = args.pop(0)
        elif a == "--content" and args:
            content = pathlib.Path(args.pop(0))
        elif a in ("--write", "--check"):
            mode = a
        else:
            mode = None
            break
    if mode is None:
        print(__doc__, file=sys.stderr)
        return 2
    readme = content / "README.md"
    text = readme.read_text(encoding="utf-8")
    if BEGIN not in text or END not in text:
        print(f"difficulty_table.py: {readme} has no table markers ({BEGIN} ... {END})", file=sys.stderr)
        return 1
    try:
        fresh = table(solve, content)
    except (economy.Fault, OSError, KeyError, ValueError) as e:
        print(f"difficulty_table.py: {e}", file=sys.stderr)
        return 1
    head, rest = text.split(BEGIN, 1)
    _, tail = rest.split(END, 1)
    wanted = f"{head}{BEGIN}\n{fresh}\n{END}{tail}"
    if mode == "--write":
        readme.write_text(wanted, encoding="utf-8")
        print(fresh)
        return 0
    if wanted != text:
        print(f"difficulty_table.py: the table in {readme} is out of date; run scripts/difficulty_table.py --write."
              f" It should read:\n{fresh}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
