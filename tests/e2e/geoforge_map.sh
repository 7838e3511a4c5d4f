#!/usr/bin/env bash
# End to end, the scenery editor's map: the first start shows the tile
# 33 N 119 W; 't' shades it (the open sea blue, the island green); a terrain
# quad, a radio tower and a power line are added in the three tile tabs; an
# arrow key pans the map; File > Quit asks, its "Save" writes the tile into
# "New Custom Scenery" (the bundled one with the three edits, which the
# simulator's reader takes) and ends it with the mode and corner kept. The
# next start opens there again and shows the edits; the latitude field
# steps to 34 N, the Planet menu goes to Mars and back, an overlay picture
# chosen in the open dialog shows over the map; the airport tab adds a
# runway and a start location to KSBD, drags its runway 06 on the map (seen
# moved in a screenshot) and steps its designator, the navaid tab adds a
# beacon, and a VOR and its DME it names and tunes (all where the map looks,
# on the tile shown), each database saved from the File menu; SIGTERM ends
# it normally (the files, read back by a reader of their own, hold nothing
# else changed; each airport in the file it came from). At
# a third start File > Quit with every file clean ends it at once. A fourth
# start finds the tile damaged in a package that comes first: a radio tower
# added and the tile saved, the damaged file is kept aside and the save takes
# its place, where the simulator's reader takes it; then plain clicks on the
# airport map edit nothing, and File > Quit ends it without a question.
# Arguments: app_dir work_dir.
export E2E_SCREEN=1024x768x24
source "$(dirname "$0")/lib/e2e_common.bash"
e2e_own_display "$@"
e2e_args "$@"

# The colour at screen pixel (x, y) of a screenshot: "r g b".
e2e_pixel() {
  "$PY" -c 'import sys; from PIL import Image
im = Image.open(sys.argv[1]).convert("RGB"); print(*im.getpixel((int(sys.argv[2]), int(sys.argv[3]))))' "$@"
}
# Holds while the pixel's channel $4 (0 r, 1 g, 2 b) is the largest.
e2e_pixel_leans() {
  local rgb
  rgb=($(e2e_pixel "$1" "$2" "$3"))
  local c=${rgb[$4]}
  for v in "${rgb[@]}"; do [ "$c" -ge "$v" ] || return 1; done
  [ "$c" -ge 40 ]
}
# Holds while the pixels that differ between pictures $1 and $2 in the box
# ($3, $4)-($5, $6) number at least $7 (and at most $8 when given).
e2e_differ() {
  local n
  n=$("$PY" "$E2E_LIB/e2e_x11.py" diff "$1" "$2" "$3" "$4" "$5" "$6")
  [ "$n" -ge "$7" ] && [ "$n" -le "${8:-$n}" ]
}
sea_and_island() { e2e_pixel_leans "$1" 380 400 2 && e2e_pixel_leans "$1" 600 500 1; }
# The corner and mode in the editor's preference file.
e2e_gf_prefs() {
  "$PY" -c 'import struct, sys
b = open(sys.argv[1], "rb").read()
print(struct.unpack_from("<i", b, 5)[0], struct.unpack_from("<i", b, 113)[0], *struct.unpack_from("<ff", b, 117))' \
    "$(e2e_prefs_dir)/Skyhold 7 Geoforge.prf"
}

BUNDLED="$E2E_ARG_APP/Resources/Earth nav data/+30-120/+33-119.env"
READER="$E2E_LIB/../../apps/geoforge/tile_reference.py"
# The middle row of the pixels of colour "$5 $6 $7" in column $2, rows $3
# to $4, of the picture $1 ("none" when there are none).
gf_rows() { "$PY" "$E2E_LIB/e2e_x11.py" rows "$@"; }
# A press held over a few frames at window pixel (x, y); interface (x, y)
# is window pixel (x, 768 - y).
gf_press() {
  xdotool mousemove --window "$E2E_WIN" "$1" "$2"
  sleep 0.1
  xdotool mousedown 1
  sleep 0.4
  xdotool mouseup 1
  sleep 0.3
}

