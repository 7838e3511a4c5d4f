#!/usr/bin/env bash
# scripts/throughput.sh on made-up timings: the processors that kept pace are
# N times the work's time alone over the N copies' time together, rounded,
# between 1 and N (at most 64), the better of the tries; a bad count is
# refused. One real probe checks only that it prints a count in range.
set -uo pipefail
script=$(cd "$(dirname "$0")/../.." && pwd)/scripts/throughput.sh
fail=0

# case name | processors asked | tries ("alone together;...") | expected
cases=(
  "every copy at full pace|8|100 100|8"
  "a host lending three of eight|8|100 267|3"
  "the better of two tries counts|8|100 400;100 200|4"
  "a busy try does not lower a good one|4|100 100;100 900|4"
  "fewer than one still runs one job|2|100 1000|1"
  "faster together is still N|4|100 50|4"
  "a broken timing changes nothing|6|0 100|6"
  "more than 64 asked probes 64|100|100 100|64"
)
for c in "${cases[@]}"; do
  IFS='|' read -r name n tries want <<<"$c"
  got=$(AVIORA_PROBE_TIMES="$tries" bash "$script" "$n")
  if [[ $got != "$want" ]]; then
    echo "FAIL: $name: got '$got', want $want"
    fail=1
  fi
done
for bad in 0 -2 two; do
  if bash "$script" "$bad" >/dev/null 2>&1; then
    echo "FAIL: '$bad' processors accepted"
    fail=1
  fi
done
got=$(bash "$script" 2)
if [[ ! $got =~ ^[12]$ ]]; then
  echo "FAIL: a real probe of 2 printed '$got'"
  fail=1
fi
exit $fail
