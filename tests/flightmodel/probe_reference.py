#!/usr/bin/env python3
"""Outside reference for the terrain probe.

The region grid: 451 x 401 nodes 100 m apart, node (i, j) at
x = -22500 + 100 i (east), z = 20000 - 100 j (south), height
h(i, j) = ((37 i + 91 j) % 53) * 0.5 + 0.1 i - 0.05 j. Each cell is cut
along its north-west to south-east diagonal. For 1,000 random points inside
the region, more than 1.5 m from any cell edge or diagonal (closer points
may be taken by a neighbouring triangle), prints the height of the plane that numpy fits through the three
corners of the triangle that holds the point.

One line per point: x z y.
"""
import numpy as np


def h(i, j):
    return ((37 * i + 91 * j) % 53) * 0.5 + 0.1 * i - 0.05 * j


def node(i, j):
    return np.array([-22500.0 + 100.0 * i, h(i, j), 20000.0 - 100.0 * j])


rng = np.random.default_rng(20261214)
n = 0
while n < 1000:
    x = float(rng.uniform(-22499.0, 22499.0))
    z = float(rng.uniform(-19999.0, 19999.0))
    i = int(np.floor((x + 22500.0) / 100.0))
    j = int(np.floor((20000.0 - z) / 100.0))
    u = (x - (-22500.0 + 100.0 * i)) / 100.0     # east within the cell
    t = ((20000.0 - 100.0 * j) - z) / 100.0      # north within the cell
    if min(u, t, 1.0 - u, 1.0 - t, abs(u + t - 1.0)) < 0.015:
        continue
    n += 1
    if u + t <= 1.0:
        corners = [node(i, j), node(i, j + 1), node(i + 1, j)]
    else:
        corners = [node(i, j + 1), node(i + 1, j + 1), node(i + 1, j)]
    a = np.array([[c[0], c[2], 1.0] for c in corners])
    b = np.array([c[1] for c in corners])
    coef, *_ = np.linalg.lstsq(a, b, rcond=None)
    y = coef[0] * x + coef[1] * z + coef[2]
    print(f"{x:.6f} {z:.6f} {y:.6f}")
