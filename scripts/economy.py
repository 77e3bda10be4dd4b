#!/usr/bin/env python3
"""The game's economy along the intended order of play: what each point of the game offers
(scheme parts, metals, batteries, chips) and asks for (the devices its stored runs use), with the
running balance after crafting what is asked for.

    scripts/economy.py [CONTENT]           prints the balance (CONTENT defaults to content/)
    scripts/economy.py --check [CONTENT]   prints it too, and exits 1 on the first fault

The order: the tutorial maps, then campaigns 1 to 7, each map in its level-list order with the
main map last. A campaign whose hub has no maps yet is one step read from the plan table in
CONTENT/README.md. The player is assumed to take everything (the take-everything run) and to
craft only what a map asks for; crafting more is the slack.

Faults: a map asks for a device level whose scheme parts were not found before it, or whose
costs the haul before it cannot pay; a scheme part offers a level whose skill costs more energy
than the suit can hold by then; a device never reaches its last level; the resources of the
whole game pay for every level with less than 20% to spare.
"""
import json
import pathlib
import re
import sys

BASE_ENERGY = 2  # the suit's own energy and limit
SLOTS = 4  # equipped devices at once
SLACK = 0.20
RESOURCES = ("metals", "batteries", "chips")
LOOT = {"QuonMetall": "metals", "QuonBattery": "batteries", "QuonChip": "chips"}
LISTS = ("droids", "blocks1", "acess2", "cards3", "secrets4", "mines5", "notes6", "triggers7")
# The tutorial's factory step, after its last map, crafts the device its workshop map gives.
TUTORIAL_CRAFT = {"Hack": 1}


class Fault(Exception):
    pass


def load(path):
    with open(path, encoding="utf-8") as f:
        return json.load(f)


class Devices:
    def __init__(self, content):
        doc = load(content / "devices.json")
        skills = doc["skills"]
        self.by_id = {}
        self.id_of_name = {}
        for d in doc["devices"]:
            levels = []
            for u in d["upgradeCosts"]:
                button = skills.get(u.get("deviceSkill", ""), {})
                energy = 0
                for key in ("passiveSkill", "enterSkill", "enterSkill2"):
                    s = skills.get(u.get(key, ""), {})
                    if s.get("type") == "addEnergyAndLimit":
                        energy += s.get("power", 0)
                levels.append({"cost": (u["mtlCost"], u["btrCost"], u["chpCost"]),
                               "consumption": button.get("consumption", 0) if button.get("isActive") else 0,
                               "energy": energy})
            self.by_id[d["QuonIdentifier"]] = levels
            self.id_of_name[d["Name"]] = d["QuonIdentifier"]

    def cost(self, device, level):
        """What levels 1..level of a device cost together."""
        return tuple(sum(l["cost"][r] for l in self.by_id[device][:level]) for r in range(3))


def parse_spec(spec):
    out = {}
    for item in filter(None, (s.strip() for s in spec.split(","))):
        name, _, level = item.partition(":")
        out[name] = max(out.get(name, 0), int(level or 1))
    return out


class Step:
    """One point of the game: a map, or a planned campaign."""

    def __init__(self, label, offers, parts, needs):
        self.label = label
        self.offers = offers  # (metals, batteries, chips)
        self.parts = parts  # [(device id, part number from 0)]
        self.needs = needs  # {device id: level}


def map_step(label, path, devices):
    m = load(path)
    res = [0, 0, 0]
    parts = []
    for lst in LISTS:
        for e in m.get(lst, []):
            if not e.get("active", True):
                continue
            kind = LOOT.get(e.get("artifactType"))
            if kind:
                res[RESOURCES.index(kind)] += e.get("lootAmount", 0)
            if e.get("artifactType") == "QuonScheme":
                parts.append((devices.id_of_name[e["ninjaDevice"]], e.get("QuonSchemeTier", 1)))
    needs = {}
    solutions = path.with_name(path.stem + ".solutions.json")
    if solutions.exists():
        doc = load(solutions)
        for goal in ("exit", "complete"):
            for d, l in parse_spec(doc.get(goal, {}).get("devices", "")).items():
                needs[d] = max(needs.get(d, 0), l)
    return Step(label, tuple(res), parts, needs), m


def plan_rows(content):
    """The plan table of README.md: | Campaign | Scheme parts | Needs | Metals | Batteries | Chips |."""
    readme = content / "README.md"
    rows = {}
    if not readme.exists():
        return rows
    for line in readme.read_text(encoding="utf-8").splitlines():
        cells = [c.strip() for c in line.strip().strip("|").split("|")]
        if len(cells) == 6 and cells[0].isdigit():
            parts = []
            for item in filter(None, (s.strip() for s in cells[1].split(","))):
                name, _, number = item.partition(" part ")
                parts.append((name, int(number) - 1))
            rows[int(cells[0])] = Step(f"campaign {cells[0]} (plan)", tuple(int(c) for c in cells[3:6]), parts,
                                       parse_spec(cells[2]))
    return rows


def map_files(content):
    """Every map file of the content by its map's name."""
    files = {}
    for path in sorted((content / "maps").glob("*.json")):
        if not path.name.endswith(".solutions.json"):
            files[load(path)["name"]] = path
    return files


