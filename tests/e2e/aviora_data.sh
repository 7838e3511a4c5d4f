#!/usr/bin/env bash
# End to end, the data rows of a whole running simulator:
#   1. a first start leaves the general preference file, in which address
#      slot 20 (data output) is then set to a python peer on 127.0.0.1;
#   2. started on the port AVIORA_UDP_PORT gives, the simulator takes the
#      peer's "DSEL" of rows 0 ... 112 and 150;
#   3. the "DATA" datagrams it then sends carry at most 77 rows each, all of
#      rows 0 ... 112 between them, never row 150, and only finite values;
#   4. it keeps flying without a fatal alert and ends on SIGTERM;
#   5. the saved aircraft (the default airliner) cut to half its length: at
#      the next start its message names it and waits for an answer, with
#      the start (and the network) held behind it; still up 8 s later, it
#      is answered by a click on its button, no key pressed, and the start
#      then finishes: the port opens and the data rows go out again;
#   6. at SIGTERM the logbook cannot be saved (a folder holds its name): the
#      message saying so stands in the window until it is answered, and
#      the program then ends normally.
# Arguments: app_dir work_dir.
source "$(dirname "$0")/lib/e2e_common.bash"
e2e_own_display "$@"
e2e_args "$@"

e2e_prepare Aviora
e2e_start_with_udp_peer 20

"$PY" - "$SIM_PORT" "$PEER_PORT" "$E2E_PID" <<'PYEOF' || e2e_fail "the data rows went wrong"
import math, os, socket, struct, sys, time
sim = ("127.0.0.1", int(sys.argv[1]))
pid = int(sys.argv[3])
peer = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
peer.bind(("127.0.0.1", int(sys.argv[2])))
peer.settimeout(0.5)

rows = list(range(113)) + [150]
peer.sendto(b"DSEL\x14" + b"".join(struct.pack(">i", r) for r in rows), sim)

seen, datagrams, end = set(), 0, time.time() + 10
while time.time() < end and len(seen) < 113:
    try:
        d = peer.recv(4096)
    except socket.timeout:
        continue
    if d[:4] != b"DATA":
        continue
    body = d[5:]
    assert len(body) % 36 == 0, "DATA of %d bytes" % len(d)
    n = len(body) // 36
    assert 1 <= n <= 77, "a DATA datagram of %d rows" % n
    for k in range(n):
        rec = struct.unpack(">i8f", body[36 * k:36 * k + 36])
        assert 0 <= rec[0] <= 112, "row %d sent" % rec[0]
        assert all(math.isfinite(v) for v in rec[1:]), "row %d: %r" % (rec[0], rec[1:])
        seen.add(rec[0])
    datagrams += 1
assert seen == set(range(113)), "rows missing: %r" % sorted(set(range(113)) - seen)
print("DATA datagrams:", datagrams)
os.kill(pid, 0)
PYEOF

kill -TERM "$E2E_PID"
e2e_wait_exit
[ "$E2E_STATUS" = 0 ] || e2e_fail "SIGTERM ended with status $E2E_STATUS"
e2e_check_clean_log

e2e_log "the saved aircraft cut to half"
acf="$E2E_APP/Aircraft/Heavy Metal/B747-400 United/United-Air.acf"
whole=$(readlink -f "$acf")
rm -f "$acf"
head -c $(($(stat -c %s "$whole") / 2)) "$whole" >"$acf"
E2E_RUN=$E2E_WORK/run3
rm -rf "$E2E_RUN"
AVIORA_UDP_PORT=$SIM_PORT e2e_start
e2e_wait_window
button=""
for _ in $(seq 1 240); do
  kill -0 "$E2E_PID" 2>/dev/null || e2e_fail "the damaged aircraft ended the start"
  if grep -q "Will load your plane" "$E2E_RUN/Aviora.out" 2>/dev/null; then
    e2e_shot "$E2E_RUN/message.png"
    button=$("$PY" "$E2E_LIB/e2e_regions.py" "$E2E_RUN/message.png" alert_button)
    # taken once two shots agree: a shot may catch the box while it is drawn
    if [ -n "$button" ]; then
      sleep 0.5
      e2e_shot "$E2E_RUN/message.png"
      [ "$("$PY" "$E2E_LIB/e2e_regions.py" "$E2E_RUN/message.png" alert_button)" = "$button" ] && break
      button=""
    fi
  fi
  sleep 0.5
done
[ -n "$button" ] || e2e_fail "no message for the damaged aircraft"
sleep 8
e2e_shot "$E2E_RUN/message.png"
[ "$("$PY" "$E2E_LIB/e2e_regions.py" "$E2E_RUN/message.png" alert_button)" = "$button" ] ||
  e2e_fail "the message went away unanswered"
"$PY" - "$SIM_PORT" <<'PYEOF' || e2e_fail "the network opened before the message was answered"
import socket, sys
socket.socket(socket.AF_INET, socket.SOCK_DGRAM).bind(("127.0.0.1", int(sys.argv[1])))
PYEOF
read -r bx by <<<"$button"
xdotool mousemove --window "$E2E_WIN" "$bx" "$by" click 1

"$PY" - "$SIM_PORT" "$PEER_PORT" <<'PYEOF' || e2e_fail "no data rows after the message was answered"
import socket, struct, sys, time
sim = ("127.0.0.1", int(sys.argv[1]))
peer = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
peer.bind(("127.0.0.1", int(sys.argv[2])))
peer.settimeout(0.5)
# asked again until the port is open: a request before it is lost
end, got = time.time() + 120, 0
while time.time() < end and got < 3:
    peer.sendto(b"DSEL\x14" + struct.pack(">i", 3), sim)
    try:
        d = peer.recv(4096)
    except socket.timeout:
        continue
    got += d[:4] == b"DATA"
assert got == 3, "%d DATA datagrams" % got
PYEOF
grep -q "Will init flight 0." "$E2E_RUN/Aviora.out" || e2e_fail "the start did not finish"

e2e_log "the logbook cannot be saved at the end"
logbook="$E2E_APP/Output/logbooks/Aviora Pilot.txt"
rm -f "$logbook"
mkdir -p "$logbook"
kill -TERM "$E2E_PID"
button=""
for _ in $(seq 1 120); do
  kill -0 "$E2E_PID" 2>/dev/null || e2e_fail "the program ended without showing that the logbook was not saved"
  e2e_shot "$E2E_RUN/unsaved.png"
  button=$("$PY" "$E2E_LIB/e2e_regions.py" "$E2E_RUN/unsaved.png" alert_button)
  [ -z "$button" ] || break
  sleep 0.5
done
[ -n "$button" ] || e2e_fail "no message for the logbook that was not saved"
sleep 5
e2e_shot "$E2E_RUN/unsaved.png"
[ "$("$PY" "$E2E_LIB/e2e_regions.py" "$E2E_RUN/unsaved.png" alert_button)" = "$button" ] ||
  e2e_fail "the message went away unanswered"
read -r bx by <<<"$button"
# the pointer may still rest on the button of an earlier message there
xdotool mousemove --window "$E2E_WIN" "$bx" "$by" click 1
e2e_wait_exit
[ "$E2E_STATUS" = 0 ] || e2e_fail "SIGTERM ended with status $E2E_STATUS"
grep -q "While ending: .*Aviora Pilot.txt" "$E2E_RUN/Error.out" || e2e_fail "the unsaved logbook is not in Error.out"
e2e_check_clean_log
e2e_log "passed"
