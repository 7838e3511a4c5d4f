#!/usr/bin/python3
"""Checks the water and land of the generated Earth tiles against the
shoreline polygons: the shoreline package's own tool (gmt coast) dumps the
shorelines of the area, shapely turns them into faces, and the faces are
labelled wet or dry by walking across shorelines from the open sea. Every
tile node whose land use is inland or sea water must lie in a wet face and
every other node in a dry one; at least 98 % of the nodes must agree.

Usage: world_coast.py <Earth nav data folder>"""
import glob
import os
import re
import struct
import subprocess
import sys
import tempfile

import numpy
import shapely.vectorized
from shapely.geometry import LineString, Point, box
from shapely.ops import polygonize, unary_union

AREA = (-119.5, -114.5, 32.5, 36.5)   # west, east, south, north: the tiles and a margin
OPEN_SEA = Point(-119.4, 32.6)
NODES_I, NODES_J = 151, 201


def shorelines():
    with tempfile.TemporaryDirectory() as scratch:   # gmt leaves its history file there
        out = subprocess.run(["gmt", "coast", "-R%g/%g/%g/%g" % AREA, "-Di", "-M", "-W"],
                             capture_output=True, text=True, check=True, cwd=scratch).stdout
    lines, cur = [], []
    for row in out.splitlines():
        if row.startswith(">"):
            if len(cur) >= 2:
                lines.append(LineString(cur))
            cur = []
        elif row.strip():
            x, y = row.split()[:2]
            cur.append((float(x), float(y)))
    if len(cur) >= 2:
        lines.append(LineString(cur))
    return lines


def dry_area(lines):
    frame = box(AREA[0], AREA[2], AREA[1], AREA[3])
    faces = list(polygonize(unary_union(lines + [frame.exterior])))
    # neighbours share a stretch of shoreline; each crossing flips wet and dry
    near = {k: [] for k in range(len(faces))}
    for a in range(len(faces)):
        for b in range(a + 1, len(faces)):
            if not faces[a].envelope.intersects(faces[b].envelope):
                continue
            if faces[a].boundary.intersection(faces[b].boundary).length > 0:
                near[a].append(b)
                near[b].append(a)
    start = [k for k, f in enumerate(faces) if f.contains(OPEN_SEA)]
    if len(start) != 1:
        sys.exit("the open-sea point is not in exactly one face")
    dry = {start[0]: False}
    todo = [start[0]]
    while todo:
        k = todo.pop()
        for n in near[k]:
            if n not in dry:
                dry[n] = not dry[k]
                todo.append(n)
    return unary_union([f for k, f in enumerate(faces) if dry.get(k)])


def tile_nodes(path):
    m = re.search(r"([+-]\d\d)([+-]\d\d\d)\.env$", path)
    lat0, lon0 = int(m.group(1)), int(m.group(2))
    data = open(path, "rb").read()
    order = "<" if data[0:1] == b"i" else ">"
    lats, lons, wet = [], [], []
    for n in range(NODES_I * NODES_J):
        off = 5 + 10 * n
        code = struct.unpack(order + "i", data[off:off + 4])[0]
        word = struct.unpack(order + "i", data[off + 6:off + 10])[0]
        lats.append(lat0 + (code // 10000) / 9999.0)
        lons.append(lon0 + (code % 10000) / 9999.0)
        wet.append(word % 100000 in (14, 15))
    return lats, lons, wet


def main():
    folder = sys.argv[1]
    tiles = sorted(glob.glob(os.path.join(folder, "*", "*.env")))
    if len(tiles) != 12:
        sys.exit("expected 12 Earth tiles, found %d" % len(tiles))
    land = dry_area(shorelines())
    total = agree = 0
    for t in tiles:
        lats, lons, wet = tile_nodes(t)
        inside = shapely.vectorized.contains(land, numpy.array(lons), numpy.array(lats))
        ok = int(numpy.sum(inside != numpy.array(wet)))
        print("%s: %d of %d nodes agree" % (os.path.basename(t), ok, len(wet)))
        total += len(wet)
        agree += ok
    share = 100.0 * agree / total
    print("%d of %d nodes agree with the shorelines (%.2f %%)" % (agree, total, share))
    return 0 if share >= 98.0 else 1


if __name__ == "__main__":
    sys.exit(main())
