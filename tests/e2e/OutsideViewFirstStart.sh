#!/usr/bin/env bash
# End to end, the first picture: the simulator's first start on fresh
# preferences (language accepted, first-run notice closed) puts the default
# aircraft on the runway at KSBD in the morning of day 90 under the start-up
# weather; the forward view without panel (its key) shows the runway at the
# bottom centre, textured ground beside it up to the horizon, sky above
# (checked once the sky is drawn), and no large area of a missing texture.
# Arguments: app_dir work_dir.
export E2E_SCREEN=1024x768x24
source "$(dirname "$0")/lib/e2e_common.bash"
e2e_own_display "$@"
e2e_args "$@"
source "$E2E_LIB/e2e_outside_view.bash"

e2e_prepare Aviora
e2e_log "first start, the forward view without panel"
e2e_outside_view_start run1
e2e_outside_view_check day day
e2e_outside_view_end
e2e_log "passed"
