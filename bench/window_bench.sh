#!/usr/bin/env bash
# The real game in a window on a virtual display, measured from outside: the probe library
# (sdl_probe.cpp, loaded with LD_PRELOAD) counts SDL's drawing calls and the main thread's CPU
# time of every frame, and /usr/bin/time gives the whole process's peak memory. Each scene is one
# run of the game that ends with its script; the probe reports the script's last frames.
# Usage: window_bench.sh BUILD_DIR
set -euo pipefail

build_dir=$(cd "${1:?usage: $0 BUILD_DIR}" && pwd)
game="$build_dir/toontiles"
probe="$build_dir/bench/libtt_sdl_probe.so"
for tool in Xvfb /usr/bin/time; do
  if ! command -v "$tool" > /dev/null; then
    echo "window bench: SKIP, $tool is not installed (scripts/setup.sh installs it)"
    exit 0
  fi
done
[ -f "$probe" ] || { echo "window bench: no probe library at $probe"; exit 1; }

work=$(mktemp -d)
xvfb_pid=""
server_pid=""
cleanup() {
  [ -n "$server_pid" ] && kill "$server_pid" 2> /dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2> /dev/null || true
  wait 2> /dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

exec 3> "$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp > "$work/xvfb.log" 2>&1 &
xvfb_pid=$!
exec 3>&-
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -n1 "$work/display")"

# A player who has chosen English already, so that every run opens on the menu.
printf 'wait 1.5\ntap StartChangeLang_eng\nwait 0.5\n' > "$work/choose.txt"
"$game" --headless --seed 1 --data-dir "$work/prepared" --script "$work/choose.txt" > /dev/null 2>&1

# Each scene's script ends with 5 s of the screen at rest; the probe reports the last 4 s.
printf 'wait 1.5\nexpect-screen MenuUI\nwait 5\n' > "$work/menu.txt"
printf 'wait 1.5\ntap go_location_screen\nwait 1\nexpect-screen LocationUI\nwait 5\n' > "$work/list.txt"
printf 'wait 1.5\ntap go_location_screen\nwait 1\ntap Button_Loc1\nwait 1\nexpect-screen QuestionsUI\nwait 5\n' \
  > "$work/question.txt"
# Location 8's download popup while its pack comes in at 500 KB a second from the local server:
# the last 4 s are frames of a running download.
printf 'wait 1.5\ntap go_location_screen\nwait 1\ntap Button_Loc8\nwait 1\ntap Start_Download\nwait 5\nexpect-visible download_popup\n' \
  > "$work/download.txt"
"$build_dir/devserver" --port 0 --throttle 500000 > "$work/server.out" 2>&1 &
server_pid=$!
for _ in $(seq 50); do grep -q 'listening on' "$work/server.out" 2> /dev/null && break; sleep 0.1; done
packs_url="$(grep -o 'listening on http://[0-9.:]*' "$work/server.out" | sed 's/listening on //')/packs"

for scene in menu list question download; do
  rm -rf "$work/data" && cp -r "$work/prepared" "$work/data"
  if ! TT_PROBE_LAST=240 LD_PRELOAD="$probe" /usr/bin/time -v "$game" --seed 1 \
      --data-dir "$work/data" --packs-url "$packs_url" --script "$work/$scene.txt" > "$work/$scene.out" 2> "$work/$scene.err"; then
    echo "window bench: the $scene run failed"; tail -n 20 "$work/$scene.err"; exit 1
  fi
  echo "== window, $scene screen"
  grep '^probe:' "$work/$scene.err"
  grep 'Maximum resident set size' "$work/$scene.err" | sed 's/^\s*/process: /'
done
