#!/usr/bin/env bash
# What the terminal shows: no rich-text markup, no line printed twice in a row, one "wrote"
# for a screenshot, and no library chatter from device probing unless --verbose.
set -uo pipefail
game="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "$*" >&2; exit 1; }

SDL_AUDIODRIVER=dummy "$game" --headless --autoplay --levels 3 --data-dir "$work/a" >/dev/null 2>"$work/err" ||
  fail "the autoplayed run failed"
! grep -q "<color" "$work/err" || fail "rich-text markup reached the terminal: $(grep -m1 '<color' "$work/err")"
[[ -z "$(grep -v '^$' "$work/err" | uniq -d)" ]] || fail "a line was printed twice in a row: $(uniq -d "$work/err" | head -1)"
# A repeated warning would be counted rather than printed again (the log's own tests show the
# count); a plain run no longer repeats any since coins pay into the main currency.

"$game" --screenshot "$work/shot.png" --frames 3 --data-dir "$work/b" >"$work/out" 2>&1 || fail "the screenshot failed"
[[ $(grep -c "wrote" "$work/out") == 1 ]] || { cat "$work/out" >&2; fail "the screenshot was not reported exactly once"; }
[[ -s "$work/shot.png" ]] || fail "no screenshot was written"

# A window with the real sound device probe (no dummy audio driver): only the game's own lines.
env -u SDL_AUDIODRIVER "$game" --frames 5 --data-dir "$work/c" >/dev/null 2>"$work/err" || fail "the windowed run failed"
# The game's own lines start with their level; further lines of a message are indented.
if grep -v -e '^\[' -e '^crowdlock: ' -e '^  ' "$work/err" | grep -q .; then
  cat "$work/err" >&2; fail "library chatter reached the terminal without --verbose"
fi
echo "terminal output: plain, counted, one screenshot line, no chatter"