# File > Quit, which must end Geoforge within 10 s without asking to save;
# otherwise the window is kept and the run fails with "$1".
gf_quit_unasked() {
  e2e_open_menu
  xdotool mousemove --window "$E2E_WIN" 40 74
  sleep 0.5
  xdotool click 1
  for i in $(seq 1 20); do
    kill -0 "$E2E_PID" 2>/dev/null || break
    sleep 0.5
  done
  if kill -0 "$E2E_PID" 2>/dev/null; then
    e2e_shot "$E2E_RUN/not_ended.png"
    e2e_fail "$1 (see not_ended.png)"
  fi
}

# An item of a menu: its title at window x $1, the item at window y $2.
gf_menu_pick() {
  xdotool mousemove --window "$E2E_WIN" "$1" 8
  sleep 0.3
  xdotool click 1
  sleep 1
  xdotool mousemove --window "$E2E_WIN" "$1" "$2"
  sleep 0.5
  xdotool click 1
  sleep 0.5
}
PLANET_X=60 EARTH_Y=26 MARS_Y=38

e2e_prepare Geoforge
# a red picture in the scenery folder, for the overlay
"$PY" -c 'import sys; from PIL import Image; Image.new("RGB", (64, 48), (255, 0, 0)).save(sys.argv[1])' \
  "$E2E_APP/Custom Scenery/overlay.png"
SAVED="$E2E_APP/Custom Scenery/New Custom Scenery/Earth nav data/+30-120/+33-119.env"
e2e_log "first start: the tile 33 N 119 W"
e2e_first_start run1
sleep 1
e2e_shot "$E2E_RUN/textured.png"
# the map frame runs from interface (256, 25) to (1009, 701), y up
xdotool windowfocus --sync "$E2E_WIN" 2>/dev/null || true
xdotool mousemove --window "$E2E_WIN" 600 600 key t
e2e_shot_until "$E2E_RUN/shaded.png" 20 sea_and_island "$E2E_RUN/shaded.png"
e2e_pixel_leans "$E2E_RUN/shaded.png" 380 400 2 || e2e_fail "the open sea is not blue ($(e2e_pixel "$E2E_RUN/shaded.png" 380 400))"
e2e_pixel_leans "$E2E_RUN/shaded.png" 600 500 1 || e2e_fail "the island is not green ($(e2e_pixel "$E2E_RUN/shaded.png" 600 500))"

e2e_log "land use 12 on a quad, a radio tower and a power line"
gf_press 26 314                                   # tool 6, apply terrain
gf_press 26 588                                   # the list's row of land use 12
"$PY" "$READER" "$BUNDLED" 0 33 -119 >"$E2E_WORK/bundled.rows"
read -r qx qy < <("$PY" "$E2E_LIB/e2e_gf_tile.py" quad "$E2E_WORK/bundled.rows" 33 -119 110 156)
gf_press "$qx" "$qy"                              # quad (110, 156)
gf_press 150 38                                   # the objects tab
gf_press 26 384                                   # radio tower
gf_press 397 574                                  # 33.25 N 118.75 W
gf_press 238 38                                   # the vectors tab
gf_press 26 464                                   # power lines
gf_press 482 608                                  # 33.2 N 118.6 W
gf_press 62 38                                    # back to the terrain tab
e2e_shot "$E2E_RUN/edited.png"
xdotool mousemove --window "$E2E_WIN" 600 600 key t   # applying land use showed the textures
sleep 1
xdotool key Left
e2e_shot_until "$E2E_RUN/panned.png" 20 e2e_differ "$E2E_RUN/shaded.png" "$E2E_RUN/panned.png" 256 67 1009 743 1000
n=$("$PY" "$E2E_LIB/e2e_x11.py" diff "$E2E_RUN/shaded.png" "$E2E_RUN/panned.png" 256 67 1009 743)
[ "$n" -ge 1000 ] || e2e_fail "the left arrow did not pan the map ($n pixels changed)"

