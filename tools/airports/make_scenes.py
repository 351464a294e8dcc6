#!/usr/bin/env python3
"""Writes the airport scenes content/scenes/CODE.json from the layouts content/airports/CODE.json.

The layout is what a content author edits; the scene is the layout turned into scene objects (the
zones with their trigger boxes, flat pavement the renderer draws under its markings, the lights
(lights.py), the buildings, parked aircraft and traffic (furniture.py)) plus the shared prefabs
(the logic on "scripts", the HUD, the camera rig and the aircraft). Run it after changing a
layout: `tools/airports/make_scenes.py` (or `--check` to fail when a committed scene is stale).
"""

import json
import math
import pathlib
import sys

from furniture import furniture_of
from lights import lights_of

CONTENT = pathlib.Path(__file__).resolve().parents[2] / "content"
PAVEMENT_HEIGHT = 0.1
COLOURS = {"runway": [0.22, 0.22, 0.24], "taxiway": [0.3, 0.3, 0.31], "apron": [0.36, 0.36, 0.36]}
# which pavement the renderer draws over which where they meet, however far off: runways on top
DECAL_LAYERS = {"apron": 1, "taxiway": 2, "runway": 3}


def num(v):
    v = round(float(v), 3)
    return int(v) if v == int(v) else v


def flat_box(name, cx, cz, length, width, heading, y, kind):
    # only the box's top is drawn: its sides would show through the pavement beside it
    material = {"shader": "Standard", "colors": {"_Color": COLOURS[kind]}, "decalLayer": DECAL_LAYERS[kind]}
    return {"name": name, "position": [num(cx), num(y), num(cz)], "rotation": [0, num(heading), 0],
            "scale": [num(width), PAVEMENT_HEIGHT, num(length)],
            "components": [{"type": "MeshRenderer", "mesh": "slab", "materials": [material]}]}


def segment_box(name, a, b, width, y, kind, extend=0.0):
    dx, dz = b[0] - a[0], b[1] - a[1]
    length = math.hypot(dx, dz)
    heading = math.degrees(math.atan2(dx, dz)) % 360
    return flat_box(name, (a[0] + b[0]) / 2, (a[1] + b[1]) / 2, length + extend, width, heading, y, kind)


def apron_box(name, outline, y):
    # aprons are drawn as the box along their first edge that holds the whole outline
    (x0, z0), (x1, z1) = outline[0], outline[1]
    heading = math.degrees(math.atan2(x1 - x0, z1 - z0))
    fx, fz = math.sin(math.radians(heading)), math.cos(math.radians(heading))
    along = [p[0] * fx + p[1] * fz for p in outline]
    across = [p[0] * fz - p[1] * fx for p in outline]
    am, cm = (min(along) + max(along)) / 2, (min(across) + max(across)) / 2
    cx, cz = am * fx + cm * fz, am * fz - cm * fx
    return flat_box(name, cx, cz, max(along) - min(along), max(across) - min(across), heading, y, "apron")


def pavement_segments(layout):
    """(a, b, width, kind) of every runway and taxiway segment, a and b its centreline's ends."""
    segments = [(rw["ends"][0], rw["ends"][1], rw.get("width", 45), "runway") for rw in layout["runways"]]
    for t in layout["taxiways"]:
        line = t["centreline"]
        segments += [(a, b, t.get("width", 18), "taxiway") for a, b in zip(line, line[1:])]
    return segments


def crossing(s, u):
    """Where the centrelines of two segments meet, each drawn half a width past its ends, as the
    point and the distance along each from its first end; None when they miss or run parallel."""
    (a, b, wa, _), (c, d, wc, _) = s, u
    ex, ez = b[0] - a[0], b[1] - a[1]
    fx, fz = d[0] - c[0], d[1] - c[1]
    cross = ex * fz - ez * fx
    la, lc = math.hypot(ex, ez), math.hypot(fx, fz)
    if la == 0 or lc == 0 or abs(cross) < 1e-6 * la * lc:
        return None
    t = ((c[0] - a[0]) * fz - (c[1] - a[1]) * fx) / cross
    v = ((c[0] - a[0]) * ez - (c[1] - a[1]) * ex) / cross
    ta, tc = t * la, v * lc
    if not (-wa / 2 <= ta <= la + wa / 2 and -wc / 2 <= tc <= lc + wc / 2):
        return None
    return (a[0] + ex * t, a[1] + ez * t), ta, tc


def arms(segment, along, length):
    """The unit directions from a junction along which the segment's pavement goes on for at
    least its width."""
    (a, b, width, _) = segment
    ux, uz = (b[0] - a[0]) / length, (b[1] - a[1]) / length
    out = []
    if along > width:
        out.append((-ux, -uz))
    if length - along > width:
        out.append((ux, uz))
    return out


