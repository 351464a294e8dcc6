#!/usr/bin/env python3
"""Writes the runway holding positions, the signs and the runway guard lights of the airport layouts
(content/airports/CODE.json) from their taxiway network and zones.

- Every taxiway that enters a runway gets a holding position (`holdShortLines`) where it has none:
  a little beyond the runway's zone.
- Every holding position gets a runway holding position sign on both sides at its solid lines, the
  location sign outboard of the left one, and a wig-wag (`guardLights`) outboard of each, a little
  further from the runway.
- Every junction off the aprons gets, for the traffic arriving on each taxiway, a sign array before
  it: the location sign (the taxiway the aircraft is on) between direction signs to the taxiways it
  can turn into, with their arrows; on a runway, the direction signs of the exits (left out with a
  note where two exits stand too close together for one between them).
- A legend is a taxiway's designator: "Alpha" reads A, "Charlie 4" C4.

Signs stand set back from the pavement, outside every zone and clear of each other; a sign that
finds no such place is reported and the script fails (a wig-wag with no room beside its sign is left
out with a note). The layout's `signs` and `guardLights` are
rewritten each run (hand edits of them are lost); the holding positions are only added to.

    python3 tools/airports/make_signs.py [--check] [--content DIR]
"""

import json
import math
import pathlib
import sys

from layoutlib import (Box, direction, dump, heading_of, inside_polygon, point_segment_distance, short, snap,
                       tagged_network)

# The spelling alphabet: a taxiway named with one of these words (and a number) has a designator.
PHONETIC = ("alpha bravo charlie delta echo foxtrot golf hotel india juliett kilo lima mike november oscar papa "
            "quebec romeo sierra tango uniform victor whiskey xray yankee zulu").split()

CONTENT = pathlib.Path(__file__).resolve().parents[2] / "content"

HOLD_BEYOND_ZONE = 10.0  # a new holding position stands this far outside the runway's zone
SIGN_CLEARANCE = 1.0     # from a sign's footprint to any zone box or pavement
SIGN_DEPTH = 0.6         # the footprint of a sign array across its face, legs included
SIGN_SPACING = 2.0       # between the footprints of two signs or a sign and a wig-wag
GUARD_LIGHT_WIDTH = 1.8  # the wig-wag's head
GUARD_LIGHT_BEHIND = 2.5 # how much further from the runway the wig-wag stands than its sign
IN_ZONE_PENALTY = 10.0   # a sign stands this many metres further off rather than in a zone's grass
HOLD_MARKING_DEPTH = 2.1 # a holding position marking from its solid lines to its dashed ones
# A holding position's signs and wig-wags stand at its solid lines, in the grass of any zone there (a
# runway's zone reaches back beside an oblique taxiway, a finish's up to the line).
HOLD_GROUND = ("Taxiway", "Runway", "Finish", "FinishWithNoStop")

# Advance widths of the sign letters (DejaVu Sans Bold) in ems; the renderer sizes the panels so.
EM_PER_METRE_OF_TEXT = 0.8 / 0.73  # a panel's text is 0.8 m in capital height
PANEL_HEIGHT, PANEL_PADDING = 1.5, 0.45
ARROWS = {"left": "\u2190 ", "upLeft": "\u2196 ", "right": " \u2192", "up": " \u2191", "upRight": " \u2197"}


def char_width(c):
    if c.isdigit() or c.isupper():
        return 0.74
    if c in "\u2190\u2191\u2192\u2196\u2197":
        return 0.84
    if c == "-":
        return 0.42
    if c == " ":
        return 0.35
    return 0.64


def panel_width(panel):
    text = panel["text"]
    arrow = ARROWS.get(panel.get("arrow", ""), "")
    text = arrow + text if arrow.endswith(" ") else text + arrow
    return max(PANEL_HEIGHT, sum(char_width(c) for c in text) * EM_PER_METRE_OF_TEXT + 2 * PANEL_PADDING)


def sign_width(panels):
    return sum(panel_width(p) for p in panels) + 0.1


