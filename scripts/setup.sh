#!/usr/bin/env bash
# Installs the Debian packages FRONDEL needs that are missing, then configures and builds it.
# Usage: scripts/setup.sh [build-dir [cmake options...]]   (as root, or as a user with sudo)
# FRONDEL_TARGET=frondel builds only the game, with only what building and playing it need; by
# default everything is built (the tests and benchmarks too) and the developer's tools come along.
# Warnings are errors in every build: the style check and the tests share one build folder.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
shift $(($# > 0 ? 1 : 0))

packages=(g++ cmake ninja-build pkg-config libsdl2-dev libx11-dev libpng-dev libinih-dev console-data)
if [[ ${FRONDEL_TARGET:-} == frondel ]]; then
    parts=(-DFRONDEL_TESTS=OFF -DFRONDEL_BENCHMARKS=OFF)
else
    packages+=(
        libgtest-dev libbenchmark-dev
        xvfb xdotool x11-utils x11-apps imagemagick openbox strace
        python3 appstream desktop-file-utils dpkg-dev
        clang-format clang-tidy clang-tools
    )
    parts=(-DFRONDEL_TESTS=ON -DFRONDEL_BENCHMARKS=ON)
fi

"$root/scripts/need_packages.sh" "${packages[@]}"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_COMPILE_WARNING_AS_ERROR=ON "${parts[@]}" "$@" >/dev/null
cmake --build "$build" ${FRONDEL_TARGET:+--target "$FRONDEL_TARGET"}
