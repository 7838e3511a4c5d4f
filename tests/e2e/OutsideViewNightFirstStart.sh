#!/usr/bin/env bash
# End to end, the first start as in OutsideViewFirstStart.sh, then six
# hours back by the time key (90 steps of 4 minutes, to 02:00 local): no
# large area of a missing texture, and once the sky is drawn, a dark sky
# with star points in the top fifth.
# Arguments: app_dir work_dir.
export E2E_SCREEN=1024x768x24
source "$(dirname "$0")/lib/e2e_common.bash"
e2e_own_display "$@"
e2e_args "$@"
source "$E2E_LIB/e2e_outside_view.bash"

e2e_prepare Aviora
e2e_log "first start, the forward view without panel, then night"
e2e_outside_view_start run1
# The slow frames of a sanitizer build bring up the low frame rate message
# once a run, at a moment of its own, and it takes the keys sent while it
# stands. Where it came over the time keys, they are sent again, all 90:
# whatever part of them it took, the clock then stands between 20:00 the
# evening before and 02:00, night either way. (Waiting for the message
# first would cost more slow seconds, over which the frame-rate governor
# thins the visibility and with it the stars.)
xdotool key --delay 50 --repeat 90 percent
sleep 15
e2e_close_alerts
if [ "$E2E_ALERTS_CLOSED" -gt 0 ]; then
  e2e_log "the message came over the time keys: they are sent again"
  xdotool key --delay 50 --repeat 90 percent
  sleep 15
fi
e2e_outside_view_check night night
e2e_outside_view_end
e2e_log "passed"
