#!/usr/bin/env python3
"""Reference for the turned deck outlines of a ship: the carrier's deck
zones (corners clockwise seen from above, x starboard, z aft) turned by 36
headings with shapely, and random points at least 1 mm from any edge,
marked inside or outside.

Output, one line each:
  Z <zone> <n> x1 z1 ... xn zn      the zone's corners in the model frame
  P <zone> <psi> <x> <z> <inside>    a point relative to the ship's origin
"""
import random

from shapely import affinity
from shapely.geometry import Point, Polygon

ZONES = [
    [(-19, 160), (-19, -56), (-15, -154), (15, -154), (20, -62), (20, 154)],   # main deck
    [(-19, 112), (-35, 80), (-35, -51), (-19, -56)],                          # port sponson
    [(20, -62), (36, -39), (36, 98), (19, 98)],                               # starboard sponson
    [(-16, 136), (-23, 80), (5, 76), (13, 131)],                              # wire zone
    [(-16.5, -51), (-16.5, -59), (-8.5, -59), (-8.5, -51)],                   # catapult spot
]

rng = random.Random(105)
for k, corners in enumerate(ZONES):
    print("Z", k, len(corners), " ".join(f"{x} {z}" for x, z in corners))
for k, corners in enumerate(ZONES):
    poly = Polygon(corners)
    for step in range(36):
        psi = 10.0 * step
        # x' = x cos - z sin, z' = z cos + x sin: shapely's turn of (x, z)
        turned = affinity.rotate(poly, psi, origin=(0, 0), use_radians=False)
        minx, minz, maxx, maxz = turned.bounds
        padx, padz = 0.2 * (maxx - minx) + 1.0, 0.2 * (maxz - minz) + 1.0
        kept = 0
        while kept < 40:
            x = rng.uniform(minx - padx, maxx + padx)
            z = rng.uniform(minz - padz, maxz + padz)
            p = Point(x, z)
            if turned.exterior.distance(p) < 1e-3:
                continue
            print("P", k, f"{psi:.1f}", f"{x:.6f}", f"{z:.6f}", 1 if turned.contains(p) else 0)
            kept += 1
