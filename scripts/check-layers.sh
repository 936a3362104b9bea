#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when a source file includes a header of a layer above its own, or of
# a sibling it must not know (render and shell; the front-ends among each
# other). The layers and what each may include from are written once, in the
# quadrix_layer and quadrix_frontend lines of cmake/layers.cmake:
#   quadrix_layer(<dir> LIBRARY <library> BELOW <dir>…)
#   quadrix_frontend(<name> …)   frontends/<name> on QUADRIX_FRONTEND_BELOW
# Also fails when a file outside src/system includes a header of Windows or
# of POSIX beyond the C library: what differs between the systems lives
# there, behind headers of its own.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root/src"

# "dir below…" for each layer.
declare -A allowed
while read -r dir below; do
  allowed[$dir]=$below
done < <(sed -n '/^quadrix_layer(/{s/^quadrix_layer(\([^ )]*\)[^)]*)$/\1 &/;s/ quadrix_layer(.*BELOW \([^)]*\))$/ \1/;s/ quadrix_layer(.*//;p}' \
           "$root/cmake/layers.cmake")
# Each quadrix_frontend(<name> …) line: the layer frontends/<name> on
# QUADRIX_FRONTEND_BELOW, and app on it.
frontend_below=$(sed -n 's/^set(QUADRIX_FRONTEND_BELOW \([^)]*\))$/\1/p' "$root/cmake/layers.cmake")
while read -r name; do
  allowed[frontends/$name]=$frontend_below
  allowed[app]+=" frontends/$name"
done < <(sed -n 's/^quadrix_frontend(\([^ )]*\).*/\1/p' "$root/cmake/layers.cmake")
[ ${#allowed[@]} -gt 0 ] || { echo "check-layers: no quadrix_layer lines in cmake/layers.cmake" >&2; exit 1; }

status=0
while IFS= read -r file; do
  layer=$(dirname "$file")
  if [ -z "${allowed[$layer]+set}" ]; then
    echo "$file: in no known layer" >&2
    status=1
    continue
  fi
  while IFS= read -r included; do
    target=$(dirname "$included")
    ok=0
    for dir in "$layer" ${allowed[$layer]}; do
      [[ $target == "$dir" ]] && ok=1
    done
    if [ $ok = 0 ]; then
      echo "$file includes $included: $target is not below $layer" >&2
      status=1
    fi
  done < <(sed -n 's/^#include "\([^"]*\)".*/\1/p' "$file")
done < <(find . -mindepth 2 \( -name '*.cpp' -o -name '*.h' \) | sed 's#^\./##' | sort)

# The terminal front-end, built on POSIX only, calls POSIX itself. No other
# file may join this list.
not_yet_moved=(
  frontends/terminal/ascii_glyphs.cpp frontends/terminal/terminal_device.cpp frontends/terminal/terminal_device.h
  frontends/terminal/terminal_frontend.cpp
)
system_header='^#include <(windows|winbase|winuser|aclapi|shellapi|io|direct|unistd|fcntl|dirent|signal|termios|langinfo|pwd|grp|poll|dlfcn|sys/[a-z_]+)\.h>'
while IFS= read -r file; do
  case " ${not_yet_moved[*]} " in *" $file "*) continue ;; esac
  while IFS= read -r included; do
    echo "$file includes $included: system headers belong in src/system" >&2
    status=1
  done < <(grep -oE "$system_header" "$file" | sed 's/^#include //')
done < <(find . -mindepth 2 \( -name '*.cpp' -o -name '*.h' \) -not -path './system/*' | sed 's#^\./##' | sort)
[ $status = 0 ] && echo "layers: every include points to its own layer or one below, system headers only in src/system"
exit $status
