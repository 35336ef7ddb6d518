"""Each game played in the window is kept in the recordings folder, a new one for each game played
again; --play-last watches the newest, headless as in a window, and says so when there is none."""

import os
import subprocess
import tempfile
import unittest

from frondel import BINARY, WAIT_S, WindowGame, desktop_env, play_headless
from test_ending import WindowEnd
from test_game_over import panel_shown, read
from test_watch import end_of_replay_shown
from xserver import XServer


def recordings_in(home):
    """The kept recordings, none while the folder is not yet made."""
    folder = os.path.join(home, ".local", "state", "frondel", "replays")
    if not os.path.isdir(folder):
        return []
    return sorted(os.path.join(folder, name) for name in os.listdir(folder))


def play_last_headless(home, *options):
    return subprocess.run([BINARY, "--play-last", "--headless", *options],
                          capture_output=True, text=True, timeout=WAIT_S,
                          env=desktop_env(os.environ, home))


class Recordings(WindowEnd):
    OPTIONS = ("--speed", "8")
    SETTINGS = "title_hint = no\n"

    def test_each_game_is_kept_and_play_last_watches_the_newest(self):
        self.game.type_keys("space")
        self.game.wait_until(lambda: len(recordings_in(self.game.home)) == 1, "the first game's end")
        self.game.wait_for_picture(panel_shown, "the game-over panel")
        self.game.type_keys("space")
        self.game.wait_until(lambda: len(recordings_in(self.game.home)) == 2,
                             "the second game's end")
        self.game.wait_for_picture(panel_shown, "the second game's end")
        self.game.type_keys("Escape")
        self.assert_ended("explosion")
        first, second = recordings_in(self.game.home)
        self.assertEqual(read(second), read(self.game.record),
                         "the newest recording is not the last game")
        self.assertEqual(play_headless(first)["reason"], "explosion")
        result = play_last_headless(self.game.home)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(result.stdout.splitlines()[-1],
                         subprocess.run([BINARY, "--headless", "--play", second],
                                        capture_output=True, text=True,
                                        timeout=WAIT_S).stdout.splitlines()[-1])

    def test_play_last_in_the_window_watches_the_newest_to_its_end(self):
        self.game.type_keys("space", "p", "i")
        self.assert_ended("quit")
        # The same home, with the game just kept in it.
        watched = WindowGame(self.server, self.workdir, "--play-last", only=True,
                             settings=self.SETTINGS)
        self.addCleanup(watched.close)
        watched.wait_for_window()
        watched.wait_for_picture(end_of_replay_shown, "the end of the newest game")
        watched.type_keys("Escape")
        self.assertEqual(watched.wait_for_exit(), 0, watched.error_output())


class RecordingsTurnedOff(WindowEnd):
    def test_record_games_no_keeps_nothing(self):
        self.game.type_keys("space", "p", "i")
        self.assert_ended("quit")
        self.assertFalse(os.path.exists(os.path.join(self.game.home, ".local", "state", "frondel",
                                                     "replays")))


class NoRecordingYet(unittest.TestCase):
    def test_play_last_says_there_is_none(self):
        with tempfile.TemporaryDirectory() as home:
            result = play_last_headless(home)
        self.assertEqual(result.returncode, 1)
        self.assertRegex(result.stderr, r"^frondel: no game has been kept to watch yet: .*"
                                        r"\.local/state/frondel/replays\n$")


if __name__ == "__main__":
    unittest.main()
