#!/usr/bin/env python3
"""Writes the hub's hull and deck pictures into content/sprites.

The hull is drawn in greys with its lamps apart, in white, so that each hub's `look` (walls,
light) colours it by tint; each deck adds its own fittings over the hull (`hullTop`,
`hullBottom`) and the yellow star ahead grows from hub to hub (`sky`).

Run from the checkout: scripts/hub_art.py. Standard library only; the output is committed.
"""

import math
import pathlib

SPRITES = pathlib.Path(__file__).resolve().parent.parent / "content" / "sprites"
W, H = 132, 139
OUT = "#0a0e18"  # the dark outline every shape keeps

# The hull's greys: tinted by a hub's walls colour (the first deck's #5c719d gives its old blue).
G_TOP, G_BOTTOM, G_LINE, G_PANEL, G_SLOT, G_MAST = "#757575", "#535353", "#272727", "#8f8f8f", "#414141", "#c3c3c3"


def svg(body, defs="", width=W, height=H):
    d = f"<defs>{defs}</defs>" if defs else ""
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'viewBox="0 0 {width} {height}">{d}{body}</svg>\n')


HULL_GRADIENT = (f'<linearGradient id="hp" gradientUnits="userSpaceOnUse" x1="0" y1="0" x2="0" y2="139">'
                 f'<stop offset="0" stop-color="{G_TOP}"/><stop offset="1" stop-color="{G_BOTTOM}"/></linearGradient>')


def rivets(y, xs=(12, 36, 60, 84, 108)):
    return "".join(f'<circle cx="{x}" cy="{y}" r="1.8" fill="{G_LINE}" fill-opacity="0.7"/>' for x in xs)


def lamp_rects(xs, y, w=10, h=6, opacity=0.55):
    return "".join(f'<rect x="{x}" y="{y}" width="{w}" height="{h}" fill="#ffffff" fill-opacity="{opacity}"/>' for x in xs)


