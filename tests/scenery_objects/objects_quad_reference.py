#!/usr/bin/python3
# Outside reference for the quad containment test: shapely's contains of a
# point in a quadrilateral. Input lines: "x1 z1 x2 z2 x3 z3 x4 z4 x z";
# output per line: 1 when the polygon contains the point, else 0.
import sys
from shapely.geometry import Point, Polygon

for line in sys.stdin:
    v = [float(t) for t in line.split()]
    if len(v) != 10:
        continue
    quad = Polygon([(v[0], v[1]), (v[2], v[3]), (v[4], v[5]), (v[6], v[7])])
    print(1 if quad.contains(Point(v[8], v[9])) else 0)
