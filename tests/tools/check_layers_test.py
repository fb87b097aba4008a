#!/usr/bin/env python3
"""The floors check on small trees of its own: what it reports and what it lets through."""
import os
import subprocess
import sys
import tempfile
import unittest

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "check_layers.py")

LAYERS = """# a test tree
engine/core
engine/ui engine/input
game/menus game/round sideways
app
"""


def run(files):
    with tempfile.TemporaryDirectory() as root:
        with open(os.path.join(root, "layers.txt"), "w") as f:
            f.write(LAYERS)
        for rel, text in files.items():
            os.makedirs(os.path.join(root, os.path.dirname(rel)), exist_ok=True)
            with open(os.path.join(root, rel), "w") as f:
                f.write(text)
        r = subprocess.run([sys.executable, CHECK, root], capture_output=True, text=True)
        return r.returncode, r.stdout.splitlines()


class CheckLayers(unittest.TestCase):
    def test_reports_each_include_against_the_floors(self):
        cases = [
            ("downward", {"engine/ui/a.h": '#include "engine/core/b.h"\n'}, None),
            ("own folder", {"engine/ui/a.h": '#include "engine/ui/b.h"\n'}, None),
            ("allowed sideways", {"game/menus/a.h": '#include "game/round/b.h"\n'}, None),
            ("up", {"engine/core/world.cpp": '#include <vector>\n#include "engine/ui/button.h"\n'},
             "engine/core/world.cpp:2 includes engine/ui/button.h: engine/ui is above engine/core"),
            ("up from the game", {"game/round/a.cpp": '  #  include "app/main.h"\n'},
             "game/round/a.cpp:1 includes app/main.h: app is above game/round"),
            ("sideways not allowed", {"engine/input/a.cpp": '#include "engine/ui/b.h"\n'},
             "engine/input/a.cpp:1 includes engine/ui/b.h: engine/ui is beside engine/input"),
            ("a folder on no floor", {"engine/extra/a.h": ""}, "engine/extra/a.h: its folder is on no floor of layers.txt"),
        ]
        for name, files, expected in cases:
            with self.subTest(name):
                status, lines = run(files)
                if expected is None:
                    self.assertEqual((status, lines), (0, []))
                else:
                    self.assertEqual(status, 1)
                    self.assertIn(expected, lines)

    def test_only_the_programs_own_includes_count(self):
        status, lines = run({"engine/core/a.h": '#include <SDL.h>\n#include "simdjson.h"\n// #include "app/x.h"\n',
                             "tests/core/a_test.cpp": '#include "app/main.h"\n'})
        self.assertEqual((status, lines), (0, []))


if __name__ == "__main__":
    unittest.main()
