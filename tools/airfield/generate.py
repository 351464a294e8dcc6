#!/usr/bin/env python3
"""The airfield of the "Airfield" scene, described once and written out four ways, and the light
fittings that the airport scenes share with it.

Three runways (06-24, 14L-32R, 14R-32L) with their lights, and a taxiway network joining them.
From the description below the script writes
  src/scenery/AirfieldLightsTables.cpp   the layout tables the lighting controller reads
  content/prefabs/airfield-lights.json   the controller's object with its 71 fitting templates
  content/prefabs/airfield-ground.json   grass, runways, taxiways and the apron
  content/scenes/airfield.json           the night scene built on them
  content/prefabs/light-*.json           the fittings as prefabs for the airport scenes

  python3 tools/airfield/generate.py                    write the files
  python3 tools/airfield/generate.py --check            exit 1 if a written file is out of date
  python3 tools/airfield/generate.py --preview p.png    also draw a plan view

Scene units, in the controller's frame (which sits at the world origin): x east, z north, y up;
headings and yaws in degrees from +z towards +x.
"""

import argparse
import json
import math
import pathlib
import struct
import sys
import zlib

ROOT = pathlib.Path(__file__).resolve().parents[2]

# --- the surveyed rows ---------------------------------------------------------------------------

DIRECTIONS = ["06", "24", "14L", "14R", "32L", "32R"]  # runway index order

# In-pavement lights per direction: start of the centre row (32 white lamps) and of the two side
# rows (16 red lamps each), the step from lamp to lamp (into the runway) and the lamps' yaw.
IN_PAVEMENT_ROWS = {
    "06": ((70.70829, 1167.452), (57.51666, 1171.277), (84.42758, 1163.362), (-5.35964, -18.268301), 16.39943),
    "24": ((-598.508, -1114.83), (-612.0406, -1111.045), (-585.5432, -1118.426), (4.254509, 14.539944), -163.6224),
    "14L": ((1434.876, -582.9001), (1434.876, -561.6693), (1434.876, -604.4645), (-16.07898, -0.13150406), 89.57336),
    "14R": ((1049.35, 562.3685), (1049.35, 578.3376), (1049.35, 546.5926), (-19.299192, -0.13738441), 90.50058),
    "32L": ((-723.633, 550.1202), (-729.0474, 565.3087), (-729.0474, 534.58), (19.181519, 0.13479233), -89.57336),
    "32R": ((-2204.443, -614.482), (-2204.443, -636.0308), (-2204.443, -593.3477), (19.36697, 0.17066193), -90.50058),
}

# Cage masts beside the runways: first index, count, start, step, yaw.
CAGE_MAST_ROWS = [
    (0, 32, (1158.626, -627.3701), (-41.812813, -0.37532806), 89.68628),
    (32, 32, (-2165.917, -656.4094), (44.276978, 0.37848473), -90.69434),
    (64, 16, (7.33979, 1077.728), (-8.798993, -30.651615), 14.582),
    (80, 16, (-540.915, -1089.225), (7.8507175, 27.70359), 195.0644),
    (96, 16, (-648.9133, 518.9541), (30.091784, 0.20849228), -90.69434),
    (112, 16, (879.6896, 598.9758), (-40.586372, -0.3044281), 89.68628),
]

# --- runways -------------------------------------------------------------------------------------

# Each runway joins two directions; its width. The threshold of a direction lies this far before
# the start of its in-pavement centre row, and the end lights stand across it.
RUNWAYS = {"06-24": ("06", "24", 45.0), "14L-32R": ("14L", "32R", 60.0), "14R-32L": ("14R", "32L", 45.0)}
THRESHOLD_OFFSET = 48.3
PAVEMENT_BEYOND_THRESHOLD = 3.0

# Glide-path units: lamp A and lamp D (B and C lie between, 8 units apart) and the unit's yaw.
GLIDE_PATH_UNITS = {
    "06": ((62.4622, 925.253), (39.0698, 930.619), -77.0795),
    "24": ((-590.615, -873.313), (-567.233, -878.725), 103.033),
    "14L": ((1207.53, -651.601), (1207.53, -627.601), 0.0),
    "14R": ((822.343, 501.421), (822.343, 525.421), 0.0),
    "32L": ((-496.621, 611.047), (-496.621, 587.047), 180.0),
    "32R": ((-1977.58, -545.651), (-1977.58, -569.651), 180.0),
}

# End lights, 19 per direction across its threshold: three lights first (06 as surveyed, the others
# at the same share of their half width), then eight pairs: five across the pavement and three
# wing-bar pairs beyond its edges. Lateral offsets are to the left of the landing direction.
END_LIGHTS_06_FIRST_THREE = [(94.2741, 1210.96), (75.1243, 1216.46), (84.3446, 1213.8)]
END_LIGHT_FIRST_SHARES = (0.462, -0.424, 0.0)
END_LIGHT_PAIR_SHARES = (0.15, 0.3, 0.6, 0.75, 0.9)
END_LIGHT_WING_BEYOND_EDGE = (3.0, 6.0, 9.0)

# Approach masts: rows of three on the extended centre line before the threshold, rising in height
# with distance; two plain masts beside the line, the signal mast on it.
APPROACH_ROW_DISTANCES = (60.0, 120.0, 180.0)
APPROACH_ROW_LATERALS = (-6.0, 6.0, 0.0)
APPROACH_MASTS = {
    "06": (((2, 2, 3), (6, 6, 7), (10, 10, 11)), 15.9037),
    "24": (((2, 2, 3), (6, 6, 7), (10, 10, 11)), 195.9037),
    "14L": (((0, 0, 1), (4, 4, 5), (8, 8, 9)), 90.0),
    "14R": (((0, 0, 1), (4, 4, 5)), 90.0),
    "32L": (((0, 0, 1), (4, 4, 5), (8, 8, 9)), 270.0),
    "32R": (((2, 2, 3), (6, 6, 7), (10, 10, 11)), 270.0),
}

# --- taxiways ------------------------------------------------------------------------------------

TAXIWAY_WIDTH = 23.0
OFF_RUNWAY_EDGE = 1.8  # the first masts of a runway exit stand this far off the runway's edge

