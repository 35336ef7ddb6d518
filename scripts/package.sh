#!/usr/bin/env bash
# Builds the Debian package from a copy of the clean tree as a distribution's build machine would
# (dpkg-buildpackage, running the unit tests), then checks it: lintian, the validators, where its
# files land when installed into a throwaway root, and that the installed game plays a replay.
# Usage: scripts/package.sh [output-dir]   (as root, or as a user with sudo)
# The .deb, .changes and .buildinfo stay in output-dir (by default build/package).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$root/build/package}

"$root/scripts/need_packages.sh" build-essential dpkg-dev debhelper fakeroot lintian \
    appstream desktop-file-utils python3

# The build happens in a copy holding only the tree's own files (those git tracks, and new ones
# it does not ignore): no build folder or other leftovers can leak into the package.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source="$work/frondel"
mkdir "$source"
(
    cd "$root"
    while IFS= read -r -d '' path; do
        # A file deleted but not yet committed is still listed: the copy holds what the tree holds.
        if [[ -e "$path" || -L "$path" ]]; then
            cp --parents --no-dereference "$path" "$source"
        fi
    done < <(git ls-files -z --cached --others --exclude-standard)
)

if ! (cd "$source" && dpkg-checkbuilddeps >/dev/null 2>&1); then
    sudo=()
    if [[ $(id -u) -ne 0 ]]; then
        sudo=(sudo)
    fi
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive \
        apt-get build-dep -y -qq --no-install-recommends "$source"
fi

started=$(date +%s)
(cd "$source" && DEB_BUILD_OPTIONS="parallel=$(($(nproc) < 6 ? $(nproc) : 6))" dpkg-buildpackage -us -uc -b)
echo "dpkg-buildpackage took $(($(date +%s) - started)) s"

rm -rf "$out"
mkdir -p "$out"
cp "$work"/*.deb "$work"/*.changes "$work"/*.buildinfo "$out"/
FRONDEL_PACKAGE_DIR=$out FRONDEL_SOURCE_DIR=$root \
    python3 -B -m unittest discover -v -s "$root/tests/package" -p 'test_*.py'
