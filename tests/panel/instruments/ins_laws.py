#!/usr/bin/env python3
"""The flight instruments' laws worked out afresh in double precision, and
the pressure units from Debian's `units`. Prints one line per point:
    vsi <code> <fpm> <degrees>
    efis <fpm> <degrees>
    alt <feet> <hundreds> <thousands> <ten-thousands>
    flag <seconds> <frame period> <degrees>     (from -45 toward +45)
    fd <seconds> <frame period> <term> <value>  (from 0 toward the term)
    hpa <inHg> <hPa>
"""
import subprocess

ROUND = {
    # vvi_max1, ang_max1, vvi_max2, ang_max2, pow2
    (122, 124, 127): (0, 0, 2000, 160, 1.0),
    (125, 128): (0, 0, 5000, 160, 1.0),
    (123,): (1000, 70, 3000, 150, 1.0),
    (126, 129, 529): (1000, 60, 6000, 170, 0.65),
}

FPM = (-7000, -2500, -2000, -500, 0, 100, 500, 999, 1000, 1500, 2000, 2500, 3000, 5000, 6000, 8000)


def clamp(x, lo, hi):
    return max(lo, min(hi, x))


def vsi(law, v):
    m1, a1, m2, a2, p = law
    r = abs(v)
    mag = r / m1 * a1 if r < m1 else a1 + (a2 - a1) * ((r - m1) / (m2 - m1)) ** p
    return clamp(-mag if v < 0 else mag, -a2, a2)


def efis(v):
    q = 63.0 / 3000.0
    k = clamp(0.1 + (q - 0.1) * (abs(v) / 3000.0) ** 0.25, q, 0.1)
    return clamp(v * k, -63.0, 63.0)


def lag(start, target, h, n):
    x = start
    for _ in range(n):
        x = x * (1 - h) + target * h
    return x


def units(expr, to):
    out = subprocess.run(["units", "-t", expr, to], capture_output=True, text=True, check=True)
    return float(out.stdout.split()[0])


for codes, law in ROUND.items():
    for code in codes:
        for v in FPM:
            print("vsi", code, v, repr(vsi(law, v)))
for v in FPM:
    print("efis", v, repr(efis(v)))
for h in (0, 1250, -300, 12345, 40000):
    print("alt", h, h * 0.36, h * 0.036, h * 0.0036)
for prd in (0.05, 0.02):
    n = round(1.0 / prd)
    print("flag", 1.0, prd, repr(lag(-45.0, 45.0, prd, n)))
    print("fd", 1.0, prd, 20.0, repr(lag(0.0, 20.0, prd * 0.5, n)))
for hg in (1.0, 29.92):
    print("hpa", hg, repr(units("%g inHg" % hg, "hPa")))