# Straight taxiways. "parallel" runs at lateral offset q from a runway's centre line (left of the line
# from the runway's second threshold towards its first); "across" leaves it at distance s from that
# second threshold; "free" starts at a point with a heading. Ends are distances along the taxiway,
# "runway" (just off the runway's edge), or the name of a taxiway whose centre line it meets.
# Masts line both edges; "masts" names the kind: runway exits carry high double signal masts,
# the inner taxiways high signal masts, the others cycle through the listed type codes.
TAXIWAYS = [
    dict(name="A1", free=((-2195.3102, -582.6115), 359.669), ends=(0.0, "A"), masts="exit", pave_back=32.0),
    dict(name="A", runway="14L-32R", q=150.0, ends=("A1", "A6"), masts=(5, 6, 7, 8, 9)),
    dict(name="A2", runway="14L-32R", s=1000.0, ends=("runway", "A"), masts="exit"),
    dict(name="A3", runway="14L-32R", s=1500.0, ends=("runway", "A"), masts="exit"),
    dict(name="A4", runway="14L-32R", s=2500.0, ends=("runway", "A"), masts="exit"),
    dict(name="A5", runway="14L-32R", s=3100.0, ends=("runway", "A"), masts="exit"),
    dict(name="A6", runway="14L-32R", s=3660.0, ends=("runway", "A"), masts="exit"),
    dict(name="B", runway="14R-32L", q=-150.0, ends=("B1", "B3"), masts="inner"),
    dict(name="B1", runway="14R-32L", s=70.0, ends=("runway", "B"), masts="exit"),
    dict(name="B2", runway="14R-32L", s=900.0, ends=("runway", "B"), masts="exit"),
    dict(name="B3", runway="14R-32L", s=1800.0, ends=("runway", "B"), masts="exit"),
    dict(name="C", runway="14L-32R", s=2852.0, ends=("A", "B"), masts="inner"),
    dict(name="D", runway="06-24", q=-120.0, ends=(28.5, "A"), masts=(11, 12, 14)),
    dict(name="D1", runway="06-24", s=40.0, ends=("runway", "D"), masts="exit"),
    dict(name="E", runway="06-24", q=-120.0, ends=("B", 2446.5), masts=(11, 14, 12)),
    dict(name="E1", runway="06-24", s=2435.0, ends=("runway", "E"), masts="exit"),
    dict(name="F", runway="14L-32R", s=3100.0, ends=("A", 470.0), masts=(6, 8)),
]
MAST_COUNTS = {"exit": 192, "inner": 213, "cycle": 874 - 192 - 213}
MAST_KIND_CODES = {"exit": 4, "inner": 2}

# The apron east of taxiway C, between the parallel taxiways: centre, size (x, z).
APRON = ((820.0, -40.0), (440.0, 380.0))

# --- geometry ------------------------------------------------------------------------------------


def add(p, q, k=1.0):
    return (p[0] + k * q[0], p[1] + k * q[1])


def sub(p, q):
    return (p[0] - q[0], p[1] - q[1])


def dot(p, q):
    return p[0] * q[0] + p[1] * q[1]


def length(p):
    return math.hypot(p[0], p[1])


def unit(p):
    n = length(p)
    return (p[0] / n, p[1] / n)


def left_of(d):
    return (-d[1], d[0])


def heading_of(d):
    return math.degrees(math.atan2(d[0], d[1])) % 360.0


def direction_of(heading):
    h = math.radians(heading)
    return (math.sin(h), math.cos(h))


class Direction:
    """One landing direction: its landing heading (into the runway), left side and threshold."""

    def __init__(self, name):
        centre, _, _, step, _ = IN_PAVEMENT_ROWS[name]
        self.name = name
        self.index = DIRECTIONS.index(name)
        self.forward = unit(step)
        self.left = left_of(self.forward)
        self.threshold = add(centre, self.forward, -THRESHOLD_OFFSET)


class Rect:
    """An oriented pavement rectangle: centre, heading of its long side, width, length."""

    def __init__(self, name, centre, heading, width, length):
        self.name, self.centre, self.heading, self.width, self.length = name, centre, heading, width, length
        self.axis = direction_of(heading)
        self.across = (self.axis[1], -self.axis[0])

    def contains(self, p, margin=0.0):
        d = sub(p, self.centre)
        return (abs(dot(d, self.axis)) <= self.length / 2 + margin and
                abs(dot(d, self.across)) <= self.width / 2 + margin)


class Runway:
    def __init__(self, name, first, second, width):
        self.name, self.width = name, width
        self.first, self.second = Direction(first), Direction(second)
        self.origin = self.second.threshold
        self.axis = unit(sub(self.first.threshold, self.origin))
        self.normal = left_of(self.axis)
        span = length(sub(self.first.threshold, self.origin)) + 2 * PAVEMENT_BEYOND_THRESHOLD
        middle = add(self.origin, self.first.threshold)
        self.rect = Rect(name, (middle[0] / 2, middle[1] / 2), heading_of(self.axis), width, span)

    def point(self, s, q):
        return add(add(self.origin, self.axis, s), self.normal, q)


DIRS = {name: Direction(name) for name in DIRECTIONS}
RUNWAY_OBJECTS = {name: Runway(name, *setup) for name, setup in RUNWAYS.items()}


def intersect(p, d, q, e):
    """Parameter t at which p + t d meets the line q + u e."""
    den = d[0] * e[1] - d[1] * e[0]
    w = sub(q, p)
    return (w[0] * e[1] - w[1] * e[0]) / den


class Taxiway:
    def __init__(self, setup):
        self.setup = setup
        self.name = setup["name"]
        self.masts = setup["masts"]
        if "free" in setup:
            self.origin, heading = setup["free"]
            self.direction = direction_of(heading)
            self.runway = None
        else:
            self.runway = RUNWAY_OBJECTS[setup["runway"]]
            if "q" in setup:
                self.origin = self.runway.point(0.0, setup["q"])
                self.direction = self.runway.axis
            else:
                self.origin = self.runway.point(setup["s"], 0.0)
                self.direction = self.runway.normal
        self.start = self.end = None

    def point(self, t):
        return add(self.origin, self.direction, t)

    def resolve(self, taxiways):
        ends = []
        for i, e in enumerate(self.setup["ends"]):
            if isinstance(e, float):
                ends.append((e, 0.0))
            elif e == "runway":
                other = self.setup["ends"][1 - i]
                target = taxiways[other]
                t_other = intersect(self.origin, self.direction, target.origin, target.direction)
                side = 1.0 if t_other > 0 else -1.0
                ends.append((side * (self.runway.width / 2 + OFF_RUNWAY_EDGE), self.runway.width / 2 + 1.0))
            else:
                target = taxiways[e]
                ends.append((intersect(self.origin, self.direction, target.origin, target.direction),
                             TAXIWAY_WIDTH / 2))
        (t0, pad0), (t1, pad1) = ends
        if t1 < t0:
            self.direction = (-self.direction[0], -self.direction[1])
            t0, t1 = -t0, -t1
        self.start, self.end = t0, t1
        back = self.setup.get("pave_back", pad0)
        a, b = t0 - back, t1 + pad1
        middle = self.point((a + b) / 2)
        self.rect = Rect(self.name, middle, heading_of(self.direction), TAXIWAY_WIDTH, b - a)

    def stations(self, spacing):
        n = int((self.end - self.start) / spacing + 1e-9)
        return [self.start + i * spacing for i in range(n + 1)]


def build_taxiways():
    taxiways = {}
    for setup in TAXIWAYS:
        taxiways[setup["name"]] = Taxiway(setup)
    for t in taxiways.values():
        t.resolve(taxiways)
    return taxiways


TAXIWAY_OBJECTS = build_taxiways()
APRON_RECT = Rect("apron", APRON[0], 0.0, APRON[1][0], APRON[1][1])


def on_other_pavement(p, own):
    if any(r.rect.contains(p, 1.0) for r in RUNWAY_OBJECTS.values()):
        return True
    if APRON_RECT.contains(p, 0.5):
        return True
    return any(t is not own and t.rect.contains(p, 0.5) for t in TAXIWAY_OBJECTS.values())


