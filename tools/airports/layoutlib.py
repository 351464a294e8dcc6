"""Drafting help for the airport layouts in content/airports: oriented boxes, a builder that
writes the layout JSON, a check that plans every challenge along the centre lines, and a plan
picture (PNG) of a layout. Pure Python 3, no packages.

World axes: x east, z north; a heading is a compass heading in degrees (0 faces +z, 90 faces +x).
"""

import heapq
import json
import math
import struct
import zlib

# The driven collider seen from above: a circle that covers its box in every orientation.
COLLIDER_RADIUS = 1.5


def heading_of(dx, dz):
    return math.degrees(math.atan2(dx, dz)) % 360


def direction(heading):
    h = math.radians(heading)
    return math.sin(h), math.cos(h)


def angle_between(a, b):
    d = (a - b) % 360
    return min(d, 360 - d)


class Box:
    """An oriented rectangle: centre, length along `heading`, width across it."""

    def __init__(self, centre, length, width, heading):
        self.cx, self.cz = centre
        self.length, self.width = length, width
        self.heading = heading % 360

    def local(self, p):
        fx, fz = direction(self.heading)
        dx, dz = p[0] - self.cx, p[1] - self.cz
        along = dx * fx + dz * fz
        across = dx * fz - dz * fx
        return along, across

    def world(self, along, across):
        fx, fz = direction(self.heading)
        return (self.cx + along * fx + across * fz, self.cz + along * fz - across * fx)

    def corners(self):
        hl, hw = self.length / 2, self.width / 2
        return [self.world(a, b) for a, b in ((hl, hw), (hl, -hw), (-hl, -hw), (-hl, hw))]

    def distance(self, p):
        along, across = self.local(p)
        ea = max(abs(along) - self.length / 2, 0)
        ec = max(abs(across) - self.width / 2, 0)
        return math.hypot(ea, ec)

    def contains(self, p, margin=0.0):
        along, across = self.local(p)
        return abs(along) <= self.length / 2 - margin and abs(across) <= self.width / 2 - margin

    def segment_distance(self, a, b):
        """Smallest distance between the segment ab and the box (0 if they meet)."""
        la, lb = self.local(a), self.local(b)
        hl, hw = self.length / 2, self.width / 2
        # Clip the segment against the box: if any part is inside, the distance is 0.
        t0, t1 = 0.0, 1.0
        d = (lb[0] - la[0], lb[1] - la[1])
        inside = True
        for p, q in ((-d[0], la[0] + hl), (d[0], hl - la[0]), (-d[1], la[1] + hw), (d[1], hw - la[1])):
            if p == 0:
                if q < 0:
                    inside = False
                    break
            else:
                r = q / p
                if p < 0:
                    t0 = max(t0, r)
                else:
                    t1 = min(t1, r)
                if t0 > t1:
                    inside = False
                    break
        if inside:
            return 0.0
        best = min(self.distance(a), self.distance(b))
        for c0, c1 in zip(self.corners(), self.corners()[1:] + self.corners()[:1]):
            best = min(best, segment_segment_distance(a, b, c0, c1))
        return best

    def json(self):
        return {"centre": [r(self.cx), r(self.cz)], "length": r(self.length), "width": r(self.width),
                "heading": r(self.heading)}


def short(display):
    """What a sign says for a taxiway zone: "Alpha 3" → "A3", "apron 1" → "apron 1"."""
    words = display.split()
    if "apron" in display or len(words) != 2 or not words[1].isdigit():
        return display
    return words[0][0].upper() + words[1]


def r(v):
    v = round(v, 2)
    return int(v) if v == int(v) else v


def point_segment_distance(p, a, b):
    dx, dz = b[0] - a[0], b[1] - a[1]
    L2 = dx * dx + dz * dz
    t = 0 if L2 == 0 else max(0, min(1, ((p[0] - a[0]) * dx + (p[1] - a[1]) * dz) / L2))
    return math.hypot(p[0] - a[0] - t * dx, p[1] - a[1] - t * dz)


