# The simulator's first start on fresh preferences, seen through the
# forward view without panel (view 1525, key "3"), and the colour-region
# checks of screenshots of it. Sourced after e2e_common.bash.

# The flight runs on a clock stepped 0.04 s a pass: a slow or loaded machine
# then shows what a quick one does, where the frame-rate governor would
# otherwise thin the drawn visibility (a grey sky, faint stars) and bring up
# the low frame rate message at a moment of its own.
export AVIORA_FRAME_STEP=0.04

# 1 when the ATC menu is up over the view (a Return of the first-run notice
# may open it).
e2e_atc_menu_up() {
  e2e_shot "$E2E_RUN/atc.png"
  "$PY" "$E2E_LIB/e2e_regions.py" "$E2E_RUN/atc.png" atc
}

# Waits up to $1 seconds for the ATC menu to be down; 0 when it is.
e2e_atc_menu_down_within() {
  local i
  for i in $(seq 1 "$1"); do
    [ "$(e2e_atc_menu_up)" = 0 ] && return 0
    sleep 1
  done
  return 1
}

# The first start: the language accepted, the first-run notice closed, the
# menu bar seen, the ATC menu closed (through its wind check) if a Return
# opened it; then the mouse in the middle (yoke centred) and the view key.
# Leaves the program running. Returns sent to the notice while frames came
# slowly may still be on their way and open the menu a while later: the
# menu counts as closed once it has stayed down for three looks in a row,
# and each Return that closes it is given time to act before the next.
e2e_outside_view_start() {
  e2e_first_start "$1"
  local i down=0
  xdotool mousemove --window "$E2E_WIN" 512 600
  for i in $(seq 1 40); do
    sleep 1
    if [ "$(e2e_atc_menu_up)" = 0 ]; then
      down=$((down + 1))
      [ "$down" -ge 3 ] && break
      continue
    fi
    down=0
    xdotool mousemove --window "$E2E_WIN" 60 207
    sleep 1
    xdotool key Return
    e2e_atc_menu_down_within 30 || true
    xdotool mousemove --window "$E2E_WIN" 512 600
  done
  [ "$(e2e_atc_menu_up)" = 0 ] || e2e_fail "the ATC menu stays open"
  xdotool mousemove --window "$E2E_WIN" 512 384
  xdotool windowfocus --sync "$E2E_WIN" 2>/dev/null || true
  xdotool key 3
  # the frames of a sanitizer build come slowly
  sleep 10
}

# 1 when the sky pass draws (its stand-in reports itself in "Error.out").
e2e_sky_is_drawn() {
  if grep -q "not built yet: scene_sky" "$E2E_RUN/Error.out" 2>/dev/null; then echo 0; else echo 1; fi
}

# Slow frames bring up the low frame rate message once, at a moment of
# their own: closed (its OK by Return) until none stands over the view.
e2e_close_alerts() {
  local i
  for i in 1 2 3 4 5 6; do
    e2e_shot "$E2E_RUN/alerts.png"
    [ "$("$PY" "$E2E_LIB/e2e_regions.py" "$E2E_RUN/alerts.png" alert)" = 1 ] || return 0
    e2e_log "a message box stands over the view: closed"
    xdotool windowfocus --sync "$E2E_WIN" 2>/dev/null || true
    xdotool key Return
    sleep 5
  done
}

# Six hours back by the time key (90 steps of 4 minutes, from 08:00 to
# 02:00 local).
e2e_time_keys_to_night() {
  e2e_close_alerts
  xdotool windowfocus --sync "$E2E_WIN" 2>/dev/null || true
  xdotool key --delay 50 --repeat 90 percent
  sleep 15
}

# Shoots the window into $E2E_RUN/NAME.png and checks its colour regions:
# e2e_outside_view_check NAME MODE (MODE day or night); the sky region only
# when the sky is drawn. A loaded machine shows the frame that the keys
# before asked for later: the window is shot again until the check holds,
# for up to a minute.
e2e_outside_view_check() {
  local shot="$E2E_RUN/$1.png" sky i t_end
  sky=$(e2e_sky_is_drawn)
  [ "$sky" = 1 ] || e2e_log "the sky is not drawn yet: its region is not checked"
  t_end=$(($(date +%s) + 60))
  while :; do
    # the low frame rate message comes up at a moment of its own: a shot
    # that shows it is taken again once it is closed
    for i in 1 2 3 4; do
      e2e_shot "$shot"
      [ "$("$PY" "$E2E_LIB/e2e_regions.py" "$shot" alert)" = 1 ] || break
      e2e_close_alerts
    done
    "$PY" "$E2E_LIB/e2e_regions.py" "$shot" "$2" "$sky" >/dev/null && return 0
    [ "$(date +%s)" -lt "$t_end" ] || break
    sleep 2
  done
  "$PY" "$E2E_LIB/e2e_regions.py" "$shot" "$2" "$sky" || e2e_fail "the $2 picture fails its colour regions ($shot)"
}

# Ends the run with SIGTERM and checks the normal end.
e2e_outside_view_end() {
  kill -TERM "$E2E_PID"
  e2e_wait_exit
  [ "$E2E_STATUS" = 0 ] || e2e_fail "Aviora ended with status $E2E_STATUS on SIGTERM"
  e2e_check_clean_log
}
