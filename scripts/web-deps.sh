#!/usr/bin/env bash
# Installs what the browser build needs and builds SDL2 and Bullet for WebAssembly from their
# Debian source packages, once: the libraries are cached under CROWDLOCK_WEB_CACHE (by default
# ~/.cache/crowdlock-web) keyed by their source versions, so later builds only check they are there.
# Prints nothing when all is in place. With --browser it also installs Chromium for the web test.
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
cache=${CROWDLOCK_WEB_CACHE:-$HOME/.cache/crowdlock-web}
jobs=${JOBS:-4}
want_browser=0
[[ "${1:-}" == "--browser" ]] && want_browser=1

sudo=""
if [[ $(id -u) -ne 0 ]]; then sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive

# The native build's packages first: the web build packs the same assets and shares their headers.
bash "$here/scripts/install-deps.sh"

packages=(emscripten dpkg-dev node-acorn)
((want_browser)) && packages+=(chromium)
missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done
updated=0
apt_update() { ((updated)) || { $sudo apt-get update -q > /dev/null; updated=1; }; }
if ((${#missing[@]})); then
  echo "web-deps: installing ${missing[*]}"
  if ! $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"; then
    apt_update
    $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
  fi
fi

# Source packages come from the same mirrors and suites as the binary ones.
have_sources() {
  grep -rqsE '^(Types:.*deb-src|deb-src )' /etc/apt/sources.list /etc/apt/sources.list.d/
}
add_sources() {
  local out=/etc/apt/sources.list.d/crowdlock-deb-src.sources
  echo "web-deps: adding source entries for the configured mirrors ($out)"
  # Each deb822 stanza of the binary entries again, typed deb-src.
  local tmp
  tmp=$(mktemp)
  for f in /etc/apt/sources.list.d/*.sources; do
    [[ -e "$f" && "$f" != "$out" ]] || continue
    awk 'BEGIN{RS=""; ORS="\n\n"} /Types:[^\n]*deb/ && /deb\.debian\.org|debian/ {sub(/Types:[^\n]*/, "Types: deb-src"); print}' "$f" >> "$tmp"
  done
  if [[ -f /etc/apt/sources.list ]]; then
    grep -E '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' > "$tmp.list" || true
    [[ -s "$tmp.list" ]] && $sudo cp "$tmp.list" /etc/apt/sources.list.d/crowdlock-deb-src.list
    rm -f "$tmp.list"
  fi
  [[ -s "$tmp" ]] && $sudo cp "$tmp" "$out"
  rm -f "$tmp"
  updated=0
  apt_update > /dev/null
}

# The source version apt would fetch for a package.
source_version() {
  apt-cache showsrc "$1" 2>/dev/null | awk '/^Version:/{print $2; exit}'
}

emenv() {
  # Debian's emscripten runs its optimiser under node: it must find Debian's node modules
  # even when the machine's node is another build.
  export NODE_PATH=/usr/share/nodejs:/usr/lib/nodejs${NODE_PATH:+:$NODE_PATH}
}

build_sdl2() {
  local version=$1 src=$2 prefix=$3
  emenv
  rm -rf "$src/build-wasm"
  emcmake cmake -S "$src" -B "$src/build-wasm" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF -DSDL_THREADS=OFF \
    > "$src/configure-wasm.log" 2>&1 || { tail -40 "$src/configure-wasm.log"; return 1; }
  cmake --build "$src/build-wasm" -j"$jobs" > "$src/build-wasm.log" 2>&1 || { tail -40 "$src/build-wasm.log"; return 1; }
  cmake --install "$src/build-wasm" > /dev/null
}

build_bullet() {
  local version=$1 src=$2 prefix=$3
  emenv
  rm -rf "$src/build-wasm"
  emcmake cmake -S "$src" -B "$src/build-wasm" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DBUILD_SHARED_LIBS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_BULLET2_DEMOS=OFF \
    -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF \
    -DUSE_GRAPHICAL_BENCHMARK=OFF -DINSTALL_LIBS=ON -DUSE_DOUBLE_PRECISION=OFF \
    > "$src/configure-wasm.log" 2>&1 || { tail -40 "$src/configure-wasm.log"; return 1; }
  cmake --build "$src/build-wasm" -j"$jobs" --target BulletDynamics BulletCollision LinearMath \
    > "$src/build-wasm.log" 2>&1 || { tail -40 "$src/build-wasm.log"; return 1; }
  cmake --install "$src/build-wasm" > /dev/null 2>&1 || true
  # Only the three libraries were built: install what the game links and includes by hand.
  mkdir -p "$prefix/lib" "$prefix/include/bullet"
  find "$src/build-wasm/src" -name 'lib*.a' -exec cp {} "$prefix/lib/" \;
  (cd "$src/src" && find . -name '*.h' -exec cp --parents {} "$prefix/include/bullet/" \;)
}

# ensure_lib <source package> <build function>: sets lib_prefix to the library's cached prefix.
ensure_lib() {
  local pkg=$1 builder=$2
  have_sources || add_sources
  local version
  version=$(source_version "$pkg")
  if [[ -z "$version" ]]; then
    apt_update
    version=$(source_version "$pkg")
  fi
  [[ -n "$version" ]] || { echo "web-deps: no source package $pkg known to apt" >&2; return 1; }
  lib_prefix="$cache/$pkg-$version"
  [[ -f "$lib_prefix/.built" ]] && return 0
  echo "web-deps: building $pkg $version for WebAssembly (once; cached in $lib_prefix)"
  local work
  work=$(mktemp -d)
  (cd "$work" && { apt-get source -q --download-only "$pkg=$version" >/dev/null 2>&1 \
      || apt-get source -q --download-only "$pkg" > /dev/null; })
  (cd "$work" && dpkg-source -x --no-check ./*.dsc src > /dev/null)
  rm -rf "$lib_prefix"
  mkdir -p "$lib_prefix"
  "$builder" "$version" "$work/src" "$lib_prefix"
  rm -rf "$work"
  touch "$lib_prefix/.built"
}

mkdir -p "$cache"
ensure_lib libsdl2 build_sdl2
sdl_prefix=$lib_prefix
ensure_lib bullet build_bullet
bullet_prefix=$lib_prefix
# What the web build's configure reads.
cat > "$cache/prefixes.cmake.new" <<CMAKE
set(CROWDLOCK_WEB_SDL2 "$sdl_prefix")
set(CROWDLOCK_WEB_BULLET "$bullet_prefix")
CMAKE
if ! cmp -s "$cache/prefixes.cmake.new" "$cache/prefixes.cmake"; then
  mv "$cache/prefixes.cmake.new" "$cache/prefixes.cmake"
else
  rm -f "$cache/prefixes.cmake.new"
fi
