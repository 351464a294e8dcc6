"""Draft of CYBW: runways 08-26 and 17-35 crossing west of the apron; Alpha east of 17-35."""

import sys

from layoutlib import Layout, rect, seg_box, obb, write_layout

RX, RZ = 33567, 2661          # centre lines of 17-35 (x) and 08-26 (z)
AX = 33760                    # Alpha, parallel to 17-35
CZ = 2200                     # Charlie east of Alpha
AZ = 2127                     # the apron spur of Alpha (alpha 3) and Charlie 1
DX, EX = 34402, 34728.7       # Delta and Echo
TW, ZW = 18, 24               # taxiway pavement and zone widths
H = ZW / 2

L = Layout("CYBW", centre=(34000, 2550), max_distance=1600,
           map_small={"origin": [32670, 3846], "unitsPerPixel": [2.5, 2.5]},
           map_large={"origin": [32670, 3846], "unitsPerPixel": [2.5, 2.5]}, band=(-1, 5),
           magnetic_variation=10)

rw08 = L.runway([(33000, RZ), (35000, RZ)], ["08", "26"])
rw17 = L.runway([(RX, 3420), (RX, 1760)], ["17", "35"])
L.zone("runway 08-26", "Runway", "08-26", rw08)
L.zone("runway 35-17", "Runway", "35-17", rw17)
L.zone("runway intersection", "Runway", "08-26/35-17", rect(RX - 30, RX + 30, RZ - 30, RZ + 30))

B = (AX, 1794.5)              # where Alpha 1 leaves Alpha for the 35 threshold
L7 = (33846.6, 1704)
SE = (33880, 1669.3)
L.taxiway("Alpha", [(RX, B[1]), B, (AX, AZ), (AX, CZ), (AX, RZ), (AX, 2880), (AX, 3380), (AX, 3520)], TW)
L.taxiway("Alpha", [B, L7, SE, (33960, 1586)], TW)
L.taxiway("Alpha", [(AX, AZ), (33800, AZ), (33835, AZ), (33960, AZ), (34240, AZ)], TW)
L.taxiway("Alpha 1", [(RX, 2880), (AX, 2880)], TW)
L.taxiway("Alpha 2", [(AX, 3380), (RX, 3380)], TW)
L.taxiway("Alpha", [(AX, 3520), (34000, 3520)], TW)
L.taxiway("Charlie", [(RX, AZ), (AX, AZ)], TW)
L.taxiway("Charlie", [(AX, CZ), (33800, CZ), (DX, CZ), (EX, CZ), (EX, RZ)], TW)
L.taxiway("Charlie", [(33800, CZ), (33800, AZ)], TW)
L.taxiway("Charlie", [(DX, 2160), (DX - 40, CZ)], TW)
L.taxiway("Delta", [(DX, RZ), (DX, CZ), (DX, 2160), (DX, 1850), (DX, 1800)], TW)
L.taxiway("Echo", [(EX, CZ), (EX, 1955)], TW)
L.taxiway("Foxtrot", [(34300, RZ), (34300, 2950)], TW)
L.taxiway("Golf", [(33100, RZ), (33100, 2380)], TW)
for x in (34030, 34100, 34170, 34240):
    L.taxiway("apron 1", [(x, AZ), (x, 2050)], TW)

L.apron("apron 1", [(33960, 2138), (34300, 2138), (34300, 1880), (33960, 1880)])
L.apron("parking", [(34690, 1990), (34770, 1990), (34770, 1935), (34690, 1935)])
L.apron("hangars", [(33940, 1600), (34150, 1600), (34150, 1520), (33940, 1520)])
L.apron("north apron", [(34000, 3560), (34200, 3560), (34200, 3460), (34000, 3460)])

L.zone("apron 1", "Taxiway", "apron 1", rect(33960, 34300, 1880, 2139))
L.zone("alpha 1", "Taxiway", "Alpha 1", rect(RX + 30, AX - H, B[1] - H, B[1] + H))
L.zone("alpha 2", "Taxiway", "Alpha 2", rect(AX - H, 33895, 1655, 2080))
L.zone("alpha 3", "Taxiway", "Alpha 3", rect(AX - H, 33960, 2080, AZ + H))
L.zone("alpha 4", "Taxiway", "Alpha 4", rect(AX - H, AX + H, AZ + H, RZ - 30))
L.zone("alpha 5", "Taxiway", "Alpha 5", rect(AX - H, AX + H, RZ + 30, 2880 + H))
L.zone("alpha 6", "Taxiway", "Alpha 6", rect(AX - H, AX + H, 2880 + H, 3380 + H))
L.zone("alpha 7", "Taxiway", "Alpha 7", seg_box(SE, (33960, 1586), ZW, 14, 0))
L.zone("alpha 8", "Taxiway", "Alpha 8", rect(AX - H, AX + H, 3380 + H, 3532))
L.zone("alpha one", "Taxiway", "Alpha 1", rect(RX + 30, AX - H, 2880 - H, 2880 + H))
L.zone("alpha two", "Taxiway", "Alpha 2", rect(RX + 30, AX - H, 3380 - H, 3380 + H))
L.zone("charlie 1", "Taxiway", "Charlie 1", rect(RX + 30, AX - H, AZ - H, AZ + H))
L.zone("charlie 2", "Taxiway", "Charlie 2", rect(AX + H, DX - H, AZ + H, CZ + H))
L.zone("charlie 3", "Taxiway", "Charlie 3", rect(DX - H, EX + H, CZ - H, CZ + H))
L.zone("charlie 4", "Taxiway", "Charlie 4", rect(EX - H, EX + H, CZ + H, RZ - 30))
L.zone("delta 1", "Taxiway", "Delta 1", rect(DX - H, DX + H, CZ + H, RZ - 30))
L.zone("delta 2", "Taxiway", "Delta 2", rect(DX - H, DX + H, 2100, CZ - H))
L.zone("delta 3", "Taxiway", "Delta 3", rect(DX - H, DX + H, 1790, 2100))
L.zone("echo 1", "Taxiway", "Echo 1", rect(34690, 34770, 1930, CZ - H))
L.zone("foxtrot 1", "Taxiway", "Foxtrot 1", rect(34300 - H, 34300 + H, RZ + 30, 2950))
L.zone("golf 1", "Taxiway", "Golf 1", rect(33100 - H, 33100 + H, 2380, RZ - 30))

finishes = {
    1: ((AX, 2603), 0), 2: ((33620, 3380), 270), 3: ((33830, CZ), 270), 4: ((33620, B[1]), 270),
    5: ((33620, AZ), 270), 6: ((RX, 2605), 0), 7: ((AX, 2097), 0, 20), 8: ((EX, 2605), 0),
    9: ((AX, 2560), 0), 10: ((33660, 3380), 270), 11: ((AX, 2720), 180), 12: ((34030, 2050), 180),
    13: ((33630, RZ), 90), 14: ((34100, 2050), 180), 15: ((33670, AZ), 90), 16: ((34170, 2050), 180),
    17: ((AX, 2245), 180), 18: ((34240, 2050), 180), 19: ((DX, 2260), 180), 20: ((EX, 1970), 180),
}
for n in range(1, 21):
    c, h, *length = finishes[n]
    L.finish(n, c, h, *length)

if __name__ == "__main__":
    write_layout(L, sys.argv[1])
