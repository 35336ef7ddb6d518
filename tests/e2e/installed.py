"""The game as `cmake --install` lays it out under a staging directory (DESTDIR)."""

import configparser
import os
import subprocess

BUILD_DIR = os.environ.get("FRONDEL_BUILD_DIR", "build")
VERSION = os.environ.get("FRONDEL_VERSION", "")
APP_ID = "org.frondel.frondel"
ICON_SIZES = (16, 22, 24, 32, 48, 64, 128, 256)
PREFIX = "/usr"


def install(destdir):
    """Installs the build under `destdir` with prefix /usr; returns the staged /usr."""
    env = dict(os.environ, DESTDIR=destdir)
    result = subprocess.run(["cmake", "--install", BUILD_DIR, "--prefix", PREFIX], env=env,
                            capture_output=True, text=True, timeout=300)
    if result.returncode != 0:
        raise AssertionError(f"cmake --install failed: {result.stdout}{result.stderr}")
    return destdir + PREFIX


def desktop_entry(usr):
    parser = configparser.ConfigParser(interpolation=None)
    parser.optionxform = str
    parser.read(os.path.join(usr, "share", "applications", f"{APP_ID}.desktop"))
    return parser["Desktop Entry"]
