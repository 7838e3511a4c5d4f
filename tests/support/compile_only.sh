#!/bin/sh
# Compiles a test source only to check it (the compile line follows,
# compiler cache first when there is one): its names and types checked
# without code made, in half a compile's time. The object file named by -o
# is left empty, for the build to see the check done; nothing links it.
out=
prev=
for a in "$@"; do
  [ "$prev" = "-o" ] && out=$a
  prev=$a
done
"$@" -fsyntax-only || exit $?
[ -n "$out" ] && : >"$out"
