"""The Pause key, and the window out of sight, hold the game: the picture stands still with PAUSED
over it, what is typed meanwhile never reaches the game, and the recording replays headless to the
same end."""

import re
import subprocess
import tempfile
import time
import unittest

from frondel import QUIET_SETTINGS, WindowGame, read_replay
from pictures import panel_at
from test_ending import WindowEnd
from xserver import WindowManager, XServer

# The PAUSED panel's left part.
paused = panel_at((133, 93))


def playing(capture):
    return "PAUSED is still shown" if paused(capture) is None else None


class Pause(WindowEnd):
    def test_the_picture_stands_still_and_the_replay_ends_the_same(self):
        self.play_a_little()
        self.game.type_keys("Pause")
        before = self.game.wait_for_picture(paused, "PAUSED")
        time.sleep(1.2)
        self.assertEqual(self.game.capture().pixels, before.pixels,
                         "the picture changed while paused")
        self.game.type_keys("i", "Pause")
        self.game.wait_for_picture(playing, "play resumed")
        self.game.type_keys("p", "i")
        self.assert_ended("quit")
        keys = [value for kind, _, value in read_replay(self.game.record) if kind == "key"]
        self.assertEqual(keys, [ord(" "), ord("p"), ord("p"), ord("o"), ord("p"), ord("i")],
                         "the 'i' typed while paused reached the game")


class FocusLoss(WindowEnd):
    def setUp(self):
        self.workdir = self.enterContext(tempfile.TemporaryDirectory())
        self.server = self.enterContext(XServer())
        self.enterContext(WindowManager(self.server))
        self.started = time.monotonic()

    def start(self, settings=QUIET_SETTINGS):
        self.game = WindowGame(self.server, self.workdir, settings=settings)
        self.addCleanup(self.game.close)
        self.game.wait_for_window()
        self.play_a_little()

    def focus_another_window(self):
        other = subprocess.Popen(["xlogo"], env=self.server.env(), stdout=subprocess.DEVNULL,
                                 stderr=subprocess.DEVNULL)
        self.addCleanup(other.kill)
        self.server.activate(self.server.wait_for_window("xlogo", other))

    def test_another_window_taking_the_focus_pauses_until_the_focus_is_back(self):
        self.start()
        self.focus_another_window()
        self.game.wait_for_picture(paused, "PAUSED")
        self.server.activate(self.game.window)
        self.game.wait_for_picture(playing, "play resumed")

    def test_with_pause_on_focus_loss_off_play_goes_on_without_the_focus(self):
        self.start(QUIET_SETTINGS + "pause_on_focus_loss = no\n")
        self.focus_another_window()
        time.sleep(1)  # long enough for a pause, were one to come
        before = self.game.capture()

        def going_on(capture):
            if paused(capture) is None:
                return "PAUSED is shown"
            return "the picture stands still" if capture.pixels == before.pixels else None
        self.game.wait_for_picture(going_on, "play going on")

    def test_minimising_pauses_until_the_window_is_back(self):
        self.start()
        self.server.minimise(self.game.window)
        time.sleep(2)
        self.server.activate(self.game.window)
        self.game.wait_for_window()
        self.game.wait_for_picture(playing, "play resumed")
        self.game.terminate()
        self.assert_ended("closed")
        real_s = time.monotonic() - self.started
        closed_s = closed_at_ns(self.game.record) / 1e9
        self.assertLess(closed_s, real_s - 1.5, "the game went on while the window was away")


def closed_at_ns(record):
    with open(record) as f:
        return int(re.search(r"^closed (\d+)", f.read(), re.M).group(1))


if __name__ == "__main__":
    unittest.main()
