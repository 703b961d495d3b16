#!/usr/bin/env bash
# The binary's command line: the help lists every flag, out-of-range and ill-matched options
# are refused with the reason, and --level leaves the player's saves alone unless asked.
set -uo pipefail
game="$1"
run_script="$2"  # what `make run` runs
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export TMPDIR="$work/tmp"
mkdir -p "$TMPDIR"
fail() { echo "$*" >&2; exit 1; }

for flag in --help -h; do
  "$game" $flag >"$work/help" 2>&1 || fail "$flag did not exit 0"
  for f in --help --version --headless --frames --seed --data-dir --autoplay --levels --level \
           --keep-progress --screenshot --gles --verbose --audio-capture --language --ads --locks; do
    [[ $(grep -c -- "^  \(-h, \)\?$f[ ]" "$work/help") == 1 ]] || fail "$flag does not list $f on a line of its own"
  done
done

refused() {  # expected text, then the arguments
  local want="$1"; shift
  "$game" "$@" >"$work/out" 2>"$work/err"
  local rc=$?
  [[ $rc == 2 ]] || fail "'$*' exited $rc, not 2"
  grep -q -- "$want" "$work/err" || { cat "$work/err" >&2; fail "'$*' did not say: $want"; }
}
refused "the game ships levels 1 to 30" --headless --frames 1 --level 31
refused "add --autoplay" --headless --levels 2
refused "goes with --level" --headless --frames 1 --keep-progress
refused "add --autoplay" --headless --locks=idle
refused "is not solve, skip or idle" --headless --autoplay --locks=later
refused "is not a language code" --headless --frames 1 --language 12
refused "is not watched, closed, unavailable or player" --headless --frames 1 --ads=sometimes
refused "is not decline or take" --headless --autoplay --revive=maybe
refused "add --autoplay" --headless --frames 1 --revive=take
grep -q -- "^  --revive=decline|take " "$work/help" || fail "--help does not list --revive"
refused "is not buy-cheapest" --headless --autoplay --shop=everything
refused "add --autoplay" --headless --frames 1 --shop=buy-cheapest
grep -q -- "^  --shop=buy-cheapest " "$work/help" || fail "--help does not list --shop"

# The balance a run ends with is where the next run starts.
balance() { "$game" --headless --autoplay --levels 1 --data-dir "$work/money" 2>/dev/null | sed -n 's/.*"main_currency":\([0-9]*\).*/\1/p'; }
first=$(balance); second=$(balance)
[[ -n "$first" && -n "$second" && "$second" -gt "$first" ]] || fail "the second run did not go on from the first run's balance ($first, then $second)"

play() { "$game" --headless --autoplay --levels 1 --data-dir "$work/saves" "$@" 2>"$work/err" || { cat "$work/err" >&2; fail "'$*' failed"; }; }
play > /dev/null
# The language and the ad network's answer are taken in a real run.
play --level 2 --language ru --ads=closed | grep -q '^{"level":2,' || fail "--language ru --ads=closed did not play"
# A throwaway session at level 5: the saved progress stays at one level won.
play --level 5 | grep -q '^{"level":5,' || fail "--level 5 did not start at level 5"
grep -q "throwaway session" "$work/err" || fail "--level did not say its session is thrown away"
play | grep -q '^{"level":2,' || fail "--level overwrote the saved progress"
[[ -z "$(ls -A "$TMPDIR")" ]] || fail "the throwaway session left files behind: $(ls "$TMPDIR")"
# Asked to keep it, it does.
play --level 5 --keep-progress > /dev/null
play | grep -q '^{"level":6,' || fail "--level 5 --keep-progress did not keep the progress"
# `make run` without a display plays in a temporary folder, not in the player's saves.
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER HOME="$work/home" XDG_DATA_HOME= \
  bash "$run_script" "$game" --levels 1 >"$work/out" 2>"$work/err" || { cat "$work/err" >&2; fail "the run script failed"; }
grep -q '"result":' "$work/out" || fail "the run script played no level"
[[ ! -e "$work/home/.local/share/crowdlock" ]] || fail "the run script wrote the player's saves"
[[ -z "$(ls -A "$TMPDIR")" ]] || fail "the run script left its temporary folder behind"

echo "command line: help, refusals and --level sessions as documented"
