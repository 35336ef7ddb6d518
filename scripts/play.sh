#!/usr/bin/env bash
# Sets up, builds the game (only the program, not the tests and benchmarks) and starts it in a
# window. Options are passed on to the game.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
FRONDEL_TARGET=frondel "$root/scripts/setup.sh" "$root/build"
exec "$root/build/frondel" "$@"
