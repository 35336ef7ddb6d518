#!/usr/bin/env bash
# Builds the Debian package from a copy of the clean tree as a distribution's build machine would
# (dpkg-buildpackage, running the unit tests), then checks it: lintian, the validators, where its
# files land when installed into a throwaway root, and that the installed game plays a replay.
# Usage: scripts/package.sh [--clean-chroot] [--nocheck] [output-dir]
#                                                    (as root, or as a user with sudo)
#   --clean-chroot  build in a fresh Debian 12 chroot (mmdebstrap's buildd set) that holds
#                   nothing but build-essential and the Build-Depends apt finds in
#                   debian/control, which proves that list complete
#   --nocheck       leave out the unit tests during the build (DEB_BUILD_OPTIONS=nocheck), for a
#                   run that has just run them on the same tree
# The .deb, .changes and .buildinfo stay in output-dir (by default build/package).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
clean_chroot=0
options=()
while (($# > 0)) && [[ $1 == --* ]]; do
    case $1 in
        --clean-chroot) clean_chroot=1 ;;
        --nocheck) options+=(nocheck) ;;
        *)
            echo "usage: scripts/package.sh [--clean-chroot] [--nocheck] [output-dir]" >&2
            exit 2
            ;;
    esac
    shift
done
out=${1:-$root/build/package}
options+=("parallel=$(($(nproc) < 6 ? $(nproc) : 6))")

sudo=()
if [[ $(id -u) -ne 0 ]]; then
    sudo=(sudo)
fi

tools=(build-essential dpkg-dev debhelper fakeroot lintian appstream desktop-file-utils python3)
((clean_chroot)) && tools+=(mmdebstrap)
"$root/scripts/need_packages.sh" "${tools[@]}"

# The build happens in a copy holding only the tree's own files (those git tracks, and new ones
# it does not ignore): no build folder or other leftovers can leak into the package.
work=$(mktemp -d)
trap '"${sudo[@]}" rm -rf "$work"' EXIT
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

started=$(date +%s)
if ((clean_chroot)); then
    # mmdebstrap mounts /proc, /dev and /sys for the hooks and throws the chroot away at the end
    # (the target /dev/null); only the build's results are copied out.
    mkdir "$work/results"
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive mmdebstrap --variant=buildd --quiet \
        --customize-hook="mkdir \"\$1/build\"" \
        --customize-hook="copy-in $source /build" \
        --customize-hook='chroot "$1" env DEBIAN_FRONTEND=noninteractive apt-get build-dep -y -qq --no-install-recommends /build/frondel' \
        --customize-hook="chroot \"\$1\" sh -c 'cd /build/frondel && DEB_BUILD_OPTIONS=\"${options[*]}\" dpkg-buildpackage -us -uc -b'" \
        --customize-hook="cp \"\$1\"/build/*.deb \"\$1\"/build/*.changes \"\$1\"/build/*.buildinfo $work/results" \
        bookworm /dev/null
    results=$work/results
else
    if ! (cd "$source" && dpkg-checkbuilddeps >/dev/null 2>&1); then
        "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
        "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive \
            apt-get build-dep -y -qq --no-install-recommends "$source"
    fi
    (cd "$source" && DEB_BUILD_OPTIONS="${options[*]}" dpkg-buildpackage -us -uc -b)
    results=$work
fi
echo "dpkg-buildpackage took $(($(date +%s) - started)) s"

rm -rf "$out"
mkdir -p "$out"
cp "$results"/*.deb "$results"/*.changes "$results"/*.buildinfo "$out"/
FRONDEL_PACKAGE_DIR=$out FRONDEL_SOURCE_DIR=$root \
    python3 -B -m unittest discover -v -s "$root/tests/package" -p 'test_*.py'
