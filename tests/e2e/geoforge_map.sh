#!/usr/bin/env bash
# End to end, the scenery editor's map: the first start shows the tile
# 33 N 119 W; 't' shades it (the open sea blue, the island green); an arrow
# key pans it; closing the window with the tile clean ends it at once with
# the mode and corner kept, and the next start opens there again.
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
# The corner and mode in the editor's preference file.
e2e_gf_prefs() {
  "$PY" -c 'import struct, sys
b = open(sys.argv[1], "rb").read()
print(struct.unpack_from("<i", b, 5)[0], struct.unpack_from("<i", b, 113)[0], *struct.unpack_from("<ff", b, 117))' \
    "$(e2e_prefs_dir)/Skyhold 7 Geoforge.prf"
}

e2e_prepare Geoforge
e2e_log "first start: the tile 33 N 119 W"
e2e_first_start run1
sleep 1
e2e_shot "$E2E_RUN/textured.png"
# the map frame runs from interface (256, 25) to (1009, 701), y up
xdotool windowfocus --sync "$E2E_WIN" 2>/dev/null || true
xdotool mousemove --window "$E2E_WIN" 600 600 key t
sleep 1.5
e2e_shot "$E2E_RUN/shaded.png"
e2e_pixel_leans "$E2E_RUN/shaded.png" 380 400 2 || e2e_fail "the open sea is not blue ($(e2e_pixel "$E2E_RUN/shaded.png" 380 400))"
e2e_pixel_leans "$E2E_RUN/shaded.png" 600 500 1 || e2e_fail "the island is not green ($(e2e_pixel "$E2E_RUN/shaded.png" 600 500))"
xdotool key Left
sleep 1.5
e2e_shot "$E2E_RUN/panned.png"
n=$("$PY" "$E2E_LIB/e2e_x11.py" diff "$E2E_RUN/shaded.png" "$E2E_RUN/panned.png" 256 67 1009 743)
[ "$n" -ge 1000 ] || e2e_fail "the left arrow did not pan the map ($n pixels changed)"

e2e_log "the window closed with the tile clean: the program ends"
"$PY" "$E2E_LIB/e2e_x11.py" close "$E2E_WIN"
e2e_wait_exit
[ "$E2E_STATUS" = 0 ] || e2e_fail "Geoforge ended with status $E2E_STATUS"
[ "$(e2e_gf_prefs)" = "0 0 33.0 -119.0" ] || e2e_fail "the settings hold $(e2e_gf_prefs), not mode 0 at 33 N 119 W"

e2e_log "the next start opens on the same tile, shaded"
E2E_RUN=$E2E_WORK/run2
rm -rf "$E2E_RUN"
e2e_start
e2e_wait_window
e2e_wait_menu_bar
sleep 1
e2e_shot "$E2E_RUN/again.png"
e2e_pixel_leans "$E2E_RUN/again.png" 600 500 1 || e2e_fail "the next start does not show the tile shaded"
"$PY" "$E2E_LIB/e2e_x11.py" close "$E2E_WIN"
e2e_wait_exit
[ "$E2E_STATUS" = 0 ] || e2e_fail "Geoforge ended with status $E2E_STATUS"
e2e_log "passed"
