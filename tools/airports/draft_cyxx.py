"""Draft of CYXX: runway 01-19 with the Alpha loop round the spoke terminal to the west, Charlie
and Delta to the east, runway 07-25 across the south (never entered in a challenge)."""

import math
import sys

from layoutlib import Layout, Box, rect, seg_box, obb, write_layout, direction, at_heading, toward

TW, ZW = 18, 24
H = ZW / 2

# Runway 01-19: centre line through O, heading 10; R(s, off) is s along it (north), off east of it.
O = (-700, -300)
U = direction(10)
N = (U[1], -U[0])


def R(s, off=0.0):
    return (O[0] + s * U[0] + off * N[0], O[1] + s * U[1] + off * N[1])


def along_r(s0, s1, off0, off1):
    """A box aligned with 01-19 between s0..s1 along it and off0..off1 east of it."""
    return Box(R((s0 + s1) / 2, (off0 + off1) / 2), s1 - s0, off1 - off0, 10)


W07, E25 = (-950, -1156.1), (950, -464.5)

L = Layout("CYXX", centre=(-30, -230), max_distance=1600,
           map_small={"origin": [-1450, 1100], "unitsPerPixel": [2.56, 2.65]},
           map_large={"origin": [-1450, 1100], "unitsPerPixel": [2.56, 2.65]}, band=(-1, 5),
           magnetic_variation=-2)

L.zone("runway 01-19", "Runway", "01-19", L.runway([R(-520), R(1000)], ["01", "19"]))
L.zone("runway 07-25", "Runway", "07-25", L.runway([W07, E25], ["07", "25"]))

# ---------------------------------------------------------------- east of 01-19
Cn = R(0, 50)                  # Charlie turns south along the runway
Kc = R(-205, 50)               # Charlie 4 joins
L7 = (-671.4, -517.5)
C4s = at_heading(L7, 118.8, 545)
Jc = (-213.8, -129.8)          # Charlie meets Delta
P = (-48, -18)
Pe = at_heading(P, 56, 150)    # far end of the east apron
L13 = (197, -445.4)
D3b = at_heading(L13, 323.8, 60)
JS = 80                        # half size of the Charlie 7 junction
D3s = at_heading(L13, 143.8, 300)
L9 = (845.3, -406.5)
Kd = at_heading(L9, 57.6, 110)  # Charlie 1 meets Charlie
C1s = at_heading(L9, 237.6, 400)
C5 = (400, -240.4)
Dn = R(950)

L.taxiway("Charlie", [R(0), Cn, Kc, Jc, C5, Kd], TW)
L.taxiway("Charlie", [toward(Kc, Jc, 60), toward(Kc, L7, 60)], TW)
F4 = toward(Kc, L7, 60)
L.taxiway("Charlie 4", [C4s, F4, L7, Kc], TW)
L.taxiway("Charlie 1", [C1s, L9, Kd], TW)
L.taxiway("Charlie", [C5, (400, -665)], TW)
L.taxiway("Delta", [Dn, Jc, P, Pe], TW)
L.taxiway("Delta", [Jc, D3b, L13, D3s], TW)
L.apron("east apron", [at_heading(at_heading(P, 56, 60), 326, 45), at_heading(at_heading(P, 56, 175), 326, 45),
                       at_heading(at_heading(P, 56, 175), 146, 45), at_heading(at_heading(P, 56, 60), 146, 45)])

L.zone("charlie 2", "Taxiway", "Charlie 2", along_r(-217, 12, 30, 62))
L.zone("charlie four", "Taxiway", "Charlie 4", seg_box(C4s, Kc, ZW, 65, 13))
L.zone("charlie 3", "Taxiway", "Charlie 3", seg_box(Kc, Jc, ZW, 24, JS / math.cos(math.radians(51.1 - 45))))
L.zone("charlie 7", "Taxiway", "Charlie 7", rect(Jc[0] - JS, Jc[0] + JS, Jc[1] - JS, Jc[1] + JS))
L.zone("charlie 4", "Taxiway", "Charlie 4", seg_box(Jc, Kd, ZW, JS / math.cos(math.radians(10.7)), -12))
L.zone("charlie 5", "Taxiway", "Charlie 5", rect(400 - H, 400 + H, -430, -245.8 - H))
L.zone("charlie 6", "Taxiway", "Charlie 6", rect(400 - H, 400 + H, -628, -430))
L.zone("charlie one", "Taxiway", "Charlie 1", seg_box(C1s, Kd, ZW, 180, 12))
L.zone("delta 1", "Taxiway", "Delta 1", seg_box(Dn, Jc, ZW, 56, JS / math.cos(math.radians(22.8))))
L.zone("delta 2", "Taxiway", "Delta 2", seg_box(Jc, Pe, 90, 140, -25))
L.zone("delta 3", "Taxiway", "Delta 3", obb([at_heading(Jc, 125.5, JS / math.cos(math.radians(35.5)) + 12), D3b, L13, at_heading(L13, 143.8, 235)], 130, 12))

