#!/usr/bin/env python3
"""Outside reference for the scenery region's frame and its turns.

Reads one query a line from standard input and prints one answer line each:

  enu LAT0 LON0 LAT LON H   ->  x y z
      the point (LAT, LON, H) in the local east-north-up frame at (LAT0, LON0, 0)
      on a sphere of radius 6378145 m, from GeographicLib's CartConvert, given
      as the region frame has it: x east, y up, z = -north.
  rot W X Y Z VX VY VZ      ->  x y z
      the region-frame vector (VX, VY, VZ) turned by the quaternion (W, X, Y, Z)
      over the axes north, east, down (scipy).
  turn N DLAT DLON VX VY VZ ->  x y z
      the region-frame vector turned with the frame of a region move (below).
  att N DLAT DLON W X Y Z   ->  psi the phi
      heading, pitch and roll (degrees) of the attitude (W, X, Y, Z) after the
      frame turn of a region move whose new reference latitude is N: about east
      by N, about north by -DLON, about east by -(N - DLAT) (scipy).
"""
import subprocess
import sys

import numpy as np
from scipy.spatial.transform import Rotation

RADIUS = 6378145.0


def enu(lat0, lon0, lat, lon, h):
    out = subprocess.run(["CartConvert", "-l", str(lat0), str(lon0), "0", "-e", str(RADIUS), "0", "-p", "6"],
                         input="%.12f %.12f %.6f\n" % (lat, lon, h), capture_output=True, text=True,
                         check=True).stdout.split()
    e, n, u = (float(v) for v in out[:3])
    return e, u, -n


def quat(w, x, y, z):
    return Rotation.from_quat([x, y, z, w])


def about_east(deg):
    return Rotation.from_rotvec([0.0, np.radians(deg), 0.0])


def about_north(deg):
    return Rotation.from_rotvec([np.radians(deg), 0.0, 0.0])


for line in sys.stdin:
    f = line.split()
    if not f:
        continue
    a = [float(v) for v in f[1:]]
    if f[0] == "enu":
        r = enu(*a)
    elif f[0] == "rot":
        n, e, d = quat(*a[:4]).apply([-a[6], a[4], -a[5]])
        r = (e, -d, -n)
    elif f[0] == "turn":
        big_n, dlat, dlon = a[:3]
        shift = about_east(big_n) * about_north(-dlon) * about_east(-(big_n - dlat))
        n, e, d = shift.apply([-a[5], a[3], -a[4]])
        r = (e, -d, -n)
    elif f[0] == "att":
        big_n, dlat, dlon = a[:3]
        shift = about_east(big_n) * about_north(-dlon) * about_east(-(big_n - dlat))
        yaw, pitch, roll = (shift * quat(*a[3:7])).as_euler("ZYX", degrees=True)
        r = (yaw % 360.0, pitch, roll)
    else:
        raise SystemExit("unknown query " + f[0])
    print(" ".join("%.9f" % v for v in r))
