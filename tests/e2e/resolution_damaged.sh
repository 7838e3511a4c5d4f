#!/usr/bin/env bash
# End to end: a resolution file cut short (or naming a language that does
# not exist) counts as not there -- the simulator starts with the defaults,
# asks for the language, runs, and writes the file whole on quitting.
# Arguments: app_dir work_dir.
source "$(dirname "$0")/lib/e2e_common.bash"
e2e_own_display "$@"
e2e_args "$@"
e2e_prepare Aviora
work=$E2E_WORK
res="$(e2e_prefs_dir)/Skyhold 7 Resolution.prf"

n=0
for bytes in 'I\n760 version\n  1280   1024' \
             'I\n760 version\n  1280  1024    32     1     9     1    0.020000    0.020000'; do
  n=$((n + 1))
  e2e_log "damaged resolution file $n"
  rm -f "$(e2e_prefs_dir)"/*
  printf "$bytes" > "$res"
  E2E_RUN=$work/run$n
  rm -rf "$E2E_RUN"
  e2e_start
  e2e_wait_window
  e2e_accept_language
  e2e_dismiss_first_notice
  e2e_wait_menu_bar
  kill -TERM "$E2E_PID"
  e2e_wait_exit
  [ "$E2E_STATUS" = 0 ] || e2e_fail "Aviora ended with status $E2E_STATUS"
  e2e_check_clean_log
  # written whole again: the header and the eight fields
  [ "$(tail -n 1 "$res" | wc -w)" = 8 ] || e2e_fail "the resolution file was not written again"
done
e2e_log "passed"
