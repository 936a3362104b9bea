#!/usr/bin/env bash
# Builds and runs every test twice: an optimised build, and one under
# AddressSanitizer and UndefinedBehaviorSanitizer. Installs what it needs.
# Then the Debian package's checks, a bounded fuzzing run and the session
# tests under Valgrind.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
./scripts/check-layers.sh

jobs=$(nproc)
run_suite() {
  local dir=$1; shift
  cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
  (cd "$dir" && ctest --output-on-failure --no-tests=error -j "$jobs" --timeout 600)
}

echo "== optimised build"
run_suite build/release
if [ -x build/release/quadrix_bench ]; then
  echo "== benchmarks (short)"
  (cd build/release && ./quadrix_bench --benchmark_min_time=0.01 >/dev/null)
fi

echo "== Debian package: contents, menu entry, metainfo, lintian, manual pages"
./scripts/package-test.sh build/release

./scripts/web-test.sh  # the browser build under node and in Chromium, against the native program

echo "== AddressSanitizer + UndefinedBehaviorSanitizer build"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
run_suite build/asan -DQUADRIX_SANITIZE=ON -DQUADRIX_BENCH=OFF

echo "== aarch64 cross build, tests under qemu-user"
./scripts/cross-test.sh

echo "== fuzzing: key streams and number input, seeded and bounded"
./scripts/fuzz.sh

echo "== Valgrind memcheck: the session tests"
./scripts/valgrind.sh

echo "== one definition of everything: unoptimised build with link-time checks"
QUADRIX_NUMBER_CHECKS=20000 ./scripts/odr.sh  # unoptimised: the number checks against MPFR bounded further
