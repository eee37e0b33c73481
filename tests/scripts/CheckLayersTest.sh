#!/usr/bin/env bash
# The layer check against small trees: each case is one file with one include, and whether the check
# must refuse it. Usage: CheckLayersTest.sh path/to/check-layers.sh
set -uo pipefail
check=${1:?usage: CheckLayersTest.sh check-layers.sh}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# file | include line | expected (ok or breach)
cases='
engine/core/A.h|#include "engine/core/B.h"|ok
framework/app/A.h|#include "engine/core/World.h"|ok
framework/app/A.h|#include "common/game/VelmoraGame.h"|breach
engine/core/A.cpp|#include "framework/app/ApplicationManager.h"|breach
common/content/A.cpp|#include "framework/app/ApplicationManager.h"|ok
common/content/A.cpp|#include "hub/Hub.h"|breach
hub/A.cpp|#include "common/game/VelmoraGame.h"|ok
hub/A.cpp|#include "episodes/halvek/Level.h"|breach
episodes/halvek/A.cpp|#include "hub/Hub.h"|breach
episodes/halvek/A.cpp|#include "episodes/halvek/B.h"|ok
episodes/halvek/A.cpp|#include "episodes/corvane/B.h"|breach
episodes/halvek/A.cpp|#include "app/Content.h"|breach
app/A.cpp|#include "episodes/corvane/B.h"|ok
app/A.cpp|#include "hub/Hub.h"|ok
framework/app/A.h|  #  include   "common/game/VelmoraGame.h"|breach
framework/app/A.h|#include "../../common/game/VelmoraGame.h"|breach
framework/app/A.h|#include <btBulletDynamicsCommon.h>|breach
engine/physics/A.cpp|#include <btBulletDynamicsCommon.h>|ok
engine/physics/A.cpp|#include <vector>|ok
framework/app/A.h|#include "tests/framework/app/Fixture.h"|breach
tests/framework/app/T.cpp|#include "tests/engine/support/EngineFixture.h"|ok
tests/framework/app/T.cpp|#include "framework/app/ApplicationManager.h"|ok
tests/framework/app/T.cpp|#include "common/game/VelmoraGame.h"|breach
tests/framework/app/T.cpp|#include "tests/common/Fixture.h"|breach
tests/engine/physics/T.cpp|#include <btBulletDynamicsCommon.h>|ok
tests/common/ui/T.cpp|#include <BulletDynamics/Dynamics/btRigidBody.h>|breach
tests/episodes/halvek/T.cpp|#include "episodes/corvane/B.h"|breach
tests/episodes/halvek/T.cpp|#include "tests/episodes/corvane/support/W.h"|breach
tests/episodes/halvek/T.cpp|#include "tests/episodes/support/EpisodeWorld.h"|ok
tests/episodes/support/S.h|#include "tests/common/support/GameWorld.h"|ok
tests/episodes/support/S.h|#include "episodes/corvane/B.h"|breach
tests/episodes/support/S.h|#include "tests/episodes/corvane/support/W.h"|breach
tests/common/ui/T.cpp|#include "tests/episodes/support/EpisodeWorld.h"|breach
episodes/halvek/A.cpp|#include "tests/episodes/support/EpisodeWorld.h"|breach
bench/B.cpp|#include "episodes/corvane/B.h"|ok
bench/B.cpp|#include <btBulletDynamicsCommon.h>|ok
engine/core/A.cpp|#include "engine/math/Math.h"|ok
engine/core/A.h|#include "engine/scene/Scene.h"|breach
engine/core/A.cpp|#include "engine/render/Camera.h"|breach
engine/math/A.h|#include "engine/core/Log.h"|breach
engine/physics/A.cpp|#include "engine/core/World.h"|ok
engine/render/A.cpp|#include "engine/physics/Collider.h"|ok
tests/engine/core/T.cpp|#include "engine/physics/Collider.h"|ok
'

failed=0
while IFS='|' read -r file include expected; do
  [ -n "$file" ] || continue
  tree="$work/tree"
  rm -rf "$tree"
  mkdir -p "$tree/$(dirname "$file")"
  printf '#pragma once\n%s\n' "$include" >"$tree/$file"
  output=$(bash "$check" "$tree" 2>&1)
  rc=$?
  if [ "$expected" = breach ]; then
    if [ $rc -eq 0 ] || ! grep -q "^$file:2: " <<<"$output"; then
      echo "FAIL: $file with '$include' should be refused (rc $rc): $output"
      failed=1
    fi
  elif [ $rc -ne 0 ]; then
    echo "FAIL: $file with '$include' should pass: $output"
    failed=1
  fi
done <<<"$cases"

# A breach anywhere in a tree of many files fails the whole check and names only the file at fault.
tree="$work/many"
mkdir -p "$tree/engine/core" "$tree/framework/app" "$tree/common/game"
printf '#include "engine/core/A.h"\n' >"$tree/framework/app/Good.h"
printf '#include <vector>\n#include "engine/core/A.h"\n#include "common/game/G.h"\n' >"$tree/framework/app/Bad.cpp"
printf '#include "framework/app/Good.h"\n' >"$tree/common/game/G.h"
output=$(bash "$check" "$tree" 2>&1)
rc=$?
if [ $rc -eq 0 ] || [ "$output" != "framework/app/Bad.cpp:3: framework includes common, a layer above it (common/game/G.h)" ]; then
  echo "FAIL: a tree with one breach: rc $rc, output: $output"
  failed=1
fi

# Engine rooms that include each other round in a circle: every include that closes it is named, and
# a room that only leans on the circle is not.
tree="$work/circle"
mkdir -p "$tree/engine/physics" "$tree/engine/render" "$tree/engine/audio" "$tree/engine/ui" "$tree/engine/core"
printf '#include "engine/core/A.h"\n#include "engine/render/R.h"\n' >"$tree/engine/physics/P.h"
printf '#include "engine/audio/S.h"\n' >"$tree/engine/render/R.cpp"
printf '#include "engine/physics/P.h"\n' >"$tree/engine/audio/S.h"
printf '#include "engine/physics/P.h"\n' >"$tree/engine/ui/U.h"
printf '#pragma once\n' >"$tree/engine/core/A.h"
output=$(bash "$check" "$tree" 2>&1)
rc=$?
expected='engine/audio/S.h:1: engine/audio includes engine/physics, which includes engine/audio back: rooms in a circle (engine/physics/P.h)
engine/physics/P.h:2: engine/physics includes engine/render, which includes engine/physics back: rooms in a circle (engine/render/R.h)
engine/render/R.cpp:1: engine/render includes engine/audio, which includes engine/render back: rooms in a circle (engine/audio/S.h)'
if [ $rc -eq 0 ] || [ "$output" != "$expected" ]; then
  echo "FAIL: a circle of three rooms: rc $rc, output: $output"
  failed=1
fi

# A folder with no layers in it is an error, not a pass.
mkdir -p "$work/empty"
if bash "$check" "$work/empty" >/dev/null 2>&1; then
  echo "FAIL: an empty tree passed"
  failed=1
fi

exit $failed
