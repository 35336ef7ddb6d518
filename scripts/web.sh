#!/usr/bin/env bash
# Builds FRONDEL for the browser into build-web/ and tests it: the WebAssembly game under node
# (every golden replay, the x87 arithmetic, its files) and the page in the machine's headless
# Chromium and Firefox, checked against the native program in build/ (built first when missing).
# Usage: scripts/web.sh           install what is missing, build, run every web test
#        scripts/web.sh --serve   serve build-web/site/ on 127.0.0.1 and print the address
# (as root, or as a user with sudo)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build-web

if (($# > 0)) && [[ $1 != --serve ]]; then
    echo "usage: scripts/web.sh [--serve]" >&2
    exit 2
fi

packages=(emscripten chromium firefox-esr cmake ninja-build console-data python3 libgtest-dev)
# Any node and npm will do; Debian's come only when the machine has none.
command -v node >/dev/null || packages+=(nodejs)
command -v npm >/dev/null || packages+=(npm)
"$root/scripts/need_packages.sh" "${packages[@]}"

# Debian's emscripten finds its JavaScript tools (acorn) among Debian's node modules; its output
# runs under node without node's experimental fetch, which would shadow emscripten's own loader.
export NODE_PATH=/usr/share/nodejs
emcmake cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    "-DCMAKE_CROSSCOMPILING_EMULATOR=$(command -v node);--no-experimental-fetch" \
    "-DFRONDEL_NATIVE=$root/build/frondel" >/dev/null
cmake --build "$build" -j 4

if (($# > 0)); then
    exec node "$root/tests/web/serve.mjs" "$build/site" "${PORT:-8080}"
fi

# The page's test driver, exactly as locked; it drives the machine's Chromium and downloads none.
PUPPETEER_SKIP_DOWNLOAD=1 npm ci --prefix "$root/tests/web" --no-audit --no-fund --silent
[[ -x $root/build/frondel && -x $root/build/tests/frondel_generated_games ]] ||
    "$root/scripts/setup.sh" "$root/build"
"$root/scripts/ctest.sh" --test-dir "$build" -j 3