def inside_polygon(p, outline):
    x, z = p
    inside = False
    for (x0, z0), (x1, z1) in zip(outline, outline[1:] + outline[:1]):
        if (z0 > z) != (z1 > z) and x < x0 + (z - z0) * (x1 - x0) / (z1 - z0):
            inside = not inside
    return inside


def crossing(a, b, c, d):
    """The point where segments ab and cd cross inside both, or None."""
    den = (b[0] - a[0]) * (d[1] - c[1]) - (b[1] - a[1]) * (d[0] - c[0])
    if abs(den) < 1e-9:
        return None
    t = ((c[0] - a[0]) * (d[1] - c[1]) - (c[1] - a[1]) * (d[0] - c[0])) / den
    u = ((c[0] - a[0]) * (b[1] - a[1]) - (c[1] - a[1]) * (b[0] - a[0])) / den
    if 1e-6 < t < 1 - 1e-6 and 1e-6 < u < 1 - 1e-6:
        return (a[0] + t * (b[0] - a[0]), a[1] + t * (b[1] - a[1]))
    return None


def segment_segment_distance(a, b, c, d):
    def ccw(p, q, s):
        return (q[0] - p[0]) * (s[1] - p[1]) - (q[1] - p[1]) * (s[0] - p[0])

    if ccw(a, b, c) * ccw(a, b, d) < 0 and ccw(c, d, a) * ccw(c, d, b) < 0:
        return 0.0
    return min(point_segment_distance(a, c, d), point_segment_distance(b, c, d),
               point_segment_distance(c, a, b), point_segment_distance(d, a, b))


def seg_box(p, q, width, trim0=0.0, trim1=0.0):
    """A box along the segment p→q, shortened by trim0 at p and trim1 at q (negative lengthens)."""
    h = heading_of(q[0] - p[0], q[1] - p[1])
    L = math.dist(p, q)
    fx, fz = direction(h)
    mid = (L + trim0 - trim1) / 2
    return Box((p[0] + fx * mid, p[1] + fz * mid), L - trim0 - trim1, width, h)


def rect(xmin, xmax, zmin, zmax):
    return Box(((xmin + xmax) / 2, (zmin + zmax) / 2), zmax - zmin, xmax - xmin, 0)


def obb(points, heading, pad):
    """The box of the given heading around the points, `pad` wider on every side."""
    fx, fz = direction(heading)
    al = [p[0] * fx + p[1] * fz for p in points]
    ac = [p[0] * fz - p[1] * fx for p in points]
    a0, a1, c0, c1 = min(al) - pad, max(al) + pad, min(ac) - pad, max(ac) + pad
    am, cm = (a0 + a1) / 2, (c0 + c1) / 2
    centre = (am * fx + cm * fz, am * fz - cm * fx)
    return Box(centre, a1 - a0, c1 - c0, heading)


def at_heading(p, heading, distance):
    fx, fz = direction(heading)
    return (p[0] + fx * distance, p[1] + fz * distance)


def toward(p, q, distance):
    """The point `distance` from p on the way to q."""
    L = math.dist(p, q)
    return (p[0] + (q[0] - p[0]) * distance / L, p[1] + (q[1] - p[1]) * distance / L)


def meet(p, heading, q, heading_q):
    """Where the line through p with `heading` crosses the line through q with `heading_q`."""
    a, b = direction(heading), direction(heading_q)
    den = a[0] * b[1] - a[1] * b[0]
    t = ((q[0] - p[0]) * b[1] - (q[1] - p[1]) * b[0]) / den
    return (p[0] + a[0] * t, p[1] + a[1] * t)


def arc(p0, heading0, heading1, radius, steps=4):
    """Points of a circular arc starting at p0 with heading0, turning to heading1."""
    turn = ((heading1 - heading0 + 180) % 360) - 180
    side = 1 if turn > 0 else -1  # right turn: centre to the right
    fx, fz = direction(heading0)
    cx, cz = p0[0] + side * fz * radius, p0[1] - side * fx * radius
    pts = []
    for i in range(1, steps + 1):
        h = heading0 + turn * i / steps
        hx, hz = direction(h)
        pts.append((cx - side * hz * radius, cz + side * hx * radius))
    return pts


