#!/usr/bin/env bash
# Fails when a source file includes a header of a layer above its own, or of
# a sibling it must not know (render and shell; the front-ends among each
# other). The layers, from the bottom:
#   numbers <- platform <- render, shell <- graphics <- topics <- program
#   <- frontends/common <- frontends/{headless,sdl,terminal} <- app
set -euo pipefail
cd "$(dirname "$0")/../src"
set -f  # the layer lists hold patterns (frontends/*), not file names

# The directories a layer may include from, besides its own.
allowed_below() {
  case $1 in
    numbers) echo "" ;;
    platform) echo "numbers" ;;
    render | shell) echo "numbers platform" ;;
    graphics) echo "numbers platform shell" ;;
    topics) echo "numbers platform shell graphics" ;;
    program) echo "numbers platform shell graphics topics" ;;
    frontends/common) echo "numbers platform render shell graphics topics program" ;;
    frontends/*) echo "numbers platform render shell graphics topics program frontends/common" ;;
    app) echo "numbers platform render shell graphics topics program frontends/*" ;;
    *) return 1 ;;
  esac
}

status=0
while IFS= read -r file; do
  layer=$(dirname "$file")
  if ! below=$(allowed_below "$layer"); then
    echo "$file: in no known layer" >&2
    status=1
    continue
  fi
  while IFS= read -r included; do
    target=$(dirname "$included")
    ok=0
    for dir in "$layer" $below; do
      # shellcheck disable=SC2053  # a pattern on the right: frontends/*
      [[ $target == $dir ]] && ok=1
    done
    if [ $ok = 0 ]; then
      echo "$file includes $included: $target is not below $layer" >&2
      status=1
    fi
  done < <(sed -n 's/^#include "\([^"]*\)".*/\1/p' "$file")
done < <(find . -mindepth 2 \( -name '*.cpp' -o -name '*.h' \) | sed 's#^\./##' | sort)
[ $status = 0 ] && echo "layers: every include points to its own layer or one below"
exit $status
