"""The explosion in the window with the flashing reduced and full: reduced, the window never shows
two big changes of the picture within 333 ms, and the game, its record and its last picture are
the same as ever; full, the flashes are shown as they come.

A capture taken from `start` to `end` shows a picture presented before `end`; when the next
capture shows another picture, that one was presented after `start`. So when captures i, j and k
(in that order) each differ from the one before in more than a third of their pixels, the window
presented two big changes from the start of i to the end of k: under reduced flashing that span
is at least 333 ms. A loaded machine only captures less often, which keeps the check true."""

import os
import tempfile
import time
import unittest

from frondel import QUIET_SETTINGS, WAIT_S, WindowGame, headless_picture, play_headless
from pictures import HEIGHT, WIDTH, panel_at, read_png
from test_ending import WindowEnd
from test_game_over import panel_shown
from test_title import showing
from xserver import XServer

HOLD_S = 0.333
# The left of the first start's note, "Flashes: flashing = reduced, see F1", in the top left.
NOTE_SHOWN = panel_at((2, 2), (60, 12))
PIXELS = WIDTH * HEIGHT


def big_change(a, b):
    return sum(1 for x, y in zip(a, b) if x != y) * 3 > PIXELS


class Flashing(WindowEnd):
    def setUp(self):
        self.workdir = self.enterContext(tempfile.TemporaryDirectory())
        self.server = self.enterContext(XServer())
        self.final = os.path.join(self.workdir, "final.png")
        self.game = WindowGame(self.server, self.workdir, "--scale", "1", "--filter", "nearest",
                               "--final-screenshot",
                               self.final, settings=self.SETTINGS)
        self.addCleanup(self.game.close)
        self.game.wait_for_window()

    def watch_the_explosion(self):
        """Starts a game, lets the first bomb land and captures the window until the game has
        ended; returns (start, end, pixels) for each capture of the game's own picture, and
        checks that the record replays to the same end and the same last picture."""
        self.game.type_keys("space")
        captures = []
        deadline = time.monotonic() + 3 * WAIT_S
        while not self.game.has_ended():
            self.assertLess(time.monotonic(), deadline, "the game never ended")
            start = time.monotonic()
            capture = self.game.capture()
            end = time.monotonic()
            if panel_shown(capture) is not None:
                captures.append((start, end, capture.game_picture().pixels))
        self.game.wait_for_picture(panel_shown, "the game-over panel")
        self.game.type_keys("Escape")
        self.assert_ended("explosion")
        replayed = os.path.join(self.workdir, "replayed.png")
        play_headless(self.game.record, "--final-screenshot", replayed)
        self.assertEqual(read_png(self.final).pixels, read_png(replayed).pixels,
                         "the window's game has the headless game's last picture")
        return captures

    def big_changes(self, captures):
        """The indices of the captures that differ from the one before in more than a third."""
        return [i for i in range(1, len(captures))
                if big_change(captures[i - 1][2], captures[i][2])]


class ReducedFlashing(Flashing):
    SETTINGS = QUIET_SETTINGS + "flashing = reduced\n"

    def test_no_two_big_changes_within_a_third_of_a_second(self):
        captures = self.watch_the_explosion()
        changes = self.big_changes(captures)
        self.assertGreaterEqual(len(changes), 2, "the explosion's flashes were never seen")
        for j, k in zip(changes, changes[1:]):
            if k == j + 1:
                span = captures[k][1] - captures[j - 1][0]
                self.assertGreaterEqual(span, HOLD_S,
                                        f"two big changes within {span * 1000:.0f} ms")


class FullFlashing(Flashing):
    def test_the_flashes_are_shown_as_they_come(self):
        captures = self.watch_the_explosion()
        self.assertGreaterEqual(len(self.big_changes(captures)), 2,
                                "the explosion's flashes were never seen")


class FirstStart(unittest.TestCase):
    """The first start says in the top left how to reduce the flashing; later starts do not."""

    def setUp(self):
        self.workdir = self.enterContext(tempfile.TemporaryDirectory())
        self.server = self.enterContext(XServer())

    def start(self):
        game = WindowGame(self.server, self.workdir, "--filter", "nearest", first_start=True)
        self.addCleanup(game.close)
        game.wait_for_window()
        return game

    def test_the_note_comes_once(self):
        game = self.start()
        game.wait_for_picture(NOTE_SHOWN, "the note on the flashing")
        self.server.request_close(game.window)
        self.assertEqual(game.wait_for_exit(), 0, game.error_output())
        self.assertTrue(os.path.isfile(os.path.join(game.home, ".local", "state", "frondel",
                                                    "started")))
        again = self.start()
        title = headless_picture(self.workdir, [], 1)
        # The note is there from the first frame when it is shown at all, for 8 s.
        def title_without_note(capture):
            self.assertIsNotNone(NOTE_SHOWN(capture), "the note came again")
            return showing(title)(capture)
        again.wait_for_picture(title_without_note, "the title without the note")


if __name__ == "__main__":
    unittest.main()
