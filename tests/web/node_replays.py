#!/usr/bin/env python3
"""The regression net under node: every replay under tests/replays, run headless by the
WebAssembly build's command line, gives the event log, end line and final picture kept beside it.

Usage: node_replays.py REPLAY_DIR NODE [NODE_OPTIONS...] FRONDEL_NODE_JS
"""
import pathlib
import struct
import subprocess
import sys
import tempfile
import unittest
import zlib

REPLAYS = pathlib.Path(sys.argv[1])
COMMAND = sys.argv[2:]


def png_rgb(data):
    """The RGB rows of a PNG that the web build writes: 8-bit RGB, rows unfiltered."""
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
    at, idat, size = 8, b"", None
    while at < len(data):
        (length,) = struct.unpack(">I", data[at : at + 4])
        kind, body = data[at + 4 : at + 8], data[at + 8 : at + 8 + length]
        if zlib.crc32(kind + body) != struct.unpack(">I", data[at + 8 + length : at + 12 + length])[0]:
            raise AssertionError(f"bad CRC in {kind!r}")
        if kind == b"IHDR":
            size = struct.unpack(">II", body[:8])
            assert body[8:13] == bytes([8, 2, 0, 0, 0]), "not 8-bit RGB"
        elif kind == b"IDAT":
            idat += body
        at += 12 + length
    width, height = size
    raw = zlib.decompress(idat)
    stride = 1 + 3 * width
    assert len(raw) == stride * height
    assert all(raw[row * stride] == 0 for row in range(height)), "filtered rows"
    return width, height, b"".join(raw[row * stride + 1 : (row + 1) * stride] for row in range(height))


def picture_line(width, height, rgb):
    value = 14695981039346656037
    for byte in rgb:
        value = ((value ^ byte) * 1099511628211) & 0xFFFFFFFFFFFFFFFF
    return f"{width}x{height} fnv1a64 {value:016x}\n"


class NodeReplays(unittest.TestCase):
    def test_every_replay_gives_its_native_events_and_picture(self):
        names = sorted(path.stem for path in REPLAYS.glob("*.replay"))
        self.assertTrue(names)
        for name in names:
            with self.subTest(name), tempfile.TemporaryDirectory() as directory:
                events = pathlib.Path(directory, "events.jsonl")
                picture = pathlib.Path(directory, "end.png")
                run = subprocess.run(
                    [*COMMAND, "--headless", "--play", str(REPLAYS / f"{name}.replay"),
                     "--events", str(events), "--final-screenshot", str(picture)],
                    capture_output=True, text=True, timeout=300, stdin=subprocess.DEVNULL)
                self.assertEqual(run.returncode, 0, run.stderr)
                expected = (REPLAYS / f"{name}.events.jsonl").read_text()
                self.assertEqual(events.read_text(), expected)
                self.assertEqual(run.stdout, expected.splitlines(keepends=True)[-1])
                self.assertEqual(picture_line(*png_rgb(picture.read_bytes())),
                                 (REPLAYS / f"{name}.picture").read_text())


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
