#!/usr/bin/env python3
"""Outside reference for the aircraft geometry build.

cylinder R: one ring of a round body of radius R, a 16-gon with its top and
bottom points doubled (18 points, the first nine from the top down the +x
side). One line per point: x y, the outward radial unit normal nx ny nz, and
the point's arc length from the bottom over the half perimeter.

wing PIX XROOT SPAN ZARM CHORD: a straight rectangular wing of two mirrored
halves, root at +-XROOT, reference line at ZARM (a quarter chord behind the
leading edge). First line: the shadow's half width and half length (the
plan form's largest |x| and |z| grown by (PIX + 4) / PIX). Then one line per
half: its plan form in shadow pixels, col_lo col_hi row_lo row_hi (columns
grow with x, rows grow forward).
"""
import sys

import numpy as np


def cylinder(radius):
    k = np.concatenate([np.arange(9), np.arange(8, -1, -1)])
    side = np.where(np.arange(18) < 9, 1.0, -1.0)
    ang = k * np.pi / 8.0
    x = side * radius * np.sin(ang)
    y = radius * np.cos(ang)
    # outward normal of a point on a circle
    n = np.stack([x, y, np.zeros(18)], axis=1)
    n /= np.linalg.norm(n, axis=1)[:, None]
    # arc from the bottom along the polygon, over the half perimeter
    half_x, half_y = x[:9], y[:9]
    seg = np.hypot(np.diff(half_x), np.diff(half_y))
    from_top = np.concatenate([[0.0], np.cumsum(seg)])
    frac_half = (from_top[-1] - from_top) / from_top[-1]
    frac = np.concatenate([frac_half, frac_half[::-1]])
    for i in range(18):
        print(f"{x[i]:.9g} {y[i]:.9g} {n[i, 0]:.9g} {n[i, 1]:.9g} {n[i, 2]:.9g} {frac[i]:.9g}")


def wing(pix, xroot, span, zarm, chord):
    le, te = zarm - 0.25 * chord, zarm + 0.75 * chord
    xs = np.array([xroot, xroot + span])
    grow = (pix + 4.0) / pix
    size_x = max(0.01, np.abs(xs).max()) * grow
    size_z = max(0.01, abs(le), abs(te)) * grow
    print(f"{size_x:.9g} {size_z:.9g}")
    for sign in (-1.0, 1.0):
        cols = pix * (sign * xs / size_x * 0.5 + 0.5)
        rows = pix * (0.5 - np.array([te, le]) / size_z * 0.5)
        print(f"{cols.min():.9g} {cols.max():.9g} {rows.min():.9g} {rows.max():.9g}")


if __name__ == "__main__":
    if sys.argv[1] == "cylinder":
        cylinder(float(sys.argv[2]))
    else:
        wing(int(sys.argv[2]), *(float(a) for a in sys.argv[3:7]))
