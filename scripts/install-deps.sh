#!/usr/bin/env bash
# Installs the Debian packages the build, the game and the tests need, only those missing.
# --fuzz adds what `make fuzz` needs (clang with its libFuzzer and sanitizer runtimes).
set -euo pipefail

packages=(
  build-essential cmake pkg-config git
  libsdl2-dev libepoxy-dev libgl1-mesa-dri libegl-mesa0 libegl-dev libgles-dev
  libbullet-dev libglm-dev nlohmann-json3-dev libstb-dev libcurl4-openssl-dev
  libgtest-dev libgmock-dev libbenchmark-dev ninja-build
  libdbus-1-dev dbus-daemon
  fonts-dejavu-core fonts-droid-fallback xvfb xauth
)
if [[ "${1:-}" == "--fuzz" ]]; then packages+=(clang); fi

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing missing packages: ${missing[*]}"
sudo=""
if [[ $(id -u) -ne 0 ]]; then sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
if ! $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"; then
  $sudo apt-get update -q
  $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
