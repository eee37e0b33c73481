#!/usr/bin/env bash
# Sets everything up, builds with warnings as errors, and runs every test. Every build but --clang's
# compiles in unity batches (a few sources of a folder as one unit). One option picks another build,
# each in a tree of its own:
#   --sanitize    Debug with AddressSanitizer and UndefinedBehaviorSanitizer (build-sanitize/)
#   --clang       clang instead of g++, and neither precompiled headers nor unity batches, so that
#                 every file is seen to include what it uses (build-clang/)
#   --release     Release, and afterwards every benchmark once, so one that no longer builds or runs
#                 fails (build-release/)
#   --one-process the normal build, then every test binary run as one process, its tests in an
#                 order shuffled afresh each run, so a test that leans on what an earlier one left
#                 behind in the process (state that outlived its world) fails (build/)
set -euo pipefail
cd "$(dirname "$0")/.."

mode=${1:-}
build=build
flags=(-DVELMORA_WERROR=ON)
extra=()
case "$mode" in
  "") ;;
  --sanitize)
    build=build-sanitize
    flags+=(-DVELMORA_SANITIZE=ON -DVELMORA_BENCHMARKS=OFF -DCMAKE_BUILD_TYPE=Debug) ;;
  --clang)
    build=build-clang
    extra=(clang)
    flags+=(-DCMAKE_CXX_COMPILER=clang++ -DVELMORA_PCH=OFF -DVELMORA_UNITY=OFF) ;;
  --release)
    build=build-release
    flags+=(-DCMAKE_BUILD_TYPE=Release -DVELMORA_BENCHMARKS=ON) ;;
  --one-process) ;;
  *)
    echo "usage: scripts/test.sh [--sanitize | --clang | --release | --one-process]" >&2
    exit 2 ;;
esac
bash scripts/setup.sh "${extra[@]}"

# VELMORA_JOBS limits the build and test jobs when several builds share the machine.
jobs=${VELMORA_JOBS:-$(nproc)}
if command -v ccache >/dev/null 2>&1; then
  flags+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S . -B "$build" "${flags[@]}" >/dev/null
cmake --build "$build" -j "$jobs"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
if [ "$mode" = --one-process ]; then
  # Each binary's log goes to a file of its own; a failing binary's is printed, with the shuffle
  # seed that reproduces its order (--gtest_random_seed). One shuffled pass, not a repeated one:
  # the app binary plays whole rounds and sets the length of this stage, and CI's time is bounded.
  binaries=$(sed -n 's/^velmora_tests(\([a-z_]*\) .*/\1/p' CMakeLists.txt)
  [ -n "$binaries" ] || { echo "test.sh: no test binaries named in CMakeLists.txt" >&2; exit 1; }
  printf '%s\n' $binaries | xargs -P "$jobs" -I{} sh -c \
    'cd "$1" && "./$2" --gtest_shuffle --gtest_brief=1 > "$2-one-process.log" 2>&1 ||
       { cat "$2-one-process.log"; echo "test.sh: $2 failed as one process (see $1/$2-one-process.log)" >&2; exit 255; }' \
    sh "$build" {}
  exit 0
fi
ctest --test-dir "$build" -j "$jobs" --output-on-failure --timeout 300

if [ "$mode" = --release ]; then
  # A minimum time of zero runs each benchmark once (those that fix their own count run that many).
  # The library exits 0 when a benchmark gives up with an error, so its report is checked for one.
  report=$build/benchmarks-once.json
  "$build/velmora_bench" --benchmark_min_time=0 --benchmark_out="$report" --benchmark_out_format=json
  if grep -q '"error_occurred": true' "$report"; then
    echo "test.sh: a benchmark reported an error (see $report)" >&2
    exit 1
  fi
fi
