#!/usr/bin/env python3
"""Every flight of the end-to-end program in exactly one ctest entry.

Usage: check_flight_groups.py PROGRAM ENTRIES

ENTRIES holds one line per ctest entry or kind of entry: its name and the
gtest filter it runs ("alone" entries run each flight they match in a
process of its own). The program lists its flights; each must match exactly
one line's filter, and each named group must hold at least one flight (a
renamed suite would leave its group running nothing). Exits 1 and names the
flights and groups at fault.
"""
import fnmatch
import subprocess
import sys


def matches(name, patterns):
    return any(fnmatch.fnmatchcase(name, p) for p in patterns.split(":") if p)


def runs(name, gtest_filter):
    """gtest's own reading of a filter: positive patterns, then '-' and negative ones."""
    positive, _, negative = gtest_filter.partition("-")
    return matches(name, positive or "*") and not matches(name, negative)


def listed_flights(program):
    out = subprocess.run([program, "--gtest_list_tests"], check=True, capture_output=True, text=True).stdout
    flights, suite = [], None
    for line in out.splitlines():
        head = line.split("  #")[0].rstrip()
        if not head:
            continue
        if not line.startswith(" ") and head.endswith("."):
            suite = head
        elif line.startswith("  ") and suite:
            flights.append(suite + head.strip())
    return flights


def faults(flights, entries):
    found = []
    held = {name: 0 for name, _ in entries if name != "alone"}
    for flight in flights:
        where = [name for name, f in entries if runs(flight, f)]
        if len(where) != 1:
            found.append("%s runs in %d entries: %s" % (flight, len(where), ", ".join(where) or "none"))
        for name in where:
            if name in held:
                held[name] += 1
    for name, count in held.items():
        if count == 0 and not name.endswith(".others"):
            found.append("%s holds no flight" % name)
    return found


def main():
    program, path = sys.argv[1], sys.argv[2]
    entries = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            if line.strip():
                name, gtest_filter = line.split(None, 1)
                entries.append((name, gtest_filter.strip()))
    flights = listed_flights(program)
    found = faults(flights, entries)
    for fault in found:
        print(fault)
    print("%d flights in %d entries, %d faults" % (len(flights), len(entries), len(found)))
    return 1 if found or not flights else 0


if __name__ == "__main__":
    sys.exit(main())