e2e_log "File > Quit, the prompt's Save: the tile is written and the program ends"
e2e_open_menu
xdotool mousemove --window "$E2E_WIN" 40 74
sleep 0.5
xdotool click 1
sleep 1.5
e2e_shot "$E2E_RUN/prompt.png"
gf_press 442 407                                  # "Save" (window 997, 300 x 166, centred)
e2e_wait_exit
[ "$E2E_STATUS" = 0 ] || e2e_fail "Geoforge ended with status $E2E_STATUS"
[ "$(e2e_gf_prefs)" = "0 0 33.0 -119.0" ] || e2e_fail "the settings hold $(e2e_gf_prefs), not mode 0 at 33 N 119 W"
[ -f "$SAVED" ] || e2e_fail "no tile in \"New Custom Scenery\""
"$PY" "$READER" "$SAVED" 0 33 -119 >"$E2E_WORK/saved.rows"
"$PY" "$E2E_LIB/e2e_gf_tile.py" compare "$E2E_WORK/bundled.rows" "$E2E_WORK/saved.rows" 110 156 12 3 33.25 -118.75 3 33.2 -118.6 ||
  e2e_fail "the saved tile is not the bundled one with the three edits"
# the simulator's tile reader takes it (its test program beside the program folder)
WORLD="$E2E_ARG_APP/../tests/test_world"
if [ -x "$WORLD" ]; then
  out=$(cd "$E2E_WORK" && AVIORA_EDITOR_TILE="$SAVED" AVIORA_EDITOR_TILE_AT="33 -119" "$WORLD" \
    --gtest_filter=TileObjectsTest.ATileTheEditorSavedReadsWithoutAnAlert 2>&1) ||
    e2e_fail "the simulator's reader refused the saved tile: $out"
  grep -q "editor tile read: objects" <<<"$out" || e2e_fail "the simulator's reader did not read the tile: $out"
fi

e2e_log "the next start opens on the same tile, shaded, with the edits"
E2E_RUN=$E2E_WORK/run2
rm -rf "$E2E_RUN"
e2e_start
e2e_wait_window
e2e_wait_menu_bar
e2e_shot_until "$E2E_RUN/again.png" 20 e2e_pixel_leans "$E2E_RUN/again.png" 600 500 1
e2e_pixel_leans "$E2E_RUN/again.png" 600 500 1 || e2e_fail "the next start does not show the tile shaded"
# the tower's icon and the power line, against the first start's map
for box in "387 564 407 584" "472 598 492 618"; do
  n=$("$PY" "$E2E_LIB/e2e_x11.py" diff "$E2E_WORK/run1/shaded.png" "$E2E_RUN/again.png" $box)
  [ "$n" -ge 3 ] || e2e_fail "the next start shows nothing new in ($box) ($n pixels changed)"
done
e2e_log "the latitude field steps to 34 N; Mars and back; an overlay picture chosen in the open dialog"
e2e_shot "$E2E_RUN/lat33.png"
gf_press 75 79                                    # the latitude field's units digit, upper half
e2e_shot_until "$E2E_RUN/lat34.png" 20 e2e_differ "$E2E_RUN/lat33.png" "$E2E_RUN/lat34.png" 256 67 1009 743 1000
n=$("$PY" "$E2E_LIB/e2e_x11.py" diff "$E2E_RUN/lat33.png" "$E2E_RUN/lat34.png" 256 67 1009 743)
[ "$n" -ge 1000 ] || e2e_fail "the latitude field's step showed no other tile ($n pixels changed)"
gf_menu_pick "$PLANET_X" "$MARS_Y"
e2e_shot_until "$E2E_RUN/mars.png" 20 e2e_differ "$E2E_RUN/lat34.png" "$E2E_RUN/mars.png" 256 67 1009 743 1000
n=$("$PY" "$E2E_LIB/e2e_x11.py" diff "$E2E_RUN/lat34.png" "$E2E_RUN/mars.png" 256 67 1009 743)
[ "$n" -ge 1000 ] || e2e_fail "Mars shows the Earth's tile ($n pixels changed)"
gf_menu_pick "$PLANET_X" "$EARTH_Y"
e2e_shot_until "$E2E_RUN/earth.png" 20 e2e_differ "$E2E_RUN/lat34.png" "$E2E_RUN/earth.png" 256 67 1009 743 0 2000
# the same tile again; only the cursor read-out may differ
n=$("$PY" "$E2E_LIB/e2e_x11.py" diff "$E2E_RUN/lat34.png" "$E2E_RUN/earth.png" 256 67 1009 743)
[ "$n" -le 2000 ] || e2e_fail "back on Earth the tile 34 N 119 W is not shown again ($n pixels differ)"
gf_press 953 758                                  # "Overlay...": the open dialog, on the scenery folder
sleep 1.5
e2e_shot "$E2E_RUN/dialog.png"
gf_press 410 455                                  # its row, below the three folders, opens it
e2e_shot_until "$E2E_RUN/overlay.png" 20 e2e_pixel_leans "$E2E_RUN/overlay.png" 630 380 0
e2e_pixel_leans "$E2E_RUN/overlay.png" 630 380 0 || e2e_fail "the overlay is not shown ($(e2e_pixel "$E2E_RUN/overlay.png" 630 380))"

