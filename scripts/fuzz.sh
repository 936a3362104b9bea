#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the fuzz targets (clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs each for a fixed number of inputs
# from a fixed seed, starting from the seed corpora in fuzz/corpus: the whole
# program on key streams, number input against an MPFR reference, the
# terminal's key decoder, and the filtered plot against the plain loop. New
# inputs go to a scratch directory, never into the repository; a crash, a
# sanitizer report, a hang or a wrong number fails the step, and its input is
# kept in the build directory's fuzz-artifacts/.
# Two fuzzers run at a time, one a core.
#
# The fuzz configure preset builds into build/fuzz.
#   QUADRIX_FUZZ_KEY_RUNS       inputs for each of the two key-stream runs (default 6000)
#   QUADRIX_FUZZ_NUMBER_RUNS    lines for the number fuzzer (default 2000000)
#   QUADRIX_FUZZ_TERMINAL_RUNS  byte streams for the key decoder (default 200000)
#   QUADRIX_FUZZ_REAL80_RUNS    operations of the software Real80 against the x87 (default 2000000)
#   QUADRIX_FUZZ_PLOT_RUNS      curves for the filtered plot against the plain loop (default 1000000)
#
# Longer runs by hand, e.g. half an hour on eight cores (the folder for new
# inputs made first; -jobs writes fuzz-N.log files into build/fuzz):
#   mkdir -p /tmp/keys
#   (cd build/fuzz && ./quadrix_fuzz_keys -jobs=8 -workers=8 -max_len=512 -timeout=300 \
#      -max_total_time=1800 -dict=../../fuzz/keys.dict /tmp/keys ../../fuzz/corpus/keys)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/presets.sh
install_deps

build=build/fuzz
key_runs=${QUADRIX_FUZZ_KEY_RUNS:-6000}
number_runs=${QUADRIX_FUZZ_NUMBER_RUNS:-2000000}
terminal_runs=${QUADRIX_FUZZ_TERMINAL_RUNS:-200000}
real80_runs=${QUADRIX_FUZZ_REAL80_RUNS:-2000000}
plot_runs=${QUADRIX_FUZZ_PLOT_RUNS:-1000000}
root=$(pwd)

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz
# The terminal front-end is built only where its libraries are installed.
if cmake --build "$build" --target help | grep quadrix_fuzz_terminal_keys >/dev/null; then
  cmake --build --preset fuzz --target quadrix_fuzz_terminal_keys
fi

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
artifacts="$root/$build/fuzz-artifacts"
mkdir -p "$artifacts"

(cd "$build" && ./quadrix_fuzz_tests --gtest_brief=1)

# start NAME FUZZER CORPUS RUNS MAX_LEN [OPTIONS…]: one run in the background.
names=()
pids=()
start() {
  local name=$1 fuzzer=$2 corpus=$3 runs=$4 max_len=$5
  shift 5
  mkdir -p "$scratch/$name"
  (cd "$build" && exec "./$fuzzer" -runs="$runs" -max_len="$max_len" -print_final_stats=1 "$@" \
    -artifact_prefix="$artifacts/$name-" "$scratch/$name" "$root/fuzz/corpus/$corpus") \
    >"$scratch/$name.log" 2>&1 &
  names+=("$name")
  pids+=($!)
}

# Waits for the runs started so far and reports each; fails if one failed.
finish() {
  local failed=0 i status log
  for i in "${!pids[@]}"; do
    status=0
    wait "${pids[$i]}" || status=$?
    log="$scratch/${names[$i]}.log"
    if [ "$status" -ne 0 ]; then
      tail -n 60 "$log"
      echo "fuzz ${names[$i]}: FAILED (input kept in $artifacts)"
      failed=1
    else
      echo "fuzz ${names[$i]}: $(awk '/^stat::number_of_executed_units/ {print $2}' "$log") inputs," \
        "no failure ($(sed -n 's/^Done [0-9]* runs in //p' "$log"))"
    fi
  done
  names=()
  pids=()
  return $failed
}

began=$SECONDS
failed=0
start numbers quadrix_fuzz_numbers numbers "$number_runs" 160 -seed=1 -dict="$root/fuzz/numbers.dict"
if [ -x "$build/quadrix_fuzz_terminal_keys" ]; then
  start terminal quadrix_fuzz_terminal_keys terminal "$terminal_runs" 64 -seed=1
fi
finish || failed=1
start real80 quadrix_fuzz_soft_real80 real80 "$real80_runs" 21 -seed=1
start plot quadrix_fuzz_plot plot "$plot_runs" 68 -seed=1
finish || failed=1
# Two key-stream runs with their own seeds: each deterministic, twice the
# inputs in the same time. Hangs are the watchdog's to find (it counts, see
# fuzz/watchdog_host.h); the timeout only catches a loop that calls nothing,
# and is generous because one input may plot at precision "9" many times.
for seed in 1 2; do
  start "keys-seed$seed" quadrix_fuzz_keys keys "$key_runs" 512 -seed=$seed -timeout=300 -rss_limit_mb=4096 \
    -dict="$root/fuzz/keys.dict"
done
finish || failed=1
echo "fuzzing took $((SECONDS - began)) s, the whole step with its build $SECONDS s"
exit $failed
