"""Draft of CYYJ: runways 03-21, 09-27 and 14-32 in a triangle; Echo parallel to 09-27 crossing the
other two, Sierra east of 14-32 from the Alpha apron lane up to 09-27, the terminal between 03-21 and
14-32 in the south, the Echo 5 loop east of Sierra."""

import math
import sys

from layoutlib import (Layout, Box, rect, seg_box, obb, write_layout, direction, at_heading, toward, meet,
                       point_segment_distance, r)

TW, ZW = 18, 24
H = ZW / 2
RZW = 60                       # runway zone width
# a hold-short finish that the next clearance leaves the other way lies between the taxiway zone and
# the runway zone: the taxiway zone stops this far from the runway centre line
HOLD_GAP = 80


def clear_of_runway(cross_angle):
    """How far along a taxiway the runway zone reaches from the centre line crossing."""
    return (RZW / 2) / math.sin(math.radians(cross_angle)) + 2


def hold_short(crossing, back, cross_angle):
    """The centre of a 30-unit finish on the taxiway from `crossing` towards `back`, its corners a few
    units clear of the runway zone."""
    a = math.radians(cross_angle)
    return toward(crossing, back, (RZW / 2) / math.sin(a) + 10 / math.tan(a) + 15 + 4)


L = Layout("CYYJ", centre=(-100, -100), max_distance=1600,
           map_small={"origin": [-902, 677], "unitsPerPixel": [1.664, 1.696]},
           map_large={"origin": [-902, 677], "unitsPerPixel": [1.664, 1.696]},
           band=(-1, 5),
           magnetic_variation=5)

# ---------------------------------------------------------------- runways
W9 = (-1000, 485)              # threshold 09; the runway runs 100 degrees
R03 = (-500, -650)             # a point of 03-21's centre line, 30 degrees
R14 = (209.5, -384.6)          # a point of 14-32's centre line, 140 degrees
E27 = at_heading(W9, 100, 1900)
T03, T21 = at_heading(R03, 30, -200), at_heading(R03, 30, 1350)
T14, T32 = meet(R14, 140, W9, 100), at_heading(R14, 140, 330)
T14 = at_heading(T14, 320, 180)
L.zone("runway 03", "Runway", "03-21", L.runway([T03, T21], ["03", "21"], zone_width=RZW))
L.zone("runway 09", "Runway", "09-27", L.runway([W9, E27], ["09", "27"], zone_width=RZW))
L.zone("runway 14", "Runway", "14-32", L.runway([T14, T32], ["14", "32"], zone_width=RZW))

# ---------------------------------------------------------------- the west: Echo 1, Echo 2, Golf, Charlie
P7, P13 = (-779, 308.3), (-764.3, 284.9637)
HE1 = meet(P7, 334.4, W9, 100)             # Echo 1 meets 09-27
J1 = at_heading(P13, 151.8, 50)            # Echo 1, Echo 2 and Golf 2 meet
X14 = meet(J1, 90, R14, 140)               # Echo crosses 14-32
X03 = meet(J1, 90, R03, 30)                # ... and 03-21
G1 = (-690, J1[1])                         # Golf leaves Echo north
X09g = meet(G1, 0, W9, 100)
GC = (-690, 480)                           # Golf turns east for 14-32 (Golf 4) or goes on north (Golf 3)
X14g = meet(GC, 90, R14, 140)
L.taxiway("Echo", [HE1, P7, P13, J1, G1, X14, X03], TW)
L.taxiway("Golf", [G1, X09g, GC, (-690, 580)], TW)
L.taxiway("Golf", [GC, X14g], TW)

P9 = (-206, -589.7)
XB = meet(P9, 286.9, R03, 30)              # Bravo crosses 03-21 and goes on as Charlie
CW = at_heading(XB, 286.9, 100)
G2S = (J1[0], -300)
L.taxiway("Golf", [J1, G2S], TW)
L.taxiway("Charlie", [G2S, CW, XB], TW)

L.zone("echo 1", "Taxiway", "Echo 1", obb([at_heading(P7, 334.4, 30), J1], 154.4, H + 2))
L.zone("echo 2", "Taxiway", "Echo 2", rect(J1[0] + 14, X14[0] - clear_of_runway(50), J1[1] - H, J1[1] + H))
L.zone("echo 3", "Taxiway", "Echo 3", rect(X14[0] + clear_of_runway(50), X03[0] - HOLD_GAP,
                                           J1[1] - H, J1[1] + H))
