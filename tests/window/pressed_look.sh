#!/usr/bin/env bash
# PLAY shows pressed while the mouse is held on it and springs back when the press is dragged
# off and let go (a cancel: the menu stays). The game takes a screenshot before, during and
# after the hold; the face's pixel must be darker during it and the same again after.
# Usage: pressed_look.sh BUILD_DIR
set -euo pipefail

build_dir=$(cd "${1:?usage: $0 BUILD_DIR}" && pwd)
game="$build_dir/toontiles"
pixel_at="$build_dir/tests/pixel_at"

source "$(dirname "$0")/lib/display.sh"
source "$(dirname "$0")/lib/checks.sh"
require_tools Xvfb xdotool

begin_window_test

# A player who has chosen the language: the menu shows without the first start's chooser.
mkdir "$work/data"
printf 'wait 1.5\ntap StartChangeLang_eng\nwait 1\n' > "$work/choose.txt"
"$game" --headless --seed 1 --data-dir "$work/data" --script "$work/choose.txt" > /dev/null 2>&1
cp -r "$work/data" "$work/listing"
"$game" --headless --seed 1 --frames 120 --data-dir "$work/listing" --list-objects \
  2> /dev/null > "$work/objects.txt"
read -r play_x play_y < <(centre_of go_location_screen "$work/objects.txt")
[ -n "${play_y:-}" ] || { echo "FAIL: no PLAY on the menu"; cat "$work/objects.txt"; exit 1; }
# A point of the face left of the word, in the 540-pixel-wide screenshots.
face_x=$(((play_x - 260) / 2))
face_y=$((play_y / 2))

cat > "$work/play.txt" << SCRIPT
wait 1.5
screenshot $work/before.png
wait-for 120 expect-pressed go_location_screen
screenshot $work/held.png
wait-for 120 expect-unpressed go_location_screen
wait 0.5
screenshot $work/after.png
expect-screen MenuUI
SCRIPT

start_virtual_display
start_game_window --seed 1 --data-dir "$work/data" --script "$work/play.txt"
wait_for_file "$work/before.png" || fail "no first screenshot"
find_game_window
# The 1080 x 1920 canvas fills the 540 x 960 window at half scale.
xdotool mousemove --window "$window" $((play_x / 2)) $((play_y / 2)) mousedown 1
wait_for_file "$work/held.png" || fail "no screenshot while held"
xdotool mousemove --window "$window" 270 30 mouseup 1
wait_for_game_end "the menu after a cancelled press on PLAY"

read -r r0 g0 b0 < <("$pixel_at" "$work/before.png" "$face_x" "$face_y")
read -r r1 g1 b1 < <("$pixel_at" "$work/held.png" "$face_x" "$face_y")
read -r r2 g2 b2 < <("$pixel_at" "$work/after.png" "$face_x" "$face_y")
[ $((r1 + g1 + b1 + 60)) -lt $((r0 + g0 + b0)) ] ||
  fail "PLAY held shows $r1 $g1 $b1, not darker than $r0 $g0 $b0"
[ "$r2 $g2 $b2" = "$r0 $g0 $b0" ] || fail "PLAY let go shows $r2 $g2 $b2, not $r0 $g0 $b0 again"
finish "PLAY's face $r0 $g0 $b0, held $r1 $g1 $b1, let go $r2 $g2 $b2"
