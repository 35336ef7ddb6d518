"""scripts/layers.py on a tiny tree of its own: a table of three rows and a file or two each."""

import os
import subprocess
import sys
import tempfile
import unittest

LAYERS = os.path.join(os.path.dirname(__file__), "..", "..", "scripts", "layers.py")

TABLE = """# Hacking

## Layers

| Folder | May include | Why |
|---|---|---|
| `src/display/` | the standard library only | the machine |
| `src/core/`, `src/play/` | `core/`, `play/`, `display/` | the rules |
| `src/hosts/live/` | `display/` | shared by live hosts |
| `src/hosts/window/` | `display/`, `hosts/live/` | the window |
| `src/programs/` | everything | the programs |

## Numbers

| `src/core/` | `hosts/window/` | a table of another section, not read |
"""

GOOD = {
    "display/screen.h": "#pragma once\n#include <cstdint>\n",
    "display/screen.cpp": '#include "display/screen.h"\n',
    "core/tick.cpp": '#include "play/bombs.h"\n#include "display/screen.h"\n',
    "play/bombs.h": '#pragma once\n#include "core/state.h"\n',
    "hosts/window/host.cpp": '#include <SDL.h>\n#include "hosts/live/pace.h"\n',
    "hosts/live/pace.h": '#pragma once\n#include "display/screen.h"\n',
    "programs/desktop/main.cpp": '#include "hosts/window/host.h"\n#include "core/tick.h"\n',
}


class Layers(unittest.TestCase):
    def run_on(self, files):
        with tempfile.TemporaryDirectory() as root:
            os.makedirs(os.path.join(root, "docs"))
            with open(os.path.join(root, "docs", "hacking.md"), "w", encoding="utf-8") as f:
                f.write(TABLE)
            for path, text in files.items():
                full = os.path.join(root, "src", path)
                os.makedirs(os.path.dirname(full), exist_ok=True)
                with open(full, "w", encoding="utf-8") as f:
                    f.write(text)
            return subprocess.run([sys.executable, LAYERS, root], capture_output=True, text=True,
                                  check=False)

    def test_a_tree_that_keeps_to_the_table_passes(self):
        result = self.run_on(GOOD)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(result.stderr, "")

    def test_each_wrong_include_fails_with_its_file_and_line(self):
        cases = {
            "a host above hosts/live": ("hosts/window/host.cpp",
                                        '#include <SDL.h>\n#include "core/tick.h"\n',
                                        'src/hosts/window/host.cpp:2: includes "core/tick.h"'),
            "the display up into the rules": ("display/screen.cpp",
                                              '#include "display/screen.h"\n'
                                              '  #  include "play/bombs.h"\n',
                                              'src/display/screen.cpp:2: includes "play/bombs.h"'),
            "a longer folder's own row wins": ("hosts/live/pace.h",
                                               '#pragma once\n#include "hosts/window/host.h"\n',
                                               'src/hosts/live/pace.h:2: includes '
                                               '"hosts/window/host.h"'),
            "a folder with no row": ("runner/run.cpp", '#include "display/screen.h"\n',
                                     "src/runner/run.cpp: its folder has no row"),
        }
        for name, (path, text, message) in cases.items():
            with self.subTest(name):
                result = self.run_on({**GOOD, path: text})
                self.assertEqual(result.returncode, 1)
                self.assertIn(message, result.stderr)
                self.assertEqual(len(result.stderr.splitlines()), 1, result.stderr)

    def test_the_project_itself_keeps_to_its_table(self):
        result = subprocess.run([sys.executable, LAYERS], capture_output=True, text=True,
                                check=False)
        self.assertEqual(result.returncode, 0, result.stderr)


if __name__ == "__main__":
    unittest.main()
