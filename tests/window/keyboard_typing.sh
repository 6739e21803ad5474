#!/usr/bin/env bash
# A desktop player in a real window: the window starts at 1.5 times its size and fits the
# desktop instead, is resized to a wider shape (the board letterboxed, clicks still land), and
# titles are typed with the keyboard in English and, after the language button, in Russian on
# a Russian keyboard layout.
#
# The game runs a script that takes a screenshot whenever it waits for the player; the test
# acts once that screenshot exists, and the script waits for what the keys do.
# Usage: keyboard_typing.sh BUILD_DIR
set -euo pipefail

source "$(dirname "$0")/lib/display.sh"
require_tools Xvfb xdotool setxkbmap
game="$(cd "${1:?usage: $0 BUILD_DIR}" && pwd)/toontiles"
shots="$(dirname "$game")/keyboard_typing"
begin_window_test
rm -rf "$shots" && mkdir -p "$shots" "$work/window-data"

# Where the question screen's back control sits on the canvas.
list_controls_at_start "$game"
read -r back_x back_y < <(centre_of BackQuestButton "$work/objects.txt") || true
[ -n "${back_x:-}" ] || { echo "FAIL: no BackQuestButton on the question screen"; exit 1; }

cat > "$work/play.script" << SCRIPT
wait 1.5
tap StartChangeLang_eng
tap go_location_screen
expect-screen LocationUI
tap Button_Loc1
expect-screen QuestionsUI
expect-title SPONGE BOB
screenshot $shots/1-type-english.png
wait-for 60 expect-key 1Loc_quest 1
wait 0.5
tap OK_Button
wait 1
expect-title GRAVITY FALLS
screenshot $shots/2-click-back.png
wait-for 60 expect-screen LocationUI
tap LocationsButtons
expect-screen MenuUI
tap but_lang
expect-key lang rus
tap go_location_screen
expect-screen LocationUI
tap Button_Loc1
expect-screen QuestionsUI
expect-title ГРАВИТИ ФОЛЗ
screenshot $shots/3-type-russian.png
wait-for 60 expect-key 1Loc_quest 2
screenshot $shots/4-end.png
SCRIPT

start_virtual_display
"$game" --seed 1 --window-scale 1.5 --trace-taps --data-dir "$work/window-data" --script "$work/play.script" \
  > "$work/game.log" 2>&1 &
game_pid=$!
find_game_window

wait_for() {
  wait_for_file "$shots/$1" || { echo "FAIL: the game did not reach $1"; cat "$work/game.log"; exit 1; }
}

wait_for 1-type-english.png
find_game_window
# 810 x 1440 was asked; the 1280 x 1024 desktop holds less, so the window shrinks to fit.
eval "$(xdotool getwindowgeometry --shell "$window")"
if [ "$HEIGHT" -gt 1024 ] || [ $((WIDTH * 16)) -lt $((HEIGHT * 9 - 32)) ]; then
  echo "FAIL: the window is ${WIDTH}x${HEIGHT}, not fitted to the desktop in the board's shape"
  exit 1
fi
# Wider than the board: it keeps its shape, with bars left and right.
xdotool windowsize --sync "$window" 760 900
xdotool windowfocus --sync "$window" 2> /dev/null || true
xdotool type --window "$window" --delay 60 "sponge bob"

wait_for 2-click-back.png
# The canvas is scaled by 900 / 1920 and centred in the 760 pixels of width.
read -r click_x click_y < <(awk -v x="$back_x" -v y="$back_y" 'BEGIN {
  s = 900 / 1920; printf "%d %d\n", (760 - 1080 * s) / 2 + x * s, y * s }')
xdotool mousemove --window "$window" "$click_x" "$click_y" click 1

wait_for 3-type-russian.png
# A Russian keyboard layout, as a Russian player has: the keys give Cyrillic letters.
# setxkbmap ends once the display has the layout; the game hears of it before the keys.
setxkbmap -layout ru
xdotool type --window "$window" --delay 60 "гравити фолз"

wait_for_game_end "the keys did not play the titles"
echo "PASS: typed SPONGE BOB and ГРАВИТИ ФОЛЗ in a resized window; screenshots in $shots"
