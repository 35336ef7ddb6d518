"""The settings file in the player's config folder: a setting taken from it, a bad line told with
its file and line while the game still starts, the command line over the file, the title's hint."""

import os
import subprocess
import tempfile
import unittest

from frondel import BINARY, QUIET_SETTINGS, WindowGame, desktop_env, headless_picture
from test_title import showing
from xserver import XServer

# A point of the title hint's blue margin, in the game's 320 x 200 pixels.
HINT_MARGIN = (39, 175)
HINT_BLUE = 0x0000AA


def hint_shown(capture):
    colour = capture.game_picture().at(*HINT_MARGIN)
    return None if colour == HINT_BLUE else f"the hint's margin is {colour:06x}"


class Settings(unittest.TestCase):
    def setUp(self):
        self.workdir = self.enterContext(tempfile.TemporaryDirectory())
        self.server = self.enterContext(XServer())

    def start(self, settings, *options):
        game = WindowGame(self.server, self.workdir, *options, settings=settings)
        self.addCleanup(game.close)
        game.wait_for_window()
        return game

    def test_a_scale_from_the_file_and_a_bad_line_told_while_the_game_starts(self):
        game = self.start(QUIET_SETTINGS + "scale = 2\nscale three\n")
        title = headless_picture(self.workdir, [], 1)
        game.wait_for_picture(showing(title, (640, 480)), "the title at scale 2")
        conf = os.path.join(game.home, ".config", "frondel", "frondel.conf")
        self.assertIn(f"frondel: {conf}:5: not a setting: 'scale three'", game.error_output())

    def test_a_setting_given_twice_opens_the_window_with_the_later_line(self):
        game = self.start(QUIET_SETTINGS + "scale = 3\n[window]\n  scale = 2\n")
        title = headless_picture(self.workdir, [], 1)
        game.wait_for_picture(showing(title, (640, 480)), "the title at scale 2")
        conf = os.path.join(game.home, ".config", "frondel", "frondel.conf")
        self.assertEqual(f"frondel: {conf}:6: scale set again: line 4's value is overridden\n",
                         game.error_output())

    def test_the_command_line_stands_over_the_file(self):
        game = self.start(QUIET_SETTINGS + "scale = 3\n", "--scale", "2")
        title = headless_picture(self.workdir, [], 1)
        game.wait_for_picture(showing(title, (640, 480)), "the title at scale 2")

    def test_a_scale_larger_than_the_desktop_is_capped_with_a_message(self):
        # The test's screen is 1280 x 1024: four times 320 x 240 is the most it holds.
        game = self.start(QUIET_SETTINGS, "--scale", "5")
        title = headless_picture(self.workdir, [], 1)
        game.wait_for_picture(showing(title, (1280, 960)), "the title at scale 4")
        self.assertIn("frondel: scale 5 is too large for the 1280 x 1024 desktop; the window "
                      "opens at scale 4", game.error_output())

    def test_the_title_hint_shows_until_a_key_starts_the_game(self):
        game = self.start("record_games = no\n")
        game.wait_for_picture(hint_shown, "the title's hint")
        game.type_keys("space")
        game.wait_for_picture(lambda c: "the hint is still shown" if hint_shown(c) is None
                              else None, "the hint gone")

    def test_print_config_prints_what_is_in_force(self):
        home = os.path.join(self.workdir, "home")
        os.makedirs(os.path.join(home, ".config", "frondel"))
        with open(os.path.join(home, ".config", "frondel", "frondel.conf"), "w") as f:
            f.write("scale = 2\nkeys = exact\n")
        result = subprocess.run([BINARY, "--print-config", "--speed", "1.5"], capture_output=True,
                                text=True, env=desktop_env(os.environ, home), timeout=60)
        self.assertEqual(result.returncode, 0, result.stderr)
        lines = result.stdout.splitlines()
        for line in ("scale = 2", "keys = exact", "speed = 1.5", "title_hint = yes"):
            self.assertIn(line, lines)


if __name__ == "__main__":
    unittest.main()
