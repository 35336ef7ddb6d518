#!/usr/bin/env bash
# Builds the libFuzzer programs with clang, AddressSanitizer and UndefinedBehaviorSanitizer into
# build-fuzz, and fuzzes one of them for a while.
# Usage: scripts/fuzz.sh                                  build only
#        scripts/fuzz.sh game|replay_file [seconds] [libFuzzer options...]
# The working corpus grows in build-fuzz/corpus/<target>, seeded from tests/fuzz_corpus/<target>;
# crashing inputs land in build-fuzz/artifacts/<target>. Copy the inputs worth keeping into
# tests/fuzz_corpus/<target>, where the tests replay them.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build-fuzz
sanitizers="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all"

CC=clang-14 CXX=clang++-14 cmake -S "$root" -B "$build" -G Ninja \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFRONDEL_TESTS=OFF -DFRONDEL_BENCHMARKS=OFF \
    -DFRONDEL_FUZZ=ON -DCMAKE_CXX_FLAGS="$sanitizers -fno-omit-frame-pointer" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
cmake --build "$build" --target fuzz_game fuzz_replay_file -j 2

if (($# == 0)); then
    exit 0
fi
target=$1
seconds=${2:-600}
shift $(($# < 2 ? $# : 2))
corpus=$build/corpus/$target
artifacts=$build/artifacts/$target
mkdir -p "$corpus" "$artifacts"
# One process: the machine is shared. A game takes milliseconds, so 10 s is a hang. An input is
# picked less often the longer it runs: a game that reaches a wave's end plays a hundred times
# as many polls as one that ends on the title, and the fuzzer still comes back to it, only less
# often. Between inputs that are all short, as the replay files are, it changes little.
"$build/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -malloc_limit_mb=512 -max_len=4096 -entropic_scale_per_exec_time=1 -print_final_stats=1 \
    -artifact_prefix="$artifacts/" \
    "$@" "$corpus" "$root/tests/fuzz_corpus/$target"