def edge_masts(taxiway, spacing):
    """Masts on both edges, left first at each station: (x, z, yaw)."""
    out = []
    yaw = heading_of(taxiway.direction)
    side = left_of(taxiway.direction)
    for t in taxiway.stations(spacing):
        centre = taxiway.point(t)
        for k in (1.0, -1.0):
            p = add(centre, side, k * TAXIWAY_WIDTH / 2)
            if not on_other_pavement(p, taxiway):
                out.append((p[0], p[1], yaw))
    return out


def mast_kind(taxiway):
    return taxiway.masts if isinstance(taxiway.masts, str) else "cycle"


def taxiway_masts():
    """Rows (x, z, yaw, type code) in taxiway order; each kind's spacing gives its exact count."""
    per_taxiway = {}
    for kind, wanted in MAST_COUNTS.items():
        members = [t for t in TAXIWAY_OBJECTS.values() if mast_kind(t) == kind]
        def masts_at(spacing):
            return {t.name: edge_masts(t, spacing) for t in members}

        # the widest spacing (to 0.01) that gives at least the wanted number: coarse, then fine
        spacing = 40.0
        while sum(len(r) for r in masts_at(spacing).values()) < wanted:
            spacing -= 0.5
        spacing += 0.5
        while True:
            rows = masts_at(spacing)
            if sum(len(r) for r in rows.values()) >= wanted:
                break
            spacing = round(spacing - 0.01, 2)
        extra = sum(len(r) for r in rows.values()) - wanted
        last = members[-1].name
        rows[last] = rows[last][:len(rows[last]) - extra]
        per_taxiway.update(rows)
    table = []
    for t in TAXIWAY_OBJECTS.values():
        kind = mast_kind(t)
        for i, (x, z, yaw) in enumerate(per_taxiway[t.name]):
            code = MAST_KIND_CODES[kind] if kind in MAST_KIND_CODES else t.masts[(i // 2) % len(t.masts)]
            table.append((x, z, yaw, code))
    return table


def glide_path_lamps():
    """(x, z, yaw, runway index, lamp position) of the 24 lamps, by direction in index order."""
    out = []
    for name in DIRECTIONS:
        a, d, yaw = GLIDE_PATH_UNITS[name]
        step = ((d[0] - a[0]) / 3, (d[1] - a[1]) / 3)
        for k in range(4):
            p = d if k == 3 else add(a, step, k)
            out.append((p[0], p[1], yaw, DIRS[name].index, k))
    return out


def end_lights():
    """(x, z, runway index) of the 114 end lights."""
    out = []
    for name in DIRECTIONS:
        d = DIRS[name]
        half = RUNWAYS[runway_of(name)][2] / 2
        if name == "06":
            first = END_LIGHTS_06_FIRST_THREE
        else:
            first = [add(d.threshold, d.left, share * half) for share in END_LIGHT_FIRST_SHARES]
        laterals = [share * half for share in END_LIGHT_PAIR_SHARES]
        laterals += [half + beyond for beyond in END_LIGHT_WING_BEYOND_EDGE]
        points = list(first)
        for lateral in laterals:
            points += [add(d.threshold, d.left, lateral), add(d.threshold, d.left, -lateral)]
        out += [(p[0], p[1], d.index) for p in points]
    return out


def runway_of(direction):
    return next(name for name, (a, b, _) in RUNWAYS.items() if direction in (a, b))


def approach_masts():
    """(x, z, yaw, type code, runway index) of the 51 approach masts."""
    out = []
    for name in DIRECTIONS:
        d = DIRS[name]
        rows, yaw = APPROACH_MASTS[name]
        for distance, codes in zip(APPROACH_ROW_DISTANCES, rows):
            for lateral, code in zip(APPROACH_ROW_LATERALS, codes):
                p = add(add(d.threshold, d.forward, -distance), d.left, lateral)
                out.append((p[0], p[1], yaw, code, d.index))
    return out


# --- the tables ----------------------------------------------------------------------------------


def cpp_float(v):
    text = "%.9g" % v
    if "e" not in text and "." not in text:
        text += ".0"
    return text + "f"


def cpp_array(kind, name, values, per_line):
    items = [cpp_float(v) if kind == "float" else str(v) for v in values]
    lines = []
    for i in range(0, len(items), per_line):
        lines.append("    " + ", ".join(items[i:i + per_line]) + ",")
    return "const std::array<%s, %d> %s = {\n%s\n};\n" % (kind, len(values), name, "\n".join(lines))


def tables_cpp():
    glide = glide_path_lamps()
    ends = end_lights()
    approach = approach_masts()
    taxi = taxiway_masts()
    assert (len(glide), len(ends), len(approach), len(taxi)) == (24, 114, 51, 874)
    parts = [
        "// Generated by tools/airfield/generate.py from its airfield description; edit that, not this.\n",
        '#include "scenery/AirfieldLightsTables.h"\n',
        "// clang-format off\nnamespace scenery::tables {\n",
        cpp_array("float", "anflug_gleitwinkelfeuer_position", [v for g in glide for v in g[:2]], 8),
        cpp_array("float", "anflug_gleitwinkelfeuer_rotation", [g[2] for g in glide], 8),
        cpp_array("int", "anflug_gleitwinkelfeuer_rollfeld_anordnung", [v for g in glide for v in g[3:]], 16),
        cpp_array("float", "startbahn_endfeuer_position", [v for e in ends for v in e[:2]], 8),
        cpp_array("int", "startbahn_endfeuer_rollfeld", [e[2] for e in ends], 19),
        cpp_array("float", "startbahn_atr_mast_position", [v for a in approach for v in a[:2]], 6),
        cpp_array("float", "startbahn_atr_mast_rotation", [a[2] for a in approach], 9),
        cpp_array("int", "startbahn_atr_mast_typ", [a[3] for a in approach], 9),
        cpp_array("int", "startbahn_atr_mast_rollfeld", [a[4] for a in approach], 9),
        cpp_array("float", "taxiway_atr_mast_position_rotation_typ", [v for t in taxi for v in t], 8),
    ]
    rows = []
    for name in DIRECTIONS:
        centre, side1, side2, step, yaw = IN_PAVEMENT_ROWS[name]
        values = ", ".join(cpp_float(v) for v in (*centre, *side1, *side2, *step, yaw))
        rows.append("    {%s}, // %s" % (values, name))
    parts.append("const std::array<InPavementRow, 6> unterflurfeuer_rows = {{\n%s\n}};\n" % "\n".join(rows))
    rows = []
    for first, count, start, step, yaw in CAGE_MAST_ROWS:
        values = ", ".join(cpp_float(v) for v in (*start, *step, yaw))
        rows.append("    {%d, %d, %s}," % (first, count, values))
    parts.append("const std::array<CageMastRow, 6> kaefig_rows = {{\n%s\n}};\n" % "\n".join(rows))
    parts.append("} // namespace scenery::tables\n// clang-format on\n")
    return "\n".join(parts)


# --- the fitting templates -----------------------------------------------------------------------

LIT = {
    "rot": (1.0, 0.12, 0.06),
    "gruen": (0.1, 1.0, 0.35),
    "weiss": (1.0, 0.96, 0.86),
    "blau": (0.2, 0.45, 1.0),
    "gelb": (1.0, 0.8, 0.2),
}
HOUSING = (0.42, 0.43, 0.45)
METAL = (0.25, 0.26, 0.28)
DARK_GLASS = (0.12, 0.12, 0.14)
CAGE = (0.55, 0.56, 0.58)


def rounded(values):
    return [round(v, 4) for v in values]


def lit(colour):
    rgb = list(LIT[colour])
    return {"shader": "Emissive", "colors": {"_Color": rgb + [1.0], "_EmissionColor": rgb + [1.0]}}


def solid(rgb, shader="Standard"):
    return {"shader": shader, "colors": {"_Color": list(rgb) + [1.0]}}


def part(name, mesh, position, scale, material, rotation=None):
    obj = {"name": name, "position": rounded(position)}
    if rotation:
        obj["rotation"] = rounded(rotation)
    obj["scale"] = rounded(scale)
    obj["components"] = [{"type": "MeshRenderer", "mesh": mesh, "materials": [material]}]
    return obj


def template(name, parts):
    """A template is inactive where it stands; the controller activates each clone it places."""
    return {"name": name, "active": False, "children": parts}


def group(name, children):
    return {"name": name, "children": children}


def glide_path_lamp(lens):
    return [part("housing", "cube", (0, 0.5, 0), (1.2, 0.8, 1.8), solid(HOUSING)),
            part("lens", "sphere", (0.62, 0.55, 0), (0.25, 0.7, 0.7), lens)]


def end_light(colour, far):
    if far:
        return [part("lamp", "sphere", (0, 0.45, 0), (0.9, 0.9, 0.9), lit(colour))]
    return [part("base", "cylinder", (0, 0.15, 0), (0.3, 0.15, 0.3), solid(METAL)),
            part("lamp", "sphere", (0, 0.5, 0), (0.6, 0.6, 0.6), lit(colour))]


def in_pavement_light(lamp, far):
    if far:
        return [part("lamp", "disc", (0, 0.03, 0), (1.1, 1, 1.1), lamp)]
    return [part("rim", "disc", (0, 0.02, 0), (0.8, 1, 0.8), solid(METAL)),
            part("lamp", "sphere", (0, 0.03, 0), (0.55, 0.16, 0.55), lamp)]


def cage_mast():
    return [part("cage", "cube", (0, 3, 0), (0.6, 6, 0.6), solid(CAGE)),
            part("bar", "cube", (0, 6.1, 0), (4.5, 0.15, 0.2), solid(METAL)),
            part("lamp_1", "sphere", (-1.8, 6.35, 0), (0.45, 0.45, 0.45), lit("weiss")),
            part("lamp_2", "sphere", (0, 6.35, 0), (0.45, 0.45, 0.45), lit("weiss")),
            part("lamp_3", "sphere", (1.8, 6.35, 0), (0.45, 0.45, 0.45), lit("weiss"))]


APPROACH_KINDS = [("3m_3er", 3, 3), ("3m_5er", 3, 5), ("6m_3er", 6, 3), ("6m_5er", 6, 5), ("9m_3er", 9, 3),
                  ("9m_5er", 9, 5)]


def approach_mast(height, lamps, signal=None):
    width = 1.6 * (lamps - 1) + 0.8
    parts = [part("pole", "cylinder", (0, height / 2, 0), (0.25, height / 2, 0.25), solid(METAL)),
             part("bar", "cube", (0, height, 0), (width, 0.15, 0.2), solid(METAL))]
    for i in range(lamps):
        x = -1.6 * (lamps - 1) / 2 + 1.6 * i
        parts.append(part("lamp_%d" % (i + 1), "sphere", (x, height + 0.3, 0), (0.45, 0.45, 0.45), lit("weiss")))
    if signal:
        parts.append(part("signal", "sphere", (0, height + 1.0, 0), (0.6, 0.6, 0.6), lit(signal)))
    return parts


SIGNAL_COLOURS = ["blau", "gruen", "rot"]
TAXIWAY_HEIGHTS = [("hoch", 1.2), ("mittel", 0.8), ("niedrig", 0.45)]


def taxiway_mast(height, white_lamps, signal=None):
    parts = [part("pole", "cylinder", (0, height / 2, 0), (0.1, height / 2, 0.1), solid(METAL))]
    for i in range(white_lamps):
        x = 0.0 if white_lamps == 1 else (-0.22 if i == 0 else 0.22)
        parts.append(part("lamp_%d" % (i + 1), "sphere", (x, height + 0.15, 0), (0.36, 0.36, 0.36), lit("blau")))
    if signal:
        y = height + (0.45 if white_lamps else 0.15)
        parts.append(part("signal", "sphere", (0, y, 0), (0.4, 0.4, 0.4), lit(signal)))
    return parts


def templates():
    """The 71 templates below the controller's object, at the child paths the controller looks up."""
    dark = solid(DARK_GLASS)
    children = [
        group("anflug_gleitwinkel_feuer", [
            template("aus", glide_path_lamp(dark)),
            template("an_rot", glide_path_lamp(lit("rot"))),
            template("an_weiss", glide_path_lamp(lit("weiss")))]),
        group("startbahn_endfeuer", [
            template("endfeuer_gruen", end_light("gruen", False)),
            template("endfeuer_gruen_lod", end_light("gruen", True)),
            template("endfeuer_rot", end_light("rot", False)),
            template("endfeuer_rot_lod", end_light("rot", True))]),
        group("unterflurfeuer", [
            template("unterflurfeuer_aus", in_pavement_light(dark, False)),
            template("unterflurfeuer_aus_lod", in_pavement_light(dark, True)),
            template("unterflurfeuer_rot", in_pavement_light(lit("rot"), False)),
            template("unterflurfeuer_rot_lod", in_pavement_light(lit("rot"), True)),
            template("unterflurfeuer_weiss", in_pavement_light(lit("weiss"), False)),
            template("unterflurfeuer_weiss_lod", in_pavement_light(lit("weiss"), True))]),
        template("anflugfeuersystem_atr_mast_kaefig", cage_mast()),
    ]
    for kind, height, lamps in APPROACH_KINDS:
        children.append(template("anflugfeuersystem_mast_atr_" + kind, approach_mast(height, lamps)))
        children.append(group("anflugfeuersystem_mast_atr_%s_signalleuchte" % kind, [
            template("mast_mesh_" + c, approach_mast(height, lamps, c)) for c in SIGNAL_COLOURS]))
    for height_name, height in TAXIWAY_HEIGHTS:
        stem = "taxiway_atr_" + height_name
        children.append(template(stem + "_einfach", taxiway_mast(height, 1)))
        children.append(template(stem + "_doppelt", taxiway_mast(height, 2)))
        for suffix, white in (("_signal", 0), ("_signal_einfach", 1), ("_signal_doppelt", 2)):
            children.append(group(stem + suffix, [
                template("mast_" + c, taxiway_mast(height, white, c)) for c in SIGNAL_COLOURS]))
    return children


# Settings that show every family: a different glide-path indication per direction, the running
# light on 14L, both end-light modes, and signal colours of all three kinds.
CONTROLLER_SETTINGS = {
    "airfieldLightsOn": True,
    "glideAngleFireRunway06": "OK", "glideAngleFireRunway24": "TOO_HIGH",
    "glideAngleFireRunway32l": "MUCH_TOO_LOW", "glideAngleFireRunway32r": "MUCH_TOO_HIGH",
    "glideAngleFireRunway14l": "TO_LOW", "glideAngleFireRunway14r": "OK",
    "runwayEndfireRunway06": "START", "runwayEndfireRunway24": "LANDING",
    "runwayEndfireRunway32l": "LANDING", "runwayEndfireRunway32r": "START",
    "runwayEndfireRunway14l": "LANDING", "runwayEndfireRunway14r": "START",
    "underfloorFireRunway06": "ON", "underfloorFireRunway24": "ON",
    "underfloorFireRunway32l": "OFF", "underfloorFireRunway32r": "ON",
    "underfloorFireRunway14l": "MOTION_LIGHT", "underfloorFireRunway14r": "ON",
    "RunywayAtrColorRunway06": "GREEN", "RunywayAtrColorRunway24": "RED",
    "RunywayAtrColorRunway14l": "BLUE", "RunywayAtrColorRunway14r": "GREEN",
    "RunywayAtrColorRunway32l": "RED", "RunywayAtrColorRunway32r": "BLUE",
    "taxiwayAtrColor": "BLUE",
}


def lights_prefab():
    return {"object": {"name": "AirfieldLights", "components": [{"type": "AirfieldLights"}],
                       "children": templates()}}


# --- the ground ----------------------------------------------------------------------------------

RUNWAY_SURFACE = (0.16, 0.16, 0.17)
TAXIWAY_SURFACE = (0.12, 0.12, 0.125)
APRON_SURFACE = (0.2, 0.2, 0.21)


def pavement(name, rect, top, rgb):
    thickness = 0.1
    return part(name, "cube", (rect.centre[0], top - thickness / 2, rect.centre[1]),
                (rect.width, thickness, rect.length), solid(rgb, "Unlit/Color"), (0, rect.heading, 0))


def ground_prefab():
    """Runways on top, then the taxiways, then the apron; tops at or below y = 0, above the grass that
    the renderer draws at y = -0.05."""
    children = []
    for name, runway in RUNWAY_OBJECTS.items():
        children.append(pavement("runway " + name, runway.rect, 0.0, RUNWAY_SURFACE))
    children.append(pavement("apron", APRON_RECT, -0.03, APRON_SURFACE))
    for name, taxiway in TAXIWAY_OBJECTS.items():
        children.append(pavement("taxiway " + name, taxiway.rect, -0.015, TAXIWAY_SURFACE))
    return {"object": {"name": "Ground", "children": children}}


# --- the night scene -----------------------------------------------------------------------------

NIGHT_SKY = [0.01, 0.015, 0.04, 1.0]
HOLD_SHORT = 30.0  # holding positions stand this far beyond a runway's edge


def xyz(p, y=0.0):
    return [round(p[0], 3), round(y, 3), round(p[1], 3)]


def prefab(name, instance, position, yaw=0.0, set_fields=None):
    obj = {"prefab": name, "name": instance, "position": position, "rotation": [0, round(yaw, 3), 0]}
    if set_fields:
        obj["set"] = set_fields
    return obj


def obj(name, position=(0, 0, 0), components=(), children=(), rotation=None, scale=None, active=None):
    o = {"name": name, "position": [round(v, 3) for v in position]}
    if rotation:
        o["rotation"] = [round(v, 3) for v in rotation]
    if scale:
        o["scale"] = [round(v, 3) for v in scale]
    if active is not None:
        o["active"] = active
    if components:
        o["components"] = list(components)
    if children:
        o["children"] = list(children)
    return o


def renderer(mesh, material):
    return {"type": "MeshRenderer", "mesh": mesh, "materials": [material]}


def holding_positions():
    """Both sides of every runway exit at its holding position: (point, heading away from the runway)."""
    out = []
    for t in TAXIWAY_OBJECTS.values():
        if t.masts != "exit":
            continue
        centre = t.point(t.start + HOLD_SHORT - OFF_RUNWAY_EDGE)
        side = left_of(t.direction)
        for k in (1.0, -1.0):
            out.append((add(centre, side, k * (TAXIWAY_WIDTH / 2 + 4.0)), heading_of(t.direction)))
    return out


def wigwags():
    return [prefab("wigwag", "wigwag %d" % (i + 1), xyz(p), h) for i, (p, h) in enumerate(holding_positions())]


def flare(name, position, colour, strobe=False, scene_light=True, fade=150.0, reach=400.0, size=3.0):
    # the flare writes the tint's alpha only when it changes, from 0: so it starts at 0
    material = {"shader": "Particles/Additive", "colors": {"_TintColor": list(colour[:3]) + [0.0]}}
    return obj(name, position, rotation=(0, 0, 270), scale=(size, 1, size), components=[
        renderer("disc", material),
        {"type": "Flare_01", "cam_orientation": True, "belong_to_scene_light": scene_light,
         "stroboskob_fx": strobe, "flare_intensity": 1.0, "fade_distance": fade, "max_distance": reach}])


def apron_floodlights():
    """Light poles round the apron, each with a flare that belongs to the airfield lighting."""
    (cx, cz), (w, h) = APRON
    out = []
    for i, (fx, fz) in enumerate([(-0.45, -0.48), (0.0, -0.48), (0.45, -0.48), (-0.45, 0.48), (0.0, 0.48),
                                  (0.45, 0.48)]):
        x, z = cx + fx * w, cz + fz * h
        out.append(obj("floodlight %d" % (i + 1), (x, 0, z), children=[
            obj("pole", (0, 9, 0), scale=(0.5, 9, 0.5), components=[renderer("cylinder", solid(METAL))]),
            obj("lamp", (0, 18.2, 0), scale=(2.5, 0.6, 1.2), components=[renderer("cube", lit("weiss"))]),
            flare("flare", (0, 18.2, 0), (1.0, 0.9, 0.7, 1.0), size=6.0)]))
    return out


def approach_strobes():
    """Sequenced-flash look on the 06 and 24 approaches: strobing flares beyond the approach masts."""
    out = []
    for name in ("06", "24"):
        d = DIRS[name]
        for k, distance in enumerate((240.0, 300.0, 360.0)):
            p = add(d.threshold, d.forward, -distance)
            out.append(flare("strobe %s %d" % (name, k + 1), xyz(p, 4.0), (0.9, 0.95, 1.0, 1.0), strobe=True,
                             fade=400.0, reach=1500.0, size=4.0))
    return out


TOWER_AT = (1120.0, 250.0)
TERMINAL = ((1100.0, -55.0), (80.0, 14.0, 330.0))


def tower():
    # lit from inside, but no lamp: a lamp (an emissive material) glows after dark
    glass = {"shader": "Unlit/Color", "colors": {"_Color": [0.25, 0.35, 0.3, 1.0]}}
    return obj("Tower", xyz(TOWER_AT), children=[
        obj("shaft", (0, 18, 0), scale=(6, 18, 6), components=[renderer("cylinder", solid((0.5, 0.5, 0.52)))]),
        # a cylinder is 2 units high: the glass runs from the shaft's top at 36 to the roof
        obj("cab", (0, 38.5, 0), scale=(12, 2.5, 12), components=[renderer("cylinder", glass)]),
        obj("roof", (0, 41.1, 0), scale=(14, 0.4, 14), components=[renderer("cylinder", solid(METAL))]),
        obj("radar", (0, 42.5, 0), components=[{"type": "TowerRadar"}], children=[
            obj("mount", (0, 0, 0), scale=(0.6, 1.0, 0.6), components=[renderer("cylinder", solid(METAL))]),
            obj("antenna", (0, 1.2, 0.6), scale=(7, 1.2, 0.3), components=[renderer("cube", solid((0.7, 0.7, 0.7)))])]),
        flare("beacon", (0, 45.5, 0), (1.0, 0.15, 0.1, 1.0), strobe=True, scene_light=False, fade=800.0,
              reach=4000.0, size=5.0)])


SIGN_TEXT = {"shader": "Unlit/Texture", "colors": {"_Color": [1.0, 0.95, 0.55, 1.0]}, "mainTextureScale": [1, 1 / 6]}
SIGN_SYMBOLS = {"shader": "Unlit/Texture", "colors": {"_Color": [1.0, 1.0, 1.0, 1.0]}, "mainTextureScale": [0.25, 0.25]}
# the atlases holdshort-assets draws: six text rows each, and 4 x 4 symbols each
LARGE_SIGN_ATLASES = {"texture1": "signs/large-1", "texture2": "signs/large-2"}
SMALL_SIGN_ATLASES = {"texture1": "signs/small-1", "texture2": "signs/small-2"}
# the arrows of the large signs, one row each in the order of the arrow types (drawn by holdshort-assets)
SIGN_ARROW = {"shader": "Unlit/Texture", "colors": {"_Color": [1.0, 0.95, 0.55, 1.0]}, "mainTexture": "signs/arrows",
              "mainTextureScale": [1, 1 / 6]}


def terminal():
    (cx, cz), (w, hgt, depth) = TERMINAL
    front = cx - w / 2
    signs = []
    large = [("Gepaeckausgabe", "Links", "KeinPfeil"), ("Flugsteig", "Oben", "Rechts"),
             ("CheckIn", "LinksOben", "RechtsOben"), ("AnbindungBahnEtc", "KeinPfeil", "Rechts")]
    for i, (text, left, right) in enumerate(large):
        signs.append(obj("large sign %d" % (i + 1), (-3.0, 5.2, -120 + 80 * i), rotation=(0, 90, 0),
                         scale=(8, 1.4, 1), components=[
                             {"type": "MeshRenderer", "mesh": "quad3", "materials": [SIGN_TEXT, SIGN_ARROW, SIGN_ARROW]},
                             {"type": "DeckenSchildGross", "matIndexMitte": 0, "matIndexPfeilLinks": 1,
                              "matIndexPfeilRechts": 2, "textType": text, "pfeilLinks": left, "pfeilRechts": right,
                              **LARGE_SIGN_ATLASES}]))
    for i, kind in enumerate(["GateA", "GateB", "WC", "Info", "Kaffee", "GateC"]):
        signs.append(obj("small sign %d" % (i + 1), (-3.0, 5.2, -140 + 56 * i), rotation=(0, 90, 0),
                         scale=(1.6, 1.6, 1), components=[
                             renderer("quad", SIGN_SYMBOLS),
                             {"type": "DeckenSchildKlein", "matIndex": 0, "schildType": kind, **SMALL_SIGN_ATLASES}]))
    windows = {"shader": "Unlit/Color", "colors": {"_Color": [0.35, 0.3, 0.18, 1.0]}}
    return obj("Terminal", (front, 0, cz), children=[
        obj("building", (w / 2, hgt / 2, 0), scale=(w, hgt, depth), components=[renderer("cube", solid((0.3, 0.3, 0.32)))]),
        obj("windows", (-0.1, hgt * 0.45, 0), scale=(0.1, hgt * 0.5, depth * 0.96), components=[renderer("cube", windows)]),
        obj("canopy", (-4.0, 6.5, 0), scale=(8.0, 0.5, depth), components=[renderer("cube", solid((0.4, 0.4, 0.42)))]),
    ] + signs)


def traffic_lights():
    """Where the service road leaves the apron at its north and south corners."""
    (cx, cz), (w, h) = APRON
    spots = [((cx + w / 2 + 6, cz - h / 2 - 6), 270.0), ((cx + w / 2 + 6, cz + h / 2 + 6), 270.0)]
    return [prefab("traffic-light", "traffic light %d" % (i + 1), xyz(p), yaw) for i, (p, yaw) in enumerate(spots)]


def aircraft(name, position, heading):
    white = solid((0.85, 0.86, 0.9))
    blade = solid((0.15, 0.15, 0.15))
    lod = {"type": "LODDynamics", "dist_far": 1200.0}
    return obj(name, position, rotation=(0, heading, 0), children=[
        obj("fuselage", (0, 2.2, 0), rotation=(90, 0, 0), scale=(2.6, 7, 2.6), components=[renderer("cylinder", white), lod]),
        obj("wing", (0, 2.0, 1.0), scale=(22, 0.3, 2.6), components=[renderer("cube", white), lod]),
        obj("tail", (0, 4.2, -6.2), scale=(0.3, 3.6, 2.0), components=[renderer("cube", white), lod]),
        obj("stabiliser", (0, 2.6, -6.4), scale=(7, 0.2, 1.4), components=[renderer("cube", white), lod]),
        obj("propeller left", (-5.0, 2.0, 2.5), scale=(0.2, 3.2, 0.2), components=[
            renderer("cube", blade), {"type": "SpinObject", "xSpeed": 0.0, "ySpeed": 0.0, "zSpeed": -2000.0}]),
        obj("propeller right", (5.0, 2.0, 2.5), scale=(0.2, 3.2, 0.2), components=[
            renderer("cube", blade), {"type": "SpinObject", "xSpeed": 0.0, "ySpeed": 0.0, "zSpeed": -2000.0}]),
    ])


def parking_stands():
    """Three stands on the apron, each with its dashed lead-in line and turning semicircle."""
    (cx, cz), (w, h) = APRON
    out = []
    for i in range(3):
        x, z = cx + w / 2 - 60, cz - 110 + 110 * i
        out.append(obj("stand %d marking" % (i + 1), (x, 0.02, z), rotation=(90, 90, 0), components=[
            {"type": "DrawDashedLineAndSemiCircle", "lineColor": [1.0, 0.85, 0.1, 1.0],
             "semicircleColor": [0.95, 0.95, 0.95, 1.0], "lineWidth": 0.5, "lineLength": 60.0,
             "semicircleResolution": 50, "semicircleRadius": 14.0}]))
        if i < 2:
            out.append(aircraft("parked aircraft %d" % (i + 1), (x + 12, 0, z), 270.0))
    return out


HANGAR_SIZE = (60.0, 18.0, 50.0)


def hangars():
    """West end hangars: a plain box from afar, the detailed version (with its door) up close. The
    detailed version becomes a child of the box, so its parts are given in the box's units."""
    w, h, d = HANGAR_SIZE

    def in_box(position, size):
        return dict(position=(position[0] / w, position[1] / h, position[2] / d),
                    scale=(size[0] / w, size[1] / h, size[2] / d))

    near = {"type": "LODDynamics", "dist_far": 450.0}
    detail = obj("hangar detail", (0, -100, 0), active=False,
                 components=[renderer("cube", solid((0.35, 0.36, 0.38))), near], children=[
        obj("roof", components=[renderer("cube", solid((0.25, 0.27, 0.3))), near],
            **in_box((0, h / 2 + 0.5, 0), (w + 2, 1, d + 2))),
        obj("door", components=[renderer("cube", solid((0.5, 0.5, 0.45))), {"type": "Animator"},
                                {"type": "control"}, near],
            **in_box((0, -2, d / 2 + 0.2), (w * 0.73, h * 0.78, 0.6)))])
    out = [detail]
    for i in range(2):
        x, z = -1850 + 110 * i, -330
        out.append(obj("hangar %d" % (i + 1), (x, h / 2, z), rotation=(0, 180, 0), scale=HANGAR_SIZE, components=[
            renderer("cube", solid((0.3, 0.31, 0.33))),
            {"type": "LODSpecialCase", "highDetailObject": "hangar detail", "dist": 2500.0}]))
    return out


def distant_lights():
    """Town lights far outside the fence, drawn only from 600 units away and more."""
    out = []
    glow = {"shader": "Emissive", "colors": {"_Color": [0.45, 0.36, 0.24, 1.0], "_EmissionColor": [0.4, 0.3, 0.18, 1.0]}}
    for i, (x, z) in enumerate([(-3200, 900), (-2900, 1400), (1900, 1500), (2400, -200), (1800, -1700),
                                (-1200, -1900), (-3300, -900), (300, 2300)]):
        out.append(obj("town %d" % (i + 1), (x, 1.5, z), scale=(160, 3, 120), components=[
            renderer("cube", glow), {"type": "LODGround"}]))
    return out


def follow_me_car(position, heading):
    yellow = solid((0.95, 0.75, 0.1))
    tyre = solid((0.06, 0.06, 0.06))
    wheels = [("fl", -0.85, 1.4), ("fr", 0.85, 1.4), ("rl", -0.85, -1.4), ("rr", 0.85, -1.4)]
    children = [
        obj("body", (0, 0.9, 0), scale=(1.9, 1.0, 4.4), components=[renderer("cube", yellow), {"type": "LODDynamics"}]),
        obj("cabin", (0, 1.7, -0.3), scale=(1.7, 0.7, 2.2), components=[renderer("cube", solid((0.2, 0.22, 0.25)))]),
        obj("sign", (0, 2.25, -0.3), scale=(1.4, 0.35, 0.2), components=[renderer("cube", lit("gelb"))]),
        flare("beacon", (0, 2.6, -0.3), (1.0, 0.6, 0.1, 1.0), strobe=True, scene_light=False, fade=120.0,
              reach=600.0, size=1.5),
        obj("centre of mass", (0, 0.4, 0)),
    ]
    for name, x, z in wheels:
        children.append(obj("wheel " + name, (x, 0.35, z), components=[{"type": "WheelCollider", "radius": 0.35}]))
    for name, x, z in wheels:  # the tyre takes the wheel's pose; its mesh lies on its side below it
        children.append(obj("tyre " + name, (x, 0.35, z), children=[
            obj("mesh", (0, 0, 0), rotation=(0, 0, 90), scale=(0.7, 0.12, 0.7), components=[renderer("cylinder", tyre)])]))
    components = [{"type": "Rigidbody", "isKinematic": False, "mass": 1200.0},
                  {"type": "MovementControl", "maxTorque": 600.0, "centerOfMass": "FollowMe/centre of mass",
                   "wheelColliders": ["FollowMe/wheel " + n for n, _, _ in wheels],
                   "tyreMeshes": ["FollowMe/tyre " + n for n, _, _ in wheels]}]
    return obj("FollowMe", xyz(position), rotation=(0, heading, 0), components=components, children=children)


def camera(position, heading):
    components = [{"type": "Camera", "fieldOfView": 60, "nearClip": 1.0, "farClip": 9000, "background": NIGHT_SKY},
                  {"type": "FreeflightCamera", "speedNormal": 25.0, "speedFast": 150.0}]
    return obj("MainCamera", xyz(position, 25.0), rotation=(8, heading, 0), components=components)


def scene():
    # over 06 just past its threshold, looking down the runway: every family of fittings in range
    d06 = DIRS["06"]
    start = add(d06.threshold, d06.forward, 60.0)
    car_at = TAXIWAY_OBJECTS["E"].point(TAXIWAY_OBJECTS["E"].end - 60.0)
    objects = [
        camera(start, heading_of(d06.forward)),
        prefab("airfield-lights", "AirfieldLights", [0, 0, 0], 0.0, {".": {"AirfieldLights": CONTROLLER_SETTINGS}}),
        {"prefab": "airfield-ground", "name": "Ground", "position": [0, 0, 0]},
        tower(), terminal(),
        follow_me_car(car_at, heading_of(TAXIWAY_OBJECTS["E"].direction)),
    ]
    objects += wigwags() + traffic_lights() + apron_floodlights() + approach_strobes()
    objects += parking_stands() + hangars() + distant_lights()
    objects.append(obj("ViewSwitch", (0, 0, 0), components=[
        {"type": "VehicleSwitch", "camera": "MainCamera", "vehicle": "FollowMe"}]))
    objects.append(obj("Lighting", (0, 0, 0), components=[{"type": "Lighting", "timeOfDay": "night"}]))
    return {"objects": objects}


def wigwag_prefab():
    post = solid(METAL)
    return {"object": {"name": "wigwag", "components": [
        {"type": "Wigwag", "blinkInterval": 0.5, "leftFlasher": "left_flasher", "rightFlasher": "right_flasher"},
        # a wing tip reaching the post clanks: half a span to either side, the eye's height
        {"type": "BoxCollider", "isTrigger": True, "size": [10, 8, 2]},
        {"type": "AudioSource", "clip": "sounds/clank", "volume": 0.5},
        {"type": "PlaySoundOnCollision", "cooldownTime": 1}],
        "children": [
            obj("post", (0, 0.6, 0), scale=(0.15, 0.6, 0.15), components=[renderer("cylinder", post)]),
            obj("head", (0, 1.4, 0), scale=(1.6, 0.5, 0.3), components=[renderer("cube", solid(HOUSING))]),
            obj("left_flasher", (-0.5, 1.4, 0.2), scale=(0.4, 0.4, 0.4), components=[renderer("sphere", lit("gelb"))]),
            obj("right_flasher", (0.5, 1.4, 0.2), scale=(0.4, 0.4, 0.4), components=[renderer("sphere", lit("gelb"))])]}}


def traffic_light_prefab():
    return {"object": {"name": "traffic light", "components": [{"type": "AmpelSteuerung"}], "children": [
        obj("pole", (0, 1.6, 0), scale=(0.15, 1.6, 0.15), components=[renderer("cylinder", solid(METAL))]),
        obj("housing", (0, 3.6, 0), scale=(0.5, 1.2, 0.4), components=[renderer("cube", solid(DARK_GLASS))]),
        obj("ampel_rot", (0, 3.9, 0.22), scale=(0.3, 0.3, 0.1), components=[renderer("sphere", lit("rot"))]),
        obj("ampel_gruen", (0, 3.3, 0.22), scale=(0.3, 0.3, 0.1), components=[renderer("sphere", lit("gruen"))])]}}


# --- the airports' fittings ----------------------------------------------------------------------

AIRPORT_NEAR = 80.0  # an airport's fitting shows its parts within this, only its lamp beyond...
AIRPORT_FAR = 1000.0  # ...up to this: beyond a kilometre a lamp is less than a pixel


def near_and_far(parts, lamp):
    """Near the camera the fitting's parts, farther away only its lamp, as a small box: an airport places
    a thousand fittings, and a far lamp is a few pixels (a box is a third of a round lamp's triangles)."""
    near = [with_band(p, 0, AIRPORT_NEAR) for p in parts]
    original = next(p for p in parts if p["name"] == lamp)
    far = part(lamp + "_lod", "cube", original["position"], [v * 0.8 for v in original["scale"]],
               original["components"][0]["materials"][0])
    return near + [with_band(far, AIRPORT_NEAR, AIRPORT_FAR)]


def with_band(p, draw_from, draw_until):
    """The part with its renderer's draw-distance band: the renderer hides it outside, with nothing to run
    per frame (the band's two ends meet, so the near parts and the far lamp never both show or both hide)."""
    band = {"drawFrom": draw_from} if draw_from else {}
    band["drawUntil"] = draw_until
    return dict(p, components=[dict(c, **band) if c["type"] == "MeshRenderer" else c for c in p["components"]])


# The same fittings, as prefabs that the airport scenes place one by one (tools/airports/lights.py):
# name → the fitting's parts. Elevated lamps are the end-light fitting, inset lamps the in-pavement
# one, the taxiway edge light the low taxiway mast with its signal lamp, the glide-path units the
# airfield's glide-path lamp; each with its far version.
def airport_fittings():
    dark = solid(DARK_GLASS)
    fittings = {
        "light-elevated-white": (end_light("weiss", False), "lamp"),
        "light-elevated-green": (end_light("gruen", False), "lamp"),
        "light-elevated-red": (end_light("rot", False), "lamp"),
        "light-inset-white": (in_pavement_light(lit("weiss"), False), "lamp"),
        "light-inset-green": (in_pavement_light(lit("gruen"), False), "lamp"),
        "light-inset-red": (in_pavement_light(lit("rot"), False), "lamp"),
        "light-inset-off": (in_pavement_light(dark, False), "lamp"),
        "light-taxiway-edge": (taxiway_mast(dict(TAXIWAY_HEIGHTS)["niedrig"], 0, "blau"), "signal"),
        "light-glide-path-white": (glide_path_lamp(lit("weiss")), "lens"),
        "light-glide-path-red": (glide_path_lamp(lit("rot")), "lens"),
    }
    return {name: near_and_far(parts, lamp) for name, (parts, lamp) in fittings.items()}


def fitting_prefab(name, parts):
    return {"object": {"name": name, "children": parts}}


# --- writing -------------------------------------------------------------------------------------


def outputs():
    dump = lambda data: json.dumps(data, indent=1) + "\n"
    return {
        "src/scenery/AirfieldLightsTables.cpp": tables_cpp(),
        "content/prefabs/airfield-lights.json": dump(lights_prefab()),
        "content/prefabs/airfield-ground.json": dump(ground_prefab()),
        "content/prefabs/wigwag.json": dump(wigwag_prefab()),
        "content/prefabs/traffic-light.json": dump(traffic_light_prefab()),
        "content/scenes/airfield.json": dump(scene()),
        **{"content/prefabs/%s.json" % name: dump(fitting_prefab(name, parts))
           for name, parts in airport_fittings().items()},
    }


def preview_png(path, scale=0.5):
    """Plan view, north up, half a pixel per unit: pavement grey, fittings as dots by family."""
    x0, z1, width, height = -2500.0, 1500.0, 4200, 2900
    w, h = int(width * scale), int(height * scale)
    pixels = bytearray(bytes((20, 32, 20)) * (w * h))

    def plot(px, py, colour):
        if 0 <= px < w and 0 <= py < h:
            pixels[3 * (py * w + px):3 * (py * w + px) + 3] = bytes(colour)

    def to_pixel(p):
        return int((p[0] - x0) * scale), int((z1 - p[1]) * scale)

    def fill(r, colour):
        reach = (r.length + r.width) / 2
        (ax, ay), (bx, by) = to_pixel((r.centre[0] - reach, r.centre[1] + reach)), to_pixel(
            (r.centre[0] + reach, r.centre[1] - reach))
        for py in range(max(ay, 0), min(by, h - 1) + 1):
            for px in range(max(ax, 0), min(bx, w - 1) + 1):
                if r.contains((x0 + (px + 0.5) / scale, z1 - (py + 0.5) / scale)):
                    plot(px, py, colour)

    def dots(points, colour, radius=1):
        for p in points:
            cx, cy = to_pixel(p)
            for dy in range(-radius, radius + 1):
                for dx in range(-radius, radius + 1):
                    plot(cx + dx, cy + dy, colour)

    for r in RUNWAY_OBJECTS.values():
        fill(r.rect, (85, 85, 85))
    fill(APRON_RECT, (100, 100, 100))
    for t in TAXIWAY_OBJECTS.values():
        fill(t.rect, (65, 65, 65))
    dots([(g[0], g[1]) for g in glide_path_lamps()], (255, 0, 255), 2)
    dots([(e[0], e[1]) for e in end_lights()], (0, 255, 0))
    dots([(a[0], a[1]) for a in approach_masts()], (255, 255, 0), 2)
    dots([(t[0], t[1]) for t in taxiway_masts()], (0, 140, 255), 0)
    for first, count, start, step, _ in CAGE_MAST_ROWS:
        dots([add(start, step, n) for n in range(count)], (255, 140, 0))
    for name in DIRECTIONS:
        centre, side1, side2, step, _ = IN_PAVEMENT_ROWS[name]
        dots([add(centre, step, i) for i in range(32)], (255, 255, 255), 0)
        dots([add(side1, step, n) for n in range(16)] + [add(side2, step, n) for n in range(16)], (255, 0, 0), 0)
    dots([p for p, _ in holding_positions()], (255, 255, 140), 2)
    rows = b"".join(b"\0" + bytes(pixels[3 * y * w:3 * (y + 1) * w]) for y in range(h))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    path.write_bytes(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0)) +
                     chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="report files that differ; write nothing")
    parser.add_argument("--preview", type=pathlib.Path, help="also draw a plan view into this PNG file")
    args = parser.parse_args()
    stale = []
    for relative, text in outputs().items():
        path = ROOT / relative
        current = path.read_text() if path.exists() else None
        if current == text:
            continue
        if args.check:
            stale.append(relative)
        else:
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text(text)
            print("wrote", relative)
    if args.preview:
        preview_png(args.preview)
    if stale:
        print("out of date (run tools/airfield/generate.py): " + ", ".join(stale), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
