#!/usr/bin/env bash
# End to end, a hostile peer against a whole running simulator (address
# slot 18 a python peer on 127.0.0.1, as in aviora_udp.sh):
#   1. single packets that once ended or held the program: a SOUN and an
#      OBJN of 499 characters naming bundled files, a VEHN with index byte
#      255 for slot 3 naming a bundled aircraft, an LSIT of a damaged
#      situation, MENU 4204 (the carrier), MENU 1806 (a
#      movie recording) and an ISET of "999.1.1.1" port "abcde";
#   2. floods at 10,000 datagrams a second, one label after the other:
#      VEHN alternating two aircraft, MENU 616/617, OBJN of "./"-varied
#      paths, SOUN likewise, ISET as above, MENU 1806, MENU 4204, LSIT of a
#      situation;
#   3. throughout, the SNAPs the simulator sends each frame keep coming: no
#      gap over 2 s between their arrivals as the system stamps them (a
#      crash's stand-still of 4 s, which the log tells of, is not the
#      floods' doing); the process lives and, once a first second of each
#      flood has loaded what they name, its resident size grows by less than
#      50 MB over the full floods;
#   4. SIGTERM in the middle of a last LSIT flood ends it normally within a
#      few seconds; no fatal alert, no movie, the failures of the peer's
#      commands logged, and the settings file's address slots as they were
#      before the floods (the peer's starts may change the start airport it
#      keeps; its ISETs change nothing).
# Each flood lasts AVIORA_FLOOD_SEC seconds (4 by default, which keeps the
# test command short and still spans more than 30 s; 10 when run by hand as
# the acceptance run asks).
# Arguments: app_dir work_dir.
source "$(dirname "$0")/lib/e2e_common.bash"
e2e_own_display "$@"
e2e_args "$@"

FLOOD_SEC=${AVIORA_FLOOD_SEC:-4}
# The address sanitizer keeps freed memory aside (256 MB by default) before
# it serves it again, which the resident size counts as growth: with a small
# quarantine the watch sees what the program itself keeps.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}quarantine_size_mb=4:thread_local_quarantine_size_kb=64"
e2e_prepare Aviora
# The floods name bundled aircraft, sounds and objects: the copy holds them
# as files of its own (hard links, a copy across file systems), never as
# links leading out of the program folder, which the simulator refuses
# before any loader is reached.
for d in Aircraft "Resources/sounds" "Custom Scenery"; do
  find "$E2E_APP/$d" -type l -print0 | while IFS= read -r -d '' l; do
    t=$(readlink -f "$l")
    rm -f "$l"
    ln "$t" "$l" 2>/dev/null || cp "$t" "$l"
  done
done
GEN="$(e2e_prefs_dir)/Skyhold 7 Aviora.prf"
e2e_start_with_udp_peer 18
cp "$GEN" "$E2E_WORK/settings_before.prf"

# A situation as the program writes one: the general block of the settings
# file (the aircraft kept relative to the program folder) and one empty
# snapshot; and one cut short.
SITS="$E2E_APP/Output/situations"
mkdir -p "$SITS"
"$PY" - "$GEN" "$E2E_APP/" "$SITS" <<'PYEOF' || e2e_fail "could not make the situations"
import os, sys
gen, app, sits = sys.argv[1], sys.argv[2].encode(), sys.argv[3]
data = bytearray(open(gen, "rb").read())
# the settings keep the aircraft relative to the program folder already;
# one an older start wrote whole is made relative as the program writes it
at = data.find(app + b"Aircraft")
if at >= 0:
    end = data.index(b"\0", at)
    rel = data[at + len(app):end]
    data[at:end] = rel + b"\0" * len(app)
assert data.find(b"Aircraft") >= 0, "no aircraft path in the settings file"
open(os.path.join(sits, "Flood.sit"), "wb").write(bytes(data) + b"\0" * 258)
open(os.path.join(sits, "Damaged.sit"), "wb").write(bytes(data)[:5000])
PYEOF

PYTHONPATH="$E2E_LIB" "$PY" - "$SIM_PORT" "$PEER_PORT" "$E2E_PID" "$E2E_APP" "$FLOOD_SEC" "$E2E_RUN/Error.out" <<'PYEOF' || e2e_fail "the floods went wrong"
import os, socket, struct, sys, threading, time
import e2e_udp
sim = ("127.0.0.1", int(sys.argv[1]))
pid, app, flood_sec = int(sys.argv[3]), sys.argv[4], float(sys.argv[5])
peer = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
peer.bind(("127.0.0.1", int(sys.argv[2])))
sender = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
sender.bind(("127.0.0.1", 0))
sender.setsockopt(socket.SOL_SOCKET, socket.SO_SNDBUF, 1 << 20)

