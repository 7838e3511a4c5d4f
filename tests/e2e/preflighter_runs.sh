#!/usr/bin/env bash
# End to end, the briefing program: starts, runs frames, shows its menu
# bar, opens a menu on a click, ends normally on SIGTERM and on its
# window's close with the resolution preferences written (it never writes
# the simulator's general preferences it reads), and ends with status 3 on a
# fatal alert. A weather file lies in the program folder, so that no
# message stands over the menus.
# Arguments: app_dir work_dir.
source "$(dirname "$0")/lib/e2e_common.bash"
e2e_own_display "$@"
e2e_args "$@"
eval "e2e_prepare_folder() $(declare -f e2e_prepare | tail -n +2)"
e2e_prepare() {
  e2e_prepare_folder "$@"
  echo "KSBD 151750Z 25008KT 10SM SCT045 24/10 A2990" >"$E2E_APP/metar.rwz"
}
e2e_program_suite Preflighter "Skyhold 7 Resolution.prf" "!Skyhold 7 Aviora.prf"
