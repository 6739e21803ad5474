#!/usr/bin/env bash
# The nine location packs downloaded in a real window from the local server: each location's
# popup shows its progress (a screenshot of location 2's bar mid-way), installs and closes, and
# the location then plays its first question with its picture. A second run against a server
# that drops the pack of location 3 shows "Error" and keeps the location to download.
# Usage: download.sh BUILD_DIR
set -euo pipefail

build_dir=$(cd "${1:?usage: $0 BUILD_DIR}" && pwd)
game="$build_dir/toontiles"
shot="$build_dir/download_progress.png"
source "$(dirname "$0")/lib/display.sh"
require_tools Xvfb xdotool

begin_window_test
rm -f "$shot"
server_pid=""
trap '[ -n "$server_pid" ] && kill "$server_pid" 2> /dev/null; end_window_test' EXIT

# Starts the local server with the given flags on a free port; sets `packs_url`.
start_server() {
  # The last server's log goes first, so that its address is never taken for this one's.
  rm -f "$work/server.log"
  "$build_dir/devserver" --port 0 --packs "$build_dir/packs" "$@" > "$work/server.log" 2>&1 &
  server_pid=$!
  wait_for_line "$work/server.log" "^devserver: listening on " ||
    { echo "FAIL: the local server did not start"; cat "$work/server.log"; exit 1; }
  packs_url="$(sed -n 's/^devserver: listening on //p' "$work/server.log")/packs"
}
stop_server() {
  kill "$server_pid" 2> /dev/null || true
  wait "$server_pid" 2> /dev/null || true
  server_pid=""
}

{
  echo "wait 1.5"
  echo "tap StartChangeLang_eng"
  echo "tap go_location_screen"
  echo "expect-screen LocationUI"
  for loc in $(seq 2 10); do
    echo "tap Button_Loc$loc"
    echo "wait 0.6"
    echo "expect-visible download_popup"
    echo "tap Start_Download"
    if [ "$loc" -eq 2 ]; then
      echo "wait 0.15"
      echo "screenshot $shot"
    fi
    echo "wait-for 60 expect-key loc${loc}_download yes"
    echo "wait-for 10 expect-hidden download_popup"
    echo "tap Button_Loc$loc"
    echo "expect-screen QuestionsUI"
    echo "wait-for 60 expect-picture currCartoonsPhoto"
    echo "tap BackQuestButton"
    echo "expect-screen LocationUI"
  done
} > "$work/nine.script"

start_virtual_display
start_server --throttle 8000000
run_script_in_window "the nine packs did not download, install and play" \
  --seed 1 --data-dir "$work/data" --packs-url "$packs_url" --script "$work/nine.script"
stop_server
if [ ! -s "$shot" ]; then
  echo "FAIL: no screenshot of the download's progress"; exit 1
fi

{
  echo "wait 1.5"
  echo "tap go_location_screen"
  echo "expect-screen LocationUI"
  echo "tap Button_Loc3"
  echo "wait 0.6"
  echo "tap Start_Download"
  echo "wait-for 60 expect-text t_load Error"
  echo "expect-key loc3_download not"
  echo "tap download_close"
  echo "wait 1.1"
  echo "tap Button_Loc3"
  echo "wait 0.6"
  echo "expect-visible download_popup"
} > "$work/fault.script"
start_server --fail drop 3
run_script_in_window "a dropped download did not end in Error" \
  --seed 1 --data-dir "$work/data" --packs-url "$packs_url" --script "$work/fault.script"
echo "PASS: nine packs downloaded, installed and played in the window; a dropped one shows Error"
