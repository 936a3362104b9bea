#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the session tests (the whole program, headless, on key scripts) once
# under Valgrind's memcheck, in a plain build without sanitizers (-O1 -g).
# Fails on any memory error, on definite or indirect leaks, and on a failing
# test.
#
# Valgrind emulates the x87 unit with 64-bit doubles only, so under it a
# Real80 loses its extra precision and range (1e-2470 becomes 0, 1e4000
# overflows). The tests that check such numbers are left out here by name;
# they run natively in the other two builds. A name in the list that is no
# test fails the step, so that a renamed test does not drop out unseen.
#
#   QUADRIX_VALGRIND_FILTER  gtest filter (default: every suite in tests/session)
#
# The valgrind workflow preset configures and builds the tests into
# build/valgrind.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/presets.sh
install_deps

build=build/valgrind
cmake --workflow --preset valgrind

# The tests that need the x87's 64-bit significand or 15-bit exponent.
needs_80_bits=(
  ComplexOperationTest.ResultRowsAndDrawingCondition
  DifferentialTest.AnalysesWriteTheirFindingsIntoTheForm
  DifferentialTest.OverflowingCoefficientsShowInfinityAndReturnToTheMenu
  EnglishTextsCompleteTest.EveryTextOfEveryKeyScriptHasATranslation
  FactorialTest.ShowsFactorialStirlingAndDeviation
  FactorialTest.TakesTheLargestValueInScientificForm
  IntegralTest.OverflowingPowersShowInfinityAndReturnToTheMenu
  NewtonTest.StepWithoutANextValueEndsOnTheFailureScreen
  PlotterTest.ValuesOutsideTheLimitAndNaNAreSkipped
  ReadRealTest.RejectsTextThatIsNoNumberAndReadsAgainInPlace
  TrigTableTest.DegreeAndRadianColumns
  TrigTableTest.ThresholdInputsLieOnEitherSideOfTenThousand
)
listed=$(cd "$build" && ./quadrix_session_tests --gtest_list_tests |
  awk '/^[^ ]/ { suite = $1 } /^  / { print suite $1 }')
for name in "${needs_80_bits[@]}"; do
  grep -qxF "$name" <<<"$listed" || { echo "valgrind.sh: no test named $name" >&2; exit 1; }
done

if [ -n "${QUADRIX_VALGRIND_FILTER:-}" ]; then
  filter=$QUADRIX_VALGRIND_FILTER
else
  filter=$(grep -ho '^TEST\(_F\|_P\)\?([A-Za-z0-9_]*' tests/session/*.cpp | sed 's/.*(//' | sort -u |
    sed 's/$/.*/' | paste -sd:)
fi
excluded=$(IFS=:; echo "${needs_80_bits[*]}")
if [[ $filter == *-* ]]; then filter="$filter:$excluded"; else filter="$filter-$excluded"; fi

log=$(mktemp)
trap 'rm -f "$log"' EXIT
status=0
(cd "$build" && valgrind --error-exitcode=99 --leak-check=full --errors-for-leak-kinds=definite,indirect \
  --show-leak-kinds=definite,indirect ./quadrix_session_tests --gtest_filter="$filter" --gtest_brief=1) >"$log" 2>&1 ||
  status=$?

grep -E '^==[0-9]+== (ERROR SUMMARY|.*(definitely|indirectly) lost)' "$log" || true
case $status in
  0)
    echo "valgrind: no memory errors, no leaks; every session test passed but the" \
      "${#needs_80_bits[@]} that need 80-bit numbers ($SECONDS s with the build)"
    ;;
  1)
    grep -E '^\[  FAILED  \] [A-Za-z]' "$log" | sed 's/ (.*//' | sort -u
    echo "valgrind: no memory errors, no leaks, but failing tests ($SECONDS s with the build)"
    exit 1
    ;;
  *)
    cat "$log"
    echo "valgrind: memory errors or leaks (exit status $status)"
    exit 1
    ;;
esac