class Layout:
    def __init__(self, code, centre, max_distance, map_small, map_large, band=(-1.0, 6.0), magnetic_variation=0):
        self.code = code
        self.centre = centre
        self.max_distance = max_distance
        self.magnetic_variation = magnetic_variation  # degrees east: runways are numbered by magnetic heading
        self.map_small, self.map_large = map_small, map_large
        self.band = band
        self.runways, self.taxiways, self.aprons = [], [], []
        self.zones, self.holds, self.signs, self.stands = [], [], [], []

    def runway(self, ends, designators, width=45, zone_width=60):
        name = "-".join(designators)
        length = math.dist(ends[0], ends[1])
        instrument = ["aiming point", "touchdown zone"] if length > 1200 else []
        markings = ["threshold", "designation", "centreline", "edge"] + instrument
        self.runways.append({"name": name, "ends": [list(map(r, e)) for e in ends], "designators": designators,
                             "width": width, "markings": markings})
        return seg_box(ends[0], ends[1], zone_width)

    def taxiway(self, name, points, width=18):
        self.taxiways.append({"name": name, "width": width, "centreline": [[r(x), r(z)] for x, z in points]})

    def apron(self, name, outline):
        self.aprons.append({"name": name, "outline": [[r(x), r(z)] for x, z in outline]})

    def zone(self, obj, kind, display, box):
        self.zones.append({"object": obj, "kind": kind, "display": display, "box": box})
        return box

    def finish(self, n, centre, heading, length=30, width=20):
        return self.zone("finish %d" % n, "Finish", "finish %d" % n, Box(centre, length, width, heading))

    def hold(self, at, heading, width, runway):
        self.holds.append({"at": [r(at[0]), r(at[1])], "heading": r(heading % 360), "width": width,
                           "runway": runway})

    def sign(self, at, heading, panels):
        self.signs.append({"at": [r(at[0]), r(at[1])], "heading": r(heading % 360),
                           "panels": [dict(zip(("kind", "text", "arrow"), p)) if len(p) == 3 else
                                      {"kind": p[0], "text": p[1]} for p in panels]})

    def add_holds_and_signs(self, taxiway_width=18):
        """A hold-short line and a runway holding position sign where a finish faces a runway; a
        location and direction sign where a finish faces another taxiway."""
        runways = {z["object"]: z for z in self.zones if z["kind"] == "Runway"}
        taxiways = [z for z in self.zones if z["kind"] == "Taxiway"]
        for f in [z for z in self.zones if z["kind"] == "Finish"]:
            b = f["box"]
            front = b.world(b.length / 2 + 3, 0)
            if any(z["box"].contains((b.cx, b.cz)) for z in runways.values()):
                continue
            own = min(taxiways, key=lambda z: z["box"].distance((b.cx, b.cz)))
            near = min(runways.values(), key=lambda z: z["box"].distance(front))
            left = at_heading(front, b.heading - 90, taxiway_width / 2 + 6)
            if near["box"].distance(front) < 20:
                self.hold(front, b.heading, taxiway_width, near["display"])
                self.sign(left, b.heading + 180, [("location", short(own["display"])),
                                                 ("mandatory", near["display"])])
                continue
            ahead = min((z for z in taxiways if z is not own), key=lambda z: z["box"].distance(front))
            if ahead["box"].distance(front) < 20 and "apron" not in ahead["display"]:
                self.sign(left, b.heading + 180, [("location", short(own["display"])),
                                                 ("direction", short(ahead["display"]), "up")])

    def json(self):
        return {
            "airport": self.code,
            "centre": [r(self.centre[0]), r(self.centre[1])],
            "maxDistance": self.max_distance,
            "magneticVariation": self.magnetic_variation,
            "map": {"small": self.map_small, "large": self.map_large},
            "zoneBand": list(self.band),
            "runways": self.runways,
            "taxiways": self.taxiways,
            "aprons": self.aprons,
            "zones": [{"object": z["object"], "kind": z["kind"], "display": z["display"],
                       "box": z["box"].json()} for z in self.zones],
            "holdShortLines": self.holds,
            "signs": self.signs,
        }


