"""The real program, in a window on a test's X server or headless, and what it wrote."""

import json
import os
import re
import signal
import subprocess
import tempfile
import time

from pictures import Capture, read_png
from xserver import XServerError

BINARY = os.environ.get("FRONDEL_BINARY", "frondel")
# Where a failing test leaves the last capture of the window.
ARTIFACTS = os.environ.get("FRONDEL_E2E_ARTIFACTS", tempfile.gettempdir())
TITLE = "FRONDEL 3"
WAIT_S = 60
# Any fixed clock reading: the same bombs in the window and in the headless replay.
CLOCK = 654321


# The settings of most tests: the pictures compared are the game's alone (no hint, no HUD badge),
# and the only recording is the one the test asks for.
QUIET_SETTINGS = "title_hint = no\nrecord_games = no\nhud = off\n"


class WindowGame:
    """The program playing in a window, recording its game and its events, with its own home
    folder holding `settings` as its settings file."""

    def __init__(self, server, workdir, *options, ignored_signals=(), settings=QUIET_SETTINGS,
                 wrapper=(), only=False, first_start=False):
        """`wrapper` is a command line the program is run under, which must keep it a child of
        this process (so that its status and its signals are the program's own). With `only` the
        program is given just `options`. Unless `first_start`, the home holds the mark of an
        earlier start, so that the first start's note is not over the pictures compared."""
        self.server = server
        self.record = os.path.join(workdir, "game.replay")
        self.events = os.path.join(workdir, "game.events.jsonl")
        self.stderr = open(os.path.join(workdir, "game.stderr"), "w+")
        self.home = os.path.join(workdir, "home")
        config = os.path.join(self.home, ".config", "frondel")
        os.makedirs(config, exist_ok=True)
        with open(os.path.join(config, "frondel.conf"), "w") as f:
            f.write(settings)
        if not first_start:
            state = os.path.join(self.home, ".local", "state", "frondel")
            os.makedirs(state, exist_ok=True)
            open(os.path.join(state, "started"), "w").close()
        recording = [] if only else ["--clock", str(CLOCK), "--record", self.record,
                                     "--events", self.events]
        self.process = subprocess.Popen(
            [*wrapper, BINARY, *recording, *options],
            env=desktop_env(server.env(), self.home), stdin=subprocess.DEVNULL,
            stdout=subprocess.DEVNULL, stderr=self.stderr,
            preexec_fn=lambda: _ignore(ignored_signals))
        self.window = None

    def close(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        self.stderr.close()

    def wait_for_window(self):
        try:
            self.window = self.server.wait_for_window(TITLE, self.process, WAIT_S)
        except XServerError as error:
            raise XServerError(f"{error}; the program said: {self.error_output()!r}") from None
        return self.window

    def capture(self):
        return Capture(self.server.capture(self.window))

    def wait_for_picture(self, problem, what, wait_s=WAIT_S):
        """Captures the window until `problem(capture)` finds nothing wrong and returns that
        capture; `problem` returns None or a description of what is still wrong."""
        deadline = time.monotonic() + wait_s
        while True:
            try:
                capture = self.capture()
            except XServerError as error:
                # A window on its way back from being minimised cannot be captured yet.
                if time.monotonic() > deadline:
                    raise
                time.sleep(0.05)
                continue
            found = problem(capture)
            if found is None:
                return capture
            if time.monotonic() > deadline:
                # What was awaited may name a folder: its slashes are no folders here.
                name = re.sub(r"[^A-Za-z0-9_.-]+", "-", what)
                path = os.path.join(ARTIFACTS, f"e2e-{name}.png")
                capture.save(path)
                raise AssertionError(f"the window never showed {what} within {wait_s} s: "
                                     f"{found} (last capture in {path})")
            time.sleep(0.05)

    def wait_until(self, condition, what):
        """Waits until `condition()` holds, for what the window may show too briefly to capture."""
        deadline = time.monotonic() + WAIT_S
        while not condition():
            if time.monotonic() > deadline:
                raise AssertionError(f"{what} never happened within {WAIT_S} s")
            time.sleep(0.05)

    def type_keys(self, *keys):
        self.server.type_keys(self.window, *keys)

    def wait_for_exit(self):
        """The exit status, once the program has ended."""
        try:
            return self.process.wait(timeout=WAIT_S)
        except subprocess.TimeoutExpired:
            raise AssertionError(f"the program was still running {WAIT_S} s later") from None

    def terminate(self):
        self.process.send_signal(signal.SIGTERM)

    def error_output(self):
        self.stderr.seek(0)
        return self.stderr.read()

    def end_event(self):
        event = self._last_event()
        if event is None or event.get("ev") != "end":
            raise AssertionError(f"{self.events} does not end with the run's end")
        return event

    def has_ended(self):
        """Whether the events file is in place with the run's end: a game's end writes it."""
        try:
            event = self._last_event()
        except FileNotFoundError:
            return False
        return event is not None and event.get("ev") == "end"

    def _last_event(self):
        with open(self.events) as f:
            lines = [json.loads(line) for line in f if line.strip()]
        return lines[-1] if lines else None


def desktop_env(env, home):
    """`env` with the player's folders all in `home`, so that no test touches the real ones."""
    env = dict(env)
    env["HOME"] = home
    for variable in ("XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_PICTURES_DIR"):
        env.pop(variable, None)
    return env


def read_replay(path):
    """The items of a replay file as (kind, poll, value) triples, in order."""
    items = []
    with open(path) as f:
        for line in f:
            words = line.split("#")[0].split()
            if len(words) == 3 and words[0] in ("key", "scan", "break"):
                items.append((words[0], int(words[1]), int(words[2])))
    return items


def run_headless(workdir, replay_text, *options):
    """Plays a replay headless; returns the end object the program prints last."""
    replay = os.path.join(workdir, f"headless-{len(os.listdir(workdir))}.replay")
    with open(replay, "w") as f:
        f.write(replay_text)
    return play_headless(replay, *options)


def play_headless(replay, *options):
    result = subprocess.run([BINARY, "--headless", "--play", replay, *options],
                            capture_output=True, text=True, timeout=WAIT_S, env=_no_display())
    if result.returncode != 0:
        raise AssertionError(f"the headless replay of {replay} failed ({result.returncode}): "
                             f"{result.stderr.strip()}")
    return json.loads(result.stdout.strip().splitlines()[-1])


def headless_picture(workdir, keys, poll):
    """The picture immediately before `poll` of a game from CLOCK with `keys`, a list of
    (poll, character) pairs."""
    lines = ["frondel-replay 1", f"clock {CLOCK}"]
    lines += [f"key {at} {ord(key)}" for at, key in keys]
    path = os.path.join(workdir, f"poll-{poll}-{len(os.listdir(workdir))}.png")
    run_headless(workdir, "\n".join(lines) + "\n", "--max-polls", str(poll),
                 "--screenshot-at", str(poll), path)
    return read_png(path)


def _ignore(signals):
    """What nohup does for SIGHUP: the program starts with these signals ignored."""
    for number in signals:
        signal.signal(number, signal.SIG_IGN)


def _no_display():
    env = dict(os.environ)
    for name in ("DISPLAY", "WAYLAND_DISPLAY"):
        env.pop(name, None)
    return env
