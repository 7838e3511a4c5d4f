"""Checks a star catalogue against python3-ephem's named stars.

Usage: stars_ephem.py ASTRO_DAT

For every star that ephem names, the catalogue must hold stars within 0.1
degrees of its J2000 position whose combined magnitude (a double star's
components are listed apart) is within 0.6 of ephem's (the catalogues differ by
that much on variable stars such as Rasalgethi).
Prints "agree <count>" and exits 0 when all do; lists the others and exits 1.
"""
import math
import sys

import ephem
import ephem.stars


def read_catalogue(path):
    stars = []
    with open(path) as f:
        lines = [l for l in f.read().splitlines() if l.strip()]
    assert lines[0].startswith("I") and lines[1].startswith("740"), "bad header"
    for line in lines[2:]:
        if line == "99":
            break
        ra, dec, mag = (float(v) for v in line.split()[:3])
        if ra > 24:
            break
        stars.append((ra, dec, mag))
    return stars


def separation(ra1, dec1, ra2, dec2):
    """Angle in degrees between two positions (hours, degrees)."""
    a1, d1, a2, d2 = (math.radians(ra1 * 15), math.radians(dec1), math.radians(ra2 * 15), math.radians(dec2))
    c = math.sin(d1) * math.sin(d2) + math.cos(d1) * math.cos(d2) * math.cos(a1 - a2)
    return math.degrees(math.acos(max(-1.0, min(1.0, c))))


def main():
    ours = read_catalogue(sys.argv[1])
    bad = []
    for name in sorted(ephem.stars.stars):
        body = ephem.star(name)
        body.compute("2000/1/1 12:00")
        ra = float(body._ra) * 12 / math.pi
        dec = math.degrees(float(body._dec))
        near = [s for s in ours if separation(ra, dec, s[0], s[1]) <= 0.1]
        if not near:
            bad.append("%s: nothing within 0.1 deg of %.4f h %.3f deg" % (name, ra, dec))
            continue
        combined = -2.5 * math.log10(sum(10 ** (-0.4 * s[2]) for s in near))
        if abs(combined - body.mag) > 0.6:
            bad.append("%s: ephem mag %.2f, ours %.2f from %d stars" % (name, body.mag, combined, len(near)))
    if bad:
        print("\n".join(bad))
        return 1
    print("agree %d" % len(ephem.stars.stars))
    return 0


if __name__ == "__main__":
    sys.exit(main())
