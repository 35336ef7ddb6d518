#!/usr/bin/env bash
# Sets up, builds and runs every test: the unit and end-to-end tests in build/, the same under
# AddressSanitizer and UndefinedBehaviorSanitizer in build-sanitize/, the browser build's tests in
# build-web/ (node, Chromium and Firefox) and the Debian package, built in a clean Debian 12
# chroot, with its own tests.
# Usage: scripts/test.sh           every test
#        scripts/test.sh --unit    only build/ and its unit tests, for the edit-build-test loop
# (as root, or as a user with sudo)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

if (($# > 1)) || { (($# == 1)) && [[ $1 != --unit ]]; }; then
    echo "usage: scripts/test.sh [--unit]" >&2
    exit 2
fi

"$root/scripts/setup.sh" "$root/build"
if (($# == 1)); then
    exec "$root/scripts/ctest.sh" --test-dir "$root/build" -j "$(nproc)" -LE e2e
fi
"$root/scripts/ctest.sh" --test-dir "$root/build" -j "$(nproc)"
"$root/scripts/sanitize.sh"
"$root/scripts/web.sh"
# In CI the unit tests have just run on this tree, twice: the package's build leaves them out.
"$root/scripts/package.sh" --clean-chroot ${CI:+--nocheck}
