#!/usr/bin/env bash
# scripts/cores.sh against made-up control group trees: each case writes a
# /proc/self/cgroup and the quota files, and expects the quota's cores
# (rounded up) where they are fewer than nproc, nproc otherwise.
set -uo pipefail
script=$(cd "$(dirname "$0")/../.." && pwd)/scripts/cores.sh
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
n=$(nproc)
fail=0

# case name | /proc/self/cgroup lines | files (path=content;...) | cores by quota ("" = none)
cases=(
  "v2 two cores at the top|0::/|cpu.max=200000 100000|2"
  "v2 no limit|0::/|cpu.max=max 100000|"
  "v2 one and a half cores counts as two|0::/job|job/cpu.max=150000 100000|2"
  "v2 the parent's limit is the smaller|0::/a/b|a/cpu.max=100000 100000;a/b/cpu.max=400000 100000|1"
  "v2 beside v1 under unified|0::/|unified/cpu.max=300000 100000|3"
  "v1 cpu,cpuacct quota|4:cpu,cpuacct:/ci|cpu,cpuacct/ci/cpu.cfs_quota_us=200000;cpu,cpuacct/ci/cpu.cfs_period_us=100000|2"
  "v1 no quota (-1)|1:cpu:/|cpu/cpu.cfs_quota_us=-1;cpu/cpu.cfs_period_us=100000|"
  "v1 cpuset only, no cpu line|3:cpuset:/|cpu/cpu.cfs_quota_us=100000;cpu/cpu.cfs_period_us=100000|"
  "damaged files are no limit|0::/|cpu.max=lots zero|"
  "an empty quota file is no limit|0::/a|a/cpu.max=;cpu.max=300000 100000|3"
  "a quota above nproc changes nothing|0::/|cpu.max=100000000 100000|"
)
for c in "${cases[@]}"; do
  IFS='|' read -r name lines files quota <<< "$c"
  root="$tmp/$RANDOM$RANDOM"
  mkdir -p "$root/fs"
  printf '%s\n' "$lines" > "$root/proc"
  IFS=';' read -ra fl <<< "$files"
  for f in "${fl[@]}"; do
    mkdir -p "$root/fs/$(dirname "${f%%=*}")"
    if [[ -n ${f#*=} ]]; then printf '%s\n' "${f#*=}" > "$root/fs/${f%%=*}"; else : > "$root/fs/${f%%=*}"; fi
  done
  want=$n
  if [[ -n $quota ]] && (( quota < n )); then want=$quota; fi
  got=$(AVIORA_PROC_CGROUP="$root/proc" AVIORA_CGROUP_FS="$root/fs" bash "$script")
  if [[ $got != "$want" ]]; then
    echo "FAIL: $name: got '$got', want $want"
    fail=1
  fi
done
# this machine's own answer is a count between 1 and nproc
own=$(bash "$script")
if ! [[ $own =~ ^[0-9]+$ ]] || (( own < 1 || own > n )); then echo "FAIL: own count '$own'"; fail=1; fi
exit $fail
