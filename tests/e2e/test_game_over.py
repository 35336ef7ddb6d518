"""At the explosion the window stays on the last picture with the score, the wave and the best
score over it; Space plays again with a new clock and a new recording, Esc quits."""

import os
import time
import unittest

from frondel import TITLE
from pictures import Capture
from xserver import XServerError
from pictures import panel_at
from test_ending import WindowEnd

# The left of the game-over panel's line "Space or Enter: play again".
panel_shown = panel_at((53, 113))
# The left of the first entry's line in the hall of fame that F2 shows, with one entry.
fame_shown = panel_at((12, 96), (48, 8))
# The text of the badge "REPLAY" in the top right corner.
replay_badge = panel_at((268, 4), (44, 8))


def read(path):
    with open(path) as f:
        return f.read()


class GameOver(WindowEnd):
    OPTIONS = ("--speed", "8")

    def explode(self):
        """Starts a game and lets the first bomb land; returns the game's end line."""
        self.game.type_keys("space")
        self.game.wait_until(self.game.has_ended, "the game's end")
        self.game.wait_for_picture(panel_shown, "the game-over panel")
        self.assertIsNone(self.game.process.poll(), "the program ended at the explosion")
        end = self.game.end_event()
        self.assertEqual(end["reason"], "explosion")
        return end

    def best_score_file(self):
        return os.path.join(self.game.home, ".local", "share", "frondel", "best-score")

    def test_space_plays_again_and_the_record_holds_the_new_game(self):
        first = self.explode()
        first_record = read(self.game.record)
        with open(self.best_score_file()) as f:
            self.assertEqual(float(f.read()), first["score"])
        self.game.type_keys("x", "space")
        # At this speed the new game's first bomb lands within a second, sooner than a capture
        # may catch the game in play: it is let end by its explosion, which writes its record.
        self.game.wait_until(lambda: read(self.game.record) != first_record, "a new game's end")
        self.game.wait_for_picture(panel_shown, "the new game's end")
        self.game.type_keys("Escape")
        self.assert_ended("explosion")
        second_record = read(self.game.record)
        self.assertNotEqual(second_record.splitlines()[1], first_record.splitlines()[1],
                            "the new game has the same clock reading")

    def test_the_game_enters_the_hall_of_fame_with_the_replay_that_proves_it(self):
        end = self.explode()
        folder = os.path.join(self.game.home, ".local", "share", "frondel", "hall-of-fame")
        lines = read(os.path.join(folder, "table")).splitlines()
        self.assertEqual(lines[0], "frondel-hall-of-fame 1")
        score, wave, _, replay = lines[1].split(" ")
        self.assertEqual((int(score), int(wave)), (end["score"], end["wave"]))
        self.assertEqual(read(os.path.join(folder, replay)), read(self.game.record))
        self.game.type_keys("Escape")
        self.assert_ended("explosion")

    def test_the_name_typed_at_the_panel_is_the_entrys_and_never_the_games(self):
        self.explode()
        self.game.type_keys("j", "x", "BackSpace", "k", "7", "slash", "Escape")
        self.assert_ended("explosion")
        folder = os.path.join(self.game.home, ".local", "share", "frondel", "hall-of-fame")
        entry = read(os.path.join(folder, "table")).splitlines()[1].split(" ")
        self.assertEqual(entry[4:], ["jk7"])
        self.assertEqual(read(os.path.join(folder, entry[3])), read(self.game.record))

    def write_hall_of_fame(self, replay):
        """One entry, whose replay is `replay`. The table is read as F2 opens it: it may be
        written while the title waits."""
        folder = os.path.join(self.game.home, ".local", "share", "frondel", "hall-of-fame")
        os.makedirs(folder)
        with open(os.path.join(folder, "a.replay"), "w") as f:
            f.write(replay)
        with open(os.path.join(folder, "table"), "w") as f:
            f.write("frondel-hall-of-fame 1\n0 1 2026-12-25T07:40:12 a.replay jb\n")

    def test_f2_shows_the_hall_of_fame_over_the_picture_and_never_types_to_the_game(self):
        self.write_hall_of_fame("frondel-replay 2\nclock 1\nkey 1 32\nend explosion 21560\n")
        self.game.type_keys("F2")
        self.game.wait_for_picture(fame_shown, "the hall of fame")
        self.game.type_keys("F2")
        self.game.wait_for_picture(lambda capture: None if fame_shown(capture) else "still shown",
                                   "the title again")
        self.game.type_keys("space", "i")
        self.assert_ended("quit")
        self.assertNotRegex(read(self.game.record), r"(?m)^scan \d+ 60$")

    def test_a_digit_in_the_hall_of_fame_ends_the_game_and_watches_that_entry(self):
        # A replay that waits at its title until the viewer stops it.
        self.write_hall_of_fame("frondel-replay 2\nclock 1\nend limit 2000000\n")
        self.game.type_keys("F2")
        self.game.wait_for_picture(fame_shown, "the hall of fame")
        self.game.type_keys("1")
        self.game.window = self.replay_window()
        self.game.type_keys("Escape")
        self.assertEqual(self.game.wait_for_exit(), 0, self.game.error_output())
        self.assertEqual(self.game.end_event()["reason"], "closed")

    def replay_window(self):
        """The window that shows the REPLAY badge, once one does."""
        deadline = time.monotonic() + 60
        while time.monotonic() < deadline:
            self.assertIsNone(self.game.process.poll(), self.game.error_output())
            for window in self.server.windows_named(TITLE):
                try:
                    shown = Capture(self.server.capture(window))
                except (XServerError, ValueError):
                    continue  # gone meanwhile, or not yet drawn
                if replay_badge(shown) is None:
                    return window
            time.sleep(0.05)
        raise AssertionError("no window shows the replay")

    def test_a_best_score_that_cannot_be_written_ends_with_status_1(self):
        # A file where the data folder would be: the best score has nowhere to go.
        share = os.path.join(self.game.home, ".local", "share")
        os.makedirs(share, exist_ok=True)
        with open(os.path.join(share, "frondel"), "w") as f:
            f.write("in the way\n")
        end = self.explode()
        self.assertGreater(end["score"], 0)
        self.game.type_keys("Escape")
        self.assertEqual(self.game.wait_for_exit(), 1, self.game.error_output())
        self.assertIn(f"frondel: the best score {end['score']:g} is not kept: ",
                      self.game.error_output())

    def test_escape_quits_with_the_explosion_as_the_end(self):
        self.explode()
        self.game.type_keys("Escape")
        self.assert_ended("explosion")


if __name__ == "__main__":
    unittest.main()
