#!/usr/bin/env python3
"""The heading and navigation instruments' laws worked out afresh in double
precision. Prints one line per point:
    ball <R> <y0> <angle> <x> <y>
    bar <course angle> <offset> <dx> <dy>      (deviation bar from the card centre)
    wiper <dots> <degrees clockwise>
    track <heading> <track> <speed m/s> <track shown>
    needle <start> <bearing> <frame period> <frames> <angle after>
"""
import math


def wrap(x, lo, hi):
    span = hi - lo
    while x < lo:
        x += span
    while x > hi:
        x -= span
    return x


for r, y0 in ((200, 0), (60, -20), (75.5, 12)):
    for b in (-25, -10, 0, 3, 10, 25):
        a = math.radians(b)
        print("ball", r, y0, b, -r * math.sin(a), r - r * math.cos(a) + y0)

for ang in (-90, -30, 0, 30, 45, 200):
    for off in (-25, 12.5, 30):
        a = math.radians(ang)
        print("bar", ang, off, off * math.cos(a), -off * math.sin(a))

for d in (-2.5, -1, 0, 1, 2.5):
    print("wiper", d, -15 * d)


def direction(deg):
    """The compass direction of an angle, from its unit vector: 0 <= d < 360
    (north reads 0, as on every other instrument)."""
    a = math.radians(deg)
    d = round(math.degrees(math.atan2(math.sin(a), math.cos(a))), 9)
    return d + 360.0 if d < 0 else d + 0.0


for h, t, v in ((350, 10, 0.5), (10, 350, 0.5), (90, 100, 0), (90, 100, 0.25), (90, 100, 1), (90, 100, 30),
                (350, 10, 2), (180, 0, 0.5), (359, 1, 0.5), (1, 359, 0.5), (0, 359.5, 1), (270, 45, 0.5),
                (45, 270, 0.75), (200, 20.5, 0.5)):
    k = min(max(v, 0), 1)
    # the heading turned toward the track, the smaller way round, by the
    # share the speed gives: the turn from the two directions' unit vectors
    ah, at = math.radians(h), math.radians(t)
    turn = math.degrees(math.atan2(math.sin(at - ah), math.cos(at - ah)))
    print("track", h, t, v, direction(h + turn * k))

for start, brg, dt, n in ((10, -10, 0.05, 1), (10, -10, 0.05, 40), (0, 170, 0.05, 20), (0, 170, 0.1, 30),
                          (300, 20, 0.02, 100), (90, 90, 0.05, 5), (200, -170, 0.5, 3)):
    x = start
    for _ in range(n):
        d = wrap(brg - x, -180, 180)
        d = min(max(d, -45), 45)
        x = wrap(x + d * dt, 0, 360)
    print("needle", start, brg, dt, n, x)
