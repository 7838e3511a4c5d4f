#!/usr/bin/env bash
# Runs one test command and ends its output with the processor time it took
# (user and system, of every process it started), which scripts/test_times.sh
# reads back from ctest's log. The command's exit status is kept.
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
