#!/usr/bin/env bash
# scripts/play.sh against a stand-in set-up, cmake and game: stdout carries the game's output alone,
# the set-up's and the build's go to build-play/build.log, a failed build says where it is (exit 4),
# the game's exit code comes through, and nothing is built in build/, the test command's tree. Called
# from another folder, the game runs there (its relative paths are the caller's) while the build
# stays in the checkout's build-play/.
# Usage: PlayScriptTest.sh path/to/play.sh
set -uo pipefail
play=${1:?usage: PlayScriptTest.sh play.sh}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

mkdir -p "$work/tree/scripts" "$work/bin"
cp "$play" "$work/tree/scripts/play.sh"
printf '#!/usr/bin/env bash\necho "setup: all packages present"\n' > "$work/tree/scripts/setup.sh"
# A cmake that prints as much as a real build and, when building, leaves a game that echoes its
# arguments and the folder it runs in and exits 3; FAKE_BUILD_FAILS makes the build fail instead.
cat > "$work/bin/cmake" <<'FAKE'
#!/usr/bin/env bash
for i in $(seq 1 50); do echo "[ $i%] Building CXX object unit_$i.o"; done
if [ "$1" = --build ]; then
  [ -n "${FAKE_BUILD_FAILS:-}" ] && { echo "error: unit_7.cpp does not compile"; exit 2; }
  mkdir -p "$2"
  printf '#!/usr/bin/env bash\necho "velmora $* in $(pwd)"\nexit 3\n' > "$2/velmora"
  chmod +x "$2/velmora"
fi
exit 0
FAKE
chmod +x "$work/bin/cmake"
export PATH="$work/bin:$PATH"
tree=$work/tree

out=$(cd "$tree" && bash scripts/play.sh play --frames 5 2> "$work/err"); code=$?
[ "$out" = "velmora play --frames 5 in $tree" ] || fail "stdout holds more than the game's output: $out"
[ $code -eq 3 ] || fail "the game's exit code 3 came out as $code"
[ ! -s "$work/err" ] || fail "a good build wrote to stderr: $(cat "$work/err")"
grep -q "Building CXX object unit_50.o" "$tree/build-play/build.log" || fail "the build's output is not in build-play/build.log"
grep -q "setup: all packages present" "$tree/build-play/build.log" || fail "the set-up's output is not in build-play/build.log"
[ ! -e "$tree/build" ] || fail "play.sh made build/, the test command's tree"

out=$(cd "$tree" && bash scripts/play.sh 2> /dev/null)
[ "$out" = "velmora play in $tree" ] || fail "without arguments the game was not run as play: $out"

# From a folder of the user's own, the script named by a relative path: the game runs there, where
# --prefs my-preferences.txt means the user's file, and the build is still the checkout's.
mkdir -p "$work/mine"
rm -rf "$tree/build-play"
out=$(cd "$work/mine" && bash ../tree/scripts/play.sh play --prefs my-preferences.txt 2> "$work/err"); code=$?
[ "$out" = "velmora play --prefs my-preferences.txt in $work/mine" ] || fail "called from another folder the game ran as: $out"
[ $code -eq 3 ] || fail "called from another folder the game's exit code 3 came out as $code"
[ ! -s "$work/err" ] || fail "called from another folder a good build wrote to stderr: $(cat "$work/err")"
grep -q "Building CXX object unit_50.o" "$tree/build-play/build.log" || fail "called from another folder the build left the checkout's build-play/"
[ -z "$(ls -A "$work/mine")" ] || fail "the build wrote into the caller's folder: $(ls -A "$work/mine")"

for from in "$tree" "$work/mine"; do
  out=$(cd "$from" && FAKE_BUILD_FAILS=1 bash "$tree/scripts/play.sh" play 2> "$work/err"); code=$?
  [ -z "$out" ] || fail "a failed build wrote to stdout: $out"
  [ $code -eq 4 ] || fail "a failed build exited $code, not 4"
  [ "$(cat "$work/err")" = "play.sh: the set-up or the build failed; what it printed is in $tree/build-play/build.log" ] ||
    fail "a failed build called from $from said: $(cat "$work/err")"
  grep -q "unit_7.cpp does not compile" "$tree/build-play/build.log" || fail "the failed build's output is not in the log"
done
[ -z "$(ls -A "$work/mine")" ] || fail "a failed build wrote into the caller's folder: $(ls -A "$work/mine")"

[ $failures -eq 0 ] && echo "play.sh: all cases passed"
[ $failures -eq 0 ]
