#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs each for a fixed number of inputs from
# a fixed seed, starting from the seed corpora in fuzz/corpus. New inputs go
# to a scratch directory, never into the repository; a crash, a sanitizer
# report, a hang or a wrong number fails the step and its input is kept in
# the build directory's fuzz-artifacts/.
#
#   QUADRIX_FUZZ_BUILD        build directory (default build/fuzz)
#   QUADRIX_FUZZ_KEY_RUNS     inputs per key-stream worker (default 4000)
#   QUADRIX_FUZZ_NUMBER_RUNS  lines for the number fuzzer (default 2000000)
#
# Longer runs by hand, e.g. half an hour on all cores:
#   build/fuzz/quadrix_fuzz_keys -jobs=8 -workers=8 -max_len=512 -timeout=60 \
#     -max_total_time=1800 /tmp/keys fuzz/corpus/keys
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh

build=${QUADRIX_FUZZ_BUILD:-build/fuzz}
key_runs=${QUADRIX_FUZZ_KEY_RUNS:-4000}
number_runs=${QUADRIX_FUZZ_NUMBER_RUNS:-2000000}
root=$(pwd)

cmake -S . -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQUADRIX_SANITIZE=ON -DQUADRIX_FUZZ=ON -DQUADRIX_BENCH=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target quadrix_fuzz_keys quadrix_fuzz_numbers quadrix_fuzz_tests

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
artifacts="$root/$build/fuzz-artifacts"
mkdir -p "$artifacts" "$scratch/numbers" "$scratch/keys1" "$scratch/keys2"

(cd "$build" && ./quadrix_fuzz_tests --gtest_brief=1)

# Prints the outcome of one fuzzer run from its log; fails when it failed.
report() {
  local name=$1 status=$2 log=$3
  if [ "$status" -ne 0 ]; then
    tail -n 60 "$log"
    echo "fuzz $name: FAILED (input kept in $artifacts)"
    return 1
  fi
  echo "fuzz $name: $(grep -E '^stat::number_of_executed_units' "$log" | awk '{print $2}') inputs, no failure" \
    "($(grep -E '^Done [0-9]+ runs' "$log" | sed 's/^Done [0-9]* runs in //'))"
}

start=$SECONDS
status=0
(cd "$build" && ./quadrix_fuzz_numbers -seed=1 -runs="$number_runs" -max_len=160 -print_final_stats=1 \
  -artifact_prefix="$artifacts/numbers-" "$scratch/numbers" "$root/fuzz/corpus/numbers") \
  >"$scratch/numbers.log" 2>&1 || status=$?
report numbers $status "$scratch/numbers.log"

# Two key-stream workers, one a core, each with its own seed and scratch
# corpus: deterministic each, twice the inputs in the same time.
pids=()
for seed in 1 2; do
  (cd "$build" && exec ./quadrix_fuzz_keys -seed=$seed -runs="$key_runs" -max_len=512 -timeout=60 \
    -rss_limit_mb=4096 -print_final_stats=1 -artifact_prefix="$artifacts/keys$seed-" \
    "$scratch/keys$seed" "$root/fuzz/corpus/keys") >"$scratch/keys$seed.log" 2>&1 &
  pids+=($!)
done
failed=0
for i in 0 1; do
  status=0
  wait "${pids[$i]}" || status=$?
  report "keys (seed $((i + 1)))" $status "$scratch/keys$((i + 1)).log" || failed=1
done
echo "fuzzing took $((SECONDS - start)) s"
exit $failed
