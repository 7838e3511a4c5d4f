# Shared steps of the end-to-end scripts: one program at a time, in its own
# X server, with its own copy of the program folder.
#
# A script sources this file and calls e2e_program_suite with the program's
# name and its preference files. Arguments of the script: app_dir work_dir.

set -euo pipefail

E2E_LIB=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
PY=/usr/bin/python3
[ -x "$PY" ] || PY=python3

e2e_log() { echo "[e2e] $*"; }
e2e_fail() {
  echo "[e2e] FAILED: $*"
  for f in "$E2E_RUN"/stdout "$E2E_RUN"/stderr "$E2E_RUN"/Error.out; do
    [ -f "$f" ] && { echo "--- $f"; tail -n 40 "$f"; }
  done
  exit 1
}

# Runs the calling script again inside an X server of its own, so that
# other tests' windows never lie over the program's (E2E_SCREEN sets its
# size, 1280x1024x24 unless set).
e2e_own_display() {
  if [ "${E2E_OWN_DISPLAY:-}" = 1 ]; then return 0; fi
  command -v xvfb-run >/dev/null || { echo "xvfb-run is missing"; exit 1; }
  export E2E_OWN_DISPLAY=1
  exec xvfb-run -a -n $((100 + $$ % 800)) -s "-screen 0 ${E2E_SCREEN:-1280x1024x24}" bash "$0" "$@"
}

# A copy of the program folder in which the program may write: Preferences
# and Output are real copies, everything else links to the shared folder,
# which stays untouched. The programs find their folder from their own
# path, which a symbolic link would lead back to the shared folder: they are
# hard links (a copy only across file systems), so that fourteen runs do not
# hold fourteen copies of the four programs on the disk.
e2e_copy_app() {
  local src=$1 dst=$2
  rm -rf "$dst"
  cp -as "$(cd "$src" && pwd)" "$dst"
  local p
  for p in Aviora Geoforge Preflighter Profilor; do
    rm -f "$dst/$p"
    ln "$src/$p" "$dst/$p" 2>/dev/null || cp "$src/$p" "$dst/$p"
  done
  for p in Resources/Preferences Output; do
    rm -rf "${dst:?}/$p"
    if [ -d "$src/$p" ]; then cp -r "$src/$p" "$dst/$p"; else mkdir -p "$dst/$p"; fi
  done
}

# Starts the program with the current folder $E2E_RUN; sets E2E_PID. The
# simulator binds a free UDP port unless the caller names one: anything else
# on the machine may hold the usual port.
e2e_start() {
  mkdir -p "$E2E_RUN"
  (cd "$E2E_RUN" && AVIORA_UDP_PORT=${AVIORA_UDP_PORT:-0} exec "$E2E_APP/$E2E_PROGRAM" >stdout 2>stderr) &
  E2E_PID=$!
}

# Waits for the program's window; sets E2E_WIN.
e2e_wait_window() {
  E2E_WIN=$(timeout 120 xdotool search --sync --onlyvisible --pid "$E2E_PID" 2>/dev/null | head -n 1) ||
    e2e_fail "$E2E_PROGRAM shows no window"
  [ -n "$E2E_WIN" ] || e2e_fail "$E2E_PROGRAM shows no window"
}

e2e_shot() { import -window "$E2E_WIN" "png:$1" 2>/dev/null; }

# Shoots the window into $1 until the check "${@:3}" holds or $2 seconds
# have passed: a loaded machine shows the frame the check waits for later,
# and no fixed wait guesses how much later.
e2e_shot_until() {
  local file=$1 t_end=$(($(date +%s) + $2))
  shift 2
  while :; do
    e2e_shot "$file"
    "$@" && return 0
    [ "$(date +%s)" -lt "$t_end" ] || return 1
    sleep 0.5
  done
}

# The menu bar's titles lie in the top strip, bright on the dark bar.
e2e_bar_brightness() {
  e2e_shot "$E2E_RUN/bar.png"
  "$PY" "$E2E_LIB/e2e_x11.py" bright "$E2E_RUN/bar.png" 0 0 400 16
}

# The first start asks for the language; Return accepts the one marked.
e2e_accept_language() {
  xdotool mousemove --window "$E2E_WIN" 512 400
  xdotool windowfocus --sync "$E2E_WIN" 2>/dev/null || true
  xdotool key Return
}

