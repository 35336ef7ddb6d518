#!/usr/bin/env bash
# Installs the Debian packages FRONDEL needs that are missing, then configures and builds it.
# Usage: scripts/setup.sh [build-dir]   (as root, or as a user with sudo)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}

packages=(
    g++ cmake ninja-build pkg-config
    libsdl2-dev libpng-dev console-data
    libgtest-dev libbenchmark-dev
    xvfb xdotool x11-utils x11-apps imagemagick openbox libinih-dev
    python3 appstream desktop-file-utils dpkg-dev
)

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done

if ((${#missing[@]} > 0)); then
    echo "Installing: ${missing[*]}"
    sudo=()
    if [[ $(id -u) -ne 0 ]]; then
        sudo=(sudo)
    fi
    export DEBIAN_FRONTEND=noninteractive
    "${sudo[@]}" apt-get update -qq
    "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build"
