#!/usr/bin/env bash
# make trials: the long version of the durability and fault trials, then their figures.
#   tests/trials/run_trials.sh BUILD_DIR
set -uo pipefail
build=${1:-build}
log="$build/trials.log"
TT_TRIALS=full "$build/tests/test_trials" --gtest_color=no >"$log" 2>&1
status=$?
echo "trials: full output in $log"
grep '^figures: ' "$log" | sed 's/^figures: /  /'
if [ $status -ne 0 ]; then
  grep -E 'Failure|FAILED' "$log" | head -20
  echo "trials: FAILED"
  exit 1
fi
echo "trials: passed"
