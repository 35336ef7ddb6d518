"""Without a display the program fails at once, with one line on standard error."""

import os
import subprocess
import unittest

from frondel import BINARY


class NoDisplay(unittest.TestCase):
    def test_fails_with_one_line(self):
        env = {k: v for k, v in os.environ.items()
               if k not in ("DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER")}
        result = subprocess.run([BINARY, "--clock", "0"], env=env, capture_output=True,
                                text=True, timeout=60, stdin=subprocess.DEVNULL)
        self.assertNotEqual(result.returncode, 0)
        lines = result.stderr.splitlines()
        self.assertEqual(len(lines), 1, result.stderr)
        self.assertTrue(lines[0].startswith("frondel: "), lines[0])
        self.assertEqual(result.stdout, "")


if __name__ == "__main__":
    unittest.main()