def write_layout(layout, path):
    layout.add_holds_and_signs()
    with open(path, "w") as f:
        f.write(dump(layout.json()) + "\n")


def dump(value, indent=0):
    """JSON with one line per list entry of objects and short arrays inline: easy to read and edit."""
    pad = " " * indent
    if isinstance(value, dict) and indent < 4:
        items = [pad + "  " + json.dumps(k) + ": " + dump(v, indent + 2) for k, v in value.items()]
        return "{\n" + ",\n".join(items) + "\n" + pad + "}"
    if isinstance(value, list) and value and isinstance(value[0], dict):
        items = [pad + "  " + json.dumps(v, ensure_ascii=False) for v in value]
        return "[\n" + ",\n".join(items) + "\n" + pad + "]"
    return json.dumps(value, ensure_ascii=False)


# ---------------------------------------------------------------- reading a layout back


def load(path):
    with open(path) as f:
        j = json.load(f)
    zones = {}
    for z in j["zones"]:
        b = z["box"]
        zones[z["object"]] = (z["kind"], z["display"], Box(b["centre"], b["length"], b["width"], b["heading"]))
    return j, zones


def network(j):
    """Segments of every centre line: taxiways and runways, split where one line's point lies on another."""
    return [(a, b) for a, b, _ in tagged_network(j)]


def tagged_network(j):
    """The segments of `network`, each with the line it belongs to: ("taxiway", entry) or ("runway", entry)."""
    lines = [(t["centreline"], ("taxiway", t)) for t in j["taxiways"]] + \
            [(rw["ends"], ("runway", rw)) for rw in j["runways"]]
    points = [tuple(p) for line, _ in lines for p in line]
    raw = [(tuple(a), tuple(b)) for line, _ in lines for a, b in zip(line, line[1:])]
    for i, (a, b) in enumerate(raw):
        for c, d in raw[i + 1:]:
            x = crossing(a, b, c, d)
            if x:
                points.append(x)
    joined = []  # points closer than 5 cm are one point: the first of them

    def canonical(p):
        for q in joined:
            if math.dist(p, q) < 0.05:
                return q
        joined.append(p)
        return p

    for p in points:
        canonical(p)
    segs = []
    for line, tag in lines:
        for a, b in zip(line, line[1:]):
            a, b = tuple(a), tuple(b)
            cuts = [p for p in joined if math.dist(p, a) >= 0.05 and math.dist(p, b) >= 0.05 and
                    point_segment_distance(p, a, b) < 0.05]
            cuts.sort(key=lambda p: math.dist(a, p))
            chain = [canonical(a)] + cuts + [canonical(b)]
            segs += [(p, q, tag) for p, q in zip(chain, chain[1:]) if p != q]
    return segs


def snap(p):
    return (round(p[0], 2), round(p[1], 2))


