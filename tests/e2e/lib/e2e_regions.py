"""Colour-region checks of an outside-view screenshot (1024 x 768, pixels
from the top left), with wide tolerances.

  e2e_regions.py PNG day SKY     the runway at the bottom centre, textured
                                 ground below the horizon, no large area of
                                 pure white or magenta (a missing texture);
                                 with SKY 1 also a blue, bright top fifth
  e2e_regions.py PNG night SKY   no pure white or magenta area; with SKY 1
                                 a dark top fifth with star points
  e2e_regions.py PNG atc         prints 1 when the ATC menu darkens the top
                                 left of the view, else 0
  e2e_regions.py PNG alert       prints 1 when a message box stands in the
                                 middle of the window (its blue title bar
                                 over its grey panel), else 0
Exits 1 with the failed checks printed.
"""
import sys

from PIL import Image


def pixels(img, x0, y0, x1, y1):
    return [img.getpixel((x, y)) for y in range(y0, y1) for x in range(x0, x1)]


def mean(px):
    n = float(len(px))
    return tuple(sum(p[c] for p in px) / n for c in range(3))


def bright(p):
    return (p[0] + p[1] + p[2]) / 3.0


def sat(p):
    hi = max(p)
    return 0.0 if hi == 0 else (hi - min(p)) / float(hi)


def sky_like(p):
    return p[2] > p[0] + 8 and p[2] >= p[1]


def missing_texture(p):
    white = min(p) >= 250
    magenta = p[0] >= 240 and p[2] >= 240 and p[1] <= 40
    return white or magenta


def check(failures, ok, what):
    print(("ok   " if ok else "FAIL ") + what)
    if not ok:
        failures.append(what)


def main():
    img = Image.open(sys.argv[1]).convert("RGB")
    mode = sys.argv[2]
    w, h = img.size
    if mode == "atc":
        # the menu's box halves what lies under it down to row 320 (the
        # reply box after a choice ends near row 110); the strip above it
        # is left as it is
        above = bright(mean(pixels(img, 600, 4, 800, 14)))
        inside = bright(mean(pixels(img, 600, 140, 800, 170)))
        print(1 if above > 0 and inside < 0.7 * above else 0)
        return 0
    if mode == "alert":
        # the rows' mean colour across the middle of the window
        rows = [mean(pixels(img, w // 2 - 150, y, w // 2 + 150, y + 1)) for y in range(h)]
        blue = [r[2] - r[0] > 45 and r[2] < 170 for r in rows]
        grey = [r[2] - r[0] < 25 and abs(r[1] - r[0]) < 12 and bright(r) < 90 for r in rows]
        up = any(all(blue[y:y + 18]) and all(grey[y + 28:y + 60]) for y in range(h - 60))
        print(1 if up else 0)
        return 0
    sky = sys.argv[3] == "1"
    failures = []
    view = pixels(img, 0, 24, w, h)
    bad = sum(1 for p in view if missing_texture(p)) / float(len(view))
    check(failures, bad < 0.02, "no large pure white or magenta area (%.3f of the view)" % bad)
    top = pixels(img, 0, 0, w, h // 5)
    top_mean = mean(top)
    if mode == "day":
        runway = mean(pixels(img, w // 2 - 100, h - 70, w // 2 + 100, h - 10))
        check(failures, sat(runway) < 0.2 and 40 < bright(runway) < 220 and not sky_like(runway),
              "the bottom centre is runway: grey, not sky-coloured %s" % str(runway))
        # left and right of the runway, between the horizon and the bottom
        below = (pixels(img, 0, h * 53 // 100, w // 4, h * 63 // 100) +
                 pixels(img, w * 3 // 4, h * 53 // 100, w, h * 63 // 100))
        ground = sum(1 for p in below if sat(p) > 0.2 and not sky_like(p) and bright(p) > 8) / float(len(below))
        check(failures, ground > 0.3, "textured ground below the horizon (%.2f of it)" % ground)
        if sky:
            check(failures, sky_like(top_mean) and bright(top_mean) > 60,
                  "the top fifth is sky: blue, brightness above 60 %s" % str(top_mean))
    elif mode == "night" and sky:
        check(failures, bright(top_mean) < 40, "the top fifth is dark %s" % str(top_mean))
        stars = 0
        for y in range(2, h // 5 - 2):
            for x in range(2, w - 2):
                p = img.getpixel((x, y))
                if bright(p) < 90:
                    continue
                ring = [img.getpixel((x + dx, y + dy)) for dx, dy in ((-2, 0), (2, 0), (0, -2), (0, 2))]
                if max(bright(q) for q in ring) < bright(p) - 50:
                    stars += 1
        check(failures, stars >= 5, "star points in the top fifth (%d)" % stars)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
