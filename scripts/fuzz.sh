#!/bin/sh
# Builds the libFuzzer targets under fuzz/ with clang and runs each one for a short time, so the
# readers of outside data can be fuzzed again after a change. CI runs it for a few seconds a target,
# so a reader whose fuzzer no longer builds, or that crashes on what it is fed, fails CI.
#
#   scripts/fuzz.sh [SECONDS] [TARGET...]
#
# SECONDS per target (default 30); TARGET is one of the names below (default: all). The corpus grows
# in build-fuzz/corpus/TARGET (seeded from fuzz/seeds/TARGET); a crashing input is written to
# build-fuzz/crashes/TARGET/ and the script exits non-zero.
set -eu
cd "$(dirname "$0")/.."

seconds=${1:-30}
[ $# -gt 0 ] && shift
targets=${*:-"PreferenceFileFuzz InputScriptFuzz InputRecordingFuzz SaveXmlFuzz"}

# clang, and libFuzzer with the sanitizer runtimes.
bash scripts/setup.sh clang libclang-rt-14-dev
launcher=
command -v ccache >/dev/null 2>&1 && launcher=-DCMAKE_CXX_COMPILER_LAUNCHER=ccache
cmake -S fuzz -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ $launcher >/dev/null
# shellcheck disable=SC2086
cmake --build build-fuzz -j"${JOBS:-5}" --target $targets

failed=0
for target in $targets; do
    corpus=build-fuzz/corpus/$target
    crashes=build-fuzz/crashes/$target
    mkdir -p "$corpus" "$crashes"
    echo "== $target for ${seconds}s"
    if ! "build-fuzz/$target" -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$crashes/" \
        "$corpus" "fuzz/seeds/$target"; then
        echo "fuzz.sh: $target failed; the input is in $crashes/" >&2
        failed=1
    fi
done
exit $failed
