#!/usr/bin/env bash
# Runs one test command and ends its output with the processor time it took
# (user and system, of every process it started), which scripts/test_times.sh
# reads back from ctest's log. The command's exit status is kept.
# The tests' environment, whole however ctest was started: the tests it
# discovers one by one get only the first entry of their environment list,
# and without a bus address a window's start forks a bus launcher that can
# hang a sanitized process (minutes per flight).
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}"
export ALSOFT_DRIVERS="${ALSOFT_DRIVERS:-null}"
export DBUS_SESSION_BUS_ADDRESS="${DBUS_SESSION_BUS_ADDRESS:-unix:path=/nonexistent}"
"$@"
status=$?
# `times` (in this shell, not a subshell) prints the shell's own times, then
# its children's
t=$(mktemp)
times >"$t"
awk 'NR == 2 {
       split($1, u, "m"); split($2, s, "m")
       user = u[1] * 60 + u[2]; sys = s[1] * 60 + s[2]
       printf "[cpu] %.2f s (user %.2f, system %.2f)\n", user + sys, user, sys
     }' "$t"
rm -f "$t"
exit $status
