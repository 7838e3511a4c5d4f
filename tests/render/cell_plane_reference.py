#!/usr/bin/env python3
"""Outside reference for the terrain height inside a grid cell.

Each input line: the cell's four corners (i, j), (i+1, j), (i, j+1),
(i+1, j+1) as x y z each, then a point px pz inside the cell. The cell is
split along its diagonal from (i, j+1) to (i+1, j); the height is that of
the plane through the three corners of the triangle that holds the point,
found by solving for the plane y = a x + b z + c.

One line out per line in: the height.
"""
import sys

import numpy as np


def holds(tri, p):
    # barycentric weights of p in the triangle's x-z projection
    a, b, c = (np.array([v[0], v[2]]) for v in tri)
    m = np.column_stack((b - a, c - a))
    u, v = np.linalg.solve(m, p - a)
    return u >= -1e-9 and v >= -1e-9 and u + v <= 1 + 1e-9


def height(tri, p):
    m = np.array([[v[0], v[2], 1.0] for v in tri])
    y = np.array([v[1] for v in tri])
    a, b, c = np.linalg.solve(m, y)
    return a * p[0] + b * p[1] + c


for line in sys.stdin:
    n = [float(t) for t in line.split()]
    if len(n) != 14:
        continue
    c00, c10, c01, c11 = (np.array(n[k:k + 3]) for k in range(0, 12, 3))
    p = np.array(n[12:14])
    first = (c00, c10, c01)
    second = (c11, c01, c10)
    tri = first if holds(first, p) else second
    print("%.6f" % height(tri, p))