def left_of(d):
    return (-d[1], d[0])


def add(p, d, k):
    return (p[0] + d[0] * k, p[1] + d[1] * k)


def turn_between(travel, onward):
    """Signed turn in degrees from heading `travel` to heading `onward`: negative to the left."""
    return (onward - travel + 180) % 360 - 180


def arrow_of(turn):
    a = abs(turn)
    if a < 22.5:
        return "up"
    if a < 67.5:
        return "upLeft" if turn < 0 else "upRight"
    if a < 157.5:
        return "left" if turn < 0 else "right"
    return None


class Field:
    """What the signs must keep clear of: zones, pavement and the signs already placed."""

    def __init__(self, layout):
        self.layout = layout
        self.zones = [(z["object"], z["kind"], z["display"], Box(z["box"]["centre"], z["box"]["length"],
                                                                   z["box"]["width"], z["box"]["heading"]))
                      for z in layout["zones"]]
        self.strips = [(tuple(a), tuple(b), t["width"] / 2) for t in layout["taxiways"]
                       for a, b in zip(t["centreline"], t["centreline"][1:])]
        self.strips += [(tuple(rw["ends"][0]), tuple(rw["ends"][1]), rw["width"] / 2) for rw in layout["runways"]]
        self.aprons = [a["outline"] for a in layout.get("aprons", [])]
        self.placed = []  # footprints: Box

    def zone_at(self, p, kinds=("Taxiway", "Runway")):
        """The most specific zone of these kinds holding the point: (object, kind, display) or None."""
        inside = [(b.length * b.width, o, k, d) for o, k, d, b in self.zones if k in kinds and b.contains(p)]
        return min(inside)[1:] if inside else None

    def free(self, box, grass=()):
        """Whether the footprint keeps clear of zones, pavement and placed signs; it may stand in the grass
        that the boxes of zones of the kinds in `grass` take in beside their pavement."""
        corners = box.corners()
        edges = list(zip(corners, corners[1:] + corners[:1]))
        reach = math.hypot(box.length, box.width) / 2 + SIGN_CLEARANCE
        for _, kind, _, zone in self.zones:
            if kind in grass:
                continue
            if math.dist((zone.cx, zone.cz), (box.cx, box.cz)) > reach + math.hypot(zone.length, zone.width) / 2:
                continue
            if any(zone.segment_distance(a, b) < SIGN_CLEARANCE for a, b in edges):
                return False
        for a, b, half in self.strips:
            if point_segment_distance((box.cx, box.cz), a, b) > half + reach:
                continue
            if any(point_segment_distance(c, a, b) < half + SIGN_CLEARANCE for c in corners + [(box.cx, box.cz)]):
                return False
        for outline in self.aprons:
            if any(inside_polygon(c, outline) for c in corners):
                return False
        grown = Box((box.cx, box.cz), box.length + 2 * SIGN_SPACING, box.width + 2 * SIGN_SPACING, box.heading)
        return not any(overlaps(grown, other) for other in self.placed)

    def first_free(self, candidates, grass=("Taxiway",), penalty=IN_ZONE_PENALTY):
        """The first free footprint of (score, box, payload) candidates, best score first, counting a place in
        the grass of a zone of the kinds in `grass` as `penalty` worse than one outside every zone; or None."""
        ordered = sorted([(score, (), box, payload) for score, box, payload in candidates] +
                         [(score + penalty, grass, box, payload) for score, box, payload in candidates],
                         key=lambda c: c[0])
        for _, allowed, box, payload in ordered:
            if self.free(box, allowed):
                return box, payload
        return None

    def place(self, candidates, grass=("Taxiway",), penalty=IN_ZONE_PENALTY):
        """first_free, and the footprint is kept."""
        found = self.first_free(candidates, grass, penalty)
        if found:
            self.placed.append(found[0])
        return found