# 1 when the simulator's first-run notice stands over its window: a
# message box after the flight's start-up (the language box comes before).
e2e_first_notice_up() {
  grep -q "Will init flight 0." "$E2E_RUN/Aviora.out" 2>/dev/null || { echo 0; return; }
  e2e_shot "$E2E_RUN/notice.png"
  "$PY" "$E2E_LIB/e2e_regions.py" "$E2E_RUN/notice.png" alert
}

# The simulator's first start shows a notice once the start-up is done;
# Return closes it, and the marker file it leaves tells that it did. One
# Return, sent once the notice is seen, then a wait for the marker: a Return
# more would reach the flight, where it opens the ATC menu, once a slow
# frame has taken the first. Another only after a long while with the
# notice still there.
e2e_dismiss_first_notice() {
  local marker t_end sent=0
  marker="$(e2e_prefs_dir)/Skyhold 7 EULA.prf"
  t_end=$(($(date +%s) + 300))
  while [ ! -e "$marker" ]; do
    kill -0 "$E2E_PID" 2>/dev/null || e2e_fail "$E2E_PROGRAM ended while starting"
    [ "$(date +%s)" -lt "$t_end" ] || e2e_fail "$E2E_PROGRAM left no first-run marker"
    if [ "$(date +%s)" -ge "$sent" ] && [ "$(e2e_first_notice_up)" = 1 ]; then
      xdotool windowfocus --sync "$E2E_WIN" 2>/dev/null || true
      xdotool key Return
      sent=$(($(date +%s) + 60))
    fi
    sleep 0.5
  done
}

# With the mouse at the top of the window (where the simulator shows its
# bar), waits until the bar is drawn: the program is running frames.
e2e_wait_menu_bar() {
  local i n=0
  for i in $(seq 1 120); do
    # Moved on every try: a modal window that closes puts back the mouse
    # position it found, so a single move may be undone.
    xdotool mousemove --window "$E2E_WIN" $((300 + i % 2)) 6
    sleep 0.2
    n=$(e2e_bar_brightness)
    [ "$n" -ge 20 ] && return 0
    kill -0 "$E2E_PID" 2>/dev/null || e2e_fail "$E2E_PROGRAM ended while starting"
    sleep 0.5
  done
  e2e_fail "$E2E_PROGRAM shows no menu bar ($n bright pixels in the title strip)"
}

# Clicks the first title of the bar; its pull-down must appear below it.
e2e_open_menu() {
  xdotool mousemove --window "$E2E_WIN" 300 6
  sleep 0.5
  e2e_shot "$E2E_RUN/closed.png"
  xdotool mousemove --window "$E2E_WIN" 16 8 click 1
  local i n=0
  for i in $(seq 1 40); do
    sleep 0.5
    e2e_shot "$E2E_RUN/open.png"
    n=$("$PY" "$E2E_LIB/e2e_x11.py" diff "$E2E_RUN/closed.png" "$E2E_RUN/open.png" 0 20 250 160)
    [ "$n" -ge 1000 ] && return 0
  done
  e2e_fail "$E2E_PROGRAM opened no menu ($n pixels changed below the title)"
}

# Waits for the program to end; sets E2E_STATUS to its exit status.
e2e_wait_exit() {
  local i
  for i in $(seq 1 240); do
    kill -0 "$E2E_PID" 2>/dev/null || break
    sleep 0.5
  done
  if kill -0 "$E2E_PID" 2>/dev/null; then
    kill -KILL "$E2E_PID" 2>/dev/null || true
    e2e_fail "$E2E_PROGRAM did not end"
  fi
  E2E_STATUS=0
  wait "$E2E_PID" || E2E_STATUS=$?
}

e2e_prefs_dir() { echo "$E2E_APP/Resources/Preferences"; }

# Every preference file the program writes must be there; a name that
# begins with '!' is one the program must not write.
e2e_check_prefs_written() {
  local f
  for f in "${E2E_PREFS[@]}"; do
    if [ "${f:0:1}" = "!" ]; then
      [ ! -e "$(e2e_prefs_dir)/${f:1}" ] || e2e_fail "$E2E_PROGRAM wrote \"${f:1}\""
    else
      [ -s "$(e2e_prefs_dir)/$f" ] || e2e_fail "$E2E_PROGRAM left no \"$f\""
    fi
  done
}

e2e_prefs_sums() { (cd "$(e2e_prefs_dir)" && md5sum -- * 2>/dev/null | sort); }

e2e_check_clean_log() {
  if grep -q "catch anything else" "$E2E_RUN/Error.out" 2>/dev/null; then
    e2e_fail "$E2E_PROGRAM let an exception escape"
  fi
  if grep -q "^file: " "$E2E_RUN/Error.out" 2>/dev/null; then
    e2e_fail "$E2E_PROGRAM raised a fatal alert"
  fi
}

