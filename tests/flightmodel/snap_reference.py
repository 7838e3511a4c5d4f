#!/usr/bin/env python3
"""Outside reference for snapshots.

"struct": prints the field values of one record (floats with 9 significant
digits, doubles with 17, so that they read back exactly), then the record
packed big-endian with Python's struct module ('>2f3d9f10f2iI4f', the 122
bytes, two zero bytes) as hex.

"quant": for a table of values and scales prints v S signed b, where b is
the byte from numpy float32 arithmetic: n = v/S (unsigned) or (v/S + 1) * 0.5
(either sign), n * 255 rounded half away from zero, clamped into 0..255.
"""
import struct
import sys

import numpy as np


def record():
    times = [45296.25, 1234.5]
    pos = [47.4631234567891, -122.30876543210987, 131.0625]
    vel_angs = [1.5, -2.25, -60.125, 3.0, -4.5, 0.75, 5.5, 271.25, -30.0625]
    hi = [120.0, 80.5, 100.25, 99.75, 0.0, 95.5, 300.125, 140.0, 200.0, 8500.0]
    radios = [11170210, 11180330]
    flags = 0x2ABCDEF1 & 0x3FFFFFFF
    boats = [1500.5, -2200.25, 300.0, 400.0]
    chr_dat = bytes([1, 0] + [(i * 37 + 11) % 256 for i in range(2, 122)])
    return times, pos, vel_angs, hi, radios, flags, boats, chr_dat


def main_struct():
    times, pos, vel_angs, hi, radios, flags, boats, chr_dat = record()
    print(" ".join("%.9g" % v for v in times))
    print(" ".join("%.17g" % v for v in pos))
    print(" ".join("%.9g" % v for v in vel_angs))
    print(" ".join("%.9g" % v for v in hi))
    print(" ".join("%d" % v for v in radios))
    print("%d" % flags)
    print(" ".join("%.9g" % v for v in boats))
    print(chr_dat.hex())
    packed = struct.pack(">2f3d9f10f2iI4f", *times, *pos, *vel_angs, *hi, *radios, flags, *boats)
    packed += chr_dat + b"\0\0"
    print(packed.hex())


def quant(v, S, both):
    v = np.float32(v)
    S = np.float32(S)
    if both:
        n = (v / S + np.float32(1.0)) * np.float32(0.5)
    else:
        n = v / S
    x = n * np.float32(255.0)
    b = int(np.trunc(np.float64(x) + 0.5)) if x >= 0 else int(np.trunc(np.float64(x) - 0.5))
    return min(max(b, 0), 255)


def main_quant():
    cases = [(0.0, 1.0, 1), (0.0, 5000.0, 1), (25.0, 20.0, 1), (-25.0, 20.0, 1), (19.9, 20.0, 1),
             (1.0, 1.0, 0), (1.5, 1.0, 0), (-0.1, 1.0, 0), (0.5, 1.0, 0), (0.25, 1.0, 1),
             (-0.08, 1.0, 1), (270.0, 360.0, 0), (359.9, 360.0, 0), (6.0, 127.0, 0), (3.0, 127.0, 0),
             (1.7, 2.5, 1), (-2.5, 2.5, 1), (55.5, 110.0, 0), (2999.0, 2701.0, 0), (0.4, 1.001, 0),
             (12.3, 30.0, 1), (-0.08, 1.0, 1), (-1200.0, 2500.0, 1), (15.0, 100.0, 1)]
    for v, S, both in cases:
        print("%.9g %.9g %d %d" % (v, S, both, quant(v, S, both)))


if __name__ == "__main__":
    main_quant() if sys.argv[1:] == ["quant"] else main_struct()