def alive():
    return e2e_udp.alive(pid)

def rss_mb():
    for line in open("/proc/%d/status" % pid):
        if line.startswith("VmRSS:"):
            return int(line.split()[1]) / 1024.0
    return 0.0

# the SNAPs of each frame, timed by the system as they arrive (the socket's
# receive stamps, with room for minutes of SNAPs queued): a peer starved of
# processor time by the flood it sends reads them late, never at other
# times, so a gap is the program's own. They are read by a process of its
# own (a thread would wait for the flooding loop's interpreter lock), which
# also notes the crashes the log tells of, after which the flight stands
# still for 4 s by design (the peer's starts put the aircraft where it may
# crash).
import multiprocessing, queue
error_out = sys.argv[6]
CRASH = b"The aircraft crashed: the flight stands still"
snap_queue = multiprocessing.Queue()
SO_TIMESTAMPNS = getattr(socket, "SO_TIMESTAMPNS", 35)
SO_RCVBUFFORCE = getattr(socket, "SO_RCVBUFFORCE", 33)
peer.setsockopt(socket.SOL_SOCKET, SO_TIMESTAMPNS, 1)
try:
    peer.setsockopt(socket.SOL_SOCKET, SO_RCVBUFFORCE, 64 << 20)
except OSError:
    peer.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, 64 << 20)
# the system's stamps are wall-clock times; the watch below keeps monotonic ones
wall_minus_mono = time.time() - time.monotonic()
def receive(q):
    peer.settimeout(0.05)
    crashes = 0
    while True:
        try:
            d, anc, _, _ = peer.recvmsg(4096, socket.CMSG_SPACE(16))
            if d[:4] == b"SNAP":
                stamp = None
                for level, kind, data in anc:
                    if level == socket.SOL_SOCKET and kind == SO_TIMESTAMPNS and len(data) >= 16:
                        sec, nsec = struct.unpack("qq", data[:16])
                        stamp = sec + nsec * 1e-9 - wall_minus_mono
                q.put(("snap", stamp if stamp is not None else time.monotonic()))
        except socket.timeout:
            pass
        except OSError:
            break
        try:
            n = open(error_out, "rb").read().count(CRASH)
        except OSError:
            n = crashes
        for k in range(n - crashes):
            q.put(("crash", time.monotonic()))
        crashes = n
receiver = multiprocessing.get_context("fork").Process(target=receive, args=(snap_queue,), daemon=True)
receiver.start()
snap_times, crash_times = [], []
def take_snaps():
    while True:
        try:
            kind, t = snap_queue.get_nowait()
        except queue.Empty:
            return
        (snap_times if kind == "snap" else crash_times).append(t)

def rel_files(top, ext, n):
    found = []
    for root, dirs, files in os.walk(os.path.join(app, top)):
        dirs.sort()
        for f in sorted(files):
            if f.endswith(ext):
                found.append(os.path.relpath(os.path.join(root, f), app))
                if len(found) == n:
                    return found
    return found

def padded(rel, n=499):
    # "./" in front of the file's own name until the path has n characters
    head, name = os.path.split(rel)
    p = head + "/"
    while len(p) + 2 + len(name) <= n:
        p += "./"
    return p + "/" * (n - len(p) - len(name)) + name

def fixed(text, n):
    b = text.encode()[:n]
    return b + b"\0" * (n - len(b))

def soun(path):
    return b"SOUN\x12" + fixed(path, 500)
def objn(index, path):
    return b"OBJN\x12" + struct.pack(">i", index) + fixed(path, 500)
def vehn(slot, path, index=18):
    return b"VEHN" + bytes([index]) + struct.pack(">i", slot) + fixed(path, 150) + b"\0\0"
def iset(slot, ip, port):
    return b"ISET\x12" + struct.pack(">i", slot) + fixed(ip, 16) + fixed(port, 6) + b"\0\0" + struct.pack(">i", 1)
def menu(item):
    return b"MENU\x12" + str(item).encode()
def lsit(name):
    return b"LSIT\x12" + name.encode()

wav = rel_files("Resources/sounds", ".wav", 1)[0]
obj = rel_files("Custom Scenery", ".obj", 1)[0]
acfs = rel_files("Aircraft", ".acf", 2)
assert len(acfs) == 2, acfs

def send_all(packets):
    for p in packets:
        sender.sendto(p, sim)