L.zone("golf 1", "Taxiway", "Golf 1", rect(G1[0] - H, G1[0] + H, J1[1] + 14, X09g[1] - clear_of_runway(80)))
L.zone("golf 4", "Taxiway", "Golf 4", obb([(GC[0], X09g[1] + clear_of_runway(80) + 2), GC,
                                           toward(X14g, GC, clear_of_runway(50))], 90, H))
L.zone("golf 3", "Taxiway", "Golf 3", rect(GC[0] - H, GC[0] + H, GC[1] + H + 2, 580))
L.zone("golf 2", "Taxiway", "Golf 2", rect(J1[0] - H, J1[0] + H, G2S[1], J1[1] - 14))
L.zone("charlie 1", "Taxiway", "Charlie 1", seg_box(G2S, CW, ZW, -H, 0))
L.zone("charlie 2", "Taxiway", "Charlie 2", seg_box(CW, XB, ZW, 0, HOLD_GAP))

# ---------------------------------------------------------------- the terminal: Alpha and Bravo
P19 = (-392.8, -704.5)
K1 = at_heading(P19, 16.4, 50)             # Alpha turns east along the apron
XA = meet(K1, 80, R14, 140)                # ... crosses 14-32 and goes on as Sierra
M = meet(P9, 120, K1, 80)                  # the stand of levels 9 and 11 joins Alpha
L.taxiway("Alpha", [P19, K1, M, XA], TW)
L.taxiway("Alpha", [P9, M], TW)
L.taxiway("Bravo", [P9, XB], TW)
gate6, gate16 = at_heading(K1, 80, 300), at_heading(K1, 80, 360)
F6, F16 = at_heading(gate6, 350, 45), at_heading(gate16, 350, 45)
L.taxiway("terminal", [gate6, at_heading(gate6, 350, 60)], TW)
L.taxiway("terminal", [gate16, at_heading(gate16, 350, 60)], TW)
gate8 = at_heading(P9, 286.9, 100)
F8 = (gate8[0], gate8[1] - 31)
L.taxiway("terminal", [gate8, (gate8[0], gate8[1] - 40)], TW)
L.apron("terminal", [(-420, -520), (0, -520), (0, -690), (-420, -690)])

# Alpha 1 is the apron lane: from the stand at P19 to 14-32, wide enough for both stands' ways out
fa = direction(80)
a0, a1 = -40, math.dist(K1, XA) - clear_of_runway(60)
mid = at_heading(K1, 80, (a0 + a1) / 2)
L.zone("alpha 1", "Taxiway", "Alpha 1", Box((mid[0] + fa[1] * 10, mid[1] - fa[0] * 10), a1 - a0, 80, 80))
L.zone("bravo 1", "Taxiway", "Bravo 1", seg_box(P9, XB, ZW, 3, HOLD_GAP))

# ---------------------------------------------------------------- Sierra, east of 14-32
P3, P1 = (340.2984, -384.6001), (401.3, -155)
S1E = at_heading(XA, 80, 90)
SC = at_heading(P3, 108, 60)
SB = at_heading(P3, 288, 40)
JE = at_heading(P1, 326.2, 40)             # Sierra meets Echo
P5 = (437.1502, 351.2508)
X09n = meet(P5, 171.6, W9, 100)            # Sierra crosses 09-27 and goes on as November
L.taxiway("Sierra", [XA, S1E, SC, P3, SB, P1, JE, X09n], TW)
S34 = toward(SB, P1, 122)           # Sierra 3 ends, Sierra 4 begins
L.zone("sierra 1", "Taxiway", "Sierra 1", seg_box(XA, S1E, ZW, clear_of_runway(60), -H))
L.zone("sierra 2", "Taxiway", "Sierra 2", seg_box(S1E, SC, ZW, H, -H))
L.zone("sierra 3", "Taxiway", "Sierra 3", obb([toward(SC, P3, 14), SB, S34], 0, H))
L.zone("sierra 4", "Taxiway", "Sierra 4", obb([at_heading(S34, 24.6, 14), P1, JE], 24.6, H))
L.zone("sierra 5", "Taxiway", "Sierra 5", seg_box(JE, X09n, ZW, 14, clear_of_runway(88)))
apron_at = toward(SB, P1, 70)
F14 = at_heading(apron_at, 114.6, 50)
L.taxiway("east apron", [apron_at, at_heading(apron_at, 114.6, 70)], TW)
L.apron("east apron", [at_heading(apron_at, 24.6, -40), at_heading(at_heading(apron_at, 24.6, -40), 114.6, 80),
                       at_heading(at_heading(apron_at, 24.6, 40), 114.6, 80), at_heading(apron_at, 24.6, 40)])

