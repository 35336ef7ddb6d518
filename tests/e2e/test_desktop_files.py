"""The installed desktop entry and AppStream metainfo pass their validators."""

import os
import re
import subprocess
import tempfile
import unittest

from installed import APP_ID, install


class DesktopFiles(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.staging = tempfile.TemporaryDirectory()
        cls.share = os.path.join(install(cls.staging.name), "share")

    @classmethod
    def tearDownClass(cls):
        cls.staging.cleanup()

    def validate(self, *command):
        result = subprocess.run(list(command), capture_output=True, text=True, timeout=120)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        return result.stdout + result.stderr

    def test_metainfo(self):
        output = self.validate("appstreamcli", "validate", "--no-net", "--pedantic",
                               os.path.join(self.share, "metainfo", f"{APP_ID}.metainfo.xml"))
        # Even the pedantic remarks and the informational ones, which pass, are wanted gone.
        self.assertNotRegex(output, re.compile(r"^[EWIP]: ", re.MULTILINE))

    def test_desktop_entry(self):
        output = self.validate("desktop-file-validate",
                               os.path.join(self.share, "applications", f"{APP_ID}.desktop"))
        self.assertEqual(output.strip(), "")


if __name__ == "__main__":
    unittest.main()
