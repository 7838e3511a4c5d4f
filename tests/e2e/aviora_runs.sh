#!/usr/bin/env bash
# End to end, the simulator, in six starts that follow each other on one
# copy of the program folder:
#   1. a first start over a resolution file cut short (named in a message
#      and kept beside it, then taken as not there): the language is asked for, the first-run notice shows, frames
#      run, the menu bar shows and a click opens a menu; SIGTERM ends it
#      normally; its start-up lines are in "Aviora.out" in order, the
#      general preference file holds the start-up defaults and the
#      resolution file is written whole, and so is the pilot logbook;
#   2. settings changed in the general file (CPU tracking, the field of view,
#      the ramp start, the slow-frame warning off: a sanitizer build's frames
#      are slow, and the warning's message box would stop them) are read at
#      the next start, 300 flight frames run without an alert (CPU tracking
#      writes one line per frame), and
#      closing the window ends it normally and writes the changed settings
#      back (they last) and the pilot logbook;
#   3. after the heading-bug key (three times) and the autothrottle key,
#      File > Quit ends it normally, writes the pilot logbook, and writes a
#      general file whose autothrottle mode is on and whose heading bug lies
#      3 degrees further round than before, the two fields at their
#      distance in the file;
#   then a copy of the program folder, started once, flies the aircraft of
#   its own folder and keeps its settings free of the original's path;
#   4. with the default airliner's file cut short, another bundled aircraft
#      flies, the damage is told on screen, and the general file written on
#      SIGTERM still names the airliner, not the stand-in;
#   5. a resolution file naming a language that does not exist is named,
#      kept and taken as not there either: a first start as in 1, the file written whole;
#   6. a fatal alert ends it with status 3 and changes no preference file.
# Arguments: app_dir work_dir.
source "$(dirname "$0")/lib/e2e_common.bash"
e2e_own_display "$@"
e2e_args "$@"

E2E_PREFS=("Skyhold 7 Resolution.prf" "Skyhold 7 Aviora.prf")
e2e_prepare Aviora
work=$E2E_WORK
GEN="$(e2e_prefs_dir)/Skyhold 7 Aviora.prf"
RES="$(e2e_prefs_dir)/Skyhold 7 Resolution.prf"
LOG="$E2E_APP/Output/logbooks/Aviora Pilot.txt"

# Byte offsets of settings in the general preference file.
OFF_FOV=1110
OFF_NUMACF=6658
OFF_START_RAMP=6698
OFF_WARN_FRAME=6626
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

# The resolution file written whole again: the header and the eight fields.
check_resolution_whole() {
  [ "$(tail -n 1 "$RES" | wc -w)" = 8 ] || e2e_fail "the resolution file was not written again"
}

# A first start over a resolution file that does not read: the message
# naming it (the system's box, before the window, which takes its size from
# that file) is answered, the file as it stood is kept beside it, and the
# start goes on as a first start.
first_start_over_damaged_resolution() {
  local stood t_end
  stood=$(cat "$RES")
  rm -f "$RES.damaged"
  (
    t_end=$(($(date +%s) + 240))
    while [ "$(date +%s)" -lt "$t_end" ]; do
      boxes=$(xwininfo -root -tree 2>/dev/null | awk '/"Skyhold Message"/ {print $1}')
      [ -z "$boxes" ] && [ -e "$RES.damaged" ] && break
      for w in $boxes; do
        xdotool windowfocus "$w" 2>/dev/null && xdotool key Return 2>/dev/null || true
      done
      sleep 0.5
    done
  ) &
  local answering=$!
  e2e_first_start_sigterm "$1"
  kill "$answering" 2>/dev/null || true
  wait "$answering" 2>/dev/null || true
  [ "$(cat "$RES.damaged" 2>/dev/null)" = "$stood" ] ||
    e2e_fail "$1: the resolution file as it stood was not kept beside it"
  grep -q "^This settings file is damaged or incomplete" "$E2E_RUN/Error.out" ||
    e2e_fail "$1: the resolution file that does not read was not named"
  check_resolution_whole
}

