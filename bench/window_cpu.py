#!/usr/bin/env python3
"""The window's CPU side by side with a well-known engine's in one X server, as medians over runs:

  CPU        utime + stime of all threads, as % of one core, over the measured seconds
  wake-ups   voluntary context switches of all threads a second: each is a sleep that ended
  switches   involuntary ones a second: the scheduler took the core away

In each run one private Xvfb (1280 x 1024 x 24) holds, at the same time, Debian's chocolate-doom
playing freedoom's demo1 (software renderer, 960 x 720 window, no sound) and each FRONDEL build
given watching an autoplayed replay with --play, which paces and draws as live play does (with
pause_on_focus_loss = false in its settings, since the windows take the focus from one another). All
start together; the figures are taken over the same seconds, from 4 s after the start (the title
is over and the demo is in play), so that a load on the machine weighs on all alike.

Usage: bench/window_cpu.py BUILD_DIR [BUILD_DIR...] [--runs N] [--seconds S]
Needs: apt-get install chocolate-doom freedoom
"""

import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
from xserver import XServer  # noqa: E402

SCREEN = (1280, 1024)
DOOM = "/usr/games/chocolate-doom"
IWAD = "/usr/share/games/doom/freedoom1.wad"
# chocolate-doom's own settings: a window of the game's size, drawn by SDL's software renderer.
DOOM_SETTINGS = "fullscreen 0\nwindow_width 960\nwindow_height 720\nforce_software_renderer 1\n"
CLK_TCK = os.sysconf("SC_CLK_TCK")
POLL_NS = 650_000
SETTLE_S = 4


def sample(pid):
    """CPU seconds, voluntary and involuntary context switches of all of a process's threads."""
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    cpu = (int(fields[11]) + int(fields[12])) / CLK_TCK
    voluntary = involuntary = 0
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{task}/status") as f:
                for line in f:
                    if line.startswith("voluntary_ctxt_switches"):
                        voluntary += int(line.split()[1])
                    elif line.startswith("nonvoluntary_ctxt_switches"):
                        involuntary += int(line.split()[1])
        except FileNotFoundError:
            pass  # a thread that ended meanwhile
    return cpu, voluntary, involuntary


def one_run(builds, replay, seconds, workdir):
    settings = os.path.join(workdir, "doom.cfg")
    with open(settings, "w") as f:
        f.write(DOOM_SETTINGS)
    os.makedirs(os.path.join(workdir, ".config", "frondel"), exist_ok=True)
    with open(os.path.join(workdir, ".config", "frondel", "frondel.conf"), "w") as f:
        f.write("pause_on_focus_loss = false\n")
    with XServer(*SCREEN) as server:
        env = dict(server.env(), HOME=workdir)
        names = ["chocolate-doom"] + builds
        processes = [subprocess.Popen(
            [DOOM, "-iwad", IWAD, "-playdemo", "demo1", "-nosound", "-nomusic", "-extraconfig",
             settings], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)]
        for build in builds:
            processes.append(subprocess.Popen(
                [os.path.join(build, "frondel"), "--play", replay], env=env,
                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        time.sleep(SETTLE_S)
        before = [sample(p.pid) for p in processes] + [sample(server.process.pid)]
        t0 = time.monotonic()
        time.sleep(seconds)
        after = [sample(p.pid) for p in processes] + [sample(server.process.pid)]
        t1 = time.monotonic()
        for p in processes:
            if p.poll() is not None:
                raise RuntimeError(f"{p.args[0]} ended before the measurement did")
            p.terminate()
        for p in processes:
            p.wait(timeout=60)
    figures = {}
    for name, b, a in zip(names + ["Xvfb"], before, after):
        figures[name] = {
            "CPU (% of a core)": 100 * (a[0] - b[0]) / (t1 - t0),
            "wake-ups a second": (a[1] - b[1]) / (t1 - t0),
            "switches a second": (a[2] - b[2]) / (t1 - t0),
        }
    return figures


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("builds", nargs="+")
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--seconds", type=float, default=20)
    args = parser.parse_args()
    with tempfile.TemporaryDirectory() as workdir:
        replay = os.path.join(workdir, "autoplayed.replay")
        polls = int((args.seconds + SETTLE_S + 15) * 1e9 / POLL_NS)
        subprocess.run([os.path.join(args.builds[0], "bench", "frondel_pace_tool"), "make-replay",
                        str(polls), replay], check=True)
        runs = [one_run(args.builds, replay, args.seconds, workdir) for _ in range(args.runs)]
    for name in runs[0]:
        for figure in runs[0][name]:
            values = [run[name][figure] for run in runs]
            print(f"{name[-40:]:40} {figure:20} median {statistics.median(values):8.2f}   runs "
                  + " ".join(f"{v:.2f}" for v in values))
    doom = [run["chocolate-doom"]["CPU (% of a core)"] for run in runs]
    for build in args.builds:
        ratios = [d / max(run[build]["CPU (% of a core)"], 1e-9) for d, run in zip(doom, runs)]
        print(f"chocolate-doom's CPU over {build}'s: median {statistics.median(ratios):.1f}   runs "
              + " ".join(f"{r:.1f}" for r in ratios))


if __name__ == "__main__":
    main()
