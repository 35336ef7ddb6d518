#!/usr/bin/env bash
# Keeps the house style. With no argument it formats every C++ file of the tree in place. With
# --check it changes nothing and fails on a compiler warning (the -Werror build in build/), on
# a clang-format difference or on a clang-tidy finding, as CI does.
# Usage: scripts/style.sh [--check]   (JOBS=N runs N clang-tidy processes, all cores by default)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
mapfile -t sources < <(git ls-files '*.cpp' '*.h')

if (($# == 0)); then
    clang-format -i "${sources[@]}"
    exit 0
fi
if [[ $1 != --check ]]; then
    echo "usage: scripts/style.sh [--check]" >&2
    exit 2
fi

# The build the tests use, whose warnings are errors: clang-tidy reads its compile commands.
build=$root/build
"$root/scripts/setup.sh" "$build"

echo "clang-format: ${#sources[@]} files"
clang-format --dry-run --Werror "${sources[@]}"
python3 "$root/scripts/layers.py" "$root"

# Every translation unit the build compiles, except the generated glyph table; a unit whose
# inputs are as they were at its last clean check is not checked again.
python3 "$root/scripts/tidy.py" "$root" "$build" "${JOBS:-$(nproc)}"
