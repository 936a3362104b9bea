#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the browser version (the web workflow preset) into build/web/: quadrix.html (+ .js, .wasm),
# quadrix-single.html (one file, opens from file:// too) and quadrix-node,
# the headless front-end under node with the native command line.
# Installs what it needs (scripts/install-deps.sh --web: Debian's emscripten
# and the build-time tools) and fetches the Debian sources of zlib and libpng
# (compiled to WebAssembly, so that PNG files come out as the native program
# writes them).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
source scripts/lib/presets.sh
install_deps --web

# Debian's emscripten finds its node modules here; its fetch polyfill clashes
# with node's own fetch.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
export NODE_OPTIONS="${NODE_OPTIONS:-} --no-experimental-fetch"

# Debian's sources of zlib and libpng, at the versions the native build links
# where the archive still has them.
sources=$root/build/web-sources
if [ ! -f "$sources/zlib/deflate.c" ] || [ ! -f "$sources/libpng/pngwrite.c" ]; then
  rm -rf "$sources"
  source scripts/lib/debian_sources.sh
  debian_sources_init "$sources"
  debian_source_fetch zlib zlib1g zlib
  debian_source_fetch libpng1.6 libpng16-16 libpng
fi

# The web preset: emscripten's toolchain file, QUADRIX_WEB_SOURCES=$sources.
cmake --workflow --preset web
