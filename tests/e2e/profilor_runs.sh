#!/usr/bin/env bash
# End to end, the airfoil editor: starts, runs frames, shows its menu bar, opens a
# menu on a click, ends normally on SIGTERM and on its window's close with
# its preference files written, and ends with status 3 on a fatal alert.
# Arguments: app_dir work_dir.
source "$(dirname "$0")/lib/e2e_common.bash"
e2e_own_display "$@"
e2e_args "$@"
e2e_program_suite Profilor "Skyhold 7 Resolution.prf" "Skyhold 7 Profilor.prf"
