#!/usr/bin/env bash
# End to end, the simulator with the example plug-in manager installed as
# "Resources/plugins/AVPM.so" in its copy of the program folder:
#   1. its start writes the manager's start line to "Error.out"; the bar
#      shows the manager's menu last; its one item switches the dark box
#      on (drawn over the scene, in the last drawing phase, with the
#      airspeed line in white) and off again, as its check mark shows;
#   2. switching the box on moved the autopilot heading bug to 123 degrees:
#      SIGTERM ends the program normally, the manager's stop line follows
#      its start line in "Error.out", and the general preference file keeps
#      the heading bug at 123;
#   3. a manager written in C that writes hostile values to every writable
#      reference each frame leaves the flight going, and SIGTERM ends it;
#   4. a manager without its start entry, one whose start fails, a text file,
#      one cut short (4,000 and 20,000 bytes of it) and a manager in a
#      folder others may write to each give one line
#      "Plug-in manager <file>: <reason>" in "Error.out", the flight goes
#      on and SIGTERM ends it normally.
# Arguments: app_dir work_dir; the test plug-ins are in $AVIORA_TEST_PLUGINS
# (the build's tests/plugins folder next to the program folder by default).
source "$(dirname "$0")/lib/e2e_common.bash"
e2e_own_display "$@"
e2e_args "$@"

PLUGINS=${AVIORA_TEST_PLUGINS:-$E2E_ARG_APP/../tests/plugins}
[ -f "$PLUGINS/avpm_example.so" ] || { echo "no test plug-ins in $PLUGINS"; exit 1; }

e2e_prepare Aviora
work=$E2E_WORK
GEN="$(e2e_prefs_dir)/Skyhold 7 Aviora.prf"
OFF_HEADING_BUG=9266

# The manager is a file of the program folder's own, not a link, in a
# folder no one else may write to.
install_manager() {
  rm -rf "$E2E_APP/Resources/plugins"
  install -d -m 755 "$E2E_APP/Resources/plugins"
  install -m 755 "$1" "$E2E_APP/Resources/plugins/AVPM.so"
}

# A screenshot of the window, named after the step.
shot() { e2e_shot "$E2E_RUN/$1.png"; }

# The box the example draws: x 20 ... 320, 200 ... 300 above the bottom of
# the 768-pixel drawing, so rows 468 ... 568 of the window; its text line
# runs at 250, row 518.
BOX="20 468 320 568"

# mean brightness of a box of a screenshot, and its near-white pixels (every
# channel above 200: the text is smoothed at its edges over the translucent box)
box_stats() { "$PY" - "$1" $BOX <<'PYEOF'
import sys
from PIL import Image
img = Image.open(sys.argv[1]).convert("RGB")
x0, y0, x1, y1 = (int(v) for v in sys.argv[2:6])
px = img.load()
vals = [px[x, y] for y in range(y0, y1) for x in range(x0, x1)]
print("%.1f %d" % (sum(sum(p) for p in vals) / (3.0 * len(vals)),
                   sum(1 for p in vals if min(p) > 200)))
PYEOF
}

# The left and right edges of the last title of the bar: the rightmost run
# of bright columns in the title strip.
last_title_x() { "$PY" - "$1" <<'PYEOF'
import sys
from PIL import Image
img = Image.open(sys.argv[1]).convert("RGB")
px = img.load()
cols = [x for x in range(img.size[0]) if any(sum(px[x, y]) > 3 * 150 for y in range(0, 16))]
if not cols:
    sys.exit("no bright title in the bar")
right = cols[-1]
left = right
for x in reversed(cols[:-1]):
    if left - x > 12:  # the gap between two titles
        break
    left = x
print(left, right)
PYEOF
}

# The last title of the bar (the manager's menu), found once.
find_example_title() {
  xdotool mousemove --window "$E2E_WIN" 300 6
  sleep 0.5
  shot bar
  read -r TITLE_LEFT TITLE_RIGHT < <(last_title_x "$E2E_RUN/bar.png") || e2e_fail "no title in the bar"
}

# Pixels of the item's row that differ between two shots.
item_row_diff() {
  "$PY" "$E2E_LIB/e2e_x11.py" diff "$1" "$2" $((TITLE_LEFT - 12)) 17 $((TITLE_LEFT + 100)) 30
}

# Clicks the manager's title; the menu opens over the frames that follow
# and is shot as menu$1 once it shows. The frames are slow under the
# sanitizers and software drawing, and the program reads the mouse where it
# is at its next frame: each step waits until a frame has shown it (the
# item's row changes from the scene to the menu) before the mouse moves on.
open_example_menu() {
  xdotool mousemove --window "$E2E_WIN" $(((TITLE_LEFT + TITLE_RIGHT) / 2)) 8
  sleep 0.5
  xdotool click 1
  local i
  for i in $(seq 1 60); do
    sleep 0.5
    shot "menu$1"
    [ "$(item_row_diff "$E2E_RUN/bar.png" "$E2E_RUN/menu$1.png")" -ge 50 ] && return 0
  done
  e2e_fail "the manager's menu did not open"
}