def flood(label, make, seconds=None, until_gone=False):
    # 10,000 datagrams a second, paced in bursts of 100 every 10 ms
    seconds = flood_sec if seconds is None else seconds
    start = time.monotonic()
    n = 0
    while time.monotonic() - start < seconds and not (until_gone and not alive()):
        burst = [make(n + k) for k in range(100)]
        for p in burst:
            try:
                sender.sendto(p, sim)
            except OSError:
                pass
        n += 100
        ahead = start + n / 10000.0 - time.monotonic()
        if ahead > 0:
            time.sleep(ahead)
    assert until_gone or alive(), "the %s flood ended the program" % label
    print("%s: %d datagrams in %.1f s" % (label, n, time.monotonic() - start))

def wait_frames(seconds):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        time.sleep(0.1)
        take_snaps()

floods = [
    ("VEHN", lambda n: vehn(3, acfs[n % 2])),
    ("MENU 616/617", lambda n: menu(616 + n % 2)),
    ("OBJN", lambda n: objn(n % 200, "./" * (n % 200) + obj)),
    ("SOUN", lambda n: soun("./" * (n % 200) + wav)),
    ("ISET", lambda n: iset(n % 40, "999.1.1.1", "49001") if n % 2 else iset(n % 40, "127.0.0.1", "abcde")),
    ("MENU 1806", lambda n: menu(1806)),
    ("MENU 4204", lambda n: menu(4204)),
    ("LSIT", lambda n: lsit("Flood.sit")),
]

wait_frames(3)
assert snap_times, "no SNAP arrived"

print("single packets")
send_all([soun(padded(wav)), objn(1, padded(obj)), vehn(3, acfs[0], index=255), lsit("Damaged.sit"),
          menu(1806), iset(5, "999.1.1.1", "49001"), iset(6, "127.0.0.1", "abcde")])
wait_frames(4)
# the carrier start on its own, past the heavy commands' gap
send_all([menu(4204)])
wait_frames(3)
assert alive(), "a single packet ended the program"

def program_state():
    # what the program was doing when its frames stopped: its state and
    # processor time from the system, and each thread's stack where gdb is
    # installed (a stand-still of the program tells apart from a starved peer)
    import shutil, subprocess
    try:
        st = open("/proc/%d/stat" % pid).read().rsplit(")", 1)[1].split()
        print("program state %s, processor time %.2f s" % (st[0], (int(st[11]) + int(st[12])) / os.sysconf("SC_CLK_TCK")))
    except OSError:
        print("program gone")
    sys.stdout.flush()
    # and what its window shows
    if shutil.which("import"):
        shot = os.path.join(os.path.dirname(error_out), "frames_stopped.png")
        subprocess.run(["import", "-window", "root", shot], timeout=60)
        print("its window:", shot)
    if shutil.which("gdb"):
        subprocess.run(["gdb", "-p", str(pid), "-batch", "-ex", "thread apply all bt 20"],
                       stdout=sys.stdout, stderr=subprocess.STDOUT, timeout=60)
CRASH_STILL = 4.0
def caught_up(t1):
    # the reader, which the flood may starve, has read every SNAP up to t1:
    # one stamped later has come (so a stop of the frames at the end of a
    # span is a gap like any other)
    end = time.monotonic() + 120.0
    while time.monotonic() < end:
        take_snaps()
        if snap_times and max(snap_times) > t1:
            return
        time.sleep(0.1)
    print("SNAPs read: %d, the last %.1f s before the span's end" %
          (len(snap_times), t1 - max(snap_times) if snap_times else float("nan")))
    program_state()
    raise AssertionError("no frame came for 120 s")

def gaps_in(t0, t1):
    # (gap, whether a crash's stand-still falls in it)
    caught_up(t1)
    snap_times.sort()
    return [(b - a, any(a - 0.5 <= c <= b for c in crash_times))
            for a, b in zip(snap_times, snap_times[1:]) if t0 - 1.0 <= a < t1]

def longest_gap(t0, t1):
    # the longest gap but a crash's stand-still
    gaps = [g - (CRASH_STILL if crashed else 0.0) for g, crashed in gaps_in(t0, t1)]
    return max(gaps) if gaps else 99.0

# a first pass loads once what the floods make the program load (the
# other aircraft, the other planet, the situation); the watch that follows
# sees whether anything grows on without bound and that frames keep
# coming. The slowest command of the first pass, each come once, is printed
# beside the watch's gaps: what one heavy command costs on this machine
def settle():
    # frames come again after the last heavy command, and the next is due
    end = time.monotonic() + 30.0
    while time.monotonic() < end and not (snap_times and snap_times[-1] > time.monotonic() - 0.3):
        time.sleep(0.05)
        take_snaps()
    wait_frames(2.5)

# which planet a flood of both planets' commands leaves depends on which of
# them the program admitted last; the carrier's flood that follows finds no
# carrier on Mars and says so in a message that waits for its answer, so
# each planets' flood ends with the home planet's command alone
def back_to_earth(label):
    if label == "MENU 616/617":
        wait_frames(0.5)
        send_all([menu(616)])
        wait_frames(1.0)

