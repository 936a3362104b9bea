#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows program end to end under wine, after scripts/windows.sh has
# built it (windows.sh --test runs this last), as a user gets it: the
# programs unpacked from quadrix-3.0-win64.zip, and the installer.
#   - the contract tests of this machine's build (build/release) drive
#     the zip's quadrix-cli.exe: outputs complete or absent, Windows
#     paths, NUL, names that differ only in case, Ctrl+C, a killed run's
#     temporaries; the tests about POSIX-only things skip, saying why;
#   - the silent install of quadrix-3.0-setup.exe, in a prefix of its own;
#   - the zip's quadrix.exe in a window on Xvfb, its curve against the
#     headless picture.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/presets.sh
source scripts/lib/windows_env.sh
windows=build/windows
for file in quadrix-3.0-win64.zip quadrix-3.0-setup.exe; do
  if [ ! -f "$windows/$file" ]; then
    echo "windows-program-test: no $windows/$file: scripts/windows.sh builds it" >&2
    exit 1
  fi
done
windows_wine_prefix

cmake --preset release >/dev/null
cmake --build --preset release --target quadrix quadrix_contract_tests
native=$(pwd)/build/release/quadrix

# Faults of the Windows program that these tests found and that are still
# to be mended: left out by name, and named in the summary, until they are.
known_faults=()
filter=-$(IFS=:; echo "${known_faults[*]}")

# The contract tests in a few shards at once; wine takes the command line
# in the locale's encoding, UTF-8.
jobs=${CTEST_PARALLEL_LEVEL:-$(nproc)}
[ "$jobs" -le 4 ] || jobs=4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd "$work" && cmake -E tar xf "$OLDPWD/$windows/quadrix-3.0-win64.zip")
unpacked=$work/quadrix-3.0
logs=$work/logs
mkdir "$logs"
for ((shard = 0; shard < jobs; shard++)); do
  (cd build/release && LC_ALL=C.UTF-8 GTEST_TOTAL_SHARDS=$jobs GTEST_SHARD_INDEX=$shard \
     QUADRIX_TEST_PROGRAM=$unpacked/quadrix-cli.exe QUADRIX_TEST_EMULATOR=$QUADRIX_WINE64 \
     ./quadrix_contract_tests "--gtest_filter=$filter" >"$logs/$shard.log" 2>&1) &
done
failed=0
for ((shard = 0; shard < jobs; shard++)); do
  wait -n || failed=1
done
passed=$(cat "$logs"/*.log | grep -c '^\[       OK \]' || true)
skipped=$(cat "$logs"/*.log | grep -c '^\[  SKIPPED \] .* ms)$' || true)
if [ $failed -ne 0 ]; then
  cat "$logs"/*.log | grep -B30 '^\[  FAILED  \]' | grep -v '^\[  SKIPPED \]' >&2 || true
  echo "windows-program-test: contract tests of the Windows program failed" >&2
  exit 1
fi
echo "windows-program-test: contract tests of the Windows program under wine: $passed passed, $skipped skipped (POSIX only)"
[ ${#known_faults[@]} -eq 0 ] || echo "windows-program-test: left out for known faults still to be mended: ${known_faults[*]}" >&2

tests/windows/silent_install_test.sh "$windows/quadrix-3.0-setup.exe" "$native"
tests/windows/window_test.sh "$unpacked/quadrix.exe" "$native"