# Its first item: the row just below the bar; the menu has closed (the row
# shows the scene again) before the mouse moves away.
pick_example_item() {
  open_example_menu "$1"
  xdotool mousemove --window "$E2E_WIN" $((TITLE_LEFT + 10)) 24
  sleep 0.5
  xdotool click 1
  local i
  for i in $(seq 1 60); do
    sleep 0.5
    shot picked
    [ "$(item_row_diff "$E2E_RUN/menu$1.png" "$E2E_RUN/picked.png")" -ge 50 ] && break
  done
  xdotool mousemove --window "$E2E_WIN" 700 400
}

# Pixels that differ between two shots of the open menu at the item's
# check box.
check_box_diff() {
  "$PY" "$E2E_LIB/e2e_x11.py" diff "$E2E_RUN/$1.png" "$E2E_RUN/$2.png" \
    $((TITLE_LEFT - 12)) 17 $((TITLE_LEFT + 8)) 30
}

# Waits up to 30 s for the box area's mean brightness to fall below $1;
# prints its last statistics.
wait_box_dark() {
  local i stats mean
  for i in $(seq 1 60); do
    shot box
    stats=$(box_stats "$E2E_RUN/box.png")
    mean=${stats%% *}
    "$PY" -c "import sys; sys.exit(0 if $mean < $1 else 1)" && { echo "$stats"; return 0; }
    sleep 0.5
  done
  echo "$stats"
  return 1
}

e2e_log "start with the example manager"
install_manager "$PLUGINS/avpm_example.so"
e2e_first_start run1
grep -qx "Example plug-in started." "$E2E_RUN/Error.out" || e2e_fail "no start line of the manager"
grep -q "Example plug-in stopped." "$E2E_RUN/Error.out" && e2e_fail "the manager stopped while flying"
find_example_title
e2e_log "the manager's title at x $TITLE_LEFT ... $TITLE_RIGHT"

xdotool mousemove --window "$E2E_WIN" 700 400
sleep 1
shot before
read -r mean0 white0 < <(box_stats "$E2E_RUN/before.png")
e2e_log "box area before: mean $mean0, $white0 white pixels"

e2e_log "the item switches the box on"
pick_example_item 1
# the dark box takes at least a fifth off the scene's brightness
limit=$("$PY" -c "print($mean0 * 0.8)")
stats=$(wait_box_dark "$limit") || e2e_fail "no dark box (box area: $stats, before: $mean0 $white0)"
read -r mean1 white1 <<<"$stats"
e2e_log "box area shown: mean $mean1, $white1 white pixels"
[ "$white1" -ge $((white0 + 50)) ] || e2e_fail "no white airspeed line in the box ($white1 white pixels)"

# The scene is not drawn again under the box yet, so that the box's going
# shows in the item's check mark: unchecked before, checked while shown,
# unchecked again once the item switched it off.
e2e_log "the item switches the box off"
pick_example_item 2
n=$(check_box_diff menu1 menu2)
[ "$n" -ge 10 ] || e2e_fail "the item is not checked while the box shows ($n pixels changed)"
open_example_menu 3
n=$(check_box_diff menu1 menu3)
[ "$n" -le 2 ] || e2e_fail "the item stays checked ($n pixels differ from the unchecked item)"
# the menu closed again by its title
xdotool click 1
sleep 2

e2e_log "SIGTERM"
kill -TERM "$E2E_PID"
e2e_wait_exit
[ "$E2E_STATUS" = 0 ] || e2e_fail "SIGTERM ended with status $E2E_STATUS"
e2e_check_clean_log
[ "$(grep -x "Example plug-in st.*" "$E2E_RUN/Error.out")" = "Example plug-in started.
Example plug-in stopped." ] || e2e_fail "not the manager's start and stop lines, in order"
heading=$("$PY" -c '
import struct, sys
print(struct.unpack_from("<f", open(sys.argv[1], "rb").read(), int(sys.argv[2]))[0])' "$GEN" $OFF_HEADING_BUG)
e2e_log "heading bug $heading"
"$PY" -c "import sys; sys.exit(0 if abs($heading - 123) < 1e-3 else 1)" ||
  e2e_fail "the heading bug is $heading, not the 123 the manager wrote"

# Managers the host refuses or gives up on: each start writes one line
# "Plug-in manager <file>: <reason>" to "Error.out" and flies on, and
# SIGTERM ends it normally.
# A third argument: the start first names values of the settings file that
# it held to their ranges, in a message whose words begin so.
refused_start() {
  local name=$1 reason=$2 held=${3:-} dismisser=
  e2e_log "refused: $name"
  E2E_RUN=$work/refused_$name
  rm -rf "$E2E_RUN"
  e2e_start
  e2e_wait_window
  if [ -n "$held" ]; then
    e2e_dismiss_boxes &
    dismisser=$!
  fi
  e2e_wait_menu_bar
  if [ -n "$dismisser" ]; then
    kill "$dismisser" 2>/dev/null || true
    wait "$dismisser" 2>/dev/null || true
    grep -q "^$held" "$E2E_RUN/Error.out" || e2e_fail "the $name start named no value it held"
  fi
  sleep 2
  kill -0 "$E2E_PID" 2>/dev/null || e2e_fail "ended with the $name manager"
  local line
  line=$(grep "^Plug-in manager " "$E2E_RUN/Error.out" || true)
  [ "$(printf '%s' "$line" | grep -c '')" = 1 ] || e2e_fail "not one line for the $name manager: $line"
  case "$line" in
    "Plug-in manager $E2E_APP/Resources/plugins/AVPM.so: $reason"*) ;;
    *) e2e_fail "the $name manager's line is \"$line\"" ;;
  esac
  kill -TERM "$E2E_PID"
  e2e_wait_exit
  [ "$E2E_STATUS" = 0 ] || e2e_fail "SIGTERM ended the $name start with status $E2E_STATUS"
  e2e_check_clean_log
}

