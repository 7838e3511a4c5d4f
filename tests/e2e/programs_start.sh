#!/usr/bin/env bash
# Each of the four programs starts in its program folder and ends normally.
set -euo pipefail
app=$1; work=$2
mkdir -p "$work"; cd "$work"
for p in Aviora Geoforge Preflighter Profilor; do
  timeout 60 "$app/$p" || { echo "$p exited with $?"; exit 1; }
done
