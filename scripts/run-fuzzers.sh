#!/usr/bin/env bash
# Runs every fuzz target of a `make fuzz` build for a while, a few at once, starting from the
# checked-in seeds (fuzz/corpus/<name>/); what a run adds stays in <build>/fuzz-work/corpus.
# Prints executions and coverage per target; fails when a target crashed (the input is kept
# in <build>/fuzz-work/crashes/: replay it with fuzz_replay_<name> from the plain build and
# add it to the seed corpus and a test).
#   usage: run-fuzzers.sh <fuzz build> [seconds per target (20)] [targets at once (4)] [target...]
set -uo pipefail
build="$1"
seconds="${2:-20}"
jobs="${3:-4}"
shift $(( $# < 3 ? $# : 3 ))
root="$(cd "$(dirname "$0")/.." && pwd)"
work="$build/fuzz-work"
mkdir -p "$work/crashes"

targets=("$@")
if [[ ${#targets[@]} -eq 0 ]]; then
  for t in "$build"/fuzz/fuzz_*; do [[ -x "$t" ]] && targets+=("$(basename "$t" | sed 's/^fuzz_//')"); done
fi
[[ ${#targets[@]} -gt 0 ]] || { echo "run-fuzzers: no fuzz targets in $build/fuzz (run make fuzz)" >&2; exit 1; }

# The readers of whole files get inputs large enough to nest deeper than any limit.
max_len() {
  case "$1" in
    save_file|content_file|remote_answer) echo 262144 ;;
    guids_table) echo 65536 ;;
    *) echo 4096 ;;
  esac
}

run_one() {
  local name="$1"
  mkdir -p "$work/corpus/$name"
  ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}" "$build/fuzz/fuzz_$name" \
    -max_total_time="$seconds" -max_len="$(max_len "$name")" -rss_limit_mb=4096 -timeout=30 \
    -print_final_stats=1 -artifact_prefix="$work/crashes/$name-" \
    "$work/corpus/$name" "$root/fuzz/corpus/$name" > "$work/$name.log" 2>&1
  echo $? > "$work/$name.rc"
}

running=0
for name in "${targets[@]}"; do
  run_one "$name" &
  if (( ++running >= jobs )); then wait -n; ((running--)); fi
done
wait

failed=0
for name in "${targets[@]}"; do
  log="$work/$name.log"
  rc="$(cat "$work/$name.rc" 2>/dev/null || echo 1)"
  runs="$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' | tail -1)"
  cov="$(grep -o 'cov: [0-9]* ft: [0-9]*' "$log" | tail -1)"
  corpus="$(ls "$work/corpus/$name" | wc -l)"
  printf '%-14s %10s runs in %ss, %s, corpus %s files, exit %s\n' "$name" "${runs:-?}" "$seconds" "${cov:-cov: ?}" \
    "$corpus" "$rc"
  if [[ "$rc" != 0 ]]; then
    failed=1
    echo "  $name failed; the end of its log ($log):" >&2
    tail -25 "$log" >&2
  fi
done
exit "$failed"
