#!/usr/bin/env python3
"""Outside reference: decodes a scenery tile file from the layout tables
alone. Arguments: path planet lat0 lon0. One row of numbers per item:
  1 i j lat lon elevation landuse body polys i_in j_in R  s0 t0 s1 t1 s2 t2 s3 t3
  2 type lat lon value
  3 layer lat lon ends
(corners 0 0 ... when R is 0, which leaves them as they were)."""
import struct
import sys

path, planet, lat0, lon0 = sys.argv[1], int(sys.argv[2]), float(sys.argv[3]), float(sys.argv[4])
b = open(path, 'rb').read()
e = '<' if b[0:1] == b'i' else '>'
version = struct.unpack(e + 'i', b[1:5])[0]
n_i, n_j = (65, 65) if planet == 1 else (151, 201)
c = 5


def i32():
    global c
    v = struct.unpack(e + 'i', b[c:c + 4])[0]
    c += 4
    return v


def f32():
    global c
    v = struct.unpack(e + 'f', b[c:c + 4])[0]
    c += 4
    return v


def decode(code):
    if code < 0:
        code += 10000
    return lat0 + (code // 10000) / 9999.0, lon0 + (code % 10000) / 9999.0


rows = []
for j in range(n_j):
    for i in range(n_i):
        lat, lon = decode(i32())
        ele = b[c] * 256 + b[c + 1] - 10000
        c += 2
        w = i32()
        d2, d1, d0 = w // 100000000, (w % 100000000) // 10000000, (w % 10000000) // 1000000
        r = w % 1000000
        R = 4 if r >= 400000 else 3 if r >= 300000 else 2 if r >= 200000 else 1 if r >= 100000 else 0
        t = r - R * 100000
        s = 1.0 / (d0 + 1)
        corners = [0.0] * 8
        if R:
            a, bb, order = {4: (d2 * s, d1 * s, [0, 1, 2, 3]), 3: ((d0 - d1) * s, d2 * s, [3, 0, 1, 2]),
                            2: ((d0 - d2) * s, (d0 - d1) * s, [2, 3, 0, 1]),
                            1: (d1 * s, (d0 - d2) * s, [1, 2, 3, 0])}[R]
            pts = [(a, bb), (a, bb + s), (a + s, bb + s), (a + s, bb)]
            corners = [v for k in order for v in pts[k]]
        body = (100 * d2 + 10 * d1 + d0) % 256
        if t < 1000:
            polys = ii = jj = 0
        else:
            polys, ii, jj, body = d0, d2, d1, 0
        rows.append([1, i, j, lat, lon, ele, t, body, polys, ii, jj, R] + corners)
while True:
    typ = i32()
    if typ == 99:
        break
    if typ not in (1, 2, 3, 4, 5, 6, 7, 8):
        continue
    lat, lon, val = f32(), f32(), f32()
    if typ == 8:
        c += 150
    if typ not in (1, 4):
        rows.append([2, typ, lat, lon, val])
for layer in range({61: 4, 631: 5}.get(version, 6)):
    while True:
        if layer == 4:
            lat, lon = f32(), f32()
            mark = b[c:c + 1]
            c += 1
            if mark == b'g':
                break
            rows.append([3, layer, lat, lon, 1 if mark == b'e' else 0])
        else:
            code = i32()
            if code == 99:
                break
            lat, lon = decode(-code if code < 0 else code)
            rows.append([3, layer, lat, lon, 1 if code < 0 else 0])
for row in rows:
    print(' '.join(repr(float(v)) for v in row))
