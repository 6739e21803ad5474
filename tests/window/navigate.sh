#!/usr/bin/env bash
# A player's first walk through the screens in a real window: the splash, the language chooser,
# the menu, the location list, location 1 and back, with a screenshot of every screen.
#
# The game runs a script that takes a screenshot of each screen and then waits for the screen
# that follows; the test clicks each control with xdotool once that screenshot exists. Where each
# control sits comes from a headless run of the same first start.
# Usage: navigate.sh BUILD_DIR
set -euo pipefail

build_dir=$(cd "${1:?usage: $0 BUILD_DIR}" && pwd)
game="$build_dir/toontiles"
shots="$build_dir/navigate"
source "$(dirname "$0")/lib/display.sh"
require_tools Xvfb xdotool

begin_window_test

mkdir -p "$work/headless-data" "$work/window-data" "$shots"
rm -f "$shots"/*.png
"$game" --headless --seed 1 --frames 120 --data-dir "$work/headless-data" --list-objects \
  2> /dev/null > "$work/objects.txt"

# Each step: the control to click, then the screen (or chooser state) that must follow.
steps=(
  "StartChangeLang_eng expect-hidden ui_start_language_change"
  "go_location_screen expect-screen LocationUI"
  "Button_Loc1 expect-screen QuestionsUI"
  "BackQuestButton expect-screen LocationUI"
  "LocationsButtons expect-screen MenuUI"
)
{
  echo "wait 1.5"
  echo "expect-visible ui_start_language_change"
  shot=0
  for step in "${steps[@]}"; do
    read -r control check <<< "$step"
    shot=$((shot + 1))
    echo "screenshot $shots/$shot-before-$control.png"
    echo "wait-for 60 $check"
  done
  echo "screenshot $shots/$((shot + 1))-end.png"
} > "$work/navigate.script"

start_virtual_display
start_game_window --seed 1 --data-dir "$work/window-data" --script "$work/navigate.script"

shot=0
for step in "${steps[@]}"; do
  read -r control _ <<< "$step"
  shot=$((shot + 1))
  if ! wait_for_file "$shots/$shot-before-$control.png"; then
    echo "FAIL: the game did not reach the screen before $control"; cat "$work/game.log"; exit 1
  fi
  find_game_window
  read -r x y < <(centre_of "$control" "$work/objects.txt") || true
  if [ -z "${x:-}" ]; then
    echo "FAIL: no control named $control on any screen"; exit 1
  fi
  # The 1080 x 1920 canvas fills the 540 x 960 window at half scale.
  xdotool mousemove --window "$window" $((x / 2)) $((y / 2)) click 1
  unset x y
done

wait_for_game_end "the walk through the screens broke off"
echo "PASS: splash, chooser, menu, list, location 1 and back; screenshots in $shots"
