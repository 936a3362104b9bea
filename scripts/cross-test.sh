#!/usr/bin/env bash
# Cross compiles the program (headless front-end) and its unit and session
# tests for aarch64 with Debian's g++-aarch64-linux-gnu and runs the tests
# under qemu-user. There Real80 is the software type, so this checks that the
# program computes the same bits as on x86-64.
#
#   QUADRIX_CROSS_BUILD  build directory (default build/aarch64)
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh

build=${QUADRIX_CROSS_BUILD:-build/aarch64}
# The number checks against MPFR, fewer under the emulator.
export QUADRIX_NUMBER_CHECKS=${QUADRIX_NUMBER_CHECKS:-20000}
jobs=$(nproc)
# Without Google Benchmark for the target the benchmarks switch themselves off.
cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j "$jobs"
(cd "$build" && ctest --output-on-failure -j "$jobs" --timeout 600)
