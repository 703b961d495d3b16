#!/usr/bin/env bash
# Opens the game in a window, or plays it headless when there is no display.
set -euo pipefail
game="$1"; shift
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" && -z "${SDL_VIDEODRIVER:-}" ]]; then
  echo "No display found: playing headless (the autopilot plays the seven levels)."
  case " $* " in *" --levels "*) ;; *) set -- --levels 7 "$@" ;; esac
  exec "$game" --headless --autoplay "$@"
fi
exec "$game" "$@"
