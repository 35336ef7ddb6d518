"""Attract mode: the game plays itself until a key is typed, and that key starts the player's own
game, kept like any other; Esc leaves instead."""

import os
import tempfile
import unittest

from frondel import TITLE, WindowGame, read_replay
from test_recordings import recordings_in
from xserver import XServer

# A point of the DEMO badge's blue margin, in the game's 320 x 200 pixels.
BADGE_MARGIN = (283, 3)
BLUE = 0x0000AA
CYAN = 0x00AAAA


def demo_playing(capture):
    picture = capture.game_picture()
    if picture.at(*BADGE_MARGIN) != BLUE:
        return "no DEMO badge"
    return None if picture.at(160, 10) == CYAN else "play has not begun"


def own_game(capture):
    picture = capture.game_picture()
    if picture.at(*BADGE_MARGIN) == BLUE:
        return "the DEMO badge is still shown"
    return None if picture.at(160, 10) == CYAN else "play has not begun"


class Demo(unittest.TestCase):
    def setUp(self):
        self.workdir = self.enterContext(tempfile.TemporaryDirectory())
        self.server = self.enterContext(XServer())
        self.game = WindowGame(self.server, self.workdir, "--demo", only=True,
                               settings="title_hint = no\n")
        self.addCleanup(self.game.close)
        self.home = self.game.home
        self.game.wait_for_window()
        self.game.wait_for_picture(demo_playing, "the demonstration in play")

    def assert_ended(self):
        self.assertEqual(self.game.wait_for_exit(), 0, self.game.error_output())
        self.server.wait_until_gone(TITLE)

    def test_a_key_starts_the_players_own_game(self):
        self.game.type_keys("x")
        self.game.wait_for_picture(own_game, "the player's own game")
        self.assertIsNone(self.game.process.poll(), "the key ended the program")
        self.game.type_keys("p", "i")
        self.assert_ended()
        (kept,) = recordings_in(self.home)
        keys = [(poll, value) for kind, poll, value in read_replay(kept) if kind == "key"]
        self.assertEqual(keys[0], (1, ord("x")), "the key that ended the demonstration does "
                                                 "not start the game")
        self.assertEqual(keys[-1][1], ord("i"))

    def test_escape_leaves(self):
        self.game.type_keys("Escape")
        self.assert_ended()
        self.assertFalse(os.path.exists(os.path.join(self.home, ".local", "state", "frondel",
                                                     "replays")),
                         "the demonstration was kept")


if __name__ == "__main__":
    unittest.main()