def hull():
    """The six hull cells, each a grey body and its lamps."""
    top = (f'<path d="M0 139 L0 64 Q66 52 132 64 L132 139 Z" fill="url(#hp)" stroke="{G_LINE}" stroke-width="3"/>'
           f'<rect x="58" y="28" width="6" height="32" fill="{G_MAST}" stroke="{G_LINE}" stroke-width="2"/>'
           f'<circle cx="61" cy="24" r="5" fill="{G_PANEL}" stroke="{G_LINE}" stroke-width="2"/>'
           f'<rect x="20" y="88" width="92" height="10" rx="3" ry="3" fill="{G_SLOT}" stroke="{G_LINE}" stroke-width="2"/>'
           + rivets(118))
    top_lamps = ('<path d="M0 68 Q66 56 132 68" fill="none" stroke="#ffffff" stroke-width="2" stroke-opacity="0.45"/>'
                 '<circle cx="61" cy="24" r="3.5" fill="#ffffff"/>' + lamp_rects((26, 44, 62, 80, 98), 90))
    top_end = (f'<path d="M132 139 L132 64 Q90 58 56 70 L24 139 Z" fill="url(#hp)" stroke="{G_LINE}" stroke-width="3"/>'
               f'<rect x="76" y="96" width="40" height="10" rx="3" ry="3" fill="{G_SLOT}" stroke="{G_LINE}" stroke-width="2"/>')
    top_end_lamps = ('<path d="M132 68 Q92 62 58 74" fill="none" stroke="#ffffff" stroke-width="2" stroke-opacity="0.45"/>'
                     + lamp_rects((84, 100), 98))
    vents = "".join(f'<rect x="{x}" y="52" width="16" height="44" rx="3" ry="3" fill="{G_SLOT}" stroke="{G_LINE}" stroke-width="2"/>'
                    + "".join(f'<line x1="{x + 3}" y1="{y}" x2="{x + 13}" y2="{y}" stroke="{G_MAST}" stroke-width="2"/>'
                              for y in (62, 72, 82))
                    for x in (14, 42, 70, 98))
    upper = (f'<rect x="0" y="0" width="132" height="139" fill="url(#hp)"/>'
             f'<rect x="0" y="0" width="132" height="139" fill="none" stroke="{G_LINE}" stroke-width="3"/>'
             f'<rect x="10" y="14" width="112" height="22" rx="11" ry="11" fill="{G_PANEL}" stroke="{G_LINE}" stroke-width="3"/>'
             + vents + f'<rect x="0" y="110" width="132" height="8" fill="{G_SLOT}"/>' + rivets(128))
    upper_lamps = '<line x1="24" y1="25" x2="108" y2="25" stroke="#ffffff" stroke-width="3" stroke-opacity="0.5"/>'
    upper_end = (f'<path d="M132 0 L24 0 L8 139 L132 139 Z" fill="url(#hp)" stroke="{G_LINE}" stroke-width="3"/>'
                 f'<rect x="44" y="14" width="80" height="22" rx="11" ry="11" fill="{G_PANEL}" stroke="{G_LINE}" stroke-width="3"/>'
                 + "".join(f'<rect x="{x}" y="52" width="16" height="44" rx="3" ry="3" fill="{G_SLOT}" stroke="{G_LINE}" stroke-width="2"/>'
                           for x in (54, 82, 108))
                 + f'<rect x="14" y="110" width="118" height="8" fill="{G_SLOT}"/>')
    upper_end_lamps = '<line x1="56" y1="25" x2="112" y2="25" stroke="#ffffff" stroke-width="3" stroke-opacity="0.5"/>'
    flame = ('<radialGradient id="fl" gradientUnits="userSpaceOnUse" cx="66" cy="124" r="30">'
             '<stop offset="0" stop-color="#ffffff" stop-opacity="0.95"/><stop offset="1" stop-color="#ffffff" stop-opacity="0"/>'
             '</radialGradient>')
    down = (f'<path d="M0 0 L132 0 L132 70 Q66 84 0 70 Z" fill="url(#hp)" stroke="{G_LINE}" stroke-width="3"/>'
            f'<rect x="40" y="74" width="52" height="22" rx="4" ry="4" fill="{G_PANEL}" stroke="{G_LINE}" stroke-width="3"/>'
            f'<polygon points="46,96 86,96 96,122 36,122" fill="{G_TOP}" stroke="{G_LINE}" stroke-width="3" stroke-linejoin="round"/>'
            + rivets(14) + f'<rect x="16" y="28" width="100" height="8" rx="3" ry="3" fill="{G_SLOT}"/>')
    down_lamps = ('<path d="M0 64 Q66 78 132 64" fill="none" stroke="#ffffff" stroke-width="2" stroke-opacity="0.4"/>'
                  '<ellipse cx="66" cy="124" rx="28" ry="6" fill="url(#fl)"/>')
    down_end = (f'<path d="M132 0 L8 0 L40 72 Q86 82 132 70 Z" fill="url(#hp)" stroke="{G_LINE}" stroke-width="3"/>'
                f'<rect x="30" y="28" width="96" height="8" rx="3" ry="3" fill="{G_SLOT}"/>')
    down_end_lamps = '<path d="M40 66 Q86 76 132 64" fill="none" stroke="#ffffff" stroke-width="2" stroke-opacity="0.4"/>'
    return {
        "hub_hull_top": svg(top, HULL_GRADIENT), "hub_hull_top_lamps": svg(top_lamps),
        "hub_hull_top_end": svg(top_end, HULL_GRADIENT), "hub_hull_top_end_lamps": svg(top_end_lamps),
        "hub_hull_upper": svg(upper, HULL_GRADIENT), "hub_hull_upper_lamps": svg(upper_lamps),
        "hub_hull_upper_end": svg(upper_end, HULL_GRADIENT), "hub_hull_upper_end_lamps": svg(upper_end_lamps),
        "hub_hull_down": svg(down, HULL_GRADIENT), "hub_hull_down_lamps": svg(down_lamps, flame),
        "hub_hull_down_end": svg(down_end, HULL_GRADIENT), "hub_hull_down_end_lamps": svg(down_end_lamps),
    }