def plan(j, zones, start, goal_zone, allowed, radius=COLLIDER_RADIUS):
    """Shortest path along the centre lines from `start` to the centre of `goal_zone`, touching only
    `allowed` zones and off-route finish zones (own finish only on the last leg). None if none."""
    segs = network(j)
    goal = zones[goal_zone][2]
    goal_pt = (goal.cx, goal.cz)

    def split_at(p, segs):
        best = min(segs, key=lambda s: point_segment_distance(p, *s))
        if point_segment_distance(p, *best) > 0.5:
            return segs, None
        a, b = best
        segs = [s for s in segs if s != best] + [(a, p), (p, b)]
        return segs, best

    segs, _ = split_at(goal_pt, segs)
    segs, on = split_at(start, segs)
    extra = [] if on else None
    if on is None:  # start off the lines: a leg to the nearest point
        best = min(segs, key=lambda s: point_segment_distance(start, *s))
        a, b = best
        dx, dz = b[0] - a[0], b[1] - a[1]
        t = max(0, min(1, ((start[0] - a[0]) * dx + (start[1] - a[1]) * dz) / (dx * dx + dz * dz)))
        q = (a[0] + t * dx, a[1] + t * dz)
        segs = [s for s in segs if s != best] + [(a, q), (q, b), (start, q)]
    adj = {}
    for a, b in segs:
        touched = {n for n, (k, d, bx) in zones.items() if bx.segment_distance(a, b) <= radius}
        ok_mid = all(n in allowed or (zones[n][0] == "Finish" and n != goal_zone) for n in touched)
        ok_end = all(n in allowed or zones[n][0] == "Finish" for n in touched)
        for u, v in ((a, b), (b, a)):
            if ok_mid or (ok_end and snap(v) == snap(goal_pt)):
                adj.setdefault(snap(u), []).append((snap(v), math.dist(a, b)))
    src, dst = snap(start), snap(goal_pt)
    dist, prev, heap = {src: 0}, {}, [(0, src)]
    while heap:
        d, u = heapq.heappop(heap)
        if u == dst:
            break
        if d > dist.get(u, 1e18):
            continue
        for v, w in adj.get(u, []):
            if d + w < dist.get(v, 1e18):
                dist[v], prev[v] = d + w, u
                heapq.heappush(heap, (d + w, v))
    if dst not in dist:
        return None
    path = [dst]
    while path[-1] != src:
        path.append(prev[path[-1]])
    return path[::-1], dist[dst]


def zones_at(zones, p, radius=COLLIDER_RADIUS):
    return sorted(n for n, (k, d, b) in zones.items() if b.distance(p) <= radius)


# ---------------------------------------------------------------- plan picture


