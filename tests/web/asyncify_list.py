#!/usr/bin/env python3
"""cmake/asyncify_list.py on a small program whose waits are reached as the page's are: through a
virtual call, std::functions holding a lambda and a plain function, a try, and a std::function
of a 64-bit argument whose lambda calls a virtual under a trampoline. The list it makes
suspends and resumes the program under node with every step counted once, and a list without
any one function on the way to a wait fails its check of the linked program.

Usage: asyncify_list.py EM++ NODE [NODE-OPTION...]"""

import os
import subprocess
import sys
import tempfile

here = os.path.dirname(os.path.abspath(__file__))
tool = os.path.join(here, "..", "..", "cmake", "asyncify_list.py")
compiler, node = sys.argv[1], sys.argv[2:]
flags = ["-O3", "-fexceptions"]
# What the program prints when every function on the way to a wait goes on where it stopped; a
# function run again from its start on resuming counts a step twice.
printed = "waited 3 times, read 2 steps\n"
# The functions on the way to the waits.
on_the_way = [
    ("the virtual method", lambda name: name == "(anonymous namespace)::Sleeper::waitTimes(int)"),
    ("the lambda the std::function holds", lambda name: name.endswith("void ()>::operator()()")),
    ("the std::function's call of a plain function",
     lambda name: name.startswith("std::__2::__function::__func<void (*)(int)") and
     name.endswith("::operator()(int&&)")),
    ("main, which calls under a try", lambda name: name == "main"),
    ("the dynCall that the try's trampoline calls back through",
     lambda name: name == "dynCall_iii"),
    ("the lambda of a 64-bit argument, which calls a virtual under a trampoline",
     lambda name: "readSteps" in name and name.endswith("::operator()(long long&&)")),
    ("the virtual it calls",
     lambda name: name.startswith("(anonymous namespace)::Sleeper::waitAt(long long")),
    ("the member that calls the std::function",
     lambda name: name == "(anonymous namespace)::Steps::run(int) const"),
]

failures = []
with tempfile.TemporaryDirectory() as folder:
    def path(name):
        return os.path.join(folder, name)

    def link(output, *extra):
        subprocess.run([compiler, *flags, "-sENVIRONMENT=node", path("waits.o"), "-o", path(output),
                        *extra], check=True)

    def check(program):
        return subprocess.run([sys.executable, tool, "check", path("calls.js"), path(program)],
                              capture_output=True, text=True)

    subprocess.run([compiler, *flags, "-c", os.path.join(here, "asyncify", "waits.cpp"),
                    "-o", path("waits.o")], check=True)
    link("calls.js", "-sDYNCALLS=1", "--profiling-funcs")
    subprocess.run([sys.executable, tool, "list", path("calls.js"), path("whole.txt")], check=True)
    with open(path("whole.txt"), encoding="utf-8") as whole:
        names = whole.read().splitlines()

    link("whole.js", "-sASYNCIFY", "-sASYNCIFY_ONLY=@" + path("whole.txt"), "--emit-symbol-map")
    result = check("whole.js")
    if result.returncode != 0:
        failures.append("the whole list fails its check: " + result.stderr)
    run = subprocess.run([*node, path("whole.js")], capture_output=True, text=True, timeout=60)
    if run.returncode != 0 or run.stdout != printed:
        failures.append(f"the program with the whole list printed {run.stdout!r}, status "
                        f"{run.returncode}: {run.stderr[-500:]}")

    for what, is_it in on_the_way:
        kept = [n for n in names if not is_it(n)]
        if len(kept) != len(names) - 1:
            failures.append(f"{what} is not once in the list: {names}")
            continue
        with open(path("short.txt"), "w", encoding="utf-8") as short:
            short.writelines(n + "\n" for n in kept)
        link("short.js", "-sASYNCIFY", "-sASYNCIFY_ONLY=@" + path("short.txt"),
             "--emit-symbol-map")
        result = check("short.js")
        if result.returncode != 1 or "not instrumented" not in result.stderr:
            failures.append(f"without {what} the check gave status {result.returncode}: "
                            f"{result.stderr[-500:]}")

for failure in failures:
    print(failure, file=sys.stderr)
sys.exit(1 if failures else 0)
