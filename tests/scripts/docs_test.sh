#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The docs stay true to the tree: every fenced block of README.md and docs/
# whose info string is "sh check" runs as written (in a scratch folder where
# build/release is the build under test and its quadrix is on PATH, the
# repository's folders beside it), README's Layout names every note in docs/,
# and docs/layers.md names every script.
#   docs_test.sh BUILD_DIR
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:?docs_test.sh BUILD_DIR}" && pwd)
cd "$root"
failed=0 passed=0
fail() { echo "docs: $*" >&2; failed=$((failed + 1)); }

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# Each block marked to run, as its own script: FILE:LINE, then its lines.
blocks=$scratch/blocks
mkdir "$blocks"
for doc in README.md docs/*.md; do
  awk -v doc="${doc//\//_}" -v out="$blocks" '
    /^```/ && !inside { inside = 1; run = ($0 ~ /^```sh check *$/); n = NR; next }
    /^```/ && inside { inside = 0; if (run) close(file); next }
    inside && run { file = sprintf("%s/%s:%d", out, doc, n); print > file }
  ' "$doc"
done
for block in "$blocks"/*; do
  [ -e "$block" ] || continue
  name=$(basename "$block" | sed 's/_/\//')
  work=$scratch/work
  rm -rf "$work" && mkdir -p "$work/build"
  ln -s "$build" "$work/build/release"
  for dir in scripts docs data fuzz tests; do ln -s "$root/$dir" "$work/$dir"; done
  if (cd "$work" && PATH=$build:$PATH timeout 300 bash -euo pipefail "$block" >"$scratch/output" 2>&1); then
    passed=$((passed + 1))
  else
    fail "the block at $name does not run:"
    sed 's/^/    /' "$scratch/output" >&2
  fi
done

# README's Layout links every note in docs/.
layout=$(sed -n '/^## Layout/,/^## /p' README.md)
for note in docs/*.md; do
  if grep -q "($note)" <<<"$layout"; then passed=$((passed + 1)); else fail "README's Layout does not name $note"; fi
done
# docs/layers.md names every script.
for script in scripts/*.sh scripts/*.pl; do
  if grep -q "$(basename "$script")" docs/layers.md; then passed=$((passed + 1)); else fail "docs/layers.md does not name $script"; fi
done
echo "$passed passed, $failed failed"
[ "$failed" = 0 ]
