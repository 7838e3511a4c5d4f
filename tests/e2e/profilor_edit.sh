#!/usr/bin/env bash
# End to end, the airfoil editor at work, read off its screen: a fresh start
# plots the default airfoil's lift close to xfoil's NACA 2410 at Re 4.5
# million; started on a copy of "NACA 2412 Re 10M.afl" named by the settings
# it plots that file's table (and so close to xfoil's NACA 2412 at Re 10
# million); a click on the zero-angle lift's tenths digit lifts the curve by
# 0.1; File > Quit, the prompt's "Save": the file reads back as version 700
# with that lift, its table made anew, and the settings no longer mark a
# change. Then File > Update old airfoils turns a version-650 copy of another
# airfoil two folders down into 700 with that airfoil's own parameters and
# leaves every 700 file as it was; File > Save after it writes the open
# document, unchanged, to its own file.
# Arguments: app_dir work_dir.
export E2E_SCREEN=1024x768x24
source "$(dirname "$0")/lib/e2e_common.bash"
e2e_own_display "$@"
e2e_args "$@"

AFL=("$PY" "$E2E_LIB/e2e_afl.py")
ANGLES=(-4 0 4 8)
STUB="$E2E_ARG_APP/../tools/aircraft/libxfoil_fpe_stub.so"
FOIL="NACA 2412 Re 10M.afl"
E2E_RUN=$E2E_ARG_WORK
[ -f "$STUB" ] || e2e_fail "no xfoil stub at $STUB (built with the bundled airfoils)"
[ -f "$E2E_ARG_APP/Airfoils/$FOIL" ] || e2e_fail "no bundled \"$FOIL\""

# A press held over a few frames at window pixel (x, y); interface (x, y)
# is window pixel (x, 768 - y).
pr_press() {
  xdotool mousemove --window "$E2E_WIN" "$1" "$2"
  sleep 0.1
  xdotool mousedown 1
  sleep 0.4
  xdotool mouseup 1
  sleep 0.5
}
# The scan line moved to the plot's right edge (about 19.7 degrees), away
# from the columns read, and the mouse taken off the plot.
pr_scan_aside() {
  local i n=0
  for i in $(seq 1 40); do
    xdotool mousemove --window "$E2E_WIN" $((1000 - i % 2)) 300
    sleep 0.5
    e2e_shot "$E2E_RUN/scan.png"
    n=$("$PY" "$E2E_LIB/e2e_x11.py" bright "$E2E_RUN/scan.png" 680 100 800 140)
    [ "$n" -eq 0 ] && break
  done
  [ "$n" -eq 0 ] || e2e_fail "the scan line did not follow the mouse"
  xdotool mousemove --window "$E2E_WIN" 1015 300
  sleep 1
}
# File menu item at window row y (the bar's "File" title at the left).
pr_file_item() {
  e2e_open_menu
  xdotool mousemove --window "$E2E_WIN" 40 "$1"
  sleep 0.5
  xdotool click 1
  sleep 1
}
PR_NEW_Y=38 PR_SAVE_Y=62 PR_UPDATE_Y=86 PR_QUIT_Y=98
# The lift read off the screen at the four angles into $1.
pr_curve() {
  pr_scan_aside
  e2e_shot "$E2E_RUN/$1.png"
  "${AFL[@]}" curve "$E2E_RUN/$1.png" "${ANGLES[@]}" >"$E2E_WORK/$1.cl" ||
    e2e_fail "no lift curve on the screen ($1.png)"
}
pr_settings() {
  "$PY" - "$(e2e_prefs_dir)/Skyhold 7 Profilor.prf" "$@" <<'PYEOF'
import struct, sys
path = sys.argv[1]
data = bytearray(open(path, "rb").read())
assert len(data) == 5 + 1008, len(data)
if len(sys.argv) > 2:   # name and path: a document to start on, unchanged
    for at, text in ((8, sys.argv[2]), (508, sys.argv[3])):
        data[5 + at:5 + at + 500] = text.encode().ljust(500, b"\0")
    struct.pack_into("<i", data, 5 + 4, 0)
    open(path, "wb").write(data)
print(struct.unpack_from("<i", data, 5 + 4)[0])
PYEOF
}

