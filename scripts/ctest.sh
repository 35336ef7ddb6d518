#!/usr/bin/env bash
# Runs ctest with the arguments given. In CI (CI=true) a test that was skipped fails the run: a
# skip there means a missing tool or build part, which must never read as a pass.
# Usage: scripts/ctest.sh CTEST-ARGUMENTS...
set -euo pipefail

log=$(mktemp)
trap 'rm -f "$log"' EXIT
status=0
ctest --output-on-failure "$@" | tee "$log" || status=$?
if ((status == 0)) && [[ ${CI:-} == true ]] && grep -q '(Skipped)$' "$log"; then
    echo "ctest: a test was skipped, which CI counts as a failure" >&2
    status=1
fi
exit "$status"
