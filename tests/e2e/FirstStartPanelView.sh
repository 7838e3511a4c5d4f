#!/usr/bin/env bash
# End to end, what a user sees first: the simulator's first start on fresh
# preferences shows the welcome message (its four lines of text), then,
# once it is closed, the default aircraft on the runway at KSBD in the
# forward view with its panel: sky above the horizon, ground below it, the
# runway ahead with its white markings, the panel below the windshield.
# Six hours back by the time key the same view shows the runway lights and
# the aircraft's own light in the dark.
# Arguments: app_dir work_dir.
export E2E_SCREEN=1024x768x24
source "$(dirname "$0")/lib/e2e_common.bash"
e2e_own_display "$@"
e2e_args "$@"
source "$E2E_LIB/e2e_outside_view.bash"

# The first message box after the language choice is the welcome message.
e2e_check_welcome() {
  local i shot="$E2E_RUN/welcome.png"
  for i in $(seq 1 240); do
    kill -0 "$E2E_PID" 2>/dev/null || e2e_fail "Aviora ended while starting"
    sleep 0.5
    [ -e "$(e2e_prefs_dir)/Skyhold 7 EULA.prf" ] && e2e_fail "the welcome message was closed unseen"
    e2e_shot "$shot"
    [ "$("$PY" "$E2E_LIB/e2e_regions.py" "$shot" alert)" = 1 ] || continue
    grep -q "Will init flight 0." "$E2E_RUN/Aviora.out" 2>/dev/null || continue
    sleep 1
    e2e_shot "$shot"
    "$PY" "$E2E_LIB/e2e_regions.py" "$shot" welcome || e2e_fail "the welcome message lacks its lines ($shot)"
    return 0
  done
  e2e_fail "no welcome message"
}

e2e_prepare Aviora
E2E_RUN=$E2E_WORK/run1
rm -rf "$E2E_RUN"
e2e_log "first start: the welcome message"
e2e_start
e2e_wait_window
e2e_accept_language
e2e_check_welcome
e2e_dismiss_first_notice
e2e_wait_menu_bar
# the mouse off the panel's controls, the yoke centred
xdotool mousemove --window "$E2E_WIN" 512 384
sleep 10
e2e_log "the forward view with the panel, by day"
e2e_outside_view_check panel_day panel_day
e2e_log "the same at night"
e2e_time_keys_to_night
e2e_outside_view_check panel_night panel_night
e2e_outside_view_end
e2e_log "passed"
