#!/usr/bin/env python3
"""The command line under node writes its files as the native program does: as an ordinary
user, with the permissions the umask leaves, and never two runs into one file.

Usage: node_files.py REPLAY_DIR NATIVE_FRONDEL NODE [NODE_OPTIONS...] FRONDEL_NODE_JS
(run as root: it plays as another user too)
"""
import atexit
import os
import pathlib
import shutil
import signal
import stat
import subprocess
import sys
import tempfile
import time
import unittest

REPLAYS = pathlib.Path(sys.argv[1])
NOBODY = 65534
# A replay that stays on the title until the latest time the format allows: a run that lasts.
ENDLESS = "frondel-replay 1\nclock 0\nclosed 700000000000000\n"
EVENTS = (REPLAYS / "quit_in_play.events.jsonl").read_text()
# The golden replay, with the end item that the program checks it against.
REPLAY = (REPLAYS / "quit_in_play.replay").read_text()


def readable_by_all(command):
    """`command` with its program file (and a .wasm beside it) copied to a folder every user may
    read: the build tree may sit in a folder only its owner can enter."""
    folder = tempfile.mkdtemp(prefix="frondel-node-programs-")
    os.chmod(folder, 0o755)
    source = pathlib.Path(command[-1])
    for file in (source, source.with_suffix(".wasm")):
        if file.exists():
            target = pathlib.Path(folder, file.name)
            target.write_bytes(file.read_bytes())
            target.chmod(0o755)
    atexit.register(shutil.rmtree, folder, True)
    return [*command[:-1], str(pathlib.Path(folder, source.name))]


PROGRAMS = {"native": readable_by_all([sys.argv[2]]), "node": readable_by_all(sys.argv[3:])}


def run(program, *arguments, user=None, mask=0o022):
    """One headless run of `program` ("native" or "node"), as `user` (root when None)."""
    prefix = []
    if user is not None:
        prefix = ["setpriv", f"--reuid={user}", f"--regid={user}", "--clear-groups"]

    def before():
        os.umask(mask)

    return subprocess.run([*prefix, *PROGRAMS[program], "--headless", *arguments],
                          capture_output=True, text=True, timeout=300,
                          stdin=subprocess.DEVNULL, preexec_fn=before)


def left_behind(folder):
    return sorted(name for name in os.listdir(folder) if name.startswith("."))


class NodeFiles(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="frondel-node-files-")
        os.chmod(self.folder, 0o777)
        self.replay = pathlib.Path(self.folder, "game.replay")
        self.replay.write_text(REPLAY)
        self.addCleanup(subprocess.run, ["rm", "-rf", self.folder], check=True)

    def play(self, program, *outputs, **how):
        """Plays the short replay with `outputs` as --events and --final-screenshot."""
        options = []
        for option, name in zip(["--events", "--final-screenshot"], outputs):
            options += [option, os.path.join(self.folder, name)]
        return run(program, "--play", str(self.replay), *options, **how)

    def test_an_ordinary_user_writes_every_output_and_leaves_nothing(self):
        for program in PROGRAMS:
            with self.subTest(program):
                done = self.play(program, f"{program}.jsonl", f"{program}.png", user=NOBODY)
                self.assertEqual((done.returncode, done.stderr), (0, ""))
                events = pathlib.Path(self.folder, f"{program}.jsonl")
                self.assertEqual(events.read_text(), EVENTS)
                self.assertEqual(events.stat().st_uid, NOBODY)
                self.assertEqual(left_behind(self.folder), [])

    def test_new_files_get_0666_less_the_umask(self):
        for program in PROGRAMS:
            for mask, mode in [(0o022, 0o644), (0o077, 0o600), (0o002, 0o664), (0, 0o666)]:
                with self.subTest(program=program, umask=oct(mask)):
                    name = f"{program}-{mask:o}"
                    done = self.play(program, f"{name}.jsonl", f"{name}.png", mask=mask)
                    self.assertEqual((done.returncode, done.stderr), (0, ""))
                    for extension in ["jsonl", "png"]:
                        status = os.stat(os.path.join(self.folder, f"{name}.{extension}"))
                        self.assertEqual(oct(stat.S_IMODE(status.st_mode)), oct(mode), extension)

    def test_a_second_run_writing_the_same_file_is_refused_while_the_first_lives(self):
        endless = pathlib.Path(self.folder, "endless.replay")
        endless.write_text(ENDLESS)
        events = os.path.join(self.folder, "events.jsonl")
        for program in PROGRAMS:
            with self.subTest(program):
                first = subprocess.Popen(
                    [*PROGRAMS[program], "--headless", "--play", str(endless), "--events", events],
                    stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
                try:
                    # The first run holds its temporary file from its start.
                    while not left_behind(self.folder):
                        self.assertIsNone(first.poll(), "the first run ended")
                        time.sleep(0.05)
                    second = run(program, "--play", str(self.replay), "--events", events)
                    self.assertEqual((second.returncode, second.stderr),
                                     (1, f"frondel: cannot write {events}: another FRONDEL is "
                                         "writing it\n"))
                    self.assertFalse(os.path.exists(events))
                finally:
                    first.send_signal(signal.SIGKILL)
                    first.wait()
                # Killed, the first run holds nothing: the next one writes the file.
                third = run(program, "--play", str(self.replay), "--events", events)
                self.assertEqual((third.returncode, third.stderr), (0, ""))
                self.assertEqual(pathlib.Path(events).read_text(), EVENTS)
                self.assertEqual(left_behind(self.folder), [])
                os.remove(events)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
