#!/usr/bin/env bash
# Where the last test run's time went, from ctest's log of it: the processor
# time of each test program (all its ctest entries summed, as
# tests/support/run_timed.sh reports them), the wall time ctest measured, and
# the ten slowest single cases (gtest's own figures, or ctest's for a script).
# With --ran, also what the run was given: its entries' times summed against
# the wall time it took (how many ran at once on average, how many
# processors their processor time kept busy) beside the jobs it ran.
# Usage: scripts/test_times.sh [build folder, default build-test]
#                              [--ran <wall seconds> <jobs>]
set -euo pipefail
cd "$(dirname "$0")/.."
LOG=${1:-build-test}/Testing/Temporary/LastTest.log
shift || true
[ -f "$LOG" ] || { echo "no test log at $LOG: run ./test.sh first" >&2; exit 1; }
exec python3 - "$LOG" "$@" <<'PY'
import re, sys, collections

log = open(sys.argv[1], encoding="utf-8", errors="replace").read()
ran = None
if len(sys.argv) == 5 and sys.argv[2] == "--ran":
    ran = (float(sys.argv[3]), sys.argv[4])
elif len(sys.argv) > 2:
    sys.exit("usage: test_times.sh [build folder] [--ran <wall seconds> <jobs>]")
entries = re.split(r"(?m)^(?=\d+/\d+ Testing: )", log)
cpu = collections.Counter()
wall = collections.Counter()
count = collections.Counter()
cases = []
for e in entries:
    m = re.search(r"\d+/\d+ Testing: (\S+)", e)
    if not m:
        continue
    name = m.group(1)
    cmd = re.search(r'^Command: (.*)$', e, re.M)
    prog = name
    if cmd:
        # the test program: the first word of the command naming a file of
        # the build (the timing wrapper and bash stand before it)
        words = re.findall(r'"([^"]*)"', cmd.group(1))
        for w in words:
            base = w.rsplit("/", 1)[-1]
            if base.startswith(("test_", "fuzz_")) or base.endswith(".sh") and "run_timed" not in base:
                prog = base
                break
        if prog.endswith(".sh"):
            prog = "e2e scripts" if "/e2e/" in cmd.group(1) else prog
        if "run_fuzz.sh" in cmd.group(1):
            prog = "fuzz targets"
    t = re.search(r"Test time =\s*([\d.]+) sec", e)
    w = float(t.group(1)) if t else 0.0
    c = re.search(r"^\[cpu\] ([\d.]+) s", e, re.M)
    cpu[prog] += float(c.group(1)) if c else 0.0
    wall[prog] += w
    count[prog] += 1
    ok = re.findall(r"^\[\s+(?:OK|FAILED)\s+\] (\S+) \((\d+) ms\)", e, re.M)
    if ok and len(ok) > 1:
        cases += [(int(ms) / 1000.0, case) for case, ms in ok]
    else:
        cases.append((w, name))

print("%-28s %8s %10s %10s" % ("program", "entries", "cpu s", "wall s"))
for prog, _ in sorted(cpu.items(), key=lambda kv: -max(kv[1], wall[kv[0]])):
    print("%-28s %8d %10.0f %10.0f" % (prog, count[prog], cpu[prog], wall[prog]))
print("%-28s %8d %10.0f %10.0f" % ("all", sum(count.values()), sum(cpu.values()), sum(wall.values())))
if ran and ran[0] > 0:
    n, tw, tc = sum(count.values()), sum(wall.values()), sum(cpu.values())
    print("the run: %d entries in %.0f s at -j %s: their times sum to %.0f s "
          "(%.1f at once on average), their processor time to %.0f s "
          "(%.1f processors kept busy)" % (n, ran[0], ran[1], tw, tw / ran[0],
                                           tc, tc / ran[0]))
print()
print("ten slowest cases (wall s)")
for w, name in sorted(cases, reverse=True)[:10]:
    print("%8.1f  %s" % (w, name))
PY
