"""`cmake --install` lays out the program, its desktop entry, metainfo, icons and manual page,
and the desktop entry starts the game."""

import gzip
import os
import shlex
import struct
import subprocess
import tempfile
import unittest
import xml.etree.ElementTree as ElementTree

from installed import APP_ID, ICON_SIZES, VERSION, desktop_entry, install
from xserver import XServer


class Install(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.staging = tempfile.TemporaryDirectory()
        cls.usr = install(cls.staging.name)

    @classmethod
    def tearDownClass(cls):
        cls.staging.cleanup()

    def path(self, *parts):
        return os.path.join(self.usr, *parts)

    def test_the_program_is_installed_and_says_its_version(self):
        program = self.path("bin", "frondel")
        self.assertTrue(os.access(program, os.X_OK), program)
        result = subprocess.run([program, "--version"], capture_output=True, text=True,
                                timeout=60)
        self.assertEqual(result.returncode, 0)
        self.assertEqual(result.stdout.splitlines()[0], f"frondel {VERSION}")

    def test_icons_are_square_pngs_of_each_size_and_an_svg(self):
        for size in ICON_SIZES:
            with self.subTest(size=size):
                icon = self.path("share", "icons", "hicolor", f"{size}x{size}", "apps",
                                 f"{APP_ID}.png")
                with open(icon, "rb") as f:
                    header = f.read(24)
                self.assertEqual(header[:8], b"\x89PNG\r\n\x1a\n")
                self.assertEqual(struct.unpack(">II", header[16:24]), (size, size))
        scalable = self.path("share", "icons", "hicolor", "scalable", "apps", f"{APP_ID}.svg")
        self.assertEqual(ElementTree.parse(scalable).getroot().get("viewBox"), "0 0 32 32")

    def test_desktop_entry_names_the_installed_program_and_icon(self):
        entry = desktop_entry(self.usr)
        self.assertEqual(shlex.split(entry["Exec"])[0], "frondel")
        self.assertEqual(entry["Icon"], APP_ID)
        self.assertIn("Game", entry["Categories"].split(";"))

    def test_metainfo_launches_the_entry_and_carries_the_version(self):
        root = ElementTree.parse(self.path("share", "metainfo", f"{APP_ID}.metainfo.xml")).getroot()
        self.assertEqual(root.findtext("id"), APP_ID)
        self.assertEqual(root.findtext("launchable"), f"{APP_ID}.desktop")
        self.assertEqual(root.find("releases/release").get("version"), VERSION)

    def test_manual_page_is_in_section_6(self):
        with gzip.open(self.path("share", "man", "man6", "frondel.6.gz"), "rt") as f:
            header = f.readline()
        self.assertTrue(header.startswith(".TH FRONDEL 6 "), header)
        self.assertIn(f"frondel {VERSION}", header)

    def test_the_desktop_entry_starts_the_game(self):
        command = shlex.split(desktop_entry(self.usr)["Exec"])
        with XServer() as server:
            env = server.env()
            env["PATH"] = self.path("bin") + os.pathsep + env.get("PATH", "")
            game = subprocess.Popen(command, env=env, stdin=subprocess.DEVNULL,
                                    stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
            try:
                window = server.wait_for_window("FRONDEL 3", game)
                server.request_close(window)
                self.assertEqual(game.wait(timeout=60), 0, game.stderr.read())
            finally:
                if game.poll() is None:
                    game.kill()
                    game.wait()
                game.stderr.close()


if __name__ == "__main__":
    unittest.main()