e2e_prepare Profilor
e2e_log "xfoil: NACA 2410 at Re 4.5 million and NACA 2412 at Re 10 million"
"${AFL[@]}" polar 2410 4.5 "$STUB" "$E2E_WORK/xfoil2410" "${ANGLES[@]}" >"$E2E_WORK/xfoil2410.cl" 2>&1 &
XF1=$!
"${AFL[@]}" polar 2412 10 "$STUB" "$E2E_WORK/xfoil2412" "${ANGLES[@]}" >"$E2E_WORK/xfoil2412.cl" 2>&1 &
XF2=$!

e2e_log "a fresh start plots the default airfoil"
e2e_first_start run1
pr_curve fresh
wait "$XF1" || e2e_fail "xfoil: $(cat "$E2E_WORK/xfoil2410.cl")"
wait "$XF2" || e2e_fail "xfoil: $(cat "$E2E_WORK/xfoil2412.cl")"
out=$("${AFL[@]}" near "$E2E_WORK/fresh.cl" "$E2E_WORK/xfoil2410.cl" 0.08 2>&1) ||
  e2e_fail "the default lift against xfoil's NACA 2410: $out"
pr_file_item $PR_QUIT_Y
e2e_wait_exit
[ "$E2E_STATUS" = 0 ] || e2e_fail "Profilor ended with status $E2E_STATUS"

e2e_log "started on a copy of \"$FOIL\" named by the settings"
DOC="$E2E_WORK/foils/$FOIL"
mkdir -p "$E2E_WORK/foils"
cp -L "$E2E_ARG_APP/Airfoils/$FOIL" "$DOC"
pr_settings "$FOIL" "$DOC" >/dev/null
E2E_RUN=$E2E_WORK/run2
rm -rf "$E2E_RUN"
e2e_start
e2e_wait_window
e2e_wait_menu_bar
pr_curve opened
"${AFL[@]}" table "$DOC" "${ANGLES[@]}" >"$E2E_WORK/file.cl"
out=$("${AFL[@]}" near "$E2E_WORK/opened.cl" "$E2E_WORK/file.cl" 0.03 2>&1) ||
  e2e_fail "the plotted lift against the file's table: $out"
out=$("${AFL[@]}" near "$E2E_WORK/opened.cl" "$E2E_WORK/xfoil2412.cl" 0.08 2>&1) ||
  e2e_fail "the plotted lift against xfoil's NACA 2412: $out"

e2e_log "a click on the zero-angle lift's tenths digit lifts the curve by 0.1"
read -r _ clB < <("${AFL[@]}" read "$DOC" clB)
pr_press 40 $((768 - 510))
pr_curve clicked
grep "^0.0 " "$E2E_WORK/clicked.cl" >"$E2E_WORK/clicked0.cl"
out=$("${AFL[@]}" near "$E2E_WORK/clicked0.cl" "$E2E_WORK/opened.cl" 0.02 0.1 2>&1) ||
  e2e_fail "the zero-angle point did not rise by 0.1: $out"

e2e_log "File > Quit, the prompt's Save: the file is written and the program ends"
pr_file_item $PR_QUIT_Y
e2e_shot "$E2E_RUN/prompt.png"
pr_press 442 407                                  # "Save" (window 997, 300 x 166, centred)
e2e_wait_exit
[ "$E2E_STATUS" = 0 ] || e2e_fail "Profilor ended with status $E2E_STATUS"
e2e_check_clean_log
read -r version saved_clB < <("${AFL[@]}" read "$DOC" clB)
[ "$version" = 700 ] || e2e_fail "the saved file is version $version"
"$PY" -c 'import sys; a, b = map(float, sys.argv[1:]); sys.exit(abs(b - a - 0.1) > 1e-4)' "$clB" "$saved_clB" ||
  e2e_fail "the saved zero-angle lift is $saved_clB, not $clB + 0.1"
