"""Airfoil files and lift curves for the airfoil editor's end-to-end script.

  e2e_afl.py polar DIGITS RE_MILLION STUB FOLDER ANGLE...
      xfoil's viscous cl of NACA DIGITS at each angle (one "angle cl" a line)
  e2e_afl.py curve PNG ANGLE...
      the lift curve's cl at each angle's column of an editor screenshot
  e2e_afl.py read PATH NAME...
      the file's version, then its named parameters, on one line
  e2e_afl.py table PATH ANGLE...
      the file's cl at each angle (one "angle cl" a line)
  e2e_afl.py old650 SRC DST
      DST: SRC's parameters in a version-650 file whose tables are all zero
  e2e_afl.py near A B TOL [SHIFT]
      fails unless each value of A ("angle value" lines) lies within TOL of
      B's at the same angle plus SHIFT

The file layout is typed here from the file description, independent of the
program's reader: line 1 the origin mark, line 2 the version, line 3 the
device code, then the parameter line and 721 table rows (-180 ... -21 by 1,
-20 ... 20 by 0.1, 21 ... 180 by 1).
"""
import os
import subprocess
import sys

# Parameter names in the order of a version-700 parameter line; the drag
# words appear twice and the second copy is the one that holds.
V700 = ["re_num", "t_rat", "mach_div", "clM", "clB", "almin", "almax", "Llinrange", "Lpow", "Lstall",
        "Ldrop1", "Lpowstl", "Ldrop2", "Dmin", "DminCL", "Dal10", "Dpow", "DminCL", "Dal10", "Dpow",
        "Bloc", "Bwidth", "Bdepth", "Bpower", "cmal2", "cmal3", "cm1", "cm2", "cm3", "cm4"]
V650 = ["re_num", "t_rat", "mach_div", "clM", "clB", "Lpow", "Lstall", "Ldrop1", "Lpowstl", "Ldrop2",
        "Dmin", "DminCL", "Dal10", "Dpow", "DminCL", "Dal10", "Dpow", "Bloc", "Bwidth", "Bdepth",
        "Bpower", "cmal2", "cmal3", "cm1", "cm2", "cm3", "cm4", "almin", "almax"]


def table_index(angle):
    """The table row of a whole or tenth angle in -20 ... 20."""
    return 360 + int(round(angle * 10))


def read_afl(path):
    lines = open(path, encoding="latin-1").read().splitlines()
    version = int(lines[1].split()[0])
    assert int(lines[2].split()[0]) == 1234, "no device code"
    names = V700 if version == 700 else V650
    words = [float(w) for w in lines[3].split()[:len(names)]]
    params = {}
    for n, v in zip(names, words):
        params[n] = v
    rows = [[float(w) for w in line.split()] for line in lines[5:5 + 721]]
    assert len(rows) == 721 and all(len(r) == 4 for r in rows), "not 721 table rows"
    return version, params, rows


def polar(digits, re_mil, stub, folder, angles):
    os.makedirs(folder, exist_ok=True)
    pol = os.path.join(folder, "pol.txt")
    if os.path.exists(pol):
        os.remove(pol)
    top = max(angles)
    bottom = min(angles)
    cmds = ("plop\ng f\n\nnaca %s\npane\noper\nvisc %d\niter 200\npacc\npol.txt\n\n"
            "aseq 0 %d 0.5\ninit\naseq -0.5 %d -0.5\npacc\n\nquit\n" % (digits, int(re_mil * 1e6), top + 1,
                                                                  bottom - 1))
    env = dict(os.environ, LD_PRELOAD=stub)
    env.pop("ASAN_OPTIONS", None)
    env.pop("UBSAN_OPTIONS", None)
    subprocess.run(["xfoil"], input=cmds.encode(), cwd=folder, env=env, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL, timeout=300, check=False)
    got = {}
    rows = False
    for line in open(pol):
        if "------" in line:
            rows = True
            continue
        f = line.split()
        if rows and len(f) >= 3:
            got[round(float(f[0]), 2)] = float(f[1])
    # A point xfoil did not converge on is taken on the straight line
    # between the nearest ones it did, at most a degree away on each side.
    for a in angles:
        a = float(a)
        if a in got:
            print(a, got[a])
            continue
        below = [k for k in got if a - 1.0 <= k < a]
        above = [k for k in got if a < k <= a + 1.0]
        if not below or not above:
            sys.exit("xfoil gave no point near %s degrees" % a)
        k0, k1 = max(below), min(above)
        print(a, got[k0] + (got[k1] - got[k0]) * (a - k0) / (k1 - k0))


