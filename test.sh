#!/usr/bin/env bash
# Sets up what is missing, builds with AddressSanitizer and
# UndefinedBehaviorSanitizer (the fuzz targets with clang), and runs every
# test headless inside one Xvfb server with Mesa's software renderer.
set -euo pipefail
cd "$(dirname "$0")"
# The compiler cache: the paths below the clone go into its keys relative to
# the build folder and the build folder's own path not at all, so a clone in
# any other folder reuses what an earlier build left (the build folders lie
# inside the clone; a base above the clone could reach the system's headers,
# whose relative paths change with the clone's depth).
export CCACHE_BASEDIR=$PWD
export CCACHE_NOHASHDIR=1
# The test sources are compiled with a precompiled header: the cache serves
# them only when told that the header's macros and time stamps are the
# build's own business.
export CCACHE_SLOPPINESS=${CCACHE_SLOPPINESS:-pch_defines,time_macros}
# A miss compiles once: the cache takes the headers from the compiler's own
# dependency list instead of running the preprocessor first (on an empty
# cache that run cost a fifth more processor time than no cache at all);
# hits, in this clone or another, are found as before.
export CCACHE_DEPEND=${CCACHE_DEPEND:-1}
T0=$(date +%s)
# The cores the run may keep busy: nproc, or fewer where a control group's
# CPU quota allows less (ctest and the builds would otherwise start a job
# for every core of the host and share the quota's few among them all), or
# fewer again where the machine keeps fewer running side by side than it
# lists (a virtual machine on a shared host): each job then gets a processor
# of its own, and a test's time is its own work, not its neighbours' wait.
QUOTA=$(./scripts/cores.sh || nproc)
JOBS=$(./scripts/throughput.sh "$QUOTA" || echo "$QUOTA")
# as many compiles as ninja would start on that many cores
BUILD_JOBS=$(( JOBS > 2 ? JOBS + 2 : JOBS + 1 ))
# What the run had, for reading its times: the cores, the load and whether
# the compiler cache started empty.
echo "[test.sh] $(nproc) cores, $QUOTA by quota, $JOBS keep pace side by side, load $(cut -d' ' -f1-3 /proc/loadavg), compiler cache: $(ccache -s 2>/dev/null | grep -m1 -i 'cache size' | tr -s ' ' || echo none)"
./scripts/setup.sh
BUILD=${AVIORA_TEST_BUILD:-build-test}
FUZZ_BUILD=${AVIORA_FUZZ_BUILD:-build-fuzz}
# The fuzz targets need clang's libFuzzer: a build of their own, of which the
# tests run each target for a few seconds.
CC=clang-14 CXX=clang++-14 cmake -S . -B "$FUZZ_BUILD" -G Ninja -DAVIORA_FUZZ=ON \
  -DAVIORA_TESTS=OFF -DAVIORA_BENCH=OFF
cmake --build "$FUZZ_BUILD" --target fuzz_all -j "$BUILD_JOBS"
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DAVIORA_SANITIZE=ON \
  -DAVIORA_FUZZ_BUILD="$PWD/$FUZZ_BUILD"
cmake --build "$BUILD" -j "$BUILD_JOBS"
echo "[test.sh] set-up and builds took $(( $(date +%s) - T0 )) s"
export LIBGL_ALWAYS_SOFTWARE=1
export ALSOFT_DRIVERS=null   # headless: OpenAL Soft's silent output
# No desktop bus: without an address the window library's bus client starts
# one by forking a helper, and a fork in a process of many threads under the
# address sanitizer can hang the child (and the test waiting for it).
export DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent
# Mesa's software renderer draws in the calling thread: the tests already run
# side by side on every core, and its own threads cost a fifth more CPU.
export LP_NUM_THREADS=${LP_NUM_THREADS:-0}
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0:abort_on_error=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
# The tests' jobs: as many as keep pace now that the builds are done.
TEST_JOBS=$(./scripts/throughput.sh "$QUOTA" || echo "$JOBS")
echo "[test.sh] tests at -j $TEST_JOBS, load $(cut -d' ' -f1-3 /proc/loadavg)"
# The screen is larger than any test window, so that the pointer, which
# stays at its centre, lies outside the windows at the origin: tests that
# share the server then send each other no pointer crossings.
T1=$(date +%s)
status=0
xvfb-run -a -s "-screen 0 2400x1800x24" \
  ctest --test-dir "$BUILD" --output-on-failure -j "$TEST_JOBS" "$@" || status=$?
# What the tests were given: their times summed against the wall time, and
# where the time went.
./scripts/test_times.sh "$BUILD" --ran "$(( $(date +%s) - T1 ))" "$TEST_JOBS" || true
exit $status