# November, north of 09-27, to 03-21
NT = (P5[0], 470)
X03n = meet(NT, 270, R03, 30)
L.taxiway("November", [X09n, P5, NT, X03n], TW)
L.zone("november 1", "Taxiway", "November 1", rect(X03n[0] + 48, P5[0] + H, 300, 482))

# Echo 4 from 03-21 to Sierra; the Echo 5 loop east of Sierra and Echo 6 up to 09-27
L.taxiway("Echo", [X03, JE], TW)
L.zone("echo 4", "Taxiway", "Echo 4", seg_box(X03, JE, ZW, HOLD_GAP, 14))
P17, P15 = (514.2, -155.5), (660.3, -142.6)
T = at_heading(P17, 16.4, 60)
SW = at_heading(P17, 16.4, -90)
SE = at_heading(P15, 195.3, 100)
E6 = at_heading(P15, 15.3, 150)
X09w, X09e = meet(T, 0, W9, 100), meet((E6[0], 0), 0, W9, 100)
L.taxiway("Echo", [JE, T], TW)
L.taxiway("Echo", [SW, P17, T, X09w], TW)
L.taxiway("Echo", [SW, SE, P15, E6, (E6[0], X09e[1])], TW)
L.zone("echo 5", "Taxiway", "Echo 5", rect(475, 680, -255, 150))
L.zone("echo 6", "Taxiway", "Echo 6", obb([at_heading(P15, 15.3, 80), E6, (E6[0], X09e[1] - clear_of_runway(90) - H)], 0, H))

# Pavement on no route: Delta off Echo 4, Kilo north of 27
D0 = toward(X03, JE, 150)
L.taxiway("Delta", [D0, at_heading(D0, 225, 110)], TW)
L.zone("delta 1", "Taxiway", "Delta 1", seg_box(D0, at_heading(D0, 225, 110), ZW, 14, 0))
K0 = at_heading(W9, 100, 1750)
L.taxiway("Kilo", [K0, (K0[0], K0[1] + 120)], TW)
L.zone("kilo 1", "Taxiway", "Kilo 1", rect(K0[0] - H, K0[0] + H, K0[1] + clear_of_runway(80), K0[1] + 120))

# ---------------------------------------------------------------- finishes and hold-short lines
finishes = {
    1: (hold_short(X03, JE, 75), 315.1),
    2: (at_heading(hold_short(HE1, P7, 54.4), 154.4, 35), 334.4),
    3: (toward(P1, SB, 55), 24.6),
    4: ((T[0], 155), 0),
    5: (hold_short(XA, S1E, 60), 260),
    6: (F6, 350),
    7: (hold_short(XB, CW, 77), 106.9),
    8: (F8, 180),
    9: (hold_short(X09n, JE, 88), 12.3),
    10: (hold_short(X03n, NT, 60), 270),
    11: (hold_short(XB, P9, 77), 286.9),
    12: (hold_short(HE1, P7, 54.4), 334.4),
    13: (hold_short(X03, X14, 60), 90),
    14: (F14, 114.6),
    15: (toward(JE, T, 52), 261),
    16: (F16, 350),
    17: (hold_short(X09g, G1, 80), 0),
    18: (hold_short(X14g, GC, 50), 90),
    19: (toward(JE, T, 28), 81),
    20: ((E6[0], X09e[1] - 60), 0),
}
# hold-short lines and signs are added where a finish faces a runway or another taxiway
for n, (c, h) in finishes.items():
    L.finish(n, c, h, length=10 if n == 19 else 20 if n in (3, 6, 8, 16, 14) else 30)

def pin(layout, points):
    """Makes each point a vertex of the centre line it lies on, so that a finish's centre is a node of
    the network the drive is planned on."""
    for p in points:
        for t in layout.taxiways:
            line = t["centreline"]
            k = next((i for i in range(len(line) - 1) if point_segment_distance(p, line[i], line[i + 1]) < 0.5), None)
            if k is not None:
                if min(math.dist(p, line[k]), math.dist(p, line[k + 1])) > 0.01:
                    line.insert(k + 1, [r(p[0]), r(p[1])])
                break


pin(L, [c for c, h in finishes.values()])

if __name__ == "__main__":
    write_layout(L, sys.argv[1])
