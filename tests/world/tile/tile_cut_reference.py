#!/usr/bin/python3
# Outside reference for the cutting of vector layers: shapely intersects a
# segment with the four edges and the north-west to south-east diagonal of
# a grid cell. Input lines: "sx sz nx nz  x1 z1 x2 z2 x3 z3 x4 z4" (segment,
# then the corners (i,j) (i,j+1) (i+1,j+1) (i+1,j)); output per line: the
# crossing points "x z x z ...", each point once.
import sys
from shapely.geometry import LineString, Point

for line in sys.stdin:
    v = [float(t) for t in line.split()]
    if len(v) != 12:
        continue
    seg = LineString([(v[0], v[1]), (v[2], v[3])])
    c = [(v[4], v[5]), (v[6], v[7]), (v[8], v[9]), (v[10], v[11])]
    edges = [(c[0], c[1]), (c[1], c[2]), (c[2], c[3]), (c[3], c[0]), (c[1], c[3])]
    pts = []
    for a, b in edges:
        x = seg.intersection(LineString([a, b]))
        if isinstance(x, Point) and not x.is_empty:
            if all(abs(x.x - p[0]) > 1e-3 or abs(x.y - p[1]) > 1e-3 for p in pts):
                pts.append((x.x, x.y))
    print(" ".join("%.6f %.6f" % p for p in pts))
