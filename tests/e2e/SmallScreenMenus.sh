#!/usr/bin/env bash
# End to end, a screen smaller than the interface's 1024 x 768: on an
# 800 x 600 screen the interface scales down to fit it, so the menu bar's
# File and Start menus open whole inside the window, and the panel's
# airspeed indicator and the light single's throttle, mixture and flaps
# stand inside it; the user is told in a message that the window is held
# to the screen.
# Arguments: app_dir work_dir.
export E2E_SCREEN=800x600x24
source "$(dirname "$0")/lib/e2e_common.bash"
e2e_own_display "$@"
e2e_args "$@"

e2e_prepare Aviora
E2E_RUN=$E2E_WORK/run1
rm -rf "$E2E_RUN"
e2e_start
e2e_wait_window
e2e_accept_language
# the notice that the window is held to the screen, then the first-run
# notice, shown smaller: Return once the flight is set up, until its marker
# is left
marker="$(e2e_prefs_dir)/Skyhold 7 EULA.prf"
for i in $(seq 1 300); do
  [ -e "$marker" ] && break
  kill -0 "$E2E_PID" 2>/dev/null || e2e_fail "Aviora ended while starting"
  if grep -q "Will init flight 0." "$E2E_RUN/Aviora.out" 2>/dev/null && [ $((i % 20)) = 0 ]; then
    xdotool windowfocus --sync "$E2E_WIN" 2>/dev/null || true
    xdotool key Return
  fi
  sleep 0.5
done
[ -e "$marker" ] || e2e_fail "Aviora left no first-run marker"
# the window held to the screen was told to the user in a message, in the
# language's words (what a message shows stays in the error log as well)
notice=$(sed -n 's/^643 //p' "$E2E_APP/Resources/text/english/Aviora.txt")
[ -n "$notice" ] || e2e_fail "the text table holds no small-window notice"
grep -qF "$notice" "$E2E_RUN/Error.out" || e2e_fail "the user was not told that the window is held to the screen"
e2e_wait_menu_bar
geom=$(xdotool getwindowgeometry "$E2E_WIN" | sed -n 's/.*Geometry: //p')
[ "$geom" = 800x600 ] || e2e_fail "the window is $geom, not the screen's 800x600"
xdotool mousemove --window "$E2E_WIN" 400 300
sleep 3
e2e_shot "$E2E_RUN/panel.png"
# the bar's titles at 0.78 of their 1024-wide places: each menu opened by a
# click on its title, shot, and found whole inside the window (its dark
# ground reaches neither the right nor the bottom edge: the Start menu, the
# longest, ran past the bottom at the full size)
open_menu() {
  local name=$1 x=$2
  xdotool mousemove --window "$E2E_WIN" 400 300
  sleep 1
  e2e_shot "$E2E_RUN/closed_$name.png"
  xdotool mousemove --window "$E2E_WIN" "$x" 5 click 1
  local i n=0
  for i in $(seq 1 40); do
    sleep 0.5
    e2e_shot "$E2E_RUN/menu_$name.png"
    n=$("$PY" "$E2E_LIB/e2e_x11.py" diff "$E2E_RUN/closed_$name.png" "$E2E_RUN/menu_$name.png" 0 14 400 300)
    [ "$n" -ge 1000 ] && break
  done
  [ "$n" -ge 1000 ] || e2e_fail "the $name menu did not open ($n pixels changed)"
  "$PY" "$E2E_LIB/e2e_x11.py" menu_inside "$E2E_RUN/closed_$name.png" "$E2E_RUN/menu_$name.png" 32 37 46 >"$E2E_RUN/box_$name" ||
    e2e_fail "the $name menu runs past the window's edge ($(cat "$E2E_RUN/box_$name"))"
  xdotool key Escape
  xdotool mousemove --window "$E2E_WIN" 400 300 click 1
  sleep 1
}
open_menu file 12
open_menu start 45
kill -TERM "$E2E_PID"
e2e_wait_exit
e2e_log "passed"
