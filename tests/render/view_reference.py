#!/usr/bin/env python3
"""Outside reference for the camera's angles, built on scipy's Rotation.

Reads queries from standard input, one a line, and prints one answer line
each:

  view ct cp cf bt bp bf rt rp rf
      the world heading, pitch and roll (degrees) of a view whose look offsets
      (pitch ct, heading cp, roll cf) sit inside a base attitude (bt, bp, bf)
      inside a reference attitude (rt, rp, rf). An attitude turns body axes
      (x right, y up, z aft) into world axes (x east, y up, z south) by roll
      about the aft axis, then pitch about the right axis, then heading about
      the up axis, each in the pilot's sense (right wing down, nose up, nose
      right).
  axis lat lon latR lonR
      the quaternion (scalar first, over north, east, down) of the rotation
      that takes a vector given in the local-level (north, east, down) axes at
      (lat, lon) into those at the reference point (latR, lonR), from the two
      frames placed on the sphere.
"""
import sys

import numpy as np
from scipy.spatial.transform import Rotation as R


def attitude(the, psi, phi):
    # roll right wing down turns x toward -y about the aft axis, nose up
    # turns the aft axis down about the right axis, heading right turns the
    # nose (-z) toward +x about the up axis
    return (R.from_rotvec([0.0, -np.radians(psi), 0.0]) * R.from_rotvec([np.radians(the), 0.0, 0.0]) *
            R.from_rotvec([0.0, 0.0, -np.radians(phi)]))


def ned(lat, lon):
    p, l = np.radians(lat), np.radians(lon)
    n = [-np.sin(p) * np.cos(l), -np.sin(p) * np.sin(l), np.cos(p)]
    e = [-np.sin(l), np.cos(l), 0.0]
    d = [-np.cos(p) * np.cos(l), -np.cos(p) * np.sin(l), -np.sin(p)]
    return np.array([n, e, d]).T


for line in sys.stdin:
    f = line.split()
    if not f:
        continue
    v = [float(x) for x in f[1:]]
    if f[0] == "view":
        total = attitude(v[6], v[7], v[8]) * attitude(v[3], v[4], v[5]) * attitude(v[0], v[1], v[2])
        a, b, c = total.as_euler("YXZ")
        print(f"{np.degrees(-a) % 360.0:.9f} {np.degrees(b):.9f} {np.degrees(-c):.9f}")
    elif f[0] == "axis":
        c = ned(v[2], v[3]).T @ ned(v[0], v[1])
        x, y, z, w = R.from_matrix(c).as_quat()
        if w < 0:
            x, y, z, w = -x, -y, -z, -w
        print(f"{w:.12f} {x:.12f} {y:.12f} {z:.12f}")