def overlaps(a, b):
    """Separating axis test of two oriented boxes."""
    for box in (a, b):
        for axis in (direction(box.heading), direction(box.heading + 90)):
            def extent(bx):
                fa, fc = direction(bx.heading), direction(bx.heading + 90)
                return abs(fa[0] * axis[0] + fa[1] * axis[1]) * bx.length / 2 + \
                    abs(fc[0] * axis[0] + fc[1] * axis[1]) * bx.width / 2
            gap = abs((b.cx - a.cx) * axis[0] + (b.cz - a.cz) * axis[1])
            if gap >= extent(a) + extent(b):
                return False
    return True


def footprint(centre, face_heading, width, depth=SIGN_DEPTH):
    """A sign's footprint: its face looks along face_heading, its width runs across that."""
    return Box(centre, depth, width, face_heading)


# ---------------------------------------------------------------- the network


class Branch:
    """One way out of a node along the centre lines, followed through bends to the next junction or
    end: its points from the node out, its heading at the node and the line it starts on."""

    def __init__(self, node, far, tag):
        self.node, self.tag = node, tag
        self.points = [node, far]
        self.heading = heading_of(far[0] - node[0], far[1] - node[1])
        self.width = tag[1]["width"]

    @property
    def runway(self):
        return self.tag[1] if self.tag[0] == "runway" else None

    @property
    def far(self):
        return self.points[-1]

    @property
    def length(self):
        return sum(math.dist(a, b) for a, b in zip(self.points, self.points[1:]))

    def at(self, distance):
        """The point `distance` out along the branch and the heading of the line there."""
        for a, b in zip(self.points, self.points[1:]):
            step = math.dist(a, b)
            if distance <= step or b == self.points[-1]:
                h = heading_of(b[0] - a[0], b[1] - a[1])
                return add(a, direction(h), distance), h
            distance -= step

    def point(self, distance):
        return self.at(distance)[0]


def nodes_of(layout):
    """node → its branches, for every point of the network; a branch runs on through points that join
    just two segments of the same kind (bends), up to the next junction or end."""
    ends = {}
    for a, b, tag in tagged_network(layout):
        ends.setdefault(snap(a), []).append((a, b, tag))
        ends.setdefault(snap(b), []).append((b, a, tag))

    def bend(key, arriving):
        joined = ends[key]
        return len(joined) == 2 and all(t[0] == arriving[0] for _, _, t in joined)

    nodes = {}
    for key, joined in ends.items():
        for a, b, tag in joined:
            branch = Branch(a, b, tag)
            previous = key
            while bend(snap(branch.far), tag) and len(branch.points) < 50:
                here = snap(branch.far)
                onward = [q for p, q, t in ends[here] if snap(q) != previous]
                if not onward or snap(onward[0]) == key:
                    break
                previous = here
                branch.points.append(onward[0])
            if not overshoot(layout, branch, len(ends[snap(branch.far)]) == 1):
                nodes.setdefault(key, []).append(branch)
    return nodes


def overshoot(layout, branch, dead_end):
    """A centre line running a little past a crossing, or on into a runway's pavement, leads nowhere."""
    if not dead_end or branch.runway:
        return False
    on_runway = any(point_segment_distance(branch.far, *rw["ends"]) < rw["width"] / 2 for rw in layout["runways"])
    return branch.length < 3 or (on_runway and branch.length < 30)


def designator(name):
    """What a sign says for a taxiway: "Alpha" → "A", "Charlie 4" → "C4"; None for an apron's lanes."""
    words = name.split()
    if not words or words[0].lower() not in PHONETIC or len(words) > 2 or (len(words) == 2 and not words[1].isdigit()):
        return None
    return words[0][0].upper() + "".join(words[1:])


def branch_designator(branch):
    return None if branch.runway else designator(branch.tag[1]["name"])


def taxiway_at(layout, p):
    """The taxiway whose centre line passes nearest the point, if its pavement holds the point."""
    best = min(((point_segment_distance(p, a, b), t) for t in layout["taxiways"]
                for a, b in zip(t["centreline"], t["centreline"][1:])), key=lambda c: c[0], default=None)
    return best[1] if best and best[0] <= best[1]["width"] / 2 else None


