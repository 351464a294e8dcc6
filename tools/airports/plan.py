"""Draws a plan of an airport layout as a PNG: pavement, centre lines, zone boxes (taxiway blue,
runway red, finish green), hold-short lines and, if given, paths.

    python3 tools/airports/plan.py content/airports/CYBW.json out.png [paths.json]

paths.json holds a list of paths, each a list of [x, z] points.
"""

import json
import sys

import layoutlib

if __name__ == "__main__":
    layout, zones = layoutlib.load(sys.argv[1])
    paths = json.load(open(sys.argv[3])) if len(sys.argv) > 3 else []
    layoutlib.draw(layout, zones, sys.argv[2], paths=[[tuple(p) for p in path] for path in paths])