def grad(gid, top, bottom, y1=0, y2=139):
    return (f'<linearGradient id="{gid}" gradientUnits="userSpaceOnUse" x1="0" y1="{y1}" x2="0" y2="{y2}">'
            f'<stop offset="0" stop-color="{top}"/><stop offset="1" stop-color="{bottom}"/></linearGradient>')


def stripes(x, y, w, h, a, b, step=10):
    """A warning band of slanted stripes, each its own polygon inside the band (no dashes)."""
    parts = [f'<rect x="{x}" y="{y}" width="{w}" height="{h}" fill="{b}"/>']
    for i in range(x + 2, x + w - step // 2 - h // 2, step):
        parts.append(f'<polygon points="{i},{y + h} {i + step / 2:g},{y + h} {i + step / 2 + h / 2:g},{y} {i + h / 2:g},{y}" fill="{a}"/>')
    parts.append(f'<rect x="{x}" y="{y}" width="{w}" height="{h}" fill="none" stroke="{OUT}" stroke-width="2"/>')
    return "".join(parts)


def power():
    """The power deck: cables strung from mast to mast, a transformer; a striped conduit below."""
    amber = "#e0b84a"
    top = (f'<path d="M132 50 Q96 50 63 33" fill="none" stroke="{OUT}" stroke-width="5" stroke-linecap="round"/>'
           f'<path d="M132 50 Q96 50 63 33" fill="none" stroke="#8a6a2a" stroke-width="2.5" stroke-linecap="round"/>'
           f'<path d="M0 50 Q30 50 59 33" fill="none" stroke="{OUT}" stroke-width="5" stroke-linecap="round"/>'
           f'<path d="M0 50 Q30 50 59 33" fill="none" stroke="#8a6a2a" stroke-width="2.5" stroke-linecap="round"/>'
           + "".join(f'<ellipse cx="{x}" cy="{y}" rx="3.5" ry="5" fill="{amber}" stroke="{OUT}" stroke-width="2"/>'
                     for x, y in ((96, 47), (28, 47)))
           + f'<rect x="86" y="66" width="32" height="20" rx="3" ry="3" fill="#4a4232" stroke="{OUT}" stroke-width="2.5"/>'
           f'<polygon points="104,68 96,77 101,77 98,84 107,74 102,74" fill="{amber}" stroke="{OUT}" stroke-width="1"/>'
           f'<line x1="90" y1="70" x2="90" y2="82" stroke="#6a5e44" stroke-width="2"/>')
    bottom = (stripes(14, 40, 104, 12, amber, "#1b1a16")
              + f'<rect x="4" y="18" width="124" height="8" rx="4" ry="4" fill="#5a4e36" stroke="{OUT}" stroke-width="2"/>'
              + "".join(f'<rect x="{x}" y="16" width="5" height="12" fill="{amber}" stroke="{OUT}" stroke-width="1.5"/>'
                        for x in (20, 62, 104)))
    return top, bottom


def armory():
    """The armory: armour plates and a watch turret on the hull; a red chevron band below."""
    red = "#e0584a"
    plate = grad("ap", "#6a6466", "#3a3436", 60, 82)
    top = (f'<path d="M4 64 Q66 54 128 64 L128 78 Q66 68 4 78 Z" fill="url(#ap)" stroke="{OUT}" stroke-width="2.5"/>'
           + "".join(f'<circle cx="{x}" cy="{y}" r="2" fill="#9a9092" stroke="{OUT}" stroke-width="1"/>'
                     for x, y in ((14, 69), (40, 65), (92, 65), (118, 69)))
           + f'<path d="M84 58 Q84 40 102 40 Q120 40 120 58 Z" fill="#5a5456" stroke="{OUT}" stroke-width="3"/>'
           f'<rect x="110" y="36" width="20" height="6" rx="2" ry="2" fill="#3a3436" stroke="{OUT}" stroke-width="2" transform="rotate(-24 110 39)"/>'
           f'<circle cx="102" cy="49" r="4" fill="{red}" stroke="{OUT}" stroke-width="1.5"/>'
           f'<circle cx="101" cy="48" r="1.3" fill="#ffffff" fill-opacity="0.7"/>')
    chevrons = "".join(f'<polygon points="{x},40 {x + 8},40 {x + 16},47 {x + 8},54 {x},54 {x + 8},47" fill="{red}"/>'
                       for x in range(16, 112, 16))
    bottom = (f'<rect x="12" y="38" width="108" height="18" rx="2" ry="2" fill="#241a1a" stroke="{OUT}" stroke-width="2"/>'
              + chevrons
              + "".join(f'<circle cx="{x}" cy="22" r="3.5" fill="#6a6466" stroke="{OUT}" stroke-width="1.5"/>' for x in (22, 66, 110)))
    return (top, plate), bottom


def storage():
    """Energy storage: battery cells racked on the hull, charge gauges; capacitor coils below."""
    lime = "#9be05a"
    cell = grad("bc", "#5a6a58", "#2a342a", 26, 62)

    def battery(x, level):
        bars = "".join(f'<rect x="{x + 3}" y="{56 - 7 * i}" width="12" height="5" rx="1" ry="1" fill="{lime}" fill-opacity="{0.9 if i < level else 0.15}"/>'
                       for i in range(4))
        return (f'<rect x="{x + 5}" y="22" width="8" height="5" fill="#8a9a88" stroke="{OUT}" stroke-width="1.5"/>'
                f'<rect x="{x}" y="26" width="18" height="36" rx="4" ry="4" fill="url(#bc)" stroke="{OUT}" stroke-width="2.5"/>' + bars)

    top = (battery(14, 3) + battery(36, 4) + battery(96, 2)
           + f'<path d="M23 22 Q34 12 45 22" fill="none" stroke="{OUT}" stroke-width="3"/>'
           f'<path d="M23 22 Q34 12 45 22" fill="none" stroke="{lime}" stroke-width="1.2"/>')

    def coil(x):
        return (f'<rect x="{x}" y="16" width="22" height="34" rx="4" ry="4" fill="#3a4438" stroke="{OUT}" stroke-width="2.5"/>'
                + "".join(f'<ellipse cx="{x + 11}" cy="{y}" rx="9" ry="3" fill="none" stroke="#c9a24a" stroke-width="2"/>'
                          for y in (24, 31, 38, 45)))

    bottom = (coil(12) + coil(98)
              + f'<rect x="40" y="40" width="52" height="10" rx="3" ry="3" fill="#1a221a" stroke="{OUT}" stroke-width="2"/>'
              + "".join(f'<rect x="{x}" y="42" width="6" height="6" fill="{lime}" fill-opacity="{o}"/>'
                        for x, o in ((44, 0.9), (52, 0.9), (60, 0.9), (68, 0.6), (76, 0.25), (84, 0.15))))
    return (top, cell), bottom


def leaf(x, y, angle, size=7, fill="#56d38e"):
    return (f'<ellipse cx="{x}" cy="{y}" rx="{size}" ry="{size * 0.45:g}" fill="{fill}" stroke="{OUT}" stroke-width="1.5" '
            f'transform="rotate({angle} {x} {y})"/>')


def bio():
    """The garden deck: a greenhouse dome of plants on the hull; vines hanging under it."""
    green, dark = "#56d38e", "#2f8a5a"
    glass = ('<radialGradient id="gl" gradientUnits="userSpaceOnUse" cx="56" cy="40" r="40">'
             '<stop offset="0" stop-color="#cffff0" stop-opacity="0.35"/><stop offset="1" stop-color="#4fc7c7" stop-opacity="0.12"/>'
             '</radialGradient>')
    plants = (f'<path d="M40 62 Q38 46 30 38" fill="none" stroke="{dark}" stroke-width="3"/>'
              f'<path d="M52 62 Q54 40 50 26" fill="none" stroke="{dark}" stroke-width="3"/>'
              f'<path d="M66 62 Q70 48 80 40" fill="none" stroke="{dark}" stroke-width="3"/>'
              + leaf(30, 38, -40) + leaf(36, 48, 30) + leaf(50, 26, -80) + leaf(46, 40, 20, 6)
              + leaf(58, 34, -20, 6) + leaf(80, 40, 30) + leaf(72, 50, -30, 6))
    top = (f'<path d="M18 64 Q18 14 56 14 Q94 14 94 64 Z" fill="#1a3a2e" fill-opacity="0.55"/>' + plants
           + f'<path d="M18 64 Q18 14 56 14 Q94 14 94 64 Z" fill="url(#gl)" stroke="{OUT}" stroke-width="3"/>'
           f'<path d="M56 14 L56 64 M24 42 Q56 32 88 42" fill="none" stroke="{OUT}" stroke-width="1.5" stroke-opacity="0.6"/>'
           f'<path d="M28 34 Q34 22 46 18" fill="none" stroke="#ffffff" stroke-width="2.5" stroke-opacity="0.35" stroke-linecap="round"/>'
           f'<path d="M100 66 Q110 74 108 88 Q106 98 116 104" fill="none" stroke="{dark}" stroke-width="2.5"/>'
           + leaf(106, 80, 60, 5) + leaf(112, 100, -30, 5))
    bottom = (f'<path d="M6 30 Q60 22 126 30" fill="none" stroke="#4a6a5a" stroke-width="7" stroke-linecap="round"/>'
              f'<path d="M6 30 Q60 22 126 30" fill="none" stroke="#2a3a34" stroke-width="3" stroke-linecap="round"/>'
              f'<path d="M14 30 Q10 56 20 74 Q26 86 18 100" fill="none" stroke="{dark}" stroke-width="2.5"/>'
              f'<path d="M112 28 Q120 52 110 72 Q104 84 112 96" fill="none" stroke="{dark}" stroke-width="2.5"/>'
              + leaf(12, 50, 70, 6) + leaf(22, 72, -50, 6) + leaf(18, 98, 80, 5)
              + leaf(118, 46, -70, 6) + leaf(108, 72, 50, 6) + leaf(112, 94, -80, 5)
              + leaf(40, 27, 10, 5, green) + leaf(88, 26, -10, 5, green))
    return (top, glass), bottom


def relay():
    """The relay deck: a dish and its signal on the hull; a cable bundle with blinking relays below."""
    signal = "#ff9a4a"  # the relays' signal lamps, the deck's copper light
    dish = grad("dh", "#c8d4e8", "#6a7a94", 18, 58)
    top = (f'<rect x="92" y="44" width="6" height="18" fill="#5a6478" stroke="{OUT}" stroke-width="2"/>'
           f'<path d="M76 22 Q84 54 118 50 Z" fill="url(#dh)" stroke="{OUT}" stroke-width="3" stroke-linejoin="round"/>'
           f'<line x1="97" y1="40" x2="84" y2="26" stroke="{OUT}" stroke-width="2"/>'
           f'<circle cx="84" cy="26" r="3" fill="{signal}" stroke="{OUT}" stroke-width="1.5"/>'
           + "".join(f'<path d="M{78 - r * 0.7:g} {20 - r * 0.7:g} Q{78 - r:g} {26 - r * 0.2:g} {78 - r * 0.5:g} {30 + r * 0.3:g}" '
                     f'fill="none" stroke="{signal}" stroke-width="2" stroke-opacity="{0.8 - r * 0.03:g}" stroke-linecap="round"/>'
                     for r in (8, 15))
           + f'<rect x="14" y="70" width="26" height="14" rx="3" ry="3" fill="#3a3028" stroke="{OUT}" stroke-width="2"/>'
           + "".join(f'<circle cx="{x}" cy="77" r="2.5" fill="{signal}" fill-opacity="{o}"/>' for x, o in ((21, 0.9), (27, 0.4), (33, 0.9))))
    bottom = "".join(f'<path d="M0 {y} Q66 {y + 8} 132 {y}" fill="none" stroke="{OUT}" stroke-width="5"/>'
                     f'<path d="M0 {y} Q66 {y + 8} 132 {y}" fill="none" stroke="{c}" stroke-width="2.5"/>'
                     for y, c in ((40, "#5a4a3a"), (47, "#6a5a4a"), (54, "#4a3a2e")))
    bottom += "".join(f'<rect x="{x}" y="38" width="12" height="22" rx="3" ry="3" fill="#3a3028" stroke="{OUT}" stroke-width="2"/>'
                      f'<circle cx="{x + 6}" cy="45" r="2.5" fill="{signal}"/><circle cx="{x + 6}" cy="53" r="2" fill="{signal}" fill-opacity="0.35"/>'
                      for x in (26, 94))
    return (top, dish), bottom


def icicle(x, y, length, width=6):
    return (f'<polygon points="{x - width / 2:g},{y} {x + width / 2:g},{y} {x},{y + length}" fill="#dff4ff" '
            f'fill-opacity="0.9" stroke="{OUT}" stroke-width="1.5" stroke-linejoin="round"/>')


def cold():
    """The cold band: snow crusted on the hull's crown, icicles off its lamps and its keel."""
    snow = ('M0 66 Q10 54 22 60 Q30 52 42 57 Q54 50 66 56 Q78 50 90 57 Q102 52 112 59 Q122 54 132 64 '
            'L132 70 Q66 58 0 72 Z')
    top = (f'<path d="{snow}" fill="#eef8ff" stroke="{OUT}" stroke-width="2.5" stroke-linejoin="round"/>'
           f'<path d="M6 62 Q14 56 22 60" fill="none" stroke="#ffffff" stroke-width="2" stroke-linecap="round"/>'
           + "".join(icicle(x, 99, ln, 5) for x, ln in ((30, 10), (49, 14), (67, 8), (86, 12), (103, 9)))
           + f'<path d="M56 26 Q61 18 66 26" fill="none" stroke="#eef8ff" stroke-width="4" stroke-linecap="round"/>')
    bottom = ("".join(icicle(x, y, ln) for x, y, ln in ((10, 71, 18), (22, 73, 26), (30, 74, 12), (104, 74, 14),
                                                        (112, 73, 24), (122, 71, 16)))
              + f'<path d="M4 40 Q20 34 34 40 Q26 46 12 46 Z" fill="#dff4ff" fill-opacity="0.5"/>'
              f'<path d="M96 22 Q112 16 126 24 Q114 30 100 28 Z" fill="#dff4ff" fill-opacity="0.5"/>')
    return top, bottom


def command():
    """The command deck: a spire with the mind's red eye on the hull; glowing data lines below."""
    violet, red = "#b07ae0", "#ff5a6e"
    eye = ('<radialGradient id="ey" gradientUnits="userSpaceOnUse" cx="100" cy="44" r="10">'
           f'<stop offset="0" stop-color="#ffd0d6"/><stop offset="0.45" stop-color="{red}"/><stop offset="1" stop-color="#5a1020"/>'
           '</radialGradient>')
    top = (f'<polygon points="24,62 30,22 36,62" fill="#4a4060" stroke="{OUT}" stroke-width="2.5" stroke-linejoin="round"/>'
           f'<line x1="30" y1="28" x2="30" y2="58" stroke="{violet}" stroke-width="1.5" stroke-opacity="0.8"/>'
           f'<circle cx="30" cy="20" r="3" fill="{violet}" stroke="{OUT}" stroke-width="1.5"/>'
           f'<path d="M84 60 L86 36 Q100 28 114 36 L116 60 Z" fill="#3a3450" stroke="{OUT}" stroke-width="3" stroke-linejoin="round"/>'
           f'<ellipse cx="100" cy="44" rx="11" ry="7" fill="#140a14" stroke="{OUT}" stroke-width="2"/>'
           f'<circle cx="100" cy="44" r="6" fill="url(#ey)"/>'
           f'<circle cx="98" cy="42" r="1.5" fill="#ffffff" fill-opacity="0.8"/>')
    bottom = (f'<path d="M0 42 L40 42 L48 50 L84 50 L92 42 L132 42" fill="none" stroke="{OUT}" stroke-width="6"/>'
              f'<path d="M0 42 L40 42 L48 50 L84 50 L92 42 L132 42" fill="none" stroke="{violet}" stroke-width="2.5"/>'
              f'<path d="M0 54 L30 54 L36 60 L132 60" fill="none" stroke="{OUT}" stroke-width="5"/>'
              f'<path d="M0 54 L30 54 L36 60 L132 60" fill="none" stroke="#7a5aa0" stroke-width="2"/>'
              + "".join(f'<circle cx="{x}" cy="{y}" r="3.5" fill="{violet}" stroke="{OUT}" stroke-width="1.5"/>'
                        for x, y in ((48, 50), (84, 50), (36, 60)))
              + f'<rect x="58" y="16" width="16" height="10" rx="2" ry="2" fill="#2a2438" stroke="{OUT}" stroke-width="2"/>'
              f'<rect x="61" y="19" width="4" height="4" fill="{red}"/><rect x="67" y="19" width="4" height="4" fill="{violet}"/>')
    return (top, eye), bottom


DECKS = {"power": power, "armory": armory, "storage": storage, "bio": bio, "relay": relay, "cold": cold,
         "command": command}


def deck_sprites():
    out = {}
    for name, draw in DECKS.items():
        top, bottom = draw()
        top, defs = top if isinstance(top, tuple) else (top, "")
        out[f"hub_deco_{name}_top"] = svg(top, defs)
        out[f"hub_deco_{name}_down"] = svg(bottom)
    return out


def star(n):
    """The yellow star ahead: hub n (1 to 7) shows it nearer, larger and brighter."""
    side = 360
    c = side / 2
    core = 6 + 5 * n
    halo = core * 3.2
    defs = ('<radialGradient id="ha" gradientUnits="userSpaceOnUse" cx="180" cy="180" r="{:g}">'
            '<stop offset="0" stop-color="#ffe28a" stop-opacity="{:g}"/>'
            '<stop offset="0.4" stop-color="#ffb84a" stop-opacity="{:g}"/>'
            '<stop offset="1" stop-color="#ff9a3a" stop-opacity="0"/></radialGradient>'
            '<radialGradient id="co" gradientUnits="userSpaceOnUse" cx="180" cy="180" r="{:g}">'
            '<stop offset="0" stop-color="#ffffff"/><stop offset="0.6" stop-color="#fff0b0"/>'
            '<stop offset="1" stop-color="#ffc84a"/></radialGradient>').format(halo, 0.25 + 0.07 * n, 0.1 + 0.03 * n, core)
    rays = "".join(
        f'<line x1="{c + core * 1.3 * math.cos(a):.1f}" y1="{c + core * 1.3 * math.sin(a):.1f}" '
        f'x2="{c + core * (2 + 0.1 * n) * math.cos(a):.1f}" y2="{c + core * (2 + 0.1 * n) * math.sin(a):.1f}" '
        f'stroke="#fff0b0" stroke-width="{1 + n * 0.3:g}" stroke-opacity="0.35" stroke-linecap="round"/>'
        for a in (i * math.pi / 4 for i in range(8)))
    body = (f'<circle cx="{c:g}" cy="{c:g}" r="{halo:g}" fill="url(#ha)"/>' + rays
            + f'<circle cx="{c:g}" cy="{c:g}" r="{core:g}" fill="url(#co)"/>')
    return svg(body, defs, side, side)


def main():
    sprites = {**hull(), **deck_sprites(), **{f"hub_sky_star_{n}": star(n) for n in range(1, 8)}}
    for name, text in sprites.items():
        (SPRITES / f"{name}.svg").write_text(text)
    print(f"wrote {len(sprites)} sprites to {SPRITES}")


if __name__ == "__main__":
    main()
