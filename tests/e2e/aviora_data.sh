#!/usr/bin/env bash
# End to end, the data rows of a whole running simulator:
#   1. a first start leaves the general preference file, in which address
#      slot 20 (data output) is then set to a python peer on 127.0.0.1;
#   2. started on the port AVIORA_UDP_PORT gives, the simulator takes the
#      peer's "DSEL" of rows 0 ... 112 and 150;
#   3. the "DATA" datagrams it then sends carry at most 77 rows each, all of
#      rows 0 ... 112 between them, never row 150, and only finite values;
#   4. it keeps flying without a fatal alert and ends on SIGTERM.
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
e2e_log "passed"
