#!/usr/bin/env bash
# End to end, the scenery editor: starts, runs frames, shows its menu bar, opens a
# menu on a click, ends normally on SIGTERM and on its window's close with
# its preference files written (its own holding the whole settings record,
# 125 bytes), and ends with status 3 on a fatal alert.
# Arguments: app_dir work_dir.
source "$(dirname "$0")/lib/e2e_common.bash"
e2e_own_display "$@"
e2e_args "$@"
eval "e2e_check_all_prefs_written() $(declare -f e2e_check_prefs_written | tail -n +2)"
e2e_check_prefs_written() {
  e2e_check_all_prefs_written
  local size
  size=$(stat -c %s "$(e2e_prefs_dir)/Skyhold 7 Geoforge.prf")
  [ "$size" = 125 ] || e2e_fail "\"Skyhold 7 Geoforge.prf\" holds $size bytes, not 125"
}
e2e_program_suite Geoforge "Skyhold 7 Resolution.prf" "Skyhold 7 Geoforge.prf"
