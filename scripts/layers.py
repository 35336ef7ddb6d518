#!/usr/bin/env python3
"""Checks every #include "..." under src/ against the layer table of docs/hacking.md, and fails
on one that the including file's folder may not make.

A row of the table names its folders in its first cell (`src/core/`, `src/play/`) and, in its
second, the folders they may include besides their own (`display/`, `hosts/live/`); a second cell
that says "everything" allows any. A file belongs to the row of the longest folder that holds it;
a file in no row's folder is itself a failure, so that a new folder gets its row first.

Usage: scripts/layers.py [ROOT]"""

import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)
FOLDER = re.compile(r"`src/([^`]+/)`")
ALLOWED = re.compile(r"`([a-z0-9_/]+/)`")


def layer_table(hacking_md):
    """{folder: allowed folders, or None for everything}, folders as 'hosts/live/'."""
    table = {}
    in_layers = False
    for line in hacking_md.splitlines():
        if line.startswith("## "):
            in_layers = line.strip() == "## Layers"
            continue
        if not in_layers or not line.startswith("| `src/"):
            continue
        cells = [cell.strip() for cell in line.strip().strip("|").split("|")]
        allowed = None if "everything" in cells[1] else set(ALLOWED.findall(cells[1]))
        for folder in FOLDER.findall(cells[0]):
            table[folder] = allowed
    return table


def row_of(path, table):
    """The table's folder that holds `path` (relative to src/), the longest one."""
    holding = [folder for folder in table if path.startswith(folder)]
    return max(holding, key=len) if holding else None


def problems(root):
    with open(os.path.join(root, "docs", "hacking.md"), encoding="utf-8") as f:
        table = layer_table(f.read())
    if not table:
        return ["docs/hacking.md: no layer table under '## Layers'"]
    found = []
    src = os.path.join(root, "src")
    for directory, _, files in sorted(os.walk(src)):
        for name in sorted(files):
            if not name.endswith((".h", ".cpp")):
                continue
            path = os.path.relpath(os.path.join(directory, name), src).replace(os.sep, "/")
            folder = row_of(path, table)
            if folder is None:
                found.append(f"src/{path}: its folder has no row in docs/hacking.md's layer table")
                continue
            allowed = table[folder]
            with open(os.path.join(directory, name), encoding="utf-8") as f:
                text = f.read()
            for match in INCLUDE.finditer(text):
                included = match.group(1)
                if allowed is None or included.startswith(folder):
                    continue
                if not any(included.startswith(other) for other in allowed):
                    line = text.count("\n", 0, match.start()) + 1
                    found.append(f'src/{path}:{line}: includes "{included}", which src/{folder} '
                                 "may not (docs/hacking.md, Layers)")
    return found


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..")
    found = problems(os.path.abspath(root))
    for problem in found:
        print(problem, file=sys.stderr)
    if found:
        return 1
    print("layers: every include keeps to docs/hacking.md's table")
    return 0


if __name__ == "__main__":
    sys.exit(main())
