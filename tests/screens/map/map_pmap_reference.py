# The placement text computed independently: single-precision products as
# numpy forms them, rounded half up by decimal, held in their columns.
# One query a line: lat lon heading altitude speed slot.
import sys
from decimal import Decimal, ROUND_HALF_UP

import numpy as np


def rounded(v, hi):
    v = float(v)
    if not v > 0.0:
        return 0
    r = int(Decimal(v).quantize(Decimal(1), rounding=ROUND_HALF_UP))
    return min(r, hi)


for line in sys.stdin:
    f = line.split()
    if len(f) != 6:
        continue
    lat, lon, psi, alt, v = (np.float32(x) for x in f[:5])
    slot = int(f[5])
    lon_code = np.float32(np.float32(lon + np.float32(500.0)) * np.float32(10000.0))
    lat_code = np.float32(np.float32(lat + np.float32(500.0)) * np.float32(10000.0))
    print("%07d%07d%03d%06d%05d%02d" % (rounded(lon_code, 9999999), rounded(lat_code, 9999999),
                                        rounded(psi, 360), rounded(alt, 999999), rounded(v, 99999),
                                        min(max(slot, 0), 9)))