e2e_log "the airport tab on KSBD: a runway and a start location added; the navaid tab: a beacon, and a VOR and its DME named and tuned; both saved from the File menu"
APT="$E2E_APP/Resources/Earth nav data/apt.dat"
NAV="$E2E_APP/Resources/Earth nav data/nav.dat"
PKG_APT="$E2E_APP/Custom Scenery/Aviora Riverside/Earth nav data/apt.dat"
cp "$APT" "$E2E_WORK/apt.before"
cp "$NAV" "$E2E_WORK/nav.before"
cp "$PKG_APT" "$E2E_WORK/pkg_apt.before"
gf_press 326 38                                   # the airports tab: the first airport, KSBD
sleep 1
gf_press 150 79                                   # "Add runway"
gf_press 250 79                                   # "Add start location"
# The map stands at zoom 20 centred on runway 06, the new runway and start
# on its middle. Runway 06 is grabbed 60 pixels north-east of its middle
# and dragged 40 pixels south; it is then the selected one, drawn in the
# selection's colour.
GRAB_X=727 RWY_GREY="141 13 13" RWY_SELECTED="255 127 127"
runway_06_drawn() {
  y0=$(gf_rows "$1" $GRAB_X 240 320 $RWY_GREY)
  [ "$y0" != none ]
}
e2e_shot_until "$E2E_RUN/runway.png" 10 runway_06_drawn "$E2E_RUN/runway.png" || e2e_fail "runway 06 is not drawn where the map centred it (column $GRAB_X)"
xdotool mousemove --window "$E2E_WIN" $GRAB_X "$y0"
sleep 0.2
xdotool mousedown 1
sleep 0.3
for dy in 10 20 30 40; do
  xdotool mousemove --window "$E2E_WIN" $GRAB_X $((y0 + dy))
  sleep 0.15
done
sleep 0.3
xdotool mouseup 1
moved_40() {
  y1=$(gf_rows "$1" $GRAB_X 240 360 $RWY_SELECTED)
  [ "$y1" != none ] && [ $((y1 - y0 - 40)) -ge -2 ] && [ $((y1 - y0 - 40)) -le 2 ]
}
e2e_shot_until "$E2E_RUN/dragged.png" 10 moved_40 "$E2E_RUN/dragged.png" ||
  e2e_fail "runway 06 is not drawn 40 pixels south after the drag (row $y0, now $y1; see dragged.png)"
for c in "$RWY_GREY" "$RWY_SELECTED"; do
  [ "$(gf_rows "$E2E_RUN/dragged.png" $GRAB_X $((y0 - 3)) $((y0 + 4)) $c)" = none ] ||
    e2e_fail "runway 06 is still drawn where it was before the drag"
done
# its designator's digit stepped once: 06 becomes 07
gf_press 285 633
gf_press 414 38                                   # the navaids tab
gf_press 70 104                                   # "Add navaid"
gf_press 26 448                                   # the VOR selector
gf_press 70 104                                   # "Add navaid": a VOR, its name field taking the typing
# named and tuned to 113.00 MHz: the frequency field's first cell up once,
# the second once, the third three times (upper halves)
name_and_tune() {
  xdotool key BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace
  xdotool type --delay 80 Tustin
  xdotool key Return
  sleep 0.5
  for x in 269 279 289 289 289; do gf_press "$x" 727; done
}
name_and_tune
# moved by its fields near the simulator's first field, KSBD: the latitude
# 3.2 degrees north (units up three times, tenths twice), the longitude 4.4
# west (units and tenths down four times each)
move_near_ksbd() {
  for x in 259 259 259 269 269; do gf_press "$x" 477; done
  for x in 259 259 259 259 269 269 269 269; do gf_press "$x" 538; done
}
move_near_ksbd
e2e_shot "$E2E_RUN/vor.png"
# a VOR's DME is a DME row of its own at its place, as the bundled VOR/DMEs
# have it; the DME selector takes the list, and the map, to the first DME,
# which stands with the first VOR: the new DME is moved as the VOR was
gf_press 26 588                                   # the DME selector
gf_press 70 104                                   # "Add navaid": a DME
name_and_tune
move_near_ksbd
e2e_shot "$E2E_RUN/dme.png"
e2e_open_menu
xdotool mousemove --window "$E2E_WIN" 40 50      # File > Save the airports
sleep 0.5
xdotool click 1
sleep 1.5
e2e_open_menu
xdotool mousemove --window "$E2E_WIN" 40 62      # File > Save the navaids
sleep 0.5
xdotool click 1
sleep 1.5

