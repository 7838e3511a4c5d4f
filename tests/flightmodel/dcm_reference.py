#!/usr/bin/env python3
"""Outside reference for the flight model's body-to-world turn.

For 20 attitudes (heading, pitch, roll in degrees) and a body-axis
acceleration, prints the world-axis acceleration from a direction-cosine
matrix built here from the axis conventions alone: aircraft axes x right,
y up, z aft; world axes x east, y up, z south; heading clockwise from north
(0 = nose toward -z), pitch positive nose up, roll positive right wing down.

One line per case: psi the phi bx by bz wx wy wz.
"""
import numpy as np

rng = np.random.default_rng(20261213)
cases = [(0.0, 0.0, 0.0), (90.0, 0.0, 0.0), (180.0, 0.0, 0.0), (270.0, 0.0, 0.0),
         (0.0, 30.0, 0.0), (0.0, -45.0, 0.0), (0.0, 0.0, 60.0), (0.0, 0.0, -120.0),
         (45.0, 89.0, 10.0), (315.0, -80.0, 170.0)]
while len(cases) < 20:
    cases.append((float(rng.uniform(0, 360)), float(rng.uniform(-90, 90)), float(rng.uniform(-180, 180))))

for psi, the, phi in cases:
    p, t, r = np.radians([psi, the, phi])
    fwd = np.array([np.sin(p) * np.cos(t), np.sin(t), -np.cos(p) * np.cos(t)])
    right0 = np.array([np.cos(p), 0.0, np.sin(p)])
    up0 = np.cross(right0, fwd)
    right = np.cos(r) * right0 - np.sin(r) * up0
    up = np.sin(r) * right0 + np.cos(r) * up0
    dcm = np.column_stack([right, up, -fwd])   # body x, y, z in world axes
    body = rng.uniform(-30.0, 30.0, 3)
    world = dcm @ body
    print(" ".join("%.9g" % v for v in (psi, the, phi, *body, *world)))
