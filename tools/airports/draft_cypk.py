"""Draft of CYPK: parallel runways 08L-26R (north) and 08R-26L (south) crossed by 36-18; the
terminal aprons 1-3 south of 08R-26L, apron 6 between the runways, Foxtrot and Delta north."""

import math
import sys

from layoutlib import Layout, Box, rect, seg_box, obb, write_layout, direction, at_heading, toward, meet

TW, ZW = 18, 24
H = ZW / 2

L = Layout("CYPK", centre=(0, -10), max_distance=1600,
           map_small={"origin": [-1160, 890], "unitsPerPixel": [1.8, 1.8]},
           map_large={"origin": [-1160, 890], "unitsPerPixel": [1.8, 1.8]}, band=(-1, 5),
           magnetic_variation=5)

ZS, ZN, X36 = -285.5, 250, 170        # centre lines of 08R-26L, 08L-26R and 36-18
L.zone("runway 08R-26L", "Runway", "08R-26L", L.runway([(-700, ZS), (800, ZS)], ["08R", "26L"]))
L.zone("runway 08L-26R", "Runway", "08L-26R", L.runway([(-650, ZN), (800, ZN)], ["08L", "26R"]))
L.zone("runway 36-18", "Runway", "36-18", L.runway([(X36, -460), (X36, 720)], ["36", "18"]))

# ---------------------------------------------------------------- the terminal aprons south
LZ = -590                              # the apron lane
FJ = (330, -470)                       # apron 1 meets Bravo and Charlie
A1b = (620, -420)                      # Alpha 1 splits into the aprons
L1 = (514, -507)
L15 = (514.01, -508.55)
L3 = (410.3, -534.4)
L5 = (660.1, -553.9)
L11 = (816.5, -578)
L.taxiway("apron", [(370, LZ), (410.3, LZ), (514, LZ), (590, LZ), (660.1, LZ), (760, LZ)], TW)
L.taxiway("apron", [L11, (760, L11[1]), (740, LZ)], TW)
L.taxiway("apron", [(514, LZ), L1], TW)
L.taxiway("apron", [(410.3, LZ), L3, (410.3, FJ[1]), (370, FJ[1])], TW)
L.taxiway("apron", [(370, LZ), (370, -500), (370, FJ[1]), FJ], TW)
L.taxiway("apron", [(590, LZ), (590, -450), A1b], TW)
L.taxiway("apron", [(660.1, LZ), L5, (660.1, -450), A1b], TW)
L.taxiway("Alpha", [A1b, (620, ZS), (620, -140), (620, -110)], TW)
for n, (x0, x1) in enumerate(((350, 470), (470, 620), (620, 860))):
    L.apron("apron %d" % (n + 1), [(x0, -430), (x1, -430), (x1, -620), (x0, -620)])
    L.zone("apron %d" % (n + 1), "Taxiway", "apron %d" % (n + 1), rect(x0, x1, -620, -430))
L.zone("alpha 1", "Taxiway", "Alpha 1", rect(620 - H, 620 + H, -430, ZS - 54))

# Bravo to the corner of 36-18 and 08R-26L; Charlie round the 36 threshold to 08R.
B2 = (245, -400)
L.taxiway("Bravo", [FJ, B2, (B2[0], ZS)], TW)
L.taxiway("Bravo", [B2, (X36, B2[1])], TW)
C1w = (-600, -600)
C2n = (-700, -330)
L.taxiway("Charlie", [FJ, C1w, C2n, (-700, ZS)], TW)
L.taxiway("Charlie", [toward(FJ, B2, 62), toward(FJ, C1w, 62)], TW)
L.zone("bravo 1", "Taxiway", "Bravo 1", seg_box(FJ, B2, ZW, 26, 45))
L.zone("bravo 2", "Taxiway", "Bravo 2", rect(X36 + 31, 300, -445, ZS - 31))
L.zone("charlie 1", "Taxiway", "Charlie 1", seg_box(FJ, C1w, ZW, 26, 12))
L.zone("charlie 2", "Taxiway", "Charlie 2", seg_box(C1w, C2n, ZW, 12, -5))