# ---------------------------------------------------------------- west of 01-19
L5 = (-637.4, 510.3)
E2 = at_heading(L5, 99.75, 30)
N2 = at_heading(L5, 279.75, 50)
C3 = at_heading(L5, 279.75, (L5[0] + 990) / math.sin(math.radians(80.25)))
L19 = (-911.3, 33.6)
C4 = at_heading(L19, 296.4, 88)
J4 = (-869, 20.4)
L15 = (-831.5, 9.3)
Bx = at_heading(L15, 116.4, 60)
A7c = R(0, -150)               # Charlie leaves Alpha for the runway
A1j = (-836.7, -430)           # Alpha 1 leaves Alpha
A8b = (-838.8, -470)
A8s = (-955, -1105)

L.taxiway("Alpha", [E2, L5, N2, C3, C4, L19, J4, A7c, A1j, A8b, A8s], TW)
L.taxiway("Alpha 1", [N2, Dn], TW)
L.taxiway("Alpha 1", [A1j, R(-152.3)], TW)
L.taxiway("Charlie", [A7c, R(0)], TW)
L.taxiway("Bravo", [J4, L15, Bx], TW)
L.taxiway("terminal", [(-856.7, -150), (-801, -150)], TW)
for d, h in ((130, 189.75), (260, 189.75)):
    L.taxiway("apron", [at_heading(L5, 279.75, d), at_heading(at_heading(L5, 279.75, d), h, 70)], TW)


def beside(p, q, near, far):
    """Corners of a strip beside the segment pq, from `near` to `far` to its left (negative: right)."""
    return [at_heading(p, math.degrees(math.atan2(q[0] - p[0], q[1] - p[1])) - 90, d) for d in (near, far)] + \
           [at_heading(q, math.degrees(math.atan2(q[0] - p[0], q[1] - p[1])) - 90, d) for d in (far, near)]


west_apron = beside(at_heading(L5, 279.75, 80), at_heading(L5, 279.75, 180), 25, 90)
north_apron = beside(at_heading(L5, 279.75, 200), at_heading(L5, 279.75, 330), 25, 90)
L.apron("west apron", west_apron)
L.apron("north apron", north_apron)
L.zone("alpha 2", "Taxiway", "Alpha 2", obb([E2, C3] + west_apron + north_apron, 99.75, 12))
L.zone("alpha 1", "Taxiway", "Alpha 1", seg_box(N2, Dn, ZW, 75, 50))
L.zone("alpha 3", "Taxiway", "Alpha 3", rect(-990 - H, -990 + H, C4[1] + H, 445))
L.zone("alpha 4", "Taxiway", "Alpha 4", obb([C4, L19, J4], 116.4, 12))
L.zone("bravo 1", "Taxiway", "Bravo 1", seg_box(J4, Bx, ZW, 16, 0))
terminal = [(-842, -95), (-760, -95), (-760, -200), (-842, -200)]
L.apron("terminal", terminal)
L.zone("alpha 5", "Taxiway", "Alpha 5", seg_box(J4, A7c, ZW, 14, 180))
L.zone("alpha 6", "Taxiway", "Alpha 6", obb([at_heading(J4, 175.9, 115), at_heading(J4, 175.9, 225)] + terminal, 175.9, 0))
L.zone("alpha 7", "Taxiway", "Alpha 7", obb([at_heading(J4, 175.9, 225), A1j, A8b], 175.9, 12))
L.zone("alpha 8", "Taxiway", "Alpha 8", seg_box(A8b, A8s, ZW, 12, 40))
L.zone("charlie 1", "Taxiway", "Charlie 1", seg_box(A7c, R(0), ZW, 12, 30))
L.zone("alpha one", "Taxiway", "Alpha 1", seg_box(A1j, R(-152.3), ZW, 12, 30))

# The spoke terminal inside the Alpha loop: six piers round a round building.
T = (-800, 260)
for n in range(6):
    h = 30 + 60 * n
    a, b = at_heading(T, h, 45), at_heading(T, h, 120)
    L.taxiway("spoke %d" % (n + 1), [a, b], TW)
    L.zone("spoke %d" % (n + 1), "Taxiway", "spoke %d" % (n + 1), seg_box(a, b, ZW))

finishes = {
    1: (toward(Jc, P, 116), 236, 20), 17: (toward(Jc, P, 165), 236),
    2: ((400, -600), 180),
    3: (R(-55, 50), 10), 13: (R(-100, 50), 10), 7: (R(-145, 50), 10),
    4: (at_heading(A8s, 9.8, 35), 189.8),
    5: (at_heading(R(0), 280, 50), 100), 15: (at_heading(R(0), 280, 90), 100),
    6: (at_heading(L13, 143.8, 200), 143.8), 20: (at_heading(L13, 143.8, 150), 143.8),
    8: ((-801, -150), 90),
    9: (at_heading(Dn, 157.2, 80), 157.2),
    10: (at_heading(at_heading(L5, 279.75, 130), 189.75, 70), 189.75),
    11: (at_heading(Dn, 232.4, 70), 52.4),
    12: (at_heading(L9, 237.6, 150), 237.6),
    14: (at_heading(at_heading(L5, 279.75, 260), 189.75, 70), 189.75),
    16: (at_heading(P, 56, 120), 56),
    18: (toward(F4, C4s, 410), 118.8),
    19: (at_heading(R(-152.3), 280.3, 50), 100.3),
}
for n in range(1, 21):
    c, h, *length = finishes[n]
    L.finish(n, c, h, *length)

if __name__ == "__main__":
    write_layout(L, sys.argv[1])