e2e_log "first start, the resolution file cut short, SIGTERM"
printf 'I\n760 version\n  1280   1024' > "$RES"
rm -f "$LOG"
first_start_over_damaged_resolution run1
rm -f "$RES.damaged"
check_logbook() {
  [ -s "$LOG" ] || e2e_fail "$1 wrote no logbook"
  [ "$(tail -n 1 "$LOG")" = 99 ] || e2e_fail "$1: the logbook does not end with its last line"
}
check_logbook "SIGTERM"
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

e2e_log "settings changed, next start runs 300 frames, the window closed"
write_field "<i" $OFF_TRACK_CPU 1
write_field "<f" $OFF_FOV 61.5
write_field "<i" $OFF_START_RAMP 1
write_field "<i" $OFF_WARN_FRAME 0
# Waits for 300 flight frames for as long as they keep coming: the run fails
# only when the program ends, the start-up gives no frame in eight minutes or
# no new frame comes for three minutes after it (on a busy machine a
# sanitizer build's start-up alone can take minutes, and a frame seconds; the
# test's own time limit bounds the whole).
flight_frames() { grep -c "TOT:" "$E2E_RUN/Error.out" 2>/dev/null || true; }
fly_300_frames() {
  local frames=0 last=0 still=0 limit
  while [ "${frames:-0}" -lt 300 ]; do
    kill -0 "$E2E_PID" 2>/dev/null || e2e_fail "ended while flying, after $frames frames"
    sleep 0.5
    frames=$(flight_frames)
    if [ "${frames:-0}" -gt "$last" ]; then last=$frames; still=0
    else still=$((still + 1)); fi
    limit=360; [ "$last" -gt 0 ] || limit=960
    [ "$still" -lt "$limit" ] || e2e_fail "no new flight frame for $((limit / 120)) minutes, after $frames frames"
  done
}
rm -f "$LOG"
e2e_next_start_close run2 fly_300_frames
check_logbook "closing the window"
[ "$(read_field "<i" $OFF_TRACK_CPU)" = 1 ] || e2e_fail "CPU tracking was not kept"
[ "$(read_field "<f" $OFF_FOV)" = 61.5 ] || e2e_fail "the field of view was not kept"
[ "$(read_field "<i" $OFF_START_RAMP)" = 1 ] || e2e_fail "the ramp start was not kept"
[ "$(read_field "<i" $OFF_WARN_FRAME)" = 0 ] || e2e_fail "the slow-frame warning came back on"

e2e_log "keys, then File > Quit"
cp "$GEN" "$work/before_keys.prf"
rm -f "$LOG"
E2E_RUN=$work/run3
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
# File > Quit: the first menu's last item.
e2e_open_menu
xdotool mousemove --window "$E2E_WIN" 40 153
sleep 0.5
xdotool click 1
e2e_wait_exit
[ "$E2E_STATUS" = 0 ] || e2e_fail "File > Quit ended with status $E2E_STATUS"
e2e_check_clean_log
check_logbook "File > Quit"
# The general file holds the autothrottle mode at byte 9238 and the heading
# bug at 9266: the key A engaged the one (mode 10), the three ')' keys
# turned the other by a degree each.
"$PY" - "$work/before_keys.prf" "$GEN" <<'PYEOF' || e2e_fail "the keys' settings were not kept"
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

e2e_log "a copy of the program folder, started with the settings it brought"
# The copy's settings name the aircraft of start 3; the copy finds it in its
# own folder, with no word of a damaged file, even while the original folder
# is still there.
original_app=$E2E_APP
E2E_APP=$work/copied_app
rm -rf "$E2E_APP"
cp -a "$original_app" "$E2E_APP"
e2e_next_start_close run_copy
grep -q "damaged" "$E2E_RUN/stderr" "$E2E_RUN/Error.out" 2>/dev/null &&
  e2e_fail "the copy called its aircraft damaged"
grep -q "^Simulating $E2E_APP/.*United-Air.acf\$" "$E2E_RUN/Aviora.out" ||
  { grep "^Simulating" "$E2E_RUN/Aviora.out"; e2e_fail "the copy does not fly its own folder's aircraft"; }
