#!/usr/bin/env bash
# End to end, the simulator's start-up and frames on the bundled data:
#   1. a first start shows the language choice and the first-run notice,
#      writes its start-up lines to "Aviora.out", and a quit writes a general
#      preference file that holds the start-up defaults;
#   2. settings changed in that file (CPU tracking, the field of view, the
#      ramp start) are read at the next start, and 300 flight frames run
#      without an alert (CPU tracking writes one line per frame);
#   3. the quit writes the changed settings back: they last.
# Arguments: app_dir work_dir.
source "$(dirname "$0")/lib/e2e_common.bash"
e2e_own_display "$@"
e2e_args "$@"

e2e_prepare Aviora
work=$E2E_WORK
GEN="$(e2e_prefs_dir)/Skyhold 7 Aviora.prf"

# Byte offsets of three settings in the general preference file.
OFF_FOV=1110
OFF_NUMACF=6658
OFF_START_RAMP=6698
OFF_TRACK_CPU=9526

# read_field FORMAT OFFSET, write_field FORMAT OFFSET VALUE ("<i" or "<f")
read_field() { "$PY" -c '
import struct, sys
d = open(sys.argv[1], "rb").read()
print(struct.unpack_from(sys.argv[2], d, int(sys.argv[3]))[0])' "$GEN" "$1" "$2"; }
write_field() { "$PY" -c '
import struct, sys
p = sys.argv[1]
d = bytearray(open(p, "rb").read())
v = float(sys.argv[4]) if "f" in sys.argv[2] else int(sys.argv[4])
struct.pack_into(sys.argv[2], d, int(sys.argv[3]), v)
open(p, "wb").write(d)' "$GEN" "$1" "$2" "$3"; }

e2e_log "first start"
E2E_RUN=$work/run1
rm -rf "$E2E_RUN"
e2e_start
e2e_wait_window
e2e_accept_language
e2e_dismiss_first_notice
e2e_wait_menu_bar
kill -TERM "$E2E_PID"
e2e_wait_exit
[ "$E2E_STATUS" = 0 ] || e2e_fail "ended with status $E2E_STATUS"
e2e_check_clean_log
[ -s "$GEN" ] || e2e_fail "no general preference file"
[ "$(stat -c %s "$GEN")" = 9942 ] || e2e_fail "the general preference file is not 9942 bytes"
[ "$(read_field "<i" $OFF_NUMACF)" = 1 ] || e2e_fail "the general file does not hold the start-up defaults"
[ "$(read_field "<i" $OFF_TRACK_CPU)" = 0 ] || e2e_fail "CPU tracking is on by default"

expected="Will init gen.
Will init graphics world.
Will init graphics world.
Will init graphics world.
Will init hardware out.
Will read logbook.
Will load your plane.
Will read nav data.
Will init flight 0.
Will init flight 0."
# The aircraft load writes its build-up report between the start-up lines.
[ "$(grep '^Will ' "$E2E_RUN/Aviora.out")" = "$expected" ] || {
  echo "--- Aviora.out"; cat "$E2E_RUN/Aviora.out"; e2e_fail "start-up lines out of order"; }
grep -q "^Simulating .*United-Air.acf\$" "$E2E_RUN/Aviora.out" || e2e_fail "no build-up report of the default aircraft"

e2e_log "settings changed, second start runs 300 frames"
write_field "<i" $OFF_TRACK_CPU 1
write_field "<f" $OFF_FOV 61.5
write_field "<i" $OFF_START_RAMP 1
E2E_RUN=$work/run2
rm -rf "$E2E_RUN"
e2e_start
e2e_wait_window
e2e_wait_menu_bar
frames=0
for i in $(seq 1 600); do
  frames=$(grep -c "TOT:" "$E2E_RUN/Error.out" 2>/dev/null || true)
  [ "${frames:-0}" -ge 300 ] && break
  kill -0 "$E2E_PID" 2>/dev/null || e2e_fail "ended while flying"
  sleep 0.5
done
[ "${frames:-0}" -ge 300 ] || e2e_fail "only $frames flight frames ran"
kill -TERM "$E2E_PID"
e2e_wait_exit
[ "$E2E_STATUS" = 0 ] || e2e_fail "ended with status $E2E_STATUS"
e2e_check_clean_log
[ "$(read_field "<i" $OFF_TRACK_CPU)" = 1 ] || e2e_fail "CPU tracking was not kept"
[ "$(read_field "<f" $OFF_FOV)" = 61.5 ] || e2e_fail "the field of view was not kept"
[ "$(read_field "<i" $OFF_START_RAMP)" = 1 ] || e2e_fail "the ramp start was not kept"

e2e_log "passed"
