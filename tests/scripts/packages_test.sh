#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# scripts/lib/packages.sh against a stand-in dpkg: a package counts as
# installed only in the build machine's architecture or as "all", so the
# arm64 copies that the cross build adds do not hide a missing native one.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
fake=$(mktemp -d)
trap 'rm -rf "$fake"' EXIT

# What the stand-in dpkg knows: name, architecture, status.
cat >"$fake/status" <<'TABLE'
libmpfr-dev arm64 install ok installed
libpng-dev amd64 install ok installed
libpng-dev arm64 install ok installed
fonts-pc all install ok installed
cmake amd64 deinstall ok config-files
TABLE
cat >"$fake/dpkg" <<'SCRIPT'
#!/bin/sh
[ "$1" = --print-architecture ] && echo amd64
SCRIPT
cat >"$fake/dpkg-query" <<'SCRIPT'
#!/bin/sh
# dpkg-query -W -f='${Status} ${Architecture}\n' NAME
name=$3
awk -v name="$name" '$1 == name { print $3, $4, $5, $2 }' "$(dirname "$0")/status" | grep . || exit 1
SCRIPT
chmod +x "$fake/dpkg" "$fake/dpkg-query"

PATH=$fake:$PATH
. "$here/../../scripts/lib/packages.sh"

expected=$'libmpfr-dev\ncmake\nzlib1g-dev:arm64\nlibgtest-dev'
actual=$(missing_packages libmpfr-dev libpng-dev fonts-pc cmake libpng-dev:arm64 libmpfr-dev:arm64 \
                          zlib1g-dev:arm64 libgtest-dev)
if [ "$actual" != "$expected" ]; then
  printf 'missing packages: expected\n%s\ngot\n%s\n' "$expected" "$actual" >&2
  exit 1
fi
echo "1 passed, 0 failed"
