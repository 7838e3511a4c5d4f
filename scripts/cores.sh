#!/usr/bin/env bash
# Prints how many cores this process may keep busy: the ones the scheduler
# lets it run on (nproc), or fewer where a control group's CPU quota allows
# less time than that (a container given "2 CPUs" on a larger host still
# sees every core in nproc). A quota of 1.5 cores counts as 2.
# AVIORA_PROC_CGROUP and AVIORA_CGROUP_FS stand in for /proc/self/cgroup and
# /sys/fs/cgroup (for the script's own test).
set -euo pipefail
n=$(nproc)
proc=${AVIORA_PROC_CGROUP:-/proc/self/cgroup}
fs=${AVIORA_CGROUP_FS:-/sys/fs/cgroup}

# The quota as whole cores, rounded up, from a quota and a period in the
# same unit; nothing when there is no limit.
quota_cores() {
  local q=$1 p=$2
  [[ $q =~ ^[0-9]+$ && $p =~ ^[1-9][0-9]*$ && $q -gt 0 ]] || return 0
  echo $(( (q + p - 1) / p ))
}

# The smallest quota from the group's folder up to the hierarchy's top.
limit_in() {
  local top=$1 rel=$2 kind=$3 best= c dir
  while :; do
    dir="$top${rel:+/$rel}"
    c=
    if [[ $kind == v2 && -r $dir/cpu.max ]]; then
      c=$(q= p=; read -r q p < "$dir/cpu.max" || true; quota_cores "$q" "$p")
    elif [[ $kind == v1 && -r $dir/cpu.cfs_quota_us && -r $dir/cpu.cfs_period_us ]]; then
      c=$(quota_cores "$(cat "$dir/cpu.cfs_quota_us" || true)" "$(cat "$dir/cpu.cfs_period_us" || true)")
    fi
    if [[ -n $c ]] && { [[ -z $best ]] || (( c < best )); }; then best=$c; fi
    [[ -z $rel ]] && break
    if [[ $rel == */* ]]; then rel=${rel%/*}; else rel=; fi
  done
  echo "$best"
}

limit=
if [[ -r $proc ]]; then
  while IFS=: read -r _ ctrls path; do
    path=${path#/}
    c=
    if [[ -z $ctrls ]]; then
      # the unified hierarchy: mounted at the top, or beside the v1 ones
      for top in "$fs" "$fs/unified"; do
        [[ -d $top ]] || continue
        c=$(limit_in "$top" "$path" v2)
        [[ -n $c ]] && break
      done
    elif [[ ,$ctrls, == *,cpu,* ]]; then
      for top in "$fs/cpu" "$fs/cpu,cpuacct" "$fs/cpuacct,cpu"; do
        [[ -d $top ]] || continue
        c=$(limit_in "$top" "$path" v1)
        [[ -n $c ]] && break
      done
    fi
    if [[ -n $c ]] && { [[ -z $limit ]] || (( c < limit )); }; then limit=$c; fi
  done < "$proc"
fi
if [[ -n $limit ]] && (( limit < n )); then n=$limit; fi
(( n < 1 )) && n=1
echo "$n"
