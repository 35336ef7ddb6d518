#!/usr/bin/env bash
# Sets up, builds and starts the game in a window. Options are passed on to the game.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh" "$root/build"
exec "$root/build/frondel" "$@"