first_from = time.monotonic()
for label, make in floods:
    # both aircraft and both planets: the first admitted command of a flood
    # is its first packet
    for shift in ((0, 1) if label in ("VEHN", "MENU 616/617") else (0,)):
        flood(label, lambda n, make=make, shift=shift: make(n + shift), 1.0)
        back_to_earth(label)
        if label in ("VEHN", "MENU 616/617", "MENU 4204", "LSIT"):
            settle()
watch_from = time.monotonic()
one_command = longest_gap(first_from, watch_from)
rss0 = rss_mb()
spans = []
for label, make in floods:
    t0 = time.monotonic()
    flood(label, make)
    back_to_earth(label)
    spans.append((label, t0, time.monotonic()))
wait_frames(2)
rss1 = rss_mb()
watched = time.monotonic() - watch_from
worst = longest_gap(watch_from, time.monotonic())
print("first pass: longest gap %.2f s; per flood: %s" %
      (one_command, ", ".join("%s %.2f s" % (label, longest_gap(t0, t1)) for label, t0, t1 in spans)))
print("watched %.1f s: %d frames, longest gap %.2f s (crashes' stand-stills of %.0f s taken off: %d), resident %.1f -> %.1f MB" %
      (watched, sum(1 for t in snap_times if t >= watch_from), worst, CRASH_STILL,
       sum(1 for g, crashed in gaps_in(watch_from, time.monotonic()) if crashed), rss0, rss1))
assert watched >= 30.0, "the floods spanned only %.1f s" % watched
allowed = 2.0
if worst > allowed:
    program_state()
assert worst <= allowed, "no frame for %.2f s (in the first pass, one command alone held them %.2f s)" % (worst, one_command)
assert rss1 - rss0 < 50.0, "the resident size grew by %.1f MB" % (rss1 - rss0)

# SIGTERM in the middle of a flood of situations
t = threading.Thread(target=flood, args=("LSIT until SIGTERM", lambda n: lsit("Flood.sit"), 12.0, True))
t.start()
time.sleep(2.0)
termed = time.monotonic()
os.kill(pid, 15)
while alive() and time.monotonic() - termed < 10.0:
    time.sleep(0.1)
took = time.monotonic() - termed
receiver.terminate()
t.join()
assert not alive(), "SIGTERM did not end the program within 10 s"
print("SIGTERM ended it in %.1f s" % took)
assert took < 5.0, "SIGTERM took %.1f s" % took
PYEOF

e2e_wait_exit
[ "$E2E_STATUS" = 0 ] || e2e_fail "SIGTERM ended it with status $E2E_STATUS"
e2e_check_clean_log
# The address slots as they were: the peer's starts may move the start
# airport the file keeps, but no ISET reaches the addresses, ports and
# enable flags saved with it.
"$PY" - "$E2E_WORK/settings_before.prf" "$GEN" <<'PYEOF' || e2e_fail "the settings file's address slots changed"
import sys
before, after = (open(p, "rb").read() for p in sys.argv[1:3])
assert len(before) == len(after), "the file's size changed"
block = (b"255.255.255.0" + b"\0" * 3)
start = before.find(block) - 160
assert start > 0
def slots(data):
    # 40 enable flags, then 40 address texts of 16 bytes and 40 port texts
    # of 6, each read up to its end
    texts = lambda at, size: [data[at + k * size:at + (k + 1) * size].split(b"\0")[0] for k in range(40)]
    return data[start:start + 160], texts(start + 160, 16), texts(start + 800, 6)
assert slots(before) == slots(after), "the address slots changed"
changed = sum(1 for a, b in zip(before, after) if a != b)
print("address slots unchanged; %d other bytes changed by the peer's starts" % changed)
PYEOF
[ -z "$(find "$E2E_APP" "$E2E_RUN" -name '*.mov' -newer "$E2E_WORK/settings_before.prf")" ] ||
  e2e_fail "a peer started a movie recording"
# (Whether the carrier start finds a ship depends on where the ships sail
# when it comes; its failure logged and never asked of the user is the
# commands test's case.)
# the floods reached the loaders: nothing they named was refused as lying
# outside the program folder
! grep -q "outside the program folder" "$E2E_RUN/Error.out" ||
  e2e_fail "a bundled file the floods named was refused as outside the program folder"
grep -q "^A request from the network: .*Damaged.sit" "$E2E_RUN/Error.out" ||
  e2e_fail "the damaged situation was not logged"
"$PY" "$E2E_LIB/e2e_udp.py" "$E2E_RUN/Error.out" some "out of range" "rate limited" refused ||
  e2e_fail "the hostile datagrams were not counted as such"
e2e_log "passed"
