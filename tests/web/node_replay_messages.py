#!/usr/bin/env python3
"""The replay file reader under node says what the native program says: every file of the replay
file fuzz corpus, watched headless for one poll by both, gives the same status, output and message.

Usage: node_replay_messages.py CORPUS_DIR NATIVE_FRONDEL NODE [NODE_OPTIONS...] FRONDEL_NODE_JS
"""
import concurrent.futures
import pathlib
import subprocess
import sys
import unittest

CORPUS = pathlib.Path(sys.argv[1])
NATIVE = [sys.argv[2]]
NODE = sys.argv[3:]


def outcome(command, name):
    # Run in the corpus folder, so that each message names the file alike.
    run = subprocess.run([*command, "--headless", "--play", name, "--max-polls", "1"],
                         cwd=CORPUS, capture_output=True, timeout=300, stdin=subprocess.DEVNULL)
    return run.returncode, run.stdout, run.stderr


class NodeReplayMessages(unittest.TestCase):
    def test_every_corpus_file_is_told_alike_natively_and_under_node(self):
        names = sorted(path.name for path in CORPUS.iterdir() if path.is_file())
        self.assertTrue(names)
        with concurrent.futures.ThreadPoolExecutor(max_workers=2) as pool:
            native = pool.map(lambda name: outcome(NATIVE, name), names)
            node = pool.map(lambda name: outcome(NODE, name), names)
            for name, mine, theirs in zip(names, native, node):
                with self.subTest(name):
                    self.assertEqual(theirs, mine)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
