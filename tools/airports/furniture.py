"""What an airport scene has beside its pavement, from the layout's `buildings`, `parkedAircraft`,
`windsocks`, `serviceRoads` and `vehicles` (content/airports/README.md describes them): simple
shaded shapes with the window and door pictures that holdshort-assets draws (buildings/*), the
control tower prefab, parked aircraft, windsocks, and vehicles that drive round the service roads.

A building stands at `at` with its front looking along `heading` (its local +z); its size is
[width across the front, depth, height].
"""

import math

from layoutlib import direction, heading_of

CONCRETE = [0.78, 0.77, 0.74]
ROOF = [0.36, 0.37, 0.39]
STEEL = [0.62, 0.64, 0.66]
HANGAR_WALL = [0.66, 0.7, 0.72]
WHITE = [1, 1, 1]
NIGHT_WINDOWS = [0.8, 0.78, 0.74]  # lit windows, a little below full brightness
ROAD = [0.27, 0.27, 0.28]
ROAD_TOP = 0.06  # below the taxiways' top, above the grass
GATE_REACH = 18  # a terminal's jet bridges reach this far from its front (the content check's too)


def num(v):
    v = round(float(v), 3)
    return int(v) if v == int(v) else v


def vec(values):
    return [num(v) for v in values]


def material(colour, texture=None, scale=None, offset=None):
    m = {"shader": "Standard", "colors": {"_Color": list(colour) + [1.0]}}
    if texture:
        m["mainTexture"] = texture
    if scale:
        m["mainTextureScale"] = vec(scale)
    if offset:
        m["mainTextureOffset"] = vec(offset)
    return m


def shape(name, mesh, position, scale, mat, rotation=None):
    o = {"name": name, "position": vec(position)}
    if rotation:
        o["rotation"] = vec(rotation)
    o["scale"] = vec(scale)
    o["components"] = [{"type": "MeshRenderer", "mesh": mesh, "materials": [mat]}]
    return o


def facade(name, position, width, height, texture, tiles, front=True, offset=None):
    """A picture on a wall: a quad looking out along +z (front) or -z (back) of the building."""
    return shape(name, "quad", position, (width, height, 1), material(WHITE, texture, tiles, offset),
                 (0, 180, 0) if front else None)


def windows(name, position, width, height, texture, tiles, front=True):
    """A wall of windows: the picture by day, and after dark ("AfterDark") the same wall with its
    windows lit from inside, drawn unlit (bright, but no lamp that glows)."""
    lit = {"shader": "Unlit/Texture", "colors": {"_Color": NIGHT_WINDOWS + [1.0]}, "mainTexture": texture + "-night",
           "mainTextureScale": vec(tiles)}
    night = shape("night", "quad", position, (width, height, 1), lit, (0, 180, 0) if front else None)
    night["active"] = False
    day = facade("day", position, width, height, texture, tiles, front)
    return {"name": name, "components": [{"type": "AfterDark"}], "children": [day, night]}


def placed(name, entry, children):
    at = entry["at"]
    o = {"name": name, "position": [num(at[0]), 0, num(at[1])]}
    if entry.get("heading"):
        o["rotation"] = [0, num(entry["heading"] % 360), 0]
    o["children"] = children
    return o


# ---------------------------------------------------------------- buildings


def box_building(w, d, h, colour):
    return [shape("body", "cube", (0, h / 2, 0), (w, h, d), material(colour)),
            shape("roof", "cube", (0, h + 0.25, 0), (w + 1.2, 0.5, d + 1.2), material(ROOF))]


def terminal(b):
    w, d, h = b["size"]
    parts = box_building(w, d, h, CONCRETE)
    parts.append(windows("front", (0, h / 2, d / 2 + 0.05), w, h, "buildings/terminal-front", (w / 12, 1)))
    parts.append(windows("back", (0, h / 2, -d / 2 - 0.05), w, h, "buildings/office-windows", (w / 6, h / 4), False))
    gates = b.get("gates", 0)
    for k in range(gates):
        x = w / 2 - w * (k + 0.5) / gates  # local +x is on the left of someone facing the front
        n = k + 1
        parts += [
            shape("gate %d bridge" % n, "cube", (x, 4.2, d / 2 + 7.5), (2.8, 2.8, 15), material(STEEL)),
            shape("gate %d cab" % n, "cube", (x, 4.2, d / 2 + GATE_REACH - 1.5), (4, 3.2, 3), material(STEEL)),
            shape("gate %d leg" % n, "cylinder", (x, 1.3, d / 2 + 14.5), (0.5, 1.3, 0.5), material(ROOF)),
            facade("gate %d number" % n, (x, h - 1.6, d / 2 + 0.08), 2.4, 2.4, "buildings/gate-numbers",
                   (1 / 8, 1), offset=(k % 8 / 8, 0)),
        ]
    return parts


