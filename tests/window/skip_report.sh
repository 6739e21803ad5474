#!/usr/bin/env bash
# A window test that cannot run (no display, no xdotool) must say "skipped", never "passed":
# the helpers end it with the exit code that ctest counts as a skip, and a SKIP line.
# Usage: skip_report.sh BUILD_DIR
set -euo pipefail

lib="$(dirname "$0")/lib/display.sh"
status=0
output=$(bash -c "source '$lib'; require_tools toontiles-no-such-tool" 2>&1) || status=$?
if [ "$status" -ne 77 ] || [[ "$output" != SKIP:* ]]; then
  echo "FAIL: a missing tool gave exit $status and \"$output\"; expected exit 77 and a SKIP line"
  exit 1
fi
echo "PASS: a missing tool skips the test"
