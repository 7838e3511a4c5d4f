#!/usr/bin/env python3
"""The scenery editor's end-to-end tile checks, on the rows that the outside
reader (tests/apps/geoforge/tile_reference.py) printed for a tile of
Earth.
  quad ROWS LAT0 LON0 I J
      prints the screen pixel "x y" of the middle of quad (I, J) on the
      editor's map at zoom 1 (map rectangle (256, 25)-(1009, 701), y up, in
      a 768-row window)
  compare BUNDLED_ROWS SAVED_ROWS I J LANDUSE TYPE LAT LON LAYER LAT LON
      holds when SAVED equals BUNDLED but for node (I, J)'s land use, one
      more object of TYPE at (LAT, LON) with the bundled last object's value
      and one more two-vertex chain of LAYER centred on (LAT, LON)"""
import math
import sys


def rows(path):
    with open(path) as f:
        return [[float(v) for v in line.split()] for line in f]


def split(r):
    nodes = {(int(x[1]), int(x[2])): x for x in r if x[0] == 1}
    objects = [x[1:] for x in r if x[0] == 2]
    layers = {}
    for x in r:
        if x[0] == 3:
            layers.setdefault(int(x[1]), []).append(x[2:])
    return nodes, objects, layers


def chains(vertices):
    out, cur = [], []
    for v in vertices:
        cur.append(v)
        if v[2] == 1:
            out.append(cur)
            cur = []
    if cur:
        out.append(cur)
    return out


def fail(why):
    print(why)
    sys.exit(1)


def main():
    cmd = sys.argv[1]
    if cmd == 'quad':
        tile, lat0, lon0, i, j = sys.argv[2:7]
        nodes, _, _ = split(rows(tile))
        i, j = int(i), int(j)
        c = [nodes[(i, j)], nodes[(i + 1, j + 1)], nodes[(i, j + 1)], nodes[(i + 1, j)]]
        lat = sum(n[3] for n in c) / 4
        lon = sum(n[4] for n in c) / 4
        ppd = min(1009 - 256, 701 - 25)
        x = 256 + (lon - float(lon0)) * ppd * math.cos(math.radians(lat))
        y = 25 + (lat - float(lat0)) * ppd
        print(round(x), round(768 - y))
        return
    bundled, saved = sys.argv[2:4]
    ni, nj, lu, typ, olat, olon, layer, llat, llon = (float(v) for v in sys.argv[4:13])
    bn, bo, bl = split(rows(bundled))
    sn, so, sl = split(rows(saved))
    # nodes: position, elevation and what the word holds but its rotation
    # digit (the bundled tiles may carry 0, which the editor writes as 1-4)
    for key, b in bn.items():
        s = sn[key]
        want = list(b)
        if key == (int(ni), int(nj)):
            want[6] = lu
        if abs(s[3] - want[3]) > 1e-6 or abs(s[4] - want[4]) > 1e-6 or s[5] != want[5]:
            fail('node %s moved: %s, was %s' % (key, s[3:6], want[3:6]))
        if s[6:11] != want[6:11]:
            fail('node %s holds %s, not %s' % (key, s[6:11], want[6:11]))
    if so[:-1] != bo:
        fail('the bundled objects changed: %d saved, %d bundled' % (len(so), len(bo)))
    new = so[-1]
    want_value = bo[-1][3] if bo else None
    if (new[0] != typ or abs(new[1] - olat) > 0.003 or abs(new[2] - olon) > 0.003 or
            (want_value is not None and new[3] != want_value)):
        fail('the new object is %s, not type %d at (%g, %g) of value %s' % (new, typ, olat, olon, want_value))
    for k in range(6):
        if k != int(layer) and sl.get(k, []) != bl.get(k, []):
            fail('layer %d changed' % k)
    bc, sc = chains(bl.get(int(layer), [])), chains(sl.get(int(layer), []))
    if sc[:-1] != bc:
        fail('the bundled chains of layer %d changed' % int(layer))
    seg = sc[-1]
    if (len(seg) != 2 or abs(seg[0][0] - llat - 0.005) > 0.003 or abs(seg[1][0] - llat + 0.005) > 0.003 or
            abs(seg[0][1] - llon) > 0.003 or seg[0][1] != seg[1][1] or seg[0][2] != 0 or seg[1][2] != 1):
        fail('the new chain is %s, not a segment at (%g, %g)' % (seg, llat, llon))
    print('same but for the edits: node (%d, %d) land use %d, object %s, chain %s' %
          (int(ni), int(nj), int(lu), new, seg))


main()
