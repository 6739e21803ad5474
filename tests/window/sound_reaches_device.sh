#!/usr/bin/env bash
# The game's sounds reach a real sound device: SDL's "disk" audio driver writes what the mixer
# plays into a file, which must hold sound (samples other than silence) once the menu's music
# has played and a control has clicked, and the log must not say the game plays silent.
# Usage: sound_reaches_device.sh BUILD_DIR
set -euo pipefail

build_dir=$(cd "${1:?usage: $0 BUILD_DIR}" && pwd)
game="$build_dir/toontiles"

source "$(dirname "$0")/lib/display.sh"
source "$(dirname "$0")/lib/checks.sh"
require_tools Xvfb xdotool od

begin_window_test
start_virtual_display

cat > "$work/play.txt" << 'SCRIPT'
wait 1.5
tap StartChangeLang_eng
wait 1
tap settings_button
wait 1.5
SCRIPT

export SDL_AUDIODRIVER=disk
export SDL_DISKAUDIOFILE="$work/device.raw"
run_script_in_window "the menu with its music and a click" --seed 1 --data-dir "$work/data" \
  --script "$work/play.txt"

if grep -q "plays silent" "$work/game.log"; then
  fail "the game found no sound device: $(grep "plays silent" "$work/game.log")"
fi
[ -s "$work/device.raw" ] || fail "the disk audio driver wrote nothing"
# Signed 16-bit samples: the loudest one, and how many are not silence.
read -r loudest sounding < <(od -An -v -t d2 -w2 "$work/device.raw" |
  awk '{ v = $1 < 0 ? -$1 : $1; if (v > max) max = v; if (v > 64) n++ } END { print max + 0, n + 0 }')
[ "${loudest:-0}" -gt 1000 ] || fail "the device got only silence (loudest sample ${loudest:-0})"
[ "${sounding:-0}" -gt 44100 ] ||
  fail "the device got under half a second of sound (${sounding:-0} samples)"
finish "the device got $sounding sounding samples, the loudest $loudest"
