#!/usr/bin/env python3
"""Outside reference for the attitude quaternions.

For pairs of attitudes (heading, pitch, roll in degrees) prints the
direction-cosine matrix of the first and of the first followed by the second
in body axes, each built here from elementary axis rotations: the rotation is
heading about axis 3, then pitch about axis 2, then roll about axis 1
(R = Rz(psi) Ry(the) Rx(phi)), axis 1 the roll axis.

One line per case: psi1 the1 phi1 psi2 the2 phi2, R1 row by row, R1 R2 row by row.
"""
import numpy as np


def rx(a):
    c, s = np.cos(a), np.sin(a)
    return np.array([[1, 0, 0], [0, c, -s], [0, s, c]])


def ry(a):
    c, s = np.cos(a), np.sin(a)
    return np.array([[c, 0, s], [0, 1, 0], [-s, 0, c]])


def rz(a):
    c, s = np.cos(a), np.sin(a)
    return np.array([[c, -s, 0], [s, c, 0], [0, 0, 1]])


def dcm(psi, the, phi):
    p, t, r = np.radians([psi, the, phi])
    return rz(p) @ ry(t) @ rx(r)


rng = np.random.default_rng(20261214)
firsts = [(90.0, 0.0, 0.0), (0.0, 45.0, 0.0), (0.0, 0.0, 90.0), (30.0, 10.0, 5.0),
          (350.0, -20.0, 170.0), (-90.0, 0.0, 0.0), (45.0, 89.9, 10.0), (200.0, -89.9, -179.0)]
cases = [(a, (float(rng.uniform(0, 360)), float(rng.uniform(-90, 90)), float(rng.uniform(-180, 180))))
         for a in firsts]
while len(cases) < 20:
    a = (float(rng.uniform(0, 360)), float(rng.uniform(-90, 90)), float(rng.uniform(-180, 180)))
    b = (float(rng.uniform(-5, 5)), float(rng.uniform(-5, 5)), float(rng.uniform(-5, 5)))
    cases.append((a, b))

for a, b in cases:
    r1 = dcm(*a)
    r12 = r1 @ dcm(*b)
    print(" ".join("%.9g" % v for v in (*a, *b, *r1.ravel(), *r12.ravel())))