# Presses the button of any message box the program shows (before its
# OpenGL context a message is the system's box "Skyhold Message").
e2e_dismiss_boxes() {
  local w
  while kill -0 "$E2E_PID" 2>/dev/null; do
    # xdotool's name search misses the message box's title: read the tree
    for w in $(xwininfo -root -tree 2>/dev/null | awk '/"Skyhold Message"/ {print $1}') \
             $(xdotool search --pid "$E2E_PID" 2>/dev/null); do
      xdotool windowfocus "$w" 2>/dev/null && xdotool key Return 2>/dev/null || true
    done
    sleep 0.5
  done
}

# The three starts of a program, each ending its own way. Each takes the
# name of its run folder under the work folder and, for the first two, an
# optional command run once the menu bar shows (before the menu opens).
#
# A first start up to the menu bar: the run folder $E2E_WORK/$1 made anew,
# the language accepted and, for the simulator, its first-run notice
# closed. Leaves the program running.
e2e_first_start() {
  E2E_RUN=$E2E_WORK/$1
  rm -rf "$E2E_RUN"
  e2e_start
  e2e_wait_window
  e2e_accept_language
  [ "$E2E_PROGRAM" != Aviora ] || e2e_dismiss_first_notice
  e2e_wait_menu_bar
}

# A first start: the language is asked for, frames run, the menu bar shows,
# a click opens a menu, SIGTERM ends it normally and the preference files
# are written.
e2e_first_start_sigterm() {
  e2e_first_start "$1"
  [ -z "${2:-}" ] || "$2"
  e2e_open_menu
  kill -TERM "$E2E_PID"
  e2e_wait_exit
  [ "$E2E_STATUS" = 0 ] || e2e_fail "$E2E_PROGRAM ended with status $E2E_STATUS on SIGTERM"
  e2e_check_prefs_written
  e2e_check_clean_log
  [ -f "$E2E_RUN/Error.out" ] || e2e_fail "no \"Error.out\" in the program's current folder"
}

# A next start: the same, and closing the window ends it normally and
# writes the preferences again.
e2e_next_start_close() {
  E2E_RUN=$E2E_WORK/$1
  rm -rf "$E2E_RUN"
  local before
  before=$(stat -c %y "$(e2e_prefs_dir)/${E2E_PREFS[0]}")
  sleep 1.1  # so that a rewritten file shows a newer time
  e2e_start
  e2e_wait_window
  e2e_wait_menu_bar
  [ -z "${2:-}" ] || "$2"
  e2e_open_menu
  "$PY" "$E2E_LIB/e2e_x11.py" close "$E2E_WIN"
  e2e_wait_exit
  [ "$E2E_STATUS" = 0 ] || e2e_fail "$E2E_PROGRAM ended with status $E2E_STATUS when its window closed"
  e2e_check_prefs_written
  e2e_check_clean_log
  local after
  after=$(stat -c %y "$(e2e_prefs_dir)/${E2E_PREFS[0]}")
  [ "$before" != "$after" ] || e2e_fail "$E2E_PROGRAM did not write its preferences again"
}

# A fatal alert (the interface image gone) ends it with status 3 and its
# lines in "Error.out", and no preference file changes. The interface image
# stays gone from the copy of the program folder: this start comes last.
e2e_fatal_alert_start() {
  E2E_RUN=$E2E_WORK/$1
  rm -rf "$E2E_RUN"
  local sums_before sums_after
  sums_before=$(e2e_prefs_sums)
  rm -f "$E2E_APP/Resources/bitmaps/interface.png"
  e2e_start
  e2e_dismiss_boxes &
  local dismisser=$!
  e2e_wait_exit
  kill "$dismisser" 2>/dev/null || true
  wait "$dismisser" 2>/dev/null || true
  [ "$E2E_STATUS" = 3 ] || e2e_fail "$E2E_PROGRAM ended with status $E2E_STATUS after a fatal alert"
  grep -q "^file: Hl_MNW, line: [0-9]" "$E2E_RUN/Error.out" ||
    e2e_fail "no source line of the fatal alert in \"Error.out\""
  grep -q "^I cannot open the graphics interface file!" "$E2E_RUN/Error.out" ||
    e2e_fail "no alert lines in \"Error.out\""
  sums_after=$(e2e_prefs_sums)
  [ "$sums_before" = "$sums_after" ] || e2e_fail "$E2E_PROGRAM changed its preferences on a fatal exit"
}

