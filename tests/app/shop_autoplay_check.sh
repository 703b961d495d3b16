#!/usr/bin/env bash
# The autopilot's shopping: with --shop=buy-cheapest it plays, opens the shop between levels
# and buys the cheapest coin skin as soon as the balance pays it (after the first five
# levels), wears it, names it in every line, and a second run on the same data folder still
# wears it.
set -euo pipefail
game="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

play() { "$game" --headless --autoplay --shop=buy-cheapest "$@" 2>"$work/stderr" || { cat "$work/stderr" >&2; exit 1; }; }

play --levels 6 --seed 3 --data-dir "$work/a" > "$work/first"
cat "$work/first"
[[ $(grep -c '"result":"win"' "$work/first") == 6 ]] || { echo "not every level was won" >&2; exit 1; }
grep -q '^{"level":1,.*"skin":"classic"}$' "$work/first" || { echo "the first line does not name the default skin" >&2; exit 1; }
grep -q '^{"level":6,.*"skin":"tophat"}$' "$work/first" || { echo "the cheapest skin was not bought and worn by level 6" >&2; exit 1; }

play --levels 1 --seed 3 --data-dir "$work/a" > "$work/again"
grep -q '^{"level":7,.*"skin":"tophat"}$' "$work/again" || { echo "the second run does not wear the bought skin:" >&2; cat "$work/again" >&2; exit 1; }
echo "shop autoplay: the cheapest skin bought after level 5, worn, and still worn in the next run"
