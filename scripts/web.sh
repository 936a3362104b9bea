#!/usr/bin/env bash
# Builds the browser version into build/web/: quadrix.html (+ .js, .wasm),
# quadrix-single.html (one file, opens from file:// too) and quadrix-node,
# the headless front-end under node with the native command line.
# Installs what it needs (scripts/install-deps.sh: Debian's emscripten among
# them) and fetches the Debian sources of zlib and libpng (compiled to WebAssembly, so that
# PNG files come out as the native program writes them).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
./scripts/install-deps.sh

# Debian's emscripten finds its node modules here; its fetch polyfill clashes
# with node's own fetch.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
export NODE_OPTIONS="${NODE_OPTIONS:-} --no-experimental-fetch"

# Debian's sources of zlib and libpng, at the versions the native build links
# where the archive still has them. A private source list, so that the
# system's apt configuration stays as it is.
sources=$root/build/web-sources
if [ ! -f "$sources/zlib/deflate.c" ] || [ ! -f "$sources/libpng/pngwrite.c" ]; then
  rm -rf "$sources" && mkdir -p "$sources/apt/lists/partial" "$sources/apt/parts" "$sources/apt/cache"
  cat >"$sources/apt/parts/debian-src.sources" <<'LIST'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
LIST
  apt_private=(-q -o Dir::Etc::SourceList=/dev/null -o "Dir::Etc::SourceParts=$sources/apt/parts"
               -o "Dir::State::Lists=$sources/apt/lists" -o "Dir::Cache=$sources/apt/cache")
  apt-get "${apt_private[@]}" update >/dev/null
  fetch() {  # source package, binary package it must match
    local version
    version=$(dpkg-query -W -f='${source:Version}' "$2")
    (cd "$sources" && { apt-get "${apt_private[@]}" --download-only source "$1=$version" >/dev/null 2>&1 ||
                        apt-get "${apt_private[@]}" --download-only source "$1" >/dev/null; })
    (cd "$sources" && dpkg-source -q -x "$(ls "$1"_*.dsc | head -n 1)" "$3" >/dev/null)
  }
  fetch zlib zlib1g zlib
  fetch libpng1.6 libpng16-16 libpng
fi

emcmake cmake -S . -B build/web -DCMAKE_BUILD_TYPE=Release -DQUADRIX_WEB_SOURCES="$sources" >/dev/null
cmake --build build/web -j "${QUADRIX_JOBS:-$(nproc)}"
