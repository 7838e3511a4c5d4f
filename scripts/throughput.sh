#!/usr/bin/env bash
# Prints how many processors this machine really keeps running side by side,
# out of N (the argument; default nproc): a virtual machine can list more
# processors than its host lends it, and a host can be busy with others'
# work, which neither nproc nor a CPU quota shows. The script times a fixed
# piece of work alone, then N copies of it started at once: if the N take k
# times as long as the one, about N / k processors kept pace. The result is
# between 1 and N, rounded to the nearest, and the best of three tries counts, so
# that a moment's noise lowers it as little as possible.
# AVIORA_PROBE_TIMES="alone together; alone together" stands in for the
# measured times of the tries, in any one unit (for the script's own test).
set -euo pipefail
n=${1:-$(nproc)}
[[ $n =~ ^[1-9][0-9]*$ ]] || { echo "usage: $0 [processors]" >&2; exit 2; }
# more copies than this would take longer to start than to run
(( n > 64 )) && n=64

# about a quarter of a second of one processor's time, in one process
work() {
  awk 'BEGIN { for (i = 0; i < 10000000; i++) s += i }'
}

# nanoseconds the work took
timed() {
  local t0
  t0=$(date +%s%N)
  work
  echo $(( $(date +%s%N) - t0 ))
}

# one try: the time of the work alone, then of N copies of it at once, from
# the first copy's start to the last one's end
measure() {
  local i t0
  timed >/dev/null  # the shell's pages in and the processor awake
  echo -n "$(timed) "
  t0=$(date +%s%N)
  for (( i = 0; i < n; i++ )); do work & done
  wait
  echo $(( $(date +%s%N) - t0 ))
}

# processors that kept pace in one try, from "alone together"
kept() {
  awk -v n="$n" '{
    if ($1 <= 0 || $2 <= 0) { print n; exit }
    r = int(n * $1 / $2 + 0.5)
    if (r > n) r = n
    if (r < 1) r = 1
    print r
  }' <<<"$1"
}

if [[ -n ${AVIORA_PROBE_TIMES:-} ]]; then
  IFS=';' read -r -a tries <<<"$AVIORA_PROBE_TIMES"
else
  tries=("$(measure)" "$(measure)" "$(measure)")
fi
best=1
for t in "${tries[@]}"; do
  c=$(kept "$t")
  (( c > best )) && best=$c
done
echo "$best"
