"""A replay watched in the window: Space pauses, Home and End go to the start and the end, Right
and Left seek 10 s forward and back, each landing on the picture --screenshot-at takes at the poll
it lands on; holding F goes eight times as fast; q and Esc stop, also while a long seek runs or the
replay is read; F1 lists these keys. A bar along the bottom shows how far the replay stands, and at
its end the picture stays with a panel until Space watches it again or Esc leaves."""

import json
import os
import subprocess
import tempfile
import time
import unittest

from frondel import TITLE, WAIT_S, WindowGame, play_headless
from pictures import HEIGHT, PANEL_BLUE, WIDTH, describe, panel_at, read_png
from xserver import XServer

PACE_TOOL = os.environ.get("FRONDEL_PACE_TOOL", "frondel_pace_tool")
SEEK_NS = 10_000_000_000
WHITE = 0xFFFFFF
# What the window draws over the picture while paused: the REPLAY badge, the PAUSED panel and
# the progress bar, as (left, top, right, bottom) in the game's pixels.
OVERLAYS = ((264, 0, WIDTH, 16), (130, 90, 190, 110), (0, HEIGHT - 2, WIDTH, HEIGHT))


# The left of the end panel's line "Space to watch again".
end_of_replay_shown = panel_at((80, 101))
# The left of the first of the sixteen lines of the viewer's F1 panel, "WATCHING A REPLAY".
viewer_help_shown = panel_at((92, 21), (48, 8))
# The left of "Reading the replay 26%" and of "Seeking 26%" over the picture, whatever the number.
reading_shown = panel_at((80, 94), (40, 10))
seeking_shown = panel_at((120, 94), (40, 10))

# The title until the latest close a replay may hold, 700,000 s of the game's time: 59 bytes that
# take seconds to read and seconds for each seek, even as fast as the machine goes.
LONG_REPLAY = "frondel-replay 2\nclock 1\nclosed 700000000000000\nend closed 1076920774\n"
LONG_POLLS = 1_076_920_774
READING_WAIT_S = 300


def bar_shown(capture):
    """None once the replay's progress bar is along the bottom: it comes once its length is known."""
    colour = capture.game_picture().at(WIDTH - 1, HEIGHT - 1)
    return None if colour == PANEL_BLUE else f"the bottom right is {colour:06x}"


def bar_between(done, short_of):
    """A check that the progress bar is past `done` and short of `short_of` per cent."""
    def shown(capture):
        picture = capture.game_picture()
        colours = (picture.at(WIDTH * done // 100, HEIGHT - 1),
                   picture.at(WIDTH * short_of // 100, HEIGHT - 1))
        if colours == (WHITE, PANEL_BLUE):
            return None
        return f"the bar at {done} and {short_of} % is " + ", ".join(f"{c:06x}" for c in colours)
    return shown


bar_before_half = bar_between(0, 50)


def bar_columns(picture):
    """How many of the bottom row's columns, from the left, the progress bar fills."""
    columns = 0
    while columns < WIDTH and picture.at(columns, HEIGHT - 1) == WHITE:
        columns += 1
    return columns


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
        self.game.wait_for_picture(bar_shown, "the progress bar")
        self.server.run("xdotool", "windowfocus", "--sync", str(self.window))
        target = bar_columns(self.capture()) + WIDTH // 4
        held = time.monotonic()
        self.server.run("xdotool", "keydown", "f")
        self.game.wait_for_picture(
            lambda capture: None if bar_columns(capture.game_picture()) >= target else
            f"the bar is short of column {target}", "a quarter more of the bar")
        taken_s = time.monotonic() - held
        self.server.run("xdotool", "keyup", "f")
        # A quarter of the 46 s replay takes 11.5 s at the normal pace and 1.4 s at eight times
        # it. The bound, half the normal pace's time, fails a lost boost and leaves a loaded
        # machine four times the time the boost needs.
        self.assertLess(taken_s, 46 / 4 / 2, "holding F did not play fast")
        self.game.type_keys("Escape")
        self.assert_stopped()

    def test_the_end_stays_until_space_or_left_watches_again_and_esc_leaves(self):
        self.game.type_keys("End")
        self.game.wait_for_picture(end_of_replay_shown, "the end of the replay")
        self.assertIsNone(self.game.process.poll(), "the program ended with the replay")
        # Left goes to 10 s before the end of the 57 s replay, paused there by Space.
        self.game.type_keys("Left", "space")
        self.game.wait_for_picture(bar_between(70, 90), "the replay 10 s before its end")
        self.game.type_keys("End", "space")
        self.game.wait_for_picture(end_of_replay_shown, "the end of the replay again")
        self.game.type_keys("space")
        self.game.wait_for_picture(bar_before_half, "the replay from its start again")
        self.game.type_keys("End")
        self.game.wait_for_picture(end_of_replay_shown, "the end of the replay watched again")
        self.game.type_keys("Escape")
        self.assert_stopped()

    def test_f1_lists_the_viewers_keys(self):
        self.game.type_keys("F1")
        self.game.wait_for_picture(viewer_help_shown, "the viewer's keys")
        self.game.type_keys("q")
        self.assert_stopped()


class LongReplay(unittest.TestCase):
    """A replay that takes seconds to read and to seek in: Esc ends the program while either runs,
    where it has come to, far short of the replay's end."""

    def setUp(self):
        self.workdir = self.enterContext(tempfile.TemporaryDirectory())
        self.replay = os.path.join(self.workdir, "long.replay")
        with open(self.replay, "w") as f:
            f.write(LONG_REPLAY)
        self.events = os.path.join(self.workdir, "long.events.jsonl")
        self.server = self.enterContext(XServer())
        self.game = WindowGame(self.server, self.workdir, "--play", self.replay, "--events",
                               self.events, only=True)
        self.addCleanup(self.game.close)
        self.game.wait_for_window()

    def assert_stopped_short(self, stop):
        stop()
        self.assertEqual(self.game.wait_for_exit(), 0, self.game.error_output())
        with open(self.events) as f:
            end = json.loads(f.read().splitlines()[-1])
        self.assertEqual(end["reason"], "closed")
        self.assertLess(end["poll"], LONG_POLLS)

    def escape(self):
        self.game.type_keys("Escape")

    def close_button(self):
        self.server.request_close(self.game.window)

    def test_esc_stops_the_reading(self):
        self.game.wait_for_picture(reading_shown, "the reading of the replay")
        self.assert_stopped_short(self.escape)

    def test_the_close_button_stops_the_reading(self):
        self.game.wait_for_picture(reading_shown, "the reading of the replay")
        self.assert_stopped_short(self.close_button)

    def test_esc_stops_a_long_seek(self):
        # The whole reading comes first, some seconds here and many more in a sanitizer's build.
        self.game.wait_for_picture(bar_shown, "the replay once read", wait_s=READING_WAIT_S)
        self.game.type_keys("End")
        self.game.wait_for_picture(seeking_shown, "the seek to the end")
        self.assert_stopped_short(self.escape)


if __name__ == "__main__":
    unittest.main()
