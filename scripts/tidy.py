#!/usr/bin/env python3
"""Runs clang-tidy on every translation unit of a build whose inputs changed since its last clean
run, in parallel, and fails if any finding is left.

A unit's inputs are its compile command, the .clang-tidy file, clang-tidy's version, the source and
every header the build's dependency log says it includes; a unit whose inputs hash as they did at its
last clean run is not checked again. The record of clean runs lives in the build folder, so a fresh
build (as in CI) checks everything.

Usage: scripts/tidy.py ROOT BUILD [JOBS]"""

import concurrent.futures
import hashlib
import json
import os
import re
import subprocess
import sys


def units(root, build):
    """(source, object) of every unit the build compiles, leaving out generated ones."""
    with open(os.path.join(build, "compile_commands.json"), encoding="utf-8") as f:
        entries = json.load(f)
    found = {}
    for entry in entries:
        source = entry["file"]
        if source.startswith(root + "/") and "/generated/" not in source:
            found[source] = entry
    return found


def dependencies(build):
    """Object file (relative to the build) -> the files it was compiled from, per ninja's log."""
    log = subprocess.run(["ninja", "-C", build, "-t", "deps"], capture_output=True, text=True,
                         check=True).stdout
    deps, current = {}, None
    for line in log.splitlines():
        header = re.match(r"^(\S.*): #deps", line)
        if header:
            current = deps.setdefault(header.group(1), [])
        elif line.startswith("    ") and current is not None:
            current.append(line.strip())
    return deps


def file_digest(path, known={}):  # pylint: disable=dangerous-default-value
    """The hash of a file's content, each file read once however many units include it."""
    if path not in known:
        try:
            with open(path, "rb") as f:
                known[path] = hashlib.sha256(f.read()).hexdigest()
        except OSError:
            known[path] = "missing"
    return known[path]


def digest(paths, *extra):
    hasher = hashlib.sha256()
    for text in extra:
        hasher.update(text.encode())
    for path in sorted(set(paths)):
        hasher.update(f"{path} {file_digest(path)}\n".encode())
    return hasher.hexdigest()


def main():
    root, build = os.path.realpath(sys.argv[1]), os.path.realpath(sys.argv[2])
    jobs = int(sys.argv[3]) if len(sys.argv) > 3 else os.cpu_count()
    version = subprocess.run(["clang-tidy", "--version"], capture_output=True, text=True).stdout
    with open(os.path.join(root, ".clang-tidy"), encoding="utf-8") as f:
        config = f.read()
    deps = dependencies(build)
    record_path = os.path.join(build, "tidy-clean.json")
    try:
        with open(record_path, encoding="utf-8") as f:
            clean = json.load(f)
    except (OSError, ValueError):
        clean = {}

    todo = {}
    every = units(root, build)
    for source, entry in every.items():
        output = re.search(r" -o (\S+)", entry["command"])
        inputs = [p if os.path.isabs(p) else os.path.join(build, p)
                  for p in deps.get(output.group(1) if output else "", [])]
        # Without the dependency log a header's change could not be seen: such a unit is always checked.
        key = digest([source, *inputs], version, config, entry["command"]) if inputs else None
        if key is None or clean.get(source) != key:
            todo[source] = key
    print(f"clang-tidy: {len(todo)} of {len(every)} files changed since their last "
          "clean check", flush=True)

    def check(source):
        result = subprocess.run(["clang-tidy", "-p", build, "--quiet", "--warnings-as-errors=*",
                                 source], capture_output=True, text=True)
        noise = re.compile(r"warnings? (and \d+ errors? )?generated")
        stderr = "\n".join(l for l in result.stderr.splitlines() if not noise.search(l))
        return source, result.returncode, result.stdout + stderr

    failed = False
    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        for source, status, output in pool.map(check, sorted(todo)):
            if status == 0 and todo[source] is not None:
                clean[source] = todo[source]
            else:
                failed = True
                print(output, file=sys.stderr, flush=True)
    with open(record_path + ".new", "w", encoding="utf-8") as f:
        json.dump(clean, f, indent=0, sort_keys=True)
    os.replace(record_path + ".new", record_path)
    if failed:
        print("clang-tidy found something to mend (above)", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
