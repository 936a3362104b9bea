#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks that every function and type has one definition in the whole program:
# an unoptimised build (-O0, so that no call is inlined away and each one goes
# to the definition the linker picked) with link-time optimisation, where GCC
# compares the types of all translation units (-Wodr, as an error). Then it
# looks at the object files for a function that is defined out of line in one
# and inline in another, which no compiler warning reports, and runs the
# tests of that build.
# The odr presets (configure, build, test) hold the flags; the build goes to
# build/odr.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/presets.sh
install_deps

build=build/odr
cmake --preset odr >/dev/null
cmake --build --preset odr

# Strong (T) in one object and weak (W, an inline function) in another: two
# definitions of one function.
objects=$(find "$build/CMakeFiles" -name '*.o' -path '*quadrix_*' ! -path '*_tests.dir*')
twice=$(for object in $objects; do nm --defined-only "$object" | awk '$2 == "T" || $2 == "W" { print $2, $3 }'; done |
  sort -u | awk '{ kinds[$2] = kinds[$2] $1 } END { for (s in kinds) if (kinds[s] ~ /T/ && kinds[s] ~ /W/) print s }')
if [ -n "$twice" ]; then
  echo "odr: defined out of line and inline elsewhere:" >&2
  c++filt <<<"$twice" >&2
  exit 1
fi

ctest --preset odr
echo "odr: one definition of everything; the tests pass unoptimised ($SECONDS s with the build)"