e2e_log "SIGTERM: a normal end, the saved databases and the settings kept"
kill -TERM "$E2E_PID"
e2e_wait_exit
[ "$E2E_STATUS" = 0 ] || e2e_fail "Geoforge ended with status $E2E_STATUS on SIGTERM"
# the navaid tab on Earth (on the tile where the navaid picks left the map)
[[ "$(e2e_gf_prefs)" == "4 0 "* ]] || e2e_fail "the settings hold $(e2e_gf_prefs), not mode 4 on Earth"

# Each airport went back to its own file: the default file keeps its credit
# line and its own KRAL (which the package's KRAL stands over in the editor)
# byte for byte, and the package's file holds its own airport.
"$PY" - "$E2E_WORK/apt.before" "$APT" "$E2E_WORK/pkg_apt.before" "$PKG_APT" <<'PYEOF' || e2e_fail "the airport save wrote a package's airport into the default file, or changed the package's"
import sys
def lines(path):
    return open(path, "rb").read().split(b"\n")
def record(ls, ident):
    out = None
    for l in ls:
        w = l.split()
        if out is None:
            if len(w) >= 5 and w[0] in (b"1", b"16", b"17") and w[4] == ident:
                out = [l]
        elif len(w) >= 1 and w[0] in (b"1", b"16", b"17", b"99"):
            break
        elif out is not None:
            out.append(l)
    return out
b, a, pb, pa = (lines(p) for p in sys.argv[1:5])
assert a[1] == b[1], (b[1], a[1])
assert record(b, b"KRAL") and record(a, b"KRAL") == record(b, b"KRAL"), (record(b, b"KRAL"), record(a, b"KRAL"))
assert pa[1] == pb[1], (pb[1], pa[1])
assert record(pa, b"KRAL") == record(pb, b"KRAL"), (record(pb, b"KRAL"), record(pa, b"KRAL"))
PYEOF
"$PY" - "$E2E_WORK/apt.before" "$APT" "$E2E_WORK/nav.before" "$NAV" "$E2E_LIB" <<'PYEOF' || e2e_fail "the saved databases are not the bundled ones with the new runway and navaids"
import sys
sys.path.insert(0, sys.argv[5])
from e2e_navdb import read_apt, read_nav

def same(a, b):
    """Equal records, number for number: a row the user did not edit goes
    back with the file's own digits."""
    if isinstance(a, dict):
        return a.keys() == b.keys() and all(same(a[k], b[k]) for k in a)
    if isinstance(a, (list, tuple)):
        return len(a) == len(b) and all(same(x, y) for x, y in zip(a, b))
    return a == b

before, after = read_apt(sys.argv[1]), read_apt(sys.argv[2])
assert [a["id"] for a in before] == [a["id"] for a in after], "the airports changed order or number"
ksbd0 = next(a for a in before if a["id"] == "KSBD")
ksbd1 = next(a for a in after if a["id"] == "KSBD")
for a0, a1 in zip(before, after):
    if a0["id"] != "KSBD":
        assert same(a0, a1), a0["id"] + " changed"
