#!/usr/bin/env bash
# The shipped game played headless by the autopilot: all seven levels are won, a second run
# on the same data folder goes on at the level the first reached, and equal seeds print
# equal lines.
set -euo pipefail
game="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

play() { "$game" --headless --autoplay "$@" 2>"$work/stderr" || { cat "$work/stderr" >&2; exit 1; }; }

play --levels 7 --seed 3 --data-dir "$work/a" > "$work/first"
cat "$work/first"
[[ $(grep -c '"result":"win"' "$work/first") == 7 ]] || { echo "not every level was won" >&2; exit 1; }
for n in 1 2 3 4 5 6 7; do
  grep -q "^{\"level\":$n,\"name\":\"Level_$n\"," "$work/first" || { echo "level $n missing or out of order" >&2; exit 1; }
done

play --levels 1 --seed 3 --data-dir "$work/a" > "$work/resumed"
grep -q '^{"level":8,' "$work/resumed" || { echo "the second run did not resume at level 8:" >&2; cat "$work/resumed" >&2; exit 1; }

play --levels 7 --seed 3 --data-dir "$work/b" > "$work/again"
cmp -s "$work/first" "$work/again" || { echo "equal seeds printed different lines:" >&2; diff "$work/first" "$work/again" >&2; exit 1; }

play --levels 1 --level 4 --data-dir "$work/c" > "$work/start4"
grep -q '^{"level":4,"name":"Level_4","result":"win"' "$work/start4" || { echo "--level 4 did not start at level 4" >&2; exit 1; }
echo "autoplay: seven wins, resume at level 8, repeatable, --level honoured"
