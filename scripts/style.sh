#!/usr/bin/env bash
# Keeps the house style. With no argument it formats every C++ file of the tree in place. With
# --check it changes nothing and fails on a compiler warning (a -Werror build in build-style), on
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

build=$root/build-style
"$root/scripts/setup.sh" "$build" -DCMAKE_CXX_FLAGS=-Werror

echo "clang-format: ${#sources[@]} files"
clang-format --dry-run --Werror "${sources[@]}"

# Every translation unit of the tree that the build compiles; the generated glyph table is not
# written by hand.
mapfile -t units < <(python3 -c '
import json, sys
root = sys.argv[1] + "/"
for entry in json.load(open(sys.argv[2])):
    if entry["file"].startswith(root) and "/generated/" not in entry["file"]:
        print(entry["file"])' "$root" "$build/compile_commands.json" | sort -u)
echo "clang-tidy: ${#units[@]} files"
printf '%s\n' "${units[@]}" |
    xargs -P "${JOBS:-$(nproc)}" -n 4 clang-tidy -p "$build" --quiet --warnings-as-errors='*' \
        2> >(grep -v 'warnings\? \(and [0-9]* errors\? \)\?generated' >&2) ||
    {
        echo "clang-tidy found something to mend (above)" >&2
        exit 1
    }
