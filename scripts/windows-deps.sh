#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The libraries of the Windows build that Debian does not build for MinGW,
# cross-built from Debian's own source packages: SDL2 (as SDL2.dll), and for
# the tests GMP, MPFR and GoogleTest; zlib's and libpng's sources, which the
# build compiles itself (cmake/web_png.cmake), as the browser build does.
# Built once into a cache outside the clone, under a key made of the source
# versions, the compiler's version and this script, and reused from there:
#   ${QUADRIX_WINDOWS_CACHE:-~/.cache/quadrix/win-deps}/KEY
# Prints that folder. Needs scripts/install-windows-deps.sh's packages.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

host=x86_64-w64-mingw32
export CC=$host-gcc-posix CXX=$host-g++-posix
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
cache=${QUADRIX_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/quadrix/win-deps}
mkdir -p "$cache"

# source package, the binary package whose version it must have, folder
packages=("zlib zlib1g zlib" "libpng1.6 libpng16-16 libpng" "libsdl2 libsdl2-2.0-0 sdl2"
          "gmp libgmp10 gmp" "mpfr4 libmpfr6 mpfr" "googletest libgtest-dev googletest")

source scripts/lib/debian_sources.sh
key_text=$($CXX -dumpfullversion; sha256sum <"$0")
for p in "${packages[@]}"; do
  read -r source binary _ <<<"$p"
  version=$(dpkg-query -W -f='${source:Version}\n' "$binary" 2>/dev/null | head -n 1 || true)
  key_text+=" $source=${version:-newest}"
done
key=$(echo "$key_text" | sha256sum | cut -c1-16)
prefix=$cache/$key

exec 9>"$cache/.lock"
flock 9
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi
echo "windows-deps: building the Windows libraries into $prefix (once)" >&2
work=$cache/$key.work
rm -rf "$work" "$prefix"
mkdir -p "$work" "$prefix/src"
log=$work/build.log
step() {  # what, then the command; its output goes to the log
  local what=$1
  shift
  echo "windows-deps: $what" >&2
  if ! "$@" >>"$log" 2>&1; then
    tail -n 40 "$log" >&2
    echo "windows-deps: $what failed (the whole log: $log)" >&2
    exit 1
  fi
}

step "fetching Debian's sources" debian_sources_init "$work/sources"
for p in "${packages[@]}"; do
  read -r source binary folder <<<"$p"
  step "unpacking $source" debian_source_fetch "$source" "$binary" "$folder"
done
sources=$work/sources
cp -r "$sources/zlib" "$sources/libpng" "$prefix/src/"

autotools() {  # folder, configure's own options
  local folder=$1
  shift
  mkdir -p "$work/build-$folder"
  (cd "$work/build-$folder" &&
   "$sources/$folder/configure" --host=$host --prefix="$prefix" "$@" &&
   make -j"$jobs" && make install)
}
step "building SDL2" autotools sdl2 --disable-static --enable-shared
# Debian's GMP source leaves out the manual (its licence is not free enough
# for Debian), but its Makefile.in still lists the folder.
if [ ! -f "$sources/gmp/doc/Makefile.in" ]; then
  mkdir -p "$sources/gmp/doc"
  printf '.DEFAULT:\n\t@:\nall:\n\t@:\n' >"$sources/gmp/doc/Makefile.in"
fi
step "building GMP" autotools gmp --disable-shared --enable-static
step "building MPFR" autotools mpfr --disable-shared --enable-static --with-gmp="$prefix"
step "building GoogleTest" sh -c "cmake -S '$sources/googletest' -B '$work/build-googletest' \
  -DCMAKE_TOOLCHAIN_FILE='$root/cmake/mingw64.cmake' -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_INSTALL_PREFIX='$prefix' -DBUILD_GMOCK=ON -DINSTALL_GTEST=ON &&
  cmake --build '$work/build-googletest' -j '$jobs' && cmake --install '$work/build-googletest'"

touch "$prefix/.complete"
rm -rf "$work"
echo "$prefix"
