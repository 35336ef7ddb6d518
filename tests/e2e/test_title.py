"""The title screen in a real window is the headless host's title picture, at any window size."""

import tempfile
import unittest

from frondel import WindowGame, headless_picture
from pictures import describe
from xserver import XServer


def showing(reference, size=None):
    """A check that the window, at `size` when given, shows `reference`."""
    def problem(capture):
        if size and (capture.width, capture.height) != size:
            return f"the window is {capture.width}x{capture.height}"
        differences = capture.game_picture().differences(reference)
        return describe(differences) if differences else None
    return problem


class TitleScreen(unittest.TestCase):
    def setUp(self):
        self.workdir = self.enterContext(tempfile.TemporaryDirectory())
        self.server = self.enterContext(XServer())
        self.game = WindowGame(self.server, self.workdir)
        self.addCleanup(self.game.close)
        # The title waits for a key from poll 1 on; nothing on it changes while it waits.
        self.title = headless_picture(self.workdir, [], 1)
        self.game.wait_for_window()

    def test_title_equals_the_headless_picture(self):
        capture = self.game.wait_for_picture(showing(self.title), "the title screen")
        self.assertEqual((capture.width, capture.height), (960, 720))

    def test_title_is_letterboxed_in_black_when_the_window_changes_shape(self):
        self.game.wait_for_picture(showing(self.title), "the title screen")
        for width, height, box in ((1280, 720, (160, 0, 960, 720)),
                                   (640, 900, (0, 210, 640, 480))):
            with self.subTest(window=(width, height)):
                self.server.place(self.game.window, 0, 0, width, height)
                capture = self.game.wait_for_picture(showing(self.title, (width, height)),
                                                     f"the title at {width}x{height}")
                self.assertEqual(capture.picture_box(), box)
                self.assertEqual(capture.letterbox_colours(), {0x000000})


if __name__ == "__main__":
    unittest.main()