# ---------------------------------------------------------------- between the runways
GJ = (460, -59)                        # Golf: Echo, Delta 1, Delta 2 and apron 6 meet
L9 = (589, -59)
D1s = (245, ZS)
L.taxiway("Alpha", [(620, -110), (620, -59), (720, -59), (800, -59)], TW)
L.taxiway("Golf", [(X36, -59), GJ, L9, (620, -59)], TW)
L.taxiway("Delta", [D1s, GJ, (GJ[0], ZN), (GJ[0], 473)], TW)
L.taxiway("Golf", [(500, -59), toward(GJ, D1s, 40)], TW)
L.taxiway("Golf", [(500, -59), (GJ[0], -19)], TW)
L.taxiway("Echo", [(420, -59), (GJ[0], -19)], TW)
L.apron("apron 6", [(500, 20), (720, 20), (720, -110), (500, -110)])
L.zone("alpha 2", "Taxiway", "Alpha 2", rect(620 - H, 620 + H, ZS + 30, -140))
L.zone("alpha 3", "Taxiway", "Alpha 3", rect(620 - H, 620 + H, -140, -110))
L.zone("apron 6", "Taxiway", "apron 6", rect(500, 720, -110, 20))
L.zone("alpha 4", "Taxiway", "Alpha 4", rect(720, 760, -59 - H, -59 + H))
L.zone("alpha 5", "Taxiway", "Alpha 5", rect(760, 800, -59 - H, -59 + H))
L.zone("golf 1", "Taxiway", "Golf 1", rect(GJ[0] + 13, 500, -59 - H, -59 + H))
L.zone("echo 1", "Taxiway", "Echo 1", rect(X36 + 30, GJ[0] - 22, -59 - H, -59 + H))
L.zone("delta 1", "Taxiway", "Delta 1", seg_box(GJ, D1s, ZW, 0, 50))
L.zone("delta 2", "Taxiway", "Delta 2", rect(GJ[0] - H, GJ[0] + H, -59, 120))
L.zone("delta 3", "Taxiway", "Delta 3", rect(GJ[0] - H, GJ[0] + H, 120, ZN - 30))

# ---------------------------------------------------------------- north of 08L-26R
L17 = (437.26, 473)
L.taxiway("Foxtrot", [(X36, 473), L17, (GJ[0], 473)], TW)
L.zone("foxtrot 1", "Taxiway", "Foxtrot 1", rect(X36 + 30, GJ[0] - H, 473 - H, 473 + H))
L.zone("delta 4", "Taxiway", "Delta 4", rect(GJ[0] - H, GJ[0] + H, ZN + 30, 473 + H))
L7 = (-396.3, 653.4)
L13 = (-377.4, 650)
F2 = (-340, 600)
F7 = at_heading(L7, 91.406, 40)
F13 = at_heading(L13, 161, 40)
L.taxiway("Foxtrot", [L7, F7, F2], TW)
L.taxiway("Foxtrot", [L13, F13, F2], TW)
L.taxiway("Foxtrot", [F2, (X36, 473)], TW)
L.zone("foxtrot 3", "Taxiway", "Foxtrot 3", obb([at_heading(L7, 271.4, 10), F7, L13, F13, F2], 0, 14))
L.zone("foxtrot 2", "Taxiway", "Foxtrot 2", seg_box(F2, (X36, 473), ZW, 14, 30 / math.sin(math.radians(75.2))))
L.apron("apron 4", [(540, 300), (780, 300), (780, 410), (540, 410)])
L.apron("apron 5", [(540, 430), (780, 430), (780, 540), (540, 540)])
L.zone("apron 4", "Taxiway", "apron 4", rect(540, 780, 300, 410))
L.zone("apron 5", "Taxiway", "apron 5", rect(540, 780, 430, 540))
L.taxiway("apron", [(GJ[0], 355), (540, 355), (660, 355)], TW)
L.taxiway("apron", [(GJ[0], 473), (540, 473), (660, 485)], TW)

finishes = {
    1: ((660, 485), 90),
    3: (FJ, 270),
    2: (toward(C2n, C1w, 80), 339.7), 10: (toward(C2n, C1w, 35), 339.7),
    4: ((X36 + 50, B2[1]), 270), 11: ((B2[0], ZS - 50), 0),
    5: ((620, ZS - 50), 0), 15: ((620, ZS - 85), 0),
    6: ((GJ[0], ZN - 50), 0), 12: ((GJ[0], ZN - 85), 0), 16: ((GJ[0], ZN - 115), 0, 20),
    7: (toward((X36, 473), F2, 60), 284.8),
    8: ((GJ[0], ZN + 50), 180), 13: ((GJ[0], ZN + 85), 180), 17: ((GJ[0], ZN + 120), 180),
    9: (toward(D1s, GJ, 65), 223.5),
    14: ((620, ZS + 45), 180, 20), 18: ((620, ZS + 70), 180, 20), 20: ((620, ZS + 95), 180, 20),
    19: ((400, -59), 90),
}
for n in range(1, 21):
    c, h, *length = finishes[n]
    L.finish(n, c, h, *length)

if __name__ == "__main__":
    write_layout(L, sys.argv[1])
