"""The speed keys in the window: Ctrl+F11 and Ctrl+F12 step down and up the speed ladder, Ctrl+F10
goes back to x1 from anywhere, the title bar says the speed in force, and the recording replays
headless to the same end whatever the speed it was played at."""

import time

from frondel import TITLE, WAIT_S
from test_ending import WindowEnd


class SpeedKeys(WindowEnd):
    def wait_for_title(self, title):
        deadline = time.monotonic() + WAIT_S
        while not self.server.windows_named(title):
            self.assertLess(time.monotonic(), deadline, f"no window called {title!r}")
            time.sleep(0.05)

    def test_the_ladder_steps_both_ways_and_ctrl_f10_lands_on_x1(self):
        self.play_a_little()
        # Each step's speed differs from the one before, so that a title still showing the last
        # change cannot pass for this one.
        for keys, speed in ((("ctrl+F11", "ctrl+F11"), "x1/2"),
                            (("ctrl+F12", "ctrl+F12", "ctrl+F12"), "x1.5"),
                            (("ctrl+F12", "ctrl+F12"), "x4"),
                            (("ctrl+F10",), "x1"),
                            (("ctrl+F11", "ctrl+F11", "ctrl+F11"), "x1/4"),
                            (("ctrl+F10",), "x1")):
            with self.subTest(keys=keys):
                self.game.type_keys(*keys)
                self.wait_for_title(f"{TITLE} - speed {speed}")
        self.game.type_keys("p", "i")
        self.assert_ended("quit")
