#!/usr/bin/python3
# Independent check of the variation table: decodes the IGRF table files on
# its own and evaluates the field through the potential (numerical gradient
# of the scipy Legendre functions), not through the generator's recurrences.
# Reads "lat lon" lines, prints the declination (degrees east) of each at the
# given decimal year on a sphere of radius 6371.2 km.
import struct, sys
import numpy as np
from math import factorial
from scipy.special import lpmv

D = "/usr/share/casacore/data/geodetic/IGRF"
YEAR = float(sys.argv[1])
f0 = open(D + "/table.f0", "rb").read()
fi = open(D + "/table.f0i", "rb").read()
B = 512
idx = B + struct.unpack_from("<I", f0, B)[0]
cols = []
for _ in range(3):
    n = struct.unpack_from("<I", f0, idx)[0]
    offs = struct.unpack_from("<%dI" % n, f0, idx + 4 + 4 * n)
    cols.append(offs)
    idx += 4 + 8 * n
def arr(o):
    n = struct.unpack_from("<I", fi, o + 8)[0]
    return np.array(struct.unpack_from("<%dd" % n, fi, o + 12))
mjd = np.array([struct.unpack_from("<d", f0, B + 4 + o)[0] for o in cols[0]])
coef = [arr(struct.unpack_from("<q", f0, B + 4 + o)[0]) for o in cols[1]]
dcoef = [arr(struct.unpack_from("<q", f0, B + 4 + o)[0]) for o in cols[2]]
t = 15020.0 + (YEAR - 1900.0) * 365.25
k = max(i for i in range(len(mjd)) if mjd[i] <= t)
gh = coef[k] + dcoef[k] * (t - mjd[k]) / 365.25

terms = []
i = 0
for n in range(1, 14):
    for m in range(n + 1):
        g = gh[i] if i < len(gh) else 0.0; i += 1
        h = 0.0
        if m:
            h = gh[i] if i < len(gh) else 0.0; i += 1
        s = 1.0 if m == 0 else np.sqrt(2.0 * factorial(n - m) / factorial(n + m)) * (-1) ** m
        terms.append((n, m, g, h, s))

def potential(th, ph):   # V / a at r = a
    return sum(s * lpmv(m, n, np.cos(th)) * (g * np.cos(m * ph) + h * np.sin(m * ph)) for n, m, g, h, s in terms)

e = 1e-6
for line in sys.stdin:
    lat, lon = map(float, line.split())
    th, ph = np.radians(90.0 - lat), np.radians(lon)
    north = (potential(th + e, ph) - potential(th - e, ph)) / (2 * e)          # X = dV/dtheta / r
    east = -(potential(th, ph + e) - potential(th, ph - e)) / (2 * e) / np.sin(th)
    print("%.4f" % np.degrees(np.arctan2(east, north)))
