#!/usr/bin/env bash
# Builds FRONDEL for the browser into build-web/ and tests it: the WebAssembly game under node
# (every golden replay, the x87 arithmetic) and the page in headless Chromium.
# Usage: scripts/web.sh    install what is missing, build, run every web test
# (as root, or as a user with sudo)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build-web

packages=(emscripten chromium cmake ninja-build console-data python3 libgtest-dev)
# Any node and npm will do; Debian's come only when the machine has none.
command -v node >/dev/null || packages+=(nodejs)
command -v npm >/dev/null || packages+=(npm)
"$root/scripts/need_packages.sh" "${packages[@]}"

# Debian's emscripten finds its JavaScript tools (acorn) among Debian's node modules; its output
# runs under node without node's experimental fetch, which would shadow emscripten's own loader.
export NODE_PATH=/usr/share/nodejs
node=(node --no-experimental-fetch)
emcmake cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    "-DCMAKE_CROSSCOMPILING_EMULATOR=$(command -v node);--no-experimental-fetch" >/dev/null
cmake --build "$build" -j 2

ctest --test-dir "$build" --output-on-failure -j 2
