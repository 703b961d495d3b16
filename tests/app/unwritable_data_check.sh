#!/usr/bin/env bash
# A data folder the game cannot write: a level is played to its end, the run exits 0, and the
# folder's trouble is told once, as one line.
set -uo pipefail
game="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
: > "$work/a-file"

for dir in /proc/crowdlock-ro "$work/a-file/data"; do
  "$game" --headless --autoplay --levels 1 --data-dir "$dir" >"$work/out" 2>"$work/err"
  rc=$?
  if [[ $rc != 0 ]]; then
    echo "--data-dir $dir: exit code $rc" >&2; cat "$work/err" >&2; exit 1
  fi
  grep -q '"result":' "$work/out" || { echo "--data-dir $dir: no level was played" >&2; exit 1; }
  n=$(grep -c "$dir" "$work/err")
  if [[ $n != 1 ]] || ! grep -q "playing on without saving" "$work/err"; then
    echo "--data-dir $dir: expected one message about the folder, got $n:" >&2; cat "$work/err" >&2; exit 1
  fi
done
echo "unwritable data folder: played, told once, exit 0"
