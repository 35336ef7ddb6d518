#!/usr/bin/env bash
# Builds the whole test suite with AddressSanitizer and UndefinedBehaviorSanitizer into
# build-sanitize and runs it. Any report stops the test that made it, so the run fails.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build-sanitize

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFRONDEL_SANITIZE=ON \
    -DFRONDEL_TESTS=ON -DFRONDEL_BENCHMARKS=OFF >/dev/null
cmake --build "$build"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$root/tests/lsan.supp:print_suppressions=0
"$root/scripts/ctest.sh" --test-dir "$build" -j "$(nproc)" -LE e2e
# The end-to-end tests run the program in an X server, whose client libraries SDL loads and
# unloads again: what they leave behind has no module name left to suppress it by. The same
# window code runs with leak checks in the window host's own tests above.
ASAN_OPTIONS=$ASAN_OPTIONS:detect_leaks=0 "$root/scripts/ctest.sh" --test-dir "$build" -j "$(nproc)" -L e2e
