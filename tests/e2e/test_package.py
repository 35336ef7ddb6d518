"""`cpack -G DEB` builds a package that depends on the SDL2 and libpng runtimes and holds the
installed files."""

import glob
import os
import subprocess
import tempfile
import unittest

from installed import APP_ID, BUILD_DIR, VERSION


def deb(*args):
    return subprocess.run(["dpkg-deb", *args], capture_output=True, text=True, check=True,
                          timeout=60).stdout


class Package(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.out = tempfile.TemporaryDirectory()
        result = subprocess.run(["cpack", "-G", "DEB", "--config",
                                 os.path.join(BUILD_DIR, "CPackConfig.cmake"), "-B", cls.out.name],
                                capture_output=True, text=True, timeout=600)
        if result.returncode != 0:
            raise AssertionError(f"cpack failed: {result.stdout}{result.stderr}")
        cls.package = glob.glob(os.path.join(cls.out.name, "*.deb"))[0]

    @classmethod
    def tearDownClass(cls):
        cls.out.cleanup()

    def test_depends_on_the_runtimes(self):
        depends = [d.strip().split()[0] for d in deb("--field", self.package, "Depends").split(",")]
        self.assertIn("libsdl2-2.0-0", depends)
        self.assertIn("libpng16-16", depends)

    def test_version_and_section(self):
        self.assertEqual(deb("--field", self.package, "Version").strip(), VERSION)
        self.assertEqual(deb("--field", self.package, "Section").strip(), "games")

    def test_holds_the_installed_files(self):
        files = {line.split()[-1] for line in deb("--contents", self.package).splitlines()}
        for path in ("./usr/bin/frondel", f"./usr/share/applications/{APP_ID}.desktop",
                     f"./usr/share/metainfo/{APP_ID}.metainfo.xml",
                     "./usr/share/man/man6/frondel.6.gz",
                     f"./usr/share/icons/hicolor/64x64/apps/{APP_ID}.png"):
            self.assertIn(path, files)


if __name__ == "__main__":
    unittest.main()