def hangar(b):
    w, d, h = b["size"]
    wall = 0.75 * h
    return [
        shape("body", "cube", (0, wall / 2, 0), (w, wall, d),
              material(HANGAR_WALL, "buildings/corrugated", (w / 2.5, 1))),
        # a barrel roof: a cylinder lying front to back, its lower half inside the walls
        shape("roof", "cylinder", (0, wall, 0), (w, d / 2, 2 * (h - wall)), material(ROOF), (90, 0, 0)),
        facade("door", (0, 0.42 * h, d / 2 + 0.05), 0.82 * w, 0.8 * h, "buildings/hangar-door", (1, 1)),
    ]


def service(b):
    w, d, h = b["size"]
    parts = box_building(w, d, h, b.get("colour", CONCRETE))
    parts.append(windows("front", (0, h / 2, d / 2 + 0.05), w, h, "buildings/service-front", (max(1, round(w / 10)), 1)))
    return parts


def fuel(b):
    w, d, h = b["size"]
    tanks = max(1, int(w // 10))
    parts = []
    for k in range(tanks):
        x = -w / 2 + w * (k + 0.5) / tanks
        parts.append(shape("tank %d" % (k + 1), "cylinder", (x, h / 2, -d / 4), (7, h / 2, 7), material([0.9, 0.9, 0.88])))
    parts.append(shape("pump house", "cube", (0, 1.5, d / 2 - 2.5), (5, 3, 4), material(CONCRETE)))
    parts.append(windows("pump house front", (0, 1.5, d / 2 - 0.45), 5, 3, "buildings/service-front", (0.5, 1)))
    return parts


BUILDINGS = {"terminal": terminal, "hangar": hangar, "service": service, "fuel": fuel}


def building(b, i):
    name = b.get("name", "%s %d" % (b["kind"], i + 1))
    if b["kind"] == "tower":
        return {"prefab": "control-tower", "name": name, "position": [num(b["at"][0]), 0, num(b["at"][1])]}
    return placed(name, b, BUILDINGS[b["kind"]](b))


# ---------------------------------------------------------------- aircraft, windsocks, roads, vehicles

AIRCRAFT = {"airliner": "parked-airliner", "light": "parked-light-aircraft"}
VEHICLES = {"van": "vehicle-van", "fuel truck": "vehicle-fuel-truck", "tug": "vehicle-tug"}


def parked(a, i):
    o = {"prefab": AIRCRAFT[a.get("type", "light")], "name": "parked aircraft %d" % (i + 1),
         "position": [num(a["at"][0]), 0, num(a["at"][1])]}
    if a.get("heading"):
        o["rotation"] = [0, num(a["heading"] % 360), 0]
    return o


def windsock(s, i):
    return {"prefab": "windsock", "name": "windsock %d" % (i + 1), "position": [num(s["at"][0]), 0, num(s["at"][1])],
            "rotation": [0, num(s.get("heading", 0) % 360), 0]}


def road_pieces(road):
    out = []
    line = road["centreline"]
    for k, (a, b) in enumerate(zip(line, line[1:])):
        length = math.dist(a, b)
        h = heading_of(b[0] - a[0], b[1] - a[1])
        out.append(shape("%s %d" % (road["name"], k), "cube", ((a[0] + b[0]) / 2, ROAD_TOP - 0.05, (a[1] + b[1]) / 2),
                         (road["width"], 0.1, length + road["width"]), material(ROAD), (0, h, 0)))
    return out


def vehicle(v, roads, i):
    road = roads[v["road"]]
    line = road["centreline"]
    length = sum(math.dist(a, b) for a, b in zip(line, line[1:]))
    # on the right-hand side of the road's centre line, as traffic keeps right
    lane = road["width"] / 4
    points = []
    for k, p in enumerate(line):
        a, b = line[max(k - 1, 0)], line[min(k + 1, len(line) - 1)]
        right = direction(heading_of(b[0] - a[0], b[1] - a[1]) + 90)
        points.append([num(p[0] + right[0] * lane), num(p[1] + right[1] * lane)])
    if line[0] == line[-1]:
        points[-1] = points[0]
    return {"prefab": VEHICLES[v["kind"]], "name": "vehicle %d" % (i + 1), "position": [0, ROAD_TOP, 0],
            "set": {".": {"PathFollower": {"points": points, "speed": v.get("speed", 6),
                                           "startDistance": num(v.get("start", 0) * length)}}}}


def furniture_of(layout):
    """The "Buildings" and "Traffic" objects of the scene."""
    buildings = [building(b, i) for i, b in enumerate(layout.get("buildings", []))]
    buildings += [parked(a, i) for i, a in enumerate(layout.get("parkedAircraft", []))]
    buildings += [windsock(s, i) for i, s in enumerate(layout.get("windsocks", []))]
    roads = {r["name"]: r for r in layout.get("serviceRoads", [])}
    traffic = [piece for r in layout.get("serviceRoads", []) for piece in road_pieces(r)]
    traffic += [vehicle(v, roads, i) for i, v in enumerate(layout.get("vehicles", []))]
    return [{"name": "Buildings", "children": buildings}, {"name": "Traffic", "children": traffic}]
