#!/usr/bin/env bash
# Runs every fuzz target for a minute (or the seconds given), beside the few
# seconds each gets in ./test.sh. Optional: for a longer hunt before a release
# or after a change to a reader. Builds the fuzz build first if needed.
# Usage: scripts/fuzz_long.sh [seconds]
set -euo pipefail
cd "$(dirname "$0")/.."
secs=${1:-60}
FUZZ_BUILD=${AVIORA_FUZZ_BUILD:-build-fuzz}
APP=${AVIORA_APP_DIR:-build-test/app}
./scripts/setup.sh
CC=clang-14 CXX=clang++-14 cmake -S . -B "$FUZZ_BUILD" -G Ninja -DAVIORA_FUZZ=ON \
  -DAVIORA_TESTS=OFF -DAVIORA_BENCH=OFF
cmake --build "$FUZZ_BUILD" --target fuzz_all
failed=0
for src in fuzz/fuzz_*.cpp; do
  name=$(basename "$src" .cpp)
  # the bundled files a target names on its "// seeds:" line
  globs=$(sed -n 's|^// seeds: *||p' "$src" | head -1)
  echo "== $name ($secs s)"
  eval "seeds=($globs)"
  if ! bash fuzz/run_fuzz.sh "$FUZZ_BUILD/fuzz/$name" "$PWD/$APP" "$PWD/$FUZZ_BUILD/long/$name" "$secs" "$PWD" \
      "${seeds[@]}"; then
    failed=1
  fi
done
exit $failed
