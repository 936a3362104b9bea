#!/usr/bin/env bash
# Runs the session tests (the whole program, headless, on key scripts) once
# under Valgrind's memcheck, in a plain build without sanitizers (-O1 -g).
# Fails on any memory error and on definite or indirect leaks.
#
# Valgrind emulates the x87 unit with 64-bit doubles only, so under it a
# Real80 loses its extra precision and range (1e-2470 becomes 0, 1e4000
# overflows) and the tests that check such numbers disagree. Those
# disagreements are listed but do not fail this step: it is about memory,
# and the same tests pass natively in the other two builds.
#
#   QUADRIX_VALGRIND_BUILD   build directory (default build/valgrind)
#   QUADRIX_VALGRIND_FILTER  gtest filter (default: every suite in tests/session)
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh

build=${QUADRIX_VALGRIND_BUILD:-build/valgrind}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" \
  -DQUADRIX_SANITIZE=OFF -DQUADRIX_BENCH=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target quadrix_tests

if [ -n "${QUADRIX_VALGRIND_FILTER:-}" ]; then
  filter=$QUADRIX_VALGRIND_FILTER
else
  filter=$(grep -ho '^TEST\(_F\|_P\)\?([A-Za-z0-9_]*' tests/session/*.cpp | sed 's/.*(//' | sort -u |
    sed 's/$/.*/' | paste -sd:)
fi

log=$(mktemp)
trap 'rm -f "$log"' EXIT
status=0
(cd "$build" && valgrind --error-exitcode=99 --leak-check=full --errors-for-leak-kinds=definite,indirect \
  --show-leak-kinds=definite,indirect ./quadrix_tests --gtest_filter="$filter" --gtest_brief=1) >"$log" 2>&1 ||
  status=$?

grep -E '^==[0-9]+== (ERROR SUMMARY|.*(definitely|indirectly) lost)' "$log" || true
case $status in
  0) echo "valgrind: no memory errors, no leaks; every session test passed ($SECONDS s with the build)" ;;
  1)
    echo "valgrind: no memory errors, no leaks ($SECONDS s with the build); tests that disagree" \
      "under the 64-bit x87 emulation:"
    grep -E '^\[  FAILED  \] [A-Za-z]' "$log" | sed 's/ (.*//' | sort -u
    ;;
  *)
    cat "$log"
    echo "valgrind: memory errors or leaks (exit status $status)"
    exit 1
    ;;
esac
