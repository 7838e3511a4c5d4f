"""A python peer's helpers against a running simulator.

  alive(pid)          the simulator still runs
  drop_counts(path)   the datagrams it dropped, by reason, summed over the
                      lines it writes to "Error.out" once a second ("UDP:
                      dropped N datagrams in the last second: short 1, out
                      of range 2.")

As a command, the dropped datagrams checked:
  e2e_udp.py ERROR_OUT exactly REASON=N ...   the counts are these, no others
  e2e_udp.py ERROR_OUT some REASON ...        each reason counted at least once
"""

import os
import re
import sys


def alive(pid):
    try:
        os.kill(pid, 0)
        return True
    except OSError:
        return False


def drop_counts(path):
    counts = {}
    for line in open(path, errors="replace"):
        m = re.match(r"UDP: dropped \d+ datagrams? in the last second: (.*)\.$", line.rstrip("\n"))
        if not m:
            continue
        for part in m.group(1).split(", "):
            name, n = part.rsplit(" ", 1)
            counts[name] = counts.get(name, 0) + int(n)
    return counts


if __name__ == "__main__":
    path, rule, args = sys.argv[1], sys.argv[2], sys.argv[3:]
    counts = drop_counts(path)
    print(counts)
    if rule == "exactly":
        want = {}
        for a in args:
            name, n = a.rsplit("=", 1)
            want[name] = int(n)
        assert counts == want, counts
    elif rule == "some":
        for reason in args:
            assert counts.get(reason, 0) > 0, reason
    else:
        sys.exit("unknown rule " + rule)
