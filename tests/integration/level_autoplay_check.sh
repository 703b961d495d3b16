#!/usr/bin/env bash
# One level played by the real binary: "hints" follows its hint path, solving its locks, and
# must win without being caught on camera, in the play time of its location; "straight" holds the finger still, so
# the crowd runs up the middle into the level's danger, and must lose with the finish type of
# what stopped it; "idle" follows the hints but leaves the lock alone, and must lose with the
# lock's own finish type when its countdown runs out; "skip" taps the lock's skip button, the
# test ad network's video is watched, and must win.
#   level_autoplay_check.sh GAME LEVEL hints|straight|idle|skip
set -euo pipefail
game="$1" level="$2" mode="$3"
# One locale for every machine: where the region asks for it, the first start shows the privacy
# popup, and the frames it takes would shift a straight run's timing against the guards.
export LC_ALL=C.UTF-8 LANG=C.UTF-8

# What stops a crowd that runs straight ahead, level by level.
straight_finish() {
  case "$1" in
    8) echo default_lose ;;   # the laser in the first wall's middle gap
    9) echo default_lose ;;   # the blinking lasers of the middle corridor
    10) echo default_lose ;;  # the guards standing across the yard
    11) echo default_lose ;;  # the patrols and the pair between them
    12) echo default_lose ;;  # the plate that arms the first laser
    13) echo default_lose ;;  # the laser wall whose switch lies off to the side
    15) echo default_lose ;;  # the saw blades and turrets of the middle corridor
    25 | 26) echo default_lose ;;  # the middle corridor of its first room (turrets, blinking beams)
    29) echo default_lose ;;  # the patrols of its first room
    14 | 16 | 17 | 30) echo camera_lose ;;  # the camera on the way in, whatever finishes the crowd after
    *) echo "no straight expectation for level $1" >&2; exit 2 ;;
  esac
}

# The lock that stops a crowd whose player lets its countdown run out.
idle_finish() {
  case "$1" in
    18 | 21 | 24) echo simple_lock_lose ;;
    19 | 22 | 27) echo electro_lock_lose ;;
    20 | 23 | 28) echo fingerprint_lock_lose ;;
    *) echo "no lock in level $1" >&2; exit 2 ;;
  esac
}

# Seconds the autopilot may take along the hints: the tutorial locations (levels 1 to 6) are
# short, the regular ones about half a minute.
time_range() {
  if (( $1 <= 6 )); then echo "12 40"; else echo "18 60"; fi
}

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
flags=(--autoplay)
[[ "$mode" == straight ]] && flags=(--autoplay-straight)
[[ "$mode" == idle ]] && flags=(--autoplay --locks=idle)
[[ "$mode" == skip ]] && flags=(--autoplay --locks=skip --ads=watched)
"$game" --headless "${flags[@]}" --levels 1 --level "$level" --seed 1 --data-dir "$work/data" >"$work/out" 2>"$work/err" || {
  cat "$work/out" "$work/err" >&2
  exit 1
}
line="$(cat "$work/out")"
echo "$line"
if [[ "$mode" == straight || "$mode" == idle ]]; then
  if [[ "$mode" == straight ]]; then want="$(straight_finish "$level")"; else want="$(idle_finish "$level")"; fi
  [[ "$line" == *"\"result\":\"lose\",\"finish_type\":\"$want\""* ]] ||
    { echo "level $level run $mode: wanted a loss by $want" >&2; exit 1; }
else
  [[ "$line" == *"\"result\":\"win\",\"finish_type\":\"win\""* ]] ||
    { echo "level $level along its hints: wanted a clean win" >&2; exit 1; }
  if [[ "$mode" == hints ]]; then
    read -r lo hi <<<"$(time_range "$level")"
    took="$(sed -n 's/.*"play_time":\([0-9]*\).*/\1/p' <<<"$line")"
    (( took >= lo && took <= hi )) ||
      { echo "level $level along its hints took ${took} s, outside its location's ${lo}-${hi} s" >&2; exit 1; }
  fi
fi
