#!/usr/bin/env bash
# Compares two builds' drawing pixel by pixel: runs each build's
# bench/bench_pictures (the first start's view, the panel at night and the
# heaviest settings, on the flight harness's fixed clock) under Xvfb with
# Mesa's software renderer, then prints for each picture the largest
# difference of one colour channel between the builds, how many pixels
# differ at all and how many by more than 2 of 255. The base build is also
# run twice, so that what differs between two runs of the same drawing (a
# texture read on a worker a frame later) shows as the floor the builds'
# difference is read against.
#
# usage: bench/compare_pictures.sh BASE_BUILD CHANGE_BUILD
# The pictures are kept in a temporary folder named at the end.
set -euo pipefail
[[ $# -eq 2 ]] || { sed -n '2,13p' "$0" >&2; exit 2; }
base=$(realpath "$1") change=$(realpath "$2")
for b in "$base" "$change"; do
  [[ -x $b/bench/bench_pictures ]] || { echo "no bench/bench_pictures in $b" >&2; exit 2; }
done
out=$(mktemp -d /tmp/compare_pictures.XXXXXX)

shots() {  # build folder, label (the run's own folder: the harness copies the program folder there)
  mkdir -p "$out/$2"
  (cd "$out/$2" && LIBGL_ALWAYS_SOFTWARE=1 LP_NUM_THREADS=1 ALSOFT_DRIVERS=null \
    DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent \
    xvfb-run -a -s "-screen 0 1024x768x24" "$1/bench/bench_pictures" "$out/$2" >"$out/$2.log" 2>&1) ||
    { echo "bench_pictures of $1 failed (see $out/$2.log)" >&2; exit 1; }
}
shots "$base" base
shots "$change" change
shots "$base" base_again

python3 - "$out" <<'EOF'
import sys
out = sys.argv[1]
def ppm(path):
    with open(path, "rb") as f:
        data = f.read()
    # as bench_pictures writes it: "P6", "width height", "255", one line each
    magic, size, depth, pixels = data.split(b"\n", 3)
    w, h = (int(v) for v in size.split())
    if magic != b"P6" or depth != b"255" or len(pixels) != w * h * 3:
        raise SystemExit(f"{path}: not a whole binary PPM picture")
    return w, h, pixels
def compare(a, b):
    wa, ha, pa = ppm(a)
    wb, hb, pb = ppm(b)
    if (wa, ha) != (wb, hb):
        return None
    largest = differ = beyond = 0
    for k in range(0, len(pa), 3):
        d = max(abs(pa[k] - pb[k]), abs(pa[k + 1] - pb[k + 1]), abs(pa[k + 2] - pb[k + 2]))
        if d:
            differ += 1
            largest = max(largest, d)
            beyond += d > 2
    return largest, differ, beyond
print(f"{'picture':<14}{'largest':>9}{'pixels':>9}{'over 2':>9}   {'base vs base again':>20}")
for name in ("first_start", "panel_night", "heavy"):
    c = compare(f"{out}/base/{name}.ppm", f"{out}/change/{name}.ppm")
    f = compare(f"{out}/base/{name}.ppm", f"{out}/base_again/{name}.ppm")
    cs = f"{c[0]:9d}{c[1]:9d}{c[2]:9d}" if c else "   sizes differ          "
    fs = f"{f[0]:>6d} {f[1]:>6d} {f[2]:>6d}" if f else "sizes differ"
    print(f"{name:<14}{cs}   {fs:>20}")
EOF
echo "pictures: $out"