# A manager written in C that writes not-a-number, +-1e30 and values far
# out of range to every writable reference at every frame: the flight goes
# on (its rounds keep coming, one a frame), and SIGTERM ends it normally.
e2e_log "a hostile manager written in C"
# What its writes leave in the settings file the run saves is read by the
# next start, which holds each value to its range and names those it held:
# the file is neither refused nor set aside.
rm -rf "$work/prefs_before_hostile"
cp -a "$(e2e_prefs_dir)" "$work/prefs_before_hostile"
install_manager "$PLUGINS/avpm_hostile.so"
E2E_RUN=$work/hostile
rm -rf "$E2E_RUN"
e2e_start
e2e_wait_window
# (its writes reach the colours the bar is drawn in: its rounds tell the frames)
last_round() { grep -o "^Hostile plug-in: round [0-9]*" "$E2E_RUN/Error.out" | tail -n 1 | grep -o "[0-9]*$" || echo 0; }
for i in $(seq 1 120); do
  [ "$(last_round)" -ge 20 ] && break
  kill -0 "$E2E_PID" 2>/dev/null || e2e_fail "the hostile manager's writes ended the program"
  sleep 0.5
done
first=$(last_round)
[ "$first" -ge 20 ] || e2e_fail "the hostile manager wrote only $first rounds"
sleep 5
kill -0 "$E2E_PID" 2>/dev/null || e2e_fail "the hostile manager's writes ended the program"
then=$(last_round)
[ "$then" -gt "$first" ] || e2e_fail "no frame after round $first of hostile writes"
e2e_log "hostile rounds: $first, then $then five seconds later"
kill -TERM "$E2E_PID"
e2e_wait_exit
[ "$E2E_STATUS" = 0 ] || e2e_fail "SIGTERM ended the hostile start with status $E2E_STATUS"
e2e_check_clean_log
grep -qx "Hostile plug-in stopped." "$E2E_RUN/Error.out" || e2e_fail "the hostile manager was not stopped"
hostile_saved=$(e2e_prefs_sums)

install_manager "$PLUGINS/avpm_partial.so"
refused_start partial "no AVPMInitializePlugins" "Some values of this file were out of range or no number"
# the next start read what the hostile run saved, named the values it held
# to their ranges, and set nothing aside
[ -z "$(find "$(e2e_prefs_dir)" -name '*damaged*')" ] ||
  e2e_fail "the next start set the settings the hostile run saved aside: $(ls "$(e2e_prefs_dir)")"
[ "$(printf '%s\n' "$hostile_saved" | wc -l)" = "$(e2e_prefs_sums | wc -l)" ] ||
  e2e_fail "the preference files changed in number after the hostile run"
# the other refusals start from the settings as they stood before it
rm -rf "$(e2e_prefs_dir)"
cp -a "$work/prefs_before_hostile" "$(e2e_prefs_dir)"
install_manager "$PLUGINS/avpm_fails.so"
refused_start failing "did not start, unloaded"
install_manager /dev/null
printf 'not a library\n' > "$E2E_APP/Resources/plugins/AVPM.so"
refused_start text ""
# an interrupted copy: the loader would fault mapping what is missing
for bytes in 4000 20000; do
  install_manager "$PLUGINS/avpm_recording.so"
  truncate -s "$bytes" "$E2E_APP/Resources/plugins/AVPM.so"
  refused_start "cut-to-$bytes" "cut short or damaged"
done
install_manager "$PLUGINS/avpm_example.so"
chmod 775 "$E2E_APP/Resources/plugins"
refused_start group-writable "folder writable by group or others"

e2e_log "passed"
