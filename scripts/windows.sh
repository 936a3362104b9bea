#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds Quadrix for 64-bit Windows on this Debian machine (the windows
# preset, into build/windows/) and packs it:
#   build/windows/quadrix-3.0-win64.zip    quadrix.exe, quadrix-cli.exe, SDL2.dll, DRV\, README, licence
#   build/windows/quadrix-3.0-setup.exe    the installer (NSIS; /S installs silently)
# Installs what it needs (scripts/install-windows-deps.sh) and cross-builds
# the libraries Debian has no MinGW package of once, into a cache outside the
# clone (scripts/windows-deps.sh). The .exe files run under wine, in a wine
# prefix of their own beside that cache. With --test the test suite runs too,
# under wine.
#
# For now the preset builds the layers below the front-ends and their tests
# only (QUADRIX_WINDOWS_PROGRAM=OFF): the headless front-end's file handling
# has no Windows side yet.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/presets.sh
source scripts/lib/windows_env.sh
[ -n "${QUADRIX_DEPS_INSTALLED:-}" ] || ./scripts/install-windows-deps.sh

QUADRIX_WINDOWS_DEPS=$(scripts/windows-deps.sh)
export QUADRIX_WINDOWS_DEPS
windows_wine_prefix

cmake --preset windows >/dev/null
cmake --build --preset windows
if [ "${1:-}" = "--test" ]; then
  ctest --preset windows
fi
if [ -f build/windows/quadrix-3.0-setup.exe ]; then
  ls -l build/windows/quadrix-3.0-win64.zip build/windows/quadrix-3.0-setup.exe
else
  # QUADRIX_WINDOWS_PROGRAM=OFF, the preset's default while the headless
  # front-end's file handling has no Windows side.
  echo "windows.sh: built and tested the layers below the front-ends; the program and its packages are not built yet" >&2
fi