# The whole check of one program: the three starts above, with the
# program's name and its preference files (a name that begins with '!' is
# one the program must not write).
e2e_program_suite() {
  E2E_PROGRAM=$1
  shift
  E2E_PREFS=("$@")
  e2e_prepare "$E2E_PROGRAM"

  e2e_log "$E2E_PROGRAM: first start, SIGTERM"
  e2e_first_start_sigterm run1
  e2e_log "$E2E_PROGRAM: next start, the window closed"
  e2e_next_start_close run2
  e2e_log "$E2E_PROGRAM: fatal alert"
  e2e_fatal_alert_start run3
  e2e_log "$E2E_PROGRAM: passed"
}

# A program's run in the work folder: software drawing, a fresh copy of the
# program folder in $E2E_WORK/app ($E2E_APP) with no preference files yet.
e2e_prepare() {
  E2E_PROGRAM=$1
  export LIBGL_ALWAYS_SOFTWARE=1
  # headless: OpenAL Soft's silent output (a run may unset it to see the
  # program start without a sound device)
  export ALSOFT_DRIVERS=${ALSOFT_DRIVERS-null}
  # the window system's libraries keep a few allocations to the end
  export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}
  mkdir -p "$E2E_ARG_WORK"
  E2E_WORK=$(cd "$E2E_ARG_WORK" && pwd)
  E2E_APP=$E2E_WORK/app
  e2e_copy_app "$E2E_ARG_APP" "$E2E_APP"
  rm -f "$(e2e_prefs_dir)"/*
}

# The script's arguments.
e2e_args() {
  [ $# -ge 2 ] || { echo "usage: $0 app_dir work_dir"; exit 2; }
  E2E_ARG_APP=$1
  E2E_ARG_WORK=$2
}

# The simulator with a peer on the loopback: a first start (ended by SIGTERM)
# leaves the general preference file, in which address slot $1 is set to
# 127.0.0.1 on a free port; then a second start on another free port.
# Sets SIM_PORT and PEER_PORT and leaves the second start running.
e2e_start_with_udp_peer() {
  local slot=$1 work=$E2E_WORK
  local gen
  gen="$(e2e_prefs_dir)/Skyhold 7 Aviora.prf"
  e2e_log "first start, ended by SIGTERM"
  e2e_first_start run1
  kill -TERM "$E2E_PID"
  e2e_wait_exit
  [ "$E2E_STATUS" = 0 ] || e2e_fail "SIGTERM ended with status $E2E_STATUS"
  [ -s "$gen" ] || e2e_fail "no general preference file"

  # two free loopback ports: the simulator's and the peer's
  read -r SIM_PORT PEER_PORT < <("$PY" - <<'PYEOF'
import socket
a = socket.socket(socket.AF_INET, socket.SOCK_DGRAM); a.bind(("127.0.0.1", 0))
b = socket.socket(socket.AF_INET, socket.SOCK_DGRAM); b.bind(("127.0.0.1", 0))
print(a.getsockname()[1], b.getsockname()[1])
PYEOF
)

  # The slot in the file: 40 enable flags, then 40 address texts of 16 bytes,
  # then 40 port texts of 6 bytes; the texts are still the defaults.
  "$PY" - "$gen" "$PEER_PORT" "$slot" <<'PYEOF' || e2e_fail "could not set slot $slot in the preference file"
import struct, sys
path, port, slot = sys.argv[1], sys.argv[2].encode(), int(sys.argv[3])
data = bytearray(open(path, "rb").read())
block = (b"255.255.255.0" + b"\0" * 3) * 40
at = data.find(block)
assert at >= 160 and data.find(block, at + 1) < 0
ports = at + 640
assert data[ports:ports + 6] == b"49000\0"
struct.pack_into("<i", data, at - 160 + slot * 4, 1)
data[at + slot * 16:at + (slot + 1) * 16] = b"127.0.0.1".ljust(16, b"\0")
data[ports + slot * 6:ports + (slot + 1) * 6] = port.ljust(6, b"\0")
open(path, "wb").write(data)
PYEOF

  e2e_log "second start on port $SIM_PORT, slot $slot a peer on port $PEER_PORT"
  E2E_RUN=$work/run2
  rm -rf "$E2E_RUN"
  AVIORA_UDP_PORT=$SIM_PORT e2e_start
  e2e_wait_window
  e2e_wait_menu_bar
}
