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
  e2e_regions.py PNG alert_button  prints "x y" of the middle of the box's
                                 button (centred, just above the panel's
                                 lower edge), or nothing without a box
  e2e_regions.py PNG welcome     the message box's four lines each hold text
  e2e_regions.py PNG panel_day SKY    the forward view with the default
  e2e_regions.py PNG panel_night SKY  airliner's panel on the runway at
                                 KSBD, by day and at night (see
                                 check_panel_view)
Exits 1 with the failed checks printed.
"""
import sys

from PIL import Image


# The default sky's cirrus casts shadows that drift over the field; one lying
# on the runway halves its brightness (about 60 to 30 by day).
RUNWAY_DARKEST = 20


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
        # and its white lines stand at the left below the reply box's end
        # (the forward view with a panel has dark ground there, menu or not)
        lines = sum(1 for p in pixels(img, 2, 118, 340, 240) if bright(p) > 170 and sat(p) < 0.15)
        print(1 if above > 0 and inside < 0.7 * above and lines >= 60 else 0)
        return 0
    if mode in ("alert", "alert_button"):
        # the rows' mean colour across the middle of the window
        rows = [mean(pixels(img, w // 2 - 150, y, w // 2 + 150, y + 1)) for y in range(h)]
        blue = [r[2] - r[0] > 45 and r[2] < 170 for r in rows]
        grey = [r[2] - r[0] < 25 and abs(r[1] - r[0]) < 12 and bright(r) < 90 for r in rows]
        if mode == "alert":
            up = any(all(blue[y:y + 18]) and all(grey[y + 28:y + 60]) for y in range(h - 60))
            print(1 if up else 0)
            return 0
        # below the first blue title bar, the lowest row of the panel's
        # colour at the panel's left, where no text or button lies
        tops = [y for y in range(h - 18) if all(blue[y:y + 18])]
        if tops:
            panel = img.getpixel((w // 2 - 150, tops[0] + 26))
            near = lambda p: all(abs(p[c] - panel[c]) <= 6 for c in range(3))
            low = max(y for y in range(tops[0] + 26, h) if near(img.getpixel((w // 2 - 150, y))))
            print(w // 2, low - 30)
        return 0
    if mode == "welcome":
        return check_welcome(img)
    if mode in ("panel_day", "panel_night"):
        return check_panel_view(img, mode, sys.argv[3] == "1")
    sky = sys.argv[3] == "1"
    failures = []
    view = pixels(img, 0, 24, w, h)
    bad = sum(1 for p in view if missing_texture(p)) / float(len(view))
    check(failures, bad < 0.02, "no large pure white or magenta area (%.3f of the view)" % bad)
    top = pixels(img, 0, 0, w, h // 5)
    top_mean = mean(top)
    if mode == "day":
        runway = mean(pixels(img, w // 2 - 100, h - 70, w // 2 + 100, h - 10))
        check(failures, sat(runway) < 0.2 and RUNWAY_DARKEST < bright(runway) < 220 and not sky_like(runway),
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


def title_bar_rows(img):
    """The first and last row of the message box's blue title bar across the
    middle of the window, or None."""
    w, h = img.size
    rows = [mean(pixels(img, w // 2 - 150, y, w // 2 + 150, y + 1)) for y in range(h)]
    blue = [r[2] - r[0] > 45 and r[2] < 170 for r in rows]
    for y in range(h - 18):
        if all(blue[y:y + 18]):
            end = y
            while end + 1 < h and blue[end + 1]:
                end += 1
            return y, end
    return None


def check_welcome(img):
    """The message box's four lines each hold text: bright glyph pixels in
    the band of each line below the title bar (40 rows apart)."""
    failures = []
    w, _ = img.size
    bar = title_bar_rows(img)
    check(failures, bar is not None, "a message box stands in the middle of the window")
    if bar is None:
        return 1
    # the box's edges on the title bar's row
    y = (bar[0] + bar[1]) // 2
    x0 = next(x for x in range(w) if sky_like(img.getpixel((x, y))) and img.getpixel((x, y))[2] > 90)
    x1 = next(x for x in range(w - 1, 0, -1) if sky_like(img.getpixel((x, y))) and img.getpixel((x, y))[2] > 90)
    for i in range(4):
        top = bar[1] + 2 + 40 * i
        band = pixels(img, x0 + 8, top, x1 - 8, top + 30)
        glyphs = sum(1 for p in band if bright(p) > 140)
        check(failures, glyphs >= 40, "line %d of the message holds text (%d glyph pixels)" % (i + 1, glyphs))
    return 1 if failures else 0


def light_points(img, x0, y0, x1, y1):
    """Pixels brighter than 80 that stand 40 above all four pixels two away
    (points of light, not lit areas)."""
    n = 0
    for y in range(y0, y1):
        for x in range(x0, x1):
            p = img.getpixel((x, y))
            if bright(p) < 80:
                continue
            ring = [img.getpixel((x + dx, y + dy)) for dx, dy in ((-2, 0), (2, 0), (0, -2), (0, 2))]
            if max(bright(q) for q in ring) < bright(p) - 40:
                n += 1
    return n


def check_panel_view(img, mode, sky):
    """The forward view with the default airliner's panel at KSBD: the view
    centre, and so the horizon, 124 rows from the top, the panel's top edge
    at row 248, the runway running ahead from the bottom of the windshield
    to the horizon. By day: sky, ground on both sides, the grey runway with
    brighter markings, the panel's dark grey. At night: a dark sky, the
    runway's edge lights as points on both sides of it, the panel under its
    red lighting."""
    failures = []
    w, h = img.size
    windshield = pixels(img, 0, 24, w, 248)
    bad = sum(1 for p in windshield if missing_texture(p)) / float(len(windshield))
    check(failures, bad < 0.02, "no large pure white or magenta area (%.3f of the windshield)" % bad)
    top = mean(pixels(img, 0, 30, w, 100))
    panel = pixels(img, 0, 256, w, h)
    panel_mean = mean(panel)
    # the radar altimeter's decision-height lamp blinks at the start: its
    # place shows the amber lamp or the panel, never a blank box
    lamp = pixels(img, 278, 522, 334, 580)
    blank = sum(1 for p in lamp if bright(p) > 150 and sat(p) < 0.1)
    check(failures, blank < 300, "no blank box at the decision-height lamp's place (%d pale pixels)" % blank)
    if mode == "panel_day":
        if sky:
            check(failures, sky_like(top) and bright(top) > 100,
                  "above the horizon is sky: blue, brightness above 100 %s" % str(top))
        sides = pixels(img, 0, 150, 160, 240) + pixels(img, w - 160, 150, w, 240)
        ground = sum(1 for p in sides if p[1] > p[2] + 8 and sat(p) > 0.2) / float(len(sides))
        check(failures, ground > 0.5, "below the horizon beside the runway is green ground (%.2f of it)" % ground)
        surface = mean(pixels(img, 380, 236, 644, 246))
        check(failures, sat(surface) < 0.1 and RUNWAY_DARKEST < bright(surface) < 140,
              "the runway ahead is grey %s" % str(surface))
        marks = sum(1 for p in pixels(img, 200, 140, 824, 246)
                    if bright(p) > bright(surface) + 20 and sat(p) < 0.15)
        check(failures, marks >= 1000, "the runway's markings stand out brighter than its surface (%d pixels)" % marks)
        check(failures, sat(panel_mean) < 0.15 and 15 < bright(panel_mean) < 70,
              "the panel is dark grey %s" % str(panel_mean))
    else:
        if sky:
            check(failures, bright(top) < 40, "above the horizon is dark %s" % str(top))
        left = light_points(img, 2, 138, w // 2 - 12, 246)
        right = light_points(img, w // 2 + 12, 138, w - 2, 246)
        check(failures, left >= 6 and right >= 6,
              "the runway's edge lights on both sides of it (%d left, %d right)" % (left, right))
        check(failures, panel_mean[0] > panel_mean[1] + 10 and panel_mean[0] > 15,
              "the panel under its red lighting %s" % str(panel_mean))
    return 1 if failures else 0

if __name__ == "__main__":
    sys.exit(main())
