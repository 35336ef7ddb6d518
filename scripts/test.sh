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

# Runs one stage and says how long it took: the figures to watch on a slow machine.
stage() {
    local name=$1 started
    shift
    started=$(date +%s)
    "$@"
    echo "test.sh: $name took $(($(date +%s) - started)) s"
}

stage build "$root/scripts/setup.sh" "$root/build"
if (($# == 1)); then
    exec "$root/scripts/ctest.sh" --test-dir "$root/build" -j "$(nproc)" -LE e2e
fi
stage tests "$root/scripts/ctest.sh" --test-dir "$root/build" -j "$(nproc)"
stage sanitize "$root/scripts/sanitize.sh"
stage web "$root/scripts/web.sh"
# In CI the unit tests have just run on this tree, twice: the package's build leaves them out.
stage package "$root/scripts/package.sh" --clean-chroot ${CI:+--nocheck}
