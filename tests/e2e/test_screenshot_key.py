"""The screenshot key: F12 or PrintScreen saves the game's picture at once as PNG, without the
window's messages or its HUD badge over it, into the pictures folder or the folder the settings
name, with a copy scaled to 4:3 when asked; "screenshot saved in" and the folder show over the
picture."""

import os
import struct
import tempfile
import time
import unittest

from frondel import WAIT_S, WindowGame, headless_picture
from pictures import describe, panel_at, read_png
from playfield import GROUND_ROWS, rows_differ
from test_settings import hint_shown
from xserver import XServer

# A point of the blue strip around a message in the top left corner, in the game's pixels.
NOTICE_MARGIN = (3, 3)
NOTICE_BLUE = 0x0000AA
# The title's hint covers the rows from here down.
HINT_TOP = 170


def notice_shown(capture):
    colour = capture.game_picture().at(*NOTICE_MARGIN)
    return None if colour == NOTICE_BLUE else f"the top left corner is {colour:06x}"


def notice_naming(folder):
    """A check that the notice's two lines are "screenshot saved in" and `folder`, told by the
    widths of their blue strips: 8 pixels a character and 2 on each side, from x 2."""
    def shown(capture):
        picture = capture.game_picture()
        widths = []
        for row in (3, 15):  # the top padding of each line
            x = 2
            while x < 320 and picture.at(x, row) == NOTICE_BLUE:
                x += 1
            widths.append(x - 2)
        expected = [8 * len("screenshot saved in") + 4, 8 * len(folder) + 4]
        return None if widths == expected else f"notice lines {widths} pixels wide, not {expected}"
    return shown


# The HUD badge at the start of wave 1, "SCORE 0 WAVE 1 RETURNS 5 BEST 0": 31 characters
# centred along the bottom edge, from x 34 to 286 and y 186 to 198 with its blue around them.
HUD_TEXT = "SCORE 0 WAVE 1 RETURNS 5 BEST 0"
hud_shown = panel_at((34, 186), (8 * len(HUD_TEXT) + 4, 12))


def png_size(path):
    with open(path, "rb") as f:
        header = f.read(24)
    return struct.unpack(">II", header[16:24])


def wait_for_files(folder, count):
    deadline = time.monotonic() + WAIT_S
    while True:
        names = sorted(name for name in os.listdir(folder) if name.endswith(".png")
                       and not name.startswith(".")) if os.path.isdir(folder) else []
        if len(names) >= count or time.monotonic() > deadline:
            return [os.path.join(folder, name) for name in names]
        time.sleep(0.05)


class ScreenshotKey(unittest.TestCase):
    def setUp(self):
        self.workdir = self.enterContext(tempfile.TemporaryDirectory())
        self.server = self.enterContext(XServer())
        self.title = headless_picture(self.workdir, [], 1)

    def title_above_the_hint(self, capture):
        differences = capture.game_picture().differences(self.title, bottom=HINT_TOP)
        return describe(differences) if differences else None

    def assert_is_the_title(self, path):
        differences = read_png(path).differences(self.title)
        self.assertEqual(describe(differences), describe([]), path)

    def shoot(self, key, settings, folder, count, shown_folder):
        """Starts the game with the title's hint shown, presses `key` and returns the files
        saved into `folder`."""
        game = WindowGame(self.server, self.workdir, settings="record_games = no\n" + settings)
        self.addCleanup(game.close)
        game.wait_for_window()
        game.wait_for_picture(hint_shown, "the title's hint")
        game.wait_for_picture(self.title_above_the_hint, "the whole title")
        game.type_keys(key)
        files = wait_for_files(folder(game), count)
        self.assertEqual(len(files), count, f"{files} in {folder(game)}")
        game.wait_for_picture(notice_shown, "screenshot saved")
        game.wait_for_picture(notice_naming(shown_folder), f"screenshot saved in {shown_folder}")
        return files

    def test_f12_saves_the_games_picture_into_the_pictures_folder_with_a_4_3_copy(self):
        files = self.shoot("F12", "screenshot_4_3 = yes\n",
                           lambda game: os.path.join(game.home, "Pictures", "frondel"), 2,
                           "~/Pictures/frondel")
        [copy] = [name for name in files if name.endswith("-4x3.png")]
        [picture] = [name for name in files if name != copy]
        self.assertRegex(os.path.basename(picture), r"^frondel-\d{4}-\d\d-\d\d-\d{6}\.png$")
        self.assertEqual(copy, picture[:-len(".png")] + "-4x3.png")
        self.assert_is_the_title(picture)
        self.assertEqual(png_size(copy), (1600, 1200))

    def test_print_screen_saves_into_the_folder_the_settings_name(self):
        folder = os.path.join(self.workdir, "shots")
        [picture] = self.shoot("Print", f"screenshots = {folder}\n", lambda game: folder, 1,
                               folder)
        self.assert_is_the_title(picture)


class HudBadge(unittest.TestCase):
    def setUp(self):
        self.workdir = self.enterContext(tempfile.TemporaryDirectory())
        self.server = self.enterContext(XServer())

    def test_the_badge_shows_in_a_wave_and_never_in_a_screenshot(self):
        game = WindowGame(self.server, self.workdir,
                          settings="record_games = no\ntitle_hint = no\n")
        self.addCleanup(game.close)
        game.wait_for_window()
        game.type_keys("space")
        start = headless_picture(self.workdir, [(1, " ")], 12)
        game.wait_for_picture(hud_shown, HUD_TEXT)
        game.type_keys("F12")
        folder = os.path.join(game.home, "Pictures", "frondel")
        [picture] = wait_for_files(folder, 1)
        game.wait_for_picture(notice_shown, "screenshot saved")
        # The ground under the badge is the game's own, as headless.
        self.assertIsNone(rows_differ(read_png(picture), start, GROUND_ROWS))


if __name__ == "__main__":
    unittest.main()
