#!/usr/bin/env python3
"""Outside reference for the carriage of stores.

For random poses prints where a store hangs and how it points, built here
from direction-cosine matrices. Frames: x right, y up, z aft; a body of
heading psi, pitch the and roll phi (degrees) turns into its parent frame by
R = Ry(-psi) Rx(the) Rz(-phi). The store turns by its rack angles, then by
the moving part (a gear leg: heading, pitch and roll), then by the aircraft.

One line per case:
  plane psi the phi, plane x y z, rack x y z, rack psi the phi,
  leg psi the phi, store attachment point x y z,
  store world x y z, store world psi the phi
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
    d = np.radians
    return ry(-d(psi)) @ rx(d(the)) @ rz(-d(phi))


def angles(r):
    fwd = r @ np.array([0.0, 0.0, -1.0])
    psi = np.degrees(np.arctan2(fwd[0], -fwd[2])) % 360.0
    the = np.degrees(np.arcsin(np.clip(fwd[1], -1.0, 1.0)))
    # undo heading and pitch: what is left is the roll about the nose
    rest = rx(-np.radians(the)) @ ry(np.radians(psi)) @ r
    right = rest @ np.array([1.0, 0.0, 0.0])
    phi = np.degrees(np.arctan2(-right[1], right[0]))
    return psi, the, phi


def main():
    rng = np.random.default_rng(66)
    for _ in range(20):
        plane = [rng.uniform(0, 360), rng.uniform(-30, 30), rng.uniform(-60, 60)]
        pos = rng.uniform(-100, 100, 3)
        rack = rng.uniform(-5, 5, 3)
        rack_ang = [rng.uniform(-20, 20), rng.uniform(-20, 20), rng.uniform(-30, 30)]
        leg = [rng.uniform(-15, 15), rng.uniform(-20, 20), rng.uniform(-15, 15)]
        att = rng.uniform(-1, 1, 3)
        r_acf = dcm(*leg) @ dcm(*rack_ang)
        r_wrl = dcm(*plane) @ r_acf
        o = r_acf @ (-att) + rack
        world = pos + dcm(*plane) @ o
        out = list(plane) + list(pos) + list(rack) + rack_ang + leg + list(att) + list(world) + list(angles(r_wrl))
        print(" ".join("%.9g" % v for v in out))


main()
