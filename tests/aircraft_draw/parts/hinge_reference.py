#!/usr/bin/env python3
"""Outside reference for surfaces turned about hinge lines.

Each input line: px py pz hx hy hz ax ay az deg, a point P, a point H on the
hinge line, the line's direction A (any length) and an angle in degrees,
positive counter-clockwise looking down A (the right-hand rule). Each output
line: P turned about the line, by the Rodrigues formula.
"""
import sys

import numpy as np

for line in sys.stdin:
    vals = [float(t) for t in line.split()]
    if len(vals) != 10:
        continue
    p = np.array(vals[0:3])
    h = np.array(vals[3:6])
    k = np.array(vals[6:9])
    k = k / np.linalg.norm(k)
    th = np.radians(vals[9])
    v = p - h
    r = v * np.cos(th) + np.cross(k, v) * np.sin(th) + k * np.dot(k, v) * (1.0 - np.cos(th))
    print("%.9f %.9f %.9f" % tuple(r + h))
