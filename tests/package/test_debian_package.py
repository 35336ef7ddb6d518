"""The Debian package that scripts/package.sh built: lintian finds nothing, and installed into a
throwaway root it puts its files where the policy says, passes the validators, plays a replay
and goes away again when removed.

FRONDEL_PACKAGE_DIR holds the .deb and .changes; FRONDEL_SOURCE_DIR is the tree they came from."""

import contextlib
import glob
import os
import re
import subprocess
import sys
import tempfile
import unittest

PACKAGES = os.environ["FRONDEL_PACKAGE_DIR"]
SOURCE = os.environ["FRONDEL_SOURCE_DIR"]
REPLAY = "two_waves"

# The names and sizes that `cmake --install` is checked against hold for the package too.
sys.path.insert(0, os.path.join(SOURCE, "tests", "e2e"))
from installed import APP_ID, ICON_SIZES  # noqa: E402  pylint: disable=wrong-import-position


def run(*command, **options):
    return subprocess.run(list(command), capture_output=True, text=True, timeout=600, **options)


def package_file(pattern):
    found = glob.glob(os.path.join(PACKAGES, pattern))
    if len(found) != 1:
        raise AssertionError(f"expected one {pattern} in {PACKAGES}, found {found}")
    return found[0]


@contextlib.contextmanager
def installed_root():
    """A root with an empty dpkg database and the package installed in it."""
    with tempfile.TemporaryDirectory() as root:
        admin = os.path.join(root, "var", "lib", "dpkg")
        for folder in ("info", "updates", "triggers"):
            os.makedirs(os.path.join(admin, folder))
        open(os.path.join(admin, "status"), "w").close()
        # The runtime libraries are the host's: the root holds only this package.
        result = dpkg(root, "--force-depends", "--install", package_file("frondel_*_amd64.deb"))
        if result.returncode != 0:
            raise AssertionError(f"dpkg --install failed: {result.stdout}{result.stderr}")
        yield root


def dpkg(root, *args):
    extra = [] if os.geteuid() == 0 else ["--force-not-root"]
    return run("dpkg", f"--root={root}", "--log=/dev/null", *extra, *args)


def top_changelog_version():
    with open(os.path.join(SOURCE, "debian", "changelog"), encoding="utf-8") as f:
        return re.match(r"frondel \(([^)]+)\)", f.readline()).group(1)


class Lintian(unittest.TestCase):
    def test_finds_no_error_or_warning_nor_any_unexplained_remark(self):
        result = run("lintian", "--pedantic", "--display-info",
                     "--fail-on", "error,warning,info,pedantic",
                     package_file("*.changes"), package_file("frondel_*_amd64.deb"))
        tags = [line for line in result.stdout.splitlines() if re.match(r"[EWIPX]: ", line)]
        self.assertEqual(tags, [], result.stdout + result.stderr)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)


class Control(unittest.TestCase):
    def field(self, name):
        result = run("dpkg-deb", "--field", package_file("frondel_*_amd64.deb"), name)
        self.assertEqual(result.returncode, 0, result.stderr)
        return result.stdout.strip()

    def test_is_a_game_of_the_changelog_version_needing_the_runtimes(self):
        self.assertEqual(self.field("Section"), "games")
        self.assertEqual(self.field("Version"), top_changelog_version())
        depends = [d.strip().split()[0] for d in self.field("Depends").split(",")]
        # The game writes its PNG files itself: SDL2 and the settings parser are its libraries.
        for runtime in ("libsdl2-2.0-0", "libinih1"):
            self.assertIn(runtime, depends)


class Installed(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.context = installed_root()
        cls.root = cls.context.__enter__()

    @classmethod
    def tearDownClass(cls):
        cls.context.__exit__(None, None, None)

    def path(self, *parts):
        return os.path.join(self.root, *parts)

    def test_files_land_where_the_policy_puts_them(self):
        share = ("usr", "share")
        expected = [("usr", "games", "frondel"),
                    (*share, "man", "man6", "frondel.6.gz"),
                    (*share, "applications", f"{APP_ID}.desktop"),
                    (*share, "metainfo", f"{APP_ID}.metainfo.xml"),
                    (*share, "doc", "frondel", "copyright"),
                    (*share, "doc", "frondel", "changelog.gz"),
                    (*share, "lintian", "overrides", "frondel"),
                    (*share, "icons", "hicolor", "scalable", "apps", f"{APP_ID}.svg")]
        expected += [(*share, "icons", "hicolor", f"{size}x{size}", "apps", f"{APP_ID}.png")
                     for size in ICON_SIZES]
        for parts in expected:
            with self.subTest(path=os.path.join(*parts)):
                self.assertTrue(os.path.isfile(self.path(*parts)))
        self.assertTrue(os.access(self.path("usr", "games", "frondel"), os.X_OK))
        listed = dpkg(self.root, "--listfiles", "frondel").stdout.split()
        self.assertEqual(sorted(p for p in listed if not os.path.isdir(self.path(p.lstrip("/")))),
                         sorted("/" + os.path.join(*parts) for parts in expected),
                         "the package holds nothing else")

    def test_desktop_files_pass_their_validators(self):
        share = self.path("usr", "share")
        metainfo = run("appstreamcli", "validate", "--no-net", "--pedantic",
                       os.path.join(share, "metainfo", f"{APP_ID}.metainfo.xml"))
        self.assertEqual(metainfo.returncode, 0, metainfo.stdout + metainfo.stderr)
        self.assertNotRegex(metainfo.stdout, re.compile(r"^[EWIP]: ", re.MULTILINE))
        desktop = run("desktop-file-validate",
                      os.path.join(share, "applications", f"{APP_ID}.desktop"))
        self.assertEqual((desktop.returncode, desktop.stdout + desktop.stderr), (0, ""))

    def test_metainfo_release_is_the_changelogs(self):
        with open(self.path("usr", "share", "metainfo", f"{APP_ID}.metainfo.xml"),
                  encoding="utf-8") as f:
            self.assertIn(f'<release version="{top_changelog_version()}"', f.read())

    def test_the_installed_program_plays_a_replay_to_its_end(self):
        replays = os.path.join(SOURCE, "tests", "replays")
        with tempfile.TemporaryDirectory() as out:
            events = os.path.join(out, "events.jsonl")
            result = run(self.path("usr", "games", "frondel"), "--headless", "--play",
                         os.path.join(replays, f"{REPLAY}.replay"), "--events", events,
                         stdin=subprocess.DEVNULL)
            self.assertEqual(result.returncode, 0, result.stderr)
            with open(events, encoding="utf-8") as played, \
                    open(os.path.join(replays, f"{REPLAY}.events.jsonl"), encoding="utf-8") as kept:
                self.assertEqual(played.read(), kept.read())

    def test_version_names_the_licence(self):
        result = run(self.path("usr", "games", "frondel"), "--version")
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(result.stdout.splitlines()[0], f"frondel {top_changelog_version()}")
        self.assertIn("GNU General Public License", result.stdout)


class Removed(unittest.TestCase):
    def test_removing_the_package_leaves_none_of_its_files(self):
        with installed_root() as root:
            result = dpkg(root, "--purge", "frondel")
            self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
            usr = os.path.join(root, "usr")
            left = [os.path.join(folder, name) for folder, _, names in os.walk(usr)
                    for name in names]
            self.assertEqual(left, [])


if __name__ == "__main__":
    unittest.main()
