#!/usr/bin/env bash
# Installs the Debian packages FRONDEL needs that are missing, then configures and builds it.
# Usage: scripts/setup.sh [build-dir [cmake options...]]   (as root, or as a user with sudo)
# FRONDEL_TARGET=NAME builds only that target (and what it needs) instead of everything.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
shift $(($# > 0 ? 1 : 0))

packages=(
    g++ cmake ninja-build pkg-config
    libsdl2-dev libx11-dev libpng-dev console-data
    libgtest-dev libbenchmark-dev
    xvfb xdotool x11-utils x11-apps imagemagick openbox libinih-dev strace
    python3 appstream desktop-file-utils dpkg-dev
    clang-format clang-tidy clang-tools
)

"$root/scripts/need_packages.sh" "${packages[@]}"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build "$build" ${FRONDEL_TARGET:+--target "$FRONDEL_TARGET"}