"$PY" - "$(e2e_prefs_dir)/Skyhold 7 Aviora.prf" "$original_app" <<'PYEOF' || e2e_fail "the copy's settings name the original folder"
import sys
d = open(sys.argv[1], "rb").read()
assert sys.argv[2].encode() not in d
PYEOF
E2E_APP=$original_app
rm -rf "$work/copied_app"

e2e_log "the default airliner damaged: a stand-in flies, the settings keep the airliner"
ACF="$E2E_APP/Aircraft/Heavy Metal/B747-400 United/United-Air.acf"
# the copy's files link to the program folder's: replaced, never written through
cp "$ACF" "$work/airliner.acf"
rm -f "$ACF"
head -c $(($(stat -c %s "$work/airliner.acf") * 3 / 10)) "$work/airliner.acf" > "$ACF"
E2E_RUN=$work/run_standin
rm -rf "$E2E_RUN"
cp "$GEN" "$work/before_standin.prf"
e2e_start
e2e_wait_window
# the message naming the damaged file stands over the window: a click on its
# button closes it
t_end=$(($(date +%s) + 300))
button=""
while [ -z "$button" ]; do
  kill -0 "$E2E_PID" 2>/dev/null || e2e_fail "ended while starting with a stand-in"
  [ "$(date +%s)" -lt "$t_end" ] || e2e_fail "the damaged airliner was not told on screen"
  sleep 0.5
  e2e_shot "$E2E_RUN/notice.png"
  button=$("$PY" "$E2E_LIB/e2e_regions.py" "$E2E_RUN/notice.png" alert_button)
  # taken once two shots agree: a shot may catch the box while it is drawn
  [ -n "$button" ] || continue
  sleep 0.5
  e2e_shot "$E2E_RUN/notice.png"
  [ "$("$PY" "$E2E_LIB/e2e_regions.py" "$E2E_RUN/notice.png" alert_button)" = "$button" ] || button=""
done
read -r bx by <<<"$button"
# the pointer comes down from the menu bar, where the last start left it, to
# the button, and rests there a moment before the click
xdotool mousemove --window "$E2E_WIN" $((bx + 60)) $((by + 60))
sleep 0.5
xdotool mousemove --window "$E2E_WIN" "$bx" "$by"
sleep 0.5
xdotool click 1
e2e_wait_menu_bar
kill -TERM "$E2E_PID"
e2e_wait_exit
rm -f "$ACF"
cp "$work/airliner.acf" "$ACF"
[ "$E2E_STATUS" = 0 ] || e2e_fail "the start with a stand-in ended with status $E2E_STATUS"
e2e_check_clean_log
standin=$(sed -n 's/^Simulating .*[/:]\([^/:]*\.acf\)$/\1/p' "$E2E_RUN/Aviora.out" | tail -n 1)
[ -n "$standin" ] && [ "$standin" != United-Air.acf ] || e2e_fail "no stand-in flew for the damaged airliner: '$standin'"
# The user's aircraft heads the file (its name after the 5-byte header); the
# stand-in's name is where it was before (the settings' other aircraft, the
# tow plane among them, may name it), nowhere more.
"$PY" - "$GEN" "$standin" "$work/before_standin.prf" <<'PYEOF' || e2e_fail "the settings no longer name the airliner"
import sys
d = open(sys.argv[1], "rb").read()
before = open(sys.argv[3], "rb").read()
assert d[5:].split(b"\0")[0] == b"United-Air.acf", "the head names " + repr(d[5:40])
assert b"Aircraft:Heavy Metal:B747-400 United:United-Air.acf" in d, "airliner path gone"
kept = sys.argv[2].encode()
assert d.count(kept) == before.count(kept), "stand-in " + sys.argv[2] + " kept"
PYEOF

e2e_log "first start, the resolution file naming no language there is, SIGTERM"
rm -f "$(e2e_prefs_dir)"/*
printf 'I\n760 version\n  1280  1024    32     1     9     1    0.020000    0.020000' > "$RES"
first_start_over_damaged_resolution run4
rm -f "$RES.damaged"

e2e_log "fatal alert"
e2e_fatal_alert_start run5

e2e_log "passed"
