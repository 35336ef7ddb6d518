"""A replay watched in the window: Space pauses, Home and End go to the start and the end, Right
and Left seek 10 s forward and back, each landing on the picture --screenshot-at takes at the poll
it lands on; holding F goes eight times as fast; q and Esc stop. A bar along the bottom shows how
far the replay stands."""

import os
import subprocess
import tempfile
import time
import unittest

from frondel import TITLE, WAIT_S, WindowGame, play_headless
from pictures import HEIGHT, WIDTH, describe, read_png
from xserver import XServer

PACE_TOOL = os.environ.get("FRONDEL_PACE_TOOL", "frondel_pace_tool")
SEEK_NS = 10_000_000_000
WHITE = 0xFFFFFF
# What the window draws over the picture while paused: the REPLAY badge, the PAUSED panel and
# the progress bar, as (left, top, right, bottom) in the game's pixels.
OVERLAYS = ((264, 0, WIDTH, 16), (130, 90, 190, 110), (0, HEIGHT - 2, WIDTH, HEIGHT))


def tool(*arguments):
    return int(subprocess.run([PACE_TOOL, *map(str, arguments)], check=True, capture_output=True,
                              text=True, timeout=WAIT_S).stdout)


def outside_overlays(picture, reference):
    return [d for d in picture.differences(reference)
            if not any(l <= d[0] < r and t <= d[1] < b for l, t, r, b in OVERLAYS)]


class Watch(unittest.TestCase):
    def setUp(self):
        self.workdir = self.enterContext(tempfile.TemporaryDirectory())
        self.replay = os.path.join(self.workdir, "autoplayed.replay")
        # About 40 s of the autoplayer's play, bombs falling and returning all the while.
        subprocess.run([PACE_TOOL, "make-replay", "60000", self.replay], check=True,
                       timeout=WAIT_S)
        self.server = self.enterContext(XServer())
        self.game = WindowGame(self.server, self.workdir, "--play", self.replay, only=True)
        self.addCleanup(self.game.close)
        self.window = self.game.wait_for_window()

    def capture(self):
        return self.game.capture().game_picture()

    def wait_for_poll(self, poll):
        path = os.path.join(self.workdir, f"poll-{poll}.png")
        play_headless(self.replay, "--max-polls", str(poll), "--screenshot-at", str(poll), path)
        reference = read_png(path)

        def problem(capture):
            differences = outside_overlays(capture.game_picture(), reference)
            return describe(differences) if differences else None
        self.game.wait_for_picture(problem, f"the picture before poll {poll}")

    def assert_stopped(self):
        self.assertEqual(self.game.wait_for_exit(), 0, self.game.error_output())
        self.server.wait_until_gone(TITLE)

    def test_seeks_land_on_the_picture_of_their_poll(self):
        last_poll = play_headless(self.replay)["poll"]
        self.game.type_keys("space", "Home")
        self.wait_for_poll(1)
        poll = 1
        for key, step in (("Right", SEEK_NS), ("Right", SEEK_NS), ("Left", -SEEK_NS)):
            poll = tool("first-poll-at", self.replay, tool("virtual-time", self.replay, poll) + step)
            self.game.type_keys(key)
            self.wait_for_poll(poll)
        self.game.type_keys("End")
        self.wait_for_poll(last_poll)
        self.assertEqual(self.capture().at(WIDTH // 2, HEIGHT - 1), WHITE,
                         "the bar is not past half way at the end")
        self.game.type_keys("q")
        self.assert_stopped()

    def test_holding_f_fast_forwards_and_escape_stops(self):
        self.server.run("xdotool", "windowfocus", "--sync", str(self.window))
        self.server.run("xdotool", "keydown", "f")
        time.sleep(3)
        self.server.run("xdotool", "keyup", "f")
        time.sleep(0.2)
        # 3 s at x8 is half of the 46 s replay; at x1 it would be under a tenth.
        self.assertEqual(self.capture().at(WIDTH * 35 // 100, HEIGHT - 1), WHITE,
                         "the bar is not a third of the way along")
        self.game.type_keys("Escape")
        self.assert_stopped()


if __name__ == "__main__":
    unittest.main()
