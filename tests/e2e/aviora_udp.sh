#!/usr/bin/env bash
# End to end, the UDP network of a whole running simulator:
#   1. a first start leaves the general preference file, in which address
#      slot 18 (an instructor station) is then set to a python peer on
#      127.0.0.1;
#   2. started on the port AVIORA_UDP_PORT gives, the simulator sends the
#      peer its "SNAP" packets;
#   3. a 3-byte and a 3000-byte datagram, a "DSEL" of 300 rows and a "PMAP"
#      for aircraft 99 from the peer, and a "QUIT" from a stranger
#      (127.0.0.2), leave it flying, each counted in "Error.out";
#   4. the peer's "QUIT" comes back to it once and ends the program
#      normally.
# Arguments: app_dir work_dir.
source "$(dirname "$0")/lib/e2e_common.bash"
e2e_own_display "$@"
e2e_args "$@"

e2e_prepare Aviora
e2e_start_with_udp_peer 18

PYTHONPATH="$E2E_LIB" "$PY" - "$SIM_PORT" "$PEER_PORT" "$E2E_PID" <<'PYEOF' || e2e_fail "the peer's exchange went wrong"
import os, socket, struct, sys, time
import e2e_udp
sim = ("127.0.0.1", int(sys.argv[1]))
pid = int(sys.argv[3])
peer = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
peer.bind(("127.0.0.1", int(sys.argv[2])))
stranger = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
stranger.bind(("127.0.0.2", 0))

def alive():
    return e2e_udp.alive(pid)

def wait_for(label, seconds):
    peer.settimeout(0.5)
    end = time.time() + seconds
    got = []
    while time.time() < end:
        try:
            d = peer.recv(4096)
        except socket.timeout:
            continue
        if d[:4] == label:
            got.append(d)
    return got

snaps = wait_for(b"SNAP", 8)
assert snaps, "no SNAP arrived"
assert all(len(d) == 265 and d[4] == 18 for d in snaps), "SNAPs not 260 bytes through slot 18"
print("SNAPs:", len(snaps))

peer.sendto(b"DAT", sim)
peer.sendto(b"MESS\x12" + b"x" * 2995, sim)
peer.sendto(b"DSEL\x12" + b"".join(struct.pack(">i", 1) for _ in range(300)), sim)
peer.sendto(b"PMAP\x12" + b"5000000" b"5000000" b"000" b"001000" b"00100" b"99", sim)
stranger.sendto(b"QUIT\x12", sim)
time.sleep(3)
assert alive(), "the bad datagrams ended the program"

peer.sendto(b"QUIT\x12", sim)
quits = wait_for(b"QUIT", 4)
assert len(quits) == 1 and quits[0] == b"QUIT\x12", "QUIT came back %d times" % len(quits)
PYEOF

e2e_wait_exit
[ "$E2E_STATUS" = 0 ] || e2e_fail "the peer's QUIT ended it with status $E2E_STATUS"
e2e_check_clean_log
"$PY" "$E2E_LIB/e2e_udp.py" "$E2E_RUN/Error.out" exactly short=1 oversized=1 "out of range=2" "unknown sender=1" ||
  e2e_fail "the bad datagrams were not counted as such"
e2e_log "passed"
