#!/usr/bin/env bash
# Opens the game in a window, or, when there is no display, lets the autopilot play it
# headless in a temporary data folder so that the player's own saves are left alone.
set -euo pipefail
game="$1"; shift
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" && -z "${SDL_VIDEODRIVER:-}" ]]; then
  echo "No display found: playing headless (the autopilot plays the levels)."
  case " $* " in *" --levels "*) ;; *) set -- --levels 30 "$@" ;; esac
  case " $* " in
    *" --data-dir "*) exec "$game" --headless --autoplay "$@" ;;
  esac
  data="$(mktemp -d "${TMPDIR:-/tmp}/crowdlock-run-XXXXXX")"
  trap 'rm -rf "$data"' EXIT
  echo "Saves go to a temporary folder, removed afterwards (--data-dir DIR keeps them)."
  status=0
  "$game" --headless --autoplay --data-dir "$data" "$@" || status=$?
  exit "$status"
fi
exec "$game" "$@"