def campaign_rooms(content, c):
    """The map rooms of campaign c's hub in the order of play: level-list order, the main map last."""
    hub = load(content / "hubs" / f"cmp0{c}.json")
    rooms = [r for row in ("tilesLine1", "tilesLine2", "tilesLine3") for r in hub.get(row, []) if r.get("map")]
    return sorted(rooms, key=lambda r: (bool(r.get("isMain")), r.get("mapIndex", 0)))


def intended_order(content, devices):
    files = map_files(content)
    steps = []
    for name in load(content / "story.json").get("tutorialMaps", []):
        steps.append(map_step(f"tutorial {name}", files[name], devices)[0])
    steps.append(Step("tutorial factory", (0, 0, 0), [], dict(TUTORIAL_CRAFT)))
    plan = plan_rows(content)
    for c in range(1, 8):
        rooms = campaign_rooms(content, c)
        if not rooms:
            if c not in plan:
                raise Fault(f"campaign {c} has no maps and no row in the plan table of README.md")
            steps.append(plan[c])
            continue
        for r in rooms:
            steps.append(map_step(f"{c}-{r['mapIndex']} {r['map']}", files[r["map"]], devices)[0])
    return steps


def best_energy(devices, parts, device, level):
    """The most energy the suit can hold with `device` at `level` and three more devices."""
    own = devices.by_id[device][level - 1]["energy"]
    others = []
    for d, found in parts.items():
        if d == device or not found:
            continue
        top = min(len(found), len(devices.by_id[d]))
        others.append(max(l["energy"] for l in devices.by_id[d][:top]))
    others.sort(reverse=True)
    return BASE_ENERGY + own + sum(others[:SLOTS - 1])


def run(content, check):
    devices = Devices(content)
    steps = intended_order(content, devices)
    parts = {d: set() for d in devices.by_id}
    income = [0, 0, 0]
    crafted = {}
    faults = []
    print(f"{'point of the game':34} {'asks for':28} {'offers':10} {'balance':12} new scheme parts")
    for s in steps:
        for d, level in sorted(s.needs.items()):
            if d not in devices.by_id:
                faults.append(f"{s.label}: asks for an unknown device {d}")
                continue
            if len(parts[d]) < level:
                faults.append(f"{s.label}: asks for {d}:{level}, but only {len(parts[d])} of its scheme parts "
                              f"are found before it")
            crafted[d] = max(crafted.get(d, 0), level)
        spent = [sum(devices.cost(d, l)[r] for d, l in crafted.items()) for r in range(3)]
        balance = [income[r] - spent[r] for r in range(3)]
        if any(b < 0 for b in balance):
            faults.append(f"{s.label}: the devices asked for by now cost {spent[0]}/{spent[1]}/{spent[2]} "
                          f"(metals/batteries/chips), the haul before it is {income[0]}/{income[1]}/{income[2]}")
        income = [income[r] + s.offers[r] for r in range(3)]
        new = []
        for d, tier in s.parts:
            if tier not in parts[d]:
                parts[d].add(tier)
                new.append(f"{d} part {tier + 1}")
        for d, tier in s.parts:
            top = min(len(parts[d]), len(devices.by_id[d]))
            for level in range(1, top + 1):
                need = devices.by_id[d][level - 1]["consumption"]
                can = best_energy(devices, parts, d, level)
                if need > can:
                    faults.append(f"{s.label}: offers {d}:{level}, whose skill costs {need} energy; "
                                  f"the suit holds at most {can} by then")
        asks = ",".join(f"{d}:{l}" for d, l in sorted(s.needs.items())) or "-"
        offers = "/".join(str(o) for o in s.offers)
        after = "/".join(str(income[r] - spent[r]) for r in range(3))
        print(f"{s.label:34} {asks:28} {offers:10} {after:12} {', '.join(new)}")
    total_cost = [0, 0, 0]
    for d, levels in devices.by_id.items():
        if len(parts[d]) < len(levels):
            faults.append(f"{d} reaches level {len(parts[d])} of {len(levels)}: scheme parts are missing")
        for r in range(3):
            total_cost[r] += devices.cost(d, len(levels))[r]
    print()
    for r, name in enumerate(RESOURCES):
        slack = income[r] / total_cost[r] - 1 if total_cost[r] else 0
        print(f"{name:10} offered {income[r]:4}, every level of every device costs {total_cost[r]:4}: "
              f"{slack:+.0%} to spare")
        if income[r] < total_cost[r] * (1 + SLACK):
            faults.append(f"the game offers {income[r]} {name}; every device level costs {total_cost[r]}, "
                          f"so less than {SLACK:.0%} is to spare")
    for f in faults:
        print(f"fault: {f}", file=sys.stderr)
    return 1 if check and faults else 0


def main(argv):
    check = "--check" in argv
    args = [a for a in argv if a != "--check"]
    if any(a.startswith("-") for a in args) or len(args) > 1:
        print(__doc__, file=sys.stderr)
        return 2
    content = pathlib.Path(args[0] if args else pathlib.Path(__file__).resolve().parent.parent / "content")
    try:
        return run(content, check)
    except (Fault, OSError, KeyError, ValueError) as e:
        print(f"economy.py: {e}", file=sys.stderr)
        return 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
