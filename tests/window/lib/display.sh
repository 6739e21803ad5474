# Helpers for the real-window tests; sourced, not run. A test calls begin_window_test first:
# it gets a temporary folder in `work`, and keeps the id of the game it starts in `game_pid`,
# so that the game, the display and the folder all go when the test ends, however it ends.

# The exit code that ctest reports as "skipped" (SKIP_RETURN_CODE in tests/CMakeLists.txt).
skip_code=77

source "$(dirname "${BASH_SOURCE[0]}")/wait.sh"

# Ends the test as skipped, saying why: a test that could not run has not passed.
skip_test() {
  echo "SKIP: $*"
  exit "$skip_code"
}

# Skips the test when one of the named tools is missing.
require_tools() {
  for tool in "$@"; do
    if ! command -v "$tool" > /dev/null; then
      skip_test "$tool is not installed (scripts/setup.sh installs it)"
    fi
  done
}

begin_window_test() {
  work=$(mktemp -d)
  game_pid=""
  xvfb_pid=""
  trap end_window_test EXIT
}

end_window_test() {
  [ -n "$game_pid" ] && kill "$game_pid" 2> /dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2> /dev/null || true
  wait 2> /dev/null || true
  rm -rf "$work"
}

# Starts Xvfb on a free display number, chosen by Xvfb itself, and exports DISPLAY.
start_virtual_display() {
  exec 3> "$work/display"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp > "$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  exec 3>&-
  wait_for_file "$work/display" "$patience" || true
  local number
  number=$(head -n1 "$work/display")
  if [ -z "$number" ]; then
    cat "$work/xvfb.log"
    skip_test "no display: Xvfb did not start"
  fi
  export DISPLAY=":$number"
  # The virtual display's GL driver compiles shaders at run time and leaves a few hundred bytes
  # of them behind at exit; a sanitizer build would report that as the game's leak. Leaks are
  # the headless tests' to find, so a game in the virtual display does not check for them.
  export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
}

# Starts the game in a window with the given arguments, its output in $work/game.log, and waits
# for the window; sets `game_pid` and `window`.
start_game_window() {
  "$game" "$@" > "$work/game.log" 2>&1 &
  game_pid=$!
  find_game_window
}

# Waits for the game in `game_pid` to end; fails the test with WHAT, the exit code and the
# game's log when a line of its script did not hold.
wait_for_game_end() {
  local what=$1 status=0
  wait "$game_pid" || status=$?
  game_pid=""
  if [ "$status" -ne 0 ]; then
    echo "FAIL: $what (exit $status)"; cat "$work/game.log"; exit 1
  fi
}

# Plays a script in a window to its end (the arguments as for start_game_window); fails the test
# with WHAT and the game's log when a line did not hold.
run_script_in_window() {
  local what=$1
  shift
  start_game_window "$@"
  wait_for_game_end "$what"
}

# Prints the canvas centre "X Y" of the named object from a --list-objects listing.
centre_of() {
  local name=$1 listing=$2
  awk -v name="$name" '
    $1 == name {
      split(substr($4, 2), at, ","); split($5, size, "x")
      print int(at[1] + size[1] / 2), int(at[2] + size[2] / 2); exit
    }' "$listing"
}

# Lists where every control is once the first start has run two seconds headless (the splash,
# then the language chooser over the menu), into $work/objects.txt.
list_controls_at_start() {
  mkdir -p "$work/listing-data"
  "$1" --headless --seed 1 --frames 120 --data-dir "$work/listing-data" --list-objects \
    2> /dev/null > "$work/objects.txt"
}

# Waits for the game's window to appear and keeps its id in `window`; fails the test, with the
# game's log, when it does not. The first window may be replaced while the game starts (SDL
# makes it again for its renderer): a test asks again once the game has drawn, before it uses
# the window.
find_game_window() {
  if ! wait_until "$patience" game_window_shown; then
    echo "FAIL: the game window did not appear"; cat "$work/game.log"; exit 1
  fi
}

# Whether a window of the game is on the display; keeps the first one's id in `window`. The
# whole list is read before its first line is taken (the game may show more than one window,
# and a search cut short would die of the closed pipe); a search that ends in an error (a
# window destroyed while it looked) counts what it found, and is otherwise tried again.
game_window_shown() {
  local found
  found=$(timeout 10 xdotool search --name "Toon Tiles" 2> /dev/null) || true
  window=${found%%$'\n'*}
  [ -n "$window" ]
}
