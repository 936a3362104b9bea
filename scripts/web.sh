#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the browser version (the web workflow preset) into build/web/: quadrix.html (+ .js, .wasm),
# quadrix-single.html (one file, opens from file:// too) and quadrix-node,
# the headless front-end under node with the native command line.
# Installs what it needs (scripts/install-deps.sh: Debian's emscripten among
# them) and fetches the Debian sources of zlib and libpng (compiled to WebAssembly, so that
# PNG files come out as the native program writes them).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
source scripts/lib/presets.sh
install_deps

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
  # The source archives are the ones this machine's apt already uses for its
  # packages: each configured "deb" entry, read as "deb-src".
  for list in /etc/apt/sources.list.d/*.sources; do
    [ -f "$list" ] && sed -E 's/^Types:.*/Types: deb-src/' "$list" >"$sources/apt/parts/$(basename "$list")"
  done
  for list in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$list" ] && sed -nE 's/^deb(\s)/deb-src\1/p' "$list" >"$sources/apt/parts/$(basename "$list" .list)-src.list"
  done
  apt_private=(-q -o Dir::Etc::SourceList=/dev/null -o "Dir::Etc::SourceParts=$sources/apt/parts"
               -o "Dir::State::Lists=$sources/apt/lists" -o "Dir::Cache=$sources/apt/cache")
  apt-get "${apt_private[@]}" update >/dev/null
  fetch() {  # source package, binary package it must match
    local version
    version=$(dpkg-query -W -f='${source:Version}' "$2")
    # The installed version first, then the others the archives list, newest
    # first: a mirror may list a version whose files it does not hold.
    local candidates
    candidates=$( { echo "$version"
                    apt-cache "${apt_private[@]}" showsrc "$1" | sed -n 's/^Version: //p' | sort -Vru; } |
                  awk '!seen[$0]++')
    local fetched=""
    for candidate in $candidates; do
      if (cd "$sources" && apt-get "${apt_private[@]}" --download-only source "$1=$candidate" >/dev/null 2>&1); then
        fetched=$candidate && break
      fi
      rm -f "$sources/$1"_*
    done
    [ -n "$fetched" ] || { echo "web.sh: the sources of $1 cannot be fetched" >&2; exit 1; }
    # apt has checked the files against the archive's signed index; the
    # uploader's own signature cannot be checked without their keys, which
    # dpkg-source only warns about.
    (cd "$sources" && dpkg-source -q -x "$(ls "$1"_*.dsc | head -n 1)" "$3" >/dev/null 2>"$1.unpack.log") ||
      { cat "$sources/$1.unpack.log" >&2; exit 1; }
  }
  fetch zlib zlib1g zlib
  fetch libpng1.6 libpng16-16 libpng
fi

# The web preset: emscripten's toolchain file, QUADRIX_WEB_SOURCES=$sources.
cmake --workflow --preset web
