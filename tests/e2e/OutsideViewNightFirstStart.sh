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
e2e_time_keys_to_night
e2e_outside_view_check night night
e2e_outside_view_end
e2e_log "passed"
