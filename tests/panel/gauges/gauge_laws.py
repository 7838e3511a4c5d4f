#!/usr/bin/env python3
"""Needle laws of the preset airspeed dials, the adaptive vertical-speed
indicators, the G-meter and the round angle-of-attack gauge, worked out
afresh in double precision. Prints one line per point:
    asi <code> <knots> <degrees>
    vsi <code> <fpm> <degrees>
    g <load factor> <degrees>
    aoa <alpha> <airspeed m/s> <degrees>
"""

# breakpoints b1..b4, exponents p1..p3, factors k1..k3 and start angle a0
PRESET = {
    (74,): ((0, 40, 120, 200), (1.2, 1.0, 0.85), (0.75, 2.2, 1.425), 0),
    (75,): ((0, 60, 140, 300), (2.0, 0.95, 0.95), (0.7, 1.625, 1.025), 0),
    (76, 77): ((0, 60, 200, 400), (1.2, 1.0, 0.86), (0.4333, 1.1, 0.75), 0),
    (78, 79, 527): ((0, 60, 250, 450), (1.2, 1.0, 0.86), (0.1333, 1.2842, 0.45), -8),
}


def clamp(x, lo, hi):
    return max(lo, min(hi, x))


def preset(law, v):
    (b1, b2, b3, b4), (p1, p2, p3), (k1, k2, k3), a0 = law
    a = a0
    if v >= b1:
        a += k1 * (b2 - b1) * clamp((v - b1) / (b2 - b1), 0, 1) ** p1
    if v >= b2:
        a += k2 * (b3 - b2) * clamp((v - b2) / (b3 - b2), 0, 1) ** p2
    if v >= b3:
        a += k3 * (b4 - b3) * ((v - b3) / (b4 - b3)) ** p3
    return clamp(a, 0, 360)


def vsi(code, fpm):
    lo, hi = (110, 430) if code == 440 else (210, 330)
    return lo + (hi - lo) * (clamp(fpm, -2000, 2000) + 2000) / 4000


def main():
    for codes, law in PRESET.items():
        for code in codes:
            for v in range(0, 520, 13):
                print("asi %d %g %.6f" % (code, v, preset(law, v)))
    for code in (440, 584):
        for fpm in range(-3000, 3001, 250):
            print("vsi %d %g %.6f" % (code, fpm, vsi(code, fpm)))
    for i in range(-20, 41):
        g = i * 0.25
        print("g %g %.6f" % (g, g * 17 - 90))
    for alpha in range(-40, 41, 3):
        for v in (0.0, 0.5, 0.9, 1.0, 30.0):
            use = alpha * clamp(v * v, 0, 1)
            print("aoa %g %g %.6f" % (alpha, v, 90 - 6 * clamp(use, -30, 30)))


if __name__ == "__main__":
    main()
