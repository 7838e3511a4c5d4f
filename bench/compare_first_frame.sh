#!/usr/bin/env bash
# Runs the first flight's benchmark (bench_first_frame, BM_FirstFlight) of two
# release builds in turn - base, change, base, change ... - on two pinned
# processors under Mesa's software renderer with one raster thread, in a
# 1024 x 768 virtual screen, and prints each figure's median for both and
# the change's ratio to the base. Taking them in turn in one run keeps the
# ratio fair when the machine's load drifts.
#
# usage: bench/compare_first_frame.sh BASE_BUILD CHANGE_BUILD [ROUNDS] [CPUS]
#   BASE_BUILD, CHANGE_BUILD  build folders holding bench/bench_first_frame
#   ROUNDS                    runs of each build (default 3); each run is
#                             the benchmark's own three starts
#   CPUS                      the processors to pin to (default 0,1)
# The raw JSON of every run is kept in a temporary folder named at the end.
set -euo pipefail
[[ $# -ge 2 ]] || { sed -n '2,14p' "$0" >&2; exit 2; }
base=$1 change=$2 rounds=${3:-3} cpus=${4:-0,1}
[[ $rounds =~ ^[1-9][0-9]*$ ]] || { echo "ROUNDS must be a whole number above 0" >&2; exit 2; }
for b in "$base" "$change"; do
  [[ -x $b/bench/bench_first_frame ]] || { echo "no bench/bench_first_frame in $b" >&2; exit 2; }
done
out=$(mktemp -d /tmp/compare_first_frame.XXXXXX)

one_run() {  # build label round
  local dir=$1 label=$2 r=$3
  (cd "$dir" && LIBGL_ALWAYS_SOFTWARE=1 LP_NUM_THREADS=1 ALSOFT_DRIVERS=null \
    DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent \
    taskset -c "$cpus" xvfb-run -a -s "-screen 0 1024x768x24" \
    ./bench/bench_first_frame --benchmark_filter='^BM_FirstFlight' --benchmark_format=json \
    >"$out/$label.$r.json" 2>"$out/$label.$r.err") ||
    echo "run $r of $label failed (see $out/$label.$r.err)" >&2
}

echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
for (( r = 1; r <= rounds; r++ )); do
  one_run "$base" base "$r"
  one_run "$change" change "$r"
done
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"

python3 - "$out" "$rounds" <<'EOF'
import json, statistics, sys
out, rounds = sys.argv[1], int(sys.argv[2])
skip = {"name", "run_name", "run_type", "repetitions", "repetition_index", "threads", "iterations",
        "family_index", "per_family_instance_index", "time_unit", "real_time", "cpu_time"}
def figures(label):
    runs = []
    for r in range(1, rounds + 1):
        try:
            with open(f"{out}/{label}.{r}.json") as f:
                b = json.load(f)["benchmarks"][0]
        except (OSError, ValueError, KeyError, IndexError):
            continue
        if b.get("error_occurred"):
            continue
        runs.append({k: v for k, v in b.items() if k not in skip and isinstance(v, (int, float))})
    return runs
base, change = figures("base"), figures("change")
print(f"runs counted: base {len(base)}, change {len(change)} (of {rounds} each)")
names = sorted(set().union(*base, *change)) if base or change else []
print(f"{'figure':<22}{'base':>12}{'change':>12}{'ratio':>9}")
for n in names:
    b = [x[n] for x in base if n in x]
    c = [x[n] for x in change if n in x]
    mb = statistics.median(b) if b else None
    mc = statistics.median(c) if c else None
    ratio = f"{mc / mb:9.3f}" if mb and mc is not None else f"{'-':>9}"
    fb = f"{mb:12.3f}" if mb is not None else f"{'-':>12}"
    fc = f"{mc:12.3f}" if mc is not None else f"{'-':>12}"
    print(f"{n:<22}{fb}{fc}{ratio}")
EOF
echo "raw runs: $out"
