#!/usr/bin/env python3
"""Checks that each program carries its own settings record `stg`.

Every program defines a record named `stg` of a size of its own, and every
object built against a settings header refers to the mark of that header's
record size (records/rec_stg_mark.h). In a sound program the symbol table
therefore holds exactly one mark, stg_size_mark<N>::defined, and a `stg` of
N bytes: a second mark, or a record of another size than its mark, means the
program carries code built against another program's record.

The sizes are the symbol table's: in gcc's builds, with its sanitizers or
without, that is the record's own size. clang's address sanitizer pads each
global's symbol with its red zone; the tests are not built with it.

Usage: check_stg.py [--nm NM] PROGRAM...
"""
import argparse
import re
import subprocess
import sys

MARK = re.compile(r"^stg_size_mark<(\d+)ul?>::defined$")
# address, size, type, then the demangled name (which may hold blanks);
# symbols without a size give no size column and are passed over
SIZED = re.compile(r"^[0-9a-f]{8,} ([0-9a-f]{8,}) (\S) (.+)$")


def defined_symbols(nm, program):
    """(name, size) of every defined symbol of `program` that has a size."""
    out = subprocess.run([nm, "-S", "-C", "--defined-only", program], check=True,
                         capture_output=True, text=True).stdout
    symbols = []
    for line in out.splitlines():
        m = SIZED.match(line)
        if m:
            symbols.append((m.group(3), int(m.group(1), 16)))
    return symbols


def faults_of(symbols):
    """What is wrong with one program's record and marks; empty when sound."""
    marks = sorted({int(m.group(1)) for m in (MARK.match(name) for name, _ in symbols) if m})
    records = [size for name, size in symbols if name == "stg"]
    faults = []
    if len(marks) != 1:
        faults.append("%d settings marks (sizes %s), one expected" % (len(marks), marks))
    if len(records) != 1:
        faults.append("%d records named stg, one expected" % len(records))
    elif len(marks) == 1 and records[0] != marks[0]:
        faults.append("stg is %d bytes, its mark says %d" % (records[0], marks[0]))
    return faults, marks, records


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--nm", default="nm")
    parser.add_argument("programs", nargs="+")
    args = parser.parse_args()
    status = 0
    for program in args.programs:
        faults, marks, records = faults_of(defined_symbols(args.nm, program))
        if faults:
            status = 1
            for f in faults:
                print("%s: %s" % (program, f))
        else:
            print("%s: stg of %d bytes, its own" % (program, records[0]))
    return status


if __name__ == "__main__":
    sys.exit(main())
