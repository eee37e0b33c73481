#!/usr/bin/env bash
# Sets everything up, builds, and runs the game headless. Arguments go to `velmora`
# (default: `play`).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build >/dev/null
cmake --build build -j "$(nproc)" --target velmora
[ $# -eq 0 ] && set -- play
exec ./build/velmora "$@"
