#!/usr/bin/env bash
# The hints in a real window, in both languages: the weed-out and one-letter popups open with
# their texts, buy their hint with the coins shown, and a video skip opens the solved-question
# popup. A screenshot of each language's open popup is kept in the build folder.
# Usage: hints.sh BUILD_DIR
set -euo pipefail

build_dir=$(cd "${1:?usage: $0 BUILD_DIR}" && pwd)
game="$build_dir/toontiles"
source "$(dirname "$0")/lib/display.sh"
require_tools Xvfb xdotool

begin_window_test
start_virtual_display

# The example script plays the hints in Russian; the English run is the same script with the
# English chooser and texts. LANGUAGE|NAME_2|BUY: the chooser's language, hint 2's name and the
# confirm label in it.
example="$(dirname "$0")/../scripts/hints.txt"
for case in "rus|Отсеять|Купить" "eng|Weed out|Buy"; do
  IFS='|' read -r lang name buy <<< "$case"
  shot="$build_dir/hints_$lang.png"
  rm -f "$shot"
  sed -e "s/StartChangeLang_rus/StartChangeLang_$lang/" -e "s/Отсеять/$name/" \
    -e "s/Купить/$buy/" -e "/^expect-text podsk_buy_2/a screenshot $shot" \
    "$example" > "$work/hints_$lang.script"
  run_script_in_window "the hints did not play in the window in $lang" \
    --seed 1 --data-dir "$work/data_$lang" --script "$work/hints_$lang.script"
  if [ ! -s "$shot" ]; then
    echo "FAIL ($lang): no screenshot of the open popup"; exit 1
  fi
done
echo "PASS: every hint control played in the window, in English and in Russian"