def runway_sign_text(runway, at, heading):
    """The designators as the pilot at the holding position reads them: the end to the left first."""
    right = direction(heading + 90)
    ends = runway["ends"]
    side = [(ends[i][0] - at[0]) * right[0] + (ends[i][1] - at[1]) * right[1] for i in (0, 1)]
    first = 0 if side[0] < side[1] else 1
    return "%s-%s" % (runway["designators"][first], runway["designators"][1 - first])


# ---------------------------------------------------------------- holding positions


def entries_to_runways(field, nodes):
    """(node, taxiway branch, runway) for every taxiway leaving a point of a runway's centre line."""
    out = []
    for key, branches in nodes.items():
        runways = [b.runway for b in branches if b.runway]
        if not runways:
            continue
        for b in branches:
            if not b.runway:
                out.append((b.node, b, runways[0]))
    return out


def beyond_runway_zones(field, branch):
    """Distance along the branch at which it leaves every runway zone."""
    s = 0.0
    while s < branch.length and field.zone_at(branch.point(s), ("Runway",)):
        s += 0.5
    return s


def has_hold(holds, branch):
    for h in holds:
        for a, b in zip(branch.points, branch.points[1:]):
            if point_segment_distance(h["at"], a, b) < 2.0 and \
                    abs(turn_between(h["heading"], heading_of(a[0] - b[0], a[1] - b[1]))) < 20:
                return True
    return False


def complete_holds(layout, field, nodes):
    """Adds a holding position to every taxiway entering a runway that has none: the first point beyond
    the runway's zones, plus a margin, at which both its signs find a place."""
    holds = layout.setdefault("holdShortLines", [])
    for node, branch, runway in entries_to_runways(field, nodes):
        if has_hold(holds, branch):
            continue
        zone = field.zone_at(branch.point(0), ("Runway",))
        first = beyond_runway_zones(field, branch) + HOLD_BEYOND_ZONE
        hold = None
        for s in range(int(first), int(min(first + 60, branch.length - 5)) + 1, 5):
            at, local = branch.at(s)
            hold = {"at": [round(at[0], 2), round(at[1], 2)], "heading": round((local + 180) % 360, 2),
                    "width": branch.width, "runway": zone[2] if zone else runway["name"]}
            if all(field.first_free(hold_sign_candidates(layout, field, hold, side), HOLD_GROUND, 0)
                   for side in (-1, 1)):
                break
        if hold is None:
            raise SystemExit("%s: the taxiway leaving %s at (%g, %g) is too short for a holding position"
                             % (layout["airport"], runway["name"], node[0], node[1]))
        holds.append(hold)


def hold_runway(layout, hold):
    """The runway a holding position guards: the nearest centre line ahead of it, other than the runway
    it stands on."""
    ahead = add(hold["at"], direction(hold["heading"]), 40)
    crossed = [rw for rw in layout["runways"] if point_segment_distance(hold["at"], *rw["ends"]) >= rw["width"] / 2]
    return min(crossed, key=lambda rw: point_segment_distance(ahead, rw["ends"][0], rw["ends"][1]))


def hold_panels(layout, field, hold, side):
    """The left sign: the location (outboard) and the runway; the right sign: the runway. The location
    is the taxiway's designator, or on a runway its name."""
    at, heading = tuple(hold["at"]), hold["heading"]
    runway = {"kind": "mandatory", "text": runway_sign_text(hold_runway(layout, hold), at, heading)}
    behind = add(at, direction(heading), -3)
    if on_runway(layout, hold):
        own = field.zone_at(behind, ("Runway",))
        location = short(own[2]) if own else None
    else:
        taxiway = taxiway_at(layout, behind)
        location = designator(taxiway["name"]) if taxiway else None
    if side > 0 or not location:
        return [runway]
    return [{"kind": "location", "text": location}, runway]


