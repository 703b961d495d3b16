#!/usr/bin/env bash
# Builds the browser version into <build>/page (index.html, index.js, index.wasm, index.data):
# installs what is missing, builds SDL2 and Bullet for WebAssembly once (cached), then the game.
# usage: scripts/web-build.sh [build folder (build-web)] [jobs] [native build folder (build)]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build-web}
jobs=${2:-4}
native=${3:-build}
cache=${CROWDLOCK_WEB_CACHE:-$HOME/.cache/crowdlock-web}

JOBS=$jobs bash "$here/scripts/web-deps.sh"
# Debian's emscripten runs its JavaScript optimiser under node, which must find Debian's modules.
export NODE_PATH=/usr/share/nodejs:/usr/lib/nodejs${NODE_PATH:+:$NODE_PATH}

# The asset links' GUID table is made by a native tool from the assets, as in the desktop build.
if [[ ! -f "$native/CMakeCache.txt" ]]; then
  make -C "$here" --no-print-directory configure BUILD="$native"
fi
cmake --build "$native" --target guid_table_file -j"$jobs" > /dev/null

if [[ ! -f "$build/CMakeCache.txt" ]]; then
  emcmake cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Release -DCROWDLOCK_TESTS=OFF \
    -DCROWDLOCK_BENCH=OFF -DCROWDLOCK_SHARED_MODULES=OFF -DCROWDLOCK_WEB_PREFIXES="$cache/prefixes.cmake" \
    > "$build.configure.log" 2>&1 || { cat "$build.configure.log"; exit 1; }
fi
cmake --build "$build" --target crowdlock -j"$jobs"
ls -l "$build/page"/index.* | awk '{printf "web: %-40s %8.1f KiB\n", $NF, $5 / 1024}'
