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
# under wine: the unit and session tests, and a script of each topic whose
# screens must come out byte for byte as from the Linux build.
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
  # A script of each topic: its last screen's JSON and PNG from the Linux
  # build and from the Windows build under wine, byte for byte.
  cmake --preset release >/dev/null
  cmake --build --preset release --target quadrix_session_tests
  outputs=$(pwd)/build/windows/topic-outputs
  rm -rf "$outputs" && mkdir -p "$outputs/linux" "$outputs/windows"
  filter=--gtest_filter='TopicOutputsTest.*'
  (cd build/release && QUADRIX_TOPIC_OUTPUTS="$outputs/linux" ./quadrix_session_tests "$filter" >/dev/null)
  (cd build/windows && QUADRIX_TOPIC_OUTPUTS=$(winepath -w "$outputs/windows") "$QUADRIX_WINE64" quadrix_session_tests.exe "$filter" >/dev/null)
  if ! diff -r "$outputs/linux" "$outputs/windows"; then
    echo "windows.sh: the Windows build's screens differ from the Linux build's (build/windows/topic-outputs)" >&2
    exit 1
  fi
  echo "windows.sh: $(find "$outputs/windows" -type f | wc -l) screen files, the same bytes from Linux and from Windows under wine"
  # The program end to end: contract tests, silent install, window.
  [ ! -f build/windows/quadrix-cli.exe ] || ./scripts/windows-program-test.sh
fi
ls -l build/windows/quadrix-3.0-win64.zip build/windows/quadrix-3.0-setup.exe