def fillet_box(name, junction, arm_a, half_a, arm_b, half_b, size):
    """Taxiway pavement over the inside corner between two arms of a junction: a box whose outer
    edge runs from `size` along one pavement edge past the corner to `size` along the other, as the
    fillet of a real junction does, so no sharp wedge of grass reaches into the corner. None where
    the arms are nearly in line or nearly folded back."""
    (ax, az), (bx, bz) = arm_a, arm_b
    sin = ax * bz - az * bx
    cos = ax * bx + az * bz
    if abs(sin) < math.sin(math.radians(15)) or cos < -0.97:
        return None
    side = 1 if sin > 0 else -1  # b lies to the left of a (+1) or to its right
    na = (-az * side, ax * side)  # a's normal towards b
    nb = (bz * side, -bx * side)  # b's normal towards a
    # the corner: where a's edge on b's side meets b's edge on a's side
    pa = (junction[0] + na[0] * half_a, junction[1] + na[1] * half_a)
    pb = (junction[0] + nb[0] * half_b, junction[1] + nb[1] * half_b)
    det = ax * (-bz) - az * (-bx)
    s_ = ((pb[0] - pa[0]) * (-bz) - (pb[1] - pa[1]) * (-bx)) / det
    corner = (pa[0] + ax * s_, pa[1] + az * s_)
    p1 = (corner[0] + ax * size, corner[1] + az * size)
    p2 = (corner[0] + bx * size, corner[1] + bz * size)
    mid = ((p1[0] + p2[0]) / 2, (p1[1] + p2[1]) / 2)
    depth = math.hypot(mid[0] - corner[0], mid[1] - corner[1])
    chord = math.hypot(p2[0] - p1[0], p2[1] - p1[1])
    if depth < 0.5:
        return None
    # the box from the chord back to the corner
    cx, cz = (mid[0] + corner[0]) / 2, (mid[1] + corner[1]) / 2
    heading = math.degrees(math.atan2(corner[0] - mid[0], corner[1] - mid[1])) % 360
    return flat_box(name, cx, cz, depth, chord, heading, 0.015, "taxiway")


def fillets(layout):
    segments = pavement_segments(layout)
    boxes = []
    for i, s in enumerate(segments):
        for j in range(i + 1, len(segments)):
            u = segments[j]
            if s[3] == "runway" and u[3] == "runway":
                continue  # runways meet runways without fillets
            met = crossing(s, u)
            if not met:
                continue
            point, along_s, along_u = met
            size = min(s[2], u[2])
            length_s = math.hypot(s[1][0] - s[0][0], s[1][1] - s[0][1])
            length_u = math.hypot(u[1][0] - u[0][0], u[1][1] - u[0][1])
            for arm_s in arms(s, along_s, length_s):
                for arm_u in arms(u, along_u, length_u):
                    box = fillet_box("pavement fillet %d" % len(boxes), point, arm_s, s[2] / 2, arm_u, u[2] / 2,
                                     size)
                    if box:
                        boxes.append(box)
    return boxes


def zone_object(zone, band):
    box = zone["box"]
    low, high = band
    return {"name": zone["object"], "position": [num(box["centre"][0]), num((low + high) / 2), num(box["centre"][1])],
            "rotation": [0, num(box["heading"]), 0],
            "components": [
                {"type": "BoxCollider", "isTrigger": True,
                 "size": [num(box["width"]), num(high - low), num(box["length"])]},
                {"type": "DetectionZone", "name": zone["display"], "detectionType": zone["kind"]}]}


def hud_maps(code):
    """The airport's own map pictures (made by holdshort-assets from this layout) on the HUD's two maps."""
    return {path: {"Image": {"sprite": "maps/%s-%s" % (code, size), "color": [1, 1, 1, 1]}}
            for path, size in (("Map/Picture", "small"), ("MapLarge/Picture", "large"))}


def scene_of(layout):
    code = layout["airport"]
    band = layout.get("zoneBand", [-1, 5])
    pavement = []
    for i, rw in enumerate(layout["runways"]):
        # pavement names never equal a zone's: the zones are found by name
        pavement.append(segment_box("pavement runway %s" % rw.get("name", i), rw["ends"][0], rw["ends"][1],
                                    rw.get("width", 45), 0.03, "runway"))
    for t in layout["taxiways"]:
        line = t["centreline"]
        for k, (a, b) in enumerate(zip(line, line[1:])):
            pavement.append(segment_box("pavement %s %d" % (t["name"], k), a, b, t.get("width", 18), 0.02,
                                        "taxiway", extend=t.get("width", 18)))
    pavement += fillets(layout)
    for a in layout.get("aprons", []):
        pavement.append(apron_box("pavement " + a["name"], a["outline"], 0.01))
    centre = layout["centre"]
    objects = [
        {"prefab": "airport-scripts", "set": {".": {"GameManager": {"airport": code}}}},
        {"prefab": "airport-hud", "name": "HUD", "set": hud_maps(code)},
        {"prefab": "camera-rig", "set": {".": {"CameraControl": {"maxDistance": layout.get("maxDistance", 1600)},
                                               "TaxiInstruments": {"magneticVariation":
                                                                   layout.get("magneticVariation", 0)}}}},
        {"prefab": "aircraft"},
        {"prefab": "lighting"},  # the time of day the player chose
        {"name": "AirportCentre", "position": [num(centre[0]), 0, num(centre[1])]},
        {"name": "Pavement", "children": pavement},
        {"name": "Zones", "children": [zone_object(z, band) for z in layout["zones"]]},
        lights_of(layout),
    ] + furniture_of(layout)
    return {"objects": objects}


def dump(scene):
    return json.dumps(scene, indent=1, ensure_ascii=False) + "\n"


def main(argv):
    global CONTENT
    check = "--check" in argv
    if "--content" in argv:
        CONTENT = pathlib.Path(argv[argv.index("--content") + 1])
    stale = []
    catalogue_path = CONTENT / "scenes" / "catalogue.json"
    catalogue = json.loads(catalogue_path.read_text())
    for layout_file in sorted((CONTENT / "airports").glob("*.json")):
        layout = json.loads(layout_file.read_text())
        code = layout["airport"]
        target = CONTENT / "scenes" / (code + ".json")
        text = dump(scene_of(layout))
        if check:
            if not target.exists() or target.read_text() != text:
                stale.append(str(target))
            continue
        target.write_text(text)
        catalogue["scenes"][code] = code + ".json"
    if check:
        for s in stale:
            print("stale: %s (run tools/airports/make_scenes.py)" % s)
        return 1 if stale else 0
    catalogue_path.write_text(json.dumps(catalogue, indent=2) + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
