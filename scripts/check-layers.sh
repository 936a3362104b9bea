#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when a source file includes a header of a layer above its own, or of
# a sibling it must not know (render and shell; the front-ends among each
# other). The layers and what each may include from are written once, in the
# quadrix_layer lines of cmake/layers.cmake:
#   quadrix_layer(<dir> LIBRARY <library> BELOW <dir>…)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root/src"

# "dir below…" for each layer.
declare -A allowed
while read -r dir below; do
  allowed[$dir]=$below
done < <(sed -n '/^quadrix_layer(/{s/^quadrix_layer(\([^ )]*\)[^)]*)$/\1 &/;s/ quadrix_layer(.*BELOW \([^)]*\))$/ \1/;s/ quadrix_layer(.*//;p}' \
           "$root/cmake/layers.cmake")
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
[ $status = 0 ] && echo "layers: every include points to its own layer or one below"
exit $status
