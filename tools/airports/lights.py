"""The airfield lighting of an airport scene, laid out from its layout with the fittings of the
airfield's lighting (content/prefabs/light-*.json, written by tools/airfield/generate.py):

- runways: edge lights, green threshold and red end lights across both ends, centre line lights,
  and a glide-path unit of four lamps beside each landing end. The centre line and edge lamps are
  coloured for the eye by RunwayLightColours (red over the last 300 m ahead of it, red and white in
  turn to 900 m; on an instrument runway the edge lamps yellow over the last 600 m, half of a
  shorter runway), the glide-path lamps by GlidePathLights (white above their angle, red below);
- taxiways: blue edge lights along both edges and round the aprons, green centre line lights;
- every holding position: a red stop bar across the taxiway ("StopBar", lit until a clearance
  takes the aircraft across it) and the wig-wags of the layout's `guardLights`.

Each fitting is one prefab instance; equal fittings draw as one instanced batch.
"""

import math

from layoutlib import Box, direction, heading_of, inside_polygon, point_segment_distance

# Spacings in metres: about twice a real field's, so that a whole airport stays a few thousand lamps.
RUNWAY_EDGE_SPACING = 60.0
RUNWAY_CENTRE_SPACING = 45.0
END_LIGHT_SPACING = 6.0
TAXIWAY_EDGE_SPACING = 60.0
TAXIWAY_CENTRE_SPACING = 40.0
APRON_EDGE_SPACING = 50.0
STOP_BAR_SPACING = 3.0
INSET_Y = 0.09            # inset lamps sit on the pavement's top
GLIDE_PATH_IN = 300.0     # from the threshold, or a fifth of a short runway
GLIDE_PATH_OUT = 15.0     # from the runway's edge to the first unit
GLIDE_PATH_STEP = 9.0
GLIDE_PATH_ANGLES = [3.5, 3.17, 2.83, 2.5]  # degrees, from the runway outward: a 3 degree path sees two of each
CENTRE_RED_WITHIN = 305.0        # 1,000 ft before the end ahead: all red
CENTRE_ALTERNATE_WITHIN = 914.0  # 3,000 ft: red and white in turn
CAUTION_WITHIN = 610.0           # 2,000 ft of yellow edge lamps on an instrument runway


def num(v):
    v = round(float(v), 3)
    return int(v) if v == int(v) else v


def fitting(prefab, p, yaw=0.0, y=0.0, name=None):
    o = {"prefab": prefab, "position": [num(p[0]), num(y), num(p[1])]}
    if name:
        o["name"] = name
    if yaw:
        o["rotation"] = [0, num(yaw % 360), 0]
    return o


def add(p, d, k):
    return (p[0] + d[0] * k, p[1] + d[1] * k)


def stations(points, spacing, skip_ends=0.0):
    """Points every `spacing` along a polyline (ends included), with the heading there."""
    out = []
    total = sum(math.dist(a, b) for a, b in zip(points, points[1:]))
    if total <= 2 * skip_ends:
        return out
    count = max(1, round((total - 2 * skip_ends) / spacing))
    step = (total - 2 * skip_ends) / count
    for i in range(count + 1):
        s = skip_ends + i * step
        for a, b in zip(points, points[1:]):
            length = math.dist(a, b)
            if s <= length + 1e-6:
                h = heading_of(b[0] - a[0], b[1] - a[1])
                out.append((add(a, direction(h), s), h))
                break
            s -= length
    return out


class Pavement:
    """Which ground points lie on runways, taxiways or aprons."""

    def __init__(self, layout):
        self.runways = [(tuple(r["ends"][0]), tuple(r["ends"][1]), r["width"] / 2) for r in layout["runways"]]
        self.taxiways = [(tuple(a), tuple(b), t["width"] / 2) for t in layout["taxiways"]
                         for a, b in zip(t["centreline"], t["centreline"][1:])]
        self.aprons = [a["outline"] for a in layout.get("aprons", [])]

    def on_runway(self, p, margin=0.0):
        return any(point_segment_distance(p, a, b) < half + margin for a, b, half in self.runways)

    def on_taxiway(self, p, margin=0.0):
        return any(point_segment_distance(p, a, b) < half + margin for a, b, half in self.taxiways)

    def on_apron(self, p, margin=0.0):
        return any(inside(p, outline, margin) for outline in self.aprons)

    def on_any(self, p, margin=0.0):
        return self.on_runway(p, margin) or self.on_taxiway(p, margin) or self.on_apron(p, margin)


