#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what it needs, checks the layers' includes and that each header's
# functions are defined in the .cpp of its name, then builds and runs
# every test: optimised (with the short benchmarks, the Debian package's checks
# and the browser build against it), under AddressSanitizer and
# UndefinedBehaviorSanitizer, with the software Real80, cross built for aarch64
# under qemu-user and for Windows under wine; then a bounded fuzzing run, the
# session tests under Valgrind and the unoptimised one-definition build.
set -euo pipefail
cd "$(dirname "$0")/.."
# Each configuration is a workflow of CMakePresets.json (configure, build,
# test); the scripts below run the ones that need more than that.
source scripts/lib/presets.sh
./scripts/install-deps.sh
export QUADRIX_DEPS_INSTALLED=1
./scripts/check-layers.sh
./scripts/check-headers.pl

echo "== optimised build"
cmake --workflow --preset release
if [ -x build/release/quadrix_bench ]; then
  echo "== benchmarks (short)"
  (cd build/release && ./quadrix_bench --benchmark_min_time=0.01 >/dev/null)
fi

echo "== Debian package: contents, menu entry, metainfo, lintian, manual pages"
./scripts/package-test.sh build/release

./scripts/web-test.sh  # the browser build under node and in Chromium, against the native program

echo "== AddressSanitizer + UndefinedBehaviorSanitizer build"
cmake --workflow --preset asan

echo "== software Real80 on this machine: the whole suite computes the same bits"
# The number checks against MPFR run in full above; here the arithmetic under
# them is what is new, and the soft type's own test compares it with the x87
# (the soft test preset sets QUADRIX_NUMBER_CHECKS=20000).
cmake --workflow --preset soft

echo "== aarch64 cross build, tests under qemu-user"
./scripts/cross-test.sh

echo "== Windows cross build (MinGW-w64), tests under wine"
./scripts/windows.sh --test  # its libraries cross-built once, then from ~/.cache/quadrix/win-deps

echo "== fuzzing: key streams and number input, seeded and bounded"
./scripts/fuzz.sh

echo "== Valgrind memcheck: the session tests"
./scripts/valgrind.sh

echo "== one definition of everything: unoptimised build with link-time checks"
./scripts/odr.sh  # unoptimised: its test preset bounds the number checks against MPFR further
