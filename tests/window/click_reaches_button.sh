#!/usr/bin/env bash
# A real click in the game's window reaches the button under it.
#
# A headless run of the same game (same seed, same first start) lists where every control is;
# the test clicks the middle of the menu's play button (or, should it be gone, of the topmost
# control it finds; with none at all the test fails) in a window on a virtual display and reads the game's tap trace.
# Usage: click_reaches_button.sh BUILD_DIR
set -euo pipefail

build_dir=$(cd "${1:?usage: $0 BUILD_DIR}" && pwd)
game="$build_dir/toontiles"
settle_frames=180  # the splash, then the menu comes to rest

source "$(dirname "$0")/lib/display.sh"
require_tools Xvfb xdotool

begin_window_test

# A player who has chosen the language: the menu shows without the first start's chooser. The
# headless listing and the window start from copies of the same store, so they show the same.
mkdir "$work/prepared"
printf 'wait 1.5\ntap StartChangeLang_eng\nwait 1\n' > "$work/choose.txt"
"$game" --headless --seed 1 --data-dir "$work/prepared" --script "$work/choose.txt" > /dev/null 2>&1 ||
  echo "note: no language chooser to answer; clicking the first start's screen"
cp -r "$work/prepared" "$work/headless-data"
cp -r "$work/prepared" "$work/window-data"

# Where the controls are once the first screen is at rest.
"$game" --headless --seed 1 --frames "$settle_frames" --data-dir "$work/headless-data" \
  --list-objects 2> /dev/null > "$work/objects.txt"

# Prints "X Y NAME": the canvas point to click and the control the pointer will meet there
# (the last shown control in drawing order whose bounds hold the point).
read -r click_x click_y expected < <(awk '
  /^#/ { next }
  {
    match($0, /^ */); depth = RLENGTH / 2
    shown[depth] = ($2 == "on") && (depth == 0 || shown[depth - 1])
    if (!shown[depth] || $3 != "tap") next
    split(substr($4, 2), at, ","); split($5, size, "x")
    n++; name[n] = $1; x[n] = at[1]; y[n] = at[2]; w[n] = size[1]; h[n] = size[2]
    if ($1 == "go_location_screen") aim = n
  }
  END {
    if (n == 0) exit
    if (!aim) aim = n
    cx = x[aim] + w[aim] / 2; cy = y[aim] + h[aim] / 2
    for (i = 1; i <= n; i++)
      if (cx >= x[i] && cx < x[i] + w[i] && cy >= y[i] && cy < y[i] + h[i]) hit = name[i]
    print int(cx), int(cy), hit
  }' "$work/objects.txt") || true
if [ -z "${expected:-}" ]; then
  echo "FAIL: the menu at rest shows no control to click; the listing was:"
  cat "$work/objects.txt"
  exit 1
fi

start_virtual_display

# The window runs as many frames as the listing did, tells that the menu is at rest with a
# screenshot, and then waits for the click (the test ends it).
printf 'frames %d\nscreenshot %s\nwait 3600\n' "$settle_frames" "$work/at-rest.png" > "$work/rest.txt"
"$game" --seed 1 --data-dir "$work/window-data" --trace-taps --script "$work/rest.txt" \
  > "$work/trace.txt" 2> "$work/game.log" &
game_pid=$!
find_game_window
if ! wait_for_file "$work/at-rest.png"; then
  echo "FAIL: the menu did not come to rest"; cat "$work/game.log"; exit 1
fi
find_game_window

# The 1080 x 1920 canvas fills the 540 x 960 window at half scale.
xdotool mousemove --window "$window" $((click_x / 2)) $((click_y / 2)) click 1
wait_for_line "$work/trace.txt" "^tap: " || true

if command -v import > /dev/null; then
  import -window "$window" "$build_dir/click_reaches_button.png" 2> /dev/null || true
fi

if ! grep -qx "tap: $expected" "$work/trace.txt"; then
  echo "FAIL: clicked canvas point $click_x,$click_y and expected \"tap: $expected\"; the game printed:"
  cat "$work/trace.txt"
  cat "$work/game.log"
  exit 1
fi
echo "PASS: the click at $click_x,$click_y reached $expected"
