#!/usr/bin/env python3
"""Checks every #include of the source folders against the layers table.

A folder may include its own headers and those of the folders in its own
layer and the layers below it; an upward include passes only when the table
names it in an `allow` line. No file includes a `_local.h` of another folder.
Every fault is printed as file:line: reason; the exit status is 1 when there
is one, 2 when the table itself is unreadable.

Usage: check_layers.py [--root DIR] [--table FILE]
"""
import argparse
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
SOURCE_SUFFIXES = ('.h', '.hpp', '.cpp', '.cc', '.c', '.inc')


class Table:
    def __init__(self):
        self.layer_of = {}   # folder -> layer number, 0 the bottom
        self.allows = []     # (from folder, header or folder prefix)

    def folder_of(self, path):
        """The longest folder of the table that holds path, or None."""
        best = None
        for folder in self.layer_of:
            if path == folder or path.startswith(folder + '/'):
                if best is None or len(folder) > len(best):
                    best = folder
        return best

    def allowed(self, src_folder, inc):
        for frm, what in self.allows:
            if frm == src_folder and (inc == what or inc.startswith(what.rstrip('/') + '/')):
                return True
        return False


def read_table(path):
    table = Table()
    layer = 0
    with open(path, encoding='utf-8') as f:
        for n, raw in enumerate(f, 1):
            line = raw.split('#', 1)[0].split()
            if not line:
                continue
            if line[0] == 'layer' and len(line) > 1:
                for folder in line[1:]:
                    if folder in table.layer_of:
                        raise ValueError('%s:%d: %s is in two layers' % (path, n, folder))
                    table.layer_of[folder.rstrip('/')] = layer
                layer += 1
            elif line[0] == 'allow' and len(line) == 4 and line[2] == '->':
                table.allows.append((line[1].rstrip('/'), line[3]))
            else:
                raise ValueError('%s:%d: expected "layer F ..." or "allow F -> H"' % (path, n))
    if not table.layer_of:
        raise ValueError('%s: no layers' % path)
    for frm, _ in table.allows:
        if frm not in table.layer_of:
            raise ValueError('%s: allow names %s, which is in no layer' % (path, frm))
    return table


def check(root, table):
    """The faults as (file, line, reason), file relative to root."""
    faults = []
    tops = sorted({f.split('/')[0] for f in table.layer_of})
    for top in tops:
        base = os.path.join(root, top)
        for dirpath, dirnames, filenames in os.walk(base):
            dirnames.sort()
            for name in sorted(filenames):
                if not name.endswith(SOURCE_SUFFIXES):
                    continue
                full = os.path.join(dirpath, name)
                rel = os.path.relpath(full, root).replace(os.sep, '/')
                src = table.folder_of(rel)
                if src is None:
                    continue
                with open(full, encoding='utf-8', errors='replace') as f:
                    for n, line in enumerate(f, 1):
                        m = INCLUDE.match(line)
                        if m:
                            reason = judge(table, root, src, m.group(1))
                            if reason:
                                faults.append((rel, n, reason))
    return faults


def judge(table, root, src, inc):
    """Why the include inc of a file of folder src breaks the table, or None."""
    if '/' not in inc:
        return None   # a header beside the file
    dst = table.folder_of(inc)
    if dst is None:
        if os.path.isdir(os.path.join(root, inc.split('/')[0])):
            return 'includes "%s", which is in no folder of the layers table' % inc
        return None
    if os.path.basename(inc).endswith('_local.h') and dst != src:
        return 'includes "%s", a _local.h of %s' % (inc, dst)
    if table.layer_of[dst] > table.layer_of[src] and not table.allowed(src, inc):
        return 'includes "%s": %s may not include %s (a higher layer)' % (inc, src, dst)
    return None


def main(argv):
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser()
    ap.add_argument('--root', default=os.path.dirname(here))
    ap.add_argument('--table', default=None)
    args = ap.parse_args(argv)
    table_path = args.table or os.path.join(args.root, 'cmake', 'layers.txt')
    try:
        table = read_table(table_path)
    except (OSError, ValueError) as e:
        print('layers table: %s' % e)
        return 2
    faults = check(args.root, table)
    for rel, n, reason in faults:
        print('%s:%d: %s' % (rel, n, reason))
    if faults:
        print('%d include(s) against the layers table %s' % (len(faults), table_path))
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
