"""The cloud density field from its formulas, with numpy: layered value
noise on the lattice table, shaped by rain and storm, faded at the edges,
grown upward into towers and held within 0 ... 1.

Arguments: lattice file (10000 float32), weather seed, the two layer types,
the two layer bases (m), rain, storm, nominal puff radius (m), field height
(m), output file (256 x 64 x 256 float32, east-west, level, north-south).
Prints "ok" when the field is written."""
import sys

import numpy as np


F = np.float32


def main(a):
    # single precision throughout, as the field is kept: a tower multiplies
    # its base's rounding by up to two a level, so the reference rounds alike
    lattice = np.fromfile(a[0], dtype=np.float32)
    seed, types = int(a[1]), (int(a[2]), int(a[3]))
    bases = (F(a[4]), F(a[5]))
    rain, tstm, rad, dh = (F(v) for v in a[6:10])
    rho = np.zeros((256, 64, 256), dtype=np.float32)
    idx = np.arange(256).astype(np.float32)
    taper = np.ones(256, dtype=np.float32)
    low, high = idx < F(25.6), idx > F(230.4)
    taper[low] = idx[low] / F(25.6)
    taper[high] = F(1) - (idx[high] - F(230.4)) / F(25.6)
    shape = {3: (F(0.02) * rain + F(0.1), F(0.4) * tstm + F(0.1) * rain + F(0.3)),
             4: (F(0.02) * rain + F(0.15), F(0.6) * tstm + F(0.15) * rain + F(0.3)),
             5: (F(0.2) * rain + F(0.2), F(0.4) * tstm + F(0.1) * rain + F(0.3))}
    for layer in (0, 1):
        t = types[layer]
        if t not in shape:
            continue
        h = bases[layer] + rad
        jc = int(min(max(F(63) / dh * h, F(0)), F(63)))
        for octave in (3, 4, 5, 6):
            amplitude = F(0.8 ** octave)
            rat = idx * F(2 ** octave / 256.0)
            c0 = np.floor(rat).astype(np.int64)
            f = rat - c0.astype(np.float32)
            s = seed + layer + octave
            x0, z0 = c0[:, None], c0[None, :]
            fx, fz = f[:, None], f[None, :]

            def at(x, z):
                return lattice[(z * 8932 + x + s) % 10000]

            n0 = at(x0, z0) * (F(1) - fx) + at(x0 + 1, z0) * fx
            n1 = at(x0, z0 + 1) * (F(1) - fx) + at(x0 + 1, z0 + 1) * fx
            n = n0 * (F(1) - fz) + n1 * fz
            rho[:, jc, :] += amplitude * (F(2) * n - F(1))
        A, B = shape[t]
        rho[:, jc, :] = (B * rho[:, jc, :] + A) * taper[:, None] * taper[None, :]
    slope = (F(0.99) - F(0.8)) / (F(0.9) - F(0.75))
    for j in range(63):
        lo = rho[:, j, :]
        keep = np.clip(F(0.8) + slope * (lo - F(0.75)), F(0.8), F(0.99))
        rho[:, j + 1, :] += np.where(lo > 0, keep * lo, F(0))
    np.clip(rho, F(0), F(1)).tofile(a[10])
    print("ok")


main(sys.argv[1:])