"${AFL[@]}" table "$DOC" 0 >"$E2E_WORK/saved0.cl"
out=$("${AFL[@]}" near "$E2E_WORK/saved0.cl" <(echo "0.0 $saved_clB") 0.002 2>&1) ||
  e2e_fail "the saved table was not made anew from the new lift: $out"
[ "$(pr_settings)" = 0 ] || e2e_fail "the settings still mark a change after the save"

e2e_log "File > Update old airfoils: a version-650 copy becomes 700, 700 files stay; then File > Save"
OLD="$E2E_APP/Airfoils/Old foils/deeper/Old 650.afl"
KEPT="$E2E_APP/Airfoils/Old foils/Kept 700.afl"
OTHER="$E2E_ARG_APP/Airfoils/NACA 0009 (symmetrical).afl"
[ -f "$OTHER" ] || e2e_fail "no bundled \"$(basename "$OTHER")\""
mkdir -p "$(dirname "$OLD")"
"${AFL[@]}" old650 "$OTHER" "$OLD"
cp "$DOC" "$KEPT"
kept_sum=$(md5sum <"$KEPT")
doc_sum=$(md5sum <"$DOC")
links() { (cd "$E2E_APP" && find Airfoils Aircraft -type l | sort | md5sum); }
links_before=$(links)
E2E_RUN=$E2E_WORK/run3
rm -rf "$E2E_RUN"
e2e_start
e2e_wait_window
e2e_wait_menu_bar
pr_file_item $PR_UPDATE_Y
e2e_shot "$E2E_RUN/batch_notice.png"
xdotool windowfocus --sync "$E2E_WIN" 2>/dev/null || true
xdotool key Return                                # the notice before the walk
for i in $(seq 1 120); do
  read -r version _ < <("${AFL[@]}" read "$OLD" clB)
  [ "$version" = 700 ] && break
  sleep 0.5
done
[ "$version" = 700 ] || e2e_fail "the version-650 copy was not re-saved (version $version)"
sleep 1
touch -d '2000-01-01' "$DOC"
pr_file_item $PR_SAVE_Y
for i in $(seq 1 40); do
  [ "$DOC" -nt "$KEPT" ] && break
  sleep 0.5
done
[ "$DOC" -nt "$KEPT" ] || e2e_fail "File > Save did not write \"$FOIL\""
"$PY" "$E2E_LIB/e2e_x11.py" close "$E2E_WIN"
e2e_wait_exit
[ "$E2E_STATUS" = 0 ] || e2e_fail "Profilor ended with status $E2E_STATUS after the re-save"
e2e_check_clean_log
# the parameters kept (a 650 file has no linear range: 10 degrees), the
# table made from them
names=(clM clB almin almax Lstall Dmin Dal10 cm1)
[ "$("${AFL[@]}" read "$OLD" "${names[@]}" | cut -d' ' -f2-)" = "$("${AFL[@]}" read "$OTHER" "${names[@]}" | cut -d' ' -f2-)" ] ||
  e2e_fail "the re-saved file does not hold its own airfoil's parameters"
[ "$(md5sum <"$DOC")" = "$doc_sum" ] || e2e_fail "File > Save after the update wrote other bytes into \"$FOIL\""
read -r _ lin < <("${AFL[@]}" read "$OLD" Llinrange)
[ "$lin" = 10.000000 ] || e2e_fail "the re-saved file's linear range is $lin"
"${AFL[@]}" table "$OLD" 0 >"$E2E_WORK/old0.cl"
read -r _ other_clB < <("${AFL[@]}" read "$OTHER" clB)
out=$("${AFL[@]}" near "$E2E_WORK/old0.cl" <(echo "0.0 $other_clB") 0.002 2>&1) ||
  e2e_fail "the re-saved table was not made from the parameters: $out"
[ "$(md5sum <"$KEPT")" = "$kept_sum" ] || e2e_fail "a version-700 file was rewritten"
[ "$(links)" = "$links_before" ] || e2e_fail "a bundled file was rewritten"
e2e_log "passed"
