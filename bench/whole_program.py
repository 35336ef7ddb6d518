#!/usr/bin/env python3
"""Whole-program figures of the game in a window on a private Xvfb server, as medians over runs:

  start to title   from starting the program to the first picture with the title disc in it
  CPU              of the game (and of the X server) over 30 s of play at the default speed
  pacing           virtual time against real time, and polls per second, over the same run
  key to picture   from a key press (XTEST) to the first picture with the catchers moved

Usage: bench/whole_program.py BUILD_DIR [--runs N] [--seconds S] [--presses N] [--keys-only]

Pictures are probed with XGetImage on a persistent X connection, about every 0.5 ms, so a time
is known to within that probe interval; the X server draws at once (no compositor, no vsync).
"""

import argparse
import ctypes
import ctypes.util
import os
import signal
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
from xserver import XServer  # noqa: E402

WINDOW = (960, 720)
SCREEN = (1280, 1024)
# The window opens centred on the screen.
ORIGIN = ((SCREEN[0] - WINDOW[0]) // 2, (SCREEN[1] - WINDOW[1]) // 2)
YELLOW = 0xFFFF55
POLL_NS = 650_000
CLK_TCK = os.sysconf("SC_CLK_TCK")


def window_point(x, y):
    """The root-window point at the centre of game pixel (x, y)."""
    return (ORIGIN[0] + (2 * x + 1) * WINDOW[0] // 640, ORIGIN[1] + (2 * y + 1) * WINDOW[1] // 400)


class Probe:
    """A persistent connection for reading single pixels and pressing keys."""

    def __init__(self, display):
        self.x = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
        self.xtst = ctypes.CDLL(ctypes.util.find_library("Xtst") or "libXtst.so.6")
        self.x.XOpenDisplay.restype = ctypes.c_void_p
        self.x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x.XDefaultRootWindow.restype = ctypes.c_ulong
        self.x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        self.x.XGetImage.restype = ctypes.c_void_p
        self.x.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                     ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        self.x.XGetPixel.restype = ctypes.c_ulong
        self.x.XGetPixel.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int]
        self.x.XFree.argtypes = [ctypes.c_void_p]
        self.x.XKeysymToKeycode.restype = ctypes.c_ubyte
        self.x.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        self.x.XStringToKeysym.restype = ctypes.c_ulong
        self.x.XStringToKeysym.argtypes = [ctypes.c_char_p]
        self.x.XFlush.argtypes = [ctypes.c_void_p]
        self.x.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        self.xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int,
                                                ctypes.c_ulong]
        self.display = self.x.XOpenDisplay(display.encode())
        self.root = self.x.XDefaultRootWindow(self.display)

    def pixel(self, point):
        return self.pixels(point, 1, 1)[0]

    def pixels(self, point, width, height):
        image = self.x.XGetImage(self.display, self.root, point[0], point[1], width, height,
                                 0xFFFFFFFF, 2)
        values = [self.x.XGetPixel(image, x, y) & 0xFFFFFF
                  for y in range(height) for x in range(width)]
        # XDestroyImage is a macro; the image and its data were allocated with malloc.
        data = ctypes.c_void_p.from_address(image + 16).value
        self.x.XFree(data)
        self.x.XFree(image)
        return values

    def press(self, key):
        code = self.x.XKeysymToKeycode(self.display, self.x.XStringToKeysym(key.encode()))
        self.xtst.XTestFakeKeyEvent(self.display, code, 1, 0)
        self.xtst.XTestFakeKeyEvent(self.display, code, 0, 0)
        self.x.XSync(self.display, 0)

    def wait_for(self, point, test, timeout_s=30, size=(1, 1)):
        deadline = time.monotonic() + timeout_s
        while time.monotonic() < deadline:
            if any(test(p) for p in self.pixels(point, *size)):
                return time.monotonic()
            time.sleep(0.0005)
        raise RuntimeError(f"the picture at {point} never changed as expected")


def wait_for_disc(probe):
    """When the first circles of the title disc, around game pixel (160, 100), are shown."""
    corner = window_point(157, 97)
    return probe.wait_for(corner, lambda p: p == YELLOW,
                          size=(window_point(163, 103)[0] - corner[0],
                                window_point(163, 103)[1] - corner[1]))


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / CLK_TCK


def end_poll(events):
    with open(events) as f:
        last = f.read().strip().splitlines()[-1]
    return int(last.split('"poll":')[1].split(",")[0])