def hold_sign_candidates(layout, field, hold, side, panels=None):
    """Places beside the holding position on one side (-1 left, 1 right), at its solid lines or a little
    short of them."""
    at, heading, width = tuple(hold["at"]), hold["heading"], hold.get("width", 18)
    forward, right = direction(heading), direction(heading + 90)
    panels = panels or hold_panels(layout, field, hold, side)
    w = sign_width(panels)
    candidates = []
    for step in range(0, 81):
        back = step * 0.5  # from the solid lines
        line = add(at, forward, -HOLD_MARKING_DEPTH / 2 - SIGN_DEPTH / 2 - back)
        for out in range(0, 40):
            centre = add(line, right, side * (width / 2 + 2 + w / 2 + out))
            candidates.append((back * 1.5 + out, footprint(centre, heading + 180, w), (centre, panels)))
    return candidates


def guard_light_candidates(hold, side, sign_centre, sign_w):
    """Places for a wig-wag outboard of its sign and a little further from the runway."""
    heading = hold["heading"]
    forward, right = direction(heading), direction(heading + 90)
    candidates = []
    for behind in range(0, 8):
        for out in range(0, 12):
            light = add(add(sign_centre, right, side * (sign_w / 2 + SIGN_SPACING + GUARD_LIGHT_WIDTH / 2 + 0.2 + out)),
                        forward, -GUARD_LIGHT_BEHIND - behind)
            candidates.append((behind + out, footprint(light, heading + 180, GUARD_LIGHT_WIDTH), light))
    return candidates


def on_runway(layout, hold):
    """Whether the holding position stands on a runway: one before a crossing runway."""
    return any(point_segment_distance(hold["at"], *rw["ends"]) < rw["width"] / 2 for rw in layout["runways"])


def hold_signs(layout, field):
    """Both signs and wig-wags of every holding position. Where one side has no room (a runway close
    beside it), the other side's sign carries the location sign too."""
    signs, lights, problems = [], [], []
    for hold in layout.get("holdShortLines", []):
        where = "%s holding position (%g, %g)" % (layout["airport"], *hold["at"])
        left = field.first_free(hold_sign_candidates(layout, field, hold, -1), HOLD_GROUND, 0)
        placed = []
        if left:
            placed.append((-1, field.place(hold_sign_candidates(layout, field, hold, -1), HOLD_GROUND, 0)))
        panels = hold_panels(layout, field, hold, 1)
        if not left:
            panels = panels + [p for p in hold_panels(layout, field, hold, -1) if p["kind"] == "location"]
        placed.append((1, field.place(hold_sign_candidates(layout, field, hold, 1, panels), HOLD_GROUND, 0)))
        for side, found in placed:
            if not found:
                problems.append("%s: no place for its %s sign" % (where, "left" if side < 0 else "right"))
                continue
            centre, sign_panels = found[1]
            signs.append(sign_entry(centre, hold["heading"] + 180, sign_panels))
            if on_runway(layout, hold):
                continue  # wig-wags guard the ways from taxiways onto a runway
            guard = field.place(guard_light_candidates(hold, side, centre, sign_width(sign_panels)), HOLD_GROUND, 0)
            if not guard:  # a runway close beside the taxiway: the other side's wig-wag stands alone
                print("note: %s: no place for its %s wig-wag" % (where, "left" if side < 0 else "right"))
                continue
            lights.append({"at": [round(guard[1][0], 2), round(guard[1][1], 2)],
                           "heading": round((hold["heading"] + 180) % 360, 2)})
    return signs, lights, problems


def sign_entry(centre, heading, panels):
    return {"at": [round(centre[0], 2), round(centre[1], 2)], "heading": round(heading % 360, 2), "panels": panels}


# ---------------------------------------------------------------- junctions


