"""A key on the title starts play in the window; "p" and "o" move the catchers."""

import tempfile
import unittest

from frondel import WindowGame, headless_picture
from playfield import catchers_problem, play_problem
from xserver import XServer

START = (1, " ")
# A poll early in wave 1, some ticks after the keys below have been taken.
LOOK_AT = 12


class Play(unittest.TestCase):
    def setUp(self):
        self.workdir = self.enterContext(tempfile.TemporaryDirectory())
        self.server = self.enterContext(XServer())
        self.game = WindowGame(self.server, self.workdir)
        self.addCleanup(self.game.close)
        self.game.wait_for_window()

    def picture_after(self, *keys):
        """The headless picture of the game after the start key and then `keys`, one a tick."""
        return headless_picture(self.workdir, [START] + [(3 + i, key) for i, key in
                                                         enumerate(keys)], LOOK_AT)

    def start_play(self):
        self.game.type_keys("space")
        self.game.wait_for_picture(play_problem(self.picture_after()), "the start of play")

    def test_a_key_clears_to_cyan_and_starts_play(self):
        self.start_play()

    def test_p_moves_the_catchers_right_and_o_left(self):
        self.start_play()
        for typed, keys, what in ((["p"], "p", "the catchers moved right"),
                                  (["p"], "pp", "the catchers moved right twice"),
                                  (["o"], "ppo", "the catchers moved back left"),
                                  (["o", "o", "o"], "ppoooo", "the catchers at the left end")):
            self.game.type_keys(*typed)
            self.game.wait_for_picture(catchers_problem(self.picture_after(*keys)), what)


if __name__ == "__main__":
    unittest.main()
