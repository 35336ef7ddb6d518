"""Every way the program ends in the window: the quit key, Ctrl+Break, the window's close
request, SIGTERM, SIGINT and SIGHUP, and a lost display, end it with status 0 and take the window
away, and the recording made meanwhile replays headless to the same end."""

import os
import signal
import tempfile
import time
import unittest

from frondel import QUIET_SETTINGS, TITLE, WindowGame, headless_picture, play_headless
from playfield import play_problem
from xserver import XServer


# Each rename that puts a finished output in place first waits this long, held up by strace: a
# signal sent once the window is gone then surely comes while the files are written. strace -D
# keeps the program the test's own child.
RENAME_DELAY_S = 2
RENAMES = "rename,renameat,renameat2"
SLOW_RENAMES = ("strace", "-D", "-f", "-qq", "--seccomp-bpf", "-o", os.devnull,
                f"--trace={RENAMES}", f"--inject={RENAMES}:delay_enter={RENAME_DELAY_S}s")


class WindowEnd(unittest.TestCase):
    """A recorded game in a window, and how to check its end; the tests are below."""
    OPTIONS = ()
    IGNORED_SIGNALS = ()
    WRAPPER = ()
    SETTINGS = QUIET_SETTINGS

    def setUp(self):
        self.workdir = self.enterContext(tempfile.TemporaryDirectory())
        self.server = self.enterContext(XServer())
        self.game = WindowGame(self.server, self.workdir, *self.OPTIONS,
                               ignored_signals=self.IGNORED_SIGNALS, wrapper=self.WRAPPER,
                               settings=self.SETTINGS)
        self.addCleanup(self.game.close)
        self.game.wait_for_window()

    def play_a_little(self):
        self.game.type_keys("space")
        start = headless_picture(self.workdir, [(1, " ")], 12)
        self.game.wait_for_picture(play_problem(start), "the start of play")
        self.game.type_keys("p", "p", "o")

    def assert_ended(self, reason):
        self.assertEqual(self.game.wait_for_exit(), 0, self.game.error_output())
        self.server.wait_until_gone(TITLE)
        end = self.game.end_event()
        self.assertEqual(end["reason"], reason)
        replayed = play_headless(self.game.record)
        self.assertEqual({k: replayed[k] for k in ("reason", "poll", "score", "wave")},
                         {k: end[k] for k in ("reason", "poll", "score", "wave")})
        return end

    def assert_no_temporary_file(self):
        self.assertEqual([name for name in os.listdir(self.workdir) if name.startswith(".")], [],
                         "a temporary file is left behind")


class Ending(WindowEnd):
    def test_quit_key(self):
        self.play_a_little()
        self.game.type_keys("i")
        self.assert_ended("quit")

    def test_ctrl_break_then_a_key(self):
        self.play_a_little()
        self.game.type_keys("ctrl+Pause", "p")
        self.assert_ended("break")

    def test_close_request_during_play(self):
        self.play_a_little()
        self.server.request_close(self.game.window)
        self.assert_ended("closed")

    def test_close_request_on_the_title(self):
        self.server.request_close(self.game.window)
        self.assert_ended("closed")


# A signal asks the program to end as closing the window does: one test each, named after it.
ENDING_SIGNALS = (signal.SIGTERM, signal.SIGINT, signal.SIGHUP)


def _ended_by(number):
    def test(self):
        self.play_a_little()
        self.game.process.send_signal(number)
        self.assert_ended("closed")
    return test


for _number in ENDING_SIGNALS:
    setattr(Ending, f"test_{_number.name.lower()}", _ended_by(_number))

    def test_signals_while_the_files_are_written(self):
        """SIGTERM after SIGTERM, until the program is gone: the ones that come while the window
        closes and the files are written must not cut them short."""
        self.play_a_little()
        deadline = time.monotonic() + 30
        while self.game.process.poll() is None and time.monotonic() < deadline:
            os.kill(self.game.process.pid, signal.SIGTERM)
            time.sleep(0.001)
        self.assert_ended("closed")
        self.assert_no_temporary_file()


class EndingWhileTheFilesAreWritten(WindowEnd):
    WRAPPER = SLOW_RENAMES

    def test_a_second_signal_of_each_kind(self):
        self.play_a_little()
        self.game.terminate()
        self.server.wait_until_gone(TITLE)
        for number in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
            self.game.process.send_signal(number)
        self.assert_ended("closed")
        self.assert_no_temporary_file()


class LosingTheDisplay(WindowEnd):
    """The game's X server ends, or its connection to the game is cut, during play: the run ends
    as a closed window ends it, its files are written, and one line says what happened."""

    def assert_lost(self):
        self.assert_ended("closed")
        self.assertEqual(self.game.error_output(),
                         f"frondel: lost the connection to the display {self.server.display}; "
                         "the run ends as if the window were closed\n")
        self.assert_no_temporary_file()

    def test_the_server_ends(self):
        self.play_a_little()
        self.server.kill()
        self.assert_lost()

    def test_the_connection_is_cut(self):
        self.play_a_little()
        self.server.run("xkill", "-id", str(self.game.window))
        self.assert_lost()


class EndingUnderNohup(WindowEnd):
    """Started with SIGHUP ignored, as nohup starts a program: the hangup does not end it."""
    IGNORED_SIGNALS = (signal.SIGHUP,)

    def test_an_ignored_hangup_stays_ignored(self):
        self.play_a_little()
        self.game.process.send_signal(signal.SIGHUP)
        self.game.type_keys("i")
        self.assert_ended("quit")


class EndingDuringTheTitleDisc(WindowEnd):
    """Slowed down, so that the title disc is still growing when the break is pressed."""
    OPTIONS = ("--speed", "0.1")

    def test_ctrl_break_ends_at_the_title_print(self):
        self.game.type_keys("ctrl+Pause")
        self.assertEqual(self.assert_ended("break")["poll"], 0)


if __name__ == "__main__":
    unittest.main()
