#!/usr/bin/env python3
"""The include check (cmake/check_layers.py) on small trees made for each case."""
import os
import subprocess
import sys
import tempfile
import unittest

CHECKER = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'cmake',
                       'check_layers.py')

TABLE = """# a comment
layer records
layer platform/host
layer platform
layer world aircraft   # two folders of one layer
layer sim render
allow world -> sim/sim_stg.h   # an upward include kept on purpose
"""

# A tree that keeps every rule: downward includes, a peer of the same layer,
# a header beside the file, the folder's own _local.h from a subfolder, the
# allowed upward include, angle includes and a commented-out include.
GOOD = {
    'records/rec_a.h': '#pragma once\n#include <cstdint>\n',
    'platform/host/host.h': '#include "records/rec_a.h"\n',
    'platform/p.cpp': '#include "platform/host/host.h"\n#include "records/rec_a.h"\n',
    'world/world.h': '#include "platform/p.h"\n#include "aircraft/aircraft.h"\n',
    'world/world_local.h': '#include "world/world.h"\n',
    'world/tile/tile.cpp': '#include "world/world_local.h"\n#include "tile_local.h"\n',
    'world/w.cpp': '#include "sim/sim_stg.h"\n#include <GL/gl.h>\n// #include "sim/sim.h"\n',
    'aircraft/a.cpp': '#include "world/world.h"\n',
    'sim/s.cpp': '#include "render/render.h"\n#include "world/world.h"\n#include "sim/sim_local.h"\n',
    'tests/t.cpp': '#include "sim/sim_local.h"\n',   # tests are not checked
}

# Each case: files added to the good tree, the faults expected (file:line
# and a word of the reason).
CASES = [
    ('upward include', {'platform/q.cpp': '// x\n\n#include "world/world.h"\n'},
     [('platform/q.cpp:3:', 'world')]),
    ('another folder\'s _local.h', {'sim/t.cpp': '#include "world/world_local.h"\n'},
     [('sim/t.cpp:1:', '_local.h')]),
    ('a subfolder\'s own layer', {'platform/host/h.cpp': '#include "platform/p.h"\n'},
     [('platform/host/h.cpp:1:', 'platform')]),
    ('upward include not named by the allow line',
     {'world/v.cpp': '#include "sim/sim_stg.h"\n#include "sim/sim.h"\n'},
     [('world/v.cpp:2:', 'sim')]),
    ('allow line of another folder', {'aircraft/b.cpp': '#include "sim/sim_stg.h"\n'},
     [('aircraft/b.cpp:1:', 'sim')]),
    ('folder not in the table', {'render/r.cpp': '  #  include "tests/t.h"\n'},
     [('render/r.cpp:1:', 'no folder')]),
    ('several faults, each named',
     {'records/rec_b.h': '#include "platform/p.h"\n',
      'world/tile/u.cpp': '#include "world/world.h"\n#include "render/render.h"\n'},
     [('records/rec_b.h:1:', 'platform'), ('world/tile/u.cpp:2:', 'render')]),
]


def run(tree, table=TABLE):
    with tempfile.TemporaryDirectory() as root:
        for rel, text in tree.items():
            path = os.path.join(root, rel)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, 'w') as f:
                f.write(text)
        os.makedirs(os.path.join(root, 'cmake'))
        with open(os.path.join(root, 'cmake', 'layers.txt'), 'w') as f:
            f.write(table)
        r = subprocess.run([sys.executable, CHECKER, '--root', root], capture_output=True,
                           text=True)
        return r.returncode, r.stdout


class CheckLayers(unittest.TestCase):
    def test_good_tree_passes(self):
        code, out = run(GOOD)
        self.assertEqual((code, out), (0, ''))

    def test_wrong_includes_fail_naming_file_and_line(self):
        for name, extra, expected in CASES:
            with self.subTest(name):
                code, out = run({**GOOD, **extra})
                self.assertEqual(code, 1, out)
                faults = [l for l in out.splitlines() if not l.endswith('layers.txt')
                          and 'include(s) against' not in l]
                self.assertEqual(len(faults), len(expected), out)
                for line, (where, word) in zip(faults, expected):
                    self.assertTrue(line.startswith(where), line)
                    self.assertIn(word, line.split(':', 2)[2])

    def test_unreadable_table_is_its_own_failure(self):
        for name, table in [('unknown word', 'layer records\nmaybe world\n'),
                            ('folder in two layers', 'layer records\nlayer world records\n'),
                            ('allow of a folder in no layer', 'layer records\nallow x -> y.h\n'),
                            ('empty', '# nothing\n')]:
            with self.subTest(name):
                code, out = run(GOOD, table)
                self.assertEqual(code, 2, out)
                self.assertIn('layers table', out)


if __name__ == '__main__':
    unittest.main()
