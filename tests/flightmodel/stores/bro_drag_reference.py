#!/usr/bin/env python3
"""Outside reference for the projectiles' flight.

Integrates a point body under drag 0.5 * 0.1 * S * V^2 * sigma against its
velocity and gravity with scipy's solve_ivp (tight tolerances).

Reads lines "S mass sigma g vx vy vz t" and prints "x y z vx vy vz" at t,
starting from the origin.
"""
import sys

import numpy as np
from scipy.integrate import solve_ivp


def flight(S, mass, sigma, g):
    def rhs(_t, s):
        v = s[3:]
        speed = max(np.linalg.norm(v), 1.0)
        drag = 0.5 * 0.1 * S * speed * speed * sigma
        a = -drag * v / speed / mass
        a[1] -= g
        return np.concatenate([v, a])
    return rhs


for line in sys.stdin:
    f = [float(x) for x in line.split()]
    if len(f) != 8:
        continue
    S, mass, sigma, g, vx, vy, vz, t = f
    sol = solve_ivp(flight(S, mass, sigma, g), (0.0, t), [0, 0, 0, vx, vy, vz], rtol=1e-10, atol=1e-9)
    print(" ".join("%.9g" % v for v in sol.y[:, -1]))
