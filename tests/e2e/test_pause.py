"""The Pause key, Esc during a wave, and the window out of sight, hold the game: the picture stands
still with PAUSED and how to go on over it, what is typed meanwhile never reaches the game, and
the recording replays headless to the same end. With confirm_quit the quit key asks first."""

import re
import subprocess
import tempfile
import time
import unittest

from frondel import QUIET_SETTINGS, WindowGame, headless_picture, read_replay
from pictures import panel_at
from playfield import play_problem
from test_ending import WindowEnd
from xserver import WindowManager, XServer

# The PAUSED panel's left part.
paused = panel_at((133, 93))
# The start of its second line, "Pause or Esc: go on", which the quit question's panel is too
# narrow to cover.
go_on = panel_at((82, 100), (40, 8))
# The whole of the quit question's panel, "Quit? y / n".
question = panel_at((112, 92), (96, 15))


def playing(capture):
    return "PAUSED is still shown" if paused(capture) is None else None


def asking(capture):
    return question(capture) or (None if go_on(capture) else "PAUSED is shown, not the question")


def keys_of(record):
    return [value for kind, _, value in read_replay(record) if kind == "key"]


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


class EscPause(WindowEnd):
    def test_esc_pauses_a_wave_says_how_to_go_on_and_never_reaches_the_game(self):
        self.play_a_little()
        self.game.type_keys("Escape")
        self.game.wait_for_picture(go_on, "PAUSED with 'Pause or Esc: go on'")
        self.game.type_keys("i", "Escape")
        self.game.wait_for_picture(playing, "play resumed")
        self.game.type_keys("Escape")
        self.game.wait_for_picture(go_on, "PAUSED again")
        self.game.type_keys("Pause")
        self.game.wait_for_picture(playing, "play resumed by Pause")
        self.game.type_keys("p", "i")
        self.assert_ended("quit")
        self.assertEqual(keys_of(self.game.record),
                         [ord(" "), ord("p"), ord("p"), ord("o"), ord("p"), ord("i")],
                         "an Esc, or the 'i' typed while paused, reached the game")

    def test_at_the_title_esc_is_the_key_that_starts(self):
        self.game.type_keys("Escape")
        start = headless_picture(self.workdir, [(1, "\x1b")], 12)
        self.game.wait_for_picture(play_problem(start), "the start of play")
        self.game.type_keys("i")
        self.assert_ended("quit")
        self.assertEqual(keys_of(self.game.record), [27, ord("i")])


class ConfirmQuit(WindowEnd):
    SETTINGS = QUIET_SETTINGS + "confirm_quit = yes\n"

    def test_the_quit_key_asks_and_only_yes_puts_it_in_the_record(self):
        self.play_a_little()
        self.game.type_keys("i")
        self.game.wait_for_picture(asking, "Quit? y / n")
        self.game.type_keys("p", "n")
        self.game.wait_for_picture(playing, "play resumed after n")
        self.game.type_keys("o", "i")
        self.game.wait_for_picture(asking, "Quit? y / n again")
        self.game.type_keys("y")
        self.assert_ended("quit")
        self.assertEqual(keys_of(self.game.record),
                         [ord(" "), ord("p"), ord("p"), ord("o"), ord("o"), ord("i")],
                         "the answers, or an 'i' not confirmed, reached the game")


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
