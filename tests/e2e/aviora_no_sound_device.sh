#!/usr/bin/env bash
# End to end, the simulator on a machine without a sound device (OpenAL Soft
# left to find one): it says so once in "Error.out", runs on silently, shows
# its menu bar and ends normally on SIGTERM.
# Arguments: app_dir work_dir.
source "$(dirname "$0")/lib/e2e_common.bash"
e2e_own_display "$@"
e2e_args "$@"
e2e_prepare Aviora
unset ALSOFT_DRIVERS
# a machine's own sound settings play no part
export ALSOFT_CONF=/dev/null
e2e_log "Aviora: start without a sound device"
e2e_first_start run
kill -TERM "$E2E_PID"
e2e_wait_exit
[ "$E2E_STATUS" = 0 ] || e2e_fail "Aviora ended with status $E2E_STATUS without a sound device"
e2e_check_clean_log
n=$(grep -c "^Sound init failure!$" "$E2E_RUN/Error.out" || true)
[ "$n" = 1 ] || e2e_fail "\"Sound init failure!\" logged $n times"
grep -q "^This would indicate lack of a sound card or drivers for the sound card.$" "$E2E_RUN/Error.out" ||
  e2e_fail "the reason is not logged"
e2e_log "Aviora: passed"
