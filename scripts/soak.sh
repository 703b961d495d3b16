#!/usr/bin/env bash
# Soak: the game plays many levels headless in one run (the sanitizer build under make soak).
# Fails on any sanitizer report, a level that did not finish (an "unfinished" line, or fewer
# lines than levels), a non-zero exit, or resident memory growing by more than 5 % from the
# end of the warm-up (the first tenth of the levels, at least 20) to the end of the run.
#   usage: soak.sh <crowdlock binary> [levels (1000)]
set -uo pipefail
game="$1"
levels="${2:-1000}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
warmup=$(( levels / 10 > 20 ? levels / 10 : 20 ))
(( warmup < levels )) || warmup=$(( levels / 2 ))

start=$(date +%s)
SDL_AUDIODRIVER=dummy "$game" --headless --autoplay --levels "$levels" --data-dir "$work/data" \
  > "$work/out" 2> "$work/err" &
pid=$!
base=0
last=0
peak=0
while kill -0 "$pid" 2>/dev/null; do
  rss=$(awk '/^VmRSS:/ {print $2}' "/proc/$pid/status" 2>/dev/null || true)
  if [[ -n "$rss" ]]; then
    played=$(grep -c '^{' "$work/out" 2>/dev/null || true)
    if (( base == 0 && played >= warmup )); then base=$rss; fi
    if (( base > 0 )); then
      last=$rss
      (( rss > peak )) && peak=$rss
    fi
  fi
  sleep 1
done
wait "$pid"
rc=$?
seconds=$(( $(date +%s) - start ))

played=$(grep -c '^{' "$work/out" || true)
wins=$(grep -c '"result":"win"' "$work/out" || true)
unfinished=$(grep -c '"result":"unfinished"' "$work/out" || true)
reports=$(grep -cE 'ERROR: (Address|Leak)Sanitizer|runtime error:|SUMMARY: (Address|UndefinedBehavior|Leak)Sanitizer' "$work/err" || true)
echo "soak: $played of $levels levels ($wins won, $unfinished unfinished) in ${seconds}s, exit $rc, $reports sanitizer reports"
failed=0
if (( base > 0 )); then
  growth=$(awk -v b="$base" -v l="$last" 'BEGIN { printf "%.1f", (l - b) * 100.0 / b }')
  echo "soak: resident memory $((base / 1024)) MB after $warmup levels, $((last / 1024)) MB at the end (peak $((peak / 1024)) MB): ${growth} %"
  if awk -v b="$base" -v l="$last" 'BEGIN { exit !(l > b * 1.05) }'; then
    echo "soak: resident memory grew by more than 5 % after the warm-up" >&2
    failed=1
  fi
else
  echo "soak: the run ended before the warm-up; no memory figure" >&2
  failed=1
fi
if (( rc != 0 || played != levels || unfinished > 0 || reports > 0 )); then
  failed=1
  echo "soak: failed; the end of the game's log:" >&2
  grep -E -A30 'ERROR: |runtime error:' "$work/err" | head -60 >&2
  tail -5 "$work/err" >&2
fi
exit "$failed"
