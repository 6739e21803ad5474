#!/usr/bin/env bash
# make fuzz: builds the fuzz targets (build-fuzz/, Clang 14 with libFuzzer, ASan and UBSan) and
# runs them side by side for FUZZ_SECONDS each (default 600, what a release asks for). Inputs
# that reach new code are merged into the seed corpus in tests/fuzz/corpus/, which every
# `make test` replays; a crash leaves its input in build-fuzz/crashes/ and fails the run.
set -uo pipefail
cd "$(dirname "$0")/../.."
seconds=${FUZZ_SECONDS:-600}
build=build-fuzz
targets=(asset_pack catalogue command_line script)

cmake --preset fuzz >/dev/null || exit 1
cmake --build --preset fuzz || exit 1
mkdir -p "$build/crashes"

for target in "${targets[@]}"; do
  mkdir -p "$build/corpus/$target"
  "$build/tests/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=4096 \
    -print_final_stats=1 -artifact_prefix="$build/crashes/$target-" \
    "$build/corpus/$target" "tests/fuzz/corpus/$target" >"$build/$target.log" 2>&1 &
done
wait

failed=0
echo "fuzz: $seconds s per target"
for target in "${targets[@]}"; do
  log="$build/$target.log"
  seeds_before=$(ls "tests/fuzz/corpus/$target" | wc -l)
  "$build/tests/fuzz/fuzz_$target" -merge=1 "tests/fuzz/corpus/$target" "$build/corpus/$target" \
    >"$build/$target.merge.log" 2>&1
  seeds_after=$(ls "tests/fuzz/corpus/$target" | wc -l)
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$')
  coverage=$(grep -o 'cov: [0-9]*' "$log" | tail -1 | grep -o '[0-9]*')
  crashes=$(ls "$build/crashes" | grep -c "^$target-")
  echo "figures: fuzz: $target: runs ${runs:-0}, coverage ${coverage:-0}, seed corpus $seeds_after (+$((seeds_after - seeds_before))), crashes $crashes"
  if [ "$crashes" -ne 0 ] || ! grep -q 'Done [0-9]* runs' "$log"; then
    failed=1
    tail -30 "$log"
  fi
done
[ $failed -eq 0 ] && echo "fuzz: passed" || { echo "fuzz: FAILED (inputs in $build/crashes)"; exit 1; }