r0, r1 = ksbd0["rwy"], ksbd1["rwy"]
assert len(r1) == len(r0) + 1, "KSBD has %d runway rows, not %d" % (len(r1), len(r0) + 1)
# runway 06, dragged 40 pixels south at 9,400 pixels a degree of latitude
# (zoom 20 on a map 470 pixels high), its designator stepped to 07
moved = dict(r1[0])
assert moved["num"] == "07", moved
assert 0.0039 < r0[0]["lat"] - moved["lat"] < 0.0047 and abs(moved["lon"] - r0[0]["lon"]) < 2e-5, (r0[0], moved)
moved.update(num=r0[0]["num"], lat=r0[0]["lat"], lon=r0[0]["lon"])
assert same(moved, r0[0]), (r0[0], moved)
new = [r for r in r1[1:] if not any(same(r, q) for q in r0[1:])]
assert len(new) == 1, new
n = new[0]
# a runway, named by its heading (north), lit alike on both ends
assert (n["num"], n["len"], n["width"], n["surf"]) == ("36", 2000.0, 100.0, 162), n
assert n["code"] // 1000 == n["code"] % 1000, n
assert abs(n["lat"] - r0[0]["lat"]) < 1e-5 and abs(n["lon"] - r0[0]["lon"]) < 1e-5, n
kinds = [r["num"].startswith("x") for r in r1]
assert kinds == sorted(kinds), "a taxiway segment before a runway"
for k in (False, True):
    sums = [r["len"] + r["width"] for r in r1 if r["num"].startswith("x") == k]
    assert sums == sorted(sums, reverse=True), sums

s0, s1 = ksbd0["sta"], ksbd1["sta"]
assert len(s1) == len(s0) + 1 and same(s1[:-1], s0), (s0, s1)
assert same(s1[-1], {"lat": r0[0]["lat"], "lon": r0[0]["lon"], "psi": 0.0, "name": ""}), s1[-1]

n0, n1 = read_nav(sys.argv[3]), read_nav(sys.argv[4])
# where the map looked, not at 0, 0: the tab opened centred on the first
# navaid, and the VOR selector took the list, and the map, to the first VOR
# (the DME's to the first DME, at the same place); then the fields moved them
near = lambda v, w: abs(v["lat"] - w["lat"]) < 1e-4 and abs(v["lon"] - w["lon"]) < 1e-4
first_vor = next(v for v in n0 if v["type"] == 3)
moved_vor = {"lat": first_vor["lat"] + 3.2, "lon": first_vor["lon"] - 4.4}
added = [v for v in n1 if v["type"] == 2 and v["id"] == "----" and v["name"] == "Untitled" and near(v, n0[0])]
vor = [v for v in n1 if v["type"] == 3 and v["name"] == "Tustin" and near(v, moved_vor)]
dme = [v for v in n1 if v["type"] == 12 and v["name"] == "Tustin"]
assert len(n1) == len(n0) + 3 and len(added) == 1 and len(vor) == 1 and len(dme) == 1, (len(n0), len(n1), added, vor, dme)
v, d = vor[0], dme[0]
assert (v["id"], v["frq"], v["range"]) == ("----", 11300, 130.0), v
# the DME at the VOR's place and on its frequency, as a bundled VOR/DME
assert (d["id"], d["frq"], d["range"]) == ("----", 11300, 130.0), d
assert abs(d["lat"] - v["lat"]) < 2e-6 and abs(d["lon"] - v["lon"]) < 2e-6, (v, d)
PYEOF
# the simulator receives them: its panel test program (beside the program
# folder) tunes the saved VOR and reads the HSI and the DME from its screen
E2E_PROG="$E2E_ARG_APP/../tests/test_e2e"
if [ -x "$E2E_PROG" ]; then
  # in a folder of its own: the program makes its copy of the program folder there
  mkdir -p "$E2E_WORK/sim"
  out=$(cd "$E2E_WORK/sim" && AVIORA_EDITOR_NAV="$NAV" "$E2E_PROG" \
    --gtest_filter=PanelScreenshot.AVorAndDmeSavedByTheEditorAreReceived 2>&1) ||
    e2e_fail "the simulator did not receive the saved VOR and its DME: $(tail -c 3000 <<<"$out")"
  grep -q "\[       OK \] PanelScreenshot.AVorAndDmeSavedByTheEditorAreReceived" <<<"$out" ||
    e2e_fail "the simulator's reception case did not run: $(tail -c 3000 <<<"$out")"
fi