def run_play(build, replay, seconds, workdir):
    """One run watching the autoplayed replay: start-to-title, CPU and pacing figures."""
    frondel = os.path.join(build, "frondel")
    events = os.path.join(workdir, "events.jsonl")
    with XServer(*SCREEN) as server:
        probe = Probe(server.display)
        started = time.monotonic()
        game = subprocess.Popen([frondel, "--play", replay, "--events", events], env=server.env(),
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        first_disc = wait_for_disc(probe)
        # The pacer starts with the first picture: the first circle is shown at virtual 4 ms.
        paced_from = first_disc - 0.004
        time.sleep(3)  # the title and the start of play, which the replay ends at poll 1
        cpu0, xcpu0, t0 = cpu_seconds(game.pid), cpu_seconds(server.process.pid), time.monotonic()
        time.sleep(seconds)
        cpu1, xcpu1, t1 = cpu_seconds(game.pid), cpu_seconds(server.process.pid), time.monotonic()
        game.send_signal(signal.SIGTERM)
        stopped = time.monotonic()
        if game.wait(timeout=60) != 0:
            raise RuntimeError("the game did not end with status 0")
    poll = end_poll(events)
    tool = os.path.join(build, "bench", "frondel_pace_tool")
    virtual_s = int(subprocess.run([tool, "virtual-time", replay, str(poll)], check=True,
                                   capture_output=True, text=True).stdout) / 1e9
    real_s = stopped - paced_from
    return {
        "start to title (ms)": (first_disc - started) * 1000,
        "game CPU (% of a core)": 100 * (cpu1 - cpu0) / (t1 - t0),
        "Xvfb CPU (% of a core)": 100 * (xcpu1 - xcpu0) / (t1 - t0),
        "virtual / real time (%)": 100 * virtual_s / real_s,
        "polls per second": poll / real_s,
        "polls per second the virtual clock asks for": poll / virtual_s,
    }


def run_keys(build, presses):
    """One live run: the time from each key press to the picture with the catchers moved."""
    frondel = os.path.join(build, "frondel")
    with XServer(*SCREEN) as server:
        probe = Probe(server.display)
        game = subprocess.Popen([frondel, "--clock", "1"], env=server.env(),
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        window = server.wait_for_window("FRONDEL 3", game)
        server.run("xdotool", "windowfocus", "--sync", str(window))
        wait_for_disc(probe)
        time.sleep(2)
        probe.press("space")
        # Columns 48 to 63 of the catcher band hold the left catcher only after a "p".
        point = window_point(56, 141)
        probe.wait_for(window_point(4, 100), lambda p: p == 0x00AA00)
        time.sleep(0.5)
        road = probe.pixel(point)
        latencies = []
        for i in range(presses):
            key, moved = ("p", lambda p: p != road) if i % 2 == 0 else ("o", lambda p: p == road)
            pressed = time.monotonic()
            probe.press(key)
            latencies.append((probe.wait_for(point, moved) - pressed) * 1000)
            time.sleep(0.05)
        probe.press("i")
        game.wait(timeout=60)
    return latencies


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build")
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--seconds", type=float, default=30)
    parser.add_argument("--presses", type=int, default=40)
    parser.add_argument("--keys-only", action="store_true", help="only the key to picture")
    args = parser.parse_args()
    if args.keys_only:
        print_latencies(args)
        return
    with tempfile.TemporaryDirectory() as workdir:
        replay = os.path.join(workdir, "autoplayed.replay")
        polls = int((args.seconds + 15) * 1e9 / POLL_NS)
        subprocess.run([os.path.join(args.build, "bench", "frondel_pace_tool"), "make-replay",
                        str(polls), replay], check=True)
        runs = [run_play(args.build, replay, args.seconds, workdir) for _ in range(args.runs)]
    for name in runs[0]:
        values = [run[name] for run in runs]
        print(f"{name:46} median {statistics.median(values):9.2f}   runs "
              + " ".join(f"{v:.2f}" for v in values))
    print_latencies(args)


def print_latencies(args):
    latencies = [ms for _ in range(args.runs) for ms in run_keys(args.build, args.presses)]
    print(f"{'key to picture (ms)':46} median {statistics.median(latencies):9.2f}   "
          f"max {max(latencies):.2f}   {len(latencies)} presses")


if __name__ == "__main__":
    main()