def junction_panels(field, approach, others):
    """The panels for traffic arriving on `approach`: left turns, the location, straight on, right turns.
    The taxiway the aircraft is on gets a direction sign of its own only where it turns."""
    travel = (approach.heading + 180) % 360
    location = branch_designator(approach)
    seen = set()
    turns = []
    for other in others:
        if other.runway:
            continue  # the way onto a runway has its holding position signs
        text = branch_designator(other)
        if not text:
            continue  # an apron's lanes
        turn = turn_between(travel, other.heading)
        arrow = arrow_of(turn)
        if (text, arrow) in seen or not arrow or (text == location and arrow == "up"):
            continue
        seen.add((text, arrow))
        turns.append((turn, {"kind": "direction", "text": text, "arrow": arrow}))
    if not turns:
        return []
    turns.sort(key=lambda t: t[0])
    left = [p for t, p in turns if p["arrow"] in ("left", "upLeft")]
    ahead = [p for t, p in turns if p["arrow"] not in ("left", "upLeft")]
    return left + ([{"kind": "location", "text": location}] if location else []) + ahead


def is_junction(layout, key, branches):
    """Three ways or more meeting off the aprons (an apron's lead-in lines have no signs)."""
    return len(branches) >= 3 and not any(inside_polygon(key, a["outline"]) for a in layout.get("aprons", []))


def junction_signs(layout, field, nodes):
    signs, problems = [], []
    for key in sorted(nodes):
        branches = nodes[key]
        if not is_junction(layout, key, branches):
            continue
        on_runway = any(b.runway for b in branches)
        for approach in branches:
            if on_runway and not approach.runway:
                continue  # taxiways meeting a runway have their holding positions
            if not approach.runway and not branch_designator(approach):
                continue  # leaving an apron
            panels = junction_panels(field, approach, [b for b in branches if b is not approach])
            if not panels:
                continue
            w = sign_width(panels)
            # on a runway the exit sign stands on the side of the exit; elsewhere on the pilot's left
            exit_right = approach.runway and panels[0]["arrow"] in ("right", "upRight")
            sides = ((-1, 0), (1, 8)) if exit_right else ((1, 0), (-1, 8))
            candidates = []
            longest = min(approach.length - 4, 120.0)
            for d in range(8, int(longest) + 1, 2):
                at, outward = approach.at(d)
                left = left_of(direction(outward + 180))  # the arriving pilot's left
                for out in range(0, 30):
                    for side, penalty in sides:
                        lateral = approach.width / 2 + 2 + w / 2 + out
                        centre = add(at, left, side * lateral)
                        score = d * 0.5 + out + penalty
                        candidates.append((score, footprint(centre, outward, w), (centre, outward)))
            placed = field.place(candidates)
            if not placed and approach.runway:  # two exits too close together for a sign between them
                print("note: %s: junction (%g, %g): no place for the exit sign of the traffic from (%g, %g)" %
                      (layout["airport"], key[0], key[1], approach.far[0], approach.far[1]))
                continue
            if not placed:
                problems.append("junction (%g, %g): no place for the sign of the traffic from (%g, %g)" %
                                (key[0], key[1], approach.far[0], approach.far[1]))
                continue
            centre, face = placed[1]
            signs.append(sign_entry(centre, face, panels))
    return signs, problems


# ---------------------------------------------------------------- the layouts


def furnish(layout):
    """The layout with its holding positions completed and its signs and wig-wags made anew."""
    field = Field(layout)
    nodes = nodes_of(layout)
    complete_holds(layout, field, nodes)
    signs, lights, problems = hold_signs(layout, field)
    more, more_problems = junction_signs(layout, field, nodes)
    layout["signs"] = signs + more
    layout["guardLights"] = lights
    return layout, problems + more_problems


def main(argv):
    global CONTENT
    check = "--check" in argv
    if "--content" in argv:
        CONTENT = pathlib.Path(argv[argv.index("--content") + 1])
    failed = False
    for path in sorted((CONTENT / "airports").glob("*.json")):
        text = path.read_text()
        layout, problems = furnish(json.loads(text))
        for p in problems:
            print("%s: %s" % (path.name, p))
        failed = failed or bool(problems)
        out = dump(layout) + "\n"
        if out != text:
            if check:
                print("stale: %s (run tools/airports/make_signs.py)" % path)
                failed = True
            else:
                path.write_text(out)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