def inside(p, outline, margin=0.0):
    """Inside the polygon, or within `margin` of its edge."""
    return inside_polygon(p, outline) or margin > 0 and any(
        point_segment_distance(p, a, b) < margin for a, b in zip(outline, outline[1:] + outline[:1]))


# ---------------------------------------------------------------- runways


def instrument(rw):
    """A runway with an aiming point is an instrument runway (a layout listing no markings has all)."""
    return "aiming point" in rw.get("markings", ["aiming point"])


def runway_lights(layout, pave):
    out = []
    for rw in layout["runways"]:
        a, b = tuple(rw["ends"][0]), tuple(rw["ends"][1])
        half = rw["width"] / 2
        length = math.dist(a, b)
        along = heading_of(b[0] - a[0], b[1] - a[1])
        right = direction(along + 90)
        others = Pavement({"runways": [r for r in layout["runways"] if r is not rw], "taxiways": layout["taxiways"],
                           "aprons": layout.get("aprons", [])})
        edge, centre, ends = [], [], []
        for p, _ in stations([a, b], RUNWAY_EDGE_SPACING):
            for side in (-1, 1):
                q = add(p, right, side * (half + 1.5))
                if not others.on_any(q, 1.0):
                    edge.append(fitting("light-elevated-white", q))
        for p, _ in stations([a, b], RUNWAY_CENTRE_SPACING, skip_ends=15):
            if not others.on_runway(p):
                centre.append(fitting("light-inset-white", p, along, INSET_Y))
        for end, inwards in ((a, along), (b, along + 180)):
            ends += end_lights(end, inwards, half, others)
        caution = min(CAUTION_WITHIN, length / 2) if instrument(rw) else 0
        name = "runway %s" % rw.get("name", "")
        group = "/Lights/Runway lights/" + name  # a scene's references start at its roots
        colours = {"type": "RunwayLightColours", "ends": [[num(a[0]), num(a[1])], [num(b[0]), num(b[1])]],
                   "centreLights": group + "/centre line", "edgeLights": group + "/edges",
                   "redWithin": CENTRE_RED_WITHIN,
                   "alternateWithin": CENTRE_ALTERNATE_WITHIN, "cautionWithin": num(caution)}
        out.append({"name": name, "components": [colours], "children": [
            {"name": "centre line", "children": centre}, {"name": "edges", "children": edge},
            {"name": "ends", "children": ends}]})
        for end, inwards, designator in ((a, along, rw["designators"][0]), (b, along + 180, rw["designators"][1])):
            lamps = glide_path_unit(rw, end, inwards, half, pave)
            if lamps:
                out.append({"name": "glide path %s" % designator,
                            "components": [{"type": "GlidePathLights", "angles": GLIDE_PATH_ANGLES}],
                            "children": lamps})
    return out


def end_lights(end, inwards, half, others):
    """Across the end of the pavement: green facing the approach just outside it, red facing the
    runway just inside it, with wing bars of green beyond the edges."""
    out = []
    forward, right = direction(inwards), direction(inwards + 90)
    count = max(2, int(2 * half / END_LIGHT_SPACING))
    for i in range(count + 1):
        lateral = -half + 1 + i * (2 * half - 2) / count
        out.append(fitting("light-elevated-green", add(add(end, forward, -1.5), right, lateral)))
        if i < count:  # the red row between the green lamps
            lateral += (half - 1) / count
            out.append(fitting("light-elevated-red", add(add(end, forward, 1.0), right, lateral)))
    for side in (-1, 1):
        for k in range(2):
            q = add(add(end, forward, -1.5), right, side * (half + 3 + 3 * k))
            if not others.on_any(q, 1.0):
                out.append(fitting("light-elevated-green", q))
    return out


def glide_path_unit(rw, end, inwards, half, pave):
    """Four lamps left of the landing direction, nearest the runway first (as they show on the glide
    path: the two inner red, the outer two white); the first free place from the usual distance on."""
    length = math.dist(*rw["ends"])
    forward, left = direction(inwards), direction(inwards - 90)
    for extra in range(0, 200, 10):
        d = min(GLIDE_PATH_IN, length / 5) + extra
        places = [add(add(end, forward, d), left, half + GLIDE_PATH_OUT + GLIDE_PATH_STEP * k) for k in range(4)]
        if not any(pave.on_any(q, 4.0) for q in places):
            return [fitting("light-glide-path-red" if k < 2 else "light-glide-path-white", q, inwards + 90)
                    for k, q in enumerate(places)]
    return []


# ---------------------------------------------------------------- taxiways and aprons


