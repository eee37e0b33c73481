#!/usr/bin/env bash
# Fails when a source file includes a layer above its own. The layers, lowest first:
#   engine < framework < common < hub, episodes < app
# hub and each episode stand side by side on common: none of them includes another. A test folder
# (tests/<layer>/...) keeps the rules of its layer and may also include the test folders of the layers
# it may include; the episodes' tests also share tests/episodes/support, which stands between common
# and the episodes (it includes no episode); benchmarks may include everything. Bullet's headers belong to the engine alone
# (and to engine tests and benchmarks that drive Bullet directly).
# Inside the engine, each folder is a room of its own: engine/math includes no other room, engine/core
# only math, and no rooms include each other round in a circle (every room of a circle is named, with
# one include that closes it).
# Usage: check-layers.sh [source-root]   (prints every breach as file:line and exits 1 when any)
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$root"

dirs=()
for d in engine framework common hub episodes app tests bench; do
  [ -d "$d" ] && dirs+=("$d")
done
[ ${#dirs[@]} -gt 0 ] || { echo "check-layers: no layer folders under $root" >&2; exit 1; }

# Every include line of every source file, as path:line:text.
{ grep -rnE --include='*.h' --include='*.hpp' --include='*.cpp' --include='*.inl' \
    '^[[:space:]]*#[[:space:]]*include[[:space:]]*["<]' "${dirs[@]}" || [ $? -eq 1 ]; } |
awk '
  # The layer a path belongs to: its rank, and a name that tells side-by-side layers apart.
  function layer(path, parts, n) {
    n = split(path, parts, "/")
    top = parts[1]
    testing = 0
    if (top == "tests" && n > 1) { testing = 1; top = parts[2]; if (top == "episodes" && n > 2) epi = parts[3]; else epi = "" }
    else if (top == "episodes" && n > 1) epi = parts[2]
    else epi = ""
    if (top == "engine") { rank = 0; name = "engine" }
    else if (top == "framework") { rank = 1; name = "framework" }
    else if (top == "common") { rank = 2; name = "common" }
    else if (top == "hub") { rank = 3; name = "hub" }
    else if (top == "episodes" && testing && epi == "support") { rank = 2.5; name = "episodes/support" }
    else if (top == "episodes") { rank = 3; name = (epi == "" ? "episodes" : "episodes/" epi) }
    else if (top == "app") { rank = 4; name = "app" }
    else if (top == "bench") { rank = 5; name = "bench" }
    else { rank = -1; name = top }
  }
  function breach(msg) { printf "%s:%s: %s\n", file, line, msg; bad = 1 }
  # One include between two rooms of the engine (engine/<room>/...).
  function room(target, fparts, tparts, from, to) {
    if (split(file, fparts, "/") < 3 || split(target, tparts, "/") < 3) return
    from = fparts[2]; to = tparts[2]
    if (from == to) return
    if (from == "math") { breach("engine/math includes engine/" to ", but maths is the bottom of the engine (" target ")"); return }
    if (from == "core" && to != "math") { breach("engine/core includes engine/" to ", but core stands on maths alone (" target ")"); return }
    if (!((from, to) in via)) { via[from, to] = file ":" line; viaTarget[from, to] = target; rooms[from]; rooms[to] }
  }
  {
    # path:line:text (the text may hold colons of its own)
    file = $0; sub(/:.*/, "", file)
    rest = substr($0, length(file) + 2)
    line = rest; sub(/:.*/, "", line)
    text = substr(rest, length(line) + 2)

    layer(file); fromRank = rank; fromName = name; fromTesting = testing

    if (match(text, /"[^"]*"/)) {
      target = substr(text, RSTART + 1, RLENGTH - 2)
      if (target ~ /(^|\/)\.\.(\/|$)/) { breach("includes by a path that climbs out of its folder (" target ")"); next }
      split(target, tparts, "/")
      # A bare name or a folder that is not a layer is a file beside the includer or a library.
      if (tparts[1] !~ /^(engine|framework|common|hub|episodes|app|tests|bench)$/ || index(target, "/") == 0) next
      layer(target); toRank = rank; toName = name; toTesting = testing
      if (toTesting && !fromTesting && fromName != "bench") { breach("a source file includes a test file (" target ")"); next }
      if (toName == "bench" && fromName != "bench") { breach("includes a benchmark file (" target ")"); next }
      if (fromName == "bench") next
      if (fromRank < 0) next
      if (toRank > fromRank) { breach(fromName " includes " toName ", a layer above it (" target ")"); next }
      if (toRank == fromRank && toName != fromName) { breach(fromName " includes " toName ", a layer beside it (" target ")"); next }
      if (fromName == "engine" && toName == "engine" && !fromTesting && !toTesting) room(target)
    } else if (match(text, /<[^>]*>/)) {
      target = substr(text, RSTART + 1, RLENGTH - 2)
      if (target ~ /^(bullet\/|btBullet|LinearMath\/|BulletCollision\/|BulletDynamics\/|BulletSoftBody\/|Bullet3)/) {
        if (fromName != "engine" && fromName != "bench") breach(fromName " includes Bullet, which only the engine may use (" target ")")
      }
    }
  }
  END {
    # Which rooms reach which through includes; an include from a room to one that reaches it back
    # closes a circle.
    for (key in via) { split(key, pair, SUBSEP); reach[pair[1], pair[2]] = 1 }
    for (k in rooms) for (i in rooms) if ((i, k) in reach) for (j in rooms) if ((k, j) in reach) reach[i, j] = 1
    for (key in via) {
      split(key, pair, SUBSEP)
      if ((pair[2], pair[1]) in reach) {
        printf "%s: engine/%s includes engine/%s, which includes engine/%s back: rooms in a circle (%s)\n", \
          via[key], pair[1], pair[2], pair[1], viaTarget[key] | "sort"
        bad = 1
      }
    }
    close("sort")
    exit bad
  }
'