class Picture:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = bytearray(b"\xd8\xe4\xcc" * w * h)

    def put(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            i = 3 * (y * self.w + x)
            self.px[i:i + 3] = bytes(c)

    def polygon(self, pts, c):
        ys = [p[1] for p in pts]
        for y in range(max(0, int(min(ys))), min(self.h, int(max(ys)) + 1)):
            xs = []
            for (x0, y0), (x1, y1) in zip(pts, pts[1:] + pts[:1]):
                if (y0 <= y + 0.5 < y1) or (y1 <= y + 0.5 < y0):
                    xs.append(x0 + (y + 0.5 - y0) * (x1 - x0) / (y1 - y0))
            xs.sort()
            for xa, xb in zip(xs[::2], xs[1::2]):
                for x in range(max(0, int(xa + 0.5)), min(self.w, int(xb + 0.5))):
                    self.put(x, y, c)

    def line(self, a, b, c, width=1):
        n = int(max(abs(b[0] - a[0]), abs(b[1] - a[1]))) + 1
        for i in range(n + 1):
            x = a[0] + (b[0] - a[0]) * i / n
            y = a[1] + (b[1] - a[1]) * i / n
            for dx in range(-(width // 2), width - width // 2):
                for dy in range(-(width // 2), width - width // 2):
                    self.put(int(x) + dx, int(y) + dy, c)

    def outline(self, pts, c):
        for a, b in zip(pts, pts[1:] + pts[:1]):
            self.line(a, b, c)

    def png(self, path):
        raw = b"".join(b"\x00" + bytes(self.px[3 * y * self.w:3 * (y + 1) * self.w]) for y in range(self.h))

        def chunk(tag, data):
            return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data))

        with open(path, "wb") as f:
            f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", self.w, self.h, 8, 2, 0, 0, 0))
                    + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


KIND_COLOURS = {"Taxiway": (60, 110, 200), "Runway": (200, 40, 40), "Finish": (20, 160, 40)}


def draw(j, zones, path, window=None, scale=None, paths=(), marks=(), size=1400):
    xs = [p[0] for t in j["taxiways"] for p in t["centreline"]] + [e[0] for rw in j["runways"] for e in rw["ends"]]
    zs = [p[1] for t in j["taxiways"] for p in t["centreline"]] + [e[1] for rw in j["runways"] for e in rw["ends"]]
    if window is None:
        window = (min(xs) - 60, max(xs) + 60, min(zs) - 60, max(zs) + 60)
    x0, x1, z0, z1 = window
    s = scale or size / max(x1 - x0, z1 - z0)
    pic = Picture(int((x1 - x0) * s), int((z1 - z0) * s))

    def P(p):
        return ((p[0] - x0) * s, (z1 - p[1]) * s)

    for a in j["aprons"]:
        pic.polygon([P(p) for p in a["outline"]], (150, 150, 150))
    for rw in j["runways"]:
        b = seg_box(rw["ends"][0], rw["ends"][1], rw["width"])
        pic.polygon([P(c) for c in b.corners()], (70, 70, 75))
    for t in j["taxiways"]:
        for a, b in zip(t["centreline"], t["centreline"][1:]):
            pic.polygon([P(c) for c in seg_box(a, b, t["width"], -t["width"] / 2, -t["width"] / 2).corners()],
                        (120, 120, 125))
    for t in j["taxiways"]:
        for a, b in zip(t["centreline"], t["centreline"][1:]):
            pic.line(P(a), P(b), (250, 210, 0))
    for name, (kind, disp, b) in zones.items():
        pic.outline([P(c) for c in b.corners()], KIND_COLOURS[kind])
    for h in j["holdShortLines"]:
        fx, fz = direction(h["heading"] + 90)
        a = (h["at"][0] - fx * h["width"] / 2, h["at"][1] - fz * h["width"] / 2)
        b = (h["at"][0] + fx * h["width"] / 2, h["at"][1] + fz * h["width"] / 2)
        pic.line(P(a), P(b), (255, 255, 0), 2)
    for road in j.get("serviceRoads", []):
        for a, b in zip(road["centreline"], road["centreline"][1:]):
            pic.polygon([P(c) for c in seg_box(a, b, road["width"], -road["width"] / 2, -road["width"] / 2).corners()],
                        (90, 90, 95))
    for b in j.get("buildings", []):
        w, d = b.get("size", (12, 12, 0))[:2]
        pic.polygon([P(c) for c in Box(b["at"], d, w, b.get("heading", 0)).corners()], (120, 80, 50))
    for a in j.get("parkedAircraft", []):
        span = 28 if a.get("type") == "airliner" else 11
        for h in (0, 90):
            pic.line(P(at_heading(a["at"], a.get("heading", 0) + h, -span / 2)),
                     P(at_heading(a["at"], a.get("heading", 0) + h, span / 2)), (255, 255, 255), 2)
    for sign in j.get("signs", []):
        colour = (200, 0, 30) if any(p["kind"] == "mandatory" for p in sign["panels"]) else (20, 20, 20)
        across, face = direction(sign["heading"] + 90), direction(sign["heading"])
        half = 1.2 * len(sign["panels"])
        a = (sign["at"][0] - across[0] * half, sign["at"][1] - across[1] * half)
        b = (sign["at"][0] + across[0] * half, sign["at"][1] + across[1] * half)
        pic.line(P(a), P(b), colour, 3)
        pic.line(P(sign["at"]), P((sign["at"][0] + face[0] * 6, sign["at"][1] + face[1] * 6)), colour)
    for g in j.get("guardLights", []):
        pic.polygon([P((g["at"][0] + dx, g["at"][1] + dz)) for dx, dz in ((-1.5, -1.5), (1.5, -1.5), (1.5, 1.5), (-1.5, 1.5))],
                    (255, 140, 0))
    for i, pth in enumerate(paths):
        for a, b in zip(pth, pth[1:]):
            pic.line(P(a), P(b), (255, 0, 255) if i % 2 else (0, 220, 220))
    for p, hdg in marks:
        pic.line(P(p), P(at_heading(p, hdg, 25)), (0, 0, 0), 3)
        pic.polygon([P((p[0] - 4, p[1] - 4)), P((p[0] + 4, p[1] - 4)), P((p[0] + 4, p[1] + 4)),
                     P((p[0] - 4, p[1] + 4))], (0, 0, 0))
    pic.png(path)
