#!/usr/bin/env bash
# A solved question's pay outlives a game that ends while its coins fly: the game's next start
# books the coins, the star and the challenge count, once. Runs headless; needs no display.
# Usage: pay_kept_after_exit.sh BUILD_DIR
set -euo pipefail

build_dir=$(cd "${1:?usage: $0 BUILD_DIR}" && pwd)
game="$build_dir/toontiles"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cat > "$work/solve.txt" <<'SCRIPT'
wait 1.5
tap StartChangeLang_eng
tap go_location_screen
expect-screen LocationUI
tap Button_Loc1
expect-screen QuestionsUI
spell SPONGE BOB
wait 0.5
tap OK_Button
wait 0.4
# The script ends here, with the coins in the air: nothing is booked yet.
expect-key money 300
expect-key stars 0
expect-key 1Loc_quest 1
SCRIPT

cat > "$work/later.txt" <<'SCRIPT'
wait 1.5
expect-key money 360
expect-text money_t_2 360
expect-key stars 1
expect-key stars_loc_1 1
expect-key Day1TotalLevelsCompleted 1
expect-key 1Loc_quest 1
SCRIPT

"$game" --headless --data-dir "$work/data" --script "$work/solve.txt"
for start in next and-the-one-after; do
  if ! "$game" --headless --data-dir "$work/data" --script "$work/later.txt"; then
    echo "FAIL: the $start start does not hold the pay once"
    exit 1
  fi
done
echo "PASS: the pay of a question whose game ended during the coin flight is booked once"
