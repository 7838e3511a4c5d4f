#!/usr/bin/env bash
# Runs one fuzz target briefly: first over the crash inputs kept in
# fuzz/regressions/<target>/, then fuzzing for a few seconds from its seeds
# (fuzz/corpus/<target>/ and the bundled files its source names).
# Arguments: binary app_dir work_dir seconds source_dir [seed globs...]
# (globs relative to the program folder). Exit 77 (skipped) when the fuzz
# build is not there.
set -euo pipefail
bin=$1 app=$2 work=$3 secs=$4 src=$5
shift 5
name=$(basename "$bin")
if [ ! -x "$bin" ]; then
  echo "no fuzz build at $bin (./test.sh makes it); skipped"
  exit 77
fi
rm -rf "$work"
mkdir -p "$work/corpus" "$work/seeds" "$work/made"
cd "$work"
shopt -s nullglob
# hand-made seeds kept beside the sources, then the bundled files named
for f in "$src/fuzz/corpus/$name"/*; do
  [ -f "$f" ] && cp "$f" "seeds/hand_$(basename "$f")"
done
for g in "$@"; do
  for f in "$app"/$g; do
    [ -f "$f" ] && cp "$f" "seeds/$(echo "${f#$app/}" | tr '/ ' '__')"
  done
done
export AVIORA_FUZZ_SEED_DIR="$work/made"
# the program folder, for the targets that load bundled files it holds
export AVIORA_FUZZ_APP_DIR="$app"
export ASAN_OPTIONS="detect_leaks=0:${ASAN_OPTIONS:-}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
kept=("$src/fuzz/regressions/$name"/*)
if [ ${#kept[@]} -gt 0 ]; then
  "$bin" "${kept[@]}"
fi
exec "$bin" -max_total_time="$secs" -timeout=20 -rss_limit_mb=4096 -max_len=65536 \
  -print_final_stats=1 -artifact_prefix="$work/" corpus seeds made
