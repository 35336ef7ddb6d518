#!/usr/bin/env python3
"""Native and WebAssembly, side by side on many games: the same generated games (autoplayed waves,
random keys, both) played by the native build and under node give the same event logs, ends and
final pictures.

Usage: generated_games.py NATIVE_PROGRAM NODE [NODE_OPTIONS...] WASM_PROGRAM_JS
Environment: FRONDEL_GAMES=FIRST:COUNT picks the seeds (0:500 by default; bench/README.md has the
release run's).
"""
import os
import subprocess
import sys
import unittest

NATIVE = [sys.argv[1]]
NODE = sys.argv[2:]


def games(command, first, count):
    """The program's output for the seeds, one list of lines per game."""
    out = subprocess.run(command + [str(first), str(count)], capture_output=True, text=True,
                         check=True, timeout=3600).stdout
    played = []
    for line in out.splitlines():
        if line.startswith("game "):
            played.append([])
        played[-1].append(line)
    return played


class GeneratedGames(unittest.TestCase):
    def test_native_and_node_play_every_game_alike(self):
        first, count = (int(n) for n in os.environ.get("FRONDEL_GAMES", "0:500").split(":"))
        native = games(NATIVE, first, count)
        node = games(NODE, first, count)
        self.assertEqual(len(native), count)
        self.assertEqual(len(node), count)
        for mine, theirs in zip(native, node):
            # The first game that differs, whole, so that its seed can be played again.
            self.assertEqual(mine, theirs, mine[0])


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