def curve(png, angles):
    """The lift curve (palette colour 50) read off a 1024 x 768 window.

    A pixel of the curve is colour 50 laid over the plot's background at
    some opacity, alone or over a grid line; the grid lines themselves are
    that colour at 0.4 and are left out. The row at the angle's x, turned
    back into cl."""
    from PIL import Image
    img = Image.open(png).convert("RGB")
    px = img.load()
    w, h = img.size
    box = [px[x, y] for x in range(380, 1000, 7) for y in range(40, 740, 7)]
    bg = max(set(box), key=box.count)
    want = (0, 204, 0)

    def share(p):
        """The opacity at which colour 50 over the background gives p, or 0."""
        a = (p[1] - bg[1]) / float(want[1] - bg[1])
        if a < 0.15:
            return 0.0
        for i in (0, 2):
            if abs(p[i] - (bg[i] + (want[i] - bg[i]) * a)) > 5:
                return 0.0
        return a

    def curve_pixels(c):
        return [y + 0.5 for y in range(h) if share(px[c, y]) > 0.0 and abs(share(px[c, y]) - 0.4) > 0.05]

    for a in angles:
        # a straight line through the curve's pixels in the six columns
        # about x (another curve crossing may hide a column's own)
        x = 370.0 + 15.85 * (float(a) + 20.0)
        pts = [(c + 0.5, y) for c in range(int(x) - 3, int(x) + 3) for y in curve_pixels(c)]
        if len({p[0] for p in pts}) < 3:
            sys.exit("no lift curve in the columns of %s degrees" % a)
        n = float(len(pts))
        mx = sum(p[0] for p in pts) / n
        my = sum(p[1] for p in pts) / n
        sxx = sum((p[0] - mx) ** 2 for p in pts)
        slope = sum((p[0] - mx) * (p[1] - my) for p in pts) / sxx
        y_win = my + slope * (x - mx)
        y = h - y_win                        # interface y runs up from the bottom
        print(float(a), ((y - 20.0) / 710.0 * 2.0 - 1.0) / 0.5)


def read(path, names):
    version, params, rows = read_afl(path)
    print(" ".join([str(version)] + ["%.6f" % params[n] for n in names]))


def table(path, angles):
    _, _, rows = read_afl(path)
    for a in angles:
        print(float(a), rows[table_index(float(a))][1])


def old650(src, dst):
    _, params, _ = read_afl(src)
    text = "I\n650 version\n1234 device type code\n"
    text += " ".join("%.6f" % params[n] for n in V650) + "\nalpha cl cd cm:\n"
    for n in range(721):
        k = n - 360
        angle = k * 0.1 if -200 <= k <= 200 else (k + 180 if k < -200 else k - 180)
        text += "%6.1f %8.5f %8.5f %8.5f\n" % (angle, 0.0, 0.0, 0.0)
    open(dst, "w").write(text)


def near(a_path, b_path, tol, shift):
    def rows(path):
        return {round(float(f[0]), 2): float(f[1]) for f in (line.split() for line in open(path)) if len(f) == 2}
    a, b = rows(a_path), rows(b_path)
    bad = ["%g: %.4f against %.4f" % (k, a[k], b[k] + shift) for k in a
           if k not in b or abs(a[k] - (b[k] + shift)) > tol]
    if not a or bad:
        sys.exit("off by more than %g: %s" % (tol, "; ".join(bad) or "no values"))


def main():
    cmd = sys.argv[1]
    if cmd == "polar":
        polar(sys.argv[2], float(sys.argv[3]), sys.argv[4], sys.argv[5], [int(a) for a in sys.argv[6:]])
    elif cmd == "curve":
        curve(sys.argv[2], sys.argv[3:])
    elif cmd == "read":
        read(sys.argv[2], sys.argv[3:])
    elif cmd == "table":
        table(sys.argv[2], sys.argv[3:])
    elif cmd == "near":
        near(sys.argv[2], sys.argv[3], float(sys.argv[4]), float(sys.argv[5]) if len(sys.argv) > 5 else 0.0)
    elif cmd == "old650":
        old650(sys.argv[2], sys.argv[3])
    else:
        sys.exit("unknown command " + cmd)


if __name__ == "__main__":
    main()
