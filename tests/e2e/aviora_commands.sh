#!/usr/bin/env bash
# End to end, keys and menu commands through the simulator's main loop:
#   1. File > Quit ends the program normally and writes the pilot logbook;
#   2. after the heading-bug key (three times) and the autothrottle key, the
#      quit writes a general preference file whose autothrottle mode is on
#      and whose heading bug lies 3 degrees further round than the first
#      run's, the two fields at their distance in the file.
# Arguments: app_dir work_dir.
source "$(dirname "$0")/lib/e2e_common.bash"
e2e_own_display "$@"
e2e_args "$@"

e2e_prepare Aviora
work=$E2E_WORK
GEN="$(e2e_prefs_dir)/Skyhold 7 Aviora.prf"
LOG="$E2E_APP/Output/logbooks/Aviora Pilot.txt"

# File > Quit: the first menu's last item.
quit_from_menu() {
  e2e_open_menu
  xdotool mousemove --window "$E2E_WIN" 40 153
  sleep 0.5
  xdotool click 1
  e2e_wait_exit
  [ "$E2E_STATUS" = 0 ] || e2e_fail "File > Quit ended with status $E2E_STATUS"
  e2e_check_clean_log
}

e2e_log "first start, File > Quit"
E2E_RUN=$work/run1
rm -rf "$E2E_RUN" "$LOG"
e2e_start
e2e_wait_window
e2e_accept_language
e2e_dismiss_first_notice
e2e_wait_menu_bar
quit_from_menu
[ -s "$LOG" ] || e2e_fail "the quit wrote no logbook"
[ "$(tail -n 1 "$LOG")" = 99 ] || e2e_fail "the logbook does not end with its last line"
cp "$GEN" "$work/first.prf"

e2e_log "keys, then File > Quit"
E2E_RUN=$work/run2
rm -rf "$E2E_RUN"
e2e_start
e2e_wait_window
e2e_wait_menu_bar
xdotool mousemove --window "$E2E_WIN" 500 400
xdotool windowfocus --sync "$E2E_WIN" 2>/dev/null || true
for k in parenright parenright parenright A; do
  xdotool key "$k"
  sleep 0.3
done
quit_from_menu

# The general file holds the autothrottle mode at byte 9238 and the heading
# bug at 9266: the key A engaged the one (mode 10), the three ')' keys
# turned the other by a degree each.
"$PY" - "$work/first.prf" "$GEN" <<'PYEOF' || e2e_fail "the keys' settings were not kept"
import struct, sys
a = open(sys.argv[1], "rb").read()
b = open(sys.argv[2], "rb").read()
assert len(a) == len(b) == 9942
thro0, thro1 = struct.unpack_from("<i", a, 9238)[0], struct.unpack_from("<i", b, 9238)[0]
h0, h1 = struct.unpack_from("<f", a, 9266)[0], struct.unpack_from("<f", b, 9266)[0]
print("autothrottle", thro0, "->", thro1, "heading bug", h0, "->", h1)
assert thro0 != 10 and thro1 == 10
assert 0 <= h0 <= 360 and abs((h0 + 3) % 360 - h1) < 1e-3
PYEOF

e2e_log "passed"