def taxiway_lights(layout, pave):
    out = []
    for t in layout["taxiways"]:
        line = [tuple(p) for p in t["centreline"]]
        half = t["width"] / 2
        for p, h in stations(line, TAXIWAY_CENTRE_SPACING):
            if not pave.on_runway(p, 3.0):
                out.append(fitting("light-inset-green", p, h, INSET_Y))
        for p, h in stations(line, TAXIWAY_EDGE_SPACING):
            for side in (-1, 1):
                q = add(p, direction(h + 90), side * (half + 1.0))
                if not pave.on_runway(q, 3.0) and not pave.on_apron(q) and not on_other_taxiway(pave, q, line):
                    out.append(fitting("light-taxiway-edge", q))
    for apron in layout.get("aprons", []):
        outline = [tuple(p) for p in apron["outline"]]
        for p, h in stations(outline + outline[:1], APRON_EDGE_SPACING):
            q = add(p, direction(h - 90), 1.0)  # outwards, for an outline running clockwise
            if inside(q, outline):
                q = add(p, direction(h + 90), 1.0)
            if not pave.on_runway(q, 3.0) and not pave.on_taxiway(q, 1.0) and not any(
                    inside(q, o) for o in pave.aprons if o is not apron["outline"]):
                out.append(fitting("light-taxiway-edge", q))
    return out


def on_other_taxiway(pave, q, line):
    own = set(zip(line, line[1:]))
    return any(point_segment_distance(q, a, b) < half + 0.5 for a, b, half in pave.taxiways if (a, b) not in own)


# ---------------------------------------------------------------- holding positions


def stop_bars(layout):
    zones = [(z["object"], z["kind"], Box(z["box"]["centre"], z["box"]["length"], z["box"]["width"],
                                           z["box"]["heading"])) for z in layout["zones"]]
    runway_zone = {z["display"]: z["object"] for z in layout["zones"] if z["kind"] == "Runway"}
    out = []
    for i, hold in enumerate(layout.get("holdShortLines", [])):
        at, heading, width = tuple(hold["at"]), hold["heading"], hold.get("width", 18)
        forward, right = direction(heading), direction(heading + 90)
        bar = add(at, forward, -1.5)  # just short of the solid lines
        runways = sorted({o for o, k, b in zones if k == "Runway" and
                          any(b.contains(add(at, forward, s)) for s in range(0, 90, 3))})
        if not runways and hold.get("runway") in runway_zone:  # a line beside the runway, not before it
            runways = [runway_zone[hold["runway"]]]
        taxiways = []
        for back in range(4, 120, 4):  # the first taxiway zone on the way back from the line
            taxiways = sorted(o for o, k, b in zones if k == "Taxiway" and b.contains(add(at, forward, -back)))
            if taxiways:
                break
        count = int((width - 2) / STOP_BAR_SPACING)
        laterals = [-(width - 2) / 2 + k * (width - 2) / count for k in range(count + 1)]
        lit = [fitting("light-inset-red", add(bar, right, s), heading + 90, INSET_Y) for s in laterals]
        dark = [fitting("light-inset-off", add(bar, right, s), heading + 90, INSET_Y) for s in laterals]
        for side in (-1, 1):
            lit.append(fitting("light-elevated-red", add(bar, right, side * (width / 2 + 1.5))))
        out.append({"name": "stop bar %d" % (i + 1), "components": [
            {"type": "StopBar", "runwayZones": runways, "taxiwayZones": taxiways}],
            "children": [{"name": "lit", "children": lit}, {"name": "dark", "active": False, "children": dark}]})
    return out


def guard_lights(layout):
    """The wig-wags, each named by its holding position and side: "wigwag 3 left"."""
    holds = layout.get("holdShortLines", [])
    out = []
    for g in layout.get("guardLights", []):
        i, hold = min(enumerate(holds), key=lambda h: math.dist(h[1]["at"], g["at"]))
        right = direction(hold["heading"] + 90)
        side = (g["at"][0] - hold["at"][0]) * right[0] + (g["at"][1] - hold["at"][1]) * right[1]
        out.append(fitting("wigwag", g["at"], g["heading"], name="wigwag %d %s" % (i + 1, "right" if side > 0 else "left")))
    return out


def lights_of(layout):
    """The "Lights" object of the scene: its fittings by family."""
    pave = Pavement(layout)
    families = [("Runway lights", runway_lights(layout, pave)), ("Taxiway lights", taxiway_lights(layout, pave)),
                ("Stop bars", stop_bars(layout)), ("Wig-wags", guard_lights(layout))]
    return {"name": "Lights", "children": [{"name": name, "children": children} for name, children in families]}