e2e_log "the next start: File > Quit with every file clean ends it at once, without a prompt"
E2E_RUN=$E2E_WORK/run3
rm -rf "$E2E_RUN"
e2e_start
e2e_wait_window
e2e_wait_menu_bar
gf_quit_unasked "File > Quit with nothing to save did not end Geoforge"
e2e_wait_exit
[ "$E2E_STATUS" = 0 ] || e2e_fail "Geoforge ended with status $E2E_STATUS"

e2e_log "a damaged package tile: its message, a radio tower, File > Save the tile; the save takes its place"
# the tile north of the one the settings open on, reached by the latitude
# field's step
read -r _ _ t_lat t_lon < <(e2e_gf_prefs)
t_lat=$("$PY" -c 'import sys; print(int(float(sys.argv[1])) + 1)' "$t_lat")
rel=$("$PY" -c 'import sys
la, lo = int(float(sys.argv[1])), int(float(sys.argv[2]))
s = lambda v, n: ("+" if v >= 0 else "-") + str(abs(v)).zfill(n)
print(s((la + 90) // 10 * 10 - 90, 2) + s((lo + 180) // 10 * 10 - 180, 3) + "/" + s(la, 2) + s(lo, 3) + ".env")' "$t_lat" "$t_lon")
DAMAGED="$E2E_APP/Custom Scenery/0 Damaged pack/Earth nav data/$rel"
mkdir -p "$(dirname "$DAMAGED")"
# a good header, then the file ends inside its terrain nodes
"$PY" -c 'import struct, sys; open(sys.argv[1], "wb").write(b"i" + struct.pack("<i", 650) + bytes(1000))' "$DAMAGED"
cp "$DAMAGED" "$E2E_WORK/damaged.before"
E2E_RUN=$E2E_WORK/run4
rm -rf "$E2E_RUN"
e2e_start
e2e_wait_window
e2e_wait_menu_bar
gf_press 62 38                                    # the terrain tab
gf_press 75 79                                    # the latitude field's units digit, upper half
sleep 2
e2e_shot "$E2E_RUN/damaged_message.png"
xdotool windowfocus --sync "$E2E_WIN" 2>/dev/null || true
xdotool key Return                                # the damaged file's message
sleep 1
gf_press 150 38                                   # the objects tab
gf_press 26 384                                   # radio tower
gf_press 632 404                                  # the middle of the map
e2e_open_menu
xdotool mousemove --window "$E2E_WIN" 40 38      # File > Save the tile
sleep 0.5
xdotool click 1
sleep 2
e2e_shot "$E2E_RUN/saved_message.png"
xdotool windowfocus --sync "$E2E_WIN" 2>/dev/null || true
xdotool key Return                                # where it went
sleep 1
gf_press 326 38                                   # the airports tab
sleep 1
gf_press 672 302                                  # the middle of the map: the airport's first runway
gf_press 560 400
gf_quit_unasked "plain clicks on the airport map made File > Quit ask to save"
e2e_wait_exit
[ "$E2E_STATUS" = 0 ] || e2e_fail "Geoforge ended with status $E2E_STATUS after the save over the damaged tile"
e2e_check_clean_log
cmp -s "$DAMAGED.damaged" "$E2E_WORK/damaged.before" || e2e_fail "the damaged tile was not kept aside as \"$rel.damaged\""
[ -f "$E2E_APP/Custom Scenery/New Custom Scenery/Earth nav data/$rel" ] &&
  e2e_fail "the save went to \"New Custom Scenery\", where the next read of the tile does not look"
"$PY" "$READER" "$DAMAGED" 0 "$t_lat" "$t_lon" >"$E2E_WORK/resaved.rows" || e2e_fail "the saved tile does not read"
[ "$(grep -c '^2\.0 3\.0 ' "$E2E_WORK/resaved.rows")" = 1 ] || e2e_fail "the saved tile does not hold the one radio tower"
if [ -x "$WORLD" ]; then
  out=$(cd "$E2E_WORK" && AVIORA_EDITOR_TILE="$DAMAGED" AVIORA_EDITOR_TILE_AT="$t_lat $t_lon" "$WORLD" \
    --gtest_filter=TileObjectsTest.ATileTheEditorSavedReadsWithoutAnAlert 2>&1) ||
    e2e_fail "the simulator's reader refused the tile saved over the damaged one: $out"
fi
e2e_log "passed"
