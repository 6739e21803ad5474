#!/usr/bin/env bash
# A rewarded video of the demo ad networks plays in a real window: the overlay shows its
# countdown (a screenshot halfway), runs its five seconds to the end and the reward is paid.
# Usage: ad_video.sh BUILD_DIR
set -euo pipefail

build_dir=$(cd "${1:?usage: $0 BUILD_DIR}" && pwd)
game="$build_dir/toontiles"
shot="$build_dir/ad_video_mid.png"
source "$(dirname "$0")/lib/display.sh"
require_tools Xvfb xdotool

begin_window_test
rm -f "$shot"
{
  echo "wait 3"
  echo "ad-request"
  echo "expect-visible ad_video"
  echo "wait 2.5"
  echo "expect-text ad_video_countdown 3"
  echo "screenshot $shot"
  echo "wait 3"
  echo "expect-hidden ad_video"
} > "$work/ad_video.script"

start_virtual_display
run_script_in_window "the script did not hold in the window" \
  --seed 1 --data-dir "$work/data" --script "$work/ad_video.script"
if [ ! -s "$shot" ]; then
  echo "FAIL: no screenshot of the video halfway"; cat "$work/game.log"; exit 1
fi
if ! grep -qx "info: reward earned" "$work/game.log"; then
  echo "FAIL: the video ended without the reward"; cat "$work/game.log"; exit 1
fi
echo "PASS: the demo video played to its end in the window and paid its reward"
