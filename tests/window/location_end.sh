#!/usr/bin/env bash
# The end of location 1 in a real window: its last title spelled, the coins fly to the counter
# (a screenshot mid-flight), the pay and the star are booked, the location ends, and the list
# restarts it at its first question. The 49 questions before are played headless on the same
# progress first, so the window plays only the last one.
# Usage: location_end.sh BUILD_DIR
set -euo pipefail

build_dir=$(cd "${1:?usage: $0 BUILD_DIR}" && pwd)
game="$build_dir/toontiles"
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
shot="$build_dir/location_end_coins.png"
source "$(dirname "$0")/lib/display.sh"
require_tools Xvfb xdotool

begin_window_test
rm -f "$shot"
# The English titles of location 1, in question order.
mapfile -t titles < <(awk -F '\t' '!/^#/ { print $3 }' "$source_dir/content/catalogue/loc1.tsv")
[ "${#titles[@]}" -eq 50 ] || { echo "FAIL: location 1 has ${#titles[@]} titles, not 50"; exit 1; }

solve() {
  echo "spell $1"
  echo "wait 0.5"
  echo "tap OK_Button"
  echo "wait 2.5"
}
{
  echo "wait 1.5"
  echo "tap StartChangeLang_eng"
  echo "tap go_location_screen"
  echo "expect-screen LocationUI"
  echo "tap Button_Loc1"
  echo "expect-screen QuestionsUI"
  for i in $(seq 0 48); do
    solve "${titles[$i]}"
    if [ "$i" -eq 7 ]; then
      echo "tap ButRate"  # the rating prompt of the eighth question, never again after
      echo "wait 1.1"
    fi
  done
  echo "expect-key stars_loc_1 49"
  echo "expect-key money 3240"
} > "$work/first.script"
if ! "$game" --headless --seed 1 --data-dir "$work/data" --script "$work/first.script" \
  > "$work/first.log" 2>&1; then
  echo "FAIL: the first 49 questions did not play headless"; cat "$work/first.log"; exit 1
fi

{
  echo "wait 1.5"
  echo "tap go_location_screen"
  echo "expect-screen LocationUI"
  echo "tap Button_Loc1"
  echo "expect-screen QuestionsUI"
  echo "expect-title ${titles[49]}"
  echo "spell ${titles[49]}"
  echo "wait 0.5"
  echo "tap OK_Button"
  echo "wait 0.3"
  echo "screenshot $shot"
  echo "wait 2.5"
  echo "expect-key money 3300"
  echo "expect-key stars 50"
  echo "expect-key loc1_complited 1"
  echo "expect-screen LocationUI"
  echo "expect-text t_stars_1 50/50"
  echo "tap Button_Loc1"
  echo "expect-visible pop_up_restart"
  echo "tap RestartLoc"
  echo "expect-key 1Loc_quest 0"
  echo "wait 1.1"
  echo "tap Button_Loc1"
  echo "expect-screen QuestionsUI"
  echo "expect-title ${titles[0]}"
} > "$work/last.script"

start_virtual_display
start_game_window --seed 1 --data-dir "$work/data" --script "$work/last.script"
wait_for_game_end "the last question did not end the location in the window"
if [ ! -s "$shot" ]; then
  echo "FAIL: no screenshot of the coins in flight"; cat "$work/game.log"; exit 1
fi
echo "PASS: location 1 ended in the window with 50 stars and 3300 coins, and restarted"
