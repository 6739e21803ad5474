#!/usr/bin/env bash
# The command line's and scripts' edge cases, each with a clear message, its exit code and no
# hang; and two copies of the game on one data folder. Runs headless; needs no display.
# Usage: command_line_faults.sh BUILD_DIR
set -euo pipefail

build_dir=$(cd "${1:?usage: $0 BUILD_DIR}" && pwd)
game="$build_dir/toontiles"
work=$(mktemp -d)
holder=""
cleanup() {
  if [ -n "$holder" ]; then kill -9 "$holder" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
source "$(dirname "$0")/lib/checks.sh"
source "$(dirname "$0")/lib/wait.sh"

# check NAME CODE TEXT ARGS...: runs the game headless on a folder of its own with ARGS (at most
# a minute), expects exit CODE and TEXT (unless empty) in what it printed.
check() {
  local name=$1 code=$2 text=$3
  shift 3
  local actual=0
  timeout 60 "$game" --headless --seed 3 --data-dir "$work/$name" "$@" \
    > "$work/$name.out" 2> "$work/$name.err" || actual=$?
  if [ "$actual" -ne "$code" ]; then
    fail "$name: exit $actual, expected $code"
    head -c 2000 "$work/$name.err"
  fi
  if [ -n "$text" ] && ! grep -qF -- "$text" "$work/$name.err" "$work/$name.out"; then
    fail "$name: no \"$text\" in its output"
    head -c 2000 "$work/$name.err"
  fi
}

script() { # script NAME LINE...: a script file of these lines
  local file="$work/$1.txt"
  shift
  printf '%s\n' "$@" > "$file"
  echo "$file"
}
mkdir -p "$work/a_folder"
printf '\xEF\xBB\xBFwait 0.1\n' > "$work/with_mark.txt"

#     name                 exit  printed                                  options
check script_folder        2 "a_folder: it is a folder"                  --script "$work/a_folder"
check script_endless       2 "is longer than 1 MiB"                      --script /dev/zero
check script_with_mark     0 "every line held"                           --script "$work/with_mark.txt"
check frames_past_a_day    1 "expected a number of frames up to a day"   --script "$(script frames 'frames 2000000000')"
check clock_past_ten_years 1 "expected +HOURS up to ten years"           --script "$(script clock 'clock +1e308')"
check long_line            1 "(1000004 bytes): expected a line of at most 4096 bytes" \
  --script "$(script long "tap $(head -c 1000000 /dev/zero | tr '\0' x)")"
check no_such_day          2 "bad value for --fake-clock"                --fake-clock "2026-02-30 10:00:00"
check leap_day             0 ""                                          --fake-clock "2028-02-29 10:00:00" --frames 5

# Taps traced while the store is dumped: standard output stays one JSON object.
check taps_and_store       0 "tap: "  --trace-taps --dump-store --script "$(script taps 'wait 1.5' 'tap StartChangeLang_eng' 'wait 1')"
[ "$(head -n 1 "$work/taps_and_store.out")" = "{" ] && [ "$(tail -n 1 "$work/taps_and_store.out")" = "}" ] \
  || fail "taps_and_store: standard output is not the JSON object alone"
! grep -q "^tap: " "$work/taps_and_store.out" || fail "taps_and_store: a tap line in the JSON"

# Two copies take screenshots to one file at once: every one is written, and nothing is left
# beside the picture.
shots="$work/shots.txt"
for _ in $(seq 60); do echo "screenshot $work/same.png"; done > "$shots"
timeout 60 "$game" --headless --seed 3 --data-dir "$work/shots_a" --script "$shots" \
  > /dev/null 2> "$work/shots_a.err" &
first_shooter=$!
check shots_b 0 "every line held" --script "$shots"
wait "$first_shooter" || { fail "shots_a: exit $?"; head -c 2000 "$work/shots_a.err"; }
[ "$(ls -A "$work" | grep -c same.png)" -eq 1 ] || fail "shots: left $(ls -A "$work" | grep same.png)"

# Two copies on one folder: the first holds it for its whole run; the second plays from a
# snapshot and says so; once the first is gone (even killed) the folder is free again.
shared="$work/shared"
# The picture tells that the first copy is past the splash and has stored the base keys.
"$game" --headless --seed 3 --data-dir "$shared" \
  --script "$(script hold 'wait 2' "screenshot $work/held.png" 'wait 86400')" \
  > /dev/null 2> "$work/holder.err" &
holder=$!
wait_for_file "$work/held.png" || fail "first copy: never got going"
timeout 60 "$game" --headless --seed 3 --data-dir "$shared" --frames 5 --dump-store \
  > "$work/second.out" 2> "$work/second.err" || fail "second copy: exit $?"
grep -qF "is in use by another running copy of the game (process $holder); playing from a snapshot of it, nothing of this run is saved" \
  "$work/second.err" || { fail "second copy: not told"; cat "$work/second.err"; }
grep -q '"1Loc_quest": 0' "$work/second.out" || fail "second copy: the snapshot lacks the stored keys"
kill -9 "$holder"
wait "$holder" 2>/dev/null || true
holder=""
timeout 60 "$game" --headless --seed 3 --data-dir "$shared" --frames 5 > /dev/null 2> "$work/third.err" \
  || fail "after the first copy: exit $?"
! grep -q "store:" "$work/third.err" || { fail "after the first copy: the folder is still held"; cat "$work/third.err"; }

finish "command line faults"
