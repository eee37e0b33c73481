#!/usr/bin/env bash
# Sets everything up, builds the game and runs it headless. Arguments go to `velmora` (default:
# `play`), so stdout is the game's transcript alone: what the set-up and the build print goes to
# build-play/build.log, and a failed build says so there, on stderr, and exits 4. The build has a
# tree of its own, build-play/ in the checkout: the test command builds build/ with other flags
# (warnings as errors), and sharing one tree would make each rebuild everything the other built.
# The game runs in the folder this was called from, so the paths given to it (--prefs, --record,
# --script ...) are the caller's, as they would be to velmora itself.
set -euo pipefail
tree=$(cd "$(dirname "$0")/.." && pwd)
build=$tree/build-play
log=$build/build.log
mkdir -p "$build"
flags=()
if command -v ccache >/dev/null 2>&1; then
  flags+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
if ! ( cd "$tree" && bash scripts/setup.sh && cmake -S . -B "$build" "${flags[@]}" &&
       cmake --build "$build" -j "${VELMORA_JOBS:-$(nproc)}" --target velmora ) > "$log" 2>&1; then
  echo "play.sh: the set-up or the build failed; what it printed is in $log" >&2
  exit 4
fi
[ $# -eq 0 ] && set -- play
exec "$build/velmora" "$@"
