# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# Sourced by the scripts that build libraries from Debian's source packages
# (web.sh for the browser, windows.sh for Windows): a private apt source
# list, so that the system's apt configuration stays as it is, and fetching
# and unpacking one source package at the version the machine has installed
# where the archive still has it.
#
#   debian_sources_init DIR           the private lists under DIR/apt
#   debian_source_version SRC BIN     the version of SRC to fetch
#   debian_source_fetch SRC BIN OUT   SRC's source unpacked as DIR/OUT

debian_sources_init() {
  debian_sources_dir=$1
  mkdir -p "$debian_sources_dir/apt/lists/partial" "$debian_sources_dir/apt/parts" "$debian_sources_dir/apt/cache"
  # The source archives are the ones this machine's apt already uses for its
  # packages: each configured "deb" entry, read as "deb-src".
  local list
  for list in /etc/apt/sources.list.d/*.sources; do
    [ -f "$list" ] && sed -E 's/^Types:.*/Types: deb-src/' "$list" >"$debian_sources_dir/apt/parts/$(basename "$list")"
  done
  for list in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$list" ] && sed -nE 's/^deb(\s)/deb-src\1/p' "$list" >"$debian_sources_dir/apt/parts/$(basename "$list" .list)-src.list"
  done
  debian_apt=(-q -o Dir::Etc::SourceList=/dev/null -o "Dir::Etc::SourceParts=$debian_sources_dir/apt/parts"
              -o "Dir::State::Lists=$debian_sources_dir/apt/lists" -o "Dir::Cache=$debian_sources_dir/apt/cache")
  apt-get "${debian_apt[@]}" update >/dev/null
}

# The installed version of BIN's source, else the newest the archive lists.
debian_source_version() {
  local version
  version=$(dpkg-query -W -f='${source:Version}\n' "$2" 2>/dev/null | head -n 1 || true)
  if [ -z "$version" ]; then
    version=$(apt-cache "${debian_apt[@]}" showsrc "$1" | sed -n 's/^Version: //p' | sort -Vr | head -n 1)
  fi
  echo "$version"
}

debian_source_fetch() {  # source package, binary package it must match, folder to unpack into
  local version candidates candidate fetched=""
  version=$(debian_source_version "$1" "$2")
  # The installed version first, then the others the archives list, newest
  # first: a mirror may list a version whose files it does not hold.
  candidates=$( { echo "$version"
                  apt-cache "${debian_apt[@]}" showsrc "$1" | sed -n 's/^Version: //p' | sort -Vru; } |
                awk 'NF && !seen[$0]++')
  for candidate in $candidates; do
    if (cd "$debian_sources_dir" && apt-get "${debian_apt[@]}" --download-only source "$1=$candidate" >/dev/null 2>&1); then
      fetched=$candidate && break
    fi
    rm -f "$debian_sources_dir/$1"_*
  done
  [ -n "$fetched" ] || { echo "$(basename "$0"): the sources of $1 cannot be fetched" >&2; exit 1; }
  # apt has checked the files against the archive's signed index; the
  # uploader's own signature cannot be checked without their keys, which
  # dpkg-source only warns about.
  (cd "$debian_sources_dir" && dpkg-source -q -x "$(ls "$1"_*.dsc | head -n 1)" "$3" >/dev/null 2>"$1.unpack.log") ||
    { cat "$debian_sources_dir/$1.unpack.log" >&2; exit 1; }
}
