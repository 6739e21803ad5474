#!/usr/bin/env bash
# The game's command line as a tester meets it: exit codes, the one-line answer when there is no
# display, script failure reports, and the dumps at exit. Runs headless; needs no display.
# Usage: command_line.sh BUILD_DIR
set -euo pipefail

build_dir=$(cd "${1:?usage: $0 BUILD_DIR}" && pwd)
game="$build_dir/toontiles"
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# expect_exit CODE NAME COMMAND...: runs the command, keeping its output in $work/NAME.out/.err.
expect_exit() {
  local code=$1 name=$2
  shift 2
  local actual=0
  "$@" > "$work/$name.out" 2> "$work/$name.err" || actual=$?
  if [ "$actual" -ne "$code" ]; then
    fail "$name: exit $actual, expected $code"
    cat "$work/$name.err"
  fi
}

expect_exit 0 help "$game" --help
grep -q -- "--script FILE" "$work/help.out" || fail "help: no --script in the usage"

expect_exit 2 unknown_option "$game" --fly
[ "$(wc -l < "$work/unknown_option.err")" -eq 1 ] || fail "unknown_option: not one line"

expect_exit 2 bad_frames "$game" --headless --frames soon
expect_exit 2 bad_clock "$game" --headless --fake-clock "yesterday"
expect_exit 2 bad_ads_outcome "$game" --headless --ads-first maybe
expect_exit 2 bad_consent "$game" --headless --consent later
expect_exit 2 missing_script "$game" --headless --script "$work/none.txt"
expect_exit 2 tiny_window_scale "$game" --headless --window-scale 0.1
expect_exit 2 two_window_sizes "$game" --headless --window 600x900 --window-scale 2
grep -q -- "give one" "$work/two_window_sizes.err" || fail "two_window_sizes: no advice"
expect_exit 0 window_scale "$game" --headless --frames 1 --window-scale 1.5 \
  --data-dir "$work/window_scale"

# With no display: one line, which names an example script that exists.
expect_exit 2 no_display env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER \
  "$game" --data-dir "$work/no-display"
[ "$(wc -l < "$work/no_display.err")" -eq 1 ] || fail "no_display: not one line"
example=$(grep -o -- "--script [^ ]*" "$work/no_display.err" | cut -d' ' -f2)
[ -f "$source_dir/$example" ] || fail "no_display: names $example, which does not exist"

# Every example script holds on the current game.
for script in "$source_dir"/tests/scripts/*.txt; do
  name=$(basename "$script" .txt)
  expect_exit 0 "$name" "$game" --headless --seed 3 --data-dir "$work/$name" --script "$script"
done

# A failing line: its file, number and text, what was expected and found; exit 1.
printf '# looks for a control that is not there\nwait 0.5\nexpect-visible no_such_object\nwait 1\n' \
  > "$work/failing.txt"
expect_exit 1 failing "$game" --headless --data-dir "$work/failing" --script "$work/failing.txt"
grep -qxF "$work/failing.txt:3: expect-visible no_such_object: expected an object named \"no_such_object\", found none" \
  "$work/failing.err" || { fail "failing: no report of line 3"; cat "$work/failing.err"; }

# The dumps at exit; what one run stored, the next run finds.
expect_exit 0 first_run "$game" --headless --seed 3 --fake-clock "2026-12-22 10:00:00" \
  --data-dir "$work/data" --frames 90 --dump-store --list-objects
grep -q "^# scene " "$work/first_run.out" || fail "list-objects: no scene line"
grep -q "^Canvas on " "$work/first_run.out" || fail "list-objects: no Canvas"
stored_keys() { sed -n '/^{/,/^}/p' "$1" | grep -o '^  "[^"]*":' | sort; }
grep -q "^{" "$work/first_run.out" || fail "dump-store: no JSON object"
expect_exit 0 second_run "$game" --headless --seed 3 --fake-clock "2026-12-22 10:00:00" \
  --data-dir "$work/data" --frames 90 --dump-store
lost=$(comm -23 <(stored_keys "$work/first_run.out") <(stored_keys "$work/second_run.out"))
[ -z "$lost" ] || fail "dump-store: the second run lost $lost"

if [ "$failures" -ne 0 ]; then
  exit 1
fi
echo "PASS: command line"
