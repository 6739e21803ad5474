# Failure counting for the shell tests; sourced, not run. A test calls fail for each check that
# does not hold and finish at its end.
failures=0

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# finish NAME: exit 1 after any failure, else print the PASS line.
finish() {
  if [ "$failures" -ne 0 ]; then
    exit 1
  fi
  echo "PASS: $1"
}
