#!/usr/bin/env bash
# Sets up what is missing, builds with AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs every test headless inside one Xvfb
# server with Mesa's software renderer.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/setup.sh
BUILD=${AVIORA_TEST_BUILD:-build-test}
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DAVIORA_SANITIZE=ON
cmake --build "$BUILD"
export LIBGL_ALWAYS_SOFTWARE=1
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0:abort_on_error=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
JOBS=$(nproc)
exec xvfb-run -a -s "-screen 0 1600x1200x24" \
  ctest --test-dir "$BUILD" --output-on-failure -j "$JOBS" "$@"
